/*
 * Saves a choice made on a list by checking all the chosen rows first and writing them in a second
 * pass. documentOf() and write() both take their texts from shownOf(), so what was shown and what
 * is stored are compared in the same form. A Refused thrown inside the write carries its message
 * out of the transaction.
 */
#include "core/listchoice.h"

#include "core/qvfunctions.h"
#include "core/recordedit.h"
#include "core/sharedtext.h"
#include "platform/ui/seams.h"

#include <optional>

namespace rt::core {

QString ListChoice::shownOf(int i, rt::db::Recordset& rs) const
{
    const Field& f = fields.at(i);
    const rt::db::Field field = rs[f.name];
    return f.shownAs ? f.shownAs(field) : qvNullCheck(field).toString().trimmed();
}

// Expects `rs` to stand on the row. Fields that are not compared get a text too, so that index i
// means the same field in `shown` and `fields`.
ListChoice::Document ListChoice::documentOf(rt::db::Recordset& rs, const QString& name) const
{
    Document d{rs.bookmark(), name, {}};
    for (int i = 0; i < fields.size(); ++i) d.shown.append(shownOf(i, rs));
    return d;
}

WriteOutcome ListChoice::write() const
{
    rt::db::Recordset& rs = *documents;
    return runUtilityWrite(
        rs.workspace(),
        TellFailure{[this](const rt::db::Error& e) { qvShowError(place, QString::number(e.number), e.description); }},
        [&] {
            QStringList changed;
            for (const Document& d : chosen) {
                if (!standOnRow(rs, d.bookmark)) throw Refused{RecordEdit::documentGone(d.name)};
                QStringList theirs;
                for (int i = 0; i < fields.size(); ++i) {
                    if (!fields.at(i).compared) continue;
                    const QString stored = shownOf(i, rs);
                    // A text missing from `shown` reads as empty and so differs from any stored
                    // text. With "Open" shown and "Closed" stored, the entry reads: Status to
                    // "Closed".
                    if (stored != d.shown.value(i))
                        theirs.append(QStringLiteral("%1 to \"%2\"").arg(fields.at(i).label, stored));
                }
                if (!theirs.isEmpty())
                    changed.append(
                        QStringLiteral("%1 was changed by another user since the list showed it: they changed %2.")
                            .arg(d.name, theirs.join(QStringLiteral(", "))));
            }
            // Tested after the loop so that one message names every changed document; a deleted
            // one has already ended the write at once.
            if (!changed.isEmpty()) {
                QString text =
                    listedLines(changed).join(kCRLF) + kCRLF + kCRLF + QStringLiteral("Nothing was saved.");
                if (!again.isEmpty()) text += QLatin1Char(' ') + again;
                throw Refused{{text, rt::ui::vbExclamation, QStringLiteral("Changed by Another User"), nullptr}};
            }
            for (const Document& d : chosen) {
                // The checking pass left the recordset on the last document, so each row is found
                // again before its edit.
                rs.setBookmark(d.bookmark);
                rs.edit();
                for (const Field& f : fields) rs[f.name].setValue(f.value);
                rs.update();
            }
            return true;
        },
        {.flush = false, .edits = {&rs}});
}

}   // namespace rt::core
