// The two small dialogs of the purchase-order fill: the number prompt and the default markup.

#include "repair_fixture.h"

#include "orderkinds/frmRGTPONOFIND.h"
#include "repair/frmRGTRO04C.h"

#include "platform/ui/seams.h"

using namespace repairtest;
using namespace rt::ui;

namespace {

// Checks what the two dialogs leave in their public fields for the fill to read after they close.
// Each dialog is shown directly through the driver, without the materials window, and no database
// rows are needed.
class PoFillDialogsTest : public RepairTest {};

TEST_F(PoFillDialogsTest, NumberPromptGivesTheTextUpperCasedOrABlank)
{
    frmRGTPONOFIND find;
    d.show(find);
    d.type("txtFind", "p40");
    d.click("cmdFind");
    EXPECT_EQ(find.strFindText.trimmed(), "P40");
    frmRGTPONOFIND cancelled;
    d.show(cancelled);
    d.type("txtFind", "p40");
    // Command1 is the way out without a search. The typed text is dropped and a single blank is
    // left.
    d.click("Command1");
    EXPECT_EQ(cancelled.strFindText, " ");
}

TEST_F(PoFillDialogsTest, DefaultMarkupRefusesANegativeValueAndWhatIsNoNumber)
{
    struct Case {
        const char* typed;
        const char* refusal;
        const char* markup;
    };
    // A refused "-5" still stands in the field while the dialog is open, whereas "ab" leaves "0".
    for (const Case& c : {Case{"-5", "Markup Must Be Greater than Zero.", "-5"}, Case{"0", "", "0"},
                          Case{"999", "", "999"}, Case{"ab", "Invalid Number: ab", "0"}}) {
        const bool accepted = *c.refusal == 0;
        frmRGTRO04C dlg;
        d.show(dlg);
        d.type("txtMARKUP", QString::fromLatin1(c.typed));
        if (!accepted) d.answer(vbOK, QStringLiteral("Invalid Markup"), QString::fromLatin1(c.refusal));
        d.click("cmdOK");
        EXPECT_EQ(d.pending(), 0) << c.typed;
        EXPECT_EQ(dlg.bolGoForIt, accepted) << c.typed;
        EXPECT_EQ(dlg.sngDEFAULTMARKUP, QString::fromLatin1(c.markup)) << c.typed;
        EXPECT_EQ(dlg.isLoaded(), !accepted) << c.typed;
        if (dlg.isLoaded()) d.click("cmdCancel");
        // Cancelling after a refusal resets the markup to "0", so the refused "-5" never reaches
        // the caller.
        EXPECT_EQ(dlg.sngDEFAULTMARKUP, accepted ? QString::fromLatin1(c.markup) : QStringLiteral("0"));
    }
}

}   // namespace
