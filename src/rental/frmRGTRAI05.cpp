#include "rental/frmRGTRAI05.h"

#include "rental/raprint_p.h"

frmRGTRAI05::frmRGTRAI05()
    : InvoicePrintWindow(QStringLiteral("frmRGTRAI05"), QStringLiteral("Print Rental Agreement Invoices"),
                         {QStringLiteral("RAI"), QStringLiteral("RGTRAIBLIST"), QStringLiteral("RGTRAITAG"),
                          QStringLiteral("Cannot Find Tagged Rental Agreement Invoice. Index File is Corrupt.")},
                         [this](const QString& bookmark, bool newPage, bool related) {
                             return rt::rental::print::printInvoice(*site_, bookmark, *VSPrinter, lblProcess,
                                                                    newPage, related);
                         })
{
}

frmRGTRAI05::~frmRGTRAI05() = default;

void frmRGTRAI05::Report_Run()
{
    // Nothing is read until the first invoice; all of it is released when the run ends.
    rt::rental::print::runOnSite(site_, strDATAPATH, [this] { InvoicePrintWindow::Report_Run(); });
}

frmRGTRAI06::frmRGTRAI06()
    : PrintOptionDialog(QStringLiteral("frmRGTRAI06"),
                        QStringLiteral("Print Related Rental Agreements Along with Invoices?"))
{
}

frmRGTRAI05* openInvoicePrint(const QString& strDATAPATH, const QString& strUSERPATH, std::int32_t lngDBTAG,
                              const QString& bookmark, int mainHeight, int mainWidth)
{
    frmRGTRAI06 question;
    return static_cast<frmRGTRAI05*>(openInvoicePrintWindow([] { return new frmRGTRAI05(); }, question,
                                                            QStringLiteral("RAI"), strDATAPATH, strUSERPATH,
                                                            lngDBTAG, bookmark, mainHeight, mainWidth));
}
