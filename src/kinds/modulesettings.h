#pragma once
// The per-user remembered settings of a window shared with the labor and materials modules: the
// module id the window was opened with picks the settings table of "CVLUSER.mdb" ("E" RGTSETTINGS,
// "L" CWLSETTINGS, "M" BNWSETTINGS). Any other id remembers nothing: no table is opened, a read
// answers 0 and a save stores nothing.
//
// The reads and saves are the per-user settings routines of that table (their boxes and sentinels).

#include "platform/db/engine.h"

#include <QString>

#include <cstdint>

namespace rt::kinds {

class ModuleSettings {
public:
    // The table of the module id, empty for an id that remembers nothing.
    static QString tableFor(const QString& moduleId);

    // Opens the module's table in the open user database (nothing for another id). Throws
    // rt::db::Error when the table cannot be opened.
    void open(rt::db::Database& userDb, const QString& moduleId);
    void close() { rs_ = rt::db::Recordset(); }
    bool remembers() const { return !table_.isEmpty(); }

    // The field of the job site's row; 0 when the id remembers nothing.
    rt::db::Value get(std::int32_t dbTag, const QString& field);
    void save(std::int32_t dbTag, const QString& field, const rt::db::Value& value);

private:
    QString table_;
    rt::db::Recordset rs_;
};

}   // namespace rt::kinds
