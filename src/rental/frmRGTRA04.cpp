#include "rental/frmRGTRA04.h"

#include "rental/raprint.h"

#include "costs/jobs_p.h"

#include "core/cvlfunctions.h"
#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "platform/db/engine.h"
#include "platform/ui/seams.h"

frmRGTRA04::frmRGTRA04()
    : RentalPrintWindow(QStringLiteral("frmRGTRA04"), QStringLiteral("Print Rental Agreements"), 9060, 6900,
                        {255, 225, 8535, 5850}, 6240, 885, 735)
{
}

void frmRGTRA04::Report_Run()
{
    bolNewPage = false;
    const bool started = startPrint();
    if (started) {
        auto print = [this](const QString& bookmark) {
            strRGTRABookmark = bookmark;
            PrintRentalAgreement(strDATAPATH, bookmark, *VSPrinter, lblProcess, bolNewPage);
            bolNewPage = true;
            return true;
        };
        if (qvIsBlank(strRGTRABookmark))
            printTagged(QStringLiteral("RA "), QStringLiteral("RGTRALIST"), QStringLiteral("RGTRATAG"),
                        QStringLiteral("Cannot Find Tagged Rental Agreement. Index File is Corrupt."), print);
        else if (strRGTRABookmark == QLatin1String("PRINT BUFFER"))
            PrintBuffer();
        else
            print(strRGTRABookmark);
    }
    endPrint(started);
}

void frmRGTRA04::PrintBuffer()
{
    auto wksUSER = rt::db::Workspace::create(QStringLiteral("wksUSER"));
    auto rsBuffer = wksUSER.openDatabase(strUSERPATH + QStringLiteral("\\CVLUSER.mdb"))
                        .openRecordset(QStringLiteral("RGTRAPRINTBUF"));
    auto wksCVLRGT = rt::db::Workspace::create(QStringLiteral("wksCVLRGT"));
    auto rsRGTRALIST = wksCVLRGT.openDatabase(strDATAPATH + QStringLiteral("\\CVLRGT.mdb"))
                           .openRecordset(QStringLiteral("RGTRALIST"));
    rsBuffer.setIndex(QStringLiteral("RGTRAPRINTBUF"));
    if (rsBuffer.recordCount() > 0) rsBuffer.moveFirst();
    while (qvInbounds(rsBuffer)) {
        const rt::db::Value tag = rt::db::Value::longValue(qvNullCheck(rsBuffer[QStringLiteral("RGTRATAG")]).toLong());
        const QString bookmark =
            qvSeek(rsRGTRALIST, QStringLiteral("RGTRATAG"), {{tag, rsRGTRALIST[QStringLiteral("RGTRATAG")]}});
        if (qvIsNotBlank(bookmark)) {
            strRGTRABookmark = bookmark;
            PrintRentalAgreement(strDATAPATH, bookmark, *VSPrinter, lblProcess, bolNewPage);
            bolNewPage = true;
        }
        rsBuffer.moveNext();
        rt::ui::doEvents();
    }
    rsBuffer = rsRGTRALIST = rt::db::Recordset();
    wksUSER.close();
    wksCVLRGT.close();
}

frmRGTRA04* openRentalAgreementPrint(const QString& strDATAPATH, const QString& strUSERPATH, std::int32_t lngDBTAG,
                                     const QString& bookmark, int mainHeight, int mainWidth)
{
    bool tagged = false;
    {
        auto wksUSER = rt::db::Workspace::create(QStringLiteral("wksUSER"));
        auto rsTAGLIST = wksUSER.openDatabase(strUSERPATH + QStringLiteral("\\CVLUSER.mdb"))
                             .openRecordset(QStringLiteral("TAGLIST"));
        tagged = !cvlIsTagListEmpty(rsTAGLIST, lngDBTAG, QStringLiteral("RGT"), 1, QStringLiteral("RA "));
        rsTAGLIST = rt::db::Recordset();
        wksUSER.close();
    }
    if (!tagged && qvIsBlank(bookmark)) return nullptr;
    auto* w = new frmRGTRA04();
    w->strDATAPATH = strDATAPATH;
    w->strUSERPATH = strUSERPATH;
    w->lngDBTAG = lngDBTAG;
    w->strRGTRABookmark = tagged ? QStringLiteral(" ") : bookmark;
    w->showChild(mainHeight == 0);
    if (mainHeight != 0) rt::costs::centreOnMain(w, mainHeight, mainWidth);
    return w;
}
