#pragma once
// "Print Rental Agreements": one agreement (strRGTRABookmark a bookmark of RGTRALIST), every
// tagged agreement (" ", in TAGLIST order; one "Index Error" box for each tagged agreement that is
// gone) or every agreement of the user's RGTRAPRINTBUF ("PRINT BUFFER", in its index order; rows
// whose agreement is gone are passed over silently), each through PrintRentalAgreement, each after
// the first on a new page. The document is built while the window loads. Reads only, but for the
// addendum tag the lease print stamps.
//
// openRentalAgreementPrint is the agreement list's Print: the tagged agreements when any agreement
// of the job site is tagged, else the agreement given, else nothing.

#include "print/documentprintwindow.h"

class frmRGTRA04 : public DocumentPrintWindow {
    Q_OBJECT
public:
    frmRGTRA04();

    QString strRGTRABookmark = QStringLiteral(" ");   // in: the agreement, " " or "PRINT BUFFER"

protected:
    void Report_Run() override;

private:
    bool bolNewPage = false;
};

// Opens the print of the tagged agreements (any "RA " tag of the job site lngDBTAG in the user's
// TAGLIST) or of the agreement at `bookmark` (" " for none: then nothing opens), modeless and
// centred on the main window's client area (mainHeight, mainWidth in twips; 0 leaves it centred in
// the frame). Answers the window opened, or null.
frmRGTRA04* openRentalAgreementPrint(const QString& strDATAPATH, const QString& strUSERPATH, std::int32_t lngDBTAG,
                                     const QString& bookmark, int mainHeight = 0, int mainWidth = 0);
