#pragma once
// "Weekly Time Sheets - Equipment - Preprinted (Blank)": for one company, job and period ending,
// a blank weekly sheet per crew of the range with the crew's equipment from the master, eleven
// rows to a page (the last page filled with blank rows), the seven days of the period, a write-in
// sub-row for each of three remembered locations, and the foreman's and superintendent's boxes.

#include "reports/frame/timesheetwindow.h"

class frmRGTRGT03 : public TimeSheetWindow {
    Q_OBJECT
public:
    explicit frmRGTRGT03(QWidget* parent = nullptr);

protected:
    void ReadSettings() override;
    void SaveSettings() override;
    void AfterNames() override;
    bool RunSheet() override;

private:
    struct SheetLine {
        QString tag, eqNo, line1, line2, line3, driver, mobe;
    };
    void PrintWeeklyTimeSheets();
    void PrintWeeklyPageHeader();
    void printRow(const SheetLine* line);
    void PrintWriteInCells();
    int PrintSubCell(int top, int left, int height, int width, const QString& text, bool white);

    std::array<rt::ui::TextBox*, 3> txtRGTWTSAREA{};
    std::array<QString, 3> areas_;
    std::int16_t crew_ = 0;
    int rowTop_ = 0;
    int rowCount_ = 1;
    bool newPage_ = true;
    bool pageStarted_ = false;
};
