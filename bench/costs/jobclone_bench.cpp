// The job clone run through its window as a user runs it ("Clone a Job Number": the window loaded
// on the source job, the new number and name typed, Start clicked, the question answered Yes, the
// window closed), beside the floor: the same logical work done directly on SQLite with prepared
// statements: for each step the user's buffers emptied, the source job's rows found through the
// index (the rows below a row by their parent's tag), the blocks of tags taken from the counters,
// each row read by its row id and written into its buffer with the new company, job and tags;
// then in one transaction over the site's files the new job row and every buffer row written into
// the real tables.
//
// The source job has $RIGTALLY_BENCH_CODES cost codes in each of groups A, B and C (default 20,000)
// and $RIGTALLY_BENCH_CATEGORIES equipment categories (default 5,000), each with two subcategories
// of one rate row with two dated rates. The site is built once below $RIGTALLY_BENCH_DIR (default
// /dev/shm) and copied back before every run, outside the timing, so each run clones the same job
// into empty tables of the new job; each benchmark runs $RIGTALLY_BENCH_REPS repetitions (default 3).

#include "benchside.h"
#include "benchreps.h"
#include "costs/frmCVLJOB05.h"
#include "platform/db/engine.h"
#include "platform/ui/controls.h"
#include "benchdesk.h"
#include "benchfloor.h"
#include "benchsite.h"
#include "floortables.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <vector>

using rt::db::Value;

namespace {

const QString kSource = QStringLiteral("   100");
const QString kTarget = QStringLiteral("   200");

int codes()
{
    const int n = qEnvironmentVariableIntValue("RIGTALLY_BENCH_CODES");
    return n > 0 ? n : rtbench::sized(20000, 20);
}
int categories()
{
    const int n = qEnvironmentVariableIntValue("RIGTALLY_BENCH_CATEGORIES");
    return n > 0 ? n : rtbench::sized(5000, 5);
}
// Rows of the classification: categories, two subcategories each, one rate row each, two dated rates each.
std::int64_t classificationRows() { return std::int64_t(categories()) * 9; }
std::int64_t clonedRows() { return 3 * std::int64_t(codes()) + classificationRows(); }

QString benchDir() { return rtbench::benchDir(QStringLiteral("clone/%1-%2").arg(codes()).arg(categories())); }
QString pristine() { return benchDir() + QStringLiteral("/pristine"); }
QString site() { return benchDir() + QStringLiteral("/site"); }
QString user() { return benchDir() + QStringLiteral("/user"); }
QString floorDir() { return benchDir() + QStringLiteral("/floor"); }

// The files of the site and the user folder, as kept in `pristine`.
const char* const kSiteFiles[] = {"MAIN.mdb", "CVLSYS.mdb", "CVLRGT.mdb"};
const char* const kFloorFiles[] = {"main.sqlite", "rgt.sqlite", "user.sqlite", "sys.sqlite"};

void copyFiles(const QString& from, const QString& to, std::initializer_list<const char*> names)
{
    QDir().mkpath(to);
    for (const char* n : names) {
        const QString target = to + u'/' + QLatin1String(n);
        QFile::remove(target);
        QFile::copy(from + u'/' + QLatin1String(n), target);
    }
}
void restoreSite()
{
    copyFiles(pristine(), site(), {kSiteFiles[0], kSiteFiles[1], kSiteFiles[2]});
    copyFiles(pristine(), user(), {"CVLUSER.mdb"});
}
void restoreFloor()
{
    copyFiles(pristine(), floorDir(), {kFloorFiles[0], kFloorFiles[1], kFloorFiles[2], kFloorFiles[3]});
}

QString code(int k) { return QStringLiteral("%1").arg(k, 6, 10, QLatin1Char('0')); }

// ------------------------------------------------------------------ the site

void buildSiteFiles()
{
    if (rtbench::holdsRows(pristine() + QStringLiteral("/MAIN.mdb"), QStringLiteral("CCCLIST"), codes()) &&
        rtbench::holdsRows(pristine() + QStringLiteral("/CVLRGT.mdb"), QStringLiteral("SCRDETAIL"),
                           4 * std::int64_t(categories())))
        return;
    rtbench::createSite(pristine(), {"MAIN", "CVLSYS", "CVLRGT"}, pristine());
    auto ws = rt::db::Workspace::create(QStringLiteral("wksBUILD"));
    auto main = ws.openDatabase(pristine() + QStringLiteral("/MAIN.mdb"));
    auto sys = ws.openDatabase(pristine() + QStringLiteral("/CVLSYS.mdb"));
    auto rgt = ws.openDatabase(pristine() + QStringLiteral("/CVLRGT.mdb"));
    ws.beginTrans();
    auto settings = sys.openRecordset(QStringLiteral("SYSSETTINGS"));
    rtbench::addRow(settings, {{"JOBNOSIZE", Value::integer(6)}, {"JOBNOTYPE", QStringLiteral("C")}});
    auto co = main.openRecordset(QStringLiteral("COLIST"));
    rtbench::addRow(co, {{"CONO", Value::integer(1)}, {"CONAME", QStringLiteral("Acme Builders")}});
    auto job = main.openRecordset(QStringLiteral("JOBLIST"));
    rtbench::addRow(job, {{"CONO", Value::integer(1)},
                          {"JOBNO", kSource},
                          {"JOBNAME", QStringLiteral("North Tunnel")},
                          {"CCNAMEA", QStringLiteral("Phase")},
                          {"CCNAMEB", QStringLiteral("Item")},
                          {"CCNAMEC", QStringLiteral("Area")}});
    for (const char* g : {"A", "B", "C"}) {
        auto list = main.openRecordset(QStringLiteral("CC%1LIST").arg(QLatin1String(g)));
        for (int k = 0; k < codes(); ++k)
            rtbench::addRow(list, {{"CONO", Value::integer(1)},
                                   {"JOBNO", kSource},
                                   {QByteArray("COSTCODE").append(g).constData(), code(k)},
                                   {QByteArray("DESC").append(g).constData(),
                                    QStringLiteral("Cost code %1 of group %2").arg(k).arg(QLatin1String(g))},
                                   {"GLCODE", QStringLiteral("GL%1").arg(k % 100)},
                                   {"DLTAG", Value::integer(3)},
                                   {"NONREIM", k % 10 == 0}});
    }
    auto tags = rgt.openRecordset(QStringLiteral("RGTTAGS"));
    const int cats = categories();
    rtbench::addRow(tags, {{"CATTAG", Value::longValue(cats + 1)},
                           {"SCTAG", Value::longValue(2 * cats + 1)},
                           {"SCDTAG", Value::longValue(2 * cats + 1)},
                           {"FTTAG", Value::longValue(1)}});
    auto cat = rgt.openRecordset(QStringLiteral("CATCODES"));
    auto sub = rgt.openRecordset(QStringLiteral("SUBCATS"));
    auto rate = rgt.openRecordset(QStringLiteral("SCRATES"));
    auto dated = rgt.openRecordset(QStringLiteral("SCRDETAIL"));
    for (int c = 1; c <= cats; ++c) {
        rtbench::addRow(cat, {{"CATTAG", Value::integer(c)},
                              {"CONO", Value::integer(1)},
                              {"JOBNO", kSource},
                              {"CATCODE", QStringLiteral("K%1").arg(c, 5, 10, QLatin1Char('0'))},
                              {"CATNAME", QStringLiteral("Category %1").arg(c)}});
        for (int k = 0; k < 2; ++k) {
            const int s = 2 * (c - 1) + k + 1;
            rtbench::addRow(sub, {{"SCTAG", Value::integer(s)},
                                  {"CATTAG", Value::integer(c)},
                                  {"SUBCAT", QStringLiteral("S%1").arg(k)},
                                  {"SCNAME", QStringLiteral("Subcategory %1").arg(s)},
                                  {"SERVICEDESC", QStringLiteral("Rental")}});
            rtbench::addRow(rate, {{"SCTAG", Value::integer(s)},
                                   {"RATECODE", QStringLiteral("A")},
                                   {"SCDTAG", Value::integer(s)},
                                   {"ETYPE", QStringLiteral("VS-%1").arg(s)},
                                   {"HOURLY", Value::single(40 + s % 50)},
                                   {"MARKUP", Value::single(5)},
                                   {"UOM", QStringLiteral("HR")}});
            for (const char* day : {"20200101", "20210201"})
                rtbench::addRow(dated, {{"SCDTAG", Value::integer(s)},
                                        {"LDATE", QString::fromLatin1(day)},
                                        {"HOURLY", Value::single(50 + s % 50)},
                                        {"STANDBY", Value::single(2)}});
        }
    }
    ws.commitTrans(true);
    ws.close();
}

void buildSite()
{
    buildSiteFiles();
    // The floor's files: plain copies of the site's and the user's files, every table with its
    // fields, rows and indexes (bench/floortables.h), the buffers among the user's tables, and the
    // site's settings, where the window reads the job number format. Made once (rtbench::makeOnce:
    // under the site's lock held alone).
    QStringList copies;
    for (const char* n : kFloorFiles) copies << pristine() + u'/' + QLatin1String(n);
    rtbench::makeOnce(pristine(), copies, [] {
        const char* const from[] = {"MAIN.mdb", "CVLRGT.mdb", "CVLUSER.mdb", "CVLSYS.mdb"};
        for (int i = 0; i < 4; ++i)
            rtbench::copyAsPlainTables(pristine() + u'/' + QLatin1String(from[i]),
                                       pristine() + u'/' + QLatin1String(kFloorFiles[i]));
    });
}

// ------------------------------------------------------------------ the run

std::int64_t runClone()
{
    const QString jobBookmark = [] {
        auto ws = rt::db::Workspace::create(QStringLiteral("wksFIND"));
        auto jobs = ws.openDatabase(site() + QStringLiteral("/MAIN.mdb")).openRecordset(QStringLiteral("JOBLIST"));
        jobs.setIndex(QStringLiteral("JOBLIST"));
        jobs.seek(QStringLiteral("="), {Value::integer(1), Value(kSource)});
        const QString b = jobs.bookmark();
        ws.close();
        return b;
    }();
    frmCVLJOB05 w;
    w.strDATAPATH = site();
    w.strUSERPATH = user();
    w.strJobBookmark = jobBookmark;
    w.showSource(QStringLiteral(" 1"), QStringLiteral("Acme Builders"), kSource, QStringLiteral("North Tunnel"));
    if (!w.load()) return -1;
    w.findChild<QLineEdit*>(QStringLiteral("txtTJOBNO"))->setText(QStringLiteral("200"));
    w.findChild<QLineEdit*>(QStringLiteral("txtTJOBNAME"))->setText(QStringLiteral("South Copy"));
    w.findChild<QPushButton*>(QStringLiteral("cmdStart"))->click();
    w.unload();
    return 0;
}

// The rows the clone wrote, counted outside the timing.
std::int64_t countClone()
{
    auto ws = rt::db::Workspace::create(QStringLiteral("wksCOUNT"));
    auto main = ws.openDatabase(site() + QStringLiteral("/MAIN.mdb"));
    auto rgt = ws.openDatabase(site() + QStringLiteral("/CVLRGT.mdb"));
    std::int64_t rows = 0;
    for (const char* t : {"CCALIST", "CCBLIST", "CCCLIST"}) rows += main.openRecordset(QLatin1String(t)).recordCount();
    for (const char* t : {"CATCODES", "SUBCATS", "SCRATES", "SCRDETAIL"})
        rows += rgt.openRecordset(QLatin1String(t)).recordCount();
    ws.close();
    return rows / 2;   // the source's rows and their copies
}

// ------------------------------------------------------------------ the floor

using rtbench::Stmt;

// One table of a floor step: the rows of the source job (top) or of a parent row (parentTag).
struct Level {
    const char* schema;   // "main" or "r"
    const char* table;
    const char* order;   // the index's last column, the order of the rows found
    int parent = -1;
    const char* parentTag = nullptr;
    const char* tag = nullptr;       // the row's own tag, renumbered
    std::vector<const char*> left;   // fields left Null
    bool dlTag = false;              // DLTAG written 0
};

// The floor's steps in the window's order, those without rows in the source job too (position and
// class codes, external costs, union agreements, fuel types): each empties its buffers and looks
// for its rows, as the window's does.
const std::vector<std::vector<Level>>& floorSteps()
{
    static const std::vector<std::vector<Level>> steps = {
        {{"main", "CCALIST", "COSTCODEA", -1, nullptr, nullptr, {}, true}},
        {{"main", "CCBLIST", "COSTCODEB", -1, nullptr, nullptr, {}, true}},
        {{"main", "CCCLIST", "COSTCODEC", -1, nullptr, nullptr, {}, true}},
        {{"main", "PCLIST", "PCODE", -1, nullptr, "PCTAG", {}, true},
         {"main", "CCLIST", "CCODE", 0, "PCTAG", "CCTAG", {"CURRENTRATE"}, true},
         {"main", "CCRATES", "LDATE", 1, "CCTAG", nullptr, {}, true},
         {"main", "CCUNION", "LDATE", 1, "CCTAG", nullptr, {}, true}},
        {{"main", "EXTCOSTCATS", "ECCCODE", -1, nullptr, "ECCTAG", {}, false},
         {"main", "EXTCOSTRATES", "ECRCODE", 0, "ECCTAG", "ECRTAG", {}, false}},
        {{"main", "UALIST", "UACODE", -1, nullptr, "UATAG", {}, true}},
        {{"r", "CATCODES", "CATCODE", -1, nullptr, "CATTAG", {}, false},
         {"r", "SUBCATS", "SUBCAT", 0, "CATTAG", "SCTAG", {}, false},
         {"r",
          "SCRATES",
          "RATECODE",
          1,
          "SCTAG",
          "SCDTAG",
          {"MARKUP", "STANDBY", "RATE12D", "RATE12W", "RATE12M", "RATE24D", "RATE24W", "RATE24M", "UOM"},
          false},
         {"r",
          "SCRDETAIL",
          "LDATE",
          2,
          "SCDTAG",
          nullptr,
          {"MARKUP", "STANDBY", "RATE12D", "RATE12W", "RATE12M", "RATE24D", "RATE24W", "RATE24M"},
          false}},
        {{"r", "FUELTYPES", "FUELTYPE", -1, nullptr, "FTTAG", {}, false}}};
    return steps;
}

// Per table ("main.CCALIST"), by the columns of its SELECT *: what the window writes for a Null of
// the source (rtbench::NullDefault), found before the benchmarks run.
std::map<QByteArray, std::vector<rtbench::NullDefault>>& nullDefaults()
{
    static std::map<QByteArray, std::vector<rtbench::NullDefault>> defaults;
    return defaults;
}

void findNullDefaults()
{
    for (const char* schema : {"main", "r"}) {
        const bool isMain = std::strcmp(schema, "main") == 0;
        sqlite3* floor = rtbench::openFloorFile(pristine() + (isMain ? QStringLiteral("/main.sqlite") : QStringLiteral("/rgt.sqlite")),
                                                SQLITE_OPEN_READONLY);
        for (const auto& step : floorSteps())
            for (const Level& l : step) {
                if (std::strcmp(l.schema, schema) != 0) continue;
                const Stmt columns(floor, (QByteArray("SELECT * FROM ") + l.table + " LIMIT 0").constData());
                nullDefaults()[QByteArray(schema) + '.' + l.table] = rtbench::nullDefaults(
                    pristine() + (isMain ? QStringLiteral("/MAIN.mdb") : QStringLiteral("/CVLRGT.mdb")),
                    QString::fromLatin1(l.table), columns.s);
            }
        if (isMain) {
            const Stmt columns(floor, "SELECT * FROM JOBLIST LIMIT 0");
            nullDefaults()["main.JOBLIST"] = rtbench::nullDefaults(pristine() + QStringLiteral("/MAIN.mdb"),
                                                                   QStringLiteral("JOBLIST"), columns.s);
        }
        sqlite3_close(floor);
    }
    rt::db::closeIdleSessions();
}

// Binds the columns of `row` (a SELECT *) to `insert`, with the new company and job, the fields
// left out Null, DLTAG 0, the new tag and parent tag, and for a Null of the source what the window
// writes for it (`defaults`, by column).
void bindCopy(sqlite3_stmt* insert, sqlite3_stmt* row, const Level& l, const std::vector<rtbench::NullDefault>& defaults,
              std::int64_t tag, std::int64_t parentTag)
{
    const int n = sqlite3_column_count(row);
    for (int i = 0; i < n; ++i) {
        const char* name = sqlite3_column_name(row, i);
        auto is = [name](const char* f) { return f && sqlite3_stricmp(name, f) == 0; };
        bool left = false;
        for (const char* f : l.left) left = left || is(f);
        if (is("CONO")) sqlite3_bind_int(insert, i + 1, 1);
        else if (is("JOBNO")) sqlite3_bind_text(insert, i + 1, "   200", -1, SQLITE_STATIC);
        else if (left) sqlite3_bind_null(insert, i + 1);
        else if (l.dlTag && is("DLTAG")) sqlite3_bind_int(insert, i + 1, 0);
        else if (is(l.tag)) sqlite3_bind_int64(insert, i + 1, tag);
        else if (l.parent >= 0 && is(l.parentTag)) sqlite3_bind_int64(insert, i + 1, parentTag);
        else if (sqlite3_column_type(row, i) == SQLITE_NULL) defaults[size_t(i)].bind(insert, i + 1);
        else sqlite3_bind_value(insert, i + 1, sqlite3_column_value(row, i));
    }
}

QByteArray insertSql(const char* target, int columns)
{
    QByteArray sql = QByteArray("INSERT INTO ") + target + " VALUES (";
    for (int i = 0; i < columns; ++i) sql += i ? ",?" : "?";
    return sql + ")";
}

struct Found {
    int level;
    std::int64_t rowid;
};

// Pass 1 of a step, in one transaction: buffers emptied, rows found, tags taken, buffers filled.
// Answers whether the step found rows: one without any takes no tags and writes nothing more.
bool floorPass1(sqlite3* db, const std::vector<Level>& levels)
{
    rtbench::exec(db, "BEGIN");
    for (const Level& l : levels) rtbench::exec(db, (QByteArray("DELETE FROM u.JCBUF") + l.table).constData());
    std::vector<std::unique_ptr<Stmt>> finders, readers, inserts;
    std::vector<const std::vector<rtbench::NullDefault>*> defaults;
    for (const Level& l : levels) {
        const QByteArray t = QByteArray(l.schema) + '.' + l.table;
        defaults.push_back(&nullDefaults().at(t));
        const QByteArray tagCol = l.tag ? QByteArray(l.tag) : QByteArray("0");
        finders.push_back(std::make_unique<Stmt>(
            db, (l.parent < 0
                     ? "SELECT rowid, " + tagCol + " FROM " + t +
                           " WHERE CONO = 1 AND JOBNO = '   100' COLLATE NOCASE ORDER BY " + l.order + " COLLATE NOCASE"
                     : "SELECT rowid, " + tagCol + " FROM " + t + " WHERE " + l.parentTag + " = ? ORDER BY " + l.order +
                           " COLLATE NOCASE")
                    .constData()));
        readers.push_back(std::make_unique<Stmt>(db, ("SELECT * FROM " + t + " WHERE rowid = ?").constData()));
        Stmt probe(db, ("SELECT * FROM " + t + " LIMIT 0").constData());
        inserts.push_back(std::make_unique<Stmt>(
            db, insertSql((QByteArray("u.JCBUF") + l.table).constData(), sqlite3_column_count(probe.s)).constData()));
    }
    // The rows in the run's order: each row followed at once by the rows below it.
    std::vector<Found> rows;
    std::function<void(int, std::int64_t)> collect = [&](int level, std::int64_t parentTag) {
        Stmt& f = *finders[size_t(level)];
        if (levels[size_t(level)].parent >= 0) sqlite3_bind_int64(f.s, 1, parentTag);
        std::vector<std::pair<std::int64_t, std::int64_t>> mine;
        while (f.step()) mine.emplace_back(sqlite3_column_int64(f.s, 0), sqlite3_column_int64(f.s, 1));
        f.reset();
        for (const auto& [rowid, tag] : mine) {
            rows.push_back({level, rowid});
            for (size_t child = 0; child < levels.size(); ++child)
                if (levels[child].parent == level) collect(int(child), tag);
        }
    };
    collect(0, 0);
    if (rows.empty()) {
        rtbench::exec(db, "COMMIT");
        return false;
    }
    // One block of tags per counter, taken from the counter row.
    std::vector<std::int64_t> next(levels.size(), 0);
    for (size_t i = 0; i < levels.size(); ++i) {
        if (!levels[i].tag) continue;
        std::int64_t needed = 0;
        for (const Found& f : rows) needed += f.level == int(i);
        Stmt read(db, (QByteArray("SELECT ") + levels[i].tag + " FROM r.RGTTAGS").constData());
        read.step();
        next[i] = std::max<std::int64_t>(1, sqlite3_column_int64(read.s, 0));
        read.reset();
        Stmt write(db, (QByteArray("UPDATE r.RGTTAGS SET ") + levels[i].tag + " = ?").constData());
        sqlite3_bind_int64(write.s, 1, next[i] + needed);
        write.step();
    }
    std::vector<std::int64_t> newTag(levels.size(), 0);
    for (const Found& f : rows) {
        const Level& l = levels[size_t(f.level)];
        Stmt& read = *readers[size_t(f.level)];
        Stmt& insert = *inserts[size_t(f.level)];
        sqlite3_bind_int64(read.s, 1, f.rowid);
        read.step();
        if (l.tag) newTag[size_t(f.level)] = next[size_t(f.level)]++;
        bindCopy(insert.s, read.s, l, *defaults[size_t(f.level)], newTag[size_t(f.level)],
                 l.parent >= 0 ? newTag[size_t(l.parent)] : 0);
        insert.step();
        insert.reset();
        read.reset();
    }
    rtbench::exec(db, "COMMIT");
    return true;
}

// Pass 2 of a step, inside the caller's transaction: every buffer row into its table. The buffers
// are read on the user's file's own connection (`user`), outside that transaction, as the window
// reads them in the user's session: its read lock goes once it has stood its time and is taken
// again for the rows after the last one read (rtbench::ReadTurns), as the engine must.
void floorPass2(sqlite3* db, sqlite3* user, const std::vector<Level>& levels)
{
    for (const Level& l : levels) {
        Stmt read(user, (QByteArray("SELECT rowid, * FROM JCBUF") + l.table + " WHERE rowid > ? ORDER BY rowid").constData());
        const int n = sqlite3_column_count(read.s) - 1;
        Stmt insert(db, insertSql((QByteArray(l.schema) + '.' + l.table).constData(), n).constData());
        sqlite3_bind_int64(read.s, 1, 0);
        rtbench::ReadTurns turns;
        while (read.step()) {
            for (int i = 0; i < n; ++i) sqlite3_bind_value(insert.s, i + 1, sqlite3_column_value(read.s, i + 1));
            insert.step();
            insert.reset();
            if (turns.due()) {
                const sqlite3_int64 last = sqlite3_column_int64(read.s, 0);
                read.reset();
                sqlite3_bind_int64(read.s, 1, last);
                turns.taken();
            }
        }
    }
}

std::int64_t runFloor()
{
    sqlite3* db = rtbench::openFloor(floorDir() + QStringLiteral("/main.sqlite"));
    rtbench::exec(db, ("ATTACH '" + (floorDir() + QStringLiteral("/rgt.sqlite")).toUtf8() +
                       "' AS r;"
                       "ATTACH '" +
                       (floorDir() + QStringLiteral("/user.sqlite")).toUtf8() +
                       "' AS u;"
                       "ATTACH '" +
                       (floorDir() + QStringLiteral("/sys.sqlite")).toUtf8() +
                       "' AS s;"
                       "PRAGMA r.journal_mode=DELETE; PRAGMA r.synchronous=FULL;"
                       "PRAGMA u.journal_mode=DELETE; PRAGMA u.synchronous=FULL")
                          .constData());
    // The user's file on a connection of its own too, as the window has it in its own session.
    sqlite3* user = rtbench::openFloorFile(floorDir() + QStringLiteral("/user.sqlite"));
    // What the window reads before it starts: the site's job number format, the target company,
    // and whether the new job is there already.
    {
        Stmt format(db, "SELECT JOBNOSIZE, JOBNOTYPE FROM s.SYSSETTINGS");
        format.step();
        benchmark::DoNotOptimize(sqlite3_column_int(format.s, 0));
        Stmt company(db, "SELECT CONAME FROM COLIST WHERE CONO = 1");
        company.step();
        Stmt there(db, "SELECT count(*) FROM JOBLIST WHERE CONO = 1 AND JOBNO = '   200' COLLATE NOCASE");
        there.step();
        benchmark::DoNotOptimize(sqlite3_column_int(there.s, 0));
    }
    // Every step of the window in its order (floorSteps).
    const std::vector<std::vector<Level>>& steps = floorSteps();
    std::vector<const std::vector<Level>*> found;
    for (const auto& step : steps)
        if (floorPass1(db, step)) found.push_back(&step);
    rtbench::exec(db, "BEGIN");
    {
        Stmt job(db, "SELECT * FROM JOBLIST WHERE CONO = 1 AND JOBNO = '   100' COLLATE NOCASE");
        job.step();
        Stmt insert(db, insertSql("main.JOBLIST", sqlite3_column_count(job.s)).constData());
        const int n = sqlite3_column_count(job.s);
        const std::vector<rtbench::NullDefault>& defaults = nullDefaults().at("main.JOBLIST");
        for (int i = 0; i < n; ++i) {
            const char* name = sqlite3_column_name(job.s, i);
            if (sqlite3_stricmp(name, "JOBNO") == 0) sqlite3_bind_text(insert.s, i + 1, "   200", -1, SQLITE_STATIC);
            else if (sqlite3_stricmp(name, "JOBNAME") == 0)
                sqlite3_bind_text(insert.s, i + 1, "South Copy", -1, SQLITE_STATIC);
            else if (sqlite3_column_type(job.s, i) == SQLITE_NULL) defaults[size_t(i)].bind(insert.s, i + 1);
            else sqlite3_bind_value(insert.s, i + 1, sqlite3_column_value(job.s, i));
        }
        insert.step();
    }
    for (const auto* step : found) floorPass2(db, user, *step);
    rtbench::exec(db, "COMMIT");
    sqlite3_close(user);
    sqlite3_close(db);
    return 0;
}

std::int64_t countFloor()
{
    sqlite3* db = rtbench::openFloor(floorDir() + QStringLiteral("/main.sqlite"));
    rtbench::exec(db, ("ATTACH '" + (floorDir() + QStringLiteral("/rgt.sqlite")).toUtf8() + "' AS r").constData());
    std::int64_t rows = 0;
    {
        Stmt count(
            db,
            "SELECT (SELECT count(*) FROM CCALIST WHERE JOBNO = '   200') + (SELECT count(*) FROM CCBLIST WHERE JOBNO = '   200')"
            " + (SELECT count(*) FROM CCCLIST WHERE JOBNO = '   200') + (SELECT count(*) FROM r.CATCODES WHERE JOBNO = '   200')"
            " + (SELECT count(*) FROM r.SUBCATS) / 2 + (SELECT count(*) FROM r.SCRATES) / 2 + (SELECT count(*) FROM r.SCRDETAIL) / 2");
        count.step();
        rows = sqlite3_column_int64(count.s, 0);
    }
    sqlite3_close(db);
    return rows;
}

// ------------------------------------------------------------------ the benchmarks

template <std::int64_t (*Run)(), std::int64_t (*Count)(), void (*Restore)()>
void Measure(benchmark::State& state)
{
    const rtbench::Turn turn(benchDir());   // the working copies: one run's at a time
    rtbench::InstalledDesk desk;
    const double before = rtbench::maxRssMb();
    std::int64_t rows = 0;
    double seconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Restore();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        Run();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.PauseTiming();
        rows = Count();
        state.ResumeTiming();
    }
    if (rows != clonedRows()) state.SkipWithError("the clone did not copy every row");
    state.counters["rows"] = double(rows);
    state.counters["us_per_row"] = seconds / double(state.iterations()) / double(clonedRows()) * 1e6;
    state.counters["boxes"] = desk.boxes;
    rtbench::peakMemoryCounters(state, before);
}

}   // namespace

int main(int argc, char** argv)
{
    rtbench::announceSide();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    buildSite();
    findNullDefaults();
    benchmark::RegisterBenchmark("CloneRun", Measure<runClone, countClone, restoreSite>)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->Repetitions(rtbench::repetitions(3))
        ->UseRealTime();
    benchmark::RegisterBenchmark("CloneFloor", Measure<runFloor, countFloor, restoreFloor>)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->Repetitions(rtbench::repetitions(3))
        ->UseRealTime();
    rtbench::runSpecified(&argc, argv);
    benchmark::Shutdown();
    return 0;
}
