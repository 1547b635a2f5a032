#pragma once
// Internal: a prepared statement of the store borrowed for one run, as the store's files use it
// (store.cpp, rows.cpp). Its binds of values are the inline ones of storedvalue.h, file-local to
// each file that includes it, so the statement is file-local too.

#include "platform/db/store.h"
#include "platform/db/store_p.h"
#include "platform/db/storedvalue.h"

#include <sqlite3.h>

namespace rt::db::detail {

// What a statement needs of its store.
struct StmtAccess {
    static sqlite3_stmt* prepare(Store* st, const QByteArray& sql) { return st->prepare(sql); }
    static sqlite3_stmt* prepare(Store* st, CachedSql& sql) { return st->prepare(sql); }
    static sqlite3* db(Store* st) { return st->db_; }
    [[noreturn]] static void failed(Store* st, int rc, const char* sql, bool reading) { st->failed(rc, sql, reading); }
};

namespace {

// A prepared statement borrowed from the cache; reset on release so that no read lock stays.
struct Stmt {
    Store* store;
    sqlite3_stmt* s;
    Stmt(Store* st, const QByteArray& sql) : store(st), s(StmtAccess::prepare(st, sql)) {}
    Stmt(Store* st, CachedSql& sql) : store(st), s(StmtAccess::prepare(st, sql)) {}
    BindKeep keep;   // texts bound without a copy live here until the statement is done
    // Every use binds every parameter before its first step, so no step ever reads what a text
    // bound here pointed into (keep, gone with the statement): its binds need no clearing, which
    // costs SQLite a release of every parameter at every row written.
    bool bindsAll = false;
    ~Stmt()
    {
        sqlite3_reset(s);
        // else nothing may point into keep
        if (!bindsAll)
            for (int i : keep.params) sqlite3_bind_null(s, i);
    }
    void check(int rc)
    {
        if (rc != SQLITE_OK) fail(StmtAccess::db(store), rc);   // a bind reads no page: never damage
    }
    void bind(int i, const Value& v, FieldType t) { check(bindValue(s, i, v, t, keep)); }
    void bindKey(int i, const Value& v, FieldType t) { check(detail::bindStoredKey(s, i, v, t, keep)); }
    void bindStoredKey(int i, const Value& v, FieldType t) { check(detail::bindStoredKey(s, i, v, t, keep)); }
    void bindInt(int i, std::int64_t n) { sqlite3_bind_int64(s, i, n); }
    // A key as its index stored it (readStoredKey): bound again as it was.
    void bindStored(int i, const Value& v)
    {
        if (const Currency* n = v.get<Currency>()) sqlite3_bind_int64(s, i, n->scaled);
        else if (const double* d = v.get<double>()) sqlite3_bind_double(s, i, *d);
        else if (const QString* t = v.get<QString>()) bindText(i, *t);
        else if (const QByteArray* b = v.get<QByteArray>())
            sqlite3_bind_blob64(s, i, b->constData(), sqlite3_uint64(b->size()), SQLITE_TRANSIENT);
        else sqlite3_bind_null(s, i);
    }
    void bindText(int i, const QString& t)
    {
        QByteArray u = t.toUtf8();
        sqlite3_bind_text64(s, i, u.constData(), sqlite3_uint64(u.size()), SQLITE_TRANSIENT, SQLITE_UTF8);
    }
    bool step()
    {
        int rc = sqlite3_step(s);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        sqlite3_reset(s);
        StmtAccess::failed(store, rc, sqlite3_sql(s), sqlite3_stmt_readonly(s) != 0);
    }
    void run()
    {
        while (step()) {
        }
    }
    std::int64_t integer(int i) { return sqlite3_column_int64(s, i); }
    QString text(int i)
    {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, i)),
                                 sqlite3_column_bytes(s, i));
    }
};

}   // namespace

}   // namespace rt::db::detail
