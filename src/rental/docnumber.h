#pragma once
// The business numbers of the equipment module's documents: rental agreements (`RGTRANO`) and
// repair orders (`RGTRONO`) are numbered from the one row of `RGTCOUNTERS` in "CVLRGT.mdb".
//
// Contract:
// - peekDocNumber shows the number the counter would give now: the field's value, or 1 when the
//   table has no row or the field is empty or 0. Nothing is written or reserved; engine failures
//   reach the caller as rt::db::Error.
// - takeDocNumber reads and advances the counter in one locked edit of its row: the number is the
//   field's value n (an empty or 0 field, or a table with no row, which gains one, gives n = 1),
//   the field is left at n + 1, and the answer is the decimal digits of n with no blanks or
//   leading zeros. Two sessions never get the same number.
// - When another user holds the counter row, or anything else fails, nothing is given: the box
//   "Number Not Assigned" says why and that the user may save again, the counter keeps its value
//   and the answer is empty.

#include <QString>

namespace rt::rental {

enum class DocCounter { Agreement, RepairOrder };

[[nodiscard]] QString peekDocNumber(const QString& dataPath, DocCounter which);
[[nodiscard]] QString takeDocNumber(const QString& dataPath, DocCounter which);

}  // namespace rt::rental
