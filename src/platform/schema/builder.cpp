#include "builder.h"

#include "platform/db/engine.h"
#include "platform/db/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace rt::schema {

using rt::db::Database;
using rt::db::FieldType;
using rt::db::Value;
using rt::db::Workspace;

namespace {

constexpr int kIndexKeyColumns = 10;
constexpr int kKeyColumnBlanks = 20;
const QString kModuleId = QStringLiteral("E");
const QString kDefinitionsDb = QStringLiteral("CVLDEF");

// Closes the workspace on every path; an uncommitted transaction goes with it.
class WorkspaceGuard {
public:
    explicit WorkspaceGuard(const QString& name) : ws_(Workspace::create(name)) {}
    ~WorkspaceGuard()
    {
        try {
            ws_.close();
        } catch (...) {
        }
    }
    Workspace& operator*() { return ws_; }
    Workspace* operator->() { return &ws_; }

private:
    Workspace ws_;
};

const DatabaseSpec& requireDatabase(const Catalog& catalog, const QString& dbName)
{
    const DatabaseSpec* def = catalog.database(dbName);
    if (!def) throw SchemaError(QString(), 0, "no database " + dbName + " is defined");
    return *def;
}

// Empties a definition table by creating it afresh: far quicker than deleting row by row.
void recreate(Database& db, const QString& table, const Catalog& catalog)
{
    if (db.tableDefs().contains(table)) db.tableDefs().remove(table);
    createTable(db, kDefinitionsDb, table, catalog);
}

// The definitions database is defined in the catalogue too; a catalogue of a test's own may
// leave it out, so fall back on the built-in definition of these tables.
const Catalog& definitionsCatalog(const Catalog& catalog)
{
    return catalog.table(kDefinitionsDb, "NEWDEF") ? catalog : Catalog::builtin();
}

}   // namespace

void createTable(Database& db, const QString& dbName, const QString& table, const Catalog& catalog)
{
    const TableSpec* def = catalog.table(dbName, table);
    if (!def) throw SchemaError(QString(), 0, "no table " + table + " is defined in database " + dbName);

    rt::db::TableDef td = db.createTableDef(def->name);
    for (const FieldSpec& f : def->fields) {
        rt::db::Field field = td.createField(f.name, f.type, f.type == FieldType::Text ? f.size : 0);
        // As the definition update creates them: text fields take the empty text.
        if (f.type == FieldType::Text) field.setAllowZeroLength(true);
        td.fields().append(field);
    }
    for (const IndexSpec& ix : def->indexes) {
        rt::db::Index index = td.createIndex(ix.name);
        index.setUnique(ix.unique);
        index.setPrimary(ix.primary);
        for (const QString& key : ix.keys) index.fields().append(index.createField(key));
        td.indexes().append(index);
    }
    db.tableDefs().append(td);
}

namespace {
QString& templateFolder()
{
    static QString folder;
    return folder;
}
}   // namespace

void setTemplateFolder(const QString& folder) { templateFolder() = folder; }

namespace {
void buildDatabase(const QString& path, const DatabaseSpec& def, const Catalog& catalog, bool exists);

// A new database of the built-in definitions as a copy of one built before; false when there is
// no folder for them, or the copy could not be made (the caller builds the file itself).
bool copyTemplate(const QString& file, const DatabaseSpec& def)
{
    const QString folder = templateFolder();
    if (folder.isEmpty() || !QDir().mkpath(folder)) return false;
    const QString kept = QDir(folder).filePath(def.dbName.trimmed().toUpper() + QStringLiteral(".mdb"));
    if (!QFileInfo::exists(kept)) {
        // Built under a name of its own and renamed whole: processes that build it at the same
        // time each put an equal file in place, and one copying it meanwhile reads the one it
        // opened. (Not QFile::rename: where the name is taken it falls back on rewriting the
        // file in place, under the feet of a process copying it.)
        const QString building = kept + QStringLiteral(".%1").arg(QCoreApplication::applicationPid());
        QFile::remove(building);
        buildDatabase(building, def, Catalog::builtin(), false);
        if (std::rename(QFile::encodeName(building).constData(), QFile::encodeName(kept).constData()) != 0) {
            QFile::remove(building);
            return false;
        }
    }
    return QFile::copy(kept, file);
}

void buildDatabase(const QString& path, const DatabaseSpec& def, const Catalog& catalog, bool exists)
{
    const QList<TableSpec> tables = catalog.tables(def.dbName);
    WorkspaceGuard ws(QStringLiteral("wksSCHEMA"));
    Database db = exists ? ws->openDatabase(path) : ws->createDatabase(path);
    // The missing tables in one commit: each commit is written through to the disk.
    rt::db::TransactionGuard trans(*ws);
    for (const TableSpec& t : tables)
        if (!db.tableDefs().contains(t.name)) createTable(db, def.dbName, t.name, catalog);
    trans.commit(true);
    db.close();
}
}   // namespace

void createDatabase(const QString& path, const QString& dbName, const Catalog& catalog)
{
    const DatabaseSpec& def = requireDatabase(catalog, dbName);
    const QString file = rt::db::databasePath(path);
    const bool exists = QFileInfo::exists(file);
    if (!exists && &catalog == &Catalog::builtin() && copyTemplate(file, def)) return;
    buildDatabase(path, def, catalog, exists);
}

void fillDefinitionTables(Database& cvldef, const Catalog& catalog)
{
    const Catalog& defs = definitionsCatalog(catalog);
    for (const char* table : {"DATABASES", "NEWDEF", "NEWINDEXES"}) recreate(cvldef, table, defs);

    rt::db::Recordset dbs = cvldef.openRecordset("DATABASES");
    for (const DatabaseSpec& d : catalog.databases()) {
        dbs.addNew();
        dbs["DBNAME"].setValue(d.dbName.trimmed().toUpper());
        dbs["PATHCODE"].setValue(d.pathCode);
        dbs["Modules"].setValue(d.modules);
        dbs["Optional"].setValue(d.optional);
        dbs["ONLYONCE"].setValue(d.onlyOnce);
        dbs["FILLLOC"].setValue(d.fillLoc);
        // The update reads these rows without null protection; one blank is "none".
        dbs["ALTDBNAME"].setValue(d.altDbName.isEmpty() ? QStringLiteral(" ") : d.altDbName);
        dbs["DBDESC"].setValue(d.desc);
        dbs.update();
    }
    dbs.close();

    rt::db::Recordset fields = cvldef.openRecordset("NEWDEF");
    rt::db::Recordset indexes = cvldef.openRecordset("NEWINDEXES");
    const QString blanks(kKeyColumnBlanks, QLatin1Char(' '));
    for (const DatabaseSpec& d : catalog.databases()) {
        const QString dbName = d.dbName.trimmed().toUpper();
        for (const TableSpec& t : catalog.tables(d.dbName)) {
            for (const FieldSpec& f : t.fields) {
                fields.addNew();
                fields["DBNAME"].setValue(dbName);
                fields["TNAME"].setValue(t.name);
                fields["FNAME"].setValue(f.name);
                fields["FSIZE"].setValue(Value::integer(f.size));
                fields["FTYPE"].setValue(Value::integer(int(f.type)));
                fields["OPOS"].setValue(Value::integer(f.opos));
                fields.update();
            }
            for (const IndexSpec& ix : t.indexes) {
                indexes.addNew();
                indexes["DBNAME"].setValue(dbName);
                indexes["TNAME"].setValue(t.name);
                indexes["IName"].setValue(ix.name);
                indexes["KEYSTRING"].setValue(ix.keyString());
                for (int k = 0; k < kIndexKeyColumns; ++k)
                    indexes[QString("IKEY%1").arg(k + 1, 2, 10, QLatin1Char('0'))].setValue(
                        k < ix.keys.size() ? ix.keys[k] : blanks);
                indexes["IUNIQUE"].setValue(ix.unique);
                indexes.update();
            }
        }
    }
    fields.close();
    indexes.close();
}

QStringList createDatabases(const QString& folder, const QString& pathCode, const Catalog& catalog)
{
    QStringList created;
    for (const DatabaseSpec& d : catalog.databases()) {
        if (d.pathCode.trimmed().compare(pathCode, Qt::CaseInsensitive) != 0) continue;
        if (!d.requiredFor(kModuleId)) continue;
        const QString path = rt::paths::join(folder, d.fileName());
        createDatabase(path, d.dbName, catalog);
        created.append(path);
    }
    return created;
}

QStringList createJobSite(const QString& folder, const Catalog& catalog)
{
    return createDatabases(folder, QStringLiteral("DBPATHS"), catalog);
}

QStringList createUserFolder(const QString& folder, const Catalog& catalog)
{
    return createDatabases(folder, QStringLiteral("CVLUSER"), catalog);
}

QStringList createNetFolder(const QString& folder, const Catalog& catalog)
{
    return createDatabases(folder, QStringLiteral("NETPATH"), catalog);
}

QStringList createProgramFolder(const QString& folder, const Catalog& catalog)
{
    const QStringList created = createDatabases(folder, QStringLiteral("DEFAULT"), catalog);
    const QString cvldefPath = rt::paths::join(folder, "CVLDEF.mdb");
    if (!created.contains(cvldefPath)) createDatabase(cvldefPath, kDefinitionsDb, definitionsCatalog(catalog));

    WorkspaceGuard ws(QStringLiteral("wksDEF"));
    Database cvldef = ws->openDatabase(cvldefPath);
    // One transaction: the definition rows are written with a single flush.
    rt::db::TransactionGuard trans(*ws);
    fillDefinitionTables(cvldef, catalog);
    trans.commit(true);
    cvldef.close();
    return created.contains(cvldefPath) ? created : created + QStringList{cvldefPath};
}

QStringList createReferenceCopies(const Catalog& catalog)
{
    QStringList made;
    for (const DatabaseSpec& d : catalog.databases()) {
        const QString folder = rt::db::databasePath(d.fillLoc.trimmed() + QStringLiteral("\\X"));
        const QString dir = QFileInfo(folder).absolutePath();
        if (!QDir().mkpath(dir)) throw SchemaError(QString(), 0, "cannot create the folder " + dir);
        const QString base = d.altDbName.trimmed().isEmpty() ? d.dbName : d.altDbName.trimmed();
        const QString path = QDir(dir).filePath(base + QStringLiteral(".mdb"));
        createDatabase(path, d.dbName, catalog);
        made.append(path);
    }
    return made;
}

}   // namespace rt::schema
