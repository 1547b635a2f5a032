#include "kinds/docnumber.h"

#include "core/qvfunctions.h"
#include "core/utilitywrite.h"
#include "platform/db/engine.h"
#include "core/qvformat.h"
#include "platform/db/paths.h"
#include "platform/ui/seams.h"

#include <limits>

namespace rt::kinds {

namespace {

using rt::db::Error;
using rt::db::Recordset;
using rt::db::Workspace;

const QString kCrLf = QStringLiteral("\r\n");

QString fieldOf(DocCounter which)
{
    return which == DocCounter::Agreement ? QStringLiteral("RGTRANO") : QStringLiteral("RGTRONO");
}

QString kindOf(DocCounter which)
{
    return which == DocCounter::Agreement ? QStringLiteral("Rental Agreement") : QStringLiteral("Repair Order");
}

QString counterDb(const QString& dataPath)
{
    const QString file = QStringLiteral("CVLRGT.mdb");
    return qvIsBlank(dataPath) ? file : rt::paths::join(dataPath.trimmed(), file);
}

// A counter never set (Null reads 0), as when the row was made for the other counter, hands out 1.
std::int64_t firstIfUnset(std::int64_t n)
{
    return n == 0 ? 1 : n;
}

}   // namespace

QString peekDocNumber(const QString& dataPath, DocCounter which)
{
    Workspace ws = Workspace::create(QStringLiteral("wksCVLRGT"));
    rt::db::Database db = ws.openDatabase(counterDb(dataPath));
    Recordset rs = db.openRecordset(QStringLiteral("RGTCOUNTERS"), rt::db::Table);
    if (rs.recordCount() == 0) return QStringLiteral("1");
    rs.moveFirst();
    return QString::number(firstIfUnset(qvNullCheck(rs[fieldOf(which)]).toLong()));
}

namespace {

// The counter's step, inside a transaction of the session of `db`: the number n, the counter left
// at n + 1 (a table with no row gains one).
QString drawNumber(const rt::db::Database& db, DocCounter which)
{
    Recordset rs = db.openRecordset(QStringLiteral("RGTCOUNTERS"), rt::db::Table, rt::db::SeeChanges,
                                    rt::db::Pessimistic);
    std::int64_t n = 1;
    if (rs.recordCount() == 0) {
        rs.addNew();
    } else {
        rs.moveFirst();
        // The edit takes the row's lock and reads the row under it: nobody else can have
        // given the same number meanwhile.
        rs.edit();
        n = firstIfUnset(qvNullCheck(rs[fieldOf(which)]).toLong());
    }
    if (n < 0 || n >= std::numeric_limits<std::int32_t>::max())
        throw Error(rt::db::errc::NumericOverflow, QStringLiteral("Overflow"));
    rs[fieldOf(which)].setValue(rt::db::Value::longValue(std::int32_t(n + 1)));
    rs.update();
    return QString::number(n);
}

rt::core::Refusal numberNotAssigned(DocCounter which, const Error& e)
{
    const QString why = rt::db::lockedByOthers(e)
                            ? QStringLiteral("Another User is Assigning a ") + kindOf(which) + QStringLiteral(" Number.")
                            : e.description;
    return {QStringLiteral("No ") + kindOf(which) + QStringLiteral(" Number was Assigned.") + kCrLf + why + kCrLf +
                kCrLf + QStringLiteral("Nothing was Saved: Please Save Again."),
            rt::ui::vbExclamation, QStringLiteral("Number Not Assigned"), nullptr};
}

void showNumberNotAssigned(DocCounter which, const Error& e)
{
    numberNotAssigned(which, e).show();
}

// The user saw `shown` and the document was saved as `given`: what changed the number meanwhile.
void showNumberChanged(DocCounter which, const QString& shown, const QString& given)
{
    const QString kind = kindOf(which);
    const QString why = given.toLongLong() > shown.trimmed().toLongLong()
                            ? kind + QStringLiteral(" Number ") + shown.trimmed() +
                                  QStringLiteral(" was Taken by Another User Meanwhile.")
                            : QStringLiteral("The ") + kind + QStringLiteral(" Numbers were Set Back Meanwhile.");
    rt::ui::MsgBox(why + kCrLf + QStringLiteral("This ") + kind + QStringLiteral(" was Saved as Number ") + given +
                       QStringLiteral("."),
                   rt::ui::vbInformation, kind + QStringLiteral(" Number Changed"));
}

}   // namespace

QString takeDocNumber(const QString& dataPath, DocCounter which)
{
    Workspace ws;
    try {
        ws = Workspace::create(QStringLiteral("wksCVLRGT"));
        rt::db::Database db = ws.openDatabase(counterDb(dataPath));
        QString n;
        const rt::core::WriteOutcome drawn = rt::core::runUtilityWrite(
            ws, [which](const Error& e) { return numberNotAssigned(which, e); },
            [&] {
                n = drawNumber(db, which);
                return true;
            });
        ws.close();   // uncommitted: the counter keeps its value
        return drawn == rt::core::WriteOutcome::Done ? n : QString();
    } catch (const Error& e) {
        ws.close();   // uncommitted: the counter keeps its value
        showNumberNotAssigned(which, e);
        return {};
    }
}

std::optional<NewDocument> saveNewDocument(const rt::db::Database& db, DocCounter which, const QString& shown,
                                           const QString& tagField, const std::function<void(const NewDocument&)>& write,
                                           std::initializer_list<Recordset*> recordsets)
{
    enum class Step { Number,
                      Tag,
                      Row } step = Step::Number;
    NewDocument doc;
    try {
        const Workspace ws = db.openRecordset(QStringLiteral("RGTCOUNTERS")).workspace();
        // On the bare guard: the record flow's add (RecordEdit's addTogether) runs inside it and tells its failures and refusals itself.
        qvWriteTogether(
            ws,
            [&] {
                doc.number = drawNumber(db, which);
                step = Step::Tag;
                doc.tag = qvDrawTag(db, tagField, QStringLiteral("RGTTAGS"));
                // A tag of 0 or less would name no document.
                if (doc.tag <= 0) throw Error(rt::db::errc::NumericOverflow, QStringLiteral("Overflow"));
                step = Step::Row;
                write(doc);
            },
            recordsets);
    } catch (const Error& e) {
        if (step == Step::Row) throw;
        if (step == Step::Number) {
            showNumberNotAssigned(which, e);
        } else {
            qvShowTagFailure(e);
            rt::ui::MsgBox(QStringLiteral("The ") + kindOf(which) +
                               QStringLiteral(" has not been Saved. Please Try Again."),
                           rt::ui::vbCritical, QStringLiteral("Cannot Update"));
        }
        return std::nullopt;
    }
    if (doc.number != shown.trimmed()) showNumberChanged(which, shown, doc.number);
    return doc;
}

}   // namespace rt::kinds
