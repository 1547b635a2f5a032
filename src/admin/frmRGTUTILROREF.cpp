#include "admin/frmRGTUTILROREF.h"

#include "core/qvfunctions.h"
#include "core/utilitywrite.h"
#include "platform/ui/seams.h"
#include "orderkinds/laborlines.h"
#include "orderkinds/materiallines.h"

using namespace rt::ui;
using rt::db::Error;
using rt::db::Recordset;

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
    dbCVLRGT = wksCVLRGT.openDatabase(strDATAPATH + QStringLiteral("\\CVLRGT.MDB"));
    rsRGTROLIST = dbCVLRGT.openRecordset(QStringLiteral("RGTROLIST"));
    rsRGTROLAB = dbCVLRGT.openRecordset(QStringLiteral("RGTROLAB"));
    rsRGTROMAT = dbCVLRGT.openRecordset(QStringLiteral("RGTROMAT"));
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
            const QString number = qvNullCheck(rsRGTROLIST[QStringLiteral("RGTRONO")]).toString();
            lblStatus->setCaption(QStringLiteral("Processing Repair Order Number: ") + number);
            lblStatus->repaint();
            const QString order = rsRGTROLIST.bookmark();
            // Never inside a write.
            doEvents();
            const rt::core::UtilityWords words{
                QStringLiteral("Cannot Refresh Repair Order Totals"),
                QStringLiteral("The Totals of Repair Order Number: ") + number.trimmed() +
                    QStringLiteral(" were not Refreshed."),
                QStringLiteral("Nothing of this Order was Changed. The Orders before it were Refreshed, those after "
                               "it were not.")};
            // The walk stays on its row; the write reads the order again on a recordset of its own.
            Recordset row = dbCVLRGT.openRecordset(QStringLiteral("RGTROLIST"));
            const rt::core::WriteOutcome outcome = rt::core::runUtilityWrite(
                wksCVLRGT, words,
                [&] {
                    if (!rt::core::standOnRow(row, order)) return false;   // another user deleted it
                    // Only while the order is on no invoice, as the order stands now; an invoice
                    // tag that does not read fails the write.
                    if (qvNullCheck(row[QStringLiteral("RGTROINVTAG")]).toLong() != 0) return false;
                    // The totals as the labor and parts windows store them, of the lines as they
                    // stand under this write, both written as one.
                    const std::int32_t tag = qvNullCheck(row[QStringLiteral("RGTROTAG")]).toLong();
                    const double labor = rt::kinds::laborTotal(rsRGTROLAB, tag);
                    const double parts = rt::kinds::partsTotal(rsRGTROMAT, tag);
                    rt::kinds::writeOrderLaborTotal(row, order, labor);
                    rt::kinds::writeOrderPartsTotal(row, order, parts);
                    return true;
                },
                {.flush = false, .edits = {&row}});
            if (outcome == rt::core::WriteOutcome::Failed) {
                lblStatus->setCaption(QStringLiteral("Error Encountered."));
                return;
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
