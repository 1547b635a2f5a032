/*
 * Maps the font names used by reports to the families that draw them, and measures text in twips
 * from font units. FontMeasure::get() maps the name and returns one shared measure per family,
 * bold and italic, creating it on first use. A measure loads its Latin-1 advances at once and
 * looks up other characters when they first occur. drawingFont() gives the matching QFont with one
 * pixel per twip.
 */
#include "platform/report/fonts.h"

#include <QHash>
#include <QMutex>
#include <QRawFont>

#include <memory>

namespace rt::report {

// Blanks around the name are ignored and an empty name falls back to the sans family. An unknown
// name keeps its case and loses just the outer blanks.
QString mappedFamily(const QString& fontName)
{
    const QString n = fontName.trimmed().toLower();
    if (n == u"arial" || n.isEmpty())
        return QStringLiteral("Liberation Sans");
    if (n == u"courier new" || n == u"courier")
        return QStringLiteral("Liberation Mono");
    if (n == u"times new roman" || n == u"times")
        return QStringLiteral("Liberation Serif");
    if (isSymbolFont(fontName))
        return QStringLiteral("DejaVu Sans");
    return fontName.trimmed();
}

bool isSymbolFont(const QString& fontName)
{
    const QString n = fontName.trimmed().toLower();
    return n == u"wingdings" || n == u"wingdings 3";
}

// Replaces one character by one, so length and positions stay the same. A "w" changes in Wingdings
// alone and a "}" in Wingdings 3 alone.
QString symbolText(const QString& fontName, const QString& text)
{
    const QString n = fontName.trimmed().toLower();
    if (n != u"wingdings" && n != u"wingdings 3")
        return text;
    const bool three = n.endsWith(u'3');
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (three && c == u'}')
            out += QChar(0x25B6);   // row pointer: black right-pointing triangle
        else if (!three && c == u'w')
            out += QChar(0x25C6);   // end marker: black diamond
        else
            out += c;
    }
    return out;
}

FontMeasure::FontMeasure(const QString& family, bool bold, bool italic)
    : family_(family), bold_(bold), italic_(italic)
{
    QFont f(family_);
    f.setBold(bold_);
    f.setItalic(italic_);
    // A first size that merely gets hold of the raw font; the measures are taken after it is
    // resized to its own em below.
    f.setPixelSize(2048);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(false);
    QRawFont raw = QRawFont::fromFont(f);
    if (raw.isValid()) {
        unitsPerEm_ = raw.unitsPerEm();
        // At a pixel size equal to the em, one pixel is one font unit, so ascent, descent and
        // advances arrive in font units.
        raw.setPixelSize(unitsPerEm_);
        ascentUnits_ = raw.ascent();
        descentUnits_ = raw.descent();
        // Control characters take no room; the rest of Latin-1 is looked up once.
        QString all;
        for (int i = 32; i < 256; ++i)
            all += QChar(char16_t(i));
        const QList<quint32> glyphs = raw.glyphIndexesForString(all);
        const QList<QPointF> adv = raw.advancesForGlyphIndexes(
            glyphs, QRawFont::SeparateAdvances | QRawFont::UseDesignMetrics);
        // The string started at character 32, so advance 0 belongs to latin_[32]. Entries 0 to 31
        // keep their zero.
        for (int i = 32; i < 256 && i - 32 < adv.size(); ++i)
            latin_[i] = float(adv[i - 32].x());
    } else {
        // Without a usable raw font, rough proportions of the em stand in, with half an em per
        // character, so layout still gets sizes above zero.
        ascentUnits_ = 0.905 * unitsPerEm_;
        descentUnits_ = 0.212 * unitsPerEm_;
        for (int i = 32; i < 256; ++i)
            latin_[i] = float(0.5 * unitsPerEm_);
    }
}

// Measures one UTF-16 unit on its own and remembers the result in other_, because building a raw
// font for every character would be slow.
float FontMeasure::advanceOf(char16_t c) const
{
    if (c < 256)
        return latin_[c];
    auto it = other_.constFind(c);
    if (it != other_.constEnd())
        return *it;
    QFont f(family_);
    f.setBold(bold_);
    f.setItalic(italic_);
    f.setPixelSize(int(unitsPerEm_));
    f.setHintingPreference(QFont::PreferNoHinting);
    QRawFont raw = QRawFont::fromFont(f);
    float a = float(0.5 * unitsPerEm_);
    if (raw.isValid()) {
        raw.setPixelSize(unitsPerEm_);
        const QList<quint32> g = raw.glyphIndexesForString(QString(QChar(c)));
        // Glyph 0 is the font's "missing" glyph. Its width is not taken; the character keeps half
        // an em, for example 1024 of 2048 units.
        if (!g.isEmpty() && g[0] != 0) {
            const QList<QPointF> adv = raw.advancesForGlyphIndexes(
                g, QRawFont::SeparateAdvances | QRawFont::UseDesignMetrics);
            if (!adv.isEmpty())
                a = float(adv[0].x());
        }
    }
    other_.insert(c, a);
    return a;
}

double FontMeasure::width(const QChar* s, qsizetype n, double points) const
{
    double units = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = s[i].unicode();
        units += c < 256 ? latin_[c] : advanceOf(c);
    }
    // Points times 20 are twips per em: 1024 units of a 2048-unit em at 10 points give 1024 x 200
    // / 2048 = 100 twips.
    return units * points * 20.0 / unitsPerEm_;
}

double FontMeasure::width(const QString& text, double points) const
{
    return width(text.constData(), text.size(), points);
}

double FontMeasure::ascent(double points) const
{
    return ascentUnits_ * points * 20.0 / unitsPerEm_;
}

double FontMeasure::descent(double points) const
{
    return descentUnits_ * points * 20.0 / unitsPerEm_;
}

QFont FontMeasure::drawingFont(double points, bool underline) const
{
    QFont f(family_);
    f.setBold(bold_);
    f.setItalic(italic_);
    f.setUnderline(underline);
    // 10 points become 200 pixels, one per twip. The lower bound keeps tiny sizes valid, as QFont
    // needs a pixel size above 0.
    f.setPixelSize(qMax(1, qRound(points * 20.0)));
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(false);
    return f;
}

const FontMeasure& FontMeasure::get(const QString& fontName, bool bold, bool italic)
{
    // Documents are built on the user-interface thread; the lock keeps a stray worker safe.
    static QMutex lock;
    static QHash<QString, std::shared_ptr<FontMeasure>> cache;
    const QString family = mappedFamily(fontName);
    // The key uses the mapped family, so "Arial" and "ARIAL" share one measure.
    const QString key = family + QChar(bold ? u'B' : u'-') + QChar(italic ? u'I' : u'-');
    QMutexLocker guard(&lock);
    auto it = cache.constFind(key);
    if (it != cache.constEnd())
        return **it;
    auto m = std::shared_ptr<FontMeasure>(new FontMeasure(family, bold, italic));
    cache.insert(key, m);
    // The reference stays valid: entries are not removed, and the hash stores pointers, so growing
    // it does not move the measure.
    return *m;
}

}   // namespace rt::report
