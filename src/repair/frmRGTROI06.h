#pragma once
// "Repair Order Invoice Detail": the repair orders tied to one repair-order invoice (those whose
// RGTROINVTAG is the invoice's), seven rows at a time, where further orders of the invoice's
// customer are tied by number, the order of a row is replaced by another, and orders are untied.
//
// Contract:
// - An order is accepted by its number, trimmed and sought as typed; it must exist and belong to
//   the invoice's customer. One already on an invoice (this one included) is taken only after the
//   user agrees to move it. Nothing else of the order is asked or changed: its status stays.
// - Update writes only an order that passed that check (a cancelled search ties nothing). Edit
//   unties the row's order and ties the one typed. An order moved from another invoice has that
//   invoice's amount set again at once.
// - After Update and Remove the list starts again at the invoice's first order.
// - Every unload of a loaded window sets the invoice's amount by CalcInvoiceAmount.

#include "kinds/invoicegrid.h"

#include "platform/ui/controls.h"
#include "repair/roinvoices.h"

#include <cstdint>

namespace rt::ui {
class bwErrorBox;
}

class frmRGTROI06 : public InvoiceGridWindow {
    Q_OBJECT
public:
    frmRGTROI06();

    std::int32_t lngRGTROINVTAG = 0;   // in: the invoice
    std::int32_t lngCUSTAG = 0;        // in: the invoice's customer
    rt::ui::Label* lblCUSNO;           // the opener copies the register's customer cells into these
    rt::ui::Label* lblCUSNAME;

    void CheckRGTRONO();
    void SearchRGTRONO();

protected:
    void Form_Load() override;
    void Form_Unload(int& cancel) override;
    KeyList ListRange(rt::db::Recordset& rs) override;
    QString CellText(int column, rt::db::Recordset& rs) override;
    bool ListKey(int keyCode, int shift) override;
    void showNewRow() override;
    void showRow(rt::db::Recordset& rs) override;
    bool validate() override;
    QString saveRow(rt::db::Recordset& rs, bool adding) override;
    QString EntryName(rt::db::Recordset& rs) override;
    QString deleteTitle() const override { return QStringLiteral("Confirm Remove"); }
    QString deleteQuestion(rt::db::Recordset& rs) override;
    void deleteRecord(rt::db::Recordset& rs) override;
    void WriteInvoiceTotal(rt::db::Database& rgt, std::int32_t invoiceTag) override;

private:
    // The entry line's labels from the order the orders recordset stands on, or blanks.
    void showOrder(bool found);
    QString typeOf(std::int32_t rotTag);

    QString strToTie = QStringLiteral(" ");   // the order that passed the last check or search
    rt::repair::OrderSeen seen_;              // and that order as it stood then
    void takeSeen();
    bool bolSearchEnabled = false;
    rt::db::Recordset rsORDERS;
    rt::db::Recordset rsROTYPES;

    rt::ui::ControlArray<rt::ui::Label> lblRowStart;
    rt::ui::ControlArray<rt::ui::Label> lblRGTRONO;
    rt::ui::ControlArray<rt::ui::Label> lblROTYPE;
    rt::ui::ControlArray<rt::ui::Label> lblFDATE;
    rt::ui::ControlArray<rt::ui::Label> lblCUSPONO;
    rt::ui::ControlArray<rt::ui::Label> lblUNITNO;
    rt::ui::ControlArray<rt::ui::Label> lblMAKE;
    rt::ui::ControlArray<rt::ui::Label> lblMODEL;
    rt::ui::TextBox* txtRGTRONO;
    rt::ui::CommandButton* cmdROSearch;
    rt::ui::Label* lblTROTYPE;
    rt::ui::Label* lblTFDATE;
    rt::ui::Label* lblTCUSPONO;
    rt::ui::Label* lblTUNITNO;
    rt::ui::Label* lblTMAKE;
    rt::ui::Label* lblTMODEL;
    rt::ui::bwErrorBox* bwErrorBox1;
    rt::ui::CommandButton* cmdAdd;
    rt::ui::CommandButton* cmdEdit;
    rt::ui::CommandButton* cmdRemove;
    rt::ui::CommandButton* cmdUpdate;
    rt::ui::CommandButton* cmdExit;
};
