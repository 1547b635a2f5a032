#include "admin/frmRGTUTILROREF.h"

#include "core/qvfunctions.h"
#include "platform/ui/pathtext.h"
#include "platform/ui/seams.h"
#include "repair/laborlines.h"
#include "repair/materiallines.h"

using namespace rt::ui;
using rt::db::Error;

frmRGTUTILROREF::frmRGTUTILROREF() : Form(QStringLiteral("frmRGTUTILROREF"))
{
    setCaption(QStringLiteral("Refresh Repair Order Totals"));
    setClientSize(7200, 2880);
    lblNotice = addLabel(QStringLiteral("lblNotice"), {240, 180, 6720, 960});
    lblNotice->setWordWrap(true);
    addLabel(QStringLiteral("lblHDBNAME"), {240, 1320, 1080, 285}, QStringLiteral("Database:"));
    lblDBNAME = addLabel(QStringLiteral("lblDBNAME"), {1440, 1320, 5520, 285});
    lblHStatus = addLabel(QStringLiteral("lblHStatus"), {240, 1740, 1080, 285}, QStringLiteral("Status:"));
    lblStatus = addLabel(QStringLiteral("lblStatus"), {1440, 1740, 5520, 285});
    cmdBegin = addButton(QStringLiteral("cmdBegin"), {4560, 2280, 1140, 375}, QStringLiteral("&Begin"));
    cmdExit = addButton(QStringLiteral("cmdExit"), {5820, 2280, 1140, 375}, QStringLiteral("E&xit"));
    setCancelButton(cmdExit);
    setExitButton(cmdExit);
    connect(cmdBegin, &QPushButton::clicked, this, &frmRGTUTILROREF::cmdBegin_Click);
    // During the run the close is refused (Form_QueryUnload).
    connect(cmdExit, &QPushButton::clicked, this, [this] { unload(); });
}

void frmRGTUTILROREF::Form_Load()
{
    bolOpened = false;
    lblNotice->setCaption(QStringLiteral("This utility will refresh the Repair Order Totals for all "
                                         "UNINVOICED Repair Orders."));
    lblDBNAME->setCaption(rt::ui::pathText(strDATAPATH, QStringLiteral("CVLRGT.mdb")));
    lblHStatus->setVisible(false);
    lblStatus->setVisible(false);
    bolRunning = false;
    try {
        wksCVLRGT = rt::db::Workspace::create(QStringLiteral("wksCVLRGT"));
        rt::db::Database db = wksCVLRGT.openDatabase(strDATAPATH + QStringLiteral("\\CVLRGT.MDB"));
        rsRGTROLIST = db.openRecordset(QStringLiteral("RGTROLIST"));
        rsRGTROLAB = db.openRecordset(QStringLiteral("RGTROLAB"));
        rsRGTROMAT = db.openRecordset(QStringLiteral("RGTROMAT"));
        bolOpened = true;
    } catch (const Error& e) {
        qvShowLoadError(*this, cmdExit, name(), QString::number(e.number), e.description);
    }
}

void frmRGTUTILROREF::Form_QueryUnload(int& cancel, int unloadMode)
{
    (void)unloadMode;
    if (!bolRunning) return;
    MsgBox(QStringLiteral("Cannot Exit Until Refresh is Finshed."), vbOKOnly | vbInformation,
           QStringLiteral("Cannot Exit"));
    cancel = 1;
}

void frmRGTUTILROREF::Form_Unload(int& cancel)
{
    (void)cancel;
    if (!bolOpened) return;
    wksCVLRGT.close();
    bolOpened = false;
}

void frmRGTUTILROREF::cmdBegin_Click()
{
    if (!bolOpened || bolRunning) return;
    bolRunning = true;
    lblHStatus->setVisible(true);
    lblStatus->setVisible(true);
    lblStatus->setCaption(QStringLiteral("Working..."));
    cmdBegin->setVisible(false);
    repaint();
    try {
        rsRGTROLAB.setIndex(QStringLiteral("RGTROLRGTROTAG"));
        rsRGTROMAT.setIndex(QStringLiteral("RGTROMRGTROTAG"));
        if (rsRGTROLIST.recordCount() > 0) rsRGTROLIST.moveFirst();
        while (!rsRGTROLIST.eof()) {
            lblStatus->setCaption(QStringLiteral("Processing Repair Order Number: ") +
                                  qvNullCheck(rsRGTROLIST[QStringLiteral("RGTRONO")]).toString());
            lblStatus->repaint();
            const std::int32_t tag = qvNullCheck(rsRGTROLIST[QStringLiteral("RGTROTAG")]).toLong();
            if (qvNullCheck(rsRGTROLIST[QStringLiteral("RGTROINVTAG")]).toLong() == 0) {
                const QString order = rsRGTROLIST.bookmark();
                // The totals as the labor and parts windows store them, both written as one.
                const double labor = rt::repair::laborTotal(rsRGTROLAB, tag);
                doEvents();
                const double parts = rt::repair::partsTotal(rsRGTROMAT, tag);
                wksCVLRGT.beginTrans();
                try {
                    rt::repair::writeOrderLaborTotal(rsRGTROLIST, order, labor);
                    rt::repair::writeOrderPartsTotal(rsRGTROLIST, order, parts);
                    wksCVLRGT.commitTrans();
                } catch (const Error&) {
                    wksCVLRGT.rollback();
                    throw;
                }
                rsRGTROLIST.setBookmark(order);
            }
            rsRGTROLIST.moveNext();
        }
        lblStatus->setCaption(QStringLiteral("Finished..."));
        MsgBox(QStringLiteral("Finished with Repair Order Totals Refresh"), vbOKOnly | vbInformation,
               QStringLiteral("Refresh Finished"));
    } catch (const Error& e) {
        lblStatus->setCaption(QStringLiteral("Error Encountered."));
        qvShowError(name() + QStringLiteral(": cmdBegin_Click()"), QString::number(e.number), e.description);
    }
    bolRunning = false;
}
