#pragma once
// "Print Rental Agreements": one agreement (strRGTRABookmark a bookmark of RGTRALIST), every
// tagged agreement (" ", in TAGLIST order; one "Index Error" box for each tagged agreement that is
// gone) or every agreement of the user's RGTRAPRINTBUF ("PRINT BUFFER", in its index order; rows
// whose agreement is gone are passed over silently), each through PrintRentalAgreement, each after
// the first on a new page. The job site's fee method is read and its tables are opened once for the
// run and closed after it. The document is built while the window loads. Reads only, but for the
// addendum tag the lease print stamps.
//
// openRentalAgreementPrint is the agreement list's Print: the tagged agreements when any agreement
// of the job site is tagged, else the agreement given, else nothing.

#include "print/documentprintwindow.h"

#include <memory>

namespace rt::rental::print {
class RentalSite;
}

class frmRGTRA04 : public DocumentPrintWindow {
    Q_OBJECT
public:
    frmRGTRA04();
    ~frmRGTRA04() override;

    QString strRGTRABookmark = QStringLiteral(" ");   // in: the agreement, " " or "PRINT BUFFER"

protected:
    void Report_Run() override;

private:
    void printAll();

    bool bolNewPage = false;
    std::unique_ptr<rt::rental::print::RentalSite> site_;   // open during a run
};

// Opens the print of the tagged agreements (any "RA " tag of the job site lngDBTAG in the user's
// TAGLIST) or of the agreement at `bookmark` (" " for none: then nothing opens), modeless and
// centred on the main window's client area (mainHeight, mainWidth in twips; 0 leaves it centred in
// the frame). Answers the window opened, or null.
frmRGTRA04* openRentalAgreementPrint(const QString& strDATAPATH, const QString& strUSERPATH, std::int32_t lngDBTAG,
                                     const QString& bookmark, int mainHeight = 0, int mainWidth = 0);

// Opens the print of `selection` as given (an agreement's bookmark, " " or "PRINT BUFFER"),
// placed as openRentalAgreementPrint places it.
frmRGTRA04* showRentalAgreementPrint(const QString& strDATAPATH, const QString& strUSERPATH, std::int32_t lngDBTAG,
                                     const QString& selection, int mainHeight = 0, int mainWidth = 0);
