/*
 * Judges a lock from the status text alone; the yes/no answer, the refusal value and the shown
 * message all rest on statusLocksOrder(), so they cannot disagree.
 */
#include "repair/rostatus.h"

#include "platform/ui/seams.h"

namespace rt::repair {

bool statusLocksOrder(const QString& status)
{
    // Only outer blanks are dropped: " Closed " locks, while "closed" does not.
    const QString s = status.trimmed();
    return s == QLatin1String("Uninvoiced") || s == QLatin1String("Closed") || s == QLatin1String("Voided");
}

std::optional<rt::core::Refusal> lockedStatusRefusal(const QString& status)
{
    if (!statusLocksOrder(status)) return std::nullopt;
    return rt::core::Refusal{QStringLiteral("This Repair Order Status Setting Does Not Allow Any Changes."),
                             rt::ui::vbInformation, QStringLiteral("Change Not Allowed")};
}

bool refuseLockedStatus(const QString& status)
{
    return rt::core::refused(lockedStatusRefusal(status));
}

}   // namespace rt::repair
