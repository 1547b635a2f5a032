#include "admin/frmRGTUTILCKTAGS.h"

#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "core/qvkeys.h"
#include "platform/ui/seams.h"
#include "print/logprint.h"

using namespace rt::ui;
using rt::db::Recordset;
using rt::db::Value;

namespace {

QString tagText(Recordset& rs, const char* field)
{
    return qvPadInt(qvNullCheck(rs[QString::fromLatin1(field)]).toInteger(), 5).trimmed();
}

QString trimmed(Recordset& rs, const char* field)
{
    return qvNullCheck(rs[QString::fromLatin1(field)]).toString().trimmed();
}

}  // namespace

// A pass: the child table walked on its index, its parent sought on the parent's index with the
// child's parent tag, and the line an orphan gets.
struct frmRGTUTILCKTAGS::Pass {
    const char* description;
    const char* child;
    const char* childIndex;
    const char* parent;
    const char* parentIndex;
    const char* parentTag;
    QString (*line)(Recordset& child);
};

frmRGTUTILCKTAGS::frmRGTUTILCKTAGS()
    : UtilityLogWindow(QStringLiteral("frmRGTUTILCKTAGS"),
                       {QStringLiteral("Check Database Tag Numbers Utility"), QStringLiteral("lblHActivityLog"),
                        QStringLiteral("Activity Log"), QStringLiteral("lblHDRActivity"), QStringLiteral("Activity"),
                        QStringLiteral("ACTIVITYLOG"), QStringLiteral("cmdALB"), QStringLiteral("&Print Activity Log"),
                        true})
{
    lblInstruct = addLabel(QStringLiteral("lblInstruct"), {3480, 60, 5520, 840});
    lblInstruct->setWordWrap(true);
    ckbFIXERRORS = addCheckBox(QStringLiteral("ckbFIXERRORS"), {240, 120, 3000, 285},
                               QStringLiteral("Fix Errors when Possible?"));
    ckbFIXERRORS->setLayoutDirection(Qt::RightToLeft);
    onKeyPress(ckbFIXERRORS, [](int& keyAscii) { keyAscii = qvFilterKey(keyAscii, false, false); });
    lblTabelDesc = addLabel(QStringLiteral("lblTabelDesc"), {3480, 540, 2400, 255});
    addLabel(QStringLiteral("Label1"), {6000, 540, 780, 255}, QStringLiteral("Record:"));
    lblRecordCounter = addLabel(QStringLiteral("lblRecordCounter"), {6840, 540, 1200, 255});
}

void frmRGTUTILCKTAGS::OpenTables()
{
    lblRecordCounter->setVisible(false);
    lblInstruct->setCaption(QStringLiteral("This utility will check the tables in the RGT database "
                                           "and look for 'child' items that are not related to any "
                                           "'parent' item. An example is Equipment Subcategories not "
                                           "related to any Categories. Any errors encountered will be "
                                           "listed in the Activity Log Below. Corrections will be made "
                                           "if the above 'Correct Errors' check box is checked."));
    wksCVLRGT = rt::db::Workspace::create(QStringLiteral("wksCVLRGT"));
    dbCVLRGT = wksCVLRGT.openDatabase(strDATAPATH + QStringLiteral("\\CVLRGT.MDB"));
}

void frmRGTUTILCKTAGS::CloseTables()
{
    wksCVLRGT.close();
}

void frmRGTUTILCKTAGS::PrintList()
{
    frmCVLPRINTACT print;
    print.strUSERPATH = strUSERPATH;
    print.strMODULEID = strMODULEID;
    print.strReportTitle = QStringLiteral("Check RGT Tags Utility - Error Log");
    print.setCaption(QStringLiteral("Print/View Check RGT Tags Utility Error Log"));
    print.showModal();
}

bool frmRGTUTILCKTAGS::CheckPass(const Pass& pass)
{
    lblTabelDesc->setCaption(QString::fromLatin1(pass.description));
    // Each table is opened afresh: rows deleted by an earlier pass are gone from its parent.
    Recordset child = dbCVLRGT.openRecordset(QString::fromLatin1(pass.child));
    Recordset parent = dbCVLRGT.openRecordset(QString::fromLatin1(pass.parent));
    if (child.recordCount() == 0) return true;
    parent.setIndex(QString::fromLatin1(pass.parentIndex));
    child.setIndex(QString::fromLatin1(pass.childIndex));
    while (qvInbounds(child)) {
        parent.seek(QStringLiteral("="),
                    {Value::integer(qvNullCheck(child[QString::fromLatin1(pass.parentTag)]).toInteger())});
        if (parent.noMatch()) {
            ++intOrphans;
            QString line = pass.line(child);
            if (ckbFIXERRORS->isChecked()) {
                line += QStringLiteral(" Item Deleted.");
                child.remove();
            }
            LogLine(line);
        }
        ++lngExamined;
        lblRecordCounter->setCaption(qvPadLong(lngExamined, 6));
        lblRecordCounter->repaint();
        child.moveNext();
        if (!Yield()) return false;
    }
    return true;
}

void frmRGTUTILCKTAGS::RunCheck()
{
    intOrphans = 0;
    lngExamined = 0;
    lblRecordCounter->setVisible(true);
    static const Pass passes[] = {
        {"Subcategories", "SUBCATS", "SCTAG", "CATCODES", "CATTAG", "CATTAG",
         [](Recordset& rs) {
             return QStringLiteral("Cannot Find Category Tag: ") + tagText(rs, "CATTAG") +
                    QStringLiteral(" for Subcategory: ") + trimmed(rs, "SUBCAT") + QStringLiteral(" -") +
                    trimmed(rs, "SCNAME");
         }},
        {"Subcategory Rates", "SCRATES", "SCDTAG", "SUBCATS", "SCTAG", "SCTAG",
         [](Recordset& rs) {
             return QStringLiteral("Cannot Find Subcategory Tag: ") + tagText(rs, "SCTAG") +
                    QStringLiteral(" for Subcategory Rate with SCDTAG: ") + tagText(rs, "SCDTAG");
         }},
        {"Subcategory Rate Detail", "SCRDETAIL", "SCRDETAIL", "SCRATES", "SCDTAG", "SCDTAG",
         [](Recordset& rs) {
             return QStringLiteral("Cannot Find Subcategory Tag: ") + tagText(rs, "SCDTAG") +
                    QStringLiteral(" for S/C Rate Detail Item Start Date: ") + trimmed(rs, "FDATE");
         }},
    };
    bool completed = true;
    for (const Pass& pass : passes)
        if (!CheckPass(pass)) {
            completed = false;
            break;
        }
    QString result;
    if (completed) {
        lblTabelDesc->setCaption(QStringLiteral("Finished"));
        lblRecordCounter->setCaption(QStringLiteral(" "));
        result = intOrphans > 0 ? QString::number(intOrphans) + QStringLiteral(" Errors Were Found.")
                                : QStringLiteral("No Orphaned Tag Numbers Were Found.");
    } else {
        MsgBox(QStringLiteral("Process has been interrupted. \r\nNot all Tag Numbers Have been Checked."),
               vbOKOnly | vbCritical, QStringLiteral("Process Incomplete"));
        result = QStringLiteral("Process Interrupted.");
    }
    LogLine(result);
    // The system's general date-and-time text of the program's clock.
    LogLine(rt::ui::now().toString(QStringLiteral("M/d/yyyy h:mm:ss AP")));
}
