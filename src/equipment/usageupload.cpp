/*
 * Moves usage lines from a user's temporary table to the site table one at a time, and draws the
 * item numbers that lines need when their own is taken. uploadTempUsage opens both tables in one
 * workspace, then for each line checks the number, draws another if necessary, and copies and
 * removes the line in one write. The check is made twice, before the write and inside it, and a
 * clash found inside sends the line round again. Every exit reports through UploadOutcome, whose
 * counts tell the caller what was moved and what stayed.
 */
#include "equipment/usageupload.h"

#include "core/qvfunctions.h"
#include "core/utilitywrite.h"
#include "platform/db/engine.h"
#include "platform/ui/seams.h"

namespace rt::equipment {

using rt::db::Recordset;
using rt::db::Value;
using namespace rt::ui;

namespace {

// What a line carries into the site table, after its ETTAG.
const char* const kCarried[] = {"EQTAG", "CONO", "JOBNO", "CREW", "COSTCODEA", "COSTCODEB",
                                "COSTCODEC", "CATCODE", "CATTAG", "SUBCAT", "SCTAG", "RATECODE",
                                "SHIFTCODE", "ET", "FDATE", "LDATE", "PETAG"};

// True when the site table holds a line with the number (0 counts as held: no line is written
// with it).
bool tagTaken(Recordset& site, std::int32_t tag)
{
    // Treating 0 as taken sends a line without a number down the same path as a clash: it gets a
    // new one before any write.
    if (tag == 0) return true;
    // The seek compares against the current index, so the caller must have set ETTAG on the site
    // table first.
    site.seek(QStringLiteral("="), {Value::longValue(tag)});
    return !site.noMatch();
}

rt::core::Refusal uploadFailure()
{
    return {QStringLiteral("ERROR DURING UPLOAD OF TEMP TABLE."), vbCritical, QStringLiteral("UPLOAD ERROR"), nullptr};
}

}   // namespace

std::int32_t drawUsageTag(const QString& dataPath, const rt::db::Database* site)
{
    for (;;) {
        // Without an open `site`, the counter is reached by path instead. Both ways yield 0 on
        // failure, which is what leads to the question below.
        const std::int32_t tag =
            site && site->isOpen()
                ? qvGetNewTags(*site, QStringLiteral("ETTAG"), 1, QStringLiteral("RGTTAGS"), 0)
                : qvGetNewTag(dataPath, QStringLiteral("ETTAG"), QStringLiteral("CVLRGT"), QStringLiteral("RGTTAGS"), 0);
        if (tag != 0) return tag;
        if (MsgBox(QStringLiteral("Could not Retreive New Tag. Try Again?"), vbYesNo | vbQuestion,
                   QStringLiteral("Tag Assignment Error")) != vbYes)
            return 0;
    }
}

UploadOutcome uploadTempUsage(const QString& dataPath, const QString& userPath,
                              const std::function<void(const QString&)>& progress)
{
    UploadOutcome out;
    rt::db::Workspace ws;
    try {
        ws = rt::db::Workspace::create(QStringLiteral("wksUPLOAD"));
        // Opened in the same workspace as the site table further down, since the transaction that
        // moves a line belongs to the workspace and must cover both tables.
        Recordset temp =
            ws.openDatabase(userPath + QStringLiteral("\\CVLUSER.mdb")).openRecordset(QStringLiteral("ETLIST"));
        out.total = temp.recordCount();
        if (out.total == 0) {
            MsgBox(QStringLiteral("Temporary Table is Empty."), vbInformation, QStringLiteral("Nothing to Upload"));
            ws.close();
            return out;
        }
        if (MsgBox(QStringLiteral("Upload Temp Table to Main Timecard Table?"), vbYesNo | vbQuestion,
                   QStringLiteral("Verify Upload")) != vbYes) {
            ws.close();
            return out;
        }
        // Set before the work starts and only ever lowered to Failed afterwards, so a line skipped
        // for want of a number still counts as a finished run.
        out.kind = UploadOutcome::Finished;
        Recordset site = ws.openDatabase(dataPath + QStringLiteral("\\CVLRGT.mdb")).openRecordset(QStringLiteral("ETLIST"));
        site.setIndex(QStringLiteral("ETTAG"));

        temp.moveFirst();
        while (!temp.eof()) {
            std::int32_t tag = qvNullCheck(temp[QStringLiteral("ETTAG")]).toLong();
            bool stored = false;
            for (;;) {
                // If 120 is held and 121 is drawn, 121 is not checked here but inside the write.
                // Should it be taken by then, the loop comes back to this line and draws again.
                if (tagTaken(site, tag)) tag = drawUsageTag(dataPath);
                if (tag == 0) break;
                const rt::core::WriteOutcome line = rt::core::runUtilityWrite(
                    ws, [](const rt::db::Error&) { return uploadFailure(); },
                    [&] {
                        // The number holds as the line lands: another user may have stored a line
                        // under it since; then a new one is drawn outside the transaction.
                        if (tagTaken(site, tag)) return false;
                        site.addNew();
                        site[QStringLiteral("ETTAG")].setValue(Value::longValue(tag));
                        for (const char* field : kCarried) {
                            const QString name = QString::fromLatin1(field);
                            site[name].setValue(temp[name].value());
                        }
                        site.update();
                        // Removal comes after the site row is stored and within the same
                        // transaction, so a failure in either step undoes both. The cursor stays
                        // on the removed row until moveNext below.
                        temp.remove();
                        return true;
                    },
                    {.flush = false, .edits = {&site}});
                // Canceled is the clash found inside the write: the same line is tried again, with
                // the temporary table's cursor unmoved.
                if (line == rt::core::WriteOutcome::Canceled) continue;
                if (line != rt::core::WriteOutcome::Done) {
                    out.kind = UploadOutcome::Failed;
                    break;
                }
                stored = true;
                break;
            }
            // Leaves the outer loop as well, so the first failed write ends the upload; lines
            // moved before it remain moved.
            if (out.kind == UploadOutcome::Failed) break;
            if (!stored) {
                ++out.left;
                temp.moveNext();
                continue;
            }
            ++out.moved;
            if (progress) progress(QStringLiteral("%1 of %2").arg(out.moved).arg(out.total));
            // Runs between two lines, when no write transaction is open, so events handled here
            // don't prolong one.
            rt::ui::doEvents();
            temp.moveNext();
        }
        ws.close();
    } catch (const rt::db::Error&) {
        // Also reached when opening a table fails, even before the user was asked anything. The
        // workspace is closed before the box appears, so nothing is held open while it waits.
        out.kind = UploadOutcome::Failed;
        if (ws.isOpen()) ws.close();
        uploadFailure().show();
    }
    // Replaces the running count, so that after a failure the lines never reached are included
    // too: 10 lines with 7 moved give 3.
    out.left = out.total - out.moved;
    if (out.kind == UploadOutcome::Finished && out.left > 0)
        MsgBox(QStringLiteral("%1 of %2 Lines could not be Uploaded: they had no new Item Number. They stay in "
                              "the Temporary Table for the next Upload.")
                   .arg(out.left)
                   .arg(out.total),
               vbExclamation, QStringLiteral("Upload Incomplete"));
    return out;
}

}   // namespace rt::equipment
