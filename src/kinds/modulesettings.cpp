/*
 * Keeps one settings table per window: open() fixes the table name from the module id, and get()
 * and save() then pick the matching routine by that name, passing it the same recordset.
 */
#include "kinds/modulesettings.h"

#include "core/cvlfunctions.h"

namespace rt::kinds {

QString ModuleSettings::tableFor(const QString& moduleId)
{
    if (moduleId == QLatin1String("E")) return QStringLiteral("RGTSETTINGS");
    if (moduleId == QLatin1String("L")) return QStringLiteral("CWLSETTINGS");
    if (moduleId == QLatin1String("M")) return QStringLiteral("BNWSETTINGS");
    return QString();
}

void ModuleSettings::open(rt::db::Database& userDb, const QString& moduleId)
{
    table_ = tableFor(moduleId);
    // For an id without a table the recordset is left untouched, and get() and save() do not reach
    // it.
    if (remembers()) rs_ = userDb.openRecordset(table_);
}

rt::db::Value ModuleSettings::get(std::int32_t dbTag, const QString& field)
{
    if (table_ == QLatin1String("RGTSETTINGS")) return cvlGetRGTSetting(rs_, dbTag, field);
    if (table_ == QLatin1String("CWLSETTINGS")) return cvlGetCWLSetting(rs_, dbTag, field);
    if (table_ == QLatin1String("BNWSETTINGS")) return cvlGetBNWSetting(rs_, dbTag, field);
    // Reached when table_ is empty, so before open() too; the recordset plays no part in this
    // answer.
    return rt::db::Value::integer(0);
}

void ModuleSettings::save(std::int32_t dbTag, const QString& field, const rt::db::Value& value)
{
    if (table_ == QLatin1String("RGTSETTINGS"))
        cvlSaveRGTSetting(rs_, dbTag, field, value);
    else if (table_ == QLatin1String("CWLSETTINGS"))
        cvlSaveCWLSetting(rs_, dbTag, field, value);
    else if (table_ == QLatin1String("BNWSETTINGS"))
        cvlSaveBNWSetting(rs_, dbTag, field, value);
}

}   // namespace rt::kinds
