// The internal cost report by cost codes, run as its window runs it (CostCodeSummary::run with the
// internal-cost variant, one level: every usage line of the job's range of period endings priced at
// its in-house rate with its dated sets into RGTIJC1BUF, in batches of 256 rows each committed
// before a yield, then the ten level-1 lines drawn from the buffer).
//
// FillRun / FillFloor: one job of $RIGTALLY_BENCH_LINES usage lines (default 52,000) over 52 period
// endings, beside the floor: the same reads and inserts done directly on SQLite with prepared
// statements on plain copies of the site's and an empty user's files with every field and index
// (the lines by period ending, the subcategory, its rate row and dated sets read once per rate and
// date as the run keeps them, one buffer row per line into the buffer with its two indexes, a
// commit every 256 rows), then the buffer summed by code.
//
// PeriodRun/10000 and PeriodRun/1000000: the run of one period ending of 500 lines, on usage tables
// of 10,000 and 1,000,000 lines (the rest in other period endings and jobs): the time of the run
// is to depend on the lines it reads, not on the size of the table.
//
// The sites are built once below $RIGTALLY_BENCH_DIR (default /dev/shm/rigtally-bench-ijc-*) and
// reused; $RIGTALLY_BENCH_REPS repetitions (default 5).

#include "benchside.h"
#include "benchreps.h"
#include "benchdesk.h"
#include "benchfloor.h"
#include "benchsite.h"
#include "floortables.h"

#include "platform/report/reportcontrol.h"
#include "platform/schema/builder.h"
#include "reports/frame/billingsummary.h"

#include <QHash>

#include <QApplication>
#include <QDate>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cmath>
#include <cstring>
#include <map>

using rt::db::Value;

namespace {

constexpr int kSubcats = 50;
const int kPeriodLines = rtbench::sized(500, 50);   // the selected job's lines in period 1 of the scale sites

int fillLines()
{
    const int n = qEnvironmentVariableIntValue("RIGTALLY_BENCH_LINES");
    return n > 0 ? n : rtbench::sized(52000, 520);
}

QString code(int n) { return QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0')); }

// A site of `lines` usage lines: the first `jobLines` belong to job "   100" spread over `periods`
// period endings from tag 1, the rest to period endings 2 to 52 of job "   200".
struct Site {
    QString dir;
    QString db(const char* name) const
    {
        return dir + QStringLiteral("/site/") + QLatin1String(name) + QStringLiteral(".mdb");
    }
    QString user() const { return dir + QStringLiteral("/user"); }
    QString floorDb() const { return dir + QStringLiteral("/floor-rgt.sqlite"); }
    QString floorUser() const { return dir + QStringLiteral("/floor-user.sqlite"); }
};

Site buildSite(const QString& name, int lines, int jobLines, int periods)
{
    Site s{rtbench::benchDir(name)};
    if (rtbench::holdsRows(s.db("CVLRGT"), QStringLiteral("ETLIST"), lines)) return s;
    rtbench::createSite(s.dir + QStringLiteral("/site"), {"MAIN", "CVLRGT"}, s.user());
    auto ws = rt::db::Workspace::create(QStringLiteral("wksBUILD"));
    auto main = ws.openDatabase(s.db("MAIN"));
    auto rgt = ws.openDatabase(s.db("CVLRGT"));
    ws.beginTrans();
    auto job = main.openRecordset(QStringLiteral("JOBLIST"));
    rtbench::addRow(job, {{"CONO", Value::integer(1)},
                          {"JOBNO", QStringLiteral("   100")},
                          {"JOBNAME", QStringLiteral("North")},
                          {"CCNAMEA", QStringLiteral("Phase")}});
    auto cca = main.openRecordset(QStringLiteral("CCALIST"));
    for (int c = 0; c < 10; ++c)
        rtbench::addRow(cca, {{"CONO", Value::integer(1)},
                              {"JOBNO", QStringLiteral("   100")},
                              {"COSTCODEA", code(c)},
                              {"DESCA", QStringLiteral("Code %1").arg(c)}});
    auto sub = rgt.openRecordset(QStringLiteral("SUBCATS"));
    auto rate = rgt.openRecordset(QStringLiteral("SCRATES"));
    auto dated = rgt.openRecordset(QStringLiteral("SCRDETAIL"));
    for (int t = 1; t <= kSubcats; ++t) {
        rtbench::addRow(sub, {{"SCTAG", Value::integer(t)}, {"CATTAG", Value::integer(1)}});
        rtbench::addRow(rate, {{"SCTAG", Value::integer(t)},
                               {"RATECODE", QStringLiteral("A")},
                               {"SCDTAG", Value::integer(t)},
                               {"IHWORKING", Value::single(30 + t)}});
        for (const char* from : {"20200101", "20210601"})
            rtbench::addRow(dated, {{"SCDTAG", Value::integer(t)},
                                    {"LDATE", QString::fromLatin1(from)},
                                    {"IHWORKING", Value::single(31 + t + (from[3] == '0' ? 0 : 1))}});
    }
    auto et = rgt.openRecordset(QStringLiteral("ETLIST"));
    for (int i = 0; i < lines; ++i) {
        const bool ours = i < jobLines;
        const int pe = ours ? 1 + i % periods : 2 + i % 51;
        const QDate day = QDate(2021, 1, 4).addDays(7 * (pe - 1) + i % 6);
        rtbench::addRow(et, {{"ETTAG", Value::longValue(i + 1)},
                             {"PETAG", Value::integer(pe)},
                             {"CONO", Value::integer(1)},
                             {"JOBNO", ours ? QStringLiteral("   100") : QStringLiteral("   200")},
                             {"COSTCODEA", code(i % 10)},
                             {"EQTAG", Value::longValue(1 + i % 500)},
                             {"SCTAG", Value::integer(1 + i % kSubcats)},
                             {"RATECODE", QStringLiteral("A")},
                             {"ET", Value::single(0.25 * (1 + i % 16))},
                             {"FDATE", day.toString(QStringLiteral("MM/dd/yyyy"))},
                             {"LDATE", day.toString(QStringLiteral("yyyyMMdd"))}});
        if (i % 50000 == 49999) {
            ws.commitTrans();
            ws.beginTrans();
        }
    }
    ws.commitTrans(true);
    ws.close();
    return s;
}

// ------------------------------------------------------------------ the run

double runReport(const Site& site, int firstTag, int lastTag)
{
    rt::report::ReportControl vsp;
    auto wsMain = rt::db::Workspace::create(QStringLiteral("wksMAIN"));
    auto wsRgt = rt::db::Workspace::create(QStringLiteral("wksCVLRGT"));
    auto wsUser = rt::db::Workspace::create(QStringLiteral("wksUSER"));
    auto main = wsMain.openDatabase(site.db("MAIN"));
    auto rgt = wsRgt.openDatabase(site.db("CVLRGT"));
    rt::reports::Sources s;
    s.userWorkspace = wsUser;
    s.rgtWorkspace = wsRgt;
    s.mainWorkspace = wsMain;
    s.user = wsUser.openDatabase(site.user() + QStringLiteral("/CVLUSER.mdb"));
    s.userFolder = site.user();
    s.ETLIST = rgt.openRecordset(QStringLiteral("ETLIST"));
    s.SUBCATS = rgt.openRecordset(QStringLiteral("SUBCATS"));
    s.SCRATES = rgt.openRecordset(QStringLiteral("SCRATES"));
    s.SCRDETAIL = rgt.openRecordset(QStringLiteral("SCRDETAIL"));
    s.CCALIST = main.openRecordset(QStringLiteral("CCALIST"));
    s.CCBLIST = main.openRecordset(QStringLiteral("CCBLIST"));
    s.CCCLIST = main.openRecordset(QStringLiteral("CCCLIST"));
    rt::reports::Selection sel;
    sel.cono = 1;
    sel.jobNo = QStringLiteral("   100");
    sel.firstPETag = std::int16_t(firstTag);
    sel.lastPETag = std::int16_t(lastTag);
    sel.groups = {QStringLiteral("A"), QStringLiteral(" "), QStringLiteral(" ")};
    sel.groupNames = {QStringLiteral("Phase"), QStringLiteral(" "), QStringLiteral(" ")};
    rt::reports::Variant variant;
    variant.internalCost = true;
    vsp.StartDoc();
    rt::reports::CostCodeSummary summary(
        vsp, [] {}, [] {
        rt::ui::doEvents();
        return true; });
    summary.run(s, sel, variant);
    vsp.EndDoc();
    const double rows = double(s.user.openRecordset(QStringLiteral("RGTIJC1BUF")).recordCount());
    wsMain.close();
    wsRgt.close();
    wsUser.close();
    return rows;
}

// ------------------------------------------------------------------ the floor

using rtbench::exec;
using rtbench::Stmt;

// The floor's tables: plain copies of the site's CVLRGT.mdb and of an empty user CVLUSER.mdb
// (bench/floortables.h), every table with every field, row and index, so that the lines read are as
// wide as the usage table's and every buffer row keeps the buffer's two indexes, as the run's do.
void buildFloor(const Site& site)
{
    rtbench::makeOnce(site.dir + QStringLiteral("/site"), {site.floorDb(), site.floorUser()}, [&] {
        rtbench::copyAsPlainTables(site.db("CVLRGT"), site.floorDb());
        const QString empty = site.dir + QStringLiteral("/floor-user.mdb");
        QFile::remove(empty);
        rt::schema::createDatabase(empty, QStringLiteral("CVLUSER"));
        rtbench::copyAsPlainTables(empty, site.floorUser());
    });
}

double runFloor(const Site& site, int firstTag, int lastTag)
{
    sqlite3* db = rtbench::openFloor(site.floorDb());
    exec(db, ("ATTACH '" + site.floorUser().toUtf8() + "' AS u").constData());
    exec(db, "PRAGMA u.journal_mode=DELETE; PRAGMA u.synchronous=FULL; DELETE FROM u.RGTIJC1BUF");
    Stmt lines(db, "SELECT COSTCODEA, EQTAG, CATTAG, SCTAG, RATECODE, ET, FDATE, LDATE FROM ETLIST"
                   " WHERE PETAG = ? AND CONO = 1 AND JOBNO = '   100' COLLATE NOCASE"
                   " ORDER BY PETAG, CONO, JOBNO COLLATE NOCASE, COSTCODEA COLLATE NOCASE, COSTCODEB COLLATE NOCASE,"
                   " COSTCODEC COLLATE NOCASE");
    Stmt subcat(db, "SELECT 1 FROM SUBCATS WHERE SCTAG = ?");
    Stmt rate(db, "SELECT SCDTAG, IHWORKING FROM SCRATES WHERE SCTAG = ? AND RATECODE = ? COLLATE NOCASE");
    Stmt dated(db, "SELECT IHWORKING FROM SCRDETAIL WHERE SCDTAG = ? AND LDATE <= ? COLLATE NOCASE"
                   " ORDER BY SCDTAG, LDATE COLLATE NOCASE DESC LIMIT 1");
    // The fields the internal cost run writes; the others stay Null, as the run leaves them.
    Stmt insert(db, "INSERT INTO u.RGTIJC1BUF(COSTCODEA, EQTAG, CATTAG, SCTAG, RATECODE, IHWORKING, ET, AMOUNT, FDATE,"
                    " LDATE) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    int pending = 0;
    // The current line's buffer row priced at `ih`, committed every 256 rows.
    auto insertLine = [&](float ih) {
        const float et = float(sqlite3_column_double(lines.s, 5));
        const double amount = std::nearbyint(double(et * ih) * 100) / 100;
        for (int i = 0; i < 5; ++i) sqlite3_bind_value(insert.s, 1 + i, sqlite3_column_value(lines.s, i));
        sqlite3_bind_double(insert.s, 6, ih);
        sqlite3_bind_double(insert.s, 7, et);
        sqlite3_bind_double(insert.s, 8, amount);
        sqlite3_bind_value(insert.s, 9, sqlite3_column_value(lines.s, 6));
        sqlite3_bind_value(insert.s, 10, sqlite3_column_value(lines.s, 7));
        insert.step();
        insert.reset();
        if (++pending >= 256) {
            exec(db, "COMMIT; BEGIN");
            pending = 0;
        }
    };
    // Each rate as of a date read once per run, as the run's pricing keeps it.
    QHash<QString, float> rates;
    exec(db, "BEGIN");
    for (int pe = firstTag; pe <= lastTag; ++pe) {
        sqlite3_bind_int(lines.s, 1, pe);
        while (lines.step()) {
            const int sctag = sqlite3_column_int(lines.s, 3);
            const QString key = QString::number(sctag) + u'|' + QString::fromUtf8(lines.text(4)) + u'|' +
                                QString::fromUtf8(lines.text(7));
            auto kept = rates.constFind(key);
            if (kept != rates.cend()) {
                insertLine(*kept);
                continue;
            }
            float ih = 0;
            sqlite3_bind_int(subcat.s, 1, sctag);
            if (subcat.step()) {
                sqlite3_bind_int(rate.s, 1, sctag);
                sqlite3_bind_text(rate.s, 2, lines.text(4), -1, SQLITE_TRANSIENT);
                if (rate.step()) {
                    ih = float(sqlite3_column_double(rate.s, 1));
                    sqlite3_bind_int(dated.s, 1, sqlite3_column_int(rate.s, 0));
                    sqlite3_bind_text(dated.s, 2, lines.text(7), -1, SQLITE_TRANSIENT);
                    if (dated.step()) ih = float(sqlite3_column_double(dated.s, 0));
                    dated.reset();
                }
                rate.reset();
            }
            subcat.reset();
            rates.insert(key, ih);
            insertLine(ih);
        }
        lines.reset();
    }
    exec(db, "COMMIT");
    // The printout's reading: the buffer in its index's order, summed per code.
    Stmt read(db, "SELECT COSTCODEA, ET, AMOUNT FROM u.RGTIJC1BUF ORDER BY COSTCODEA COLLATE NOCASE,"
                  " COSTCODEB COLLATE NOCASE, COSTCODEC COLLATE NOCASE, LDATE COLLATE NOCASE");
    std::map<std::string, std::pair<double, double>> sums;
    while (read.step()) {
        auto& s = sums[read.text(0)];
        s.first += sqlite3_column_double(read.s, 1);
        s.second += sqlite3_column_double(read.s, 2);
    }
    benchmark::DoNotOptimize(sums.size());
    Stmt count(db, "SELECT count(*) FROM u.RGTIJC1BUF");
    count.step();
    const double rows = sqlite3_column_double(count.s, 0);
    sqlite3_close(db);
    return rows;
}

void FillRun(benchmark::State& state, Site site)
{
    double rows = 0;
    for (auto _ : state) rows = runReport(site, 1, 52);
    state.counters["rows"] = rows;
    state.counters["maxrss_MB"] = rtbench::maxRssMb();
}

void FillFloor(benchmark::State& state, Site site)
{
    double rows = 0;
    for (auto _ : state) rows = runFloor(site, 1, 52);
    state.counters["rows"] = rows;
}

void PeriodRun(benchmark::State& state, Site site)
{
    double rows = 0;
    for (auto _ : state) rows = runReport(site, 1, 1);
    state.counters["rows"] = rows;
}

}   // namespace

int main(int argc, char** argv)
{
    rtbench::announceSide();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    rtbench::Desk desk;
    rt::ui::setSeams(&desk);
    const Site fill = buildSite(QStringLiteral("ijc-fill-%1").arg(fillLines()), fillLines(), fillLines(), 52);
    buildFloor(fill);
    const Site small = buildSite(QStringLiteral("ijc-period-10000"), rtbench::sized(10000, 200), kPeriodLines, 1);
    const Site big = buildSite(QStringLiteral("ijc-period-1000000"), rtbench::sized(1000000, 400), kPeriodLines, 1);
    auto reg = [](const char* name, auto fn, const Site& site) {
        benchmark::RegisterBenchmark(name, fn, site)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1)
            ->Repetitions(rtbench::repetitions());
    };
    reg("FillRun", FillRun, fill);
    reg("FillFloor", FillFloor, fill);
    reg("PeriodRun/10000", PeriodRun, small);
    reg("PeriodRun/1000000", PeriodRun, big);
    rtbench::runSpecified(&argc, argv);
    benchmark::Shutdown();
    std::fprintf(stderr, "boxes asked: %d\n", desk.boxes);
    return 0;
}
