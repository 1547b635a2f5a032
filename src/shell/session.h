#pragma once
// Small pieces of the start-up that need no window: the session number and the texts the
// start-up compares.

#include <QDateTime>
#include <QString>

#include <cstdint>

namespace rt::shell {

// The clock's date and time as the system's general date-and-time text ("03/15/2021 14:05:09";
// the date alone at midnight).
QString generalDateText(const QDateTime& t);

// The session number of a user: user number x 1,000,000 + A x 1,000 + B, where A is the number at
// the head of the two characters of `timeText` that begin eight characters before its end and B
// that of the two that begin five before its end (hour and minute of a 24-hour time, minute and
// second of a 12-hour time with AM/PM). A user number above 2147 overflows: rt::db::Error 6.
std::int32_t sessionNumber(std::int32_t userTag, const QString& timeText);

// The text without leading and trailing blanks (blanks only, as stored texts are padded).
QString trimBlanks(const QString& text);

}   // namespace rt::shell
