#include "repair/rostatus.h"

#include "platform/ui/seams.h"

namespace rt::repair {

bool statusLocksOrder(const QString& status)
{
    const QString s = status.trimmed();
    return s == QLatin1String("Uninvoiced") || s == QLatin1String("Closed") || s == QLatin1String("Voided");
}

bool refuseLockedStatus(const QString& status)
{
    if (!statusLocksOrder(status)) return false;
    rt::ui::MsgBox(QStringLiteral("This Repair Order Status Setting Does Not Allow Any Changes."), rt::ui::vbInformation,
                   QStringLiteral("Change Not Allowed"));
    return true;
}

}  // namespace rt::repair
