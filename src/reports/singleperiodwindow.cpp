/*
 * Handles the choice of one company, job and period ending, and optionally of one day in that
 * period's week. ReadSettings loads the remembered values into the window and the selector; the
 * callback in addSelector takes valid values back and saves them when they changed. headingsDue_
 * carries that change to ReadJob, which reloads names, period date and day captions.
 * CheckSelection settles the day, and RunSheet locks it and passes on to RunPeriod. Frame1 exists
 * only after addDayOptions and decides throughout whether there are days to handle.
 */
#include "reports/singleperiodwindow.h"

#include "core/qvdate.h"
#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "core/qvkeys.h"
#include "platform/ui/controls.h"
#include "platform/ui/seams.h"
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
        // Company and job are taken as a pair and the period by itself, so an invalid part keeps
        // its previous value while the other is updated.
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
        rememberedCONO_ = intRptCONO;
        rememberedJOBNO_ = strRptJOBNO;
        rememberedPETAG_ = intRptPETAG;
    });
}

void SinglePeriodWindow::addDayOptions(const QString& caption, const char* settingKey, const Tw& place,
                                       const Tw& datePlace, bool dateInLabel)
{
    static const char* const kDesign[7] = {"Monday", "Tuesday", "Wednesday", "Thursday",
                                           "Friday", "Saturday", "Sunday"};
    daySetting_ = settingKey;
    Frame1 = addFrame(QStringLiteral("Frame1"), place, caption);
    for (int i = 0; i < 7; ++i) {
        // Rows lie 285 apart: the first option is at 255, the seventh at 255 + 6 * 285 = 1965.
        const int top = 255 + i * 285;
        optDOW[size_t(i)] = addOption(arrayElementName(QStringLiteral("optDOW"), i), {90, top, 1170, 225},
                                      QString::fromLatin1(kDesign[i]), Frame1);
        lblDOWDATE[size_t(i)] = addLabel(arrayElementName(QStringLiteral("lblDOWDATE"), i), {1260, top, 1035, 225},
                                         QString(), Frame1);
        // A click only shows the day's date; intDayIndex follows when takeChosenDay reads the
        // options.
        connect(optDOW[size_t(i)], &QRadioButton::clicked, this,
                [this, i] { setReportDate(lblDOWDATE[size_t(i)]->caption()); });
        onKeyPress(optDOW[size_t(i)], [](int& keyAscii) { qvFilterKey(keyAscii, false, false); });
    }
    lblHReportDate = addLabel(QStringLiteral("lblHReportDate"),
                              {datePlace.left - 990, datePlace.top + 30, 930, 255},
                              QStringLiteral("Report Date:"));
    // Only one of the two date controls is created, which is why setReportDate and reportDate test
    // each pointer.
    if (dateInLabel) {
        lblReportDate = addLabel(QStringLiteral("lblReportDate"), datePlace);
    } else {
        txtReportDate = addTextBox(QStringLiteral("txtReportDate"), datePlace, 10);
        onKeyPress(txtReportDate, [](int& keyAscii) { qvFilterKey(keyAscii, false, false); });
        onGotFocus(txtReportDate, [this] { qvSelectAll(txtReportDate); });
    }
}

void SinglePeriodWindow::setReportDate(const QString& date)
{
    if (txtReportDate) txtReportDate->setText(date);
    if (lblReportDate) lblReportDate->setCaption(date);
}

// With the text box this is whatever was typed last; it can differ from the chosen day's date
// until takeChosenDay writes that date back.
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
    readCommonSettings();
    intRptPETAG = setting("PETAG").toInteger();
    // The remembered copies start equal to the window state, so a selector left unchanged after
    // loading saves nothing.
    rememberedCONO_ = intRptCONO;
    rememberedJOBNO_ = strRptJOBNO;
    rememberedPETAG_ = intRptPETAG;
    bwCoJobSinglePE1->setDataPath(strDATAPATH);
    bwCoJobSinglePE1->setSelectedCONO(intRptCONO);
    bwCoJobSinglePE1->setSelectedJOBNO(strRptJOBNO);
    bwCoJobSinglePE1->setSelectedPETAG(intRptPETAG);
    if (!Frame1) return;
    intDayIndex = setting(daySetting_).toInteger();
    // A stored index outside 0 to 6 turns no option on, and takeChosenDay then refuses until a day
    // is picked.
    for (int i = 0; i < 7; ++i) optDOW[size_t(i)]->setValue(i == intDayIndex);
    // The day captions have yet to be filled, so the next ReadJob must load them even though the
    // selection equals the remembered one.
    headingsDue_ = true;
}

void SinglePeriodWindow::ReadJob()
{
    if (headingsDue_) LoadHeadings();
    headingsDue_ = false;
}

void SinglePeriodWindow::LoadHeadings()
{
    // The job name is kept only when the company was found; otherwise a blank replaces it.
    if (!readNames(QStringLiteral("Company Not Found"), QStringLiteral("Cannot Find Job Number ") + strRptJOBNO).company)
        strRptJOBNAME = QStringLiteral(" ");
    // With tag 0 nothing is sought, and the period date and day captions keep their present
    // values.
    if (intRptPETAG == 0) return;
    const bool found = qvIsNotBlank(
        qvSeek(rsPELIST, QStringLiteral("PETAG"), {{Value::integer(intRptPETAG), rsPELIST[QStringLiteral("PETAG")]}}));
    if (!found) {
        // Blanks replace the date and the seven day captions, so that dates of an earlier period
        // do not stay beside the options.
        strRptPEDate = QString(10, QLatin1Char(' '));
        if (Frame1)
            for (Label* l : lblDOWDATE) l->setCaption(QStringLiteral(" "));
        return;
    }
    strRptPEDate = qvNullCheck(rsPELIST[QStringLiteral("FEDATE")]).toString();
    if (!Frame1) return;
    week = cvlPeriodWeek(qvDateFromText(qvFormatDate(strRptPEDate, 0, 0)));
    for (int i = 0; i < 7; ++i) {
        // Each option names its own date's weekday, whatever day the period ends on.
        lblDOWDATE[size_t(i)]->setCaption(week.caption(i));
        strDayKey[size_t(i)] = week.key(i);
        // An invalid week leaves the option names as they are.
        if (week.isValid()) optDOW[size_t(i)]->setCaption(week.dayName(i, true));
    }
    // The index can be -1 after takeChosenDay found no option, or any number from the settings, so
    // it is checked before it is used on the array.
    if (intDayIndex >= 0 && intDayIndex <= 6) setReportDate(lblDOWDATE[size_t(intDayIndex)]->caption());
}

// Scans for the first option that is on and stops there. With the third one on, intDayIndex
// becomes 2, the date in lblDOWDATE[2] becomes the report date and 2 is saved; with none on,
// nothing is saved and the selection is refused.
bool SinglePeriodWindow::takeChosenDay()
{
    intDayIndex = -1;
    for (int i = 0; i < 7 && intDayIndex < 0; ++i)
        if (optDOW[size_t(i)]->value()) intDayIndex = i;
    if (intDayIndex < 0) {
        MsgBox(QStringLiteral("You have not selected a Cutoff Day\nCannot Print Report Until a Cutoff Day is Selected."),
               vbCritical, QStringLiteral("Day of Week Undefined"));
        return false;
    }
    setReportDate(lblDOWDATE[size_t(intDayIndex)]->caption());
    saveSetting(daySetting_, Value::integer(std::int16_t(intDayIndex)));
    return true;
}

bool SinglePeriodWindow::CheckSelection() { return Frame1 ? takeChosenDay() : true; }

bool SinglePeriodWindow::RunSheet()
{
    // The day choice stays as it was run for the rest of the window's life.
    if (Frame1) {
        for (OptionButton* o : optDOW) o->setEnabled(false);
        if (txtReportDate) txtReportDate->setEnabled(false);
    }
    return RunPeriod();
}
