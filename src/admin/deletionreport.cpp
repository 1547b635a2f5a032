/*
 * Draws a paged two-column report of deletion counts on a report control that it shares with its
 * owner. StartResultsReport must answer true first; then each BeginJob is followed by that job's
 * lines, and EndResultsReport closes the document. Page headers are lazy: starting, changing job
 * or filling a page only sets headerDue_, and the next line draws the header. top_ carries the
 * vertical position from the header through the lines.
 */
#include "admin/deletionreport.h"

#include "core/qvformat.h"
#include "platform/report/reportcontrol.h"
#include "platform/ui/seams.h"
#include "print/qvprint.h"

using rt::report::ReportControl;

namespace {

const QString kTitle = QStringLiteral("Results from Job Number Deletion");
constexpr int kMargin = 500;

}   // namespace

QString DeletionResultsReport::countText(std::int32_t count)
{
    // A negative count reads the same as zero.
    if (count <= 0) return QStringLiteral("No Items Found");
    return qvPadLong(count, 8) + QStringLiteral(" Records Deleted.");
}

QString DeletionResultsReport::companyLine(std::int16_t cono, const QString& jobNo)
{
    return QStringLiteral("Company Number: ") + qvPadInt(cono, 2) + QStringLiteral(" Job Number: ") + jobNo;
}

bool DeletionResultsReport::StartResultsReport(const QString& orientation)
{
    if (vsp_.Error() != 0) {
        rt::ui::MsgBox(QStringLiteral("Printer Problem Detected"), rt::ui::vbCritical, QStringLiteral("Printer Error"));
        return false;
    }
    // Read before the next line overwrites it; EndResultsReport puts this value back.
    savedOrientation_ = vsp_.Orientation();
    vsp_.setOrientation(orientation == QLatin1String("L") ? 1 : 0);
    vsp_.setMarginLeft(kMargin);
    vsp_.setMarginTop(kMargin);
    vsp_.setMarginRight(kMargin);
    vsp_.setMarginBottom(kMargin);
    // The page settings of every report's document start.
    vsp_.setPrintQuality(-4);
    vsp_.setPrinterSetting(2);
    vsp_.setPageSetting(7);
    vsp_.setPenStyle(0);
    vsp_.setPenWidth(10);
    vsp_.StartDoc();
    headerDue_ = true;
    // Keeps the first header of a reused object from breaking to a second page at once.
    pageStarted_ = false;
    return true;
}

void DeletionResultsReport::BeginJob(std::int16_t cono, const QString& jobNo)
{
    cono_ = cono;
    jobNo_ = jobNo;
    // Nothing is drawn yet, so a job that gets no lines leaves no page.
    headerDue_ = true;
}

void DeletionResultsReport::PrintResultsHeader()
{
    ReportControl& v = vsp_;
    if (pageStarted_) v.NewPage();
    qvPrintFooter(v, QStringLiteral("Crewlark"), kTitle, true, true, true, 0);

    v.setFontName(QStringLiteral("Times New Roman"));
    v.setFontSize(14);
    v.setFontBold(true);
    v.setTextAlign(rt::report::taCenterTop);
    v.setCurrentX(v.MarginLeft());
    v.setCurrentY(800);
    v.Text(kTitle + QStringLiteral(" on ") + rt::ui::today().toString(QStringLiteral("M/d/yyyy")));
    v.setTextAlign(rt::report::taLeftTop);

    v.setFontName(QStringLiteral("Arial"));
    v.setFontSize(10);
    v.setFontBold(false);
    v.setCurrentX(v.MarginLeft() + kLeftOffset);
    v.setCurrentY(1400);
    v.Text(companyLine(cono_, jobNo_));

    v.setFontSize(8);
    v.setCurrentX(v.MarginLeft());
    top_ = v.CurrentY() + 300;
    const int left = v.MarginLeft() + kLeftOffset;
    const int next = qvPrintColHeader(v, left, top_, kLineHeight, kColumnWidth, QStringLiteral("Table"));
    qvPrintColHeader(v, next, top_, kLineHeight, kColumnWidth, QStringLiteral("Records Deleted"));
    // Moves past the heading row, to where the first line goes.
    top_ += kLineHeight;
    headerDue_ = false;
    pageStarted_ = true;
}

void DeletionResultsReport::ReportDeletedCount(const QString& caption, std::int32_t count)
{
    PrintResultsLine(caption, countText(count));
}

void DeletionResultsReport::PrintResultsLine(const QString& caption, const QString& text)
{
    // Must come before top_ is used, since the header sets it anew.
    if (headerDue_) PrintResultsHeader();
    int left = vsp_.MarginLeft() + kLeftOffset;
    left = qvPrintCell(vsp_, left, top_, kLineHeight, kColumnWidth, caption);
    qvPrintCell(vsp_, left, top_, kLineHeight, kColumnWidth, text);
    top_ += kLineHeight;
    // A line at 13400 moves top_ to 13650, so the page is full. Only the flag is set, which avoids
    // a trailing page with a header and no lines.
    if (top_ > kPageBottom) headerDue_ = true;
}

void DeletionResultsReport::EndResultsReport()
{
    vsp_.EndDoc();
    vsp_.setZoom(rt::report::zmPageWidth);
    // Only the orientation was saved; page setting and pen width get fixed values.
    vsp_.setPageSetting(0);
    vsp_.setPenWidth(0);
    vsp_.setOrientation(savedOrientation_);
}
