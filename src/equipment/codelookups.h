#pragma once
// Small questions that usage entry, the reports and the cost-code filter windows ask again and
// again: a cost code's description, a group letter's caption, the period ending of a date, whether
// a line's cost codes lie in a cost-code filter tree, and whether a cost code is non-reimbursable.
//
// None opens a database: the caller passes table recordsets of "MAIN.mdb" that it keeps owning.
// A routine that seeks sets the recordset's index and moves its current row. Job numbers and
// codes are passed as stored (formatted to their width); nothing here formats them.
// cvlFindCCDESC, cvlFindPETAG and cvlIsItInUDS let engine failures reach the caller as
// rt::db::Error; cvlIsItNonReimbursable shows them in its own box and answers False.

#include "platform/db/engine.h"

#include <QString>

#include <cstdint>

// The description of a cost code of group "A", "B" or "C" (exactly so) in its list (CCALIST,
// CCBLIST, CCCLIST): 30 blanks for a blank code (no seek), 30 "?" when the list lacks it. Another
// group letter shows "Invalid Identifier" and answers 30 blanks.
QString cvlFindCCDESC(rt::db::Recordset& ccList, const QString& group, std::int16_t cono, const QString& jobNo,
                      const QString& costCode);

// The caption of a group letter: "(none)" for " ", the caption of "A", "B" or "C", else
// "?????????".
QString cvlCCGroupLabel(const QString& group, const QString& captionA, const QString& captionB,
                        const QString& captionC);

// The PETAG of the first period ending on the date or one of the six days after it. Not found
// (also an invalid date, or a tag of 0): "Cannot Find P/E" and 0. Sets `pelist` to index PELIST.
std::int16_t cvlFindPETAG(const QString& date, rt::db::Recordset& pelist);
// Its box for a date without a period ending, for a caller that sought the period quietly
// (cvlPeriodOfDate) inside a write.
void cvlShowNoPETAG(const QString& date);

// True when a line with cost codes A, B and C lies in the tree of filter `udsTag`, whose levels
// 1 to 3 take the codes of groups `group1` to `group3` ("A", "B", "C" or blank for no level). The
// tree is followed strictly downwards; a blank code on a used level is outside.
bool cvlIsItInUDS(rt::db::Recordset& level1, rt::db::Recordset& level2, rt::db::Recordset& level3,
                  std::int32_t udsTag, const QString& group1, const QString& group2, const QString& group3,
                  const QString& costCodeA, const QString& costCodeB, const QString& costCodeC);

// NONREIM of the cost code in its group's list (the group letter in either case); False for a
// blank code (no seek) and for a code the list lacks. An invalid group letter or a failure shows
// "Error: cvlIsItNonReimbursable" and answers False.
bool cvlIsItNonReimbursable(const QString& group, rt::db::Recordset& ccList, std::int16_t cono, const QString& jobNo,
                            const QString& costCode);
