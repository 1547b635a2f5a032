// A 500-page document of table rows: building it on the report control and writing its PDF,
// beside the same pages painted straight onto a QPdfWriter (the floor).

#include "benchreps.h"
#include "platform/report/fonts.h"
#include "platform/report/reportcontrol.h"

#include "benchmain.h"

#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cmath>

using namespace rt::report;

namespace {

// Times a paged table report on the report control against the same pages painted with QPainter
// straight into a PDF. Both builders walk kPages pages of kRowsPerPage rows, take their strings
// from cellText and use the same page coordinates, so the timings can be set side by side. The row
// number runs on across pages, which keeps the cell texts changing. Building, writing and the two
// together are timed apart; the two together is the one to compare with the floor, which also
// makes its texts and its file inside the timed loop.
const int kPages = rtbench::sized(500, 2);
constexpr int kRowsPerPage = 38;
constexpr int kWidths[] = {1200, 4000, 1600, 1600, 1400, 1800};

// The text depends on the row and column alone, so both builders get identical strings. Row 100
// gives EQ-100, dozer 3 (100 % 97), 10, 160.00 (100 % 40 is 20, times 8), 03/17/2025 and 3700.50.
// The day stays within 01 to 28.
QString cellText(int row, int col)
{
    switch (col) {
    case 0: return QStringLiteral("EQ-%1").arg(row);
    case 1: return QStringLiteral("Crawler dozer %1 with ripper").arg(row % 97);
    case 2: return QStringLiteral("%1").arg(row % 13 + 1);
    case 3: return QStringLiteral("%1.00").arg(row % 40 * 8);
    case 4: return QStringLiteral("03/%1/2025").arg(row % 28 + 1, 2, 10, QChar(u'0'));
    default: return QStringLiteral("%1.50").arg(row * 37 % 100000);
    }
}

// The report as the report windows draw it: footer boxes, then framed cells with their text.
void buildDocument(ReportControl& vsp)
{
    vsp.setOrientation(1);
    vsp.setMarginLeft(500);
    vsp.setMarginRight(500);
    vsp.setMarginTop(500);
    vsp.setMarginBottom(500);
    vsp.setPenWidth(10);
    vsp.StartDoc();
    int row = 0;
    for (int p = 0; p < kPages; ++p) {
        if (p)
            vsp.NewPage();
        vsp.setFontName(QStringLiteral("Arial"));
        vsp.setFontSize(8);
        vsp.setBrushColor(rgb(225, 225, 225));
        vsp.setTextAlign(taRightMiddle);
        vsp.TextBox(QStringLiteral("Page "), 13840, 11540, 460, 200);
        vsp.setBrushColor(rgb(255, 255, 255));
        vsp.setTextAlign(taLeftMiddle);
        vsp.TextBox(QStringLiteral("  %1").arg(p + 1), 14300, 11540, 460, 200);
        vsp.setTextAlign(taLeftTop);
        vsp.setFontName(QStringLiteral("Courier New"));
        vsp.setBrushStyle(1);
        vsp.setPenWidth(5);
        for (int r = 0; r < kRowsPerPage; ++r, ++row) {
            const int y = 1500 + r * 250;
            int x = 800;
            for (int c = 0; c < 6; ++c) {
                vsp.DrawRectangle(x, y, x + kWidths[c], y + 250);
                const QString t = cellText(row, c);
                // Columns from 2 on are right-aligned by hand: right edge, less the measured
                // width, less a gap of 50. Column 2 runs from 6000 to 7600, so its text ends at
                // about 7550. The cell font must be set before this measurement.
                vsp.setCurrentX(c >= 2 ? x + kWidths[c] - int(std::lround(vsp.TextWidth(t))) - 50 : x + 80);
                vsp.setCurrentY(y + 62);
                vsp.Text(t);
                x += kWidths[c];
            }
        }
        // Restores the brush style and pen width that the footer boxes of the next page rely on;
        // otherwise the table's settings would carry over.
        vsp.setBrushStyle(0);
        vsp.setPenWidth(10);
    }
    vsp.EndDoc();
}

// The floor: the same pages painted directly.
void paintDirect(const QString& path)
{
    QPdfWriter writer(path);
    // At 1440 units to the inch with zero margins, the coordinates used in buildDocument can be
    // reused here unchanged.
    writer.setResolution(1440);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Landscape, QMarginsF()));
    // Declared after the writer, so it is destroyed first and ends the painting while the writer
    // still exists.
    QPainter painter(&writer);
    const FontMeasure& arial = FontMeasure::get(QStringLiteral("Arial"), false, false);
    const FontMeasure& courier = FontMeasure::get(QStringLiteral("Courier New"), false, false);
    const QFont arialFont = arial.drawingFont(8, false);
    const QFont courierFont = courier.drawingFont(8, false);
    int row = 0;
    for (int p = 0; p < kPages; ++p) {
        if (p)
            writer.newPage();
        painter.setFont(arialFont);
        painter.setPen(QPen(Qt::black, 10));
        painter.setBrush(QColor(225, 225, 225));
        painter.drawRect(13840, 11540, 460, 200);
        // QPainter places text by its baseline, so the ascent is added to the wanted top edge,
        // here and in the cells.
        painter.drawText(QPointF(13840 + 460 - arial.width(QStringLiteral("Page "), 8), 11550 + arial.ascent(8)),
                         QStringLiteral("Page "));
        painter.setBrush(Qt::white);
        painter.drawRect(14300, 11540, 460, 200);
        painter.drawText(QPointF(14300, 11550 + arial.ascent(8)), QStringLiteral("  %1").arg(p + 1));
        painter.setFont(courierFont);
        painter.setPen(QPen(Qt::black, 5));
        painter.setBrush(Qt::NoBrush);
        for (int r = 0; r < kRowsPerPage; ++r, ++row) {
            const int y = 1500 + r * 250;
            int x = 800;
            for (int c = 0; c < 6; ++c) {
                painter.drawRect(x, y, kWidths[c], 250);
                const QString t = cellText(row, c);
                const double tx = c >= 2 ? x + kWidths[c] - courier.width(t, 8) - 50 : x + 80;
                painter.drawText(QPointF(tx, y + 62 + courier.ascent(8)), t);
                x += kWidths[c];
            }
        }
    }
}

void BM_BuildDocument(benchmark::State& state)
{
    size_t bytes = 0;
    for (auto _ : state) {
        ReportControl vsp;
        buildDocument(vsp);
        // Overwritten by each iteration; the counters use the last value and scale it linearly.
        // With 500 pages, 10,485,760 bytes would be reported as 100 MB for 5,000 pages.
        bytes = vsp.document().memoryBytes();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["pages"] = kPages;
    state.counters["bytes_per_page"] = double(bytes) / kPages;
    state.counters["MB_for_5000_pages"] = double(bytes) / kPages * 5000 / (1024.0 * 1024.0);
}

void BM_WritePdf(benchmark::State& state)
{
    QTemporaryDir dir;
    ReportControl vsp;
    // Built once ahead of the loop, so the timing covers the PDF writing alone.
    buildDocument(vsp);
    for (auto _ : state)
        benchmark::DoNotOptimize(vsp.WritePdf(dir.filePath(QStringLiteral("doc.pdf"))));
}

void BM_BuildAndWritePdf(benchmark::State& state)
{
    QTemporaryDir dir;
    for (auto _ : state) {
        // A new control per iteration keeps its construction, building and destruction inside the
        // measured time.
        ReportControl vsp;
        buildDocument(vsp);
        benchmark::DoNotOptimize(vsp.WritePdf(dir.filePath(QStringLiteral("doc.pdf"))));
    }
}

void BM_FloorDirectQPainterPdf(benchmark::State& state)
{
    QTemporaryDir dir;
    for (auto _ : state)
        paintDirect(dir.filePath(QStringLiteral("floor.pdf")));
}

BENCHMARK(BM_BuildDocument)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(rtbench::sized(5, 1))
    ->Repetitions(rtbench::repetitions(5))
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_WritePdf)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(rtbench::sized(3, 1))
    ->Repetitions(rtbench::repetitions(5))
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_BuildAndWritePdf)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(rtbench::sized(3, 1))
    ->Repetitions(rtbench::repetitions(5))
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_FloorDirectQPainterPdf)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(rtbench::sized(3, 1))
    ->Repetitions(rtbench::repetitions(5))
    ->ReportAggregatesOnly(true);

}   // namespace

int main(int argc, char** argv) { return rtbench::runBenchmarks(argc, argv); }
