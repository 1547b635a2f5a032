#pragma once
// The drawing of a printout's floor: lines of framed cells with their texts recorded as the
// operations of a document, as the report control keeps them (each text measured for its place,
// its characters stored, the drawing states shared), straight into the document: no control, no
// font settings kept and restored, no page logic between.

#include "platform/report/document.h"
#include "platform/report/fonts.h"

#include <QString>

#include <cmath>
#include <utility>
#include <vector>

namespace rtbench {

// An amount as the printouts write it ("###,###.00"): thousands separated, two decimals, no
// leading zero; zero is a blank.
inline QString amountText(double v)
{
    if (v == 0) return QStringLiteral(" ");
    QString s = QString::number(v, 'f', 2);
    const qsizetype point = s.indexOf(u'.');
    for (qsizetype i = point - 3; i > (s.startsWith(u'-') ? 1 : 0); i -= 3) s.insert(i, u',');
    return s.startsWith(QStringLiteral("0.")) ? s.mid(1) : s;
}

class DrawFloor {
public:
    enum class Place { Left,
                       Centre,
                       Right95 };

    // Cells framed with a thin pen (filled white unless `transparent`), texts in `font` at
    // `points`, `inset` twips in from a cell's left edge; pages of the given size in twips.
    DrawFloor(const QString& font, double points, int inset, bool transparent, int pageWidth, int pageHeight)
        : fontName_(font), measure_(rt::report::FontMeasure::get(font, false, false)), points_(points), inset_(inset),
          pageWidth_(pageWidth), pageHeight_(pageHeight)
    {
        rt::report::Style text;
        text.font = doc_.internFont(font);
        text.sizeTw = std::uint16_t(std::lround(points * 20));
        textStyle_ = doc_.internStyle(text);
        rt::report::Style frame;
        frame.brushStyle = transparent ? 1 : 0;
        frame.penWidth = 5;
        frameStyle_ = doc_.internStyle(frame);
        rt::report::Style fill;
        fill.brushColor = 0xC0C0C0;
        fill.penWidth = 5;
        headingStyle_ = doc_.internStyle(fill);
        lineHeight_ = int(std::lround(measure_.lineHeight(points)));
        newPage();
    }

    void newPage() { doc_.addPage(pageWidth_, pageHeight_, pageWidth_ > pageHeight_ ? 1 : 0, 1); }

    // A cell at (x, y) of w by h with its text (none when blank); answers the next cell's left.
    int cell(int x, int y, int w, int h, const QString& text, Place place)
    {
        addRect(x, y, w, h, frameStyle_);
        if (text.trimmed().isEmpty()) return x + w;
        const double width = measure_.width(text, points_);
        const double left = place == Place::Left     ? x + inset_
                            : place == Place::Centre ? x + (w - width) / 2
                                                     : std::lround(w * 0.95) + x - width;
        addText(left, y + h / 4, width, text, textStyle_);
        return x + w;
    }

    // A heading box: filled light grey, framed, its text bold and centred in the cells' font.
    int headingCell(int x, int y, int w, int h, const QString& text)
    {
        addRect(x, y, w, h, headingStyle_);
        if (!text.trimmed().isEmpty()) {
            const double width = boldMeasure().width(text, points_);
            addText(x + (w - width) / 2, y + h / 4, width, text, style(fontName_, points_, true));
        }
        return x + w;
    }

    // A line of text with its left edge at `x` (its centre when `centred`) in `font` at `points`:
    // the page titles, the footer and the lines over a table.
    void text(int x, int y, const QString& text, const QString& font, double points, bool bold = false,
              bool centred = false)
    {
        const auto& m = rt::report::FontMeasure::get(font, bold, false);
        const double width = m.width(text, points);
        addText(centred ? x - width / 2 : x, y, width, text, style(font, points, bold));
    }

    // A text in the cells' font, its left edge at `x` or, with Place::Centre, centred on `x`: the
    // title lines of a page.
    void text(int x, int y, const QString& s, Place place = Place::Left)
    {
        const double width = measure_.width(s, points_);
        addText(place == Place::Centre ? x - width / 2 : x, y, width, s, textStyle_);
    }

    // A frame without text (a page's frame, a check square) in a pen of `pen` twips, not filled.
    void frame(int x, int y, int w, int h, int pen = 5)
    {
        std::uint32_t st = 0;
        bool kept = false;
        for (const auto& [p, s] : frames_)
            if (p == pen) st = s, kept = true;
        if (!kept) {
            rt::report::Style f;
            f.brushStyle = 1;
            f.penWidth = std::uint16_t(pen);
            st = doc_.internStyle(f);
            frames_.push_back({pen, st});
        }
        addRect(x, y, w, h, st);
    }

    // A field box as the printed documents draw it: framed white, its caption in Arial 6 at its top
    // left, its value below it in Courier New 10 (Times New Roman 14 bold when `large`).
    void fieldBox(int x, int y, int w, int h, const QString& caption, const QString& value, bool large = false)
    {
        addRect(x, y, w, h, frameStyle_);
        text(x + 60, y + 20, caption, QStringLiteral("Arial"), 6, large);
        if (!value.isEmpty())
            text(x + 100, large ? y + 120 : y + 200, value,
                 large ? QStringLiteral("Times New Roman") : QStringLiteral("Courier New"), large ? 14 : 10, large);
    }

    // A heading box filled light grey with its text bold in Arial at `points`, from its left edge
    // (40 twips in) or centred.
    int headingBox(int x, int y, int w, int h, const QString& t, double points, bool fromLeft)
    {
        addRect(x, y, w, h, headingStyle_);
        if (!t.trimmed().isEmpty()) {
            const double width = rt::report::FontMeasure::get(QStringLiteral("Arial"), true, false).width(t, points);
            addText(fromLeft ? x + 40 : x + (w - width) / 2, y + 40, width, t,
                    style(QStringLiteral("Arial"), points, true));
        }
        return x + w;
    }

    // A cell of text in `font` at `points` (bold when asked), framed with the thin pen, its text
    // placed as `place` says.
    int cellIn(int x, int y, int w, int h, const QString& t, Place place, const QString& font, double points, bool bold)
    {
        addRect(x, y, w, h, frameStyle_);
        if (t.trimmed().isEmpty()) return x + w;
        const double width = rt::report::FontMeasure::get(font, bold, false).width(t, points);
        const double left = place == Place::Left     ? x + 80
                            : place == Place::Centre ? x + (w - width) / 2
                                                     : std::lround(w * 0.95) + x - width;
        addText(left, y + h / 4, width, t, style(font, points, bold));
        return x + w;
    }

    int pageCount() const { return doc_.pageCount(); }
    const rt::report::Document& document() const { return doc_; }

private:
    const rt::report::FontMeasure& boldMeasure() const { return rt::report::FontMeasure::get(fontName_, true, false); }

    // The style of texts in `font` at `points`, interned once.
    std::uint32_t style(const QString& font, double points, bool bold)
    {
        for (const Kept& k : styles_)
            if (k.points == points && k.bold == bold && k.font == font) return k.style;
        rt::report::Style t;
        t.font = doc_.internFont(font);
        t.sizeTw = std::uint16_t(std::lround(points * 20));
        t.bold = bold ? 1 : 0;
        styles_.push_back({font, points, bold, doc_.internStyle(t)});
        return styles_.back().style;
    }

    void addRect(int x, int y, int w, int h, std::uint32_t style)
    {
        rt::report::Op frame;
        frame.kind = rt::report::OpKind::Rect;
        frame.style = style;
        frame.x = x;
        frame.y = y;
        frame.w = w;
        frame.h = h;
        doc_.lastPage().ops.push_back(frame);
    }

    void addText(double left, int y, double width, const QString& text, std::uint32_t style)
    {
        rt::report::Op t;
        t.kind = rt::report::OpKind::Text;
        t.style = style;
        t.x = int(std::lround(left));
        t.y = y;
        t.w = int(std::lround(width));
        t.h = lineHeight_;
        t.len = std::uint16_t(text.size());
        t.ref = doc_.addText(text);
        doc_.lastPage().ops.push_back(t);
    }

    struct Kept {
        QString font;
        double points;
        bool bold;
        std::uint32_t style;
    };
    std::vector<Kept> styles_;
    std::vector<std::pair<int, std::uint32_t>> frames_;   // the frames' styles by pen
    QString fontName_;
    std::uint32_t headingStyle_ = 0;
    rt::report::Document doc_;
    const rt::report::FontMeasure& measure_;
    double points_;
    int inset_;
    int pageWidth_, pageHeight_;
    std::uint32_t textStyle_ = 0, frameStyle_ = 0;
    int lineHeight_ = 0;
};

}   // namespace rtbench
