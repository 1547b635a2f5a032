// Find Uninvoiced Items of the repair-order invoice register for a customer with 20,000 repair
// orders (half of them of the invoice's company and job and uninvoiced, tied by a first run before
// the timing; the other half open), beside the floor: the same walk done directly on SQLite with
// prepared statements on tables of the same rows, with every field of the order table, and the
// indexes the walk uses (the invoice read, the customer's orders in index order, each tested; then
// the invoice's orders and credits summed and its amount written). Every benchmark runs 5
// repetitions.
//
// The site is built once below $RIGTALLY_BENCH_DIR (default /dev/shm/rigtally-bench-roinvoice, else
// the temp folder) and reused.

#include "benchreps.h"
#include "repair/frmRGTROI01.h"
#include "platform/db/engine.h"
#include "benchdesk.h"
#include "benchfloor.h"
#include "benchmain.h"
#include "benchsite.h"

#include <QStringList>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

using rt::db::Value;

namespace {

const int kCustomerOrders = rtbench::sized(20000, 50);
const int kOtherOrders = rtbench::sized(20000, 50);
constexpr int kCustomer = 7;
const QString kJob = QStringLiteral("   100");

QString site() { return rtbench::benchDir(QStringLiteral("roinvoice")) + QStringLiteral("/site"); }
QString user() { return rtbench::benchDir(QStringLiteral("roinvoice")) + QStringLiteral("/user"); }
QString siteDb(const char* name) { return site() + QLatin1Char('/') + QLatin1String(name); }
QString floorPath() { return rtbench::benchDir(QStringLiteral("roinvoice")) + QStringLiteral("/floor.sqlite"); }

// Order i: the customer's for i < kCustomerOrders, every second one uninvoiced of company 1 and
// the job; the others belong to customers 8 to 507.
struct OrderRow {
    int custag;
    const char* status;
    double total;
};
OrderRow orderRow(int i)
{
    const bool own = i < kCustomerOrders;
    return {own ? kCustomer : 8 + i % 500, own && i % 2 == 0 ? "Uninvoiced" : "Open", 10.0 + (i % 100) * 0.25};
}

void buildSite()
{
    if (rtbench::holdsRows(siteDb("CVLRGT.mdb"), QStringLiteral("RGTROLIST"), kCustomerOrders + kOtherOrders)) return;
    rtbench::createSite(site(), {"CVLRGT", "MAIN", "CVLSYS"}, user());
    auto ws = rt::db::Workspace::create(QStringLiteral("wksBUILD"));
    auto sys = ws.openDatabase(siteDb("CVLSYS.mdb")).openRecordset(QStringLiteral("SYSSETTINGS"));
    rtbench::addRow(sys, {{"JOBNOSIZE", Value::integer(6)}, {"JOBNOTYPE", QStringLiteral("C")}});
    auto main = ws.openDatabase(siteDb("MAIN.mdb"));
    auto co = main.openRecordset(QStringLiteral("COLIST"));
    rtbench::addRow(co, {{"CONO", Value::integer(1)}, {"CONAME", QStringLiteral("Acme")}});
    auto rgt = ws.openDatabase(siteDb("CVLRGT.mdb"));
    ws.beginTrans();
    auto cus = rgt.openRecordset(QStringLiteral("CUSTOMERS"));
    for (int c = kCustomer; c < 8 + 500; ++c)
        rtbench::addRow(cus, {{"CUSTAG", Value::longValue(c)},
                              {"CUSNO", QStringLiteral("C%1").arg(c)},
                              {"Name", QStringLiteral("Customer %1").arg(c)}});
    auto inv = rgt.openRecordset(QStringLiteral("RGTROILIST"));
    rtbench::addRow(inv, {{"RGTROINVTAG", Value::longValue(1)},
                          {"INVNO", QStringLiteral("INV1")},
                          {"CONO", Value::integer(1)},
                          {"JOBNO", kJob},
                          {"CUSTAG", Value::longValue(kCustomer)}});
    auto credits = rgt.openRecordset(QStringLiteral("RGTROICREDITS"));
    for (int k = 0; k < 10; ++k)
        rtbench::addRow(credits, {{"RGTROINVTAG", Value::longValue(1)}, {"AMOUNT", Value(1.5)}});
    auto ro = rgt.openRecordset(QStringLiteral("RGTROLIST"));
    for (int i = 0; i < kCustomerOrders + kOtherOrders; ++i) {
        const OrderRow o = orderRow(i);
        rtbench::addRow(ro, {{"RGTROTAG", Value::longValue(i + 1)},
                             {"RGTRONO", QString::number(100000 + i)},
                             {"ROSTATUS", QString::fromLatin1(o.status)},
                             {"CUSTAG", Value::longValue(o.custag)},
                             {"CONO", Value::integer(1)},
                             {"JOBNO", kJob},
                             {"UNITNO", QStringLiteral("U%1").arg(i % 997)},
                             {"TOTAL", Value(o.total)},
                             {"RGTROINVTAG", Value::longValue(0)}});
    }
    ws.commitTrans(true);
    ws.close();
    rtbench::addUserSettings(user());
}

using rtbench::exec;

// The names of the order table's fields in their order, as the site's table defines them.
QStringList orderFields()
{
    auto ws = rt::db::Workspace::create(QStringLiteral("wksFIELDS"));
    const rt::db::Fields fields = ws.openDatabase(siteDb("CVLRGT.mdb")).openRecordset(QStringLiteral("RGTROLIST")).fields();
    QStringList names;
    for (int i = 0; i < fields.count(); ++i) names << fields[i].name();
    ws.close();
    return names;
}

// The floor's orders carry every field of the order table (those the site leaves empty as Null),
// so that both walks read rows of the same width; only its indexes are the two the walk uses.
void buildFloor()
{
    sqlite3* db = rtbench::openFloorToBuild(site(), floorPath(), "SELECT count(*) FROM ro WHERE INSTRUCTIONS IS NULL",
                                            kCustomerOrders + kOtherOrders);
    if (!db) return;
    const QByteArray columns = orderFields().join(QStringLiteral(", ")).toUtf8();
    exec(db,
         "DROP TABLE IF EXISTS ro; DROP TABLE IF EXISTS cr; DROP TABLE IF EXISTS inv;"
         "CREATE TABLE cr(id INTEGER PRIMARY KEY, invtag INTEGER, amount REAL);"
         "CREATE INDEX cr_inv ON cr(invtag);"
         "CREATE TABLE inv(id INTEGER PRIMARY KEY, invtag INTEGER, custag INTEGER, cono INTEGER, jobno TEXT,"
         " amount REAL);"
         "CREATE INDEX inv_tag ON inv(invtag);");
    exec(db, QByteArray("CREATE TABLE ro(id INTEGER PRIMARY KEY, " + columns + ")").constData());
    exec(db,
         "CREATE INDEX ro_cus ON ro(CUSTAG, UNITNO COLLATE NOCASE);"
         "CREATE INDEX ro_inv ON ro(RGTROINVTAG);"
         "INSERT INTO inv(invtag, custag, cono, jobno, amount) VALUES(1, 7, 1, '   100', 0);"
         "BEGIN");
    sqlite3_stmt* ro = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO ro(RGTROTAG, RGTRONO, ROSTATUS, CUSTAG, CONO, JOBNO, UNITNO, TOTAL, RGTROINVTAG)"
                       " VALUES(?, ?, ?, ?, 1, '   100', ?, ?, 0)",
                       -1, &ro, nullptr);
    for (int i = 0; i < kCustomerOrders + kOtherOrders; ++i) {
        const OrderRow o = orderRow(i);
        sqlite3_bind_int(ro, 1, i + 1);
        rtbench::bindText(ro, 2, QString::number(100000 + i));
        sqlite3_bind_text(ro, 3, o.status, -1, SQLITE_STATIC);
        sqlite3_bind_int(ro, 4, o.custag);
        rtbench::bindText(ro, 5, QStringLiteral("U%1").arg(i % 997));
        sqlite3_bind_double(ro, 6, o.total);
        sqlite3_step(ro);
        sqlite3_reset(ro);
    }
    sqlite3_finalize(ro);
    for (int k = 0; k < 10; ++k) exec(db, "INSERT INTO cr(invtag, amount) VALUES(1, 1.5)");
    exec(db, "COMMIT");
    sqlite3_close(db);
}

std::unique_ptr<frmRGTROI01> openRegister()
{
    auto reg = std::make_unique<frmRGTROI01>();
    reg->strDATAPATH = site();
    reg->strUSERPATH = user();
    reg->strUSERNAME = QStringLiteral("BENCH");
    reg->lngDBTAG = 1;
    reg->load();
    return reg;
}

void BM_FindUninvoiced(benchmark::State& state)
{
    auto reg = openRegister();
    reg->cmdFindUninvoiced_Click();   // ties the uninvoiced half once
    for (auto _ : state) reg->cmdFindUninvoiced_Click();
    reg->unload();
}

// The floor: the invoice's customer, company and job read, one walk of the customer's orders in
// index order (an uninvoiced order of the company and job is tied by a prepared update, as the
// first run does), then the invoice's orders and credits summed through their indexes and the
// amount written; each write committed alone, as the engine commits outside a transaction.
void BM_FindUninvoicedFloor(benchmark::State& state)
{
    sqlite3* db = rtbench::openFloor(floorPath());
    sqlite3_stmt *head = nullptr, *walk = nullptr, *tie = nullptr, *orders = nullptr, *creds = nullptr,
                 *amount = nullptr;
    sqlite3_prepare_v2(db, "SELECT custag, cono, jobno FROM inv WHERE invtag = ?", -1, &head, nullptr);
    sqlite3_prepare_v2(db,
                       "SELECT id, RGTROINVTAG, CONO, JOBNO, ROSTATUS FROM ro WHERE CUSTAG = ?"
                       " ORDER BY CUSTAG, UNITNO COLLATE NOCASE",
                       -1, &walk, nullptr);
    sqlite3_prepare_v2(db, "UPDATE ro SET RGTROINVTAG = ? WHERE id = ?", -1, &tie, nullptr);
    sqlite3_prepare_v2(db, "SELECT TOTAL FROM ro WHERE RGTROINVTAG = ?", -1, &orders, nullptr);
    sqlite3_prepare_v2(db, "SELECT amount FROM cr WHERE invtag = ?", -1, &creds, nullptr);
    sqlite3_prepare_v2(db, "UPDATE inv SET amount = ? WHERE invtag = ?", -1, &amount, nullptr);
    constexpr int kInvoice = 1;
    auto run = [&] {
        sqlite3_bind_int(head, 1, kInvoice);
        if (sqlite3_step(head) != SQLITE_ROW) std::abort();
        const int custag = sqlite3_column_int(head, 0);
        const int cono = sqlite3_column_int(head, 1);
        const std::string jobno = reinterpret_cast<const char*>(sqlite3_column_text(head, 2));
        sqlite3_reset(head);
        int count = 0;
        sqlite3_bind_int(walk, 1, custag);
        while (sqlite3_step(walk) == SQLITE_ROW) {
            const int inv = sqlite3_column_int(walk, 1);
            if (inv == kInvoice) {
                ++count;
            } else if (inv == 0 && sqlite3_column_int(walk, 2) == cono &&
                       jobno == reinterpret_cast<const char*>(sqlite3_column_text(walk, 3)) &&
                       std::strcmp(reinterpret_cast<const char*>(sqlite3_column_text(walk, 4)), "Uninvoiced") == 0) {
                sqlite3_bind_int(tie, 1, kInvoice);
                sqlite3_bind_int64(tie, 2, sqlite3_column_int64(walk, 0));
                sqlite3_step(tie);
                sqlite3_reset(tie);
                ++count;
            }
        }
        sqlite3_reset(walk);
        double sum = 0;
        sqlite3_bind_int(orders, 1, kInvoice);
        while (sqlite3_step(orders) == SQLITE_ROW) sum += sqlite3_column_double(orders, 0);
        sqlite3_reset(orders);
        sqlite3_bind_int(creds, 1, kInvoice);
        while (sqlite3_step(creds) == SQLITE_ROW) sum -= sqlite3_column_double(creds, 0);
        sqlite3_reset(creds);
        // Rounded to cents, halves to the even cent, as the amount rule writes it.
        sqlite3_bind_double(amount, 1, std::nearbyint(sum * 100) / 100);
        sqlite3_bind_int(amount, 2, kInvoice);
        sqlite3_step(amount);
        sqlite3_reset(amount);
        return count;
    };
    if (run() != kCustomerOrders / 2) std::abort();
    for (auto _ : state) benchmark::DoNotOptimize(run());
    for (sqlite3_stmt* s : {head, walk, tie, orders, creds, amount}) sqlite3_finalize(s);
    sqlite3_close(db);
}

BENCHMARK(BM_FindUninvoiced)->Repetitions(rtbench::repetitions(5))->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FindUninvoicedFloor)->Repetitions(rtbench::repetitions(5))->Unit(benchmark::kMillisecond)->UseRealTime();

}   // namespace

int main(int argc, char** argv)
{
    rtbench::InstalledDesk desk;
    return rtbench::runBenchmarks(argc, argv, [] {
        buildSite();
        buildFloor();
    });
}
