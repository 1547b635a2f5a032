#pragma once
// "Repair Order Earnings Report by Customer": for one customer and a date range, each repair
// order that is not voided (Detailed: one line per order) or each unit number of the customer
// (Summary: one line per unit) with its retail labor and parts (as stored on the order) against
// its in-house cost (the burdened labor of its time cards, each taken as costed, and its parts at
// wholesale, else at their unit price, each line rounded to cents) and the net; a totals line
// ends the report. Missing job cost constants, position and compensation codes cost 0 silently.
// The workbook is the report title (".xlsx") in the user folder.

#include "reports/frame/earningswindow.h"

class frmRGTROEARNINGSA : public EarningsWindow {
    Q_OBJECT
public:
    explicit frmRGTROEARNINGSA(QWidget* parent = nullptr);

protected:
    bool RunBody() override { return PrintEarningsByCustomer(); }

private:
    bool PrintEarningsByCustomer();
};
