/*
 * Gives report windows a selection of one company, job and period ending, with an optional choice
 * of a day in that period's week. ReadSettings restores the last selection and loads the headings;
 * later changes come through the selector's callback, which raises headingsDue_ for ReadJob to act
 * on. At Begin, CheckSelection settles the day, and RunSheet locks that choice before handing over
 * to RunPeriod. Frame1 is null in a window without day options, and the day code is skipped there.
 * The selector must be added before settings are read, since its pointer is used without a test.
 */
#include "reports/frame/singleperiodwindow.h"

#include "core/qvdate.h"
#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "core/qvkeys.h"
#include "core/readscope.h"
#include "platform/ui/controls.h"
#include "platform/ui/seams.h"
#include "platform/report/reportcontrol.h"
#include "print/qvprint.h"
#include "search/periodselectors.h"

using namespace rt::ui;
using rt::db::Value;

SinglePeriodWindow::SinglePeriodWindow(const QString& name, const QString& workTable, QWidget* parent)
    : SummaryWindow(name, workTable, parent)
{
}

void SinglePeriodWindow::addSelector(const Tw& place)
{
    bwCoJobSinglePE1 = add<bwCoJobSinglePE>(QStringLiteral("bwCoJobSinglePE1"), place);
    adoptSelector(bwCoJobSinglePE1, [this] {
        auto* s = bwCoJobSinglePE1;
        // Company and job are taken together or not at all, and the period separately, so an
        // invalid part leaves its last valid value in place.
        if (s->CoJobValid()) {
            intRptCONO = s->SelectedCONO();
            strRptJOBNO = s->SelectedJOBNO();
        }
        if (s->PEValid()) intRptPETAG = s->SelectedPETAG();
        // An unchanged selection is neither saved nor looked up again.
        headingsDue_ = !(strRptJOBNO == rememberedJOBNO_ && intRptCONO == rememberedCONO_ &&
                         intRptPETAG == rememberedPETAG_);
        if (!headingsDue_) return;
        saveCommonSettings();
        saveSetting("PETAG", Value::integer(intRptPETAG));
        // The remembered copies follow the save, so passing through the selector again without a
        // change stops at the test above.
        rememberedCONO_ = intRptCONO;
        rememberedJOBNO_ = strRptJOBNO;
        rememberedPETAG_ = intRptPETAG;
    });
}

// The report date lives either in a label or in a text box; the other pointer stays unset, and the
// methods that read or write the date test for that.
void SinglePeriodWindow::addDayOptions(DayKind kind, const char* settingKey, const Tw& place,
                                       const Tw& datePlace, bool dateInLabel)
{
    static const char* const kDesign[7] = {"Monday", "Tuesday", "Wednesday", "Thursday",
                                           "Friday", "Saturday", "Sunday"};
    daySetting_ = settingKey;
    dayKind_ = kind;
    Frame1 = addFrame(QStringLiteral("Frame1"), place,
                      kind == TargetDay ? QStringLiteral("Target Day") : QStringLiteral("Cut Off Day"));
    for (int i = 0; i < 7; ++i) {
        // The rows are 285 apart: the first option is at 255 and the seventh at 1965, ending at
        // 2190 inside the 2310 high frame that addCutOffControls asks for.
        const int top = 255 + i * 285;
        optDOW[size_t(i)] = addOption(arrayElementName(QStringLiteral("optDOW"), i), {90, top, 1170, 225},
                                      QString::fromLatin1(kDesign[i]), Frame1);
        lblDOWDATE[size_t(i)] = addLabel(arrayElementName(QStringLiteral("lblDOWDATE"), i), {1260, top, 1035, 225},
                                         QString(), Frame1);
        // The date is read from the label at the click and not captured now, because LoadHeadings
        // rewrites the labels for each period.
        connect(optDOW[size_t(i)], &QRadioButton::clicked, this,
                [this, i] { setReportDate(lblDOWDATE[size_t(i)]->caption()); });
        onKeyPress(optDOW[size_t(i)], [](int& keyAscii) { qvFilterKey(keyAscii, false, false); });
    }
    // Starts 990 left of the date and is 930 wide, which leaves a gap of 60 between them.
    lblHReportDate = addLabel(QStringLiteral("lblHReportDate"),
                              {datePlace.left - 990, datePlace.top + 30, 930, 255},
                              QStringLiteral("Report Date:"));
    if (dateInLabel) {
        lblReportDate = addLabel(QStringLiteral("lblReportDate"), datePlace);
    } else {
        txtReportDate = addTextBox(QStringLiteral("txtReportDate"), datePlace, 10);
        onKeyPress(txtReportDate, [](int& keyAscii) { qvFilterKey(keyAscii, false, false); });
        onGotFocus(txtReportDate, [this] { qvSelectAll(txtReportDate); });
    }
    // Only a target day is tested when Begin gets the focus; a cut off day is tested in
    // takeChosenDay.
    if (kind == TargetDay) onGotFocus(cmdBegin, [this] { cmdBegin_GotFocus(); });
}

void SinglePeriodWindow::addCutOffControls(const QString& caption, const char* settingKey)
{
    setCaption(caption);
    setClientSize(9990, 7560);
    addSelector({225, 135, 7065, 1200});
    addDayOptions(CutOffDay, settingKey, {7350, 120, 2415, 2310}, {1305, 2070, 1200, 300});
    addReportControls({270, 2490, 9480, 4410}, {270, 7020, 4605, 255}, {7965, 7065, 885, 375}, {8955, 7065, 795, 375});
    // Comes after the controls have been made, because the list takes their pointers as they are
    // now.
    setTabOrder({bwCoJobSinglePE1, optDOW[0], optDOW[1], optDOW[2], optDOW[3], optDOW[4], optDOW[5], optDOW[6],
                 txtReportDate, cmdBegin, CmdExit});
    // Read by Report_Load, so this method must be called before the window loads.
    landscape_ = true;
}

void SinglePeriodWindow::Report_Load()
{
    if (landscape_) strOrientation = QStringLiteral("L");
    SummaryWindow::Report_Load();
}

int SinglePeriodWindow::cutOffPageTop(const QString& title, const QString& reportDate)
{
    // The 300 comes on top of the 400 that printPageTop adds, so the returned position is 700
    // below where the last title line left the report control.
    return printPageTop(title, false,
                        {{600, 18, true, strRptCONAME.trimmed()},
                         {1100, 16, true, title},
                         {1600, 12, false, jobLine()},
                         {2000, 12, false, QStringLiteral("Period Ending: ") + strRptPEDate.trimmed()},
                         {2400, 12, false, QStringLiteral("Report Date: ") + reportDate}}) +
           300;
}

// The result is a position in the option group, 0 to 6, or -1 when no option is set. It is not a
// fixed weekday, since LoadHeadings renames the options to suit the period.
int SinglePeriodWindow::chosenDay() const
{
    for (int i = 0; i < 7; ++i)
        if (optDOW[size_t(i)]->value()) return i;
    return -1;
}

// The target day is tested as Begin is reached, and its date becomes the report date again.
void SinglePeriodWindow::cmdBegin_GotFocus()
{
    if (bolRunning || bolFinished) return;
    if (!typedDateIsDate(true)) return;
    const int day = chosenDay();
    if (day < 0) {
        MsgBox(QStringLiteral("You have not selected a Target Day\nCannot Print Report Until a Target Day is Selected."),
               vbCritical, QStringLiteral("Day of Week Undefined"));
        // Moves the focus off Begin to the first option, so that returning to Begin runs this test
        // again.
        optDOW[0]->setFocus();
        return;
    }
    setReportDate(lblDOWDATE[size_t(day)]->caption());
}

void SinglePeriodWindow::setReportDate(const QString& date)
{
    if (txtReportDate) txtReportDate->setText(date);
    if (lblReportDate) lblReportDate->setCaption(date);
}

QString SinglePeriodWindow::reportDate() const
{
    if (txtReportDate) return txtReportDate->text();
    return lblReportDate ? lblReportDate->caption() : QString();
}

bool SinglePeriodWindow::SelectorValid() { return bwCoJobSinglePE1->CoJobValid() && bwCoJobSinglePE1->PEValid(); }

QWidget* SinglePeriodWindow::selector() const { return bwCoJobSinglePE1; }

QString SinglePeriodWindow::invalidSelectionText() const
{
    return QStringLiteral("Errors Detected. Invalid Company #, Job # or Period Ending.");
}

void SinglePeriodWindow::ReadSettings()
{
    // The load's reads (the remembered values, the selector's judgements of them, the headings)
    // run under one read lock of each file; a box or a settings row written ends them.
    const ReadScope mainReads(wksMAIN);
    const ReadScope userReads(wksUSER);
    readCommonSettings();
    intRptPETAG = setting("PETAG").toInteger();
    // Set to what was just read, so leaving the selector unchanged after the load saves nothing.
    rememberedCONO_ = intRptCONO;
    rememberedJOBNO_ = strRptJOBNO;
    rememberedPETAG_ = intRptPETAG;
    bwCoJobSinglePE1->setDataPath(strDATAPATH);
    bwCoJobSinglePE1->setSelectedCONO(intRptCONO);
    bwCoJobSinglePE1->setSelectedJOBNO(strRptJOBNO);
    bwCoJobSinglePE1->setSelectedPETAG(intRptPETAG);
    if (Frame1) {
        intDayIndex = setting(daySetting_).toInteger();
        // Sets or clears all seven, so a stored index outside 0 to 6 leaves no day chosen. This
        // comes before ReadJob because LoadHeadings uses intDayIndex to fill in the report date.
        for (int i = 0; i < 7; ++i) optDOW[size_t(i)]->setValue(i == intDayIndex);
    }
    // The headings now, under the same locks; the frame's ReadJob after this finds them read.
    headingsDue_ = true;
    ReadJob();
}

void SinglePeriodWindow::ReadJob()
{
    // The flag is dropped after the load whether or not the records were found, so a missing
    // period is not sought again until the selection changes.
    if (headingsDue_) LoadHeadings();
    headingsDue_ = false;
}

void SinglePeriodWindow::LoadHeadings()
{
    if (!readNames(QStringLiteral("Company Not Found"), QStringLiteral("Cannot Find Job Number ") + strRptJOBNO).company)
        strRptJOBNAME = QStringLiteral(" ");
    // With no period chosen, the period date and the day labels keep what they showed before.
    if (intRptPETAG == 0) return;
    const bool found = qvIsNotBlank(
        qvSeek(rsPELIST, QStringLiteral("PETAG"), {{Value::integer(intRptPETAG), rsPELIST[QStringLiteral("PETAG")]}}));
    if (!found) {
        // An unknown period blanks its date and the day dates and turns the option captions into
        // question marks, so the days of an earlier period do not stay on show.
        strRptPEDate = QString(10, QLatin1Char(' '));
        if (Frame1)
            for (int i = 0; i < 7; ++i) {
                lblDOWDATE[size_t(i)]->setCaption(QStringLiteral(" "));
                optDOW[size_t(i)]->setCaption(QString(10, QLatin1Char('?')));
            }
        return;
    }
    strRptPEDate = qvNullCheck(rsPELIST[QStringLiteral("FEDATE")]).toString();
    if (!Frame1) return;
    // The stored period date is first turned into display text and then into a date, from which
    // the seven days of the week are worked out.
    week = cvlPeriodWeek(qvDateFromText(qvFormatDate(strRptPEDate, 0, 0)));
    for (int i = 0; i < 7; ++i) {
        // Each option names its own date's weekday, whatever day the period ends on.
        lblDOWDATE[size_t(i)]->setCaption(week.caption(i));
        strDayKey[size_t(i)] = week.key(i);
        // If no valid week came out of the date, the options keep their present captions.
        if (week.isValid()) optDOW[size_t(i)]->setCaption(week.dayName(i, true));
    }
    // Brings the report date into line with the remembered day; with no day remembered it is left
    // alone.
    if (intDayIndex >= 0 && intDayIndex <= 6) setReportDate(lblDOWDATE[size_t(intDayIndex)]->caption());
}

bool SinglePeriodWindow::typedDateIsDate(bool tell)
{
    if (!txtReportDate) return true;
    const QString typed = txtReportDate->text();
    // A blank date passes as valid, as does a window without the text box. Only text that
    // qvCheckDate turns down is refused, and tell decides whether the user gets a message.
    if (qvIsBlank(typed) || qvIsNotBlank(qvCheckDate(typed))) return true;
    if (!tell) return false;
    MsgBox(qvInvalidDateMessage(typed), vbCritical, QStringLiteral("Invalid Date"));
    txtReportDate->setFocus();
    return false;
}

bool SinglePeriodWindow::takeChosenDay()
{
    // A target day's date was judged as Begin was reached, and the box has told.
    if (!typedDateIsDate(dayKind_ == CutOffDay)) return false;
    intDayIndex = chosenDay();
    // A target day was refused as Begin was reached (the box has told), so a click that still
    // reaches Begin runs nothing.
    if (intDayIndex < 0 && dayKind_ == TargetDay) return false;
    // Only a cut off day can get here without a choice, so the message names that kind.
    if (intDayIndex < 0) {
        MsgBox(QStringLiteral("You have not selected a Cutoff Day\nCannot Print Report Until a Cutoff Day is Selected."),
               vbCritical, QStringLiteral("Day of Week Undefined"));
        return false;
    }
    // The date of the chosen day replaces whatever was typed, so the typed text is checked but
    // does not decide the report date.
    setReportDate(lblDOWDATE[size_t(intDayIndex)]->caption());
    // Saved only when every test has passed, so a refused Begin leaves the remembered day as it
    // was.
    saveSetting(daySetting_, Value::integer(std::int16_t(intDayIndex)));
    return true;
}

// A window without day options has nothing more to check.
bool SinglePeriodWindow::CheckSelection() { return Frame1 ? takeChosenDay() : true; }

bool SinglePeriodWindow::RunSheet()
{
    // The day choice stays as it was run for the rest of the window's life.
    if (Frame1) {
        // The controls are disabled but keep their values, so reportDate still returns the date
        // during the run.
        for (OptionButton* o : optDOW) o->setEnabled(false);
        if (txtReportDate) txtReportDate->setEnabled(false);
    }
    return RunPeriod();
}

int SinglePeriodWindow::printPageTop(const QString& title, bool dateTime, const std::vector<TitleLine>& lines)
{
    auto& v = *VSPrinter;
    qvPrintFooter(v, QStringLiteral("Rigtally"), title, dateTime, dateTime, true, 0);
    v.setTextAlign(rt::report::taCenterTop);
    v.setFontName(QStringLiteral("Times New Roman"));
    // Each title line is placed at its own fixed height, so the entries must leave room for each
    // other's font size.
    for (const TitleLine& l : lines) {
        v.setFontSize(l.size);
        v.setFontBold(l.bold);
        v.setCurrentX(v.MarginLeft());
        v.setCurrentY(l.top);
        v.Text(l.text);
    }
    // Taken right after the last title line, before the font is set to the small one that is left
    // in place for the rows.
    const int y = v.CurrentY() + 400;
    v.setFontBold(false);
    v.setTextAlign(rt::report::taLeftTop);
    v.setFontName(QStringLiteral("Arial"));
    v.setFontSize(8);
    // The page number is padded to four places, so page 7 appears as three blanks and a 7, and
    // page 12 as two blanks and 12.
    lblProcess->setCaption(QStringLiteral("Printing Page: ") + QString::number(v.CurrentPage()).rightJustified(4, u' '));
    return y;
}

QString SinglePeriodWindow::jobLine() const
{
    return QStringLiteral("Job Number: ") + strRptJOBNO.trimmed() + QStringLiteral("  ") + strRptJOBNAME.trimmed();
}
