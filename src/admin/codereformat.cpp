/*
 * Rewrites the category and cost codes stored in a job site's databases into their set column
 * formats. A window's Begin runs Reformat, which hands each database to RewriteDatabase in two
 * phases: a plan walks the tables with PlanPass and records in Pass objects which row takes which
 * format, then WritePasses applies them in one utility write. WriteRows first judges whether what
 * the plan relied on still stands, and refuses the database if it does not. CodeReformatWindow
 * holds this shared course, while its two subclasses supply the tables, the formats and the
 * checks. Cancel works through bolRunning, which Yield reports between rows.
 */
#include "admin/codereformat.h"

#include "admin/utilitylog.h"
#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "core/utilitywrite.h"
#include "platform/ui/seams.h"
#include "platform/ui/yieldhold.h"

#include <QSet>

using namespace rt::ui;
using rt::db::Error;
using rt::db::Recordset;
using rt::db::Value;

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// A code or a job read for the plan or the write: one that does not read fails the database's
// run rather than be planned or written as blanks.
QString text(Recordset& rs, const QString& field)
{
    return qvNullValue(rs[field]).toString();
}

}   // namespace

// ---- the shared window ---------------------------------------------------------------------------

CodeReformatWindow::CodeReformatWindow(const QString& name, const QString& caption, const QString& notice)
    : Form(name), notice_(notice)
{
    setCaption(caption);
    setClientSize(7320, 3840);
    lblNotice = addLabel(QStringLiteral("lblNotice"), {240, 120, 6840, 1560});
    lblNotice->setWordWrap(true);
    fraNOWPRO = addFrame(QStringLiteral("fraNOWPRO"), {240, 1740, 6840, 1380}, QStringLiteral("Now Processing"));
    addLabel(QStringLiteral("lblHDBName"), {120, 300, 1440, 255}, QStringLiteral("Database:"), fraNOWPRO);
    lblDBName = addLabel(QStringLiteral("lblDBName"), {1620, 300, 5040, 255}, QString(), fraNOWPRO);
    addLabel(QStringLiteral("lblHTable"), {120, 630, 1440, 255}, QStringLiteral("Table:"), fraNOWPRO);
    lblTableDesc = addLabel(QStringLiteral("lblTableDesc"), {1620, 630, 5040, 255}, QString(), fraNOWPRO);
    addLabel(QStringLiteral("lblHRecord"), {120, 960, 1440, 255}, QStringLiteral("Record Number:"), fraNOWPRO);
    lblCurrentRecord = addLabel(QStringLiteral("lblCurrentRecord"), {1620, 960, 1500, 255}, QString(), fraNOWPRO);
    addLabel(QStringLiteral("lblHOf"), {3180, 960, 360, 255}, QStringLiteral(" of "), fraNOWPRO);
    lblRecordCount = addLabel(QStringLiteral("lblRecordCount"), {3600, 960, 1500, 255}, QString(), fraNOWPRO);
    cmdBegin = addButton(QStringLiteral("cmdBegin"), {4680, 3300, 1140, 375}, QStringLiteral("&Begin"));
    cmdExit = addButton(QStringLiteral("cmdExit"), {5940, 3300, 1140, 375}, QStringLiteral("E&xit"));
    setCancelButton(cmdExit);
    setExitButton(cmdExit);
    connect(cmdBegin, &QPushButton::clicked, this, &CodeReformatWindow::cmdBegin_Click);
    connect(cmdExit, &QPushButton::clicked, this, &CodeReformatWindow::cmdExit_Click);
}

void CodeReformatWindow::Form_Load()
{
    lblNotice->setCaption(notice_);
    bolRunning = false;
    fraNOWPRO->setVisible(false);
}

void CodeReformatWindow::Form_QueryUnload(int& cancel, int unloadMode)
{
    (void)unloadMode;
    // Only bolBusy counts here: after a cancel bolRunning is already false while the walk is still
    // unwinding, and the window must outlive it.
    RefuseCloseWhileRunning(bolBusy, cancel);
}

// During a run the button is captioned Cancel and only clears the flag. The run stops at its next
// look at bolRunning, and a further click once it has ended closes the window.
void CodeReformatWindow::cmdExit_Click()
{
    if (bolBusy)
        bolRunning = false;
    else
        unload();
}

void CodeReformatWindow::cmdBegin_Click()
{
    // Yield lets events through during a run, so a second Begin could otherwise start a run inside
    // the first.
    if (bolBusy) return;
    cmdExit->setCaption(QStringLiteral("&Cancel"));
    // The two flags part on a cancel: bolRunning drops at once to ask for the stop, bolBusy stays
    // set until Reformat has returned.
    bolBusy = bolRunning = true;
    // Reset for each run, since NothingChanged words its message by what this run has written so
    // far.
    rewritten_ = false;
    cmdBegin->setVisible(false);
    fraNOWPRO->setVisible(true);
    // The second test counts a run as incomplete when it was stopped, even if Reformat itself came
    // back true.
    const bool finished = Reformat() && bolRunning;
    if (finished) {
        lblDBName->setCaption(QStringLiteral("Finished"));
        for (Label* l : {lblTableDesc, lblCurrentRecord, lblRecordCount}) l->setCaption(QStringLiteral(" "));
    } else {
        MsgBox(IncompleteText(), vbOKOnly | vbCritical, QStringLiteral("Process Incomplete"));
    }
    cmdExit->setCaption(QStringLiteral("E&xit"));
    bolBusy = bolRunning = false;
}

// Handles waiting events, a click on Cancel among them, and then tells whether to go on. A caller
// that gets false must leave its loop and pass the false up.
bool CodeReformatWindow::Yield()
{
    doEvents();
    return bolRunning;
}

void CodeReformatWindow::ShowTable(const QString& description, std::int64_t count)
{
    lblTableDesc->setCaption(description);
    if (count > 0) lblRecordCount->setCaption(QString::number(count));
    // Painted at once, because the walk does not return to the event loop until its next Yield.
    lblTableDesc->repaint();
}

void CodeReformatWindow::ShowRecord(std::int64_t counter)
{
    lblCurrentRecord->setCaption(QString::number(counter));
    lblCurrentRecord->repaint();
}

// Walks one table without changing it and sorts its rows into the pass: formatOf gives an index
// into pass.formats, or a negative number for a row to leave alone. False means that the run was
// stopped, and the plan must then not be written.
bool CodeReformatWindow::PlanPass(rt::db::Database& db, Pass& pass, const std::function<int(Recordset&)>& formatOf)
{
    Recordset rs = db.openRecordset(pass.table);
    const std::int64_t count = rs.recordCount();
    ShowTable(pass.description, count);
    // An empty table is a finished pass with no rows, and there is no first row to move to.
    if (count == 0) return true;
    // An empty index name leaves the table in the order in which it opens.
    if (!pass.index.isEmpty()) rs.setIndex(pass.index);
    rs.moveFirst();
    std::int64_t counter = 1;
    while (!rs.eof()) {
        ShowRecord(counter++);
        const int format = formatOf(rs);
        // formatOf may have asked the user something and the answer may have stopped the run, so
        // this is tested before the row is recorded.
        if (!bolRunning) return false;
        // bookmarks and formatOf grow together: entry i of one belongs to entry i of the other,
        // and WriteRows reads them by the same i.
        if (format >= 0) {
            pass.bookmarks << rs.bookmark();
            pass.formatOf << format;
        } else {
            // Kept so that the write can look at these rows again, and can tell them from rows
            // added after the plan.
            pass.passedOver << rs.bookmark();
        }
        rs.moveNext();
        if (!Yield()) return false;
    }
    return true;
}

// By default a plan relies on nothing outside its own rows, so there is nothing to refuse. The
// cost code window overrides this to compare the job settings.
std::optional<rt::core::Refusal> CodeReformatWindow::ChangedSincePlan(rt::db::Workspace&, rt::db::Database&,
                                                                      const QString&)
{
    return std::nullopt;
}

// Tells whether the row holds at least one code that the formats would change. It formats with the
// same call as WriteRows, so a row already rewritten compares equal. fields and formats run in
// parallel, so formats needs an entry for each field.
bool CodeReformatWindow::Unformatted(Recordset& rs, const QStringList& fields, const QList<Format>& formats)
{
    for (qsizetype f = 0; f < fields.size(); ++f) {
        const QString stored = text(rs, fields[f]);
        const QString formatted = qvFormatColumn(stored, formats[f].type, formats[f].size, false);
        // A blank code stays blank whether stored empty or padded.
        if (formatted != stored && !(formatted.trimmed().isEmpty() && stored.trimmed().isEmpty())) return true;
    }
    return false;
}

// An empty check makes WriteRows take each planned row that still exists as it is, and skip the
// search for left and added rows.
CodeReformatWindow::RowCheck CodeReformatWindow::RowCheckOf(rt::db::Database&, const QString&, const Pass&)
{
    return {};
}

QString CodeReformatWindow::RunAgainText() const
{
    return QStringLiteral("Run this utility again to reformat") + kCrLf + QStringLiteral("the codes as they stand.");
}

QString CodeReformatWindow::RefusalTitle() const
{
    return QStringLiteral("Cannot Reformat Codes");
}

// Builds the message for a run given up because of other users' changes: the header, the items
// listed, a blank line, then what was left unchanged and the advice to run again.
rt::core::Refusal CodeReformatWindow::RunRefusal(const QString& header, const QStringList& items,
                                                 const QString& file) const
{
    QStringList lines{header};
    lines << rt::core::listedLines(items) << QString() << NothingChanged(file) + QStringLiteral(" ") + RunAgainText();
    return rt::core::Refusal{lines.join(kCrLf), vbCritical, RefusalTitle(), {}};
}

rt::core::Refusal CodeReformatWindow::RunFailure(const QString& file, const Error& e) const
{
    const QStringList lines{QStringLiteral("The codes of ") + file + QStringLiteral(" could not be reformatted:"),
                            e.description, QString(), NothingChanged(file)};
    return rt::core::Refusal{lines.join(kCrLf), vbCritical, RefusalTitle(), {}};
}

// Databases are written one after another, so an earlier one may already be done. If MAIN.mdb was
// written and CVLBNW.mdb is then refused, the text speaks only for CVLBNW.mdb; with none written
// yet it can say that nothing at all has changed.
QString CodeReformatWindow::NothingChanged(const QString& file) const
{
    return rewritten_ ? QStringLiteral("Nothing in ") + file + QStringLiteral(" was changed.")
                      : QStringLiteral("Nothing has been changed.");
}

bool CodeReformatWindow::WritePasses(rt::db::Workspace& ws, rt::db::Database& db, const QString& file,
                                     QList<Pass>& passes)
{
    // Cancel is served between rows; the hold keeps every other control still meanwhile.
    YieldHold hold(*this, cmdExit);
    const auto failure = [&](const Error& e) { return RunFailure(file, e); };
    // Each outcome but Done counts as not written, which ends the run for the databases that would
    // follow.
    return rt::core::runUtilityWrite(ws, failure, [&] { return WriteRows(ws, db, file, passes); }) ==
           rt::core::WriteOutcome::Done;
}

// Runs inside the write of WritePasses. It returns false only when the user cancels; changes by
// other users are gathered over all passes and thrown as one refusal at the end, so that the user
// sees the whole list.
bool CodeReformatWindow::WriteRows(rt::db::Workspace& ws, rt::db::Database& db, const QString& file,
                                   QList<Pass>& passes)
{
    // Judged under the write's own locks: what is read here stays as read until the commit.
    rt::core::holdOrRefuse(ChangedSincePlan(ws, db, file));
    // Rows that no longer stand as planned; once there is one, the rest are only judged.
    QStringList changed;
    for (Pass& pass : passes) {
        Recordset rs = db.openRecordset(pass.table);
        ShowTable(pass.description, pass.bookmarks.size());
        // Made anew for each pass. The check may keep a reference to the pass, so it must not be
        // used beyond this turn of the loop.
        const RowCheck check = RowCheckOf(db, file, pass);
        const auto row = [&](qsizetype n) {
            return pass.description + QStringLiteral(" record ") + QString::number(n) + QStringLiteral(": ");
        };
        // Positions rs on a row of the pass; false when it is gone.
        const auto seek = [&](const QString& bookmark) {
            try {
                rs.setBookmark(bookmark);
                return true;
            } catch (const Error& e) {
                // Only a row that is gone may be reported as deleted. Other errors go on up, so
                // that a failed read is not mistaken for another user's deletion.
                if (!rt::db::rowGone(e)) throw;
                return false;
            }
        };
        // Whether the row in hand stands as the plan left it (a row judged otherwise is listed).
        const auto judged = [&](qsizetype n, int format) {
            if (!check) return true;
            const std::optional<QString> why = check(rs, format);
            // The text returned is the reason that the row no longer fits the plan, listed with
            // the pass and record number, as in "Work Orders record 12: " and the reason.
            if (why) changed << row(n) + *why;
            return !why;
        };
        std::int64_t present = 0;   // the pass's rows still there
        for (qsizetype i = 0; i < pass.bookmarks.size(); ++i) {
            ShowRecord(i + 1);
            if (!seek(pass.bookmarks[i])) {
                changed << row(i + 1) + QStringLiteral("deleted");
                continue;
            }
            ++present;
            // The order matters: judged runs first, so a row is still checked and listed after an
            // earlier one has failed, while the second test keeps it from being edited.
            if (!judged(i + 1, pass.formatOf[i]) || !changed.isEmpty()) continue;
            // The row's format number picks one list of formats, with one entry for each of the
            // pass's fields in the same order.
            const QList<Format>& formats = pass.formats[pass.formatOf[i]];
            rs.edit();
            for (qsizetype f = 0; f < pass.fields.size(); ++f) {
                const Format& format = formats[f];
                // The text is read again from the row, not taken from the plan, so a code edited
                // in the meantime is formatted as it now stands.
                rs[pass.fields[f]].setValue(
                    Value(qvFormatColumn(text(rs, pass.fields[f]), format.type, format.size, false)));
            }
            rs.update();
            if (!Yield()) return false;
        }
        if (check) {
            // The rows the plan leaves, and any added since (the count tells), as they stand now:
            // none may be left in its old form where the run rewrites.
            qsizetype n = pass.bookmarks.size();
            for (const QString& bookmark : pass.passedOver) {
                // A row the plan left alone and that has since been deleted has nothing to
                // reformat, so it is neither listed nor counted.
                if (!seek(bookmark)) continue;
                ++present;
                // Numbering goes on after the planned rows: with 10 of them, the first left row
                // still there is record 11.
                ShowRecord(++n);
                judged(n, kLeftAsIs);
            }
            // present counts only rows found again, so a deletion cannot hide an addition. With 10
            // planned and 3 left rows, one of them deleted, present is 12; a count of 13 then
            // means one new row, and only then is the table walked.
            if (rs.recordCount() > present) {
                QSet<QString> known(pass.bookmarks.cbegin(), pass.bookmarks.cend());
                known.unite(QSet<QString>(pass.passedOver.cbegin(), pass.passedOver.cend()));
                for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
                    if (known.contains(rs.bookmark())) continue;
                    ShowRecord(++n);
                    judged(n, kAddedSincePlan);
                    if (!Yield()) return false;
                }
            }
        }
        rs.close();
    }
    // Thrown instead of returned as false, since false already stands for a cancel, and the
    // refusal carries the list to show.
    if (!changed.isEmpty())
        throw rt::core::Refused{
            RunRefusal(QStringLiteral("Another user changed these records during the run:"), changed, file)};
    return true;
}

// Plans and writes one database in a workspace of its own. True means that its passes were
// written; a cancel, a refusal or an error gives false.
bool CodeReformatWindow::RewriteDatabase(const QString& file,
                                         const std::function<bool(rt::db::Database&, QList<Pass>&)>& plan)
{
    rt::db::Workspace ws;
    try {
        ws = rt::db::Workspace::create(QStringLiteral("wksTEMP"));
        rt::db::Database db = ws.openDatabase(strDATAPATH + QStringLiteral("\\") + file);
        QList<Pass> passes;
        // The plan runs before the write begins, so its questions to the user are not asked inside
        // the write. A plan that returns false skips the write altogether.
        const bool written = plan(db, passes) && WritePasses(ws, db, file, passes);
        ws.close();
        // Stays true once one database has been written, whatever happens to later ones.
        rewritten_ = rewritten_ || written;
        return written;
    } catch (const Error& e) {
        // Closing may fail as well after an error. That second error is dropped so that the first,
        // which tells the cause, is the one shown.
        try {
            ws.close();
        } catch (const Error&) {
        }
        RunFailure(file, e).show();
        return false;
    }
}

// ---- cost codes ----------------------------------------------------------------------------------

frmUtilCCR::frmUtilCCR()
    : CodeReformatWindow(
          QStringLiteral("frmUtilCCR"), QStringLiteral("Reformat Cost Codes for Job Site: "),
          QStringLiteral("This utility will reformat cost codes in all applicable databases "
                         "and tables to match the cost code settings you have set for each "
                         "job number. ") +
              kCrLf + kCrLf +
              QStringLiteral("Run this utility whenever you change cost code settings "
                             "for a job number and you know information has already been posted "
                             "to that job number.") +
              kCrLf + kCrLf +
              QStringLiteral("WARNING: If you have changed a cost code type from CHARACTER "
                             "to NUMBER all cost codes that are not made up of digits only will be BLANK."))
{
}

QString frmUtilCCR::IncompleteText() const
{
    return QStringLiteral("Process has been interrupted. ") + kCrLf +
           QStringLiteral("Not all cost codes have been reformatted.");
}

namespace {

const QString kCostCodeMaster = QStringLiteral("MAIN.mdb");

// The pair a formats entry was taken from, exactly as the row and JOBLIST hold it.
QString jobKey(std::int16_t cono, const QString& jobno)
{
    return QString::number(cono) + QLatin1Char('/') + jobno;
}

}   // namespace

// The pair as shown to the user, trimmed. Comparisons use jobKey or the raw values instead,
// because trimming could make two different job numbers look alike.
QString frmUtilCCR::PairText(std::int16_t cono, const QString& jobno)
{
    return qvFormatNumber(Value::integer(cono), QStringLiteral("##")).trimmed() + QStringLiteral("/") +
           qvFormatNumber(Value(jobno), QStringLiteral("####")).trimmed();
}

// Looks up one job by company and job number. The caller must have set the JOBLIST index on
// joblist. When the job is missing, found stays unset and groups stays empty, so callers test
// found before they use the groups.
frmUtilCCR::JobSettings frmUtilCCR::ReadJobSettings(Recordset& joblist, std::int16_t cono, const QString& jobno)
{
    JobSettings settings;
    joblist.seek(QStringLiteral("="), {Value::integer(cono), jobno});
    if (joblist.noMatch()) return settings;
    settings.found = true;
    for (const char* group : {"A", "B", "C"})
        settings.groups << Format{text(joblist, QStringLiteral("CCTYPE") + QLatin1String(group)),
                                  qvNullValue(joblist[QStringLiteral("CCSIZE") + QLatin1String(group)]).toInteger()};
    return settings;
}

// Gives the index in pass.formats for a job's rows, or -1 when the job is not in the job list. It
// also notes in planned_ what was read, including that a job was missing, for ChangedSincePlan to
// compare later.
int frmUtilCCR::GetJobCostCodeSettings(std::int16_t cono, const QString& jobno, const QString& place, Pass& pass)
{
    const JobSettings settings = ReadJobSettings(rsJOBLIST, cono, jobno);
    const auto key = qMakePair(cono, jobno);
    // A pair may be looked up many times in one plan. If one table was planned with size 4 and a
    // later one with size 5, steady turns false and stays false, so the write is refused even if
    // the setting has since gone back.
    if (planned_.contains(key))
        planned_[key].steady = planned_[key].steady && planned_[key].settings == settings;
    else
        planned_.insert(key, {settings, true});
    if (!settings.found) {
        if (bolNotify) {
            const QString prompt = QStringLiteral("Cannot Find Company/Job Number Pair: ") + PairText(cono, jobno) +
                                   kCrLf + QStringLiteral("Found in: ") + place + kCrLf +
                                   QStringLiteral("Continue Processing?");
            // No to the first question stops the run. Yes leads to the second, where No only
            // silences the message: later pairs without a job are still left as they are.
            if (MsgBox(prompt, vbYesNo | vbCritical, QStringLiteral("Invalid Company/Job Pair Found.")) == vbNo) {
                StopRun();
            } else if (MsgBox(QStringLiteral("Continue to Display this Error Message?"), vbYesNo | vbQuestion,
                              QStringLiteral("Notify Again?")) == vbNo) {
                bolNotify = false;
            }
        }
        // Without group settings the codes would be blanked: the pair's rows stay as they are.
        return -1;
    }
    pass.formats << FormatsOf(settings, pass.fields);
    // formatsBy stays in step with formats, so that RowCheckOf can tell from a row's format number
    // which job it was planned for.
    pass.formatsBy << jobKey(cono, jobno);
    return int(pass.formats.size() - 1);
}

QList<CodeReformatWindow::Format> frmUtilCCR::FormatsOf(const JobSettings& settings, const QStringList& fields)
{
    QList<Format> formats;
    // The column's last letter picks the group: COSTCODEB gives 'B' - 'A' = 1, the second entry.
    // The settings must therefore be of a job that was found, and the field names must end in A, B
    // or C.
    for (const QString& field : fields) formats << settings.groups[field.right(1).at(0).unicode() - u'A'];
    return formats;
}

// Reads each planned pair again under the write and refuses if one differs. It also sets
// writeMaster_, which RowCheckOf needs, so it has to run before the row checks are made, as
// WriteRows does.
std::optional<rt::core::Refusal> frmUtilCCR::ChangedSincePlan(rt::db::Workspace& ws, rt::db::Database& db,
                                                              const QString& file)
{
    // The other databases read the master's job list through this write's workspace too.
    writeMaster_ =
        file == kCostCodeMaster ? db : ws.openDatabase(strDATAPATH + QStringLiteral("\\") + kCostCodeMaster);
    Recordset joblist = writeMaster_.openRecordset(QStringLiteral("JOBLIST"));
    joblist.setIndex(QStringLiteral("JOBLIST"));
    QStringList changes;
    for (auto it = planned_.cbegin(); it != planned_.cend(); ++it) {
        const JobSettings now = ReadJobSettings(joblist, it.key().first, it.key().second);
        if (it->steady && now == it->settings) continue;
        // The same found state on both sides means that the settings differ, or did during the
        // plan. Otherwise the job has appeared or gone since it was planned.
        const QString what = now.found == it->settings.found ? QStringLiteral("cost code settings changed")
                             : now.found                     ? QStringLiteral("job added")
                                                             : QStringLiteral("job deleted");
        changes << PairText(it.key().first, it.key().second) + QStringLiteral(": ") + what;
    }
    joblist.close();
    if (changes.isEmpty()) return std::nullopt;
    return RunRefusal(QStringLiteral("Another user changed these Company/Job Number Pairs during the run:"), changes,
                      file);
}

QString frmUtilCCR::RunAgainText() const
{
    return QStringLiteral("Run this utility again to reformat") + kCrLf +
           QStringLiteral("the cost codes by their jobs' settings as they stand.");
}

QString frmUtilCCR::RefusalTitle() const
{
    return QStringLiteral("Cannot Reformat Cost Codes");
}

// Returns a function that finds the job of the row in hand. Without owners the row's own CONO and
// JOBNO name it; with owners the job is read from a parent row. No value means that the row
// belongs to no job.
frmUtilCCR::JobOfRow frmUtilCCR::JobReader(rt::db::Database& db, const QList<Owner>& owners)
{
    if (owners.isEmpty())
        return [](Recordset& rs) -> std::optional<QPair<std::int16_t, QString>> {
            return qMakePair(std::int16_t(qvNullValue(rs[QStringLiteral("CONO")]).toInteger()),
                             text(rs, QStringLiteral("JOBNO")));
        };
    struct Open {
        QString tag;
        Recordset rs;
    };
    // The parents are opened once and kept by the returned function, so each row costs a seek and
    // not a new opening.
    QList<Open> parents;
    for (const Owner& o : owners) {
        Recordset rs = db.openRecordset(o.table);
        rs.setIndex(o.index);
        parents.append({o.tag, rs});
    }
    return [parents](Recordset& rs) mutable -> std::optional<QPair<std::int16_t, QString>> {
        // The row belongs to the job of its first parent named by a tag, else to none.
        for (Open& p : parents) {
            const std::int32_t tag = qvNullValue(rs[p.tag]).toLong();
            if (tag == 0) continue;
            p.rs.seek(QStringLiteral("="), {Value::longValue(tag)});
            // A tag that leads nowhere ends the search. A line with REQTAG 0 and POTAG 57 is
            // looked up in POLIST, but one with REQTAG 12 and no such requisition has no job,
            // whatever its POTAG holds.
            if (p.rs.noMatch()) return std::nullopt;
            return qMakePair(std::int16_t(qvNullValue(p.rs[QStringLiteral("CONO")]).toInteger()),
                             text(p.rs, QStringLiteral("JOBNO")));
        }
        return std::nullopt;
    };
}

// Plans one cost code table. Rows without a job get -1 with no question asked; the others get the
// format of their job.
bool frmUtilCCR::PlanJobTable(rt::db::Database& db, Pass& pass, const QList<Owner>& owners, const QString& place)
{
    const JobOfRow jobOf = JobReader(db, owners);
    lastCono_ = 0;
    lastJobno_ = QString(8, u' ');
    lastFormat_ = -1;
    bool first = true;
    return PlanPass(db, pass, [&](Recordset& rs) {
        const auto job = jobOf(rs);
        if (!job) return -1;
        const auto& [cono, jobno] = *job;
        // Neighbouring rows of one job share one lookup, and one question if the job is missing,
        // since -1 is kept as well. The first flag forces the lookup on the first row, whose job
        // could happen to equal the starting values.
        if (first || cono != lastCono_ || jobno != lastJobno_) {
            first = false;
            lastFormat_ = GetJobCostCodeSettings(cono, jobno, place, pass);
            lastCono_ = cono;
            lastJobno_ = jobno;
        }
        return lastFormat_;
    });
}

namespace {

// Every table of the job site that holds cost codes, in the order of the run: the table walked
// on its index, the groups it holds, and where a row without a job of its own finds its job (the
// first parent that its tag names).
struct CostCodePass {
    const char* file;
    const char* table;
    // Empty for a table that is walked in its own order.
    const char* index;
    const char* description;
    // One letter for each column: "ABC" stands for COSTCODEA, COSTCODEB and COSTCODEC, "A" for
    // COSTCODEA alone.
    const char* groups;
    // Empty when the rows carry their own CONO and JOBNO. Otherwise tried in this order, as
    // JobReader does.
    QList<frmUtilCCR::Owner> owners;
    const char* place;   // names the place of a job without settings; the description when empty
};

// Built on first use and then shared. Reformat takes the order of the databases from it, and
// RowCheckOf finds a table's owners in it, so the plan and the check find a row's job in the same
// way.
const QList<CostCodePass>& costCodePasses()
{
    static const QList<CostCodePass> passes = [] {
        QList<CostCodePass> list{
            {"MAIN.mdb", "CCALIST", "CCALIST", "Group A Cost Codes", "A", {}, ""},
            {"MAIN.mdb", "CCBLIST", "CCBLIST", "Group B Cost Codes", "B", {}, ""},
            {"MAIN.mdb", "CCCLIST", "CCCLIST", "Group C Cost Codes", "C", {}, ""},
            {"MAIN.mdb", "TCLIST", "TCLIST", "Time Card Items", "ABC", {}, ""},
            {"MAIN.mdb", "EXTCOSTITEMS", "ECITAG", "External Cost Items", "ABC", {}, ""},
            {"MAIN.mdb", "EXPENSES", "EXPCOJOB", "Miscellaneous Expenses", "ABC", {}, ""},
            {"MAIN.mdb", "WOLIST", "WOLIST", "Work Orders", "ABC", {}, ""},
            {"MAIN.mdb", "EMPLOYEE", "EMPTAGNO", "Employees", "ABC", {}, ""},
            {"CVLBNW.mdb",
             "RQILIST",
             "",
             "Req./PO Line Items",
             "ABC",
             {{QStringLiteral("REQTAG"), QStringLiteral("REQLIST"), QStringLiteral("REQTAG")},
              {QStringLiteral("POTAG"), QStringLiteral("POLIST"), QStringLiteral("POTAG")}},
             "PO Detail"},
        };
        // The period download holds the module database's tables for the same jobs.
        for (const char* file : {"CVLRGT.mdb", "RGTDL.mdb"}) {
            list.append({file, "ETLIST", "ETLIST", "Equipment Usage", "ABC", {}, ""});
            list.append({file, "EQUIPMENT", "EQTAG", "Master Equipment List", "ABC", {}, ""});
            list.append({file, "ETDEFAULTS", "ETDEFAULTS", "Equipment Usage Defaults", "ABC", {}, ""});
            list.append({file, "RGTROLAB", "RGTROLRGTROLTAG", "Repair Order Labor", "ABC", {}, ""});
            list.append({file, "RGTROLBRATES", "RGTROLBRATES", "Repair Order Labor Rates", "A", {}, ""});
            list.append({file, "STLIST", "STTAG", "Work Order Labor", "ABC", {}, ""});
            list.append({file,
                         "RGTROMAT",
                         "RGTROMRGTROMTAG",
                         "Repair Order Materials",
                         "ABC",
                         {{QStringLiteral("RGTROTAG"), QStringLiteral("RGTROLIST"), QStringLiteral("RGTROTAG")}},
                         ""});
            list.append({file,
                         "RGTWOMAT",
                         "RGTWOMTAG",
                         "Work Order Materials",
                         "ABC",
                         {{QStringLiteral("RGTWOTAG"), QStringLiteral("RGTWOLIST"), QStringLiteral("RGTWOTAG")}},
                         ""});
        }
        return list;
    }();
    return passes;
}

}   // namespace

// Checks that a planned row still belongs to the job whose format it was given, and that a left or
// added row is not in an old form for its present job. The returned function refers to pass, which
// must outlive it.
frmUtilCCR::RowCheck frmUtilCCR::RowCheckOf(rt::db::Database& db, const QString& file, const Pass& pass)
{
    QList<Owner> owners;
    for (const CostCodePass& p : costCodePasses())
        if (file == QLatin1String(p.file) && pass.table == QLatin1String(p.table)) owners = p.owners;
    const JobOfRow jobOf = JobReader(db, owners);
    // Opened through writeMaster_, the write's own view of the master, and not through rsJOBLIST,
    // which served the plan.
    Recordset joblist = writeMaster_.openRecordset(QStringLiteral("JOBLIST"));
    joblist.setIndex(QStringLiteral("JOBLIST"));
    return [jobOf, joblist, &pass](Recordset& rs, int format) mutable -> std::optional<QString> {
        const auto now = jobOf(rs);
        if (format < 0) {
            // Left by the plan: judged by its job's settings as they stand under the write's locks.
            if (!now) return std::nullopt;
            const JobSettings settings = ReadJobSettings(joblist, now->first, now->second);
            // As in the plan, a job without settings gives no format, so the row may stay as it
            // is.
            if (!settings.found) return std::nullopt;
            if (!Unformatted(rs, pass.fields, FormatsOf(settings, pass.fields))) return std::nullopt;
            return (format == kAddedSincePlan ? QStringLiteral("added to job ") : QStringLiteral("moved onto job ")) +
                   PairText(now->first, now->second);
        }
        const QString planned = pass.formatsBy[format];
        if (now && jobKey(now->first, now->second) == planned) return std::nullopt;
        // Splits at the first slash only, because a job number may hold one: "3/12/7" gives
        // company 3 and job "12/7".
        const QString from = PairText(std::int16_t(planned.section(u'/', 0, 0).toInt()), planned.section(u'/', 1, -1));
        return QStringLiteral("moved from job ") + from + QStringLiteral(" to ") +
               (now ? PairText(now->first, now->second) : QStringLiteral("no job"));
    };
}

// Lists the tables as database and table without the file extension, such as "MAIN.CCALIST".
QStringList frmUtilCCR::ReformattedTables()
{
    QStringList out;
    for (const CostCodePass& p : costCodePasses())
        out << QString::fromLatin1(p.file).section(u'.', 0, 0) + QLatin1Char('.') + QLatin1String(p.table);
    return out;
}

bool frmUtilCCR::Reformat()
{
    // Set once for the whole run, so a user who turns the message off is not asked again for later
    // databases.
    bolNotify = true;
    lblDBName->setCaption(QStringLiteral("Labor"));
    rt::db::Workspace wksMAIN;
    try {
        wksMAIN = rt::db::Workspace::create(QStringLiteral("wksMAIN"));
        // The job list is opened in a workspace of its own and stays open over all databases,
        // since each plan reads its settings through rsJOBLIST.
        rsJOBLIST =
            wksMAIN.openDatabase(strDATAPATH + QStringLiteral("\\MAIN.MDB")).openRecordset(QStringLiteral("JOBLIST"));
        rsJOBLIST.setIndex(QStringLiteral("JOBLIST"));
    } catch (const Error& e) {
        qvShowError(name() + QStringLiteral(": MAIN.mdb"), QString::number(e.number), e.description);
        wksMAIN.close();
        return false;
    }
    static const QString groupFields[] = {QStringLiteral("COSTCODEA"), QStringLiteral("COSTCODEB"),
                                          QStringLiteral("COSTCODEC")};
    bool ok = true;
    QStringList files;
    // Collects each file once in the order of its first appearance: MAIN.mdb, CVLBNW.mdb,
    // CVLRGT.mdb, RGTDL.mdb.
    for (const CostCodePass& p : costCodePasses())
        if (!files.contains(QLatin1String(p.file))) files << QString::fromLatin1(p.file);
    for (const QString& file : files) {
        // A database that was cancelled, refused or failed ends the run. Those before it keep
        // their new codes.
        if (!ok) break;
        // The master database is always there; a missing module database is left out.
        if (file != kCostCodeMaster && qvIsBlank(qvFindFile(strDATAPATH + QStringLiteral("\\") + file)))
            continue;
        ok = RewriteDatabase(file, [&](rt::db::Database& db, QList<Pass>& planned) {
            // Each database is checked only against the pairs its own plan has read. Pairs left
            // over from the one before could refuse it for a job it does not use.
            planned_.clear();
            for (const CostCodePass& p : costCodePasses()) {
                if (file != QLatin1String(p.file)) continue;
                Pass pass{
                    QString::fromLatin1(p.table), QString::fromLatin1(p.index), QString::fromLatin1(p.description), {}};
                for (const char* g = p.groups; *g; ++g) pass.fields << groupFields[*g - 'A'];
                const QString place = *p.place ? QString::fromLatin1(p.place) : pass.description;
                // False here means that the run was stopped, so the tables planned so far are
                // dropped with the rest.
                if (!PlanJobTable(db, pass, p.owners, place)) return false;
                planned << pass;
            }
            return true;
        });
    }
    rsJOBLIST.close();
    // Lets go of the master that the last write opened, whose workspace RewriteDatabase has
    // already closed.
    writeMaster_ = {};
    wksMAIN.close();
    return ok;
}

// ---- category and subcategory codes ----------------------------------------------------------------

frmRGTUTILCSREFORMAT::frmRGTUTILCSREFORMAT()
    : CodeReformatWindow(QStringLiteral("frmRGTUTILCSREFORMAT"),
                         QStringLiteral("Reformat Category and Subcategory Codes for Job Site: "),
                         QStringLiteral("This utility will reformat Category and Sub Category fields "
                                        "in the Rigtally database (CVLRGT.mdb)."))
{
}

QString frmRGTUTILCSREFORMAT::IncompleteText() const
{
    return QStringLiteral("Process has been interrupted. ");
}

frmRGTUTILCSREFORMAT::RowCheck frmRGTUTILCSREFORMAT::RowCheckOf(rt::db::Database&, const QString&, const Pass& pass)
{
    // Every row takes the one format: only a row added since the plan can be left in its old form.
    return [&pass](Recordset& rs, int format) -> std::optional<QString> {
        // A planned row that another user has edited is accepted, since WriteRows formats the text
        // it finds there. An added row whose codes already have the right form passes too.
        if (format != kAddedSincePlan || !Unformatted(rs, pass.fields, pass.formats.first())) return std::nullopt;
        return QStringLiteral("added");
    };
}

// Handles one database with a fixed format, so it needs neither job settings nor questions to the
// user.
bool frmRGTUTILCSREFORMAT::Reformat()
{
    lblDBName->setCaption(QStringLiteral("Equipment"));
    const QString cat = QStringLiteral("CATCODE");
    const QString sub = QStringLiteral("SUBCAT");
    return RewriteDatabase(QStringLiteral("CVLRGT.mdb"), [&](rt::db::Database& db, QList<Pass>& planned) {
        for (Pass pass :
             {Pass{QStringLiteral("CATCODES"), QString(), QStringLiteral("Category Codes"), {cat}},
              Pass{QStringLiteral("SUBCATS"), QString(), QStringLiteral("Subcategory Codes"), {sub}},
              Pass{QStringLiteral("ETLIST"), QString(), QStringLiteral("Equipment Usage"), {cat, sub}},
              Pass{QStringLiteral("EQUIPMENT"), QString(), QStringLiteral("Master Equipment List"), {cat, sub}},
              // A usage line defaulted from here must find its codes too.
              Pass{QStringLiteral("ETDEFAULTS"), QString(), QStringLiteral("Equipment Usage Defaults"), {cat, sub}}}) {
            // One list of formats serves all rows, with an entry for each field: two for ETLIST,
            // one for CATCODES.
            pass.formats << QList<Format>(pass.fields.size(), Format{QStringLiteral("C"), 6});
            // Each row gets format 0, the list just added, so no row is passed over here.
            if (!PlanPass(db, pass, [](Recordset&) { return 0; })) return false;
            planned << pass;
        }
        return true;
    });
}
