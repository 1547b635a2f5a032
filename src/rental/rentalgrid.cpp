/*
 * Builds the eight rate columns of a rental rate grid and checks what is typed in them. One index
 * from 0 to 7 ties together a rate's field name, heading, row cells, edit box and error field
 * number. addRateColumns has to run before addRateListColumns, which registers the cells and boxes
 * the first one created.
 */
#include "rental/rentalgrid.h"

using namespace rt::ui;
using namespace rt::rental;

namespace {

// Cells are 1110 wide but stand 1095 apart, so neighbours overlap by 15. The group headings add
// the same 15 to end flush with their last column: 3 x 1095 + 15 = 2 x 1095 + 1110 = 3300.
constexpr int kRateStep = 1095;
// Must stay in the order of kRateFields, since both are read with the same index.
const char* const kRateHeads[8] = {"Daily", "Weekly", "Monthly", "Daily", "Weekly", "Monthly", "12 Hour", "24 Hour"};

}   // namespace

// The rate kind is kept by reference, so it has to outlive the window.
RentalGridWindow::RentalGridWindow(const QString& name, int rows, const RateKind& limitKind, int firstRateField)
    : InGridWindow(name, rows), limitKind_(limitKind), firstRateField_(firstRateField)
{
}

void RentalGridWindow::addRateColumns(int left, int headTop, int rowTop, int parkTop)
{
    addHeader(QStringLiteral("lblH12"), left, headTop, 3 * kRateStep + 15,
              QStringLiteral("Equipment Rates - 12 Hour Day"), true);
    addHeader(QStringLiteral("lblH24"), left + 3 * kRateStep, headTop, 3 * kRateStep + 15,
              QStringLiteral("Equipment Rates - 24 Hour Day"), true);
    addHeader(QStringLiteral("lblHIH"), left + 6 * kRateStep, headTop, 2 * kRateStep + 15,
              QStringLiteral("Internal Rates"), true);
    for (int k = 0; k < 8; ++k) {
        const QString field = kRateFields[size_t(k)];
        const int x = left + kRateStep * k;
        addHeader(QStringLiteral("lblH") + field, x, headTop + 240, 1110, QString::fromLatin1(kRateHeads[k]), true);
        lblRates[size_t(k)] = addRowCells(QStringLiteral("lbl") + field, x, rowTop, 1110, false);
        for (Label* l : lblRates[size_t(k)]) l->setTextAlign(vbRightJustify);
        txtRates[size_t(k)] = addEditBox(QStringLiteral("txt") + field, x, parkTop, 1110, 10);
        // Checked only as it is left while the row is open: a box hidden by the end of an edit is not judged.
        onLostFocus(txtRates[size_t(k)], [this, k] {
            if (rateBox(k)->isVisible()) CheckRate(k);
        });
    }
}

void RentalGridWindow::addRateListColumns(int firstColumn)
{
    for (int k = 0; k < 8; ++k) {
        addColumn(lblRates[size_t(k)], kRateFields[size_t(k)], txtRates[size_t(k)]);
        // The converter is attached by column number, so a wrong firstColumn would put it on other
        // columns than those just added.
        setColumnStored(firstColumn + k, [](const QString& text) { return rt::db::Value::single(readRentalRate(text)); });
    }
}

void RentalGridWindow::CheckRate(int rate)
{
    TextBox* box = rateBox(rate);
    QString shown;
    // Only a rate within the limit is rewritten in its display form; a refused one stays as typed,
    // for the user to correct.
    if (rateWithinLimit(box->text(), limitKind_.limit, shown)) {
        fieldPassed(box, rateField(rate));
        box->setText(shown);
    } else {
        fieldError(box, rateField(rate), rateTooLarge(limitKind_));
    }
}
