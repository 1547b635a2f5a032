/*
 * Turns one refusal value into either a box shown at once or an exception that unwinds a
 * transaction; without a refusal, neither path does anything.
 */
#include "core/refusal.h"

#include "platform/ui/errorbox.h"
#include "platform/ui/seams.h"

namespace rt::core {

void Refusal::show() const
{
    rt::ui::MsgBox(text, style, title);
    // The QPointer turns null if its widget is destroyed, so the focus step is then skipped.
    if (focus) focus->setFocus();
}

Refusal fieldRefusal(const QString& message, QWidget* box)
{
    return {rt::ui::errorsDetected(message), rt::ui::vbCritical, QStringLiteral("Cannot Update"), box};
}

bool refused(const std::optional<Refusal>& refusal)
{
    if (!refusal) return false;
    refusal->show();
    return true;
}

void holdOrRefuse(const std::optional<Refusal>& refusal)
{
    if (refusal) throw Refused{*refusal};
}

QStringList listedLines(const QStringList& items, int shown)
{
    QStringList lines = items.mid(0, shown);
    // With 12 items and shown 10, ten lines are followed by "... and 2 more."
    if (items.size() > shown) lines << QStringLiteral("... and %1 more.").arg(items.size() - shown);
    return lines;
}

}   // namespace rt::core
