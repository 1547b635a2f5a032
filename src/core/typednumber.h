#pragma once
// The reading of a number typed into a box that must refuse what its field cannot hold: letters,
// stray signs and values outside the field's type are refused with the same message everywhere
// instead of silently becoming 0 or a wrapped-around value. (A few boxes still take the whole
// number a text begins with, as "12A" for 12, by their own rules.)
//
// Contract:
// - Blanks around the number and thousands separators (",") are ignored; an empty text reads 0
//   (the windows judge an empty box by their own rules).
// - A number is an optional sign, digits with an optional decimal point, and an optional exponent
//   ("1e3", "2.5E-1", "1d3"). Anything else ("AB", "20x5", "1-", "HYD") is not a number.
// - Whole-number types (Byte, Integer, Long) take the nearest whole number (halves to the even
//   one), then the type's range applies: Byte 0..255, Integer -32768..32767, Long
//   -2147483648..2147483647. Single and Currency refuse what their type cannot hold; Double
//   refuses only what is not finite. Other types take any finite number.

#include "platform/db/value.h"

#include <QString>

#include <cstdint>
#include <optional>

// The value of `text` for a field of `type`; nothing when it is not a number or out of range.
std::optional<double> typedNumber(const QString& text, rt::db::FieldType type);
// The same for the two whole-number types the windows use most.
std::optional<std::int16_t> typedInteger(const QString& text);
std::optional<std::int32_t> typedLong(const QString& text);

// The message of a refused box: "Invalid Number: " and the typed text.
QString invalidNumberMessage(const QString& text);

namespace rt::ui {
class TextBox;
}

// The number of a box for a field of `type`, for the windows that refuse with a message box: when
// its text is no number, the critical box `title` says invalidNumberMessage, the focus goes back
// into `box`, and nothing is answered.
std::optional<double> boxNumber(rt::ui::TextBox* box, rt::db::FieldType type, const QString& title);
