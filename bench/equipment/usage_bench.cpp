// The usage upload and the crew total, each beside its floor: the same logical work done directly
// on SQLite with prepared statements, on tables of the same fields and indexes (text keys
// COLLATE NOCASE, as the engine orders them), committed where the engine commits.
//
// - Upload: uploadTempUsage of 10,000 temporary lines into an empty site usage table, each line
//   in its own transaction over both files (added to the site, removed from the temporary table),
//   its number tested on index ETTAG first. Floor per line: the tag look-up, then BEGIN, INSERT,
//   DELETE, COMMIT over the two files attached to one connection.
// - CrewTotal: the crew-total window's load for one crew's day, over a period of 100,000 lines
//   (among 120,000), about 700 of them counted into 10 company and job rows of its work table.
//   Floor: the period's lines through index ETLIST, per counted line a look-up of its row in the
//   work table and an UPDATE or INSERT (each committed on its own), the work table emptied
//   first and read back in order at the end.
//
// Every benchmark runs 5 repetitions; the counters give the process's peak memory before and
// after. Templates are built once into $RIGTALLY_BENCH_DIR/usage (default /dev/shm/rigtally-bench-usage,
// else the temp folder); each upload repetition starts from fresh copies, outside the timing, which
// runs at once take turns with (rtbench::Turn).

#include "benchside.h"
#include "benchreps.h"
#include "equipment/frmRGTET06.h"
#include "equipment/usageupload.h"
#include "platform/db/engine.h"
#include "platform/schema/builder.h"
#include "benchdesk.h"
#include "benchfloor.h"
#include "benchsite.h"
#include "platform/ui/seams.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>

using rt::db::Value;

namespace {

// Fills the temporary table of the upload templates on both sides, and serves as the item count
// from which the upload rate is worked out.
const int kUploadLines = rtbench::sized(10000, 50);
const int kPeriodLines = rtbench::sized(100000, 500);
// These lines follow the first period's in the same table. They make the index on the period
// matter, since a full scan would read them too.
const int kOtherLines = rtbench::sized(20000, 100);   // of the next period, which the crew total never reads
constexpr int kCrews = 20;
constexpr int kCrew = 4;
// Compared as text with the FDATE that lineOf writes, so it has to keep the same form: month, day
// and year with two-digit month and day.
const QString kDay = QStringLiteral("01/03/2024");

// Creates all six folders on each call, which costs little once they exist. "template" keeps the
// files that are copied, "upsite" and "upuser" take the engine's working copies, and "floor" holds
// both the SQLite templates and their copies.
QString benchDir()
{
    const QString d = rtbench::benchFolder(QStringLiteral("usage"));
    for (const char* sub : {"template", "site", "user", "upsite", "upuser", "floor"})
        QDir().mkpath(d + QLatin1Char('/') + QLatin1String(sub));
    return d;
}
// An empty file name leaves a trailing slash, so callers who want the folder itself chop off one
// character.
QString pathOf(const char* folder, const char* file)
{
    return benchDir() + QStringLiteral("/%1/%2").arg(QLatin1String(folder), QLatin1String(file));
}

// Line i of a table: its company, job, crew, day and hours.
struct Line {
    int cono;
    QString jobNo;
    int crew;
    // The same day in two forms: month first for the crew total's comparison, and year first so
    // that text order is date order.
    QString fdate, ldate;
    float hours;
};
Line lineOf(int i)
{
    const int day = 1 + i % 7;
    // Crew 4 takes lines whose remainder by 60 is 9, 10 or 11, and the day sought those whose
    // remainder by 7 is 2. Both hold for 3 lines in 420, about 714 of 100,000. Two companies and
    // five jobs give the ten work rows. Hours are halves from 0.5 to 4.5, which float adds without
    // rounding.
    return {1 + i % 2, QStringLiteral("%1").arg(100 * (1 + (i / 7) % 5), 5), 1 + (i / 3) % kCrews,
            QStringLiteral("01/%1/2024").arg(day, 2, 10, QLatin1Char('0')),
            QStringLiteral("202401%1").arg(day, 2, 10, QLatin1Char('0')), float(1 + i % 9) * 0.5f};
}

using rtbench::Desk;
using rtbench::maxRssMb;

// The peak covers the whole process up to that moment. A benchmark that runs second starts from
// the first one's peak and may show no growth at all.
void memoryCounters(benchmark::State& state, double before)
{
    state.counters["maxrss_before_MB"] = before;
    state.counters["maxrss_after_MB"] = maxRssMb();
}

// QFile::copy does not overwrite and fails when the target exists, so the old copy is removed
// first. Both uploads count on getting a full temporary table and an empty site table from this.
void copyFresh(const QString& from, const QString& to)
{
    QFile::remove(to);
    QFile::copy(from, to);
}

// ------------------------------------------------------------------ the engine's files

void addLines(rt::db::Recordset& rs, int first, int count, int peTag)
{
    // The number i runs on across calls. The second period starts at i = 100,000 with tag 100,001,
    // so tags never repeat within a table. The caller opens and commits the transaction around
    // this loop.
    for (int i = first; i < first + count; ++i) {
        const Line l = lineOf(i);
        rs.addNew();
        rs[QStringLiteral("ETTAG")].setValue(Value::longValue(i + 1));
        // Three hundred pieces of equipment in turn, so each has many lines and the indexes that
        // begin with EQTAG hold long runs of equal keys.
        rs[QStringLiteral("EQTAG")].setValue(Value::longValue(1 + i % 300));
        rs[QStringLiteral("CONO")].setValue(Value::integer(l.cono));
        rs[QStringLiteral("JOBNO")].setValue(l.jobNo);
        rs[QStringLiteral("CREW")].setValue(Value::integer(l.crew));
        rs[QStringLiteral("COSTCODEA")].setValue(QStringLiteral("%1").arg(i % 40, 6));
        rs[QStringLiteral("ET")].setValue(Value::single(l.hours));
        rs[QStringLiteral("FDATE")].setValue(l.fdate);
        rs[QStringLiteral("LDATE")].setValue(l.ldate);
        // The period separates the lines the crew total reads from those it must pass over, since
        // their days, crews and jobs follow the same pattern.
        rs[QStringLiteral("PETAG")].setValue(Value::integer(peTag));
        rs[QStringLiteral("TCTAG")].setValue(Value::longValue(i));
        rs.update();
    }
}

// The site (its usage and the user folder) built once (rtbench::siteBuilt, createSite: under the
// site's lock held alone), and the upload's templates made once beside it (rtbench::makeOnce).
void buildEngineFiles()
{
    // The folder path without the trailing slash. It names the site for siteBuilt and createSite,
    // and for makeOnce below.
    const QString site = pathOf("site", "").chopped(1);
    // Both parts must be there: the user's database, and a usage table with the rows of both
    // periods, 120,000 at full size.
    if (!rtbench::siteBuilt(site, [] {
            return QFileInfo::exists(pathOf("user", "CVLUSER.mdb")) &&
                   rtbench::tableHolds(pathOf("site", "CVLRGT.mdb"), QStringLiteral("ETLIST"),
                                       kPeriodLines + kOtherLines);
        })) {
        rtbench::createSite(site, {"CVLRGT"});
        // Site and user file are renewed together. A leftover user database is deleted before a
        // new one is created at the same path.
        QFile::remove(pathOf("user", "CVLUSER.mdb"));
        rt::schema::createDatabase(pathOf("user", "CVLUSER.mdb"), QStringLiteral("CVLUSER"));
        auto ws = rt::db::Workspace::create(QStringLiteral("wksBUILD"));
        auto rs = ws.openDatabase(pathOf("site", "CVLRGT.mdb")).openRecordset(QStringLiteral("ETLIST"));
        // Both periods go in under one transaction, which avoids a commit for each of the 120,000
        // lines.
        ws.beginTrans();
        addLines(rs, 0, kPeriodLines, 1);
        addLines(rs, kPeriodLines, kOtherLines, 2);
        ws.commitTrans(true);
        ws.close();
    }
    // The upload empties its temporary table, so it must not work on these files. They are made
    // once and serve as the source of copyFresh before each pass.
    rtbench::makeOnce(
        site, {pathOf("template", "CVLRGT.mdb"), pathOf("template", "CVLUSER.mdb")},
        [] {
            // The site template stays without usage lines, so no tag from the temporary table is
            // taken yet and each line can be moved.
            rt::schema::createDatabase(pathOf("template", "CVLRGT.mdb"), QStringLiteral("CVLRGT"));
            rt::schema::createDatabase(pathOf("template", "CVLUSER.mdb"), QStringLiteral("CVLUSER"));
            auto ws = rt::db::Workspace::create(QStringLiteral("wksBUILD"));
            auto rs = ws.openDatabase(pathOf("template", "CVLUSER.mdb")).openRecordset(QStringLiteral("ETLIST"));
            ws.beginTrans();
            addLines(rs, 0, kUploadLines, 1);
            ws.commitTrans(true);
            ws.close();
        },
        [] { return rtbench::tableHolds(pathOf("template", "CVLUSER.mdb"), QStringLiteral("ETLIST"), kUploadLines); },
        rtbench::Made::ofOwnRows);
}

// ------------------------------------------------------------------ the floor's files

void exec(sqlite3* db, const char* sql)
{
    // An error is printed and the run goes on, so a failed statement shows on stderr and not in a
    // return value. SQLite allocates the message, which has to be given back with sqlite3_free.
    char* err = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        std::fprintf(stderr, "floor: %s\n", err ? err : "?");
        sqlite3_free(err);
    }
}

// SQLite copies the bytes during the call, since the local buffer does not live until the
// statement is stepped.
void bindText(sqlite3_stmt* s, int i, const QString& v)
{
    const QByteArray b = v.toUtf8();
    sqlite3_bind_text(s, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
}

// %1 is a place for a schema prefix, and one arg call fills all of its occurrences. In CREATE
// INDEX the prefix belongs on the index name, and SQLite does not accept one on the table name
// after ON. Each index adds work to every insert and delete, so the set of them is part of what
// the upload floor measures.
const char* const kEtlistTable =
    "CREATE TABLE %1etlist(id INTEGER PRIMARY KEY, ettag INTEGER, eqtag INTEGER, cono INTEGER, jobno TEXT, crew INTEGER,"
    " costcodea TEXT, costcodeb TEXT, costcodec TEXT, catcode TEXT, cattag INTEGER, subcat TEXT, sctag INTEGER,"
    " ratecode TEXT, shiftcode TEXT, et REAL, fdate TEXT, ldate TEXT, petag INTEGER, dlotag INTEGER, tctag INTEGER,"
    " fttag INTEGER, fueltype TEXT, ihworking REAL);"
    "CREATE INDEX %1et_tag ON etlist(ettag);"
    "CREATE INDEX %1et_f1 ON etlist(eqtag, petag);"
    "CREATE INDEX %1et_list ON etlist(petag, cono, jobno COLLATE NOCASE, costcodea COLLATE NOCASE,"
    " costcodeb COLLATE NOCASE, costcodec COLLATE NOCASE);"
    "CREATE INDEX %1et_eq ON etlist(eqtag, cono, jobno COLLATE NOCASE, petag);"
    "CREATE INDEX %1et_eqa ON etlist(eqtag, cono, petag, ldate COLLATE NOCASE);"
    "CREATE INDEX %1et_eqb ON etlist(eqtag, cono, jobno COLLATE NOCASE, petag, ldate COLLATE NOCASE);"
    "CREATE INDEX %1et_equdate ON etlist(eqtag, ldate COLLATE NOCASE);"
    "CREATE INDEX %1et_ddr ON etlist(petag, cono, jobno COLLATE NOCASE, cattag);"
    "CREATE INDEX %1et_inv ON etlist(cono, jobno COLLATE NOCASE);"
    "CREATE INDEX %1et_sctag ON etlist(sctag);";

// With the default empty prefix, the table and its indexes go into the connection's main database.
void createEtlist(sqlite3* db, const char* schema = "")
{
    exec(db, QString::fromLatin1(kEtlistTable).arg(QLatin1String(schema)).toUtf8().constData());
}

// The floor's counterpart of addLines, with the same formulas for each field. Columns left out of
// the INSERT stay NULL. The caller wraps it in a transaction, as each row would otherwise be
// committed and synced on its own.
void fillFloor(sqlite3* db, int first, int count, int peTag)
{
    sqlite3_stmt* ins = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO etlist(ettag,eqtag,cono,jobno,crew,costcodea,et,fdate,ldate,petag,tctag) "
                       "VALUES(?,?,?,?,?,?,?,?,?,?,?)",
                       -1, &ins, nullptr);
    for (int i = first; i < first + count; ++i) {
        const Line l = lineOf(i);
        sqlite3_bind_int(ins, 1, i + 1);
        sqlite3_bind_int(ins, 2, 1 + i % 300);
        sqlite3_bind_int(ins, 3, l.cono);
        bindText(ins, 4, l.jobNo);
        sqlite3_bind_int(ins, 5, l.crew);
        bindText(ins, 6, QStringLiteral("%1").arg(i % 40, 6));
        sqlite3_bind_double(ins, 7, l.hours);
        bindText(ins, 8, l.fdate);
        bindText(ins, 9, l.ldate);
        sqlite3_bind_int(ins, 10, peTag);
        sqlite3_bind_int(ins, 11, i);
        sqlite3_step(ins);
        sqlite3_reset(ins);
    }
    sqlite3_finalize(ins);
}

// The synchronous setting is not stored in the file and has to be given on each new connection.
// Together with the rollback journal it makes each commit wait for the disk. The caller closes the
// connection.
sqlite3* openPlain(const QString& path)
{
    sqlite3* db = rtbench::openFloorFile(path);
    exec(db, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL");
    return db;
}

// Rows of their own, made once (rtbench::makeOnce: under the site's lock held alone).
void buildFloorFiles()
{
    // Four files: the crew total's usage lines, its work table, and two templates for the upload,
    // one with an empty usage table and one with the lines to move.
    const QString site = pathOf("floor", "site.sqlite"), user = pathOf("floor", "user.sqlite"),
                  upSite = pathOf("floor", "upsite-template.sqlite"), upUser = pathOf("floor", "upuser-template.sqlite");
    rtbench::makeOnce(
        pathOf("site", "").chopped(1), {site, user, upSite, upUser}, [&] {
            sqlite3* db = openPlain(site);
            createEtlist(db);
            // Under full sync the 120,000 inserts would take a disk wait each without this one
            // transaction around them.
            exec(db, "BEGIN");
            fillFloor(db, 0, kPeriodLines, 1);
            fillFloor(db, kPeriodLines, kOtherLines, 2);
            exec(db, "COMMIT");
            sqlite3_close(db);
            db = openPlain(user);
            // Left empty here, because CrewTotalFloor clears and refills it in each iteration. The
            // index serves both the look-up by company and job and the ordered reading at the end.
            exec(db, "CREATE TABLE etcrewbuf(id INTEGER PRIMARY KEY, cono INTEGER, jobno TEXT, et REAL);"
                     "CREATE INDEX crewbuf_key ON etcrewbuf(cono, jobno COLLATE NOCASE);");
            sqlite3_close(db);
            // Gets the table and its indexes but no rows, so each insert of the upload meets a
            // table that starts empty, as on the engine's side.
            db = openPlain(upSite);
            createEtlist(db);
            sqlite3_close(db);
            db = openPlain(upUser);
            createEtlist(db);
            exec(db, "BEGIN");
            fillFloor(db, 0, kUploadLines, 1);
            exec(db, "COMMIT");
            sqlite3_close(db);
        },
        {}, rtbench::Made::ofOwnRows);
}

// ------------------------------------------------------------------ the runs

void Upload(benchmark::State& state)
{
    // Comes before the turn is taken, so building the templates does not happen while other runs
    // wait for the working copies.
    buildEngineFiles();
    // Held until the function returns. The working copies have fixed names, so a second run at the
    // same moment would replace files in use.
    const rtbench::Turn turn(benchDir());   // the working copies: one run's at a time
    Desk desk;
    rt::ui::setSeams(&desk);
    const double before = maxRssMb();
    std::int64_t moved = 0;
    for (auto _ : state) {
        // The clock stands still while the files are copied. The upload consumes its input, so
        // each iteration needs a full temporary table again.
        state.PauseTiming();
        copyFresh(pathOf("template", "CVLRGT.mdb"), pathOf("upsite", "CVLRGT.mdb"));
        copyFresh(pathOf("template", "CVLUSER.mdb"), pathOf("upuser", "CVLUSER.mdb"));
        state.ResumeTiming();
        // The engine opens, moves and commits inside this single call, so the time covers opening
        // both databases as well.
        const rt::equipment::UploadOutcome out = rt::equipment::uploadTempUsage(
            benchDir() + QStringLiteral("/upsite"), benchDir() + QStringLiteral("/upuser"));
        moved = out.moved;
        // Lines left in the temporary table mean that less work was done than the item count
        // claims, so the result is marked as failed.
        if (out.left != 0) state.SkipWithError("lines left behind");
    }
    // The desk is a local variable, and the pointer to it is taken out before the function ends.
    rt::ui::setSeams(nullptr);
    state.SetItemsProcessed(state.iterations() * kUploadLines);
    state.counters["moved"] = double(moved);
    state.counters["boxes"] = desk.boxes;
    memoryCounters(state, before);
}

void UploadFloor(benchmark::State& state)
{
    buildFloorFiles();
    const rtbench::Turn turn(benchDir());   // the working copies: one run's at a time
    const double before = maxRssMb();
    std::int64_t moved = 0;
    // Seventeen columns, which with the tag make the eighteen values of each line. The same list
    // builds the SELECT and the INSERT, so positions match. Adding a field also means changing the
    // placeholders and the bounds of both loops over 18.
    const char* kFields = "eqtag,cono,jobno,crew,costcodea,costcodeb,costcodec,catcode,cattag,subcat,sctag,ratecode,"
                          "shiftcode,et,fdate,ldate,petag";
    for (auto _ : state) {
        state.PauseTiming();
        copyFresh(pathOf("floor", "upsite-template.sqlite"), pathOf("floor", "upsite.sqlite"));
        copyFresh(pathOf("floor", "upuser-template.sqlite"), pathOf("floor", "upuser.sqlite"));
        state.ResumeTiming();
        // Opening, attaching and preparing stay inside the timing, because uploadTempUsage opens
        // its files during the timed call too.
        sqlite3* db = openPlain(pathOf("floor", "upuser.sqlite"));
        exec(db, ("ATTACH '" + pathOf("floor", "upsite.sqlite").toUtf8() + "' AS site").constData());
        // An attached database has its own journal and synchronous settings, so those made by
        // openPlain for the main file do not carry over.
        exec(db, "PRAGMA site.journal_mode=DELETE; PRAGMA site.synchronous=FULL");
        sqlite3_stmt *walk = nullptr, *taken = nullptr, *ins = nullptr, *del = nullptr;
        sqlite3_prepare_v2(db,
                           QStringLiteral("SELECT id, ettag, %1 FROM main.etlist ORDER BY id")
                               .arg(QLatin1String(kFields))
                               .toUtf8()
                               .constData(),
                           -1, &walk, nullptr);
        // Answered from the index on ettag. Only the existence of a row matters, so the query
        // returns a constant and stops at the first match.
        sqlite3_prepare_v2(db, "SELECT 1 FROM site.etlist WHERE ettag=? LIMIT 1", -1, &taken, nullptr);
        sqlite3_prepare_v2(db,
                           QStringLiteral("INSERT INTO site.etlist(ettag,%1) VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)")
                               .arg(QLatin1String(kFields))
                               .toUtf8()
                               .constData(),
                           -1, &ins, nullptr);
        sqlite3_prepare_v2(db, "DELETE FROM main.etlist WHERE id=?", -1, &del, nullptr);
        // The source rows are read ahead, as a recordset's moves may be.
        std::vector<std::vector<sqlite3_value*>> rows;
        // Runs parallel to rows: ids[r] is the row to delete once the values in rows[r] have been
        // inserted.
        std::vector<sqlite3_int64> ids;
        while (sqlite3_step(walk) == SQLITE_ROW) {
            ids.push_back(sqlite3_column_int64(walk, 0));
            std::vector<sqlite3_value*> row;
            // A column value is valid only until the statement moves on, so each is duplicated.
            // The duplicate keeps its type, and a NULL is later inserted as NULL. Column 0 is the
            // id, which puts the tag at index 0 of the row.
            for (int c = 1; c <= 18; ++c) row.push_back(sqlite3_value_dup(sqlite3_column_value(walk, c)));
            rows.push_back(std::move(row));
        }
        // The walk ends before the first DELETE, so no cursor is open on the table that is being
        // emptied.
        sqlite3_finalize(walk);
        moved = 0;
        for (std::size_t r = 0; r < rows.size(); ++r) {
            // Tests the line's tag against the site before anything is written. A line whose tag
            // is found there stays in the temporary table and is not counted as moved.
            sqlite3_bind_value(taken, 1, rows[r][0]);
            const bool isTaken = sqlite3_step(taken) == SQLITE_ROW;
            sqlite3_reset(taken);
            if (isTaken) continue;
            // Insert and delete belong to one transaction. Without it each would commit alone,
            // with twice the disk waits and a moment when the line stood in both tables.
            exec(db, "BEGIN");
            for (int c = 0; c < 18; ++c) sqlite3_bind_value(ins, c + 1, rows[r][std::size_t(c)]);
            sqlite3_step(ins);
            sqlite3_reset(ins);
            sqlite3_bind_int64(del, 1, ids[r]);
            sqlite3_step(del);
            sqlite3_reset(del);
            // With rollback journals on both files, SQLite commits the attached databases as one
            // unit. That coordination is part of the cost this floor is meant to show.
            exec(db, "COMMIT");
            ++moved;
            for (sqlite3_value* v : rows[r]) sqlite3_value_free(v);
        }
        for (auto* s : {taken, ins, del}) sqlite3_finalize(s);
        // Closed within the iteration, so that the next copyFresh replaces files that nothing
        // holds open.
        sqlite3_close(db);
    }
    state.SetItemsProcessed(state.iterations() * kUploadLines);
    state.counters["moved"] = double(moved);
    memoryCounters(state, before);
}

void CrewTotal(benchmark::State& state)
{
    buildEngineFiles();
    Desk desk;
    rt::ui::setSeams(&desk);
    const double before = maxRssMb();
    QString total;
    for (auto _ : state) {
        // A new window for each iteration, so construction, load and unload are all timed.
        frmRGTET06 window;
        // The folders, day, crew and period have to be set before load, which takes no arguments
        // and finds its request in these fields.
        window.strDATAPATH = benchDir() + QStringLiteral("/site");
        window.strUSERPATH = benchDir() + QStringLiteral("/user");
        window.strSeekFDATE = kDay;
        window.intSeekCREW = kCrew;
        window.intPETAG = 1;
        if (!window.load()) state.SkipWithError("the load failed");
        // The label is read while the window is still loaded. Its text is turned into a number
        // after the loop, to stand beside the floor's total.
        total = window.control<QLabel>(QStringLiteral("lblET"), 5)->text();
        window.unload();
    }
    rt::ui::setSeams(nullptr);
    // Counts the lines of the period and not the 700 or so that match, since the floor has to read
    // all of the period to find them.
    state.SetItemsProcessed(state.iterations() * kPeriodLines);
    state.counters["total"] = total.toDouble();
    state.counters["boxes"] = desk.boxes;
    memoryCounters(state, before);
}

void CrewTotalFloor(benchmark::State& state)
{
    buildFloorFiles();
    // Reading and writing use separate connections. A write to the work table commits on its own
    // while the walk over the usage lines stays open on the other file.
    sqlite3* site = openPlain(pathOf("floor", "site.sqlite"));
    sqlite3* user = openPlain(pathOf("floor", "user.sqlite"));
    sqlite3_stmt *walk = nullptr, *find = nullptr, *add = nullptr, *upd = nullptr, *back = nullptr;
    // The ORDER BY repeats the columns and collations of the index et_list, so SQLite can deliver
    // the rows in order without sorting them.
    sqlite3_prepare_v2(site,
                       "SELECT tctag, fdate, crew, cono, jobno, et FROM etlist WHERE petag=? "
                       "ORDER BY petag, cono, jobno COLLATE NOCASE, costcodea COLLATE NOCASE, costcodeb COLLATE NOCASE,"
                       " costcodec COLLATE NOCASE",
                       -1, &walk, nullptr);
    sqlite3_prepare_v2(user, "SELECT id, et FROM etcrewbuf WHERE cono=? AND jobno=? COLLATE NOCASE LIMIT 1", -1, &find,
                       nullptr);
    sqlite3_prepare_v2(user, "INSERT INTO etcrewbuf(cono,jobno,et) VALUES(?,?,?)", -1, &add, nullptr);
    sqlite3_prepare_v2(user, "UPDATE etcrewbuf SET et=? WHERE id=?", -1, &upd, nullptr);
    sqlite3_prepare_v2(user, "SELECT cono, jobno, et FROM etcrewbuf ORDER BY cono, jobno COLLATE NOCASE", -1, &back,
                       nullptr);
    const double before = maxRssMb();
    float total = 0;
    // Converted once before the loop, so that each line costs only a byte comparison.
    const QByteArray day = kDay.toUtf8();
    for (auto _ : state) {
        // The work table keeps its rows between iterations and between runs. Without this the
        // hours would be added to those of the pass before.
        exec(user, "DELETE FROM etcrewbuf");
        sqlite3_bind_int(walk, 1, 1);
        while (sqlite3_step(walk) == SQLITE_ROW) {
            // Built for each line before the filter, 100,000 times in a pass, and handed to
            // DoNotOptimize so that the compiler cannot leave it out.
            QString progress = QStringLiteral("Processing Time Card Item: ") +
                               QString::number(sqlite3_column_int(walk, 0));
            benchmark::DoNotOptimize(progress);
            // The length is compared first, so memcmp reads ten bytes only where ten exist. A NULL
            // date has length 0 and is passed over here. The crew is tested last.
            if (sqlite3_column_bytes(walk, 1) != day.size() ||
                memcmp(sqlite3_column_text(walk, 1), day.constData(), std::size_t(day.size())) != 0 ||
                sqlite3_column_int(walk, 2) != kCrew)
                continue;
            const float hours = float(sqlite3_column_double(walk, 5));
            sqlite3_bind_int(find, 1, sqlite3_column_int(walk, 3));
            // Passes the job number on as SQLite holds it, without a detour through QString. The
            // walk's row stays current until its next step.
            sqlite3_bind_value(find, 2, sqlite3_column_value(walk, 4));
            if (sqlite3_step(find) == SQLITE_ROW) {
                // The stored sum is narrowed to float before the hours are added, so the addition
                // happens in single precision like the hours themselves. A row at 3.5 that meets a
                // line of 0.5 becomes 4.0.
                sqlite3_bind_double(upd, 1, double(float(sqlite3_column_double(find, 1)) + hours));
                sqlite3_bind_int64(upd, 2, sqlite3_column_int64(find, 0));
                sqlite3_step(upd);
                sqlite3_reset(upd);
            } else {
                // The first matching line of a company and job creates the row with its own hours,
                // and later ones take the update branch. Ten inserts therefore stand against some
                // 700 updates in a pass.
                sqlite3_bind_int(add, 1, sqlite3_column_int(walk, 3));
                sqlite3_bind_value(add, 2, sqlite3_column_value(walk, 4));
                sqlite3_bind_double(add, 3, hours);
                sqlite3_step(add);
                sqlite3_reset(add);
            }
            // The reset waits until the row's id and old hours have been used by the update, and
            // it must come before the next line binds new keys.
            sqlite3_reset(find);
        }
        sqlite3_reset(walk);
        // Set to zero in each iteration, then summed from the work table as stored and not from
        // the lines, so the counter also checks what was written.
        total = 0;
        while (sqlite3_step(back) == SQLITE_ROW) total += float(sqlite3_column_double(back, 2));
        sqlite3_reset(back);
    }
    for (auto* s : {walk, find, add, upd, back}) sqlite3_finalize(s);
    sqlite3_close(site);
    sqlite3_close(user);
    state.SetItemsProcessed(state.iterations() * kPeriodLines);
    state.counters["total"] = total;
    memoryCounters(state, before);
}

}   // namespace

// One iteration for each repetition, so the five results are five single uploads, each from fresh
// copies. Real time includes the disk waits that make up much of a committed line's cost.
BENCHMARK(UploadFloor)->Unit(benchmark::kMillisecond)->Repetitions(rtbench::repetitions(5))->Iterations(1)->UseRealTime();
BENCHMARK(Upload)->Unit(benchmark::kMillisecond)->Repetitions(rtbench::repetitions(5))->Iterations(1)->UseRealTime();
// Here the library chooses the number of iterations, because each pass clears the work table
// itself and needs no new files.
BENCHMARK(CrewTotalFloor)->Unit(benchmark::kMillisecond)->Repetitions(rtbench::repetitions(5))->UseRealTime();
BENCHMARK(CrewTotal)->Unit(benchmark::kMillisecond)->Repetitions(rtbench::repetitions(5))->UseRealTime();

int main(int argc, char** argv)
{
    rtbench::announceSide();
    // Has to be set before the application object exists, since Qt picks its platform then. A
    // value from the environment takes precedence over offscreen.
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    // The crew-total window is made of widgets, and Qt requires an application object before the
    // first one is created.
    QApplication app(argc, argv);
    // The user folders, named to the engine as the program names its user's folder at login: the
    // upload commits over a site's folder and a user's.
    rt::db::setPrivateFolders({benchDir() + QStringLiteral("/user"), benchDir() + QStringLiteral("/upuser")});
    // Starts the benchmarks only once the application exists and the private folders are named, as
    // the upload and the window depend on them.
    rtbench::runSpecified(&argc, argv);
    benchmark::Shutdown();
    return 0;
}
