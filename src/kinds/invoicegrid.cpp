/*
 * Lays out an invoice grid's cells at the row top, pitch and height given to the constructor, and
 * keeps a second handle to the module database for work on the invoice itself. openInvoiceDatabase
 * must run before holdInvoice, which uses that handle. closeInvoiceGrid ends the sequence: it
 * writes the total, then releases both handles.
 */
#include "kinds/invoicegrid.h"

#include "core/qvfunctions.h"

using namespace rt::ui;

InvoiceGridWindow::InvoiceGridWindow(const QString& name, int rows, int rowTop, int pitch, int height)
    : InGridWindow(name, rows), rows_(rows), rowTop_(rowTop), pitch_(pitch), height_(height)
{
    // Rows another window added while this one stood empty show at the next re-read.
    setLastRecordAboveEndRow(true);
}

ControlArray<Label> InvoiceGridWindow::addCells(const QString& name, int left, int width, int align)
{
    auto cells = addArray<Label>(name, rows_, [=, this](int r) {
        return Tw{left, rowTop_ + pitch_ * r, width, height_};
    });
    for (Label* l : cells) {
        l->setBorderStyle(1);
        setBackColor(l, kWhite);
        l->setTextAlign(align);
    }
    return cells;
}

ControlArray<Label> InvoiceGridWindow::addPointerColumn(int left)
{
    auto marks = addCells(QStringLiteral("lblRowStart"), left, 210, vbCenter);
    for (Label* l : marks) setBackColor(l, RGB(224, 224, 224));
    setRowStart(marks);
    return marks;
}

Label* InvoiceGridWindow::addValueLabel(const QString& name, int left, int top, int width)
{
    Label* l = addLabel(name, {left, top, width, 255});
    l->setBorderStyle(1);
    setBackColor(l, RGB(224, 224, 224));
    return l;
}

void InvoiceGridWindow::closeInvoiceGrid(std::int32_t raiTag)
{
    // The total needs the database, so it is written before the release below. Catching the error
    // here lets that release run even when the total cannot be written.
    if (listLoaded()) {
        try {
            WriteInvoiceTotal(dbRGT, raiTag);
        } catch (const rt::db::Error& e) {
            qvShowError(name() + QStringLiteral(": Form_Unload()"), QString::number(e.number), e.description);
        }
    }
    // This second handle is dropped before closeModuleDatabase closes the workspace it belongs to.
    dbRGT = rt::db::Database();
    closeModuleDatabase();
}

rt::db::Database& InvoiceGridWindow::openInvoiceDatabase()
{
    dbRGT = openModuleDatabase();
    return dbRGT;
}

void InvoiceGridWindow::holdInvoice(const QString& table, const QString& tagField, std::int32_t tag)
{
    setDocument(RecordEdit::documentOf(dbRGT, table, tagField, tag, QStringLiteral("INVNO"), QStringLiteral("Invoice")));
}
