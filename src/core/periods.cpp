#include "periods.h"

#include "core/qvdate.h"
#include "core/qvfunctions.h"

std::int16_t cvlPeriodOfDate(rt::db::Recordset& pelist, const QString& date, int days)
{
    const QDate day = qvDateFromText(qvFormatDate(date, 0, 0));
    if (!day.isValid()) return 0;
    pelist.setIndex(QStringLiteral("PELIST"));
    for (int i = 0; i < days; ++i) {
        const QString key = day.addDays(i).toString(QStringLiteral("yyyyMMdd"));
        pelist.seek(QStringLiteral("="), {rt::db::Value(key)});
        if (!pelist.noMatch()) return qvNullCheck(pelist[QStringLiteral("PETAG")]).toInteger();
    }
    return 0;
}
