#pragma once
// The report control: one per report window, placed on the window, where it shows the preview.
// Report code draws a document on it with the members below (named as the system's report code
// calls them), pages through it, prints it and writes it as PDF.
//
// Units are twips from the page's top-left corner; colours are the system's RGB values
// (rgb(r, g, b)). Drawing members called outside StartDoc..EndDoc do nothing.
//
// Text alignment codes (TextAlign):
//   0 left, top         1 centred, top        2 right, top        3 justified, top
//   4 left, bottom      5 centred, bottom     9 right, bottom
//   6 left, middle      7 centred, middle     8 right, middle    10 justified, middle
// For text written at the current position: "left" and "justified" start at CurrentX; "right"
// ends at the right margin; code 1 centres between the margins whatever CurrentX is (the title
// alignment of the reports); the other centred codes centre between CurrentX and the right
// margin. The vertical part matters only inside a text box, where all codes place the text in
// the box (left/centre/right, top/middle/bottom).
//
// Writing text:
//   Text(s)      writes at (CurrentX, CurrentY); a text that reaches the right margin wraps at a
//                blank to the left margin, line breaks start new lines there, and a continued
//                line that would cross the bottom margin goes on at the top margin of a new page.
//                Afterwards CurrentY is the top of the last line written and CurrentX its end.
//   Paragraph(s) the same, but starts at the left margin on the current line, and afterwards the
//                position is the left margin of the line below the paragraph.

#include "platform/report/document.h"

#include <QAbstractScrollArea>
#include <QImage>
#include <QString>

#include <functional>

class QPrinter;

namespace rt::report {

class FontMeasure;

// The text with each line break (CR LF, CR or LF) as one blank, for a field printed in a cell or
// at a fixed place, which keeps to its line.
QString oneLine(const QString& text);

enum TextAlignCode {
    taLeftTop = 0,
    taCenterTop = 1,
    taRightTop = 2,
    taJustTop = 3,
    taLeftBottom = 4,
    taCenterBottom = 5,
    taLeftMiddle = 6,
    taCenterMiddle = 7,
    taRightMiddle = 8,
    taRightBottom = 9,
    taJustMiddle = 10,
};

enum ZoomCode { zmPercent = 0,
                zmWholePage = 3,
                zmPageWidth = 4 };

// What the printer check answers (Error, ErrorDescription, Device).
struct PrinterStatus {
    int code = 0;   // 0: a printer (or the PDF printer of the print dialog) is usable
    QString description;
    QString device;
};

class ReportControl : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit ReportControl(QWidget* parent = nullptr);
    ~ReportControl() override;

    // --- Seams (tests install scripted versions; the program keeps the defaults) ---
    // Shows the print dialog for the printer; answers false when the user cancels.
    using PrintDialogHook = std::function<bool(QPrinter&)>;
    static void setPrintDialogHook(PrintDialogHook hook);   // empty restores the real dialog
    using PrinterProbe = std::function<PrinterStatus()>;
    static void setPrinterProbe(PrinterProbe probe);   // empty restores the real check

    // --- Document ---
    void StartDoc();   // discards the previous document; page 1 is open
    void EndDoc();     // the document is finished; a document with nothing drawn has no pages
    void NewPage();    // later output goes to a fresh page (in the orientation now set)
    bool IsDocOpen() const { return open_; }
    int CurrentPage() const { return int(doc_.pageCount()); }
    int PageCount() const { return int(doc_.pageCount()); }
    int PreviewPage() const { return previewPage_; }
    void setPreviewPage(int page);   // kept within 1..PageCount
    // Prints the whole finished document; with the dialog flag the print dialog chooses the
    // printer first. Answers false when nothing was printed (cancelled, no pages, no printer).
    bool PrintDoc(bool showDialog = true);
    // Writes the finished document as PDF; false with a message in *error when it cannot.
    bool WritePdf(const QString& path, QString* error = nullptr) const;
    // The document's title in a PDF or a print job: the caption of the window the control is on
    // (the nearest enclosing widget with a title); empty when there is none.
    QString DocTitle() const;
    const Document& document() const { return doc_; }

    // --- Page set-up ---
    int Orientation() const { return orientation_; }
    void setOrientation(int o);   // 0 portrait, 1 landscape
    int PaperSize() const { return paper_; }
    void setPaperSize(int code);   // 1 letter, 5 legal, 9 A4
    int MarginLeft() const { return marginLeft_; }
    int MarginRight() const { return marginRight_; }
    int MarginTop() const { return marginTop_; }
    int MarginBottom() const { return marginBottom_; }
    void setMarginLeft(int v) { marginLeft_ = v; }
    void setMarginRight(int v) { marginRight_ = v; }
    void setMarginTop(int v) { marginTop_ = v; }
    void setMarginBottom(int v) { marginBottom_ = v; }
    int PageWidth() const;   // of the page being drawn, else of the set-up
    int PageHeight() const;
    // Settings the report code passes on; kept and read back, no effect on the drawing.
    int PrintQuality() const { return printQuality_; }
    void setPrintQuality(int v) { printQuality_ = v; }
    int PrinterSetting() const { return printerSetting_; }
    void setPrinterSetting(int v) { printerSetting_ = v; }
    int PageSetting() const { return pageSetting_; }
    void setPageSetting(int v) { pageSetting_ = v; }

    // --- Printer check ---
    int Error() const;
    QString ErrorDescription() const;
    QString Device() const;

    // --- Font and colours ---
    QString FontName() const { return fontName_; }
    void setFontName(const QString& name);
    double FontSize() const { return fontSize_; }
    void setFontSize(double points);
    bool FontBold() const { return bold_; }
    void setFontBold(bool on)
    {
        fontKnown_ = fontKnown_ && bold_ == on;
        bold_ = on;
        dirty_ = true;
    }
    bool FontItalic() const { return italic_; }
    void setFontItalic(bool on)
    {
        fontKnown_ = fontKnown_ && italic_ == on;
        italic_ = on;
        dirty_ = true;
    }
    bool FontUnderline() const { return underline_; }
    void setFontUnderline(bool on)
    {
        underline_ = on;
        dirty_ = true;
    }
    std::uint32_t TextColor() const { return textColor_; }
    void setTextColor(std::uint32_t c)
    {
        textColor_ = c;
        dirty_ = true;
    }
    std::uint32_t BrushColor() const { return brushColor_; }   // the fill colour
    void setBrushColor(std::uint32_t c)
    {
        brushColor_ = c;
        dirty_ = true;
    }
    int BrushStyle() const { return brushStyle_; }   // 0 solid, 1 transparent
    void setBrushStyle(int s)
    {
        brushStyle_ = s == 1 ? 1 : 0;
        dirty_ = true;
    }
    std::uint32_t PenColor() const { return penColor_; }   // the border and line colour
    void setPenColor(std::uint32_t c)
    {
        penColor_ = c;
        dirty_ = true;
    }
    int PenWidth() const { return penWidth_; }
    void setPenWidth(int twips)
    {
        penWidth_ = qMax(0, twips);
        dirty_ = true;
    }
    int PenStyle() const { return penStyle_; }   // 5: no frame
    void setPenStyle(int s)
    {
        penStyle_ = s;
        dirty_ = true;
    }
    int TextAlign() const { return textAlign_; }
    void setTextAlign(int code) { textAlign_ = code; }
    int TextAngle() const { return angle_; }   // tenths of a degree; 900 reads upwards
    void setTextAngle(int tenths)
    {
        angle_ = tenths;
        dirty_ = true;
    }

    // --- Position and output ---
    int CurrentX() const { return curX_; }
    int CurrentY() const { return curY_; }
    void setCurrentX(int x) { curX_ = x; }
    void setCurrentY(int y) { curY_ = y; }
    void Text(const QString& text);
    // The same for a text of one line (no line break) already measured: `width` is its TextWidth
    // in the current font, which is not measured again.
    void Text(const QString& text, double width);
    void Paragraph(const QString& text);
    void DrawRectangle(int x1, int y1, int x2, int y2);
    void DrawLine(int x1, int y1, int x2, int y2);
    // A box filled with the fill colour (when shaded and the brush is solid) and framed with
    // the pen, the text placed in it by TextAlign. Lines of the text are not wrapped.
    void TextBox(const QString& text, int left, int top, int width, int height, bool shade = true);
    // A picture with its top-left corner at (x, y), in its own size (from its resolution; 96 dots
    // per inch when it has none) unless a width and height are given. A null picture draws nothing.
    void DrawPicture(const QImage& picture, int x, int y, int width = 0, int height = 0);
    // A table at the current position, from a column format ("+^1000|+5000;": per column its
    // alignment "<" left, "^" centred, ">" right and width in twips), a header text
    // ("Code|Description") drawn on the shade colour, and a body text (cells "|", rows ";").
    // Cells wrap their text; rows that do not fit above the bottom margin go on a new page under
    // the header again. The table starts at the left margin, or is centred between the margins
    // under the centred alignments. Afterwards the position is the left margin below the table.
    void Table(const QString& format, const QString& header, const QString& body,
               std::uint32_t headerShade = rgb(225, 225, 225));
    double TextWidth(const QString& text) const;   // widest line, current font
    double LineWidth(QStringView line) const;      // the same for a text of one line
    // The longest start of the text (one line) that is at most `width` twips wide in the current
    // font: the whole text when it fits, empty when not even its first character does.
    QString FittingText(const QString& text, double width) const;
    double TextHeight(const QString& text) const;   // lines (wrapped within the margins) x line height

    // --- Output in a state taken once ---
    // A printed table draws thousands of cells in the same few states (a frame, a value, a bold
    // value): each state is taken once as a pen (its style and font as the next output would
    // take them), and output in a pen is the output of that state, the drawing state untouched.
    struct Pen {
        std::uint32_t style = 0;
        const FontMeasure* measure = nullptr;
        double points = 0;
        int lineHeight = 0;
        bool symbol = false;   // a symbol font, whose texts are mapped as written
    };
    Pen CurrentPen();
    double LineWidth(const Pen& pen, QStringView line) const;
    void DrawRectangle(const Pen& pen, int x1, int y1, int x2, int y2);
    // Text(line, width) from (x, y) in the pen, for a line of no line break measured in it: true
    // when it is written at once (a line that fits before the right margin); false, nothing
    // written and the position unchanged, when Text would wrap it.
    bool TextAt(const Pen& pen, const QString& line, int x, int y, double width);

    // Loads a picture file for DrawPicture; a null image when it cannot be read.
    static QImage LoadPicture(const QString& path);

    // --- Preview ---
    int Zoom() const { return zoomCode_; }
    void setZoom(int code);   // 3 whole page, 4 page width, 0 the percentage below
    int ZoomPercent() const { return zoomPercent_; }
    void setZoomPercent(int percent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    Page& page();   // the page being drawn
    std::uint32_t styleIndex();
    void pageSize(int orientation, int paper, int* w, int* h) const;
    void addRectOp(std::uint32_t style, int x1, int y1, int x2, int y2);
    void addTextOp(QStringView s, int x, int y, double width, std::uint8_t flags = 0,
                   int targetWidth = 0);
    // `width`, when given, is the width of a text of one line, measured by the caller.
    void writeFlow(const QString& text, bool paragraph, const double* width = nullptr);
    // Of the current font name, bold and italic: the one found last while they stay as they were.
    const FontMeasure& measure() const
    {
        return fontKnown_ ? *recentFonts_[recentLast_].measure : lookUpMeasure();
    }
    const FontMeasure& lookUpMeasure() const;
    void updatePreview();
    double previewScale() const;

    Document doc_;
    bool open_ = false;
    bool drawn_ = false;
    int previewPage_ = 0;
    int orientation_ = 0;
    int paper_ = 1;
    int marginLeft_ = 1440, marginRight_ = 1440, marginTop_ = 1440, marginBottom_ = 1440;
    int printQuality_ = 0, printerSetting_ = 0, pageSetting_ = 0;
    QString fontName_ = QStringLiteral("Arial");
    double fontSize_ = 10;
    bool bold_ = false, italic_ = false, underline_ = false;
    std::uint32_t textColor_ = 0, brushColor_ = 0xFFFFFF, penColor_ = 0;
    int brushStyle_ = 0, penWidth_ = 0, penStyle_ = 0;
    int textAlign_ = 0;
    int angle_ = 0;
    int curX_ = 1440, curY_ = 1440;
    bool dirty_ = true;
    std::uint32_t style_ = 0;
    // The last styles interned with the drawing state they were made of: cells switch between the
    // same few states (frame, text) over and over, and telling a state again is cheaper than
    // building and interning its style. Forgotten with the document's styles.
    struct KeptStyle {
        bool valid = false;
        QString font;
        double size = 0;
        bool bold = false, italic = false, underline = false;
        std::uint32_t textColor = 0, brushColor = 0, penColor = 0;
        int brushStyle = 0, penWidth = 0, penStyle = 0, angle = 0;
        std::uint32_t index = 0;
    };
    bool keptStyleMatches(const KeptStyle& k) const;
    KeptStyle keptStyles_[2];
    int keptNext_ = 0;
    // Reports switch among a few fonts cell by cell: their measures are kept at hand here rather
    // than looked up by mapped name for every piece of text.
    struct RecentFont {
        QString name;
        bool bold = false, italic = false, symbol = false;
        const FontMeasure* measure = nullptr;
    };
    mutable RecentFont recentFonts_[4];
    mutable int recentNext_ = 0;
    mutable int recentLast_ = 0;
    mutable bool fontKnown_ = false;   // recentFonts_[recentLast_] is the current font
    int zoomCode_ = zmWholePage;
    int zoomPercent_ = 100;
};

}   // namespace rt::report
