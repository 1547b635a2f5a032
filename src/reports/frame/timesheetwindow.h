#pragma once
// The frame of the equipment time-sheet and weekly summary windows: the summary frame with a
// company/job selector (and a company-only one under "Include &All Jobs?") or a company, job and
// period-ending selector, the first and last crew fields with the crew list, the selection fields
// tested when the focus moves on to another selection field or to Begin, the header texts of the
// selection, the crews of the equipment master, the crews with usage compiled into the user's work
// table RGTDTSBUFF1, and the seven days of a period ending.
//
// A window adds its controls (constructor), its remembered values (ReadSettings / SaveSettings),
// the field checks it needs (CheckField), what follows the header lookup (AfterNames) and its run
// (RunSheet, inside the document the frame starts and ends).
//
// Begin refuses (without a box) while the last field check has failed; the GotFocus of Begin runs
// the pending check again. Once a run has started, the selection fields (and the controls a window
// adds with addFixedByRun) stay disabled and the selectors are no longer activated; a new report
// needs a new window, so a run that finds nothing leaves Begin disabled too.

#include "core/periods.h"
#include "reports/frame/summarywindow.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <vector>

namespace rt::ui {
class CheckBox;
class TextBox;
class Label;
class bwCoNumber;
class bwCoJobNumber;
class bwCoJobSinglePE;
}   // namespace rt::ui

class TimeSheetWindow : public SummaryWindow {
    Q_OBJECT
public:
    // "I" internal, anything else client: the weekly summary windows only.
    QString strMode = QStringLiteral("I");

    // Crew text of the crew lists and fields: the number as plain digits; crew 0 is "0".
    static QString crewText(std::int16_t crew);
    // A crew field read as a number: its leading numeric part (0 without one), rounded half to
    // even into the 16-bit range.
    static std::int16_t crewOfText(const QString& text);

protected:
    TimeSheetWindow(const QString& name, const QString& workTable, QWidget* parent = nullptr);

    // ---- building the window
    // The company/job selector and, on the same place, the company selector with the all-jobs box.
    void addPairSelectors(const rt::ui::Tw& place, const rt::ui::Tw& allJobsPlace);
    // The company, job and period-ending selector. `alwaysSave`: every valid selection is
    // remembered and looked up (else only a changed one).
    void addPeriodSelector(const rt::ui::Tw& place, bool onlyWhenBothValid);
    // First and last crew, 4 characters each, and the crew list below them.
    void addCrewFields(int left, int top);
    // The target date (field 1) with its long form beside it.
    void addTargetDate(int left, int top);
    // A selection field with its exit-check number (see CheckField); 0 checks nothing.
    void addSelectionField(QWidget* field, int number);
    // Controls beside the selection fields that a run disables for the window's life.
    void addFixedByRun(std::initializer_list<QWidget*> controls);
    // The field whose visibility tells that the selection fields are shown.
    void setVisibilityField(QWidget* field) { visibilityField_ = field; }
    // Whether Begin's GotFocus sets the continue flag again before the pending check.
    void setBeginResetsContinue(bool on) { beginResetsContinue_ = on; }

    // ---- the sheets' pages
    // The four title lines of a sheet's heading, each centred between the margins at its top in
    // Times New Roman: the company (18 points, bold), `title` (16, bold), `third` and `fourth`
    // (14). The text alignment is left and top afterwards.
    void printTitleLines(const std::array<int, 4>& tops, const QString& title, const QString& third,
                         const QString& fourth);
    // The recap page that ends a summary sheet: a new page, its footer (numbered on from the
    // sheets), the title lines from 540 twips down, then Arial 14 for the recap lines.
    void startRecapPage(const QString& title, const QString& third, const QString& fourth);
    // A recap line at `top`: the label right-aligned before the value, 400 twips high; `top` moves
    // below it.
    void printRecapLine(int& top, const QString& label, const QString& value);

    // ---- what a window adds
    // The exit check of field `number`; the default accepts (sets the continue flag).
    virtual void CheckField(int number);
    // After the header lookup of ShowCoJobNames (the crew list, the week, a compilation).
    virtual void AfterNames() {}
    // The site's page style (CWLDTSSTYLE, 0 read as 1) is read at load.
    virtual bool ReadsPageStyle() const { return false; }

    // ---- frame operations
    // The header texts of the selection (company name, job name, signature captions), then
    // AfterNames.
    virtual void ShowCoJobNames();
    void CheckLastField();
    // The target-date check: a date is shown normalised with its long form; a blank or wrong one
    // is told, the long form reads thirty "?" and the focus goes back. Answers the continue flag.
    bool CheckTargetDate();
    // The remembered target date put into the field, normalised, without a message.
    void showRememberedDate();
    // The crews of the selection in the equipment master: first and last crew fields, crew list.
    void ListEquipmentCrews();
    // The current EQUIPMENT row is still of the selected company (and job unless all jobs), and of
    // `crew`.
    bool EquipmentInCoJob();
    bool EquipmentInCrew(std::int16_t crew);
    // The seven days of the period ending intPETAG.
    void BuildPEWeek();

    // The crews with usage compiled into RGTDTSBUFF1: every usage line of the period (and of the
    // day `dayKey` when given) of the company and job (all jobs: the company), one row per
    // equipment and crew. Answers false when the table could not be emptied. The crew fields and
    // list are shown from the table when `showCrews`. The work table is claimed while it is
    // filled; another run of this user holding it leaves the table as it stands.
    bool compileUsageCrews(const QString& dayKey, bool showCrews, bool blankWhenNone);
    // The rows of crew `crew` of RGTDTSBUFF1, in the table's crew order.
    struct CrewRow {
        std::int32_t eqTag = 0;
        std::int16_t crew = 0;
    };
    std::vector<CrewRow> usageCrewRows(std::int16_t crew);
    // The rows of the crews `first` to `last`, by crew, in one walk of the table.
    std::map<std::int16_t, std::vector<CrewRow>> usageCrewRows(std::int16_t first, std::int16_t last);
    // What compileUsageCrews hands a window that prints from the lines it compiles, instead of
    // reading them again: every usage line it takes (rsETLIST on it, under the compile's read
    // lock), and every new pair's piece once sought (rsEQUIPMENT on its row when `found`).
    virtual void KeepUsageLine() {}
    virtual void KeepPiece(std::int32_t eqTag, bool found)
    {
        Q_UNUSED(eqTag)
        Q_UNUSED(found)
    }

    // The category and subcategory codes and names of equipment tags; 30 "?" for a missing name,
    // a blank code.
    struct ClassTexts {
        QString catCode = QStringLiteral(" "), catName, subCode = QStringLiteral(" "), subName;
    };
    ClassTexts classTexts(std::int16_t catTag, std::int16_t scTag, bool trim);

    void Report_Load() override;
    bool Report_Validate() override;
    void BeforeSheet() override;
    bool SelectorValid() override;
    QWidget* selector() const override;
    void ReadSettings() override;
    void ReadJob() override { ShowCoJobNames(); }
    void SaveSettings() override {}
    // The company, the job (unless all jobs), the crews and the target date of the selection.
    QString Report_Choice() const override;

    // ---- controls
    rt::ui::bwCoJobNumber* bwCoJobNumber1 = nullptr;
    rt::ui::bwCoNumber* bwCoNumber1 = nullptr;
    rt::ui::CheckBox* ckbNoJob = nullptr;
    rt::ui::bwCoJobSinglePE* bwCoJobSinglePE1 = nullptr;
    rt::ui::TextBox* txtFCREW = nullptr;
    rt::ui::TextBox* txtLCREW = nullptr;
    rt::ui::Label* lblHCrewList = nullptr;
    rt::ui::Label* lblCREWLIST = nullptr;
    rt::ui::Label* lblHDate = nullptr;
    rt::ui::TextBox* txtTDATE = nullptr;
    rt::ui::Label* lblTextDate = nullptr;

    // ---- state
    bool bolALLJOBS = false;
    int intFIELDNO = 0;
    std::int16_t intPETAG = 0;
    std::int16_t intDTSSTYLE = 1;
    QString strCOCSTEXT = QStringLiteral(" ");
    QString strCLCSTEXT = QStringLiteral(" ");
    QString strCREWLIST;
    QString strTDATE;      // the target date as last typed, trimmed
    QString strTEXTDATE;   // its long form
    // The week of the period ending.
    QString strFEDATE, strPELDATE;
    PeriodWeek week;
    std::array<QString, 7> strDAYKEY, strDAYDATE, strDAYNAME;
    // Not-found texts of the header lookup, by window.
    QString companyNotFound_ = QStringLiteral("Company Not Found");
    QString jobNotFound_;                 // empty: "Cannot Find Job Number " and the job
    bool blankJobWhenNotFound_ = false;   // job number two blanks and captions blank
    bool blankCaptionsWhenNoJob_ = false;
    bool captionsFromCompany_ = false;   // the company's captions first, the job's in their place
    bool lookJobWithAllJobs_ = true;

private:
    void takeAllJobs();
    // The selection of the last compilation that read all its lines, and how many it read.
    struct CompiledSelection {
        std::int16_t petag = 0, cono = 0;
        QString jobNo;
        bool allJobs = false;
        QString dayKey;
        std::int64_t lines = -1;
        bool sameAs(const CompiledSelection& o) const
        {
            return lines >= 0 && petag == o.petag && cono == o.cono && jobNo == o.jobNo && allJobs == o.allJobs &&
                   dayKey == o.dayKey;
        }
    };
    CompiledSelection lastCompile_;
    QWidget* visibilityField_ = nullptr;
    bool beginResetsContinue_ = false;
    bool periodOnlyWhenBothValid_ = true;
    std::int16_t savedCONO_ = 0;
    QString savedJOBNO_;
    std::int16_t savedPETAG_ = 0;
    std::map<QWidget*, int> fieldNumbers_;
    std::vector<QWidget*> fixedByRun_;
};

// The daily time-sheet windows (frmRGTRGT01, frmRGTRGT02): company and job or every job of the
// company, a target date and the crew range, in the site's page style; the target date and the
// all-jobs box are remembered with the selection.
class DailyTimeSheetWindow : public TimeSheetWindow {
    Q_OBJECT
protected:
    DailyTimeSheetWindow(const QString& name, const QString& workTable, const QString& caption,
                         QWidget* parent = nullptr);

    bool ReadsPageStyle() const override { return true; }
    void ReadSettings() override;
    void SaveSettings() override;
};
