#pragma once
// "Equipment Activity Report": every usage line of a company and job over a range of period
// endings, one row each with its date, equipment, crew, cost codes, category, subcategory, rate
// code and quantity, and a quantity total; landscape, nothing priced. With "Use UDS Filter" ticked
// and a cost-code filter chosen (the remembered one, or one picked with "Select UDS Code"), only
// the lines whose codes lie in the filter's tree are listed.

#include "reports/frame/summarywindow.h"

#include "platform/ui/controls.h"

class frmRGTEAR1 : public SummaryWindow {
    Q_OBJECT
public:
    explicit frmRGTEAR1(QWidget* parent = nullptr);

protected:
    void Report_Load() override;
    void Report_Unload() override;
    void Report_AfterResize() override;
    bool SelectorValid() override;
    QWidget* selector() const override;
    void ReadSettings() override;
    void ReadJob() override;
    void SaveSettings() override;
    bool RunSheet() override;

private:
    void ckbUseUDSFilter_Click();
    void cmdSelectUDS_Click();
    // Shows the filter row of UDSLIST the recordset stands on, or question marks when `found` is
    // false, and takes its group letters.
    void showFilter(bool found);

    rt::ui::bwCoJobPERange* bwCoJobPERange1 = nullptr;
    rt::ui::CheckBox* ckbUseUDSFilter = nullptr;
    rt::ui::CommandButton* cmdSelectUDS = nullptr;
    rt::ui::Label* lblHUDSCODE = nullptr;
    rt::ui::Label* lblUDSCODE = nullptr;
    rt::ui::Label* lblUDSNAME = nullptr;

    rt::db::Recordset rsUDSLIST, rsUDSLEVEL1, rsUDSLEVEL2, rsUDSLEVEL3;
    std::int32_t lngUDSTAG = 0;
    std::array<QString, 3> strUDSGroup;
};
