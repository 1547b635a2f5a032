#pragma once
// The one stored folder of a settings row ("Path"), as the folder dialogs (network, user and Zypher
// locations) load it and save it. These dialogs sit below the window kinds, so the row is core's
// RecordBinding, used as a record window uses it (kinds/recordwindow.h): the folder's text box is
// bound to the field under the dialog's caption for it; a save writes the folder only when the user
// changed it, as one transaction of a workspace of its own on the path database; another user's
// change or deletion of the row meanwhile refuses it with its box ("Changed by Another User",
// "Deleted by Another User"), after which the row as stored now is what the next save is checked
// against, the typing kept in the box. A row deleted is never made again.

#include "core/recordbinding.h"
#include "core/recordedit.h"

#include "platform/db/engine.h"

#include <QString>

#include <functional>

namespace rt::ui {
class Form;
class TextBox;
}   // namespace rt::ui

class FolderRecord {
public:
    // The folder of `window`'s box `text`. `shown`: the text the box shows for a stored folder;
    // `stored`: what its text stores.
    FolderRecord(const rt::ui::Form& window, rt::ui::TextBox* text, RecordBinding::Label label,
                 std::function<QString(const QString&)> shown,
                 std::function<QString(const QString&)> stored);

    // The row the recordset stands on, named `what` in the messages; the box shows its folder.
    void load(rt::db::Recordset& rs, const QString& what);
    bool loaded() const { return edit_.binding().loaded(); }

    // The box's folder saved into the loaded row of `table` in `database` (workspace `workspace`);
    // a failure is shown under `place`. After Changed, stored() is the folder the row holds now.
    RecordBinding::Saved save(const QString& workspace, const QString& database, const QString& table,
                              const QString& place);
    const QString& stored() const { return stored_; }

private:
    RecordEdit edit_;
    std::function<QString(const QString&)> shown_;
    QString what_;
    rt::db::Recordset* rs_ = nullptr;   // the save's, while it runs
    QString stored_;                    // as the box shows it
};
