#pragma once
// The document benchmarks of the print windows: a window that builds its document as it loads,
// built and written as PDF; and the painting of a floor's own document (bench/drawfloor.h)
// straight onto a QPdfWriter with QPainter.

#include "platform/report/document.h"
#include "platform/report/fonts.h"
#include "platform/report/reportcontrol.h"

#include "benchdesk.h"
#include "benchfloor.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QString>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sqlite3.h>

namespace rtbench {

inline void paintDirect(const rt::report::Document& doc, const QString& path)
{
    using rt::report::Op;
    using rt::report::OpKind;
    QPdfWriter writer(path);
    writer.setResolution(1440);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF()));
    QPainter painter(&writer);
    for (int p = 0; p < doc.pageCount(); ++p) {
        if (p) writer.newPage();
        for (const Op& op : doc.page(p).ops) {
            const rt::report::Style& s = doc.style(op);
            painter.setPen(QPen(Qt::black, s.penWidth));
            switch (op.kind) {
            case OpKind::Text: {
                const auto& fm = rt::report::FontMeasure::get(doc.fontName(s), s.bold, s.italic);
                painter.setFont(fm.drawingFont(s.points(), s.underline));
                painter.drawText(QPointF(op.x, op.y + fm.ascent(s.points())), doc.text(op).toString());
                break;
            }
            case OpKind::Rect:
                painter.setBrush(s.brushStyle == 1 ? QBrush(Qt::NoBrush) : QBrush(rt::report::toQColor(s.brushColor)));
                painter.drawRect(op.x, op.y, op.w, op.h);
                break;
            case OpKind::Line: painter.drawLine(op.x, op.y, op.w, op.h); break;
            case OpKind::Picture: break;
            }
        }
    }
}

// A print window's floor: the site's file opened read-only with the others attached (`attach`, its
// ATTACH statements), a `Floor` made on the connection reads, lays out and draws every document
// (printAll), then its document is painted into a PDF.
template <class Floor>
void floorAsPdf(benchmark::State& state, const QString& file, const QByteArray& attach)
{
    QTemporaryDir dir;
    int pages = 0;
    for (auto _ : state) {
        sqlite3* db = openFloorFile(file, SQLITE_OPEN_READONLY);
        sqlite3_exec(db, attach.constData(), nullptr, nullptr, nullptr);
        {
            Floor floor(db);
            floor.printAll();
            pages = floor.pages();
            paintDirect(floor.document(), dir.filePath(QStringLiteral("floor.pdf")));
        }
        sqlite3_close(db);
    }
    state.counters["pages"] = pages;
}

// `build()` answers a loaded print window (a unique_ptr); its document is written as PDF.
template <class Build>
void documentAsPdf(benchmark::State& state, Build build)
{
    InstalledDesk desk;
    QTemporaryDir dir;
    int pages = 0;
    for (auto _ : state) {
        auto w = build();
        pages = w->reportControl()->PageCount();
        benchmark::DoNotOptimize(w->reportControl()->WritePdf(dir.filePath(QStringLiteral("doc.pdf"))));
        w->unload();
    }
    state.counters["pages"] = pages;
    state.counters["boxes"] = desk.boxes;
    state.counters["peak_MB"] = maxRssMb();
}

}   // namespace rtbench
