// Keyboard handling and field-error display of the entry windows.

#include "core/qvkeys.h"

#include "support/driver.h"

#include "platform/db/paths.h"
#include "platform/ui/errorbox.h"
#include "platform/ui/filelists.h"
#include "platform/ui/keys.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace rt::ui;

namespace {

// ---- key translation -----------------------------------------------------------------------

struct KeyCase {
    // Mostly a key number, such as 65 for the A key or 96 for keypad 0. The rows 33, 46, 58 and 64
    // give the character with that same code instead.
    int code;
    // Modifier bits added together: 1 for Shift, 2 for Ctrl, 4 for Alt, so 3 is Shift with Ctrl.
    int shift;
    // Empty where the key gives no character, as for Enter (13) or Esc (27).
    const char* text;
};

TEST(KeyToChar, GivesWhatAUsKeyboardTypes)
{
    // The rows show a different rule for each group of keys. A letter is upper case with any of
    // the modifiers tried: 65 gives A for 1, 2 and 4. A digit gives its symbol only for Shift
    // alone: 49 with 1 is "!", but 49 with 2 stays "1" and 54 with 3 stays "6". Punctuation gives
    // nothing once Ctrl is held, as 186 with 2 and 222 with 3 show. Keypad keys ignore the
    // modifier: 105 with 1 is still "9".
    const KeyCase cases[] = {
        {65, 0, "a"},
        {65, 1, "A"},
        {65, 2, "A"},
        {65, 4, "A"},
        {90, 0, "z"},
        {49, 0, "1"},
        {49, 1, "!"},
        {49, 2, "1"},
        {48, 1, ")"},
        {57, 1, "("},
        {54, 3, "6"},
        {96, 0, "0"},
        {105, 1, "9"},
        {106, 0, "*"},
        {107, 0, "+"},
        {108, 0, ""},
        {109, 0, "-"},
        {110, 0, "."},
        {111, 2, "/"},
        {32, 0, " "},
        {32, 1, " "},
        {186, 0, ";"},
        {186, 1, ":"},
        {186, 2, ""},
        {187, 0, "="},
        {187, 1, "+"},
        {188, 1, "<"},
        {189, 1, "_"},
        {190, 0, "."},
        {191, 1, "?"},
        {219, 1, "{"},
        {220, 0, "\\"},
        {220, 1, "|"},
        {221, 0, "]"},
        {222, 0, "'"},
        {222, 1, "\""},
        {222, 3, ""},
        {46, 0, "."},
        {33, 0, "!"},
        {58, 0, ":"},
        {64, 1, "@"},
        {113, 0, ""},
        {192, 0, ""},
        {13, 0, ""},
        {27, 0, ""},
        {8, 1, ""},
        {255, 0, ""},
    };
    for (const KeyCase& c : cases)
        EXPECT_EQ(qvKeyToChar(c.code, c.shift), QString::fromLatin1(c.text)) << "code " << c.code << " shift " << c.shift;
}

// ---- key filter and lookup tests -------------------------------------------------------------

TEST(FilterKey, UpperCasesLettersOnlyWhenAsked)
{
    // The filter takes k by reference and also returns the result, so both are checked after each
    // call.
    int k = 'a';
    EXPECT_EQ(qvFilterKey(k, true, false), 'A');
    EXPECT_EQ(k, 'A');
    k = 'z';
    EXPECT_EQ(qvFilterKey(k, false, false), 'z');
    EXPECT_EQ(k, 'z');
    // '{' is the character just after 'z'. A letter range one too wide would turn it from 123 into
    // 91, which is '['.
    for (int ch : {int('1'), int('-'), int('{'), int('A')}) {
        k = ch;
        EXPECT_EQ(qvFilterKey(k, true, false), ch);
        EXPECT_EQ(k, ch);
    }
}

TEST(FilterKey, EnterPassesWithTheAllowEnterFlag)
{
    int k = 13;
    // With the third argument true Enter comes through unchanged, as a field that accepts line
    // breaks needs. The entry window below passes false and shows Enter moving the focus instead.
    EXPECT_EQ(qvFilterKey(k, false, true), 13);
    EXPECT_EQ(k, 13);
}

TEST(SearchRequest, AQuestionMarkOrSlashTypedFirstWhileSearchingIsOn)
{
    // Only the first character counts, and the text is not trimmed before it is looked at: "?ABC"
    // is a request, " ?" is not. With searching off, even a lone "?" is ordinary text.
    struct Case {
        const char* text;
        bool enabled;
        bool expected;
    } const cases[] = {
        {"?", true, true},
        {"/", true, true},
        {"?ABC", true, true},
        {"/x", true, true},
        {"?", false, false},
        {"/", false, false},
        {" ?", true, false},
        {"A?", true, false},
        {"", true, false},
        {"   ", true, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(qvIsSearchRequest(QString::fromLatin1(c.text), c.enabled), c.expected)
            << '"' << c.text << "\" " << c.enabled;
}

TEST(SearchControl, AnyControlWhoseNameHoldsSearch)
{
    // A QWidget cannot be created before the application object exists.
    rt::test::app();
    QWidget w;
    // The match ignores case and may lie anywhere in the name, so txtResearch counts as well,
    // since it ends in "search".
    for (const char* name : {"cmdSearchCUSNO", "cmdsearch", "cmdSEARCH", "txtResearch"}) {
        w.setObjectName(QString::fromLatin1(name));
        EXPECT_TRUE(qvIsSearchControl(&w)) << name;
    }
    for (const char* name : {"cmdSeek", "cmdSEAR_CH", ""}) {
        w.setObjectName(QString::fromLatin1(name));
        EXPECT_FALSE(qvIsSearchControl(&w)) << name;
    }
    // A null control is a valid argument and simply does not match, so a caller need not test for
    // it first.
    EXPECT_FALSE(qvIsSearchControl(nullptr));
}

// ---- an entry window using the routines as the program's windows do --------------------------

constexpr int kNormal = RGB(255, 255, 255);

// A small entry window wired to the key and error routines through its event handlers: got-focus
// selects the text, key-press runs the filter, and loading clears the errors. The tests below act
// on it through the driver or call the routines on its controls.
class frmEntry : public Form {
public:
    frmEntry() : Form(QStringLiteral("frmEntry"))
    {
        setCaption(QStringLiteral("Entry"));
        setClientSize(6000, 3600);
        txtCode = addTextBox(QStringLiteral("txtCode"), {120, 120, 2400, 285});
        txtName = addTextBox(QStringLiteral("txtName"), {120, 480, 2400, 285});
        txtCity = addTextBox(QStringLiteral("txtCity"), {120, 840, 2400, 285});
        lblNote = addLabel(QStringLiteral("lblNote"), {2760, 120, 2400, 285}, QStringLiteral("Note"));
        cmdSearchCUSNO = addButton(QStringLiteral("cmdSearchCUSNO"), {2760, 480, 375, 285}, QStringLiteral("="));
        bwErrorBox1 = addErrorBox(QStringLiteral("bwErrorBox1"), {120, 1800, 4000, 900});
        // Enter follows this order, so the tests expect txtCode to lead to txtName and that to
        // txtCity.
        setTabOrder({txtCode, txtName, txtCity, cmdSearchCUSNO});
        for (TextBox* t : {txtCode, txtName, txtCity}) {
            setBackColor(t, kNormal);
            // t is captured by value, because the loop variable is gone by the time the handler
            // runs.
            onGotFocus(t, [t] { qvSelectAll(t); });
        }
        // A colour other than kNormal, so a test can tell whether clearing the errors also
        // repaints controls that are not text boxes.
        setBackColor(lblNote, RGB(0, 0, 255));
        // The result is assigned back to k, which the key press then uses. Of the three fields
        // only txtName asks for upper case.
        onKeyPress(txtCode, [](int& k) { k = qvFilterKey(k, false, false); });
        onKeyPress(txtName, [](int& k) { k = qvFilterKey(k, true, false); });
        onKeyPress(txtCity, [](int& k) { k = qvFilterKey(k, false, false); });
    }
    TextBox* txtCode;
    TextBox* txtName;
    TextBox* txtCity;
    Label* lblNote;
    CommandButton* cmdSearchCUSNO;
    bwErrorBox* bwErrorBox1;

protected:
    void Form_Load() override
    {
        qvClearAllErrors(bwErrorBox1, kNormal, *this);
        // Clearing the errors does not hide the box, so a newly loaded window has to do that
        // itself.
        bwErrorBox1->setVisible(false);
    }
};

class EntryWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        // The current folder is an empty temporary one, so no error sound is found unless a test
        // adds it. It is set before the form is shown.
        driver.setCurrentFolder(folder.path());
        driver.show(form);
    }
    // Chooses the error sound by creating the file. An empty one is enough, since the driver
    // records sounds by name.
    void addErrorSound()
    {
        ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("CVLMedia")));
        QFile f(folder.path() + QStringLiteral("/CVLMedia/ErrorSound.wav"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }

    // Members are destroyed in reverse order: the form goes first, then the driver, and the folder
    // last.
    QTemporaryDir folder;
    rt::test::Driver driver;
    frmEntry form;
};

TEST_F(EntryWindow, EnterMovesToTheNextFieldAndInsertsNothing)
{
    // The "\r" is the Enter key. It moves the focus on and must not appear in the text.
    driver.type(QStringLiteral("txtCode"), QStringLiteral("ab\r"));
    EXPECT_EQ(driver.text(QStringLiteral("txtCode")), QStringLiteral("ab"));
    EXPECT_EQ(driver.focused(), QStringLiteral("txtName"));

    // Without a control name the keys go to whatever has the focus, so this also proves that Enter
    // moved it.
    driver.type(QStringLiteral("xy1-\r"));
    EXPECT_EQ(driver.text(QStringLiteral("txtName")), QStringLiteral("XY1-"));   // upper-case field
    EXPECT_EQ(driver.focused(), QStringLiteral("txtCity"));

    driver.type(QStringLiteral("Mixed Case"));
    EXPECT_EQ(driver.text(QStringLiteral("txtCity")), QStringLiteral("Mixed Case"));
}

TEST_F(EntryWindow, EnteringAFieldSelectsItsWholeText)
{
    // The text is set while the field lacks the focus, so the selection below can only come from
    // entering it.
    form.txtCity->setText(QStringLiteral("Austin"));
    driver.type(QStringLiteral("txtName"), QStringLiteral("\r"));
    EXPECT_EQ(driver.focused(), QStringLiteral("txtCity"));
    EXPECT_EQ(form.txtCity->selectedText(), QStringLiteral("Austin"));
    driver.type(QStringLiteral("Waco"));   // typing replaces the selection
    EXPECT_EQ(driver.text(QStringLiteral("txtCity")), QStringLiteral("Waco"));

    MaskedEdit phone(&form);   // a masked box: its formatted text
    phone.setMask(QStringLiteral("(999) 999-9999"));
    phone.setText(QStringLiteral("(512) 555-0100"));
    qvSelectAll(&phone);
    // The selection takes in the literal characters of the mask, 14 in all, not just the ten
    // digits.
    EXPECT_EQ(phone.selectedText(), QStringLiteral("(512) 555-0100"));

    qvSelectAll(form.lblNote);   // another kind of control: nothing happens
    qvSelectAll(nullptr);
}

TEST_F(EntryWindow, TwoFieldErrorsShownAndClearedOneByOne)
{
    EXPECT_FALSE(driver.visible(QStringLiteral("bwErrorBox1")));
    qvShowFieldError(form.bwErrorBox1, kFieldErrorColor, form.txtCode, 1, QStringLiteral("Invalid Code"));
    qvShowFieldError(form.bwErrorBox1, kFieldErrorColor, form.txtName, 2, QStringLiteral("Name Required"));
    EXPECT_TRUE(driver.visible(QStringLiteral("bwErrorBox1")));
    EXPECT_TRUE(form.bwErrorBox1->HasErrors());
    // With errors 1 and 2 outstanding, the box reports the first.
    EXPECT_EQ(form.bwErrorBox1->ErrorField(), 1);
    EXPECT_EQ(driver.backColor(QStringLiteral("txtCode")), RGB(255, 128, 128));
    EXPECT_EQ(driver.backColor(QStringLiteral("txtName")), RGB(255, 128, 128));
    EXPECT_EQ(driver.backColor(QStringLiteral("txtCity")), kNormal);

    qvClearFieldError(form.bwErrorBox1, kNormal, form.txtCode, 1);
    // Error 2 is still outstanding, so the box stays, and ErrorField moves on from 1 to 2.
    EXPECT_TRUE(driver.visible(QStringLiteral("bwErrorBox1")));
    EXPECT_EQ(form.bwErrorBox1->ErrorList(), QStringLiteral("Name Required"));
    EXPECT_EQ(form.bwErrorBox1->ErrorField(), 2);
    EXPECT_EQ(driver.backColor(QStringLiteral("txtCode")), kNormal);
    EXPECT_EQ(driver.backColor(QStringLiteral("txtName")), RGB(255, 128, 128));

    qvClearFieldError(form.bwErrorBox1, kNormal, form.txtName, 2);
    // Clearing the last outstanding error hides the box as well.
    EXPECT_FALSE(driver.visible(QStringLiteral("bwErrorBox1")));
    EXPECT_FALSE(form.bwErrorBox1->HasErrors());
    EXPECT_EQ(driver.backColor(QStringLiteral("txtName")), kNormal);
    EXPECT_TRUE(driver.sounds().isEmpty());   // no error sound chosen: silence
}

TEST_F(EntryWindow, AFieldRefusedTwiceHoldsOneMessage)
{
    qvShowFieldError(form.bwErrorBox1, kFieldErrorColor, form.txtCode, 1, QStringLiteral("Invalid Code"));
    // The same field number replaces the earlier message instead of adding a second, so the single
    // clear below is enough to empty and hide the box.
    qvShowFieldError(form.bwErrorBox1, kFieldErrorColor, form.txtCode, 1, QStringLiteral("Code Required"));
    EXPECT_EQ(form.bwErrorBox1->ErrorList(), QStringLiteral("Code Required"));
    qvClearFieldError(form.bwErrorBox1, kNormal, form.txtCode, 1);
    EXPECT_FALSE(driver.visible(QStringLiteral("bwErrorBox1")));
    EXPECT_EQ(driver.backColor(QStringLiteral("txtCode")), kNormal);
}

TEST_F(EntryWindow, ClearingAllLeavesTheBoxShownButEmpty)
{
    qvShowFieldError(form.bwErrorBox1, kFieldErrorColor, form.txtCode, 1, QStringLiteral("Invalid Code"));
    qvShowFieldError(form.bwErrorBox1, kFieldErrorColor, form.txtCity, 3, QStringLiteral("Invalid City"));
    // Takes the whole form rather than one control, because the text boxes on it are repainted
    // whether or not they had an error.
    qvClearAllErrors(form.bwErrorBox1, kNormal, form);
    // Unlike clearing the last error on its own, this leaves the box on screen; hiding it is up to
    // the caller.
    EXPECT_TRUE(driver.visible(QStringLiteral("bwErrorBox1")));
    EXPECT_FALSE(form.bwErrorBox1->HasErrors());
    EXPECT_EQ(form.bwErrorBox1->ErrorList(), QString());
    for (const char* t : {"txtCode", "txtName", "txtCity"})
        EXPECT_EQ(driver.backColor(QString::fromLatin1(t)), kNormal) << t;
    EXPECT_EQ(driver.backColor(QStringLiteral("lblNote")), RGB(0, 0, 255));   // not a text box
}

TEST_F(EntryWindow, TheErrorSoundPlaysForEachErrorWhenChosen)
{
    // The file must exist before the errors are shown. Adding it after SetUp works, so the sound
    // is looked for when an error appears, not when the window loads.
    addErrorSound();
    qvShowFieldError(form.bwErrorBox1, kFieldErrorColor, form.txtCode, 1, QStringLiteral("Invalid Code"));
    qvShowFieldError(form.bwErrorBox1, kFieldErrorColor, form.txtName, 2, QStringLiteral("Name Required"));
    ASSERT_EQ(driver.sounds().size(), 2);
    // Only the end is compared, so the recorded path may be relative or absolute; the next check
    // resolves it and proves that it leads to a real file.
    EXPECT_TRUE(driver.sounds().first().endsWith(QStringLiteral("CVLMedia/ErrorSound.wav")));
    EXPECT_TRUE(QFile::exists(rt::paths::resolve(driver.sounds().first())));
    qvClearFieldError(form.bwErrorBox1, kNormal, form.txtCode, 1);
    EXPECT_EQ(driver.sounds().size(), 2);   // clearing is silent
}

TEST_F(EntryWindow, PlaySoundGoesToTheDesktop)
{
    // No such file was created, so the name is passed on without a check that it exists, and its
    // backslash is left as it is.
    qvPlaySound(QStringLiteral("CVLMedia\\Chime.wav"));
    EXPECT_EQ(driver.sounds(), QStringList{QStringLiteral("CVLMedia\\Chime.wav")});
}

}   // namespace
