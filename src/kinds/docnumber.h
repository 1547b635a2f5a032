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
// - saveNewDocument is the first save of a new document, all or nothing: see there.

#include "platform/db/engine.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>

namespace rt::kinds {

enum class DocCounter { Agreement,
                        RepairOrder };

[[nodiscard]] QString peekDocNumber(const QString& dataPath, DocCounter which);
[[nodiscard]] QString takeDocNumber(const QString& dataPath, DocCounter which);

// What a new document is given at its first save: its number (as takeDocNumber gives it) and its
// tag.
struct NewDocument {
    QString number;
    std::int32_t tag = 0;
};

// The first save of a new document, in one transaction of the workspace of `db` (the window's own
// "CVLRGT.mdb"): the counter gives the number (as takeDocNumber), the tag counter `tagField` of
// `RGTTAGS` the tag, and `write` adds the document's row with them. All of it is committed or
// none: a save that fails leaves both counters as they were, so the next save draws the same
// number unless another user took it meanwhile.
// - Committed: when the number differs from `shown` (the number the window showed, from
//   peekDocNumber), an information box says why and which number the document was saved as.
//   Answers what was given.
// - Counter held by another user (or any failure of the number): the box "Number Not Assigned",
//   as takeDocNumber; no tag: the box "Error: qvGetNewTag", then "Cannot Update" saying that
//   nothing was saved. Answers nothing.
// - `write` failed: its error is rethrown after the rollback, for the window's own failure box;
//   every recordset of `recordsets` with an edit left open has it cancelled.
// No box is shown while the transaction is open.
[[nodiscard]] std::optional<NewDocument> saveNewDocument(const rt::db::Database& db, DocCounter which,
                                                         const QString& shown, const QString& tagField,
                                                         const std::function<void(const NewDocument&)>& write,
                                                         std::initializer_list<rt::db::Recordset*> recordsets = {});

}   // namespace rt::kinds
