#pragma once
// "Weekly Summary Sheets" (internal or client, strMode "I" / "C"): for one company, job and period
// ending, a sheet per crew with usage in the period, each piece of equipment with its hours of the
// crew per day and for the week, ten to a page with a totals line and two signature boxes, and a
// recap page with the total usage in the site's unit of measure.
//
// The crews come from the usage lines: every valid selection compiles them into the user's
// RGTDTSBUFF1 and shows them; Begin compiles the table again for this window's selection (the
// crew fields stay as typed), under the run's claim on the table.

#include "reports/timesheetwindow.h"

class frmRGTWSS01 : public TimeSheetWindow {
    Q_OBJECT
public:
    explicit frmRGTWSS01(QWidget* parent = nullptr);

protected:
    void Report_Load() override;
    bool ReadsUnitOfMeasure() const override { return true; }
    void AfterNames() override;
    bool RunSheet() override;

private:
    struct Line {
        QString tag, eqNo, name, cat, sub, driver, mobe;
        float hours[8] = {};
    };
    // One row of a sheet as read: the piece (found or not), its texts, and its lines of the week
    // as they come in the index, each with its day, whether it is the first of its day, whether
    // it is of the crew printed, and its hours.
    struct DayLine {
        int day;
        bool first;
        bool ours;
        float et;
    };
    struct RowRead {
        bool found = false;
        Line line;
        std::vector<DayLine> dayLines;
    };
    RowRead readRow(const CrewRow& row);
    void CompileWeekCrewList();
    void PrintWeeklySummary();
    // The day of the week (0 to 6) whose key a usage line's LDATE holds; -1 for none.
    int dayOfKey(const QString& key) const;
    void PrintSummaryPageHeader();
    void PrintSummaryRow(const Line* line);
    void PrintSummaryTotals();
    void PrintSummaryRecap();
    void PrintSummaryRecapLine(const QString& label, const QString& value);

    std::int16_t crew_ = 0;
    float pageSums_[8] = {};
    float reportSums_[8] = {};
    int rowNumber_ = 1;
    int rowTop_ = 0;
    int pageNumber_ = 2;
    bool newPage_ = true;
    bool pageStarted_ = false;
    QString reportTitle_;
};
