/*
 * Prints agreements in a document window. The two free functions settle which agreements are
 * meant, fill the window's public fields and only then show it, because the run starts while the
 * window loads and reads those fields. The run opens the job site once, walks the selection and
 * hands each bookmark to the agreement printer together with the shared printer and progress
 * label.
 */
#include "rental/frmRGTRA04.h"

#include "rental/raprint_p.h"

#include "kinds/looks.h"

#include "core/qvformat.h"

frmRGTRA04::frmRGTRA04()
    : DocumentPrintWindow(QStringLiteral("frmRGTRA04"), QStringLiteral("Print Rental Agreements"), 9060, 6900,
                          {255, 225, 8535, 5850}, 6240, 885, 735)
{
}

frmRGTRA04::~frmRGTRA04() = default;

void frmRGTRA04::Report_Run()
{
    // Nothing is read until the first agreement; all of it is released when the run ends.
    rt::rental::print::runOnSite(site_, strDATAPATH, [this] { printAll(); });
}

void frmRGTRA04::printAll()
{
    // Cleared for each run and set after the first agreement, so only the second and later ones
    // ask for a new page.
    bolNewPage = false;
    const bool started = startPrint();
    if (started) {
        auto print = [this](const QString& bookmark) {
            strRGTRABookmark = bookmark;
            rt::rental::print::printAgreement(*site_, bookmark, *VSPrinter, lblProcess, bolNewPage);
            bolNewPage = true;
            return true;
        };
        printSelection(strRGTRABookmark, QStringLiteral("RA "), QStringLiteral("RGTRALIST"), QStringLiteral("RGTRATAG"),
                       QStringLiteral("Cannot Find Tagged Rental Agreement. Index File is Corrupt."),
                       QStringLiteral("RGTRAPRINTBUF"), print);
    }
    // Called with the result of startPrint, so a print that did not start is ended here too.
    endPrint(started);
}

frmRGTRA04* openRentalAgreementPrint(const QString& strDATAPATH, const QString& strUSERPATH, std::int32_t lngDBTAG,
                                     const QString& bookmark, int mainHeight, int mainWidth)
{
    // Tags are looked up before the bookmark is judged, so a blank bookmark still opens the print
    // when something is tagged.
    const bool tagged = DocumentPrintWindow::hasTags(strUSERPATH, lngDBTAG, QStringLiteral("RA "));
    if (!tagged && qvIsBlank(bookmark)) return nullptr;
    return showRentalAgreementPrint(strDATAPATH, strUSERPATH, lngDBTAG, tagged ? QStringLiteral(" ") : bookmark,
                                    mainHeight, mainWidth);
}

frmRGTRA04* showRentalAgreementPrint(const QString& strDATAPATH, const QString& strUSERPATH, std::int32_t lngDBTAG,
                                     const QString& selection, int mainHeight, int mainWidth)
{
    auto* w = new frmRGTRA04();
    w->strDATAPATH = strDATAPATH;
    w->strUSERPATH = strUSERPATH;
    w->lngDBTAG = lngDBTAG;
    w->strRGTRABookmark = selection;
    // The height alone decides the placing: at 0 the width is ignored.
    w->showChild(mainHeight == 0);
    if (mainHeight != 0) rt::kinds::centreOnMain(w, mainHeight, mainWidth);
    return w;
}
