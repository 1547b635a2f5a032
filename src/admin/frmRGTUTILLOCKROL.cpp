#include "admin/frmRGTUTILLOCKROL.h"

#include "core/cvlfunctions.h"
#include "core/qvdate.h"
#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "core/qvkeys.h"
#include "core/utilitywrite.h"
#include "platform/ui/seams.h"

using namespace rt::ui;
using rt::db::Error;
using rt::db::Recordset;
using rt::db::Value;

namespace {

const QString kLOCKROLTitle = QStringLiteral("Lock/Unlock Repair Order Labor Items by Date Range Utility");

}   // namespace

struct frmRGTUTILLOCKROL::DateField {
    TextBox* box;
    Label* longText;
    const char* name;   // "Beginning" or "Ending"
    QString* display;
    QString* key;
};

frmRGTUTILLOCKROL::frmRGTUTILLOCKROL(QWidget* parent) : UtilityLogReport(QStringLiteral("frmRGTUTILLOCKROL"), parent)
{
    setCaption(kLOCKROLTitle);
    setClientSize(10590, 6990);
    addLabel(QStringLiteral("lblHBDATE"), {240, 165, 1440, 285}, QStringLiteral("Beginning Date:"));
    txtBDATE = addTextBox(QStringLiteral("txtBDATE"), {1740, 135, 1260, 315}, 10);
    lblBTDATE = addLabel(QStringLiteral("lblBTDATE"), {3120, 165, 3600, 285});
    addLabel(QStringLiteral("lblHEDATE"), {240, 585, 1440, 285}, QStringLiteral("Ending Date:"));
    txtEDATE = addTextBox(QStringLiteral("txtEDATE"), {1740, 555, 1260, 315}, 10);
    lblETDATE = addLabel(QStringLiteral("lblETDATE"), {3120, 585, 3600, 285});
    optLOCK0 = addOption(QStringLiteral("optLOCK_0"), {7000, 165, 1200, 285}, QStringLiteral("Lock"));
    optLOCK1 = addOption(QStringLiteral("optLOCK_1"), {7000, 555, 1200, 285}, QStringLiteral("Unlock"));
    addReportControls({240, 1005, 10140, 4905}, {240, 6120, 7400, 255}, {8010, 6480, 1095, 375},
                      {9285, 6480, 1095, 375});
    setTabOrder({txtBDATE, txtEDATE, optLOCK0, optLOCK1});
    for (TextBox* box : {txtBDATE, txtEDATE}) {
        onGotFocus(box, [box] { qvSelectAll(box); });
        onKeyPress(box, [](int& keyAscii) { keyAscii = qvFilterKey(keyAscii, false, false); });
    }
}

void frmRGTUTILLOCKROL::Report_Load()
{
    bolOpened = false;
    wksCVLRGT = rt::db::Workspace::create(QStringLiteral("wksCVLRGT"));
    dbCVLRGT = wksCVLRGT.openDatabase(strDATAPATH + QStringLiteral("\\CVLRGT.MDB"));
    rsRGTROLAB = dbCVLRGT.openRecordset(QStringLiteral("RGTROLAB"));
    wksUSER = rt::db::Workspace::create(QStringLiteral("wksUSER"));
    rsRGTSETTINGS =
        wksUSER.openDatabase(strUSERPATH + QStringLiteral("\\CVLUSER.mdb")).openRecordset(QStringLiteral("RGTSETTINGS"));
    // The range last used on this job site (a row that never held one gives 01/01/1900).
    txtBDATE->setText(qvFormatDateValue(cvlGetRGTSetting(rsRGTSETTINGS, lngDBTAG, QStringLiteral("BDATE"))));
    txtEDATE->setText(qvFormatDateValue(cvlGetRGTSetting(rsRGTSETTINGS, lngDBTAG, QStringLiteral("EDATE"))));
    optLOCK0->setChecked(true);
    bolOpened = true;
}

void frmRGTUTILLOCKROL::Report_Unload()
{
    if (!bolOpened) return;
    dbCVLRGT = rt::db::Database();
    wksCVLRGT.close();
    wksUSER.close();
    bolOpened = false;
}

bool frmRGTUTILLOCKROL::CheckDate(DateField& field)
{
    *field.display = qvFormatDate(field.box->text(), 0, 0);
    if (qvIsBlank(*field.display)) {
        const QString title = QStringLiteral("Invalid %1 Date").arg(QLatin1String(field.name));
        MsgBox(title + QStringLiteral(": ") + field.box->text().trimmed(), vbCritical, title);
        field.box->setFocus();
        return false;
    }
    *field.key = qvMakeDateKey(*field.display, 0, QString());
    field.box->setText(*field.display);
    field.longText->setCaption(qvFormatLongDate(*field.display));
    return true;
}

bool frmRGTUTILLOCKROL::Report_Validate()
{
    DateField begin{txtBDATE, lblBTDATE, "Beginning", &strBDATE, &strBKEY};
    DateField end{txtEDATE, lblETDATE, "Ending", &strEDATE, &strEKEY};
    if (!CheckDate(begin) || !CheckDate(end)) {
        txtBDATE->setFocus();
        return false;
    }
    // The dates are kept before their order is judged.
    cvlSaveRGTSetting(rsRGTSETTINGS, lngDBTAG, QStringLiteral("BDATE"),
                      Value(rt::db::DateTime::fromDate(qvDateFromText(strBDATE))));
    cvlSaveRGTSetting(rsRGTSETTINGS, lngDBTAG, QStringLiteral("EDATE"),
                      Value(rt::db::DateTime::fromDate(qvDateFromText(strEDATE))));
    if (strBKEY > strEKEY) {
        MsgBox(QStringLiteral("Beginning Date is Greater Than Ending Date\r\n(Dates are out of Sequence)."), vbCritical,
               QStringLiteral("Error"));
        return false;
    }
    return true;
}

void frmRGTUTILLOCKROL::Report_Run()
{
    if (!startDocument(false, 0, 0, 0, 0)) return;
    txtBDATE->setEnabled(false);
    txtEDATE->setEnabled(false);
    BeginLog(kLOCKROLTitle, {QString(), QStringLiteral("From ") + strBDATE + QStringLiteral(" thru  ") + strEDATE});
    std::int32_t count = 0;
    rsRGTROLAB.setIndex(QStringLiteral("RGTROLRGTROLTAG"));
    if (rsRGTROLAB.recordCount() > 0) rsRGTROLAB.moveFirst();
    while (qvInbounds(rsRGTROLAB)) {
        const QString key = qvNullCheck(rsRGTROLAB[QStringLiteral("LDATE")]).toString();
        lblProcess->setCaption(QStringLiteral("Checking ") + qvNullCheck(rsRGTROLAB[QStringLiteral("FDATE")]).toString());
        lblProcess->repaint();
        if (strBKEY <= key && key <= strEKEY) {
            // The choice as it stands at each row.
            const bool lock = optLOCK0->isChecked();
            const QString line = rsRGTROLAB.bookmark();
            const QString date = qvNullCheck(rsRGTROLAB[QStringLiteral("FDATE")]).toString().trimmed();
            const rt::core::UtilityWords words{
                lock ? QStringLiteral("Cannot Lock Labor Items") : QStringLiteral("Cannot Unlock Labor Items"),
                QStringLiteral("The Labor Item of ") + date + QStringLiteral(" was not ") +
                    (lock ? QStringLiteral("Locked.") : QStringLiteral("Unlocked.")),
                QStringLiteral("Nothing of this Item was Changed. The Items Logged before it were Changed, those "
                               "after it were not.")};
            bool written = false;
            // The line as it stands inside its write: another user may have changed its date or
            // deleted it since the walk read it. Its recordset ends with the write, an edit a
            // failure left open with it.
            const rt::core::WriteOutcome outcome = rt::core::runUtilityWrite(wksCVLRGT, words, [&] {
                Recordset item = dbCVLRGT.openRecordset(QStringLiteral("RGTROLAB"));
                if (!rt::core::standOnRow(item, line)) return true;
                const QString now = qvNullCheck(item[QStringLiteral("LDATE")]).toString();
                if (now < strBKEY || now > strEKEY) return true;
                item.edit();
                item[QStringLiteral("ISLOCKED")].setValue(Value(lock));
                item.update();
                written = true;
                return true;
            });
            if (outcome != rt::core::WriteOutcome::Done) {
                // The log keeps its closing line: what was changed before the refusal stays changed.
                PrintLogLine(QStringLiteral("Labor Item of ") + date + QStringLiteral(" Could Not be Updated. Run Stopped."));
                requestStop();
                break;
            }
            if (written) ++count;
        }
        rsRGTROLAB.moveNext();
        if (!nextRow()) break;
    }
    PrintClosingLine(count);
    endDocument();
}
