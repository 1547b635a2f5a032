// The record windows' field-check protocol, on a small record window driven as a user would.

#include "support/driver.h"

#include "platform/ui/entry.h"
#include "platform/ui/fieldcheck.h"
#include "platform/ui/form.h"
#include "platform/ui/keys.h"
#include "platform/ui/seams.h"

#include <gtest/gtest.h>

using namespace rt::ui;
using rt::test::Driver;

namespace {

// Field 1 must be a number, field 2 has no check, field 3 must not be blank.
class frmRecord : public Form {
public:
    int writes = 0;
    QStringList checked;   // the checks that ran, in order

    // Builds the window in the order the checks need: first the controls and their tab order, then
    // the checks that refer to them, last the buttons' handlers.
    frmRecord() : Form(QStringLiteral("frmRecord"))
    {
        setClientSize(5000, 2400);
        txtNO = addTextBox(QStringLiteral("txtNO"), {120, 120, 2000, 285});
        txtNAME = addTextBox(QStringLiteral("txtNAME"), {120, 480, 2000, 285});
        txtCITY = addTextBox(QStringLiteral("txtCITY"), {120, 840, 2000, 285});
        cmdUpdate = addButton(QStringLiteral("cmdUpdate"), {120, 1800, 1200, 375}, QStringLiteral("&Update"));
        cmdCancel = addButton(QStringLiteral("cmdCancel"), {3000, 1800, 1200, 375}, QStringLiteral("&Cancel"));
        setCancelButton(cmdCancel);
        setTabOrder({txtNO, txtNAME, txtCITY, cmdUpdate, cmdCancel});
        // A check returns true to let the field go. It shows its own message before returning
        // false, so the number of boxes tells how often it refused. A blank field fails too, since
        // toInt accepts no empty text.
        checks.addField(txtNO, 1, [this] {
            checked << "NO";
            bool isNumber = false;
            txtNO->text().trimmed().toInt(&isNumber);
            if (!isNumber) MsgBox("Not a Number: " + txtNO->text(), vbCritical, "Invalid Number");
            return isNumber;
        });
        checks.addField(txtNAME, 2);
        checks.addField(txtCITY, 3, [this] {
            checked << "CITY";
            if (txtCITY->text().trimmed().isEmpty()) MsgBox("City is Empty.", vbCritical, "Invalid City");
            return !txtCITY->text().trimmed().isEmpty();
        });
        // Entering a field selects its text, so what is typed next replaces it.
        checks.setAfterEnter([](QWidget* box) { selectAll(box); });
        checks.setUpdateButton(cmdUpdate);
        connect(cmdUpdate, &QPushButton::clicked, this, [this] {
            // Counts instead of storing: a write happens only if confirmUpdate lets it through.
            if (checks.confirmUpdate()) ++writes;
        });
        connect(cmdCancel, &QPushButton::clicked, this, [this] { unload(); });
    }

    FieldChecks checks{*this};

private:
    TextBox* txtNO;
    TextBox* txtNAME;
    TextBox* txtCITY;
    CommandButton* cmdUpdate;
    CommandButton* cmdCancel;
};

class FieldCheckProtocol : public ::testing::Test {
protected:
    // Declared before the form, so the form is destroyed first, while the driver still exists.
    Driver d;
    frmRecord form;
    void SetUp() override { d.show(form); }
};

TEST_F(FieldCheckProtocol, AFieldIsCheckedWhenTheNextOneIsEntered)
{
    d.type("txtNO", "12");
    // Typing alone runs no check; that waits until the field is left.
    EXPECT_TRUE(form.checked.isEmpty());
    d.key(vbKeyTab);
    EXPECT_EQ(form.checked, QStringList{"NO"});
    EXPECT_EQ(d.focused(), "txtNAME");
    EXPECT_EQ(form.checks.currentField(), 2);
}

TEST_F(FieldCheckProtocol, ARefusedFieldTakesTheCursorBackWithOneBox)
{
    d.type("txtNO", "x");
    // The answer is prepared first, because the box opens while the focus is still being moved.
    d.answer(vbOK, "Invalid Number", "Not a Number: x");
    // Jumps over the name to a field that has a check of its own. Being sent back must not count
    // as leaving the blank city, or a second box would appear.
    d.focus("txtCITY");
    EXPECT_EQ(d.boxes().size(), 1);
    EXPECT_EQ(d.focused(), "txtNO");
    EXPECT_EQ(form.checks.currentField(), 1);
    EXPECT_FALSE(form.checks.fieldOK());

    // Every try to leave it runs the same check again, once.
    d.answer(vbOK, "Invalid Number");
    d.key(vbKeyTab);
    EXPECT_EQ(d.boxes().size(), 2);
    EXPECT_EQ(d.focused(), "txtNO");

    // Replaces the selected "x"; appended to it, "x7" would be refused again.
    d.type("7");
    d.key(vbKeyTab);
    EXPECT_EQ(d.focused(), "txtNAME");
    EXPECT_TRUE(form.checks.fieldOK());
}

TEST_F(FieldCheckProtocol, UpdateClickedFromARefusedFieldShowsOneBoxAndWritesNothing)
{
    d.type("txtNO", "x");
    d.answer(vbOK, "Invalid Number");
    // A click first moves the focus, which runs the check, and then presses the button. The
    // refusal must stop the press as well, or the check would show a second box.
    d.click("cmdUpdate");
    EXPECT_EQ(d.boxes().size(), 1);
    EXPECT_EQ(form.writes, 0);
    EXPECT_EQ(d.focused(), "txtNO");

    d.type("5");
    d.click("cmdUpdate");
    EXPECT_EQ(form.writes, 1);
}

TEST_F(FieldCheckProtocol, UpdateRepeatsOnlyTheCheckOfTheFieldLastEntered)
{
    // The city, never entered, is never checked although it is blank.
    d.type("txtNO", "12");
    d.focus("txtNAME");
    // Leaving the number field has already run its check, so the record is emptied to hold only
    // what the click causes.
    form.checked.clear();
    d.click("cmdUpdate");
    EXPECT_EQ(form.writes, 1);
    EXPECT_TRUE(form.checked.isEmpty());

    // From the number box, its check runs on the click's focus and again on the click.
    d.focus("txtNO");
    form.checked.clear();
    d.click("cmdUpdate");
    EXPECT_EQ(form.writes, 2);
    // The parentheses keep the macro from splitting its arguments at the comma inside the braces.
    EXPECT_EQ(form.checked, (QStringList{"NO", "NO"}));
}

TEST_F(FieldCheckProtocol, UpdateByEnterOnTheButtonChecksTheFieldLeftByTab)
{
    d.type("txtNO", "1");
    d.focus("txtCITY");
    d.answer(vbOK, "Invalid City", "City is Empty.");
    // Tab goes from the city to the Update button, so entering the button also runs the check of
    // the field left behind.
    d.key(vbKeyTab);
    EXPECT_EQ(d.focused(), "txtCITY");
    EXPECT_EQ(form.writes, 0);
    d.type("Austin");
    d.key(vbKeyTab);
    EXPECT_EQ(d.focused(), "cmdUpdate");
    // The button already has the focus; Return clicks it, and the repeated city check passes with
    // "Austin".
    d.key(vbKeyReturn);
    EXPECT_EQ(form.writes, 1);
}

}   // namespace
