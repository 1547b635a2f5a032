/*
 * Prints a selection of repair orders as one document. openRepairOrderPrint fills in the members
 * and shows the window; Report_Run then walks the selection and calls printOrder for each order
 * found. A derived window can reuse the run through the protected constructor and replace
 * printOrder or printsBuffer.
 */
#include "repair/frmRGTRO05.h"

#include "repair/roprint_p.h"

#include "kinds/looks.h"

frmRGTRO05::frmRGTRO05() : frmRGTRO05(QStringLiteral("frmRGTRO05"), QStringLiteral("Print Repair Orders")) {}

frmRGTRO05::frmRGTRO05(const QString& name, const QString& caption)
    : DocumentPrintWindow(name, caption, 9060, 6900, {255, 225, 8535, 5850}, 6240, 885, 735)
{
}

// Defined here because the header only declares SiteTables, and the unique_ptr needs the full type
// to delete it.
frmRGTRO05::~frmRGTRO05() = default;

void frmRGTRO05::printOrder(const QString& bookmark)
{
    // Opened by the first order drawn, so a run that draws none opens no tables.
    if (!siteTables_) siteTables_ = std::make_unique<rt::repair::print::SiteTables>(strDATAPATH);
    rt::repair::print::printCustomerOrder(siteTables_->tables(), *VSPrinter, bookmark, bolNewPage);
}

void frmRGTRO05::Report_Unload()
{
    siteTables_.reset();
}

void frmRGTRO05::Report_Run()
{
    // Three orders are drawn with this flag false, true, true.
    bolNewPage = false;
    const bool started = startPrint();
    if (started)
        printSelection(strRGTROBookmark, QStringLiteral("RO "), QStringLiteral("RGTROLIST"), QStringLiteral("RGTROTAG"),
                       QStringLiteral("Cannot Find Tagged Repair Order. Index File is Corrupt."),
                       printsBuffer() ? QStringLiteral("RGTROPRINTBUF") : QString(), [this](const QString& bookmark) {
                           strRGTROBookmark = bookmark;
                           printOrder(bookmark);
                           bolNewPage = true;
                           return true;
                       });
    siteTables_.reset();
    endPrint(started);
}

frmRGTRO05* openRepairOrderPrint(frmRGTRO05* w, const QString& strDATAPATH, const QString& strUSERPATH,
                                 std::int32_t lngDBTAG, const QString& selection, int mainHeight, int mainWidth)
{
    // These must be set before showChild, because loading the window already builds the document.
    w->strDATAPATH = strDATAPATH;
    w->strUSERPATH = strUSERPATH;
    w->lngDBTAG = lngDBTAG;
    w->strRGTROBookmark = selection;
    w->showChild(mainHeight == 0);
    if (mainHeight != 0) rt::kinds::centreOnMain(w, mainHeight, mainWidth);
    return w;
}
