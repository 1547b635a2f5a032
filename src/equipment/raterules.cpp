/*
 * Turns typed rate texts into Singles and back, and fits the mark-up and billing-rate boxes to
 * each other as the user leaves them. Every check first passes its box through refused, which
 * either posts an error and stops the check or clears the old error; only then is the text parsed
 * and rewritten. The checks read the boxes afresh instead of relying on working values left by an
 * earlier one.
 */
#include "equipment/raterules.h"

#include "core/typednumber.h"

#include "core/arith.h"
#include "core/qvformat.h"
#include "core/qvkeys.h"
#include "platform/ui/controls.h"
#include "platform/ui/geometry.h"
#include "platform/ui/seams.h"

#include <charconv>

namespace {
constexpr int kFieldColour = rt::ui::RGB(192, 255, 255);
}   // namespace

float rateValue(const QString& text) { return qvSingle(qvVal(text)); }

float readRate(const QString& text, int decimals)
{
    // Commas go first, since the parse would stop at one: "1,250.125" becomes 1250.125 and rounds
    // to 1250.12, the even half.
    return qvSingle(qvRound(rateValue(qvRemoveChar(text, QStringLiteral(","))), decimals));
}

QString formatRate(float value, const QString& pattern)
{
    // The shortest digits that give back the Single: 1.005 as a Single shows as 1.01, as it always
    // has, not as the binary neighbour below it.
    char buf[32];
    // to_chars writes no terminating zero, so the length is taken from end.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    const double shown = ec == std::errc() ? QByteArray(buf, int(end - buf)).toDouble() : double(value);
    return qvFormatNumber(rt::db::Value(shown), pattern);
}

float markedUpRate(float inHouse, float markup)
{
    // Only the share is rounded, not the sum: 45.75 with 15 percent gives 6.8625, rounded to 6.86,
    // and so 52.61.
    const double share = double(markup) / 100.0 * double(inHouse);
    return qvSingle(double(inHouse) + qvRound(share, 2));
}

QString limitPattern(int decimals) { return QStringLiteral("###,###.") + QString(decimals, u'0'); }

QString checkRateLimit(const QString& text, int decimals, bool& ok)
{
    const float v = readRate(text, decimals);
    // 999,999.999 narrows to exactly 1000000, Singles there being 0.0625 apart, so the test has to
    // let the limit itself through.
    ok = !(v > kLargestRate);
    return ok ? formatRate(v, limitPattern(decimals)) : text;
}

// The public references bind to the window's variables, which must then outlive this object, or
// else to own_. A copied RateBoxes would still refer to the first one's own_.
RateBoxes::RateBoxes(rt::ui::TextBox* ihworking, rt::ui::TextBox* markup, rt::ui::TextBox* hourly,
                     rt::ui::bwErrorBox* errors, int decimals, Working working)
    : sngIHWORKING(working.ihworking ? *working.ihworking : own_[0]),
      sngMARKUP(working.markup ? *working.markup : own_[1]),
      sngHOURLY(working.hourly ? *working.hourly : own_[2]),
      ih_(ihworking), markup_(markup), hourly_(hourly), errors_(errors), decimals_(decimals)
{
}

bool RateBoxes::refused(rt::ui::TextBox* box, int field)
{
    if (typedNumber(box->text(), rt::db::FieldType::Single)) {
        qvClearFieldError(errors_, kFieldColour, box, field);
        return false;
    }
    qvShowFieldError(errors_, rt::ui::kFieldErrorColor, box, field, invalidNumberMessage(box->text()));
    return true;
}

void RateBoxes::CheckIHWORKING()
{
    if (refused(ih_, kIHField)) return;
    ih_->setText(formatRate(rateValue(ih_->text()), QStringLiteral("#####.00")));
}

void RateBoxes::CheckMARKUP()
{
    if (refused(markup_, kMarkupField)) return;
    sngMARKUP = rateValue(markup_->text());
    markup_->setText(formatRate(sngMARKUP, QStringLiteral("###.0")));
    // Without a positive mark-up the billing rate is the user's own and must not be overwritten.
    if (sngMARKUP <= 0.0f) return;
    sngIHWORKING = rateValue(ih_->text());
    sngHOURLY = markedUpRate(sngIHWORKING, sngMARKUP);
    hourly_->setText(formatRate(sngHOURLY, QStringLiteral("#####.00")));
}

void RateBoxes::CheckHOURLY()
{
    if (refused(hourly_, kHourlyField)) return;
    const float typed = rateValue(hourly_->text());
    hourly_->setText(formatRate(typed, QStringLiteral("#####.00")));
    sngMARKUP = rateValue(markup_->text());
    if (sngMARKUP <= 0.0f) return;
    sngIHWORKING = rateValue(ih_->text());
    sngHOURLY = markedUpRate(sngIHWORKING, sngMARKUP);
    // With 52.61 calculated, a typed 52.61 ends here and a typed 55 goes on to the question.
    if (qvRound(typed, 2) == qvRound(sngHOURLY, 2)) return;
    const int answer = rt::ui::MsgBox(QStringLiteral("Your are Changing the Calculated Billing Rate\r\n"
                                                     "Do You Want to Zero Out Existing Markup and Use this "
                                                     "Billing Rate?"),
                                      rt::ui::vbOKCancel | rt::ui::vbQuestion, QStringLiteral("Confirm Override"));
    if (answer == rt::ui::vbOK) {
        // A zero mark-up makes the next visit return before the comparison, so the accepted rate
        // is not questioned again.
        sngMARKUP = 0.0f;
        markup_->setText(formatRate(0.0f, QStringLiteral("###.0")));
    } else {
        hourly_->setText(formatRate(sngHOURLY, QStringLiteral("#####.00")));
    }
}

void RateBoxes::CheckRateLimit(rt::ui::TextBox* box, int field)
{
    if (refused(box, field)) return;
    bool ok = false;
    const QString shown = checkRateLimit(box->text(), decimals_, ok);
    if (ok)
        qvClearFieldError(errors_, kFieldColour, box, field);
    else
        qvShowFieldError(errors_, rt::ui::kFieldErrorColor, box, field, kRateTooLarge);
    box->setText(shown);
}
