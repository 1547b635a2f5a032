#include "periods.h"

#include "core/qvdate.h"
#include "core/readscope.h"
#include "core/qvfunctions.h"

std::int16_t cvlPeriodOfDate(rt::db::Recordset& pelist, const QString& date, int days)
{
    const QDate day = qvDateFromText(qvFormatDate(date, 0, 0));
    if (!day.isValid()) return 0;
    pelist.setIndex(QStringLiteral("PELIST"));
    // One read lock for the days sought, not one for each: utilities look up a period per row.
    const ReadScope reads(pelist.workspace());
    for (int i = 0; i < days; ++i) {
        const QString key = day.addDays(i).toString(QStringLiteral("yyyyMMdd"));
        pelist.seek(QStringLiteral("="), {rt::db::Value(key)});
        if (!pelist.noMatch()) return qvNullCheck(pelist[QStringLiteral("PETAG")]).toInteger();
    }
    return 0;
}

bool retagNextRow(rt::db::Recordset& rows, bool first, const std::function<std::int16_t(rt::db::Recordset&)>& tagOf,
                  const std::function<void(rt::db::Recordset&)>& reached, std::int16_t& tag)
{
    tag = 0;
    // On the bare guard: a run of one row per write with yields between; the run tells its failure.
    rt::db::TransactionGuard trans(rows.workspace());
    if (!first) rows.moveNext();
    if (rows.eof()) return false;
    if (reached) reached(rows);
    tag = tagOf(rows);
    if (tag != 0) {
        rows.edit();
        rows[QStringLiteral("PETAG")].setValue(rt::db::Value(tag));
        rows.update();
    }
    trans.commit();
    return true;
}

PeriodWeek cvlPeriodWeek(const QDate& lastDay)
{
    PeriodWeek week;
    if (!lastDay.isValid()) return week;
    for (int i = 0; i < 7; ++i) week.dates[i] = lastDay.addDays(i - 6);
    return week;
}

QString PeriodWeek::caption(int i) const
{
    return dates[i].isValid() ? dates[i].toString(QStringLiteral("MM/dd/yyyy")) : QString();
}

QString PeriodWeek::key(int i) const
{
    return dates[i].isValid() ? dates[i].toString(QStringLiteral("yyyyMMdd")) : QString();
}

QString PeriodWeek::dayName(int i, bool full) const
{
    // Fixed English names: the printouts and captions are the same on every machine.
    static const char* const kNames[7] = {"Sunday", "Monday", "Tuesday", "Wednesday",
                                          "Thursday", "Friday", "Saturday"};
    if (!dates[i].isValid()) return {};
    const QString name = QString::fromLatin1(kNames[dates[i].dayOfWeek() % 7]);
    return full ? name : name.left(3);
}
