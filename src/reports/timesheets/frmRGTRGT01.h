#pragma once
// "Daily Time Sheets - Equipment - Preprinted (Blank)": for every crew of the range, sheets of the
// equipment the master assigns to the crew (ten to a sheet) with empty write-in columns, totals,
// remarks and signature lines, in the site's page style 1 or 2. Company and job, or every job of
// the company; a target date printed in the heading.

#include "reports/frame/timesheetwindow.h"

class frmRGTRGT01 : public DailyTimeSheetWindow {
    Q_OBJECT
public:
    explicit frmRGTRGT01(QWidget* parent = nullptr);

protected:
    void CheckField(int number) override;
    void AfterNames() override { ListEquipmentCrews(); }
    bool RunSheet() override;

private:
    struct SheetRow {
        QString tag, eqNo, name, catName, catCode, subName, subCode;
    };
    void PrintTimeSheets();
    void PrintBlankSheetPage();
    void clearBuffer();

    std::array<SheetRow, 10> buffer_;
    std::int16_t crew_ = 0;
    bool firstPage_ = true;
};
