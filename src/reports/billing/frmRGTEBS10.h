#pragma once
// "Equipment Billing Summary with Cost Codes - Date Range with PE Date": the billing summary with
// cost codes, its lines of one period ending merged per equipment, category, subcategory, cost
// codes, rate and comp type, with their first and last dates and the period's end date.

#include "reports/billing/frmRGTEBS08.h"

class frmRGTEBS10 : public frmRGTEBS08 {
    Q_OBJECT
public:
    explicit frmRGTEBS10(QWidget* parent = nullptr);
};
