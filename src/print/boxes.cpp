// Boxes and heading cells: grey heading boxes, title boxes, label cells, banners and the boxes of
// fixed lines on printed forms.

#include "print/qvprint.h"

#include "core/qvformat.h"
#include "platform/report/reportcontrol.h"
#include "print/placedtext.h"

#include <cstdlib>
#include <utility>

using rt::print::detail::widthOf;
using rt::print::detail::writeAt;
using rt::report::ReportControl;
using rt::report::rgb;

namespace {

constexpr std::uint32_t kHeadingGrey = rgb(230, 230, 230);
constexpr std::uint32_t kLightGrey = rgb(225, 225, 225);
constexpr std::uint32_t kBlack = rgb(0, 0, 0);
constexpr std::uint32_t kWhite = rgb(255, 255, 255);
constexpr int kFramePen = 5;

// The drawing settings a box routine changes, kept at entry and put back at exit.
class Kept {
public:
    explicit Kept(ReportControl& vsp)
        : vsp_(vsp), fill_(vsp.BrushColor()), font_(vsp.FontName()), size_(vsp.FontSize()),
          pen_(vsp.PenWidth())
    {
    }
    void restore(bool boldOff = true)
    {
        if (boldOff)
            vsp_.setFontBold(false);
        vsp_.setBrushColor(fill_);
        vsp_.setFontName(font_);
        vsp_.setFontSize(size_);
        vsp_.setPenWidth(pen_);
    }

private:
    ReportControl& vsp_;
    std::uint32_t fill_;
    QString font_;
    double size_;
    int pen_;
};

void box(ReportControl& vsp, int left, int top, int width, int height)
{
    vsp.DrawRectangle(left, top, left + width, top + height);
}

void headingStyle(ReportControl& vsp, std::uint32_t fill, double points, bool bold = true)
{
    vsp.setBrushColor(fill);
    vsp.setPenWidth(kFramePen);
    vsp.setFontName(QStringLiteral("Arial"));
    if (bold)
        vsp.setFontBold(true);
    vsp.setFontSize(points);
}

double centred(ReportControl& vsp, int left, int width, const QString& text)
{
    return left + (width - widthOf(vsp, text)) / 2.0;
}

// The text centred in a cell of `width` from `left`, at `y`: measured once for its place and its
// writing.
void writeCentred(ReportControl& vsp, int left, int width, double y, const QString& text)
{
    const rt::print::detail::PlacedText placed(vsp, text);
    placed.writeAt(vsp, left + (width - placed.width) / 2.0, y);
}

// Whether the text keeps 20 twips inside each side of a cell of `width` in the current font.
bool keepsInside(ReportControl& vsp, const QString& text, int width)
{
    return widthOf(vsp, text) + 40 <= width;
}

// A heading in a narrow cell: at `points` when it keeps inside the cell, else half a point
// smaller at a time down to 4 points; what does not keep inside even then is cut to the cell.
// Answers the text to write, in the font size it leaves set.
QString fitInside(ReportControl& vsp, const QString& text, int width, double points)
{
    vsp.setFontSize(points);
    for (double size = points - 0.5; size >= 4 && !keepsInside(vsp, text, width); size -= 0.5)
        vsp.setFontSize(size);
    if (keepsInside(vsp, text, width))
        return text;
    return vsp.FittingText(rt::report::oneLine(text), width - 40);
}

// A one-line heading of two or more words that does not keep inside its cell at `points`: its
// words on two lines in the box, at the largest size down to 4 points at which both lines keep
// inside the cell and fit its height. False (nothing written) when there is none.
bool writeOnTwoLines(ReportControl& vsp, int left, int top, int height, int width, const QString& text,
                     double points, bool rightAlign)
{
    const QString line = text.simplified();
    const qsizetype middle = line.size() / 2;
    qsizetype cut = -1;
    for (qsizetype i = 0; i < line.size(); ++i)
        if (line[i] == u' ' && (cut < 0 || std::abs(i - middle) < std::abs(cut - middle)))
            cut = i;
    if (cut < 0)
        return false;
    const QString first = line.left(cut), second = line.mid(cut + 1);
    for (double size = points; size >= 4; size -= 0.5) {
        vsp.setFontSize(size);
        const double lineHeight = vsp.TextHeight(QStringLiteral("X"));
        if (2 * lineHeight + 20 > height || !keepsInside(vsp, first, width) || !keepsInside(vsp, second, width))
            continue;
        const double y = top + (height - 2 * lineHeight) / 2.0;
        for (const auto& [words, at] : {std::pair{first, y}, std::pair{second, y + lineHeight}}) {
            const double x = rightAlign ? left + width - (widthOf(vsp, words) + 50) : centred(vsp, left, width, words);
            writeAt(vsp, x, at, words);
        }
        return true;
    }
    return false;
}

// The lines of the fixed-line boxes: each line that is not blank at its own Y.
void writeLines(ReportControl& vsp, int left, int width, bool centre,
                std::initializer_list<std::pair<QString, int>> lines)
{
    for (const auto& [text, y] : lines) {
        if (qvIsBlank(text))
            continue;
        const double x = centre ? qvRound(centred(vsp, left, width, text)) : left + 50;
        writeAt(vsp, x, y, text);
    }
}

}   // namespace

void qvPrintHeaderBox(ReportControl& vsp, int top, int left, int height, int width,
                      const QString& line1, const QString& line2)
{
    Kept kept(vsp);
    headingStyle(vsp, kHeadingGrey, 8);
    const bool two = !qvIsBlank(line2);
    box(vsp, left, top, width, two ? 2 * height : height);
    writeCentred(vsp, left, width, top + 40, line1);
    if (two)
        writeCentred(vsp, left, width, top + 240, line2);
    kept.restore();
}

void qvPrintTitleBox(ReportControl& vsp, int top, int left, QString& line1, const QString& line2,
                     int& width, int& height, bool leftAlign)
{
    Kept kept(vsp);
    headingStyle(vsp, kHeadingGrey, 14);
    if (qvIsBlank(line1))
        line1 = QStringLiteral(" ");
    if (height == 0)
        height = 380;
    const int w1 = widthOf(vsp, line1) + 200;
    if (width == 0)
        width = w1;
    if (qvIsBlank(line2)) {
        box(vsp, left, top, width, height);
        const double x = leftAlign ? left + 100 : left + (width - w1) / 2.0 + 100;
        writeAt(vsp, x, top + 20, line1);
    } else {
        box(vsp, left, top, width, 2 * height);
        writeCentred(vsp, left, width, top + 20, line1);
        writeCentred(vsp, left, width, top + height + 20, line2);
    }
    kept.restore();
}

void qvPrintTitleBox(ReportControl& vsp, int top, int left, const QString& line1,
                     const QString& line2, const int& width, const int& height, bool leftAlign)
{
    QString l = line1;
    int w = width, h = height;
    qvPrintTitleBox(vsp, top, left, l, line2, w, h, leftAlign);
}

void qvPrintBigTitle(ReportControl& vsp, int top, int left, QString& text, int& width, int& height)
{
    Kept kept(vsp);
    headingStyle(vsp, kHeadingGrey, 28);
    if (qvIsBlank(text))
        text = QStringLiteral(" ");
    if (height == 0)
        height = 400;
    if (width == 0)
        width = widthOf(vsp, text) + 200;
    box(vsp, left, top, width, 2 * height);
    writeCentred(vsp, left, width, top + 40, text);
    kept.restore();
}

void qvPrintBigTitle(ReportControl& vsp, int top, int left, const QString& text, const int& width,
                     const int& height)
{
    QString t = text;
    int w = width, h = height;
    qvPrintBigTitle(vsp, top, left, t, w, h);
}

int qvPrintColHeader(ReportControl& vsp, int left, int top, int height, int width,
                     const QString& line1, const QString& line2, bool leftAlign, bool largeFont)
{
    Kept kept(vsp);
    headingStyle(vsp, kHeadingGrey, largeFont ? 16 : 8);
    const bool two = !qvIsBlank(line2);
    box(vsp, left, top, width, two ? 2 * height : height);
    writeAt(vsp, leftAlign ? left + 40 : centred(vsp, left, width, line1), top + 40, line1);
    if (two)
        writeCentred(vsp, left, width, top + 240, line2);
    kept.restore();
    return left + width;
}

int qvPrintSmallColHeader(ReportControl& vsp, int left, int top, int height, int width,
                          const QString& line1, const QString& line2, bool twoLine,
                          bool rightAlign)
{
    Kept kept(vsp);
    headingStyle(vsp, kHeadingGrey, 6);
    const bool two = twoLine || !qvIsBlank(line2);
    box(vsp, left, top, width, two ? qvRound(1.2 * height) : height);
    // A heading wider than its cell keeps inside the cell's border: on two lines when it has two
    // words and one line is too narrow for it, else smaller.
    if (two || keepsInside(vsp, line1, width) ||
        !writeOnTwoLines(vsp, left, top, height, width, line1, 6, rightAlign)) {
        // Measured once, for its place and its writing.
        const rt::print::detail::PlacedText first(vsp, fitInside(vsp, line1, width, 6));
        const double x = rightAlign ? left + width - (first.width + 50) : left + (width - first.width) / 2.0;
        first.writeAt(vsp, x, two ? top + 15 : top + 60);
    }
    if (two) {
        const rt::print::detail::PlacedText second(vsp, fitInside(vsp, line2, width, 6));
        second.writeAt(vsp, left + (width - second.width) / 2.0, top + height / 2.0 + 10);
    }
    kept.restore();
    return left + width;
}

int qvPrintAlignedHeader(ReportControl& vsp, int top, int left, int height, int width,
                         QString& text, int& fontSize, QString& alignment)
{
    Kept kept(vsp);
    if (qvIsBlank(text))
        text = QStringLiteral(" ");
    if (fontSize == 0)
        fontSize = 8;
    if (qvIsBlank(alignment))
        alignment = QStringLiteral("R");
    headingStyle(vsp, kHeadingGrey, fontSize, false);
    box(vsp, left, top, width, height);
    const int w = widthOf(vsp, text);
    if (alignment == QLatin1String("R"))
        vsp.setCurrentX(left + width - w - 50);
    else if (alignment == QLatin1String("L"))
        vsp.setCurrentX(left + 50);
    else if (alignment == QLatin1String("C"))
        vsp.setCurrentX(qvRound(left + (width - w) / 2.0 + 50));
    vsp.setCurrentY(top + qvRound(height / 10.0));
    vsp.Text(rt::report::oneLine(text));
    kept.restore(false);
    return left + width;
}

int qvPrintAlignedHeader(ReportControl& vsp, int top, int left, int height, int width,
                         const QString& text, const int& fontSize, const QString& alignment)
{
    QString t = text, a = alignment;
    int s = fontSize;
    return qvPrintAlignedHeader(vsp, top, left, height, width, t, s, a);
}

int qvPrintInverseCell(ReportControl& vsp, int top, int left, int height, int width, QString& text,
                       int& fontSize)
{
    Kept kept(vsp);
    if (qvIsBlank(text))
        text = QStringLiteral(" ");
    if (fontSize == 0)
        fontSize = 8;
    headingStyle(vsp, kBlack, fontSize);
    vsp.setTextColor(kWhite);
    box(vsp, left, top, width, height);
    writeAt(vsp, left + 100, top + 40, text);
    kept.restore();
    vsp.setTextColor(kBlack);
    return left + width;
}

int qvPrintInverseCell(ReportControl& vsp, int top, int left, int height, int width,
                       const QString& text, const int& fontSize)
{
    QString t = text;
    int s = fontSize;
    return qvPrintInverseCell(vsp, top, left, height, width, t, s);
}

int qvPrintTwoLineHeader(ReportControl& vsp, int left, int top, int width, int height,
                         const QString& line1, const QString& line2, bool centre)
{
    const std::uint32_t fill = vsp.BrushColor();
    vsp.setBrushColor(kLightGrey);
    box(vsp, left, top, width, height);
    writeLines(vsp, left, width, centre, {{line1, top + 30}, {line2, top + 210}});
    vsp.setBrushColor(fill);
    return left + width;
}

int qvPrintThreeLineBox(ReportControl& vsp, int left, int top, int width, int height,
                        const QString& line1, const QString& line2, const QString& line3,
                        bool centre)
{
    const int step = height == 0 ? 100 : qvRound(height / 3.0);
    box(vsp, left, top, width, height);
    writeLines(vsp, left, width, centre,
               {{line1, top + 30}, {line2, top + 30 + step}, {line3, top + 30 + 2 * step}});
    return left + width;
}

int qvPrintFourLineBox(ReportControl& vsp, int left, int top, int width, int height,
                       const QString& line1, const QString& line2, const QString& line3,
                       const QString& line4, bool centre)
{
    box(vsp, left, top, width, height);
    writeLines(vsp, left, width, centre,
               {{line1, top + 30}, {line2, top + 210}, {line3, top + 390}, {line4, top + 570}});
    return left + width;
}
