/*
 * Colours the rows and status cells of the document lists, keeps the user's document tags and
 * writes a chosen status into documents. The tag routines share the module code and document tag,
 * so a kind's rows are told apart by item code and job site. A status change takes two steps:
 * takeShown or takeTagged first records each document with its bookmark and the status shown, then
 * write compares and stores. takeTagged finds its documents through forEachTaggedDocument, whose
 * count of tags without a document is kept in `missing` until write reports it.
 */
#include "kinds/documenttags.h"

#include "core/cvlfunctions.h"
#include "core/qvfunctions.h"
#include "platform/ui/geometry.h"
#include "platform/ui/seams.h"

namespace rt::kinds {

using rt::db::Error;
using rt::db::Value;

namespace {

constexpr int kTaggedRow = rt::ui::RGB(0, 255, 0);
constexpr int kTaggedBar = rt::ui::RGB(0, 100, 255);
// The system's window background, which a status cell keeps while the colours are off.
constexpr int kWindowBackground = rt::ui::kWhite;

}   // namespace

int statusCellColour(const QList<DocumentStatus>& statuses, const QString& caption)
{
    const QString text = caption.trimmed();
    // A blank caption matches no status, even one whose own name is blank. The names are compared
    // untrimmed, so a name defined with a trailing blank is not found either.
    for (const DocumentStatus& s : statuses)
        if (!text.isEmpty() && s.name == text) return s.colour;
    return rt::ui::kWhite;
}

std::int16_t statusIndex(const QList<DocumentStatus>& statuses, const QString& text)
{
    const QString wanted = text.trimmed();
    for (int i = 0; i < statuses.size(); ++i)
        if (statuses[i].name == wanted) return std::int16_t(i);
    // With three statuses the answers run from 0 to 2, and an unknown text gives 3. A caller must
    // check for that value before using it to index the list.
    return std::int16_t(statuses.size());
}

std::optional<ListWindow::RowColours> taggedRowColours(bool tagged, bool onBar)
{
    if (!tagged) return std::nullopt;
    if (onBar) return ListWindow::RowColours{kTaggedBar, rt::ui::kWhite};
    return ListWindow::RowColours{kTaggedRow, 0};
}

int statusColour(const QList<DocumentStatus>& statuses, int useStatusColours, const QString& caption)
{
    return useStatusColours == 1 ? statusCellColour(statuses, caption) : kWindowBackground;
}

bool toggleDocumentTag(rt::db::Recordset& tagList, std::int32_t dbTag, const QString& itemCode,
                       std::int32_t itemTag, const QString& docNo, const QString& place)
{
    try {
        return cvlToggleTag(tagList, dbTag, kTagModule, kTagDocument, itemCode, itemTag, docNo);
    } catch (const Error& e) {
        // A failure between the start of an edit and its update would leave the tag list in edit
        // mode, so the unfinished row is dropped before the box is shown.
        if (tagList.isOpen() && tagList.editMode() != rt::db::EditNone) tagList.cancelUpdate();
        qvShowError(place + QStringLiteral(" cmdTAGEM"), QString::number(e.number), e.description);
        return false;
    }
}

void untagAllDocuments(rt::db::Recordset& tagList, std::int32_t dbTag, const QString& itemCode, const QString& place)
{
    try {
        cvlUnTagAll(tagList, dbTag, kTagModule, kTagDocument, itemCode);
    } catch (const Error& e) {
        qvShowError(place + QStringLiteral(" UnTagEmAll"), QString::number(e.number), e.description);
    }
}

bool isDocumentTagged(rt::db::Recordset& tagList, std::int32_t dbTag, const QString& itemCode, std::int32_t itemTag)
{
    // The tag list may not be open yet when a row asks, which counts as not tagged instead of an
    // error.
    if (itemTag == 0 || !tagList.isOpen()) return false;
    try {
        return cvlIsItTagged(tagList, dbTag, kTagModule, kTagDocument, itemCode, itemTag);
    } catch (const Error&) {
        return false;
    }
}

bool anyDocumentTagged(rt::db::Recordset& tagList, std::int32_t dbTag, const QString& itemCode)
{
    // Nothing is caught here, so an engine error from the look-up goes on to the caller, unlike in
    // isDocumentTagged.
    return !cvlIsTagListEmpty(tagList, dbTag, kTagModule, kTagDocument, itemCode);
}

int forEachTaggedDocument(rt::db::Recordset& tagList, std::int32_t dbTag, const QString& itemCode,
                          rt::db::Recordset& documents, const QString& tagIndex,
                          const std::function<void(rt::db::Recordset&)>& found)
{
    // The tags are gathered before the walk, so it does not depend on the tag list's position.
    // With tags 5, 8 and 9 and document 8 gone, `found` runs twice and the answer is 1.
    const std::vector<std::int32_t> tags = cvlTaggedItems(tagList, dbTag, kTagModule, kTagDocument, itemCode);
    const QString index = documents.index();
    int missing = 0;
    documents.setIndex(tagIndex);
    for (const std::int32_t tag : tags) {
        documents.seek(QStringLiteral("="), {Value::longValue(tag)});
        if (documents.noMatch())
            ++missing;
        else
            found(documents);
    }
    documents.setIndex(index);
    return missing;
}

QString StatusChoice::shownStatus(const QString& stored)
{
    const QString status = stored.trimmed();
    return status.isEmpty() ? QStringLiteral("Open") : status;
}

void StatusChoice::takeShown(const QString& bookmark, const QString& number, const QString& status)
{
    // Replaces whatever was taken before. `missing` goes back to 0, or write would report tags
    // left from an earlier takeTagged.
    chosen = {{bookmark, (document + QLatin1Char(' ') + number.trimmed()).trimmed(), {shownStatus(status)}}};
    missing = 0;
}

void StatusChoice::takeTagged(rt::db::Recordset& tagList, std::int32_t dbTag, const QString& itemCode,
                              rt::db::Recordset& documents)
{
    chosen.clear();
    missing = forEachTaggedDocument(tagList, dbTag, itemCode, documents, tagIndex, [&](rt::db::Recordset& rs) {
        chosen.append({rs.bookmark(),
                       (document + QLatin1Char(' ') + qvNullCheck(rs[numberField]).toString().trimmed()).trimmed(),
                       {shownStatus(qvNullCheck(rs[field]).toString())}});
    });
}

rt::core::WriteOutcome StatusChoice::write(rt::db::Recordset& documents, const QString& status) const
{
    // The comparison reads the stored field through shownStatus, as the taking did. A blank status
    // taken as "Open" therefore still matches its blank field and is not mistaken for another
    // user's change.
    rt::core::ListChoice choice{
        &documents,
        {{field, QStringLiteral("Status"), Value(status),
          [](const rt::db::Field& f) { return shownStatus(qvNullCheck(f).toString()); }}},
        chosen,
        QStringLiteral("The list now shows what they stored. Press %1 again to set %2.").arg(button, status),
        place};
    const rt::core::WriteOutcome outcome = choice.write();
    // One box appears for each missing tag, so two tags without a document give two boxes; any
    // outcome but Done shows none.
    if (outcome == rt::core::WriteOutcome::Done)
        for (int i = 0; i < missing; ++i) MsgBox(missingText, rt::ui::vbCritical, QStringLiteral("Index Error"));
    return outcome;
}

}   // namespace rt::kinds
