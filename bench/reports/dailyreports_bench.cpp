// The input edit report by crew (frmRGTIER1) and the daily deployment report (frmRGTDDR), each run
// as the user runs it (the window loaded, Begin clicked, the document drawn), for one period ending
// of one job on usage tables of 10,000 and 1,000,000 lines: the selected period holds the same
// 2,000 lines in both (100 items of the job, 20 lines each over the seven days, 10 categories),
// the rest lie in other period endings and another job. A run's time is to depend on the lines it
// reads, not on the size of the table.
//
// Beside each run its floor: the same reads done directly on SQLite with prepared statements on
// plain copies of the program's tables (every field, row and index: bench/floortables.h), through
// the indexes the report seeks (the job's items by crew, each item's lines of the period, the three
// descriptions of a line sought when they change from the line before; the job's categories, each
// category's lines of the period in date and item order), and the same pages drawn as document operations
// (bench/drawfloor.h): the page top, the item lines and column headings, every row's framed cells
// with their texts measured and placed, breaking pages where the report does. Each floor keeps its
// connection with the four files attached from one run to the next, as the engine keeps the
// window's files in idle sessions, and checks and marks them in use at every run as the engine does
// on taking an idle session.
//
// The sites are built once below $RIGTALLY_BENCH_DIR (default /dev/shm/rigtally-bench-daily-*) and
// reused; $RIGTALLY_BENCH_REPS repetitions (default 5).

#include "benchreps.h"
#include "benchfloor.h"
#include "floortables.h"
#include "usagebench.h"

#include "core/qvformat.h"
#include "reports/usage/frmRGTDDR.h"
#include "reports/usage/frmRGTIER1.h"

#include <sqlite3.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

using rt::db::Value;

namespace {

const int kItems = rtbench::sized(100, 10);           // the job's items
const int kPeriodLines = rtbench::sized(2000, 100);   // their lines in period ending 1
constexpr int kCategories = 10;

using Site = rtbench::UsageSite;

// The input edit floor's file: the plain copy of the site's CVLRGT.mdb with the tables the report
// reads (bench/floortables.h: every field, row and index of each), so that its reads go through the
// program's own tables and indexes.
QString ierCopy(const Site& site) { return site.dir + QStringLiteral("/ier-CVLRGT.sqlite"); }

// The deployment floor's files: plain copies of the site's MAIN.mdb, CVLRGT.mdb and CVLSYS.mdb
// and of the user's CVLUSER.mdb, the four files the window opens, each with the tables the report
// reads (bench/floortables.h: every field, row and index of each).
QString plainCopy(const Site& site, const char* name)
{
    return site.dir + QStringLiteral("/ddr-%1.sqlite").arg(QLatin1String(name));
}

Site buildSite(int lines)
{
    Site s{rtbench::benchDir(QStringLiteral("daily-%1").arg(lines))};
    if (rtbench::holdsRows(s.db("CVLRGT"), QStringLiteral("ETLIST"), lines)) return s;
    rtbench::createSite(s.site(), {"MAIN", "CVLRGT", "CVLSYS"}, s.user());
    auto ws = rt::db::Workspace::create(QStringLiteral("wksBUILD"));
    auto main = ws.openDatabase(s.db("MAIN"));
    auto rgt = ws.openDatabase(s.db("CVLRGT"));
    ws.beginTrans();
    auto co = main.openRecordset(QStringLiteral("COLIST"));
    rtbench::addRow(co, {{"CONO", Value::integer(1)}, {"CONAME", QStringLiteral("Acme Builders")}});
    auto job = main.openRecordset(QStringLiteral("JOBLIST"));
    for (const char* no : {"   100", "   200"})
        rtbench::addRow(job, {{"CONO", Value::integer(1)},
                              {"JOBNO", QString::fromLatin1(no)},
                              {"JOBNAME", QStringLiteral("North")},
                              {"CCNAMEA", QStringLiteral("Phase")},
                              {"CCNAMEB", QStringLiteral("Area")},
                              {"CCNAMEC", QStringLiteral("Item")}});
    rtbench::addPeriodEndings(main, QDate(2021, 1, 10), 52, true);
    auto cat = rgt.openRecordset(QStringLiteral("CATCODES"));
    for (int c = 1; c <= kCategories; ++c)
        rtbench::addRow(cat, {{"CATTAG", Value::integer(c)},
                              {"CONO", Value::integer(1)},
                              {"JOBNO", QStringLiteral("   100")},
                              {"CATCODE", QStringLiteral("C%1").arg(c)},
                              {"CATNAME", QStringLiteral("Category %1").arg(c, 2, 10, QLatin1Char('0'))}});
    auto sub = rgt.openRecordset(QStringLiteral("SUBCATS"));
    for (int c = 1; c <= kCategories; ++c)
        rtbench::addRow(sub, {{"SCTAG", Value::integer(c)},
                              {"CATTAG", Value::integer(c)},
                              {"SUBCAT", QStringLiteral("S%1").arg(c)},
                              {"SCNAME", QStringLiteral("Subcategory %1").arg(c)}});
    auto rc = rgt.openRecordset(QStringLiteral("RATECODES"));
    rtbench::addRow(
        rc, {{"CONO", Value::integer(1)}, {"RATECODE", QStringLiteral("A")}, {"RCNAME", QStringLiteral("Operating")}});
    auto eq = rgt.openRecordset(QStringLiteral("EQUIPMENT"));
    for (int t = 1; t <= 500; ++t)
        rtbench::addRow(eq, {{"EQTAG", Value::longValue(t)},
                             {"EQNO", QStringLiteral("EQ%1").arg(t, 4, 10, QLatin1Char('0'))},
                             {"RNAME", QStringLiteral("Item %1").arg(t)},
                             {"CONO", Value::integer(1)},
                             {"JOBNO", t <= kItems ? QStringLiteral("   100") : QStringLiteral("   200")},
                             {"CREW", Value::integer(1 + t % 5)}});
    auto et = rgt.openRecordset(QStringLiteral("ETLIST"));
    rtbench::addInBatches(ws, lines, [&](int i) {
        const bool ours = i < kPeriodLines;
        const int petag = ours ? 1 : 2 + i % 51;
        const bool job100 = ours || i % 2 == 0;
        const int tag = ours ? 1 + i % kItems : 1 + i % 500;
        const int category = 1 + (tag % kCategories);
        const QDate day = QDate(2021, 1, 4).addDays(7 * (petag - 1) + i % 7);
        rtbench::addRow(et, {{"ETTAG", Value::longValue(i + 1)},
                             {"PETAG", Value::integer(petag)},
                             {"CONO", Value::integer(1)},
                             {"JOBNO", job100 ? QStringLiteral("   100") : QStringLiteral("   200")},
                             {"CREW", Value::integer(1 + i % 5)},
                             {"COSTCODEA", QStringLiteral("%1").arg(i % 10, 4, 10, QLatin1Char('0'))},
                             {"EQTAG", Value::longValue(tag)},
                             {"CATCODE", QStringLiteral("C%1").arg(category)},
                             {"CATTAG", Value::integer(category)},
                             {"SUBCAT", QStringLiteral("S%1").arg(category)},
                             {"SCTAG", Value::integer(category)},
                             {"RATECODE", QStringLiteral("A")},
                             {"ET", Value::single(0.25 * (1 + i % 16))},
                             {"FDATE", day.toString(QStringLiteral("MM/dd/yyyy"))},
                             {"LDATE", day.toString(QStringLiteral("yyyyMMdd"))}});
    });
    ws.commitTrans(true);
    ws.close();
    rtbench::ensureJobNumberSettings(s);
    rtbench::addUserChoices(s, {{"CONO", Value::integer(1)},
                                {"CONOPAIR", Value::integer(1)},
                                {"JOBNOPAIR", QStringLiteral("   100")},
                                {"PETAG", Value::integer(1)},
                                {"RGTDDROPT", Value::integer(6)}});
    return s;
}

// ------------------------------------------------------------------ the runs

template <class W>
void Run(benchmark::State& state, Site site)
{
    int pages = 0;
    for (auto _ : state) pages = rtbench::runReportWindow<W>(site);
    if (pages < 0) state.SkipWithError("the report did not run");
    state.counters["pages"] = pages;
}

// ------------------------------------------------------------------ the floor

using rtbench::exec;
using rtbench::Stmt;

using rtbench::DrawFloor;

// The lines read (or units counted) and the pages drawn.
struct FloorResult {
    int rows = 0;
    int pages = 0;
};

// What a period window's load reads (the user's remembered choices, the site's job number format,
// the company, job and period ending), read from the connection's schemas main (MAIN.mdb), s
// (CVLSYS.mdb) and u (CVLUSER.mdb) inside the caller's read transaction.
struct WindowLoad {
    int cono = 0, petag = 0, cutOff = 0;
    QString jobNo, coName, jobName, groups[3], peDate, peText;
};

WindowLoad floorWindowLoad(sqlite3* db)
{
    WindowLoad l;
    Stmt choices(db, "SELECT CONOPAIR, JOBNOPAIR, PETAG, RGTDDROPT FROM u.RGTSETTINGS WHERE DBTAG = 1");
    if (choices.step()) {
        l.cono = sqlite3_column_int(choices.s, 0);
        l.jobNo = QString::fromUtf8(choices.text(1));
        l.petag = sqlite3_column_int(choices.s, 2);
        l.cutOff = sqlite3_column_int(choices.s, 3);
    }
    Stmt format(db, "SELECT JOBNOSIZE, JOBNOTYPE FROM s.SYSSETTINGS");
    format.step();
    benchmark::DoNotOptimize(sqlite3_column_int(format.s, 0));
    Stmt co(db, "SELECT CONAME FROM COLIST WHERE CONO = ?");
    sqlite3_bind_int(co.s, 1, l.cono);
    if (co.step()) l.coName = QString::fromUtf8(co.text(0)).trimmed();
    Stmt job(db, "SELECT JOBNAME, CCNAMEA, CCNAMEB, CCNAMEC FROM JOBLIST WHERE CONO = ? AND JOBNO = ? COLLATE NOCASE");
    sqlite3_bind_int(job.s, 1, l.cono);
    rtbench::bindText(job.s, 2, l.jobNo);
    if (job.step()) {
        l.jobName = QString::fromUtf8(job.text(0)).trimmed();
        for (int i = 0; i < 3; ++i) l.groups[i] = QString::fromUtf8(job.text(1 + i)).trimmed();
    }
    Stmt pe(db, "SELECT FEDATE, TDATE FROM PELIST WHERE PETAG = ?");
    sqlite3_bind_int(pe.s, 1, l.petag);
    if (pe.step()) {
        l.peDate = QString::fromUtf8(pe.text(0));
        l.peText = QString::fromUtf8(pe.text(1));
    }
    return l;
}

// Hours as the report writes them ("#,###.00", zero blank).
QString hoursText(double hours)
{
    return qvFormatNonZero(Value::single(float(hours)), QStringLiteral("#,###.00"), false);
}

// The input edit report's reads: the job's items by crew, each item's lines of the period, and the
// category, subcategory and rate code names of each line; and its pages: the page top, each item's
// line with the column headings (again with " (continued)" on the next page), a row of twelve
// framed cells per line, item, crew and report totals, a page due at the report's limits.
FloorResult floorIER1(sqlite3* db)
{
    // The load's reads and the job's items under one read lock of each file; then each item's lines
    // and names under a read lock of their own, let go before they are printed, as the report lets
    // its locks go before it yields to the window system after a printed line.
    exec(db, "BEGIN");
    const WindowLoad load = floorWindowLoad(db);
    DrawFloor draw(QStringLiteral("Courier New"), 8, 80, true, 15840, 12240);
    const QString title = QStringLiteral("Equipment Usage Input Edit Report by Crew");
    constexpr int kLeft = 720, kRow = 250, kBody = 10720;
    static const int widths[12] = {560, 1080, 1080, 1080, 800, 2100, 640, 2100, 1040, 2100, 1040, 1100};
    static const DrawFloor::Place places[12] = {
        DrawFloor::Place::Centre, DrawFloor::Place::Left, DrawFloor::Place::Left,    DrawFloor::Place::Left,
        DrawFloor::Place::Centre, DrawFloor::Place::Left, DrawFloor::Place::Centre,  DrawFloor::Place::Left,
        DrawFloor::Place::Left,   DrawFloor::Place::Left, DrawFloor::Place::Right95, DrawFloor::Place::Left};
    const QString headings[12] = {QStringLiteral("Crew"),
                                  load.groups[0],
                                  load.groups[1],
                                  load.groups[2],
                                  QStringLiteral("Category"),
                                  QStringLiteral("Description"),
                                  QStringLiteral("Subcat"),
                                  QStringLiteral("Description"),
                                  QStringLiteral("Rate Code"),
                                  QStringLiteral("Description"),
                                  QStringLiteral("ET"),
                                  QStringLiteral("Date")};
    int y = 0, page = 0;
    bool due = true, headingDue = true, continued = false;
    QString itemText;
    auto beginPageIfDue = [&] {
        if (!due) return;
        if (page++ > 0) draw.newPage();
        rtbench::floorPageTop(
            draw, title, page,
            {{500, 18, false, load.coName},
             {960, 16, false, title},
             {1360, 16, false, QStringLiteral("Period Ending: ") + load.peText},
             {1760, 16, false,
              QStringLiteral("Job Number: ") + load.jobNo.trimmed() + QStringLiteral(" - ") + load.jobName}});
        y = 2160;   // 400 twips below the last title line
        due = false;
        headingDue = true;
    };
    auto columnHeadings = [&](bool withItem) {
        if (withItem) {
            draw.text(kLeft, y + 200, continued ? itemText + QStringLiteral(" (continued)") : itemText,
                      QStringLiteral("Arial"), 8, true);
            continued = true;
        }
        y += 200 + 240;
        int x = kLeft;
        for (int i = 0; i < 12; ++i) x = draw.headingCell(x, y, widths[i], kRow, headings[i]);
        y += kRow;
        headingDue = false;
    };
    auto row = [&](const QString(&texts)[12], int limit) {
        int x = kLeft;
        for (int i = 0; i < 12; ++i) x = draw.cell(x, y, widths[i], kRow, texts[i], places[i]);
        y += kRow;
        if (limit > 0 && y >= limit) due = true;
    };
    auto total = [&](const QString& label, double hours, int limit) {
        QString t[12];
        t[5] = label;
        t[10] = hoursText(hours);
        row(t, limit);
    };
    int lines = 0;
    {
        // The job's items in EQCREW order, each item's lines of the period in ETEQTAG order.
        Stmt items(db, "SELECT EQTAG, EQNO, RNAME, CREW FROM r.EQUIPMENT WHERE CONO = ? AND JOBNO = ? COLLATE NOCASE"
                       " ORDER BY CONO, JOBNO COLLATE NOCASE, CREW");
        sqlite3_bind_int(items.s, 1, load.cono);
        rtbench::bindText(items.s, 2, load.jobNo);
        Stmt ofItem(db, "SELECT CREW, COSTCODEA, COSTCODEB, COSTCODEC, CATCODE, CATTAG, SUBCAT, SCTAG, RATECODE, ET, FDATE"
                        " FROM r.ETLIST WHERE EQTAG = ? AND CONO = ? AND JOBNO = ? COLLATE NOCASE AND PETAG = ?"
                        " ORDER BY EQTAG, CONO, JOBNO COLLATE NOCASE, PETAG");
        sqlite3_bind_int(ofItem.s, 2, load.cono);
        rtbench::bindText(ofItem.s, 3, load.jobNo);
        sqlite3_bind_int(ofItem.s, 4, load.petag);
        Stmt cat(db, "SELECT CATNAME FROM r.CATCODES WHERE CATTAG = ?");
        Stmt sub(db, "SELECT SCNAME FROM r.SUBCATS WHERE SCTAG = ?");
        Stmt rc(db, "SELECT RCNAME FROM r.RATECODES WHERE CONO = ? AND RATECODE = ? COLLATE NOCASE");
        sqlite3_bind_int(rc.s, 1, load.cono);
        // Each name is sought again only when its key changes from the line before, as the report does.
        int catTag = -1, scTag = -1;
        std::string rate;
        QString catName, subName, rateName;
        auto text = [](Stmt& st, int i) { return QString::fromUtf8(st.text(i)); };
        double reportTotal = 0, crewTotal = 0;
        int crew = -1;
        auto endCrew = [&] {
            if (crewTotal == 0) return;
            if (y > kBody - 250) {
                due = true;
                beginPageIfDue();
                columnHeadings(false);
            }
            total(QStringLiteral("Crew Total: "), crewTotal, kBody - 400);
            reportTotal += crewTotal;
            crewTotal = 0;
        };
        struct Item {
            int tag, crew;
            QString eqNo, name;
        };
        std::vector<Item> jobItems;
        while (items.step())
            jobItems.push_back({sqlite3_column_int(items.s, 0), sqlite3_column_int(items.s, 3),
                                text(items, 1).trimmed(), text(items, 2).trimmed()});
        items.reset();
        exec(db, "COMMIT");
        Stmt begin(db, "BEGIN");
        Stmt commit(db, "COMMIT");
        for (const Item& item : jobItems) {
            if (item.crew != crew) {
                endCrew();
                crew = item.crew;
            }
            itemText = QStringLiteral("Equipment Number: ") + item.eqNo + QStringLiteral(" - ") + item.name +
                       QStringLiteral("  Tag Number: ") + QString::number(item.tag);
            headingDue = true;
            continued = false;
            sqlite3_bind_int(ofItem.s, 1, item.tag);
            double itemTotal = 0;
            bool any = false;
            begin.step();
            begin.reset();
            while (ofItem.step()) {
                any = true;
                if (sqlite3_column_int(ofItem.s, 5) != catTag) {
                    catTag = sqlite3_column_int(ofItem.s, 5);
                    sqlite3_bind_int(cat.s, 1, catTag);
                    catName = cat.step() ? text(cat, 0) : QString(50, u'?');
                    cat.reset();
                }
                if (sqlite3_column_int(ofItem.s, 7) != scTag) {
                    scTag = sqlite3_column_int(ofItem.s, 7);
                    sqlite3_bind_int(sub.s, 1, scTag);
                    subName = sub.step() ? text(sub, 0) : QString(30, u'?');
                    sub.reset();
                }
                const char* code = ofItem.text(8);
                if (rate != (code ? code : "")) {
                    rate = code ? code : "";
                    sqlite3_bind_text(rc.s, 2, rate.c_str(), -1, SQLITE_TRANSIENT);
                    rateName = rc.step() ? text(rc, 0) : QString(6, u'?');
                    rc.reset();
                }
                const double hours = float(sqlite3_column_double(ofItem.s, 9));
                itemTotal += hours;
                beginPageIfDue();
                if (headingDue) columnHeadings(true);
                const QString cells[12] = {qvFormatNumber(Value::integer(std::int16_t(sqlite3_column_int(ofItem.s, 0))),
                                                          QStringLiteral("###")),
                                           text(ofItem, 1),
                                           text(ofItem, 2),
                                           text(ofItem, 3),
                                           text(ofItem, 4),
                                           catName,
                                           text(ofItem, 6),
                                           subName,
                                           text(ofItem, 8),
                                           rateName,
                                           hoursText(hours),
                                           text(ofItem, 10)};
                row(cells, kBody);
                ++lines;
            }
            ofItem.reset();
            commit.step();
            commit.reset();
            if (any) {
                beginPageIfDue();
                if (headingDue) columnHeadings(true);
                total(QStringLiteral("Equipment Total: "), itemTotal, kBody - 600);
                crewTotal += itemTotal;
            }
        }
        endCrew();
        if (due) {
            beginPageIfDue();
            columnHeadings(false);
        }
        total(QStringLiteral("Report Total: "), reportTotal, 0);
    }
    benchmark::DoNotOptimize(draw.document());
    return {lines, draw.pageCount()};
}

// The floors' copies of the site's files, made once (rtbench::makeOnce: under the site's lock
// held alone).
void buildFloorCopies(const Site& site)
{
    const QStringList copies = {ierCopy(site), plainCopy(site, "MAIN"), plainCopy(site, "CVLRGT"),
                                plainCopy(site, "CVLSYS"), plainCopy(site, "CVLUSER")};
    rtbench::makeOnce(site.site(), copies, [&] {
        rtbench::copyAsPlainTables(site.db("CVLRGT"), ierCopy(site),
                                   {"ETLIST", "EQUIPMENT", "CATCODES", "SUBCATS", "RATECODES"});
        rtbench::copyAsPlainTables(site.db("MAIN"), plainCopy(site, "MAIN"), {"COLIST", "JOBLIST", "PELIST"});
        rtbench::copyAsPlainTables(site.db("CVLRGT"), plainCopy(site, "CVLRGT"), {"ETLIST", "CATCODES"});
        rtbench::copyAsPlainTables(site.db("CVLSYS"), plainCopy(site, "CVLSYS"), {"SYSSETTINGS"});
        rtbench::copyAsPlainTables(site.user() + QStringLiteral("/CVLUSER.mdb"), plainCopy(site, "CVLUSER"),
                                   {"RGTSETTINGS"});
    });
}

// The deployment report's work as the window does it: the four files opened, and in one read
// transaction over them (each file's read lock taken once, as the window's read scopes take
// them) the load's reads
// (the user's remembered choices, the site's job number format, the company, job and period
// ending); the period's lines of the job walked once in ETDDR order (period, company, job,
// category, date, item), an item counted once per day of its category, hours summed; the job's
// categories in CATNAMES order; and its page: the page top, the two-line column headings, a row
// of eleven framed cells per category, the subtotal and report total rows.
FloorResult floorDDR(sqlite3* db)
{
    exec(db, "BEGIN");
    const WindowLoad load = floorWindowLoad(db);
    const int cono = load.cono, petag = load.petag, cutOff = load.cutOff;
    const QString &jobNo = load.jobNo, &coName = load.coName, &jobName = load.jobName, &peDate = load.peDate;
    DrawFloor draw(QStringLiteral("Courier New"), 8, 80, true, 15840, 12240);
    const QString title = QStringLiteral("Daily Deployment Report");
    static const int widths[11] = {1200, 3800, 800, 800, 800, 800, 800, 800, 800, 1200, 1500};
    const QString day[7] = {QStringLiteral("Mon"), QStringLiteral("Tue"), QStringLiteral("Wed"), QStringLiteral("Thu"),
                            QStringLiteral("Fri"), QStringLiteral("Sat"), QStringLiteral("Sun")};
    constexpr int kLeft = 1120, kRow = 250;
    const QString jobLine = QStringLiteral("Job Number: ") + jobNo.trimmed() + QStringLiteral(" - ") + jobName;
    rtbench::floorPageTop(draw, title, 1,
                          {{600, 18, true, coName},
                           {1100, 16, true, title},
                           {1600, 12, false, jobLine},
                           {2000, 12, false, QStringLiteral("Period Ending: ") + peDate},
                           {2400, 12, false, QStringLiteral("Report Date: ") + peDate}});
    int y = 3100;
    {
        int x = kLeft;
        for (int i = 0; i < 11; ++i) {
            const QString top = i == 0 ? QStringLiteral("Category") : i < 2 ? QString()
                                                                  : i < 9   ? day[i - 2]
                                                                  : i == 9  ? day[6]
                                                                            : QStringLiteral("Total");
            const QString bottom = i == 0   ? QStringLiteral("Code")
                                   : i == 1 ? QStringLiteral("Description")
                                   : i < 9  ? QDate(2021, 1, 4).addDays(i - 2).toString(QStringLiteral("MM/dd"))
                                            : QStringLiteral("Hours");
            draw.headingCell(x, y, widths[i], kRow, top);
            draw.text(x + 100, y + 125, bottom, QStringLiteral("Arial"), 8, true);
            x += widths[i];
        }
        y += kRow;
    }
    auto row = [&](const QString& code, const QString& name, const int(&units)[7], double cut, double toDate) {
        int x = kLeft;
        x = draw.cell(x, y, widths[0], kRow, code, DrawFloor::Place::Centre);
        x = draw.cell(x, y, widths[1], kRow, name, DrawFloor::Place::Left);
        for (int i = 0; i < 7; ++i)
            x = draw.cell(x, y, widths[2 + i], kRow, qvFormatNumber(Value::longValue(units[i]), QStringLiteral("##,###")),
                          DrawFloor::Place::Right95);
        x = draw.cell(x, y, widths[9], kRow, qvFormatNumber(Value::single(float(cut)), QStringLiteral("###,###.00")),
                      DrawFloor::Place::Right95);
        draw.cell(x, y, widths[10], kRow, qvFormatNumber(Value::single(float(toDate)), QStringLiteral("###,###.00")),
                  DrawFloor::Place::Right95);
        y += kRow;
    };
    struct Deployed {
        int units[7] = {};
        double cut = 0, toDate = 0;
    };
    int units = 0;
    {
        QString keys[7];
        for (int i = 0; i < 7; ++i) keys[i] = QDate(2021, 1, 4).addDays(i).toString(QStringLiteral("yyyyMMdd"));
        std::map<int, Deployed> deployed;
        Stmt lines(db, "SELECT CATTAG, LDATE, EQTAG, ET FROM r.ETLIST WHERE PETAG = ? AND CONO = ? AND JOBNO = ? COLLATE NOCASE"
                       " ORDER BY PETAG, CONO, JOBNO COLLATE NOCASE, CATTAG, LDATE COLLATE NOCASE, EQTAG");
        sqlite3_bind_int(lines.s, 1, petag);
        sqlite3_bind_int(lines.s, 2, cono);
        rtbench::bindText(lines.s, 3, jobNo);
        std::string lastDay;
        int lastCat = -1, item = -1, dayIndex = -1;
        while (lines.step()) {
            if (sqlite3_column_type(lines.s, 0) == SQLITE_NULL) {
                lastCat = -1;
                continue;
            }
            const int cat = sqlite3_column_int(lines.s, 0);
            const std::string d = lines.text(1);
            const int tag = sqlite3_column_int(lines.s, 2);
            if (cat != lastCat || d != lastDay) {
                dayIndex = -1;
                for (int i = 0; i < 7 && dayIndex < 0; ++i)
                    if (keys[i] == QLatin1String(d.c_str())) dayIndex = i;
                lastCat = cat;
                lastDay = d;
                item = -1;
            }
            if (dayIndex < 0 || dayIndex > cutOff) continue;
            Deployed& c = deployed[cat];
            if (tag != item) {
                ++c.units[dayIndex];
                ++units;
            }
            item = tag;
            const double hours = float(sqlite3_column_double(lines.s, 3));
            c.toDate += hours;
            if (dayIndex == cutOff) c.cut += hours;
        }
        Stmt cats(db, "SELECT CATTAG, CATCODE, CATNAME FROM r.CATCODES WHERE CONO = ? AND JOBNO = ? COLLATE NOCASE"
                      " ORDER BY CONO, JOBNO COLLATE NOCASE, CATNAME COLLATE NOCASE");
        sqlite3_bind_int(cats.s, 1, cono);
        rtbench::bindText(cats.s, 2, jobNo);
        int totalUnits[7] = {};
        double totalCut = 0, totalToDate = 0;
        while (cats.step()) {
            const auto found = deployed.find(sqlite3_column_int(cats.s, 0));
            if (found == deployed.end()) continue;
            const Deployed& c = found->second;
            for (int i = 0; i < 7; ++i) totalUnits[i] += c.units[i];
            totalCut += c.cut;
            totalToDate += c.toDate;
            row(QString::fromUtf8(cats.text(1)), QString::fromUtf8(cats.text(2)), c.units, c.cut, c.toDate);
        }
        row(QStringLiteral(" "), QStringLiteral(" Subtotals:"), totalUnits, totalCut, totalToDate);
        y += kRow;
        row(QStringLiteral(" "), QStringLiteral("Report Totals:"), totalUnits, totalCut, totalToDate);
    }
    exec(db, "COMMIT");
    benchmark::DoNotOptimize(draw.document());
    return {units, draw.pageCount()};
}

// A floor's four files on one connection: MAIN as main, the usage tables' file as r, CVLSYS as s and
// CVLUSER as u. Opened at the floor's first run and kept for the runs after, as the engine keeps the
// window's files in idle sessions from one run to the next; every run takes and lets go of them as
// the window's load and unload take and park the sessions (rtbench::KeptFiles).
struct KeptFloor {
    sqlite3* db = nullptr;
    rtbench::KeptFiles files;
    KeptFloor(const Site& site, const QString& usage)
    {
        db = rtbench::openFloor(plainCopy(site, "MAIN"));
        exec(db, ("ATTACH '" + usage.toUtf8() + "' AS r; ATTACH '" + plainCopy(site, "CVLSYS").toUtf8() +
                  "' AS s; ATTACH '" + plainCopy(site, "CVLUSER").toUtf8() + "' AS u")
                     .constData());
        files.add(db, "main", plainCopy(site, "MAIN"));
        files.add(db, "r", usage);
        files.add(db, "s", plainCopy(site, "CVLSYS"));
        files.add(db, "u", plainCopy(site, "CVLUSER"));
    }
    ~KeptFloor() { sqlite3_close_v2(db); }   // closed once the files' statements are finalized after it
};

QString ddrUsage(const Site& site) { return plainCopy(site, "CVLRGT"); }

// The controls of each window once loaded, by kind (the preview's scroll area beside them).
constexpr rtbench::FormCensus kIER1Form{.labels = 13, .boxes = 3, .buttons = 5, .frames = 1};
constexpr rtbench::FormCensus kDDRForm{.labels = 15, .boxes = 4, .buttons = 5, .options = 7, .groups = 1, .frames = 1};

template <FloorResult (*F)(sqlite3*), QString (*Usage)(const Site&), const rtbench::FormCensus& Form>
void Floor(benchmark::State& state, Site site)
{
    static std::map<QString, std::unique_ptr<KeptFloor>> kept;   // by the site's folder
    FloorResult r;
    for (auto _ : state) {
        std::unique_ptr<KeptFloor>& k = kept[site.dir];
        if (!k) k = std::make_unique<KeptFloor>(site, Usage(site));
        const rtbench::FloorForm form(Form);
        benchmark::DoNotOptimize(k->files.take());
        r = F(k->db);
        k->files.release();
    }
    state.counters["rows"] = r.rows;
    state.counters["pages"] = r.pages;
}

}   // namespace

int main(int argc, char** argv)
{
    return rtbench::runUsageBenchmarks(argc, argv, [] {
        static const Site small = buildSite(rtbench::sized(10000, 200));
        static const Site big = buildSite(rtbench::sized(1000000, 400));
        buildFloorCopies(small);
        buildFloorCopies(big);
        rtbench::registerRepeated("IER1Run/10000", Run<frmRGTIER1>, small);
        rtbench::registerRepeated("IER1Run/1000000", Run<frmRGTIER1>, big);
        rtbench::registerRepeated("IER1Floor/10000", Floor<floorIER1, ierCopy, kIER1Form>, small);
        rtbench::registerRepeated("IER1Floor/1000000", Floor<floorIER1, ierCopy, kIER1Form>, big);
        rtbench::registerRepeated("DDRRun/10000", Run<frmRGTDDR>, small);
        rtbench::registerRepeated("DDRRun/1000000", Run<frmRGTDDR>, big);
        rtbench::registerRepeated("DDRFloor/10000", Floor<floorDDR, ddrUsage, kDDRForm>, small);
        rtbench::registerRepeated("DDRFloor/1000000", Floor<floorDDR, ddrUsage, kDDRForm>, big);
    });
}
