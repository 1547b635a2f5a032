#pragma once
// The small tables the kit's tests keep their lines in: texts of 20 that may be empty, and an
// index LINENO on the field LINENO.

#include "platform/db/engine.h"

#include <initializer_list>
#include <utility>

namespace kindstest {

inline void createLineTable(rt::db::Database& db, const char* name,
                            std::initializer_list<std::pair<const char*, rt::db::FieldType>> fields)
{
    rt::db::TableDef td = db.createTableDef(QString::fromLatin1(name));
    for (const auto& [field, type] : fields) {
        rt::db::Field f =
            td.createField(QString::fromLatin1(field), type, type == rt::db::FieldType::Text ? 20 : 0);
        if (type == rt::db::FieldType::Text) f.setAllowZeroLength(true);
        td.fields().append(f);
    }
    rt::db::Index ix = td.createIndex(QStringLiteral("LINENO"));
    ix.fields().append(ix.createField(QStringLiteral("LINENO")));
    td.indexes().append(ix);
    db.tableDefs().append(td);
}

}   // namespace kindstest
