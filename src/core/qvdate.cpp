/*
 * Turns typed dates into one display text, mm/dd/yyyy, and derives sortable keys, long dates,
 * period ranges and day steps. Typed text passes through formatDate, and date arithmetic goes on
 * to parseDisplay for a QDate, then back through shortDate and formatDate; qvMakeDateKey splits
 * the text itself. Failure is told by blanks rather than an error: a single " " in most places,
 * eight or ten blanks where a fixed width is returned. The overloads taking the pivot by reference
 * write the settled value back to the caller.
 */
#include "qvdate.h"

#include "qvformat.h"

#include "platform/ui/seams.h"

#include <cmath>
#include <cstdlib>

namespace {

QDate clockToday()
{
    return rt::ui::today();
}

// Strips spaces alone; a tab stays in the text and later fails the digit test.
QString trimBlanks(const QString& s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && s.at(b) == u' ') ++b;
    while (e > b && s.at(e - 1) == u' ') --e;
    return s.mid(b, e - b);
}

// Accepts ASCII digits alone, where QChar::isDigit would let other scripts through; an empty text
// is refused.
bool allDigits(const QString& s)
{
    if (s.isEmpty()) return false;
    for (QChar c : s)
        if (c < u'0' || c > u'9') return false;
    return true;
}

// The pivot is the last two-digit year placed in the 2000s. Its sign is dropped, and 0 or anything
// above 99 becomes the fallback: -45 settles to 45, 0 to 30 under qvFormatDate.
int settlePivot(std::int16_t& pivot, int fallback)
{
    int p = std::abs(int(pivot));
    if (p == 0 || p > 99) p = fallback;
    pivot = std::int16_t(p);
    return p;
}

// A part's value as a 16-bit whole number; false when it does not fit.
bool partValue(const QString& part, int& out)
{
    double v = qvVal(part);
    // The bounds are those of the rounded result: 32767.5 would round to 32768 and overflow.
    // Written with a negation so that a NaN is refused too.
    if (!(v >= -32768.5 && v < 32767.5)) return false;
    out = int(std::nearbyint(v));
    return true;
}

// The system's short date form (US): month/day/year, not zero-filled.
QString shortDate(const QDate& d)
{
    return QStringLiteral("%1/%2/%3").arg(QString::number(d.month()), QString::number(d.day()), QString::number(d.year()));
}

// Splits on the given separators: month before the first, day after it, year after the second;
// anything after a third is dropped. Answers the count of separators found.
int splitParts(const QString& t, QStringView seps, QString parts[3])
{
    int count = 0;
    for (QChar c : t) {
        if (seps.contains(c)) {
            ++count;
            continue;
        }
        if (count < 3) parts[count] += c;
    }
    return count;
}

QString formatDate(const QString& text, int pivot)
{
    const QString t = trimBlanks(text);
    QString parts[3];
    int seps = 0;
    if (t.contains(u'.') || t.contains(u'/') || t.contains(u'-')) {
        seps = splitParts(t, u"./-", parts);
    } else if (t.size() == 6 || t.size() == 8) {
        // Without separators the places decide: 010531 is month 01, day 05, year 31, and eight
        // characters leave four for the year.
        parts[0] = t.mid(0, 2);
        parts[1] = t.mid(2, 2);
        parts[2] = t.mid(4);
        seps = 2;
    } else {
        return QStringLiteral(" ");
    }
    QString& month = parts[0];
    QString& day = parts[1];
    QString& year = parts[2];
    year = trimBlanks(year);
    // One, two or four digits make a year; three are ambiguous and refused.
    if (year.size() == 3 || year.size() > 4) return QStringLiteral(" ");
    if (seps < 2) return QStringLiteral(" ");
    if (qvIsBlank(day) || qvIsBlank(year) || qvIsBlank(month)) return QStringLiteral(" ");
    int m = 0, d = 0;
    if (!partValue(month, m) || !partValue(day, d)) return QStringLiteral(" ");
    if (m > 12 || m == 0) return QStringLiteral(" ");
    if (d > 31 || d == 0) return QStringLiteral(" ");
    // February 29 passes here whatever the year; the QDate below refuses it outside leap years.
    if (m == 2 && d > 29) return QStringLiteral(" ");
    if ((m == 4 || m == 6 || m == 9 || m == 11) && d > 30) return QStringLiteral(" ");

    // Only a text of digits names a calendar day; the result is always exactly mm/dd/yyyy.
    month = trimBlanks(month);
    day = trimBlanks(day);
    if (!allDigits(month) || !allDigits(day) || !allDigits(year)) return QStringLiteral(" ");
    int y = year.toInt();
    // With pivot 30, year 30 becomes 2030 and 31 becomes 1931. Four digits are taken as typed, so
    // 0024 stays the year 24.
    if (year.size() <= 2) y += qvVal(year) > pivot ? 1900 : 2000;
    if (y == 0) return QStringLiteral(" ");
    const QDate date(y, m, d);
    if (!date.isValid()) return QStringLiteral(" ");
    return QStringLiteral("%1/%2/%3")
        .arg(QString::number(m).rightJustified(2, u'0'), QString::number(d).rightJustified(2, u'0'),
             QString::number(y).rightJustified(4, u'0'));
}

// The day a display text names, or an invalid date.
QDate parseDisplay(const QString& display)
{
    // Reads by position, so it must be given formatDate's result; the " " of a refused date fails
    // on its length.
    if (display.size() != 10) return QDate();
    return QDate(display.mid(6, 4).toInt(), display.mid(0, 2).toInt(), display.mid(3, 2).toInt());
}

QString stepDays(const QString& fieldText, int days)
{
    const QDate d = parseDisplay(qvFormatDate(fieldText));
    if (!d.isValid()) return QStringLiteral(" ");
    // Going back through qvFormatDate restores the zero-filled form: 12/31/2024 plus one day is
    // 1/1/2025, returned as 01/01/2025. A step past the year 9999 gives a five-digit year and so "
    // ".
    return qvFormatDate(shortDate(d.addDays(days)));
}

}   // namespace

QString qvFormatDate(const QString& text, int form, std::int16_t& pivot)
{
    Q_UNUSED(form);
    return formatDate(text, settlePivot(pivot, 30));
}

QString qvFormatDate(const QString& text, int form, int pivot)
{
    // Judged before narrowing, since 65586 would wrap to 50 in 16 bits and pass for a real pivot;
    // 0 selects the fallback.
    std::int16_t p = std::int16_t(std::abs(pivot) > 99 ? 0 : pivot);
    return qvFormatDate(text, form, p);
}

QString qvFormatDateValue(const rt::db::Value& value)
{
    // A real date value is formatted directly, without a detour through text and its pivot.
    if (const rt::db::DateTime* d = value.get<rt::db::DateTime>())
        return d->date().isValid() ? d->date().toString(QStringLiteral("MM/dd/yyyy")) : QStringLiteral(" ");
    if (value.isNull()) return QStringLiteral(" ");
    return qvFormatDate(value.toString());
}

// Builds year, month, day so that keys sort by date: 1/5/24 gives 20240105, or 2024-01-05 with "-"
// as separator. The fallback pivot is 70 here, not 30, and a dot does not separate. Month and day
// are padded but not checked, so the caller must pass a date already judged valid.
QString qvMakeDateKey(const QString& text, std::int16_t& pivot, const QString& separator)
{
    const int p = settlePivot(pivot, 70);
    const QString none(8, u' ');
    QString parts[3];
    if (splitParts(trimBlanks(text), u"/-", parts) != 2) return none;
    QString month = parts[0], day = parts[1], year = parts[2];
    if (!allDigits(year) || year.size() > 4) return none;
    QString century;
    if (year.size() < 3) century = qvVal(year) > p ? QStringLiteral("19") : QStringLiteral("20");
    if (year.size() == 1) year.prepend(u'0');
    if (month.size() == 1) month.prepend(u'0');
    if (day.size() == 1) day.prepend(u'0');
    const QString sep = qvIsBlank(separator) ? QString() : separator;
    return century + year + sep + month + sep + day;
}

QString qvMakeDateKey(const QString& text, int pivot, const QString& separator)
{
    std::int16_t p = std::int16_t(std::abs(pivot) > 99 ? 0 : pivot);
    return qvMakeDateKey(text, p, separator);
}

QString qvInvalidDateMessage(const QString& typed)
{
    return QStringLiteral("Invalid Date: ") + typed.trimmed();
}

QString qvCheckDate(const QString& text)
{
    // Blank counts as acceptable and comes back unchanged, as does a valid date; ten blanks mean
    // refused.
    if (qvIsBlank(text)) return text;
    if (qvIsNotBlank(qvFormatDate(text))) return text;
    // Year-first texts such as 2024-01-05 read as dates too.
    QString parts[3];
    // formatDate has refused such a text because it takes 2024 for the month, so the parts are
    // judged here in year, month, day order.
    if (splitParts(trimBlanks(text), u"/-", parts) == 2 && parts[0].size() == 4 && allDigits(parts[0]) &&
        allDigits(parts[1]) && parts[1].size() <= 2 && allDigits(parts[2]) && parts[2].size() <= 2 &&
        QDate(parts[0].toInt(), parts[1].toInt(), parts[2].toInt()).isValid())
        return text;
    return QString(10, u' ');
}

QString qvFormatLongDate(const QString& text)
{
    static const char* const kDays[] = {"Sunday", "Monday", "Tuesday", "Wednesday",
                                        "Thursday", "Friday", "Saturday"};
    const QString display = qvFormatDate(text, 10, 0);
    const QDate d = parseDisplay(display);
    if (!d.isValid()) return QStringLiteral(" ");
    const int day = d.day();
    // The days 11, 12 and 13 keep "th" because the tests below name whole days, not last digits.
    QString suffix = QStringLiteral("th");
    if (day == 1 || day == 21 || day == 31) suffix = QStringLiteral("st");
    else if (day == 2 || day == 22) suffix = QStringLiteral("nd");
    else if (day == 3 || day == 23) suffix = QStringLiteral("rd");
    return QStringLiteral("%1, %2 %3%4, %5")
        .arg(QLatin1String(kDays[d.dayOfWeek() % 7]), qvMonthName(d.month()), QString::number(day), suffix,
             display.right(4));
}

QString qvMonthName(int month)
{
    static const char* const kMonths[] = {"January", "February", "March", "April", "May", "June",
                                          "July", "August", "September", "October", "November", "December"};
    if (month < 1 || month > 12) return QStringLiteral("????????");
    return QLatin1String(kMonths[month - 1]);
}

QString qvFormatPERange(const QString& firstPE, const QString& lastPE, bool shortForm)
{
    if (qvIsBlank(firstPE)) return QStringLiteral("  ");
    const QDate first = parseDisplay(qvFormatDate(firstPE));
    if (!first.isValid()) return QStringLiteral("  ");
    // A period ends on its PE date, so the range starts six days before the first one: 01/06/2024
    // gives From 12/31/2023. lastPE is inserted as passed.
    QString out = QStringLiteral("From ") + qvFormatDate(shortDate(first.addDays(-6))) + QStringLiteral(" to ") + lastPE;
    // Compared as text, so both ends must be written alike for a single period to go without the
    // PE part.
    if (lastPE != firstPE && !shortForm)
        out += QStringLiteral("  (PE ") + firstPE + QStringLiteral(" to PE ") + lastPE + u')';
    return out;
}

// Answers the field's new text for a date key, " " for other keys. On a blank field + gives today,
// while - gives " ". Today comes unpadded, as 1/5/2024, but a stepped date is zero-filled.
QString qvApplyDateKey(int keyAscii, const QString& fieldText)
{
    switch (keyAscii) {
    case '=': return shortDate(clockToday());
    case '+': return qvIsBlank(fieldText) ? shortDate(clockToday()) : stepDays(fieldText, 1);
    case '-': return stepDays(fieldText, -1);
    default: return QStringLiteral(" ");
    }
}

QString cvlGetToday()
{
    return qvFormatDate(shortDate(clockToday()));
}

QDate qvDateFromText(const QString& text)
{
    return parseDisplay(qvFormatDate(text));
}
