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
// - forEachTaggedDocument seeks each tagged document on `tagIndex` of `documents` and calls
//   `found` on it, as the documents stand now (no write: what a choice is compared with later);
//   the recordset is left on its own index again. It answers how many tags name a document gone.
// - A status chosen on a list (StatusChoice) is a list's choice (core/listchoice.h): the documents
//   as the list showed them when the change was asked (the one under the bar as its page shows
//   it, or every tagged one as it stood then), written in one transaction only over what was
//   shown, else refused in the list's words with the choice kept for the command again. A tag
//   whose document was already gone when the change was asked shows the "Index Error" box with
//   `missingText` once the others are stored.

#include "core/listchoice.h"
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

int forEachTaggedDocument(rt::db::Recordset& tagList, std::int32_t dbTag, const QString& itemCode,
                          rt::db::Recordset& documents, const QString& tagIndex,
                          const std::function<void(rt::db::Recordset&)>& found);

// The status a list's chooser gives the documents the list showed.
struct StatusChoice {
    QString field;         // "ROSTATUS"
    QString document;      // how the messages name one: "Repair Order"
    QString numberField;   // "RGTRONO"
    QString tagIndex;      // "RGTROTAG"
    QString missingText;   // "Cannot Find Tagged Repair Order. Index File is Corrupt."
    QString button;        // the command, as a refusal names it: "Status"
    QString place;         // "frmRGTRO01 cmdStatus"

    QList<rt::core::ListChoice::Document> chosen;
    int missing = 0;

    // The document under the bar, as the page shows its number and status.
    void takeShown(const QString& bookmark, const QString& number, const QString& status);
    // Every tagged document of the kind, as it stands now.
    void takeTagged(rt::db::Recordset& tagList, std::int32_t dbTag, const QString& itemCode,
                    rt::db::Recordset& documents);
    // `status` written into the documents taken (see the contract).
    rt::core::WriteOutcome write(rt::db::Recordset& documents, const QString& status) const;
    // A status as the lists show it: a blank one is "Open".
    static QString shownStatus(const QString& stored);
};

}   // namespace rt::kinds
