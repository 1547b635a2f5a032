// The invoice status chooser: the five statuses it defines, its preset, OK and Cancel, and the
// focus a click moves to OK.

#include "rental/frmRGTRAI04.h"
#include "rental/invoices.h"

#include "support/driver.h"

#include "platform/ui/geometry.h"

#include <gtest/gtest.h>

namespace {

using rt::ui::RGB;

TEST(InvoiceStatusChooser, DefinesTheFiveStatusesAndTheirColours)
{
    rt::test::Driver d;
    const auto statuses = rt::rental::invoiceStatuses();
    const QList<QPair<QString, int>> expected{{"Open", RGB(255, 255, 128)},
                                              {"Pending", RGB(255, 192, 128)},
                                              {"Mailed", RGB(255, 128, 255)},
                                              {"Closed", RGB(128, 255, 128)},
                                              {"Void", RGB(128, 128, 255)}};
    ASSERT_EQ(statuses.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(statuses[i].name, expected[i].first);
        EXPECT_EQ(statuses[i].colour, expected[i].second) << statuses[i].name.toStdString();
    }
}

TEST(InvoiceStatusChooser, PresetChoiceOkAndCancel)
{
    const struct {
        int preset;
        const char* press;
        int pick;
        bool goForIt;
        int status;
        int colours;
    } cases[] = {
        {3, "cmdOK", -1, true, 3, 0},       // "Closed" preset, OK without a click
        {0, "cmdCancel", 4, false, 4, 0},   // a click on "Void", then Cancel
        {1, "cmdOK", 2, true, 2, 1},        // "Use Colors" ticked is answered
        {5, "cmdOK", -1, true, 5, 0},       // a status outside the five comes back as it was
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.preset);
        rt::test::Driver d;
        frmRGTRAI04 chooser;
        chooser.intINVSTATUS = std::int16_t(c.preset);
        d.onModal(
            [&](QWidget&) {
                if (c.preset < 5) EXPECT_TRUE(d.get<rt::ui::OptionButton>("optINVSTATUS", c.preset)->value());
                // The option the load selects does not move the focus; a click does.
                EXPECT_NE(d.focused(), "cmdOK");
                if (c.pick >= 0) {
                    d.click("optINVSTATUS", c.pick);
                    EXPECT_EQ(d.focused(), "cmdOK");
                }
                if (c.colours == 1) d.click("ckbUSECOLORS");
                d.click(c.press);
            },
            "frmRGTRAI04");
        chooser.showModal();
        EXPECT_EQ(chooser.bolGoForIt, c.goForIt);
        EXPECT_EQ(chooser.intINVSTATUS, c.status);
        if (c.goForIt) EXPECT_EQ(chooser.intUSESTATUSCOLORS, c.colours);
    }
}

}   // namespace
