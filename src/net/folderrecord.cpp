#include "folderrecord.h"

#include "core/qvfunctions.h"
#include "platform/ui/controls.h"
#include "platform/ui/seams.h"

using rt::db::Error;
using rt::db::Recordset;
using rt::db::Value;

FolderRecord::FolderRecord(rt::ui::TextBox* text, RecordBinding::Label label,
                           std::function<QString(const QString&)> shown, std::function<QString(const QString&)> stored)
    : shown_(std::move(shown))
{
    fields_.bind(
        RecordBinding::box(text), QStringLiteral("Path"), std::move(label),
        [this](const Value& v) { return shown_(v.toString()); },
        [stored = std::move(stored)](const QString& t) { return Value(stored(t)); });
}

void FolderRecord::load(Recordset& rs, const QString& what)
{
    fields_.take(rs, what);
    fields_.fill(rs);
    fields_.keepShown();
    stored_ = shown_(qvNullCheck(rs[QStringLiteral("Path")]).toString());
}

RecordBinding::Saved FolderRecord::save(const QString& workspace, const QString& database, const QString& table,
                                        const QString& place)
{
    rt::db::Workspace ws;
    Recordset rs;
    try {
        ws = rt::db::Workspace::create(workspace);
        rs = ws.openDatabase(database).openRecordset(table);
    } catch (const Error& e) {
        if (ws.isOpen()) ws.close();
        qvShowError(place, QString::number(e.number), e.description);
        return RecordBinding::Saved::Failed;
    }
    const RecordBinding::Saved saved = fields_.save(
        ws, place,
        [&] {
            fields_.edit(rs);
            fields_.write(rs, false);
            rs.update();
        },
        {&rs});
    try {
        if (saved == RecordBinding::Saved::Done) {
            // What the box shows now is what the row holds: the next change starts from it.
            fields_.keepShown();
            stored_ = shown_(qvNullCheck(rs[QStringLiteral("Path")]).toString());
        } else if (saved == RecordBinding::Saved::Changed) {
            fields_.reload(rs, [this](Recordset& r) {
                fields_.fill(r);
                stored_ = shown_(qvNullCheck(r[QStringLiteral("Path")]).toString());
            });
        }
    } catch (const Error& e) {
        qvShowError(place, QString::number(e.number), e.description);
    }
    ws.close();
    return saved;
}
