// Usage entry on a large usage table, beside its floor: the same reads and writes done directly on
// SQLite with prepared statements, on a table of the same rows and indexes.
//
// - Browse/N: the usage window's list on N site lines (10,000 and 1,000,000): opened at its end,
//   End, Home, ten Page Downs (each page drawn: sixteen lines with their rate-code names), then one
//   line added and written with Update (its usage item number drawn, the equipment's assignment and
//   the defaults row written). Floor: the same moves as cursors in ETTAG order (the last three
//   lines, the last and the first line; a Page Down starts the page at the last line drawn, as the
//   model does), every page drawn as sixteen lines with its rate-code name and the current line's
//   equipment, category and subcategory, then the counter advanced, the line inserted, the
//   equipment updated and the defaults row written, each committed on its own as the engine
//   commits them.
//
// Every benchmark runs 5 repetitions; the counters give the process's peak memory before and
// after. The sites and the floors are built once into $RIGTALLY_BENCH_DIR/usageentry
// (default /dev/shm/rigtally-bench-usageentry, else the temp folder) and reused. Each size's
// tables and the floor's connection are opened at its first repetition and kept to the end.

#include "benchside.h"
#include "benchfloor.h"
#include "benchreps.h"
#include "benchsite.h"
#include "core/qvdate.h"
#include "core/qvformat.h"
#include "equipment/usagemodel.h"
#include "floortables.h"
#include "platform/db/engine.h"
#include "platform/schema/builder.h"
#include "benchdesk.h"
#include "platform/ui/seams.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>

using rt::db::Value;
using rt::equipment::UsageModel;
using rt::equipment::UsageTables;
using rtbench::Desk;
using rtbench::maxRssMb;

namespace {

const QString kJob = QStringLiteral("  100");

QString benchDir()
{
    const QString d = rtbench::benchFolder(QStringLiteral("usageentry"));
    QDir().mkpath(d);
    return d;
}
QString siteDir(int lines) { return benchDir() + QStringLiteral("/site%1").arg(lines); }
QString siteDb(int lines, const char* name)
{
    return siteDir(lines) + QStringLiteral("/%1.mdb").arg(QLatin1String(name));
}
QString floorPath(int lines) { return benchDir() + QStringLiteral("/floor%1.sqlite").arg(lines); }

void addRow(rt::db::Recordset& rs, const QList<QPair<const char*, Value>>& fields)
{
    rs.addNew();
    for (const auto& [name, value] : fields) rs[QString::fromLatin1(name)].setValue(value);
    rs.update();
}

// Whether an earlier run built the site of `lines` lines (the runs add lines to it, so its last
// line's tag is looked for, not their count).
bool siteReady(int lines)
{
    bool ready = false;
    auto ws = rt::db::Workspace::create(QStringLiteral("wksCHECK"));
    try {
        auto u = ws.openDatabase(siteDb(lines, "CVLRGT")).openRecordset(QStringLiteral("ETLIST"));
        u.setIndex(QStringLiteral("ETTAG"));
        u.seek(QStringLiteral("="), {Value::longValue(lines)});
        ready = !u.noMatch();
    } catch (const rt::db::Error&) {
    }
    ws.close();
    return ready;
}

// A job site of `lines` usage lines of 100 pieces of equipment, one company and job, one period,
// built once (rtbench::siteBuilt, createSite: under the site's lock held alone).
void buildSite(int lines)
{
    if (rtbench::siteBuilt(siteDir(lines), [lines] { return siteReady(lines); })) return;
    rtbench::createSite(siteDir(lines), {"CVLRGT", "MAIN"});
    auto ws = rt::db::Workspace::create(QStringLiteral("wksBUILD"));
    auto rgt = ws.openDatabase(siteDb(lines, "CVLRGT"));
    auto main = ws.openDatabase(siteDb(lines, "MAIN"));
    ws.beginTrans();
    auto colist = main.openRecordset(QStringLiteral("COLIST"));
    addRow(colist, {{"CONO", Value::integer(1)}, {"CONAME", QStringLiteral("Acme")}});
    auto joblist = main.openRecordset(QStringLiteral("JOBLIST"));
    addRow(joblist,
           {{"CONO", Value::integer(1)}, {"JOBNO", kJob}, {"JOBNAME", QStringLiteral("Dam")}, {"UPDEMPCC", Value(true)}});
    auto pelist = main.openRecordset(QStringLiteral("PELIST"));
    addRow(pelist, {{"PETAG", Value::integer(1)},
                    {"FEDATE", QStringLiteral("01/07/2024")},
                    {"LDATE", QStringLiteral("20240107")},
                    {"TDATE", QStringLiteral("Week ending January 7th")}});
    auto equipment = rgt.openRecordset(QStringLiteral("EQUIPMENT"));
    for (int e = 1; e <= 100; ++e)
        addRow(equipment, {{"EQTAG", Value::longValue(e)},
                           {"EQNO", QStringLiteral("EQ-%1").arg(e)},
                           {"RNAME", QStringLiteral("Item %1").arg(e)},
                           {"CONO", Value::integer(1)},
                           {"JOBNO", kJob},
                           {"CATTAG", Value::integer(1)},
                           {"SCTAG", Value::integer(1)},
                           {"RATECODE", QStringLiteral("A")}});
    auto catcodes = rgt.openRecordset(QStringLiteral("CATCODES"));
    addRow(catcodes, {{"CATTAG", Value::integer(1)},
                      {"CONO", Value::integer(1)},
                      {"JOBNO", kJob},
                      {"CATCODE", QStringLiteral("    EX")},
                      {"CATNAME", QStringLiteral("Excavators")}});
    auto subcats = rgt.openRecordset(QStringLiteral("SUBCATS"));
    addRow(subcats, {{"SCTAG", Value::integer(1)},
                     {"CATTAG", Value::integer(1)},
                     {"SUBCAT", QStringLiteral("    10")},
                     {"SCNAME", QStringLiteral("Small")}});
    auto ratecodes = rgt.openRecordset(QStringLiteral("RATECODES"));
    addRow(ratecodes,
           {{"CONO", Value::integer(1)}, {"RATECODE", QStringLiteral("A")}, {"RCNAME", QStringLiteral("Standard")}});
    auto tags = rgt.openRecordset(QStringLiteral("RGTTAGS"));
    addRow(tags, {{"ETTAG", Value::longValue(lines + 1)}});
    auto u = rgt.openRecordset(QStringLiteral("ETLIST"));
    for (int i = 1; i <= lines; ++i) {
        addRow(u, {{"ETTAG", Value::longValue(i)},
                   {"EQTAG", Value::longValue(1 + i % 100)},
                   {"CONO", Value::integer(1)},
                   {"JOBNO", kJob},
                   {"CREW", Value::integer(i % 50)},
                   {"COSTCODEA", QStringLiteral("    10")},
                   {"CATCODE", QStringLiteral("EX")},
                   {"CATTAG", Value::integer(1)},
                   {"SUBCAT", QStringLiteral("10")},
                   {"SCTAG", Value::integer(1)},
                   {"RATECODE", QStringLiteral("A")},
                   {"ET", Value::single(8)},
                   {"FDATE", QStringLiteral("01/05/2024")},
                   {"LDATE", QStringLiteral("20240105")},
                   {"PETAG", Value::integer(1)},
                   {"DLOTAG", Value::longValue(0)}});
        if (i % 50000 == 0) {
            ws.commitTrans();
            ws.beginTrans();
        }
    }
    ws.commitTrans(true);
    ws.close();
}

// ------------------------------------------------------------------ the floor

// Plain copies of the site's two files (bench/floortables.h: every field, row and index of the
// tables the window reads, text keys in NOCASE), with the usage lines' count kept as the engine
// keeps a table's count. Copied once from the site as it then stands.
QString floorFile(int lines, const char* name)
{
    return benchDir() + QStringLiteral("/fairfloor%1-%2.sqlite").arg(lines).arg(QLatin1String(name));
}

void buildFloor(int lines)
{
    buildSite(lines);
    // made once (rtbench::makeOnce: under the site's lock held alone)
    rtbench::makeOnce(siteDir(lines), {floorFile(lines, "rgt"), floorFile(lines, "main")}, [lines] {
        rtbench::copyAsPlainTables(siteDb(lines, "MAIN"), floorFile(lines, "main"),
                                   {QStringLiteral("COLIST"), QStringLiteral("JOBLIST"), QStringLiteral("PELIST")});
        // the usage file counts as made once its count is in it
        rtbench::copyAsPlainTables(siteDb(lines, "CVLRGT"), floorFile(lines, "rgt") + QStringLiteral(".part"),
                                   {QStringLiteral("ETLIST"), QStringLiteral("EQUIPMENT"), QStringLiteral("CATCODES"),
                                    QStringLiteral("SUBCATS"), QStringLiteral("RATECODES"),
                                    QStringLiteral("ETDEFAULTS"), QStringLiteral("RGTTAGS")});
        sqlite3* db = nullptr;
        sqlite3_open((floorFile(lines, "rgt") + QStringLiteral(".part")).toUtf8().constData(), &db);
        rtbench::exec(db,
                      "CREATE TABLE floor_tallies(name TEXT PRIMARY KEY, nrows INTEGER);"
                      "INSERT INTO floor_tallies SELECT 'ETLIST', count(*) FROM ETLIST");
        sqlite3_close(db);
        QFile::rename(floorFile(lines, "rgt") + QStringLiteral(".part"), floorFile(lines, "rgt"));
    });
}

// The window's work done directly on SQLite, read for read and write for write as the model does
// it (the look-ups of every page and check, the page's place counted where the model counts it,
// each cell formatted as the grid shows it), each command's reads in one read transaction as
// the model reads them in one batch.
class Floor {
public:
    static constexpr int kRows = UsageModel::kRows;
    using Row = UsageModel::GridRow;

    explicit Floor(sqlite3* db) : db_(db) {}

    void run()
    {
        // the window opens: the weekdays of the latest period, the list from its end
        reads([&] { peLast_.step(), peLast_.reset(); });
        reads([&] {
            first_ = tagOf(first_q_);
            if (!last_q_.step()) return;
            last_ = last_q_.integer(0);
            lastCono_ = last_q_.integer(1);
            lastJob_ = text(last_q_, 2, 8);
            lastCrew_ = last_q_.integer(3);
            lastDate_ = text(last_q_, 4, 10);
            lastPe_ = last_q_.integer(5);
            last_q_.reset();
            top_ = walk(last_, true, 2);
            draw(top_, 2);
            count();
            names();
        });
        reads([&] { draw(top_ = last_, 0); });    // End
        reads([&] { draw(top_ = first_, 0); });   // Home
        for (int i = 0; i < 10; ++i)              // Page Down: the last line drawn on top
            reads([&] { draw(top_ = drawn_[kRows - 1], 0); });
        // Add (the page moves up a line), the tag typed and checked, the date typed and checked
        reads([&] {
            step(top_);
            step(drawn_[0]);
            job(lastCono_, lastJob_);
        });
        reads([&] {
            equipment(1);
            cono_ = eqCono_;
            company(cono_);
            job(cono_, eqJob_);
            category(eqCat_);
            subcategory(eqSub_);
            period(lastPe_);
            rateName(cono_, eqRate_);
        });
        reads([&] {
            const QDate typed = qvDateFromText(qvFormatDate(QStringLiteral("01/05/2024"), 0, 0));
            for (int d = 0; d < 7; ++d) {
                peByDate_.bindText(1, typed.addDays(d).toString(QStringLiteral("yyyyMMdd")));
                const bool found = peByDate_.step();
                peByDate_.reset();
                if (found) break;
            }
        });
        // Update: the boxes checked again, the number drawn, the line with the equipment and
        // defaults rows written together, the page drawn again after the new line
        reads([&] {
            job(cono_, eqJob_);
            equipment(1);
            company(cono_);
        });
        // Deferred, as the engine begins: only the file written takes its write lock, so the commit
        // is one file's, not a commit over both attached files with its recovery record.
        rtbench::exec(db_, "BEGIN");
        tag_q_.step();
        const int next = tag_q_.integer(0);
        tag_q_.reset();
        tagSet_.bindInt(1, next + 1);
        tagSet_.step(), tagSet_.reset();
        rtbench::exec(db_, "COMMIT");
        write(next);
        reads([&] {
            first_ = tagOf(first_q_);
            last_ = tagOf(last_q_);
            top_ = last_;   // the new line on top, the end row below it
            step(top_, true);
            draw(top_, -1);
            count();
        });
    }

private:
    // a prepared statement of the floor's connection
    struct Q : rtbench::Stmt {
        Q(sqlite3* db, const char* sql) : Stmt(db, sql)
        {
            if (!s) std::fprintf(stderr, "floor: %s: %s\n", sqlite3_errmsg(db), sql), std::abort();
        }
        int integer(int i) const { return sqlite3_column_int(s, i); }
        void bindInt(int i, int v) { sqlite3_bind_int(s, i, v); }
        void bindText(int i, const QString& v) { rtbench::bindText(s, i, v); }
    };
    // A text field as the window reads it: a Null as blanks of the field's size.
    static QString text(const Q& q, int i, int size)
    {
        const char* t = q.text(i);
        return t ? QString::fromUtf8(t) : QString(size, QLatin1Char(' '));
    }
    static QString hashes(int n) { return n == 0 ? QString() : QString::number(n); }

    void reads(const std::function<void()>& work)
    {
        rtbench::exec(db_, "BEGIN");
        work();
        rtbench::exec(db_, "COMMIT");
    }
    int tagOf(Q& q)
    {
        const int tag = q.step() ? q.integer(0) : 0;
        q.reset();
        return tag;
    }
    // Up to `most` lines from `from` (back when `backwards`); the line reached.
    int walk(int from, bool backwards, int most)
    {
        Q& q = backwards ? before_ : after_;
        q.bindInt(1, from);
        q.bindInt(2, most);
        int at = from;
        while (q.step()) at = q.integer(0);
        q.reset();
        return at;
    }
    int step(int from, bool backwards = false) { return walk(from, backwards, 1); }

    // A page from `top`: sixteen rows of cells, the rate-code names sought once per page, the
    // details of the line on `detailsRow` with its equipment, category and subcategory.
    void draw(int top, int detailsRow)
    {
        rateNames_.clear();
        page_.bindInt(1, top);
        int r = 0;
        for (; r < kRows && page_.step(); ++r) {
            Row& row = rows_[std::size_t(r)];
            const int cono = page_.integer(2);
            row[rt::equipment::colEQTAG] = hashes(page_.integer(1));
            row[rt::equipment::colCONO] = hashes(cono);
            row[rt::equipment::colJOBNO] = text(page_, 3, 8);
            row[rt::equipment::colCREW] = hashes(page_.integer(4));
            for (int g = 0; g < 3; ++g) row[rt::equipment::colCOSTCODEA + g] = text(page_, 5 + g, 15);
            row[rt::equipment::colCATCODE] = text(page_, 8, 6);
            row[rt::equipment::colSUBCAT] = text(page_, 9, 6);
            row[rt::equipment::colRATECODE] = text(page_, 10, 1);
            row[rt::equipment::colSHIFTCODE] = text(page_, 11, 2);
            row[rt::equipment::colET] = qvFormatNonZero(Value::single(float(sqlite3_column_double(page_.s, 12))),
                                                        QStringLiteral("###.00"), false);
            row[rt::equipment::colFDATE] = text(page_, 13, 10);
            row[rt::equipment::colLINK] = QStringLiteral(" ");
            const QString key = QString::number(cono) + QLatin1Char('|') + row[rt::equipment::colRATECODE];
            auto known = rateNames_.constFind(key);
            if (known == rateNames_.cend())
                known = rateNames_.insert(key, rateName(cono, row[rt::equipment::colRATECODE]));
            row[rt::equipment::colRCNAME] = *known;
            drawn_[std::size_t(r)] = page_.integer(0);
            if (r == detailsRow) {
                details_ = QString::number(page_.integer(0));
                detailsJob_ = row[rt::equipment::colJOBNO];
                detailsEq_ = page_.integer(1);
                detailsCat_ = page_.integer(14);
                detailsSub_ = page_.integer(15);
                detailsPe_ = page_.integer(16);
            }
        }
        page_.reset();
        for (int e = r; e < kRows; ++e) {
            rows_[std::size_t(e)].fill(QStringLiteral(" "));
            drawn_[std::size_t(e)] = 0;
        }
        if (r < kRows) rows_[std::size_t(r)][rt::equipment::colCOSTCODEA] = QStringLiteral("End of List.");
        if (detailsRow < 0 || detailsRow >= r) return;
        equipment(detailsEq_);
        category(detailsCat_);
        subcategory(detailsSub_);
    }
    // The page's place among the lines, counted as the model counts it: the lines up to 128 each
    // way from the top, the far side of a long list from the kept count.
    void count()
    {
        before_.bindInt(1, top_);
        before_.bindInt(2, kListPlaceWalk);
        int back = 0;
        while (before_.step()) ++back;
        before_.reset();
        if (top_ != last_) walk(top_, false, kListPlaceWalk);
        tally_.step();
        place_ = tally_.integer(0) - back;
        tally_.reset();
    }
    void names()
    {
        company(lastCono_);
        job(lastCono_, lastJob_);
        period(lastPe_);
    }
    QString rateName(int cono, const QString& code)
    {
        rate_.bindInt(1, cono);
        rate_.bindText(2, code.toUpper());
        const QString name = rate_.step() ? text(rate_, 0, 30) : QString(10, QLatin1Char('?'));
        rate_.reset();
        return name;
    }
    void equipment(int tag)
    {
        equipment_.bindInt(1, tag);
        if (equipment_.step()) {
            eqNo_ = text(equipment_, 0, 10);
            eqName_ = text(equipment_, 1, 30);
            eqCono_ = equipment_.integer(2);
            eqJob_ = text(equipment_, 3, 8);
            eqCat_ = equipment_.integer(4);
            eqSub_ = equipment_.integer(5);
            eqRate_ = text(equipment_, 6, 1);
        }
        equipment_.reset();
    }
    void category(int tag) { named(category_, tag, catName_); }
    void subcategory(int tag) { named(subcategory_, tag, subName_); }
    void company(int cono) { named(company_, cono, coName_); }
    void period(int tag) { named(period_, tag, peName_); }
    void named(Q& q, int key, QString& name)
    {
        q.bindInt(1, key);
        name = q.step() ? text(q, 0, 30) : QString(30, QLatin1Char('?'));
        q.reset();
    }
    void job(int cono, const QString& jobNo)
    {
        job_.bindInt(1, cono);
        job_.bindText(2, jobNo);
        if (job_.step()) {
            jobName_ = text(job_, 0, 30);
            for (int g = 0; g < 3; ++g) groups_[g] = text(job_, 1 + g, 15);
        }
        job_.reset();
    }
    // The line, the equipment's assignment and the defaults row in one transaction, the kept
    // count with them.
    void write(int tag)
    {
        const QString job = qvFormatColumn(eqJob_, QStringLiteral("C"), 5, false);
        QString codes[3];
        for (int g = 0; g < 3; ++g)
            codes[g] = qvFormatColumn(QString(15, QLatin1Char(' ')), QStringLiteral("C"), 15, false);
        rtbench::exec(db_, "BEGIN");
        insert_.bindInt(1, tag);
        insert_.bindInt(2, 1);
        insert_.bindInt(3, cono_);
        insert_.bindText(4, job);
        insert_.bindInt(5, lastCrew_);
        for (int g = 0; g < 3; ++g) insert_.bindText(6 + g, codes[g]);
        insert_.bindText(9, QStringLiteral("EX"));
        insert_.bindInt(10, eqCat_);
        insert_.bindText(11, QStringLiteral("10"));
        insert_.bindInt(12, eqSub_);
        insert_.bindText(13, eqRate_);
        insert_.bindText(14, QStringLiteral("  "));
        sqlite3_bind_double(insert_.s, 15, 8);
        insert_.bindText(16, lastDate_);
        insert_.bindText(17, QStringLiteral("20240105"));
        insert_.bindInt(18, lastPe_);
        insert_.step(), insert_.reset();
        equipmentRow_.bindInt(1, 1);
        const int eqRow = equipmentRow_.step() ? equipmentRow_.integer(0) : 0;
        equipmentRow_.reset();
        equipmentSet_.bindInt(1, cono_);
        equipmentSet_.bindText(2, job);
        for (int g = 0; g < 3; ++g) equipmentSet_.bindText(3 + g, codes[g]);
        equipmentSet_.bindInt(6, eqRow);
        equipmentSet_.step(), equipmentSet_.reset();
        defaultsRow_.bindInt(1, 1);
        defaultsRow_.bindInt(2, cono_);
        defaultsRow_.bindText(3, job);
        const bool found = defaultsRow_.step();
        const int row = found ? defaultsRow_.integer(0) : 0;
        defaultsRow_.reset();
        Q& d = found ? defaultsSet_ : defaultsAdd_;
        d.bindInt(1, lastCrew_);
        for (int g = 0; g < 3; ++g) d.bindText(2 + g, codes[g]);
        d.bindText(5, QStringLiteral("EX"));
        d.bindInt(6, eqCat_);
        d.bindText(7, QStringLiteral("10"));
        d.bindInt(8, eqSub_);
        d.bindText(9, eqRate_);
        d.bindText(10, QStringLiteral("  "));
        if (found) {
            d.bindInt(11, row);
        } else {
            d.bindInt(11, 1);
            d.bindInt(12, cono_);
            d.bindText(13, job);
        }
        d.step(), d.reset();
        tallyAdd_.step(), tallyAdd_.reset();
        rtbench::exec(db_, "COMMIT");
    }

    sqlite3* db_;
    Q peLast_{db_, "SELECT FEDATE FROM main2.PELIST ORDER BY LDATE COLLATE NOCASE DESC LIMIT 1"};
    Q first_q_{db_, "SELECT ETTAG FROM ETLIST ORDER BY ETTAG LIMIT 1"};
    Q last_q_{db_, "SELECT ETTAG, CONO, JOBNO, CREW, FDATE, PETAG FROM ETLIST ORDER BY ETTAG DESC LIMIT 1"};
    Q before_{db_, "SELECT ETTAG FROM ETLIST WHERE ETTAG < ? ORDER BY ETTAG DESC LIMIT ?"};
    Q after_{db_, "SELECT ETTAG FROM ETLIST WHERE ETTAG > ? ORDER BY ETTAG LIMIT ?"};
    Q tally_{db_, "SELECT nrows FROM floor_tallies WHERE name = 'ETLIST'"};
    Q page_{db_,
            "SELECT ETTAG, EQTAG, CONO, JOBNO, CREW, COSTCODEA, COSTCODEB, COSTCODEC, CATCODE, SUBCAT, RATECODE,"
            " SHIFTCODE, ET, FDATE, CATTAG, SCTAG, PETAG FROM ETLIST WHERE ETTAG >= ? ORDER BY ETTAG LIMIT 16"};
    Q rate_{db_, "SELECT RCNAME FROM RATECODES WHERE CONO = ? AND RATECODE = ? COLLATE NOCASE"};
    Q equipment_{db_, "SELECT EQNO, RNAME, CONO, JOBNO, CATTAG, SCTAG, RATECODE FROM EQUIPMENT WHERE EQTAG = ?"};
    Q category_{db_, "SELECT CATNAME, CATCODE FROM CATCODES WHERE CATTAG = ?"};
    Q subcategory_{db_, "SELECT SCNAME, SUBCAT FROM SUBCATS WHERE SCTAG = ?"};
    Q company_{db_, "SELECT CONAME FROM main2.COLIST WHERE CONO = ?"};
    Q job_{db_,
           "SELECT JOBNAME, CCNAMEA, CCNAMEB, CCNAMEC, CCTYPEA, CCSIZEA, UPDEMPCC, UPDEMPCW, UPDEMPPC"
           " FROM main2.JOBLIST WHERE CONO = ? AND JOBNO = ? COLLATE NOCASE"};
    Q period_{db_, "SELECT TDATE FROM main2.PELIST WHERE PETAG = ?"};
    Q peByDate_{db_, "SELECT PETAG, TDATE FROM main2.PELIST WHERE LDATE = ? COLLATE NOCASE"};
    Q tag_q_{db_, "SELECT ETTAG FROM RGTTAGS"};
    Q tagSet_{db_, "UPDATE RGTTAGS SET ETTAG = ?"};
    Q insert_{db_,
              "INSERT INTO ETLIST(ETTAG, EQTAG, CONO, JOBNO, CREW, COSTCODEA, COSTCODEB, COSTCODEC, CATCODE, CATTAG,"
              " SUBCAT, SCTAG, RATECODE, SHIFTCODE, ET, FDATE, LDATE, PETAG, DLOTAG)"
              " VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)"};
    Q equipmentRow_{db_, "SELECT rowid FROM EQUIPMENT WHERE EQTAG = ?"};
    Q equipmentSet_{db_,
                    "UPDATE EQUIPMENT SET CONO = ?, JOBNO = ?, COSTCODEA = ?, COSTCODEB = ?, COSTCODEC = ?"
                    " WHERE rowid = ?"};
    Q defaultsRow_{db_, "SELECT rowid FROM ETDEFAULTS WHERE EQTAG = ? AND CONO = ? AND JOBNO = ? COLLATE NOCASE"};
    Q defaultsSet_{db_,
                   "UPDATE ETDEFAULTS SET CREW = ?, COSTCODEA = ?, COSTCODEB = ?, COSTCODEC = ?, CATCODE = ?,"
                   " CATTAG = ?, SUBCAT = ?, SCTAG = ?, RATECODE = ?, SHIFTCODE = ? WHERE rowid = ?"};
    Q defaultsAdd_{db_,
                   "INSERT INTO ETDEFAULTS(CREW, COSTCODEA, COSTCODEB, COSTCODEC, CATCODE, CATTAG, SUBCAT, SCTAG,"
                   " RATECODE, SHIFTCODE, EQTAG, CONO, JOBNO) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"};
    Q tallyAdd_{db_, "UPDATE floor_tallies SET nrows = nrows + 1 WHERE name = 'ETLIST'"};

    int first_ = 0, last_ = 0, top_ = 0, place_ = 0;
    int lastCono_ = 0, lastCrew_ = 0, lastPe_ = 0, cono_ = 0;
    QString lastJob_, lastDate_;
    std::array<Row, kRows> rows_;
    std::array<int, kRows> drawn_{};
    QHash<QString, QString> rateNames_;
    QString details_, detailsJob_;
    int detailsEq_ = 0, detailsCat_ = 0, detailsSub_ = 0, detailsPe_ = 0;
    QString eqNo_, eqName_, eqJob_, eqRate_, catName_, subName_, coName_, jobName_, peName_, groups_[3];
    int eqCono_ = 0, eqCat_ = 0, eqSub_ = 0;
};

void memoryCounters(benchmark::State& state, double before)
{
    state.counters["maxrss_before_MB"] = before;
    state.counters["maxrss_after_MB"] = maxRssMb();
}

// ------------------------------------------------------------------ the runs

// One run of the window's work, apart for callgrind (--toggle-collect=*browseOnce*).
[[gnu::noinline]] bool browseOnce(UsageTables& t, const QString& site)
{
    UsageModel m(t, site, 5, QStringLiteral("C"), true);
    m.resetToEnd();
    m.moveCursor(35);
    m.moveCursor(36);
    for (int i = 0; i < 10; ++i) m.moveCursor(34);
    m.add();
    m.setBox(rt::equipment::boxEQTAG, QStringLiteral("1"));
    m.check(rt::equipment::boxEQTAG);
    m.setBox(rt::equipment::boxET, QStringLiteral("8"));
    m.setBox(rt::equipment::boxFDATE, QStringLiteral("01/05/2024"));
    m.check(rt::equipment::boxFDATE);
    return m.update();
}

// What the runs of one size read through, opened at its first repetition and kept to the end of
// the process (closeKept), so that the program counted whole (bench/sidecount) holds one opening
// and the runs, not an opening a repetition; the timed runs are the same either way.
struct BrowseSite {
    rt::db::Workspace ws;
    rt::db::Database rgt, main;
    UsageTables t;
};
std::map<int, std::unique_ptr<BrowseSite>>& browseSites()
{
    static std::map<int, std::unique_ptr<BrowseSite>> sites;
    return sites;
}
BrowseSite& browseSite(int lines)
{
    auto& kept = browseSites()[lines];
    if (!kept) {
        buildSite(lines);
        kept = std::make_unique<BrowseSite>();
        kept->ws = rt::db::Workspace::create(QStringLiteral("wksBENCH"));
        kept->rgt = kept->ws.openDatabase(siteDb(lines, "CVLRGT"));
        kept->main = kept->ws.openDatabase(siteDb(lines, "MAIN"));
        kept->t = rt::equipment::openUsageTables(kept->rgt, kept->rgt, kept->main);
    }
    return *kept;
}

void Browse(benchmark::State& state)
{
    const int lines = int(state.range(0));
    Desk desk;
    rt::ui::setSeams(&desk);
    UsageTables& t = browseSite(lines).t;
    const double before = maxRssMb();
    const QString site = siteDir(lines);
    for (auto _ : state)
        if (!browseOnce(t, site)) state.SkipWithError("the line was not written");
    state.counters["boxes"] = desk.boxes;
    memoryCounters(state, before);
    rt::ui::setSeams(nullptr);
}

// One run of the floor, apart for callgrind (--toggle-collect=*floorOnce*).
[[gnu::noinline]] void floorOnce(Floor& floor)
{
    floor.run();
}

// The floor's connection and statements of one size, kept as the program's tables are.
struct FloorSite {
    sqlite3* db = nullptr;
    std::unique_ptr<Floor> floor;
};
std::map<int, FloorSite>& floorSites()
{
    static std::map<int, FloorSite> sites;
    return sites;
}
Floor& floorSite(int lines)
{
    FloorSite& kept = floorSites()[lines];
    if (!kept.floor) {
        buildFloor(lines);
        // The engine's settings of every file: a memory map (taken by the attached file too), a
        // rollback journal, synchronous writes, a page cache of 1 MiB.
        kept.db = rtbench::openFloorFile(floorFile(lines, "rgt"));
        rtbench::exec(kept.db, ("ATTACH '" + floorFile(lines, "main").toUtf8() + "' AS main2").constData());
        rtbench::exec(kept.db,
                      "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL; PRAGMA cache_size=-1024;"
                      "PRAGMA main2.journal_mode=DELETE; PRAGMA main2.synchronous=FULL; PRAGMA main2.cache_size=-1024");
        kept.floor = std::make_unique<Floor>(kept.db);
    }
    return *kept.floor;
}

void BrowseFloor(benchmark::State& state)
{
    Floor& floor = floorSite(int(state.range(0)));
    const double before = maxRssMb();
    for (auto _ : state) floorOnce(floor);
    memoryCounters(state, before);
}

// The kept tables and connections closed before the application goes.
void closeKept()
{
    for (auto& [lines, site] : browseSites()) site->ws.close();
    browseSites().clear();
    for (auto& [lines, site] : floorSites()) {
        site.floor.reset();
        sqlite3_close(site.db);
    }
    floorSites().clear();
}

}   // namespace

BENCHMARK(BrowseFloor)
    ->Arg(rtbench::sized(10000, 200))
    ->Arg(rtbench::sized(1000000, 400))
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(rtbench::repetitions(5))
    ->UseRealTime();
BENCHMARK(Browse)
    ->Arg(rtbench::sized(10000, 200))
    ->Arg(rtbench::sized(1000000, 400))
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(rtbench::repetitions(5))
    ->UseRealTime();

int main(int argc, char** argv)
{
    rtbench::announceSide();
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    rtbench::runSpecified(&argc, argv);
    closeKept();
    benchmark::Shutdown();
    return 0;
}
