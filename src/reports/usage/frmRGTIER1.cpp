/*
 * Prints the report crew by crew from rsEQUIPMENT, which is walked in EQCREW order inside the
 * selected company and job. RunPeriod shows the progress labels, lets PrintReport do the walk and
 * hides them again. For an item, PrintReport announces it with startItem and then asks the base
 * class for its usage lines, so an item without lines prints nothing. Hours add up from item to
 * crew to report in local floats, and bolContinue, cleared by a stop, ends the loops and becomes
 * the result of the run.
 */
#include "reports/usage/frmRGTIER1.h"

#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "platform/ui/controls.h"
#include "search/periodselectors.h"

using namespace rt::ui;
using rt::db::Value;

namespace {
const QString kIER1Title = QStringLiteral("Equipment Usage Input Edit Report by Crew");
}

frmRGTIER1::frmRGTIER1(QWidget* parent)
    : InputEditWindow(QStringLiteral("frmRGTIER1"), kIER1Title, parent)
{
    // The window caption differs from kIER1Title, which goes to the base class and is printed at
    // the top of the pages.
    setCaption(QStringLiteral("Equipment Usage Input Edit Report by Company/Job Number/Crew"));
    setClientSize(9465, 7020);
    addSelector({240, 105, 8955, 1200});
    lblNowProCrew = addLabel(QStringLiteral("lblNowProCrew"), {255, 1455, 1335, 255}, QStringLiteral("Now Processing:"));
    Label1 = addLabel(QStringLiteral("Label1"), {1650, 1455, 405, 255}, QStringLiteral("Crew:"));
    lblCREW = addLabel(QStringLiteral("lblCREW"), {2145, 1455, 510, 255});
    lblHEQNO = addLabel(QStringLiteral("lblHEQNO"), {2865, 1455, 1020, 255}, QStringLiteral("Equipment #:"));
    lblEQNO = addLabel(QStringLiteral("lblEQNO"), {3975, 1455, 1005, 255});
    lblRNAME = addLabel(QStringLiteral("lblRNAME"), {5100, 1455, 4095, 255});
    addReportControls({255, 1875, 8970, 4515}, {285, 6510, 4935, 255}, {7440, 6495, 885, 375}, {8430, 6495, 780, 375});
    setTabOrder({bwCoJobSinglePE1, cmdBegin, CmdExit});
}

void frmRGTIER1::Report_Load()
{
    InputEditWindow::Report_Load();
    showProgress(false);
}

void frmRGTIER1::showProgress(bool on)
{
    for (Label* l : {lblNowProCrew, lblCREW, lblHEQNO, lblEQNO, lblRNAME}) l->setVisible(on);
}

// The progress row is only for a run; the preview's layout shows every control again.
void frmRGTIER1::Report_AfterResize() { showProgress(false); }

// Called through startItem, which keeps the text for the item's headings. Both strings are
// trimmed, so padded field values do not widen the line: "D6 ", "Dozer " and tag 12 give
// "Equipment Number: D6 - Dozer  Tag Number: 12".
QString frmRGTIER1::itemLine(std::int32_t tag, const QString& eqNo, const QString& name) const
{
    return QStringLiteral("Equipment Number: ") + eqNo.trimmed() + QStringLiteral(" - ") + name.trimmed() +
           QStringLiteral("  Tag Number: ") + qvFormatNumber(Value::longValue(tag), QStringLiteral("#####")).trimmed();
}

bool frmRGTIER1::RunPeriod()
{
    showProgress(true);
    const bool done = PrintReport();
    showProgress(false);
    return done;
}

bool frmRGTIER1::PrintReport()
{
    startPages();
    float reportTotal = 0;
    // These two keys bound the outer walk. With the crew as a third key they bound the inner one,
    // so both depend on EQCREW keeping the rows of a job together and, within it, those of a crew.
    const KeyList coJob{{Value::integer(intRptCONO), rsEQUIPMENT[QStringLiteral("CONO")]},
                        {Value(strRptJOBNO), rsEQUIPMENT[QStringLiteral("JOBNO")]}};
    if (qvIsNotBlank(qvSeek(rsEQUIPMENT, QStringLiteral("EQCREW"), coJob))) {
        while (bolContinue && qvInbounds(rsEQUIPMENT, coJob)) {
            const std::int16_t crew = qvNullCheck(rsEQUIPMENT[QStringLiteral("CREW")]).toInteger();
            lblCREW->setCaption(qvFormatNumber(Value::integer(crew), QStringLiteral("####")));
            float crewTotal = 0;
            const KeyList inCrew{coJob[0], coJob[1], {Value::integer(crew), rsEQUIPMENT[QStringLiteral("CREW")]}};
            // The inner loop leaves the recordset on the first row past this crew. The outer loop
            // therefore takes the next crew from the current row and has no moveNext of its own.
            while (qvInbounds(rsEQUIPMENT, inCrew)) {
                const std::int32_t tag = qvNullCheck(rsEQUIPMENT[QStringLiteral("EQTAG")]).toLong();
                const QString eqNo = qvNullCheck(rsEQUIPMENT[QStringLiteral("EQNO")]).toString();
                const QString name = qvNullCheck(rsEQUIPMENT[QStringLiteral("RNAME")]).toString();
                lblEQNO->setCaption(eqNo);
                lblRNAME->setCaption(name);
                startItem(tag, eqNo, name);
                float itemTotal = 0;
                if (printItemLines(tag, itemTotal)) {
                    // A stopped item still has its total over the lines printed.
                    printTotal(QStringLiteral("Equipment Total: "), itemTotal, ItemTotalRow);
                    crewTotal += itemTotal;
                }
                if (!bolContinue || !nextRow()) break;
                rsEQUIPMENT.moveNext();
            }
            // A stop leaves here, before the crew total, so the interrupted crew is not added to
            // the report total either.
            if (!bolContinue) break;
            // A crew whose hours come to zero, with or without usage lines, gets no total row.
            if (crewTotal == 0) continue;
            // printTotalHere does not look at the page, so the room is tested first. At position
            // 10480 the total moves to a new page, being past 10470. At 10400 it stays, and since
            // that is already beyond its own limit of 10320, the row makes a page due for whatever
            // follows.
            if (table().y > kCrewTotalMove) newPageWithoutItem();
            printTotalHere(QStringLiteral("Crew Total: "), crewTotal, pageLimit(CrewTotalRow));
            reportTotal += crewTotal;
        }
    }
    if (table().pageDue()) newPageWithoutItem();
    // Limit 0 means that this last row makes no further page due. It is printed after a stop as
    // well, with the crews completed until then.
    printTotalHere(QStringLiteral("Report Total: "), reportTotal, 0);
    return bolContinue;
}
