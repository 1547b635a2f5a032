#pragma once
// "Equipment Billing Summary Sheets by Equipment Number": every reimbursable usage line (by its
// group-A code) of a company and job over a range of dates, priced at client rates (or at
// in-house rates, bolInHouseRate: the usage summary) and listed per piece of equipment with
// equipment and report totals, optionally also written as a workbook in the user folder named
// after the report. Each date is taken to its period ending (the date or one of the 13 days
// after it). One report per window.

#include "reports/frame/summarywindow.h"

class frmRGTEBS04 : public SummaryWindow {
    Q_OBJECT
public:
    explicit frmRGTEBS04(QWidget* parent = nullptr);

protected:
    void Report_Load() override;
    bool SelectorValid() override;
    QWidget* selector() const override;
    void ReadSettings() override;
    bool CheckSelection() override;
    void SaveSettings() override;
    bool RunSheet() override;
    bool ReadsUnitOfMeasure() const override { return true; }

private:
    QString reportTitle() const;

    rt::ui::bwCoJobDateRange* bwCoJobDateRange1 = nullptr;
    rt::ui::Label* lblNONREIM = nullptr;
};
