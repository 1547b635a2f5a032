/*
 * Supplies the controls, field checks, look-ups and crew compilation that time-sheet windows
 * share, and builds the daily window from them. Leaving a selector or ticking All Jobs takes the
 * selection into the window state, and ShowCoJobNames then looks up company and job and hands on
 * to AfterNames. Moving between the numbered fields checks the field just left; bolContinue
 * carries the verdict, and Begin goes no further while it is false. Crews come either from the
 * equipment master or from the usage lines, which compileUsageCrews reduces to piece and crew
 * pairs in a user work table that usageCrewRows reads back. Long loops let the window system in,
 * so they look at bolContinue after each turn and stop when a handler has cleared it.
 */
#include "reports/frame/timesheetwindow.h"

#include "core/qvdate.h"
#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "core/qvkeys.h"
#include "core/qvzap.h"
#include "core/utilitywrite.h"
#include "core/readscope.h"
#include "platform/db/error.h"
#include "platform/db/paths.h"
#include "platform/ui/controls.h"
#include "platform/report/reportcontrol.h"
#include "platform/ui/seams.h"
#include "print/qvprint.h"
#include "search/finders.h"
#include "search/periodselectors.h"
#include "search/selectors.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <utility>
#include <vector>

using namespace rt::ui;
using rt::db::Value;

namespace {
const QString kNoTime = QStringLiteral("Cannot Find Any Time for Above Company/Job/Date");
const QString kCompiling = QStringLiteral("One Moment, Compiling Crew List...");
// Work table in the user's database: compileUsageCrews empties and fills it, both usageCrewRows
// read it. The name also serves as the claim's key together with the user's path.
const QString kBuffer = QStringLiteral("RGTDTSBUFF1");
}   // namespace

TimeSheetWindow::TimeSheetWindow(const QString& name, const QString& workTable, QWidget* parent)
    : SummaryWindow(name, workTable, parent)
{
}

QString TimeSheetWindow::crewText(std::int16_t crew)
{
    // Crew 0 is a real crew and is spelled out here instead of being left to the padding routine.
    // Other crews lose their padding blanks.
    return crew == 0 ? QStringLiteral("0") : qvPadInt(crew, 4).trimmed();
}

// A crew is a code: the whole number its text begins with ("12A" is crew 12).
std::int16_t TimeSheetWindow::crewOfText(const QString& text)
{
    const double v = std::nearbyint(qvVal(text));
    // The limits are applied while the value is still a double, because converting one outside the
    // 16-bit range is undefined in C++. A text of 99999 gives 32767.
    if (v > 32767) return 32767;
    if (v < -32768) return -32768;
    return std::int16_t(v);
}

namespace {
// A crew field shows `text`; an unchanged text is left alone, so that what the user's entry into
// the field selected stays selected.
void showCrew(TextBox* field, const QString& text)
{
    if (field->text() != text) field->setText(text);
}
}   // namespace

// ---- building ------------------------------------------------------------------------------------

void TimeSheetWindow::printTitleLines(const std::array<int, 4>& tops, const QString& title, const QString& third,
                                      const QString& fourth)
{
    // Company name in 18 bold, title in 16 bold, then two plain lines of 14, each at its own
    // height from `tops`. X and Y are set again for every line because printing a text moves the
    // current position.
    auto& v = *VSPrinter;
    v.setTextAlign(rt::report::taCenterTop);
    const std::pair<int, bool> styles[] = {{18, true}, {16, true}, {14, false}, {14, false}};
    const QString texts[] = {strRptCONAME.trimmed(), title, third, fourth};
    for (int i = 0; i < 4; ++i) {
        v.setFontName(QStringLiteral("Times New Roman"));
        v.setFontSize(styles[i].first);
        v.setFontBold(styles[i].second);
        v.setCurrentX(v.MarginLeft());
        v.setCurrentY(tops[size_t(i)]);
        v.Text(texts[i]);
    }
    // Centring stays in force on the printer until changed, so it is put back for whatever prints
    // next.
    v.setTextAlign(rt::report::taLeftTop);
}

void TimeSheetWindow::startRecapPage(const QString& title, const QString& third, const QString& fourth)
{
    auto& v = *VSPrinter;
    v.NewPage();
    qvPrintFooter(v, QStringLiteral("Rigtally"), title, true, true, true, 0);   // numbered on from the sheets
    printTitleLines({540, 1140, 1740, 2340}, title, third, fourth);
    // printTitleLines leaves Times New Roman behind; the body of the recap page starts in plain
    // Arial 14.
    v.setFontBold(false);
    v.setFontName(QStringLiteral("Arial"));
    v.setFontSize(14);
}

void TimeSheetWindow::printRecapLine(int& top, const QString& label, const QString& value)
{
    // The label cell begins at 4000 and is 3400 wide, so the value cell begins at 7400. `top`
    // belongs to the caller and moves down one row of 400 per call: a first line at 3000 leaves
    // 3400 for the next.
    auto& v = *VSPrinter;
    qvPrintAlignedHeader(v, top, 4000, 400, 3400, label, 14, QStringLiteral("R"));
    qvPrintDataCell(v, top, 4000 + 3400, 400, 5000, value, true, false, 14, false);
    top += 400;
}

void TimeSheetWindow::addPairSelectors(const Tw& place, const Tw& allJobsPlace)
{
    bwCoJobNumber1 = add<bwCoJobNumber>(QStringLiteral("bwCoJobNumber1"), place);
    // Both selectors take the same place on the window and takeAllJobs shows one of them at a
    // time, which is why the handlers below first test visibility.
    bwCoNumber1 = add<bwCoNumber>(QStringLiteral("bwCoNumber1"), {place.left, place.top, place.width, 600});
    bwCoNumber1->hide();
    ckbNoJob = addCheckBox(QStringLiteral("ckbNoJob"), allJobsPlace, QStringLiteral("Include &All Jobs?"));
    connect(ckbNoJob, &QCheckBox::clicked, this, [this] { takeAllJobs(); });
    addSelectionField(ckbNoJob, 4);
    for (bwCoNumber* s : {static_cast<bwCoNumber*>(bwCoJobNumber1), bwCoNumber1}) {
        onGotFocus(s, [this, s] {
            if (!s->isVisible()) return;
            // A selector can be worked only before a run. During or after one, the focus is sent
            // on to Exit so that the selection the sheet was printed from stays put.
            if (!bolRunning && !bolFinished) {
                s->setActive(true);
                return;
            }
            s->setActive(false);
            CmdExit->setFocus();
        });
        onLostFocus(s, [this, s] {
            if (!s->isVisible()) return;
            // Only a valid selection is taken; an invalid one leaves the previous company and job
            // in the window state. The names are looked up again only while the window is idle.
            if (s == bwCoNumber1) {
                if (bwCoNumber1->CoValid()) {
                    intRptCONO = bwCoNumber1->SelectedCONO();
                    if (!bolRunning && !bolFinished) ShowCoJobNames();
                }
            } else if (bwCoJobNumber1->CoJobValid()) {
                intRptCONO = bwCoJobNumber1->SelectedCONO();
                strRptJOBNO = bwCoJobNumber1->SelectedJOBNO();
                if (!bolRunning && !bolFinished) ShowCoJobNames();
            }
            s->setActive(false);
        });
    }
}

void TimeSheetWindow::takeAllJobs()
{
    bolALLJOBS = ckbNoJob->value() == 1;
    bwCoJobNumber1->setVisible(!bolALLJOBS);
    bwCoNumber1->setVisible(bolALLJOBS);
    // The handler can fire while the window is still being set up, before the tables can be read;
    // the names are then left to the load.
    if (isLoaded() || bolLoaded) ShowCoJobNames();
}

void TimeSheetWindow::addPeriodSelector(const Tw& place, bool onlyWhenBothValid)
{
    // Chooses between two ways of leaving the selector. When true, company, job and period are
    // taken together or not at all; when false, a valid pair and a valid period are taken
    // independently of each other.
    periodOnlyWhenBothValid_ = onlyWhenBothValid;
    bwCoJobSinglePE1 = add<bwCoJobSinglePE>(QStringLiteral("bwCoJobSinglePE1"), place);
    onGotFocus(bwCoJobSinglePE1, [this] {
        if (bwCoJobSinglePE1->isVisible()) bwCoJobSinglePE1->setActive(!bolRunning && !bolFinished);
    });
    onLostFocus(bwCoJobSinglePE1, [this] {
        auto* s = bwCoJobSinglePE1;
        if (!s->isVisible()) return;
        const bool idle = !bolRunning && !bolFinished;
        if (periodOnlyWhenBothValid_) {
            // Only a whole valid selection is taken, remembered and compiled.
            if (!(s->CoJobValid() && s->PEValid())) {
                s->setActive(false);
                return;
            }
            intRptCONO = s->SelectedCONO();
            strRptJOBNO = s->SelectedJOBNO();
            intPETAG = s->SelectedPETAG();
            s->setActive(false);
            if (!idle) return;
            saveCommonSettings();
            saveSetting("PETAG", Value::integer(intPETAG));
            ShowCoJobNames();
            return;
        }
        // A valid pair next to an invalid period updates company and job while intPETAG keeps its
        // earlier value, and the other way round.
        if (s->CoJobValid()) {
            intRptCONO = s->SelectedCONO();
            strRptJOBNO = s->SelectedJOBNO();
        }
        if (s->PEValid()) intPETAG = s->SelectedPETAG();
        s->setActive(false);
        if (!idle) return;
        // An unchanged selection is neither remembered nor looked up again.
        if (intRptCONO == savedCONO_ && strRptJOBNO == savedJOBNO_ && intPETAG == savedPETAG_) return;
        saveCommonSettings();
        saveSetting("PETAG", Value::integer(intPETAG));
        // Noted after the settings are written, so a failed write is tried again on the next
        // leave, and before ShowCoJobNames, which may replace strRptJOBNO by the table's text. The
        // next comparison is thus between one selector text and another.
        savedCONO_ = intRptCONO;
        savedJOBNO_ = strRptJOBNO;
        savedPETAG_ = intPETAG;
        ShowCoJobNames();
    });
}

void TimeSheetWindow::addCrewFields(int left, int top)
{
    addLabel(QStringLiteral("lblHFCREW"), {left, top + 30, 900, 255}, QStringLiteral("First Crew:"));
    txtFCREW = addTextBox(QStringLiteral("txtFCREW"), {left + 960, top, 600, 300}, 4);
    addLabel(QStringLiteral("lblHLCREW"), {left + 1800, top + 30, 900, 255}, QStringLiteral("Last Crew:"));
    txtLCREW = addTextBox(QStringLiteral("txtLCREW"), {left + 2760, top, 600, 300}, 4);
    lblHCrewList = addLabel(QStringLiteral("lblHCrewList"), {left, top + 420, 900, 255}, QStringLiteral("Crews:"));
    lblCREWLIST = addLabel(QStringLiteral("lblCREWLIST"), {left + 960, top + 420, 6000, 255});
    // Number 1 belongs to the target date and 4 to the All Jobs box; CheckField receives these
    // numbers, so they must stay distinct within a window.
    addSelectionField(txtFCREW, 2);
    addSelectionField(txtLCREW, 3);
    // The target date takes precedence as the field that tells whether the window is showing:
    // addTargetDate sets it unconditionally, so the two methods may be called in either order.
    if (!visibilityField_) visibilityField_ = txtFCREW;
}

void TimeSheetWindow::addSelectionField(QWidget* field, int number)
{
    fieldNumbers_[field] = number;
    onKeyPress(field, [](int& keyAscii) { keyAscii = qvFilterKey(keyAscii, false, false); });
    onGotFocus(field, [this, field, number] {
        if (number != 0) {
            // Entering another field checks the one left: from 2 to 3, CheckField(2) runs and 3 is
            // noted only if it passed. A check that sends the focus back to its own field arrives
            // here with the same number and is not repeated. Number 0 marks a field that takes no
            // part in the checks.
            if (intFIELDNO != number) CheckLastField();
            if (bolContinue) intFIELDNO = number;
        }
        if (auto* t = qobject_cast<TextBox*>(field)) qvSelectAll(t);
    });
}

void TimeSheetWindow::addFixedByRun(std::initializer_list<QWidget*> controls)
{
    fixedByRun_.insert(fixedByRun_.end(), controls);
}

void TimeSheetWindow::addTargetDate(int left, int top)
{
    lblHDate = addLabel(QStringLiteral("lblHDate"), {left, top + 30, 1000, 255}, QStringLiteral("Target Date:"));
    txtTDATE = addTextBox(QStringLiteral("txtTDATE"), {left + 1080, top, 1200, 300}, 10);
    lblTextDate = addLabel(QStringLiteral("lblTextDate"), {left + 2400, top + 30, 4200, 255});
    addSelectionField(txtTDATE, 1);
    visibilityField_ = txtTDATE;
}

void TimeSheetWindow::showRememberedDate()
{
    // A remembered value that is not a date comes back blank; the date field and its long text are
    // then left as they are.
    strTDATE = qvCheckDate(strTDATE);
    if (qvIsBlank(strTDATE)) return;
    strTDATE = qvFormatDate(strTDATE, 0, 0);
    txtTDATE->setText(strTDATE);
    strTEXTDATE = qvFormatLongDate(strTDATE);
    lblTextDate->setCaption(strTEXTDATE);
}

bool TimeSheetWindow::CheckTargetDate()
{
    // Sets bolContinue both ways, so a date put right releases a Begin that an earlier refusal had
    // blocked. A valid date is rewritten in the field in the standard form and spelled out beside
    // it.
    bolContinue = true;
    strTDATE = txtTDATE->text().trimmed();
    if (qvIsBlank(strTDATE)) {
        MsgBox(QStringLiteral("Date is Empty."), vbCritical, QStringLiteral("Invalid Date"));
    } else if (qvIsNotBlank(qvCheckDate(strTDATE))) {
        txtTDATE->setText(qvFormatDate(strTDATE, 0, 0));
        strTEXTDATE = qvFormatLongDate(strTDATE);
        lblTextDate->setCaption(strTEXTDATE);
        return true;
    } else {
        MsgBox(QStringLiteral("Invalid Date Detected: ") + strTDATE, vbCritical, QStringLiteral("Invalid Date"));
    }
    // Reached by both refusals, the empty and the invalid date. The question marks replace the
    // long text of an earlier valid date, which would otherwise stand beside the wrong entry.
    lblTextDate->setCaption(qvRepeatStr(QStringLiteral("?"), 30));
    bolContinue = false;
    txtTDATE->setFocus();
    return false;
}

// ---- field checks ------------------------------------------------------------------------------------

void TimeSheetWindow::CheckField(int) { bolContinue = true; }

void TimeSheetWindow::CheckLastField()
{
    // While the window is not showing, focus changes are no sign of the user leaving a field, and
    // a check could put up a box.
    if (visibilityField_ && !visibilityField_->isVisible()) return;
    if (intFIELDNO != 0) CheckField(intFIELDNO);
    // The number is dropped after a pass, so a field is not checked twice for one visit. After a
    // refusal it stays, and the next focus change checks the same field again.
    if (bolContinue) intFIELDNO = 0;
}

// ---- load and Begin ----------------------------------------------------------------------------------

void TimeSheetWindow::Report_Load()
{
    if (ReadsPageStyle()) {
        auto wks = rt::db::Workspace::create(QStringLiteral("wksCVLSYS"));
        auto db = wks.openDatabase(rt::paths::join(strDATAPATH, QStringLiteral("CVLSYS.MDB")));
        auto rs = db.openRecordset(QStringLiteral("SYSSETTINGS"));
        // A missing settings row is an error, not a default: only a row whose style is 0 falls
        // back to style 1.
        if (rs.eof()) throw rt::db::Error(3021, QStringLiteral("No current record."));
        rs.moveFirst();
        intDTSSTYLE = qvNullCheck(rs[QStringLiteral("CWLDTSSTYLE")]).toInteger();
        if (intDTSSTYLE == 0) intDTSSTYLE = 1;
        // The recordset is let go before its database and workspace are closed under it.
        rs = rt::db::Recordset();
        db.close();
        wks.close();
    }
    strOrientation = QStringLiteral("L");
    if (txtFCREW) {
        txtFCREW->setText(QString(4, QLatin1Char(' ')));
        txtLCREW->setText(QString(4, QLatin1Char(' ')));
    }
    // The button is not a selection field, so the field the user was last in is checked here,
    // before the click reaches Report_Validate.
    if (cmdBegin) onGotFocus(cmdBegin, [this] {
        // Without this, a false left by a refused selection would make Report_Validate return at
        // its first line on the next Begin. The check that follows can still set it to false.
        if (beginResetsContinue_) bolContinue = true;
        CheckLastField();
    });
    // Comes last because the frame's load runs ReadSettings and ReadJob: the page style, the blank
    // crew fields and the focus handler are in place by then, and remembered values are not
    // overwritten by the blanks.
    SummaryWindow::Report_Load();
}

void TimeSheetWindow::ReadSettings()
{
    readCommonSettings();
    if (bwCoJobSinglePE1) {
        intPETAG = setting("PETAG").toInteger();
        // Starting point for the comparison on leaving the selector, so tabbing through it after
        // load neither saves nor compiles again.
        savedCONO_ = intRptCONO;
        savedJOBNO_ = strRptJOBNO;
        savedPETAG_ = intPETAG;
        bwCoJobSinglePE1->setDataPath(strDATAPATH);
        // The selector's look-ups of the values (company, job, period, each judged again at every
        // value) under one read lock of the site's main file, which they read through the window's
        // own; they show no box.
        ReadScope read(wksMAIN);
        bwCoJobSinglePE1->setSelectedCONO(intRptCONO);
        bwCoJobSinglePE1->setSelectedJOBNO(strRptJOBNO);
        bwCoJobSinglePE1->setSelectedPETAG(intPETAG);
    }
    if (bwCoJobNumber1) {
        // The company selector is filled even when hidden, so ticking All Jobs later shows the
        // remembered company.
        bwCoNumber1->setDataPath(strDATAPATH);
        bwCoNumber1->setSelectedCONO(intRptCONO);
        bwCoJobNumber1->setDataPath(strDATAPATH);
        {
            ReadScope read(wksMAIN);
            bwCoJobNumber1->setSelectedCONO(intRptCONO);
            bwCoJobNumber1->setSelectedJOBNO(strRptJOBNO);
        }
        // 1 stands for all jobs; other values mean one job. Flag and visibility are set here along
        // with the tick, without relying on the click handler.
        const bool all = setting("DTSOPT2").toInteger() == 1;
        ckbNoJob->setValue(all ? 1 : 0);
        bolALLJOBS = all;
        bwCoJobNumber1->setVisible(!all);
        bwCoNumber1->setVisible(all);
    }
}

bool TimeSheetWindow::SelectorValid()
{
    // A window has either the period selector or the company and job pair; the pair's pointers are
    // used only when the first is absent. selector() chooses in the same order, so the control
    // judged is the one that gets the focus.
    if (bwCoJobSinglePE1) return bwCoJobSinglePE1->CoJobValid() && bwCoJobSinglePE1->PEValid();
    return bolALLJOBS ? bwCoNumber1->CoValid() : bwCoJobNumber1->CoJobValid();
}

QWidget* TimeSheetWindow::selector() const
{
    if (bwCoJobSinglePE1) return bwCoJobSinglePE1;
    return bolALLJOBS ? static_cast<QWidget*>(bwCoNumber1) : bwCoJobNumber1;
}

QString TimeSheetWindow::Report_Choice() const
{
    QString choice = QStringLiteral("Company # ") + QString::number(intRptCONO);
    // With all jobs the job part is left out, and crews appear only when both fields are filled:
    // company 5, job 100, crews 1 to 4 reads "Company # 5, Job # 100, Crews 1 thru 4".
    if (!bolALLJOBS) choice += QStringLiteral(", Job # ") + strRptJOBNO.trimmed();
    if (txtFCREW && txtLCREW && qvIsNotBlank(txtFCREW->text()) && qvIsNotBlank(txtLCREW->text()))
        choice += QStringLiteral(", Crews ") + txtFCREW->text().trimmed() + QStringLiteral(" thru ") +
                  txtLCREW->text().trimmed();
    if (txtTDATE && qvIsNotBlank(strTDATE)) choice += QStringLiteral(", ") + strTDATE;
    return choice;
}

// The run reads the selection as it stands now, and yields between its rows.
void TimeSheetWindow::BeforeSheet()
{
    // The All Jobs box is among these fields when the window has one, so the selectors cannot be
    // swapped while rows are printing.
    for (const auto& [field, number] : fieldNumbers_) field->setEnabled(false);
    for (QWidget* w : fixedByRun_) w->setEnabled(false);
    selectionFixedByRun();
}

bool TimeSheetWindow::Report_Validate()
{
    // A field check that has just failed keeps Begin from doing anything.
    if (!bolContinue) return false;
    // The pair is judged here, with a message that depends on the All Jobs choice. With the period
    // selector the checks begin at CheckSelection.
    if (bwCoJobNumber1 && !SelectorValid()) {
        bolContinue = false;
        MsgBox(bolALLJOBS ? QStringLiteral("Invalid Company Number Detected. Cannot Print Report.")
                          : QStringLiteral("Invalid Company/Job Number Pair Detected. Cannot Print Report."),
               vbCritical, QStringLiteral("Error"));
        selector()->setFocus();
        return false;
    }
    if (!CheckSelection()) return false;
    SaveSettings();
    return true;
}

// ---- header texts ------------------------------------------------------------------------------------

void TimeSheetWindow::ShowCoJobNames()
{
    {
        // The header lookups under one read lock of the site's main file.
        ReadScope read(wksMAIN);
        // Ten blanks clear the captions of the previous selection, so they do not survive when the
        // company is not found.
        if (captionsFromCompany_) {
            strCOCSTEXT = QString(10, QLatin1Char(' '));
            strCLCSTEXT = QString(10, QLatin1Char(' '));
        }
        // qvSeek answers with a bookmark text, blank when no row matches; on success the recordset
        // stands on the row and the fields below are read from it.
        const bool company = qvIsNotBlank(
            qvSeek(rsCOLIST, QStringLiteral("CONO"), {{Value::integer(intRptCONO), rsCOLIST[QStringLiteral("CONO")]}}));
        if (!company) {
            strRptCONAME = companyNotFound_;
            strRptJOBNAME = QStringLiteral(" ");
        } else {
            strRptCONAME = qvNullCheck(rsCOLIST[QStringLiteral("CONAME")]).toString();
            strRptJOBNAME = QStringLiteral(" ");
            if (captionsFromCompany_) {
                strCOCSTEXT = qvNullCheck(rsCOLIST[QStringLiteral("COCSTEXT")]).toString();
                strCLCSTEXT = qvNullCheck(rsCOLIST[QStringLiteral("CLCSTEXT")]).toString();
            }
            // With all jobs the job is normally not looked up and its name stays blank; the flag
            // is for windows that want it looked up all the same.
            if (lookJobWithAllJobs_ || !bolALLJOBS) {
                const bool job = qvIsNotBlank(qvSeek(rsJOBLIST, QStringLiteral("JOBLIST"),
                                                     {{Value::integer(intRptCONO), rsJOBLIST[QStringLiteral("CONO")]},
                                                      {Value(strRptJOBNO), rsJOBLIST[QStringLiteral("JOBNO")]}}));
                if (!job) {
                    // The default message ends with the number asked for, so it must be built
                    // before strRptJOBNO is blanked further down.
                    strRptJOBNAME = jobNotFound_.isEmpty() ? QStringLiteral("Cannot Find Job Number ") + strRptJOBNO
                                                           : jobNotFound_;
                    if (blankCaptionsWhenNoJob_) {
                        strCOCSTEXT = QStringLiteral(" ");
                        strCLCSTEXT = QStringLiteral(" ");
                    }
                    if (blankJobWhenNotFound_) {
                        strRptJOBNO = QStringLiteral("  ");
                        strCOCSTEXT = QStringLiteral(" ");
                        strCLCSTEXT = QStringLiteral(" ");
                    }
                } else {
                    // The job's own captions replace the company's, and the job number is taken as
                    // the table holds it.
                    strRptJOBNAME = jobText("JOBNAME");
                    strRptJOBNO = jobText("JOBNO");
                    strCOCSTEXT = jobText("COCSTEXT");
                    strCLCSTEXT = jobText("CLCSTEXT");
                    takeGroups();
                }
            }
        }
    }
    // Called after the read lock's block has ended, so whatever a window does here does not hold
    // up the site's main file.
    AfterNames();
}

// ---- crews of the equipment master -------------------------------------------------------------------

bool TimeSheetWindow::EquipmentInCoJob()
{
    // The same keys as the seek in ListEquipmentCrews: company alone with all jobs, company and
    // job otherwise. If the two differed, the walk would end too early or run into another job.
    KeyList keys{{Value::integer(intRptCONO), rsEQUIPMENT[QStringLiteral("CONO")]}};
    if (!bolALLJOBS) keys.append({Value(strRptJOBNO), rsEQUIPMENT[QStringLiteral("JOBNO")]});
    return qvInbounds(rsEQUIPMENT, keys);
}

bool TimeSheetWindow::EquipmentInCrew(std::int16_t crew)
{
    // The bounds are tested first so that CREW is not read from a row outside the selection or
    // past the end of the table.
    if (!EquipmentInCoJob()) return false;
    return qvNullCheck(rsEQUIPMENT[QStringLiteral("CREW")]).toInteger() == crew;
}

void TimeSheetWindow::ListEquipmentCrews()
{
    strCREWLIST.clear();
    bolContinue = true;
    // Either index brings the rows of one crew together within the selection, which the walk below
    // relies on to list a crew once. The company index serves all jobs, the other one a single
    // job.
    const QString index = bolALLJOBS ? QStringLiteral("EQCOCREW") : QStringLiteral("EQCREW");
    KeyList keys{{Value::integer(intRptCONO), rsEQUIPMENT[QStringLiteral("CONO")]}};
    if (!bolALLJOBS) keys.append({Value(strRptJOBNO), rsEQUIPMENT[QStringLiteral("JOBNO")]});
    const QString found = qvSeek(rsEQUIPMENT, index, keys);
    if (qvIsNotBlank(found)) {
        qvGoToBookmark(rsEQUIPMENT, found);
        showCrew(txtFCREW, crewText(qvNullCheck(rsEQUIPMENT[QStringLiteral("CREW")]).toInteger()));
        bool going = true;
        while (going && EquipmentInCoJob()) {
            const std::int16_t crew = qvNullCheck(rsEQUIPMENT[QStringLiteral("CREW")]).toInteger();
            strCREWLIST += crewText(crew) + QStringLiteral(", ");
            // Overwritten at each new crew, so the last one reached remains.
            showCrew(txtLCREW, crewText(crew));
            // Skips the rest of this crew's rows. Each move gives the window system a turn, and a
            // handler that clears bolContinue there ends both loops.
            while (EquipmentInCrew(crew)) {
                rsEQUIPMENT.moveNext();
                doEvents();
                if (!bolContinue) {
                    going = false;
                    break;
                }
            }
        }
    }
    strCREWLIST = strCREWLIST.trimmed();
    // Takes off the comma left after the trim: crews 1, 1 and 3 build "1, 3, ", trimmed to "1, 3,"
    // and cut to "1, 3".
    if (strCREWLIST.size() > 1) strCREWLIST.chop(1);
    lblCREWLIST->setCaption(strCREWLIST);
}

// ---- the week ----------------------------------------------------------------------------------------

void TimeSheetWindow::BuildPEWeek()
{
    // No period chosen yet: the dates and the week stay as they were.
    if (intPETAG == 0) return;
    const bool found = qvIsNotBlank(
        qvSeek(rsPELIST, QStringLiteral("PETAG"), {{Value::integer(intPETAG), rsPELIST[QStringLiteral("PETAG")]}}));
    if (!found) {
        // Ten blanks mark a period without a row; there is then no date from which to build a
        // week.
        strFEDATE = QString(10, QLatin1Char(' '));
        strPELDATE = QString(10, QLatin1Char(' '));
        return;
    }
    strFEDATE = qvNullCheck(rsPELIST[QStringLiteral("FEDATE")]).toString();
    strPELDATE = qvNullCheck(rsPELIST[QStringLiteral("LDATE")]).toString();
    week = cvlPeriodWeek(qvDateFromText(qvFormatDate(strFEDATE, 0, 0)));
    for (size_t i = 0; i < 7; ++i) {
        strDAYKEY[i] = week.key(int(i));
        const QString date = week.caption(int(i));
        // The caption mm/dd/yyyy is shortened to mm/dd/yy: the first six characters and the last
        // two of the year.
        strDAYDATE[i] = date.left(6) + date.mid(8, 2);
        strDAYNAME[i] = week.dayName(int(i));
    }
}

// ---- crews with usage --------------------------------------------------------------------------------

bool TimeSheetWindow::compileUsageCrews(const QString& dayKey, bool showCrews, bool blankWhenNone)
{
    // Reads the usage lines of the selection, keeps one entry per piece and crew, writes them to
    // the work table and, when `showCrews` is set, shows the crews found. False means that the
    // table was claimed elsewhere or could not be emptied. A compile stopped midway still answers
    // true, so a caller that cares must look at bolContinue.
    if (showCrews) {
        lblProcess->setCaption(kCompiling);
        lblProcess->show();
        lblCREWLIST->setCaption(QStringLiteral("  "));
    }
    bolContinue = true;
    QString list = kNoTime;
    // The table is this user's for all his windows: it is filled under the claim of one run.
    WorkTableClaim claim;
    // During a run the claim is already held by the frame, and asking again would be refused as a
    // second run. Otherwise the local claim covers this call.
    const bool mine = bolRunning || claim.claim(strUSERPATH, kBuffer);
    if (!mine) {
        if (showCrews) lblProcess->setCaption(QStringLiteral(" "));
        return false;
    }
    KeyList keys;
    // The pairs are gathered while the lines are read (letting the window system in), then written
    // in one transaction: one commit instead of one per row. The lines are read in batches, each
    // under one read lock of the usage files, and taken one by one afterwards, a turn of the
    // window system after each as before: a lock for every seek and move cost more than the reads.
    struct Pair {
        std::int32_t tag;
        std::int16_t crew, catTag, scTag;
        Value rate, date;
        std::pair<QString, QString> names;   // the piece's name and number
    };
    struct Line {
        bool isNew = false;   // of the day asked, and the first line of its pair
        Pair pair;
    };
    // A batch is read in a millisecond or two, within the time its read lock stands, and is then
    // taken line by line with the turns: a selection of the usual size is read under one lock.
    constexpr std::size_t kLinesPerLock = 1024;
    const CompiledSelection selection{intPETAG, intRptCONO, strRptJOBNO, bolALLJOBS, dayKey, 0};
    const bool sameSelection = lastCompile_.sameAs(selection);
    std::vector<Pair> pairs;
    // The first line of a piece and crew supplies its class, rate and date. Lines (101, crew 3),
    // (101, crew 3) and (101, crew 5) give two pairs.
    std::set<std::pair<std::int32_t, std::int16_t>> seen;
    std::vector<Line> batch;
    bool more = false;
    // The tables (opened at their first use), the piece's index, the seek and the first batch of
    // lines under one batch of reads; each later batch has its own.
    std::optional<ReadScope> read(std::in_place, wksCVLRGT);
    {
        // The piece look-ups inside the loop seek by tag, so this index must be current before the
        // first line is read.
        cvlUseIndex(rsEQUIPMENT, QStringLiteral("EQTAG"));
        keys = {{Value::integer(intPETAG), rsETLIST[QStringLiteral("PETAG")]},
                {Value::integer(intRptCONO), rsETLIST[QStringLiteral("CONO")]}};
        if (!bolALLJOBS) keys.append({Value(strRptJOBNO), rsETLIST[QStringLiteral("JOBNO")]});
        const QString first = qvSeek(rsETLIST, QStringLiteral("ETLIST"), keys);
        if (qvIsNotBlank(first)) {
            qvGoToBookmark(rsETLIST, first);
            more = true;
            // The same selection compiled again has about as many lines as the last time: they
            // are read in one run instead of in batches growing past its end.
            if (sameSelection) rsETLIST.readAhead(int(std::min<std::int64_t>(lastCompile_.lines + 1, 4096)));
        }
    }
    // The fields found once, not by name for every line.
    const rt::db::Field fLDATE = rsETLIST[QStringLiteral("LDATE")], fEQTAG = rsETLIST[QStringLiteral("EQTAG")],
                        fCREW = rsETLIST[QStringLiteral("CREW")], fCATTAG = rsETLIST[QStringLiteral("CATTAG")],
                        fSCTAG = rsETLIST[QStringLiteral("SCTAG")], fRATECODE = rsETLIST[QStringLiteral("RATECODE")],
                        fFDATE = rsETLIST[QStringLiteral("FDATE")];
    auto field = [](const rt::db::Field& f) { return qvNullCheck(f); };
    // Counts lines read, not pairs. The next compile of the same selection reads ahead this number
    // plus one: after 300 lines it asks for 301, the extra row being the one that shows the end.
    std::int64_t taken = 0;
    // qvInbounds of the selection's keys, the keys taken apart once.
    const bool anyLine = rsETLIST.recordCount() > 0;
    auto inSelection = [&] {
        // Field values exist only on a current row, so an empty table and both ends are ruled out
        // before the keys are compared.
        if (!anyLine || rsETLIST.bof() || rsETLIST.eof()) return false;
        for (const KeyPair& k : keys)
            if (k.given && !rt::db::keyEquals(k.key, qvNullCheck(k.field))) return false;
        return true;
    };
    while (more) {
        batch.clear();
        {
            if (!read) read.emplace(wksCVLRGT);
            // The size is tested first: when a batch is full, `more` keeps its true and the outer
            // loop goes on. It turns false only when a line falls outside the selection. With 2500
            // lines the batches are 1024, 1024 and 452.
            while (batch.size() < kLinesPerLock && (more = inSelection())) {
                Line line;
                // Called for each line of the selection, also those of other days, while the line
                // is the current row.
                KeepUsageLine();
                if (dayKey.isEmpty() || field(fLDATE).toString() == dayKey) {
                    line.pair.tag = field(fEQTAG).toLong();
                    line.pair.crew = field(fCREW).toInteger();
                    line.isNew = seen.insert({line.pair.tag, line.pair.crew}).second;
                    if (line.isNew) {
                        line.pair = {
                            line.pair.tag,    line.pair.crew, field(fCATTAG).toInteger(), field(fSCTAG).toInteger(),
                            field(fRATECODE), field(fFDATE)};
                        // The piece's name and number under the same read lock, before the write.
                        line.pair.names = cvlFindEQRNAMEAndNO(rsEQUIPMENT, line.pair.tag);
                        // noMatch tells about the latest seek, so it is read straight after the
                        // look-up of this piece.
                        KeepPiece(line.pair.tag, !rsEQUIPMENT.noMatch());
                    }
                }
                // Repeated lines and lines of other days go in too: they count towards the batch
                // size and get their turn of the window system below.
                batch.push_back(std::move(line));
                ++taken;
                rsETLIST.moveNext();
            }
            // The lock is given up before the turns begin, since a handler run by doEvents may
            // take any length of time.
            read.reset();
        }
        for (Line& line : batch) {
            if (line.isNew) pairs.push_back(std::move(line.pair));
            doEvents();
            // A stop drops the remaining lines, but the pairs gathered so far are still written
            // below.
            if (!bolContinue) {
                more = false;
                break;
            }
        }
    }
    // The table is emptied and filled in one transaction (one journal and one commit of the file
    // instead of two), with no turn of the window system inside; only a table that must be
    // re-created is emptied on its own first. Another window finds the table under the claim only.
    // Rows are only added to the table: no index needed.
    auto fill = [&](rt::db::Recordset& buf) {
        // The fields are looked up from the recordset passed in, because the two callers each open
        // their own.
        if (!pairs.empty()) {
            rt::db::Field fEQTAG = buf[QStringLiteral("EQTAG")], fCREW = buf[QStringLiteral("CREW")],
                          fRNAME = buf[QStringLiteral("RNAME")], fCATTAG = buf[QStringLiteral("CATTAG")],
                          fSCTAG = buf[QStringLiteral("SCTAG")], fRATECODE = buf[QStringLiteral("RATECODE")],
                          fFDATE = buf[QStringLiteral("FDATE")], fEQNO = buf[QStringLiteral("EQNO")];
            for (std::size_t i = 0; i < pairs.size(); ++i) {
                const Pair& p = pairs[i];
                buf.addNew();
                fEQTAG.setValue(Value::longValue(p.tag));
                fCREW.setValue(Value::integer(p.crew));
                fRNAME.setValue(p.names.first);
                fCATTAG.setValue(Value::integer(p.catTag));
                fSCTAG.setValue(Value::integer(p.scTag));
                fRATECODE.setValue(p.rate);
                fFDATE.setValue(p.date);
                fEQNO.setValue(p.names.second);
                buf.update();
            }
        }
    };
    bool rebuild = false;
    bool zapFailed = false;
    // A failure to empty the table is told here; any other goes on to the caller, as a fill's has.
    const rt::core::TellFailure tell{[&](const rt::db::Error& e) {
        if (!zapFailed) throw e;
        qvShowZapFailure(kBuffer, e);
    }};
    const rt::core::WriteOutcome filled = rt::core::runUtilityWrite(wksUSER, tell, [&] {
        rt::db::Recordset buf = dbUSER.openRecordset(kBuffer);
        try {
            // Rebuild means the table cannot be emptied inside a transaction. Nothing is filled
            // then, and the work is done in two steps further down.
            rebuild = qvZapInTransaction(strUSERPATH, dbUSER, buf) == ZapInTransaction::Rebuild;
        } catch (const rt::db::Error&) {
            zapFailed = true;
            throw;
        }
        if (rebuild) return false;
        fill(buf);
        return true;
    });
    if (filled == rt::core::WriteOutcome::Failed) return false;
    if (rebuild) {
        rt::db::Recordset buf = dbUSER.openRecordset(kBuffer);
        // Empties the table by itself; the fill that follows opens the table again, because the
        // recordset from before the re-creation no longer stands for it.
        if (!qvZap(strUSERPATH, QStringLiteral("CVLUSER.mdb"), buf)) return false;
        rt::core::runUtilityWrite(wksUSER, tell, [&] {
            buf = dbUSER.openRecordset(kBuffer);
            fill(buf);
            return true;
        });
    }
    // Only a complete pass gives a line count fit for the next read-ahead; after a stop the record
    // is cleared.
    if (bolContinue) {
        lastCompile_ = selection;
        lastCompile_.lines = taken;
    } else {
        lastCompile_ = {};
    }
    // A caller that only wants the table filled leaves here, with the crew fields, the list and
    // strCREWLIST untouched.
    if (!showCrews) return true;
    // The table holds the pairs just written (under the claim): their crews in the table's crew
    // order are shown one by one, a turn of the window system after each row as before.
    std::vector<std::int16_t> crews;
    crews.reserve(pairs.size());
    for (const Pair& p : pairs) crews.push_back(p.crew);
    std::sort(crews.begin(), crews.end());
    if (!crews.empty()) {
        std::int16_t last = crews.front();
        showCrew(txtFCREW, crewText(last));
        showCrew(txtLCREW, crewText(last));
        list = crewText(last);
        // The sorted crews repeat once per piece, so only a change of crew extends the list: 2, 2,
        // 5 shows first crew 2, last crew 5 and "2, 5".
        for (const std::int16_t crew : crews) {
            if (crew != last) {
                last = crew;
                showCrew(txtLCREW, crewText(crew));
                list += QStringLiteral(", ") + crewText(crew);
            }
            doEvents();
            if (!bolContinue) break;
        }
    } else if (blankWhenNone) {
        // Optional, because some callers want the crews already entered to stay when no time is
        // found. The list then reads as the no-time message set at the start.
        showCrew(txtFCREW, QString(4, QLatin1Char(' ')));
        showCrew(txtLCREW, QString(4, QLatin1Char(' ')));
    }
    strCREWLIST = list.trimmed();
    lblCREWLIST->setCaption(strCREWLIST);
    lblProcess->setCaption(QStringLiteral(" "));
    return true;
}

std::vector<TimeSheetWindow::CrewRow> TimeSheetWindow::usageCrewRows(std::int16_t crew)
{
    std::vector<CrewRow> rows;
    ReadScope read(wksUSER);
    rt::db::Recordset buf = dbUSER.openRecordset(kBuffer);
    // Relies on the table as compileUsageCrews left it, with the rows of one crew adjacent in this
    // index, so the walk can stop at the first row of another crew.
    const QString found = qvSeek(buf, QStringLiteral("RGTDTS1CREW"),
                                 {{Value::integer(crew), buf[QStringLiteral("CREW")]}});
    if (qvIsBlank(found)) return rows;
    qvGoToBookmark(buf, found);
    while (qvInbounds(buf, {{Value::integer(crew), buf[QStringLiteral("CREW")]}})) {
        rows.push_back({qvNullCheck(buf[QStringLiteral("EQTAG")]).toLong(), crew});
        buf.moveNext();
    }
    return rows;
}

std::map<std::int16_t, std::vector<TimeSheetWindow::CrewRow>> TimeSheetWindow::usageCrewRows(std::int16_t first,
                                                                                             std::int16_t last)
{
    // One pass over the index instead of a seek per crew. Crews without rows get no entry, so a
    // caller must not expect a key for each number in the range; a reversed range gives an empty
    // map.
    std::map<std::int16_t, std::vector<CrewRow>> rows;
    if (first > last) return rows;
    ReadScope read(wksUSER);
    rt::db::Recordset buf = dbUSER.openRecordset(kBuffer);
    buf.setIndex(QStringLiteral("RGTDTS1CREW"));
    buf.seek(QStringLiteral(">="), {Value::integer(first)});
    const rt::db::Field fCREW = buf[QStringLiteral("CREW")], fEQTAG = buf[QStringLiteral("EQTAG")];
    while (!buf.eof()) {
        const std::int16_t crew = qvNullCheck(fCREW).toInteger();
        // The index runs in crew order, so nothing wanted follows. For 2 to 5 over crews 1, 2, 4
        // and 7, the pass starts at 2, collects 2 and 4 and stops at 7.
        if (crew > last) break;
        rows[crew].push_back({qvNullCheck(fEQTAG).toLong(), crew});
        buf.moveNext();
    }
    return rows;
}

TimeSheetWindow::ClassTexts TimeSheetWindow::classTexts(std::int16_t catTag, std::int16_t scTag, bool trim)
{
    ClassTexts t;
    // Stands in for the name of a category or subcategory without a row, while its code is left
    // unset. The two are looked up independently, so one can be missing and the other filled.
    const QString missing = qvRepeatStr(QStringLiteral("?"), 30);
    auto text = [trim](rt::db::Recordset& rs, const char* f) {
        const QString s = qvNullCheck(rs[QString::fromLatin1(f)]).toString();
        return trim ? s.trimmed() : s;
    };
    if (qvIsNotBlank(qvSeek(rsCATCODES, QStringLiteral("CATTAG"),
                            {{Value::integer(catTag), rsCATCODES[QStringLiteral("CATTAG")]}}))) {
        t.catCode = text(rsCATCODES, "CATCODE");
        t.catName = text(rsCATCODES, "CATNAME");
    } else {
        t.catName = missing;
    }
    if (qvIsNotBlank(qvSeek(rsSUBCATS, QStringLiteral("SCTAG"),
                            {{Value::integer(scTag), rsSUBCATS[QStringLiteral("SCTAG")]}}))) {
        t.subCode = text(rsSUBCATS, "SUBCAT");
        t.subName = text(rsSUBCATS, "SCNAME");
    } else {
        t.subName = missing;
    }
    return t;
}

// ---- the daily time-sheet windows ------------------------------------------------------------------

DailyTimeSheetWindow::DailyTimeSheetWindow(const QString& name, const QString& workTable, const QString& caption,
                                           QWidget* parent)
    : TimeSheetWindow(name, workTable, parent)
{
    setCaption(caption);
    setClientSize(9990, 8100);
    addPairSelectors({225, 135, 7065, 900}, {7500, 180, 2300, 285});
    addTargetDate(225, 1140);
    addCrewFields(225, 1560);
    addReportControls({270, 2520, 9480, 4860}, {270, 7560, 4605, 255}, {7965, 7560, 885, 375}, {8955, 7560, 795, 375});
    setBeginResetsContinue(true);
    // Names controls made by the calls above, so it has to come after them.
    setTabOrder({bwCoJobNumber1, bwCoNumber1, txtTDATE, txtFCREW, txtLCREW, ckbNoJob, cmdBegin, CmdExit});
}

void DailyTimeSheetWindow::ReadSettings()
{
    // The shared part comes first: it restores company, job and the All Jobs choice, then the date
    // is added.
    TimeSheetWindow::ReadSettings();
    strTDATE = setting("TDATE").toString();
    showRememberedDate();
}

void DailyTimeSheetWindow::SaveSettings()
{
    // With all jobs only the company is written, so the job remembered from an earlier single-job
    // run stays for when the box is cleared.
    if (bolALLJOBS) {
        saveSetting("CONO", Value::integer(intRptCONO));
    } else {
        saveCommonSettings();
    }
    saveSetting("TDATE", Value(strTDATE));
    // Read back by TimeSheetWindow::ReadSettings, where 1 restores the All Jobs choice.
    saveSetting("DTSOPT2", Value::integer(std::int16_t(ckbNoJob->value())));
}
