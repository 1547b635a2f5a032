#include "admin/frmRGTUTILROREF.h"

#include "core/qvfunctions.h"
#include "platform/ui/seams.h"
#include "orderkinds/laborlines.h"
#include "orderkinds/materiallines.h"

using namespace rt::ui;
using rt::db::Error;

frmRGTUTILROREF::frmRGTUTILROREF()
    : RefreshWindow(QStringLiteral("frmRGTUTILROREF"), QStringLiteral("Refresh Repair Order Totals"),
                    QStringLiteral("This utility will refresh the Repair Order Totals for all "
                                   "UNINVOICED Repair Orders."),
                    QStringLiteral("CVLRGT.mdb"), QStringLiteral("lblDBNAME"))
{
}

void frmRGTUTILROREF::OpenTables()
{
    wksCVLRGT = rt::db::Workspace::create(QStringLiteral("wksCVLRGT"));
    rt::db::Database db = wksCVLRGT.openDatabase(strDATAPATH + QStringLiteral("\\CVLRGT.MDB"));
    rsRGTROLIST = db.openRecordset(QStringLiteral("RGTROLIST"));
    rsRGTROLAB = db.openRecordset(QStringLiteral("RGTROLAB"));
    rsRGTROMAT = db.openRecordset(QStringLiteral("RGTROMAT"));
}

void frmRGTUTILROREF::CloseTables()
{
    wksCVLRGT.close();
}

void frmRGTUTILROREF::Refresh()
{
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
                const double labor = rt::kinds::laborTotal(rsRGTROLAB, tag);
                doEvents();
                const double parts = rt::kinds::partsTotal(rsRGTROMAT, tag);
                {
                    rt::db::TransactionGuard trans(wksCVLRGT);
                    // Only while the order is on no invoice: judged again inside the write, where
                    // another user may have invoiced it since it was read.
                    rsRGTROLIST.setBookmark(order);
                    if (qvNullCheck(rsRGTROLIST[QStringLiteral("RGTROINVTAG")]).toLong() == 0) {
                        rt::kinds::writeOrderLaborTotal(rsRGTROLIST, order, labor);
                        rt::kinds::writeOrderPartsTotal(rsRGTROLIST, order, parts);
                        trans.commit();
                    }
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
        qvShowError(name() + QStringLiteral(": Refresh()"), QString::number(e.number), e.description);
    }
}
