/*
 * Reports the hours, labor cost and material cost of one job's repair orders, grouped by
 * allocation number. Gather walks the job's orders, adds up their labor and material lines dated
 * within the range and writes one buffer row per order; costLine prices each labor line, either at
 * a fixed rate or with burden through costing_. Print then reads the buffer back in allocation
 * order and sends each line to both page and workbook, with subtotals and a grand total.
 * SaveSettings has to run before Gather, because it takes the typed fixed rate into sngFixedRate.
 * A debug mode, switched on with F10, also records each burdened line in CWLRGTDIFF for
 * comparison.
 */
#include "reports/repairorders/frmRGTROALR.h"

#include "core/arith.h"
#include "core/typednumber.h"
#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "core/qvkeys.h"
#include "equipment/laborcost.h"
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

const QString kROALRTitle = QStringLiteral("Repair Order Allocation Report");
constexpr int kROALRPageLimit = 10600;
constexpr int kF10 = 121;
// Hours and amounts alike on the page and, but for the hours, in the workbook.
const QString kROALRAmountPattern = QStringLiteral("##,###,###.00");
// The workbook shows the hours to one decimal.
const QString kROALRWorkbookHoursPattern = QStringLiteral("###,###,###.0");

// Zero comes out blank, which also lets Print use a line of zero amounts as a spacer.
QString amount(double v)
{
    return qvFormatNonZero(Value(v), kROALRAmountPattern, false);
}

}   // namespace

frmRGTROALR::frmRGTROALR(QWidget* parent) : AllocationWindow(QStringLiteral("frmRGTROALR"), kROALRTitle, parent)
{
    setClientSize(11040, 8700);
    ckbUseARLABORRATE = addCheckBox(QStringLiteral("ckbUseARLABORRATE"), {120, 1860, 2600, 285},
                                    QStringLiteral("Use Fixed Labor Rate"));
    lblARLABORRATE = addLabel(QStringLiteral("lblARLABORRATE"), {120, 2250, 1500, 255},
                              QStringLiteral("Fixed Labor Rate:"));
    txtARLABORRATE = addTextBox(QStringLiteral("txtARLABORRATE"), {1680, 2220, 1200, 315}, 12);
    addReportControls({120, 3060, 10800, 4860}, {120, 8340, 7000, 255}, {8520, 8040, 1095, 375}, {9765, 8040, 1095, 375});
    ProgressBar1 = addProgressBar(QStringLiteral("ProgressBar1"), {120, 8040, 7000, 255});
    setProgressBar(ProgressBar1);
    setTabOrder({bwCoJobDateRange1, ckbUseARLABORRATE, txtARLABORRATE, ckbCreateExcel, cmdBegin, CmdExit});
    connect(ckbUseARLABORRATE, &QCheckBox::clicked, this, [this] { ckbUseARLABORRATE_Click(); });
    onGotFocus(txtARLABORRATE, [this] { qvSelectAll(txtARLABORRATE); });
    for (QWidget* w : std::initializer_list<QWidget*>{txtARLABORRATE, ckbUseARLABORRATE})
        onKeyPress(w, [](int& keyAscii) { keyAscii = qvFilterKey(keyAscii, false, false); });
}

// CWLRGTDIFF is not among the tables opened here; it is opened when debug mode is switched on.
void frmRGTROALR::OpenTables()
{
    strOrientation = QStringLiteral("L");
    for (auto [rs, name] : {std::pair{&rsJCLIST, "JCLIST"},
                            {&rsPCLIST, "PCLIST"},
                            {&rsCCLIST, "CCLIST"},
                            {&rsCCRATES, "CCRATES"},
                            {&rsCCUNION, "CCUNION"},
                            {&rsWCLIST, "WCLIST"},
                            {&rsWCRATES, "WCRATES"},
                            {&rsTIMECODES, "TIMECODES"}})
        *rs = dbMAIN.openRecordset(QString::fromLatin1(name));
    for (auto [rs, name] : {std::pair{&rsRGTROMAT, "RGTROMAT"}, {&rsROTYPES, "ROTYPES"}, {&rsCUSTOMERS, "CUSTOMERS"}})
        *rs = dbCVLRGT.openRecordset(QString::fromLatin1(name));
}

void frmRGTROALR::CloseTables()
{
    // rsCWLRGTDIFF is released with the rest, although F10 and not OpenTables opens it.
    for (rt::db::Recordset* rs : {&rsJCLIST, &rsPCLIST, &rsCCLIST, &rsCCRATES, &rsCCUNION, &rsWCLIST, &rsWCRATES,
                                  &rsTIMECODES, &rsRGTROMAT, &rsROTYPES, &rsCUSTOMERS, &rsCWLRGTDIFF})
        *rs = rt::db::Recordset();
}

void frmRGTROALR::ReadSettings()
{
    AllocationWindow::ReadSettings();
    bolUseFixedRate = setting("RGTUSEARLABORRATE").toBool();
    sngFixedRate = qvSingle(setting("RGTARLABORRATE").toDouble());
    // The box shows the rate with two decimals, and SaveSettings reads it back from the box, so a
    // stored rate with more decimals is cut to two by the next save.
    txtARLABORRATE->setText(qvFormatNumber(Value::single(sngFixedRate), QStringLiteral("##,###.00")));
    ckbUseARLABORRATE->setValue(bolUseFixedRate ? 1 : 0);
    lblARLABORRATE->setVisible(bolUseFixedRate);
    txtARLABORRATE->setVisible(bolUseFixedRate);
}

void frmRGTROALR::ckbUseARLABORRATE_Click()
{
    // Ignored until the window has loaded, as the click moves the focus and overrides the setting.
    if (!bolLoaded) return;
    bolUseFixedRate = ckbUseARLABORRATE->value() == 1;
    lblARLABORRATE->setVisible(bolUseFixedRate);
    txtARLABORRATE->setVisible(bolUseFixedRate);
    if (bolUseFixedRate)
        txtARLABORRATE->setFocus();
    else
        cmdBegin->setFocus();
}

bool frmRGTROALR::CheckSelection()
{
    // The rate is checked only while its box is showing; with the fixed rate off, whatever the
    // hidden box holds cannot block the report.
    if (txtARLABORRATE->isVisible() &&
        !boxNumber(txtARLABORRATE, rt::db::FieldType::Single, QStringLiteral("Cannot Continue")))
        return false;
    QString message;
    // The dates are tested after the rate, and periodsOfDates supplies the text of the refusal.
    if (periodsOfDates(message)) return true;
    MsgBox(message, vbCritical, QStringLiteral("Cannot Continue"));
    bwCoJobDateRange1->setFocus();
    return false;
}

// Besides storing the settings, this sets the sngFixedRate that costLine multiplies by, so a rate
// typed just before the run takes effect. Text that is no number, possible while the box is
// hidden, becomes 0.
void frmRGTROALR::SaveSettings()
{
    // The rate as shown, its thousands separators allowed (CheckSelection refused what is no number).
    sngFixedRate = qvSingle(typedNumber(txtARLABORRATE->text(), rt::db::FieldType::Single).value_or(0));
    AllocationWindow::SaveSettings();
    saveSetting("RGTUSEARLABORRATE", Value(bolUseFixedRate));
    saveSetting("RGTARLABORRATE", Value::single(sngFixedRate));
}

void frmRGTROALR::Form_KeyDown(int& keyCode, int shift)
{
    if (keyCode == kF10) {
        // The key is used up here, so it does not go on to the frame's own key handling.
        keyCode = 0;
        // Debug mode is switched on once; pressing F10 again neither turns it off nor reopens the
        // table.
        if (bolDebug) return;
        bolDebug = true;
        lblExcelFileName->setCaption(QStringLiteral("DEBUG ON"));
        lblExcelFileName->setVisible(true);
        try {
            rsCWLRGTDIFF = dbUSER.openRecordset(QStringLiteral("CWLRGTDIFF"));
        } catch (const rt::db::Error& e) {
            MsgBox(e.description, vbCritical, QStringLiteral("DEBUG Option"));
            bolDebug = false;
        }
        return;
    }
    AllocationWindow::Form_KeyDown(keyCode, shift);
}

// ---- gathering --------------------------------------------------------------------------------------

bool frmRGTROALR::Gather()
{
    // Taken once for the whole run, so pressing F10 while rows are being gathered does not start
    // comparison records halfway, before the index below is set.
    bolDebugRun = bolDebug;
    if (bolDebugRun) {
        if (MsgBox(QStringLiteral("Empty CWLRGTDIFF Table?"), vbYesNo | vbQuestion, QStringLiteral("DEBUG Option")) ==
            vbYes) {
            // No frame: the user's own work table (CVLUSER.mdb), which no other user shares.
            if (!qvZap(strUSERPATH, QStringLiteral("CVLUSER.mdb"), rsCWLRGTDIFF)) return false;
            rsCWLRGTDIFF = dbUSER.openRecordset(QStringLiteral("CWLRGTDIFF"));
        }
        // writeComparison seeks by TCTAG and relies on this index being set, whether or not the
        // table was emptied.
        rsCWLRGTDIFF.setIndex(QStringLiteral("CWLRGTDIFF"));
    }
    costing_.startRun(true);
    const KeyList job{{Value::integer(intRptCONO), rsRGTROLIST[QStringLiteral("CONO")]},
                      {Value(strRptJOBNO), rsRGTROLIST[QStringLiteral("JOBNO")]}};
    // A job without repair orders is not a failure: the buffer stays empty, and Print still
    // produces a page with the totals line.
    if (qvIsBlank(qvSeek(rsRGTROLIST, QStringLiteral("RGTROCOJOB"), job))) return true;
    auto text = [](rt::db::Recordset& rs, const char* f) { return qvNullCheck(rs[QString::fromLatin1(f)]).toString(); };
    while (bolContinue && qvInbounds(rsRGTROLIST, job)) {
        const std::int32_t roTag = qvNullCheck(rsRGTROLIST[QStringLiteral("RGTROTAG")]).toLong();
        const std::int32_t rotTag = qvNullCheck(rsRGTROLIST[QStringLiteral("ROTTAG")]).toLong();
        // The blank stands for an order without a type and also for one whose type is not found in
        // ROTYPES.
        QString roType = QStringLiteral(" ");
        if (rotTag != 0) {
            rsROTYPES.setIndex(QStringLiteral("ROTTAG"));
            rsROTYPES.seek(QStringLiteral("="), {Value::longValue(rotTag)});
            if (!rsROTYPES.noMatch()) roType = text(rsROTYPES, "ROTYPE");
        }
        float hours = 0;
        double labor = 0, materials = 0;
        bool found = false;
        // The running total starts afresh for every order; costLine takes only differences of it,
        // so the reset does not disturb the labor sum.
        costing_.laborTotal = 0;
        const KeyList order{{Value::longValue(roTag), rsRGTROLAB[QStringLiteral("RGTROTAG")]}};
        if (qvIsNotBlank(qvSeek(rsRGTROLAB, QStringLiteral("RGTROLRGTROTAG"), order))) {
            while (qvInbounds(rsRGTROLAB, order)) {
                const QString date = text(rsRGTROLAB, "LDATE");
                // The dates are compared as text keys, and both the first and the last day of the
                // range count.
                if (date >= strBDateKey && date <= strEDateKey) {
                    found = true;
                    costLine(hours, labor);
                }
                rsRGTROLAB.moveNext();
                doEvents();
                // doEvents lets a click on the stop button through, so bolContinue has to be
                // looked at again after it.
                if (!bolContinue) break;
            }
        }
        const KeyList orderMat{{Value::longValue(roTag), rsRGTROMAT[QStringLiteral("RGTROTAG")]}};
        // Materials are skipped after a stop, since the order will not be written anyway.
        if (bolContinue && qvIsNotBlank(qvSeek(rsRGTROMAT, QStringLiteral("RGTROMRGTROTAG"), orderMat))) {
            while (qvInbounds(rsRGTROMAT, orderMat)) {
                const QString date = text(rsRGTROMAT, "LDATE");
                if (date >= strBDateKey && date <= strEDateKey) {
                    found = true;
                    materials += qvNullCheck(rsRGTROMAT[QStringLiteral("AMOUNT")]).toDouble();
                }
                rsRGTROMAT.moveNext();
                if (!nextRow()) break;
            }
        }
        // An order gets a row as soon as one labor or material line falls in the range, even if
        // its amounts add up to zero. The order's own FDATE is not tested, so an older order with
        // a recent part appears. An order cut short by a stop is left out instead of being written
        // with partial sums.
        if (found && bolContinue) {
            auto& b = rsRGTROALBUF;
            b.addNew();
            b[QStringLiteral("ALLOCATIONNO")].setValue(Value(text(rsRGTROLIST, "ALLOCATIONNO")));
            b[QStringLiteral("RGTRONO")].setValue(Value(text(rsRGTROLIST, "RGTRONO")));
            b[QStringLiteral("CUSTAG")].setValue(
                Value::longValue(qvNullCheck(rsRGTROLIST[QStringLiteral("CUSTAG")]).toLong()));
            b[QStringLiteral("FDATE")].setValue(Value(text(rsRGTROLIST, "FDATE")));
            b[QStringLiteral("ROTYPE")].setValue(Value(roType));
            b[QStringLiteral("UNITNO")].setValue(Value(text(rsRGTROLIST, "UNITNO")));
            b[QStringLiteral("HRS")].setValue(Value::single(hours));
            b[QStringLiteral("LBRDOL")].setValue(Value(labor));
            b[QStringLiteral("MATDOL")].setValue(Value(materials));
            b.update();
        }
        rsRGTROLIST.moveNext();
        if (!nextRow()) break;
    }
    // Orders completed before a stop remain in the buffer, but the false answer keeps them from
    // being printed.
    return bolContinue;
}

// One labor line in the range, rsRGTROLAB on it: its hours and its cost.
void frmRGTROALR::costLine(float& hours, double& labor)
{
    auto& l = rsRGTROLAB;
    rt::equipment::BurdenLine line;
    const std::int16_t cono = qvNullCheck(l[QStringLiteral("CONO")]).toInteger();
    const QString jobNo = qvNullCheck(l[QStringLiteral("JOBNO")]).toString();
    const std::int16_t peTag = qvNullCheck(l[QStringLiteral("PETAG")]).toInteger();
    line.PCTAG = qvNullCheck(l[QStringLiteral("PCTAG")]).toInteger();
    line.CCTAG = qvNullCheck(l[QStringLiteral("CCTAG")]).toInteger();
    line.WCTAG = qvNullCheck(l[QStringLiteral("WCTAG")]).toInteger();
    line.TCTAG = qvNullCheck(l[QStringLiteral("TCTAG")]).toLong();
    line.st = qvSingle(qvNullCheck(l[QStringLiteral("st")]).toDouble());
    line.OT = qvSingle(qvNullCheck(l[QStringLiteral("OT")]).toDouble());
    line.DT = qvSingle(qvNullCheck(l[QStringLiteral("DT")]).toDouble());
    line.LDATE = qvNullCheck(l[QStringLiteral("LDATE")]).toString();
    // The pay rate is looked up by the line's cost code tag and its own date, so two lines of one
    // order can be priced at different rates.
    line.PAYRATE = qvSingle(cvlFindPAYRATE(rsCCLIST, rsCCRATES, line.CCTAG, line.LDATE, 0, false));
    // The line's hours count once, whatever the costing.
    const float lineHours = line.st + line.OT + line.DT;
    hours += lineHours;
    if (bolUseFixedRate) {
        // The fixed rate replaces wages and burden together: 8 hours at 50.00 add 400.00, and
        // overtime or double-time hours count at the same rate. The return below also means that
        // no comparison record is written for such a line.
        labor += double(lineHours * sngFixedRate);
        return;
    }
    // The default tax cost is the line's own job's, read afresh for every line.
    costing_.defaultTax = 0;
    // A job missing from JOBLIST leaves the default at 0, not at the value of the line before.
    if (qvIsNotBlank(qvSeek(rsJOBLIST, QStringLiteral("JOBLIST"),
                            {{Value::integer(cono), rsJOBLIST[QStringLiteral("CONO")]},
                             {jobNo, rsJOBLIST[QStringLiteral("JOBNO")]}})))
        costing_.defaultTax = qvNullCheck(rsJOBLIST[QStringLiteral("TAXCOST")]).toDouble();
    // Has to come before calcTimeItemCost, as it prepares the tax cost of this line's job and
    // phase in costing_.
    costing_.findJobTaxCost(rsJCLIST, cono, jobNo, peTag);
    rt::equipment::BurdenTables tables{rsPCLIST, rsCCUNION, rsTIMECODES, rsWCLIST, rsWCRATES, rsCCLIST};
    // costing_ adds every line to one running total, so the line's own cost is the growth: 100.00
    // before and 145.50 after add 45.50 to labor.
    const double before = costing_.laborTotal;
    costing_.calcTimeItemCost(tables, line);
    labor += costing_.laborTotal - before;
    // Written straight after the costing, while costing_.item still holds the parts of this line.
    if (bolDebugRun) writeComparison(line.TCTAG);
}

void frmRGTROALR::writeComparison(std::int32_t tcTag)
{
    auto& d = rsCWLRGTDIFF;
    const auto& item = costing_.item;
    d.seek(QStringLiteral("="), {Value::longValue(tcTag)});
    double cwlTotal = 0;
    // A record not found is added with a CWLTOTAL of 0 for the difference; one found keeps its
    // CWLTOTAL, which is read here but not written. Running again over the same lines therefore
    // updates the records and does not duplicate them.
    if (d.noMatch()) {
        d.addNew();
        d[QStringLiteral("TCTAG")].setValue(Value::longValue(tcTag));
    } else {
        cwlTotal = qvNullCheck(d[QStringLiteral("CWLTOTAL")]).toDouble();
        d.edit();
    }
    // With wages 200.00, union 40.00, insurance 15.25 and taxes 18.30 the total is 273.55; against
    // a CWLTOTAL of 280.00 DIFFAMT becomes 6.45, and for a new record -273.55.
    const double total = qvRound(item.wages + item.unionCost + item.insuranceCost + item.taxCost, 2);
    d[QStringLiteral("RGTDIRECT")].setValue(Value(item.wages));
    d[QStringLiteral("RGTUNIONBURDEN")].setValue(Value(item.unionCost));
    d[QStringLiteral("RGTINSUR")].setValue(Value(item.insuranceCost));
    d[QStringLiteral("RGTTAXES")].setValue(Value(item.taxCost));
    d[QStringLiteral("RGTTOTAL")].setValue(Value(total));
    d[QStringLiteral("DIFFAMT")].setValue(Value(cwlTotal - total));
    d.update();
}

// ---- printout -----------------------------------------------------------------------------------------

void frmRGTROALR::Print()
{
    auto& v = *VSPrinter;
    const std::vector<QString> headings{
        QStringLiteral("Allocation #"), QStringLiteral("R/O Type"),      QStringLiteral("R/O Number"),
        QStringLiteral("Cust. #"),      QStringLiteral("Customer Name"), QStringLiteral("Date"),
        QStringLiteral("Unit No."),     QStringLiteral("Hours"),         QStringLiteral("Labor"),
        QStringLiteral("Materials"),    QStringLiteral("Amount")};
    openWorkbook(headings);
    // The function at the end is run by the table for each page it begins, so footer, titles and
    // column headings repeat and the rows start below them.
    BoxTable table(v,
                   {{1000, BoxColumn::Left},
                    {800, BoxColumn::Centre},
                    {1000, BoxColumn::Left},
                    {1000, BoxColumn::Left},
                    {3500, BoxColumn::Left},
                    {900, BoxColumn::Centre},
                    {900, BoxColumn::Centre},
                    {1000, BoxColumn::Right},
                    {1000, BoxColumn::Right},
                    {1000, BoxColumn::Right},
                    {1000, BoxColumn::Right}},
                   [&](BoxTable& t, bool) {
                       qvPrintFooter(v, QStringLiteral("Rigtally"), kROALRTitle, true, true, true, 0);
                       t.y = printTitleLines();
                       t.left = v.MarginLeft() + 900;
                       t.titleRow(headings);
                   });
    table.style = BoxTable::Small;
    table.smallFont = QStringLiteral("Courier New");
    table.left = v.MarginLeft() + 900;

    // A line of the page and of the workbook.
    auto line = [&](const std::vector<QString>& texts, float hours, double labor, double mat, bool bold) {
        // The Amount column is not stored in the buffer; it is worked out here for order lines,
        // subtotals and totals alike.
        const double sum = labor + mat;
        std::vector<BoxCell> cells;
        for (const QString& t : texts) cells.emplace_back(t);
        // Column 4, counted from 0, holds the customer name or, on a subtotal or totals line, its
        // label, so that text is set bold together with the amounts.
        cells[4].bold = bold;
        // Seven texts and these four amounts make up the eleven columns declared above; a caller
        // passing fewer texts would shift the amounts to the left.
        for (double n : {double(hours), labor, mat, sum}) cells.emplace_back(amount(n), bold);
        table.row(cells, kROALRPageLimit);
        // The same texts and amounts go to the workbook, where only the hours take a pattern of
        // their own.
        workbookRow(texts, {5}, {{double(hours), kROALRWorkbookHoursPattern}, labor, mat, sum},
                    kROALRAmountPattern);   // {5}: the date
        if (ProgressBar1) qvStepProgress(*ProgressBar1);
    };
    const QString blank = QStringLiteral(" ");
    float totHours = 0;
    double totLabor = 0, totMat = 0;
    auto& b = rsRGTROALBUF;
    if (!b.eof()) b.moveFirst();
    // This loop does not advance by itself: the inner loop moves past the whole group and leaves
    // the buffer on the first row of the next one.
    while (bolContinue && qvInbounds(b)) {
        const QString group = qvNullCheck(b[QStringLiteral("ALLOCATIONNO")]).toString();
        // Rows without an allocation number come together as one group under the label "(none)".
        const QString label = allocationLabel(group);
        float gHours = 0;
        double gLabor = 0, gMat = 0;
        // No page has this number, so the first line of a group shows its label even when the
        // group starts in the middle of a page.
        int pageOfLastLine = -1;
        const KeyList keys{{Value(group), b[QStringLiteral("ALLOCATIONNO")]}};
        while (qvInbounds(b, keys)) {
            const float hours = qvSingle(qvNullCheck(b[QStringLiteral("HRS")]).toDouble());
            const double labor = qvNullCheck(b[QStringLiteral("LBRDOL")]).toDouble();
            const double mat = qvNullCheck(b[QStringLiteral("MATDOL")]).toDouble();
            const std::int32_t cusTag = qvNullCheck(b[QStringLiteral("CUSTAG")]).toLong();
            QString cusNo = blank, cusName = blank;
            if (cusTag != 0) {
                rsCUSTOMERS.setIndex(QStringLiteral("CUSTAG"));
                rsCUSTOMERS.seek(QStringLiteral("="), {Value::longValue(cusTag)});
                // A customer tag that leads nowhere prints as question marks, which sets it apart
                // from an order without a customer, left blank.
                if (rsCUSTOMERS.noMatch()) {
                    cusNo = qvRepeatStr(QStringLiteral("?"), 10);
                    cusName = qvRepeatStr(QStringLiteral("?"), 30);
                } else {
                    cusNo = qvNullCheck(rsCUSTOMERS[QStringLiteral("CUSNO")]).toString();
                    cusName = qvNullCheck(rsCUSTOMERS[QStringLiteral("Name")]).toString();
                }
            }
            // The label stands on the group's first line of every page.
            table.beginPageIfDue();
            // The page count is compared only after a due page has begun. A group that starts on
            // page 1 and runs over shows its label on its first line and again on the first line
            // of page 2, where the count has changed.
            const bool first = table.pagesBegun() != pageOfLastLine;
            pageOfLastLine = table.pagesBegun();
            line({first ? label : blank, qvNullCheck(b[QStringLiteral("ROTYPE")]).toString(),
                  qvNullCheck(b[QStringLiteral("RGTRONO")]).toString(), cusNo, cusName,
                  qvNullCheck(b[QStringLiteral("FDATE")]).toString(), qvNullCheck(b[QStringLiteral("UNITNO")]).toString()},
                 hours, labor, mat, false);
            gHours += hours;
            gLabor += labor;
            gMat += mat;
            b.moveNext();
            doEvents();
            // After a stop the loop ends but the lines below still print, so the subtotal and the
            // report totals cover the rows printed so far.
            if (!bolContinue) break;
        }
        line({blank, blank, blank, blank, label.trimmed() + QStringLiteral(" Subtotals: "), blank, blank}, gHours,
             gLabor, gMat, true);
        // A spacer between groups: its zero amounts print blank, and the workbook row number moves
        // on as well, so both outputs keep the gap.
        line({blank, blank, blank, blank, blank, blank, blank}, 0, 0, 0, false);
        // The report totals are built from the group sums, so they agree with the subtotals
        // printed above them.
        totHours += gHours;
        totLabor += gLabor;
        totMat += gMat;
    }
    // Stands outside the loop, so an empty buffer still gives a totals line, with its amounts
    // blank.
    line({blank, blank, blank, blank, QStringLiteral("Report Totals: "), blank, blank}, totHours, totLabor, totMat, true);
    // Comes last, once the totals row has been added, because this call saves the workbook.
    finishWorkbook();
}
