#pragma once
// "Print Repair Orders": one repair order (strRGTROBookmark a bookmark of RGTROLIST), every tagged
// order (" ", in tag order; one "Index Error" box for each tagged order that is gone) or every
// order of the user's RGTROPRINTBUF ("PRINT BUFFER", exactly so, in its index order; rows whose
// order is gone are passed over silently), each drawn as PrintRepairOrder draws it, each after the
// first on a new page. The job site's tables are opened once for the run and closed after it. The
// document is built while the window loads. Reads only; tags stay in place.
//
// openRepairOrderPrint is the register's Print and Print Internal: it fills in a new print window
// and shows it modeless, centred on the main window's client area.

#include "print/documentprintwindow.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace rt::repair::print {
class SiteTables;
}

class frmRGTRO05 : public DocumentPrintWindow {
    Q_OBJECT
public:
    frmRGTRO05();
    ~frmRGTRO05() override;

    QString strRGTROBookmark = QStringLiteral(" ");   // in: the order, " " or "PRINT BUFFER"

protected:
    frmRGTRO05(const QString& name, const QString& caption);

    void Report_Run() override;
    void Report_Unload() override;
    // Draws one order on the document; the new-page flag says whether it starts a new page.
    virtual void printOrder(const QString& bookmark);
    // Whether "PRINT BUFFER" names the print buffer (else it is taken as a bookmark).
    virtual bool printsBuffer() const { return true; }

    bool bolNewPage = false;

private:
    std::unique_ptr<rt::repair::print::SiteTables> siteTables_;   // open during a run
};

// Opens `w` (a new print window, deleted when it closes) for `selection` of job site lngDBTAG, shown
// modeless and centred on the main window's client area (mainHeight, mainWidth in twips; 0 leaves
// it centred in the frame). Answers `w`.
frmRGTRO05* openRepairOrderPrint(frmRGTRO05* w, const QString& strDATAPATH, const QString& strUSERPATH,
                                 std::int32_t lngDBTAG, const QString& selection, int mainHeight = 0,
                                 int mainWidth = 0);
