#pragma once
// "Rental Agreement Invoice - R/A Line Item Detail": the invoice lines of one agreement on one
// invoice (the RGTRAILLIST rows of one RGTRAIDLIST row), each beside the agreement line it was
// priced from. Lines are deleted one at a time or generated again for the invoice period; nothing
// is typed.
//
// Contract:
// - Every unload after a completed load stores the sum of the row's lines as its INVAMOUNT and
//   then writes the invoice total, so that the list shows the change at once.
// - Refresh prices the lines of the agreement the row names and for the invoice's period as they
//   stand under its write lock (another user may have changed either since the window opened),
//   and then shows that period.

#include "kinds/invoicegrid.h"

#include "platform/ui/controls.h"

#include <array>
#include <cstdint>

class frmRGTRAI03 : public InvoiceGridWindow {
    Q_OBJECT
public:
    frmRGTRAI03();

    QString strRGTRAIDBookmark;   // in: the agreement's row of RGTRAIDLIST
    std::int32_t lngCUSTAG = 0;   // in: the invoice's customer
    rt::ui::Label* lblCUSNO;      // the opener copies its customer labels into these
    rt::ui::Label* lblCUSNAME;

    void cmdRefresh_Click();

protected:
    void Form_Load() override;
    void Form_Unload(int& cancel) override;
    KeyList ListRange(rt::db::Recordset& rs) override;
    QString CellText(int column, rt::db::Recordset& rs) override;
    bool ListKey(int keyCode, int shift) override;
    QString deleteQuestion(rt::db::Recordset& rs) override;
    QString EntryName(rt::db::Recordset& rs) override;
    void WriteInvoiceTotal(rt::db::Database& rgt, std::int32_t invoiceTag) override;

private:
    // The invoice's number and period in the heading (question marks for an invoice that is gone).
    void showInvoice(rt::db::Database& db);

    std::int32_t lngRGTRAITAG = 0;
    std::int32_t lngRGTRAIDTAG = 0;
    std::int32_t lngRGTRATAG = 0;
    QString strFSTART;
    QString strFSTOP;
    std::int16_t intMETHOD = 1;
    bool bolLoaded = false;
    bool bolLineFound = false;   // the agreement line of the row being drawn exists
    rt::db::Recordset rsRGTRADLIST;
    rt::db::Recordset rsEQUIPMENT;

    rt::ui::Label* lblRGTRANO;
    rt::ui::Label* lblCONO;
    rt::ui::Label* lblJOBNO;
    rt::ui::Label* lblINVNO;
    rt::ui::Label* lblINVFSTART;
    rt::ui::Label* lblINVFSTOP;
    rt::ui::Label* lblRNAME;
    std::array<rt::ui::Label*, 4> lblCountHeads{};
    rt::ui::CommandButton* CmdDelete;
    rt::ui::CommandButton* cmdRefresh;
    rt::ui::CommandButton* CmdExit;
};
