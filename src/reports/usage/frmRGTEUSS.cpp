/*
 * Prints one sheet section per crew from a buffer table that the base window fills, with one row
 * per equipment item, a subtotal per crew and a report total. RunPeriod fills the buffer first and
 * prints only if that worked. The printing is a single forward pass over the buffer with nested
 * loops for crew and item, so it relies on the lines of a crew, and of an item within it, standing
 * next to each other.
 */
#include "reports/usage/frmRGTEUSS.h"

#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "platform/ui/controls.h"

using rt::db::Value;
using rt::print::BoxCell;
using rt::print::BoxColumn;

namespace {
const QString kEUSSTitle = QStringLiteral("Equipment Usage Summary Sheets");
constexpr int kEUSSPageLimit = 15065;
// After a crew's subtotal the next crew wants room for its headings and a few rows; the report
// total only for itself.
constexpr int kNextCrewLimit = kEUSSPageLimit - 1000;
constexpr int kTotalLimit = kEUSSPageLimit - 260;

QString hoursTextEUSS(float hours) { return qvFormatNumber(Value::single(hours), QStringLiteral("##,###.00")); }
}   // namespace

frmRGTEUSS::frmRGTEUSS(QWidget* parent)
    : CrewSheetWindow(QStringLiteral("frmRGTEUSS"), kEUSSTitle, "EUSSOPTION", true, parent)
{
}

QString frmRGTEUSS::sheetTitle() const { return kEUSSTitle; }

QString frmRGTEUSS::dateLine() const { return QStringLiteral("Date: ") + reportDate(); }

bool frmRGTEUSS::RunPeriod()
{
    if (!FillBuffer(true)) return false;
    PrintSummarySheets();
    return true;
}

// Prints the filled table to its end; it does not yield.
void frmRGTEUSS::PrintSummarySheets()
{
    Pages pages(*this,
                {{1400, BoxColumn::Left},
                 {4000, BoxColumn::Left},
                 {1000, BoxColumn::Centre},
                 {1200, BoxColumn::Centre},
                 {2600, BoxColumn::Left},
                 {1000, BoxColumn::Right}},
                {QStringLiteral("Equip. #"), QStringLiteral("Description"), QStringLiteral("Cat. Code"),
                 QStringLiteral("Subcat Code"), QStringLiteral("Description"), QStringLiteral("Usage")});
    auto& table = pages.table;
    rt::db::Recordset rs = openBuffer();
    float total = 0;
    while (!rs.eof()) {
        const std::int16_t crew = qvNullCheck(rs[QStringLiteral("CREW")]).toInteger();
        pages.startCrew(crew);
        float subtotal = 0;
        // The loop ends at the first line of another crew or at the end of the buffer. The record
        // it stops on is the one the outer loop goes on with, so nothing moves the cursor in
        // between.
        const KeyList crewKeys{{Value::integer(crew), rs[QStringLiteral("CREW")]}};
        while (qvInbounds(rs, crewKeys)) {
            const QString eqNo = qvNullCheck(rs[QStringLiteral("EQNO")]).toString();
            const QString name = qvNullCheck(rs[QStringLiteral("RNAME")]).toString();
            const Value tag = Value::longValue(qvNullCheck(rs[QStringLiteral("EQTAG")]).toLong());
            const std::int16_t sctag = qvNullCheck(rs[QStringLiteral("SCTAG")]).toInteger();
            // The item's lines of the day, on one row.
            float hours = 0;
            // The tag is part of the key, so two items with the same number in one crew keep
            // separate rows. Two lines of one item with 4 and 3.5 hours become one row of 7.5.
            const KeyList itemKeys{{Value::integer(crew), rs[QStringLiteral("CREW")]},
                                   {Value(eqNo), rs[QStringLiteral("EQNO")]},
                                   {tag, rs[QStringLiteral("EQTAG")]}};
            while (qvInbounds(rs, itemKeys)) {
                hours += float(qvNullCheck(rs[QStringLiteral("ET")]).toDouble());
                rs.moveNext();
            }
            const Subcategory sub = subcategory(sctag, 30);
            // Question marks show a subcategory or category that was not found; a subcategory that
            // is found but names no category leaves the code blank.
            QString category = sub.found ? QStringLiteral(" ") : qvRepeatStr(QStringLiteral("?"), 10);
            if (sub.catTag != 0)
                category = qvIsNotBlank(qvSeek(rsCATCODES, QStringLiteral("CATTAG"),
                                               {{Value::integer(sub.catTag), rsCATCODES[QStringLiteral("CATTAG")]}}))
                               ? qvNullCheck(rsCATCODES[QStringLiteral("CATCODE")]).toString()
                               : qvRepeatStr(QStringLiteral("?"), 10);
            pages.beforeRow();
            table.row({eqNo, name, category, sub.code, sub.name, hoursTextEUSS(hours)}, kEUSSPageLimit);
            subtotal += hours;
        }
        pages.beforeRow();
        table.row({QStringLiteral(" "), QStringLiteral("Crew Subtotals:"), {}, {}, {}, hoursTextEUSS(subtotal)}, 0);
        total += subtotal;
        table.y += 250;
        // At a height of 14200 another crew goes to a new page, since the limit is 14065, but
        // after the last crew the report total still fits below 14805.
        if (table.y >= (rs.eof() ? kTotalLimit : kNextCrewLimit)) table.breakPage();
    }
    pages.beforeRow();
    table.row({QStringLiteral(" "), QStringLiteral("Report Totals:"), {}, {}, {}, hoursTextEUSS(total)}, 0);
}
