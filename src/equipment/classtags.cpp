/*
 * Draws a tag from the counter through qvGetNewTag and narrows it to 16 bits only after testing
 * that it lies in 1 to 32,767. A caller must drop its new row when the answer is 0.
 */
#include "equipment/classtags.h"

#include "core/qvfunctions.h"
#include "platform/ui/seams.h"

using namespace rt::ui;

namespace rt::equipment {

std::int16_t newClassTag(const QString& dataPath, const QString& counter, const QString& what, QWidget* refocus)
{
    const std::int32_t tag = qvGetNewTag(dataPath, counter, QStringLiteral("CVLRGT"), QStringLiteral("RGTTAGS"), 0);
    if (tag > 0 && tag <= 32767) return std::int16_t(tag);
    // 0 is told as no tag obtained; another rejected value, such as 32,768, as a used-up range.
    const QString reason = tag == 0 ? QStringLiteral("No New ") + what + QStringLiteral(" Tag Could be Obtained.")
                                    : QStringLiteral("Every ") + what +
                                          QStringLiteral(" Tag of this Job Site (1 - 32,767) has been Used.");
    MsgBox(reason + QStringLiteral("\r\nThe ") + what + QStringLiteral(" was not Added."), vbCritical,
           QStringLiteral("Cannot Update"));
    refocus->setFocus();
    return 0;
}

}   // namespace rt::equipment
