#pragma once
// The grids of one invoice (a rental-agreement invoice's agreements, the lines of one agreement, its
// credits, its other charges; a repair-order invoice's orders and credits): in-grid list windows
// over one key range of "CVLRGT.mdb", with the main window's size for centring the windows they
// open, rows at the window's own pitch, and the invoice total written as the window closes.

#include "kinds/ingrid.h"

#include "platform/db/engine.h"
#include "platform/ui/controls.h"

#include <cstdint>

class InvoiceGridWindow : public InGridWindow {
    Q_OBJECT
public:
    std::int32_t lngMAINHeight = 0;   // in: the main window's client size
    std::int32_t lngMAINWidth = 0;

protected:
    // `rows` rows, row 0 at `rowTop`, one every `pitch` twips, each `height` high.
    InvoiceGridWindow(const QString& name, int rows, int rowTop, int pitch, int height);

    // Row cells of a column; align vbLeftJustify, vbCenter or vbRightJustify.
    rt::ui::ControlArray<rt::ui::Label> addCells(const QString& name, int left, int width, int align);
    rt::ui::ControlArray<rt::ui::Label> addPointerColumn(int left);
    // The grey value label of a window heading.
    rt::ui::Label* addValueLabel(const QString& name, int left, int top, int width);

    // Opens "CVLRGT.MDB" of strDATAPATH (throws rt::db::Error); rgt() then names it.
    rt::db::Database& openInvoiceDatabase();
    rt::db::Database& rgt() { return dbRGT; }
    // The rows are lines of the invoice `tag` (of `table`, found by its tag field `tagField`):
    // a line's save holds that the invoice is still stored, else it is refused naming the invoice
    // by its number as read now (RecordEdit::setDocument). Throws rt::db::Error.
    void holdInvoice(const QString& table, const QString& tagField, std::int32_t tag);
    // The unload of a grid of the invoice `raiTag`: the invoice total when the load completed
    // (a failure is reported, the window closes all the same), then the database.
    void closeInvoiceGrid(std::int32_t raiTag);
    // The invoice total that closeInvoiceGrid writes (each kind of invoice sums its own rows).
    virtual void WriteInvoiceTotal(rt::db::Database& rgt, std::int32_t invoiceTag) = 0;

private:
    rt::db::Database dbRGT;
    int rows_;
    int rowTop_;
    int pitch_;
    int height_;
};
