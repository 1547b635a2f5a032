// The agreement status chooser: the six statuses it defines, its preset, OK and Cancel.

#include "rental/frmRGTRA05.h"

#include "support/driver.h"

#include "platform/ui/geometry.h"

#include <gtest/gtest.h>

namespace {

using rt::rental::agreementStatuses;
using rt::ui::RGB;

// Pins the order of the statuses as well as their names and colours, since the chooser's intSTATUS
// is an index into the same order.
TEST(StatusChooser, DefinesTheSixStatusesAndTheirColours)
{
    rt::test::Driver d;
    const auto statuses = agreementStatuses();
    const QList<QPair<QString, int>> expected{{"Open", RGB(255, 255, 128)},       {"Pending", RGB(255, 192, 128)},
                                              {"Uninvoiced", RGB(255, 128, 128)}, {"Closed", RGB(128, 255, 128)},
                                              {"Voided", RGB(128, 128, 255)},     {"Invoiced", RGB(255, 128, 255)}};
    // Asserted, not just expected, because the loop below indexes both lists.
    ASSERT_EQ(statuses.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(statuses[i].name, expected[i].first);
        EXPECT_EQ(statuses[i].colour, expected[i].second) << statuses[i].name.toStdString();
    }
    // Status cells match the trimmed text exactly; anything else is white.
    const QList<QPair<QString, int>> cells{
        {"Closed ", RGB(128, 255, 128)}, {"closed", rt::ui::kWhite}, {" ", rt::ui::kWhite}, {"Void", rt::ui::kWhite}};
    for (const auto& [caption, colour] : cells)
        EXPECT_EQ(rt::kinds::statusCellColour(statuses, caption), colour) << caption.toStdString();
    EXPECT_EQ(rt::kinds::statusIndex(statuses, "Voided"), 4);
    // An unknown status gives the list's size, 6, one past the last valid index. The chooser must
    // therefore accept 6 as a preset.
    EXPECT_EQ(rt::kinds::statusIndex(statuses, "Shipped"), 6);
}

// One run of the dialog: what it is given, what the user does, and what the caller reads back
// afterwards.
struct Choice {
    int preset;
    int colours;
    const char* press;   // "cmdOK", "cmdCancel" or "Esc"
    int pick;            // option clicked before pressing, -1 none
    bool goForIt;
    int status;
    int coloursAfter;
};

TEST(StatusChooser, PresetChoiceOkAndCancel)
{
    const Choice cases[] = {
        // A status text outside the six presets "Invoiced"; OK keeps it and reads the box.
        {6, 1, "cmdOK", -1, true, 5, 1},
        // A click chooses; clearing "Use Colors" answers 0.
        {0, 1, "cmdOK", 3, true, 3, 0},
        {4, 0, "cmdCancel", -1, false, 4, 0},
        {2, 0, "Esc", 1, false, 1, 0},
    };
    for (const Choice& c : cases) {
        rt::test::Driver d;
        frmRGTRA05 chooser;
        chooser.intSTATUS = std::int16_t(c.preset);
        chooser.intUSESTATUSCOLORS = std::int16_t(c.colours);
        // Registered before showModal, which blocks until the handler has closed the dialog.
        d.onModal(
            [&](QWidget&) {
                // Preset 6 is past the last option, so min(6, 5) expects option 5 to be selected.
                EXPECT_TRUE(d.get<rt::ui::OptionButton>("optStatus", std::min(c.preset, 5))->value());
                EXPECT_EQ(d.get<rt::ui::CheckBox>("ckbUSECOLORS")->value(), c.colours);
                if (c.pick >= 0) d.click("optStatus", c.pick);
                // The box is clicked just when the case expects a different value, as in the
                // second case, which goes from 1 to 0.
                if (QString(c.press) == "cmdOK" && c.coloursAfter != c.colours) d.click("ckbUSECOLORS");
                if (QString(c.press) == "Esc")
                    d.key(27);
                else
                    d.click(c.press);
            },
            "frmRGTRA05");
        chooser.showModal();
        EXPECT_EQ(chooser.bolGoForIt, c.goForIt) << c.press;
        // A click writes intSTATUS at once and Esc does not restore it: the last case starts at 2
        // and ends at 1. Callers must test bolGoForIt before using the status.
        EXPECT_EQ(chooser.intSTATUS, c.status) << c.press;
        if (c.goForIt) EXPECT_EQ(chooser.intUSESTATUSCOLORS, c.coloursAfter);
    }
}

// Enter on an option moves the focus to the colours box without closing the dialog or changing the
// status.
TEST(StatusChooser, EnterOnAnOptionMovesOn)
{
    rt::test::Driver d;
    frmRGTRA05 chooser;
    chooser.intSTATUS = 2;
    d.onModal(
        [&](QWidget&) {
            d.focus("optStatus", 2);
            d.type("\r");
            d.settle();
            EXPECT_EQ(d.focused(), "ckbUSECOLORS");
            // The dialog is still open after Enter, so it has to be closed here for showModal to
            // return.
            d.click("cmdCancel");
        },
        "frmRGTRA05");
    chooser.showModal();
    EXPECT_EQ(chooser.intSTATUS, 2);
}

}   // namespace
