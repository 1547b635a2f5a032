#include "datedrates.h"

#include "core/qvfunctions.h"
#include "core/qvformat.h"
#include "platform/ui/seams.h"

void cvlUseIndex(rt::db::Recordset& rs, const QString& indexName)
{
    if (rs.index().compare(indexName, Qt::CaseInsensitive) != 0) rs.setIndex(indexName);
}

void cvlApplyDatedRows(rt::db::Recordset& history, const QString& indexName, const QString& codeField,
                       const rt::db::Value& code, const QString& date, const std::function<void()>& apply)
{
    const rt::db::Field key = history[codeField];
    // qvSeek's seek, but choosing the index only when another one is current: choosing it reads a
    // first row that the seek moves away from, once for every line a report prices.
    try {
        cvlUseIndex(history, indexName);
        history.seek(QStringLiteral(">="), {code});
        if (history.noMatch() || !rt::db::keyEquals(code, key.value())) return;
    } catch (const rt::db::Error&) {
        rt::ui::MsgBox(QStringLiteral("Error: qvSeek Function ") + indexName, rt::ui::vbCritical, QStringLiteral("Error"));
        return;
    }
    const rt::db::Field ldate = history[QStringLiteral("LDATE")];
    while (qvInbounds(history, {{code, key}})) {
        if (qvNullCheck(ldate).toString().compare(date) <= 0) apply();
        history.moveNext();
    }
}
