/*
 * Prints the equipment of one day as a seven-column table, crew by crew, adding category and
 * subcategory names to the rows of the work table. RunPeriod first has the base class fill that
 * table, then PrintCrewSheets walks it once, with an outer loop over crews and an inner one over a
 * crew's rows. Each row's subcategory leads to its category before the headings that are due and
 * the row itself are drawn.
 */
#include "reports/usage/frmRGTCS01.h"

#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "platform/ui/controls.h"

using rt::db::Value;
using rt::print::BoxColumn;

namespace {
constexpr int kCS01PageLimit = 14500;
}

frmRGTCS01::frmRGTCS01(QWidget* parent)
    : CrewSheetWindow(QStringLiteral("frmRGTCS01"), QStringLiteral("Print Daily Crew Sheets"), "MPSSOPTION", false,
                      parent)
{
}

QString frmRGTCS01::sheetTitle() const { return QStringLiteral("Daily Crew Sheets"); }

QString frmRGTCS01::dateLine() const { return QStringLiteral("Report Date: ") + reportDate(); }

bool frmRGTCS01::RunPeriod()
{
    if (!FillBuffer(false)) return false;
    PrintCrewSheets();
    return true;
}

void frmRGTCS01::PrintCrewSheets()
{
    const QString description = QStringLiteral("Description");
    // Widths, headings and the cells given to table.row match by position, so a column has to be
    // changed in all three. The widths add up to 11200.
    Pages pages(*this,
                {{800, BoxColumn::Centre},
                 {1000, BoxColumn::Left},
                 {3400, BoxColumn::Left},
                 {800, BoxColumn::Centre},
                 {2200, BoxColumn::Left},
                 {800, BoxColumn::Centre},
                 {2200, BoxColumn::Left}},
                {QStringLiteral("Tag #"), QStringLiteral("EQ. #"), description, QStringLiteral("Cat."), description,
                 QStringLiteral("Subcat."), description});
    auto& table = pages.table;
    rt::db::Recordset rs = openBuffer();
    while (!rs.eof()) {
        const std::int16_t crew = qvNullCheck(rs[QStringLiteral("CREW")]).toInteger();
        pages.startCrew(crew);
        // The key comes from the row the recordset stands on, so the inner loop takes at least
        // that row and its moveNext carries the outer loop forward.
        const KeyList crewKeys{{Value::integer(crew), rs[QStringLiteral("CREW")]}};
        while (qvInbounds(rs, crewKeys)) {
            const std::int32_t tag = qvNullCheck(rs[QStringLiteral("EQTAG")]).toLong();
            const Subcategory sub = subcategory(qvNullCheck(rs[QStringLiteral("SCTAG")]).toInteger(), 20);
            // An unknown subcategory shows marks for both code and name, and a known one with
            // category tag 0 shows blanks. A tag without a category record shows ten marks as code
            // and leaves the name blank.
            QString catCode = QStringLiteral(" ");
            QString catName = sub.found ? QStringLiteral(" ") : qvRepeatStr(QStringLiteral("?"), 20);
            if (!sub.found) catCode = qvRepeatStr(QStringLiteral("?"), 10);
            if (sub.catTag != 0) {
                if (qvIsNotBlank(qvSeek(rsCATCODES, QStringLiteral("CATTAG"),
                                        {{Value::integer(sub.catTag), rsCATCODES[QStringLiteral("CATTAG")]}}))) {
                    catCode = qvNullCheck(rsCATCODES[QStringLiteral("CATCODE")]).toString();
                    catName = qvNullCheck(rsCATCODES[QStringLiteral("CATNAME")]).toString();
                } else {
                    catCode = qvRepeatStr(QStringLiteral("?"), 10);
                }
            }
            pages.beforeRow();
            // Tags are 32-bit: padded whole, never through a 16-bit number.
            table.row({qvPadLong(tag, 5), qvNullCheck(rs[QStringLiteral("EQNO")]).toString(),
                       qvNullCheck(rs[QStringLiteral("RNAME")]).toString(), catCode, catName, sub.code, sub.name},
                      kCS01PageLimit);
            rs.moveNext();
        }
        // An empty row between crews.
        table.y += 250;
        // The gap alone can use up the page: a crew ending at 14300 moves to 14550, past the 14500
        // limit, so the page is broken before the next crew.
        if (table.y >= kCS01PageLimit) table.breakPage();
    }
}
