/*
 * Turns the calls of a report (text, boxes, lines, tables) into operations on the last page of a
 * Document, then previews, prints or exports that document. StartDoc() opens it and EndDoc()
 * closes it; output calls outside this span draw nothing. Settings such as font, pen and brush are
 * gathered in members, and dirty_ marks that styleIndex() must turn them into a style index again.
 * Running text goes through writeFlow(), which wraps lines, starts pages and moves the cursor
 * curX_, curY_. Preview and printing scale the painter from twips and share paintPage().
 */
#include "platform/report/reportcontrol.h"

#include <algorithm>

#include "platform/report/fonts.h"

#include <QImageReader>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScrollBar>

#include <QVarLengthArray>

#include <cmath>
#include <cstring>
#include <vector>

namespace rt::report {

namespace {

enum class HAlign { Left,
                    Center,
                    Right,
                    Just };
enum class VAlign { Top,
                    Middle,
                    Bottom };

struct Align {
    HAlign h = HAlign::Left;
    VAlign v = VAlign::Top;
};

// Splits one alignment code into its two directions; a code not listed means left and top.
Align alignOf(int code)
{
    switch (code) {
    case taCenterTop: return {HAlign::Center, VAlign::Top};
    case taRightTop: return {HAlign::Right, VAlign::Top};
    case taJustTop: return {HAlign::Just, VAlign::Top};
    case taLeftBottom: return {HAlign::Left, VAlign::Bottom};
    case taCenterBottom: return {HAlign::Center, VAlign::Bottom};
    case taLeftMiddle: return {HAlign::Left, VAlign::Middle};
    case taCenterMiddle: return {HAlign::Center, VAlign::Middle};
    case taRightMiddle: return {HAlign::Right, VAlign::Middle};
    case taRightBottom: return {HAlign::Right, VAlign::Bottom};
    case taJustMiddle: return {HAlign::Just, VAlign::Middle};
    case 11: return {HAlign::Just, VAlign::Bottom};
    default: return {};
    }
}

// One hook for the whole program, shared by all controls; an empty one means the real print dialog
// is shown.
ReportControl::PrintDialogHook& dialogHook()
{
    static ReportControl::PrintDialogHook hook;
    return hook;
}

// Also shared by the whole program. When set, its answer replaces the look-up below entirely.
ReportControl::PrinterProbe& printerProbe()
{
    static ReportControl::PrinterProbe probe;
    return probe;
}

// `device`: the printer's name is wanted too. The system's printers only name it: a usable
// printer is always there (the print dialog's PDF printer), so the code and its description need
// no look-up, which is costly (the printing plugin asks the print system each time).
PrinterStatus probePrinter(bool device)
{
    if (printerProbe())
        return printerProbe()();
    PrinterStatus st;
    if (!device)
        return st;
    QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) {
        // Without a default printer the first one available gives the name.
        const QList<QPrinterInfo> all = QPrinterInfo::availablePrinters();
        if (!all.isEmpty())
            info = all.first();
    }
    // Without a system printer the print dialog still prints to a PDF file.
    st.device = info.isNull() ? QStringLiteral("PDF") : info.printerName();
    return st;
}

// Calls f(index, line) for every line of a text split at its line breaks (CR LF, LF or CR);
// returns the number of lines. The lines are views into the text: nothing is copied.
template <class F>
qsizetype forEachLine(QStringView text, F&& f)
{
    // The callback runs at least once: an empty text is one empty line, and a final line break
    // adds an empty line, so "a\n" counts as two.
    qsizetype start = 0, index = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\r' || c == u'\n') {
            f(index++, text.mid(start, i - start));
            // Steps over the LF of a CR LF pair, which would otherwise count as a second, empty
            // line.
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            start = i + 1;
        }
    }
    f(index++, text.mid(start));
    return index;
}

double widthOf(const FontMeasure& fm, QStringView s, double pts)
{
    return fm.width(s.data(), s.size(), pts);
}

// std::lround without the library call, for the positions and sizes of every operation: the
// whole part by truncation and the exact remainder tell the rounding, half away from zero.
inline int roundTw(double v)
{
    // Written as a negated comparison so that NaN takes this branch as well. Below the limit the
    // conversion to long long is well defined.
    if (!(std::fabs(v) < 1e15))
        return int(std::lround(v));
    const auto t = static_cast<long long>(v);
    // Truncation goes towards zero and the remainder keeps the sign: 2.5 gives 2 and 0.5, so 3;
    // -2.5 gives -2 and -0.5, so -3.
    const double f = v - double(t);
    return int(f >= 0.5 ? t + 1 : f <= -0.5 ? t - 1
                                            : t);
}

// Where a line of the given width starts: from `start`, centred, or ending at `right`.
double lineX(HAlign h, bool betweenMargins, double marginLeft, double start, double right, double width)
{
    switch (h) {
    case HAlign::Left:
    case HAlign::Just:
        break;
    case HAlign::Center:
        return betweenMargins ? marginLeft + (right - marginLeft - width) / 2 : start + (right - start - width) / 2;
    case HAlign::Right:
        return right - width;
    }
    return start;
}

// The same text object or equal characters: the name a report sets again is the same one.
inline bool sameText(const QString& a, const QString& b)
{
    return (a.constData() == b.constData() && a.size() == b.size()) || a == b;
}

// A piece of one line as a half-open range of character positions within that line, with its width
// in twips.
struct Segment {
    qsizetype begin = 0;
    qsizetype end = 0;
    double width = 0;
    bool wrapped = false;   // ended by a wrap (not by the end of the line)
};

// Greedy word wrap of one line: the first segment has firstWidth of room, later ones restWidth.
// A line breaks at a blank (the blank is dropped); a word wider than the room stays whole.
// Most lines fit in one segment: they are wrapped without touching the heap.
using Segments = QVarLengthArray<Segment, 4>;

// Returns at least one segment, an empty one for an empty line. With 10 twips per character and
// room for 55, "aa bb cc" gives [0, 5) of width 50 as a wrapped segment, drops the blank, and ends
// with [6, 8) of width 20.
Segments wrapLine(QStringView line, const FontMeasure& fm, double pts, double firstWidth,
                  double restWidth)
{
    Segments out;
    qsizetype pos = 0;
    const qsizetype n = line.size();
    double room = firstWidth;
    while (true) {
        const double whole = fm.width(line.data() + pos, n - pos, pts);
        // Half a twip of tolerance keeps rounding from wrapping a line that just fits. The callers
        // that skip this function for fitting lines use the same tolerance and must keep to it.
        if (whole <= room + 0.5 || !line.sliced(pos).contains(u' ')) {
            out.push_back({pos, n, whole, false});
            break;
        }
        // Longest run ending before a blank that fits.
        qsizetype best = -1;
        double bestWidth = 0;
        double acc = 0;
        for (qsizetype i = pos; i < n; ++i) {
            // A blank at the very start is no place to break, as it would give an empty segment.
            if (line[i] == u' ' && i > pos) {
                if (acc <= room + 0.5) {
                    best = i;
                    bestWidth = acc;
                } else {
                    // Widths grow with each character, so no later blank can fit either.
                    break;
                }
            }
            acc += fm.width(line.data() + i, 1, pts);
        }
        if (best < 0) {
            // Not even the first word fits: it goes out whole, over the margin.
            qsizetype i = pos;
            // Passes over a blank at the start of the segment, then takes the whole first word.
            while (i < n && (line[i] != u' ' || i == pos))
                ++i;
            best = i;
            // acc cannot be used here: the loop above may have run on to a later blank or stopped
            // early.
            bestWidth = fm.width(line.data() + pos, best - pos, pts);
        }
        out.push_back({pos, best, bestWidth, true});
        pos = best;
        while (pos < n && line[pos] == u' ')
            ++pos;
        // Nothing but blanks was left, so no empty segment follows.
        if (pos >= n)
            break;
        room = restWidth;
    }
    return out;
}

}   // namespace

ReportControl::ReportControl(QWidget* parent) : QAbstractScrollArea(parent)
{
    setObjectName(QStringLiteral("VSPrinter"));
    // paintEvent() covers the whole viewport itself.
    viewport()->setAutoFillBackground(false);
    setFocusPolicy(Qt::NoFocus);
}

ReportControl::~ReportControl() = default;

void ReportControl::setPrintDialogHook(PrintDialogHook hook)
{
    dialogHook() = std::move(hook);
}

void ReportControl::setPrinterProbe(PrinterProbe probe)
{
    printerProbe() = std::move(probe);
}

// ---------------------------------------------------------------- document

void ReportControl::StartDoc()
{
    // Style indexes belong to the document being cleared. Dropping the kept styles and setting
    // dirty_ stops styleIndex() from returning one that the new document does not have.
    doc_.clear();
    dirty_ = true;
    for (KeptStyle& k : keptStyles_)
        k.valid = false;
    int w = 0, h = 0;
    pageSize(orientation_, paper_, &w, &h);
    doc_.addPage(w, h, orientation_, paper_);
    open_ = true;
    // EndDoc() reads this to tell whether the report drew anything; the page added above does not
    // count by itself.
    drawn_ = false;
    curX_ = marginLeft_;
    curY_ = marginTop_;
    // Page 0 means none, so the preview stays empty while the document is being built.
    previewPage_ = 0;
    updatePreview();
}

void ReportControl::EndDoc()
{
    if (!open_)
        return;
    open_ = false;
    // A report that wrote nothing ends without pages. NewPage() sets drawn_ too, so a report that
    // asked for a second page keeps its pages even if they are blank.
    if (!drawn_)
        doc_.removeAllPages();
    // Comes last, when no more operations will be added and the spare room is of no use.
    doc_.squeeze();
    previewPage_ = doc_.pageCount() > 0 ? 1 : 0;
    updatePreview();
}

void ReportControl::NewPage()
{
    if (!open_)
        return;
    int w = 0, h = 0;
    pageSize(orientation_, paper_, &w, &h);
    // Pages of one report look alike: room for as many operations as the last one, no more.
    const size_t expected = doc_.lastPage().ops.size();
    doc_.lastPage().ops.shrink_to_fit();
    doc_.addPage(w, h, orientation_, paper_).ops.reserve(expected);
    drawn_ = true;
    // The cursor returns to the top-left margin. writeFlow() and Table() keep their own y while
    // they run and set it back themselves after this call.
    curX_ = marginLeft_;
    curY_ = marginTop_;
}

void ReportControl::setPreviewPage(int p)
{
    const int n = doc_.pageCount();
    // Pages count from 1 and out-of-range numbers are pulled in: of 5 pages, 9 shows page 5 and -3
    // shows page 1. Without pages the result is 0.
    previewPage_ = n == 0 ? 0 : qBound(1, p, n);
    updatePreview();
}

Page& ReportControl::page()
{
    // Needs at least one page, which an open document has. The reference does not outlive the next
    // NewPage().
    return doc_.lastPage();
}

void ReportControl::pageSize(int orientation, int paper, int* w, int* h) const
{
    int pw = 12240, ph = 15840;   // letter, 8.5 x 11 in
    if (paper == 5)
        ph = 20160;   // legal, 8.5 x 14 in
    else if (paper == 9) {
        pw = 11906;   // A4, 210 x 297 mm
        ph = 16838;
    }
    // Sizes are listed upright, so landscape letter becomes 15840 x 12240.
    if (orientation == 1)
        std::swap(pw, ph);
    *w = pw;
    *h = ph;
}

// Any value but 1 means portrait. The setting also applies to the pages that NewPage() adds later.
void ReportControl::setOrientation(int o)
{
    orientation_ = o == 1 ? 1 : 0;
    // A page that holds nothing yet takes the new set-up; drawn pages keep theirs.
    if (open_ && page().ops.empty()) {
        Page& p = page();
        pageSize(orientation_, paper_, &p.width, &p.height);
        p.orientation = std::uint8_t(orientation_);
    }
}

void ReportControl::setPaperSize(int code)
{
    // Codes other than legal (5) and A4 (9) become letter (1), so paper_ holds one of these three.
    paper_ = (code == 5 || code == 9) ? code : 1;
    if (open_ && page().ops.empty()) {
        Page& p = page();
        pageSize(orientation_, paper_, &p.width, &p.height);
        p.paper = std::uint8_t(paper_);
    }
}

int ReportControl::PageWidth() const
{
    // An open document answers with its current page, which may have been drawn before the
    // settings changed; a closed one answers with the settings.
    if (open_)
        return doc_.page(doc_.pageCount() - 1).width;
    int w = 0, h = 0;
    pageSize(orientation_, paper_, &w, &h);
    return w;
}

int ReportControl::PageHeight() const
{
    if (open_)
        return doc_.page(doc_.pageCount() - 1).height;
    int w = 0, h = 0;
    pageSize(orientation_, paper_, &w, &h);
    return h;
}

int ReportControl::Error() const
{
    return probePrinter(false).code;
}

QString ReportControl::ErrorDescription() const
{
    return probePrinter(false).description;
}

QString ReportControl::Device() const
{
    return probePrinter(true).device;
}

void ReportControl::setFontName(const QString& name)
{
    // Cells set their font around every value: the same name changes nothing.
    if (sameText(name, fontName_))
        return;
    fontName_ = name;
    // Two marks are needed: dirty_ makes styleIndex() look for the style again, and the cleared
    // fontKnown_ says that the measure found last belongs to the former name.
    dirty_ = true;
    fontKnown_ = false;
}

// Afterwards recentFonts_[recentLast_] describes the current font. addTextOp() and CurrentPen()
// depend on this when they read its symbol flag, so recentLast_ must be set on every way out.
const FontMeasure& ReportControl::lookUpMeasure() const
{
    fontKnown_ = true;
    auto same = [this](const RecentFont& r) {
        // A null measure marks an entry not yet used, which must not match.
        return r.measure && r.bold == bold_ && r.italic == italic_ && sameText(r.name, fontName_);
    };
    if (same(recentFonts_[recentLast_]))
        return *recentFonts_[recentLast_].measure;
    for (int i = 0; i < int(std::size(recentFonts_)); ++i) {
        if (same(recentFonts_[i])) {
            recentLast_ = i;
            return *recentFonts_[i].measure;
        }
    }
    // On a miss the entries are replaced in turn, whatever their last use.
    RecentFont& r = recentFonts_[recentNext_];
    r.name = fontName_;
    r.bold = bold_;
    r.italic = italic_;
    r.symbol = isSymbolFont(fontName_);
    r.measure = &FontMeasure::get(fontName_, bold_, italic_);   // kept for the program's life
    recentLast_ = recentNext_;
    recentNext_ = (recentNext_ + 1) % int(std::size(recentFonts_));
    return *r.measure;
}

void ReportControl::setFontSize(double points)
{
    // Zero and negative sizes are ignored and the former size stays.
    fontSize_ = points > 0 ? points : fontSize_;
    dirty_ = true;
}

// Must compare every setting that styleIndex() copies into a Style. One left out would let a kept
// index be returned for a state that differs in it.
inline bool ReportControl::keptStyleMatches(const KeptStyle& k) const
{
    return k.valid && k.size == fontSize_ && k.bold == bold_ && k.italic == italic_ &&
           k.underline == underline_ && k.textColor == textColor_ && k.brushColor == brushColor_ &&
           k.penColor == penColor_ && k.brushStyle == brushStyle_ && k.penWidth == penWidth_ &&
           k.penStyle == penStyle_ && k.angle == angle_ && sameText(k.font, fontName_);
}

// Three steps, cheapest first: nothing has changed since the last call, one of the two kept states
// matches, or a Style is built and interned. Code that changes a setting must set dirty_, or the
// old index is used again.
std::uint32_t ReportControl::styleIndex()
{
    if (dirty_) {
        for (const KeptStyle& k : keptStyles_) {
            if (keptStyleMatches(k)) {
                style_ = k.index;
                dirty_ = false;
                return style_;
            }
        }
    }
    if (dirty_) {
        Style s;
        s.font = doc_.internFont(fontName_);
        // Sizes are kept in twentieths of a point, so 8.25 points become 165. The bounds keep the
        // result above 0 and within 16 bits.
        s.sizeTw = std::uint16_t(qBound(1, int(std::lround(fontSize_ * 20)), 65535));
        s.bold = bold_;
        s.italic = italic_;
        s.underline = underline_;
        s.brushStyle = std::uint8_t(brushStyle_);
        s.penStyle = std::uint8_t(penStyle_);
        s.textColor = textColor_;
        s.penColor = penColor_;
        s.brushColor = brushColor_;
        s.penWidth = penWidth_;
        s.angle = std::int16_t(angle_);
        style_ = doc_.internStyle(s);
        dirty_ = false;
        keptStyles_[keptNext_] = KeptStyle{true, fontName_, fontSize_, bold_, italic_, underline_, textColor_,
                                           brushColor_, penColor_, brushStyle_, penWidth_, penStyle_, angle_,
                                           style_};
        // Flips between 0 and 1, so the older of the two states is replaced next. This suits cells
        // that alternate between a frame state and a text state.
        keptNext_ ^= 1;
    }
    return style_;
}

// ---------------------------------------------------------------- output

void ReportControl::addTextOp(QStringView s, int x, int y, double width, std::uint8_t flags,
                              int targetWidth)
{
    if (s.isEmpty())
        return;
    // Owns the converted characters for as long as shown refers to them, so it must live outside
    // the block below.
    QString symbols;
    QStringView shown = s;
    const FontMeasure& fm = measure();   // tells the font's being a symbol font too
    if (recentFonts_[recentLast_].symbol) {
        symbols = symbolText(fontName_, s.toString());
        shown = symbols;
    }
    Op op;
    op.kind = OpKind::Text;
    op.flags = flags;
    op.style = styleIndex();
    // The length field has 16 bits: a longer text is cut at 65535 characters, and the same cut
    // goes into the buffer so that length and content agree.
    op.len = std::uint16_t(qMin<qsizetype>(shown.size(), 65535));
    op.ref = doc_.addText(shown.left(op.len));
    op.x = x;
    op.y = y;
    // drawJustified() stretches the blanks until the text fills w, so a justified operation stores
    // the width to reach instead of its natural one.
    op.w = (flags & Op::kJustified) ? targetWidth : roundTw(width);
    op.h = roundTw(fm.lineHeight(fontSize_));
    page().ops.push_back(op);
    drawn_ = true;
}

// Lays out text line by line, wraps each line and starts new pages as needed. As running text it
// begins at the cursor and leaves it behind the last character; as a paragraph it begins at the
// left margin and leaves it one line below. `width`, if given, is the measured width of the first
// line.
void ReportControl::writeFlow(const QString& text, bool paragraph, const double* width)
{
    const Align al = alignOf(textAlign_);
    // Centred at the top is the one code that centres between the margins; the other centred codes
    // use the space from the start to the right margin.
    const bool betweenMargins = al.h == HAlign::Center && textAlign_ == taCenterTop;
    const FontMeasure& fm = measure();
    const double pts = fontSize_;
    const double lineH = fm.lineHeight(pts);
    double y = curY_;
    double endX = paragraph ? marginLeft_ : curX_;

    forEachLine(text, [&](qsizetype li, QStringView line) {
        double start = (li == 0 && !paragraph) ? curX_ : marginLeft_;
        if (li > 0) {
            y += lineH;
            // The whole line must fit above the bottom margin. With a page height of 15840, a
            // margin of 1440 and lines of 230, y = 14180 reaches 14410, past 14400, so the line
            // goes to a new page.
            if (y + lineH > PageHeight() - marginBottom_) {
                NewPage();
                y = marginTop_;
            }
        }
        // Computed for each line because NewPage() above may have brought a page of another width.
        const double right = PageWidth() - marginRight_;
        const double firstRoom = (betweenMargins ? right - marginLeft_ : right - start);
        const double restRoom = right - marginLeft_;
        // A line measured by the caller that fits needs no measuring: wrapLine's first answer.
        const bool measured = width && li == 0 && *width <= firstRoom + 0.5;
        // Turned text is kept in one segment whatever its width, since the room to the right
        // margin says nothing about it.
        const Segments segs = angle_ != 0
                                  ? Segments{{0, line.size(), width && li == 0 ? *width : widthOf(fm, line, pts), false}}
                              : measured ? Segments{{0, line.size(), *width, false}}
                                         : wrapLine(line, fm, pts, firstRoom, restRoom);
        for (qsizetype si = 0; si < segs.size(); ++si) {
            const Segment& sg = segs[si];
            if (si > 0) {
                // Continuation segments begin at the left margin, even if the first one began at
                // the cursor.
                start = marginLeft_;
                y += lineH;
                if (y + lineH > PageHeight() - marginBottom_) {
                    NewPage();
                    y = marginTop_;
                }
            }
            const double x = lineX(al.h, betweenMargins, marginLeft_, start, right, sg.width);
            const QStringView piece = line.mid(sg.begin, sg.end - sg.begin);
            // The last segment of a line keeps its natural width, as justified text usually does;
            // so does a single word, which has no blank to stretch.
            const bool justify = al.h == HAlign::Just && sg.wrapped && piece.contains(u' ');
            addTextOp(piece, roundTw(x), roundTw(y), sg.width, justify ? Op::kJustified : 0,
                      roundTw(right - start));
            // A justified segment ends at the right margin whatever its natural width.
            endX = justify ? right : x + sg.width;
        }
    });
    // Set from the local y at the very end, which overrides the cursor that NewPage() may have set
    // on the way.
    if (paragraph) {
        curX_ = marginLeft_;
        curY_ = roundTw(y + lineH);
    } else {
        curX_ = roundTw(endX);
        curY_ = roundTw(y);
    }
}

void ReportControl::Text(const QString& text)
{
    if (!open_ || text.isEmpty())
        return;
    writeFlow(text, false);
}

// `width` must be the text's width in the current font. Text that fits is stored as one operation
// without looking for line breaks, so it should be a single line.
void ReportControl::Text(const QString& text, double width)
{
    if (!open_ || text.isEmpty())
        return;
    // A line that fits (or is turned) is wrapLine's first answer: placed at once, as the value of
    // every cell is.
    const Align al = alignOf(textAlign_);
    const bool betweenMargins = al.h == HAlign::Center && textAlign_ == taCenterTop;
    const double right = PageWidth() - marginRight_;
    const double start = curX_;
    if (angle_ != 0 || width <= (betweenMargins ? right - marginLeft_ : right - start) + 0.5) {
        const double x = lineX(al.h, betweenMargins, marginLeft_, start, right, width);
        addTextOp(text, roundTw(x), curY_, width);
        // The vertical position stays, so the next text continues on the same line.
        curX_ = roundTw(x + width);
        return;
    }
    // Too wide for the room: writeFlow() sees the same and wraps it.
    writeFlow(text, false, &width);
}

// Unlike Text(), an empty string has an effect: it counts as one empty line, draws nothing and
// moves the cursor down by a line.
void ReportControl::Paragraph(const QString& text)
{
    if (!open_)
        return;
    writeFlow(text, true);
}

// Takes a snapshot of the current font and drawing state, so that many cells can be written
// without checking the settings again. The style index belongs to the current document, so a pen
// must not be kept across StartDoc().
ReportControl::Pen ReportControl::CurrentPen()
{
    // Comes first because the symbol flag is read from the entry that measure() settles on.
    const FontMeasure& fm = measure();
    Pen pen;
    pen.symbol = recentFonts_[recentLast_].symbol;
    pen.style = styleIndex();
    pen.measure = &fm;
    pen.points = fontSize_;
    pen.lineHeight = roundTw(fm.lineHeight(fontSize_));
    return pen;
}

double ReportControl::LineWidth(const Pen& pen, QStringView line) const
{
    // Uses the font and size of the pen, whatever the control is set to now.
    return widthOf(*pen.measure, line, pen.points);
}

void ReportControl::DrawRectangle(const Pen& pen, int x1, int y1, int x2, int y2)
{
    if (!open_)
        return;
    addRectOp(pen.style, x1, y1, x2, y2);
}

void ReportControl::addRectOp(std::uint32_t style, int x1, int y1, int x2, int y2)
{
    Op op;
    op.kind = OpKind::Rect;
    op.style = style;
    // The corners may come in any order: (500, 300) and (200, 700) give x 200, y 300, width 300
    // and height 400.
    op.x = qMin(x1, x2);
    op.y = qMin(y1, y2);
    op.w = std::abs(x2 - x1);
    op.h = std::abs(y2 - y1);
    page().ops.push_back(op);
    drawn_ = true;
}

// Returns false, with nothing changed, when the line needs more than one plain operation; the
// caller must then write it another way. Font and colours come from the pen, but alignment and
// angle from the control's present settings, so these must still suit the pen.
bool ReportControl::TextAt(const Pen& pen, const QString& line, int x, int y, double width)
{
    // As Text(line, width) at (x, y) writes a line that fits: placed at once (see Text).
    const Align al = alignOf(textAlign_);
    const bool betweenMargins = al.h == HAlign::Center && textAlign_ == taCenterTop;
    const double right = PageWidth() - marginRight_;
    // Symbol fonts need their characters replaced, which addTextOp() does and this short way does
    // not. The room is tested with the tolerance that wrapLine() uses.
    if (pen.symbol || !(angle_ != 0 || width <= (betweenMargins ? right - marginLeft_ : right - x) + 0.5))
        return false;
    // The cursor moves even if the line is empty, and the result is still true: nothing is left
    // for the caller to do.
    curX_ = x;
    curY_ = y;
    if (!open_ || line.isEmpty())
        return true;
    const double at = lineX(al.h, betweenMargins, marginLeft_, x, right, width);
    Op op;
    op.kind = OpKind::Text;
    op.flags = 0;
    op.style = pen.style;
    op.len = std::uint16_t(qMin<qsizetype>(line.size(), 65535));
    op.ref = doc_.addText(QStringView(line).left(op.len));
    op.x = roundTw(at);
    op.y = y;
    op.w = roundTw(width);
    op.h = pen.lineHeight;
    page().ops.push_back(op);
    drawn_ = true;
    curX_ = roundTw(at + width);
    return true;
}

void ReportControl::DrawRectangle(int x1, int y1, int x2, int y2)
{
    if (!open_)
        return;
    addRectOp(styleIndex(), x1, y1, x2, y2);
}

void ReportControl::DrawLine(int x1, int y1, int x2, int y2)
{
    if (!open_)
        return;
    Op op;
    op.kind = OpKind::Line;
    op.style = styleIndex();
    op.x = x1;
    op.y = y1;
    // w and h carry the end point as given, so the line keeps its direction and may run up or to
    // the left.
    op.w = x2;
    op.h = y2;
    page().ops.push_back(op);
    drawn_ = true;
}

// Draws a frame and places the lines of the text inside it. Lines are neither wrapped nor cut to
// the box, and the cursor stays where it was.
void ReportControl::TextBox(const QString& text, int left, int top, int width, int height,
                            bool shade)
{
    if (!open_)
        return;
    const int savedBrush = brushStyle_;
    // Brush style 1 leaves the box unfilled, so what lies beneath stays visible. The former style
    // returns as soon as the frame is stored.
    if (!shade)
        setBrushStyle(1);
    DrawRectangle(left, top, left + width, top + height);
    if (!shade)
        setBrushStyle(savedBrush);

    const FontMeasure& fm = measure();
    const double lineH = fm.lineHeight(fontSize_);
    const Align al = alignOf(textAlign_);
    // A first pass that just counts the lines, because the vertical position depends on the total
    // height.
    const double total = lineH * double(forEachLine(text, [](qsizetype, QStringView) {}));
    double y = top;
    if (al.v == VAlign::Middle)
        y = top + (height - total) / 2;
    else if (al.v == VAlign::Bottom)
        y = top + height - total;
    forEachLine(text, [&](qsizetype, QStringView line) {
        const double w = widthOf(fm, line, fontSize_);
        // Justified text falls through to the left edge here.
        double x = left;
        if (al.h == HAlign::Center)
            x = left + (width - w) / 2;
        else if (al.h == HAlign::Right)
            x = left + width - w;
        addTextOp(line, int(std::lround(x)), int(std::lround(y)), w);
        y += lineH;
    });
}

void ReportControl::DrawPicture(const QImage& picture, int x, int y, int width, int height)
{
    if (!open_ || picture.isNull())
        return;
    // If either size is missing, both come from the picture's own resolution, or from 96 dots per
    // inch when it states none: 192 pixels at 96 dots per inch become 192 x 1440 / 96 = 2880
    // twips.
    if (width <= 0 || height <= 0) {
        const double dpmX = picture.dotsPerMeterX() > 0 ? picture.dotsPerMeterX() : 96 / 0.0254;
        const double dpmY = picture.dotsPerMeterY() > 0 ? picture.dotsPerMeterY() : 96 / 0.0254;
        width = int(std::lround(picture.width() * 1440.0 / (dpmX * 0.0254)));
        height = int(std::lround(picture.height() * 1440.0 / (dpmY * 0.0254)));
    }
    Op op;
    op.kind = OpKind::Picture;
    op.style = styleIndex();
    op.x = x;
    op.y = y;
    op.w = width;
    op.h = height;
    op.ref = doc_.addPicture(picture);
    page().ops.push_back(op);
    drawn_ = true;
}

QImage ReportControl::LoadPicture(const QString& path)
{
    QImageReader reader(path);
    // Applies the orientation stored with a photograph, so that it comes out upright. A file that
    // cannot be read gives a null image, which DrawPicture() ignores.
    reader.setAutoTransform(true);
    return reader.read();
}

// `format` lists the columns, split by "|", as a width in twips with an alignment sign:
// "<2000|^1500|>1000" is a left, a centred and a right column. Text after its first ";" is not
// used. In `body`, ";" separates rows and "|" separates cells.
void ReportControl::Table(const QString& format, const QString& header, const QString& body,
                          std::uint32_t headerShade)
{
    if (!open_)
        return;
    struct Column {
        int width = 0;
        HAlign align = HAlign::Left;
    };
    std::vector<Column> cols;
    const QString fmtText = format.section(u';', 0, 0);
    for (const QString& part : fmtText.split(u'|')) {
        Column c;
        QString digits;
        // Digits are gathered wherever they stand in the part, and the last sign decides the
        // alignment. A part without digits gives a column of width 0.
        for (QChar ch : part) {
            if (ch.isDigit())
                digits += ch;
            else if (ch == u'^')
                c.align = HAlign::Center;
            else if (ch == u'>')
                c.align = HAlign::Right;
            else if (ch == u'<')
                c.align = HAlign::Left;
        }
        c.width = digits.toInt();
        cols.push_back(c);
    }
    if (cols.empty())
        return;

    std::vector<QStringList> rows;
    for (const QString& r : body.split(u';')) {
        // Empty rows, such as the one after a final ";", are skipped.
        if (!r.isEmpty())
            rows.push_back(r.split(u'|'));
    }
    const QStringList head = header.isEmpty() ? QStringList() : header.split(u'|');

    int total = 0;
    for (const Column& c : cols)
        total += c.width;
    const int right = PageWidth() - marginRight_;
    const Align al = alignOf(textAlign_);
    // A centred table is centred between the margins: with margins at 1440 and 10800 and a total
    // width of 6000, it starts at 1440 + (9360 - 6000) / 2 = 3120.
    const int left = al.h == HAlign::Center ? marginLeft_ + (right - marginLeft_ - total) / 2
                                            : marginLeft_;
    const FontMeasure& fm = measure();
    const double lineH = fm.lineHeight(fontSize_);
    // Space in twips between the frame and the text, applied on both sides of a cell.
    constexpr int padX = 60, padY = 30;

    // Cells draw with their own frame and fill; the caller's settings come back afterwards.
    const int savedBrush = brushStyle_, savedPen = penWidth_, savedAlign = textAlign_;
    const std::uint32_t savedFill = brushColor_;
    double y = curY_;

    // Draws one row at y and returns true, or starts a new page and returns false without drawing,
    // so that the caller can repeat the header first. The cells are wrapped before anything is
    // drawn because the tallest one sets the height of the whole row.
    auto drawRow = [&](const QStringList& cells, bool isHeader) {
        std::vector<Segments> wrapped(cols.size());
        size_t maxLines = 1;
        for (size_t i = 0; i < cols.size(); ++i) {
            // A row with too few cells is filled up with empty ones; cells beyond the last column
            // are ignored.
            const QString t = i < size_t(cells.size()) ? cells[qsizetype(i)] : QString();
            const double room = qMax(0, cols[i].width - 2 * padX);
            wrapped[i] = wrapLine(t, fm, fontSize_, room, room);
            maxLines = qMax(maxLines, size_t(wrapped[i].size()));
        }
        // Two lines of 230 with the padding above and below give 460 + 60 = 520.
        const int rowH = int(std::lround(double(maxLines) * lineH)) + 2 * padY;
        // The test against the top margin lets a row at the very top of a page be drawn whatever
        // its height, as another page would give it no more room. A header does not start a page.
        if (!isHeader && y + rowH > PageHeight() - marginBottom_ && y > marginTop_) {
            NewPage();
            y = marginTop_;
            return false;
        }
        int x = left;
        // Frames are at least 5 twips wide, even if the current pen is thinner.
        penWidth_ = qMax(savedPen, 5);
        brushStyle_ = isHeader ? 0 : 1;
        brushColor_ = isHeader ? headerShade : savedFill;
        // The members are set directly here, so the change must be marked by hand or styleIndex()
        // would return the previous style.
        dirty_ = true;
        for (size_t i = 0; i < cols.size(); ++i) {
            DrawRectangle(x, int(std::lround(y)), x + cols[i].width, int(std::lround(y)) + rowH);
            const QString t = i < size_t(cells.size()) ? cells[qsizetype(i)] : QString();
            double ly = y + padY;
            for (const Segment& sg : wrapped[i]) {
                double tx = x + padX;
                if (cols[i].align == HAlign::Center)
                    tx = x + (cols[i].width - sg.width) / 2;
                else if (cols[i].align == HAlign::Right)
                    tx = x + cols[i].width - padX - sg.width;
                addTextOp(QStringView(t).mid(sg.begin, sg.end - sg.begin), int(std::lround(tx)),
                          int(std::lround(ly)), sg.width);
                ly += lineH;
            }
            x += cols[i].width;
        }
        y += rowH;
        return true;
    };

    if (!head.isEmpty())
        drawRow(head, true);
    for (const QStringList& r : rows) {
        // A false result means that a fresh page is open and y is at its top margin.
        if (!drawRow(r, false)) {
            if (!head.isEmpty())
                drawRow(head, true);
            drawRow(r, false);
        }
    }
    brushStyle_ = savedBrush;
    penWidth_ = savedPen;
    brushColor_ = savedFill;
    textAlign_ = savedAlign;
    // The restored settings differ from those of the last cell, so the style must be looked up
    // again.
    dirty_ = true;
    curX_ = marginLeft_;
    curY_ = int(std::lround(y));
}

// The widest line decides; lines are split at their breaks and not wrapped.
double ReportControl::TextWidth(const QString& text) const
{
    const FontMeasure& fm = measure();
    double widest = 0;
    forEachLine(text, [&](qsizetype, QStringView line) {
        widest = qMax(widest, widthOf(fm, line, fontSize_));
    });
    return widest;
}

double ReportControl::LineWidth(QStringView line) const
{
    return widthOf(measure(), line, fontSize_);
}

QString ReportControl::FittingText(const QString& text, double width) const
{
    const FontMeasure& fm = measure();
    if (widthOf(fm, text, fontSize_) <= width + 0.5)
        return text;
    // the widest start that fits (a start widens with every character)
    qsizetype lo = 0, hi = text.size() - 1;
    while (lo < hi) {
        // Rounding up makes mid larger than lo, so each step narrows the range and the loop ends.
        const qsizetype mid = (lo + hi + 1) / 2;
        if (fm.width(text.constData(), mid, fontSize_) <= width + 0.5)
            lo = mid;
        else
            hi = mid - 1;
    }
    return text.left(lo);
}

// Replaces each line break by one blank, CR LF counting as one: "a\r\nb" becomes "a b". A text
// without breaks is returned as it is, without building a new string.
QString oneLine(const QString& text)
{
    // Most texts hold no line break: no character below a blank in them answers them, four
    // characters at a time (a lane below 14 borrows into its top bit).
    const char16_t* c = reinterpret_cast<const char16_t*>(text.constData());
    const qsizetype n = text.size();
    qsizetype i = 0;
    bool low = false;
    for (; i + 4 <= n && !low; i += 4) {
        std::uint64_t x;
        // memcpy reads four characters as one number without demands on alignment.
        std::memcpy(&x, c + i, sizeof x);
        // A character of 13 minus 14 wraps round and sets the top bit of its lane, while 14 gives
        // 0. Masking with ~x drops characters whose top bit was set already. A borrow can disturb
        // the next lane, but just when the lane below is itself a hit, so the answer for the group
        // stays right.
        low = ((x - 0x000E000E000E000EULL) & ~x & 0x8000800080008000ULL) != 0;
    }
    if (!low) {
        // Checks the up to three characters left over from the groups of four.
        for (; i < n && !low; ++i)
            low = c[i] < 14;
    }
    // A low character may also be a tab, so an exact search decides before anything is built.
    if (!low || std::none_of(c, c + n, [](char16_t ch) { return ch == u'\r' || ch == u'\n'; }))
        return text;
    QString out;
    out.reserve(text.size());
    forEachLine(text, [&](qsizetype i, QStringView line) {
        if (i > 0)
            out += u' ';
        out += line;
    });
    return out;
}

// Assumes that each line starts at the left margin, as Paragraph() writes it. An empty text has
// the height of one line.
double ReportControl::TextHeight(const QString& text) const
{
    const FontMeasure& fm = measure();
    const double room = PageWidth() - marginRight_ - marginLeft_;
    size_t lines = 0;
    forEachLine(text, [&](qsizetype, QStringView line) {
        lines += size_t(wrapLine(line, fm, fontSize_, room, room).size());
    });
    return double(lines) * fm.lineHeight(fontSize_);
}

// ---------------------------------------------------------------- printing

static QPageLayout printerLayout(const Page& p)
{
    QPageSize size;
    switch (p.paper) {
    case 5: size = QPageSize(QPageSize::Legal); break;
    case 9: size = QPageSize(QPageSize::A4); break;
    // setPaperSize() lets through no codes but 1, 5 and 9, so this case stands for letter.
    default: size = QPageSize(QPageSize::Letter); break;
    }
    return QPageLayout(size, p.orientation == 1 ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0));
}

// The report's own name: the title of the window the control stands in (the report window inside
// the main window, not the main window), which the print dialog proposes as a file name.
bool ReportControl::PrintDoc(bool showDialog)
{
    // An open document still changes, and one without pages has nothing to print.
    if (open_ || doc_.pageCount() == 0)
        return false;
    QPrinter printer(QPrinter::HighResolution);
    // Puts the origin at the corner of the paper instead of the printable area, since operations
    // are placed from the page corner.
    printer.setFullPage(true);
    printer.setPageLayout(printerLayout(doc_.page(0)));
    const QString title = DocTitle();
    printer.setDocName(title);
    printer.setCreator(programName());
    if (showDialog) {
        if (dialogHook()) {
            // The hook takes the place of the dialog: it may change the printer's settings, and
            // false cancels the printing.
            if (!dialogHook()(printer))
                return false;
        } else {
            QPrintDialog dialog(&printer, this);
            dialog.setMinMax(1, doc_.pageCount());
            if (dialog.exec() != QDialog::Accepted)
                return false;
        }
    }
    printer.setDocName(title);   // the dialog may have made it a file name
    int first = 1, last = doc_.pageCount();
    // Keeps the chosen range within the document: pages 3 to 9 of a document with 5 print 3 to 5,
    // and a missing end means the last page.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = qMax(1, printer.fromPage());
        last = qMin(last, printer.toPage() > 0 ? printer.toPage() : last);
    }
    // Set again because the first page to print may not be page 1. This must happen before the
    // painter begins, which starts the first sheet.
    printer.setPageLayout(printerLayout(doc_.page(first - 1)));
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    for (int i = first - 1; i < last; ++i) {
        if (i > first - 1) {
            // The layout goes before newPage() so that the new sheet takes it.
            printer.setPageLayout(printerLayout(doc_.page(i)));
            printer.newPage();
        }
        painter.save();
        // Turns twips into printer dots: at 600 dots per inch the factor is 600 / 1440, about
        // 0.417. save() and restore() keep the factors from multiplying from page to page.
        const double s = printer.resolution() / 1440.0;
        painter.scale(s, s);
        paintPage(painter, doc_, i);
        painter.restore();
    }
    painter.end();
    return true;
}

bool ReportControl::WritePdf(const QString& path, QString* error) const
{
    return writePdf(doc_, path, error, DocTitle());
}

QString ReportControl::DocTitle() const
{
    // Walks outwards from the parent and takes the first title that is not empty; without one the
    // title is empty.
    for (const QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (!w->windowTitle().isEmpty())
            return w->windowTitle();
    return QString();
}

// ---------------------------------------------------------------- preview

void ReportControl::setZoom(int code)
{
    zoomCode_ = code;
    updatePreview();
}

void ReportControl::setZoomPercent(int percent)
{
    // Limits the zoom to 10 to 800 percent and leaves the fitting modes, so the page no longer
    // follows the window size.
    zoomPercent_ = qBound(10, percent, 800);
    zoomCode_ = zmPercent;
    updatePreview();
}

// Gives viewport pixels per twip. Without a page to show the result is 1.0, and the callers here
// do not use it then.
double ReportControl::previewScale() const
{
    if (previewPage_ < 1 || previewPage_ > doc_.pageCount())
        return 1.0;
    const Page& p = doc_.page(previewPage_ - 1);
    constexpr int margin = 8;
    // The lower bound keeps the scale above 0 in a viewport smaller than its margins.
    const double vw = qMax(10, viewport()->width() - 2 * margin);
    const double vh = qMax(10, viewport()->height() - 2 * margin);
    switch (zoomCode_) {
    case zmWholePage: return qMin(vw / p.width, vh / p.height);
    case zmPageWidth: return vw / p.width;
    // At 100 percent and 96 dots per inch the scale is 96 / 1440, so a page of 12240 twips is 816
    // pixels wide.
    default: return zoomPercent_ / 100.0 * logicalDpiX() / 1440.0;
    }
}

// Must run after any change of page, zoom or viewport size, as the scroll ranges depend on all
// three.
void ReportControl::updatePreview()
{
    if (previewPage_ >= 1 && previewPage_ <= doc_.pageCount()) {
        const Page& p = doc_.page(previewPage_ - 1);
        const double s = previewScale();
        // The 16 pixels are the margin of 8 on both sides. A page 816 pixels wide then needs 832,
        // which in a viewport of 600 gives a scroll range of 0 to 232.
        const int pw = int(p.width * s) + 16, ph = int(p.height * s) + 16;
        horizontalScrollBar()->setRange(0, qMax(0, pw - viewport()->width()));
        verticalScrollBar()->setRange(0, qMax(0, ph - viewport()->height()));
        horizontalScrollBar()->setPageStep(viewport()->width());
        verticalScrollBar()->setPageStep(viewport()->height());
    } else {
        horizontalScrollBar()->setRange(0, 0);
        verticalScrollBar()->setRange(0, 0);
    }
    viewport()->update();
}

void ReportControl::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // The fitting zooms follow the viewport, so a new size changes the scale as well as the scroll
    // ranges.
    updatePreview();
}

void ReportControl::scrollContentsBy(int, int)
{
    // Repaints everything, because paintEvent() reads the scroll bars to place the page.
    viewport()->update();
}

void ReportControl::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), QColor(128, 128, 128));
    if (previewPage_ < 1 || previewPage_ > doc_.pageCount())
        return;
    const Page& p = doc_.page(previewPage_ - 1);
    const double s = previewScale();
    const double pw = p.width * s;
    // A page narrower than the viewport is centred; a wider one starts 8 pixels in and moves with
    // the scroll bar.
    const double ox = pw + 16 < viewport()->width() ? (viewport()->width() - pw) / 2
                                                    : 8 - horizontalScrollBar()->value();
    const double oy = 8 - verticalScrollBar()->value();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.translate(ox, oy);
    // The shadow comes first so that the white page covers all but its edge. Both are drawn before
    // the scaling below, which keeps the shift of 4 in pixels at any zoom.
    painter.fillRect(QRectF(4, 4, pw, p.height * s), QColor(64, 64, 64));
    painter.fillRect(QRectF(0, 0, pw, p.height * s), Qt::white);
    // From here on the painter works in twips from the page corner, as paintPage() expects.
    painter.scale(s, s);
    // Keeps text or lines that run past the edge of the page off the grey surround.
    painter.setClipRect(QRect(0, 0, p.width, p.height));
    paintPage(painter, doc_, previewPage_ - 1);
}

}   // namespace rt::report
