#pragma once
// What the document lists share of tags and statuses: the statuses as a chooser defines them, the
// colours of tagged rows and of status cells, the tag commands on the user's TAGLIST (per job site),
// and the walk over the tagged documents of one kind for a batch change. The agreement list, the
// invoice registers and the repair-order list use them.
//
// Contract:
// - Tag rows carry the module code "RGT" and document tag 1; `itemCode` is the kind ("RA ",
//   "RAI", ...). Every routine works on the rows of the job site `dbTag` only.
// - The tag commands show the processing-error box naming `place` on an engine failure; what was
//   done up to the failure stays done.
// - forEachTaggedDocument seeks each tagged document on `tagIndex` of `documents` (left on that
//   index) and calls `change` on it, all in one transaction of the documents' workspace: every
//   tagged document is changed, or (on a failure, which is rethrown) none. A tag whose document
//   is gone shows the "Index Error" box with `missingText` once the changes are stored.

#include "core/listwindow.h"

#include "platform/db/engine.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

namespace rt::kinds {

// One status of a document (an agreement's, an invoice's) as its chooser defines it.
struct DocumentStatus {
    QString name;
    int colour = 0;
};

// The colour of a status cell showing `caption`: the colour of the first status whose name equals
// the trimmed caption exactly, else white.
int statusCellColour(const QList<DocumentStatus>& statuses, const QString& caption);

// The chooser's preset for a stored status text: the index of its name, else the number of
// statuses (beyond them).
std::int16_t statusIndex(const QList<DocumentStatus>& statuses, const QString& text);

inline const QString kTagModule = QStringLiteral("RGT");
inline constexpr std::int32_t kTagDocument = 1;

// The colours of a row of a tagging list: a tagged row green, the bar on a tagged row blue with
// white text; nothing (the list's own white, yellow and black) for a row that is not tagged.
std::optional<ListWindow::RowColours> taggedRowColours(bool tagged, bool onBar);

// The colour of a status cell: with the colours switched on (1), the status's colour or white;
// otherwise the window background, whatever the caption.
int statusColour(const QList<DocumentStatus>& statuses, int useStatusColours, const QString& caption);

// Tag: toggles the document's row; answers whether it is tagged now (false after a failure).
bool toggleDocumentTag(rt::db::Recordset& tagList, std::int32_t dbTag, const QString& itemCode,
                       std::int32_t itemTag, const QString& docNo, const QString& place);
// UnTagEmAll: removes every tag of the kind.
void untagAllDocuments(rt::db::Recordset& tagList, std::int32_t dbTag, const QString& itemCode, const QString& place);
// Whether the document is tagged: false for tag 0, a tag list not open, or a look-up that fails.
bool isDocumentTagged(rt::db::Recordset& tagList, std::int32_t dbTag, const QString& itemCode, std::int32_t itemTag);
// Whether any document of the kind is tagged.
bool anyDocumentTagged(rt::db::Recordset& tagList, std::int32_t dbTag, const QString& itemCode);

void forEachTaggedDocument(rt::db::Recordset& tagList, std::int32_t dbTag, const QString& itemCode,
                           rt::db::Recordset& documents, const QString& tagIndex, const QString& missingText,
                           const std::function<void(rt::db::Recordset&)>& change);

}   // namespace rt::kinds
