/*
 * Lists the labor lines charged under a job's repair orders, without pricing them. Gather walks
 * the orders of the chosen company and job, then each order's labor lines, and adds one
 * rsRGTROALBUF record for every line whose date key lies in the range. Print reads that buffer
 * back and sends each record to the page and to the workbook, so it must run after Gather. Its
 * grouping relies on the buffer returning the records by allocation number, since a group ends as
 * soon as the number changes. Both walks stop early when bolContinue turns false.
 */
#include "reports/repairorders/frmRGTROALRD.h"

#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "platform/ui/controls.h"
#include "platform/ui/seams.h"
#include "print/boxtable.h"
#include "print/qvprint.h"
#include "search/periodselectors.h"

using namespace rt::ui;
using rt::db::Value;
using rt::print::BoxCell;
using rt::print::BoxColumn;
using rt::print::BoxTable;

namespace {
const QString kROALRDTitle = QStringLiteral("Repair Order Allocation Report - Labor Detail");
constexpr int kROALRDPageLimit = 14500;
}   // namespace

frmRGTROALRD::frmRGTROALRD(QWidget* parent) : AllocationWindow(QStringLiteral("frmRGTROALRD"), kROALRDTitle, parent)
{
    setClientSize(11040, 8700);
    addReportControls({120, 3060, 10800, 4860}, {120, 8340, 7000, 255}, {8520, 8040, 1095, 375}, {9765, 8040, 1095, 375});
    ProgressBar1 = addProgressBar(QStringLiteral("ProgressBar1"), {120, 8040, 7000, 255});
    setProgressBar(ProgressBar1);
    setTabOrder({bwCoJobDateRange1, ckbCreateExcel, cmdBegin, CmdExit});
}

// No period endings here: only the dates' texts and keys.
bool frmRGTROALRD::CheckSelection()
{
    normaliseDates();
    return true;
}

// Returns bolContinue, so a stopped run reports false. A job without repair orders returns true
// and simply adds no records for Print.
bool frmRGTROALRD::Gather()
{
    const KeyList job{{Value::integer(intRptCONO), rsRGTROLIST[QStringLiteral("CONO")]},
                      {Value(strRptJOBNO), rsRGTROLIST[QStringLiteral("JOBNO")]}};
    if (qvIsBlank(qvSeek(rsRGTROLIST, QStringLiteral("RGTROCOJOB"), job))) return true;
    auto text = [](rt::db::Recordset& rs, const char* f) { return qvNullCheck(rs[QString::fromLatin1(f)]).toString(); };
    while (bolContinue && qvInbounds(rsRGTROLIST, job)) {
        const std::int32_t roTag = qvNullCheck(rsRGTROLIST[QStringLiteral("RGTROTAG")]).toLong();
        const KeyList order{{Value::longValue(roTag), rsRGTROLAB[QStringLiteral("RGTROTAG")]}};
        if (qvIsNotBlank(qvSeek(rsRGTROLAB, QStringLiteral("RGTROLRGTROTAG"), order))) {
            while (qvInbounds(rsRGTROLAB, order)) {
                // The date is compared as text, which works only while LDATE and both keys share
                // one sortable layout. A blank LDATE sorts before any filled begin key, so such a
                // line is left out.
                const QString date = text(rsRGTROLAB, "LDATE");
                if (date >= strBDateKey && date <= strEDateKey) {
                    // No frame: the user's own work table (CVLUSER.mdb), which no other user shares.
                    auto& b = rsRGTROALBUF;
                    b.addNew();
                    b[QStringLiteral("FDATE")].setValue(Value(text(rsRGTROLIST, "FDATE")));
                    b[QStringLiteral("RGTRONO")].setValue(Value(text(rsRGTROLIST, "RGTRONO")));
                    b[QStringLiteral("ALLOCATIONNO")].setValue(Value(text(rsRGTROLIST, "ALLOCATIONNO")));
                    // From here on the values come from the labor line and not from the order, so
                    // a line charged to another job shows that job although its order was chosen
                    // by strRptJOBNO.
                    b[QStringLiteral("CONO")].setValue(
                        Value::integer(qvNullCheck(rsRGTROLAB[QStringLiteral("CONO")]).toInteger()));
                    for (const char* f : {"JOBNO", "COSTCODEA", "COSTCODEB", "COSTCODEC"})
                        b[QString::fromLatin1(f)].setValue(Value(text(rsRGTROLAB, f)));
                    b.update();
                }
                rsRGTROLAB.moveNext();
                doEvents();
                // doEvents can let the user stop the run, so the flag is tested again before the
                // next labor line of this order is read.
                if (!bolContinue) break;
            }
        }
        rsRGTROLIST.moveNext();
        if (!nextRow()) break;
    }
    return bolContinue;
}

void frmRGTROALRD::Print()
{
    auto& v = *VSPrinter;
    openWorkbook({QStringLiteral("Date"), QStringLiteral("R/O Number"), QStringLiteral("Allocation #"),
                  QStringLiteral("Company #"), QStringLiteral("Job Number"), QStringLiteral("Costcode A"),
                  QStringLiteral("Costcode B"), QStringLiteral("Costcode C")});
    const std::vector<QString> headings{QStringLiteral("Date"), QStringLiteral("R/O Number"),
                                        QStringLiteral("Allocation #"), QStringLiteral("Company #"),
                                        QStringLiteral("Job #"), QStringLiteral("Costcode A"),
                                        QStringLiteral("Costcode B"), QStringLiteral("Costcode C")};
    std::vector<BoxColumn> columns(8, BoxColumn{1000, BoxColumn::Left});
    BoxTable table(v, columns, [&](BoxTable& t, bool) {
        qvPrintFooter(v, QStringLiteral("Rigtally"), kROALRDTitle, true, true, true, 0);
        // printTitleLines returns the height at which the table goes on, so the column headings
        // follow the title lines directly.
        t.y = printTitleLines();
        t.left = v.MarginLeft() + 900;
        t.titleRow(headings);
    });
    table.style = BoxTable::Small;
    table.smallFont = QStringLiteral("Courier New");
    table.left = v.MarginLeft() + 900;
    // Page and workbook get the same texts. The blank separator between groups passes through here
    // too, so it is also handed to workbookRow and steps the progress bar.
    auto row = [&](const std::vector<QString>& texts) {
        std::vector<BoxCell> cells(texts.begin(), texts.end());
        table.row(cells, kROALRDPageLimit);
        workbookRow(texts, {0});   // the date
        if (ProgressBar1) qvStepProgress(*ProgressBar1);
    };
    auto& b = rsRGTROALBUF;
    if (b.eof()) {
        // The loop below does nothing for an empty buffer, so the page has to be begun here for
        // the report to have one.
        table.beginPageIfDue();
    } else {
        b.moveFirst();
    }
    auto text = [&](const char* f) { return qvNullCheck(b[QString::fromLatin1(f)]).toString(); };
    while (bolContinue && qvInbounds(b)) {
        const QString group = text("ALLOCATIONNO");
        // The label is worked out once per group and is only printed; the grouping compares the
        // stored number, so two numbers with the same label would still be separate groups.
        const QString label = allocationLabel(group);
        bool groupStart = true;
        const KeyList keys{{Value(group), b[QStringLiteral("ALLOCATIONNO")]}};
        while (bolContinue && qvInbounds(b, keys)) {
            // A group that begins a page needs no separator above it.
            const bool newPage = table.pageDue();
            // pageDue is read before this call because the call acts on that very state; asked
            // afterwards, it could no longer tell that the group opens a page.
            table.beginPageIfDue();
            if (groupStart && !newPage)
                row(std::vector<QString>(8, QStringLiteral(" ")));
            groupStart = false;
            row({text("FDATE"), text("RGTRONO"), label, qvPadInt(qvNullCheck(b[QStringLiteral("CONO")]).toInteger(), 2),
                 text("JOBNO"), text("COSTCODEA"), text("COSTCODEB"), text("COSTCODEC")});
            b.moveNext();
            doEvents();
        }
    }
    // Also reached when bolContinue ended the loops early, so the workbook opened above is
    // finished either way.
    finishWorkbook();
}
