// The "Work Order Information" frame at the top of every work-order child window: each caption and
// value cell lies wholly inside the frame, the remarks row included.

#include "workorder_fixture.h"

#include "maint/frmRGTWO02.h"
#include "maint/frmRGTWO03A.h"
#include "maint/frmRGTWO05.h"
#include "maint/frmRGTWO06.h"

#include <QGroupBox>
#include <QLabel>

#include <functional>
#include <memory>

using namespace maintest;

namespace {

class WorkOrderHeaderTest : public WorkOrderTest {};

TEST_F(WorkOrderHeaderTest, EveryRowOfTheInformationLiesInsideItsFrame)
{
    // The frame's object name is kept per window because frmRGTWO03A calls its frame fraWOINFO.
    struct Case {
        const char* frame;
        std::function<std::unique_ptr<rt::ui::Form>()> make;
    };
    const Case cases[] = {
        {"fraWORKORDER", [] { return std::make_unique<frmRGTWO02>(); }},
        {"fraWOINFO", [] { return std::make_unique<frmRGTWO03A>(); }},
        {"fraWORKORDER", [] { return std::make_unique<frmRGTWO05>(); }},
        {"fraWORKORDER", [] { return std::make_unique<frmRGTWO06>(); }},
    };
    for (const Case& c : cases) {
        // The window is never shown here, so the geometry checked is what construction alone gives
        // it.
        const std::unique_ptr<rt::ui::Form> w = c.make();
        auto* frame = w->findChild<QGroupBox*>(QString::fromLatin1(c.frame));
        ASSERT_NE(frame, nullptr) << w->name().toStdString();
        // geometry() is relative to a label's parent, so only direct children can be compared with
        // the frame's own rect.
        const QList<QLabel*> labels = frame->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
        // Without a minimum count, a frame with no labels would pass the loop below unchecked.
        EXPECT_GE(labels.size(), 10) << w->name().toStdString();
        // A frame 100 high has rows 0 to 99, leaving 1 to 98: a label at 80 may be 19 high, not
        // 20.
        const QRect inside = frame->rect().adjusted(1, 1, -1, -1);   // within its border
        for (QLabel* l : labels)
            EXPECT_TRUE(inside.contains(l->geometry()))
                << w->name().toStdString() << " " << l->objectName().toStdString() << " at " << l->geometry().y()
                << "+" << l->geometry().height() << " in " << inside.bottom();
    }
}

}   // namespace
