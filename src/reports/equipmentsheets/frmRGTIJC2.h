#pragma once
// "Internal Cost Report by Equipment Numbers": for a company, a job and a range of period endings,
// the hours and in-house cost of every piece of equipment, one line per equipment number in
// equipment-number order with the report totals, portrait. Each usage line goes through the
// user's work table RGTIJC1BUF with its hours rounded to cents and priced at the in-house rate in
// force on its date. The window is the usage by equipment number's with amounts.
//
// frmRGTIJC4 prints the same report once per code of the job's target list (the lines whose
// group-A code is exactly that code, hours as stored), each section on a page of its own with its
// own totals; its "Target List of Cost Codes" button opens the target list for group A.

#include "reports/equipmentsheets/frmRGTEU01.h"

#include "platform/ui/controls.h"

class frmRGTIJC2 : public frmRGTEU01 {
    Q_OBJECT
public:
    explicit frmRGTIJC2(QWidget* parent = nullptr);

protected:
    frmRGTIJC2(const QString& name, const QString& caption, QWidget* parent);

    bool RunSheet() override;
    bool ReadsUnitOfMeasure() const override { return false; }
};

class frmRGTIJC4 : public frmRGTIJC2 {
    Q_OBJECT
public:
    explicit frmRGTIJC4(QWidget* parent = nullptr);

protected:
    void ReadJob() override;
    bool RunSheet() override;
    void Report_AfterResize() override;

private:
    void cmdTarget_Click();

    rt::ui::CommandButton* cmdTarget = nullptr;
};
