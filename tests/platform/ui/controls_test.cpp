// The controls, the error list, key codes, twips and colours.

#include "support/driver.h"

#include "platform/ui/controls.h"
#include "platform/ui/entry.h"
#include "platform/ui/errorbox.h"
#include "platform/ui/geometry.h"
#include "platform/ui/keys.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QComboBox>
#include <QApplication>
#include <QImage>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>

#include <memory>

using namespace rt::ui;

namespace {

// Fields are added in the order 2, 5, 5, 3, so a list kept in order of arrival would fail: the
// messages must come out by field number, joined by CR LF with none after the last.
TEST(ErrorList, HoldsOneMessagePerFieldAndNamesTheLowestField)
{
    rt::test::app();
    bwErrorBox box;
    EXPECT_FALSE(box.HasErrors());
    // Zero means that no field has a message, which is why the fields here are numbered from 1.
    EXPECT_EQ(box.ErrorField(), 0);

    box.AddError("Blank Description Detected.", 2);
    box.AddError("Blank Code Detected.", 5);
    box.AddError("Duplicate Code Detected.", 5);   // replaces the field's first message
    box.AddError("Bad Date.", 3);
    EXPECT_TRUE(box.HasErrors());
    EXPECT_EQ(box.ErrorField(), 2);
    EXPECT_EQ(box.ErrorList(), "Blank Description Detected.\r\nBad Date.\r\nDuplicate Code Detected.");

    // Field 2 was the lowest, so clearing it must move ErrorField on to the next field that still
    // has a message, 3, not back to 0.
    box.ClearError(2);
    EXPECT_EQ(box.ErrorField(), 3);
    box.ClearError(5);
    box.ClearError(7);   // a field without a message
    EXPECT_EQ(box.ErrorList(), "Bad Date.");
    box.ClearError(3);
    EXPECT_FALSE(box.HasErrors());
    EXPECT_EQ(box.ErrorList(), "");

    box.AddError("A", 1);
    // The box is shown while it holds a message, so that the check after ClearAll can tell
    // emptying the list from hiding the window.
    box.show();
    box.ClearAll();
    EXPECT_FALSE(box.HasErrors());
    EXPECT_TRUE(box.Visible());   // visibility is the window's business
}

TEST(ErrorList, LongMessagesWrapAndButtonsStillShownStayOnTop)
{
    rt::test::app();
    // The window lives on the stack and is the parent of both children, so it deletes the button
    // and the box; the test must not delete them.
    QWidget window;
    window.resize(400, 200);
    auto* update = new QPushButton(QStringLiteral("Update"), &window);
    // The two rectangles overlap on purpose: the button covers x 150 to 230 and y 20 to 45, the
    // box x 10 to 210 and y 10 to 70. Whichever is lower in the stacking order would be partly
    // covered.
    update->setGeometry(150, 20, 80, 25);
    // Created after the button, the box starts as the later child and so above it. The order
    // checked below can therefore only come from the box being moved under its siblings.
    auto* box = new bwErrorBox(&window);
    box->setGeometry(10, 10, 200, 60);
    // Hidden before the window is shown, since showing a parent also shows the children that were
    // not hidden explicitly. The box then appears on its own, after its message was added.
    box->hide();
    window.show();
    box->AddError(QStringLiteral("Invalid Company Number Detected. Cannot Find Company Number: 12345"), 1);
    box->show();
    // Pending show, resize and layout events must be handled before the item rectangles are
    // measured.
    QApplication::processEvents();
    // The button stands above the list: it is the later of the two in the stacking order.
    const QObjectList order = window.children();
    EXPECT_GT(order.indexOf(update), order.indexOf(box));
    // The message wraps inside the list's width instead of running past it.
    auto* list = box->findChild<QListWidget*>();
    // An ASSERT and not an EXPECT, because the next lines dereference the list.
    ASSERT_TRUE(list);
    EXPECT_LE(list->visualItemRect(list->item(0)).width(), list->viewport()->width());
    // An item taller than one line of its font is the proof that the text was broken into several
    // lines and not merely cut off at the width.
    EXPECT_GT(list->visualItemRect(list->item(0)).height(), list->fontMetrics().height());
}

// One row of the key table: what Qt reports for a key press, and the number expected for it.
struct KeyCase {
    int qtKey;
    Qt::KeyboardModifiers mods;
    // 0 is expected for a key that has no number, as in the media key's row.
    int vb;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of KeyCase;
// otherwise a failing row is printed as raw bytes.
void PrintTo(const KeyCase& c, std::ostream* os) { *os << "qt" << c.qtKey << "_vb" << c.vb; }

class KeyCodes : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyCodes, QtKeysMapToVirtualKeyNumbers)
{
    const KeyCase& c = GetParam();
    EXPECT_EQ(vbKeyCode(c.qtKey, c.mods), c.vb);
}

// Qt reports the character, while the expected number belongs to the physical key. Shift+1 arrives
// as Key_Exclam and must give 49, the code of the 1 key. The modifiers can decide between two
// keys: Key_Plus is 107 with the keypad modifier, but 187 with Shift, the same number as
// Key_Equal.
INSTANTIATE_TEST_SUITE_P(
    Table, KeyCodes,
    ::testing::Values(KeyCase{Qt::Key_Backspace, {}, 8}, KeyCase{Qt::Key_Tab, {}, 9},
                      KeyCase{Qt::Key_Return, {}, 13}, KeyCase{Qt::Key_Enter, Qt::KeypadModifier, 13},
                      KeyCase{Qt::Key_Escape, {}, 27}, KeyCase{Qt::Key_Space, {}, 32},
                      KeyCase{Qt::Key_PageUp, {}, 33}, KeyCase{Qt::Key_PageDown, {}, 34},
                      KeyCase{Qt::Key_End, {}, 35}, KeyCase{Qt::Key_Home, {}, 36}, KeyCase{Qt::Key_Left, {}, 37},
                      KeyCase{Qt::Key_Up, {}, 38}, KeyCase{Qt::Key_Right, {}, 39}, KeyCase{Qt::Key_Down, {}, 40},
                      KeyCase{Qt::Key_Insert, {}, 45}, KeyCase{Qt::Key_Delete, {}, 46}, KeyCase{Qt::Key_0, {}, 48},
                      KeyCase{Qt::Key_9, {}, 57}, KeyCase{Qt::Key_Exclam, Qt::ShiftModifier, 49},
                      KeyCase{Qt::Key_A, {}, 65}, KeyCase{Qt::Key_Z, Qt::ShiftModifier, 90},
                      KeyCase{Qt::Key_5, Qt::KeypadModifier, 101}, KeyCase{Qt::Key_Plus, Qt::KeypadModifier, 107},
                      KeyCase{Qt::Key_Plus, Qt::ShiftModifier, 187}, KeyCase{Qt::Key_Equal, {}, 187},
                      KeyCase{Qt::Key_Minus, {}, 189}, KeyCase{Qt::Key_Question, Qt::ShiftModifier, 191},
                      KeyCase{Qt::Key_F1, {}, 112}, KeyCase{Qt::Key_F12, {}, 123},
                      KeyCase{Qt::Key_MediaPlay, {}, 0}),
    [](const ::testing::TestParamInfo<KeyCase>& i) {
        // GoogleTest wants unique test names made of letters, digits and underscores, hence
        // numbers only. Key_Plus occurs in two rows, whose names differ in the modifiers and in
        // the expected number.
        return "qt" + std::to_string(i.param.qtKey) + "_mod" + std::to_string(int(i.param.mods)) + "_vb" +
               std::to_string(i.param.vb);
    });

// The reverse direction: a number and a shift state become a Qt key with its text, and the result
// is fed back through vbKeyCode to show that the two mappings agree.
TEST(KeyStrokes, VirtualKeysGiveTheCharactersOfAUsKeyboard)
{
    struct Case {
        int vb;
        int shift;
        int qtKey;
        // Empty for keys that type nothing, such as F2 and Up; Return and Escape do carry a
        // control character.
        const char* text;
    };
    for (const Case& c : {Case{65, 0, Qt::Key_A, "a"}, Case{65, vbShiftMask, Qt::Key_A, "A"},
                          Case{49, vbShiftMask, Qt::Key_Exclam, "!"}, Case{187, 0, Qt::Key_Equal, "="},
                          Case{187, vbShiftMask, Qt::Key_Plus, "+"}, Case{13, 0, Qt::Key_Return, "\r"},
                          Case{27, 0, Qt::Key_Escape, "\x1b"}, Case{113, 0, Qt::Key_F2, ""},
                          Case{38, 0, Qt::Key_Up, ""}, Case{96, 0, Qt::Key_0, "0"}}) {
        const QtKeyStroke k = qtKeyFor(c.vb, c.shift);
        EXPECT_EQ(k.key, c.qtKey) << c.vb;
        EXPECT_EQ(k.text, QString::fromLatin1(c.text)) << c.vb;
        // The modifiers are needed for the way back. 96 gives Key_0, and Key_0 without modifiers
        // maps to 48, so the stroke must carry something that marks the keypad for 96 to return.
        EXPECT_EQ(vbKeyCode(k.key, k.modifiers), c.vb) << c.vb;
    }
    // The shift state is a sum of bits: 1 for Shift and 4 for Alt make 5.
    EXPECT_EQ(vbShift(Qt::ShiftModifier | Qt::AltModifier), 5);
}

TEST(Twips, FollowTheScreensLogicalResolution)
{
    rt::test::app();
    const double tpp = twipsPerPixel();
    EXPECT_GT(tpp, 0);
    // 1440 twips are one inch. At 96 dots per inch a pixel is 15 twips, so the result is 96
    // pixels; the expected value is computed from the screen's own ratio so that the test holds at
    // other resolutions.
    EXPECT_EQ(twipsToPixels(1440), int(std::lround(1440 / tpp)));
    EXPECT_EQ(pixelsToTwips(twipsToPixels(1440)), 1440);
    Label l;
    move(&l, 195, 1320, 1260, 285);
    // Widgets sit on whole pixels, so a position may come back up to a pixel off. At 12 twips per
    // pixel, 195 twips are 16.25 pixels, placed at 16 and read back as 192.
    EXPECT_NEAR(left(&l), 195, tpp);
    EXPECT_NEAR(top(&l), 1320, tpp);
    EXPECT_NEAR(width(&l), 1260, tpp);
    setTop(&l, 4020);
    EXPECT_NEAR(top(&l), 4020, tpp);
    // Moving the top edge must not stretch the label: its height is still the one given to move.
    EXPECT_NEAR(height(&l), 285, tpp);
}

TEST(Colours, AreThePlatformsNumbersAndReadBackAsSet)
{
    rt::test::app();
    // Red is in the lowest byte, then green, then blue: 255 + 128 * 256 + 128 * 65536 = 8421631.
    EXPECT_EQ(RGB(255, 128, 128), 8421631);
    EXPECT_EQ(RGB(255, 255, 0), 65535);
    // Three different channel values, so that red and blue swapped in the conversion would show.
    EXPECT_EQ(toQColor(RGB(1, 2, 3)), QColor(1, 2, 3));
    TextBox t;
    Label l;
    setBackColor(&t, RGB(192, 255, 255));
    setBackColor(&l, RGB(224, 224, 224));
    EXPECT_EQ(backColor(&t), RGB(192, 255, 255));
    // The palette role depends on the widget: a text box is filled with Base, a label with Window.
    // A colour set in the wrong role would read back well enough but not be painted.
    EXPECT_EQ(t.palette().color(QPalette::Base), QColor(192, 255, 255));
    EXPECT_EQ(l.palette().color(QPalette::Window), QColor(224, 224, 224));
    markFieldError(&t);
    EXPECT_EQ(backColor(&t), kFieldErrorColor);
    // Taking the mark off must bring back the colour set earlier, 192, 255, 255, and not the
    // default of the palette.
    unmarkFieldError(&t);
    EXPECT_EQ(backColor(&t), RGB(192, 255, 255));
}

// Colours nobody set are those of the widget's palette as it is now: a palette changed by Qt, a
// combo box made editable, and a widget made where another one was just destroyed each read their
// own, however often the colours were asked before.
TEST(Colours, NotSetFollowTheWidgetsPaletteAndKind)
{
    rt::test::app();
    Label l;
    EXPECT_EQ(backColor(&l), fromQColor(l.palette().color(QPalette::Window)));
    QPalette p = l.palette();
    p.setColor(QPalette::Window, QColor(10, 20, 30));
    p.setColor(QPalette::WindowText, QColor(40, 50, 60));
    // Set through Qt directly, past the kit's own setters, so the colours read next must come from
    // the palette of this moment.
    l.setPalette(p);
    EXPECT_EQ(backColor(&l), RGB(10, 20, 30));
    EXPECT_EQ(foreColor(&l), RGB(40, 50, 60));

    QComboBox c;
    QPalette cp = c.palette();
    // Each role gets its own colour, 1 to 4, so a reading from the wrong role can be told by its
    // number.
    cp.setColor(QPalette::Button, QColor(1, 1, 1));
    cp.setColor(QPalette::Base, QColor(2, 2, 2));
    cp.setColor(QPalette::ButtonText, QColor(3, 3, 3));
    cp.setColor(QPalette::Text, QColor(4, 4, 4));
    c.setPalette(cp);
    EXPECT_EQ(backColor(&c), RGB(1, 1, 1));
    EXPECT_EQ(foreColor(&c), RGB(3, 3, 3));
    // The same palette, but another kind of widget: a plain drop-down list reads Button and
    // ButtonText, an editable one Base and Text. The answer must change from 1 and 3 to 2 and 4
    // without a colour being set.
    c.setEditable(true);
    EXPECT_EQ(backColor(&c), RGB(2, 2, 2));
    EXPECT_EQ(foreColor(&c), RGB(4, 4, 4));

    for (int i = 0; i < 20; ++i) {
        auto set = std::make_unique<Label>();
        setBackColor(set.get(), RGB(200, 0, 0));
        // The red label is destroyed before the next one is made, and nothing of its colour may
        // turn up in the new one.
        set.reset();
        Label fresh;
        EXPECT_EQ(backColor(&fresh), fromQColor(fresh.palette().color(QPalette::Window)));
    }
}

TEST(Labels, KeepTheirCaptionAndShowSymbolFontsAsSymbols)
{
    rt::test::app();
    Label l;
    l.setFontName("Wingdings 3");
    l.setCaption("}");
    // caption() gives back the character as it was set, while text() holds the Unicode symbol that
    // stands for it in the symbol font.
    EXPECT_EQ(l.caption(), "}");
    EXPECT_EQ(l.text(), QString(QChar(0x25BA)));
    l.setFontName("Wingdings");
    l.setCaption("w");
    EXPECT_EQ(l.text(), QString(QChar(0x25C6)));
    // Only the font changes here. The shown text must be worked out again from the kept caption,
    // so the diamond turns back into "w".
    l.setFontName("Arial");
    EXPECT_EQ(l.text(), "w");
    // The font asked for and the family in use differ: Arial is replaced by Liberation Sans.
    EXPECT_EQ(l.font().family(), "Liberation Sans");
}

// A drawn caption follows every change of caption and font, however it was set: it is always the
// caption as its font shows it.
TEST(Labels, DrawnCaptionsFollowTheirCaptionAndFont)
{
    rt::test::app();
    struct Step {
        const char* font;   // set through rt::ui::setFont, none: kept
        const char* caption;
        bool swap;             // swapCaption instead of setCaption
        bool direct = false;   // the font set as QWidget::setFont does, before any set by the kit
    };
    // The rows build on each other, so their order matters. A row without a font is shown in the
    // one left by the row before: the "w" of the fourth row is drawn in Wingdings. Repeating "
    // 100018  " covers a swap that changes nothing, and the blanks around the numbers must
    // survive.
    const Step steps[] = {
        {"Wingdings 3", "}", false, true},
        {nullptr, "}", true},
        {"Wingdings", "}", false, true},
        {nullptr, "w", true},
        {"Courier", "w", true, true},
        {"Wingdings", "w", false, true},
        {"Arial", " 100017  ", false},
        {nullptr, " 100018  ", true},
        {nullptr, " 100018  ", true},
        {"Wingdings 3", "}", false},
        {"Wingdings", "}", false},
        {nullptr, "w", true},
        {"Wingdings 3", "w", false},
        {nullptr, "}", true},
        {"Arial", "}", false},
        {nullptr, "", true},
        {nullptr, "Open", false},
        {"Wingdings", "Open w", true},
    };
    // One label goes through all the steps, so a shown text left over from an earlier font or
    // caption would be noticed.
    Label l;
    l.setCaptionDrawn(true);
    QString handedBack;
    for (const Step& s : steps) {
        // The qualified call goes past the kit's setFont, so the label has to notice the font
        // change by itself.
        if (s.font && s.direct) l.QWidget::setFont(QFont(QString::fromLatin1(s.font)));
        else if (s.font) setFont(&l, QString::fromLatin1(s.font), 12);
        // Read before the exchange, because swapCaption puts the old caption into the string that
        // is passed to it.
        const QString before = l.caption();
        QString text = QString::fromLatin1(s.caption);
        if (s.swap) {
            l.swapCaption(text);
            EXPECT_EQ(text, before) << s.caption;   // the old caption handed back
        } else {
            l.setCaption(text);
        }
        EXPECT_EQ(l.caption(), QString::fromLatin1(s.caption));
        // The expectation is worked out afresh from the font and caption now in force.
        EXPECT_EQ(l.shownText(), symbolText(fontName(&l), l.caption())) << s.caption << " " << (s.font ? s.font : "");
    }
}

// A cell of a list paints its caption itself: it must look exactly as the label draws it.
TEST(Labels, DrawnCaptionsLookAsTheLabelDrawsThem)
{
    rt::test::app();
    struct Case {
        int border;
        int align;
        bool wrap;
        const char* font;
        const char* caption;
    };
    const Case cases[] = {
        {0, vbLeftJustify, false, "Arial", " 100017  "},
        {1, vbLeftJustify, false, "Arial", " Customer 17"},
        {1, vbRightJustify, false, "Arial", "1,234.50"},
        {1, vbCenter, false, "Courier New", "Open"},
        {0, vbLeftJustify, true, "Arial", " Replace the hydraulic hose of order 17 and test it"},
        {0, vbCenter, false, "Wingdings 3", "}"},
        {0, vbCenter, false, "Wingdings", "w"},
        {1, vbLeftJustify, false, "Arial", "Tom & Jerry"},
    };
    for (const Case& c : cases) {
        // A new pair for each case: the plain label is the reference, and the drawn one gets the
        // same settings in the same order.
        Label plain, drawn;
        drawn.setCaptionDrawn(true);
        for (Label* l : {&plain, &drawn}) {
            // At 15 twips per pixel this is 84 by 19 pixels, too small for the long wrapped
            // caption, so both labels must also cut it off in the same way.
            move(l, 0, 0, 1260, 285);
            l->setBorderStyle(c.border);
            l->setTextAlign(c.align);
            l->setWordWrap(c.wrap);
            l->setFontName(c.font);
            setBackColor(l, RGB(255, 255, 0));
            setForeColor(l, RGB(0, 0, 128));
            l->setCaption(c.caption);
        }
        EXPECT_EQ(drawn.caption(), c.caption);
        EXPECT_EQ(drawn.shownText(), plain.text()) << c.caption;
        // Compares whole images pixel by pixel, so border, alignment, colours and text position
        // are all covered.
        EXPECT_EQ(drawn.grab().toImage(), plain.grab().toImage()) << c.caption;
        // Disabled text is painted differently, so that look is compared as well.
        for (Label* l : {&plain, &drawn}) l->setEnabled(false);
        EXPECT_EQ(drawn.grab().toImage(), plain.grab().toImage()) << c.caption << " disabled";
        for (Label* l : {&plain, &drawn}) l->setEnabled(true);
        drawn.setCaption("");   // a new caption shows at once
        plain.setCaption("");
        EXPECT_EQ(drawn.grab().toImage(), plain.grab().toImage()) << c.caption;
    }
    // A label that stops drawing its caption keeps its colours, now in its palette.
    Label plain, drawn;
    drawn.setCaptionDrawn(true);
    for (Label* l : {&plain, &drawn}) {
        move(l, 0, 0, 1260, 285);
        l->setBorderStyle(1);
        setBackColor(l, RGB(0, 128, 0));
        setForeColor(l, RGB(255, 255, 255));
        l->setCaption(" 100017");
    }
    // Colours and caption were set while the label drew itself; switching back must carry them
    // over to the ordinary label.
    drawn.setCaptionDrawn(false);
    EXPECT_EQ(drawn.palette().color(QPalette::Window), QColor(0, 128, 0));
    EXPECT_EQ(backColor(&drawn), RGB(0, 128, 0));
    EXPECT_EQ(foreColor(&drawn), RGB(255, 255, 255));
    EXPECT_EQ(drawn.grab().toImage(), plain.grab().toImage());
}

// Without an assistive technology a drawn caption makes no accessibility interface for its label (a
// label's text does, to announce it); once one comes up, the drawn labels hand it their texts.
TEST(Labels, DrawnCaptionsReachAnAssistiveTechnologyOnlyWhenOneIsActive)
{
    rt::test::app();
    // Static because the factory has to be a plain function pointer, so the lambda cannot capture
    // anything. The list outlives the test for the same reason and is emptied first, in case the
    // test is run repeatedly.
    static QList<QObject*> asked;   // the labels whose interfaces were made
    asked.clear();
    const QAccessible::InterfaceFactory watch = [](const QString& key, QObject* o) -> QAccessibleInterface* {
        // Qt asks the factories with the class name and then with those of the base classes;
        // matching one name records a label once per request.
        if (key == QLatin1String("rt::ui::Label")) asked << o;
        // Null tells Qt to go on looking, so the labels still get their usual interfaces.
        return nullptr;
    };
    QAccessible::installFactory(watch);
    Label plain, drawn;
    drawn.setCaptionDrawn(true);
    drawn.setFontName("Wingdings 3");
    plain.setCaption("Open");
    drawn.setCaption("}");
    // Removed before accessibility is switched on, so that only the interfaces made by setting the
    // captions are counted.
    QAccessible::removeFactory(watch);
    EXPECT_EQ(asked, QList<QObject*>{&plain});
    EXPECT_EQ(drawn.caption(), "}");
    EXPECT_EQ(drawn.shownText(), QString(QChar(0x25BA)));

    QAccessible::setActive(true);   // as the platform tells it when a screen reader starts
    EXPECT_EQ(drawn.text(), QString(QChar(0x25BA)));
    // The setting holds for the whole process and must not stay on for later tests.
    QAccessible::setActive(false);

    drawn.setCaptionDrawn(false);   // an ordinary label again
    EXPECT_EQ(drawn.text(), QString(QChar(0x25BA)));
    drawn.setCaption("w");
    // The font is still Wingdings 3, where "w" is shown unchanged; the diamond belongs to
    // Wingdings.
    EXPECT_EQ(drawn.text(), "w");
}

TEST(TextBoxes, SelectionIsCountedAsOnThePlatform)
{
    rt::test::app();
    TextBox t;
    t.setText("Hello World");
    // Positions count from zero: the W of "World" is character 6.
    t.setSelStart(6);
    t.setSelLength(5);
    EXPECT_EQ(t.selText(), "World");
    EXPECT_EQ(t.selStart(), 6);
    EXPECT_EQ(t.selLength(), 5);
    selectAll(&t);
    EXPECT_EQ(t.selStart(), 0);
    EXPECT_EQ(t.selLength(), 11);
    t.setLocked(true);
    EXPECT_TRUE(t.isReadOnly());
}

TEST(MemoBoxes, HoldLinesSeparatedByCrLf)
{
    rt::test::app();
    MemoBox m;
    m.setText("one\r\ntwo\nthree");
    // The lone LF between "two" and "three" is turned into CR LF too.
    EXPECT_EQ(m.text(), "one\r\ntwo\r\nthree");
    // CR and LF count as two characters here, but Qt's document holds a line break as one.
    // Position 5 is therefore 4 in the document, and both directions of the conversion are
    // checked.
    m.setSelStart(5);   // "two" starts after "one" CR LF
    m.setSelLength(3);
    EXPECT_EQ(m.textCursor().selectedText(), "two");
    EXPECT_EQ(m.selStart(), 5);
    EXPECT_EQ(m.selLength(), 3);
}

TEST(ListsAndCombos, CountFromZeroAndCarryItemNumbers)
{
    rt::test::app();
    ComboBox c(nullptr, 2);
    c.addItem("Open", 1);
    c.addItem("Closed", 4);
    EXPECT_EQ(c.listCount(), 2);
    EXPECT_EQ(c.itemValue(1), 4);
    // Setting the text selects the matching item without regard to case: "closed" finds "Closed"
    // at index 1.
    c.setText("closed");
    EXPECT_EQ(c.listIndex(), 1);
    c.setListIndex(-1);
    EXPECT_EQ(c.listIndex(), -1);

    ListBox l;
    l.addItem("a", 10);
    l.addItem("b", 20);
    l.addItem("c", 30);
    // The numbers must move along with their items: "c" slides from index 2 to 1 and still carries
    // 30.
    l.removeItem(0);
    EXPECT_EQ(l.list(0), "b");
    EXPECT_EQ(l.itemValue(1), 30);
    EXPECT_EQ(l.listIndex(), -1);
    l.setListIndex(1);
    EXPECT_EQ(l.text(), "c");
}

TEST(Timers, FireInTimeOrderAndRestartWhenChanged)
{
    rt::test::app();
    // With manual time the timers advance only through advanceTimers, so the test neither waits
    // nor depends on the machine's speed.
    setManualTime(true);
    Timer fast, slow, off;
    fast.setInterval(300);
    slow.setInterval(1000);
    off.setInterval(100);
    // Its 100 ms would come due first of all, so "off" missing from the order shows that a
    // disabled timer is passed over.
    off.setEnabled(false);
    QStringList order;
    int elapsed = 0;
    QObject::connect(&fast, &Timer::timer, [&] { order << QString("fast@%1").arg(elapsed); });
    QObject::connect(&slow, &Timer::timer, [&] {
        order << QString("slow@%1").arg(elapsed);
        // Stopping the fast timer at 1000 cancels its next tick at 1200, which lies within the
        // 1300 ms advanced below.
        fast.setEnabled(false);
    });
    QObject::connect(&off, &Timer::timer, [&] { order << "off"; });
    // The callback gets the length of each step before the timers due at its end fire; that is why
    // the first entry reads 300 and not 0. The steps add up to 1300.
    advanceTimers(1300, [&](int ms) { elapsed += ms; });
    EXPECT_EQ(order, QStringList({"fast@300", "fast@600", "fast@900", "slow@1000"}));
    EXPECT_EQ(elapsed, 1300);
    fast.setEnabled(true);   // counts again from now
    advanceTimers(299);
    EXPECT_EQ(order.size(), 4);
    advanceTimers(1);
    // The timer fires 300 ms after it was enabled again, but the two last advances pass no
    // callback, so elapsed still says 1300.
    EXPECT_EQ(order.last(), "fast@1300");
    // Manual time is shared by the timers of the process, so it is switched off for the tests that
    // follow.
    setManualTime(false);
}

}   // namespace
