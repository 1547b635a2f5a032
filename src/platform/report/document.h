#pragma once
// A finished (or growing) report document: pages of drawing operations placed in twips from the
// page's top-left corner. The report control builds it; preview, printer and PDF paint it with
// the one routine below, so all three show the same thing. Tests read the operations.
//
// Memory: an operation is a small fixed record; its text lives in one character buffer of the
// document (a text equal to one stored lately is shared) and its drawing state (font, colours,
// pen, brush) in a table of distinct states shared by every operation that uses it.

#include <QColor>
#include <QImage>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <utility>
#include <vector>

class QPainter;

namespace rt::report {

// Drawing state shared by operations. Colours are RGB values as the system writes them:
// red + 256 x green + 65536 x blue (see rgb()).
struct Style {
    std::uint16_t font = 0;       // index into Document::fontNames()
    std::uint16_t sizeTw = 160;   // font size in twentieths of a point (8 pt = 160)
    std::uint8_t bold = 0, italic = 0, underline = 0;
    std::uint8_t brushStyle = 0;   // 0 solid, 1 transparent
    std::uint8_t penStyle = 0;     // 5 draws no frame; any other value a solid frame
    std::uint32_t textColor = 0;
    std::uint32_t penColor = 0;
    std::uint32_t brushColor = 0xFFFFFF;
    std::int32_t penWidth = 0;   // twips; 0 is the thinnest line the device draws
    std::int16_t angle = 0;      // text angle in tenths of a degree, counter-clockwise

    double points() const { return sizeTw / 20.0; }
    friend bool operator==(const Style&, const Style&) = default;
};

enum class OpKind : std::uint8_t {
    Text,      // x, y = top-left of the text; w, h = its width and height
    Rect,      // x, y, w, h; framed with the pen, filled unless the brush is transparent
    Line,      // from (x, y) to (w, h)
    Picture,   // x, y, w, h; ref = picture index
};

struct Op {
    OpKind kind = OpKind::Text;
    std::uint8_t flags = 0;   // Text: kJustified
    std::uint16_t len = 0;    // Text: characters
    std::uint32_t style = 0;
    std::int32_t x = 0, y = 0, w = 0, h = 0;
    std::uint32_t ref = 0;   // Text: offset into the character buffer; Picture: index

    static constexpr std::uint8_t kJustified = 1;   // blanks stretched so the text fills w
};

struct Page {
    std::int32_t width = 12240;   // twips, in the page's own orientation
    std::int32_t height = 15840;
    std::uint8_t orientation = 0;   // 0 portrait, 1 landscape
    std::uint8_t paper = 1;         // 1 letter, 5 legal, 9 A4
    std::vector<Op> ops;
};

class Document {
public:
    int pageCount() const { return int(pages_.size()); }
    const Page& page(int index) const { return pages_[size_t(index)]; }   // 0-based
    const std::vector<Page>& pages() const { return pages_; }

    QStringView text(const Op& op) const;
    const Style& style(const Op& op) const { return styles_[op.style]; }
    const Style& styleAt(std::uint32_t index) const { return styles_[index]; }
    QString fontName(const Style& s) const { return fontNames_[s.font]; }
    const QImage& picture(const Op& op) const { return pictures_[op.ref]; }

    // One line per operation, for golden comparisons in tests:
    //   text 500,600 180x179 "Arial" 8 B 'Module  '
    //   rect 500,700 1000x250 pen 5 #000000 fill #E6E6E6
    //   line 500,700 -> 900,700 pen 10 #000000
    //   picture 300,430 1500x900
    QString dump(int pageIndex) const;

    // Bytes held by the document (operations, texts, drawing states; pictures not counted).
    size_t memoryBytes() const;

    // Building, for the report control.
    void clear();
    Page& addPage(int width, int height, int orientation, int paper);
    Page& lastPage() { return pages_.back(); }
    void removeAllPages() { pages_.clear(); }
    void squeeze();   // gives back spare room once the document is done
    std::uint32_t internStyle(const Style& s);
    std::uint16_t internFont(const QString& name);
    std::uint32_t addText(QStringView s);   // returns the buffer offset
    std::uint32_t addPicture(const QImage& img);

private:
    std::uint32_t lookUpStyle(const Style& s);

    std::vector<Page> pages_;
    std::vector<char16_t> chars_;
    std::vector<Style> styles_;
    std::vector<QString> fontNames_;
    std::vector<QImage> pictures_;
    std::vector<std::uint32_t> styleBuckets_;   // open hash of style indexes (+1; 0 = empty)
    std::uint32_t recentStyles_[2] = {0, 0};    // the styles interned last, tried first
    // The last text stored per slot of a small hash table (offset, length), for texts met again.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> recentTexts_;
};

// Paints one page (0-based) in twips: the painter's coordinates must be twips from the page's
// top-left corner. The background is left to the caller.
void paintPage(QPainter& painter, const Document& doc, int pageIndex);

// Writes the document as a PDF file, one PDF page per page in its own size and orientation.
// Returns false with a message when the file cannot be written. An empty document writes a
// single blank page in the given default size (a PDF cannot have none). The file names the title
// as its title and the program as its creator.
bool writePdf(const Document& doc, const QString& path, QString* error = nullptr, const QString& title = QString());

// The program's name, as the creator of the documents it writes.
QString programName();

// The system's colour value of red, green and blue (each 0..255).
constexpr std::uint32_t rgb(int r, int g, int b)
{
    return std::uint32_t(r & 255) | (std::uint32_t(g & 255) << 8) | (std::uint32_t(b & 255) << 16);
}
QColor toQColor(std::uint32_t colour);

}   // namespace rt::report
