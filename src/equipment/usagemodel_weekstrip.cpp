// UsageModel, the week strip.
#include "equipment/usagemodel_p.h"

namespace rt::equipment {

using namespace usagedetail;

// ---- the week strip ------------------------------------------------------------------------------

void UsageModel::setWeekStripLine(std::int32_t eqTag, std::int16_t peTag)
{
    // Only the two keys are remembered here; nothing is read or shown until drawWeekStrip seeks
    // with them.
    stripTag_ = eqTag;
    stripPE_ = peTag;
}

// Leaves the day names in dow as they were; drawWeekStrip writes them afresh once it has found the
// period.
void UsageModel::clearWeekStrip()
{
    for (int i = 0; i < 7; ++i) strip_.dates[i] = strip_.hours[i] = kNone;
    strip_.total = kNone;
    strip_.showing = false;
}

void UsageModel::drawWeekStrip(Recordset& other)
{
    clearWeekStrip();
    // Must follow clearWeekStrip, which turns the flag off. Because it comes before the period is
    // sought, a period that isn't found leaves the strip on but blank.
    strip_.showing = true;
    Recordset& pe = t_.pelist;
    if (qvSeek(pe, QStringLiteral("PETAG"), {{Value::integer(stripPE_), pe[QStringLiteral("PETAG")]}}).isEmpty()) {
        rt::ui::MsgBox(QStringLiteral("Cannnot Find Period Ending Tag Number: ") + QString::number(stripPE_),
                       rt::ui::vbCritical, QStringLiteral("Invalid Period Ending Tag"));
        return;
    }
    const PeriodWeek week = cvlPeriodWeek(qvDateFromText(text(pe, "FEDATE")));
    const QDate* const dates = week.dates;
    float day[7] = {};
    for (int i = 0; i < 7; ++i) {
        strip_.dates[i] = dates[i].toString(QStringLiteral("MM/dd"));
        strip_.dow[i] = week.dayName(i);
    }
    bool any = false;
    // Both tables add into the same seven sums: 8 hours in usage and 2.5 in other on the third
    // date give day[2] = 10.5. A table that isn't open adds nothing.
    for (Recordset* rs : {&t_.usage, &other}) {
        if (!rs->isOpen()) continue;
        const QString index = rs->index();
        const KeyList keys{{Value::longValue(stripTag_), (*rs)[QStringLiteral("EQTAG")]},
                           {Value::integer(stripPE_), (*rs)[QStringLiteral("PETAG")]}};
        if (!qvSeek(*rs, QStringLiteral("ETFILTER1"), keys).isEmpty()) {
            any = true;
            for (; qvInbounds(*rs, keys); rs->moveNext()) {
                const QDate on = qvDateFromText(text(*rs, "FDATE"));
                for (int i = 0; i < 7; ++i)
                    if (on.isValid() && on == dates[i]) day[i] += float(nc(*rs, "ET").toDouble());
            }
        }
        // The scan ran on ETFILTER1, so usage goes back to the index it had on entry, or to ETTAG
        // if it had none.
        if (rs == &t_.usage) rs->setIndex(index.isEmpty() ? QStringLiteral("ETTAG") : index);
    }
    // Without a line in either table, the dates stay visible over blank hours. One matching line
    // is enough to format all seven days, those with a sum of 0 too.
    if (!any) return;
    float total = 0;
    for (int i = 0; i < 7; ++i) {
        strip_.hours[i] = qvFormatNumber(Value::single(day[i]), QStringLiteral("##.00"));
        total += day[i];
    }
    strip_.total = qvFormatNumber(Value::single(total), QStringLiteral("##.00"));
}

}   // namespace rt::equipment
