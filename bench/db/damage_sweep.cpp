// The repair against the stock sqlite3 tool, page by page: a small two-file site built by the
// engine (LOG.mdb: a log table of 300 rows of about 200 characters, one added per commit;
// STATE.mdb: a table of state changed by each of those commits), then for every page of each file
// a copy damaged one way: 64 random bytes at each 128th offset inside the page, the page's header
// (and the file's header on page 1), the whole page zeroed, the whole page random; and each file
// cut to half its length. Per case: the rows of the file's table the tool's `.dump` reads, the
// rows the repair keeps, and the rows `.dump` read that the repair lost. Prints every case where
// the repair keeps fewer (the goal: none) and a summary. (The tool's `.recover` would be the
// other yardstick, but it needs the sqlite_dbpage table, which Debian's library is built without:
// it reads no row there.)
//
// Not a timed test: run it by hand after a change to the repair.
//   build/bench/db/rt_db_damage_sweep [-v]      (-v: every case, not only those that lose rows)
// Environment: RIGTALLY_SWEEP_STRIDE (default 128) the step of the offsets of the 64 bytes.

#include "benchenv.h"
#include "platform/db/engine.h"

#include <QByteArray>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdio>
#include <functional>
#include <random>

using namespace rt::db;

namespace {

// In the smoke run a few commits and one damaged place a page only show that the sweep still runs.
const int kCommits = rtbench::sized(300, 12);

void build(const QString& folder)
{
    Workspace w = Workspace::create(QStringLiteral("wksSWEEP"));
    Database log = w.createDatabase(QDir(folder).filePath(QStringLiteral("LOG.mdb")));
    Database state = w.createDatabase(QDir(folder).filePath(QStringLiteral("STATE.mdb")));
    auto table = [](Database& db, const QString& name,
                    std::initializer_list<std::tuple<const char*, FieldType, int>> fields) {
        TableDef td = db.createTableDef(name);
        for (const auto& [f, type, size] : fields) {
            Field fd = td.createField(QString::fromLatin1(f), type, size);
            if (type == FieldType::Text || type == FieldType::Memo) fd.setAllowZeroLength(true);
            td.fields().append(fd);
        }
        db.tableDefs().append(td);
    };
    table(log, QStringLiteral("LOG"), {{"STAMP", FieldType::Date, 0}, {"LINE", FieldType::Memo, 0}});
    table(state, QStringLiteral("STATE"),
          {{"NAME", FieldType::Text, 20}, {"COUNT", FieldType::Long, 0}, {"LAST", FieldType::Text, 200}});
    Recordset st = state.openRecordset(QStringLiteral("STATE"));
    for (const char* name : {"commits", "lines", "checked"}) {
        st.addNew();
        st[QStringLiteral("NAME")].setValue(QString::fromLatin1(name));
        st[QStringLiteral("COUNT")].setValue(0);
        st.update();
    }
    Recordset lines = log.openRecordset(QStringLiteral("LOG"));
    std::mt19937 words(7);
    for (int i = 1; i <= kCommits; ++i) {
        QString line = QStringLiteral("Commit %1:").arg(i);
        while (line.size() < 200) line += QLatin1Char(' ') + QString::number(words(), 36);
        w.beginTrans();
        lines.addNew();
        lines[QStringLiteral("STAMP")].setValue(DateTime::fromDate(QDate(2025, 1, 1).addDays(i)));
        lines[QStringLiteral("LINE")].setValue(line);
        lines.update();
        st.moveFirst();
        for (int k = 0; k < i % 3; ++k) st.moveNext();
        st.edit();
        st[QStringLiteral("COUNT")].setValue(i);
        st[QStringLiteral("LAST")].setValue(line.left(120));
        st.update();
        w.commitTrans();
    }
    w.close();
    closeIdleSessions();
}

QString g_tool;

// The row numbers of `table` in what the tool prints for `command`.
QSet<qint64> toolRows(const QString& file, const QString& command, const QString& table)
{
    QProcess p;
    p.start(g_tool, {QStringLiteral("-readonly"), file, command});
    p.waitForFinished(120000);
    QSet<qint64> rows;
    const QRegularExpression insert(QStringLiteral("^INSERT INTO \"?%1\"?(?:\\([^)]*\\))? VALUES\\((-?\\d+),").arg(table));
    for (const QByteArray& line : p.readAllStandardOutput().split('\n')) {
        const auto m = insert.match(QString::fromUtf8(line));
        if (m.hasMatch()) rows.insert(m.captured(1).toLongLong());
    }
    return rows;
}

// The row numbers of `table` in a sound file.
QSet<qint64> storedRows(const QString& file, const QString& table)
{
    QSet<qint64> rows;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        const QByteArray sql = "SELECT _rt_rid FROM \"" + table.toUtf8() + "\"";
        if (sqlite3_prepare_v2(db, sql.constData(), -1, &s, nullptr) == SQLITE_OK)
            while (sqlite3_step(s) == SQLITE_ROW) rows.insert(sqlite3_column_int64(s, 0));
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    return rows;
}

struct Totals {
    int cases = 0, fewer = 0, failed = 0;
    qint64 dumpRows = 0, keptRows = 0, lost = 0;
};

}   // namespace

int main(int argc, char** argv)
{
    const bool verbose = argc > 1 && QByteArray(argv[1]) == "-v";
    g_tool = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    if (g_tool.isEmpty()) {
        std::fprintf(stderr, "the sqlite3 tool is missing (scripts/install-deps installs it)\n");
        return 2;
    }
    bool ok = false;
    int stride = qEnvironmentVariableIntValue("RIGTALLY_SWEEP_STRIDE", &ok);
    if (!ok || stride < 16) stride = rtbench::sized(128, 1 << 16);
    QTemporaryDir tmp;
    const QString site = QDir(tmp.path()).filePath(QStringLiteral("site"));
    QDir().mkpath(site);
    build(site);

    Totals all;
    std::mt19937 noise(97);
    int number = 0;
    for (const auto& [name, table] : {std::pair{QStringLiteral("LOG.mdb"), QStringLiteral("LOG")},
                                      std::pair{QStringLiteral("STATE.mdb"), QStringLiteral("STATE")}}) {
        QFile f(QDir(site).filePath(name));
        f.open(QIODevice::ReadOnly);
        const QByteArray sound = f.readAll();
        const int pageSize = (std::uint8_t(sound[16]) << 8) | std::uint8_t(sound[17]);
        const int pages = int(sound.size() / pageSize);
        std::printf("%s: %d pages of %d bytes, %lld rows of %s\n", qPrintable(name), pages, pageSize,
                    qlonglong(storedRows(QDir(site).filePath(name), table).size()), qPrintable(table));
        auto random = [&](int n) {
            QByteArray b(n, '\0');
            for (char& c : b) c = char(noise() & 0xff);
            return b;
        };
        auto run = [&](const QString& what, const std::function<QByteArray()>& damaged) {
            const QString dir = QDir(tmp.path()).filePath(QStringLiteral("case%1").arg(++number));
            QDir().mkpath(dir);
            const QString file = QDir(dir).filePath(name);
            QFile out(file);
            out.open(QIODevice::WriteOnly);
            out.write(damaged());
            out.close();
            const QSet<qint64> dumped = toolRows(file, QStringLiteral(".dump"), table);
            QString failure;
            QSet<qint64> kept;
            try {
                repairDatabase(file);
                kept = storedRows(file, table);
            } catch (const Error& e) {
                failure = e.description;
            }
            qint64 lost = 0;
            for (qint64 r : dumped)
                if (!kept.contains(r)) ++lost;
            ++all.cases;
            all.dumpRows += dumped.size();
            all.keptRows += kept.size();
            all.lost += lost;
            const bool fewer = lost > 0 || kept.size() < dumped.size();
            if (fewer) ++all.fewer;
            if (!failure.isEmpty()) ++all.failed;
            if (fewer || verbose || !failure.isEmpty())
                std::printf("%s %-28s dump %4lld  repair %4lld  lost %4lld%s%s\n", fewer ? "FEWER" : "     ",
                            qPrintable(name + QLatin1Char(' ') + what), qlonglong(dumped.size()),
                            qlonglong(kept.size()), qlonglong(lost), failure.isEmpty() ? "" : "  repair failed: ",
                            qPrintable(failure.left(120)));
            QDir(dir).removeRecursively();
            closeIdleSessions();
        };
        for (int page = 1; page <= pages; ++page) {
            const qint64 base = qint64(page - 1) * pageSize;
            const int head = page == 1 ? 100 : 0;
            auto over = [&](qint64 at, const QByteArray& bytes) {
                return [=] {
                    QByteArray b = sound;
                    b.replace(at, bytes.size(), bytes);
                    return b;
                };
            };
            for (int off = stride; off + 64 <= pageSize; off += stride)
                run(QStringLiteral("page %1 +%2 64 bytes").arg(page).arg(off), over(base + off, random(64)));
            run(QStringLiteral("page %1 header").arg(page), over(base + head, random(12)));
            if (page == 1) run(QStringLiteral("page 1 file header"), over(0, random(100)));
            run(QStringLiteral("page %1 zeroed").arg(page), over(base, QByteArray(pageSize, '\0')));
            run(QStringLiteral("page %1 random").arg(page), over(base, random(pageSize)));
        }
        run(QStringLiteral("cut to half"), [&] { return sound.left((sound.size() / 2)); });
    }
    std::printf("\n%d cases: the repair kept fewer rows than .dump read in %d (%lld rows .dump read were lost), "
                "failed in %d; rows read by .dump %lld, kept by the repair %lld\n",
                all.cases, all.fewer, qlonglong(all.lost), all.failed, qlonglong(all.dumpRows), qlonglong(all.keptRows));
    return all.fewer == 0 ? 0 : 1;
}
