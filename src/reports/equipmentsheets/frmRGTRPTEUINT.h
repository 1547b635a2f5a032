#pragma once
// "Internal Equipment Usage Report": for a company, a job and a range of dates, the usage of every
// piece of equipment on the job with its mobilize and demobilize dates, one line per run of usage
// lines at one in-house rate, hours and amount, with report totals; portrait, priced as it prints.
// Each date is taken to its period ending (the date or one of the 13 days after it).
// frmRGTRPTEUNET is the same window with the client rate and the internal, client and net amounts
// of each line, landscape.

#include "reports/frame/summarywindow.h"

class frmRGTRPTEUINT : public SummaryWindow {
    Q_OBJECT
public:
    explicit frmRGTRPTEUINT(QWidget* parent = nullptr);

protected:
    frmRGTRPTEUINT(const QString& name, const QString& caption, bool net, QWidget* parent);

    void Report_Load() override;
    bool SelectorValid() override;
    QWidget* selector() const override;
    void ReadSettings() override;
    bool CheckSelection() override;
    void SaveSettings() override;
    bool RunSheet() override;
    bool ReadsUnitOfMeasure() const override { return true; }

private:
    rt::ui::bwCoJobDateRange* bwCoJobDateRange1 = nullptr;
    bool bolNet = false;
};

class frmRGTRPTEUNET : public frmRGTRPTEUINT {
    Q_OBJECT
public:
    explicit frmRGTRPTEUNET(QWidget* parent = nullptr);
};
