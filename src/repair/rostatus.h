#pragma once
// The status lock of a repair order: an order that is "Uninvoiced", "Closed" or "Voided" takes no
// Add, Edit or Delete, of itself or of its lines.

#include "core/refusal.h"

#include <QString>

#include <optional>

namespace rt::repair {

// Whether an order of `status` (blanks around it do not count) takes no changes.
bool statusLocksOrder(const QString& status);

// The same, after telling the user so when it does ("Change Not Allowed"); the caller gives the
// focus back to its list.
bool refuseLockedStatus(const QString& status);
// Its box as a refusal, for a check that holds inside a write; none when `status` takes changes.
std::optional<rt::core::Refusal> lockedStatusRefusal(const QString& status);

}   // namespace rt::repair
