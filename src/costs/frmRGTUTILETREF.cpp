#include "frmRGTUTILETREF.h"

#include "core/periods.h"
#include "core/qvdate.h"
#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "platform/ui/pathtext.h"
#include "platform/ui/seams.h"

using namespace rt::ui;
using rt::db::Error;
using rt::db::Value;

frmRGTUTILETREF::frmRGTUTILETREF() : Form(QStringLiteral("frmRGTUTILETREF"))
{
    setCaption(QStringLiteral("Refresh Equipment Usage Database"));
    setClientSize(7200, 2880);
    lblNotice = addLabel(QStringLiteral("lblNotice"), {240, 180, 6720, 960});
    lblNotice->setWordWrap(true);
    lblHDBNAME = addLabel(QStringLiteral("lblHDBNAME"), {240, 1320, 1080, 285}, QStringLiteral("Database:"));
    lblDBName = addLabel(QStringLiteral("lblDBName"), {1440, 1320, 5520, 285});
    lblHStatus = addLabel(QStringLiteral("lblHStatus"), {240, 1740, 1080, 285}, QStringLiteral("Status:"));
    lblStatus = addLabel(QStringLiteral("lblStatus"), {1440, 1740, 5520, 285});
    cmdBegin = addButton(QStringLiteral("cmdBegin"), {4560, 2280, 1140, 375}, QStringLiteral("&Begin"));
    cmdExit = addButton(QStringLiteral("cmdExit"), {5820, 2280, 1140, 375}, QStringLiteral("E&xit"));
    setCancelButton(cmdExit);
    setExitButton(cmdExit);
    connect(cmdBegin, &QPushButton::clicked, this, &frmRGTUTILETREF::cmdBegin_Click);
    connect(cmdExit, &QPushButton::clicked, this, [this] { unload(); });
}

void frmRGTUTILETREF::Form_Load()
{
    try {
        lblNotice->setCaption(QStringLiteral("This utility will refresh the Equipment Usage Database. "
                                             "Refresh is needed when the table of Period Ending Dates "
                                             "has been modified or anytime the Period Ending tags need "
                                             "to be reassigned and or updated. "));
        lblDBName->setCaption(rt::ui::pathText(strDATAPATH, QStringLiteral("CVLRGT.mdb")));
        lblHStatus->setVisible(false);
        lblStatus->setVisible(false);
        bolRunning = false;
        wksCVLRGT = rt::db::Workspace::create(QStringLiteral("wksCVLRGT"));
        rsETLIST = wksCVLRGT.openDatabase(strDATAPATH + QStringLiteral("\\CVLRGT.MDB")).openRecordset(QStringLiteral("ETLIST"));
        wksMAIN = rt::db::Workspace::create(QStringLiteral("wksMAIN"));
        rsPELIST = wksMAIN.openDatabase(strDATAPATH + QStringLiteral("\\MAIN.MDB")).openRecordset(QStringLiteral("PELIST"));
        bolLoaded = true;
    } catch (const Error& e) {
        qvShowLoadError(*this, cmdExit, name(), QString::number(e.number), e.description);
    }
}

void frmRGTUTILETREF::Form_QueryUnload(int& cancel, int unloadMode)
{
    (void)unloadMode;
    if (!bolRunning) return;
    MsgBox(QStringLiteral("Cannot Exit Until Refresh is Finshed."), vbOKOnly | vbInformation,
           QStringLiteral("Cannot Exit"));
    cancel = 1;
}

void frmRGTUTILETREF::Form_Unload(int& cancel)
{
    (void)cancel;
    if (!bolLoaded) return;
    wksCVLRGT.close();
    wksMAIN.close();
    bolLoaded = false;
}

void frmRGTUTILETREF::cmdBegin_Click()
{
    if (!bolLoaded || bolRunning) return;
    bolRunning = true;
    bool quit = false;
    bool missed = false;
    lblHStatus->setVisible(true);
    lblStatus->setVisible(true);
    lblStatus->setCaption(QStringLiteral("Working..."));
    cmdBegin->setVisible(false);
    repaint();
    try {
        rsPELIST.setIndex(QStringLiteral("PELIST"));
        if (rsETLIST.recordCount() > 0) rsETLIST.moveFirst();
        while (!rsETLIST.eof()) {
            const QString tagText = QString::number(qvNullCheck(rsETLIST[QStringLiteral("ETTAG")]).toLong());
            lblStatus->setCaption(QStringLiteral("Processing Eq. Usage Item: ") + tagText);
            lblStatus->repaint();
            const QString date = qvNullCheck(rsETLIST[QStringLiteral("FDATE")]).toString();
            const QString day = qvFormatDate(date, 0, 0);
            const std::int16_t tag = qvIsBlank(day) ? 0 : cvlPeriodOfDate(rsPELIST, day, 7);
            if (tag != 0) {
                rsETLIST.edit();
                rsETLIST[QStringLiteral("PETAG")].setValue(Value(tag));
                rsETLIST.update();
            } else {
                missed = true;
                MsgBox(QStringLiteral("Cannot Find Period Ending Date for: ") + date.trimmed(), vbOKOnly | vbCritical,
                       QStringLiteral("Eq. Usage Item Number: ") + tagText.trimmed());
                if (MsgBox(QStringLiteral("Quit Processing?"), vbYesNo | vbQuestion, QStringLiteral("Option")) == vbYes) {
                    quit = true;
                    break;
                }
            }
            rsETLIST.moveNext();
        }
    } catch (const Error& e) {
        qvShowError(name() + QStringLiteral(": cmdBegin_Click()"), QString::number(e.number), e.description);
        quit = true;
    }
    if (quit || missed) {
        lblStatus->setCaption(QStringLiteral("Error Encountered."));
        MsgBox(QStringLiteral("Equipment Usage Refresh INCOMPLETE."), vbOKOnly | vbInformation,
               QStringLiteral("Refresh INCOMPLETE"));
    } else {
        lblStatus->setCaption(QStringLiteral("Finished..."));
        MsgBox(QStringLiteral("Finished with Equipment Usage Refresh"), vbOKOnly | vbInformation,
               QStringLiteral("Refresh Finished"));
    }
    bolRunning = false;
}
