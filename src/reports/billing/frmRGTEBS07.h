#pragma once
// "Equipment Billing Summary Sheets with Invoice Codes - Date Range": the usage lines of a company
// and job over a range of dates that bill to one cost code of one group (the single cost code),
// are reimbursable and not excluded by the job's target list, priced at the client hourly rate
// and merged into invoice lines whose line-item reference is the line's code of the target-list
// group; printed and, when asked, written as the invoice-line workbook that the client's
// invoicing reads. The target list can be edited from here. One report per window.

#include "reports/frame/clientbillingwindow.h"

#include "platform/ui/controls.h"

class frmRGTEBS07 : public ClientBillingWindow {
    Q_OBJECT
public:
    explicit frmRGTEBS07(QWidget* parent = nullptr);

protected:
    void Report_Load() override;
    void Report_Unload() override;
    void ReadSettings() override;
    void ReadJob() override;
    bool CheckSelection() override;
    void SaveSettings() override;
    bool RunSheet() override;
    void Report_AfterResize() override;
    void CmdExit_Click() override;

private:
    void ChooseSingleGroup(int group);
    void SetTargetListGroup();
    // The code box's check; clears bolContinue when it fails (the field error is shown).
    void CheckSingleCostCode();
    void FindSingleCostCode();
    void cmdTarget_Click();
    bool idle() const { return bolLoaded && !bolRunning && !bolFinished && !inRun_; }

    rt::ui::Label* lbl1CODEGROUP = nullptr;
    rt::ui::ControlArray<rt::ui::OptionButton> optRGTSINGLECCGROUP;
    rt::ui::Label* lbl1CODESEL = nullptr;
    rt::ui::TextBox* txtCOSTCODE = nullptr;
    rt::ui::CommandButton* cmdCCSearch = nullptr;
    rt::ui::Label* lbl1CODEDESC = nullptr;
    rt::ui::Frame* frmTLCCGROUP = nullptr;
    rt::ui::ControlArray<rt::ui::OptionButton> optRGTTLCCGROUP;
    rt::ui::CommandButton* cmdTarget = nullptr;
    rt::ui::bwErrorBox* bwErrorBox1 = nullptr;

    int intSingleGroup = -1;      // -1: none chosen
    rt::db::Recordset rsSingle;   // the single group's list, on its index
    QString strSingleCode, strSingleDesc;
    int intTargetGroup = 0;
};
