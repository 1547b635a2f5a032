#pragma once
// "Rental Agreement Invoice - Rental Agreement List": the agreements one invoice bills, one row of
// RGTRAIDLIST each, kept in place by agreement number. Putting an agreement on the invoice marks it
// as billed by the invoice, generates its invoice lines for the invoice period and stores their sum
// as the row's subtotal; taking it off (or replacing it on its row) undoes all three.
//
// Contract:
// - An agreement is accepted by number: the typed text read as a number, rounded half to even to a
//   whole number, shown right-justified in seven; it must exist, belong to the invoice's customer
//   and not stand on another row of the invoice. Nothing else is asked of it.
// - Update writes only a row whose agreement passed that check (a cancelled lookup is refused),
//   and only when the row's tag can be drawn.
// - Every unload writes the invoice total (a row in edit is dropped unwritten first).
// - The lines are priced by the invoice's period, company and job as the invoice holds them under
//   the save's write lock, and the agreement's customer is judged again there against the
//   invoice's: another user's change to the invoice since the window opened is priced by, and
//   shown after the save, never the invoice as it was loaded.

#include "rental/invoices.h"

#include "kinds/invoicegrid.h"
#include "platform/ui/seams.h"

#include "platform/ui/controls.h"

#include <cstdint>

namespace rt::ui {
class bwErrorBox;
}

class frmRGTRAI02 : public InvoiceGridWindow {
    Q_OBJECT
public:
    frmRGTRAI02();

    QString strRGTRAIBookmark;   // in: the invoice's row of RGTRAIBLIST
    rt::ui::Label* lblCUSNO;     // the opener copies its customer cells into these
    rt::ui::Label* lblCUSNAME;

    void CheckRGTRANO();
    void SearchRGTRANO();

protected:
    void Form_Load() override;
    void Form_Unload(int& cancel) override;
    KeyList ListRange(rt::db::Recordset& rs) override;
    QString CellText(int column, rt::db::Recordset& rs) override;
    bool ListKey(int keyCode, int shift) override;
    void showNewRow() override;
    void showRow(rt::db::Recordset& rs) override;
    void checkFields() override;
    bool validate() override;
    bool prepareAdd() override;
    void writeRow(rt::db::Recordset& rs, bool adding) override;
    void writeDependents(rt::db::Recordset& rs, bool adding) override;
    std::optional<rt::core::Refusal> holdsInside(rt::db::Recordset& rs, RecordMode action) override;
    void saved(bool adding) override;
    QString deleteQuestion(rt::db::Recordset& rs) override;
    void deleteRecord(rt::db::Recordset& rs) override;
    void WriteInvoiceTotal(rt::db::Database& rgt, std::int32_t invoiceTag) override;

private:
    void OpenDetail();
    // The edit row's labels of the chosen agreement (the agreements recordset stands on it), or
    // blanks.
    void showAgreement(bool found);
    // The invoice's terms in the window's heading and the values the lines are priced by.
    void showTerms(const rt::rental::InvoiceTerms& terms);

    std::int32_t lngRGTRAITAG = 0;
    std::int32_t lngCUSTAG = 0;
    std::int16_t intINVCONO = 0;   // the invoice's company and job price its agreements
    QString strINVJOBNO;
    QString strINVNO;
    QString strFSTART;
    QString strFSTOP;
    std::int16_t intMETHOD = 1;
    std::int32_t lngRGTRATAG = 0;        // the agreement that passed the last check, 0 none
    std::int32_t lngRowRGTRATAG = 0;     // the agreement the edited row held
    std::int32_t lngRowRGTRAIDTAG = 0;   // the edited or added row's tag
    bool bolSearchEnabled = false;
    bool bolUpdating = false;
    bool bolRowFound = false;   // the agreement of the row being drawn exists
    rt::db::Recordset rsRGTRALIST;
    rt::ui::LaterBoxes lineBoxes_;          // what the invoice lines asked to show, once the save is over
    rt::rental::InvoiceTerms savedTerms_;   // those the last save priced by, to show once it is over

    rt::ui::ControlArray<rt::ui::Label> lblRowStart;
    rt::ui::ControlArray<rt::ui::Label> lblRGTRANO;
    rt::ui::ControlArray<rt::ui::Label> lblFDATE;
    rt::ui::ControlArray<rt::ui::Label> lblCONO;
    rt::ui::ControlArray<rt::ui::Label> lblJOBNO;
    rt::ui::ControlArray<rt::ui::Label> lblCUSPONO;
    rt::ui::ControlArray<rt::ui::Label> lblTOTAL;
    rt::ui::ControlArray<rt::ui::Label> lblINVAMOUNT;
    rt::ui::Label* lblINVNO;
    rt::ui::Label* lblINVFSTART;
    rt::ui::Label* lblINVFSTOP;
    rt::ui::TextBox* txtRGTRANO;
    rt::ui::CommandButton* cmdRASearch;
    rt::ui::Label* lblTFDATE;
    rt::ui::Label* lblTCONO;
    rt::ui::Label* lblTJOBNO;
    rt::ui::Label* lblTCUSPONO;
    rt::ui::Label* lblTTOTAL;
    rt::ui::bwErrorBox* bwErrorBox1;
    rt::ui::CommandButton* cmdAdd;
    rt::ui::CommandButton* cmdEdit;
    rt::ui::CommandButton* CmdDelete;
    rt::ui::CommandButton* cmdDetail;
    rt::ui::CommandButton* cmdUpdate;
    rt::ui::CommandButton* cmdExit;
};
