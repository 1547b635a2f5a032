#pragma once
// Inventory transactions that documents of this system post into the materials module's database
// "CVLBNW.mdb" (repair-order parts lines post document type "RO", item type "ROI"), and the
// recomputation of an item's quantities from all of its transactions, whatever module wrote them.
//
// Posting rules of the recomputation, per transaction (Q its QUANTITY; codes compared exactly):
//   "PI" sets AVAILABLE to Q and the other three to 0 (rows after it count from there);
//   "PO"/"RQI" ONORDER + Q; "PO"/"REC" AVAILABLE + Q, ONORDER - Q; "IA" AVAILABLE and
//   INVADJUSTMENTS + Q; "MT"/"MTD" AVAILABLE - Q; "MT"/"MTC" AVAILABLE + Q; "MR", "MI" AVAILABLE - Q;
//   "RO" AVAILABLE - Q, ISSUED + Q. Any other code stops with "Invalid Document Type: ",
//   "Invalid PO Item Type: " or "Invalid M/T Item Type: " and the code.
//
// cvlInvTransUpdate and cvlInvTransDelete open "CVLBNW.mdb" in the job-site folder for one call
// and make each call's postings and recomputations one transaction: either every change is stored
// or, after any failure, both tables stay as they were. A failure is shown in a box (after the
// transaction is rolled back) and answered False; callers then leave their own line unwritten.

#include "platform/db/engine.h"

#include <QString>

#include <cstdint>
#include <functional>

// Posts the transaction of one document line: adds it, changes it, moves it from the item
// `oldItem` to `newItem`, or removes it (newItem 0), then recomputes the items concerned (the old
// one first). A line without any item (both 0) is True at once.
[[nodiscard]] bool cvlInvTransUpdate(const QString& folder, std::int32_t ilcTag, const QString& docType,
                                     std::int32_t docTag, const QString& itemType, std::int32_t itemTag,
                                     std::int32_t newItem, std::int32_t oldItem, const QString& displayDate,
                                     const QString& sortDate, float quantity);

// Removes the transaction of one document line (a missing one is no failure) and recomputes the
// item. Item 0 is True at once. `ilcTag` is accepted and not read.
[[nodiscard]] bool cvlInvTransDelete(const QString& folder, std::int32_t ilcTag, const QString& docType,
                                     std::int32_t docTag, const QString& itemType, std::int32_t itemTag,
                                     std::int32_t item);

// One piece of work in "CVLBNW.mdb" of the folder: the file probed (missing: the box "Cannot Find
// the Database File: " titled `title`, and False), the database and `alsoOpen` (a path, or
// nothing) opened in one workspace of its own, and `work` run in one transaction of it. `work`
// answers the empty text to commit, or a text shown under `title` after everything is rolled back.
// An engine failure is rolled back and shown in the processing-error box under `place`.
using BinwellWork = std::function<QString(rt::db::Recordset& inventory, rt::db::Recordset& invtrans,
                                          rt::db::Database& bnw, rt::db::Database& other)>;
[[nodiscard]] bool cvlInBinwell(const QString& folder, const QString& title, const QString& place,
                                const BinwellWork& work, const QString& alsoOpen = QString());

// The work of the two calls above inside the caller's transaction, on the caller's recordsets of
// "CVLBNW.mdb", so that a document line and its posting commit as one: answers the empty text, or
// the text to show (the caller then rolls back and shows it). Engine failures reach the caller.
QString cvlInvTransPost(rt::db::Recordset& inventory, rt::db::Recordset& invtrans, std::int32_t ilcTag,
                        const QString& docType, std::int32_t docTag, const QString& itemType, std::int32_t itemTag,
                        std::int32_t newItem, std::int32_t oldItem, const QString& displayDate,
                        const QString& sortDate, float quantity);
QString cvlInvTransRemove(rt::db::Recordset& inventory, rt::db::Recordset& invtrans, const QString& docType,
                          std::int32_t docTag, const QString& itemType, std::int32_t itemTag, std::int32_t item);

// Recomputes AVAILABLE, ONORDER, ISSUED and INVADJUSTMENTS of the item from its transactions and
// writes them. Answers the empty text, or the error text (the item left unwritten) for an invalid
// code or an item missing from INVENTORY. Sets the indexes of both recordsets and moves their rows;
// lets the window system work after each transaction. Engine failures reach the caller.
QString cvlInvTotalsUpdate(rt::db::Recordset& inventory, rt::db::Recordset& invtrans, std::int32_t item);
