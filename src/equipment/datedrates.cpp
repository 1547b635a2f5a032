/*
 * Walks one code's history rows through an index, handing each row's date text to a callback that
 * reads the current row and must not move it, since moveNext follows; the dated variant lets
 * through rows up to the work date.
 */
#include "datedrates.h"

#include "core/qvfunctions.h"
#include "core/qvformat.h"
#include "platform/ui/seams.h"

void cvlVisitCodeRows(rt::db::Recordset& history, const QString& indexName, const QString& codeField,
                      const rt::db::Value& code, const std::function<void(const QString& ldate)>& visit)
{
    const rt::db::Field key = history[codeField];
    if (qvIsBlank(qvSeek(history, indexName, {{code, key}}))) return;
    const rt::db::Field ldate = history[QStringLiteral("LDATE")];
    while (qvInbounds(history, {{code, key}})) {
        visit(qvNullCheck(ldate).toString());
        history.moveNext();
    }
}

void cvlApplyDatedRows(rt::db::Recordset& history, const QString& indexName, const QString& codeField,
                       const rt::db::Value& code, const QString& date, const std::function<void()>& apply)
{
    cvlVisitCodeRows(history, indexName, codeField, code, [&](const QString& ldate) {
        // As texts "20240131" sorts before "20240201", so that row applies.
        if (ldate.compare(date) <= 0) apply();
    });
}
