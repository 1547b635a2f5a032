/*
 * Prints repair order invoices through the shared print window, which is given the table, the tag
 * index and a callback that draws one invoice. openRepairOrderInvoicePrint is the way in: it notes
 * the current invoice's tag, then leaves the question and the choice of invoices to
 * openInvoicePrintWindow.
 */
#include "repair/frmRGTROI04.h"

#include "repair/roiprint.h"

#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "net/qvwintag.h"
#include "platform/db/engine.h"

namespace {

// The invoice's RGTROINVTAG, read through its bookmark.
std::int32_t invoiceTag(const QString& dataPath, const QString& bookmark)
{
    auto wksCVLRGT = rt::db::Workspace::create(QStringLiteral("wksCVLRGT"));
    auto rs = wksCVLRGT.openDatabase(dataPath + QStringLiteral("\\CVLRGT.MDB"))
                  .openRecordset(QStringLiteral("RGTROILIST"));
    rs.setBookmark(bookmark);
    const std::int32_t tag = qvNullCheck(rs[QStringLiteral("RGTROINVTAG")]).toLong();
    // The recordset is let go before its workspace closes, so that nothing holds the table any
    // longer.
    rs = rt::db::Recordset();
    wksCVLRGT.close();
    return tag;
}

}   // namespace

frmRGTROI04::frmRGTROI04()
    : InvoicePrintWindow(QStringLiteral("frmRGTROI04"), QStringLiteral("Print Repair Order Invoices"),
                         {QStringLiteral("ROI"), QStringLiteral("RGTROILIST"), QStringLiteral("RGTROINVTAG"),
                          QStringLiteral("Cannot Find Tagged Repair Order Invoice. Index File is Corrupt.")},
                         [this](const QString& bookmark, bool newPage, bool related) {
                             // The path, printer and progress label are read through the window at
                             // each call, not when the callback is made.
                             PrintRepairOrderInvoice(strDATAPATH, bookmark, *VSPrinter, lblProcess, newPage,
                                                     related);
                             return true;
                         })
{
}

frmRGTROI05::frmRGTROI05()
    : PrintOptionDialog(QStringLiteral("frmRGTROI05"),
                        QStringLiteral("Print Related Repair Orders Along with Invoices?"))
{
}

frmRGTROI04* openRepairOrderInvoicePrint(const QString& strDATAPATH, const QString& strUSERPATH,
                                         std::int32_t lngDBTAG, std::int16_t intWINTAG, const QString& bookmark,
                                         int mainHeight, int mainWidth)
{
    // A blank bookmark skips the hot tag, so tagged invoices can still be printed from the empty
    // row.
    if (qvIsNotBlank(bookmark) && qvSetHOTTAG(strUSERPATH, intWINTAG, invoiceTag(strDATAPATH, bookmark)) == 0)
        return nullptr;
    frmRGTROI05 question;
    // The cast holds because the factory makes nothing but frmRGTROI04; a null answer passes
    // through unchanged.
    return static_cast<frmRGTROI04*>(openInvoicePrintWindow([] { return new frmRGTROI04(); }, question,
                                                            QStringLiteral("ROI"), strDATAPATH, strUSERPATH,
                                                            lngDBTAG, bookmark, mainHeight, mainWidth));
}
