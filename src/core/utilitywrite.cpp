#include "core/utilitywrite.h"

#include "platform/ui/seams.h"

namespace rt::core {

Refusal utilityFailure(const UtilityWords& words, const rt::db::Error& e)
{
    const QString crlf = QStringLiteral("\r\n");
    QString text = words.what + crlf;
    if (!e.description.trimmed().isEmpty()) text += e.description.trimmed() + crlf;
    text += crlf + QStringLiteral("Nothing was Changed.");
    return Refusal{text, rt::ui::vbCritical, words.title, nullptr};
}

void showUtilityFailure(const UtilityWords& words, const rt::db::Error& e)
{
    utilityFailure(words, e).show();
}

WriteOutcome runUtilityWrite(rt::db::Workspace ws, const UtilityWords& words, const std::function<bool()>& write,
                             bool flush)
{
    return runUtilityWrite(
        std::move(ws), [&words](const rt::db::Error& e) { return utilityFailure(words, e); }, write, flush);
}

WriteOutcome runUtilityWrite(rt::db::Workspace ws, const std::function<Refusal(const rt::db::Error&)>& failure,
                             const std::function<bool()>& write, bool flush)
{
    // The box is decided inside and shown once the guard's scope has rolled back.
    std::optional<Refusal> after;
    WriteOutcome outcome = WriteOutcome::Done;
    try {
        rt::db::TransactionGuard trans(std::move(ws));
        if (!write()) return WriteOutcome::Canceled;
        trans.commit(flush);
    } catch (const Refused& r) {
        after = r.refusal;
        outcome = WriteOutcome::Refused;
    } catch (const rt::db::Error& e) {
        after = failure(e);
        outcome = WriteOutcome::Failed;
    }
    if (after) after->show();
    return outcome;
}

}   // namespace rt::core
