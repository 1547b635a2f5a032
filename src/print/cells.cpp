// Data cells: framed values in rows of a report, and the unboxed total line.

#include "print/qvprint.h"

#include "core/qvformat.h"
#include "platform/report/reportcontrol.h"
#include "print/placedtext.h"

#include <optional>

using rt::print::detail::widthOf;
using rt::print::detail::writeAt;
using rt::report::ReportControl;
using rt::report::rgb;

namespace {

constexpr std::uint32_t kCellsWhite = rgb(255, 255, 255);
constexpr int kCellsFramePen = 5;
constexpr int kSmallInset = 40;   // of a small cell's value from the cell's left border
const QString kCourier = QStringLiteral("Courier New");

// The blanks that carry a paragraph from the left margin to a cell at `left`: grown one blank at
// a time while `more` says the run is still short of the bound.
template <class More>
QString padFor(ReportControl& vsp, int left, More more)
{
    const int bound = left - 300;
    QString pad;
    // A run of blanks always widens; the guard only keeps a broken font from looping.
    for (int guard = 0; guard < 100000 && more(widthOf(vsp, pad), bound); ++guard)
        pad += u' ';
    return pad;
}

struct KeptCells {
    explicit KeptCells(ReportControl& vsp)
        : vsp(vsp), brush(vsp.BrushStyle()), fill(vsp.BrushColor()), font(vsp.FontName()),
          size(vsp.FontSize()), pen(vsp.PenWidth())
    {
    }
    ReportControl& vsp;
    int brush;
    std::uint32_t fill;
    QString font;
    double size;
    int pen;

    void restoreFontAndPen()
    {
        vsp.setFontName(font);
        vsp.setFontSize(size);
        vsp.setPenWidth(pen);
    }
};

// X of a value in a cell by the centre and right-at-95% flags, else at left + `inset`.
double valueX(int left, int width, int w, bool centre, bool right95, int inset)
{
    if (right95)
        return qvRound(width * 0.95) + left - w;
    if (centre)
        return left + (width - w) / 2.0;
    return left + inset;
}

// Writes a cell's value of one line at `x` when it keeps inside the cell from `left`, `width`
// wide. One as wide as the cell or narrower that its place would carry over the border is moved
// inside it (an amount ending at 95% of a narrow cell keeps all its digits); one wider than the
// cell is cut to `room` and written from `cutX`. A value over the border ran past the table's
// frame in the last column, and elsewhere the next cell's fill cut it wherever that cell began.
// Blanks at the end draw nothing: a value that only they carry over the border stays as placed.
void writeInside(ReportControl& vsp, int left, int width, double x, double y,
                 const rt::print::detail::PlacedText& placed, int cutX, int room)
{
    const int at = qvRound(x);
    if (at >= left && at + placed.width <= left + width) {
        placed.writeAt(vsp, x, y);
        return;
    }
    QStringView ink(placed.line);
    while (!ink.isEmpty() && ink.back() == u' ')
        ink.chop(1);
    const int inked = qvRound(vsp.LineWidth(ink));
    if (at >= left && at + inked <= left + width) {
        placed.writeAt(vsp, x, y);
        return;
    }
    if (inked > width) {
        writeAt(vsp, cutX, y, vsp.FittingText(ink.toString(), room));
        return;
    }
    writeAt(vsp, at < left ? left : left + width - inked, y, ink.toString());
}

// A value too wide for its cell at the cell's size, written at `points` instead: placed by its
// width at that size (`xOf`), with its middle where the middle of the larger text would have
// been, and cut to the cell when even the smaller text is too wide, so that it never runs over
// the cell's border.
template <class XOf>
void writeShrunk(ReportControl& vsp, int left, int width, const QString& text, double y, double points,
                 XOf xOf)
{
    const double larger = vsp.TextHeight(QStringLiteral("X"));
    vsp.setFontSize(points);
    const double smaller = vsp.TextHeight(QStringLiteral("X"));
    QString shown = rt::report::oneLine(text);
    if (widthOf(vsp, shown) + 100 > width)
        shown = vsp.FittingText(shown, width - 100);
    const rt::print::detail::PlacedText placed(vsp, shown);
    writeInside(vsp, left, width, xOf(placed.width), y + (larger - smaller) / 2.0, placed, left + 50, width - 100);
}

}   // namespace

int qvPrintCell(ReportControl& vsp, int left, int top, int height, int width, const QString& text,
                bool centre, bool bold, bool right95, bool rightAlign, bool paragraph,
                int padLength, const QString& fontName)
{
    KeptCells kept(vsp);
    vsp.setBrushStyle(1);
    vsp.setPenWidth(kCellsFramePen);
    vsp.DrawRectangle(left, top, left + width, top + height);
    vsp.setFontName(qvIsBlank(fontName) ? kCourier : fontName);
    vsp.setFontSize(8);
    vsp.setFontBold(bold);

    if (!qvIsBlank(text)) {
        if (paragraph) {
            if (vsp.TextHeight(text) > height)
                vsp.setFontSize(7);
            vsp.setCurrentX(left + 50);
            vsp.setCurrentY(top + qvRound(height / 10.0));
            const QString pad = padFor(vsp, left, [](int w, int bound) { return w <= bound; });
            vsp.Paragraph(pad + QString(qMax(0, padLength), u' ') + text);
        } else {
            auto xOf = [&](int w) {
                if (right95)
                    return double(qvRound(width * 0.95) + left - w);
                return rightAlign ? left + width - (w + 50) : centre ? left + (width - w) / 2.0
                                                                     : left + 80.0;
            };
            const rt::print::detail::PlacedText placed(vsp, text);
            if (placed.width + 100 > width)
                writeShrunk(vsp, left, width, text, top + height / 4.0, 6, xOf);
            else
                writeInside(vsp, left, width, xOf(placed.width), top + height / 4.0, placed, left + 50, width - 100);
        }
    }
    vsp.setFontBold(false);
    vsp.setBrushStyle(kept.brush);
    kept.restoreFontAndPen();
    return left + width;
}

void qvPrintCells(ReportControl& vsp, int left, int top, int height, const CellOfRow* cells, size_t count)
{
    // Every cell begins where qvPrintCell leaves the state (bold off), so a row that begins bold
    // is drawn cell by cell, as is one outside a document.
    if (!vsp.IsDocOpen() || vsp.FontBold()) {
        for (size_t i = 0; i < count; ++i) {
            const CellOfRow& c = cells[i];
            left = qvPrintCell(vsp, left, top, height, c.width, *c.text, c.centre, c.bold, c.right95);
        }
        return;
    }
    // The states qvPrintCell sets (frame; value, bold value), each taken when a cell first needs
    // it, so that the document learns their styles in the order the cells would teach them.
    using Pen = ReportControl::Pen;
    std::optional<Pen> frame, value[2];
    auto taken = [&](std::optional<Pen>& pen, auto set) -> const Pen& {
        if (!pen) {
            KeptCells kept(vsp);
            vsp.setBrushStyle(1);
            vsp.setPenWidth(kCellsFramePen);
            set();
            pen = vsp.CurrentPen();
            vsp.setFontBold(false);
            vsp.setBrushStyle(kept.brush);
            kept.restoreFontAndPen();
        }
        return *pen;
    };
    for (size_t i = 0; i < count; ++i) {
        const CellOfRow& c = cells[i];
        const int width = c.width;
        const QString& text = *c.text;
        const Pen& box = taken(frame, [] {});
        if (qvIsBlank(text)) {
            vsp.DrawRectangle(box, left, top, left + width, top + height);
            left += width;
            continue;
        }
        const Pen& ink = taken(value[c.bold], [&] {
            vsp.setFontName(kCourier);
            vsp.setFontSize(8);
            vsp.setFontBold(c.bold);
        });
        // Placed as qvPrintCell places a value that fits inside its cell; any other drawn by it.
        const QString line = rt::report::oneLine(text);
        const double exact = vsp.LineWidth(ink, line);
        const int w = qvRound(exact);
        const double x = c.right95 ? double(qvRound(width * 0.95) + left - w) : c.centre ? left + (width - w) / 2.0
                                                                                         : left + 80.0;
        const int at = qvRound(x);
        const bool inside = w + 100 <= width && at >= left && at + w <= left + width;
        if (inside) {
            vsp.DrawRectangle(box, left, top, left + width, top + height);
            if (vsp.TextAt(ink, line, at, qvRound(top + height / 4.0), exact)) {
                left += width;
                continue;
            }
            // Text would wrap it: the frame stands, the value goes out as Text writes it.
            KeptCells kept(vsp);
            vsp.setBrushStyle(1);
            vsp.setPenWidth(kCellsFramePen);
            vsp.setFontName(kCourier);
            vsp.setFontSize(8);
            vsp.setFontBold(c.bold);
            vsp.setCurrentX(at);
            vsp.setCurrentY(qvRound(top + height / 4.0));
            vsp.Text(line, exact);
            vsp.setFontBold(false);
            vsp.setBrushStyle(kept.brush);
            kept.restoreFontAndPen();
            left += width;
            continue;
        }
        left = qvPrintCell(vsp, left, top, height, width, text, c.centre, c.bold, c.right95);
    }
}

int qvPrintSmallCell(ReportControl& vsp, int left, int top, int height, int width,
                     const QString& text, bool centre, bool bold, bool right95,
                     std::uint32_t fillColour, const QString& fontName)
{
    KeptCells kept(vsp);
    vsp.setBrushColor(fillColour == 0 ? kCellsWhite : fillColour);
    vsp.setPenWidth(kCellsFramePen);
    vsp.DrawRectangle(left, top, left + width, top + height);
    vsp.setFontName(qvIsBlank(fontName) ? kCourier : fontName);
    vsp.setFontSize(6);
    if (bold)
        vsp.setFontBold(true);
    if (!qvIsBlank(text)) {
        const rt::print::detail::PlacedText placed(vsp, text);
        writeInside(vsp, left, width, valueX(left, width, placed.width, centre, right95, kSmallInset),
                    top + height * 0.18, placed, left + kSmallInset, width - 2 * kSmallInset);
    }
    if (bold)
        vsp.setFontBold(false);
    vsp.setBrushColor(kept.fill);
    kept.restoreFontAndPen();
    return left + width;
}

void qvPrintLabeledCell(ReportControl& vsp, int top, int left, int height, int width,
                        QString& text, bool centre, bool bold, bool right95, int& fontSize)
{
    KeptCells kept(vsp);
    while (text.endsWith(u' '))
        text.chop(1);
    if (fontSize == 0)
        fontSize = 8;
    vsp.setBrushColor(kCellsWhite);
    vsp.setPenWidth(kCellsFramePen);
    vsp.DrawRectangle(left, top, left + width, top + height);
    vsp.setFontName(kCourier);
    vsp.setFontSize(fontSize);
    if (bold)
        vsp.setFontBold(true);
    if (!qvIsBlank(text)) {
        auto xOf = [&](int w) { return valueX(left, width, w, centre, right95, fontSize > 6 ? 80 : 40); };
        const rt::print::detail::PlacedText placed(vsp, text);
        if (placed.width + 100 > width)
            writeShrunk(vsp, left, width, text, top + height * 0.4, 7, xOf);
        else
            writeInside(vsp, left, width, xOf(placed.width), top + height * 0.4, placed, left + 50, width - 100);
    }
    if (bold)
        vsp.setFontBold(false);
    vsp.setBrushColor(kept.fill);
    kept.restoreFontAndPen();
}

void qvPrintLabeledCell(ReportControl& vsp, int top, int left, int height, int width,
                        const QString& text, bool centre, bool bold, bool right95,
                        const int& fontSize)
{
    QString t = text;
    int s = fontSize;
    qvPrintLabeledCell(vsp, top, left, height, width, t, centre, bold, right95, s);
}

int qvPrintDataCell(ReportControl& vsp, int top, int left, int height, int width,
                    const QString& text, bool bold, bool paragraph, int& fontSize,
                    bool noLeadingBlank)
{
    KeptCells kept(vsp);
    QString value = QStringLiteral(" ");
    if (!qvIsBlank(text)) {
        value = text.trimmed();
        if (!noLeadingBlank)
            value.prepend(u' ');
    }
    if (fontSize == 0)
        fontSize = 10;
    vsp.setBrushColor(kCellsWhite);
    vsp.setPenWidth(kCellsFramePen);
    vsp.DrawRectangle(left, top, left + width, top + height);
    vsp.setFontName(kCourier);
    vsp.setFontSize(fontSize);
    vsp.setFontBold(bold);
    if (paragraph) {
        if (vsp.TextHeight(value) > height)
            vsp.setFontSize(fontSize - 1);
        vsp.setCurrentX(left);
        vsp.setCurrentY(top + qvRound(height / 10.0));
        const QString pad = padFor(vsp, left, [](int w, int bound) { return w < bound; });
        vsp.Paragraph(pad + value);
    } else {
        // The value's leading blank keeps it off the left border; the cut keeps it off the right.
        const rt::print::detail::PlacedText placed(vsp, value);
        writeInside(vsp, left, width, left, top + height / 10.0, placed, left, width - 40);
    }
    vsp.setFontBold(false);
    vsp.setBrushColor(kept.fill);
    kept.restoreFontAndPen();
    return left + width;
}

int qvPrintDataCell(ReportControl& vsp, int top, int left, int height, int width,
                    const QString& text, bool bold, bool paragraph, const int& fontSize,
                    bool noLeadingBlank)
{
    int s = fontSize;
    return qvPrintDataCell(vsp, top, left, height, width, text, bold, paragraph, s,
                           noLeadingBlank);
}

void qvPrintFieldBox(ReportControl& vsp, int top, int left, int height, int width,
                     const QString& caption, const QString& value, bool bold, bool largeSerif,
                     bool paragraph)
{
    KeptCells kept(vsp);
    vsp.setBrushColor(kCellsWhite);
    vsp.setPenWidth(kCellsFramePen);
    vsp.DrawRectangle(left, top, left + width, top + height);
    vsp.setFontBold(bold);
    vsp.setFontName(QStringLiteral("Arial"));
    vsp.setFontSize(6);
    writeAt(vsp, left + 60, top + 20, caption);
    vsp.setFontName(largeSerif ? QStringLiteral("Times New Roman") : kCourier);
    vsp.setFontSize(largeSerif ? 14 : 10);
    vsp.setCurrentX(left + 100);
    vsp.setCurrentY(largeSerif ? top + 120 : top + 200);
    if (paragraph) {
        vsp.Paragraph(value);
    } else {
        const rt::print::detail::PlacedText placed(vsp, value);
        writeInside(vsp, left, width, left + 100, vsp.CurrentY(), placed, left + 100, width - 200);
    }
    vsp.setFontBold(false);
    vsp.setBrushColor(kept.fill);
    kept.restoreFontAndPen();
}

int qvPrintTotalLine(ReportControl& vsp, int left, int top, double lineStep, int labelWidth,
                     int valueWidth, const QString& label, const QString& value)
{
    writeAt(vsp, left + labelWidth - widthOf(vsp, label), top, label);
    writeAt(vsp, left + labelWidth + valueWidth - widthOf(vsp, value), top, value);
    return qvRound(vsp.CurrentY() + lineStep);
}
