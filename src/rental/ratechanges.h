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

#include "equipment/ingrid.h"
#include "rental/rentalrates.h"

#include "platform/db/engine.h"
#include "platform/ui/controls.h"

#include <array>
#include <cstdint>

class RateChangesWindow : public InGridWindow {
    Q_OBJECT
public:
    QString strRRBookmark = QStringLiteral(" ");   // in: the rate record
    std::int32_t lngRATETAG = 0;                     // in: its RATETAG
    // in: the header texts
    QString strCONO, strCONAME, strJOBNO, strJOBNAME, strCUSNO, strCUSNAME, strEQNO, strRNAME;

    void CheckFDATE();
    void CheckRATE12D() { CheckRate(0); }
    void CheckRATE12W() { CheckRate(1); }
    void CheckRATE12M() { CheckRate(2); }
    void CheckRATE24D() { CheckRate(3); }
    void CheckRATE24W() { CheckRate(4); }
    void CheckRATE24M() { CheckRate(5); }
    void CheckIHRATE12() { CheckRate(6); }
    void CheckIHRATE24() { CheckRate(7); }

protected:
    RateChangesWindow(const QString& name, const rt::rental::RateKind& kind);

    void Form_Load() override;
    void Form_Unload(int& cancel) override;

    KeyList ListRange(rt::db::Recordset& rs) override;
    QString CellText(int column, rt::db::Recordset& rs) override;
    void FillNewRow() override;
    void FillEditBoxes(rt::db::Recordset& rs) override;
    void WriteRow(rt::db::Recordset& rs, bool adding) override;
    void RowSaved(bool adding) override;
    QString DeleteQuestion(rt::db::Recordset& rs) override;

private:
    void CheckRate(int rate);
    rt::ui::TextBox* rateBox(int rate) const { return txtRates[size_t(rate)]; }
    // Rates are columns 3 to 10, after the starting date and its long text.
    static int rateField(int rate) { return rate + 3; }

    const rt::rental::RateKind& kind_;
    rt::ui::ControlArray<rt::ui::Label> lblFDATE;
    rt::ui::ControlArray<rt::ui::Label> lblTEXTDATE;
    std::array<rt::ui::ControlArray<rt::ui::Label>, 8> lblRates;
    rt::ui::TextBox* txtFDATE;
    rt::ui::Label* lblTTextDate;
    std::array<rt::ui::TextBox*, 8> txtRates{};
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
