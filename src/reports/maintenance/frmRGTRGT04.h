#pragma once
// "Equipment Maintenance Employee Time Sheets": one blank landscape sheet per employee of the job
// site's list (TSTAGLIST) and per day of a date range, headed with the company, job and day, the
// employee's tag, position and class, and nine ruled rows for work order, equipment, task, the
// job's three cost codes and the straight, over and double time. "Select &Employees to Print"
// opens the list.

#include "reports/frame/summarywindow.h"

namespace rt::ui {
class bwCoJobDateRange;
}

class frmRGTRGT04 : public SummaryWindow {
    Q_OBJECT
public:
    explicit frmRGTRGT04(QWidget* parent = nullptr);

protected:
    void Report_Load() override;
    void Report_Unload() override;
    void Report_AfterResize() override;
    bool SelectorValid() override;
    QWidget* selector() const override;
    void ReadSettings() override;
    void ReadJob() override { FindHeaderNames(); }
    void SaveSettings() override;
    bool RunSheet() override;

private:
    void FindHeaderNames();
    void PrintMaster();
    void PrintEmployeeSheet(const QString& longDate);
    void cmdEmpSelect_Click();

    rt::ui::bwCoJobDateRange* bwCoJobDateRange1 = nullptr;
    rt::ui::CommandButton* cmdEmpSelect = nullptr;
    rt::db::Recordset rsEMPLOYEE, rsEMPHIST, rsPCLIST, rsCCLIST, rsCREWLIST;
    std::array<QString, 3> groupCaptions_;
    bool firstSheet_ = true;
    // The employee in hand.
    QString tagText_, name_, positionCode_, positionName_, classCode_, className_;
    std::int16_t crew_ = 0;
};
