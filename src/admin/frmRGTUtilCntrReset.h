#pragma once
// "Reset R/O and R/A Counters Utility": sets the next repair-order and rental-agreement numbers
// (RGTRONO and RGTRANO of the one RGTCOUNTERS row of "CVLRGT.mdb"), then offers to rewrite every
// stored number of both tables without blanks around it. The opener sets strDATAPATH and shows
// the window modally; after an update the window closes itself.
//
// Each box proposes one above the highest number in use. A value is refused, with the window left
// open, when it is blank, no whole number from 1 to 9999999, a number in use, or not above the
// highest number in use: a counter there would hand out numbers that are taken.
// Update stays offered after a refusal, so that a corrected value can be tried. The checks are
// judged again inside the counters' write; a number in use that does not read there fails the
// write in the reset's words, nothing written.
// The refresh rewrites each table in one transaction, over its rows as they stand then (a row
// another user deleted meanwhile is simply gone); Cancel stops it and leaves the table in hand as
// it was, a failure (a number that does not read) is told in the refresh's words after the
// rollback, and the closing box says which tables were refreshed ("Refresh Incomplete" after a
// Cancel or a failure). The window cannot be closed while the refresh runs.

#include "core/utilitywrite.h"
#include "platform/db/engine.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

class QProgressBar;

class frmRGTUtilCntrReset : public rt::ui::Form {
    Q_OBJECT
public:
    frmRGTUtilCntrReset();

    QString strDATAPATH;   // in

protected:
    void Form_Load() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;
    void Form_Unload(int& cancel) override;

private:
    struct Counter {
        QString field;      // RGTRONO or RGTRANO
        QString document;   // "Repair Order" or "Rental Agreement"
        rt::db::Recordset* list;
        rt::ui::TextBox* box;
    };
    void cmdUpdate_Click();
    void cmdCancel_Click();
    // The message that refuses the counter's value, or nothing when it may be used.
    std::optional<QString> RefusalOf(const Counter& c, std::int32_t& value);
    // The highest number stored in the table, 0 when none.
    std::int32_t HighestNumber(const Counter& c);
    // Rewrites every stored number of the table without blanks around it, as one write: Done,
    // Canceled, or Failed with its box shown (a number that does not read among them).
    rt::core::WriteOutcome RefreshNumbers(const Counter& c);
    // The counters as stored now (repair order, rental agreement); none without a counters row.
    std::optional<std::array<std::int32_t, 2>> StoredCounters();
    // The refusal of an Update over another user's reset, naming the counters they changed.
    rt::core::Refusal changedCounters(const std::optional<std::array<std::int32_t, 2>>& theirs) const;

    rt::ui::Label* lblInstruct;
    rt::ui::TextBox* txtRGTRONO;
    rt::ui::TextBox* txtRGTRANO;
    rt::ui::CommandButton* cmdUpdate;
    rt::ui::CommandButton* cmdCancel;
    QProgressBar* ProgressBar1;

    rt::db::Workspace wksCVLRGT;
    rt::db::Recordset rsRGTCOUNTERS;
    rt::db::Recordset rsRGTRALIST;
    rt::db::Recordset rsRGTROLIST;
    bool bolLoaded = false;
    bool bolRefreshing = false;
    bool bolProceed = false;
    // The counters as stored when the window read them: another user's reset since refuses the
    // Update, so that a counter they raised is never put back without a word.
    std::optional<std::array<std::int32_t, 2>> shownCounters_;
    // What each box (repair order, rental agreement) showed at the load, so that after such a
    // refusal a box the user left alone shows what the other user stored.
    std::array<QString, 2> shownTexts_;
};
