#pragma once
// Date routines: records keep each date twice, as display text mm/dd/yyyy (what windows show and
// users edit) and as the sortable key yyyymmdd (what indexes and range tests use). These turn
// typed text into either form, write the long and period texts of labels and report titles, and
// serve the "=", "+" and "-" keys of date fields. No routine shows a message or throws; each
// failure is its blank sentinel, tested by callers with qvIsBlank.
//
// Pivot: a two-digit year above it is 19yy, otherwise 20yy. 0 or above 99 takes the routine's
// default (30 for qvFormatDate, 70 for qvMakeDateKey), a negative pivot counts as its absolute
// value, and the pivot used is written back when the caller passes a std::int16_t variable.

#include "platform/db/value.h"

#include <QDate>
#include <QString>

#include <cstdint>

// A typed date ("1/2/3", "12-31-99", "1.5.30", "010524", "01052024") as mm/dd/yyyy; " " when the
// text is not a calendar date. `form` 0 and 10 both give this form.
QString qvFormatDate(const QString& text, int form, std::int16_t& pivot);
QString qvFormatDate(const QString& text, int form = 0, int pivot = 0);
// A stored value as mm/dd/yyyy: a Date field's day, its time of day left out (another tool may
// store one); a text as qvFormatDate reads it; " " for Null and for what names no date. A value is
// formatted so, never its text again: a Date's text carries its time ("03/15/2025 13:05:09").
QString qvFormatDateValue(const rt::db::Value& value);

// Display text m/d/y ("/" or "-" separated) as yyyymmdd, or yyyy<sep>mm<sep>dd when the separator
// is not blank; eight blanks when the text does not have exactly three parts or its year is not a
// number of at most four digits.
QString qvMakeDateKey(const QString& text, std::int16_t& pivot, const QString& separator);
QString qvMakeDateKey(const QString& text, int pivot = 0, const QString& separator = QString());

// The text itself when it is blank or reads as a date; ten blanks when it does not.
QString qvCheckDate(const QString& text);

// What a date box says of a typed text that names no calendar date ("02/31/2026"): "Invalid
// Date: " and the text trimmed. A window says it before it looks the date up anywhere.
QString qvInvalidDateMessage(const QString& typed);

// "Saturday, January 1st, 2000" for a typed date; " " when it is not a date.
QString qvFormatLongDate(const QString& text);

// "January" .. "December" for 1 .. 12; "????????" for any other number.
QString qvMonthName(int month);

// Report-title period text: "From <first - 6 days> to <last>", followed by
// "  (PE <first> to PE <last>)" when the two differ and the short flag is not set.
// "  " when the first period ending is blank or not a date.
QString qvFormatPERange(const QString& firstPE, const QString& lastPE, bool shortForm);

// A date field's "=" (today), "+" (next day; today on a blank field) and "-" (day before) keys:
// the field's new text, or " " when the key is none of them or there is no date to step from.
// "=" gives today's short date (m/d/yyyy, not zero-filled); "+" and "-" give mm/dd/yyyy.
QString qvApplyDateKey(int keyAscii, const QString& fieldText);

// Today's date, from the program's clock, as mm/dd/yyyy.
QString cvlGetToday();

// The date that a display text mm/dd/yyyy (or any text qvFormatDate accepts) names; an invalid
// QDate when it names none.
QDate qvDateFromText(const QString& text);
