#pragma once
// Internal: a statement text with the prepared statement last made from it (Store::prepare).

#include <QByteArray>

#include <cstdint>
#include <utility>

struct sqlite3_stmt;

namespace rt::db::detail {

// Valid while the store's statement generation is unchanged.
struct CachedSql {
    QByteArray sql;
    sqlite3_stmt* stmt = nullptr;
    std::uint64_t generation = 0;

    CachedSql() = default;
    CachedSql(QByteArray text) : sql(std::move(text)) {}
};

}   // namespace rt::db::detail
