#pragma once
// A temporary folder with databases built through the engine itself.

#include "platform/db/engine.h"
#include "platform/db/paths.h"
#include "support/waits.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>
#include <utility>
#include <vector>

#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace rt::db {
inline void PrintTo(const Value& v, std::ostream* os)
{
    *os << "kind " << int(v.kind()) << " '" << v.toString().toStdString() << "'";
}
}   // namespace rt::db

namespace rt::db::testing {

struct FieldSpec {
    const char* name;
    FieldType type;
    int size = 0;
};

// Runs SQL on a connection of its own, as another tool would; answers the rows as "a|b" lines, or "ERROR: ..." text.
inline QString plain(const QString& file, const QString& sql)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return QStringLiteral("ERROR: open");
    }
    QStringList rows;
    const QByteArray text = sql.toUtf8();
    const char* tail = text.constData();
    QString error;
    while (tail && *tail && error.isEmpty()) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, tail, -1, &s, &tail) != SQLITE_OK) {
            error = QString::fromUtf8(sqlite3_errmsg(db));
            break;
        }
        if (!s) break;
        int rc;
        while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
            QStringList cols;
            for (int i = 0; i < sqlite3_column_count(s); ++i)
                cols << (sqlite3_column_type(s, i) == SQLITE_NULL
                             ? QStringLiteral("NULL")
                             : QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, i))));
            rows << cols.join(QLatin1Char('|'));
        }
        if (rc != SQLITE_DONE) error = QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    return error.isEmpty() ? rows.join(QLatin1Char('\n')) : QStringLiteral("ERROR: ") + error;
}

// What the commit helper (commit_helper.cpp) prints for args, line by line, and those lines
// joined by ", ".
inline QStringList helperLines(const QStringList& args)
{
    QProcess child;
    child.start(QStringLiteral(RT_DB_COMMIT_HELPER), args);
    EXPECT_TRUE(child.waitForFinished(rt::test::kHelperWaitMs));
    return QString::fromUtf8(child.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}
inline std::string helperSaid(const QStringList& args)
{
    return helperLines(args).join(QStringLiteral(", ")).toStdString();
}

// The files of sessions in a folder, by name.
inline QStringList sessionFiles(const QString& folder)
{
    return QDir(folder).entryList(QDir::Hidden | QDir::Files).filter(QStringLiteral(".rigtally-session"));
}

class DbTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ws = Workspace::create(QStringLiteral("wksTEST"));
    }
    void TearDown() override { ws.close(); }

    QString path(const QString& name) const { return QDir(dir.path()).filePath(name); }

    // Creates (or opens) a database and adds a table with the fields and one index per entry of
    // indexes (name, key fields).
    static TableDef addTable(Database& db, const QString& table, std::initializer_list<FieldSpec> fields,
                             std::vector<std::pair<QString, QStringList>> indexes = {}, bool unique = false)
    {
        TableDef td = db.createTableDef(table);
        for (const auto& f : fields) {
            Field fd = td.createField(QString::fromLatin1(f.name), f.type, f.size);
            if (f.type == FieldType::Text || f.type == FieldType::Memo) fd.setAllowZeroLength(true);
            td.fields().append(fd);
        }
        for (const auto& [name, keys] : indexes) {
            Index ix = td.createIndex(name);
            for (const QString& k : keys) ix.fields().append(ix.createField(k));
            ix.setUnique(unique);
            td.indexes().append(ix);
        }
        db.tableDefs().append(td);
        return td;
    }

    // A new database with the counter table TAGS (NEXTTAG Long), empty.
    Database makeTags(const QString& name)
    {
        Database db = ws.createDatabase(path(name));
        addTable(db, QStringLiteral("TAGS"), {{"NEXTTAG", FieldType::Long}});
        return db;
    }

    // New databases of those names, each with TAGS holding the counter row 0; answers their paths.
    QStringList makeCounters(const QStringList& names)
    {
        QStringList files;
        for (const QString& name : names) {
            Database db = makeTags(name);
            Recordset rs = db.openRecordset(QStringLiteral("TAGS"));
            add(rs, {{"NEXTTAG", 0}});
            files << db.name();
        }
        return files;
    }

    // The rows of a table in the order of one of its indexes, as "bookmark:value" entries of a field.
    static QStringList inOrder(const Database& db, const QString& table, const QString& index, const QString& field)
    {
        Recordset rs = db.openRecordset(table);
        rs.setIndex(index);
        QStringList out;
        for (; !rs.eof(); rs.moveNext()) out << rs.bookmark() + QLatin1Char(':') + rs[field].value().toString();
        return out;
    }

    static void add(Recordset& rs, std::initializer_list<std::pair<const char*, Value>> values)
    {
        rs.addNew();
        for (const auto& [name, v] : values) rs[QString::fromLatin1(name)].setValue(v);
        rs.update();
    }

    QTemporaryDir dir;
    Workspace ws;
};

// The waits of this process for another user's lock, seen as they happen: the engine's busy
// handler sleeps through the default VFS (sqlite3_sleep), which a copy of it with its own sleep
// stands in for while this lives. `onSleep`, when set, runs on the waiting thread before each
// sleep with the milliseconds of the wait so far, this sleep's among them; the wait goes on once
// it returns, so a test can keep a waiter where it waits while the other user lets go. Two users
// are so ordered by what they do, never by how long either takes.
class LockWaits {
public:
    LockWaits()
    {
        current() = this;
        sqlite3_vfs_register(&wrapper(), 1);
    }
    ~LockWaits()
    {
        sqlite3_vfs_register(real(), 1);
        current() = nullptr;
    }
    LockWaits(const LockWaits&) = delete;
    LockWaits& operator=(const LockWaits&) = delete;

    // How many times, and for how many milliseconds, a wait slept so far.
    int sleeps() const { return sleeps_; }
    int slept() const { return slept_; }
    std::function<void(int sleptMs)> onSleep;

private:
    static std::atomic<LockWaits*>& current()
    {
        static std::atomic<LockWaits*> c{nullptr};
        return c;
    }
    // The default VFS as the process found it, and the copy made of it once: SQLite links the
    // copy into its list of VFSes, which nothing may write to afterwards.
    static sqlite3_vfs* real()
    {
        static sqlite3_vfs* const r = sqlite3_vfs_find(nullptr);
        return r;
    }
    static sqlite3_vfs& wrapper()
    {
        static sqlite3_vfs w = [] {
            sqlite3_vfs v = *real();
            v.zName = "rt-lock-waits";
            v.pNext = nullptr;
            v.xSleep = [](sqlite3_vfs*, int us) {
                if (LockWaits* self = current()) {
                    self->slept_ += us / 1000;
                    ++self->sleeps_;
                    if (self->onSleep) self->onSleep(self->slept_);
                }
                return real()->xSleep(real(), us);
            };
            return v;
        }();
        return w;
    }
    std::atomic<int> sleeps_{0}, slept_{0};
};

// Until `done` holds, at most thirty seconds (a busy machine is slow, never this slow); answers
// whether it held.
inline bool eventually(const std::function<bool()>& done)
{
    for (const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
         std::chrono::steady_clock::now() < until;) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
}

}   // namespace rt::db::testing
