#pragma once
// The reformat windows: a run that rewrites code fields of every row of a fixed list of tables
// into their key format (qvFormatColumn), shown table by table and row by row. frmUtilCCR rewrites
// the cost codes by the group settings of each row's job; frmRGTUTILCSREFORMAT the category and
// subcategory codes, six characters everywhere.
//
// A run plans each database first, outside any transaction: the identities of the rows of each of
// its tables, in the walk order, each with the formats its fields take (a row with none is left
// as it is). The questions a plan raises are asked then. The plan is then written in one
// transaction per database, every planned row exactly once (a rewritten key moves no row into the
// walk again), the progress and Cancel served between rows. What the plan read beyond the rows it
// writes (frmUtilCCR: each job's group settings) is read again inside that transaction, before any
// row is written; when another user changed it since, the database's write is refused, nothing of
// it written. Each planned row is judged again as it is read for its rewrite: one another user
// deleted meanwhile, or one now owned by something else than the plan formatted it by (frmUtilCCR:
// its job), refuses the database's write too, the rows named; so does a row the plan left as it
// is, or one added since, that now stands where the window would rewrite it (frmUtilCCR: on a job
// whose settings change its codes). A Cancel, a refusal or a failure
// leaves the database in hand as it was; databases finished before stay rewritten. A code or a
// job that does not read (a value another tool stored past its field's rules) is a failure, never
// a default: told in the window's words, naming its table, row and field.

#include "core/refusal.h"
#include "platform/db/engine.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"

#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>

class CodeReformatWindow : public rt::ui::Form {
    Q_OBJECT
public:
    QString strDATAPATH;   // in: the job-site folder

protected:
    // The format of one code field: qvFormatColumn's type and width.
    struct Format {
        QString type;
        int size = 0;
        bool operator==(const Format&) const = default;
    };
    // One pass: its table walked on `index` (stored order when empty), the fields it rewrites,
    // and for each row in walk order its identity and the index of its formats in `formats`
    // (one Format per field), -1 for a row left as it is. `formatsBy`, when the window fills it:
    // for each entry of `formats`, what it was taken from (the window's own key, see RowCheck).
    struct Pass {
        QString table;
        QString index;
        QString description;
        QStringList fields;
        QList<QList<Format>> formats;
        QStringList bookmarks;
        QList<int> formatOf;
        QStringList formatsBy;
        // The rows the plan left as they are.
        QStringList passedOver;
    };
    // Judges a row at its rewrite (positioned on it, with its index into `formats`, or kLeftAsIs
    // or kAddedSincePlan for a row the plan does not rewrite): why it no longer stands as planned,
    // in the words the refusal lists (for a row not rewritten: it now calls for a rewrite); none
    // when it does.
    using RowCheck = std::function<std::optional<QString>(rt::db::Recordset&, int)>;
    static constexpr int kLeftAsIs = -1;
    static constexpr int kAddedSincePlan = -2;

    CodeReformatWindow(const QString& name, const QString& caption, const QString& notice);

    // The run: the window's databases in turn through RewriteDatabase; false when it stopped.
    virtual bool Reformat() = 0;
    // The text of the box "Process Incomplete".
    virtual QString IncompleteText() const = 0;
    // Inside the write of database `file` (`db`, in the write's workspace `ws`), before any of its
    // rows is written: what its plan relied on beyond those rows, read again as it stands now. The
    // refusal of the write when another user changed it since (shown after the rollback); none
    // when all stands as planned.
    virtual std::optional<rt::core::Refusal> ChangedSincePlan(rt::db::Workspace& ws, rt::db::Database& db,
                                                              const QString& file);
    // Inside the write of `file`, once per pass: the check of each of its rows, also of those the
    // plan left or that were added since; none to check nothing beyond a planned row being there.
    virtual RowCheck RowCheckOf(rt::db::Database& db, const QString& file, const Pass& pass);
    // After the refusal's list, following "Nothing ... changed.": how to get the run done.
    virtual QString RunAgainText() const;
    virtual QString RefusalTitle() const;
    // Whether the row in hand holds a value of `fields` that its `formats` (one each) would change.
    static bool Unformatted(rt::db::Recordset& rs, const QStringList& fields, const QList<Format>& formats);
    // The refusal of the write of `file`: `header`, the listed `items`, what was left unwritten.
    rt::core::Refusal RunRefusal(const QString& header, const QStringList& items, const QString& file) const;
    // The box of a failure of `file`'s plan or write: the engine's description, what was left unwritten.
    rt::core::Refusal RunFailure(const QString& file, const rt::db::Error& e) const;

    // Opens `file` of the job-site folder in a workspace of its own, lets `plan` fill the passes
    // (it may ask its questions and answer false to stop), then writes them in one transaction.
    // False when the run stopped (Cancel, a No, a failure: the failure is shown here).
    bool RewriteDatabase(const QString& file, const std::function<bool(rt::db::Database&, QList<Pass>&)>& plan);
    // Walks `table` of the database in the pass's order and plans every row with `formatOf(rs)`
    // (the row's format index, -1 to leave it); false when the run stopped meanwhile.
    bool PlanPass(rt::db::Database& db, Pass& pass, const std::function<int(rt::db::Recordset&)>& formatOf);
    // Lets the window system serve Cancel; false once the run has been stopped.
    bool Yield();
    void StopRun() { bolRunning = false; }
    bool Running() const { return bolRunning; }
    void ShowTable(const QString& description, std::int64_t count);
    void ShowRecord(std::int64_t counter);

    void Form_Load() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;

    rt::ui::Frame* fraNOWPRO;
    rt::ui::Label* lblNotice;
    rt::ui::Label* lblDBName;
    rt::ui::Label* lblTableDesc;
    rt::ui::Label* lblCurrentRecord;
    rt::ui::Label* lblRecordCount;
    rt::ui::CommandButton* cmdBegin;
    rt::ui::CommandButton* cmdExit;

private:
    void cmdBegin_Click();
    void cmdExit_Click();
    // The write of the planned passes of `file`; false when the run stopped (a refusal or a
    // failure shown after the rollback).
    bool WritePasses(rt::db::Workspace& ws, rt::db::Database& db, const QString& file, QList<Pass>& passes);
    // Inside that write: the plan judged again and its rows written; false when cancelled, a
    // refusal thrown as rt::core::Refused.
    bool WriteRows(rt::db::Workspace& ws, rt::db::Database& db, const QString& file, QList<Pass>& passes);
    // "Nothing has been changed." or, once a database was rewritten, "Nothing in `file` was changed."
    QString NothingChanged(const QString& file) const;

    QString notice_;
    bool bolRunning = false;
    bool bolBusy = false;
    bool rewritten_ = false;   // a database of the run has been rewritten
};

// "Reformat Cost Codes for Job Site: ": every cost code of the job site in the format its job sets
// for its group, in every table of the job site's databases that holds cost codes (the master,
// materials, equipment module and period download databases); a row without a job of its own
// takes its parent's (a material line its order's). The opener appends the job site's name to
// the caption.
class frmUtilCCR : public CodeReformatWindow {
    Q_OBJECT
public:
    frmUtilCCR();

    // Where a row without a company and job of its own finds them: the parent table whose row
    // the field `tag` names, sought on `index`.
    struct Owner {
        QString tag, table, index;
    };
    // The tables the run rewrites, as "DBNAME.TABLE", in the order of the run.
    static QStringList ReformattedTables();

protected:
    bool Reformat() override;   // ReformatCostCodes
    QString IncompleteText() const override;
    // The group settings of every pair the plan looked up, read again from JOBLIST of the write's
    // workspace: a job whose settings changed, or that was added or deleted, since refuses.
    std::optional<rt::core::Refusal> ChangedSincePlan(rt::db::Workspace& ws, rt::db::Database& db,
                                                      const QString& file) override;
    // A planned row whose job (its own, or its parent's) is not the pair its formats were taken
    // from; a row the plan did not rewrite that now stands on a job whose settings would change it.
    RowCheck RowCheckOf(rt::db::Database& db, const QString& file, const Pass& pass) override;
    QString RunAgainText() const override;
    QString RefusalTitle() const override;

private:
    // A pair's group settings as JOBLIST holds them: whether it has a job row, and the formats of
    // groups A, B and C.
    struct JobSettings {
        bool found = false;
        QList<Format> groups;
        bool operator==(const JobSettings&) const = default;
    };
    // A company/job pair as the utility's boxes name it.
    static QString PairText(std::int16_t cono, const QString& jobno);
    static JobSettings ReadJobSettings(rt::db::Recordset& joblist, std::int16_t cono, const QString& jobno);
    // The formats of the pass's fields, one for each, by the groups of `settings`.
    static QList<Format> FormatsOf(const JobSettings& settings, const QStringList& fields);
    // The index of the pass's formats of the pair, from JOBLIST; -1 when the pair has no job (after
    // the warning, while it is still wanted). Clears the run on No.
    int GetJobCostCodeSettings(std::int16_t cono, const QString& jobno, const QString& place, Pass& pass);
    // The company/job pair a row of a table belongs to as it stands: its own, or with `owners`
    // that of its first parent named by a tag (none when that parent is not there).
    using JobOfRow = std::function<std::optional<QPair<std::int16_t, QString>>(rt::db::Recordset&)>;
    static JobOfRow JobReader(rt::db::Database& db, const QList<Owner>& owners);
    // Plans a table by the job of each row (see JobReader); `place` names the table in the warning
    // of a job without settings.
    bool PlanJobTable(rt::db::Database& db, Pass& pass, const QList<Owner>& owners, const QString& place);

    rt::db::Recordset rsJOBLIST;
    // The master database (its JOBLIST) as the write in hand reads it: opened by ChangedSincePlan,
    // the first step inside the write, before the transaction has begun its work.
    rt::db::Database writeMaster_;
    // The settings each pair looked up by the plan of the database in hand took; `steady` false
    // when two lookups of it during the plan read them differently.
    struct Planned {
        JobSettings settings;
        bool steady = true;
    };
    QMap<QPair<std::int16_t, QString>, Planned> planned_;
    bool bolNotify = true;
    std::int16_t lastCono_ = 0;
    QString lastJobno_;
    int lastFormat_ = -1;
};

// "Reformat Category and Subcategory Codes for Job Site: ": every category and subcategory code of
// "CVLRGT.mdb" as six upper-case characters, right-justified.
class frmRGTUTILCSREFORMAT : public CodeReformatWindow {
    Q_OBJECT
public:
    frmRGTUTILCSREFORMAT();

protected:
    bool Reformat() override;   // ReformatCategoryCodes
    QString IncompleteText() const override;
    // A row added since the plan whose codes are not yet six characters.
    RowCheck RowCheckOf(rt::db::Database& db, const QString& file, const Pass& pass) override;
};
