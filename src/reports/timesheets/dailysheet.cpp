/*
 * Draws the shared parts of a daily time sheet through the print control, whose pen, brush, font
 * and margins persist between calls. beginPage has to come first on a page, since it leaves the
 * margins, pen width and text alignment the other methods build on. Texts go through at, shapes
 * through rect and line, which set their own colours.
 */
#include "reports/timesheets/dailysheet.h"

#include "platform/report/reportcontrol.h"
#include "platform/ui/controls.h"
#include "print/qvprint.h"

void DailySheetPainter::beginPage(bool firstPage, rt::ui::Label* process, const QString& report, int rightMargin)
{
    if (!firstPage) v_.NewPage();
    process->setCaption(QStringLiteral("Printing Page: ") + QString::number(v_.CurrentPage()).rightJustified(4, u' '));
    v_.setMarginLeft(500);
    v_.setMarginTop(500);
    v_.setMarginRight(500);
    v_.setMarginBottom(300);
    // The footer is printed within the temporary margins above; the body margins must not be set
    // before it.
    qvPrintFooter(v_, QStringLiteral("Rigtally"), report, false, false, true, 0);
    v_.setMarginLeft(L);
    v_.setMarginTop(T);
    v_.setMarginRight(rightMargin);
    v_.setMarginBottom(300);
    v_.setPenWidth(10);
    v_.setTextColor(kBlack);
    v_.setTextAngle(0);
    v_.setTextAlign(rt::report::taLeftTop);
}

void DailySheetPainter::font(int size, bool bold)
{
    v_.setFontName(QStringLiteral("Arial"));
    v_.setFontSize(size);
    v_.setFontBold(bold);
}

void DailySheetPainter::at(int x, int y, const QString& text)
{
    v_.setCurrentX(x);
    v_.setCurrentY(y);
    v_.Text(text);
}

void DailySheetPainter::centred(int c, int y, const QString& text)
{
    // The width is measured in the current font, so font comes first. A text 600 wide centred on
    // 1750 starts at 400 + 1750 - 300 = 1850.
    at(L + c - qvRoundWhole(v_.TextWidth(text) / 2.0), y, text);
}

void DailySheetPainter::rect(int x1, int y1, int x2, int y2, std::uint32_t fill, std::uint32_t border)
{
    v_.setBrushColor(fill);
    v_.setPenColor(border);
    v_.DrawRectangle(x1, y1, x2, y2);
}

void DailySheetPainter::line(int x1, int y1, int x2, int y2, std::uint32_t colour)
{
    v_.setPenColor(colour);
    v_.DrawLine(x1, y1, x2, y2);
}

void DailySheetPainter::allJobsBoxes()
{
    for (int k = 0; k < 12; ++k) {
        const int x = L + 4000 + 800 * k;
        rect(x, T - 600, x + 800, T - 300, kWhite, kBlack);
        rect(x, T - 300, x + 800, T, kWhite, kBlack);
    }
}

void DailySheetPainter::body(int rulesTop, int etTop, const QString& caption1, const QString& caption2)
{
    font(8, false);
    for (int r = 1; r < 10; ++r) {
        // Nine lines part ten rows of 700, from T + 2200 to T + 7800; the bar at T + 8500 closes
        // the tenth.
        const int y = T + 1500 + 700 * r;
        line(L, y, L + 14400, y);
    }
    bar(L, T + 8500, L + 14400, T + 8530);
    bar(L + 3970, rulesTop, L + 4000, T + 9200);
    // Only the eleven inner rules are thin lines; the outer edges of the twelve columns are the
    // bars beside them.
    for (int k = 1; k <= 11; ++k) line(L + 4000 + 800 * k, rulesTop, L + 4000 + 800 * k, T + 9200);
    bar(L + 13600, rulesTop, L + 13630, T + 9200);
    line(L + 3680, T + 9200, L + 14400, T + 9200);
    line(L + 3680, T + 8540, L + 3680, T + 9200);
    at(L + 3720, etTop, QStringLiteral("ET"));
    at(L, T + 9400, QStringLiteral("Remarks:"));
    line(L, T + 9640, L + 9000, T + 9640);
    line(L, T + 10040, L + 9000, T + 10040);
    at(L + 9420, T + 9400, caption1);
    at(L + 9420, T + 9800, caption2);
    line(L + 9420, T + 9640, L + 14420, T + 9640);
    line(L + 9420, T + 10040, L + 14420, T + 10040);
}
