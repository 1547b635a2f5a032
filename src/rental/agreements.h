#pragma once
// Stored rental agreements: the operations on a header and its lines that several windows share.
//
// Contract:
// - `rgt` is the job site's open "CVLRGT.mdb" in workspace `ws`; agreements are named by their
//   tag (`RGTRATAG`). Engine failures reach the caller as rt::db::Error.
// - writeAgreementTotal sums the `AMOUNT` of the agreement's lines (unrounded) into the header's
//   `TOTAL` and answers the sum; no lines give 0. A missing header is left alone (the sum is still
//   answered).
// - deleteAgreementLines removes every line of the agreement, inside the caller's transaction that
//   removes its header (the header window's delete).

#include "platform/db/engine.h"

#include <cstdint>

namespace rt::rental {

double writeAgreementTotal(rt::db::Database& rgt, std::int32_t raTag);

void deleteAgreementLines(rt::db::Database& rgt, std::int32_t raTag);

}   // namespace rt::rental
