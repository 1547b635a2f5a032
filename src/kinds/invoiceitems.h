#pragma once
// The dated items of one invoice with a description and an amount, kept in place on a grid of seven
// rows: its credits (frmRGTRAI07, RGTRAICLIST) and its other charges (frmRGTRAI08, RGTRAIOLIST).
// The two windows differ only in their table, their own tag field and their caption. The credits of
// a repair-order invoice are the same window over the repair-order tables (InvoiceItemsKind).
//
// Contract:
// - The rows are those of the table whose RGTRAITAG is lngRGTRAITAG, in the order of the table's
//   index of the same name. Add presets the invoice's own date.
// - The date may stay blank (unless the kind requires one: then a blank date is an invalid date);
//   a typed date is stored normalised with its sortable key. The
//   description must not be blank; the amount must not be 0 and may be negative; thousands commas
//   typed in the amount are dropped.
// - A new item whose tag cannot be drawn is not added; the row stays open.
// - Every unload writes the invoice total (a row in edit is dropped unwritten first).

#include "kinds/invoicegrid.h"

#include "platform/ui/controls.h"

#include <cstdint>

namespace rt::ui {
class bwErrorBox;
}

// Where the items of one kind of invoice live.
struct InvoiceItemsKind {
    QString table;          // the items, in the order of the index of the same name
    QString tagField;       // each item's own tag from RGTTAGS; empty: the items have none
    QString invoiceTable;   // the invoice headers
    QString invoiceKey;     // the invoice's tag, in both tables
    bool dateRequired = false;
};

class InvoiceItemsWindow : public InvoiceGridWindow {
    Q_OBJECT
public:
    std::int32_t lngRGTRAITAG = 0;   // in: the invoice
    std::int32_t lngCUSTAG = 0;      // in: the invoice's customer

    // The header label the opener fills with the customer's name.
    rt::ui::Label* customerNameLabel() const { return lblCUSNAME; }

protected:
    InvoiceItemsWindow(const QString& name, const QString& caption, const QString& table, const QString& tagField);
    InvoiceItemsWindow(const QString& name, const QString& caption, const InvoiceItemsKind& kind);

    // The invoice whose items are shown (lngRGTRAITAG unless the window names it otherwise).
    virtual std::int32_t invoiceTag() const { return lngRGTRAITAG; }

    void Form_Load() override;
    void Form_Unload(int& cancel) override;
    KeyList ListRange(rt::db::Recordset& rs) override;
    QString CellText(int column, rt::db::Recordset& rs) override;
    bool ListKey(int keyCode, int shift) override;
    void showNewRow() override;
    void showRow(rt::db::Recordset& rs) override;
    bool prepareAdd() override;
    void writeRow(rt::db::Recordset& rs, bool adding) override;
    void writeDependents(rt::db::Recordset& rs, bool adding) override;
    QString deleteQuestion(rt::db::Recordset& rs) override;
    QString EntryName(rt::db::Recordset& rs) override;

private:
    void CheckFDATE();
    void CheckITEMDESC();
    void CheckAMOUNT();

    InvoiceItemsKind kind_;
    QString strFDATE = QStringLiteral(" ");
    std::int32_t lngNewTag = 0;

    rt::ui::Label* lblCUSNAME;
    rt::ui::ControlArray<rt::ui::Label> lblRowStart;
    rt::ui::ControlArray<rt::ui::Label> lblFDATE;
    rt::ui::ControlArray<rt::ui::Label> lblITEMDESC;
    rt::ui::ControlArray<rt::ui::Label> lblAMOUNT;
    rt::ui::TextBox* txtFDATE;
    rt::ui::TextBox* txtITEMDESC;
    rt::ui::TextBox* txtAMOUNT;
    rt::ui::bwErrorBox* bwErrorBox1;
    rt::ui::CommandButton* cmdAdd;
    rt::ui::CommandButton* cmdEdit;
    rt::ui::CommandButton* cmdDelete;
    rt::ui::CommandButton* cmdUpdate;
    rt::ui::CommandButton* cmdExit;
};
