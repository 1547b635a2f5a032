#include "rental/agreements.h"

#include "core/qvfunctions.h"

namespace rt::rental {

namespace {

using rt::db::Recordset;
using rt::db::Value;

// The agreement's lines from the first, on the index that keeps them together.
Recordset linesOf(rt::db::Database& rgt, std::int32_t raTag)
{
    Recordset lines = rgt.openRecordset(QStringLiteral("RGTRADLIST"), rt::db::Table);
    lines.setIndex(QStringLiteral("RGTRADLIST"));
    lines.seek(QStringLiteral(">="), {Value::longValue(raTag)});
    return lines;
}

bool onAgreement(const Recordset& lines, std::int32_t raTag)
{
    return !lines.eof() && qvNullCheck(lines[QStringLiteral("RGTRATAG")]).toLong() == raTag;
}

// The header of the agreement, current; false when there is none.
bool seekHeader(Recordset& headers, std::int32_t raTag)
{
    headers.setIndex(QStringLiteral("RGTRATAG"));
    headers.seek(QStringLiteral("="), {Value::longValue(raTag)});
    return !headers.noMatch();
}

}   // namespace

double writeAgreementTotal(rt::db::Database& rgt, std::int32_t raTag)
{
    double total = 0;
    for (Recordset lines = linesOf(rgt, raTag); onAgreement(lines, raTag); lines.moveNext())
        total += qvNullCheck(lines[QStringLiteral("AMOUNT")]).toDouble();
    Recordset headers = rgt.openRecordset(QStringLiteral("RGTRALIST"), rt::db::Table);
    if (seekHeader(headers, raTag)) {
        headers.edit();
        headers[QStringLiteral("TOTAL")].setValue(Value(total));
        headers.update();
    }
    return total;
}

void deleteAgreementLines(rt::db::Database& rgt, std::int32_t raTag)
{
    // Lines left behind would still be counted by the earnings reports under no agreement.
    for (Recordset lines = linesOf(rgt, raTag); onAgreement(lines, raTag); lines.moveNext()) lines.remove();
}

}   // namespace rt::rental
