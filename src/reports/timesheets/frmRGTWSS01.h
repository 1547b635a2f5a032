#pragma once
// "Weekly Summary Sheets" (internal or client, strMode "I" / "C"): for one company, job and period
// ending, a sheet per crew with usage in the period, each piece of equipment with its hours of the
// crew per day and for the week, ten to a page with a totals line and two signature boxes, and a
// recap page with the total usage in the site's unit of measure.
//
// The crews come from the usage lines: every valid selection compiles them into the user's
// RGTDTSBUFF1 and shows them; Begin compiles the table again for this window's selection (the
// crew fields stay as typed), under the run's claim on the table.

#include "reports/frame/timesheetwindow.h"

#include <array>
#include <map>
#include <vector>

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
    // Begin's compilation keeps the pieces and the usage lines of the week that it reads, and the
    // sheets print from them (the lines and pieces read once instead of twice).
    void KeepUsageLine() override;
    void KeepPiece(std::int32_t eqTag, bool found) override;
    RowRead keptRow(const CrewRow& row);
    // The class texts of a category and subcategory, looked up once a run.
    const ClassTexts& classOf(std::int16_t catTag, std::int16_t scTag);
    struct KeptLine {
        int rank;           // the place of its day's key in the index's order of the keys
        std::int64_t row;   // the line's identity: the index's order among equal keys
        int day;
        std::int16_t crew;
        float et;
    };
    struct KeptPiece {
        bool found = false;
        QString eqNo, name, driver, mobe;
        std::int16_t catTag = 0, scTag = 0;
    };
    bool keeping_ = false;
    bool kept_ = false;
    std::map<std::int32_t, KeptPiece> keptPieces_;
    std::map<std::int32_t, std::vector<KeptLine>> keptLines_;
    std::map<std::pair<std::int16_t, std::int16_t>, ClassTexts> classes_;
    std::array<int, 7> dayRank_{};
    rt::db::Field etLDATE_, etEQTAG_, etCREW_, etET_;   // of rsETLIST, found once a run
    void CompileWeekCrewList();
    void PrintWeeklySummary();
    // The day of the week (0 to 6) whose key a usage line's LDATE holds; -1 for none.
    int dayOfKey(const QString& key) const;
    static bool indexTextLess(const QString& a, const QString& b);
    void PrintSummaryPageHeader();
    void PrintSummaryRow(const Line* line);
    void PrintSummaryTotals();
    void PrintSummaryRecap();

    std::int16_t crew_ = 0;
    float pageSums_[8] = {};
    float reportSums_[8] = {};
    int rowNumber_ = 1;
    int rowTop_ = 0;
    bool newPage_ = true;
    bool pageStarted_ = false;
    QString reportTitle_;
};
