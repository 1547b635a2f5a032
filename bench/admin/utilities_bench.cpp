// The usage-table check ("Check Timecard Table for Errors") and the cost-code reformat ("Reformat
// Cost Codes for Job Site") over a job site of $RIGTALLY_BENCH_ROWS (default 1,000,000) usage lines,
// each run through its window as a user would (load, Begin, unload), beside the floor: the same
// logical work done directly on SQLite with prepared statements on tables of the same rows and
// indexes. The check walks the lines in tag order and seeks each line's company, job, cost code,
// equipment, category, subcategory, rate and period, then tests its date; every line is valid, so
// the log gets its one closing line. The reformat plans every line (its identity and its job's
// formats, the line's job looked up when it changes, in the order of the lines' index) and then
// rewrites the three cost codes of every line in one transaction. Each runs 3 repetitions.
//
// The site is built once into $RIGTALLY_BENCH_DIR/admin/<rows> (default /dev/shm/...) and reused.

#include "benchreps.h"
#include "admin/codereformat.h"
#include "admin/frmRGTUTILCKET.h"
#include "core/qvdate.h"
#include "core/qvformat.h"
#include "platform/db/engine.h"
#include "benchdesk.h"
#include "benchfloor.h"
#include "benchmain.h"
#include "benchsite.h"

#include <QDate>
#include <QHash>
#include <QPushButton>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <optional>
#include <vector>

using rt::db::Value;

namespace {

// The count must share no factor with the 7919 that periodOf multiplies by, or the lines would
// miss some periods. 1000 and 10 share none, so any run of 1000 (or 10) lines in a row visits each
// period once, in scattered order.
const int kPeriods = rtbench::sized(1000, 10);
constexpr int kJobs = 50;
// All 20 codes are listed for each job, but i % 50 and i % 20 move together, so a job's lines use
// just two of them: job 3 has codes 13 and 23. That makes 100 distinct job and code pairs to seek.
constexpr int kCodes = 20;
constexpr int kEquipment = 300;
// A Sunday, so the seven-day periods counted from it run from Sunday to Saturday.
const QDate kFirstDay(2000, 1, 2);

// An unset, non-numeric, zero or negative variable falls back to the default size. The row count
// is also part of the folder's path, so each size keeps its own files and never reuses those of
// another.
int rows()
{
    const int n = qEnvironmentVariableIntValue("RIGTALLY_BENCH_ROWS");
    return n > 0 ? n : rtbench::sized(1000000, 500);
}

QString benchDir() { return rtbench::benchDir(QStringLiteral("admin/%1").arg(rows())); }
QString site() { return benchDir() + QStringLiteral("/site"); }
QString user() { return benchDir() + QStringLiteral("/user"); }
QString siteDb(const char* name) { return site() + QStringLiteral("/%1.mdb").arg(QLatin1String(name)); }
QString floorPath() { return benchDir() + QStringLiteral("/floor.sqlite"); }

QString textOf(const QDate& d) { return d.toString(QStringLiteral("MM/dd/yyyy")); }
QString job(int j) { return QStringLiteral("J%1").arg(j); }
// Line i: its period, a day inside it, its job and its group A cost code.
int periodOf(int i) { return (std::int64_t(i) * 7919) % kPeriods; }
QDate dayOf(int i) { return kFirstDay.addDays(7 * periodOf(i) + i % 7); }
// Counts from 0, while the category and subcategory tags count from 1. Both builders therefore
// write jobOf(i) + 1 as the tag, which makes a line's category belong to the line's own job.
int jobOf(int i) { return i % kJobs; }
QString codeOf(int i) { return QString::number(10 + i % kCodes); }

using rtbench::bindText;
using rtbench::exec;
using rtbench::maxRssMb;

// ------------------------------------------------------------------ the site

void buildSite()
{
    const int n = rows();
    // Counting ETLIST alone is enough, since it is filled last and in the same transaction as the
    // other tables.
    if (rtbench::holdsRows(siteDb("CVLRGT"), QStringLiteral("ETLIST"), n)) return;
    rtbench::createSite(site(), {"MAIN", "CVLSYS", "CVLRGT"}, user());
    auto ws = rt::db::Workspace::create(QStringLiteral("wksBUILD"));
    auto main = ws.openDatabase(siteDb("MAIN"));
    auto rgt = ws.openDatabase(siteDb("CVLRGT"));
    ws.beginTrans();
    // Sets only the fields named and leaves the rest of the new row as addNew made it. The usage
    // lines rely on this for cost codes B and C, which are never set here.
    auto add = [](rt::db::Recordset& rs, std::initializer_list<std::pair<const char*, Value>> fields) {
        rs.addNew();
        for (const auto& [f, v] : fields) rs[QString::fromLatin1(f)].setValue(v);
        rs.update();
    };
    auto co = main.openRecordset(QStringLiteral("COLIST"));
    add(co, {{"CONO", Value::integer(1)}});
    auto jobs = main.openRecordset(QStringLiteral("JOBLIST"));
    auto cca = main.openRecordset(QStringLiteral("CCALIST"));
    auto cat = rgt.openRecordset(QStringLiteral("CATCODES"));
    auto sub = rgt.openRecordset(QStringLiteral("SUBCATS"));
    auto rates = rgt.openRecordset(QStringLiteral("SCRATES"));
    for (int j = 0; j < kJobs; ++j) {
        // The three type and size pairs are what the reformat applies to the lines' codes. The
        // floor's job rows carry the same six values, so a change here has to be made in
        // buildFloor too.
        add(jobs, {{"CONO", Value::integer(1)},
                   {"JOBNO", job(j)},
                   {"CCTYPEA", "N"},
                   {"CCSIZEA", Value::integer(4)},
                   {"CCTYPEB", "C"},
                   {"CCSIZEB", Value::integer(4)},
                   {"CCTYPEC", "C"},
                   {"CCSIZEC", Value::integer(4)}});
        for (int c = 0; c < kCodes; ++c)
            add(cca, {{"CONO", Value::integer(1)}, {"JOBNO", job(j)}, {"COSTCODEA", QString::number(10 + c)}});
        // One category, one subcategory and one rate per job, all numbered j + 1. The check
        // compares the category's job with the line's job and the subcategory's category with the
        // line's category, so these tags have to stay in step.
        add(cat, {{"CATTAG", Value::integer(j + 1)}, {"CONO", Value::integer(1)}, {"JOBNO", job(j)}});
        add(sub, {{"SCTAG", Value::integer(j + 1)}, {"CATTAG", Value::integer(j + 1)}});
        add(rates, {{"SCTAG", Value::integer(j + 1)}, {"RATECODE", "H"}});
    }
    auto pe = main.openRecordset(QStringLiteral("PELIST"));
    for (int p = 0; p < kPeriods; ++p) {
        // Period p ends six days after it starts: p = 0 runs from 01/02/2000 to 01/08/2000. The
        // next one starts the day after, so the periods neither overlap nor leave a gap.
        const QDate end = kFirstDay.addDays(7 * p + 6);
        add(pe, {{"PETAG", Value::integer(p + 1)},
                 {"FBDATE", textOf(end.addDays(-6))},
                 {"FEDATE", textOf(end)},
                 {"LDATE", end.toString(QStringLiteral("yyyyMMdd"))}});
    }
    auto eq = rgt.openRecordset(QStringLiteral("EQUIPMENT"));
    // Equipment tags start at 0, unlike the others, because a line takes i % kEquipment as its tag
    // without adding 1.
    for (int e = 0; e < kEquipment; ++e) add(eq, {{"EQTAG", Value::longValue(e)}});
    auto et = rgt.openRecordset(QStringLiteral("ETLIST"));
    for (int i = 0; i < n; ++i)
        add(et, {{"ETTAG", Value::longValue(i + 1)},
                 {"EQTAG", Value::longValue(i % kEquipment)},
                 {"CONO", Value::integer(1)},
                 {"JOBNO", job(jobOf(i))},
                 {"COSTCODEA", codeOf(i)},
                 {"CATTAG", Value::integer(jobOf(i) + 1)},
                 {"SCTAG", Value::integer(jobOf(i) + 1)},
                 {"RATECODE", "H"},
                 {"PETAG", Value::integer(periodOf(i) + 1)},
                 {"FDATE", textOf(dayOf(i))},
                 {"LDATE", dayOf(i).toString(QStringLiteral("yyyyMMdd"))}});
    ws.commitTrans(true);
    ws.close();
}

// ------------------------------------------------------------------ the floor

void buildFloor()
{
    const int n = rows();
    // A null handle means there is nothing to build, and the return comes before the batch below
    // drops any table.
    sqlite3* db = rtbench::openFloorToBuild(site(), floorPath(), "SELECT count(*) FROM et", n);
    if (!db) return;
    // The drops let a partly filled file be built again from the start. In each table id is an
    // INTEGER PRIMARY KEY, which SQLite makes the row id itself, so reading or updating by id goes
    // straight to the row. Of the indexes on et only et_list holds the cost codes, so that is the
    // one the reformat's updates have to maintain. ccb and ccc stay empty, as the lines have no B
    // or C code. The closing BEGIN puts all inserts below into one transaction.
    exec(db,
         "DROP TABLE IF EXISTS co; DROP TABLE IF EXISTS job; DROP TABLE IF EXISTS cca; DROP TABLE IF EXISTS ccb;"
         "DROP TABLE IF EXISTS ccc; DROP TABLE IF EXISTS pe; DROP TABLE IF EXISTS eq; DROP TABLE IF EXISTS cat;"
         "DROP TABLE IF EXISTS sub; DROP TABLE IF EXISTS scr; DROP TABLE IF EXISTS et;"
         "CREATE TABLE co(id INTEGER PRIMARY KEY, cono INTEGER); CREATE INDEX co_cono ON co(cono);"
         "CREATE TABLE job(id INTEGER PRIMARY KEY, cono INTEGER, jobno TEXT, cctypea TEXT, ccsizea INTEGER,"
         " cctypeb TEXT, ccsizeb INTEGER, cctypec TEXT, ccsizec INTEGER);"
         "CREATE INDEX job_key ON job(cono, jobno COLLATE NOCASE);"
         "CREATE TABLE cca(id INTEGER PRIMARY KEY, cono INTEGER, jobno TEXT, code TEXT);"
         "CREATE INDEX cca_key ON cca(cono, jobno COLLATE NOCASE, code COLLATE NOCASE);"
         "CREATE TABLE ccb(id INTEGER PRIMARY KEY, cono INTEGER, jobno TEXT, code TEXT);"
         "CREATE INDEX ccb_key ON ccb(cono, jobno COLLATE NOCASE, code COLLATE NOCASE);"
         "CREATE TABLE ccc(id INTEGER PRIMARY KEY, cono INTEGER, jobno TEXT, code TEXT);"
         "CREATE INDEX ccc_key ON ccc(cono, jobno COLLATE NOCASE, code COLLATE NOCASE);"
         "CREATE TABLE pe(id INTEGER PRIMARY KEY, petag INTEGER, fbdate TEXT, fedate TEXT);"
         "CREATE INDEX pe_petag ON pe(petag);"
         "CREATE TABLE eq(id INTEGER PRIMARY KEY, eqtag INTEGER); CREATE INDEX eq_eqtag ON eq(eqtag);"
         "CREATE TABLE cat(id INTEGER PRIMARY KEY, cattag INTEGER, jobno TEXT); CREATE INDEX cat_cattag ON cat(cattag);"
         "CREATE TABLE sub(id INTEGER PRIMARY KEY, sctag INTEGER, cattag INTEGER); CREATE INDEX sub_sctag ON sub(sctag);"
         "CREATE TABLE scr(id INTEGER PRIMARY KEY, sctag INTEGER, ratecode TEXT);"
         "CREATE INDEX scr_key ON scr(sctag, ratecode COLLATE NOCASE);"
         "CREATE TABLE et(id INTEGER PRIMARY KEY, ettag INTEGER, eqtag INTEGER, cono INTEGER, jobno TEXT,"
         " costcodea TEXT, costcodeb TEXT, costcodec TEXT, cattag INTEGER, sctag INTEGER, ratecode TEXT,"
         " petag INTEGER, fdate TEXT, ldate TEXT);"
         "CREATE INDEX et_ettag ON et(ettag);"
         "CREATE INDEX et_f1 ON et(eqtag, petag);"
         "CREATE INDEX et_list ON et(petag, cono, jobno COLLATE NOCASE, costcodea COLLATE NOCASE,"
         " costcodeb COLLATE NOCASE, costcodec COLLATE NOCASE);"
         "CREATE INDEX et_eq ON et(eqtag, cono, jobno COLLATE NOCASE, petag);"
         "CREATE INDEX et_eqa ON et(eqtag, cono, petag, ldate);"
         "CREATE INDEX et_eqb ON et(eqtag, cono, jobno COLLATE NOCASE, petag, ldate);"
         "CREATE INDEX et_equdate ON et(eqtag, ldate);"
         "CREATE INDEX et_ddr ON et(petag, cono, jobno COLLATE NOCASE, cattag);"
         "CREATE INDEX et_inv ON et(cono, jobno COLLATE NOCASE);"
         "CREATE INDEX et_sctag ON et(sctag);"
         "INSERT INTO co(cono) VALUES(1);"
         "BEGIN");
    sqlite3_stmt* s = nullptr;
    for (int j = 0; j < kJobs; ++j) {
        // The names are spliced into the SQL text, which works because job() yields only a J and
        // digits. A name containing a quote would need a bound parameter instead.
        const QByteArray jb = job(j).toUtf8();
        exec(db, QByteArray("INSERT INTO job(cono,jobno,cctypea,ccsizea,cctypeb,ccsizeb,cctypec,ccsizec) VALUES(1,'" +
                            jb + "','N',4,'C',4,'C',4)")
                     .constData());
        for (int c = 0; c < kCodes; ++c)
            exec(db, QByteArray("INSERT INTO cca(cono,jobno,code) VALUES(1,'" + jb + "','" +
                                QByteArray::number(10 + c) + "')")
                         .constData());
        exec(db, QByteArray("INSERT INTO cat(cattag,jobno) VALUES(" + QByteArray::number(j + 1) + ",'" + jb + "')")
                     .constData());
        exec(db, QByteArray("INSERT INTO sub(sctag,cattag) VALUES(" + QByteArray::number(j + 1) + "," +
                            QByteArray::number(j + 1) + ")")
                     .constData());
        exec(db, QByteArray("INSERT INTO scr(sctag,ratecode) VALUES(" + QByteArray::number(j + 1) + ",'H')").constData());
    }
    sqlite3_prepare_v2(db, "INSERT INTO pe(petag,fbdate,fedate) VALUES(?,?,?)", -1, &s, nullptr);
    for (int p = 0; p < kPeriods; ++p) {
        const QDate end = kFirstDay.addDays(7 * p + 6);
        sqlite3_bind_int(s, 1, p + 1);
        bindText(s, 2, textOf(end.addDays(-6)));
        bindText(s, 3, textOf(end));
        sqlite3_step(s);
        sqlite3_reset(s);
    }
    sqlite3_finalize(s);
    for (int e = 0; e < kEquipment; ++e)
        exec(db, QByteArray("INSERT INTO eq(eqtag) VALUES(" + QByteArray::number(e) + ")").constData());
    // Company, codes B and C and the rate are literals, so parameter numbers do not match column
    // positions: parameter 3 is the job, 5 the category and 7 the period.
    sqlite3_prepare_v2(db,
                       "INSERT INTO et(ettag,eqtag,cono,jobno,costcodea,costcodeb,costcodec,cattag,sctag,ratecode,"
                       "petag,fdate,ldate) VALUES(?,?,1,?,?,'','',?,?,'H',?,?,?)",
                       -1, &s, nullptr);
    for (int i = 0; i < n; ++i) {
        sqlite3_bind_int(s, 1, i + 1);
        sqlite3_bind_int(s, 2, i % kEquipment);
        bindText(s, 3, job(jobOf(i)));
        bindText(s, 4, codeOf(i));
        sqlite3_bind_int(s, 5, jobOf(i) + 1);
        sqlite3_bind_int(s, 6, jobOf(i) + 1);
        sqlite3_bind_int(s, 7, periodOf(i) + 1);
        bindText(s, 8, textOf(dayOf(i)));
        bindText(s, 9, dayOf(i).toString(QStringLiteral("yyyyMMdd")));
        sqlite3_step(s);
        // SQLite refuses new bindings on a statement that has been stepped and not reset, so the
        // reset has to come before the next line's binds.
        sqlite3_reset(s);
    }
    sqlite3_finalize(s);
    exec(db, "COMMIT");
    sqlite3_close(db);
}

QString columnText(sqlite3_stmt* s, int col)
{
    // SQLite owns the returned text and may drop it at the next step or reset, so it is copied
    // into a QString at once. NULL becomes an empty string.
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s, col));
    return t ? QString::fromUtf8(t) : QString();
}

// Leaves the statement on the row it found so the caller can still read its columns. The caller
// must reset it before binding the next key.
bool found(sqlite3_stmt* s)
{
    const bool row = sqlite3_step(s) == SQLITE_ROW;
    return row;
}

// What a look-up found, sought once per distinct key as the program seeks it once per run.
template <class K, class V, class Seek> const V& once(QHash<K, V>& known, const K& key, Seek&& seek)
{
    // Misses are kept as well as hits, so an absent key is sought once but still counts as a fault
    // on each line that uses it. The reference points into the hash and holds only until the next
    // insert into that same hash; callers use it within the current line.
    auto it = known.constFind(key);
    if (it != known.constEnd()) return *it;
    return *known.insert(key, seek());
}

// A look-up's key as the check keeps it: the number and the texts as read, equal and hashed as
// the index compares texts (without case or trailing blanks).
using Key = frmRGTUTILCKET::Key;

// The check on SQLite: every line in tag order, each distinct key of its look-ups sought once by a
// prepared seek, its date tested against its period; answers the number of faults found.
std::int64_t floorCheck(sqlite3* db)
{
    sqlite3_stmt *scan, *co, *job, *cc[3], *eq, *cat, *sub, *scr, *pe;
    sqlite3_prepare_v2(db,
                       "SELECT ettag, cono, jobno, costcodea, costcodeb, costcodec, eqtag, cattag, sctag, ratecode,"
                       " petag, fdate FROM et ORDER BY ettag",
                       -1, &scan, nullptr);
    sqlite3_prepare_v2(db, "SELECT 1 FROM co WHERE cono=?", -1, &co, nullptr);
    // The comparison names NOCASE because job_key is built with that collation. Under another
    // collation SQLite could not use the index for the job text.
    sqlite3_prepare_v2(db, "SELECT 1 FROM job WHERE cono=? AND jobno=? COLLATE NOCASE", -1, &job, nullptr);
    const char* lists[3] = {"cca", "ccb", "ccc"};
    // A table name cannot be a bound parameter, so each of the three code groups gets its own
    // statement.
    for (int g = 0; g < 3; ++g)
        sqlite3_prepare_v2(db,
                           (QByteArray("SELECT 1 FROM ") + lists[g] +
                            " WHERE cono=? AND jobno=? COLLATE NOCASE AND code=? COLLATE NOCASE")
                               .constData(),
                           -1, &cc[g], nullptr);
    sqlite3_prepare_v2(db, "SELECT 1 FROM eq WHERE eqtag=?", -1, &eq, nullptr);
    sqlite3_prepare_v2(db, "SELECT jobno FROM cat WHERE cattag=?", -1, &cat, nullptr);
    sqlite3_prepare_v2(db, "SELECT cattag FROM sub WHERE sctag=?", -1, &sub, nullptr);
    sqlite3_prepare_v2(db, "SELECT 1 FROM scr WHERE sctag=? AND ratecode=? COLLATE NOCASE", -1, &scr, nullptr);
    sqlite3_prepare_v2(db, "SELECT fbdate, fedate FROM pe WHERE petag=?", -1, &pe, nullptr);
    QHash<int, bool> companies, equipment;
    // One hash per code group, since the same company, job and code may be listed in one group and
    // missing from another.
    QHash<Key, bool> jobs, codes[3], rates;
    // An empty optional means the tag has no row, which keeps it apart from a row whose job text
    // is empty.
    QHash<int, std::optional<QString>> categories;
    QHash<int, std::optional<int>> subcategories;
    struct Period {
        bool found = false;
        QDate first, last;
    };
    QHash<int, Period> periods;
    auto seekOnce = [](sqlite3_stmt* s) {
        const bool f = found(s);
        sqlite3_reset(s);
        return f;
    };
    std::int64_t faults = 0;
    while (sqlite3_step(scan) == SQLITE_ROW) {
        const int cono = sqlite3_column_int(scan, 1);
        const QString jobno = columnText(scan, 2);
        // The bool adds 0 or 1, so faults are counted per line and per test, not per distinct key.
        faults += !once(companies, cono, [&] {
            sqlite3_bind_int(co, 1, cono);
            return seekOnce(co);
        });
        faults += !once(jobs, Key{cono, {jobno}, 1}, [&] {
            sqlite3_bind_int(job, 1, cono);
            bindText(job, 2, jobno);
            return seekOnce(job);
        });
        for (int g = 0; g < 3; ++g) {
            const QString code = columnText(scan, 3 + g);
            // A blank code is not a fault. The built lines leave B and C empty and the lists ccb
            // and ccc have no rows, so seeking them would add two faults to each line.
            if (qvIsBlank(code)) continue;
            faults += !once(codes[g], Key{cono, {jobno, code}, 2}, [&] {
                sqlite3_bind_int(cc[g], 1, cono);
                bindText(cc[g], 2, jobno);
                bindText(cc[g], 3, code);
                return seekOnce(cc[g]);
            });
        }
        const int eqtag = sqlite3_column_int(scan, 6);
        faults += !once(equipment, eqtag, [&] {
            sqlite3_bind_int(eq, 1, eqtag);
            return seekOnce(eq);
        });
        const int cattag = sqlite3_column_int(scan, 7);
        const std::optional<QString>& catJob = once(categories, cattag, [&]() -> std::optional<QString> {
            sqlite3_bind_int(cat, 1, cattag);
            std::optional<QString> j;
            // The job is read before the reset, which ends the row it comes from.
            if (found(cat)) j = columnText(cat, 0);
            sqlite3_reset(cat);
            return j;
        });
        // The missing category is tested first so that an empty optional is never dereferenced.
        // Either case adds one fault. This comparison is case-sensitive, unlike the seeks.
        faults += !catJob || *catJob != jobno;
        const int sctag = sqlite3_column_int(scan, 8);
        const std::optional<int>& subCat = once(subcategories, sctag, [&]() -> std::optional<int> {
            sqlite3_bind_int(sub, 1, sctag);
            std::optional<int> c;
            if (found(sub)) c = sqlite3_column_int(sub, 0);
            sqlite3_reset(sub);
            return c;
        });
        faults += !subCat || *subCat != cattag;
        const QString rate = columnText(scan, 9);
        faults += !once(rates, Key{sctag, {rate}, 1}, [&] {
            sqlite3_bind_int(scr, 1, sctag);
            bindText(scr, 2, rate);
            return seekOnce(scr);
        });
        const int petag = sqlite3_column_int(scan, 10);
        const Period& period = once(periods, petag, [&] {
            Period p;
            sqlite3_bind_int(pe, 1, petag);
            p.found = found(pe);
            if (p.found) {
                p.first = qvDateFromText(columnText(pe, 0));
                p.last = qvDateFromText(columnText(pe, 1));
            }
            sqlite3_reset(pe);
            return p;
        });
        // With no period there are no bounds to test, so the line gets one fault and its date is
        // not looked at.
        if (!period.found) {
            ++faults;
        } else {
            const QDate day = qvDateFromText(columnText(scan, 11));
            faults += !day.isValid() || day < period.first || day > period.last;
        }
    }
    // The caller closes the connection after this, and sqlite3_close refuses to close while a
    // statement is still open.
    for (sqlite3_stmt* st : {scan, co, job, cc[0], cc[1], cc[2], eq, cat, sub, scr, pe}) sqlite3_finalize(st);
    return faults;
}

// The reformat on SQLite: the plan (every line's id and its job's formats, in the order of the
// lines' index), then every line's three codes read and written back formatted by id, in one
// transaction.
void floorReformat(sqlite3* db)
{
    struct Formats {
        QString type[3];
        int size[3] = {0, 0, 0};
    };
    sqlite3_stmt *plan, *job, *read, *write;
    // The order repeats the columns and collations of et_list, so SQLite can walk that index
    // instead of sorting. It also puts lines of one job together: with 1000 periods, i % 1000
    // fixes i % 50, so a period holds a single job.
    sqlite3_prepare_v2(db,
                       "SELECT id, cono, jobno FROM et ORDER BY petag, cono, jobno COLLATE NOCASE,"
                       " costcodea COLLATE NOCASE, costcodeb COLLATE NOCASE, costcodec COLLATE NOCASE",
                       -1, &plan, nullptr);
    sqlite3_prepare_v2(db,
                       "SELECT cctypea, ccsizea, cctypeb, ccsizeb, cctypec, ccsizec FROM job"
                       " WHERE cono=? AND jobno=? COLLATE NOCASE",
                       -1, &job, nullptr);
    // The whole plan is gathered before anything is written. The updates change columns of the
    // index this walk follows, so writing during the walk could move a line ahead and have it met
    // again.
    std::vector<std::pair<std::int64_t, int>> lines;
    QList<Formats> formats;
    // No built line has company -1, so the first line is certain to trigger a job look-up.
    int lastCono = -1;
    QString lastJob;
    int lastFormat = -1;
    while (sqlite3_step(plan) == SQLITE_ROW) {
        const int cono = sqlite3_column_int(plan, 1);
        const QString jobno = columnText(plan, 2);
        if (cono != lastCono || jobno != lastJob) {
            const QByteArray jb = jobno.toUtf8();
            sqlite3_bind_int(job, 1, cono);
            sqlite3_bind_text(job, 2, jb.constData(), int(jb.size()), SQLITE_TRANSIENT);
            // Cleared before the seek so that a job without a row does not inherit the formats of
            // the job before it. Its lines are then left out of the plan.
            lastFormat = -1;
            if (sqlite3_step(job) == SQLITE_ROW) {
                Formats f;
                for (int g = 0; g < 3; ++g) {
                    // Types and sizes alternate in the select: group 0 reads columns 0 and 1,
                    // group 1 reads 2 and 3, group 2 reads 4 and 5.
                    f.type[g] = columnText(job, 2 * g);
                    f.size[g] = sqlite3_column_int(job, 2 * g + 1);
                }
                // Added at each change of job, not once per distinct job, so a job that returns in
                // a later period gets another entry. The lines store the position, which stays
                // valid when the list grows and moves.
                formats << f;
                lastFormat = int(formats.size()) - 1;
            }
            sqlite3_reset(job);
            lastCono = cono;
            lastJob = jobno;
        }
        if (lastFormat >= 0) lines.emplace_back(sqlite3_column_int64(plan, 0), lastFormat);
    }
    sqlite3_finalize(plan);
    sqlite3_finalize(job);
    exec(db, "BEGIN");
    sqlite3_prepare_v2(db, "SELECT costcodea, costcodeb, costcodec FROM et WHERE id=?", -1, &read, nullptr);
    sqlite3_prepare_v2(db, "UPDATE et SET costcodea=?, costcodeb=?, costcodec=? WHERE id=?", -1, &write, nullptr);
    for (const auto& [id, format] : lines) {
        sqlite3_bind_int64(read, 1, id);
        sqlite3_step(read);
        const Formats& f = formats[format];
        // The codes have to be formatted and bound while read still stands on its row, so its
        // reset comes after this loop. Parameters 1 to 3 are the codes and 4 is the id.
        for (int g = 0; g < 3; ++g)
            bindText(write, g + 1, qvFormatColumn(columnText(read, g), f.type[g], f.size[g], false));
        sqlite3_reset(read);
        sqlite3_bind_int64(write, 4, id);
        sqlite3_step(write);
        sqlite3_reset(write);
    }
    sqlite3_finalize(read);
    sqlite3_finalize(write);
    exec(db, "COMMIT");
}

// ------------------------------------------------------------------ the runs

template <class Window>
void engineRun(benchmark::State& state)
{
    // Called before the timed loop, and returns early when the site already holds its rows.
    buildSite();
    rtbench::InstalledDesk desk;
    // Read after the build, so memory used for building belongs to the starting value and not to
    // the run.
    const double before = maxRssMb();
    for (auto _ : state) {
        Window w;
        w.strDATAPATH = site();
        // The test is made at compile time: for the other window this assignment is discarded, so
        // that class needs no strUSERPATH member.
        if constexpr (std::is_same_v<Window, frmRGTUTILCKET>) w.strUSERPATH = user();
        if (!w.load()) state.SkipWithError("the window did not load");
        // The button is looked up by its object name, so both windows must have a QPushButton
        // called cmdBegin.
        w.template findChild<QPushButton*>(QStringLiteral("cmdBegin"))->click();
        w.unload();
    }
    // Counts usage lines as the items, so the reported rate is lines per second for the windows
    // and the floors alike.
    state.SetItemsProcessed(state.iterations() * std::int64_t(rows()));
    rtbench::peakMemoryCounters(state, before);
    state.counters["boxes"] = desk.boxes;
}

void UsageCheck(benchmark::State& st) { engineRun<frmRGTUTILCKET>(st); }
void CostCodeReformat(benchmark::State& st) { engineRun<frmUtilCCR>(st); }

void UsageCheckFloor(benchmark::State& state)
{
    buildFloor();
    // Opened once outside the loop, so the timing covers the check alone and not the opening or
    // closing of the file.
    sqlite3* db = rtbench::openFloor(floorPath());
    const double before = maxRssMb();
    std::int64_t faults = 0;
    for (auto _ : state) faults += floorCheck(db);
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * std::int64_t(rows()));
    // Expected to be 0, since each built line points at existing rows and has a date inside its
    // period. Any other value means the data or the check has changed.
    state.counters["faults"] = double(faults);
    rtbench::peakMemoryCounters(state, before);
}

void CostCodeReformatFloor(benchmark::State& state)
{
    buildFloor();
    sqlite3* db = rtbench::openFloor(floorPath());
    const double before = maxRssMb();
    // Works on the floor file itself and not on a copy, so later repetitions start from codes
    // already formatted. The number of lines read and written stays the same.
    for (auto _ : state) floorReformat(db);
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * std::int64_t(rows()));
    rtbench::peakMemoryCounters(state, before);
}

}   // namespace

// One iteration per repetition, so each repetition is one full pass over the lines. Real time is
// reported because waiting for the files is part of the work and CPU time would leave it out.
BENCHMARK(UsageCheckFloor)->Unit(benchmark::kSecond)->Iterations(1)->Repetitions(rtbench::repetitions(3))->UseRealTime();
BENCHMARK(UsageCheck)->Unit(benchmark::kSecond)->Iterations(1)->Repetitions(rtbench::repetitions(3))->UseRealTime();
BENCHMARK(CostCodeReformatFloor)->Unit(benchmark::kSecond)->Iterations(1)->Repetitions(rtbench::repetitions(3))->UseRealTime();
BENCHMARK(CostCodeReformat)->Unit(benchmark::kSecond)->Iterations(1)->Repetitions(rtbench::repetitions(3))->UseRealTime();

// No build function is passed here. Each benchmark prepares its own data when it starts, so
// running only a floor does not build the site's tables.
int main(int argc, char** argv) { return rtbench::runBenchmarks(argc, argv); }
