#pragma once
// A program folder in a temporary folder, with databases built from the table definitions, and
// the row helpers the tests that use it share. Drive prefixes ("C:\...") stand for a home folder
// inside the same temporary folder while it lives. Header only; the test links rt_db and rt_schema.

#include "platform/db/engine.h"
#include "platform/db/paths.h"
#include "platform/db/value.h"
#include "platform/schema/builder.h"

#include <QDir>
#include <QFile>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QTemporaryDir>

namespace rt::test {

// Rows as lists of (field, value) pairs.
using Row = QList<QPair<QString, rt::db::Value>>;
using RowMap = QMap<QString, rt::db::Value>;

inline void addRow(const QString& file, const QString& table, const Row& row)
{
    auto ws = rt::db::Workspace::create(QStringLiteral("wksTEST"));
    auto rs = ws.openDatabase(file).openRecordset(table);
    rs.addNew();
    for (const auto& [field, value] : row) rs[field].setValue(value);
    rs.update();
    ws.close();
}

// Every row of a table in stored order (or in the order of `index`), each field by name.
inline QList<RowMap> rowsOf(const QString& file, const QString& table, const QString& index = QString())
{
    QList<RowMap> rows;
    auto ws = rt::db::Workspace::create(QStringLiteral("wksTEST"));
    auto rs = ws.openDatabase(file).openRecordset(table);
    if (!index.isEmpty()) rs.setIndex(index);
    const auto fields = rs.fields();
    while (!rs.eof()) {
        RowMap row;
        for (int i = 0; i < fields.count(); ++i) row.insert(fields.item(i).name(), fields.item(i).value());
        rows << row;
        rs.moveNext();
    }
    ws.close();
    return rows;
}

// Overwrites the start of a database file in place, as a file damaged on a shared folder looks
// to a program that has it open: its next read fails.
inline bool damage(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadWrite)) return false;
    return f.write(QByteArray(512, 'x')) == 512;
}

// Writes garbage over one page in the middle of a table's rows (of one of its indexes' keys when
// `index` is given), as a failing disk or network leaves a file: the rest of it reads as before.
inline bool damagePage(const QString& file, const QString& table, const QString& index = QString())
{
    rt::db::closeIdleSessions();
    const rt::db::testing::Pages pages = rt::db::testing::leafPages(file, table, index);
    if (pages.leaves.isEmpty()) return false;
    QFile f(file);
    if (!f.open(QIODevice::ReadWrite) || !f.seek(qint64(pages.leaves.at(pages.leaves.size() / 2) - 1) * pages.size))
        return false;
    return f.write(QByteArray(pages.size, '\x5a')) == pages.size;
}

struct ProgramFolder {
    QTemporaryDir tmp;
    QString program = folder(QStringLiteral("program"));
    QString home = folder(QStringLiteral("home"));

    ProgramFolder() { rt::paths::setHomeOverride(home); }
    ~ProgramFolder()
    {
        rt::paths::setHomeOverride(QString());
        rt::db::setPrivateFolders({});
    }
    ProgramFolder(const ProgramFolder&) = delete;
    ProgramFolder& operator=(const ProgramFolder&) = delete;

    // A folder of that name in the temporary folder, made now.
    QString folder(const QString& name) const
    {
        const QString path = tmp.filePath(name);
        QDir().mkpath(path);
        return path;
    }
    // The user's own folder of that name, made now and named to the engine as the program names
    // its user folder at startup (see rt::db::setPrivateFolders).
    QString userFolder(const QString& name) const
    {
        const QString path = folder(name);
        rt::db::setPrivateFolders({path});
        return path;
    }
    QString inProgram(const QString& name) const { return QDir(program).filePath(name); }

    // "<dbName>.mdb" in the program folder, its tables empty.
    void makeProgramDb(const QString& dbName) const
    {
        rt::schema::createDatabase(inProgram(dbName + QStringLiteral(".mdb")), dbName);
    }
    // A path database ("NETPATH", "USERPATH", ...) whose table of that name has one row naming `folder`.
    void makePathDb(const QString& dbName, const QString& folder) const
    {
        makeProgramDb(dbName);
        addRow(inProgram(dbName + QStringLiteral(".mdb")), dbName, {{QStringLiteral("Path"), folder}});
    }
};

}   // namespace rt::test
