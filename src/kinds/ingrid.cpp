/*
 * Builds the labels and boxes of an in-grid window and keeps the list of checks that judge its
 * edit line. A check given to addFieldCheck runs when its box loses the focus and again from
 * checkFields; fieldError and fieldPassed both act on the one error box handed to
 * setFieldErrorBox. openModuleDatabase fills the workspace and database members, and
 * closeModuleDatabase releases them once the list is closed.
 */
#include "kinds/ingrid.h"

#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "core/qvkeys.h"
#include "kinds/looks.h"
#include "platform/db/paths.h"
#include "platform/ui/errorbox.h"
#include "platform/ui/keys.h"

using namespace rt::ui;

InGridWindow::InGridWindow(const QString& name, int rows) : ListWindow(name), rows_(rows)
{
    setBackColor(this, RGB(192, 192, 192));
    setReloadOnActivate(true);
    setRowColours(RGB(255, 255, 0), kWhite);
}

Label* InGridWindow::addHeader(const QString& name, int left, int top, int width, const QString& caption,
                               bool centred)
{
    Label* h = addLabel(name, {left, top, width, 255}, caption);
    h->setBorderStyle(1);
    setBackColor(h, rt::kinds::kHeading);
    if (centred) h->setTextAlign(vbCenter);
    return h;
}

ControlArray<Label> InGridWindow::addRowCells(const QString& name, int left, int top, int width, bool centred)
{
    // Row r starts at top + 270 * r, so row 2 of a column at 840 starts at 1380. A cell is 285
    // high, so neighbouring rows overlap by 15 twips and leave no gap.
    auto cells = addArray<Label>(name, rows_, [=](int r) { return Tw{left, top + 270 * r, width, 285}; });
    for (Label* l : cells) {
        l->setBorderStyle(1);
        setBackColor(l, kWhite);
        if (centred) l->setTextAlign(vbCenter);
    }
    return cells;
}

ControlArray<Label> InGridWindow::addMarkerColumn(int left, int top)
{
    auto marks = addRowCells(QStringLiteral("lblRowStart"), left, top, 210, true);
    for (Label* l : marks) setBackColor(l, rt::kinds::kHeading);
    setRowStart(marks);
    return marks;
}

TextBox* InGridWindow::addEditBox(const QString& name, int left, int top, int width, int maxLength)
{
    TextBox* box = addTextBox(name, {left, top, width, 285}, maxLength);
    setBackColor(box, rt::kinds::kEditColour);
    return box;
}

void InGridWindow::setFieldErrorBox(bwErrorBox* box)
{
    errors_ = box;
    setErrorBox(box, rt::kinds::kEditColour);
}

void InGridWindow::addFieldCheck(TextBox* box, std::function<void()> check)
{
    // A box that loses the focus because the entry closes is not judged: its row is written or
    // dropped already.
    onLostFocus(box, [box, check] {
        if (box->isVisible()) check();
    });
    // The focus handler above holds its own copy of the check, so the original can be moved here.
    // checkFields runs the checks in the order they were added.
    checks_.append(std::move(check));
}

void InGridWindow::checkFields()
{
    for (const auto& check : checks_) check();
}

rt::db::Database& InGridWindow::openModuleDatabase()
{
    wksCVLRGT = rt::db::Workspace::create(QStringLiteral("wksCVLRGT"));
    dbCVLRGT = wksCVLRGT.openDatabase(rt::paths::join(strDATAPATH, QStringLiteral("CVLRGT.MDB")));
    return dbCVLRGT;
}

void InGridWindow::closeModuleDatabase()
{
    // The list reads from this database, so it closes first; the workspace goes last, after the
    // handle opened in it.
    closeList();
    dbCVLRGT = rt::db::Database();
    wksCVLRGT.close();
}

void InGridWindow::fieldError(TextBox* box, int field, const QString& message)
{
    qvShowFieldError(errors_, kFieldErrorColor, box, field, message);
}

void InGridWindow::fieldPassed(TextBox* box, int field)
{
    qvClearFieldError(errors_, rt::kinds::kEditColour, box, field);
}

bool InGridWindow::ListKey(int keyCode, int shift)
{
    (void)shift;
    if (keyCode != vbKeyDelete) return false;
    // On an empty row nothing is deleted, but the key still counts as handled.
    if (qvIsNotBlank(currentBookmark())) ListDelete();
    return true;
}
