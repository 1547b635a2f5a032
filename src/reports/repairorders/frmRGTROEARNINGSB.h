#pragma once
// "Repair Order Earnings Report": the earnings of every customer's repair orders (customers in
// name order) over a date range, Detailed (one line per order, with its customer number) or
// Summary (one line per unit of a customer), as the report by customer sets them, except that
// each time card's cost and each order's retail parts are taken rounded to cents. A totals line
// ends the report; the workbook (the report title, ".xlsx") also carries each customer's name.

#include "reports/frame/earningswindow.h"

class frmRGTROEARNINGSB : public EarningsWindow {
    Q_OBJECT
public:
    explicit frmRGTROEARNINGSB(QWidget* parent = nullptr);

protected:
    bool RunBody() override { return PrintEarningsAllCustomers(); }

private:
    bool PrintEarningsAllCustomers();
};
