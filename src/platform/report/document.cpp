/*
 * Builds a report as pages of small drawing operations and replays them through QPainter. An
 * operation refers to its text by buffer offset and to its drawing state and picture by index, so
 * clear() must drop these tables together with the pages. The building calls intern styles, fonts
 * and texts first, and the indexes they return go into the operations. paintPage() follows those
 * indexes back and works in twips, so writePdf() sets up a device of 1440 units per inch before
 * calling it. dump() reads the same operations as plain text.
 */
#include "platform/report/document.h"

#include "platform/report/fonts.h"

#include <QFile>
#include <QHashFunctions>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>

namespace rt::report {

// Red sits in the lowest byte, the reverse of the usual RRGGBB order: 0x0000FF gives QColor(255,
// 0, 0), and bits above 24 are ignored.
QColor toQColor(std::uint32_t c)
{
    return QColor(int(c & 255), int((c >> 8) & 255), int((c >> 16) & 255));
}

// The view points into chars_ and copies nothing, so it holds until the buffer next grows, shrinks
// or is cleared. Operations of another kind, and empty texts, give an empty view; for a picture,
// ref is no character offset.
QStringView Document::text(const Op& op) const
{
    if (op.kind != OpKind::Text || op.len == 0)
        return {};
    return QStringView(chars_.data() + op.ref, qsizetype(op.len));
}

// The tables refer to one another (styles hold font indexes, recentTexts_ holds offsets into
// chars_), so they are emptied together. An index or offset handed out earlier means nothing
// afterwards.
void Document::clear()
{
    pages_.clear();
    chars_.clear();
    styles_.clear();
    fontNames_.clear();
    pictures_.clear();
    styleBuckets_.clear();
    recentStyles_[0] = recentStyles_[1] = 0;
    recentTexts_.clear();
}

// The returned reference lasts until the next page is added, because push_back may move the pages.
Page& Document::addPage(int width, int height, int orientation, int paper)
{
    Page p;
    p.width = width;
    p.height = height;
    p.orientation = std::uint8_t(orientation);
    p.paper = std::uint8_t(paper);
    pages_.push_back(std::move(p));
    return pages_.back();
}

// Equal styles must hash equally, so a field added to Style may be left out here at the cost of
// more collisions, but nothing outside Style may be mixed in. lookUpStyle() compares the full
// style after a hash match.
static size_t hashStyle(const Style& s)
{
    size_t h = s.font;
    auto mix = [&h](size_t v) { h = (h ^ v) * 0x100000001b3ULL; };
    mix(s.sizeTw);
    // Several small fields share one word: bold, italic and underline take bits 0 to 2, the brush
    // style starts at bit 3 and the pen style at bit 8.
    mix(size_t(s.bold) | size_t(s.italic) << 1 | size_t(s.underline) << 2 |
        size_t(s.brushStyle) << 3 | size_t(s.penStyle) << 8);
    mix(s.textColor);
    mix(s.penColor);
    mix(s.brushColor);
    // Going through the unsigned type of the same width keeps a negative width or angle from
    // spreading its sign over the upper bits.
    mix(size_t(std::uint32_t(s.penWidth)));
    mix(size_t(std::uint16_t(s.angle)));
    return h;
}

// Returns the same index for equal styles until clear(). The size test below matters right after
// clear(), when both recent entries are 0 but the table is still empty.
std::uint32_t Document::internStyle(const Style& s)
{
    // Cells switch between the same two states (frame, text) over and over.
    for (std::uint32_t i : recentStyles_)
        if (i < styles_.size() && styles_[i] == s)
            return i;
    const std::uint32_t index = lookUpStyle(s);
    // The former newest entry moves down before it is overwritten, so the two entries are the last
    // two styles that were not found here.
    recentStyles_[1] = recentStyles_[0];
    recentStyles_[0] = index;
    return index;
}

// Open hash with linear probing. The bucket count is a power of two, so a mask replaces the
// modulo, and a bucket holds the style index plus one.
std::uint32_t Document::lookUpStyle(const Style& s)
{
    // Growing early keeps the table at most half full, so a probe always meets an empty bucket and
    // ends. The first 64 buckets serve 25 styles; with 25 stored, 2 x 25 + 16 = 66 exceeds 64 and
    // the table grows to 256.
    if (styleBuckets_.size() < 2 * styles_.size() + 16) {
        std::vector<std::uint32_t> buckets(styleBuckets_.empty() ? 64 : styleBuckets_.size() * 4, 0);
        // The new table is filled from styles_, not from the old buckets. The stored styles are
        // distinct, so finding a free bucket is enough and no comparison is needed.
        for (std::uint32_t i = 0; i < styles_.size(); ++i) {
            size_t b = hashStyle(styles_[i]) & (buckets.size() - 1);
            while (buckets[b] != 0)
                b = (b + 1) & (buckets.size() - 1);
            buckets[b] = i + 1;
        }
        styleBuckets_.swap(buckets);
    }
    size_t b = hashStyle(s) & (styleBuckets_.size() - 1);
    while (styleBuckets_[b] != 0) {
        if (styles_[styleBuckets_[b] - 1] == s)
            return styleBuckets_[b] - 1;
        b = (b + 1) & (styleBuckets_.size() - 1);
    }
    styles_.push_back(s);
    // b still marks the empty bucket where the search ended. The size after the push is the new
    // index plus one, which keeps 0 free to mean empty.
    styleBuckets_[b] = std::uint32_t(styles_.size());
    return std::uint32_t(styles_.size() - 1);
}

// A linear search with an exact comparison: "Arial" and "arial" get separate entries here, even if
// both are drawn with one family later.
std::uint16_t Document::internFont(const QString& name)
{
    for (size_t i = 0; i < fontNames_.size(); ++i)
        if (fontNames_[i] == name)
            return std::uint16_t(i);
    fontNames_.push_back(name);
    return std::uint16_t(fontNames_.size() - 1);
}

// The offset stays valid until clear(). The text must not be a view into this document's own
// buffer, as the insertion below may move that buffer while reading from it.
std::uint32_t Document::addText(QStringView s)
{
    // Reports repeat their texts line after line (amounts, dates, codes, headings): a text equal
    // to the last one stored in its slot is not stored again. A fixed table keeps the look-up
    // cheap and its room small whatever the document holds.
    constexpr size_t kSlots = 1024;
    if (recentTexts_.empty())
        recentTexts_.assign(kSlots, {0, 0});
    const auto* begin = reinterpret_cast<const char16_t*>(s.data());
    // The mask works because kSlots is a power of two. The names are references into the slot, so
    // assigning them further down updates the table.
    auto& [recentOffset, recentLength] = recentTexts_[qHash(s) & (kSlots - 1)];
    // Comparing lengths first rules out unused slots and keeps the character comparison inside the
    // stored text. With "Total" stored at offset 40, a second "Total" returns 40 and the buffer
    // does not grow.
    if (recentLength != 0 && recentLength == size_t(s.size()) &&
        std::equal(begin, begin + s.size(), chars_.data() + recentOffset))
        return recentOffset;
    const auto offset = std::uint32_t(chars_.size());
    chars_.insert(chars_.end(), begin, begin + s.size());
    // A different text in the same slot takes it over. The earlier text stays in chars_ for the
    // operations that use it, but will be stored anew if it comes again.
    recentOffset = offset;
    recentLength = std::uint32_t(s.size());
    return offset;
}

// Pictures are not compared: adding one twice gives two entries. QImage shares its pixels between
// copies, so the entry itself is small.
std::uint32_t Document::addPicture(const QImage& img)
{
    pictures_.push_back(img);
    return std::uint32_t(pictures_.size() - 1);
}

// Moves buffers, so references to pages and views from text() must not be kept across this call.
void Document::squeeze()
{
    for (Page& p : pages_)
        p.ops.shrink_to_fit();
    pages_.shrink_to_fit();
    chars_.shrink_to_fit();
}

size_t Document::memoryBytes() const
{
    // Counts capacity rather than size, so spare room shows up until squeeze() returns it. The
    // sizeof on recentTexts_[0] is not evaluated and works with an empty table.
    size_t n = sizeof(*this) + pages_.capacity() * sizeof(Page) +
               chars_.capacity() * sizeof(char16_t) + styles_.capacity() * sizeof(Style) +
               styleBuckets_.capacity() * sizeof(std::uint32_t) +
               recentTexts_.capacity() * sizeof(recentTexts_[0]);
    for (const Page& p : pages_)
        n += p.ops.capacity() * sizeof(Op);
    for (const QString& f : fontNames_)
        n += sizeof(QString) + size_t(f.capacity()) * 2;
    return n;
}

static QString hexColour(std::uint32_t c)
{
    return toQColor(c).name().toUpper();
}

// The index is not checked; it must be below pageCount(). Text in colour 0 (black) prints no
// colour, and an angle is added only when it is not 0.
QString Document::dump(int pageIndex) const
{
    QString out;
    const Page& p = page(pageIndex);
    // Every value in one .arg(), so that a text holding "%1" is never taken for a place holder.
    const auto n = [](auto v) { return QString::number(v); };
    for (const Op& op : p.ops) {
        const Style& s = styles_[op.style];
        switch (op.kind) {
        case OpKind::Text:
            out += QStringLiteral("text %1,%2 %3x%4 \"%5\" %6%7%8%9 '%10'")
                       .arg(n(op.x), n(op.y), n(op.w), n(op.h), fontNames_[s.font], n(s.points()),
                            s.bold ? QStringLiteral(" B") : QString(), s.italic ? QStringLiteral(" I") : QString(),
                            s.textColor ? QStringLiteral(" ") + hexColour(s.textColor) : QString(),
                            text(op).toString());
            if (s.angle)
                out += QStringLiteral(" angle %1").arg(s.angle);
            break;
        case OpKind::Rect:
            // A rectangle without a frame prints width -1, which tells it from width 0, the
            // thinnest line.
            out += QStringLiteral("rect %1,%2 %3x%4 pen %5 %6 fill %7")
                       .arg(n(op.x), n(op.y), n(op.w), n(op.h), n(s.penStyle == 5 ? -1 : s.penWidth),
                            hexColour(s.penColor), s.brushStyle == 1 ? QStringLiteral("none") : hexColour(s.brushColor));
            break;
        case OpKind::Line:
            out += QStringLiteral("line %1,%2 -> %3,%4 pen %5 %6")
                       .arg(n(op.x), n(op.y), n(op.w), n(op.h), n(s.penWidth), hexColour(s.penColor));
            break;
        case OpKind::Picture:
            out += QStringLiteral("picture %1,%2 %3x%4").arg(n(op.x), n(op.y), n(op.w), n(op.h));
            break;
        }
        out += u'\n';
    }
    return out;
}

namespace {

// Shared by rectangles and lines, so pen style 5 hides lines too. The mitred joins and square caps
// give sharp corners; a square cap reaches half the pen width past the end point.
QPen penFor(const Style& s)
{
    if (s.penStyle == 5)
        return QPen(Qt::NoPen);
    QPen pen(toQColor(s.penColor));
    pen.setWidthF(s.penWidth > 0 ? double(s.penWidth) : 0.0);   // 0: cosmetic hairline
    pen.setJoinStyle(Qt::MiterJoin);
    pen.setCapStyle(Qt::SquareCap);
    return pen;
}

// Spreads the missing width evenly over the blanks and draws word by word. With a natural width of
// 900, a target of 1000 and two blanks, each blank is 50 twips wider. Without blanks the text
// keeps its natural width.
void drawJustified(QPainter& painter, const QString& text, double x, double baseline,
                   double targetWidth, const FontMeasure& fm, double points)
{
    const double natural = fm.width(text, points);
    const qsizetype blanks = text.count(u' ');
    const double extra = blanks > 0 ? (targetWidth - natural) / double(blanks) : 0.0;
    qsizetype start = 0;
    double pos = x;
    // Runs one step past the last character so that the final word, which no blank follows, is
    // drawn as well.
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == u' ') {
            if (i > start) {
                const QString word = text.mid(start, i - start);
                painter.drawText(QPointF(pos, baseline), word);
                pos += fm.width(word, points);
            }
            if (i < text.size())
                pos += fm.width(QStringLiteral(" "), points) + extra;
            start = i + 1;
        }
    }
}

}   // namespace

void paintPage(QPainter& painter, const Document& doc, int pageIndex)
{
    const Page& page = doc.page(pageIndex);
    // Matches no real style index, so the first operation counts as a change of style.
    std::uint32_t current = UINT32_MAX;
    const FontMeasure* fm = nullptr;
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    for (const Op& op : page.ops) {
        const Style& s = doc.style(op);
        if (op.style != current) {
            current = op.style;
            // The font is looked up at the first text of the new style, so styles used for frames
            // alone cost no look-up.
            fm = nullptr;
        }
        switch (op.kind) {
        case OpKind::Text: {
            if (!fm) {
                fm = &FontMeasure::get(doc.fontName(s), s.bold, s.italic);
                painter.setFont(fm->drawingFont(s.points(), s.underline));
            }
            painter.setPen(toQColor(s.textColor));
            const QStringView v = doc.text(op);
            // The string borrows the document's characters without copying them, which is fine
            // because it is gone before the document can change.
            const QString t = QString::fromRawData(v.data(), v.size());
            // QPainter places text by its baseline while the operation holds the top, so the
            // ascent is added to y.
            const double ascent = fm->ascent(s.points());
            if (s.angle != 0) {
                // The font was set before this save, so restore() keeps it for the next text of
                // the same style. Turned text is not justified.
                painter.save();
                painter.translate(op.x, op.y);
                // QPainter turns clockwise for positive angles and the style counts
                // counter-clockwise in tenths of a degree: 900 becomes rotate(-90), about the
                // text's top-left corner.
                painter.rotate(-s.angle / 10.0);
                painter.drawText(QPointF(0, ascent), t);
                painter.restore();
            } else if (op.flags & Op::kJustified) {
                drawJustified(painter, t, op.x, op.y + ascent, op.w, *fm, s.points());
            } else {
                painter.drawText(QPointF(op.x, op.y + ascent), t);
            }
            break;
        }
        case OpKind::Rect:
            painter.setPen(penFor(s));
            if (s.brushStyle == 1)
                painter.setBrush(Qt::NoBrush);
            else
                painter.setBrush(toQColor(s.brushColor));
            painter.drawRect(QRectF(op.x, op.y, op.w, op.h));
            break;
        case OpKind::Line:
            painter.setPen(penFor(s));
            // For a line, w and h hold the end point, not a size.
            painter.drawLine(QPointF(op.x, op.y), QPointF(op.w, op.h));
            break;
        case OpKind::Picture:
            painter.drawImage(QRectF(op.x, op.y, op.w, op.h), doc.picture(op));
            break;
        }
    }
}

static QPageLayout layoutFor(int width, int height, int orientation, int paper)
{
    QPageSize size;
    switch (paper) {
    case 1: size = QPageSize(QPageSize::Letter); break;
    case 5: size = QPageSize(QPageSize::Legal); break;
    case 9: size = QPageSize(QPageSize::A4); break;
    default: {
        // QPageLayout turns the sheet itself, so a landscape page is swapped back to its upright
        // size first: 15840 x 12240 twips becomes 8.5 x 11 inches.
        const int w = orientation == 1 ? height : width;
        const int h = orientation == 1 ? width : height;
        size = QPageSize(QSizeF(w / 1440.0, h / 1440.0), QPageSize::Inch, QString(),
                         QPageSize::ExactMatch);
    }
    }
    return QPageLayout(size, orientation == 1 ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0));
}

QString programName() { return QStringLiteral("Rigtally"); }

bool writePdf(const Document& doc, const QString& path, QString* error, const QString& title)
{
    {
        // QPdfWriter reports nothing when it cannot write; find out first.
        QFile probe(path);
        // Opening for writing creates the file or empties an existing one, so its old content is
        // gone even if a later step fails. The block closes the probe before the writer opens the
        // same path.
        if (!probe.open(QIODevice::WriteOnly)) {
            if (error)
                *error = QStringLiteral("Cannot write the file %1: %2").arg(path, probe.errorString());
            return false;
        }
    }
    QPdfWriter writer(path);
    // One device unit is then one twip, and paintPage() needs no scaling.
    writer.setResolution(1440);
    writer.setCreator(programName());
    writer.setTitle(title);
    const int n = doc.pageCount();
    if (n == 0)
        writer.setPageLayout(layoutFor(12240, 15840, 0, 1));
    else {
        const Page& p = doc.page(0);
        // The first page exists as soon as the painter begins, so its layout must be set before
        // that.
        writer.setPageLayout(layoutFor(p.width, p.height, p.orientation, p.paper));
    }
    QPainter painter;
    if (!painter.begin(&writer)) {
        if (error)
            *error = QStringLiteral("Cannot write the file %1").arg(path);
        return false;
    }
    for (int i = 0; i < n; ++i) {
        if (i > 0) {
            const Page& p = doc.page(i);
            // A layout takes effect with the page started after it, hence the order: layout first,
            // then newPage().
            writer.setPageLayout(layoutFor(p.width, p.height, p.orientation, p.paper));
            writer.newPage();
        }
        paintPage(painter, doc, i);
    }
    painter.end();
    return true;
}

}   // namespace rt::report
