// The weekly summary sheets window (frmRGTWSS01) as a user runs it: the window loaded, which looks up
// the selection and compiles the crews with usage in the period into RGTDTSBUFF1, then Begin, which
// compiles them again for its own selection and prints one sheet per crew (each piece of equipment's
// hours of the crew per day from one keyed walk of its lines of the period on ETEQTAGB) and the recap.
//
// WeeklyRun/10000 and WeeklyRun/1000000: the same selection (one company, job and period ending of
// 700 usage lines, 100 pieces of equipment in 5 crews) on usage tables of 10,000 and 1,000,000
// lines, the rest in other period endings of another job: the run is to depend on the lines of its
// selection, not on the size of the table.
//
// WeeklyFloor/1000000: the same reads and writes done directly on SQLite with prepared statements,
// on a copy of the large site's usage lines with plain indexes on the keys sought: the selection's
// lines read twice, each (equipment, crew) pair sought in the work table and inserted when new, then
// per crew and pair the equipment row and its category and subcategory, one read of the piece's
// lines of the period in date order, each summed into its day; and the same pages recorded as
// document operations (bench/drawfloor.h): per page the footer, three title lines, thirteen
// two-line heading boxes and the two signature boxes, ten rows of thirteen boxes with up to three
// lines each (blank rows filling a crew's last page), the totals row; then the recap page.
//
// The sites are built once below $RIGTALLY_BENCH_DIR (default /dev/shm/rigtally-bench-wss-*) and
// reused; $RIGTALLY_BENCH_REPS repetitions (default 5).

#include "benchfloor.h"
#include "usagebench.h"

#include "reports/frmRGTWSS01.h"

#include <sqlite3.h>

using rt::db::Value;

namespace {

constexpr int kSelectionLines = 700;
constexpr int kPieces = 100;
constexpr int kCrews = 5;

using Site = rtbench::UsageSite;

// Period ending t ends on Saturday 01/09/2021 + 7 (t - 1); the selection is period 2 of job "   100".
Site buildSite(int lines)
{
    Site s{rtbench::benchDir(QStringLiteral("wss-%1").arg(lines))};
    if (rtbench::holdsRows(s.db("CVLRGT"), QStringLiteral("ETLIST"), lines)) {
        rtbench::ensureJobNumberSettings(s);
        return s;
    }
    rtbench::createSite(s.site(), {"MAIN", "CVLRGT", "CVLSYS"}, s.user());
    QFile::remove(s.floorDb());
    auto ws = rt::db::Workspace::create(QStringLiteral("wksBUILD"));
    auto main = ws.openDatabase(s.db("MAIN"));
    auto rgt = ws.openDatabase(s.db("CVLRGT"));
    auto sys = ws.openDatabase(s.db("CVLSYS"));
    ws.beginTrans();
    auto settings = sys.openRecordset(QStringLiteral("SYSSETTINGS"));
    rtbench::addRow(settings, {{"CWLDTSSTYLE", Value::integer(1)}, {"RGTETUOM", QStringLiteral("Hours")}});
    auto co = main.openRecordset(QStringLiteral("COLIST"));
    rtbench::addRow(co, {{"CONO", Value::integer(1)}, {"CONAME", QStringLiteral("Acme Builders")}});
    auto job = main.openRecordset(QStringLiteral("JOBLIST"));
    rtbench::addRow(job, {{"CONO", Value::integer(1)}, {"JOBNO", QStringLiteral("   100")}, {"JOBNAME", QStringLiteral("North")}});
    rtbench::addPeriodEndings(main, QDate(2021, 1, 9), 60, false);
    auto cat = rgt.openRecordset(QStringLiteral("CATCODES"));
    rtbench::addRow(cat, {{"CATTAG", Value::integer(1)}, {"CATCODE", QStringLiteral("EXC")}, {"CATNAME", QStringLiteral("Excavators")}});
    auto sub = rgt.openRecordset(QStringLiteral("SUBCATS"));
    rtbench::addRow(sub, {{"SCTAG", Value::integer(1)}, {"CATTAG", Value::integer(1)}, {"SUBCAT", QStringLiteral("EX1")},
                          {"SCNAME", QStringLiteral("Small")}});
    auto eq = rgt.openRecordset(QStringLiteral("EQUIPMENT"));
    for (int t = 1; t <= kPieces; ++t)
        rtbench::addRow(eq, {{"EQTAG", Value::longValue(t)}, {"EQNO", QStringLiteral("EQ%1").arg(t, 4, 10, QLatin1Char('0'))},
                             {"RNAME", QStringLiteral("Piece %1").arg(t)}, {"CONO", Value::integer(1)},
                             {"JOBNO", QStringLiteral("   100")}, {"CREW", Value::integer(1 + t % kCrews)},
                             {"CATTAG", Value::integer(1)}, {"SCTAG", Value::integer(1)},
                             {"EQDRIVER", QStringLiteral("Driver")}, {"MOBEDATE", QStringLiteral("01/02/2021")}});
    auto et = rgt.openRecordset(QStringLiteral("ETLIST"));
    rtbench::addInBatches(ws, lines, [&](int i) {
        const bool ours = i < kSelectionLines;
        const int tag = ours ? 2 : 3 + i % 50;
        const QDate day = QDate(2021, 1, 10).addDays(7 * (tag - 2) + i % 7);
        const int piece = 1 + (i / 7) % kPieces;
        rtbench::addRow(et, {{"ETTAG", Value::longValue(i + 1)},
                             {"PETAG", Value::integer(tag)},
                             {"CONO", Value::integer(1)},
                             {"JOBNO", ours ? QStringLiteral("   100") : QStringLiteral("   200")},
                             {"EQTAG", Value::longValue(piece)},
                             {"CREW", Value::integer(1 + piece % kCrews)},
                             {"CATTAG", Value::integer(1)},
                             {"SCTAG", Value::integer(1)},
                             {"RATECODE", QStringLiteral("A")},
                             {"ET", Value::single(0.5 * (1 + i % 16))},
                             {"FDATE", day.toString(QStringLiteral("MM/dd/yyyy"))},
                             {"LDATE", day.toString(QStringLiteral("yyyyMMdd"))}});
    });
    ws.commitTrans(true);
    ws.close();
    rtbench::ensureJobNumberSettings(s);
    rtbench::addUserChoices(s, {{"CONOPAIR", Value::integer(1)}, {"JOBNOPAIR", QStringLiteral("   100")}, {"PETAG", Value::integer(2)}});
    return s;
}

// ------------------------------------------------------------------ the run

// Loads the window (its compilation) and runs Begin; answers the pages printed.
int runWindow(const Site& site)
{
    return rtbench::runReportWindow<frmRGTWSS01>(site, [](frmRGTWSS01& w) {
        w.strMODULEID = QStringLiteral("E");
        w.strMode = QStringLiteral("I");
    });
}

// ------------------------------------------------------------------ the floor

using rtbench::exec;
using rtbench::Stmt;

// The floor's copy of the site's `lines` usage lines, kept while it holds them all.
void buildFloor(const Site& site, int lines)
{
    sqlite3* db = rtbench::openFloorToBuild(site.floorDb(), "SELECT count(*) FROM et", lines);
    if (!db) return;
    exec(db, "DROP TABLE IF EXISTS et; DROP TABLE IF EXISTS eq; DROP TABLE IF EXISTS cat; DROP TABLE IF EXISTS sub;"
             "DROP TABLE IF EXISTS buf");
    const QByteArray sql =
        "ATTACH '" + site.db("CVLRGT").toUtf8() + "' AS r;"
        "CREATE TABLE et AS SELECT PETAG petag, CONO cono, JOBNO jobno, EQTAG eqtag, CREW crew, CATTAG cattag,"
        " SCTAG sctag, RATECODE ratecode, ET et, FDATE fdate, LDATE ldate FROM r.ETLIST;"
        "CREATE INDEX et_pe ON et(petag, cono, jobno);"
        "CREATE INDEX et_eq ON et(eqtag, cono, jobno, petag, ldate);"
        "CREATE TABLE eq AS SELECT EQTAG eqtag, EQNO eqno, RNAME rname, EQDRIVER driver, MOBEDATE mobe, CATTAG cattag,"
        " SCTAG sctag FROM r.EQUIPMENT; CREATE INDEX eq_tag ON eq(eqtag);"
        "CREATE TABLE cat AS SELECT CATTAG cattag, CATCODE code, CATNAME name FROM r.CATCODES; CREATE INDEX cat_tag ON cat(cattag);"
        "CREATE TABLE sub AS SELECT SCTAG sctag, SUBCAT code, SCNAME name FROM r.SUBCATS; CREATE INDEX sub_tag ON sub(sctag);"
        "CREATE TABLE buf (eqtag INTEGER, crew INTEGER, rname TEXT, cattag INTEGER, sctag INTEGER, ratecode TEXT,"
        " fdate TEXT, eqno TEXT);"
        "CREATE INDEX buf_key ON buf(eqtag, crew); CREATE INDEX buf_crew ON buf(crew, eqno, eqtag);"
        "DETACH r;";
    exec(db, sql.constData());
    sqlite3_close(db);
}

void compileFloor(sqlite3* db)
{
    exec(db, "DELETE FROM buf");
    Stmt lines(db, "SELECT eqtag, crew, cattag, sctag, ratecode, fdate FROM et WHERE petag = 2 AND cono = 1 AND jobno = '   100'");
    Stmt seek(db, "SELECT 1 FROM buf WHERE eqtag = ? AND crew = ?");
    Stmt named(db, "SELECT rname, eqno FROM eq WHERE eqtag = ?");
    Stmt insert(db, "INSERT INTO buf VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
    exec(db, "BEGIN");   // the new pairs written in one transaction, as the window writes them
    while (lines.step()) {
        sqlite3_bind_value(seek.s, 1, sqlite3_column_value(lines.s, 0));
        sqlite3_bind_value(seek.s, 2, sqlite3_column_value(lines.s, 1));
        const bool present = seek.step();
        seek.reset();
        if (present) continue;
        sqlite3_bind_value(named.s, 1, sqlite3_column_value(lines.s, 0));
        named.step();
        for (int i = 0; i < 2; ++i) sqlite3_bind_value(insert.s, 1 + i, sqlite3_column_value(lines.s, i));
        sqlite3_bind_value(insert.s, 3, sqlite3_column_value(named.s, 0));
        for (int i = 2; i < 6; ++i) sqlite3_bind_value(insert.s, 2 + i, sqlite3_column_value(lines.s, i));
        sqlite3_bind_value(insert.s, 8, sqlite3_column_value(named.s, 1));
        insert.step();
        insert.reset();
        named.reset();
    }
    exec(db, "COMMIT");
}

int runFloor(const Site& site)
{
    using rtbench::DrawFloor;
    sqlite3* db = rtbench::openFloor(site.floorDb());
    compileFloor(db);   // the window's load
    compileFloor(db);   // Begin
    DrawFloor draw(QStringLiteral("Arial"), 8, 50, false, 15840, 12240);
    const QString report = QStringLiteral("Weekly Summary Sheets");
    Stmt crews(db, "SELECT eqtag, crew FROM buf ORDER BY crew, eqno, eqtag");
    Stmt piece(db, "SELECT eqno, rname, driver, mobe, cattag, sctag FROM eq WHERE eqtag = ?");
    Stmt cat(db, "SELECT code, name FROM cat WHERE cattag = ?");
    Stmt sub(db, "SELECT code, name FROM sub WHERE sctag = ?");
    // The piece's lines of the period in date order, each taken for the day whose key it holds.
    Stmt week(db, "SELECT et, crew, ldate FROM et WHERE eqtag = ? AND cono = 1 AND jobno = '   100' AND petag = 2 ORDER BY ldate");
    QByteArray keys[7];
    QString dayNames[7], dayDates[7];
    for (int i = 0; i < 7; ++i) {
        const QDate d = QDate(2021, 1, 10).addDays(i);
        keys[i] = d.toString(QStringLiteral("yyyyMMdd")).toUtf8();
        dayNames[i] = d.toString(QStringLiteral("ddd"));
        dayDates[i] = d.toString(QStringLiteral("MM/dd/yy"));
    }
    static const int widths[13] = {600, 1000, 4000, 1200, 1000, 800, 800, 800, 800, 800, 800, 800, 800};
    constexpr int kLeft = 800, kRow = 720;
    int page = 0, rowTop = 0, rowNumber = 1;
    float pageSums[8] = {}, reportSum = 0;
    // A box of three lines, the middle one placed as the report places it.
    auto box = [&](int x, int w, const QString& a, const QString& b, const QString& c, bool centre) {
        draw.cell(x, rowTop, w, kRow, b, centre ? DrawFloor::Place::Centre : DrawFloor::Place::Left);
        if (!a.isEmpty()) draw.text(x + 50, rowTop + 30, a, QStringLiteral("Arial"), 8);
        if (!c.isEmpty()) draw.text(x + 50, rowTop + 510, c, QStringLiteral("Arial"), 8);
        return x + w;
    };
    auto pageHeader = [&](int crew) {
        if (page++ > 0) draw.newPage();
        rtbench::floorPageTop(draw, report, page,
                              {{500, 18, true, QStringLiteral("Acme Builders")},
                               {1000, 16, true,
                                report + QStringLiteral(" - Equipment - Crew: ") + QString::number(crew) + QStringLiteral(" - Internal")},
                               {1500, 14, false, QStringLiteral("Job Number: 100 - North")}});
        const QString first[5] = {QStringLiteral("Tag"), QStringLiteral("Equipment"), QString(), QString(), QStringLiteral("Transfer")};
        const QString second[5] = {QStringLiteral("#"), QStringLiteral("Number"), QStringLiteral("Description"),
                                   QStringLiteral("Driver"), QStringLiteral("to Job")};
        int x = kLeft;
        for (int i = 0; i < 13; ++i) {
            const QString a = i < 5 ? first[i] : i < 12 ? dayNames[i - 5] : QString();
            const QString b = i < 5 ? second[i] : i < 12 ? dayDates[i - 5] : QStringLiteral("Total");
            draw.headingCell(x, 2000, widths[i], 440, a);
            draw.text(x + 50, 2210, b, QStringLiteral("Arial"), 8);
            x += widths[i];
        }
        draw.cell(1000, 11000, 6500, 440, QStringLiteral("Foreman:"), DrawFloor::Place::Left);
        draw.cell(8500, 11000, 6500, 440, QStringLiteral("Superintendent:"), DrawFloor::Place::Left);
        rowTop = 2440;
        rowNumber = 1;
    };
    auto hoursText = [](float h) { return QString::number(double(h), 'g', 7); };
    auto totals = [&] {
        if (pageSums[7] != 0) {
            int x = kLeft;
            for (int i = 0; i < 13; ++i)
                x = box(x, widths[i], QString(),
                        i == 2 ? QStringLiteral("Totals: ") : i >= 5 ? hoursText(pageSums[i - 5]) : QString(), QString(), i != 2);
        }
        reportSum += pageSums[7];
        std::fill(std::begin(pageSums), std::end(pageSums), 0.f);
    };
    // A crew's last page is filled to ten rows and closed when it holds hours.
    auto endCrew = [&] {
        if (pageSums[7] == 0) return;
        for (; rowNumber <= 10; ++rowNumber, rowTop += kRow) {
            int x = kLeft;
            for (int i = 0; i < 13; ++i) x = box(x, widths[i], QString(), QString(), QString(), true);
        }
        totals();
    };
    int lastCrew = -1;
    bool newPage = true;
    while (crews.step()) {
        const int tag = sqlite3_column_int(crews.s, 0);
        const int crew = sqlite3_column_int(crews.s, 1);
        if (crew != lastCrew) {
            if (lastCrew >= 0) endCrew();
            lastCrew = crew;
            newPage = true;
        }
        sqlite3_bind_int(piece.s, 1, tag);
        if (!piece.step()) {
            piece.reset();
            continue;
        }
        sqlite3_bind_int(cat.s, 1, sqlite3_column_int(piece.s, 4));
        cat.step();
        sqlite3_bind_int(sub.s, 1, sqlite3_column_int(piece.s, 5));
        sub.step();
        float hours[8] = {};
        sqlite3_bind_int(week.s, 1, tag);
        while (week.step()) {
            const char* ldate = week.text(2);
            const int i = int(std::find_if(std::begin(keys), std::end(keys), [&](const QByteArray& k) { return ldate && k == ldate; }) -
                              std::begin(keys));
            if (i < 7 && sqlite3_column_int(week.s, 1) == crew) {
                const float et = float(sqlite3_column_double(week.s, 0));
                hours[i] += et;
                hours[7] += et;
                pageSums[i] += et;
                pageSums[7] += et;
            }
        }
        week.reset();
        if (newPage) {
            pageHeader(crew);
            newPage = false;
        }
        int x = kLeft;
        x = box(x, widths[0], QString(), QString::number(tag), QString(), true);
        x = box(x, widths[1], QString(), QString::fromUtf8(piece.text(0)), QString(), false);
        x = box(x, widths[2], QString::fromUtf8(piece.text(1)),
                QString::fromUtf8(cat.text(0)) + QStringLiteral(" - ") + QString::fromUtf8(cat.text(1)),
                QString::fromUtf8(sub.text(0)) + QStringLiteral(" - ") + QString::fromUtf8(sub.text(1)), false);
        x = box(x, widths[3], QString(), QString::fromUtf8(piece.text(2)), QString(), false);
        x = box(x, widths[4], QString(), QString::fromUtf8(piece.text(3)), QString(), false);
        for (int i = 0; i < 8; ++i) x = box(x, widths[5 + i], QString(), hoursText(hours[i]), QString(), true);
        piece.reset();
        cat.reset();
        sub.reset();
        rowTop += kRow;
        if (++rowNumber > 10) {
            totals();
            newPage = true;
        }
    }
    endCrew();
    if (reportSum != 0) {
        draw.newPage();
        const QString recap = report + QStringLiteral(" - Recap");
        rtbench::floorPageTop(draw, recap, 1,
                              {{540, 18, true, QStringLiteral("Acme Builders")}, {1140, 16, true, recap},
                               {1740, 14, false, QStringLiteral("Job Number: 100 - North")},
                               {2340, 14, false, QStringLiteral("Period Ending: 01/16/2021")}});
        draw.headingCell(4000, 3400, 3400, 400, QStringLiteral("Total Equipment Usage:"));
        draw.cell(7400, 3400, 5000, 400, QString::number(double(reportSum)) + QStringLiteral("  Hours"), DrawFloor::Place::Left);
    }
    sqlite3_close(db);
    benchmark::DoNotOptimize(draw.document());
    return draw.pageCount();
}

void WeeklyRun(benchmark::State& state, Site site)
{
    int pages = 0;
    for (auto _ : state) pages = runWindow(site);
    state.counters["pages"] = pages;
    state.counters["maxrss_MB"] = rtbench::maxRssMb();
}

void WeeklyFloor(benchmark::State& state, Site site)
{
    int pages = 0;
    for (auto _ : state) pages = runFloor(site);
    state.counters["pages"] = pages;
}

}  // namespace

int main(int argc, char** argv)
{
    return rtbench::runUsageBenchmarks(argc, argv, [] {
        static const Site small = buildSite(10000);
        static const Site big = buildSite(1000000);
        buildFloor(big, 1000000);
        rtbench::registerRepeated("WeeklyRun/10000", WeeklyRun, small);
        rtbench::registerRepeated("WeeklyRun/1000000", WeeklyRun, big);
        rtbench::registerRepeated("WeeklyFloor/1000000", WeeklyFloor, big);
    });
}
