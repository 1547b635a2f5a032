/*
 * Reads typed numbers through one function, typedNumber, which checks the syntax, converts, rounds
 * and then checks the range; the other readers wrap it. Since the range is settled there, the
 * narrowing casts in the wrappers cannot overflow.
 */
#include "core/typednumber.h"

#include "core/qvformat.h"
#include "platform/ui/controls.h"
#include "platform/ui/seams.h"

#include <QRegularExpression>

#include <cfloat>
#include <cmath>

using rt::db::FieldType;

std::optional<double> typedNumber(const QString& text, FieldType type)
{
    QString t = text.trimmed();
    // Commas go wherever they stand, so "1,2,3" reads as 123.
    t.remove(u',');
    if (t.isEmpty()) return 0.0;
    static const QRegularExpression number(QStringLiteral(R"(^[+-]?(\d+\.?\d*|\.\d+)([eEdD][+-]?\d+)?$)"));
    if (!number.match(t).hasMatch()) return std::nullopt;
    double v = qvVal(t);
    // A text such as "1e999" fits the pattern but exceeds what a double holds.
    if (!std::isfinite(v)) return std::nullopt;
    // Captures v by reference, so it judges the value after rounding: for a Byte, "255.4" becomes
    // 255 and passes, while "255.5" becomes 256 and is refused.
    auto within = [&v](double lo, double hi) -> std::optional<double> {
        if (v < lo || v > hi) return std::nullopt;
        return v;
    };
    switch (type) {
    case FieldType::Byte:
        v = std::nearbyint(v);
        return within(0, 255);
    case FieldType::Integer:
        v = std::nearbyint(v);
        return within(-32768, 32767);
    case FieldType::Long:
        v = std::nearbyint(v);
        return within(-2147483648.0, 2147483647.0);
    case FieldType::Single:
        return within(-double(FLT_MAX), double(FLT_MAX));
    case FieldType::Currency:
        return within(-922337203685477.5807, 922337203685477.5807);
    default:
        return v;
    }
}

std::optional<std::int16_t> typedInteger(const QString& text)
{
    const auto v = typedNumber(text, FieldType::Integer);
    if (!v) return std::nullopt;
    return std::int16_t(*v);
}

std::optional<std::int32_t> typedLong(const QString& text)
{
    const auto v = typedNumber(text, FieldType::Long);
    if (!v) return std::nullopt;
    return std::int32_t(*v);
}

QString invalidNumberMessage(const QString& text) { return QStringLiteral("Invalid Number: ") + text.trimmed(); }

std::optional<double> boxNumber(rt::ui::TextBox* box, FieldType type, const QString& title)
{
    const auto v = typedNumber(box->text(), type);
    // Tests whether there is a value, not whether it is nonzero: an empty box returns 0 here
    // without a message.
    if (v) return v;
    rt::ui::MsgBox(invalidNumberMessage(box->text()), rt::ui::vbCritical, title);
    box->setFocus();
    return std::nullopt;
}
