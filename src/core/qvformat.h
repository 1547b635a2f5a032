#pragma once
// Text and number formatting shared by every window: blank tests, justification, the fixed-width
// key formatter, blank-for-zero number formatting, name and telephone tidying, file-name checks.
// None of these keeps state, opens anything or shows anything; none throws.
//
// "Blank" and "trim" here mean the space character only: a tab or any other character is content.
// Widths and counts below 1 give empty padding (never an error).
//
// Routines whose text is an in/out argument write their result back into a non-const QString
// variable as well as returning it; handed a temporary or a const text they only return it.

#include "platform/db/value.h"

#include <QString>

#include <cstdint>

// True when the text is empty or made of spaces only.
bool qvIsBlank(const QString& text);
// Exact opposite of qvIsBlank.
bool qvIsNotBlank(const QString& text);

// The numeric value of a text: the number at its start (sign, digits, decimal point, exponent
// E or D), spaces, tabs and line feeds anywhere in it skipped; reading stops at the first character
// that cannot continue the number. 0 when the text does not start with a number; +/-infinity when
// the number is too large for a double.
double qvVal(const QString& text);

// Decimal text of the value preceded by blanks to the width; a longer text is returned whole.
QString qvPadInt(std::int16_t value, int width);
QString qvPadLong(std::int32_t value, int width);
// The same text appended to `out`, without a string of its own.
void qvAppendPadded(QString& out, std::int32_t value, int width);

// The text repeated count times; empty for a count of 0 or less.
QString qvRepeatStr(const QString& text, int count);

// The value as text, trimmed, preceded by "0"s to the width; a longer text is returned whole.
QString qvPadZeros(const rt::db::Value& value, int width);

// Trimmed text with its first character and the first character after each separator upper-cased,
// except before the small words "a", "of", "the", "and", "for". A blank text gives blanks of its
// original length (the variable keeps the trimmed, empty text).
QString qvProperCase(QString& text, const QString& separator);
QString qvProperCase(const QString& text, const QString& separator);

// The digits of the text as (800) 555-1234 (ten digits), "(   ) 555-1234" (seven digits), or the
// digits alone for any other count; empty text when there are none.
QString qvFormatPhone(const QString& text);

// The first of \ / : * ? < > | (in that order) found anywhere in the text; " " when none is.
QString qvFindBadFileChar(const QString& text);
bool qvHasBadFileChar(const QString& text);
// Every character of that list replaced by "$".
QString qvFixFileName(QString& text);
QString qvFixFileName(const QString& text);

// The trimmed text with every occurrence of the character (first character of ch) removed.
QString qvRemoveChar(QString& text, const QString& ch);
QString qvRemoveChar(const QString& text, const QString& ch);

// Every occurrence of find's first character replaced by replace's first character (an empty
// find or replace counts as one blank). Not trimmed, length kept; a blank text comes back as it is.
QString qvReplaceChar(QString& text, const QString& find, const QString& replace);
QString qvReplaceChar(const QString& text, const QString& find, const QString& replace);

// The key formatter: the text as exactly `width` characters. Type "N": the numeric value, rounded
// half to even to a whole number (0 gives blanks; 99999999 or more, or below the 32-bit range,
// gives "?"s). Right-justified, cut to the width when longer; type "C" upper-cased; with
// leftJustify the text stands at the left, blanks after it. Width 0 gives empty text.
QString qvFormatColumn(const QString& text, const QString& type, int width, bool leftJustify);
// True for the "?"s qvFormatColumn gives a number too large for its width: such a text is judged
// as it stands and written as it stands, never formatted again (which would read it as 0).
bool qvIsTooLargeMark(const QString& text);

// A number formatted with a report pattern: "#" digit shown when significant, "0" digit always
// shown, "," thousands grouping, "." decimal point followed by the fixed count of decimals
// ("##,###,###.00", "###.000"). Halves round away from zero. Characters before the first and after
// the last placeholder are kept as written. Text that reads as a number is formatted as that
// number; other text is returned as it is; Null gives the empty text.
QString qvFormatNumber(const rt::db::Value& value, const QString& pattern);

// The fifteen significant digits of a finite value above zero, as std::to_chars (scientific,
// fourteen decimals) writes them, into out[0..14]; answers the decimal exponent of the first
// digit. Number patterns round from these digits.
int qvSignificantDigits(double a, char* out);

// A value equal to zero gives "-" with the dash flag, else " "; any other value is formatted with
// the pattern as qvFormatNumber does. Null and blank text count as zero.
QString qvFormatNonZero(const rt::db::Value& value, const QString& pattern, bool dashForZero);
