#pragma once
// Fonts of the printed documents. The reports name Windows fonts; they are drawn and measured
// with the metric-compatible Liberation fonts, so a layout measures the same on every machine
// and on screen, printer and PDF alike.

#include <QFont>
#include <QHash>
#include <QString>

namespace rt::report {

// The family actually used for a font name the reports give: "Arial" -> "Liberation Sans",
// "Courier New" -> "Liberation Mono", "Times New Roman" -> "Liberation Serif" (names matched
// without regard to case); the symbol fonts "Wingdings" and "Wingdings 3" -> a font holding the
// Unicode symbols that stand for their row markers; any other name is kept.
QString mappedFamily(const QString& fontName);

// True for "Wingdings" and "Wingdings 3" (any case).
bool isSymbolFont(const QString& fontName);

// The text with the symbol-font characters that the program uses replaced by the Unicode symbols
// that look like them ("}" in Wingdings 3 is the row pointer, "w" in Wingdings the end marker).
// Text in any other font comes back unchanged.
QString symbolText(const QString& fontName, const QString& text);

// Measures of one font face (family, bold, italic) from its design metrics, unhinted and without
// kerning, as the printed document lays text out. Sizes are in points; results in twips.
// Requires a QGuiApplication.
class FontMeasure {
public:
    static const FontMeasure& get(const QString& fontName, bool bold, bool italic);

    double width(const QString& text, double points) const;   // advance width of one line
    double width(const QChar* s, qsizetype n, double points) const;
    double ascent(double points) const;
    double descent(double points) const;
    double lineHeight(double points) const { return ascent(points) + descent(points); }

    // The QFont that draws this face at the given size on a device of 1440 units per inch
    // (1 unit = 1 twip): no hinting, no kerning, so drawn advances equal the measured ones.
    QFont drawingFont(double points, bool underline) const;

private:
    FontMeasure(const QString& family, bool bold, bool italic);
    QString family_;
    bool bold_ = false;
    bool italic_ = false;
    double unitsPerEm_ = 2048;
    double ascentUnits_ = 0;
    double descentUnits_ = 0;
    float latin_[256] = {};   // advances of U+0000..U+00FF in font units
    mutable QHash<char16_t, float> other_;
    float advanceOf(char16_t c) const;
};

}   // namespace rt::report
