#pragma once
// "Repair Order Invoices": every repair-order invoice of the job site (RGTROILIST of
// "CVLRGT.mdb"), sixteen rows at a time in the order of their tags, where invoice headers are
// added and edited in place, and from which an invoice's repair orders are gathered, its detail
// (the orders tied to it) and credits are opened, and tags and statuses are set.
//
// The list opens on the newest invoice on row 2, whose company, job and number Add then offers.
// It re-reads its table on every activation after the first and keeps its current invoice.
//
// Contract:
// - The six boxes of the entry line (number, company, job, customer, invoice date, date due) are
//   checked as they are left, each failure shown when the next box is entered, and all again on
//   Update; Cancel drops every error. A new invoice whose tag cannot be drawn is not added.
// - Delete frees the invoice's repair orders (RGTROINVTAG 0, status untouched) and removes its
//   credits and the invoice in one transaction: after a failure everything is as it was.
// - Find Uninvoiced Items ties the customer's uninvoiced orders of the invoice's company and job
//   (rt::repair::gatherUninvoicedOrders), reports the count, then sets the amount by
//   CalcInvoiceAmount.
// - Print prints the tagged invoices, else the current one (openRepairOrderInvoicePrint).

#include "kinds/invoiceregister.h"

#include "platform/db/engine.h"
#include "platform/ui/controls.h"

#include <QString>

#include <cstdint>
#include <memory>

class frmRGTROI01 : public InvoiceRegister {
    Q_OBJECT
public:
    frmRGTROI01();
    ~frmRGTROI01() override;

    std::int32_t lngUSERTAG = 0;
    std::int32_t lngSESSION = 0;

    void cmdDetail_Click();
    void cmdCredits_Click();
    void cmdFindUninvoiced_Click();

protected:
    bool StartOfList(QString& bookmark, int& row) override;
    void showRow(rt::db::Recordset& rs) override;
    QString deleteQuestion(rt::db::Recordset& rs) override;
    void deleteRecord(rt::db::Recordset& rs) override;
    // Print: the tagged invoices when any is tagged, else the current one.
    void PrintList() override;
    QString SearchInvoice() override;
    void BrowseDetail() override { cmdDetail_Click(); }
    std::unique_ptr<InvoiceStatusChooser> StatusChooser() const override;
    void RegisterOpened() override;
    bool CheckField(int field) override;
    rt::ui::TextBox* fieldBox(int field) const override;

private:
    // The current invoice's tag and customer (the list's recordset left on it); false while
    // editing, or on the empty row (the focus back to the list).
    bool currentInvoice(std::int32_t& tag, std::int32_t& cusTag);

    rt::ui::ControlArray<rt::ui::Label> lblDATEDUE;
    rt::ui::TextBox* txtDATEDUE;
    rt::ui::CommandButton* cmdUpdate;
    rt::ui::CommandButton* cmdFindUninvoiced;
    rt::ui::CommandButton* cmdDetail;
    rt::ui::CommandButton* cmdCredits;
    rt::ui::CommandButton* CmdExit;

    QString strDATEDUE = QStringLiteral(" ");
};
