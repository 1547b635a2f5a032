#pragma once
// "Print Job Numbers": one chosen printout of a company's jobs: the data sheet of the job current
// in the job list, the data sheets of every job of the company (one page each), or the list of its
// jobs with their cost-code groups. The window makes one document; its report buttons do not come
// back once one is chosen. Reads only.

#include "print/reportform.h"

#include "platform/db/engine.h"
#include "platform/ui/controls.h"

#include <QString>

#include <cstdint>

class frmCVLJOB04 : public ReportForm {
    Q_OBJECT
public:
    explicit frmCVLJOB04(QWidget* parent = nullptr);

    QString strDATAPATH;
    QString strJobBookmark = QStringLiteral(" ");
    std::int16_t intCONO = 0;
    QString strMODULEID;
    QString strCONAME;
    // The caption of the first report's label: "Data Sheet for: " with the job's number and name.
    void setJobCaption(const QString& caption) { lblReport1->setCaption(caption); }

protected:
    void Report_Load() override;
    void Report_Unload() override;
    void Report_Run() override;
    void Report_AfterResize() override;

private:
    void cmdReport_Click(int report);
    void HideReportButtons();
    void PrintJobData();
    void PrintJobDataBar(const QString& label, const QString& value);
    void PrintJobList();
    void PrintJobListHeader();
    QString firstJob();

    rt::ui::CommandButton* cmdReport[3];
    rt::ui::Label* lblReport1;
    rt::ui::Label* lblReports[3];

    rt::db::Workspace wksMAIN;
    rt::db::Database dbMAIN;
    rt::db::Recordset rsJOBLIST;
    bool bolLoaded = false;
    int intReport = 0;
    QString strFirstBookmark = QStringLiteral(" ");
    QString strLastBookmark = QStringLiteral(" ");
    QString strModuleTitle;
    bool bolPageStarted = false;
    bool bolHeaderNeeded = true;
    int x_ = 0, y_ = 0;
};
