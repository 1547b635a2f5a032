#pragma once
// "Rental Agreement Invoices": every rental-agreement invoice of the job site (RGTRAIBLIST of
// "CVLRGT.mdb"), sixteen rows at a time in invoice-number order, where invoice headers are added
// and edited in place and deleted with everything under them, and from which an invoice's
// agreements, credits and other charges, its status and its tags are reached.
//
// The list starts on the invoice current when it last closed (LASTACTIVERAITAG of the user's
// settings for the job site) on row 0, else on the last invoice on row 2, whose company, job and
// number are then offered to Add. It re-reads its table on every activation after the first and
// keeps its current invoice.
//
// Contract:
// - The editor's seven boxes are checked as they are left (the first five show their message when
//   the next box is entered) and all again on Update; a refused Update keeps every typed value.
// - A new invoice whose tag cannot be drawn is not added; the editor stays open.
// - Delete removes the invoice with its agreement rows, their lines, its credits and other charges
//   in one transaction and frees its agreements, then its tag.
// - Tags are the user's TAGLIST rows "RGT", 1, "RAI" of the job site; a batch status change clears
//   them.

#include "kinds/invoiceregister.h"

#include "platform/db/engine.h"
#include "platform/ui/controls.h"

#include <QString>

#include <cstdint>
#include <memory>

class InvoiceItemsWindow;

class frmRGTRAI01 : public InvoiceRegister {
    Q_OBJECT
public:
    frmRGTRAI01();
    ~frmRGTRAI01() override;

    void cmdDetail_Click();
    void cmdCredits_Click();
    void cmdOtherCharges_Click();

protected:
    bool StartOfList(QString& bookmark, int& row) override;
    bool ListKey(int keyCode, int shift) override;
    void showRow(rt::db::Recordset& rs) override;
    void writeRow(rt::db::Recordset& rs, bool adding) override;
    QString deleteQuestion(rt::db::Recordset& rs) override;
    QString EntryName(rt::db::Recordset& rs) override;
    void deleteRecord(rt::db::Recordset& rs) override;
    void PrintList() override;
    QString SearchInvoice() override;
    void BrowseDetail() override { cmdDetail_Click(); }
    std::unique_ptr<InvoiceStatusChooser> StatusChooser() const override;
    void RegisterOpened() override;
    void RegisterClosing() override;
    bool CheckField(int field) override;
    rt::ui::TextBox* fieldBox(int field) const override;

private:
    bool CheckFSTART();
    bool CheckFSTOP();
    bool checkPeriodDate(int field, QString& date, QString& key);
    void pickDate(rt::ui::TextBox* box, rt::ui::TextBox* fallback);
    template <class W>
    W* openDetail();
    void showItems(InvoiceItemsWindow* w);

    rt::ui::ControlArray<rt::ui::Label> lblFSTART;
    rt::ui::ControlArray<rt::ui::Label> lblFSTOP;
    rt::ui::TextBox* txtFSTART;
    rt::ui::TextBox* txtFSTOP;
    rt::ui::CommandButton* cmdDateSelectStart;
    rt::ui::CommandButton* cmdDateSelectStop;
    rt::ui::CommandButton* cmdUpdate;
    rt::ui::CommandButton* cmdDetail;
    rt::ui::CommandButton* cmdCredits;
    rt::ui::CommandButton* cmdOtherCharges;
    rt::ui::CommandButton* CmdExit;

    std::int32_t lngLASTACTIVERAITAG = 0;
    QString strFSTART;
    QString strLSTART;
    QString strFSTOP;
    QString strLSTOP;
};
