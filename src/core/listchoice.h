#pragma once
// A value the user chose on a list for documents it showed (a status picked in a chooser for the
// document under the bar, or for every tagged one) is a write like a save: it lands in the rows
// the user chose, and only over what the list showed of them.
//
// Contract:
// - The caller hands over, before the user's last answer, each document as the list showed it:
//   its bookmark, its name in the messages ("Repair Order 1103") and, for every field the choice
//   writes, the text the list showed (for a document the page shows, its cell; for a tagged one,
//   what it held when the change was asked). Documents are found by bookmark only: never the row
//   the list's bar stands on by then.
// - write() runs on the utilities' frame (runUtilityWrite) in one transaction of the documents'
//   workspace: each document is found again, each field read as the list shows it (`shownAs`)
//   and compared with the text shown; when all match every document takes the values chosen and
//   the write commits: Done.
// - Another user's change of a field since (or a document deleted since) rolls the write back:
//   nothing is written, and the refusal is shown after the rollback in the list's words, "Changed
//   by Another User" naming each document and what they stored, or "Deleted by Another User"
//   naming the document gone: Refused. The caller keeps the user's choice, so that the command
//   again, over the list as it now shows the rows, can apply it (`again` says how).
// - A failure of the engine (another user's lock, a value that does not read) rolls back and is
//   shown after the rollback in the processing-error box under `place`: Failed.
// Nothing is shown while the transaction is open.

#include "core/utilitywrite.h"

#include "platform/db/engine.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace rt::core {

struct ListChoice {
    struct Field {
        QString name;    // "ROSTATUS"
        QString label;   // how the messages name it: "Status"
        rt::db::Value value;
        // The text the list shows for the field as stored. None: qvNullCheck's text, trimmed.
        std::function<QString(const rt::db::Field&)> shownAs;
        // Written whatever is stored (a stamp, the key the row was found by): not compared.
        bool compared = true;
    };
    struct Document {
        QString bookmark;
        QString name;
        QStringList shown;   // one per field, in the order of `fields`
    };

    rt::db::Recordset* documents = nullptr;   // a recordset of the documents' table
    QList<Field> fields;
    QList<Document> chosen;
    // What a refusal adds after "Nothing was saved.": what the window shows now and how the choice
    // kept is applied ("The list now shows what they stored. Press Status again to set Closed.").
    QString again;
    // Where a failure's processing-error box says it happened ("frmRGTRO01 cmdStatus").
    QString place;

    // The text the list shows for field `i` of the row `rs` stands on.
    QString shownOf(int i, rt::db::Recordset& rs) const;
    // The row `rs` stands on as the list shows it now, named `name`.
    Document documentOf(rt::db::Recordset& rs, const QString& name) const;

    WriteOutcome write() const;
};

}   // namespace rt::core
