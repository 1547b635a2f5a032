#pragma once
// "PO Log - Equipment Maintenance": the purchase orders of one company and job from a beginning to
// an ending PO number, one line each in PO-number order with vendor, amount, status and the work
// order and equipment a PO is tied to; a total per page and the company/job's running total from
// its first PO; landscape, the pages numbered on from a starting page number. The log ends at the
// ending number as the PO index compares numbers (letter case and trailing blanks aside), and the
// beginning PO is found again at Begin, so one deleted since its check is refused.

#include "reports/frame/maintreport.h"

namespace rt::ui {
class TextBox;
}

class frmRGTPOLOG1 : public WorkOrderJobWindow {
    Q_OBJECT
public:
    explicit frmRGTPOLOG1(QWidget* parent = nullptr);

protected:
    void Report_Load() override;
    void Report_AfterResize() override;
    void JobChosen() override;   // SetCoJobDefaults
    bool CheckSelection() override;
    bool RunSheet() override;   // PrintPOLog

private:
    void fieldGotFocus(int field);
    // Checks the field being edited; false when it refused (the box shown, the focus moved).
    bool CheckLastField();
    bool CheckBPONO();
    bool CheckEPONO();
    void search(int field);
    // The bookmark of the PO row of the company, job and `number` (the first of the pair without
    // one; rsPOLIST stands on it); empty when none.
    QString seekPO(const QString* number);

    rt::ui::TextBox* txtPageNumber = nullptr;
    rt::ui::TextBox* txtBPONO = nullptr;
    rt::ui::TextBox* txtEPONO = nullptr;
    rt::ui::CommandButton* cmdBPOSearch = nullptr;
    rt::ui::CommandButton* cmdEPOSearch = nullptr;
    rt::ui::Label* lblPaperSize = nullptr;
    int pending_ = 0;   // 1 beginning PO, 2 ending PO, 0 none
    bool searchEnabled_ = false;
    bool bolA4 = false;
    QString strBPOBookmark;
    QString lastPick_[2];
};
