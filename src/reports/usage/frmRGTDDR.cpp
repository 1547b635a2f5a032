#include "reports/usage/frmRGTDDR.h"

#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "core/readscope.h"
#include "platform/ui/controls.h"
#include "print/boxtable.h"
#include "search/periodselectors.h"

#include <array>

using namespace rt::ui;
using rt::db::Value;
using rt::print::BoxCell;
using rt::print::BoxColumn;
using rt::print::BoxTable;

namespace {
const QString kDDRTitle = QStringLiteral("Daily Deployment Report");
constexpr int kDDRPageLimit = 10600;

QString unitsText(int units) { return qvFormatNumber(Value::longValue(units), QStringLiteral("##,###")); }
QString hoursTextDDR(float hours) { return qvFormatNumber(Value::single(hours), QStringLiteral("###,###.00")); }
}   // namespace

frmRGTDDR::frmRGTDDR(QWidget* parent) : SinglePeriodWindow(QStringLiteral("frmRGTDDR"), QString(), parent)
{
    addCutOffControls(QStringLiteral("Daily Deployement Report by Job Number"), "RGTDDROPT");
}

// The period's usage lines of the job in one walk of ETDDR (category, date and item order), summed
// per category: a line counts only on a day up to the cut-off, and the lines of one day come by
// item, each item counting once. Lines without a category belong to none.
std::map<std::int16_t, frmRGTDDR::Deployed> frmRGTDDR::deployedByCategory(int cutOff)
{
    std::map<std::int16_t, Deployed> out;
    const rt::db::Field catField = rsETLIST[QStringLiteral("CATTAG")];
    const rt::db::Field dateField = rsETLIST[QStringLiteral("LDATE")];
    const rt::db::Field itemField = rsETLIST[QStringLiteral("EQTAG")];
    const rt::db::Field hoursField = rsETLIST[QStringLiteral("ET")];
    const KeyList usage{{Value::integer(intRptPETAG), rsETLIST[QStringLiteral("PETAG")]},
                        {Value::integer(intRptCONO), rsETLIST[QStringLiteral("CONO")]},
                        {Value(strRptJOBNO), rsETLIST[QStringLiteral("JOBNO")]}};
    // One read lock for the walk, not one per batch of lines; nothing waits for the user in it.
    const ReadScope scope(wksCVLRGT);
    if (qvIsBlank(qvSeek(rsETLIST, QStringLiteral("ETDDR"), usage))) return out;
    // The day being summed: its category, its date as first read, its index and its item.
    bool inDay = false;
    std::int16_t dayCat = 0;
    Value dayDate;
    int day = -1;
    std::int32_t item = 0;
    Deployed* cat = nullptr;
    rt::db::Recordset& lines = rsETLIST;
    // A line's field as qvNullCheck reads it, taken where the row holds it rather than copied
    // (every line of the period is read); Null, a value not read yet and a failure go through
    // qvNullCheck's own routine into the field's spare. Each is used before the next field is
    // read, which may read the row again.
    Value catSpare, dateSpare, itemSpare, hoursSpare;
    auto held = [](const rt::db::Field& f, Value& spare) -> const Value& {
        if (const Value* v = f.readyValue(); v && !v->isNull()) return *v;
        return spare = qvNullCheckRead(f);
    };
    while (qvInbounds(lines, usage)) {
        // Each field of a line is read once.
        const Value* catValue = catField.readyValue();
        if (!catValue) catValue = &(catSpare = catField.value());
        if (catValue->isNull()) {
            inDay = false;
            lines.moveNext();
            continue;
        }
        const std::int16_t catTag = catValue->toInteger();
        const Value& date = held(dateField, dateSpare);
        if (!inDay || catTag != dayCat || !rt::db::keyEquals(dayDate, date)) {
            inDay = false;
            const QString key = date.toString();
            day = -1;
            for (int i = 0; i < 7 && day < 0; ++i)
                if (strDayKey[size_t(i)] == key) day = i;
            if (day < 0 || day > cutOff) {
                lines.moveNext();
                continue;
            }
            inDay = true;
            dayCat = catTag;
            dayDate = Value(key);
            cat = &out[catTag];
            item = held(itemField, itemSpare).toLong();
            ++cat->units[size_t(day)];
        } else {
            const Value& itemValue = held(itemField, itemSpare);
            if (!rt::db::keyEquals(Value::longValue(item), itemValue)) {
                item = itemValue.toLong();
                ++cat->units[size_t(day)];
            }
        }
        const float hours = float(held(hoursField, hoursSpare).toDouble());
        cat->hoursToDate += hours;
        if (day == cutOff) cat->cutOffHours += hours;
        lines.moveNext();
    }
    return out;
}

// The job's categories in CATNAMES order.
std::vector<frmRGTDDR::Category> frmRGTDDR::jobCategories()
{
    std::vector<Category> out;
    const KeyList coJob{{Value::integer(intRptCONO), rsCATCODES[QStringLiteral("CONO")]},
                        {Value(strRptJOBNO), rsCATCODES[QStringLiteral("JOBNO")]}};
    if (qvIsBlank(qvSeek(rsCATCODES, QStringLiteral("CATNAMES"), coJob))) return out;
    const rt::db::Field tag = rsCATCODES[QStringLiteral("CATTAG")];
    const rt::db::Field code = rsCATCODES[QStringLiteral("CATCODE")];
    const rt::db::Field name = rsCATCODES[QStringLiteral("CATNAME")];
    while (qvInbounds(rsCATCODES, coJob)) {
        out.push_back({qvNullCheck(tag).toInteger(), qvNullCheck(code).toString(), qvNullCheck(name).toString()});
        rsCATCODES.moveNext();
    }
    return out;
}

bool frmRGTDDR::RunPeriod()
{
    auto& v = *VSPrinter;
    const int cutOff = intDayIndex;
    const QString reportDate = this->reportDate();
    std::vector<BoxColumn> columns{{1200, BoxColumn::Centre}, {3800, BoxColumn::Left}};
    std::vector<QString> head1{QStringLiteral("Category"), QStringLiteral(" ")};
    std::vector<QString> head2{QStringLiteral("Code"), QStringLiteral("Description")};
    for (int i = 0; i < 7; ++i) {
        columns.push_back({800, BoxColumn::Right});
        head1.push_back(week.dayName(i));
        head2.push_back(lblDOWDATE[size_t(i)]->caption().left(5));
    }
    columns.push_back({1200, BoxColumn::Right});
    columns.push_back({1500, BoxColumn::Right});
    head1.push_back(week.dayName(cutOff));
    head2.push_back(QStringLiteral("Hours"));
    head1.push_back(QStringLiteral("Total"));
    head2.push_back(QStringLiteral("Hours"));
    BoxTable table(v, columns, [&](BoxTable& t, bool) {
        t.y = cutOffPageTop(kDDRTitle, reportDate);
        t.headingRow(head1, head2);
    });
    table.left = v.MarginLeft() + 400;

    // A line's cells after its first two: the days up to the cut-off, then the two hours.
    auto cells = [&](std::vector<BoxCell> out, const Deployed& d, bool bold) {
        for (int i = 0; i < 7; ++i)
            out.emplace_back(i > cutOff ? QStringLiteral(" ") : unitsText(d.units[size_t(i)]), bold);
        out.emplace_back(hoursTextDDR(d.cutOffHours), bold);
        out.emplace_back(hoursTextDDR(d.hoursToDate), bold);
        return out;
    };

    Deployed total;
    table.beginPageIfDue();
    std::map<std::int16_t, Deployed> deployed;
    std::vector<Category> categories;
    {
        // The lines and the job's categories under one read lock; the rows are drawn after it.
        const ReadScope scope(wksCVLRGT);
        deployed = deployedByCategory(cutOff);
        categories = jobCategories();
    }
    for (const Category& c : categories) {
        const auto found = deployed.find(c.tag);
        const Deployed cat = found == deployed.end() ? Deployed() : found->second;
        int catUnits = 0;
        for (int i = 0; i <= cutOff; ++i) {
            catUnits += cat.units[size_t(i)];
            total.units[size_t(i)] += cat.units[size_t(i)];
        }
        total.cutOffHours += cat.cutOffHours;
        total.hoursToDate += cat.hoursToDate;
        if (catUnits != 0) table.row(cells({c.code, c.name}, cat, false), kDDRPageLimit);
        if (!nextRow()) break;
    }
    table.row(cells({QStringLiteral(" "), BoxCell(QStringLiteral(" Subtotals:"), true)}, total, true), 0);
    // The report total stays with the subtotal, one empty line below it.
    table.y += table.rowHeight();
    table.rowHere(cells({QStringLiteral(" "), BoxCell(QStringLiteral("Report Totals:"), true)}, total, true), 0);
    return bolContinue;
}
