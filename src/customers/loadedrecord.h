#pragma once
// For the record windows of customers and rentals: a window positions on a row it loaded earlier
// (to delete it, or to read it again) with seekLoaded, so that a row another user deleted
// meanwhile is told as such, naming the record, and not as an unknown bookmark.

#include "platform/db/engine.h"
#include "platform/db/error.h"

namespace rt::customers {

// The row that `row` was loaded from becomes current in `rs` (a recordset of its table). A row
// deleted meanwhile fails with errc::DeletedSinceLoad, whose text the processing-error box shows.
// Without a loaded row (nothing was loaded yet), `bookmark` is set as it is.
inline void seekLoaded(rt::db::Recordset& rs, const rt::db::LoadedRow& row, const QString& bookmark = QString())
{
    if (!row.isValid()) {
        rs.setBookmark(bookmark);
        return;
    }
    try {
        rs.setBookmark(row.bookmark());
    } catch (const rt::db::Error& e) {
        if (e.number != rt::db::errc::InvalidBookmark && e.number != rt::db::errc::RecordDeleted) throw;
        const QString what = row.what().trimmed().isEmpty() ? QStringLiteral("This record") : row.what().trimmed();
        throw rt::db::Error(rt::db::errc::DeletedSinceLoad,
                            QStringLiteral("%1 was deleted by another user since you opened it.").arg(what));
    }
}

}  // namespace rt::customers
