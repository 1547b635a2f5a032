#pragma once
// "Weekly Summary Sheets - Hourly - by Target List of Cost Codes" (internal or client): for one
// company, job and period ending, a section per printable code of the job's target list: the
// reimbursable usage of the period on that code of the chosen group, one line per equipment,
// category, subcategory and rate code with its hours per day, its hourly rate (in-house or
// billing) and amount, twelve lines to a page with page totals and the signature block, then the
// code's recap of hours and amount.

#include "reports/frame/timesheetwindow.h"

class QProgressBar;

namespace rt::ui {
class Frame;
class OptionButton;
}   // namespace rt::ui

class frmRGTWSS02 : public TimeSheetWindow {
    Q_OBJECT
public:
    explicit frmRGTWSS02(QWidget* parent = nullptr);

protected:
    void Report_Load() override;
    void Report_AfterResize() override;
    bool Report_Validate() override;
    QString invalidSelectionText() const override
    {
        return QStringLiteral("Errors Detected. Invalid Company #, Job # or PE Date.");
    }
    bool CheckSelection() override;
    void ReadSettings() override;
    void SaveSettings() override;
    void ShowCoJobNames() override;
    bool RunSheet() override;

private:
    struct Line {
        QString eqNo, name, catName, scName, subCat, rateCode, rateText;
        float days[7] = {};
        float total = 0;
        float amount = 0;
    };
    void SetTargetGroup();
    void cmdTarget_Click();
    void PrintTargetList();
    void FillWeekBuffer();
    void PrintCostCodeWeek();
    void PrintPageHeading();
    void PrintEquipmentLine(const Line& line);
    void PrintBlankLine(const QString& text);
    void PrintPageTotals();
    void PrintRecap();
    void cells(int height, const QStringList& line1, const QStringList& line2, const QStringList& line3);

    rt::ui::Frame* frmTLCCGROUP = nullptr;
    std::array<rt::ui::OptionButton*, 3> optRGTTLCCGROUP{};
    rt::ui::CheckBox* ckbRGTWSSOPT1 = nullptr;
    rt::ui::CheckBox* ckbRGTWSSOPT2 = nullptr;
    rt::ui::TextBox* txtREMARKS = nullptr;
    rt::ui::CommandButton* cmdTarget = nullptr;

    std::array<QString, 3> groupNames_;
    QString groupLetter_ = QStringLiteral("A");
    QString groupName_;
    int groupIndex_ = 0;
    bool rateVisible_ = true;
    bool formLoaded_ = false;
    QString targetCode_, targetDesc_;
    // Drawing state of a section.
    QString title_, codeLine_, periodLine_;
    bool pageStarted_ = false;
    bool newPage_ = true;
    bool pageHasLines_ = false;
    int lineCount_ = 0;
    int lineTop_ = 0;
    float daySums_[7] = {};
    float pageAmount_ = 0;
    float codeHours_ = 0;
    double codeAmount_ = 0;
};
