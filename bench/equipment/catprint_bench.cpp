// The master list of category and subcategory rates of one job, printed with rates and written as
// the workbook, through the printouts window as a user runs them ("Print Rates?" ticked, the
// button clicked, the closing box answered), beside the floor: the same rows read with prepared
// statements through the same indexes from a plain copy of the site's file (bench/floortables.h),
// laid out and drawn as the printout lays out and draws them (the page headings and footer, each
// category's line and column heads, each cell's frame and measured text recorded as a document's
// operations) or written with libxlsxwriter as the window writes the workbook (the same cells, their
// number formats, the column widths and the page set-up).
//
// The job has $RIGTALLY_BENCH_ROWS rate rows (default 12,000: 100 categories of 10 subcategories
// with 12 rate codes each) and two dated sets per rate row. The site is built once into
// $RIGTALLY_BENCH_DIR/catprint (default /dev/shm/rigtally-bench-catprint, else the temp folder) and reused.
// Every benchmark runs 5 repetitions; the counters give the process's peak memory before and after.

#include "benchside.h"
#include "benchfloor.h"
#include "benchreps.h"
#include "benchsite.h"
#include "equipment/frmRGTCC02.h"
#include "platform/db/engine.h"
#include "platform/report/reportcontrol.h"
#include "platform/schema/builder.h"
#include "platform/ui/controls.h"
#include "benchdesk.h"
#include "drawfloor.h"
#include "floortables.h"
#include "platform/ui/seams.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <xlsxwriter.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

using rt::db::Value;

namespace {

const int kCategories = rtbench::sized(100, 2);
constexpr int kSubcategories = 10;
constexpr int kLine = 250;

int rateRows()
{
    const int n = qEnvironmentVariableIntValue("RIGTALLY_BENCH_ROWS");
    return n > 0 ? n : rtbench::sized(12000, 24);
}
int ratesPerSubcategory() { return qMax(1, rateRows() / (kCategories * kSubcategories)); }
// The lines of the master list: each rate row and its two dated sets.
int lineCount() { return 3 * kCategories * kSubcategories * ratesPerSubcategory(); }

QString benchDir()
{
    QString d = rtbench::benchFolder(QStringLiteral("catprint"));
    d += QStringLiteral("/%1").arg(rateRows());
    QDir().mkpath(d + QStringLiteral("/site"));
    QDir().mkpath(d + QStringLiteral("/user"));
    return d;
}
QString site() { return benchDir() + QStringLiteral("/site"); }
QString rgtDb() { return site() + QStringLiteral("/CVLRGT.mdb"); }
QString floorBook() { return benchDir() + QStringLiteral("/floor.xlsx"); }
QString floorDb() { return benchDir() + QStringLiteral("/floor.sqlite"); }

using rtbench::amountText;
using rtbench::Desk;
using rtbench::DrawFloor;
using rtbench::maxRssMb;

// ------------------------------------------------------------------ the site

// Built once (rtbench::holdsRows, createSite: under the site's lock held alone).
void buildSite()
{
    const int perSub = ratesPerSubcategory();
    if (rtbench::holdsRows(rgtDb(), QStringLiteral("SCRATES"), kCategories * kSubcategories * perSub)) return;
    rtbench::createSite(site(), {"CVLRGT"});
    auto ws = rt::db::Workspace::create(QStringLiteral("wksBUILD"));
    auto rgt = ws.openDatabase(rgtDb());
    ws.beginTrans();
    auto cat = rgt.openRecordset(QStringLiteral("CATCODES"));
    auto sub = rgt.openRecordset(QStringLiteral("SUBCATS"));
    auto rate = rgt.openRecordset(QStringLiteral("SCRATES"));
    auto dated = rgt.openRecordset(QStringLiteral("SCRDETAIL"));
    int scTag = 0, scdTag = 0;
    auto rates = [](rt::db::Recordset& rs, int seed) {
        const char* fields[] = {"HOURLY", "IHWORKING", "RATE12D", "RATE12W", "RATE12M",
                                "RATE24D", "RATE24W", "RATE24M", "STANDBY"};
        for (int i = 0; i < 9; ++i)
            rs[QLatin1String(fields[i])].setValue(Value::single(i == 2 ? 0.0f : float((seed * 7 + i * 131) % 5000) / 4));
    };
    for (int c = 1; c <= kCategories; ++c) {
        cat.addNew();
        cat[QStringLiteral("CATTAG")].setValue(Value::integer(c));
        cat[QStringLiteral("CONO")].setValue(Value::integer(1));
        cat[QStringLiteral("JOBNO")].setValue(QStringLiteral("   100"));
        cat[QStringLiteral("CATCODE")].setValue(QStringLiteral("%1").arg(c, 6));
        cat[QStringLiteral("CATNAME")].setValue(QStringLiteral("Category %1").arg(c));
        cat.update();
        for (int s = 0; s < kSubcategories; ++s) {
            ++scTag;
            sub.addNew();
            sub[QStringLiteral("SCTAG")].setValue(Value::integer(scTag));
            sub[QStringLiteral("CATTAG")].setValue(Value::integer(c));
            sub[QStringLiteral("SUBCAT")].setValue(QStringLiteral("S%1").arg(s, 5));
            sub[QStringLiteral("SCNAME")].setValue(QStringLiteral("Subcategory %1 of %2").arg(s).arg(c));
            sub.update();
            for (int r = 0; r < perSub; ++r) {
                ++scdTag;
                rate.addNew();
                rate[QStringLiteral("SCTAG")].setValue(Value::integer(scTag));
                rate[QStringLiteral("RATECODE")].setValue(QString(QChar(u'A' + r % 26)));
                rate[QStringLiteral("SCDTAG")].setValue(Value::integer(scdTag));
                rate[QStringLiteral("FUELTYPE")].setValue(QStringLiteral("D "));
                rate[QStringLiteral("ETYPE")].setValue(QStringLiteral("INV%1").arg(r));
                rates(rate, scdTag);
                rate.update();
                for (int k = 0; k < 2; ++k) {
                    dated.addNew();
                    dated[QStringLiteral("SCDTAG")].setValue(Value::integer(scdTag));
                    dated[QStringLiteral("FDATE")].setValue(QStringLiteral("0%1/01/2021").arg(k + 1));
                    dated[QStringLiteral("LDATE")].setValue(QStringLiteral("20210%101").arg(k + 1));
                    rates(dated, scdTag + k + 1);
                    dated.update();
                }
            }
        }
    }
    ws.commitTrans(true);
    ws.close();
}

// ------------------------------------------------------------------ the runs through the window

// Opens the printouts window on the job's categories, ticks "Print Rates?" and clicks `button`.
int runWindow(const char* button, Desk& desk)
{
    frmRGTCC02 w;
    w.strDATAPATH = site();
    w.strUSERPATH = benchDir() + QStringLiteral("/user");
    w.intCONO = 1;
    w.strJOBNO = QStringLiteral("   100");
    w.strCONAME = QStringLiteral("Acme Builders");
    w.strJOBNAME = QStringLiteral("North Tunnel");
    w.load();
    w.findChild<rt::ui::CheckBox*>(QStringLiteral("ckbPrintRates"))->setValue(1);
    w.findChild<QPushButton*>(QLatin1String(button))->click();
    const int pages = w.reportControl()->document().pageCount();
    w.unload();
    (void)desk;
    return pages;
}

// ------------------------------------------------------------------ the floor

struct FloorLine {
    QString cells[14];
    double rates[9] = {};   // the rates of cells 3 to 11
};

QString col(sqlite3_stmt* s, int i)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, i)));
}

// The floor's tables: a plain copy of the site's CVLRGT.mdb, every table with every field, row and
// index (bench/floortables.h), made once (rtbench::makeOnce: under the site's lock held alone).
void buildFloor()
{
    rtbench::makeOnce(site(), {floorDb()}, [] { rtbench::copyAsPlainTables(rgtDb(), floorDb()); });
}

// The lines of the job's categories in order, each handed to `take` (with the category's code
// and name, and whether it is the category's first line), read with prepared statements through
// the indexes the printout walks.
template <class Take>
int floorWalk(Take take)
{
    // Read through a memory map, as the engine reads the site's file.
    sqlite3* db = rtbench::openFloorFile(floorDb(), SQLITE_OPEN_READONLY);
    sqlite3_stmt *cats = nullptr, *subs = nullptr, *rates = nullptr, *dated = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT CATTAG, CATCODE, CATNAME FROM CATCODES WHERE CONO=1 AND JOBNO='   100' COLLATE NOCASE"
                       " ORDER BY CONO, JOBNO COLLATE NOCASE, CATCODE COLLATE NOCASE",
                       -1, &cats, nullptr);
    sqlite3_prepare_v2(db,
                       "SELECT SCTAG, SUBCAT, SCNAME FROM SUBCATS WHERE CATTAG=? ORDER BY CATTAG, SUBCAT COLLATE NOCASE",
                       -1, &subs, nullptr);
    sqlite3_prepare_v2(db, "SELECT SCDTAG, RATECODE, FUELTYPE, ETYPE, HOURLY, IHWORKING, RATE12D, RATE12W, RATE12M,"
                           " RATE24D, RATE24W, RATE24M, STANDBY FROM SCRATES WHERE SCTAG=?"
                           " ORDER BY SCTAG, RATECODE COLLATE NOCASE",
                       -1, &rates, nullptr);
    sqlite3_prepare_v2(db, "SELECT FDATE, HOURLY, IHWORKING, RATE12D, RATE12W, RATE12M, RATE24D, RATE24W, RATE24M,"
                           " STANDBY FROM SCRDETAIL WHERE SCDTAG=? ORDER BY SCDTAG, LDATE COLLATE NOCASE",
                       -1, &dated, nullptr);
    int lines = 0;
    while (sqlite3_step(cats) == SQLITE_ROW) {
        const QString code = col(cats, 1), name = col(cats, 2);
        bool first = true;
        sqlite3_bind_int(subs, 1, sqlite3_column_int(cats, 0));
        while (sqlite3_step(subs) == SQLITE_ROW) {
            sqlite3_bind_int(rates, 1, sqlite3_column_int(subs, 0));
            while (sqlite3_step(rates) == SQLITE_ROW) {
                FloorLine l;
                l.cells[0] = col(subs, 1);
                l.cells[1] = col(subs, 2);
                l.cells[2] = col(rates, 1);
                for (int i = 0; i < 9; ++i) {
                    l.rates[i] = sqlite3_column_double(rates, 4 + i);
                    l.cells[3 + i] = amountText(l.rates[i]);
                }
                l.cells[12] = col(rates, 2);
                l.cells[13] = col(rates, 3);
                take(l, first, code, name);
                first = false;
                ++lines;
                sqlite3_bind_int(dated, 1, sqlite3_column_int(rates, 0));
                l.cells[0] = QStringLiteral(" ");
                while (sqlite3_step(dated) == SQLITE_ROW) {
                    l.cells[1] = QStringLiteral("Rates Starting with Date: ") + col(dated, 0);
                    for (int i = 0; i < 9; ++i) {
                        l.rates[i] = sqlite3_column_double(dated, 1 + i);
                        l.cells[3 + i] = amountText(l.rates[i]);
                    }
                    take(l, false, code, name);
                    ++lines;
                }
                sqlite3_reset(dated);
            }
            sqlite3_reset(rates);
        }
        sqlite3_reset(subs);
    }
    for (auto* s : {cats, subs, rates, dated}) sqlite3_finalize(s);
    sqlite3_close(db);
    return lines;
}

constexpr int kWidths[14] = {900, 3100, 800, 900, 900, 900, 900, 900, 900, 900, 900, 900, 700, 1200};
const char* const kHeads[14] = {"Subcategory", "Description", "Rate Code", "Billing Rate", "I/H Rate",
                                "Daily",       "Weekly",      "Monthly",   "Daily",        "Weekly",
                                "Monthly",     "Standby",     "Fuel Type", "Invoice Code"};

// The lines laid out and drawn as the printout lays them out (landscape, 500 twips margins): on each
// page the footer strip (its label and value boxes), the company, the title and the job centred in
// Times New Roman; at each category and after each page break the category's line in bold Arial 8
// and two rows of grey column heads; each line as 14 framed white cells of Courier New 6 with their
// texts measured and placed (rates ending at 95 % of their cells); a new page when a line ends at
// 11,200 twips, or a category would start within 800 of it. Recorded as a document's operations.
int floorPrint(int& pages)
{
    using Place = DrawFloor::Place;
    DrawFloor draw(QStringLiteral("Courier New"), 6, 40, false, 15840, 12240);
    constexpr int left = 500, bottom = 11200;
    const QString title = QStringLiteral("Category Codes and Related Subcategories");
    const QString job = QStringLiteral("Job Number: 100  North Tunnel");
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("MM/dd/yyyy"));
    int y = 0, page = 0;
    bool newPage = true, headings = true, continued = false;
    QString code, name;
    const auto pageHeading = [&] {
        if (page++ > 0) draw.newPage();
        // The footer strip: five labels on grey, five values on white.
        const int top = 12240 - 500 - 200;
        const std::pair<int, int> boxes[10] = {{0, 760},      {760, 2380},  {3140, 680},  {3820, 6480}, {10300, 440},
                                               {10740, 1000}, {11740, 480}, {12220, 900}, {13120, 420}, {13540, 500}};
        const QString texts[10] = {QStringLiteral("Module  "), QStringLiteral("  Rigtally"), QStringLiteral("Report  "),
                                   QStringLiteral(" ") + title, QStringLiteral("Date "), QStringLiteral("  ") + stamp,
                                   QStringLiteral("Time "), QStringLiteral(" 8:00 AM"), QStringLiteral("Page "),
                                   QString::number(page)};
        for (int k = 0; k < 10; ++k) {
            if (k % 2 == 0) draw.headingCell(left + boxes[k].first, top, boxes[k].second, 200, texts[k]);
            else draw.cell(left + boxes[k].first, top, boxes[k].second, 200, texts[k], Place::Left);
        }
        draw.text(15840 / 2, 560, QStringLiteral("Acme Builders"), QStringLiteral("Times New Roman"), 18, true, true);
        draw.text(15840 / 2, 1200, title, QStringLiteral("Times New Roman"), 16, true, true);
        draw.text(15840 / 2, 1800, job, QStringLiteral("Times New Roman"), 14, false, true);
        y = 1800 + 322 + 300;
        newPage = false;
        headings = true;
    };
    const auto columnHeadings = [&] {
        draw.text(left, y + 200,
                  QStringLiteral("Category Code: ") + code + QStringLiteral("  ") + name.trimmed() +
                      (continued ? QStringLiteral(" (continued)") : QString()),
                  QStringLiteral("Arial"), 8, true);
        y += 420;
        const std::pair<int, const char*> spans[5] = {{5600, " "},
                                                      {2700, "Billing Rate - Single Shift"},
                                                      {2700, "Billing Rate - Double Shift"},
                                                      {900, "Billing Rate"},
                                                      {1900, " "}};
        int x = left;
        for (const auto& [w, t] : spans) x = draw.headingCell(x, y, w, kLine, QString::fromLatin1(t));
        y += kLine;
        x = left;
        for (int i = 0; i < 14; ++i) x = draw.headingCell(x, y, kWidths[i], kLine, QString::fromLatin1(kHeads[i]));
        y += kLine;
        headings = false;
        continued = true;
    };
    const int lines = floorWalk([&](const FloorLine& l, bool first, const QString& c, const QString& n) {
        if (first) {
            // A category's first line: its headings, on a new page when too little is left.
            if (y >= bottom - 800) newPage = true;
            headings = true;
            continued = false;
            code = c;
            name = n;
        }
        if (newPage) pageHeading();
        if (headings) columnHeadings();
        int x = left;
        for (int i = 0; i < 14; ++i) {
            // Rates end at 95 % of the cell; codes are centred; other texts start 40 twips in.
            const Place place = i >= 3 && i <= 11 ? Place::Right95 : (i == 0 || i == 2 || i == 12) ? Place::Centre
                                                                                                   : Place::Left;
            x = draw.cell(x, y, kWidths[i], kLine, l.cells[i], place);
        }
        y += kLine;
        if (y >= bottom) newPage = true;
    });
    pages = draw.pageCount();
    return lines;
}

const char* const kSheetHeads[16] = {
    "Category", "Description", "Subcategory", "Description", "Rate Code", "1 to 1 Rate", "I/H Rate", "SS Daily",
    "SS Weekly", "SS Monthly", "DS Daily", "DS Weekly", "DS Monthly", "Standby", "Fuel Type", "Invoice Code"};

// The workbook as the window writes it: its three title rows and the column heads; each line's
// texts without the blanks at their end (a text of blanks leaves its cell empty), its rates as
// the numbers their printed texts show in the format that shows them so (#,##0.00, or #,###.00
// below 1; a rate printed blank no cell); every column as wide as its widest shown text (letters
// counted a tenth wider, two of margin, at most 100), the titles alone on their rows running over;
// landscape, fit to the page's width, the column heads on every page.
int floorWorkbook()
{
    lxw_workbook* book = workbook_new(floorBook().toUtf8().constData());
    lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
    lxw_format* grouped = workbook_add_format(book);
    format_set_num_format(grouped, "#,##0.00");
    lxw_format* belowOne = workbook_add_format(book);
    format_set_num_format(belowOne, "#,###.00");
    double widths[16] = {};
    const auto text = [&](int row, int col, QString t) {
        while (t.endsWith(u' ')) t.chop(1);
        if (t.isEmpty()) return;
        worksheet_write_string(sheet, lxw_row_t(row), lxw_col_t(col), t.toUtf8().constData(), nullptr);
        widths[col] = std::max(widths[col], double(t.size()) * 1.1);
    };
    worksheet_write_string(sheet, 0, 0, "Master List of Equipment Category and Subcategory Rates", nullptr);
    worksheet_write_string(sheet, 1, 0, "Company Number: 1  Acme Builders", nullptr);
    worksheet_write_string(sheet, 2, 0, "Job Number: 100  North Tunnel", nullptr);
    for (int c = 0; c < 16; ++c) text(4, c, QString::fromLatin1(kSheetHeads[c]));
    int row = 5;
    const int lines = floorWalk([&](const FloorLine& l, bool first, const QString& code, const QString& name) {
        if (first) {
            text(row, 0, code);
            text(row, 1, name);
        }
        for (int i = 0; i < 14; ++i) {
            const QString& t = l.cells[i];
            if (i < 3 || i > 11) {
                text(row, 2 + i, t);
                continue;
            }
            if (l.rates[i - 3] == 0) continue;
            worksheet_write_number(sheet, lxw_row_t(row), lxw_col_t(2 + i), std::round(l.rates[i - 3] * 100) / 100,
                                   t.startsWith(u'.') ? belowOne : grouped);
            widths[2 + i] = std::max(widths[2 + i], double(t.size()));
        }
        ++row;
    });
    for (int c = 0; c < 16; ++c)
        if (widths[c] + 2 > 8.43)
            worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), std::min(100.0, widths[c] + 2), nullptr);
    worksheet_set_landscape(sheet);
    worksheet_set_paper(sheet, 1);
    worksheet_fit_to_pages(sheet, 1, 0);
    worksheet_repeat_rows(sheet, 4, 4);
    workbook_close(book);
    return lines;
}

// ------------------------------------------------------------------ benchmarks

void setCounters(benchmark::State& state, double before, int items)
{
    state.counters["maxrss_before_MB"] = before;
    state.counters["maxrss_after_MB"] = maxRssMb();
    state.counters["lines"] = items;
}

void MasterListPrint(benchmark::State& state)
{
    Desk desk;
    rt::ui::setSeams(&desk);
    const double before = maxRssMb();
    int pages = 0;
    for (auto _ : state) pages = runWindow("cmdPrintMaster", desk);
    state.counters["pages"] = pages;
    setCounters(state, before, lineCount());
    rt::ui::setSeams(nullptr);
}

void MasterListWorkbook(benchmark::State& state)
{
    Desk desk;
    rt::ui::setSeams(&desk);
    const double before = maxRssMb();
    for (auto _ : state) runWindow("cmdGenerateSS", desk);
    state.counters["boxes"] = desk.boxes;
    setCounters(state, before, lineCount());
    rt::ui::setSeams(nullptr);
}

void FloorPrint(benchmark::State& state)
{
    const double before = maxRssMb();
    int lines = 0, pages = 0;
    for (auto _ : state) lines = floorPrint(pages);
    state.counters["pages"] = pages;
    setCounters(state, before, lines);
}

void FloorWorkbook(benchmark::State& state)
{
    const double before = maxRssMb();
    int lines = 0;
    for (auto _ : state) lines = floorWorkbook();
    setCounters(state, before, lines);
}

}   // namespace

BENCHMARK(MasterListPrint)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(rtbench::repetitions(5))->UseRealTime();
BENCHMARK(FloorPrint)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(rtbench::repetitions(5))->UseRealTime();
BENCHMARK(MasterListWorkbook)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(rtbench::repetitions(5))->UseRealTime();
BENCHMARK(FloorWorkbook)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(rtbench::repetitions(5))->UseRealTime();

int main(int argc, char** argv)
{
    rtbench::announceSide();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    buildSite();
    buildFloor();
    rtbench::runSpecified(&argc, argv);
    benchmark::Shutdown();
    return 0;
}
