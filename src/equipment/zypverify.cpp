/*
 * Checks that a company, job and cost code combination is listed in ZYPCCXREF for a project and
 * site type. cvlZYPCCXREFVerify is the interactive check: it seeks, shows a window when the row is
 * missing, and adds the row if the user agrees. cvlZYPCCXREFHolds repeats the seek without a
 * window or an insert and hands back a refusal text. Both build their key with the same helper, so
 * they judge the same seven values in the same order. cvlOpenCrossReference supplies the table and
 * the project texts the window shows.
 */
#include "zypverify.h"

#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "equipment/datedrates.h"
#include "jobsite/frmZYPXREFAddCodes.h"
#include "platform/db/paths.h"
#include "platform/ui/geometry.h"
#include "platform/ui/seams.h"

using rt::db::Recordset;
using rt::db::Value;

namespace {

// The description of a code in its list, " " for a blank code or one the list lacks.
QString describe(Recordset& ccList, const QString& index, const QString& descField, std::int16_t cono,
                 const QString& jobNo, const QString& code)
{
    // A blank code returns before the seek, so that list keeps its index and its current row.
    if (qvIsBlank(code)) return QStringLiteral(" ");
    cvlUseIndex(ccList, index);
    ccList.seek(QStringLiteral("="), {Value::integer(cono), Value(jobNo), Value(code)});
    if (ccList.noMatch()) return QStringLiteral(" ");
    return qvNullCheck(ccList[descField]).toString();
}

// The combination's key in the order of the index ZYPCCXREFVERIFY.
QList<Value> combination(std::int32_t projTag, std::int16_t siteType, std::int16_t cono, const QString& jobNo,
                         const QString& costCodeA, const QString& costCodeB, const QString& costCodeC)
{
    // The order matters twice: a seek matches values to index fields by position, and
    // cvlZYPCCXREFVerify stores them by position when it adds the row.
    return {Value::longValue(projTag), Value::integer(siteType), Value::integer(cono), Value(jobNo),
            Value(costCodeA), Value(costCodeB), Value(costCodeC)};
}

bool listed(Recordset& zypccxref, const QList<Value>& key)
{
    // The index is chosen at each call, so callers need not care which one the recordset was left
    // on.
    cvlUseIndex(zypccxref, QStringLiteral("ZYPCCXREFVERIFY"));
    zypccxref.seek(QStringLiteral("="), key);
    return !zypccxref.noMatch();
}

}   // namespace

bool cvlZYPCCXREFVerify(std::int32_t projTag, std::int16_t siteType, std::int16_t cono, const QString& jobNo,
                        const QString& costCodeA, const QString& costCodeB, const QString& costCodeC,
                        const QString& ccNameA, const QString& ccNameB, const QString& ccNameC, Recordset& ccaList,
                        Recordset& ccbList, Recordset& cccList, Recordset& zypccxref, const QString& projCode,
                        const QString& projName, const QString& siteTypeText, int mainHeight, int mainWidth)
{
    // Built once and used for both seeks and for the new row, so what is added is exactly what was
    // looked for.
    const QList<Value> key = combination(projTag, siteType, cono, jobNo, costCodeA, costCodeB, costCodeC);
    // A listed combination ends here: no window is built and the three cost code lists are not
    // touched.
    if (listed(zypccxref, key)) return true;

    frmZYPXREFAddCodes window;
    window.lblPROJCODE->setCaption(projCode);
    window.lblPROJNAME->setCaption(projName);
    window.lblSITETYPE->setCaption(siteTypeText);
    window.lblCONO->setCaption(qvPadInt(cono, 2).trimmed());
    window.lblJOBNO->setCaption(jobNo);
    window.lblCCNAMEA->setCaption(ccNameA);
    window.lblCCNAMEB->setCaption(ccNameB);
    window.lblCCNAMEC->setCaption(ccNameC);
    window.lblCOSTCODEA->setCaption(costCodeA);
    window.lblCOSTCODEB->setCaption(costCodeB);
    window.lblCOSTCODEC->setCaption(costCodeC);
    // The descriptions are looked up only for display. A code its list lacks shows as blank and
    // doesn't stop the user from adding the combination.
    window.lblDESCA->setCaption(
        describe(ccaList, QStringLiteral("CCALIST"), QStringLiteral("DESCA"), cono, jobNo, costCodeA));
    window.lblDESCB->setCaption(
        describe(ccbList, QStringLiteral("CCBLIST"), QStringLiteral("DESCB"), cono, jobNo, costCodeB));
    window.lblDESCC->setCaption(
        describe(cccList, QStringLiteral("CCCLIST"), QStringLiteral("DESCC"), cono, jobNo, costCodeC));
    // Always centred on the main window, also when it is maximised.
    rt::ui::move(&window, (mainWidth - rt::ui::width(&window)) / 2, (mainHeight - rt::ui::height(&window)) / 2);
    // Blocks until the window is closed; bolGoForIt carries the answer and is read only after
    // that.
    window.showModal();
    if (!window.bolGoForIt) return false;

    // Must stay in step with combination(): the value at position 2, the company number, goes to
    // CONO, and the one at position 4 to COSTCODEA. A change in one order without the other would
    // store values under the wrong fields.
    static const char* const fields[] = {"PROJTAG", "SITETYPE", "CONO", "JOBNO", "COSTCODEA", "COSTCODEB", "COSTCODEC"};
    // No frame: one row the user confirmed, sought again after the answer (another user may have
    // added it while the window was up); a twin of the same instant only repeats a lookup's row.
    if (listed(zypccxref, key)) return true;
    // An engine error from the add is not caught here, so true is returned only once update has
    // gone through.
    zypccxref.addNew();
    for (int i = 0; i < 7; ++i) zypccxref[QLatin1String(fields[i])].setValue(key[i]);
    zypccxref.update();
    return true;
}

CrossReferenceFile cvlOpenCrossReference(rt::db::Workspace& ws, const QString& zypPath, std::int32_t projTag)
{
    rt::db::Database db = ws.openDatabase(rt::paths::join(zypPath, QStringLiteral("ZYPMAIN.mdb")));
    // The two texts are what the caller gets when the project isn't found: a missing project is no
    // error here, and the cross-reference table is returned either way.
    CrossReferenceFile file{db.openRecordset(QStringLiteral("ZYPCCXREF")), QStringLiteral("<none>"),
                            QStringLiteral("No Selection Made")};
    Recordset projects = db.openRecordset(QStringLiteral("PROJECTS"));
    // The seek also places the cursor, so the code and name below are read from the project's own
    // row.
    if (qvIsNotBlank(qvSeek(projects, QStringLiteral("PROJTAG"),
                            {{Value::longValue(projTag), projects[QStringLiteral("PROJTAG")]}}))) {
        file.projCode = qvNullCheck(projects[QStringLiteral("PROJCODE")]).toString();
        file.projName = qvNullCheck(projects[QStringLiteral("PROJNAME")]).toString();
    }
    return file;
}

std::optional<rt::core::Refusal> cvlZYPCCXREFHolds(std::int32_t projTag, std::int16_t siteType, std::int16_t cono,
                                                   const QString& jobNo, const QString& costCodeA,
                                                   const QString& costCodeB, const QString& costCodeC,
                                                   const QString& ccNameA, const QString& ccNameB,
                                                   const QString& ccNameC, Recordset& zypccxref)
{
    // Runs the same seek as the interactive check, so a row added there satisfies it as long as
    // the row still exists.
    if (listed(zypccxref, combination(projTag, siteType, cono, jobNo, costCodeA, costCodeB, costCodeC)))
        return std::nullopt;
    // Named as the dialog names it; a group the job gives neither a name nor the line a code is left out.
    QStringList lines{kZYPXREFNotFound, QString(),
                      QStringLiteral("Company No.: ") + qvPadInt(cono, 2).trimmed(),
                      QStringLiteral("Job Number: ") + jobNo.trimmed()};
    const QString codes[3] = {costCodeA, costCodeB, costCodeC};
    const QString names[3] = {ccNameA, ccNameB, ccNameC};
    for (int g = 0; g < 3; ++g) {
        // Both must be blank to drop the group: a named group without a code is still listed, with
        // nothing after the colon, and so is a code whose group has no name.
        if (qvIsBlank(names[g]) && qvIsBlank(codes[g])) continue;
        // A group without a name gets a letter from its position: g = 1 with code "0200" gives
        // "Cost Code B: 0200".
        const QString name = qvIsBlank(names[g]) ? QStringLiteral("Cost Code ") + QChar(u'A' + g) : names[g].trimmed();
        lines << name + QStringLiteral(": ") + codes[g].trimmed();
    }
    return rt::core::Refusal{lines.join(QStringLiteral("\r\n")), rt::ui::vbCritical, kZYPXREFCaption, nullptr};
}
