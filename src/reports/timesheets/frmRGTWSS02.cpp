/*
 * Prints weekly equipment hours and amounts for one company, job and period ending, with a set of
 * pages per cost code on the job's target list. The chosen group, A, B or C, decides which cost
 * code of a usage line is compared with the list. RunSheet starts PrintTargetList, which for each
 * code to be printed empties RGTWSSBUFFER, lets FillWeekBuffer gather the week into it and has
 * PrintCostCodeWeek print it. The buffer therefore holds one cost code at a time, and bolContinue,
 * shared by these steps, ends the run when it turns false.
 */
#include "reports/timesheets/frmRGTWSS02.h"

#include "core/cvlfunctions.h"
#include "core/qvdate.h"
#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "core/qvkeys.h"
#include "equipment/raterlookup.h"
#include "net/qvnet.h"
#include "platform/report/document.h"
#include "platform/report/reportcontrol.h"
#include "platform/ui/controls.h"
#include "platform/ui/seams.h"
#include "print/qvprint.h"
#include "search/periodselectors.h"

#include <QProgressBar>

#include <cmath>

using namespace rt::ui;
using rt::db::Value;
using rt::report::rgb;

namespace {
// Twelve lines of 600 below the heading at 2480 end at 9680. The totals line of 800 and two rows
// of boxes of 440 then bring the page down to 11360, so a change here moves everything under the
// lines.
constexpr int kLinesPerPage = 12;
constexpr int kLeft = 600;
// Equipment number, description, subcategory with rate code, seven days, week total and amount.
// The twelve widths add up to 14660, which from kLeft ends at 15260, the right edge of the
// signature boxes; PrintPageHeading repeats these widths as literals and must change with them.
constexpr int kWidths[13] = {800, 5600, 760, 800, 800, 800, 800, 800, 800, 800, 800, 1100};
const QString kDesign = QStringLiteral("Weekly Summary Sheets - Hourly - by Target List of Cost Codes");

QString hours(float h) { return qvFormatNonZero(Value::single(h), QStringLiteral("####.00"), false); }
}   // namespace

frmRGTWSS02::frmRGTWSS02(QWidget* parent)
    : TimeSheetWindow(QStringLiteral("frmRGTWSS02"), QStringLiteral("RGTWSSBUFFER"), parent)
{
    setCaption(kDesign);
    setClientSize(9990, 8400);
    addPeriodSelector({225, 135, 7065, 1200}, true);
    frmTLCCGROUP = addFrame(QStringLiteral("frmTLCCGROUP"), {7400, 120, 2400, 1100},
                            QStringLiteral("Target List CC Group"));
    static const char* const design[3] = {"Cost Code Group A", "Cost Code Group B", "Cost Code Group C"};
    for (int i = 0; i < 3; ++i) {
        optRGTTLCCGROUP[size_t(i)] = addOption(arrayElementName(QStringLiteral("optRGTTLCCGROUP"), i),
                                               {90, 255 + 270 * i, 2200, 255}, QString::fromLatin1(design[i]),
                                               frmTLCCGROUP);
        connect(optRGTTLCCGROUP[size_t(i)], &QRadioButton::clicked, this, [this] {
            // Clicks count only once Report_Load has finished; until then the settings and names
            // are still being put in place.
            if (!formLoaded_) return;
            SetTargetGroup();
            cmdBegin->setFocus();
        });
        onKeyPress(optRGTTLCCGROUP[size_t(i)], [](int& k) { k = qvFilterKey(k, false, false); });
    }
    ckbRGTWSSOPT1 = addCheckBox(QStringLiteral("ckbRGTWSSOPT1"), {225, 1440, 2600, 285},
                                QStringLiteral("Print Category Codes?"));
    ckbRGTWSSOPT2 = addCheckBox(QStringLiteral("ckbRGTWSSOPT2"), {3000, 1440, 2800, 285},
                                QStringLiteral("Print Subcategory Codes?"));
    // Both check boxes are saved at the click, unlike the cost code group, which waits for
    // SaveSettings.
    connect(ckbRGTWSSOPT1, &QCheckBox::clicked, this,
            [this] { saveSetting("RGTWSSOPT1", Value::integer(std::int16_t(ckbRGTWSSOPT1->value()))); });
    connect(ckbRGTWSSOPT2, &QCheckBox::clicked, this,
            [this] { saveSetting("RGTWSSOPT2", Value::integer(std::int16_t(ckbRGTWSSOPT2->value()))); });
    addLabel(QStringLiteral("Label1"), {225, 1830, 900, 255}, QStringLiteral("Remarks:"));
    txtREMARKS = addTextBox(QStringLiteral("txtREMARKS"), {1140, 1800, 8600, 300}, 120);
    txtREMARKS->setToolTip(QStringLiteral("Text entered here will be printed on every page."));
    for (QWidget* w : std::initializer_list<QWidget*>{ckbRGTWSSOPT1, ckbRGTWSSOPT2, txtREMARKS})
        onKeyPress(w, [](int& k) { k = qvFilterKey(k, false, false); });
    // Report_Load fills the box with blanks, so selecting everything on entry lets typed text
    // replace them instead of landing among them.
    onGotFocus(txtREMARKS, [this] { qvSelectAll(txtREMARKS); });
    addFixedByRun({optRGTTLCCGROUP[0], optRGTTLCCGROUP[1], optRGTTLCCGROUP[2], txtREMARKS});
    cmdTarget = addButton(QStringLiteral("cmdTarget"), {225, 2220, 2800, 375},
                          QStringLiteral("&Target List of Cost Codes"));
    connect(cmdTarget, &QPushButton::clicked, this, [this] { cmdTarget_Click(); });
    addLabel(QStringLiteral("lblNote"), {3200, 2280, 6000, 255},
             QStringLiteral("Note: This Report Processes Reimbursible Cost Codes Only"));
    ProgressBar1 = addProgressBar(QStringLiteral("ProgressBar1"), {270, 7380, 4605, 255});
    addReportControls({270, 2700, 9480, 4560}, {270, 7740, 4605, 255}, {7965, 7740, 885, 375}, {8955, 7740, 795, 375});
    setProgressBar(ProgressBar1);
    setTabOrder({bwCoJobSinglePE1, optRGTTLCCGROUP[0], optRGTTLCCGROUP[1], optRGTTLCCGROUP[2], ckbRGTWSSOPT1,
                 ckbRGTWSSOPT2, txtREMARKS, cmdTarget, cmdBegin, CmdExit});
}

// The caption needs strMode, so the constructor can only set the plain title. formLoaded_ is set
// last because it releases the click handlers of the group options.
void frmRGTWSS02::Report_Load()
{
    setCaption(kDesign + QStringLiteral(" - ") +
               (strMode == QLatin1String("I") ? QStringLiteral("Internal") : QStringLiteral("Client")));
    // Decides whether PrintCostCodeWeek prints the hourly rate or a blank in its place.
    rateVisible_ = qvOK2Access(QStringLiteral("CWLVR"), strUSERNAME, false);
    TimeSheetWindow::Report_Load();
    txtREMARKS->setText(QString(120, QLatin1Char(' ')));
    formLoaded_ = true;
}

// A stored check box value other than 1 counts as unchecked. A stored group outside 0 to 2 leaves
// no option chosen, and SetTargetGroup then keeps the group it had.
void frmRGTWSS02::ReadSettings()
{
    TimeSheetWindow::ReadSettings();
    ckbRGTWSSOPT1->setValue(setting("RGTWSSOPT1").toInteger() == 1 ? 1 : 0);
    ckbRGTWSSOPT2->setValue(setting("RGTWSSOPT2").toInteger() == 1 ? 1 : 0);
    const int group = setting("RGTTLCCGROUP").toInteger();
    for (int i = 0; i < 3; ++i) optRGTTLCCGROUP[size_t(i)]->setValue(i == group);
}

// Saves the index SetTargetGroup last recorded, not the state of the buttons themselves.
void frmRGTWSS02::SaveSettings() { saveSetting("RGTTLCCGROUP", Value::integer(std::int16_t(groupIndex_))); }

void frmRGTWSS02::Report_AfterResize() { cmdTarget->hide(); }

// The qualified call goes straight to SummaryWindow, so an override in TimeSheetWindow, if there
// is one, does not run for this window.
bool frmRGTWSS02::Report_Validate() { return SummaryWindow::Report_Validate(); }

// Copies the selection into the fields that later key the target list and the usage lines. It
// refuses nothing itself.
bool frmRGTWSS02::CheckSelection()
{
    intRptCONO = bwCoJobSinglePE1->SelectedCONO();
    strRptJOBNO = bwCoJobSinglePE1->SelectedJOBNO();
    intPETAG = bwCoJobSinglePE1->SelectedPETAG();
    return true;
}

void frmRGTWSS02::ShowCoJobNames()
{
    // Defaults go in first, so a job that is not found leaves generic group names and "(empty)"
    // captions rather than those of the job shown before.
    groupNames_ = {QStringLiteral("Group A Cost Code"), QStringLiteral("Group B Cost Code"),
                   QStringLiteral("Group C Cost Code")};
    for (OptionButton* o : optRGTTLCCGROUP) o->setCaption(QStringLiteral("(empty)"));
    const JobFound found = readNames(QStringLiteral(" "), QStringLiteral("Cannot Find Job Number."));
    if (!found.company) strRptJOBNAME = QStringLiteral(" ");
    if (found.job) {
        groupNames_ = {jobText("CCNAMEA"), jobText("CCNAMEB"), jobText("CCNAMEC")};
        // A blank group name shows as "(empty)" on the button only; groupNames_ keeps the blank,
        // and that is what the page heading prints.
        for (size_t i = 0; i < 3; ++i)
            optRGTTLCCGROUP[i]->setCaption(qvIsNotBlank(groupNames_[i]) ? groupNames_[i].trimmed()
                                                                        : QStringLiteral("(empty)"));
    }
    // Has to follow the names, because it copies the chosen group's name into groupName_ for the
    // heading.
    SetTargetGroup();
    BuildPEWeek();
}

// Turns the chosen option into the index that is saved, the letter that completes the field name
// COSTCODEA, COSTCODEB or COSTCODEC, and the name for the heading. With no option chosen, all
// three stay as they were.
void frmRGTWSS02::SetTargetGroup()
{
    static const char* const letters[3] = {"A", "B", "C"};
    for (int i = 0; i < 3; ++i) {
        if (!optRGTTLCCGROUP[size_t(i)]->value()) continue;
        groupIndex_ = i;
        groupLetter_ = QString::fromLatin1(letters[i]);
        groupName_ = groupNames_[size_t(i)];
    }
}

// The list belongs to a job, so both the job and the period must be valid before it opens;
// otherwise the focus goes back to the selector.
void frmRGTWSS02::cmdTarget_Click()
{
    if (!(bwCoJobSinglePE1->CoJobValid() && bwCoJobSinglePE1->PEValid())) {
        MsgBox(QStringLiteral("Cannot Display List. Invalid Company/Job Number or Period Ending Detected."), vbCritical,
               QStringLiteral("Error Detected"));
        bwCoJobSinglePE1->setFocus();
        return;
    }
    openTargetList(groupLetter_);
}

// The result is false when the run was stopped on the way, for instance by a failed clearing of
// the buffer or by the user's answer to a missing rate. A job without a target list prints nothing
// and leaves bolContinue as it was.
bool frmRGTWSS02::RunSheet()
{
    bwCoJobSinglePE1->setActive(false);
    cmdTarget->hide();
    PrintTargetList();
    return bolContinue;
}

void frmRGTWSS02::PrintTargetList()
{
    pageStarted_ = false;
    // Set once for the whole run: FillWeekBuffer hands the three cost code lists to the
    // reimbursable test and seeks equipment, categories and subcategories by tag.
    rsCCALIST.setIndex(QStringLiteral("CCALIST"));
    rsCCBLIST.setIndex(QStringLiteral("CCBLIST"));
    rsCCCLIST.setIndex(QStringLiteral("CCCLIST"));
    rsEQUIPMENT.setIndex(QStringLiteral("EQTAG"));
    rsCATCODES.setIndex(QStringLiteral("CATTAG"));
    rsSUBCATS.setIndex(QStringLiteral("SCTAG"));
    rt::db::Recordset list = dbMAIN.openRecordset(QStringLiteral("CVLTLCC"));
    // The same keys position the list and bound the walk, which ends at the first row of another
    // company or job.
    const KeyList keys{{Value::integer(intRptCONO), list[QStringLiteral("CONO")]},
                       {Value(strRptJOBNO), list[QStringLiteral("JOBNO")]}};
    if (qvIsBlank(qvSeek(list, QStringLiteral("CVLTLCC"), keys))) return;
    while (bolContinue && qvInbounds(list, keys)) {
        const bool archived = qvNullCheck(list[QStringLiteral("ARCHIVED")]).toBool();
        const bool printMe = qvNullCheck(list[QStringLiteral("PRINTME")]).toBool();
        if (!archived && printMe) {
            newPage_ = true;
            targetCode_ = qvNullCheck(list[QStringLiteral("COSTCODE")]).toString();
            targetDesc_ = qvNullCheck(list[QStringLiteral("Desc")]).toString();
            lineCount_ = 0;
            rt::db::Recordset buf = dbUSER.openRecordset(QStringLiteral("RGTWSSBUFFER"));
            // The buffer must be empty for each code, since FillWeekBuffer adds hours to rows it
            // finds there; rows left from the previous code would be counted into this one.
            if (!qvZap(strUSERPATH, QStringLiteral("CVLUSER.mdb"), buf)) bolContinue = false;
            if (bolContinue) {
                FillWeekBuffer();
                // Checked again because FillWeekBuffer may have stopped the run halfway, and a
                // partly gathered week is not to be printed.
                if (bolContinue) PrintCostCodeWeek();
            }
        }
        list.moveNext();
        if (!nextRow()) break;
    }
}

// Walks all usage lines of the period, company and job once per target code and sums the matching
// ones into a row per equipment, category, subcategory and rate code. A piece used under two rate
// codes in the week thus gets two rows, each with its own rate. Without any usage lines the buffer
// stays empty, which PrintCostCodeWeek reports on the page.
void frmRGTWSS02::FillWeekBuffer()
{
    // No frame: the user's own work table (CVLUSER.mdb), which no other user shares.
    rt::db::Recordset buf = dbUSER.openRecordset(QStringLiteral("RGTWSSBUFFER"));
    buf.setIndex(QStringLiteral("RGTWSSBUFFER"));
    const KeyList keys{{Value::integer(intPETAG), rsETLIST[QStringLiteral("PETAG")]},
                       {Value::integer(intRptCONO), rsETLIST[QStringLiteral("CONO")]},
                       {Value(strRptJOBNO), rsETLIST[QStringLiteral("JOBNO")]}};
    if (qvIsBlank(qvSeek(rsETLIST, QStringLiteral("ETLIST"), keys))) return;
    const QString groupField = QStringLiteral("COSTCODE") + groupLetter_;
    const bool inHouse = strMode == QLatin1String("I");
    auto et = [this](const QString& f) { return qvNullCheck(rsETLIST[f]); };
    while (bolContinue && qvInbounds(rsETLIST, keys)) {
        const QString a = et(QStringLiteral("COSTCODEA")).toString();
        const QString b = et(QStringLiteral("COSTCODEB")).toString();
        const QString c = et(QStringLiteral("COSTCODEC")).toString();
        // Only the chosen group's code is matched against the target, but the codes of all three
        // groups go into the reimbursable test, so a non-reimbursable code in another group also
        // drops the line.
        if (et(groupField).toString() == targetCode_ &&
            !cvlIsAnyNonReimbursable(intRptCONO, strRptJOBNO, rsCCALIST, rsCCBLIST, rsCCCLIST, a, b, c)) {
            const std::int32_t eqTag = et(QStringLiteral("EQTAG")).toLong();
            const std::int16_t catTag = et(QStringLiteral("CATTAG")).toInteger();
            const std::int16_t scTag = et(QStringLiteral("SCTAG")).toInteger();
            const QString rateCode = et(QStringLiteral("RATECODE")).toString();
            const float hoursOfLine = float(et(QStringLiteral("ET")).toDouble());
            const QString date = et(QStringLiteral("LDATE")).toString();
            const double rate = cvlRGTFindHourlyRate(rsSUBCATS, rsSCRATES, rsSCRDETAIL, scTag, rateCode, date, inHouse,
                                                     false);
            // Quitting clears bolContinue, which also keeps PrintTargetList from printing this
            // code or going on to the next.
            if (rate == kRateQuit) {
                bolContinue = false;
                break;
            }
            // A missing rate the user went on past prices the line at 0, never at the answer's marker.
            const float hourly = rate == kRateGoOn ? 0.f : float(rate);
            // Stays -1 when the date is none of the week's seven keys. Such a line can still
            // create its row, but its hours are not added.
            int day = -1;
            for (int i = 0; i < 7; ++i)
                if (strDAYKEY[size_t(i)] == date) day = i;
            const KeyList bufKeys{{Value::longValue(eqTag), buf[QStringLiteral("EQTAG")]},
                                  {Value::integer(catTag), buf[QStringLiteral("CATTAG")]},
                                  {Value::integer(scTag), buf[QStringLiteral("SCTAG")]},
                                  {Value(rateCode), buf[QStringLiteral("RATECODE")]}};
            // Day 0 gives D1ET and day 6 gives D7ET. For -1 the name would be D0ET, so it is used
            // only behind a check that day is not negative.
            const QString dayField = QStringLiteral("D%1ET").arg(day + 1);
            if (qvIsBlank(qvSeek(buf, QStringLiteral("RGTWSSBUFFER"), bufKeys))) {
                // Placeholders for codes and names not found: usage with a missing category,
                // subcategory or equipment record still prints, with question marks or, for the
                // equipment number, a blank.
                QString catCode = QStringLiteral("??????"), catName = qvRepeatStr(QStringLiteral("?"), 10);
                QString subCat = QStringLiteral("??????"), scName = qvRepeatStr(QStringLiteral("?"), 10);
                QString eqNo = QStringLiteral(" "), rname = qvRepeatStr(QStringLiteral("?"), 30);
                if (qvIsNotBlank(qvSeek(rsCATCODES, QStringLiteral("CATTAG"),
                                        {{Value::integer(catTag), rsCATCODES[QStringLiteral("CATTAG")]}}))) {
                    catCode = qvNullCheck(rsCATCODES[QStringLiteral("CATCODE")]).toString();
                    catName = qvNullCheck(rsCATCODES[QStringLiteral("CATNAME")]).toString();
                }
                // Sought anew although the rate lookup was given the same recordset, as that call
                // may have left it on another row.
                if (qvIsNotBlank(qvSeek(rsSUBCATS, QStringLiteral("SCTAG"),
                                        {{Value::integer(scTag), rsSUBCATS[QStringLiteral("SCTAG")]}}))) {
                    subCat = qvNullCheck(rsSUBCATS[QStringLiteral("SUBCAT")]).toString();
                    scName = qvNullCheck(rsSUBCATS[QStringLiteral("SCNAME")]).toString();
                }
                if (qvIsNotBlank(qvSeek(rsEQUIPMENT, QStringLiteral("EQTAG"),
                                        {{Value::longValue(eqTag), rsEQUIPMENT[QStringLiteral("EQTAG")]}}))) {
                    eqNo = qvNullCheck(rsEQUIPMENT[QStringLiteral("EQNO")]).toString();
                    rname = qvNullCheck(rsEQUIPMENT[QStringLiteral("RNAME")]).toString();
                }
                buf.addNew();
                buf[QStringLiteral("EQTAG")].setValue(Value::longValue(eqTag));
                buf[QStringLiteral("CATTAG")].setValue(Value::integer(catTag));
                buf[QStringLiteral("CATCODE")].setValue(catCode);
                buf[QStringLiteral("CATNAME")].setValue(catName);
                buf[QStringLiteral("SCTAG")].setValue(Value::integer(scTag));
                buf[QStringLiteral("EQNO")].setValue(eqNo);
                buf[QStringLiteral("RNAME")].setValue(rname);
                buf[QStringLiteral("SUBCAT")].setValue(subCat);
                buf[QStringLiteral("SCNAME")].setValue(scName);
                buf[QStringLiteral("RATECODE")].setValue(rateCode);
                buf[QStringLiteral("HOURLY")].setValue(Value::single(hourly));
                if (day >= 0) buf[dayField].setValue(Value::single(hoursOfLine));
                buf.update();
            } else if (day >= 0) {
                buf.edit();
                // Several lines of one day add up: 4.5 hours already in D3ET and a line of 3.5
                // make 8.
                buf[dayField].setValue(Value::single(float(qvNullCheck(buf[dayField]).toDouble()) + hoursOfLine));
                buf.update();
            }
        }
        rsETLIST.moveNext();
        if (!nextRow()) break;
    }
}

// ---- pages -------------------------------------------------------------------------------------------

void frmRGTWSS02::cells(int height, const QStringList& line1, const QStringList& line2, const QStringList& line3)
{
    // Draws one row of twelve boxes at lineTop_ without moving it; callers advance it themselves.
    // QStringList::value gives an empty string past the end of a list, so callers may pass short
    // or empty lists.
    auto& v = *VSPrinter;
    v.setBrushColor(rgb(255, 255, 255));
    v.setPenColor(rgb(0, 0, 0));
    v.setPenWidth(10);
    v.setFontName(QStringLiteral("Arial"));
    v.setFontSize(8);
    int x = kLeft;
    for (int c = 0; c < 12; ++c)
        x = qvPrintFourLineBox(v, x, lineTop_, kWidths[c], height, line1.value(c), line2.value(c), line3.value(c),
                               QString(), c != 1);
}

// Prints the buffer as pages of twelve lines, then the recap. Code totals are reset here and page
// totals in PrintPageHeading. With 15 rows, the twelfth sets newPage_, the thirteenth row's
// heading first closes page one with its totals, and page two gets three rows and nine blank lines
// before its own.
void frmRGTWSS02::PrintCostCodeWeek()
{
    const QString mode = strMode == QLatin1String("I") ? QStringLiteral("Internal") : QStringLiteral("Client");
    title_ = QStringLiteral("Weekly Summary Sheet - Equipment - ") + mode;
    const QString jobLine = QStringLiteral("Job Number: ") + strRptJOBNO.trimmed() + QStringLiteral(" - ") +
                            strRptJOBNAME.trimmed();
    codeLine_ = jobLine + QString(6, QLatin1Char(' ')) + groupName_.trimmed() + QStringLiteral(": ") +
                targetCode_.trimmed() + QStringLiteral(" - ") + targetDesc_.trimmed();
    periodLine_ = qvFormatPERange(strFEDATE.trimmed(), strFEDATE.trimmed(), false);
    codeHours_ = 0;
    codeAmount_ = 0;
    lineCount_ = 0;
    rt::db::Recordset buf = dbUSER.openRecordset(QStringLiteral("RGTWSSBUFFER"));
    // A second index on the same table: gathering seeks by the tags, while printing follows this
    // order.
    buf.setIndex(QStringLiteral("RGTWSSBUFEQNO"));
    if (buf.eof()) {
        if (newPage_) PrintPageHeading();
        // One text line and eleven blank ones fill the page to twelve. Blank lines do not set
        // pageHasLines_, so this page gets neither totals nor signature boxes.
        PrintBlankLine(QStringLiteral("No Items Found."));
        for (int i = 0; i < 11; ++i) PrintBlankLine(QString());
        PrintRecap();
        return;
    }
    buf.moveFirst();
    while (!buf.eof()) {
        if (newPage_) PrintPageHeading();
        Line line;
        auto f = [&](const char* n) { return qvNullCheck(buf[QString::fromLatin1(n)]); };
        for (int i = 0; i < 7; ++i) {
            // The temporary byte array behind constData() lives until the end of the full
            // expression, so the pointer is still valid while f uses it.
            line.days[i] = float(f(QStringLiteral("D%1ET").arg(i + 1).toLatin1().constData()).toDouble());
            line.total += line.days[i];
            daySums_[i] += line.days[i];
        }
        const float rate = float(f("HOURLY").toDouble());
        line.rateText = rateVisible_ ? qvFormatNonZero(Value::single(rate), QStringLiteral("###.000"), false)
                                     : QStringLiteral(" ");
        // Rounded to cents before it is summed, so the page and code totals are sums of the
        // printed amounts. In the default rounding mode nearbyint takes exact halves to the even
        // cent: 12.5 times 8.25 is 103.125 and becomes 103.12.
        line.amount = float(std::nearbyint(double(float(rate * line.total)) * 100) / 100);
        codeAmount_ += line.amount;
        pageAmount_ += line.amount;
        line.eqNo = f("EQNO").toString();
        line.name = f("RNAME").toString();
        line.catName = f("CATNAME").toString();
        line.scName = f("SCNAME").toString();
        line.subCat = f("SUBCAT").toString();
        line.rateCode = f("RATECODE").toString();
        PrintEquipmentLine(line);
        codeHours_ += line.total;
        // Only marks the page as full. The next heading is printed when another row follows, so
        // exactly twelve rows do not bring up an empty second page.
        if (++lineCount_ >= kLinesPerPage) newPage_ = true;
        buf.moveNext();
        if (!nextRow()) break;
    }
    if (lineCount_ < kLinesPerPage) {
        if (newPage_) PrintPageHeading();
        while (lineCount_ < kLinesPerPage) {
            PrintBlankLine(QString());
            ++lineCount_;
        }
    }
    // Closes the last page, whose totals no later heading of this code would print.
    if (pageHasLines_) PrintPageTotals();
    PrintRecap();
}

// The page before must be closed first, because its totals need the sums and lineTop_ that are
// reset further down. The first heading of a run skips NewPage and uses the page already open.
void frmRGTWSS02::PrintPageHeading()
{
    auto& v = *VSPrinter;
    if (pageStarted_) {
        if (pageHasLines_) PrintPageTotals();
        v.NewPage();
    }
    qvPrintFooter(v, QStringLiteral("Rigtally"), title_, true, true, true, 0);   // the page's own number
    printTitleLines({440, 840, 1260, 1620}, title_, codeLine_, periodLine_);
    v.setFontBold(false);
    v.setFontName(QStringLiteral("Arial"));
    v.setFontSize(8);
    v.setBrushColor(rgb(255, 255, 255));
    v.setPenColor(rgb(0, 0, 0));
    v.setPenWidth(10);
    int x = kLeft;
    x = qvPrintTwoLineHeader(v, x, 2040, 800, 440, QStringLiteral("Equip."), QStringLiteral("Number"), true);
    x = qvPrintTwoLineHeader(v, x, 2040, 5600, 440, QString(), QStringLiteral("Description"), false);
    x = qvPrintTwoLineHeader(v, x, 2040, 760, 440, QStringLiteral("Subcat."), QStringLiteral("R/C"), true);
    for (size_t i = 0; i < 7; ++i) x = qvPrintTwoLineHeader(v, x, 2040, 800, 440, strDAYNAME[i], strDAYDATE[i], true);
    x = qvPrintTwoLineHeader(v, x, 2040, 800, 440, QString(), QStringLiteral("Totals"), true);
    qvPrintTwoLineHeader(v, x, 2040, 1100, 440, QString(), QStringLiteral("Amount"), true);
    lblProcess->setCaption(QStringLiteral("Printing Page: ") + QString::number(v.CurrentPage()).rightJustified(4, u' '));
    // The heading boxes start at 2040 and are 440 high, so the first line joins them at 2480.
    lineTop_ = 2480;
    lineCount_ = 0;
    std::fill(std::begin(daySums_), std::end(daySums_), 0.f);
    pageAmount_ = 0;
    newPage_ = false;
    pageStarted_ = true;
}

// Fills three text lines per box. The first check box adds the category name under the equipment's
// name and the second adds the subcategory name below that; the subcategory code prints either
// way.
void frmRGTWSS02::PrintEquipmentLine(const Line& l)
{
    QStringList second{l.eqNo, ckbRGTWSSOPT1->value() == 1 ? l.catName : QString(), l.rateCode};
    for (float d : l.days) second << hours(d);
    second << hours(l.total) << qvFormatNonZero(Value::single(l.amount), QStringLiteral("####.00"), false);
    cells(600, {QString(), l.name, l.subCat}, second,
          {QString(), ckbRGTWSSOPT2->value() == 1 ? l.scName : QString(), l.rateText});
    lineTop_ += 600;
    pageHasLines_ = true;
}

void frmRGTWSS02::PrintBlankLine(const QString& text)
{
    cells(600, {QString(), text}, {}, {});
    lineTop_ += 600;
}

// Prints the totals line and, below it, the remarks and signature boxes. It relies on lineTop_
// standing just under the last line, and clears pageHasLines_ so that the same page is not
// totalled again by the next heading.
void frmRGTWSS02::PrintPageTotals()
{
    auto& v = *VSPrinter;
    QStringList second{QString(), QStringLiteral("Page Totals:"), QStringLiteral("ET:")};
    float week = 0;
    for (float d : daySums_) {
        second << hours(d);
        week += d;
    }
    second << hours(week) << qvFormatNumber(Value::single(pageAmount_), QStringLiteral("##,###.00"));
    cells(800, {}, second, {});
    const bool internal = strMode == QLatin1String("I");
    int top = lineTop_ + 800;
    v.setBrushColor(rgb(255, 255, 255));
    // Draws a box 440 high and writes its text, if any, 50 in from the left and 200 down.
    auto box = [&](int x1, int x2, int y, const QString& text) {
        v.DrawRectangle(x1, y, x2, y + 440);
        if (text.isEmpty()) return;
        v.setCurrentX(x1 + 50);
        v.setCurrentY(y + 200);
        v.Text(text);
    };
    // The boxes meet at 9360, the right edge of the second day column, and so line up with the
    // table above.
    box(600, 9360, top, QStringLiteral("Remarks: ") + txtREMARKS->text());
    box(9360, 15260, top, internal ? QStringLiteral("Foreman:") : QStringLiteral("Contractor:"));
    box(600, 9360, top + 440, QString());
    box(9360, 15260, top + 440, internal ? QStringLiteral("Superintendent:") : QStringLiteral("Client:"));
    pageHasLines_ = false;
}

// Prints the hours and amount of the whole cost code on a page of its own. pageStarted_ is set so
// that the heading of the next cost code begins a new page instead of printing over the recap.
void frmRGTWSS02::PrintRecap()
{
    pageStarted_ = true;
    const QString recapTitle = title_ + QStringLiteral(" - Recap");
    startRecapPage(recapTitle, codeLine_, periodLine_);
    lineTop_ = 3400;
    printRecapLine(lineTop_, QStringLiteral("Total ET Hours: "),
                   qvFormatNonZero(Value::single(codeHours_), QStringLiteral("###,###.0"), false));
    printRecapLine(lineTop_, QStringLiteral("Total Amount: "),
                   qvFormatNonZero(Value(codeAmount_), QStringLiteral("#,###,###.00"), false));
}
