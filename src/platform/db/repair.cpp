// Work on whole files outside any session: compaction into a fresh file, the repair (a check and
// rebuilt indexes for a sound file, a salvage of what can be read for a damaged one, which keeps
// the damaged file under a name of its own), and the recovery of a commit cut short.

#include "catalogue.h"
#include "layouts.h"
#include "salvage.h"
#include "storedvalue.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <memory>

namespace rt::db::detail {

void Store::compactFile(const QString& source, const QString& target)
{
    writing();   // its own connection may wait for other users, and this thread then holds nothing
    const FileId id = checkFile(source);
    QFileInfo ti(target);
    if (ti.exists())
        throw Error(errc::DatabaseExists, QStringLiteral("Database '%1' already exists.").arg(target));
    if (!ti.absoluteDir().exists())
        throw Error(errc::InvalidPath, QStringLiteral("'%1' is not a valid path.").arg(ti.absolutePath()));
    sqlite3* db = openConnection(source, SQLITE_OPEN_READONLY);
    Closer c{db};
    int rc = SQLITE_OK;
    // A copy of an earlier layout is converted when it is first opened.
    // A damaged file is not copied: it is the repair's to rebuild.
    auto damagedSource = [&] {
        throw Error(errc::Corrupt, markDamaged(source, id, QString::fromUtf8(sqlite3_errmsg(db))));
    };
    const QByteArray format = scalar(db, "SELECT v FROM _rt_meta WHERE k='format'", &rc);
    if (damageMet(rc, true)) damagedSource();
    if (!copiedFormat(format))
        throw Error(errc::UnrecognizedFormat, QStringLiteral("Unrecognized database format '%1'.").arg(source));
    sqlite3_stmt* s = nullptr;
    rc = sqlite3_prepare_v2(db, "VACUUM INTO ?", -1, &s, nullptr);
    if (rc != SQLITE_OK) fail(db, rc);
    QByteArray t = target.toUtf8();
    sqlite3_bind_text(s, 1, t.constData(), int(t.size()), SQLITE_TRANSIENT);
    rc = sqlite3_step(s);
    sqlite3_finalize(s);
    if (rc != SQLITE_DONE) {
        QFile::remove(target);
        if (damageMet(rc, true)) damagedSource();
        fail(db, rc);
    }
}

namespace {
// Whether the file's own definitions of its tables are those the engine made from its catalogue
// (see DefinitionCheck); a catalogue that cannot be read says no.
bool definitionsAsMade(sqlite3* db, const QByteArray& format)
{
    try {
        const QVector<TableMeta> tables = readCatalogue(db, Reading::Strict);
        DefinitionCheck check(tables, format == kFormat);
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT type, name, sql FROM sqlite_schema WHERE sql IS NOT NULL", -1, &s, nullptr) !=
            SQLITE_OK)
            return false;
        int rc;
        while ((rc = sqlite3_step(s)) == SQLITE_ROW) check.row(s);
        sqlite3_finalize(s);
        return rc == SQLITE_DONE && check.differs().isEmpty();
    } catch (const Error&) {
        return false;
    }
}
}   // namespace

namespace {
// Every value of the file's tables that cannot be read as its field's kind, each with its row's key.
QList<RepairReport::Unreadable> unreadableValues(sqlite3* db, const QVector<TableMeta>& tables)
{
    QList<RepairReport::Unreadable> found;
    for (const TableMeta& t : tables) {
        QVector<int> keys;   // positions in t.fields of the row's key
        for (int pass = 0; pass < 2 && keys.isEmpty(); ++pass)
            for (const IndexMeta& ix : t.indexes)
                if (keys.isEmpty() && (pass == 0 ? ix.primary : ix.unique))
                    for (int c : ix.cols)
                        for (int i = 0; i < t.fields.size(); ++i)
                            if (t.fields[i].col == c) keys.append(i);
        QByteArray sql = QByteArray("SELECT ") + kRid;
        for (const FieldMeta& f : t.fields) sql += "," + quote(f.name);
        sql += " FROM " + quote(t.name) + " ORDER BY " + kRid;
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, sql.constData(), -1, &s, nullptr) != SQLITE_OK) fail(db, sqlite3_errcode(db));
        const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> owned(s, sqlite3_finalize);
        int rc;
        Value v;
        while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
            for (int i = 0; i < t.fields.size(); ++i) {
                const FieldMeta& f = t.fields[i];
                try {
                    readInto(v, sqlite3_column_value(s, i + 1), f.type, f.type == FieldType::Text ? f.size : 0);
                } catch (const Error&) {
                    RepairReport::Unreadable u;
                    u.table = t.name;
                    u.field = f.name;
                    u.stored = columnText(s, i + 1);
                    QStringList key;
                    for (int k : std::as_const(keys))
                        key.append(t.fields[k].name + QLatin1Char(' ') + columnText(s, k + 1).trimmed());
                    u.key = key.isEmpty() ? QStringLiteral("row %1").arg(sqlite3_column_int64(s, 0))
                                          : key.join(QStringLiteral(", "));
                    found.append(std::move(u));
                }
            }
        }
        if (rc != SQLITE_DONE) fail(db, rc);
    }
    return found;
}

// The report's words for the values that cannot be read, the first twenty named.
QString unreadableWords(const QList<RepairReport::Unreadable>& values)
{
    QStringList named;
    for (qsizetype i = 0; i < values.size() && i < 20; ++i) {
        const RepairReport::Unreadable& u = values.at(i);
        const QString stored = u.stored.size() > 40 ? u.stored.left(40) + QStringLiteral("...") : u.stored;
        named.append(QStringLiteral("%1 (%2) %3: '%4'").arg(u.table, u.key, u.field, stored));
    }
    if (values.size() > 20) named.append(QStringLiteral("and %1 more").arg(values.size() - 20));
    return QStringLiteral("%1 values stored cannot be read as their fields' kinds, each costing its field alone until "
                          "a value is written over it: %2.")
        .arg(values.size())
        .arg(named.join(QStringLiteral("; ")));
}
}   // namespace

RepairReport Store::repairFile(const QString& path, const QString& reference)
{
    writing();   // its write would wait for this thread's own read locks
    const FileId before = checkFile(path);
    RepairReport report;
    report.path = path;
    QByteArray format;
    bool sound = false;
    {
        sqlite3* db = openConnection(path, SQLITE_OPEN_READWRITE);
        Closer c{db};
        int rc = SQLITE_OK;
        format = scalar(db, "SELECT v FROM _rt_meta WHERE k='format'", &rc);
        const bool known = copiedFormat(format);
        if (!damageMet(rc, true) && (rc != SQLITE_OK || !known) && format != kFormerFormat)
            throw Error(errc::UnrecognizedFormat, QStringLiteral("Unrecognized database format '%1'.").arg(path));
        if (rc != SQLITE_OK) format.clear();
        int checkRc = SQLITE_OK;
        sound = rc == SQLITE_OK && scalar(db, "PRAGMA integrity_check", &checkRc) == "ok" && checkRc == SQLITE_OK &&
                definitionsAsMade(db, format);
        if (sound) {
            convertEarlier(db, format, path);
            execOn(db, "BEGIN IMMEDIATE");
            try {
                for (const TableMeta& t : readCatalogue(db, Reading::Strict)) {
                    const QByteArray tn = quote(t.name);
                    QByteArray sql = "UPDATE _rt_tables SET nrows=(SELECT count(*) FROM " + tn +
                                     "), lastrid=max(lastrid, coalesce((SELECT max(" + kRid + ") FROM " + tn +
                                     "),0)) WHERE id=" + num(t.id) + ";";
                    // order keys as the engine reads their fields' values
                    const QSet<QByteArray> columns = quotedColumns(db, t.name);
                    for (const FieldMeta& f : t.fields)
                        if (columns.contains(keyColumn(f.col)))
                            sql += "UPDATE " + tn + " SET " + keyColumn(f.col) + "=" +
                                   keyAsRead(quote(f.name), f.type) + ";";
                    execOn(db, sql.constData());
                }
                execOn(db, "REINDEX");
                execOn(db, "COMMIT");
                report.rowsKept = scalar(db, "SELECT coalesce(sum(nrows),0) FROM _rt_tables").toLongLong();
                report.unreadable = unreadableValues(db, readCatalogue(db, Reading::Strict));
            } catch (const Error& e) {
                sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
                // Rows whose values repeat a unique key that their stored keys do not (a damaged
                // value): the file is rebuilt as a damaged one is, which keeps the first of them.
                if (e.number != errc::Duplicate) throw;
                sound = false;
            } catch (...) {
                sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
                throw;
            }
        }
    }
    if (sound) {
        clearDamaged(path, before);
        report.message =
            report.unreadable.isEmpty()
                ? QStringLiteral("The database '%1' was checked and its indexes rebuilt; it was not damaged.").arg(path)
                : QStringLiteral("The database '%1' was checked and its indexes rebuilt; its pages are "
                                 "sound, but %2")
                      .arg(path, unreadableWords(report.unreadable));
        return report;
    }
    // Tables of the former layout keep their fields under numbers that only a whole catalogue tells.
    if (format == kFormerFormat)
        throw Error(errc::Corrupt, QStringLiteral("The database '%1' is damaged beyond repair.").arg(path));
    salvageFile(path, format, reference, report);
    clearDamaged(path, before);
    return report;
}

namespace {
// A name beside `path` for its damaged copy: "CVLRGT.damaged-20250315-130509.mdb", stamped with
// the file's last change, numbered on when taken.
QString damagedName(const QString& path)
{
    const QFileInfo fi(path);
    const QString stem = fi.completeBaseName() + QStringLiteral(".damaged-") +
                         fi.lastModified().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    const QString ext = fi.suffix().isEmpty() ? QString() : QLatin1Char('.') + fi.suffix();
    QString name = fi.dir().filePath(stem + ext);
    for (int n = 2; QFileInfo::exists(name) || QFileInfo::exists(name + QStringLiteral("-journal")); ++n)
        name = fi.dir().filePath(stem + QLatin1Char('-') + QString::number(n) + ext);
    return name;
}

bool g_copyDamaged = false;   // see keepDamagedCopiesByCopying

void syncFolder(const QString& folder)
{
    countFileStep("sync", QFile::encodeName(folder).constData());
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// A copy of the file, on disk when it returns true.
bool copyDurably(const QString& from, const QString& to)
{
    const QByteArray name = QFile::encodeName(to);
    countFileStep("write", name.constData());
    if (!QFile::copy(from, to)) return false;
    countFileStep("sync", name.constData());
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    const bool synced = fd >= 0 && ::fsync(fd) == 0;
    if (fd >= 0) ::close(fd);
    return synced;
}
}   // namespace

void keepDamagedCopiesByCopying(bool on) { g_copyDamaged = on; }

namespace {
// `path`, or where a table's own text lost its fields' places or cannot be read, or a catalogue
// row disagrees with the file's own definitions, a copy of it in `dir` with those texts mended
// (mendedTableText) and those rows made good (madeGood, the program's definitions in `reference`
// deciding).
QString mendedCopy(const QString& path, const QTemporaryDir& dir, bool triggers, const QVector<TableMeta>& reference)
{
    QVector<std::pair<QString, QByteArray>> mended;
    QVector<std::pair<int, FieldMeta>> rows;   // catalogue rows made good, by table number
    {
        sqlite3* db = openConnection(path, SQLITE_OPEN_READONLY);
        Closer c{db};
        sqlite3_db_config(db, SQLITE_DBCONFIG_WRITABLE_SCHEMA, 1, nullptr);
        QVector<TableMeta> tables;
        try {
            tables = readCatalogue(db, Reading::Tolerant);
        } catch (const Error&) {
            return path;
        }
        // SQLite's list of the file's definitions, by table
        QHash<QString, QVector<std::array<QByteArray, 3>>> definitions;
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT type, name, tbl_name, sql FROM sqlite_schema WHERE sql IS NOT NULL", -1, &s,
                               nullptr) != SQLITE_OK)
            return path;
        auto bytes = [&](int i) {
            return QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(s, i)), sqlite3_column_bytes(s, i));
        };
        while (sqlite3_step(s) == SQLITE_ROW) definitions[columnText(s, 2)].append({bytes(0), bytes(1), bytes(3)});
        sqlite3_finalize(s);
        // A text SQLite could not read leaves its table out of the schema it parsed (a writable
        // schema passes over it), or ends it early: the table has fewer columns than fields.
        sqlite3_stmt* columns = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT count(*) FROM pragma_table_info(?1)", -1, &columns, nullptr) != SQLITE_OK)
            return path;
        const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> owned(columns, sqlite3_finalize);
        for (TableMeta& t : tables) {
            const auto it = definitions.constFind(t.name);
            if (it == definitions.constEnd()) continue;
            const QByteArray name = t.name.toUtf8();
            sqlite3_bind_text(columns, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
            const bool parses = sqlite3_step(columns) == SQLITE_ROW && sqlite3_column_int(columns, 0) > t.fields.size();
            sqlite3_reset(columns);
            const TableMeta* program = nullptr;
            for (const TableMeta& r : reference)
                if (r.name.compare(t.name, Qt::CaseInsensitive) == 0) program = &r;
            const TableMeta was = t;
            if (parses && madeGood(t, it.value(), triggers, program))
                for (const FieldMeta& f : std::as_const(t.fields)) {
                    const FieldMeta* before = was.fieldByCol(f.col);
                    if (!before || before->name != f.name || before->type != f.type || before->size != f.size)
                        rows.append({t.id, f});
                }
            for (const auto& [type, definition, sql] : it.value())
                if (type == "table")
                    if (QByteArray text = mendedTableText(sql, t, parses); !text.isEmpty())
                        mended.append({t.name, text});
        }
    }
    if ((mended.isEmpty() && rows.isEmpty()) || !dir.isValid()) return path;
    const QString copy = dir.filePath(QStringLiteral("mending.mdb"));
    if (!QFile::copy(path, copy)) return path;
    sqlite3* db = openConnection(copy, SQLITE_OPEN_READWRITE);
    Closer c{db};
    sqlite3_db_config(db, SQLITE_DBCONFIG_WRITABLE_SCHEMA, 1, nullptr);
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, "UPDATE sqlite_schema SET sql=?1 WHERE type='table' AND name=?2", -1, &s, nullptr) !=
        SQLITE_OK)
        return path;
    bool done = true;
    for (const auto& [name, text] : std::as_const(mended)) {
        const QByteArray n = name.toUtf8();
        sqlite3_bind_text(s, 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(s, 2, n.constData(), int(n.size()), SQLITE_TRANSIENT);
        done = sqlite3_step(s) == SQLITE_DONE && done;
        sqlite3_reset(s);
    }
    sqlite3_finalize(s);
    if (!rows.isEmpty()) {
        if (sqlite3_prepare_v2(db, "UPDATE _rt_fields SET name=?1, type=?2, size=?3 WHERE tid=?4 AND col=?5", -1, &s,
                               nullptr) != SQLITE_OK)
            return path;
        for (const auto& [table, f] : std::as_const(rows)) {
            const QByteArray n = f.name.toUtf8();
            sqlite3_bind_text(s, 1, n.constData(), int(n.size()), SQLITE_TRANSIENT);
            sqlite3_bind_int(s, 2, int(f.type));
            sqlite3_bind_int(s, 3, f.size);
            sqlite3_bind_int(s, 4, table);
            sqlite3_bind_int(s, 5, f.col);
            done = sqlite3_step(s) == SQLITE_DONE && done;
            sqlite3_reset(s);
        }
        sqlite3_finalize(s);
    }
    return done ? copy : path;
}
}   // namespace

void Store::salvageFile(const QString& path, const QByteArray& format, const QString& reference,
                        RepairReport& report)
{
    QVector<TableMeta> refTables;
    if (!reference.isEmpty()) {
        checkFile(reference);
        sqlite3* ref = openConnection(reference, SQLITE_OPEN_READONLY);
        Closer c{ref};
        refTables = readCatalogue(ref, Reading::Tolerant);
    }
    // A table whose own text lost its fields' places or cannot be read is read from a copy whose
    // text is mended by place to the catalogue, and whose catalogue rows that disagree with the
    // file's definitions are made good, so that every field keeps its own values, name, kind and
    // size; the file stays as it is.
    QTemporaryDir mending;
    const QString readFrom = mendedCopy(path, mending, format == kFormat, refTables);
    sqlite3* src = openConnection(readFrom, SQLITE_OPEN_READONLY);
    Closer sc{src};
    // SQLite refuses a whole schema one of whose tables starts on a page that is gone; read so,
    // the tables that are left can still be read (nothing is written through this connection).
    sqlite3_db_config(src, SQLITE_DBCONFIG_WRITABLE_SCHEMA, 1, nullptr);
    sqlite3_create_function_v2(src, "_rt_single", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, singleDecimalFunction,
                               nullptr, nullptr, nullptr);
    SalvagePlan plan = salvageDefinitions(src, path, refTables);
    // Earlier layouts stored Singles widened; read through _rt_single, a Single stored as the
    // present one has it comes out as it is, so a file whose layout cannot be read is read so too.
    for (SalvageTable& t : plan.tables) t.widenedSingles = format != kFormat && !readsAsItIs(format);

    // The fresh file is built beside the damaged one and takes its name when whole.
    const QFileInfo fi(path);
    const QString fresh = fi.dir().filePath(QLatin1Char('.') + fi.fileName() + QStringLiteral(".repairing"));
    QFile::remove(fresh);
    QFile::remove(fresh + QStringLiteral("-journal"));
    createFile(fresh);
    QList<std::pair<QString, std::int64_t>> repeated;   // rows left out for a key met before, by table
    try {
        sqlite3* out = openConnection(fresh, SQLITE_OPEN_READWRITE);
        Closer oc{out};
        // The rows go in as they were; keys, counts and indexes are made after, over all of them.
        sqlite3_db_config(out, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
        execOn(out, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL; BEGIN");
        auto prepared = [&](const QByteArray& sql) {
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v2(out, sql.constData(), int(sql.size()), &st, nullptr) != SQLITE_OK)
                fail(out, sqlite3_errcode(out));
            return std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)>(st, sqlite3_finalize);
        };
        auto run = [&](sqlite3_stmt* st) {
            int rc;
            while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            }
            sqlite3_reset(st);
            if (rc != SQLITE_DONE) fail(out, rc);
        };
        const auto tableRow = prepared(tableRowSql("main"));
        const auto fieldRow = prepared(fieldRowSql("main"));
        const auto indexRow = prepared(indexRowSql("main"));
        for (const SalvageTable& st : plan.tables) {
            const TableMeta& t = st.meta;
            const QByteArray tn = quote(t.name);
            QByteArray ddl = tableDdl(tn), insert = "INSERT INTO " + tn + "(" + kRid, values = "?1";
            int nextCol = 1, nextIdx = 1;
            for (int i = 0; i < t.fields.size(); ++i) {
                ddl += ", " + quote(t.fields[i].name);
                insert += "," + quote(t.fields[i].name);
                values += ",?" + num(i + 2);
                nextCol = std::max(nextCol, t.fields[i].col + 1);
            }
            for (const IndexMeta& ix : t.indexes) nextIdx = std::max(nextIdx, ix.id + 1);
            execOn(out, (ddl + ")").constData());
            for (const FieldMeta& f : t.fields) {
                bindFieldRow(fieldRow.get(), t.id, f);
                run(fieldRow.get());
            }
            // A row read twice (its number met again) is put back once.
            const auto put = prepared("INSERT OR IGNORE" + insert.mid(6) + ") VALUES(" + values + ")");
            const int columns = int(t.fields.size()) + 1;
            std::int64_t readAgain = 0, repeatingKeys = 0;
            const SalvagedRows got = salvageRows(src, st, [&](sqlite3_stmt* row) {
                for (int i = 0; i < columns; ++i) sqlite3_bind_value(put.get(), i + 1, sqlite3_column_value(row, i));
                run(put.get());
                if (sqlite3_changes(out) == 0) ++readAgain;
            });
            buildKeys(out, t, &repeatingKeys);
            const std::int64_t leftOut = readAgain + repeatingKeys;
            makeTriggers(out, t);
            for (const IndexMeta& ix : t.indexes) {
                bindIndexRow(indexRow.get(), t.id, ix);
                run(indexRow.get());
            }
            bindTableRow(tableRow.get(), t.id, t.name, nextCol, nextIdx, st.lastGiven(got));
            run(tableRow.get());
            execOn(out,
                   ("UPDATE _rt_tables SET nrows=(SELECT count(*) FROM " + tn + ") WHERE id=" + num(t.id)).constData());
            // a row left out for repeating a unique key is lost as well as one that could not be read
            const std::int64_t lost = (st.expectedRows >= 0
                                           ? std::max<std::int64_t>(0, st.expectedRows - (got.read - readAgain))
                                           : got.passedOver) +
                                      repeatingKeys;
            report.rowsKept += got.read - leftOut;
            report.rowsLost += lost;
            if (lost > 0) report.lostByTable.append({t.name, lost});
            if (leftOut > 0) repeated.append({t.name, leftOut});
        }
        // a table that the file holds under no name: its rows, as far as the catalogue counted them, are lost
        for (const auto& [table, rows] : std::as_const(plan.missing)) {
            report.missingTables.append(table);
            if (rows <= 0) continue;
            report.rowsLost += rows;
            report.lostByTable.append({table, rows});
        }
        execOn(out,
               ("UPDATE _rt_meta SET v=" + num(plan.catalogueVersion + 1) + " WHERE k='catver'; COMMIT").constData());
        if (scalar(out, "PRAGMA integrity_check") != "ok")
            throw Error(errc::Corrupt, QStringLiteral("The database '%1' could not be rebuilt.").arg(path));
        // the values kept that cannot be read as their fields' kinds, as the repair of a sound file lists them
        report.unreadable = unreadableValues(out, readCatalogue(out, Reading::Strict));
    } catch (...) {
        QFile::remove(fresh);
        QFile::remove(fresh + QStringLiteral("-journal"));
        throw;
    }
    sqlite3_close_v2(src);
    sc.db = nullptr;

    // The damaged file keeps a name of its own (a second name, or a copy where the folder takes
    // none), on disk before the fresh file takes the database's name in one step, so that the
    // name never stands empty and the damaged file is never lost. A journal beside the damaged
    // file belongs to it, never to the fresh file: it goes with the kept file, and comes back
    // when the fresh file cannot take the name.
    report.damaged = true;
    report.damagedCopy = damagedName(path);
    const QString folder = fi.absolutePath();
    const QString journal = path + QStringLiteral("-journal"),
                  keptJournal = report.damagedCopy + QStringLiteral("-journal");
    const QByteArray from = QFile::encodeName(path), kept = QFile::encodeName(report.damagedCopy);
    auto giveUp = [&](const QString& text) {
        QFile::remove(fresh);
        throw Error(errc::CannotOpenFile, text);
    };
    countFileStep("link", kept.constData());
    if (g_copyDamaged || ::link(from.constData(), kept.constData()) != 0) {
        if (!copyDurably(path, report.damagedCopy)) {
            QFile::remove(report.damagedCopy);
            giveUp(QStringLiteral("Cannot keep the damaged file '%1' as '%2'.").arg(path, report.damagedCopy));
        }
    }
    const bool withJournal = QFileInfo::exists(journal);
    if (withJournal) {
        countFileStep("rename", QFile::encodeName(journal).constData());
        if (::rename(QFile::encodeName(journal).constData(), QFile::encodeName(keptJournal).constData()) != 0) {
            QFile::remove(report.damagedCopy);
            giveUp(QStringLiteral("Cannot keep the damaged file '%1' as '%2'.").arg(path, report.damagedCopy));
        }
    }
    syncFolder(folder);
    countFileStep("rename", QFile::encodeName(fresh).constData());
    if (::rename(QFile::encodeName(fresh).constData(), from.constData()) != 0) {
        if (withJournal) ::rename(QFile::encodeName(keptJournal).constData(), QFile::encodeName(journal).constData());
        QFile::remove(report.damagedCopy);
        syncFolder(folder);
        giveUp(QStringLiteral("Cannot put the repaired file in the place of '%1'; the file is as it was.").arg(path));
    }
    syncFolder(folder);

    QString lost;
    for (const auto& [table, rows] : std::as_const(report.lostByTable))
        lost += (lost.isEmpty() ? QString() : QStringLiteral(", ")) + table + QLatin1Char(' ') + QString::number(rows);
    report.message = QStringLiteral("The database '%1' was damaged and has been rebuilt from what could still be read. "
                                    "Rows that could not be read: %2 of %3%4. The damaged file is kept as '%5'.")
                         .arg(path, QString::number(report.rowsLost), QString::number(report.rowsKept + report.rowsLost),
                              lost.isEmpty() ? QString() : QStringLiteral(" (") + lost + QLatin1Char(')'),
                              report.damagedCopy);
    if (!repeated.isEmpty()) {
        QString which;
        std::int64_t all = 0;
        for (const auto& [table, rows] : std::as_const(repeated)) {
            which += (which.isEmpty() ? QString() : QStringLiteral(", ")) + table + QLatin1Char(' ') +
                     QString::number(rows);
            all += rows;
        }
        report.message += QStringLiteral(" %1 rows that repeated a unique key or a row read before were left out, the "
                                         "first of each kept (%2).")
                              .arg(QString::number(all), which);
    }
    if (!report.missingTables.isEmpty())
        report.message += QStringLiteral(" Tables that could not be found in the file: %1.")
                              .arg(report.missingTables.join(QStringLiteral(", ")));
    for (const QString& note : std::as_const(plan.notes)) report.message += QLatin1Char(' ') + note;
    if (!report.unreadable.isEmpty()) report.message += QLatin1Char(' ') + unreadableWords(report.unreadable);
}

void Store::recoverFile(const QString& path)
{
    writing();   // its write would wait for this thread's own read locks
    if (!QFileInfo::exists(path)) return;
    sqlite3* db = openConnection(path, SQLITE_OPEN_READWRITE);
    Closer c{db};
    // Taking the write lock rolls back a journal whose writer died; one that SQLite finds empty
    // (its writer died before writing it) is removed while no one else can be writing.
    const int rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        checkOpen(rc, path);
        fail(db, rc);
    }
    scalar(db, "SELECT count(*) FROM sqlite_schema");
    QFile::remove(path + QStringLiteral("-journal"));
    execOn(db, "COMMIT");
}

}   // namespace rt::db::detail
