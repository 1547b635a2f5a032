/*
 * Fills in, for rental agreements, what the shared UninvoicedList frame leaves open. The
 * constructor hands the frame its name and a table of names and captions, and the overrides supply
 * the statuses on offer, the dialog that picks one and the window that prints the buffer. Nothing
 * here searches or keeps state of its own.
 */
#include "reports/rentalagreements/frmRGTRAUNINV.h"

#include "rental/frmRGTRA04.h"
#include "rental/frmRGTRA05.h"

namespace {

UninvoicedKind rentalAgreementKind()
{
    UninvoicedKind k;
    k.caption = QStringLiteral("Print Uninvoiced Rental Agreements by Customer");
    k.docTable = QStringLiteral("RGTRALIST");
    k.tagField = QStringLiteral("RGTRATAG");
    k.numberField = QStringLiteral("RGTRANO");
    k.statusField = QStringLiteral("RASTATUS");
    k.invoiceField = QStringLiteral("RGTRAITAG");
    k.buffer = QStringLiteral("RGTRAPRINTBUF");
    k.numberCells = QStringLiteral("lblRGTRANO");
    k.numberHeading = QStringLiteral("R/A #");
    k.dateHeading = QStringLiteral(" R/A Date");
    k.statusLabel = QStringLiteral("lblTARGETRASTATUS");
    k.statusCaption = QStringLiteral("Target R/A Status:");
    k.statusTip = QStringLiteral("Change R/A Status");
    k.findCaption = QStringLiteral("&Find Uninvoiced Rental Agreements");
    k.printCaption = QStringLiteral("&Print Rental Agreements");
    k.exitName = QStringLiteral("cmdExit");
    k.noneFound = QStringLiteral("Cannot Find Any Uninvoiced Rental Agreements Matching Search Settings.");
    k.actionButton = true;
    k.top = 0;
    return k;
}

}   // namespace

frmRGTRAUNINV::frmRGTRAUNINV() : UninvoicedList(QStringLiteral("frmRGTRAUNINV"), rentalAgreementKind()) {}

// Copies the shared agreement statuses in their own order, so a position in this list matches the
// one in agreementStatuses().
QList<UninvoicedList::StatusOption> frmRGTRAUNINV::Statuses()
{
    QList<StatusOption> statuses;
    for (const rt::kinds::DocumentStatus& s : rt::rental::agreementStatuses()) statuses.append({s.name, s.colour});
    return statuses;
}

bool frmRGTRAUNINV::ChooseStatus(std::int16_t& index, std::int16_t& useColours)
{
    // Both arguments are references, so the dialog's choice reaches the caller through them,
    // beside the bool answer.
    return chooseStatusWith<frmRGTRA05>(index, useColours);
}

void frmRGTRAUNINV::OpenPrintWindow()
{
    showRentalAgreementPrint(strDATAPATH, strUSERPATH, lngDBTAG, QStringLiteral("PRINT BUFFER"), lngMAINHeight,
                             lngMAINWidth);
}
