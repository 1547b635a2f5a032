#pragma once
// "Equipment Billing Summary with Cost Codes - Date Range": every reimbursable usage line of a
// company and job over a range of dates, priced at the client hourly rate, one report line per
// usage line with its three cost codes and their descriptions, optionally also written as a
// workbook in the user folder. No totals. One report per window.

#include "reports/frame/clientbillingwindow.h"

class frmRGTEBS08 : public ClientBillingWindow {
    Q_OBJECT
public:
    explicit frmRGTEBS08(QWidget* parent = nullptr);

protected:
    // The twin that merges the lines of each period ending (frmRGTEBS10).
    frmRGTEBS08(const QString& name, const QString& caption, const QString& workbook, bool perPeriod, QWidget* parent);

    bool RunSheet() override;

private:
    bool bolPerPeriod = false;
};
