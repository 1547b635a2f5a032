#pragma once
// The rate-change windows "Rental Agreement Rate Changes - Default" and "- Customer": the dated
// rate changes of one rate record (RGTRARDCLIST or RGTRARCCLIST under its RATETAG), in the order
// of their starting dates, eight rows with the changes typed in place. One window, set up per kind
// of rate record (rentalrates.h); the customer kind has a customer line in its header and shows
// the long date without a leading blank.
//
// Add offers the rate record's rates as they were when the window opened and the starting date
// last saved by any rate-change window (TDATE of the user's settings); Update saves that date
// again. The date and rate boxes are checked as they are left; Update refuses while the error box
// holds a message. The rate record itself is never changed here.
//
// The opener sets the session members, the rate record (strRRBookmark, lngRATETAG) and the header
// texts, and shows the window modeless. A rate record that cannot be read is a load failure.

#include "rental/rentalgrid.h"

#include "platform/db/engine.h"
#include "platform/ui/controls.h"

#include <array>
#include <cstdint>

class RateChangesWindow : public RentalGridWindow {
    Q_OBJECT
public:
    QString strRRBookmark = QStringLiteral(" ");   // in: the rate record
    std::int32_t lngRATETAG = 0;                   // in: its RATETAG
    // in: the header texts
    QString strCONO, strCONAME, strJOBNO, strJOBNAME, strCUSNO, strCUSNAME, strEQNO, strRNAME;

    void CheckFDATE();

protected:
    RateChangesWindow(const QString& name, const rt::rental::RateKind& kind);

    void Form_Load() override;
    void Form_Unload(int& cancel) override;

    KeyList ListRange(rt::db::Recordset& rs) override;
    QString CellText(int column, rt::db::Recordset& rs) override;
    void showNewRow() override;
    void showRow(rt::db::Recordset& rs) override;
    void writeRow(rt::db::Recordset& rs, bool adding) override;
    void saved(bool adding) override;
    QString deleteQuestion(rt::db::Recordset& rs) override;

private:
    const rt::rental::RateKind& kind_;
    rt::ui::ControlArray<rt::ui::Label> lblFDATE;
    rt::ui::ControlArray<rt::ui::Label> lblTEXTDATE;
    rt::ui::TextBox* txtFDATE;
    rt::ui::Label* lblTTextDate;
    rt::ui::bwErrorBox* bwErrorBox1;
    rt::ui::CommandButton* cmdAdd;
    rt::ui::CommandButton* cmdEdit;
    rt::ui::CommandButton* cmdDelete;
    rt::ui::CommandButton* cmdUpdate;
    rt::ui::CommandButton* cmdExit;
    struct Header {
        rt::ui::Label* value;
        QString RateChangesWindow::*text;
    };
    QList<Header> header_;

    rt::db::Workspace wksUSER;
    rt::db::Recordset rsSettings;
    std::array<float, 8> sngStartRates{};
};
