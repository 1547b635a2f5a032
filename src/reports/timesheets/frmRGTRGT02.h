#pragma once
// "Daily Time Sheets with Eq. Usage & Distribution": for the crews with usage on a target day
// (of one job, or of every job of the company), sheets of up to ten pieces of equipment with each
// piece's hours of the crew distributed over the day's cost-code triples, twelve triples to a page,
// with row, column and page totals; then a recap page of the total usage.
//
// The crews come from the usage lines of the day: each change of the selection or of the target
// date compiles them into the user's RGTDTSBUFF1 and shows them; Begin compiles the table again
// for this window's selection (the crew fields stay as typed), under the run's claim on the table.

#include "reports/frame/timesheetwindow.h"

class frmRGTRGT02 : public DailyTimeSheetWindow {
    Q_OBJECT
public:
    explicit frmRGTRGT02(QWidget* parent = nullptr);

protected:
    bool CheckSelection() override;
    void CheckField(int number) override;
    void AfterNames() override;
    bool RunSheet() override;

private:
    struct Slot {
        std::int32_t eqTag = 0;
        QString tag, eqNo, name, catName, catCode, subName, subCode;
    };
    struct Column {
        QString client, a, b, c;
    };
    void CompileCrewList();
    void PrintTimeSheets();
    void PrintCrewBlock();
    void PrintDistributionPage();
    void PrintRecap();
    void PrintHoursCell(float value, const QString& mask, int offset);
    // The usage lines of piece `tag` on the target day; false when there is none.
    bool seekUsage(std::int32_t tag);
    bool UsageOnDay();
    void blankSlots();
    void blankCrews();

    std::int16_t dayPETag_ = 0;
    QString strTDATEKEY;
    std::int32_t lngEQTAG = 0;
    float sngUSAGETOTAL = 0;
    std::int16_t crew_ = 0;
    bool firstPage_ = true;
    std::array<Slot, 10> slots_;
    int slotCount_ = 0;
    std::array<Column, 12> columns_;
    float hours_[10][12] = {};
    int columnPosition_ = 0;
    int rowTop_ = 0;
};
