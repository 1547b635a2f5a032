// The weekly summary sheets window (frmRGTWSS01) as a user runs it: the window loaded, which looks up
// the selection and compiles the crews with usage in the period into RGTDTSBUFF1, then Begin, which
// compiles them again for its own selection, keeping the pieces and the week's lines it reads, and
// prints one sheet per crew (each piece of equipment's hours of the crew per day) and the recap.
//
// WeeklyRun/10000 and WeeklyRun/1000000: the same selection (one company, job and period ending of
// 700 usage lines, 100 pieces of equipment in 5 crews) on usage tables of 10,000 and 1,000,000
// lines, the rest in other period endings of another job: the run is to depend on the lines of its
// selection, not on the size of the table.
//
// WeeklyFloor/10000 and WeeklyFloor/1000000: the same reads and writes done directly on SQLite with
// prepared statements, on plain copies of the window's tables (the site's usage lines, equipment,
// categories and subcategories, the user's work table, bench/floortables.h): the selection's
// lines read twice, each (equipment, crew) pair sought in the work table and inserted when new with
// its equipment's name and number; the second time each new pair's equipment row and each line of
// the week kept; then per crew and pair the kept row, its category and subcategory (looked up once
// a run), its kept lines in date order, each summed into its day; and the same pages recorded as
// document operations (bench/drawfloor.h): per page the footer, three title lines, thirteen
// two-line heading boxes and the two signature boxes, ten rows of thirteen boxes with up to three
// lines each (blank rows filling a crew's last page), the totals row; then the recap page.
//
// The sites are built once below $RIGTALLY_BENCH_DIR (default /dev/shm/rigtally-bench-wss-*) and
// reused; $RIGTALLY_BENCH_REPS repetitions (default 5).

#include "benchreps.h"
#include "benchfloor.h"
#include "floortables.h"
#include "usagebench.h"

#include "reports/timesheets/frmRGTWSS01.h"

#include <QFileInfo>

#include <sqlite3.h>

#include <cstdio>

#include <algorithm>
#include <map>
#include <vector>

using rt::db::Value;

namespace {

constexpr int kSelectionLines = 700;
constexpr int kPieces = 100;
constexpr int kCrews = 5;

using Site = rtbench::UsageSite;

// The floor's files: plain copies of the site's CVLRGT.mdb with the tables the window reads (the
// usage lines, the equipment, the categories and subcategories) and of the user's CVLUSER.mdb with
// its work table, each with every field, row and index (bench/floortables.h).
QString plainCopy(const Site& site, const char* name)
{
    return site.dir + QStringLiteral("/wss-%1.sqlite").arg(QLatin1String(name));
}

// Period ending t ends on Saturday 01/09/2021 + 7 (t - 1); the selection is period 2 of job "   100".
Site buildSite(int lines)
{
    Site s{rtbench::benchDir(QStringLiteral("wss-%1").arg(lines))};
    if (rtbench::holdsRows(s.db("CVLRGT"), QStringLiteral("ETLIST"), lines)) {
        rtbench::ensureJobNumberSettings(s);
        return s;
    }
    rtbench::createSite(s.site(), {"MAIN", "CVLRGT", "CVLSYS"}, s.user());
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
    rtbench::addRow(
        job, {{"CONO", Value::integer(1)}, {"JOBNO", QStringLiteral("   100")}, {"JOBNAME", QStringLiteral("North")}});
    rtbench::addPeriodEndings(main, QDate(2021, 1, 9), 60, false);
    auto cat = rgt.openRecordset(QStringLiteral("CATCODES"));
    rtbench::addRow(
        cat,
        {{"CATTAG", Value::integer(1)}, {"CATCODE", QStringLiteral("EXC")}, {"CATNAME", QStringLiteral("Excavators")}});
    auto sub = rgt.openRecordset(QStringLiteral("SUBCATS"));
    rtbench::addRow(sub, {{"SCTAG", Value::integer(1)},
                          {"CATTAG", Value::integer(1)},
                          {"SUBCAT", QStringLiteral("EX1")},
                          {"SCNAME", QStringLiteral("Small")}});
    auto eq = rgt.openRecordset(QStringLiteral("EQUIPMENT"));
    for (int t = 1; t <= kPieces; ++t)
        rtbench::addRow(eq, {{"EQTAG", Value::longValue(t)},
                             {"EQNO", QStringLiteral("EQ%1").arg(t, 4, 10, QLatin1Char('0'))},
                             {"RNAME", QStringLiteral("Piece %1").arg(t)},
                             {"CONO", Value::integer(1)},
                             {"JOBNO", QStringLiteral("   100")},
                             {"CREW", Value::integer(1 + t % kCrews)},
                             {"CATTAG", Value::integer(1)},
                             {"SCTAG", Value::integer(1)},
                             {"EQDRIVER", QStringLiteral("Driver")},
                             {"MOBEDATE", QStringLiteral("01/02/2021")}});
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
    rtbench::addUserChoices(
        s, {{"CONOPAIR", Value::integer(1)}, {"JOBNOPAIR", QStringLiteral("   100")}, {"PETAG", Value::integer(2)}});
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

// The floor's copies, made once (rtbench::makeOnce: under the site's lock held alone).
void buildFloor(const Site& site, int lines)
{
    const QStringList copies = {plainCopy(site, "CVLRGT"), plainCopy(site, "CVLUSER")};
    auto holds = [&] { return rtbench::floorHolds(copies[0], "SELECT count(*) FROM ETLIST", lines); };
    auto make = [&] {
        rtbench::copyAsPlainTables(site.db("CVLRGT"), plainCopy(site, "CVLRGT"),
                                   {"ETLIST", "EQUIPMENT", "CATCODES", "SUBCATS"});
        rtbench::copyAsPlainTables(site.user() + QStringLiteral("/CVLUSER.mdb"), plainCopy(site, "CVLUSER"),
                                   {"RGTDTSBUFF1"});
    };
    rtbench::makeOnce(site.site(), copies, make, holds);
}

// What Begin's compilation keeps for the sheets, as the window keeps it: each new pair's piece and
// each line of the week (its day, row id, crew and hours).
struct FloorPiece {
    QString eqno, rname, driver, mobe;
    int cattag = 0, sctag = 0;
};
struct FloorLine {
    int day;
    sqlite3_int64 rowid;
    int crew;
    float et;
};
struct FloorKept {
    QByteArray keys[7];
    std::map<int, FloorPiece> pieces;
    std::map<int, std::vector<FloorLine>> lines;
};

void compileFloor(sqlite3* db, FloorKept* kept = nullptr)
{
    Stmt lines(db,
               "SELECT EQTAG, CREW, CATTAG, SCTAG, RATECODE, FDATE, ET, LDATE, rowid FROM ETLIST"
               " WHERE PETAG = 2 AND CONO = 1 AND JOBNO = '   100' COLLATE NOCASE");
    Stmt seek(db, "SELECT 1 FROM u.RGTDTSBUFF1 WHERE EQTAG = ? AND CREW = ?");
    Stmt named(db,
               kept ? "SELECT RNAME, EQNO, EQDRIVER, MOBEDATE, CATTAG, SCTAG FROM EQUIPMENT WHERE EQTAG = ?"
                    : "SELECT RNAME, EQNO FROM EQUIPMENT WHERE EQTAG = ?");
    Stmt insert(db,
                "INSERT INTO u.RGTDTSBUFF1(EQTAG, CREW, RNAME, CATTAG, SCTAG, RATECODE, FDATE, EQNO)"
                " VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
    // The old rows deleted and the new pairs written in one transaction, as the window writes them.
    exec(db, "BEGIN; DELETE FROM u.RGTDTSBUFF1");
    while (lines.step()) {
        const int tag = sqlite3_column_int(lines.s, 0);
        if (kept) {
            const char* ldate = lines.text(7);
            const int day = int(std::find_if(std::begin(kept->keys), std::end(kept->keys),
                                             [&](const QByteArray& k) { return ldate && k == ldate; }) -
                                std::begin(kept->keys));
            if (day < 7)
                kept->lines[tag].push_back({day, sqlite3_column_int64(lines.s, 8), sqlite3_column_int(lines.s, 1),
                                            float(sqlite3_column_double(lines.s, 6))});
        }
        sqlite3_bind_value(seek.s, 1, sqlite3_column_value(lines.s, 0));
        sqlite3_bind_value(seek.s, 2, sqlite3_column_value(lines.s, 1));
        const bool present = seek.step();
        seek.reset();
        if (present) continue;
        sqlite3_bind_value(named.s, 1, sqlite3_column_value(lines.s, 0));
        if (named.step() && kept)
            kept->pieces[tag] = {QString::fromUtf8(named.text(1)), QString::fromUtf8(named.text(0)),
                                 QString::fromUtf8(named.text(2)), QString::fromUtf8(named.text(3)),
                                 sqlite3_column_int(named.s, 4), sqlite3_column_int(named.s, 5)};
        for (int i = 0; i < 2; ++i) sqlite3_bind_value(insert.s, 1 + i, sqlite3_column_value(lines.s, i));
        sqlite3_bind_value(insert.s, 3, sqlite3_column_value(named.s, 0));
        for (int i = 2; i < 6; ++i) sqlite3_bind_value(insert.s, 2 + i, sqlite3_column_value(lines.s, i));
        sqlite3_bind_value(insert.s, 8, sqlite3_column_value(named.s, 1));
        insert.step();
        insert.reset();
        named.reset();
    }
    exec(db, "COMMIT");
    if (kept)   // each piece's lines in date order, as its index gives them
        for (auto& [tag, list] : kept->lines)
            std::sort(list.begin(), list.end(), [](const FloorLine& a, const FloorLine& b) {
                return a.day != b.day ? a.day < b.day : a.rowid < b.rowid;
            });
}

int runFloor(const Site& site)
{
    using rtbench::DrawFloor;
    sqlite3* db = rtbench::openFloor(plainCopy(site, "CVLRGT"));
    exec(db,
         ("ATTACH '" + plainCopy(site, "CVLUSER").toUtf8() +
          "' AS u; PRAGMA u.journal_mode=DELETE; PRAGMA u.synchronous=FULL")
             .constData());
    FloorKept kept;
    QString dayNames[7], dayDates[7];
    for (int i = 0; i < 7; ++i) {
        const QDate d = QDate(2021, 1, 10).addDays(i);
        kept.keys[i] = d.toString(QStringLiteral("yyyyMMdd")).toUtf8();
        dayNames[i] = d.toString(QStringLiteral("ddd"));
        dayDates[i] = d.toString(QStringLiteral("MM/dd/yy"));
    }
    compileFloor(db);          // the window's load
    compileFloor(db, &kept);   // Begin
    DrawFloor draw(QStringLiteral("Arial"), 8, 50, false, 15840, 12240);
    const QString report = QStringLiteral("Weekly Summary Sheets");
    Stmt crews(db, "SELECT EQTAG, CREW FROM u.RGTDTSBUFF1 ORDER BY CREW, EQNO COLLATE NOCASE, EQTAG");
    // The class texts, looked up once a run.
    Stmt cat(db, "SELECT CATCODE, CATNAME FROM CATCODES WHERE CATTAG = ?");
    Stmt sub(db, "SELECT SUBCAT, SCNAME FROM SUBCATS WHERE SCTAG = ?");
    std::map<std::pair<int, int>, std::pair<QString, QString>> classes;
    auto classOf = [&](int cattag, int sctag) -> const std::pair<QString, QString>& {
        auto it = classes.find({cattag, sctag});
        if (it != classes.end()) return it->second;
        sqlite3_bind_int(cat.s, 1, cattag);
        cat.step();
        sqlite3_bind_int(sub.s, 1, sctag);
        sub.step();
        it = classes
                 .emplace(std::make_pair(cattag, sctag),
                          std::make_pair(
                              QString::fromUtf8(cat.text(0)) + QStringLiteral(" - ") + QString::fromUtf8(cat.text(1)),
                              QString::fromUtf8(sub.text(0)) + QStringLiteral(" - ") + QString::fromUtf8(sub.text(1))))
                 .first;
        cat.reset();
        sub.reset();
        return it->second;
    };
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
        rtbench::floorPageTop(
            draw, report, page,
            {{500, 18, true, QStringLiteral("Acme Builders")},
             {1000, 16, true,
              report + QStringLiteral(" - Equipment - Crew: ") + QString::number(crew) + QStringLiteral(" - Internal")},
             {1500, 14, false, QStringLiteral("Job Number: 100 - North")}});
        const QString first[5] = {QStringLiteral("Tag"), QStringLiteral("Equipment"), QString(), QString(),
                                  QStringLiteral("Transfer")};
        const QString second[5] = {QStringLiteral("#"), QStringLiteral("Number"), QStringLiteral("Description"),
                                   QStringLiteral("Driver"), QStringLiteral("to Job")};
        int x = kLeft;
        for (int i = 0; i < 13; ++i) {
            const QString a = i < 5 ? first[i] : i < 12 ? dayNames[i - 5]
                                                        : QString();
            const QString b = i < 5 ? second[i] : i < 12 ? dayDates[i - 5]
                                                         : QStringLiteral("Total");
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
                        i == 2 ? QStringLiteral("Totals: ") : i >= 5 ? hoursText(pageSums[i - 5])
                                                                     : QString(),
                        QString(), i != 2);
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
        const auto piece = kept.pieces.find(tag);
        if (piece == kept.pieces.end()) continue;
        const FloorPiece& p = piece->second;
        const std::pair<QString, QString>& classTexts = classOf(p.cattag, p.sctag);
        float hours[8] = {};
        for (const FloorLine& l : kept.lines[tag]) {
            if (l.crew != crew) continue;
            hours[l.day] += l.et;
            hours[7] += l.et;
            pageSums[l.day] += l.et;
            pageSums[7] += l.et;
        }
        if (newPage) {
            pageHeader(crew);
            newPage = false;
        }
        int x = kLeft;
        x = box(x, widths[0], QString(), QString::number(tag), QString(), true);
        x = box(x, widths[1], QString(), p.eqno, QString(), false);
        x = box(x, widths[2], p.rname, classTexts.first, classTexts.second, false);
        x = box(x, widths[3], QString(), p.driver, QString(), false);
        x = box(x, widths[4], QString(), p.mobe, QString(), false);
        for (int i = 0; i < 8; ++i) x = box(x, widths[5 + i], QString(), hoursText(hours[i]), QString(), true);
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
                              {{540, 18, true, QStringLiteral("Acme Builders")},
                               {1140, 16, true, recap},
                               {1740, 14, false, QStringLiteral("Job Number: 100 - North")},
                               {2340, 14, false, QStringLiteral("Period Ending: 01/16/2021")}});
        draw.headingCell(4000, 3400, 3400, 400, QStringLiteral("Total Equipment Usage:"));
        draw.cell(7400, 3400, 5000, 400, QString::number(double(reportSum)) + QStringLiteral("  Hours"),
                  DrawFloor::Place::Left);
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

}   // namespace

int main(int argc, char** argv)
{
    return rtbench::runUsageBenchmarks(argc, argv, [] {
        static const Site small = buildSite(rtbench::sized(10000, 1000));
        static const Site big = buildSite(rtbench::sized(1000000, 2000));
        buildFloor(small, rtbench::sized(10000, 1000));
        buildFloor(big, rtbench::sized(1000000, 2000));
        rtbench::registerRepeated("WeeklyRun/10000", WeeklyRun, small);
        rtbench::registerRepeated("WeeklyRun/1000000", WeeklyRun, big);
        rtbench::registerRepeated("WeeklyFloor/10000", WeeklyFloor, small);
        rtbench::registerRepeated("WeeklyFloor/1000000", WeeklyFloor, big);
    });
}
