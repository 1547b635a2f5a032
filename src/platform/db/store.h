#pragma once
// Internal: the storage behind the table engine. Everything the engine asks of the files goes
// through this one class; it is the only place that speaks SQL. A store is one session
// (connection); each database file the session uses is attached to it under a slot number, so a
// transaction of the session covers all of them.
//
// Layout of a file: the engine's catalogue (_rt_meta, _rt_tables, _rt_fields, _rt_indexes) and
// one physical table per table, named by number (t<id>, columns c<col>, indexes x<id>_<n>), so the
// system's names live only in the catalogue. Null is held as minus infinity so that it sorts first
// and row-value comparisons stay total; rows carry a stable number (rid) that is the bookmark.

#include "platform/db/value.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QVector>

#include <cstdint>
#include <functional>

struct sqlite3;
struct sqlite3_stmt;

namespace rt::db::detail {

using RowId = std::int64_t;

struct FieldMeta {
    int col = 0;               // physical column number, fixed for the field's life
    QString name;
    FieldType type = FieldType::Text;
    int size = 0;
    bool allowZeroLength = false;
    bool required = false;
    int ordinal = 0;
};

struct IndexMeta {
    int id = 0;                // physical index number within the table
    QString name;
    QVector<int> cols;         // key columns in key order
    bool unique = false;
    bool primary = false;
};

struct TableMeta {
    int id = 0;
    QString name;
    QVector<FieldMeta> fields;     // in ordinal order
    QVector<IndexMeta> indexes;    // in creation order

    const FieldMeta* field(const QString& name) const;
    const FieldMeta* fieldByCol(int col) const;
    const IndexMeta* index(const QString& name) const;
};

struct Catalogue {
    std::int64_t version = -1;
    QVector<TableMeta> tables;     // in creation order

    const TableMeta* table(const QString& name) const;
    const TableMeta* tableById(int id) const;
};

// One row as read: its number and the values of the plan's columns.
struct Row {
    RowId id = 0;
    QVector<Value> values;
    std::int64_t count = -1;       // the table's row count as read with the row
};

// A statement text with the prepared statement last made from it, valid while the store's
// statement generation is unchanged.
struct CachedSql {
    QByteArray sql;
    sqlite3_stmt* stmt = nullptr;
    std::uint64_t generation = 0;

    CachedSql() = default;
    CachedSql(QByteArray text) : sql(std::move(text)) {}
};

// The statements a recordset uses to walk one table in one order.
struct ReadPlan {
    int slot = 0;
    QVector<int> cols;             // physical columns read, in the recordset's field order
    QVector<FieldType> types;
    QVector<int> keys;             // positions in cols of the key columns, in key order
    QByteArray select;             // "SELECT rid,c1,... FROM ..."
    QByteArray order, orderDesc;   // "ORDER BY ..."
    QByteArray keyList;            // "(c1,c2,rid)"
    CachedSql first, last, next, prev, byId, insert;
    QHash<int, CachedSql> seeks;   // by comparison * 100 + number of keys
};

enum class Cmp { Eq, Ge, Gt, Le, Lt };

class Store {
public:
    Store();
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    // Files (no session needed).
    static void createFile(const QString& path);
    static void checkFile(const QString& path);            // throws unless it is a database file
    static void compactFile(const QString& source, const QString& target);
    static void repairFile(const QString& path);

    // Attach a database file; returns its slot. Detach when the last user closes it.
    int attach(const QString& path);
    void detach(int slot);
    int attachedCount() const;

    // Transactions. The outermost BEGIN is issued at the first statement after begin(), so files
    // can still be attached in between.
    void begin();
    void commit();
    void rollback();
    int depth() const { return depth_; }
    bool transactionStarted() const { return started_; }

    // Catalogue.
    std::int64_t catalogueVersion(int slot);
    Catalogue loadCatalogue(int slot);

    // Definitions. Each runs as one unit: all of it or nothing.
    int createTable(int slot, const QString& name, QVector<FieldMeta>& fields,
                    QVector<IndexMeta>& indexes);
    void dropTable(int slot, int table);
    void renameTable(int slot, int table, const QString& name);
    void addField(int slot, int table, FieldMeta& field);
    void dropField(int slot, int table, int col);
    void setFieldProperties(int slot, int table, const FieldMeta& field);
    // Changes a field's type and size and converts every row's value with convert.
    void changeField(int slot, const TableMeta& table, const FieldMeta& field,
                     const std::function<Value(const Value&)>& convert);
    void addIndex(int slot, int table, IndexMeta& index);
    void dropIndex(int slot, int table, int index);

    // Rows.
    ReadPlan plan(int slot, const TableMeta& table, const QVector<int>& cols,
                  const IndexMeta* index) const;
    bool fetchFirst(ReadPlan& plan, bool last, Row& out);
    bool fetchNext(ReadPlan& plan, const Row& from, bool backwards, Row& out);
    bool fetchSeek(ReadPlan& plan, Cmp cmp, const QVector<Value>& keys, Row& out);
    bool fetchById(ReadPlan& plan, RowId id, Row& out);
    RowId insert(ReadPlan& plan, const QVector<Value>& values);
    bool update(int slot, int table, RowId id, const QVector<int>& cols,
                const QVector<FieldType>& types, const QVector<Value>& values);
    bool remove(int slot, int table, RowId id);
    std::int64_t count(int slot, int table);
    // True when a row exists whose key columns all hold Null (checked for primary keys).
    bool hasNullKey(int slot, int table, const QVector<int>& cols);

    // Takes the write lock of a file now, without waiting; throws errc::RecordLocked when
    // another session holds it.
    void lockForWrite(int slot);
    // Runs f with waiting for locks switched off.
    void withoutWaiting(const std::function<void()>& f);

private:
    struct Stmt;
    sqlite3_stmt* prepare(const QByteArray& sql);
    sqlite3_stmt* prepare(CachedSql& sql);
    void exec(const QByteArray& sql);
    void touch();                          // issues a pending BEGIN
    void clearStatements();
    void unit(const std::function<void()>& f);   // savepoint around f
    void bumpCatalogue(int slot);
    QByteArray schema(int slot) const;
    void finishDetaches();

    sqlite3* db_ = nullptr;
    QHash<QByteArray, sqlite3_stmt*> stmts_;
    std::uint64_t generation_ = 1;
    QVector<QString> slots_;               // path per slot, empty when free
    QVector<int> pendingDetach_;
    int depth_ = 0;
    bool started_ = false;
    int busyMs_ = 5000;
};

// Text order of indexes and seeks: letter case and trailing blanks do not count.
int compareText(const QString& a, const QString& b);

}  // namespace rt::db::detail
