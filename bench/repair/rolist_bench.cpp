// The repair-order list over 100,000 orders: opening it (load and first page), Page Down, and a
// status filter turned on (a quarter of the orders: its refresh finds the first and the last order
// of the status and fills the page), beside the floor: the same reads and writes done directly on
// SQLite with prepared statements on plain copies of the site's and the user's files (every table,
// field, row and index, bench/floortables.h; text keys compared in NOCASE): the rows of a page read
// in number order and written as the texts of the list's cells, each customer, type and invoice
// looked up once while the file is unchanged (a window's first page looks up its own and writes
// new cells), the tag list asked once; for Open also the kept files
// checked, the settings read, the page's place counted and the window registered; for the filter
// the current order read, the first and last order of the status found and the page's place
// counted. Every benchmark runs 5 repetitions.
//
// The site is built once into $RIGTALLY_BENCH_DIR/repair (default /dev/shm/rigtally-bench-repair,
// else the temp folder) and reused.

#include "repair/frmRGTRO01.h"
#include "core/cvlfunctions.h"
#include "core/listplace.h"
#include "platform/db/engine.h"
#include "benchdesk.h"
#include "benchfloor.h"
#include "benchmain.h"
#include "benchreps.h"
#include "benchsite.h"
#include "floortables.h"
#include "rosite.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QPainter>
#include <QWidget>
#include <QPushButton>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <array>
#include <memory>
#include <vector>

using rt::db::Value;

namespace {

const int kOrders = rtbench::sized(100000, 200);
const char* const kStatuses[4] = {"Open", "Pending", "Closed", "On Order"};

QString benchDir() { return rtbench::benchDir(QStringLiteral("repair")); }
QString site() { return benchDir() + QStringLiteral("/site"); }
QString user() { return benchDir() + QStringLiteral("/user"); }
QString siteDb() { return site() + QStringLiteral("/CVLRGT.mdb"); }
QString floorPath() { return benchDir() + QStringLiteral("/floor.sqlite"); }
QString userFloorPath() { return benchDir() + QStringLiteral("/floor-user.sqlite"); }
using rtbench::roNo;

using rtbench::addRow;
using rtbench::bindText;
using rtbench::exec;

void buildSite()
{
    if (rtbench::holdsRows(siteDb(), QStringLiteral("RGTROLIST"), kOrders)) return;
    rtbench::createSite(site(), {"CVLRGT"}, user());
    auto ws = rt::db::Workspace::create(QStringLiteral("wksBUILD"));
    auto rgt = ws.openDatabase(siteDb());
    rtbench::addRepairOrders(ws, rgt, kOrders, kStatuses, [](int i, rtbench::RowFields& f) {
        f.insert(f.end(), {{"FDATE", "03/01/2025"},
                           {"UNITNO", QStringLiteral("U%1").arg(i % 997)},
                           {"INSTRUCTIONS", QStringLiteral("Replace the hydraulic hose of order %1").arg(i)}});
    });
    ws.close();
    rtbench::addUserSettings(user());
}

// The floor's files: plain copies of the site's CVLRGT.mdb and the user's CVLUSER.mdb, every table
// with every field, row and index (bench/floortables.h), so that opening them reads schemas of the
// same tables and a page reads rows of the same width through the same indexes.
void buildFloor()
{
    // made once (rtbench::makeOnce: under the site's lock held alone)
    rtbench::makeOnce(
        site(), {floorPath(), userFloorPath()},
        [] {
            rtbench::copyAsPlainTables(siteDb(), floorPath());
            rtbench::copyAsPlainTables(user() + QStringLiteral("/CVLUSER.mdb"), userFloorPath());
        },
        [] { return rtbench::floorHolds(floorPath(), "SELECT count(*) FROM RGTROLIST", kOrders); });
}

// The floor's files open and its statements prepared. Comparisons are written in the indexes'
// collation (NOCASE), so that SQLite walks the indexes as the engine walks its order keys.
struct Floor {
    sqlite3* db = nullptr;
    sqlite3* user = nullptr;
    sqlite3_stmt *cus = nullptr, *typ = nullptr, *inv = nullptr, *anyTag = nullptr, *tag = nullptr;
    Floor()
    {
        db = rtbench::openFloorFile(floorPath(), SQLITE_OPEN_READWRITE);
        user = rtbench::openFloorFile(userFloorPath(), SQLITE_OPEN_READWRITE);
        exec(user, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL");
        cus = prepare(db, "SELECT CUSNO, Name FROM CUSTOMERS WHERE CUSTAG = ?");
        typ = prepare(db, "SELECT ROTYPE FROM ROTYPES WHERE ROTTAG = ?");
        inv = prepare(db, "SELECT INVNO FROM RGTROILIST WHERE RGTROINVTAG = ?");
        anyTag = prepare(user, "SELECT 1 FROM TAGLIST WHERE DBTAG = 1 AND DOCCODE = 'RGT' COLLATE NOCASE AND DOCTAG = 1"
                               " AND ITEMCODE = 'RO ' COLLATE NOCASE LIMIT 1");
        tag = prepare(user, "SELECT 1 FROM TAGLIST WHERE DBTAG = 1 AND DOCCODE = 'RGT' COLLATE NOCASE AND DOCTAG = 1"
                            " AND ITEMCODE = 'RO ' COLLATE NOCASE AND ITEMTAG = ?");
    }
    ~Floor()
    {
        for (sqlite3_stmt* s : owned) sqlite3_finalize(s);
        sqlite3_close(db);
        sqlite3_close(user);
    }
    sqlite3_stmt* prepare(sqlite3* on, const QByteArray& sql)
    {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(on, sql.constData(), -1, &s, nullptr) != SQLITE_OK)
            std::fprintf(stderr, "floor: %s\n", sqlite3_errmsg(on));
        owned.push_back(s);
        return s;
    }
    static std::int64_t look(sqlite3_stmt* s, int key)
    {
        sqlite3_bind_int(s, 1, key);
        std::int64_t n = 0;
        if (sqlite3_step(s) == SQLITE_ROW) n += sqlite3_column_bytes(s, 0);
        sqlite3_reset(s);
        return n;
    }
    // A text column appended as a cell shows it: a Null as blanks of the field's size.
    static void appendText(QString& to, sqlite3_stmt* s, int column, int nullBlanks)
    {
        const unsigned char* t = sqlite3_column_text(s, column);
        if (t)
            to.append(QString::fromUtf8(reinterpret_cast<const char*>(t), sqlite3_column_bytes(s, column)));
        else
            to.resize(to.size() + nullBlanks, u' ');
    }
    // The cell of a type or an invoice: a blank, then the field of the row found.
    static QString lookText(sqlite3_stmt* s, int key, int nullBlanks)
    {
        QString cell(1, u' ');
        sqlite3_bind_int(s, 1, key);
        if (sqlite3_step(s) == SQLITE_ROW) appendText(cell, s, 0, nullBlanks);
        sqlite3_reset(s);
        return cell;
    }
    // A customer's two cells: a blank and the number, a blank and the name's first 26 letters.
    std::pair<QString, QString> lookCustomer(int key)
    {
        std::pair<QString, QString> cells{QString(1, u' '), QString(1, u' ')};
        sqlite3_bind_int(cus, 1, key);
        if (sqlite3_step(cus) == SQLITE_ROW) {
            appendText(cells.first, cus, 0, 10);
            appendText(cells.second, cus, 1, 50);
            cells.second.truncate(27);
        }
        sqlite3_reset(cus);
        return cells;
    }
    // The page's cells, as the list shows them, written over the last page's.
    static constexpr int kCells = 15;
    std::array<std::array<QString, kCells>, 16> cells;
    int rowsRead = 0;   // by the last page
    // The types, customers and invoices looked up, as their cells show them, kept from one page
    // to the next while the file's data version is the one they were read under, at most 4096.
    QHash<int, QString> types, invoices;
    QHash<int, std::pair<QString, QString>> customers;   // the number's cell and the name's
    unsigned namesVersion = 0;
    bool namesKnown = false;
    void forgetNames()
    {
        customers.clear();
        types.clear();
        invoices.clear();
        namesKnown = false;
    }
    // Reads up to `rows` orders of the statement into the page's cells as the list shows them,
    // each type, customer and invoice looked up once while the file is unchanged (its data
    // version read under the page's read lock), whether any order is tagged asked once (and per
    // order only when one is), as a repaint of the list does.
    std::int64_t page(sqlite3_stmt* s, int rows)
    {
        std::int64_t n = 0;
        const bool tagged = sqlite3_step(anyTag) == SQLITE_ROW;
        sqlite3_reset(anyTag);
        static const QString blank(1, u' ');
        // The cell of a type or an invoice, looked up once while the names are kept; a blank for none.
        const auto named = [](QHash<int, QString>& known, sqlite3_stmt* look, int key, int size) {
            if (!key) return blank;
            auto it = known.constFind(key);
            if (it == known.cend()) it = known.insert(key, lookText(look, key, size));
            return *it;
        };
        rowsRead = 0;
        for (int r = 0; r < rows && sqlite3_step(s) == SQLITE_ROW; ++r) {
            ++rowsRead;
            if (r == 0) {
                unsigned version = 0;
                sqlite3_file_control(db, "main", SQLITE_FCNTL_DATA_VERSION, &version);
                if (!namesKnown || version != namesVersion || customers.size() + types.size() + invoices.size() > 4096)
                    forgetNames();
                namesVersion = version;
                namesKnown = true;
            }
            auto& row = cells[std::size_t(r)];
            for (QString& cell : row) cell.truncate(0);
            const int c = sqlite3_column_int(s, 1), t = sqlite3_column_int(s, 2), i = sqlite3_column_int(s, 5);
            appendText(row[0], s, 3, 10);
            row[0].append(QLatin1String("  "));
            row[1] = named(types, typ, t, 3);
            appendText(row[2], s, 6, 10);
            if (c) {
                auto known = customers.constFind(c);
                if (known == customers.cend()) known = customers.insert(c, lookCustomer(c));
                row[3] = known->first;
                row[4] = known->second;
            } else {
                row[3] = row[4] = blank;
            }
            row[5] = named(invoices, inv, i, 10);
            // {cell, column, the field's size}: a blank before the text
            static constexpr std::array<std::array<int, 3>, 5> spaced{
                {{6, 7, 10}, {7, 8, 20}, {9, 9, 20}, {10, 10, 14}, {11, 11, 50}}};
            for (const auto& [cell, column, size] : spaced) {
                row[std::size_t(cell)].append(u' ');
                appendText(row[std::size_t(cell)], s, column, size);
            }
            appendText(row[8], s, 4, 10);
            row[12] = QString::number(sqlite3_column_int(s, 12)).rightJustified(2);
            appendText(row[13], s, 13, 8);
            // The instructions' first fifty letters up to a line's end, else padded to fifty.
            QString& shortInst = row[14];
            shortInst.append(u' ');
            appendText(shortInst, s, 14, 0);
            const qsizetype lineEnd = shortInst.indexOf(QLatin1String("\r\n"));
            const bool cut = lineEnd >= 0 && lineEnd < 50;
            shortInst.truncate(cut ? lineEnd : 51);
            if (!cut) shortInst.resize(51, u' ');
            if (tagged) n += look(tag, sqlite3_column_int(s, 0));
            for (const QString& cellText : row) n += cellText.size();
        }
        sqlite3_reset(s);
        return n;
    }
    // The records of the list from `top` on (backwards: before it) up to the list's end row
    // `until`, counted as the list counts the page's place for its thumb (core/listplace.h): at
    // most kListPlaceWalk of them, walked in the index alone by `walk` (bound to `top` as its
    // last parameter `at`, its rows' rowids in the walk's order). Answers the records passed and
    // whether the walk saw the list's end (`until` among them, or the table ended first).
    static std::pair<int, bool> walkTo(sqlite3_stmt* walk, int at, const QByteArray& top, sqlite3_int64 until)
    {
        sqlite3_bind_text(walk, at, top.constData(), int(top.size()), SQLITE_TRANSIENT);
        int n = 0;
        bool seen = false;
        while (!seen && n < kListPlaceWalk && sqlite3_step(walk) == SQLITE_ROW) {
            ++n;
            seen = sqlite3_column_int64(walk, 0) == until;
        }
        sqlite3_reset(walk);
        return {n, seen || n < kListPlaceWalk};
    }
    std::vector<sqlite3_stmt*> owned;
};

// The page as a plain QPainter program shows it: a widget for each of the page's cells and one
// for each row's marker, made with the window (outside the timing, as the list's controls are),
// each keeping its text, colours and font and painting them in its paintEvent; a change of any
// asks for a repaint (update). At every showing each cell's text is set, each row's colours (the
// current row yellow, the others white, black text; the status cell in its status's colour when
// the user shows status colours), and the markers: the current row's "}" in Wingdings 3, the end
// row's "w" in Wingdings, a blank on the others. The offscreen window is not drawn, as the list's
// is not.
struct FloorCell : QWidget {
    using QWidget::QWidget;
    QString text;
    QColor back, fore;
    QFont font;
    void setText(const QString& t)
    {
        if (t == text) return;
        text = t;
        update();
    }
    void setColours(const QColor& b, const QColor& f)
    {
        if (b == back && f == fore) return;
        back = b;
        fore = f;
        update();
    }
    void setSymbols(const QFont& f)
    {
        if (f == font) return;
        font = f;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), back);
        p.setPen(fore);
        p.setFont(font);
        p.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter, text);
    }
};

struct FloorPage {
    static constexpr int kStatusCell = 8;   // the cell of ROSTATUS
    QWidget host;
    std::array<std::array<FloorCell*, Floor::kCells>, 16> cell{};
    std::array<FloorCell*, 16> mark{};
    FloorPage()
    {
        for (int r = 0; r < 16; ++r) {
            for (int c = 0; c < Floor::kCells; ++c) cell[size_t(r)][size_t(c)] = new FloorCell(&host);
            mark[size_t(r)] = new FloorCell(&host);
        }
    }
    static QColor statusColour(const QString& status)
    {
        static const QHash<QString, QColor> colours{{QStringLiteral("Open"), QColor(0, 255, 0)},
                                                    {QStringLiteral("Pending"), QColor(255, 255, 0)},
                                                    {QStringLiteral("Closed"), QColor(192, 192, 192)},
                                                    {QStringLiteral("On Order"), QColor(0, 255, 255)}};
        return colours.value(status, Qt::white);
    }
    // The page of `rows` orders from `texts`, the current row, the end row (-1: none).
    void show(const std::array<std::array<QString, Floor::kCells>, 16>& texts, int rows, int current, int end,
              bool statusColours)
    {
        static const QString blank(1, u' ');
        static const QFont symbols3(QStringLiteral("Wingdings 3"), 12), symbols(QStringLiteral("Wingdings"), 12);
        const QColor white(255, 255, 255), yellow(255, 255, 0), black(0, 0, 0);
        for (int r = 0; r < 16; ++r) {
            const bool shown = r < rows;
            const QColor& back = r == current ? yellow : white;
            for (int c = 0; c < Floor::kCells; ++c) {
                FloorCell* l = cell[size_t(r)][size_t(c)];
                l->setText(shown ? texts[size_t(r)][size_t(c)] : blank);
                const bool status = c == kStatusCell && shown && statusColours;
                l->setColours(status ? statusColour(texts[size_t(r)][size_t(c)].trimmed()) : back, black);
            }
            FloorCell* m = mark[size_t(r)];
            m->setColours(back, black);
            if (r == current) {
                m->setSymbols(symbols3);
                m->setText(QStringLiteral("}"));
            } else if (r == end) {
                m->setSymbols(symbols);
                m->setText(QStringLiteral("w"));
            } else {
                m->setText(blank);
            }
        }
    }
};

const char* const kColumns =
    "SELECT RGTROTAG, CUSTAG, ROTTAG, RGTRONO, ROSTATUS, RGTROINVTAG, FDATE, UNITNO, CUSPONO, CONTACT, MAKE, WRITTENBY,"
    " CONO, JOBNO, INSTRUCTIONS FROM RGTROLIST ";
const char* const kPageFrom = "WHERE RGTRONO COLLATE NOCASE >= ? ORDER BY RGTRONO COLLATE NOCASE";

// The window built, its controls made, not loaded yet.
std::unique_ptr<frmRGTRO01> newList()
{
    auto list = std::make_unique<frmRGTRO01>();
    list->strDATAPATH = site();
    list->strUSERPATH = user();
    list->strUSERNAME = QStringLiteral("BENCH");
    list->lngDBTAG = 1;
    return list;
}

std::unique_ptr<frmRGTRO01> openList()
{
    auto list = newList();
    list->load();
    return list;
}

QPushButton* button(frmRGTRO01& list, const char* name)
{
    return list.findChild<QPushButton*>(QString::fromLatin1(name));
}

// A click and the calls it posted, as the event loop would deliver them before the next key
// (painting is left out: the offscreen window is not drawn). The button is found before the
// timing: a search of the window's children by name is the benchmark's, not the user's.
void press(frmRGTRO01& list, QPushButton* b)
{
    b->click();
    QCoreApplication::sendPostedEvents(&list, QEvent::MetaCall);
}

void press(frmRGTRO01& list, const char* name) { press(list, button(list, name)); }

// The order a list opens on is the one the user's last list was left on (its unload remembers it):
// each Open of the benchmarks starts on the last order, whatever the other benchmarks left.
std::int32_t startTag()
{
    return kOrders;
}

void startOnLastOrder()
{
    auto ws = rt::db::Workspace::create(QStringLiteral("wksBENCHSTART"));
    auto settings = ws.openDatabase(user() + QStringLiteral("/CVLUSER.mdb")).openRecordset(QStringLiteral("RGTSETTINGS"));
    cvlSaveRGTSetting(settings, 1, QStringLiteral("LASTACTIVEROTAG"), Value::longValue(startTag()));
    ws.close();
}

// The load of a built window: its controls are made outside the timing, as the floor's are none.
void BM_Open(benchmark::State& state)
{
    startOnLastOrder();
    for (auto _ : state) {
        state.PauseTiming();
        auto list = newList();
        state.ResumeTiming();
        list->load();
        benchmark::DoNotOptimize(list.get());
        state.PauseTiming();
        list->unload();
        list.reset();
        state.ResumeTiming();
    }
}

// What the list does as it opens, on connections kept from one Open to the next with their parsed
// schemas and prepared statements, as the engine keeps a closed file's session idle for the next
// open of it: each file checked to be the one it was (its name's device and inode), marked in use
// and checked to be of the same schema (its cookie), the two settings read, the first and the last order found, the order
// the last list was left on sought by its tag (else the last three numbers), the page from it, the
// page's place counted for the thumb as the list counts it (the index walked on from the top as far
// as the list counts, rows unread; when that reached the last order the orders are counted for the
// rest, else the index is walked back too and counted when that did not reach the first), then the window registered (the counter advanced and the window's row added, committed).
// The window's row is removed outside the timing, as the list's unload is.
void BM_OpenFloor(benchmark::State& state)
{
    Floor f;
    // Each file checked and marked in use while the window is open, and let go as the window unloads.
    rtbench::KeptFiles kept;
    kept.add(f.db, "main", floorPath());
    kept.add(f.user, "main", userFloorPath());
    sqlite3_stmt* setting[2] = {f.prepare(f.user, "SELECT USESTATUSCOLORS FROM RGTSETTINGS WHERE DBTAG = 1"),
                                f.prepare(f.user, "SELECT LASTACTIVEROTAG FROM RGTSETTINGS WHERE DBTAG = 1")};
    sqlite3_stmt* first = f.prepare(f.db, "SELECT rowid FROM RGTROLIST ORDER BY RGTRONO COLLATE NOCASE LIMIT 1");
    sqlite3_stmt* byTag = f.prepare(f.db, "SELECT RGTRONO FROM RGTROLIST WHERE RGTROTAG = ?");
    sqlite3_stmt* last = f.prepare(f.db, "SELECT RGTRONO FROM RGTROLIST ORDER BY RGTRONO COLLATE NOCASE DESC LIMIT 3");
    sqlite3_stmt* pageOf = f.prepare(f.db, QByteArray(kColumns) + kPageFrom);
    sqlite3_stmt* before = f.prepare(f.db,
                                     "SELECT rowid FROM RGTROLIST WHERE RGTRONO COLLATE NOCASE < ?"
                                     " ORDER BY RGTRONO COLLATE NOCASE DESC");
    sqlite3_stmt* after = f.prepare(f.db,
                                    "SELECT rowid FROM RGTROLIST WHERE RGTRONO COLLATE NOCASE > ?"
                                    " ORDER BY RGTRONO COLLATE NOCASE");
    sqlite3_stmt* lastRow = f.prepare(f.db, "SELECT rowid FROM RGTROLIST ORDER BY RGTRONO COLLATE NOCASE DESC LIMIT 1");
    sqlite3_stmt* orders = f.prepare(f.db, "SELECT count(*) FROM RGTROLIST");
    sqlite3_stmt* counter = f.prepare(f.user, "SELECT rowid, WINTAG FROM WINTAG LIMIT 1");
    sqlite3_stmt* advance = f.prepare(f.user, "UPDATE WINTAG SET WINTAG = ? WHERE rowid = ?");
    sqlite3_stmt* add = f.prepare(f.user, "INSERT INTO WINLIST(WINTAG, WINACTION, HOTTAG) VALUES(?, 0, 0)");
    const auto scalar = [](sqlite3_stmt* s) {
        const std::int64_t v = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int64(s, 0) : 0;
        sqlite3_reset(s);
        return v;
    };
    exec(f.user, QByteArray("UPDATE RGTSETTINGS SET LASTACTIVEROTAG = " + QByteArray::number(startTag())).constData());
    auto shownPage = std::make_unique<FloorPage>();
    for (auto _ : state) {
        std::int64_t n = kept.take();
        f.forgetNames();   // each Open is a window of its own, its cells new
        f.cells = {};
        const bool statusColours = scalar(setting[0]) == 1;
        const std::int64_t startOn = scalar(setting[1]);
        const std::int64_t firstRow = scalar(first), lastOne = scalar(lastRow);
        QByteArray top;
        sqlite3_bind_int64(byTag, 1, startOn);
        if (startOn != 0 && sqlite3_step(byTag) == SQLITE_ROW) {
            top = QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(byTag, 0)));
        } else {
            while (sqlite3_step(last) == SQLITE_ROW)
                top = QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(last, 0)));
            sqlite3_reset(last);
        }
        sqlite3_reset(byTag);
        sqlite3_bind_text(pageOf, 1, top.constData(), int(top.size()), SQLITE_TRANSIENT);
        n += f.page(pageOf, 16);
        // The page shown: its orders, the first of them current, the end row after the last
        // order when the page holds it.
        shownPage->show(f.cells, f.rowsRead, 0, f.rowsRead < 16 ? f.rowsRead : -1, statusColours);
        // On from the top first; when that reaches the last order, the orders before the top
        // are the table's count less those, and the index is not walked back.
        const auto on = Floor::walkTo(after, 1, top, lastOne);
        if (on.second) {
            n += on.first + scalar(orders);
        } else {
            const auto back = Floor::walkTo(before, 1, top, firstRow);
            n += back.first + on.first + (back.second ? 0 : scalar(orders));
        }
        exec(f.user, "BEGIN IMMEDIATE");
        const bool counted = sqlite3_step(counter) == SQLITE_ROW;
        const std::int64_t counterRow = counted ? sqlite3_column_int64(counter, 0) : 0;
        const int winTag = counted ? sqlite3_column_int(counter, 1) : 1;
        sqlite3_reset(counter);
        if (!counted) exec(f.user, "INSERT INTO WINTAG(WINTAG) VALUES(1)");
        sqlite3_bind_int(advance, 1, winTag + 1);
        sqlite3_bind_int64(advance, 2, counted ? counterRow : sqlite3_last_insert_rowid(f.user));
        sqlite3_step(advance);
        sqlite3_reset(advance);
        sqlite3_bind_int(add, 1, winTag);
        sqlite3_step(add);
        sqlite3_reset(add);
        exec(f.user, "COMMIT");
        benchmark::DoNotOptimize(n);
        state.PauseTiming();
        exec(f.user, "DELETE FROM WINLIST");
        shownPage = std::make_unique<FloorPage>();   // the next Open's window is new
        kept.release();
        state.ResumeTiming();
    }
}

void BM_PageDown(benchmark::State& state)
{
    auto list = openList();
    press(*list, "cmdQVBHOME");
    QPushButton* pageDown = button(*list, "cmdQVBPGDN");
    for (auto _ : state) press(*list, pageDown);
    list->unload();
}

// Page Down: fifteen orders walked on from the top (their numbers only) and the page read from
// there.
void BM_PageDownFloor(benchmark::State& state)
{
    Floor f;
    sqlite3_stmt* walk = f.prepare(
        f.db, "SELECT RGTRONO FROM RGTROLIST WHERE RGTRONO COLLATE NOCASE > ? ORDER BY RGTRONO COLLATE NOCASE"
              " LIMIT 15");
    sqlite3_stmt* pageOf = f.prepare(f.db, QByteArray(kColumns) + kPageFrom);
    QByteArray top = roNo(0).toUtf8();
    for (auto _ : state) {
        sqlite3_bind_text(walk, 1, top.constData(), int(top.size()), SQLITE_TRANSIENT);
        while (sqlite3_step(walk) == SQLITE_ROW)
            top = QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(walk, 0)));
        sqlite3_reset(walk);
        sqlite3_bind_text(pageOf, 1, top.constData(), int(top.size()), SQLITE_TRANSIENT);
        benchmark::DoNotOptimize(f.page(pageOf, 16));
    }
}

void BM_StatusFilter(benchmark::State& state)
{
    auto list = openList();
    press(*list, "cmdQVBHOME");
    press(*list, "cmdQVBDNARROW");   // a "Pending" order
    QPushButton* filter = button(*list, "cmdFilterbyROStatus");
    QPushButton* off = button(*list, "cmdFilterOFF");
    for (auto _ : state) {
        press(*list, filter);
        state.PauseTiming();
        press(*list, off);
        state.ResumeTiming();
    }
    list->unload();
}

// The filter on the current order's status: the order read, the first and the last order of the
// status found in the filter index, the page read from the current order in that index, and the
// page's place counted for the thumb as the list counts it: the current order is the status's
// first, so the index is walked on from it (rows unread) as far as the list counts or to the last.
void BM_StatusFilterFloor(benchmark::State& state)
{
    Floor f;
    sqlite3_stmt* current = f.prepare(f.db, "SELECT RGTRONO, ROSTATUS FROM RGTROLIST WHERE rowid = 2");
    sqlite3_stmt* first = f.prepare(f.db, "SELECT rowid FROM RGTROLIST WHERE ROSTATUS COLLATE NOCASE = ?"
                                          " ORDER BY ROSTATUS COLLATE NOCASE, RGTRONO COLLATE NOCASE LIMIT 1");
    sqlite3_stmt* last = f.prepare(f.db, "SELECT rowid FROM RGTROLIST WHERE ROSTATUS COLLATE NOCASE = ?"
                                         " ORDER BY ROSTATUS COLLATE NOCASE DESC, RGTRONO COLLATE NOCASE DESC LIMIT 1");
    sqlite3_stmt* pageOf = f.prepare(f.db, QByteArray(kColumns) +
                                               "WHERE ROSTATUS COLLATE NOCASE = ?1 AND RGTRONO COLLATE NOCASE >= ?2"
                                               " ORDER BY ROSTATUS COLLATE NOCASE, RGTRONO COLLATE NOCASE");
    sqlite3_stmt* after = f.prepare(
        f.db,
        "SELECT rowid FROM RGTROLIST WHERE ROSTATUS COLLATE NOCASE = ?1"
        " AND RGTRONO COLLATE NOCASE > ?2 ORDER BY ROSTATUS COLLATE NOCASE, RGTRONO COLLATE NOCASE");
    for (auto _ : state) {
        std::int64_t n = 0;
        sqlite3_step(current);
        const QByteArray rono(reinterpret_cast<const char*>(sqlite3_column_text(current, 0)));
        const QByteArray status(reinterpret_cast<const char*>(sqlite3_column_text(current, 1)));
        sqlite3_reset(current);
        std::int64_t lastRow = 0;
        for (sqlite3_stmt* s : {first, last}) {
            sqlite3_bind_text(s, 1, status.constData(), int(status.size()), SQLITE_TRANSIENT);
            if (sqlite3_step(s) == SQLITE_ROW) n += lastRow = sqlite3_column_int64(s, 0);
            sqlite3_reset(s);
        }
        sqlite3_bind_text(pageOf, 1, status.constData(), int(status.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(pageOf, 2, rono.constData(), int(rono.size()), SQLITE_TRANSIENT);
        n += f.page(pageOf, 16);
        sqlite3_bind_text(after, 1, status.constData(), int(status.size()), SQLITE_TRANSIENT);
        n += Floor::walkTo(after, 2, rono, lastRow).first;
        benchmark::DoNotOptimize(n);
    }
}

BENCHMARK(BM_Open)->Repetitions(rtbench::repetitions(5))->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OpenFloor)->Repetitions(rtbench::repetitions(5))->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PageDown)->Repetitions(rtbench::repetitions(5))->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PageDownFloor)->Repetitions(rtbench::repetitions(5))->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StatusFilter)->Repetitions(rtbench::repetitions(5))->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StatusFilterFloor)->Repetitions(rtbench::repetitions(5))->Unit(benchmark::kMillisecond)->UseRealTime();

}   // namespace

int main(int argc, char** argv)
{
    rtbench::InstalledDesk desk;
    return rtbench::runBenchmarks(argc, argv, [] {
        buildSite();
        buildFloor();
    });
}
