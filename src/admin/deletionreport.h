#pragma once
// The results report of the job number deletion, drawn on the deletion window's report control:
// a page per job headed by its company and job, then one line per table giving the rows deleted
// ("No Items Found" for none). Keeps its layout state; the window keeps the buttons and flags.
//
// Page: portrait, 500-twip margins. The table stands 1000 twips in from the left margin in two
// columns of 4000 ("Table", "Records Deleted"); lines are 250 high from 250 under the heading row,
// and a line whose top passes 13600 makes the next one start a new page with the same header.

#include <QString>

#include <cstdint>

namespace rt::report {
class ReportControl;
}

class DeletionResultsReport {
public:
    explicit DeletionResultsReport(rt::report::ReportControl& vsp) : vsp_(vsp) {}

    static constexpr int kLeftOffset = 1000;
    static constexpr int kLineHeight = 250;
    static constexpr int kPageBottom = 13600;
    static constexpr int kColumnWidth = 4000;

    // Starts the document ("L" landscape, else portrait). A printer problem shows the box
    // "Printer Problem Detected" titled "Printer Error", starts nothing and answers false.
    bool StartResultsReport(const QString& orientation);
    // The next line begins a new page headed by this company and job.
    void BeginJob(std::int16_t cono, const QString& jobNo);
    // One line: the count right-justified in 8 and " Records Deleted.", or "No Items Found" for 0.
    void ReportDeletedCount(const QString& caption, std::int32_t count);
    void PrintResultsLine(const QString& caption, const QString& text);
    // Ends the document and gives the control back its orientation.
    void EndResultsReport();

    // The second column's text for a count.
    static QString countText(std::int32_t count);
    // The header's company line.
    static QString companyLine(std::int16_t cono, const QString& jobNo);

    int currentTop() const { return top_; }

private:
    void PrintResultsHeader();

    rt::report::ReportControl& vsp_;
    std::int16_t cono_ = 0;
    QString jobNo_;
    bool headerDue_ = true;
    bool pageStarted_ = false;
    int top_ = 0;
    int savedOrientation_ = 0;
};
