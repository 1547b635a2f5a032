#pragma once
// The status lock of a repair order: an order that is "Uninvoiced", "Closed" or "Voided" takes no
// Add, Edit or Delete, of itself or of its lines.

#include <QString>

namespace rt::repair {

// Whether an order of `status` (blanks around it do not count) takes no changes.
bool statusLocksOrder(const QString& status);

// The same, after telling the user so when it does ("Change Not Allowed"); the caller gives the
// focus back to its list.
bool refuseLockedStatus(const QString& status);

}  // namespace rt::repair
