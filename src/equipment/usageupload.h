#pragma once
// Moving a user's temporary usage lines (ETLIST of "CVLUSER.mdb") into the job site's usage table
// (ETLIST of "CVLRGT.mdb"), and the drawing of a usage item number that every writer of new lines
// shares.
//
// Contract:
// - Each line moves on its own: it is added to the site table and removed from the temporary one
//   in one transaction over both databases, so a line is never in both tables nor in neither, and
//   an upload stopped part-way leaves exactly the lines not yet moved for the next one.
// - A line keeps its ETTAG unless the site table holds it already, judged again inside the line's
//   transaction; then a new number is drawn outside it and the line tried again. A line that gets
//   no number stays in the temporary table.
// - The routine asks and tells the user through the seams; it never throws. The caller (the usage
//   window) closes nothing of its own first and, unless the outcome is NotStarted, returns to the
//   site usage table afterwards.

#include <QString>

#include <cstdint>
#include <functional>

namespace rt::db {
class Database;
}

namespace rt::equipment {

// A new usage item number from the counter ETTAG of RGTTAGS in `dataPath`. While the counter gives
// 0 (after its own box) the user is asked "Could not Retreive New Tag. Try Again?"; 0 when the
// answer is No. No line is ever written with 0. With `site`, that file as the caller has it open,
// the number is drawn through it (qvGetNewTags), committed there on its own: a second session of
// the file would make the caller's session drop what it had read of the file at every number.
std::int32_t drawUsageTag(const QString& dataPath, const rt::db::Database* site = nullptr);

struct UploadOutcome {
    enum Kind {
        NotStarted,   // the temporary table was empty, or the user answered No: nothing changed
        Finished,     // every line was tried; `left` of them got no number and stay behind
        Failed        // stopped on an error (after its box); the lines not moved stay behind
    };
    Kind kind = NotStarted;
    std::int64_t total = 0;   // lines of the temporary table when the upload began
    std::int64_t moved = 0;
    std::int64_t left = 0;   // lines still in the temporary table afterwards
};

// The Upload command: "Nothing to Upload" for an empty temporary table, the question
// "Verify Upload", then each line in the table's own order. After each line moved `progress`
// gets the text "<count> of <total>" (for the window's mode label). Lines that stay behind are
// named in one box at the end.
UploadOutcome uploadTempUsage(const QString& dataPath, const QString& userPath,
                              const std::function<void(const QString& progress)>& progress = {});

}   // namespace rt::equipment
