#pragma once
// Stored rental agreements: the operations on a header and its lines that several windows share.
//
// Contract:
// - `rgt` is the job site's open "CVLRGT.mdb" in workspace `ws`; agreements are named by their
//   tag (`RGTRATAG`). Engine failures reach the caller as rt::db::Error.
// - writeAgreementTotal sums the `AMOUNT` of the agreement's lines (unrounded) into the header's
//   `TOTAL` and answers the sum; no lines give 0. A missing header is left alone (the sum is still
//   answered).
// - deleteAgreement removes the header and every line of the agreement in one transaction: after
//   a failure both are as they were. It answers false when no header carries the tag.

#include "platform/db/engine.h"

#include <cstdint>

namespace rt::rental {

double writeAgreementTotal(rt::db::Database& rgt, std::int32_t raTag);

bool deleteAgreement(rt::db::Workspace& ws, rt::db::Database& rgt, std::int32_t raTag);

}  // namespace rt::rental
