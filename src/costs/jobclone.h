#pragma once
// The copy of one job's rows to a new job, for the job clone. A step moves the rows of one table, or
// of a parent table and the tables hanging below it by tag, in two passes that never read what they
// write: pass 1 from the source job's rows into the user's emptied buffer tables (named "JCBUF" and
// the table's name), with the new company and job number, new tags and the parents' new tags;
// pass 2 from the buffers into the real tables. Every step is this one routine, configured.
//
// Before the caller's write a step empties its buffers and takes one block of tags per counter
// through qvGetNewTags (through the step's own database, committed at once), sized by the rows the
// source job has then, so that other users drawing from the same counter never get the same
// numbers and never wait for the write. Inside the write the rows are found again and copied as
// they stand there: a row another user added since takes a number beyond the block, drawn through
// the write itself (undone with it); numbers of the block left unused are lost, as any drawn
// number may be. Pass 2 writes nothing outside the caller's transaction: the caller holds one over
// the real tables' databases, so a failure leaves no trace in them.

#include "platform/db/engine.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <limits>

namespace rt::costs {

// One table of a step.
struct CloneLevel {
    QString table;
    // The index the rows are found by: for the top table one that leads with CONO and JOBNO, for a
    // table below a parent one that leads with `parentTagField`.
    QString index;
    int parent = -1;   // the level above (index into CloneStep::levels), -1 for the top
    QString parentTagField;                                             // the field holding the parent's tag
    QString tagField;       // the row's own tag, renumbered ("" when it keeps none)
    QString counterField;   // the counter of `tagField` in the step's counter table
    std::int32_t tagLimit = std::numeric_limits<std::int32_t>::max();   // the last tag the field holds
    QMap<QString, rt::db::Value> fixed;   // fields written with these values in both passes
    QStringList left;                                                   // fields not copied (left Null)
};

struct CloneStep {
    QString title;              // names the step in a failure message
    QString dataFile;           // the database of the tables ("MAIN.mdb", "CVLRGT.mdb", ...)
    QString counterTable;       // "SYSTAGS", "RGTTAGS"
    QList<CloneLevel> levels;   // parents before the tables below them
    // Only the source job's first row of the one level, copied straight into its table in pass 2
    // (nothing reads the table while it is written, so no buffer is needed).
    bool firstRowOnly = false;
};

struct CloneKeys {
    std::int16_t sourceCONO = 0;
    QString sourceJOBNO;
    std::int16_t targetCONO = 0;
    QString targetJOBNO;
};

// What a step took before the write.
struct ClonePlan {
    bool emptied = false;   // false: a buffer could not be emptied (qvZap showed why); skip the step
    struct Block {
        std::int32_t next = 0;   // the next number of the block
        std::int32_t left = 0;   // the numbers of the block not yet given
    };
    QHash<QString, Block> tags;   // by counter field
};

class JobCloner {
public:
    // `user` is the user's open CVLUSER.mdb in the folder `userFolder`.
    JobCloner(rt::db::Database user, QString userFolder, CloneKeys keys);

    // Before the write: empties the step's buffers and takes its blocks of tags from `source` (the
    // database of the step's tables), one per counter for the rows the source job has now. A
    // buffer that cannot be emptied answers emptied = false after qvZap's box; a block of tags
    // refused is thrown as rt::db::Error naming the counter, after the counter's box; any other
    // failure is thrown.
    ClonePlan prepare(const CloneStep& step, const rt::db::Database& source);
    // Inside the caller's transaction over `source`'s workspace: the source job's rows found as
    // they stand, written into the buffers (one change of the user's file) with the plan's tags,
    // then from the buffers into the real tables. A value that does not read, or a number that
    // cannot be drawn beyond the block, is thrown as rt::db::Error (no box).
    void copy(const CloneStep& step, const rt::db::Database& source, ClonePlan& plan);

private:
    struct Found {
        int level;
        QString bookmark;
    };
    // How a walk goes: `beforeRead` runs before each look-up (the caller's read batches); with
    // `numbersOnly` it counts: only the levels that take numbers and those above them, no bookmarks.
    struct Walk {
        std::function<void()> beforeRead;
        bool numbersOnly = false;
    };
    // The rows of `level` (of the source job, or below the parent row tagged `parentTag`), each
    // followed by the rows below it. `open` keeps each level's recordset for the next look-up.
    void collect(const CloneStep& step, const rt::db::Database& source, int level, std::int32_t parentTag,
                 QList<Found>& rows, QList<rt::db::Recordset>& open, const Walk& walk);
    QList<Found> collect(const CloneStep& step, const rt::db::Database& source, const Walk& walk);
    // Pass 1 of `rows`; answers whether any was written.
    bool fillBuffers(const CloneStep& step, const rt::db::Database& source, const QList<Found>& rows,
                     ClonePlan& plan);
    // Pass 2 into `target`.
    void writeRows(const CloneStep& step, const rt::db::Database& target);

    rt::db::Database user_;
    QString userFolder_;
    CloneKeys keys_;
};

// The user's buffer table of `table` ("JCBUF" and the table's name).
QString cloneBufferOf(const QString& table);

// The largest 16-bit tag (positions, classes, union agreements).
constexpr std::int32_t kSmallTagLimit = 32767;

// The steps of the clone, in the tables of this system.
CloneStep costCodeListStep(QChar group);
// Position codes with their class codes, and the dated pay and union rates of each class code.
CloneStep positionCodeStep();
// External cost categories with their rates, every new row stamped with the source job and `now`.
CloneStep externalCostStep(const QString& sourceJobNo, const QDateTime& now);
CloneStep unionAgreementStep();
// Equipment categories with their subcategories, their rates and the dated rates of each rate row.
CloneStep equipmentCategoryStep();
CloneStep fuelTypeStep();
// The materials module's job defaults: the first row, its requisition number started again at 1.
CloneStep materialsDefaultsStep();

}   // namespace rt::costs
