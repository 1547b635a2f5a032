#pragma once
// The frame of the two input edit reports of one company, job and period ending: every usage line
// of an item with its crew, three cost codes, category, subcategory and rate code (each with its
// description), hours and date, under an item line and the column headings, with a total per item
// and a report total. The input edit report by crew (frmRGTIER1) walks the items of the job crew
// by crew; the one by equipment (frmRGTIER2) walks a range of equipment numbers.
//
// Page breaks come lazily: a row that moves the position to its kind's limit makes a page due,
// and the next row begins it with the page heading; an item's next row then repeats its item line
// with " (continued)" and the column headings.

#include "print/boxtable.h"
#include "reports/frame/singleperiodwindow.h"

#include <array>
#include <memory>

class InputEditWindow : public SinglePeriodWindow {
    Q_OBJECT
public:
    // The row kinds and the position at which each makes a page due.
    enum RowKind { DetailRow,
                   ItemTotalRow,
                   CrewTotalRow };
    static constexpr int kBodyLimit = 10720;
    static int pageLimit(RowKind kind);
    // A crew total is moved to a new page when its row would start below this.
    static constexpr int kCrewTotalMove = kBodyLimit - 250;

protected:
    InputEditWindow(const QString& name, const QString& title, QWidget* parent = nullptr);

    void Report_Load() override;
    void Report_Unload() override;
    // Company, job, the job's three group names ("Group A (empty)" and its twins when the job is
    // missing) and the period's TDATE (thirty question marks when the period is missing).
    void LoadHeadings() override;

    // ---- a run's pages
    // Starts the run's table on the window's report control.
    void startPages();
    // The current item: its line over the column headings.
    void startItem(std::int32_t tag, const QString& eqNo, const QString& name);
    // The item line printed over an item's column headings; " (continued)" is added after its
    // first time.
    virtual QString itemLine(std::int32_t tag, const QString& eqNo, const QString& name) const = 0;
    // The current usage line of rsETLIST and its descriptions, as a detail row's cells, and its ET.
    struct ReadLine {
        std::vector<rt::print::BoxCell> cells;
        float hours = 0;
    };
    ReadLine readLine();
    // The usage lines of item `tag` in the selected company, job and period (ETEQTAG), read, then
    // each printed until the last or a stop; `total` gets the sum of their hours. False (and nothing
    // printed) when the item has none.
    bool printItemLines(std::int32_t tag, float& total);
    // A total row: the label in the category description, the hours in the hours column.
    void printTotal(const QString& label, float hours, RowKind kind);
    // Before a detail or item total row: the page heading when due, the item's headings when due.
    void beforeItemRow();
    // A new page headed by the column headings without an item line.
    void newPageWithoutItem();
    // A total row on the current page (no page check), with the limit of `kind` (0 for none).
    void printTotalHere(const QString& label, float hours, int limit);
    rt::print::BoxTable& table() { return *table_; }

    std::array<QString, 3> strGroup;
    QString strPEText;           // TDATE of the period
    rt::db::Recordset rsRATES;   // RATECODES

private:
    void PrintPageHeading(rt::print::BoxTable& t);
    void PrintColumnHeadings(bool withItem);
    std::vector<rt::print::BoxCell> totalCells(const QString& label, float hours) const;

    // The usage line's fields the report reads (the walk's keys and the printed fields), found by
    // name once a run (startPages) instead of for every cell.
    struct LineFields {
        rt::db::Field eqTag, cono, jobNo, peTag;
        rt::db::Field crew, codes[3], catCode, catTag, subcat, scTag, rate, hours, fdate;
    };
    LineFields line_;
    rt::db::Field catTagKey_, catName_, scTagKey_, scName_, rateCono_, rateCode_, rateName_;
    // The names of the line printed last, by their keys.
    struct LineNames {
        bool valid = false;
        std::int16_t catTag = 0, scTag = 0;
        QString rate, catName, scName, rcName;
    };
    LineNames names_;
    QString title_;
    std::unique_ptr<rt::print::BoxTable> table_;
    QString itemText_;
    bool headingDue_ = true;
    bool continued_ = false;
};
