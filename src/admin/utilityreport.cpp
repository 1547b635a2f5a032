#include "admin/utilityreport.h"

#include "platform/report/reportcontrol.h"
#include "core/qvformat.h"
#include "print/qvprint.h"

namespace {

constexpr int kLineHeight = 250;
constexpr int kColumnOffset = 2500;
constexpr int kColumnWidth = 6000;
constexpr int kPageLimit = 14000;

}   // namespace

void UtilityLogReport::BeginLog(const QString& title, const QStringList& selection)
{
    title_ = title;
    selection_ = selection;
    newPage_ = true;
    pagePrinted_ = false;
}

void UtilityLogReport::PrintLogHeading()
{
    rt::report::ReportControl& v = *reportControl();
    if (pagePrinted_) v.NewPage();
    pagePrinted_ = true;
    qvPrintFooter(v, QStringLiteral("RGT"), title_, true, true, true, 0);
    v.setTextAlign(rt::report::taCenterTop);
    v.setFontName(QStringLiteral("Times New Roman"));
    v.setFontSize(18);
    v.setFontBold(true);
    // At the top margin: a printer prints nothing at the paper's edge.
    v.setCurrentY(v.MarginTop());
    v.Text(QStringLiteral("Rigtally Equipment Management"));
    v.setFontSize(14);
    v.setCurrentY(1000);
    v.Text(title_);
    v.setFontBold(false);
    v.setFontSize(12);
    v.setTextAlign(rt::report::taLeftTop);
    int y = 1450;
    for (const QString& line : selection_) {
        v.setCurrentX(v.MarginLeft());
        v.setCurrentY(y);
        v.Text(line);
        y += 400;
    }
    v.setFontName(QStringLiteral("Arial"));
    v.setFontSize(8);
    top_ = v.CurrentY() + 500;
    qvPrintColHeader(v, v.MarginLeft() + kColumnOffset, top_, kLineHeight, kColumnWidth, QStringLiteral("Remarks"));
    top_ += kLineHeight;
    newPage_ = false;
}

void UtilityLogReport::PrintLogLine(const QString& text)
{
    if (newPage_) PrintLogHeading();
    rt::report::ReportControl& v = *reportControl();
    qvPrintSmallCell(v, v.MarginLeft() + kColumnOffset, top_, kLineHeight, kColumnWidth, text, false, false, false, 0,
                     QStringLiteral("Courier New"));
    top_ += kLineHeight;
    if (top_ > kPageLimit) newPage_ = true;
}

void UtilityLogReport::PrintClosingLine(std::int32_t count)
{
    PrintLogLine(count > 0 ? QStringLiteral("Total Items Processed: ") + qvPadLong(count, 8).trimmed()
                           : QStringLiteral("No Items Found in Date Range"));
}
