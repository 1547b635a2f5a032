// The list window's cell writer: a text written fragment by fragment against a cell's caption.

#include "core/listwindow.h"

#include <gtest/gtest.h>

namespace {

// The using-declaration gives ListWindow's CellWriter a public name the tests can use; no Probe
// object is made.
struct Probe : ListWindow {
    using ListWindow::CellWriter;
};

// A fragment of a cell's text, as a window writes it.
struct Fragment {
    // Which of the members below a kind reads is settled in write(). The kind has no default and
    // comes first, so a case such as {P::Blanks, "", 3} must pass an empty text to reach the
    // number.
    enum Kind { Text,
                Char,
                Latin1,
                Blanks,
                Padded,
                Truncate } kind;
    const char* text = "";
    // A count of blanks for Blanks, the value printed for Padded, the length kept for Truncate.
    int number = 0;
    int width = 0;
};

// A null caption or expected text stands for 300 blanks, so long blank cells need no literal.
struct WriterCase {
    const char* caption;
    std::vector<Fragment> fragments;
    const char* expected;
};

void write(Probe::CellWriter& w, const Fragment& p)
{
    switch (p.kind) {
    case Fragment::Text: w.append(QStringView(QString::fromLatin1(p.text))); break;
    // Takes the first character alone, so a Char fragment needs a text of at least one.
    case Fragment::Char: w.append(QChar::fromLatin1(p.text[0])); break;
    case Fragment::Latin1: w.append(QLatin1StringView(p.text)); break;
    case Fragment::Blanks: w.appendBlanks(p.number); break;
    case Fragment::Padded: w.appendPadded(p.number, p.width); break;
    case Fragment::Truncate: w.truncate(p.number); break;
    }
}

// Whatever the caption, the writer ends on the text written, says whether it differs from the
// caption, and leaves the caption alone.
TEST(ListCellWriter, EndsOnTheTextWrittenAndTellsAChange)
{
    using P = Fragment;
    // A difference met on the way must not stick: " Opex" cut to 4 is " Ope", and "n" makes it "
    // Open" again, so changed() has to be false. Equally " 100017" is a prefix of the text written
    // and still counts as changed.
    const WriterCase cases[] = {
        {" 100017  ", {{P::Char, " "}, {P::Text, "100017"}, {P::Latin1, "  "}}, " 100017  "},
        {" 100017  ", {{P::Char, " "}, {P::Text, "100018"}, {P::Latin1, "  "}}, " 100018  "},
        {" 100017", {{P::Char, " "}, {P::Text, "100017"}, {P::Latin1, "  "}}, " 100017  "},
        {" 100017  x", {{P::Char, " "}, {P::Text, "100017"}, {P::Latin1, "  "}}, " 100017  "},
        {"", {}, ""},
        {"Open", {}, ""},
        {"", {{P::Blanks, "", 3}}, "   "},
        {"   ", {{P::Blanks, "", 3}}, "   "},
        {"  ", {{P::Blanks, "", 3}}, "   "},
        {"  x ", {{P::Blanks, "", 3}}, "   "},
        {"    ", {{P::Blanks, "", 3}, {P::Text, "a"}}, "   a"},
        {"", {{P::Blanks, "", 300}}, nullptr},
        {" 7", {{P::Padded, "", 7, 2}}, " 7"},
        {" 7", {{P::Padded, "", 12, 2}}, "12"},
        {"  ", {{P::Padded, "", -5, 2}}, "-5"},
        {"", {{P::Padded, "", 123, 2}}, "123"},
        {" Open", {{P::Char, " "}, {P::Text, "Open  "}, {P::Truncate, "", 5}}, " Open"},
        {" Open", {{P::Char, " "}, {P::Text, "Opex"}, {P::Truncate, "", 4}, {P::Char, "n"}}, " Open"},
        {" Ope", {{P::Char, " "}, {P::Text, "Open"}, {P::Truncate, "", 3}, {P::Blanks, "", 2}}, " Op  "},
        {" Open", {{P::Text, " Opex"}, {P::Truncate, "", 3}, {P::Latin1, "en"}, {P::Blanks, "", 2}}, " Open  "},
        {nullptr, {{P::Blanks, "", 300}}, nullptr},
        {nullptr, {{P::Blanks, "", 256}, {P::Blanks, "", 44}}, nullptr},
        // texts longer than the room the storage is first given
        {"0123456789",
         {{P::Text, "0123456789"},
          {P::Text, "abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyzabcdefghij"},
          {P::Latin1, "ABCDEFGHIJKLMNOPQRSTUVWXYZ"},
          {P::Padded, "", 42, 6}},
         "0123456789abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyzabcdefghijABCDEFGHIJKLMNOPQRSTUVWXYZ    42"},
        {"", {{P::Blanks, "", 70}, {P::Truncate, "", 2}, {P::Text, "x"}}, "  x"},
    };
    for (const WriterCase& c : cases) {
        const QString caption = c.caption ? QString::fromLatin1(c.caption) : QString(300, u' ');
        const char* name = c.caption ? c.caption : "(300 blanks)";
        const QString expected = c.expected ? QString::fromLatin1(c.expected) : QString(300, u' ');
        // Fresh storage, storage that a caption shares, and storage left from a longer text.
        QString shared = caption;
        // Longer than most results, so characters left behind by the earlier text would show in
        // text() or size().
        QString used = QStringLiteral("an earlier cell's text, longer than most here");
        QString fresh;
        for (QString* storage : {&fresh, &shared, &used}) {
            // Taken before the writer gets the storage, since the writer may overwrite it.
            const QString before = *storage;
            Probe::CellWriter w(caption, *storage);
            for (const Fragment& p : c.fragments) write(w, p);
            EXPECT_EQ(w.text().toString(), expected) << name;
            EXPECT_EQ(w.size(), expected.size()) << name;
            // The flag is checked against a comparison of the whole texts, independent of the
            // order the fragments came in.
            EXPECT_EQ(w.changed(), expected != caption) << name;
            EXPECT_EQ(w.finish(), expected) << name;
            // The caption is rebuilt from the literal, because a QString copy would share its
            // buffer and could change along with it unnoticed.
            EXPECT_EQ(caption, c.caption ? QString::fromLatin1(c.caption) : QString(300, u' ')) << name;
            if (storage == &shared) EXPECT_EQ(before, caption);   // the caption it shared kept its text
        }
    }
}

}   // namespace
