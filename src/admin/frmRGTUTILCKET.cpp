#include "admin/frmRGTUTILCKET.h"

#include "core/qvdate.h"
#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "platform/ui/seams.h"
#include "print/logprint.h"

#include <QDate>

using namespace rt::ui;
using rt::db::Recordset;
using rt::db::Value;

namespace {

QString text(Recordset& rs, const char* field)
{
    return qvNullCheck(rs[QString::fromLatin1(field)]).toString();
}

// An exact seek on the recordset's current index.
bool found(Recordset& rs, const QList<Value>& keys)
{
    rs.seek(QStringLiteral("="), keys);
    return !rs.noMatch();
}

}  // namespace

frmRGTUTILCKET::frmRGTUTILCKET()
    : UtilityLogWindow(QStringLiteral("frmRGTUTILCKET"),
                       {QStringLiteral("Check Timecard Table for Errors"), QStringLiteral("lblHHERRORLog"),
                        QStringLiteral("Error Log"), QStringLiteral("lblHREMARK"), QStringLiteral("Error"),
                        QStringLiteral("ERRORS"), QStringLiteral("cmdELB"), QStringLiteral("&Print Error Log")})
{
    lblNOWPRO = addLabel(QStringLiteral("lblNOWPRO"), {240, 120, 2400, 255}, QStringLiteral("Now Processing..."));
    addLabel(QStringLiteral("lblHRecord"), {3000, 120, 1380, 255}, QStringLiteral("Record Number:"));
    lblCurrentRecord = addLabel(QStringLiteral("lblCurrentRecord"), {4440, 120, 1200, 255});
    addLabel(QStringLiteral("lblHOf"), {5700, 120, 360, 255}, QStringLiteral("of "));
    lblRecordCount = addLabel(QStringLiteral("lblRecordCount"), {6120, 120, 1200, 255});
    setRunningLabel(lblNOWPRO);
}

void frmRGTUTILCKET::OpenTables()
{
    wksMAIN = rt::db::Workspace::create(QStringLiteral("wksMAIN"));
    rt::db::Database main = wksMAIN.openDatabase(strDATAPATH + QStringLiteral("\\MAIN.MDB"));
    rsCOLIST = main.openRecordset(QStringLiteral("COLIST"));
    rsJOBLIST = main.openRecordset(QStringLiteral("JOBLIST"));
    rsCCALIST = main.openRecordset(QStringLiteral("CCALIST"));
    rsCCBLIST = main.openRecordset(QStringLiteral("CCBLIST"));
    rsCCCLIST = main.openRecordset(QStringLiteral("CCCLIST"));
    rsPELIST = main.openRecordset(QStringLiteral("PELIST"));
    wksCVLRGT = rt::db::Workspace::create(QStringLiteral("wksCVLRGT"));
    rt::db::Database rgt = wksCVLRGT.openDatabase(strDATAPATH + QStringLiteral("\\CVLRGT.MDB"));
    rsETLIST = rgt.openRecordset(QStringLiteral("ETLIST"));
    rsEQUIPMENT = rgt.openRecordset(QStringLiteral("EQUIPMENT"));
    rsCATCODES = rgt.openRecordset(QStringLiteral("CATCODES"));
    rsSUBCATS = rgt.openRecordset(QStringLiteral("SUBCATS"));
    rsSCRATES = rgt.openRecordset(QStringLiteral("SCRATES"));
}

void frmRGTUTILCKET::CloseTables()
{
    wksMAIN.close();
    wksCVLRGT.close();
}

void frmRGTUTILCKET::PrintList()
{
    frmCVLERRLOG02 print;
    print.strUSERPATH = strUSERPATH;
    print.strMODULEID = strMODULEID;
    print.strProcessName = QStringLiteral("Check Timecard Table Utility");
    print.showModal();
}

void frmRGTUTILCKET::AddErrorLine(const QString& item, const QString& message)
{
    LogLine(qvIsNotBlank(item) ? QStringLiteral("T/C Item #: ") + item + QStringLiteral(" ") + message : message);
}

void frmRGTUTILCKET::RunCheck()
{
    rsCOLIST.setIndex(QStringLiteral("CONO"));
    rsJOBLIST.setIndex(QStringLiteral("JOBLIST"));
    rsCCALIST.setIndex(QStringLiteral("CCALIST"));
    rsCCBLIST.setIndex(QStringLiteral("CCBLIST"));
    rsCCCLIST.setIndex(QStringLiteral("CCCLIST"));
    rsPELIST.setIndex(QStringLiteral("PETAG"));
    rsEQUIPMENT.setIndex(QStringLiteral("EQTAG"));
    rsCATCODES.setIndex(QStringLiteral("CATTAG"));
    rsSUBCATS.setIndex(QStringLiteral("SCTAG"));
    rsSCRATES.setIndex(QStringLiteral("SCRATES"));
    rsETLIST.setIndex(QStringLiteral("ETTAG"));
    lblRecordCount->setCaption(QString::number(rsETLIST.recordCount()));
    std::int32_t counter = 1;
    while (qvInbounds(rsETLIST)) {
        lblCurrentRecord->setCaption(QString::number(counter));
        lblCurrentRecord->repaint();
        ++counter;
        CheckUsageLine(qvPadLong(qvNullCheck(rsETLIST[QStringLiteral("ETTAG")]).toLong(), 8).trimmed());
        if (!Yield()) {
            AddErrorLine(QStringLiteral(" "), QStringLiteral("Process Stopped by User."));
            return;
        }
        rsETLIST.moveNext();
    }
    if (!Logged()) AddErrorLine(QStringLiteral(" "), QStringLiteral("No Errors Found."));
}

void frmRGTUTILCKET::CheckUsageLine(const QString& item)
{
    Recordset& et = rsETLIST;
    const Value cono = Value::integer(qvNullCheck(et[QStringLiteral("CONO")]).toInteger());
    const QString jobno = text(et, "JOBNO");
    const Value eqtag = Value::longValue(qvNullCheck(et[QStringLiteral("EQTAG")]).toLong());
    const std::int16_t cattag = qvNullCheck(et[QStringLiteral("CATTAG")]).toInteger();
    const std::int16_t sctag = qvNullCheck(et[QStringLiteral("SCTAG")]).toInteger();
    const QString ratecode = text(et, "RATECODE");
    const Value petag = Value::integer(qvNullCheck(et[QStringLiteral("PETAG")]).toInteger());
    const QString fdate = text(et, "FDATE");

    if (!found(rsCOLIST, {cono})) AddErrorLine(item, QStringLiteral("Invalid Company Number"));
    if (!found(rsJOBLIST, {cono, jobno})) AddErrorLine(item, QStringLiteral("Invalid Job Number: ") + jobno);
    struct Group {
        const char* field;
        Recordset* list;
        const char* message;
    };
    for (const Group& g : {Group{"COSTCODEA", &rsCCALIST, "Invalid Group A Cost Code: "},
                           Group{"COSTCODEB", &rsCCBLIST, "Invalid Group B Cost Code: "},
                           Group{"COSTCODEC", &rsCCCLIST, "Invalid Group C Cost Code: "}}) {
        const QString code = text(et, g.field);
        if (qvIsNotBlank(code) && !found(*g.list, {cono, jobno, code}))
            AddErrorLine(item, QString::fromLatin1(g.message) + code);
    }
    if (!found(rsEQUIPMENT, {eqtag})) AddErrorLine(item, QStringLiteral("Invalid Equipment Tag Number"));
    if (!found(rsCATCODES, {Value::integer(cattag)}))
        AddErrorLine(item, QStringLiteral("Invalid Category Code (CATTAG not found)."));
    else if (text(rsCATCODES, "JOBNO") != jobno)
        AddErrorLine(item, QStringLiteral("Invalid Category Code. (Related to Wrong Job Number)"));
    if (!found(rsSUBCATS, {Value::integer(sctag)}))
        AddErrorLine(item, QStringLiteral("Invalid Subcategory Code (SCTAG not found)."));
    else if (qvNullCheck(rsSUBCATS[QStringLiteral("CATTAG")]).toInteger() != cattag)
        AddErrorLine(item, QStringLiteral("Invalid Subcategory Code. (Related to Wrong Category Code)"));
    if (!found(rsSCRATES, {Value::integer(sctag), ratecode}))
        AddErrorLine(item, QStringLiteral("Invalid Subcategory Code/Rate Code Pair (Rates not found)."));
    if (!found(rsPELIST, {petag})) {
        AddErrorLine(item, QStringLiteral("Invalid Date. (Period Ending Tag Not Found)."));
    } else if (qvIsBlank(fdate)) {
        AddErrorLine(item, QStringLiteral("Invalid Date."));
    } else {
        // A text that names no date, on either side, lies in no period.
        const QDate day = qvDateFromText(fdate);
        const QDate first = qvDateFromText(text(rsPELIST, "FBDATE"));
        const QDate last = qvDateFromText(text(rsPELIST, "FEDATE"));
        if (!day.isValid() || !first.isValid() || !last.isValid() || day < first || day > last)
            AddErrorLine(item, QStringLiteral("Invalid Date or P/E Tag. (Date not in P/E Range.)"));
    }
}
