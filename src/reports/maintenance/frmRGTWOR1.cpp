/*
 * Prints a job's work orders as a ruled log, beginning at a chosen work order and page number.
 * JobChosen proposes the first work order, fieldGotFocus has the typed number checked when the
 * cursor moves on to the page number, and CheckSelection looks the accepted number up again.
 * RunSheet then seeks that number and walks the job's records, costing and printing one row for
 * each and adding it to the totals. strStartRGTWONO carries the accepted number between these
 * steps, and while it is empty the log begins with the job's first work order.
 */
#include "reports/maintenance/frmRGTWOR1.h"

#include "core/qvformat.h"
#include "search/selectors.h"
#include "core/qvfunctions.h"
#include "core/qvkeys.h"
#include "platform/report/reportcontrol.h"
#include "platform/ui/controls.h"
#include "platform/ui/seams.h"

#include <QRegularExpression>

using namespace rt::ui;
using rt::db::Value;
using rt::print::BoxCell;
using rt::print::BoxColumn;
using rt::print::BoxTable;

namespace {

const QString kWOR1Title = QStringLiteral("Equipment Work Order Log by Co/Job Number");
constexpr int kWOR1PageLimit = 10600;

}   // namespace

frmRGTWOR1::frmRGTWOR1(QWidget* parent)
    : WorkOrderJobWindow(QStringLiteral("frmRGTWOR1"), QStringLiteral("Equipment Work Order Log by Co./Job"), parent)
{
    setClientSize(11040, 7950);
    addLabel(QStringLiteral("lblBRGTWONO"), {120, 1200, 1500, 255}, QStringLiteral("Start With WO #:"));
    txtBRGTWONO = addTextBox(QStringLiteral("txtBRGTWONO"), {1680, 1170, 1300, 300}, 10);
    addLabel(QStringLiteral("lblBPageNo"), {3180, 1200, 1500, 255}, QStringLiteral("Start with Page #:"));
    txtBPageNo = addTextBox(QStringLiteral("txtBPageNo"), {4740, 1170, 700, 300}, 4);
    Label* note = addLabel(QStringLiteral("lblInstructions"), {5640, 1080, 5280, 720},
                           QStringLiteral("When printing additional pages to an existing log book select the top Work "
                                          "Order Number and Page Number from the last page of your log book. Printing "
                                          "will start from that page foward."));
    note->setWordWrap(true);
    addReportControls({120, 1920, 10800, 5280}, {120, 7560, 7000, 255}, {8520, 7440, 1095, 375},
                      {9765, 7440, 1095, 375});
    ProgressBar1 = addProgressBar(QStringLiteral("ProgressBar1"), {120, 7440, 7000, 255});
    setProgressBar(ProgressBar1);
    for (TextBox* box : {txtBRGTWONO, txtBPageNo})
        onKeyPress(box, [](int& keyAscii) { keyAscii = qvFilterKey(keyAscii, false, false); });
    // The field numbers given here are the ones fieldGotFocus compares: 1 for the work order, 2
    // for the page.
    onGotFocus(txtBRGTWONO, [this] { fieldGotFocus(1); });
    onGotFocus(txtBPageNo, [this] { fieldGotFocus(2); });
    setTabOrder({bwCoJobNumber1, txtBRGTWONO, txtBPageNo, cmdBegin, CmdExit});
}

void frmRGTWOR1::Report_Load()
{
    strOrientation = QStringLiteral("L");
    txtBPageNo->setText(QStringLiteral("1"));
    // Counts the starting number as the field being left, so a first move straight to the page
    // number is checked too.
    currentField_ = 1;
    WorkOrderJobWindow::Report_Load();
}

void frmRGTWOR1::JobChosen()
{
    // A number accepted for the previous job means nothing in the new one, so it is dropped before
    // the new proposal is shown.
    strStartRGTWONO.clear();
    const QString first = firstWorkOrder();
    txtBRGTWONO->setText(first.isEmpty() ? QString(10, QLatin1Char(' ')) : first);
}

void frmRGTWOR1::fieldGotFocus(int field)
{
    // Leaving the starting number for the page number checks it; a refusal brings the cursor back.
    if (currentField_ == 1 && field == 2 && !txtBRGTWONO->isHidden() && !CheckStartRGTWONO()) {
        // currentField_ is still 1 here, so the focus event this raises passes the test above,
        // runs no second check and just selects the text again.
        txtBRGTWONO->setFocus();
        return;
    }
    currentField_ = field;
    qvSelectAll(field == 1 ? txtBRGTWONO : txtBPageNo);
}

bool frmRGTWOR1::CheckStartRGTWONO()
{
    const QString typed = txtBRGTWONO->text();
    QString message;
    if (qvIsBlank(typed)) {
        message = QStringLiteral("Blank Beginning Work Order Number Detected.");
    } else {
        // The key holds company and job as well as the number, so a work order of another job
        // counts as not found.
        const KeyList keys{{Value::integer(intRptCONO), rsRGTWOLIST[QStringLiteral("CONO")]},
                           {Value(strRptJOBNO), rsRGTWOLIST[QStringLiteral("JOBNO")]},
                           {Value(typed), rsRGTWOLIST[QStringLiteral("RGTWONO")]}};
        if (qvIsNotBlank(qvSeek(rsRGTWOLIST, QStringLiteral("RGTWOCOJOB"), keys))) {
            // Keeps the number as the table holds it, not as it was typed; RunSheet seeks with
            // this copy.
            strStartRGTWONO = qvNullCheck(rsRGTWOLIST[QStringLiteral("RGTWONO")]).toString();
            return true;
        }
        message = QStringLiteral("Cannot Find Staring Work Order Number.");
    }
    MsgBox(message, vbCritical | vbOKOnly, QStringLiteral("Cannot Print Report"));
    return false;
}

// A starting work order checked earlier may have been deleted since: Begin then stops with the
// message of a number not found.
bool frmRGTWOR1::CheckSelection()
{
    // Without an accepted number there is nothing to look up, and the log runs from the start of
    // the job.
    if (strStartRGTWONO.isEmpty()) return true;
    const KeyList keys{{Value::integer(intRptCONO), rsRGTWOLIST[QStringLiteral("CONO")]},
                       {Value(strRptJOBNO), rsRGTWOLIST[QStringLiteral("JOBNO")]},
                       {Value(strStartRGTWONO), rsRGTWOLIST[QStringLiteral("RGTWONO")]}};
    if (qvIsNotBlank(qvSeek(rsRGTWOLIST, QStringLiteral("RGTWOCOJOB"), keys))) return true;
    MsgBox(QStringLiteral("Cannot Find Staring Work Order Number."), vbCritical | vbOKOnly,
           QStringLiteral("Cannot Print Report"));
    // Forgetting the number means that the next Begin passes this check and prints from the job's
    // first work order, unless another number is accepted before then.
    strStartRGTWONO.clear();
    return false;
}

bool frmRGTWOR1::RunSheet()
{
    txtBRGTWONO->setEnabled(false);
    txtBPageNo->setEnabled(false);
    // Takes the leading digits only: " 12a" gives 12, while a blank or non-numeric entry gives 0.
    const QRegularExpressionMatch lead = QRegularExpression(QStringLiteral("^\\s*(\\d+)")).match(txtBPageNo->text());
    int pageNumber = lead.hasMatch() ? lead.captured(1).toInt() : 0;
    startCosting();
    // The ten column widths must match the ten titles below and the cells built in line. The page
    // function holds pageNumber by reference and steps it after use, so a log started at 7 has
    // pages 7, 8, 9.
    BoxTable table(*VSPrinter,
                   {{900},
                    {1000},
                    {3500},
                    {900, BoxColumn::Centre},
                    {900, BoxColumn::Centre},
                    {3500},
                    {1000, BoxColumn::Right},
                    {1000, BoxColumn::Right},
                    {1000, BoxColumn::Right},
                    {1000, BoxColumn::Right}},
                   [&](BoxTable& t, bool) {
                       // The pages carry the numbers of the log book they continue.
                       t.y = printMaintHeading(kWOR1Title, QString(), pageNumber++) + 600;
                       t.titleRow({QStringLiteral("W/O Number"), QStringLiteral("Equip. #"),
                                   QStringLiteral("Description"), QStringLiteral("Start"), QStringLiteral("Complete"),
                                   QStringLiteral("Remarks"), QStringLiteral("Hours"), QStringLiteral("Labor"),
                                   QStringLiteral("Materials"), QStringLiteral("Amount")});
                       stepProgress();
                   });
    table.style = BoxTable::Small;
    table.left = VSPrinter->MarginLeft();
    // Takes the six text cells and appends the four figures to fill the ten columns. Only the
    // description, cell 2, and the figures turn bold, which suits the totals row with its caption
    // in that cell.
    auto line = [&](const std::vector<BoxCell>& texts, const WorkOrderFigures& f, bool bold) {
        std::vector<BoxCell> cells = texts;
        cells[2].bold = bold;
        for (double v : {f.hours, f.labor, f.materials, f.amount()}) cells.emplace_back(figure(v), bold);
        table.row(cells, kWOR1PageLimit);
        stepProgress();
    };

    WorkOrderFigures report;
    const KeyList job{{Value::integer(intRptCONO), rsRGTWOLIST[QStringLiteral("CONO")]},
                      {Value(strRptJOBNO), rsRGTWOLIST[QStringLiteral("JOBNO")]}};
    // The seek uses the longer key but the loop is bounded by company and job alone. With orders
    // 101, 102 and 103 and a start of 102, rows 102 and 103 print; bounding by the full key would
    // stop after 102.
    KeyList start = job;
    if (!strStartRGTWONO.isEmpty()) start.append({Value(strStartRGTWONO), rsRGTWOLIST[QStringLiteral("RGTWONO")]});
    if (qvIsNotBlank(qvSeek(rsRGTWOLIST, QStringLiteral("RGTWOCOJOB"), start))) {
        while (qvInbounds(rsRGTWOLIST, job)) {
            auto field = [this](const char* f) { return qvNullCheck(rsRGTWOLIST[QLatin1String(f)]); };
            const std::int32_t woTag = field("RGTWOTAG").toLong();
            const QString number = field("RGTWONO").toString();
            QString eqNo, rName;
            equipmentOf(field("EQTAG").toLong(), eqNo, rName);
            // Fresh figures for each work order; the costing calls fill them, and report takes
            // them in once the row is printed.
            WorkOrderFigures wo;
            costLabor(woTag, QString(), QString(), wo);
            costMaterials(woTag, number, QString(), QString(), wo);
            line({number, eqNo, rName, field("FSTART").toString(), field("FSTOP").toString(), field("REMARKS").toString()},
                 wo, false);
            report.addPart(wo);
            rsRGTWOLIST.moveNext();
            // Lets waiting events run, so that a stop can clear bolContinue between two work
            // orders. The record has already moved on by then.
            doEvents();
            if (!bolContinue) break;
        }
    }
    // Printed after a stop as well, and then covers only the work orders printed so far; the
    // return value tells the caller that the run was cut short.
    line({" ", " ", QStringLiteral("Report Totals: "), " ", " ", " "}, report, true);
    return bolContinue;
}
