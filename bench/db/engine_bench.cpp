// Seek (alone and in a batch of reads), full scans (stored and index order, outside and inside a
// transaction), AddNew+Update and Edit+Update of 10,000 rows committed, a row added and committed
// on its own, on tables of 10,000 and 1,000,000 rows, and a committed transaction over two
// databases, each beside the same work done directly on SQLite (the floor).
// Every benchmark runs $RIGTALLY_BENCH_REPS repetitions (default 5); the summary prints medians,
// spreads and ratios.
//
// The test tables are built once into $RIGTALLY_BENCH_DIR/db (default: the system temp folder,
// "rigtally-bench-db") and reused by later runs.

#include "benchreps.h"
#include "benchside.h"
#include "platform/db/engine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <set>
#include <string>

#include <unistd.h>

using namespace rt::db;

namespace {

constexpr int kGroup = 10;   // rows per KEY1 value
const int kSmall = rtbench::sized(10000, 200);
const int kBig = rtbench::sized(1000000, 1000);   // the table the memory of a scan is measured on

QString benchDir()
{
    const QByteArray env = qgetenv("RIGTALLY_BENCH_DIR");
    QString d = env.isEmpty() ? QDir::temp().filePath(QStringLiteral("rigtally-bench-db"))
                              : QString::fromLocal8Bit(env) + QStringLiteral("/db");
    QDir().mkpath(d);
    return d;
}

// Row i of a table of n rows: KEY1 spreads the rows over the index so that index order and
// insertion order differ.
int key1(int i, int n) { return int((std::int64_t(i / kGroup) * 7919) % (n / kGroup)); }
QString key2(int i) { return QStringLiteral("k%1").arg(i % kGroup); }

QString enginePath(int n) { return QDir(benchDir()).filePath(QStringLiteral("ENGINE%1.mdb").arg(n)); }
QString floorPath(int n) { return QDir(benchDir()).filePath(QStringLiteral("floor%1.sqlite").arg(n)); }

void buildEngineTable(int n)
{
    const QString file = enginePath(n);
    if (QFileInfo::exists(file)) {
        Workspace ws = Workspace::create(QStringLiteral("wksCHECK"));
        try {
            if (ws.openDatabase(file).openRecordset(QStringLiteral("BENCH")).recordCount() == n) return;
        } catch (const Error&) {
        }
        ws.close();
        QFile::remove(file);
    }
    std::fprintf(stderr, "building %s\n", qPrintable(file));
    Workspace ws = Workspace::create(QStringLiteral("wksBUILD"));
    Database db = ws.createDatabase(file);
    TableDef td = db.createTableDef(QStringLiteral("BENCH"));
    td.fields().append(td.createField(QStringLiteral("KEY1"), FieldType::Long));
    td.fields().append(td.createField(QStringLiteral("KEY2"), FieldType::Text, 10));
    td.fields().append(td.createField(QStringLiteral("NAME"), FieldType::Text, 30));
    td.fields().append(td.createField(QStringLiteral("AMT"), FieldType::Currency));
    td.fields().append(td.createField(QStringLiteral("WHEN"), FieldType::Date));
    td.fields().append(td.createField(QStringLiteral("QTY"), FieldType::Double));
    Index ix = td.createIndex(QStringLiteral("BENCH"));
    ix.fields().append(ix.createField(QStringLiteral("KEY1")));
    ix.fields().append(ix.createField(QStringLiteral("KEY2")));
    td.indexes().append(ix);
    db.tableDefs().append(td);
    Recordset rs = db.openRecordset(QStringLiteral("BENCH"));
    ws.beginTrans();
    for (int i = 0; i < n; ++i) {
        rs.addNew();
        rs[QStringLiteral("KEY1")].setValue(key1(i, n));
        rs[QStringLiteral("KEY2")].setValue(key2(i));
        rs[QStringLiteral("NAME")].setValue(QStringLiteral("Equipment item %1").arg(i));
        rs[QStringLiteral("AMT")].setValue(Currency::fromScaled(i * 125));
        rs[QStringLiteral("WHEN")].setValue(DateTime::fromDate(QDate(2020, 1, 1)).addDays(i % 1500));
        rs[QStringLiteral("QTY")].setValue(i * 0.5);
        rs.update();
    }
    ws.commitTrans(true);
}

// ------------------------------------------------------------------ the floor

// The engine reads a file on a local disk through a memory map of up to 256 MiB (a page not in
// its cache is found without a read call); so do the floors, each file they read.
void mapAsTheEngine(sqlite3* db, const char* schema = "main")
{
    const std::string sql = std::string("PRAGMA ") + schema + ".mmap_size=268435456";
    sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
}

struct Floor {
    sqlite3* db = nullptr;
    sqlite3_stmt* seek = nullptr;
    sqlite3_stmt* first = nullptr;
    sqlite3_stmt* next = nullptr;
    sqlite3_stmt* insert = nullptr;

    explicit Floor(int n)
    {
        const QByteArray file = floorPath(n).toUtf8();
        const bool exists = QFileInfo::exists(floorPath(n));
        sqlite3_open(file.constData(), &db);
        sqlite3_busy_timeout(db, 5000);
        sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
        mapAsTheEngine(db);
        if (!exists || count() != n) build(n);
        prepare("SELECT id,k1,k2,name,amt,dt,qty FROM f WHERE k1=? AND k2=? ORDER BY k1,k2 LIMIT 1", &seek);
        prepare("SELECT id,k1,k2,name,amt,dt,qty FROM f ORDER BY k1,k2 LIMIT 1", &first);
        prepare("SELECT id,k1,k2,name,amt,dt,qty FROM f WHERE (k1,k2)>(?,?) ORDER BY k1,k2 LIMIT 1", &next);
        prepare("INSERT INTO f(k1,k2,name,amt,dt,qty) VALUES(?,?,?,?,?,?)", &insert);
    }
    ~Floor()
    {
        for (auto* s : {seek, first, next, insert}) sqlite3_finalize(s);
        sqlite3_close(db);
    }
    void prepare(const char* sql, sqlite3_stmt** s) { sqlite3_prepare_v2(db, sql, -1, s, nullptr); }
    int count()
    {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT count(*) FROM f", -1, &s, nullptr) != SQLITE_OK) return -1;
        int c = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int(s, 0) : -1;
        sqlite3_finalize(s);
        return c;
    }
    void build(int n)
    {
        std::fprintf(stderr, "building %s\n", qPrintable(floorPath(n)));
        sqlite3_exec(db,
                     "DROP TABLE IF EXISTS f;"
                     "CREATE TABLE f(id INTEGER PRIMARY KEY, k1 INTEGER, k2 TEXT COLLATE NOCASE, name TEXT,"
                     " amt INTEGER, dt INTEGER, qty REAL);"
                     "CREATE INDEX fi ON f(k1,k2);",
                     nullptr, nullptr, nullptr);
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        prepare("INSERT INTO f(k1,k2,name,amt,dt,qty) VALUES(?,?,?,?,?,?)", &insert);
        for (int i = 0; i < n; ++i) add(key1(i, n), key2(i).toUtf8(), i);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_finalize(insert);
        insert = nullptr;
    }
    void add(int k1, const QByteArray& k2, int i)
    {
        const QByteArray name = QStringLiteral("Equipment item %1").arg(i).toUtf8();
        sqlite3_bind_int(insert, 1, k1);
        sqlite3_bind_text(insert, 2, k2.constData(), int(k2.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 3, name.constData(), int(name.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int64(insert, 4, std::int64_t(i) * 125);
        sqlite3_bind_int64(insert, 5, 3786825600LL + (i % 1500) * 86400LL);
        sqlite3_bind_double(insert, 6, i * 0.5);
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    // Reads the columns the way a caller would use them (texts copied out, as the engine hands
    // them over); returns the keys for the next look-up.
    static void read(sqlite3_stmt* s, int& k1, std::string& k2, std::string& name, double& sink)
    {
        k1 = sqlite3_column_int(s, 1);
        k2.assign(reinterpret_cast<const char*>(sqlite3_column_text(s, 2)), size_t(sqlite3_column_bytes(s, 2)));
        name.assign(reinterpret_cast<const char*>(sqlite3_column_text(s, 3)), size_t(sqlite3_column_bytes(s, 3)));
        sink += double(name.size()) + double(sqlite3_column_int64(s, 4)) + double(sqlite3_column_int64(s, 5)) +
                sqlite3_column_double(s, 6);
    }
};

std::vector<std::pair<int, QString>> randomKeys(int n)
{
    std::mt19937 rng(42);
    std::uniform_int_distribution<int> pick(0, n - 1);
    std::vector<std::pair<int, QString>> keys;
    for (int i = 0; i < 4096; ++i) {
        const int r = pick(rng);
        keys.emplace_back(key1(r, n), key2(r));
    }
    return keys;
}

// Reads the first `count` fields of the current row as a caller would use them.
double readFields(const Recordset& rs, int count = 6)
{
    double sink = 0;
    const Fields& f = rs.fields();
    for (int i = 0; i < count; ++i) {
        const Value v = f.item(i).value();
        sink += v.isText() ? double(v.get<QString>()->size()) : v.toDouble();
    }
    return sink;
}

// ------------------------------------------------------------------ benchmarks

// Seeks alone, or in a batch of reads (Workspace::beginReads) as a list page or a report's
// look-ups make them: the file's read lock is then taken once every few milliseconds instead of
// at every seek. The floor's batch makes its look-ups in one read transaction.
void engineSeek(benchmark::State& state, int n, bool inBatch)
{
    buildEngineTable(n);
    Workspace ws = Workspace::create(QStringLiteral("wksBENCH"));
    Recordset rs = ws.openDatabase(enginePath(n)).openRecordset(QStringLiteral("BENCH"));
    rs.setIndex(QStringLiteral("BENCH"));
    const auto keys = randomKeys(n);
    size_t k = 0;
    double sink = 0;
    if (inBatch) ws.beginReads();
    for (auto _ : state) {
        const auto& key = keys[k++ % keys.size()];
        rs.seek(QStringLiteral("="), {key.first, key.second});
        sink += readFields(rs);
    }
    if (inBatch) ws.endReads();
    benchmark::DoNotOptimize(sink);
}
void engineSeek(benchmark::State& state, int n) { engineSeek(state, n, false); }
void engineSeekInBatch(benchmark::State& state, int n) { engineSeek(state, n, true); }

void floorSeek(benchmark::State& state, int n, bool inOneRead);
void floorSeek(benchmark::State& state, int n) { floorSeek(state, n, false); }
void floorSeekInBatch(benchmark::State& state, int n) { floorSeek(state, n, true); }

void floorSeek(benchmark::State& state, int n, bool inOneRead)
{
    Floor f(n);
    const auto keys = randomKeys(n);
    std::vector<QByteArray> k2s;
    for (const auto& key : keys) k2s.push_back(key.second.toUtf8());
    size_t k = 0;
    double sink = 0;
    int k1 = 0;
    std::string k2, name;
    if (inOneRead) sqlite3_exec(f.db, "BEGIN", nullptr, nullptr, nullptr);
    for (auto _ : state) {
        const size_t i = k++ % keys.size();
        sqlite3_bind_int(f.seek, 1, keys[i].first);
        sqlite3_bind_text(f.seek, 2, k2s[i].constData(), int(k2s[i].size()), SQLITE_TRANSIENT);
        if (sqlite3_step(f.seek) == SQLITE_ROW) Floor::read(f.seek, k1, k2, name, sink);
        sqlite3_reset(f.seek);
    }
    if (inOneRead) sqlite3_exec(f.db, "COMMIT", nullptr, nullptr, nullptr);
    benchmark::DoNotOptimize(sink);
}

// Full scans reading five fields (KEY1, KEY2, NAME, AMT, WHEN) per row, by MoveFirst and
// MoveNext, in stored or index order, outside or inside a transaction; the floor is one raw
// cursor over the same rows in the same order. Each side scans once untimed first, so that both
// are timed with their statements prepared and their page caches and heaps grown: a first scan
// on a fresh connection spends most of its time in page faults, more or less of them with what
// ran before it in the process.
enum ScanKind { Stored = 0,
                ByIndex = 1,
                StoredInTrans = 2,
                ByIndexInTrans = 3 };

void engineScan(benchmark::State& state, int n, ScanKind kind)
{
    buildEngineTable(n);
    Workspace ws = Workspace::create(QStringLiteral("wksBENCH"));
    Recordset rs = ws.openDatabase(enginePath(n)).openRecordset(QStringLiteral("BENCH"));
    if (kind == ByIndex || kind == ByIndexInTrans) rs.setIndex(QStringLiteral("BENCH"));
    const bool trans = kind >= StoredInTrans;
    double sink = 0;
    std::int64_t rows = 0;
    auto scan = [&] {
        if (trans) ws.beginTrans();
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            sink += readFields(rs, 5);
            ++rows;
        }
        if (trans) ws.commitTrans();
    };
    scan();
    rows = 0;
    for (auto _ : state) scan();
    state.SetItemsProcessed(rows);
    benchmark::DoNotOptimize(sink);
}

void floorScan(benchmark::State& state, int n, ScanKind kind)
{
    Floor f(n);
    sqlite3_stmt* s = nullptr;
    f.prepare(kind == ByIndex || kind == ByIndexInTrans
                  ? "SELECT id,k1,k2,name,amt,dt FROM f INDEXED BY fi ORDER BY k1,k2"
                  : "SELECT id,k1,k2,name,amt,dt FROM f ORDER BY id",
              &s);
    const bool trans = kind >= StoredInTrans;
    double sink = 0;
    std::int64_t rows = 0;
    std::string k2, name;
    int k1 = 0;
    auto scan = [&] {
        if (trans) sqlite3_exec(f.db, "BEGIN", nullptr, nullptr, nullptr);
        while (sqlite3_step(s) == SQLITE_ROW) {
            k1 = sqlite3_column_int(s, 1);
            k2.assign(reinterpret_cast<const char*>(sqlite3_column_text(s, 2)), size_t(sqlite3_column_bytes(s, 2)));
            name.assign(reinterpret_cast<const char*>(sqlite3_column_text(s, 3)), size_t(sqlite3_column_bytes(s, 3)));
            sink += double(k1) + double(k2.size()) + double(name.size()) + double(sqlite3_column_int64(s, 4)) +
                    double(sqlite3_column_int64(s, 5));
            ++rows;
        }
        sqlite3_reset(s);
        if (trans) sqlite3_exec(f.db, "COMMIT", nullptr, nullptr, nullptr);
    };
    scan();
    rows = 0;
    for (auto _ : state) scan();
    sqlite3_finalize(s);
    state.SetItemsProcessed(rows);
    benchmark::DoNotOptimize(sink);
}

#define RT_SCAN(kind)                                                               \
    void engineScan##kind(benchmark::State& st, int n) { engineScan(st, n, kind); } \
    void floorScan##kind(benchmark::State& st, int n) { floorScan(st, n, kind); }
RT_SCAN(Stored)
RT_SCAN(ByIndex)
RT_SCAN(StoredInTrans)
RT_SCAN(ByIndexInTrans)
#undef RT_SCAN

// Writes: 10,000 rows added (AddNew, six values, Update), or 10,000 rows changed in stored order
// (Edit, two values, Update), in one committed transaction; the floor runs prepared INSERTs or
// UPDATEs of the same rows, committed. Rows added are removed again outside the timing.
const int kWrites = rtbench::sized(10000, 100);

// The six values of the row added as number i of a table of n rows.
void setAddedRow(Recordset& rs, int i, int n)
{
    rs[QStringLiteral("KEY1")].setValue(key1(i, n));
    rs[QStringLiteral("KEY2")].setValue(QStringLiteral("n%1").arg(i));
    rs[QStringLiteral("NAME")].setValue(QStringLiteral("Equipment item %1").arg(i));
    rs[QStringLiteral("AMT")].setValue(Currency::fromScaled(std::int64_t(i) * 125));
    rs[QStringLiteral("WHEN")].setValue(DateTime::fromDate(QDate(2020, 1, 1)).addDays(i % 1500));
    rs[QStringLiteral("QTY")].setValue(i * 0.5);
}

void dropAdded(const QString& file, const char* sql, int n)
{
    sqlite3* db = nullptr;
    sqlite3_open(file.toUtf8().constData(), &db);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
    sqlite3_bind_int(s, 1, n);
    sqlite3_step(s);
    sqlite3_finalize(s);
    sqlite3_close(db);
}

void engineAdd(benchmark::State& state, int n)
{
    buildEngineTable(n);
    Workspace ws = Workspace::create(QStringLiteral("wksBENCH"));
    Recordset rs = ws.openDatabase(enginePath(n)).openRecordset(QStringLiteral("BENCH"));
    for (auto _ : state) {
        ws.beginTrans();
        for (int i = n; i < n + kWrites; ++i) {
            rs.addNew();
            setAddedRow(rs, i, n);
            rs.update();
        }
        ws.commitTrans(true);
        state.PauseTiming();
        dropAdded(enginePath(n), "DELETE FROM \"BENCH\" WHERE \"_rt_rid\">?", n);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kWrites);
}

void floorAdd(benchmark::State& state, int n)
{
    Floor f(n);
    for (auto _ : state) {
        sqlite3_exec(f.db, "BEGIN", nullptr, nullptr, nullptr);
        for (int i = n; i < n + kWrites; ++i) f.add(key1(i, n), QStringLiteral("n%1").arg(i).toUtf8(), i);
        sqlite3_exec(f.db, "COMMIT", nullptr, nullptr, nullptr);
        state.PauseTiming();
        dropAdded(floorPath(n), "DELETE FROM f WHERE id>?", n);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kWrites);
}

// A row added and committed on its own (AddNew, six values, Update outside a transaction), as
// reports write their work tables; the floor is the same prepared INSERT in autocommit. Rows
// added are removed again after the timing.
void engineAddOne(benchmark::State& state, int n)
{
    buildEngineTable(n);
    {
        Workspace ws = Workspace::create(QStringLiteral("wksBENCH"));
        Recordset rs = ws.openDatabase(enginePath(n)).openRecordset(QStringLiteral("BENCH"));
        int i = n;
        for (auto _ : state) {
            rs.addNew();
            setAddedRow(rs, i, n);
            rs.update();
            ++i;
        }
    }
    dropAdded(enginePath(n), "DELETE FROM \"BENCH\" WHERE \"_rt_rid\">?", n);
}

void floorAddOne(benchmark::State& state, int n)
{
    {
        Floor f(n);
        int i = n;
        for (auto _ : state) {
            f.add(key1(i, n), QStringLiteral("n%1").arg(i).toUtf8(), i);
            ++i;
        }
    }
    dropAdded(floorPath(n), "DELETE FROM f WHERE id>?", n);
}

void engineEdit(benchmark::State& state, int n)
{
    buildEngineTable(n);
    Workspace ws = Workspace::create(QStringLiteral("wksBENCH"));
    Recordset rs = ws.openDatabase(enginePath(n)).openRecordset(QStringLiteral("BENCH"));
    int round = 0;
    for (auto _ : state) {
        ++round;
        ws.beginTrans();
        rs.moveFirst();
        for (int i = 0; i < kWrites && !rs.eof(); ++i, rs.moveNext()) {
            rs.edit();
            rs[QStringLiteral("NAME")].setValue(QStringLiteral("Equipment item %1/%2").arg(i).arg(round));
            rs[QStringLiteral("QTY")].setValue(i * 0.25 + round);
            rs.update();
        }
        ws.commitTrans(true);
    }
    state.SetItemsProcessed(state.iterations() * kWrites);
}

// The walk of engineEdit alone, so that the edits' own share can be told from the moves'.
void engineEditWalk(benchmark::State& state, int n)
{
    buildEngineTable(n);
    Workspace ws = Workspace::create(QStringLiteral("wksBENCH"));
    Recordset rs = ws.openDatabase(enginePath(n)).openRecordset(QStringLiteral("BENCH"));
    for (auto _ : state) {
        ws.beginTrans();
        rs.moveFirst();
        for (int i = 0; i < kWrites && !rs.eof(); ++i) rs.moveNext();
        ws.commitTrans(true);
    }
    state.SetItemsProcessed(state.iterations() * kWrites);
}

// The floor walks the rows with one raw cursor, as the engine's moves do, and updates each by
// its row id; floorEditOnly leaves the walk out and only updates rows 1 to 10,000.
void floorEditRows(benchmark::State& state, int n, bool walk)
{
    Floor f(n);
    sqlite3_stmt* up = nullptr;
    sqlite3_stmt* rows = nullptr;
    f.prepare("UPDATE f SET name=?, qty=? WHERE id=?", &up);
    f.prepare("SELECT id,k1,k2,name,amt,dt,qty FROM f ORDER BY id", &rows);
    int round = 0;
    for (auto _ : state) {
        ++round;
        sqlite3_exec(f.db, "BEGIN", nullptr, nullptr, nullptr);
        for (int i = 0; i < kWrites; ++i) {
            sqlite3_int64 id = i + 1;
            if (walk) {
                if (sqlite3_step(rows) != SQLITE_ROW) break;
                id = sqlite3_column_int64(rows, 0);
            }
            const QByteArray name = QStringLiteral("Equipment item %1/%2").arg(i).arg(round).toUtf8();
            sqlite3_bind_text(up, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
            sqlite3_bind_double(up, 2, i * 0.25 + round);
            sqlite3_bind_int64(up, 3, id);
            sqlite3_step(up);
            sqlite3_reset(up);
        }
        sqlite3_reset(rows);
        sqlite3_exec(f.db, "COMMIT", nullptr, nullptr, nullptr);
    }
    sqlite3_finalize(rows);
    sqlite3_finalize(up);
    state.SetItemsProcessed(state.iterations() * kWrites);
}

void floorEdit(benchmark::State& state, int n) { floorEditRows(state, n, true); }
void floorEditOnly(benchmark::State& state, int n) { floorEditRows(state, n, false); }

// A committed transaction of one row in each of two databases of one workspace, and the same on
// raw SQLite: a connection whose main database is a file (so that the commit goes through a
// super-journal, as the engine's does) with the two files attached, full sync.
QStringList commitFiles(const char* prefix)
{
    QStringList files;
    for (const char* n : {"A", "B"})
        files << QDir(benchDir()).filePath(QStringLiteral("%1%2.mdb").arg(QLatin1String(prefix), QLatin1String(n)));
    return files;
}

void engineCommit(benchmark::State& state, int)
{
    const QStringList files = commitFiles("COMMIT");
    Workspace ws = Workspace::create(QStringLiteral("wksBENCH"));
    QList<Recordset> sets;
    for (const QString& file : files) {
        QFile::remove(file);
        Database db = ws.createDatabase(file);
        TableDef td = db.createTableDef(QStringLiteral("BENCH"));
        td.fields().append(td.createField(QStringLiteral("KEY1"), FieldType::Long));
        td.fields().append(td.createField(QStringLiteral("NAME"), FieldType::Text, 30));
        db.tableDefs().append(td);
        sets << db.openRecordset(QStringLiteral("BENCH"));
    }
    int i = 0;
    for (auto _ : state) {
        ws.beginTrans();
        for (Recordset& rs : sets) {
            rs.addNew();
            rs[QStringLiteral("KEY1")].setValue(i);
            rs[QStringLiteral("NAME")].setValue(QStringLiteral("Equipment item %1").arg(i));
            rs.update();
        }
        ws.commitTrans(true);
        ++i;
    }
}

void floorCommit(benchmark::State& state, int)
{
    const QStringList files = commitFiles("floorcommit");
    const QByteArray main = QDir(benchDir()).filePath(QStringLiteral("floorcommit-main.sqlite")).toUtf8();
    QFile::remove(QString::fromUtf8(main));
    sqlite3* db = nullptr;
    sqlite3_open(main.constData(), &db);
    for (int k = 0; k < 2; ++k) {
        QFile::remove(files[k]);
        const QByteArray sql = QStringLiteral("ATTACH '%1' AS f%2; PRAGMA f%2.synchronous=FULL;"
                                              "CREATE TABLE f%2.f(id INTEGER PRIMARY KEY, k1 INTEGER, name TEXT);")
                                   .arg(files[k])
                                   .arg(k)
                                   .toUtf8();
        sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr);
        mapAsTheEngine(db, k == 0 ? "f0" : "f1");
    }
    sqlite3_stmt* ins[2] = {nullptr, nullptr};
    sqlite3_prepare_v2(db, "INSERT INTO f0.f(k1,name) VALUES(?,?)", -1, &ins[0], nullptr);
    sqlite3_prepare_v2(db, "INSERT INTO f1.f(k1,name) VALUES(?,?)", -1, &ins[1], nullptr);
    int i = 0;
    for (auto _ : state) {
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        const QByteArray name = QStringLiteral("Equipment item %1").arg(i).toUtf8();
        for (sqlite3_stmt* s : ins) {
            sqlite3_bind_int(s, 1, i);
            sqlite3_bind_text(s, 2, name.constData(), int(name.size()), SQLITE_TRANSIENT);
            sqlite3_step(s);
            sqlite3_reset(s);
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        ++i;
    }
    for (sqlite3_stmt* s : ins) sqlite3_finalize(s);
    sqlite3_close(db);
    QFile::remove(QString::fromUtf8(main));
}

// ------------------------------------------------------------------ memory of a scan

// Resident memory of this process, now and at its peak, in kB (-1 where unknown).
struct Resident {
    long now = -1, peak = -1, anon = -1;   // kB; anon: the process's own pages, not mapped files'
};

Resident resident()
{
    Resident r;
    FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return r;
    char line[256];
    while (std::fgets(line, sizeof line, f)) {
        std::sscanf(line, "VmRSS: %ld", &r.now);
        std::sscanf(line, "VmHWM: %ld", &r.peak);
        std::sscanf(line, "RssAnon: %ld", &r.anon);
    }
    std::fclose(f);
    return r;
}

// Starts the peak of resident memory again from what is resident now.
bool resetPeak()
{
    FILE* f = std::fopen("/proc/self/clear_refs", "w");
    if (!f) return false;
    const bool ok = std::fputs("5", f) >= 0;
    return std::fclose(f) == 0 && ok;
}

// Run in a process of its own: opens the table of a million rows (the engine's recordset, or the
// floor's cursor on its first row), then scans it reading five fields per row. Prints how far the
// resident memory rose above what it was once the table was open, and how far SQLite's own heap
// rose, both in bytes.
int scanMemory(const std::string& who)
{
    const int n = kBig;
    double sink = 0;
    long base = 0;
    std::int64_t heapBase = 0;
    bool peakKnown = false;
    // A file read through a memory map counts its pages in the resident memory although they
    // are the system's page cache, shared and given back under pressure, as the floor's reads
    // fill it too: the rise of the process's own pages is sampled beside it.
    long anonBase = 0, anonPeak = 0;
    auto sample = [&](int row) {
        if (row % 10000 == 0) anonPeak = std::max(anonPeak, resident().anon);
    };
    auto start = [&] {
        const Resident r = resident();
        base = r.now;
        anonBase = anonPeak = r.anon;
        heapBase = sqlite3_memory_used();
        sqlite3_memory_highwater(1);
        peakKnown = resetPeak();
    };
    if (who == "engine") {
        Workspace ws = Workspace::create(QStringLiteral("wksBENCH"));
        Recordset rs = ws.openDatabase(enginePath(n)).openRecordset(QStringLiteral("BENCH"));
        start();
        for (int row = 0; !rs.eof(); rs.moveNext()) {
            sink += readFields(rs, 5);
            sample(++row);
        }
    } else {
        // a connection of its own, its page cache as cold as the engine's
        sqlite3* db = nullptr;
        sqlite3_open_v2(floorPath(n).toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        mapAsTheEngine(db);
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, "SELECT id,k1,k2,name,amt,dt,qty FROM f ORDER BY id", -1, &s, nullptr);
        sqlite3_step(s);
        start();
        int k1 = 0;
        std::string k2, name;
        int row = 0;
        do {
            Floor::read(s, k1, k2, name, sink);
            sample(++row);
        } while (sqlite3_step(s) == SQLITE_ROW);
        sqlite3_finalize(s);
        sqlite3_close(db);
    }
    const Resident after = resident();
    const std::int64_t heap = sqlite3_memory_highwater(0) - heapBase;
    anonPeak = std::max(anonPeak, after.anon);
    std::printf("%ld %lld %g %ld\n", peakKnown ? (after.peak - base) * 1024 : -1L, static_cast<long long>(heap), sink,
                anonBase >= 0 ? (anonPeak - anonBase) * 1024 : -1L);
    return 0;
}

// Median over 5 runs of scanMemory in fresh processes: the rises of all resident memory, of
// SQLite's heap and of the process's own resident pages, in bytes.
struct ScanRise {
    double resident = -1, heap = -1, own = -1;
};
ScanRise medianScanMemory(const char* who)
{
    char self[4096];
    const ssize_t len = readlink("/proc/self/exe", self, sizeof self - 1);
    if (len <= 0) return {};
    self[len] = 0;
    std::vector<double> rss, heap, own;
    for (int i = 0; i < 5; ++i) {
        const std::string cmd = std::string("\"") + self + "\" --scan-memory=" + who;
        FILE* p = popen(cmd.c_str(), "r");
        if (!p) continue;
        long r = -1, o = -1;
        long long h = -1;
        double sink = 0;
        if (std::fscanf(p, "%ld %lld %lg %ld", &r, &h, &sink, &o) == 4) {
            rss.push_back(double(r));
            heap.push_back(double(h));
            own.push_back(double(o));
        }
        pclose(p);
    }
    auto median = [](std::vector<double> v) {
        if (v.empty()) return -1.0;
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    return {median(rss), median(heap), median(own)};
}

// Collects each benchmark's median time per iteration and its spread (standard deviation over
// the median) across the repetitions.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const auto& r : runs) {
            if (r.run_type != Run::RT_Aggregate) continue;
            const std::string name = r.run_name.function_name;
            if (r.aggregate_name == "median") times[name] = r.GetAdjustedRealTime();
            if (r.aggregate_name == "median") cpuTimes[name] = r.GetAdjustedCPUTime();
            if (r.aggregate_name == "stddev") spread[name] = r.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    double time(const std::string& name) const
    {
        auto it = times.find(name);
        return it == times.end() ? 0.0 : it->second;
    }
    double cpu(const std::string& name) const
    {
        auto it = cpuTimes.find(name);
        return it == cpuTimes.end() ? 0.0 : it->second;
    }
    double spreadPercent(const std::string& name) const
    {
        auto it = spread.find(name);
        const double t = time(name);
        return it == spread.end() || t <= 0 ? 0.0 : 100.0 * it->second / t;
    }
    std::map<std::string, double> times, cpuTimes, spread;
};

}   // namespace

int main(int argc, char** argv)
{
    bool memory = true;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("--scan-memory=", 0) == 0) {
            // SQLite's own heap is counted only with its memory figures on, which the engine turns
            // off for itself (before SQLite starts: this process has not used it yet).
            sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 1);
            return scanMemory(arg.substr(14));
        }
        if (arg.rfind("--benchmark_filter=", 0) == 0) memory = arg.find("Memory") != std::string::npos;
    }
    rtbench::announceSide();
    const int sizes[] = {kSmall, kBig};
    struct Op {
        const char* name;
        void (*engine)(benchmark::State&, int);
        void (*floor)(benchmark::State&, int);
        double target;
    };
    const Op ops[] = {{"Seek", engineSeek, floorSeek, 1.2},
                      {"SeekInBatch", engineSeekInBatch, floorSeekInBatch, 1.2},
                      {"ScanStored", engineScanStored, floorScanStored, 1.2},
                      {"ScanIndex", engineScanByIndex, floorScanByIndex, 1.2},
                      {"ScanStoredTrans", engineScanStoredInTrans, floorScanStoredInTrans, 1.2},
                      {"ScanIndexTrans", engineScanByIndexInTrans, floorScanByIndexInTrans, 1.2},
                      {"AddNew10k", engineAdd, floorAdd, 1.2},
                      {"Edit10k", engineEdit, floorEdit, 1.2}};

    const int reps = rtbench::repetitions();
    // A scan or a run of writes is timed as a fixed number of rounds a repetition: at 10,000 rows
    // enough of them for a repetition of about 40 ms, since one round of a few milliseconds on a
    // shared virtual machine spreads by a third from one repetition to the next. Seeks are timed
    // as a fixed number of seeks, the same for engine and floor, for a repetition of 40 to 60 ms
    // at both sizes (a seek alone some 15 us, in a batch 1.5 to 2.5 us): counts of their own chosen
    // by the library differ from side to side and from run to run.
    auto setUp = [reps](benchmark::internal::Benchmark* b, int rounds) {
        b->Repetitions(reps)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
        if (rounds > 0) b->Iterations(rounds);
    };
    auto rounds = [](const std::string& name, int n) {
        if (name == "Seek") return rtbench::sized(3200, 10);
        if (name == "SeekInBatch") return rtbench::sized(n > kSmall ? 20000 : 32000, 10);
        if (n > kSmall) return 1;
        return name.rfind("Scan", 0) == 0 ? 16 : 2;
    };
    for (const auto& op : ops)
        for (int n : sizes) {
            const int r = rounds(op.name, n);
            setUp(benchmark::RegisterBenchmark((std::string(op.name) + "/engine/" + std::to_string(n)).c_str(),
                                               op.engine, n),
                  r);
            setUp(benchmark::RegisterBenchmark((std::string(op.name) + "/floor/" + std::to_string(n)).c_str(),
                                               op.floor, n),
                  r);
        }
    for (int n : sizes) {
        const int r = rounds("Edit10k", n);
        setUp(benchmark::RegisterBenchmark(("EditWalk/engine/" + std::to_string(n)).c_str(), engineEditWalk, n), r);
        setUp(benchmark::RegisterBenchmark(("Edit10kUpdateOnly/floor/" + std::to_string(n)).c_str(), floorEditOnly, n),
              r);
    }
    for (int n : sizes) {
        setUp(benchmark::RegisterBenchmark(("AddOne/engine/" + std::to_string(n)).c_str(), engineAddOne, n), 0);
        setUp(benchmark::RegisterBenchmark(("AddOne/floor/" + std::to_string(n)).c_str(), floorAddOne, n), 0);
    }
    setUp(benchmark::RegisterBenchmark("Commit2/engine", engineCommit, 0), 0);
    setUp(benchmark::RegisterBenchmark("Commit2/floor", floorCommit, 0), 0);
    // The repetitions of engine and floor run interleaved in random order, so that both meet the
    // same machine: on a shared virtual machine one CPU may run half as fast as another for
    // seconds, and a process moved between them in mid-benchmark would set one side's fast runs
    // against the other's slow ones.
    std::vector<char*> args(argv, argv + argc);
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    if (std::none_of(args.begin(), args.end(), [](const char* a) {
            return std::string(a).rfind("--benchmark_enable_random_interleaving", 0) == 0;
        }))
        args.push_back(interleave.data());
    int argCount = int(args.size());
    rtbench::initialize(&argCount, args.data());
    RatioReporter reporter;
    rtbench::runSpecified(&reporter);
    if (rtbench::side() != rtbench::Side::both) {   // one side alone: no ratios to give
        benchmark::Shutdown();
        return 0;
    }

    // Wall and CPU time side by side: the goal holds for both.
    std::printf("\n%-16s %8s %22s %22s %8s %22s %22s %8s\n", "operation", "rows", "engine wall (spread)",
                "floor wall (spread)", "ratio", "engine CPU", "floor CPU", "ratio");
    auto line = [&](const char* name, const std::string& e, const std::string& f, const char* rows, double target) {
        const double te = reporter.time(e), tf = reporter.time(f);
        const double ce = reporter.cpu(e), cf = reporter.cpu(f);
        std::printf("%-16s %8s %13.1f us (%3.0f%%) %13.1f us (%3.0f%%) %8.2f %13.1f us        %13.1f us        %8.2f",
                    name, rows, te, reporter.spreadPercent(e), tf, reporter.spreadPercent(f), tf > 0 ? te / tf : 0.0,
                    ce, cf, cf > 0 ? ce / cf : 0.0);
        if (target > 0) std::printf("  (target <= %.1f)", target);
        std::printf("\n");
    };
    for (const auto& op : ops)
        for (int n : sizes) {
            const std::string k = "/" + std::to_string(n);
            line(op.name, std::string(op.name) + "/engine" + k, std::string(op.name) + "/floor" + k,
                 std::to_string(n).c_str(), op.target);
        }
    // Edit+Update without the moves between them, against the UPDATEs alone: where the time of
    // Edit10k goes (no goal of its own; the goal is Edit10k's, walk included on both sides).
    for (int n : sizes) {
        const std::string k = "/" + std::to_string(n);
        const double te = reporter.time("Edit10k/engine" + k) - reporter.time("EditWalk/engine" + k);
        const double tf = reporter.time("Edit10kUpdateOnly/floor" + k);
        const double ce = reporter.cpu("Edit10k/engine" + k) - reporter.cpu("EditWalk/engine" + k);
        const double cf = reporter.cpu("Edit10kUpdateOnly/floor" + k);
        std::printf("%-16s %8d %13.1f us        %13.1f us        %8.2f %13.1f us        %13.1f us        %8.2f\n",
                    "EditLessWalk", n, te, tf, tf > 0 ? te / tf : 0.0, ce, cf, cf > 0 ? ce / cf : 0.0);
    }
    // A row committed on its own: what the work tables of reports pay a row (no goal of its own).
    for (int n : sizes) {
        const std::string k = "/" + std::to_string(n);
        line("AddOne", "AddOne/engine" + k, "AddOne/floor" + k, std::to_string(n).c_str(), 0);
    }
    line("Commit2", "Commit2/engine", "Commit2/floor", "1+1", 1.2);
    if (memory) {
        buildEngineTable(kBig);
        Floor{kBig};
        const auto e = medianScanMemory("engine");
        const auto f = medianScanMemory("floor");
        std::printf("%-16s %8d %13.2f MB          %13.2f MB                  (target <= 2 MB)\n", "ScanMemory", kBig,
                    e.own / 1e6, f.own / 1e6);
        std::printf("%-16s %8d %13.2f MB          %13.2f MB\n", "ScanResident", kBig, e.resident / 1e6,
                    f.resident / 1e6);
        std::printf("%-16s %8d %13.2f MB          %13.2f MB\n", "ScanSqliteHeap", kBig, e.heap / 1e6,
                    f.heap / 1e6);
    }
    benchmark::Shutdown();
    return 0;
}
