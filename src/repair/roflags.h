#pragma once
// The stored forms of a repair order's fields that its header window writes and other writers of
// RGTROLIST (the demo's orders) must write alike.

#include <QString>

namespace rt::repair {

// A tick of the order (LUBRICATE, CHANGEOIL, RETAINPARTS, DISCARDPARTS): "Yes" when ticked, "No "
// when not. The header window reads anything but a no as ticked, blanks and letter case aside
// ("No" and "NO " as another tool writes them are a no).
QString tickText(bool ticked);
bool tickedText(const QString& stored);

// SHORTINST: the instructions trimmed, padded with blanks and cut to exactly 50 characters.
QString shortInstructions(const QString& instructions);

}   // namespace rt::repair
