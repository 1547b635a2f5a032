/*
 * Builds, fills and reads the ten rate columns of a grid window by one rate index: 0 to 2 are the
 * in-house rate, mark-up and billing rate, 3 to 9 the period rates. buildRateColumns creates and
 * measures the cells and boxes; addRateListColumns and applyMethod2Layout use the results and so
 * must come later. Leaving a box runs its rule in RateBoxes, and reloaded runs the mark-up rule
 * again. Layout, filling and reading each test bolRGTUSEMETHOD2, so it must not change once the
 * columns are set up.
 */
#include "equipment/ratewindow.h"

#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "platform/ui/geometry.h"

using namespace rt::ui;
using rt::db::Recordset;
using rt::db::Value;

// The order matters: positions, headings, cells, boxes and grid patterns are looked up by the same
// index, and the names also complete control names such as txtHOURLY.
const std::array<QString, RateWindow::kRates> RateWindow::kRateFields = {
    QStringLiteral("IHWORKING"), QStringLiteral("MARKUP"), QStringLiteral("HOURLY"), QStringLiteral("RATE12D"),
    QStringLiteral("RATE12W"), QStringLiteral("RATE12M"), QStringLiteral("RATE24D"), QStringLiteral("RATE24W"),
    QStringLiteral("RATE24M"), QStringLiteral("STANDBY")};

namespace {
// Period rates stand right-aligned in the grid and are typed left-aligned.
bool isPeriod(int rate) { return rate >= 3; }
}   // namespace

RateWindow::RateWindow(const QString& name, int rows, int decimals, RateFormats formats)
    : InGridWindow(name, rows), decimals_(decimals), formats_(std::move(formats))
{
}

void RateWindow::buildHeaderLines(int categoryTop, int subcategoryTop)
{
    addLabel(QStringLiteral("lblPCATCODE"), {390, categoryTop, 1500, 255}, QStringLiteral("Category Code:"));
    lblCATCODE = addLabel(QStringLiteral("lblCATCODE"), {1935, categoryTop, 900, 255});
    lblCATNAME = addLabel(QStringLiteral("lblCATNAME"), {2880, categoryTop, 6000, 255});
    addLabel(QStringLiteral("lblPSUBCAT"), {390, subcategoryTop, 1500, 255}, QStringLiteral("Subcategory:"));
    lblSUBCAT = addLabel(QStringLiteral("lblSUBCAT"), {1935, subcategoryTop, 900, 255});
    lblSCNAME = addLabel(QStringLiteral("lblSCNAME"), {2880, subcategoryTop, 6000, 255});
}

// Needs buildHeaderLines first, as the labels are null until then.
void RateWindow::fillHeaderLines()
{
    lblCATCODE->setCaption(strCATCODE);
    lblCATNAME->setCaption(strCATNAME);
    lblSUBCAT->setCaption(strSUBCAT);
    lblSCNAME->setCaption(strSCNAME);
}

void RateWindow::buildRateColumns(const std::array<int, kRates>& lefts, const std::array<int, kRates>& widths,
                                  int rowTop, int upperTop, int parkTop)
{
    const int lowerTop = upperTop + 240;
    static const char* const lower[kRates] = {"I/H Rate", "Markup", "Billing Rate", "Daily", "Weekly",
                                              "Monthly", "Daily", "Weekly", "Monthly", "Billing Rate"};
    addHeader(QStringLiteral("lblHBar1"), lefts[0], upperTop, lefts[2] - lefts[0], QString(), true);
    // Kept out of periodHeaders_ because it stays visible without method 2; applyMethod2Layout
    // only blanks its caption.
    lblHHOURLY1_ = addHeader(QStringLiteral("lblHHOURLY1"), lefts[2], upperTop, widths[2], QStringLiteral("1 to 1 "),
                             true);
    periodHeaders_ << addHeader(QStringLiteral("lblH12Hour"), lefts[3], upperTop, lefts[6] - lefts[3],
                                QStringLiteral("Equipment Billing Rates - 12 Hour Day"), true)
                   << addHeader(QStringLiteral("lblH24Hour"), lefts[6], upperTop, lefts[9] - lefts[6],
                                QStringLiteral("Equipment Billing Rates - 24 Hour Day"), true)
                   << addHeader(QStringLiteral("lblHSTANDBY1"), lefts[9], upperTop, widths[9],
                                QStringLiteral("Standby"), true);
    for (int r = 0; r < kRates; ++r) {
        Label* h = addHeader(QStringLiteral("lblH") + kRateFields[size_t(r)], lefts[r], lowerTop, widths[r],
                             QString::fromLatin1(lower[r]), true);
        if (isPeriod(r)) periodHeaders_ << h;
        lblRate_[size_t(r)] =
            addRowCells(QStringLiteral("lbl") + kRateFields[size_t(r)], lefts[r], rowTop, widths[r], !isPeriod(r));
        if (isPeriod(r))
            for (Label* l : lblRate_[size_t(r)]) l->setTextAlign(vbRightJustify);
        TextBox* box = addEditBox(QStringLiteral("txt") + kRateFields[size_t(r)], lefts[r], parkTop, widths[r],
                                  r == 1 ? 5 : 10);
        box->setTextAlign(isPeriod(r) ? vbLeftJustify : vbCenter);
        box->setVisible(false);
        txtRate_[size_t(r)] = box;
    }
    // A column chained after standby with an overlap of 15 twips starts at rightOfRates_ - 15.
    // With lefts[3] at 3000 and a right end of 9000 the span is 5985, which takes that column from
    // 8985 to 3000, where the period rates began.
    rightOfRates_ = lefts[kRates - 1] + widths[kRates - 1];
    periodWidths_ = 0;
    for (int r = kFirstPeriodRate; r < kRates; ++r) periodWidths_ += widths[size_t(r)];
    // What chained onto the last period rate chains onto the billing rate instead.
    periodSpan_ = rightOfRates_ - 15 - lefts[kFirstPeriodRate];
}

void RateWindow::addRateListColumns(bwErrorBox* errors, RateBoxes::Working working)
{
    rules_ = std::make_unique<RateBoxes>(txtRate_[0], txtRate_[1], txtRate_[2], errors, decimals_, working);
    for (int r = 0; r < kRates; ++r) {
        // A period rate without method 2 is still added, with a null box, so that columns added
        // later keep their numbers.
        const bool shown = !isPeriod(r) || bolRGTUSEMETHOD2;
        addColumn(lblRate_[size_t(r)], kRateFields[size_t(r)], shown ? txtRate_[size_t(r)] : nullptr);
        // the rates are the columns after the first
        setColumnStored(r + 2, [](const QString& text) { return Value(readRate(text)); });
        if (shown && isPeriod(r)) addFieldCheck(txtRate_[size_t(r)], [this, r] { checkPeriodRate(r); });
    }
    // The billing-rate rules are not checks: Update does not run them again (they ask questions).
    const std::array<void (RateBoxes::*)(), 3> leave = {&RateBoxes::CheckIHWORKING, &RateBoxes::CheckMARKUP,
                                                        &RateBoxes::CheckHOURLY};
    // The handlers run after this loop has ended, so each copies its box and method pointer; the
    // local array is gone by then.
    for (int r = 0; r < 3; ++r) {
        TextBox* box = txtRate_[size_t(r)];
        onLostFocus(box, [this, box, fn = leave[size_t(r)]] {
            // A box already hidden when it loses the focus is passed over; otherwise it could
            // still bring up an error or the override question.
            if (box->isVisible()) ((*rules_).*fn)();
        });
    }
}

// Index 3 (RATE12D) reports as field 5 and index 9 (STANDBY) as 11, the same offset of 2 that
// kIHField to kHourlyField follow.
void RateWindow::checkPeriodRate(int rate) { rules_->CheckRateLimit(txtRate_[size_t(rate)], rate + 2); }

void RateWindow::applyMethod2Layout(const QList<QWidget*>& alsoMove)
{
    // With the flag on, shift_ stays 0 and so does method2Shift. With it off, call this only once:
    // a second call would move everything again.
    if (bolRGTUSEMETHOD2) return;
    shift_ = periodWidths_ - 10;
    lblHHOURLY1_->setCaption(QStringLiteral(" "));
    for (Label* h : periodHeaders_) h->setVisible(false);
    for (int r = kFirstPeriodRate; r < kRates; ++r)
        for (Label* l : lblRate_[size_t(r)]) l->setVisible(false);
    // The window narrows by the shift; the columns right of the period rates close up on the billing
    // rate by the span the chained period columns took, which is less than their widths' sum: moved
    // by the whole shift they would cover the billing rate's right end.
    for (QWidget* w : controls())
        if (w->parentWidget() == this) {
            // Listed controls move by as much as the window narrows and so keep their distance
            // from its right edge. They are tested first because they may also lie right of the
            // rates, where the other branch would move them by the span.
            if (alsoMove.contains(w)) setLeft(w, left(w) - shift_);
            else if (left(w) >= rightOfRates_ - 15) setLeft(w, left(w) - periodSpan_);
        }
    setClientSize(scaleWidth() - shift_, scaleHeight());
}

QString RateWindow::rateCell(int column, Recordset& rs)
{
    const int rate = column - 2;
    if (isPeriod(rate) && !bolRGTUSEMETHOD2) return QStringLiteral(" ");
    const float v = float(qvNullCheck(rs[kRateFields[size_t(rate)]]).toDouble());
    QString pattern = formats_.grid[size_t(rate)];
    QString tail;
    // Blanks ending the pattern are set aside and put back after formatting, so "#####.00 " shows
    // 52.61 with one blank behind it.
    while (pattern.endsWith(u' ')) {
        pattern.chop(1);
        tail += u' ';
    }
    return formatRate(v, pattern) + tail;
}

void RateWindow::setRateBox(int rate, float value, const QString& pattern)
{
    txtRate_[size_t(rate)]->setText(formatRate(value, pattern));
}

void RateWindow::fillRateBoxes(Recordset& rs)
{
    for (int r = 0; r < kRates; ++r) {
        if (isPeriod(r) && !bolRGTUSEMETHOD2) continue;
        const QString& pattern = r == 1 ? formats_.editMarkup : isPeriod(r) ? formats_.editPeriod
                                                                            : formats_.editMoney;
        setRateBox(r, float(qvNullCheck(rs[kRateFields[size_t(r)]]).toDouble()), pattern);
    }
}

// With the flag off, elements 3 to 9 are not touched, so the caller must have given them their
// values.
void RateWindow::shownRates(std::array<float, kRates>& values) const
{
    for (int r = 0; r < kRates; ++r)
        if (!isPeriod(r) || bolRGTUSEMETHOD2) values[size_t(r)] = readRate(txtRate_[size_t(r)]->text());
}

void RateWindow::reloaded()
{
    // Another user's in-house rate or mark-up beside the typing: the billing rate follows them,
    // as it does when the mark-up box is left.
    RecordBinding& shown = entryBinding();
    // CheckMARKUP recalculates from the boxes and asks nothing, whereas CheckHOURLY could open its
    // question here. A mark-up of zero or less leaves the billing rate as shown.
    if (shown.typed(txtRate_[0]) || shown.typed(txtRate_[1]) || shown.typed(txtRate_[2])) rules_->CheckMARKUP();
}
