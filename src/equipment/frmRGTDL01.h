#pragma once
// "Equipment Direct Downloads by Period Ending": the list of period downloads of one job site
// (RGTDOWNLOADS of "CVLDLU.mdb"), one entry per period ending, added and changed in place, with
// the fill of the download database "RGTDL.mdb" and its load back into the module database, both
// run by the copy window frmRGTDL02. The load (shown after F10) asks before it replaces anything.

#include "core/listwindow.h"

#include "platform/db/engine.h"
#include "platform/ui/controls.h"

#include <cstdint>

class frmRGTDL01 : public ListWindow {
    Q_OBJECT
public:
    frmRGTDL01();

    QString strDATAPATH;   // in: the job-site folder

    // The list's recordset stands on an entry.
    bool InBounds();

protected:
    void Form_Load() override;
    void Form_Unload(int& cancel) override;
    QString CellText(int column, rt::db::Recordset& rs) override;
    bool ListKey(int keyCode, int shift) override;
    void showNewRow() override;
    void showRow(rt::db::Recordset& rs) override;
    void reloaded() override;
    bool validate() override;
    bool prepareAdd() override;
    void writeRow(rt::db::Recordset& rs, bool adding) override;
    std::optional<rt::core::Refusal> holdsInside(rt::db::Recordset& rs, RecordMode action) override;
    QString deleteQuestion(rt::db::Recordset& rs) override;
    QString EntryName(rt::db::Recordset& rs) override;
    void EditCommandsShown(bool editing) override;

private:
    // The typed period ending: found in PELIST and not listed by another entry.
    bool ValidatePeriodEnding();
    // The period ending of a typed date: true with rsPELIST on it.
    bool periodFound(const QString& typed);
    void LookupPEDATE();
    void Fill();
    void Load();
    // Shows the copy window for an entry; answers whether a run was begun and whether it completed.
    struct CopyOutcome {
        bool started = false;
        bool complete = false;
    };
    CopyOutcome runCopy(const QString& mode, std::int16_t peTag, std::int16_t dlTag, const QString& tdate);
    // Writes an entry's status: the done text with the date and time, or the incomplete text.
    // The entry's status after a copy; an entry (named `what`) that another user deleted meanwhile
    // is told of and not made again.
    void writeStatus(const QString& bookmark, const QString& what, const CopyOutcome& outcome, const QString& done,
                     const QString& incomplete);

    rt::ui::ControlArray<rt::ui::Label> lblFEDate;
    rt::ui::ControlArray<rt::ui::Label> lblTDATE;
    rt::ui::ControlArray<rt::ui::Label> lblSTATUS;
    rt::ui::TextBox* txtFDATE;
    rt::ui::Label* lblHTEMP;
    rt::ui::CommandButton* cmdPESearch;
    rt::ui::CommandButton* cmdAdd;
    rt::ui::CommandButton* cmdEdit;
    rt::ui::CommandButton* cmdDelete;
    rt::ui::CommandButton* cmdFill;
    rt::ui::CommandButton* cmdLoad;
    rt::ui::CommandButton* cmdUpdate;
    rt::ui::CommandButton* cmdExit;

    rt::db::Database dbMAIN;   // in wksDLU
    rt::db::Recordset rsPELIST;
    rt::db::Workspace wksDLU;
    rt::db::Database dbDLU;
    rt::db::Recordset rsLookup;   // RGTDOWNLOADS for the duplicate test and the status writes
    bool bolLoadShown = false;
    // The period ending found by the last validation.
    std::int16_t intPETAG = 0;
    QString strFDATE;
    QString strTDATE;
    std::int16_t intNewDLTAG = 0;
};
