/*
 * Reads a money box's text into a number, and turns a stored amount into the text of a cell.
 */
#include "kinds/invoicemoney.h"

#include "core/arith.h"
#include "core/qvformat.h"
#include "core/typednumber.h"

namespace rt::kinds {

double typedAmount(const QString& text)
{
    return typedNumber(text, rt::db::FieldType::Double).value_or(0);
}

QString invoiceMoney(const rt::db::Value& amount, const QString& pattern)
{
    // Rounding comes before formatting, so the pattern never sees a half cent: 2.125 is already
    // 2.12.
    return qvFormatNumber(rt::db::Value(qvRound(amount.toDouble(), 2)), pattern) + QStringLiteral(" ");
}

}   // namespace rt::kinds
