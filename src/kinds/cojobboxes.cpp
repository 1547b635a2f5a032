/*
 * Looks up a typed company or job number in its list, captions the name label and answers the
 * message to show, empty when found. Each lookup changes the index and current row of the caller's
 * recordset.
 */
#include "kinds/cojobboxes.h"

#include "core/qvformat.h"
#include "core/qvfunctions.h"

using rt::db::Recordset;
using rt::db::Value;

namespace rt::kinds {

QString checkCompanyBox(Recordset& coList, const QString& typed, std::int16_t cono, rt::ui::Label* name,
                        const QString& unknown)
{
    if (qvIsBlank(typed)) {
        name->setCaption(QStringLiteral(" "));
        return QStringLiteral("Company Number is Zero.");
    }
    coList.setIndex(QStringLiteral("CONO"));
    // The search uses `cono`, while the message quotes `typed`: for "1A" company 1 is sought, but
    // a failure names "1A".
    coList.seek(QStringLiteral("="), {Value::integer(cono)});
    if (coList.noMatch()) {
        name->setCaption(unknown);
        return QStringLiteral("Cannot Find Company Number: ") + typed;
    }
    name->setCaption(qvNullCheck(coList[QStringLiteral("CONAME")]).toString());
    return QString();
}

QString checkJobBox(Recordset& jobList, std::int16_t cono, const QString& typed, const QString& type, int size,
                    QString& jobNo, rt::ui::Label* name, const QString& unknown)
{
    if (qvIsBlank(typed)) {
        name->setCaption(QStringLiteral(" "));
        return QStringLiteral("Job Number is Empty.");
    }
    // Formatted before the search, since the key must match the stored form. The caller's `jobNo`
    // is therefore changed even when the job is not found.
    jobNo = qvFormatColumn(typed, type, size, false);
    jobList.setIndex(QStringLiteral("JOBLIST"));
    jobList.seek(QStringLiteral("="), {Value::integer(cono), Value(jobNo)});
    if (jobList.noMatch()) {
        name->setCaption(unknown);
        return QStringLiteral("Cannot Find Job Number: ") + typed.trimmed();
    }
    name->setCaption(qvNullCheck(jobList[QStringLiteral("JOBNAME")]).toString());
    return QString();
}

}   // namespace rt::kinds
