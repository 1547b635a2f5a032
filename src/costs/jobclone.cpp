#include "costs/jobclone.h"

#include "core/qvfunctions.h"
#include "core/readscope.h"
#include "platform/db/error.h"

#include <QHash>

#include <optional>
#include <utility>
#include <vector>

using rt::db::Database;
using rt::db::Error;
using rt::db::Field;
using rt::db::Recordset;
using rt::db::Value;

namespace rt::costs {

namespace {

const QString kCloneCONO = QStringLiteral("CONO");
const QString kCloneJOBNO = QStringLiteral("JOBNO");

// Texts as the index orders them: without regard to case or trailing blanks.
bool sameInIndex(const QString& a, const QString& b)
{
    auto cut = [](QString s) {
        while (s.endsWith(u' ')) s.chop(1);
        return s;
    };
    return cut(a).compare(cut(b), Qt::CaseInsensitive) == 0;
}

// The fields that pass from a row of one table to a row of another: those of `to` but the company,
// the job and the fields left out or given fixed values; with `all`, every one of them (a buffer
// that lacks one fails rather than lose its values), else those `from` has.
QStringList carried(const Recordset& from, const Recordset& to, const CloneLevel& level, bool all)
{
    QStringList names;
    const rt::db::Fields target = to.fields();
    const rt::db::Fields source = from.fields();
    for (int i = 0; i < target.count(); ++i) {
        const QString name = target[i].name();
        if (name.compare(kCloneCONO, Qt::CaseInsensitive) == 0 || name.compare(kCloneJOBNO, Qt::CaseInsensitive) == 0)
            continue;
        if (level.left.contains(name, Qt::CaseInsensitive)) continue;
        bool isFixed = false;
        for (auto it = level.fixed.begin(); it != level.fixed.end(); ++it)
            if (it.key().compare(name, Qt::CaseInsensitive) == 0) isFixed = true;
        if (!isFixed && (all || source.contains(name))) names << name;
    }
    return names;
}

// The reads of a long pass under one read lock for each batch of look-ups instead of a lock for
// every seek and row: a lock costs more than the read. Other users' commits wait at most for a
// batch. Nothing is written to the workspace read.
class ReadBatches {
public:
    explicit ReadBatches(const rt::db::Workspace& ws) : ws_(ws) {}
    // Before each look-up.
    void next()
    {
        if (++count_ % kBatch == 0) scope_.reset();
        if (!scope_) scope_.emplace(ws_);
    }
    void end() { scope_.reset(); }

private:
    static constexpr int kBatch = 256;
    rt::db::Workspace ws_;
    std::optional<ReadScope> scope_;
    int count_ = 0;
};

// The fields a row is written through, taken once per table: the new company and job, the fixed
// values, and each carried field with the field of `from` it is read from (none without `from`).
class RowWriter {
public:
    RowWriter(const Recordset* from, Recordset& to, const CloneLevel& level, const CloneKeys& keys, bool all)
    {
        const rt::db::Fields target = to.fields();
        if (target.contains(kCloneCONO)) fixed_.push_back({to[kCloneCONO], Value::integer(keys.targetCONO)});
        if (target.contains(kCloneJOBNO)) fixed_.push_back({to[kCloneJOBNO], Value(keys.targetJOBNO)});
        // A fixed value the buffer keeps may have no field in the real table.
        for (auto it = level.fixed.begin(); it != level.fixed.end(); ++it)
            if (target.contains(it.key())) fixed_.push_back({to[it.key()], it.value()});
        if (from)
            for (const QString& name : carried(*from, to, level, all)) copied_.push_back({(*from)[name], to[name]});
        if (!level.tagField.isEmpty()) tag_ = to[level.tagField];
        if (level.parent >= 0) parentTag_ = to[level.parentTagField];
    }

    // The new row's keys, fixed values and carried fields (from the source's current row).
    void fill()
    {
        for (auto& [field, value] : fixed_) field.setValue(value);
        for (auto& [from, to] : copied_) to.setValue(qvNullValue(from));
    }
    Field& tag() { return tag_; }
    Field& parentTag() { return parentTag_; }

private:
    std::vector<std::pair<Field, Value>> fixed_;
    std::vector<std::pair<Field, Field>> copied_;
    Field tag_, parentTag_;
};

}   // namespace

JobCloner::JobCloner(Database user, QString userFolder, CloneKeys keys)
    : user_(std::move(user)), userFolder_(std::move(userFolder)), keys_(std::move(keys))
{
}

namespace {

// Whether the rows of `level`, or of a level below it, take numbers.
bool numbered(const CloneStep& step, int level)
{
    if (!step.levels[level].tagField.isEmpty()) return true;
    for (int child = 0; child < step.levels.size(); ++child)
        if (step.levels[child].parent == level && numbered(step, child)) return true;
    return false;
}

}   // namespace

QList<JobCloner::Found> JobCloner::collect(const CloneStep& step, const Database& source, const Walk& walk)
{
    QList<Found> rows;
    QList<Recordset> open(step.levels.size());
    collect(step, source, 0, 0, rows, open, walk);
    for (Recordset& rs : open)
        if (rs.isOpen()) rs.close();
    return rows;
}

void JobCloner::collect(const CloneStep& step, const Database& source, int level, std::int32_t parentTag,
                        QList<Found>& rows, QList<Recordset>& open, const Walk& walk)
{
    const CloneLevel& l = step.levels[level];
    if (walk.beforeRead) walk.beforeRead();
    // A level's recordset is opened once: a table below a parent is looked up once per parent row.
    Recordset& rs = open[level];
    if (!rs.isOpen()) {
        rs = source.openRecordset(l.table);
        rs.setIndex(l.index);
    }
    QList<std::pair<QString, std::int32_t>> mine;
    if (l.parent < 0) {
        rs.seek(QStringLiteral(">="), {Value::integer(keys_.sourceCONO), Value(keys_.sourceJOBNO)});
        const KeyList exact{{Value::integer(keys_.sourceCONO), rs[kCloneCONO]},
                            {Value(keys_.sourceJOBNO), rs[kCloneJOBNO]}};
        // The index keeps rows of the job spelled with other trailing blanks among the job's own:
        // they are passed over, not taken for the end of the job.
        for (; !rs.eof(); rs.moveNext()) {
            if (qvNullValue(rs[kCloneCONO]).toInteger() != keys_.sourceCONO ||
                !sameInIndex(qvNullValue(rs[kCloneJOBNO]).toString(), keys_.sourceJOBNO))
                break;
            if (!qvInbounds(rs, exact)) continue;
            mine << std::pair{walk.numbersOnly ? QString() : rs.bookmark(),
                              l.tagField.isEmpty() ? 0 : qvNullValue(rs[l.tagField]).toLong()};
        }
    } else {
        rs.seek(QStringLiteral("="), {Value::longValue(parentTag)});
        for (; !rs.noMatch() && !rs.eof(); rs.moveNext()) {
            if (qvNullValue(rs[l.parentTagField]).toLong() != parentTag) break;
            mine << std::pair{walk.numbersOnly ? QString() : rs.bookmark(),
                              l.tagField.isEmpty() ? 0 : qvNullValue(rs[l.tagField]).toLong()};
        }
    }
    // Rows below a row follow it at once, so that they meet their parent's new tag.
    for (const auto& [bookmark, tag] : mine) {
        rows << Found{level, bookmark};
        for (int child = 0; child < step.levels.size(); ++child)
            if (step.levels[child].parent == level && (!walk.numbersOnly || numbered(step, child)))
                collect(step, source, child, tag, rows, open, walk);
    }
}

ClonePlan JobCloner::prepare(const CloneStep& step, const Database& source)
{
    ClonePlan plan;
    if (!step.firstRowOnly) {
        // The buffers' counts and definitions read under one lock of the user's file; emptying
        // one lets go of it first, as any write does.
        std::optional<ReadScope> userReads;
        for (const CloneLevel& l : step.levels) {
            Recordset buffer = user_.openRecordset(cloneBufferOf(l.table));
            if (!userReads) userReads.emplace(buffer.workspace());
            if (!qvZap(userFolder_, QStringLiteral("CVLUSER.mdb"), buffer)) return plan;
        }
    }
    plan.emptied = true;
    if (!numbered(step, 0)) return plan;

    // The rows that take numbers, counted.
    QList<Found> rows;
    {
        ReadBatches reads(source.openRecordset(step.levels.first().table).workspace());
        rows = collect(step, source, Walk{[&] { reads.next(); }, true});
    }
    // One block per counter, in the order of the levels; none when the job has no rows.
    for (const CloneLevel& l : step.levels) {
        if (l.tagField.isEmpty() || plan.tags.contains(l.counterField)) continue;
        std::int32_t needed = 0;
        for (const Found& f : rows)
            if (step.levels[f.level].counterField == l.counterField) ++needed;
        if (needed == 0) continue;
        // The counters lie in the step's own database, which the window has open.
        const std::int32_t first = qvGetNewTags(source, l.counterField, needed, step.counterTable, 0, l.tagLimit);
        if (first == 0)
            throw Error(rt::db::errc::NumericOverflow, QStringLiteral("No tags could be taken from ") + l.counterField);
        plan.tags.insert(l.counterField, ClonePlan::Block{first, needed});
    }
    return plan;
}

void JobCloner::copy(const CloneStep& step, const Database& source, ClonePlan& plan)
{
    if (step.firstRowOnly) {
        writeRows(step, source);
        return;
    }
    if (fillBuffers(step, source, collect(step, source, Walk()), plan)) writeRows(step, source);
}

bool JobCloner::fillBuffers(const CloneStep& step, const Database& source, const QList<Found>& rows,
                            ClonePlan& plan)
{
    if (rows.isEmpty()) return false;
    // Numbers for the rows beyond the block (added by another user since it was drawn), drawn
    // through the caller's transaction: undone with it.
    QHash<QString, ClonePlan::Block> beyond;
    for (const CloneLevel& l : step.levels) {
        if (l.tagField.isEmpty()) continue;
        std::int32_t needed = 0;
        for (const Found& f : rows)
            if (step.levels[f.level].counterField == l.counterField) ++needed;
        const std::int32_t more = needed - plan.tags.value(l.counterField).left;
        if (more <= 0) continue;
        // One by one, as such rows are few; under the counter's lock they follow each other.
        const std::int32_t first = qvDrawTag(source, l.counterField, step.counterTable);
        for (std::int32_t k = 1; k < more; ++k) qvDrawTag(source, l.counterField, step.counterTable);
        if (first + (more - 1) > l.tagLimit)
            throw Error(rt::db::errc::NumericOverflow, QStringLiteral("Not Enough Tags Are Left: Tags End at ") +
                                                           QString::number(l.tagLimit) + QStringLiteral("."));
        beyond.insert(l.counterField, {first, more});
    }
    const auto take = [&](const QString& counter) {
        ClonePlan::Block& block = plan.tags[counter];
        ClonePlan::Block& from = block.left > 0 ? block : beyond[counter];
        --from.left;
        return from.next++;
    };

    QList<Recordset> buffers, sources;
    for (const CloneLevel& l : step.levels) buffers << user_.openRecordset(cloneBufferOf(l.table));
    std::vector<RowWriter> writers;
    for (int i = 0; i < step.levels.size(); ++i) sources << source.openRecordset(step.levels[i].table);
    for (int i = 0; i < step.levels.size(); ++i)
        writers.emplace_back(&sources[i], buffers[i], step.levels[i], keys_, false);
    QList<std::int32_t> newTag(step.levels.size(), 0);
    // The buffers are written as one change: a commit for every row would cost a journal and a
    // sync each, most of the time of a large job. A failure leaves them as emptied.
    qvWriteTogether(buffers.first().workspace(), [&] {
        for (const Found& f : rows) {
            const CloneLevel& l = step.levels[f.level];
            Recordset& to = buffers[f.level];
            RowWriter& writer = writers[size_t(f.level)];
            sources[f.level].setBookmark(f.bookmark);
            to.addNew();
            writer.fill();
            if (!l.tagField.isEmpty()) {
                newTag[f.level] = take(l.counterField);
                writer.tag().setValue(Value::longValue(newTag[f.level]));
            }
            if (l.parent >= 0) writer.parentTag().setValue(Value::longValue(newTag[l.parent]));
            to.update();
        }
    });
    return true;
}

void JobCloner::writeRows(const CloneStep& step, const Database& target)
{
    if (step.firstRowOnly) {
        const QList<Found> rows = collect(step, target, Walk());
        if (rows.isEmpty()) return;
        const CloneLevel& l = step.levels.first();
        Recordset from = target.openRecordset(l.table);
        Recordset to = target.openRecordset(l.table);
        from.setBookmark(rows.first().bookmark);
        // The row's values are taken before the new row is begun on the same table.
        QList<std::pair<QString, Value>> values;
        for (const QString& name : carried(from, to, l, true)) values << std::pair{name, qvNullValue(from[name])};
        RowWriter writer(nullptr, to, l, keys_, false);
        to.addNew();
        writer.fill();
        for (const auto& [name, value] : values) to[name].setValue(value);
        to.update();
        return;
    }
    // The buffers are read in the user's session, outside the caller's transaction: under one
    // read scope of the user's file rather than a lock for every batch of rows (the engine lets
    // it go as it stands its time).
    std::optional<ReadScope> reads;
    for (const CloneLevel& l : step.levels) {
        Recordset buffer = user_.openRecordset(cloneBufferOf(l.table));
        if (!reads) reads.emplace(buffer.workspace());
        Recordset to = target.openRecordset(l.table);
        RowWriter writer(&buffer, to, l, keys_, true);
        if (buffer.recordCount() == 0) continue;
        for (buffer.moveFirst(); !buffer.eof(); buffer.moveNext()) {
            to.addNew();
            writer.fill();
            to.update();
        }
    }
}

QString cloneBufferOf(const QString& table) { return QStringLiteral("JCBUF") + table; }

CloneStep costCodeListStep(QChar group)
{
    const QString table = QStringLiteral("CC") + group + QStringLiteral("LIST");
    CloneLevel list;
    list.table = table;
    list.index = table;
    list.fixed.insert(QStringLiteral("DLTAG"), Value::integer(0));
    return CloneStep{QStringLiteral("Cost Code Group ") + group, QStringLiteral("MAIN.mdb"), QString(), {list}};
}

CloneStep positionCodeStep()
{
    const QString pctag = QStringLiteral("PCTAG");
    const QString cctag = QStringLiteral("CCTAG");
    const QMap<QString, Value> noDownload{{QStringLiteral("DLTAG"), Value::integer(0)}};
    CloneLevel positions{QStringLiteral("PCLIST"),
                         QStringLiteral("PCLIST"),
                         -1,
                         QString(),
                         pctag,
                         pctag,
                         kSmallTagLimit,
                         noDownload,
                         {}};
    CloneLevel classes{
        QStringLiteral("CCLIST"),       QStringLiteral("CCLIST"), 0, pctag, cctag, cctag, kSmallTagLimit, noDownload,
        {QStringLiteral("CURRENTRATE")}};
    CloneLevel rates{
        QStringLiteral("CCRATES"), QStringLiteral("CCRATES"), 1, cctag, {}, {}, kSmallTagLimit, noDownload, {}};
    CloneLevel unions{
        QStringLiteral("CCUNION"), QStringLiteral("CCUNION"), 1, cctag, {}, {}, kSmallTagLimit, noDownload, {}};
    return CloneStep{QStringLiteral("Position/Class Codes"),
                     QStringLiteral("MAIN.mdb"),
                     QStringLiteral("SYSTAGS"),
                     {positions, classes, rates, unions}};
}

CloneStep unionAgreementStep()
{
    const QString uatag = QStringLiteral("UATAG");
    CloneLevel agreements{QStringLiteral("UALIST"),
                          QStringLiteral("UALIST"),
                          -1,
                          QString(),
                          uatag,
                          uatag,
                          kSmallTagLimit,
                          {{QStringLiteral("DLTAG"), Value::integer(0)}},
                          {}};
    return CloneStep{
        QStringLiteral("Union Agreements"), QStringLiteral("MAIN.mdb"), QStringLiteral("SYSTAGS"), {agreements}};
}

CloneStep equipmentCategoryStep()
{
    const QString cattag = QStringLiteral("CATTAG");
    const QString sctag = QStringLiteral("SCTAG");
    const QString scdtag = QStringLiteral("SCDTAG");
    // The mark-up, the period rates, the standby rate and the unit stay as a new row has them.
    QStringList notCopied{QStringLiteral("MARKUP"), QStringLiteral("STANDBY")};
    for (const char* period : {"12D", "12W", "12M", "24D", "24W", "24M"})
        notCopied << QStringLiteral("RATE") + QLatin1String(period);
    CloneLevel categories{
        QStringLiteral("CATCODES"), QStringLiteral("CATCODES"), -1, QString(), cattag, cattag, kSmallTagLimit, {}, {}};
    CloneLevel subcategories{
        QStringLiteral("SUBCATS"), QStringLiteral("SUBCAT"), 0, cattag, sctag, sctag, kSmallTagLimit, {}, {}};
    CloneLevel rates{QStringLiteral("SCRATES"),
                     QStringLiteral("SCRATES"),
                     1,
                     sctag,
                     scdtag,
                     scdtag,
                     kSmallTagLimit,
                     {},
                     notCopied + QStringList{QStringLiteral("UOM")}};
    CloneLevel details{
        QStringLiteral("SCRDETAIL"), QStringLiteral("SCRDETAIL"), 2, scdtag, {}, {}, kSmallTagLimit, {}, notCopied};
    return CloneStep{QStringLiteral("Equipment Cat/Subcat Codes"),
                     QStringLiteral("CVLRGT.mdb"),
                     QStringLiteral("RGTTAGS"),
                     {categories, subcategories, rates, details}};
}

CloneStep fuelTypeStep()
{
    const QString fttag = QStringLiteral("FTTAG");
    CloneLevel fuels{
        QStringLiteral("FUELTYPES"), QStringLiteral("FUELTYPES"), -1, QString(), fttag, fttag, kSmallTagLimit, {}, {}};
    return CloneStep{
        QStringLiteral("Equipment Fuel Types"), QStringLiteral("CVLRGT.mdb"), QStringLiteral("RGTTAGS"), {fuels}};
}

CloneStep materialsDefaultsStep()
{
    CloneLevel defaults{QStringLiteral("JOB_NO_DEFAULTS"),
                        QStringLiteral("JOB_NO_DEFAULTS"),
                        -1,
                        QString(),
                        {},
                        {},
                        kSmallTagLimit,
                        {{QStringLiteral("REQNO"), Value::integer(1)}},
                        {}};
    CloneStep step{QStringLiteral("Materials Job Number Defaults"), QStringLiteral("CVLBNW.mdb"), QString(), {defaults}};
    step.firstRowOnly = true;
    return step;
}

CloneStep externalCostStep(const QString& sourceJobNo, const QDateTime& now)
{
    const QString eccTag = QStringLiteral("ECCTAG");
    const QString ecrTag = QStringLiteral("ECRTAG");
    // The 12-hour time right-justified: " 9:05 AM", "12:30 PM".
    const int hour = now.time().hour() % 12 == 0 ? 12 : now.time().hour() % 12;
    const QString time = QStringLiteral("%1:%2 %3")
                             .arg(hour, 2, 10, QChar(u' '))
                             .arg(now.time().minute(), 2, 10, QChar(u'0'))
                             .arg(now.time().hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
    const QMap<QString, Value> stamp{
        {QStringLiteral("ADDNAME"), Value(QStringLiteral("Cloned from Job: ") + sourceJobNo)},
        {QStringLiteral("ADDDATE"), Value(now.date().toString(QStringLiteral("MM/dd/yyyy")))},
        {QStringLiteral("ADDTIME"), Value(time)}};
    CloneLevel categories{QStringLiteral("EXTCOSTCATS"),
                          QStringLiteral("EXTCOSTCATS"),
                          -1,
                          QString(),
                          eccTag,
                          eccTag,
                          std::numeric_limits<std::int32_t>::max(),
                          stamp,
                          {}};
    CloneLevel rates{QStringLiteral("EXTCOSTRATES"),
                     QStringLiteral("EXTCOSTRATES"),
                     0,
                     eccTag,
                     ecrTag,
                     ecrTag,
                     std::numeric_limits<std::int32_t>::max(),
                     stamp,
                     {}};
    return CloneStep{QStringLiteral("External Cost Categories"),
                     QStringLiteral("MAIN.mdb"),
                     QStringLiteral("SYSTAGS"),
                     {categories, rates}};
}

}   // namespace rt::costs
