#pragma once
// The summary frame configured for the report windows of one company, job and period ending.
// The selection is remembered as soon as the selector is left with a changed company, job or
// period ending (CONOPAIR, JOBNOPAIR, PETAG), and the headings are then looked up again. Windows
// that print on or up to one day of the period add the seven day options: one per day of the
// period, captioned with its weekday, its date beside it, the chosen day remembered in the
// window's own settings field and its date shown as the report date.
//
// A window adds its tables, its heading additions (LoadHeadings, calling this one first) and its
// run (RunPeriod). The work table is optional (empty name: the window has none); a window with one
// runs under its claim, so a second run on the same table of the same user folder is refused.
//
// Two kinds of day: a cut-off day is tested when Begin is pressed; a target day is tested as soon
// as Begin receives the focus (the refusal puts the focus on the first option), and its date is
// put back into the report date there.

#include "core/periods.h"
#include "reports/frame/summarywindow.h"

#include <array>
#include <vector>

namespace rt::ui {
class Frame;
class OptionButton;
class TextBox;
class bwCoJobSinglePE;
}   // namespace rt::ui

class SinglePeriodWindow : public SummaryWindow {
    Q_OBJECT
protected:
    SinglePeriodWindow(const QString& name, const QString& workTable, QWidget* parent = nullptr);

    // The selector at `place`.
    void addSelector(const rt::ui::Tw& place);
    // The day options in `Frame1` captioned `caption` at `place`, the remembered day in
    // RGTSETTINGS field `settingKey`, the report date in a text box or (`dateInLabel`) a label
    // at `datePlace`. A target-day window adds its report controls first.
    enum DayKind { CutOffDay,
                   TargetDay };
    void addDayOptions(DayKind kind, const char* settingKey, const rt::ui::Tw& place,
                       const rt::ui::Tw& datePlace, bool dateInLabel = false);
    // The landscape reports up to a cut-off day: captioned `caption`, the selector, the cut-off
    // day options remembered in `settingKey` with the report date in a text box, the report
    // controls and their tab order.
    void addCutOffControls(const QString& caption, const char* settingKey);

    // The heading lookup: company and job names, and the period's date with its seven days. A
    // period not found leaves ten blanks for its date, blank day dates and the day keys as they
    // were. A window adds its own after calling this one.
    virtual void LoadHeadings();
    // Begin's day: the chosen option's date becomes the report date and its index is remembered.
    // False, after its box, when no option is chosen or the report date typed is no date.
    bool takeChosenDay();
    // A report date typed that is no date ("13/45") is refused (`tell`: with "Invalid Date: " and
    // the text, the focus back in its box); a date or a blank box gives way to the chosen day's.
    bool typedDateIsDate(bool tell);
    // The report date's text (text box or label).
    QString reportDate() const;

    // ---- the page top every report of the frame prints
    struct TitleLine {
        int top;
        int size;
        bool bold;
        QString text;
    };
    // The footer ("Rigtally" and `title`; the date and time when `dateTime`; the page being
    // drawn), then the title lines in Times New Roman from the left margin in the title
    // alignment; the alignment back to left, Arial 8, and "Printing Page: " with the page number
    // in lblProcess. Answers 400 twips below the print position the last line left.
    int printPageTop(const QString& title, bool dateTime, const std::vector<TitleLine>& lines);
    // The job line of a title block: "Job Number: ", the job and its heading.
    QString jobLine() const;
    // The page top of the cut-off reports: company, `title`, job, period ending and report date;
    // answers where their column headings start.
    int cutOffPageTop(const QString& title, const QString& reportDate);

    void Report_Load() override;
    bool SelectorValid() override;
    QWidget* selector() const override;
    void ReadSettings() override;
    void ReadJob() override;
    void SaveSettings() override {}
    QString invalidSelectionText() const override;
    bool CheckSelection() override;
    bool RunSheet() override;
    // The window's run, in the started document; false when it stopped.
    virtual bool RunPeriod() = 0;

    rt::ui::bwCoJobSinglePE* bwCoJobSinglePE1 = nullptr;
    rt::ui::Frame* Frame1 = nullptr;
    std::array<rt::ui::OptionButton*, 7> optDOW{};
    std::array<rt::ui::Label*, 7> lblDOWDATE{};
    rt::ui::Label* lblHReportDate = nullptr;
    rt::ui::TextBox* txtReportDate = nullptr;
    rt::ui::Label* lblReportDate = nullptr;

    std::int16_t intRptPETAG = 0;
    QString strRptPEDate;               // FEDATE of the period; ten blanks when it is missing
    PeriodWeek week;                    // the period's seven days
    std::array<QString, 7> strDayKey;   // yyyymmdd of each day
    int intDayIndex = -1;               // the chosen day, -1 for none

private:
    void setReportDate(const QString& date);
    // The chosen option's index, -1 when none.
    int chosenDay() const;
    void cmdBegin_GotFocus();
    const char* daySetting_ = nullptr;
    DayKind dayKind_ = CutOffDay;
    std::int16_t rememberedCONO_ = 0;
    QString rememberedJOBNO_;
    std::int16_t rememberedPETAG_ = 0;
    bool headingsDue_ = true;
    bool landscape_ = false;
};
