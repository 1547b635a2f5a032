/*
 * Runs a write inside a transaction guard and turns its ending into one of four outcomes. The
 * overloads taking words or a refusal builder wrap them in a TellFailure and end in the last one.
 * That one catches what the write throws, lets the guard unwind, then tells it.
 */
#include "core/utilitywrite.h"

#include "core/qvfunctions.h"
#include "platform/ui/seams.h"

namespace rt::core {

Refusal utilityFailure(const UtilityWords& words, const rt::db::Error& e)
{
    // With no closing, "Not saved." and "Locked" give "Not saved.", "Locked", an empty line and
    // "Nothing was Changed."; a blank description drops its line.
    const QString crlf = QStringLiteral("\r\n");
    QString text = words.what + crlf;
    if (!e.description.trimmed().isEmpty()) text += e.description.trimmed() + crlf;
    text += crlf + (words.closing.isEmpty() ? QStringLiteral("Nothing was Changed.") : words.closing);
    return Refusal{text, rt::ui::vbCritical, words.title, nullptr};
}

TellFailure failureThrownOn()
{
    // Called after the try block of runUtilityWrite has ended, so that frame does not catch this
    // throw again.
    return {[](const rt::db::Error& e) { throw e; }};
}

bool standOnRow(rt::db::Recordset& rs, const QString& bookmark)
{
    try {
        rs.setBookmark(bookmark);
    } catch (const rt::db::Error& e) {
        if (!rt::db::rowGone(e)) throw;
        return false;
    }
    return true;
}

void showUtilityFailure(const UtilityWords& words, const rt::db::Error& e)
{
    utilityFailure(words, e).show();
}

WriteOutcome runUtilityWrite(rt::db::Workspace ws, const UtilityWords& words, const std::function<bool()>& write,
                             const WriteOptions& options)
{
    // Held by reference: the call is synchronous, so the caller's words outlive the lambda.
    return runUtilityWrite(
        std::move(ws), [&words](const rt::db::Error& e) { return utilityFailure(words, e); }, write, options);
}

WriteOutcome runUtilityWrite(rt::db::Workspace ws, const std::function<Refusal(const rt::db::Error&)>& failure,
                             const std::function<bool()>& write, const WriteOptions& options)
{
    return runUtilityWrite(
        std::move(ws), TellFailure{[&failure](const rt::db::Error& e) { failure(e).show(); }}, write, options);
}

WriteOutcome runUtilityWrite(rt::db::Workspace ws, const TellFailure& failure, const std::function<bool()>& write,
                             const WriteOptions& options)
{
    // The box is decided inside and shown once the guard's scope has rolled back.
    std::optional<Refusal> refusal;
    std::optional<rt::db::Error> error;
    try {
        if (!qvWriteGuarded(std::move(ws), write, options.flush, options.edits)) return WriteOutcome::Canceled;
    } catch (const Refused& r) {
        refusal = r.refusal;
    } catch (const rt::db::Error& e) {
        // Copied out because the handler's object is gone by the time the failure is told.
        error = e;
    }
    if (refusal) {
        refusal->show();
        return WriteOutcome::Refused;
    }
    if (error) {
        failure.tell(*error);
        return WriteOutcome::Failed;
    }
    return WriteOutcome::Done;
}

}   // namespace rt::core
