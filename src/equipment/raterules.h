#pragma once
// The rules of the billing-rate boxes that every rate window shares: how a typed rate is read, how
// the billing rate follows from the in-house rate and the mark-up, when a typed billing rate is an
// override, and the range of a period rate. Rates are Single, as the rate tables store them, and
// every figure comes out as the stored files have always had it: the leading number of the text,
// narrowed to single precision, rounded halves to even, and the mark-up product in double precision.
//
// The pure functions take and give texts and Singles; RateBoxes applies them to a window's boxes.

#include <QString>

#include <array>

namespace rt::ui {
class TextBox;
class bwErrorBox;
}   // namespace rt::ui

// The largest rate a period-rate box takes: the Single value of 999,999.999.
inline constexpr float kLargestRate = 1000000.0f;

// The leading number of the text (qvVal) as a Single, thousands commas not removed: "1,250" is 1.
float rateValue(const QString& text);

// A typed rate as stored: every "," removed, the leading number as a Single, rounded to `decimals`
// (halves to even) and narrowed to Single again. Letters alone read as 0.
float readRate(const QString& text, int decimals = 2);

// A Single shown with a display pattern ("###.0", "#####.00", "###,###.000"): the value as its
// single-precision digits show it, rounded to the pattern's decimals; no digit before the point
// below 1.
QString formatRate(float value, const QString& pattern);

// The billing rate of an in-house rate with a mark-up in percent: the mark-up's share computed in
// double precision and rounded to cents (halves to even), added to the in-house rate, narrowed.
float markedUpRate(float inHouse, float markup);

// The period-rate range check: `ok` is true when the typed value (commas removed, rounded to
// `decimals`) is at most kLargestRate; the answer is then the value shown with "###,###.00" (two
// decimals) or "###,###.000" (three), and otherwise the text as typed.
QString checkRateLimit(const QString& text, int decimals, bool& ok);

// The thousands pattern of a period rate with `decimals` decimals ("###,###.00", "###,###.000").
QString limitPattern(int decimals);

inline const QString kRateTooLarge = QStringLiteral("Rate is to Large. Largest Number Allowed is 999,999.999");

// The rate rules over a window's in-house, mark-up and billing-rate boxes and its field-error list.
// The working values (in-house rate, mark-up, calculated billing rate) are kept after each check,
// in the window's own variables when it gives them, else in the rules.
class RateBoxes {
public:
    struct Working {
        float* ihworking;
        float* markup;
        float* hourly;
    };
    RateBoxes(rt::ui::TextBox* ihworking, rt::ui::TextBox* markup, rt::ui::TextBox* hourly, rt::ui::bwErrorBox* errors,
              int decimals, Working working = {nullptr, nullptr, nullptr});

    // Leaving the in-house box: its leading number shown again with "#####.00".
    void CheckIHWORKING();
    // Leaving the mark-up box: the mark-up shown with "###.0"; a positive mark-up writes the billing
    // rate it gives into the billing-rate box.
    void CheckMARKUP();
    // Leaving the billing-rate box: a billing rate other than the calculated one (to the cent) with
    // a mark-up set asks "Confirm Override"; OK zeroes the mark-up, Cancel restores the calculated rate.
    void CheckHOURLY();
    // Leaving a period-rate box: the range check, its message under `field` in the error list.
    void CheckRateLimit(rt::ui::TextBox* box, int field);
    // The field numbers of the in-house, mark-up and billing-rate boxes in the error list.
    static constexpr int kIHField = 2;
    static constexpr int kMarkupField = 3;
    static constexpr int kHourlyField = 4;

    float& sngIHWORKING;
    float& sngMARKUP;
    float& sngHOURLY;

private:
    float own_[3] = {0.0f, 0.0f, 0.0f};
    rt::ui::TextBox* ih_;
    rt::ui::TextBox* markup_;
    rt::ui::TextBox* hourly_;
    rt::ui::bwErrorBox* errors_;
    // A box whose text is no number (or too large for a Single): its message goes into the error
    // list under `field` and the box is left as typed; true then. Else its field error is cleared.
    bool refused(rt::ui::TextBox* box, int field);
    int decimals_;
};
