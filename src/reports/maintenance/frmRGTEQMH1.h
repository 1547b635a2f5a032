#pragma once
// "Equipment  Maintenance History by Range of Equipment Items": for each item of a range of
// equipment in equipment-number order, every work order of that item, of any company and job, open
// or complete, one line each; portrait. The range is the whole table until one is picked with
// "Select Equipment &Range"; an item of the range deleted since it was picked stops Begin with a
// message, so that the range is picked again.

#include "print/reportform.h"

#include "platform/db/engine.h"
#include "platform/ui/controls.h"

class frmRGTEQMH1 : public ReportForm {
    Q_OBJECT
public:
    explicit frmRGTEQMH1(QWidget* parent = nullptr);

    QString strDATAPATH;

protected:
    void Report_Load() override;
    void Report_Unload() override;
    bool Report_Validate() override;
    void Report_Run() override;   // PrintReport
    void Report_AfterResize() override { cmdRange->hide(); }

private:
    void cmdRange_Click();
    // Shows the items of the two bookmarks in the range labels.
    void showRange();

    rt::ui::CommandButton* cmdRange = nullptr;
    rt::ui::Label* lblBEQNO = nullptr;
    rt::ui::Label* lblBRNAME = nullptr;
    rt::ui::Label* lblEEQNO = nullptr;
    rt::ui::Label* lblERNAME = nullptr;

    rt::db::Workspace wksCVLRGT;
    rt::db::Database dbCVLRGT;
    rt::db::Recordset rsEQUIPMENT, rsRGTWOLIST;
    bool bolDBOpen = false;
    QString strBEQBookmark, strEEQBookmark;
};
