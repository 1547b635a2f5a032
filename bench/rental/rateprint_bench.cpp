// The default rental rate printout over a job site of n pieces of equipment (n = 5,000, 10,000 and
// 20,000), a quarter of them with default rates on the printed company and job and three rate
// changes each: the print window loaded, Begin clicked and the document drawn, beside the floor:
// the same walk (equipment in number order) and seeks (the rate record of each equipment, the
// changes of each rate record, read as the printout reads them: the rate records in one walk, their
// changes in another, then the equipment) done directly on SQLite with prepared statements, on
// tables of the same rows and indexes, every printed line drawn (its cells and their texts recorded as a
// document's operations), the file opened in the timing as the window opens it. Every benchmark
// runs 5 repetitions; the counters give the lines drawn and the process's peak memory before and
// after.
//
// The sites are built once into $RIGTALLY_BENCH_DIR/rental (default /dev/shm/rigtally-bench-rental,
// else the temp folder) and reused.

#include "benchreps.h"
#include "rental/frmRGTRR03.h"
#include "equipment/raterules.h"
#include "platform/db/engine.h"
#include "platform/report/reportcontrol.h"
#include "benchdesk.h"
#include "drawfloor.h"
#include "benchfloor.h"
#include "benchmain.h"
#include "benchsite.h"

#include <QHash>
#include <QSet>
#include <QPushButton>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <bit>
#include <vector>

using rt::db::Value;

namespace {

const QString kJobNo = QStringLiteral("     100");
const char* const kRates[8] = {"RATE12D", "RATE12W", "RATE12M",  "RATE24D",
                               "RATE24W", "RATE24M", "IHRATE12", "IHRATE24"};

QString benchDir(int n) { return rtbench::benchDir(QStringLiteral("rental/%1").arg(n)); }
QString site(int n) { return benchDir(n) + QStringLiteral("/site"); }
QString siteDb(int n) { return site(n) + QStringLiteral("/CVLRGT.mdb"); }
QString floorPath(int n) { return benchDir(n) + QStringLiteral("/floor.sqlite"); }

// Equipment i (0-based): numbers in an order unlike the tags; every fourth has rates.
QString eqno(int i) { return QStringLiteral("EQ%1").arg((std::int64_t(i) * 7919) % 1000003, 7, 10, QLatin1Char('0')); }
bool hasRates(int i) { return i % 4 == 0; }
QString changeDate(int c) { return QStringLiteral("0%1/01/2024").arg(c + 1); }
QString changeKey(int c) { return QStringLiteral("20240%101").arg(c + 1); }

using rtbench::bindText;
using rtbench::exec;
using rtbench::maxRssMb;

void buildSite(int n)
{
    if (rtbench::holdsRows(siteDb(n), QStringLiteral("EQUIPMENT"), n)) return;
    rtbench::createSite(site(n), {"CVLRGT"});
    auto ws = rt::db::Workspace::create(QStringLiteral("wksBUILD"));
    auto rgt = ws.openDatabase(siteDb(n));
    ws.beginTrans();
    auto eq = rgt.openRecordset(QStringLiteral("EQUIPMENT"));
    auto rr = rgt.openRecordset(QStringLiteral("RGTRARDBLIST"));
    auto rc = rgt.openRecordset(QStringLiteral("RGTRARDCLIST"));
    for (int i = 0; i < n; ++i) {
        eq.addNew();
        eq[QStringLiteral("EQTAG")].setValue(Value::longValue(i + 1));
        eq[QStringLiteral("EQNO")].setValue(eqno(i));
        eq[QStringLiteral("RNAME")].setValue(QStringLiteral("Excavator %1").arg(i));
        eq.update();
        if (!hasRates(i)) continue;
        rr.addNew();
        rr[QStringLiteral("RATETAG")].setValue(Value::longValue(i + 1));
        rr[QStringLiteral("CONO")].setValue(Value::integer(1));
        rr[QStringLiteral("JOBNO")].setValue(kJobNo);
        rr[QStringLiteral("EQTAG")].setValue(Value::longValue(i + 1));
        for (int k = 0; k < 8; ++k) rr[QLatin1String(kRates[k])].setValue(Value::single(100.0 * (k + 1)));
        rr.update();
        for (int c = 0; c < 3; ++c) {
            rc.addNew();
            rc[QStringLiteral("RATETAG")].setValue(Value::longValue(i + 1));
            rc[QStringLiteral("FDATE")].setValue(changeDate(c));
            rc[QStringLiteral("LDATE")].setValue(changeKey(c));
            for (int k = 0; k < 8; ++k) rc[QLatin1String(kRates[k])].setValue(Value::single(110.0 * (k + 1) + c));
            rc.update();
        }
    }
    ws.commitTrans(true);
    ws.close();
}

void buildFloor(int n)
{
    sqlite3* db = rtbench::openFloorToBuild(site(n), floorPath(n), "SELECT count(*) FROM eq", n);
    if (!db) return;
    exec(db,
         "DROP TABLE IF EXISTS eq; DROP TABLE IF EXISTS rr; DROP TABLE IF EXISTS rc;"
         "CREATE TABLE eq(id INTEGER PRIMARY KEY, eqtag INTEGER, eqno TEXT, rname TEXT);"
         "CREATE UNIQUE INDEX eq_eqno ON eq(eqno COLLATE NOCASE);"
         "CREATE TABLE rr(id INTEGER PRIMARY KEY, ratetag INTEGER, cono INTEGER, jobno TEXT, eqtag INTEGER,"
         " r1 REAL, r2 REAL, r3 REAL, r4 REAL, r5 REAL, r6 REAL, r7 REAL, r8 REAL);"
         "CREATE UNIQUE INDEX rr_key ON rr(eqtag, cono, jobno COLLATE NOCASE);"
         "CREATE TABLE rc(id INTEGER PRIMARY KEY, ratetag INTEGER, fdate TEXT, ldate TEXT,"
         " r1 REAL, r2 REAL, r3 REAL, r4 REAL, r5 REAL, r6 REAL, r7 REAL, r8 REAL);"
         "CREATE INDEX rc_key ON rc(ratetag, ldate COLLATE NOCASE);"
         "BEGIN");
    sqlite3_stmt *eq = nullptr, *rr = nullptr, *rc = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO eq(eqtag,eqno,rname) VALUES(?,?,?)", -1, &eq, nullptr);
    sqlite3_prepare_v2(db,
                       "INSERT INTO rr(ratetag,cono,jobno,eqtag,r1,r2,r3,r4,r5,r6,r7,r8) VALUES(?,1,?,?,?,?,?,?,?,?,?,?)",
                       -1, &rr, nullptr);
    sqlite3_prepare_v2(db, "INSERT INTO rc(ratetag,fdate,ldate,r1,r2,r3,r4,r5,r6,r7,r8) VALUES(?,?,?,?,?,?,?,?,?,?,?)",
                       -1, &rc, nullptr);
    for (int i = 0; i < n; ++i) {
        sqlite3_bind_int(eq, 1, i + 1);
        bindText(eq, 2, eqno(i));
        bindText(eq, 3, QStringLiteral("Excavator %1").arg(i));
        sqlite3_step(eq);
        sqlite3_reset(eq);
        if (!hasRates(i)) continue;
        sqlite3_bind_int(rr, 1, i + 1);
        bindText(rr, 2, kJobNo);
        sqlite3_bind_int(rr, 3, i + 1);
        for (int k = 0; k < 8; ++k) sqlite3_bind_double(rr, 4 + k, double(float(100.0 * (k + 1))));
        sqlite3_step(rr);
        sqlite3_reset(rr);
        for (int c = 0; c < 3; ++c) {
            sqlite3_bind_int(rc, 1, i + 1);
            bindText(rc, 2, changeDate(c));
            bindText(rc, 3, changeKey(c));
            for (int k = 0; k < 8; ++k) sqlite3_bind_double(rc, 4 + k, double(float(110.0 * (k + 1) + c)));
            sqlite3_step(rc);
            sqlite3_reset(rc);
        }
    }
    for (auto* s : {eq, rr, rc}) sqlite3_finalize(s);
    exec(db, "COMMIT");
    sqlite3_close(db);
}

// The printout's three walks: the rate records in stored order, those of the company and job kept
// by equipment; their changes in one walk in index order from the lowest record, kept by record;
// then every equipment in number order, its record and changes taken from what was kept. Every
// printed line drawn as the printout draws it: eleven framed cells (Courier New 8 points) with the
// equipment's number and name on the rate record's line, the date ("<Default>" for the record) and
// the eight rates as text (each rate's text made once, as the printout makes it), a landscape page
// of lines at a time with its column heads.
std::int64_t floorWalk(sqlite3* db)
{
    struct Rates {
        QString date;
        std::array<double, 8> r{};
    };
    const auto ratesOf = [](sqlite3_stmt* s, int first) {
        std::array<double, 8> r{};
        for (int k = 0; k < 8; ++k) r[size_t(k)] = double(float(sqlite3_column_double(s, first + k)));
        return r;
    };
    sqlite3_stmt *records = nullptr, *changes = nullptr, *scan = nullptr;
    sqlite3_prepare_v2(db, "SELECT ratetag,eqtag,cono,jobno,r1,r2,r3,r4,r5,r6,r7,r8 FROM rr", -1, &records, nullptr);
    sqlite3_prepare_v2(db,
                       "SELECT ratetag,fdate,r1,r2,r3,r4,r5,r6,r7,r8 FROM rc WHERE ratetag >= ?"
                       " ORDER BY ratetag, ldate COLLATE NOCASE",
                       -1, &changes, nullptr);
    sqlite3_prepare_v2(db, "SELECT eqtag, eqno, rname FROM eq ORDER BY eqno COLLATE NOCASE", -1, &scan, nullptr);
    const QByteArray job = kJobNo.toUtf8();
    QHash<std::int32_t, std::pair<std::int32_t, Rates>> byEquipment;   // the record's tag and rates
    QSet<std::int32_t> wanted;
    std::int32_t low = 0, high = 0;
    while (sqlite3_step(records) == SQLITE_ROW) {
        if (sqlite3_column_type(records, 1) == SQLITE_NULL || sqlite3_column_int(records, 2) != 1 ||
            QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(records, 3))).compare(job, Qt::CaseInsensitive) !=
                0)
            continue;
        const std::int32_t tag = sqlite3_column_int(records, 0);
        byEquipment.insert(sqlite3_column_int(records, 1),
                           {tag, Rates{QStringLiteral("<Default>"), ratesOf(records, 4)}});
        low = wanted.isEmpty() ? tag : std::min(low, tag);
        high = wanted.isEmpty() ? tag : std::max(high, tag);
        wanted.insert(tag);
    }
    QHash<std::int32_t, std::vector<Rates>> changesOf;
    if (!wanted.isEmpty()) {
        sqlite3_bind_int(changes, 1, low);
        while (sqlite3_step(changes) == SQLITE_ROW) {
            const std::int32_t tag = sqlite3_column_int(changes, 0);
            if (tag > high) break;
            if (!wanted.contains(tag)) continue;
            changesOf[tag].push_back({QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(changes, 1))),
                                      ratesOf(changes, 2)});
        }
    }
    constexpr int kWidths[11] = {1000, 4000, 1200, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000};
    const char* const heads[11] = {"Eq. No.", "Description", "As of Date", "Daily", "Weekly", "Monthly",
                                   "Daily", "Weekly", "Monthly", "12 Hour", "24 Hour"};
    // Each rate's text made once, as the printout makes it: the program's format of a rate
    // ("###,###.00", the Single's shortest digits) and a blank after it.
    QHash<std::uint32_t, QString> rateTexts;
    const auto rateText = [&rateTexts](double rate) -> const QString& {
        const float single = float(rate);
        const auto bits = std::bit_cast<std::uint32_t>(single);
        auto it = rateTexts.constFind(bits);
        if (it == rateTexts.cend())
            it = rateTexts.insert(bits, formatRate(single, QStringLiteral("###,###.00")) + u' ');
        return *it;
    };
    rtbench::DrawFloor draw(QStringLiteral("Courier New"), 8, 80, true, 15840, 12240);
    int y = 10720;
    bool started = false;
    const auto line = [&](const QString& eq, const QString& name, const Rates& rates) {
        if (y >= 10720) {
            if (started) draw.newPage();
            started = true;
            int x = 460;
            for (int c = 0; c < 11; ++c)
                x = draw.cell(x, 3350, kWidths[c], 250, QString::fromLatin1(heads[c]), rtbench::DrawFloor::Place::Centre);
            y = 3600;
        }
        int x = draw.cell(460, y, kWidths[0], 250, eq, rtbench::DrawFloor::Place::Centre);
        x = draw.cell(x, y, kWidths[1], 250, name, rtbench::DrawFloor::Place::Left);
        x = draw.cell(x, y, kWidths[2], 250, rates.date, rtbench::DrawFloor::Place::Centre);
        for (int k = 0; k < 8; ++k)
            x = draw.cell(x, y, kWidths[3 + k], 250, rateText(rates.r[size_t(k)]), rtbench::DrawFloor::Place::Right95);
        y += 250;
    };
    const QString blank = QStringLiteral(" ");
    std::int64_t lines = 0;
    while (sqlite3_step(scan) == SQLITE_ROW) {
        const auto record = byEquipment.constFind(sqlite3_column_int(scan, 0));
        if (record == byEquipment.cend()) continue;
        ++lines;
        line(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(scan, 1))),
             QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(scan, 2))), record->second);
        for (const Rates& change : changesOf.value(record->first)) {
            ++lines;
            line(blank, blank, change);
        }
    }
    for (auto* s : {records, changes, scan}) sqlite3_finalize(s);
    benchmark::DoNotOptimize(draw.pageCount());
    return lines;
}

void Printout(benchmark::State& state)
{
    const int n = int(state.range(0));
    buildSite(n);
    rtbench::InstalledDesk desk;
    const double before = maxRssMb();
    int pages = 0;
    for (auto _ : state) {
        frmRGTRR03 w;
        w.strDATAPATH = site(n);
        w.intCONO = 1;
        w.strJOBNO = kJobNo;
        w.strCONAME = QStringLiteral("Acme Builders");
        w.strJOBNAME = QStringLiteral("North Yard");
        if (!w.load()) state.SkipWithError("the window did not load");
        w.findChild<QPushButton*>(QStringLiteral("cmdBegin"))->click();
        pages = w.reportControl()->CurrentPage();
        w.unload();
    }
    state.SetItemsProcessed(state.iterations() * n);
    state.counters["lines"] = double(n / 4 * 4);
    state.counters["pages"] = pages;
    state.counters["boxes"] = desk.boxes;
    rtbench::peakMemoryCounters(state, before);
}

// The printout's reading through the table engine, nothing drawn: the rate records of the
// company and job in one walk, their changes in one walk in index order, then the equipment in
// number order, each looked up among the records read. Where the printout's time goes that is not
// the engine's.
void EngineWalk(benchmark::State& state)
{
    const int n = int(state.range(0));
    buildSite(n);
    const double before = maxRssMb();
    std::int64_t lines = 0;
    for (auto _ : state) {
        auto ws = rt::db::Workspace::create(QStringLiteral("wksCVLRGT"));
        auto db = ws.openDatabase(siteDb(n));
        auto eq = db.openRecordset(QStringLiteral("EQUIPMENT"));
        auto rr = db.openRecordset(QStringLiteral("RGTRARDBLIST"));
        auto rc = db.openRecordset(QStringLiteral("RGTRARDCLIST"));
        const auto fields = [](const rt::db::Recordset& rs) {
            std::array<rt::db::Field, 8> f;
            for (int k = 0; k < 8; ++k) f[size_t(k)] = rs[QLatin1String(kRates[k])];
            return f;
        };
        double sink = 0;
        QHash<std::int32_t, std::int32_t> rateTagOf;
        const auto rrRates = fields(rr);
        const auto cono = rr[QStringLiteral("CONO")], jobno = rr[QStringLiteral("JOBNO")],
                   rrEqTag = rr[QStringLiteral("EQTAG")], rrTag = rr[QStringLiteral("RATETAG")];
        for (rr.moveFirst(); !rr.eof(); rr.moveNext()) {
            if (cono.value().toLong() != 1 || jobno.value().toString() != kJobNo) continue;
            for (const auto& f : rrRates) sink += f.value().toDouble();
            rateTagOf.insert(rrEqTag.value().toLong(), rrTag.value().toLong());
        }
        QHash<std::int32_t, int> changesOf;
        const auto rcRates = fields(rc);
        const auto rcTag = rc[QStringLiteral("RATETAG")], fdate = rc[QStringLiteral("FDATE")];
        rc.setIndex(QStringLiteral("RGTRARDCLIST"));
        for (; !rc.eof(); rc.moveNext()) {
            ++changesOf[rcTag.value().toLong()];
            sink += double(fdate.value().toString().size());
            for (const auto& f : rcRates) sink += f.value().toDouble();
        }
        lines = 0;
        const auto eqTag = eq[QStringLiteral("EQTAG")], eqNo = eq[QStringLiteral("EQNO")],
                   rname = eq[QStringLiteral("RNAME")];
        eq.setIndex(QStringLiteral("EQNO"));
        for (; !eq.eof(); eq.moveNext()) {
            const auto tag = rateTagOf.constFind(eqTag.value().toLong());
            if (tag == rateTagOf.constEnd()) continue;
            sink += double(eqNo.value().toString().size() + rname.value().toString().size());
            lines += 1 + changesOf.value(*tag);
        }
        benchmark::DoNotOptimize(sink);
        ws.close();
    }
    state.SetItemsProcessed(state.iterations() * n);
    state.counters["lines"] = double(lines);
    rtbench::peakMemoryCounters(state, before);
}

void PrintoutFloor(benchmark::State& state)
{
    const int n = int(state.range(0));
    buildFloor(n);
    const double before = maxRssMb();
    std::int64_t lines = 0;
    for (auto _ : state) {
        sqlite3* db = rtbench::openFloor(floorPath(n));
        lines = floorWalk(db);
        sqlite3_close(db);
    }
    state.SetItemsProcessed(state.iterations() * n);
    state.counters["lines"] = double(lines);
    rtbench::peakMemoryCounters(state, before);
}

}   // namespace

BENCHMARK(Printout)
    ->Arg(rtbench::sized(5000, 40))
    ->Arg(rtbench::sized(10000, 80))
    ->Arg(rtbench::sized(20000, 160))
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(rtbench::repetitions(5))
    ->Iterations(1)
    ->UseRealTime();
BENCHMARK(EngineWalk)
    ->Arg(rtbench::sized(5000, 40))
    ->Arg(rtbench::sized(10000, 80))
    ->Arg(rtbench::sized(20000, 160))
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(rtbench::repetitions(5))
    ->Iterations(1)
    ->UseRealTime();
BENCHMARK(PrintoutFloor)
    ->Arg(rtbench::sized(5000, 40))
    ->Arg(rtbench::sized(10000, 80))
    ->Arg(rtbench::sized(20000, 160))
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(rtbench::repetitions(5))
    ->Iterations(1)
    ->UseRealTime();

int main(int argc, char** argv) { return rtbench::runBenchmarks(argc, argv); }
