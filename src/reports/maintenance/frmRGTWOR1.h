#pragma once
// "Equipment Work Order Log by Co./Job": the work orders of one company and job, one line each in
// work-order-number order with equipment, dates, remarks, labor hours, burdened labor, materials
// and their sum, then report totals; landscape. It continues a printed log book: the user names
// the work order to start with (checked when the cursor leaves it for the page number) and the
// number the first page carries.

#include "reports/frame/maintreport.h"

namespace rt::ui {
class TextBox;
}

class frmRGTWOR1 : public WorkOrderJobWindow {
    Q_OBJECT
public:
    explicit frmRGTWOR1(QWidget* parent = nullptr);

protected:
    void Report_Load() override;
    void JobChosen() override;   // the starting number: the pair's first work order
    bool CheckSelection() override;
    bool RunSheet() override;   // PrintWorkOrderLog

private:
    // The field being edited: 1 the starting number, 2 the page number, 0 none.
    void fieldGotFocus(int field);
    bool CheckStartRGTWONO();

    rt::ui::TextBox* txtBRGTWONO = nullptr;
    rt::ui::TextBox* txtBPageNo = nullptr;
    int currentField_ = 1;
    QString strStartRGTWONO;   // the starting number last checked, empty when none
};
