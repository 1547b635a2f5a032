#pragma once
// The frame of the two repair-order allocation reports (the costed report and its labor detail):
// one company and job and a date range (bwCoJobDateRange), the remembered company, job, dates and
// "Create Spreadsheet?" (RGTMAKEEXCELROALR, shared by both), and a run that empties the user's work
// table RGTROALBUF, gathers the repair orders of the job into it (Gather), and, unless stopped
// while gathering, prints it grouped by allocation number (Print). Both windows fill the one
// RGTROALBUF of the user folder, so a run claims it (SummaryWindow): a second run of either
// window meanwhile is refused with "Report Already Running".
//
// The workbook of a run is "<title> - <job number>.xlsx" in the user folder, characters that no
// file name takes turned into "$"; it is saved at the end of the printout, also after a stop
// while printing, and one that cannot be saved gets the box "Spread Sheet Not Generated".
// A stop while gathering prints nothing and writes no workbook.

#include "reports/frame/summaryrun.h"
#include "reports/frame/summarywindow.h"

#include "platform/db/engine.h"

#include <QString>

#include <initializer_list>
#include <utility>
#include <vector>

namespace rt::print {
class BoxTable;
}

class AllocationWindow : public SummaryWindow {
    Q_OBJECT
public:
    // The workbook the last run saved (empty when none).
    const QString& workbookSaved() const { return strSavedWorkbook; }

protected:
    AllocationWindow(const QString& name, const QString& title, QWidget* parent = nullptr);

    // ---- what a window adds
    // Opens the window's own tables (SummaryWindow's databases are open).
    virtual void OpenTables() = 0;
    virtual void CloseTables() = 0;
    // Fills rsRGTROALBUF (open and empty); false when stopped.
    virtual bool Gather() = 0;
    // Prints rsRGTROALBUF (open) and writes the workbook rows.
    virtual void Print() = 0;

    // ---- the frame's parts
    bool SelectorValid() override;
    QWidget* selector() const override;
    void ReadSettings() override;
    void SaveSettings() override;
    bool RunSheet() override;
    void AfterDocument() override {}
    void Report_Load() override;
    void Report_Unload() override;

    // The four title lines of a page (company, title, job, date range) from the top of the
    // page; answers where the column headings start.
    int printTitleLines();
    // The workbook: opened with "Job Number: ..." in A1 and `headings` in row 3 (next row 4).
    void openWorkbook(const std::vector<QString>& headings);
    // An amount of a workbook row, and the pattern the workbook's layout shows it with where that
    // has fewer decimals than the page (SummaryWorkbook::setNumber's `shownAs`; empty: the page's).
    struct WorkbookAmount {
        WorkbookAmount(double v, QString shown = {}) : value(v), shownAs(std::move(shown)) {}
        double value;
        QString shownAs;
    };
    // The next row: the cells at the places `shown` (dates) typed as the spreadsheet types them,
    // the others (codes, names) text as they are; after them `amounts` (hours and money) as the
    // page prints them with the number pattern `pattern`, a zero, which it prints blank, empty.
    void workbookRow(const std::vector<QString>& cells, std::initializer_list<int> shown,
                     std::initializer_list<WorkbookAmount> amounts = {}, const QString& pattern = {});
    void finishWorkbook();
    // The label of an allocation number: the number, or "(none)" when blank.
    static QString allocationLabel(const QString& allocationNo);

    rt::ui::bwCoJobDateRange* bwCoJobDateRange1 = nullptr;
    rt::db::Recordset rsRGTROLIST, rsRGTROLAB, rsRGTROALBUF;
    QString strTitle;
    bool bolWorkbook = false;   // taken at the start of a run
    int intWorkbookRow = 4;

private:
    rt::reports::SummaryWorkbook book_;
};
