/*
 * Gives the report tests a Qt application, the output of command line tools and a measure of text
 * width that does not go through Qt's font code. QtApp holds the application while the tests run.
 * fontFile uses run to ask fontconfig for a font's path, which can then be handed to
 * TrueTypeWidths. That class reads the file once, in its constructor, and its measuring methods
 * rest on the offsets found there, so valid has to return true before they are called.
 */
#pragma once
// Shared by the report tests: a QApplication for the whole test program, a temporary folder,
// running the poppler tools, and advance widths read straight from a TrueType file.

#include <QApplication>
#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QtEndian>

#include <gtest/gtest.h>

#include <memory>
#include "support/waits.h"

namespace rt::report::testing {

class QtApp : public ::testing::Environment {
public:
    void SetUp() override
    {
        // Qt allows one application object per process, so one that exists already is left alone
        // and not owned here.
        if (!QApplication::instance()) {
            // QApplication keeps using argc and argv for as long as it lives, so they cannot be
            // plain locals of SetUp.
            static int argc = 1;
            static char name[] = "report_tests";
            static char* argv[] = {name, nullptr};
            app_ = std::make_unique<QApplication>(argc, argv);
        }
    }
    // Gone before the program's static objects are, as Qt needs.
    void TearDown() override { app_.reset(); }

private:
    std::unique_ptr<QApplication> app_;
};

// Output of a command; empty when it cannot run.
inline QString run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    // False for a program that cannot start and for one that runs past the time limit. The exit
    // code is not looked at.
    if (!p.waitForFinished(rt::test::kHelperWaitMs))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The advance widths of a TrueType font file, from its 'cmap' (format 4) and 'hmtx' tables.
class TrueTypeWidths {
public:
    explicit TrueTypeWidths(const QString& path)
    {
        QFile f(path);
        if (f.open(QIODevice::ReadOnly))
            data_ = f.readAll();
        if (data_.size() < 12)
            return;
        const int tables = u16(4);
        for (int i = 0; i < tables; ++i) {
            const int rec = 12 + 16 * i;
            const QByteArray tag = data_.mid(rec, 4);
            const quint32 off = u32(rec + 8);
            if (tag == "head") head_ = off;
            else if (tag == "hhea") hhea_ = off;
            else if (tag == "hmtx") hmtx_ = off;
            else if (tag == "cmap") cmap_ = off;
        }
        // Offset 0 is the file's own header and never a table, so it can stand for "not found".
        if (!head_ || !hhea_ || !hmtx_ || !cmap_)
            return;
        unitsPerEm_ = u16(head_ + 18);
        metrics_ = u16(hhea_ + 34);
        const int n = u16(cmap_ + 2);
        for (int i = 0; i < n; ++i) {
            const int rec = int(cmap_) + 4 + 8 * i;
            const int platform = u16(rec), encoding = u16(rec + 2);
            const quint32 off = cmap_ + u32(rec + 4);
            // Platform 3 with encoding 1 is Windows Unicode and platform 0 is Unicode. When
            // several subtables qualify, the last one wins.
            if (((platform == 3 && encoding == 1) || platform == 0) && u16(off) == 4)
                sub_ = off;
        }
    }
    bool valid() const { return sub_ != 0 && unitsPerEm_ > 0; }
    int unitsPerEm() const { return unitsPerEm_; }

    int glyph(char16_t c) const
    {
        const int segX2 = u16(sub_ + 6);
        // Parallel arrays with one entry per segment; the extra 2 skips the padding word after the
        // end codes.
        const quint32 ends = sub_ + 14, starts = ends + segX2 + 2, deltas = starts + segX2,
                      ranges = deltas + segX2;
        // Segments are sorted by end code, so the first one ending at or after c decides. If it
        // starts beyond c, the font has no glyph for it and the answer is 0.
        for (int s = 0; s < segX2 / 2; ++s) {
            const int end = u16(ends + 2 * s);
            if (c > end)
                continue;
            const int start = u16(starts + 2 * s);
            if (c < start)
                return 0;
            const int delta = qint16(u16(deltas + 2 * s));
            const int range = u16(ranges + 2 * s);
            if (range == 0)
                return (c + delta) & 0xFFFF;
            // The range offset counts bytes from its own place in the array, so the address is
            // built from that entry.
            const quint32 at = ranges + 2 * s + range + 2 * (c - start);
            const int g = u16(at);
            return g == 0 ? 0 : (g + delta) & 0xFFFF;
        }
        return 0;
    }

    int advance(char16_t c) const
    {
        const int g = glyph(c);
        // Glyphs past the last full metric share its advance.
        const int idx = g < metrics_ ? g : metrics_ - 1;
        return u16(hmtx_ + 4 * idx);
    }

    // Width in twips of a text at a size in points.
    double twips(const QString& text, double points) const
    {
        double units = 0;
        for (QChar c : text)
            units += advance(c.unicode());
        // For example, 1000 units at 10 points with 2048 units per em make 1000 * 10 * 20 / 2048,
        // about 97.7 twips.
        return units * points * 20.0 / unitsPerEm_;
    }

private:
    quint16 u16(quint32 at) const
    {
        return qFromBigEndian<quint16>(reinterpret_cast<const uchar*>(data_.constData()) + at);
    }
    quint32 u32(quint32 at) const
    {
        return qFromBigEndian<quint32>(reinterpret_cast<const uchar*>(data_.constData()) + at);
    }
    QByteArray data_;
    quint32 head_ = 0, hhea_ = 0, hmtx_ = 0, cmap_ = 0, sub_ = 0;
    int unitsPerEm_ = 0, metrics_ = 0;
};

// fc-match answers with the closest font when the family is not installed, so the path may belong
// to another family.
inline QString fontFile(const QString& family)
{
    return run(QStringLiteral("fc-match"), {QStringLiteral("-f"), QStringLiteral("%{file}"), family})
        .trimmed();
}

}   // namespace rt::report::testing
