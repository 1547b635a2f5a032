#include "rental/frmRGTRAI05.h"

#include "rental/raiprint.h"

#include "costs/jobs_p.h"

#include "core/cvlfunctions.h"
#include "core/qvformat.h"
#include "platform/db/engine.h"

using namespace rt::ui;

frmRGTRAI05::frmRGTRAI05()
    : DocumentPrintWindow(QStringLiteral("frmRGTRAI05"), QStringLiteral("Print Rental Agreement Invoices"), 8685,
                          6825, {225, 210, 8235, 5820}, 6210, 870, 690)
{
}

void frmRGTRAI05::Report_Run()
{
    bool completed = startPrint();
    if (completed) {
        bool newPage = false;
        const bool related = strPrintOption == QLatin1String("Y");
        auto print = [&](const QString& bookmark) {
            strINVBookmark = bookmark;
            completed = PrintRentalAgreementInvoice(strDATAPATH, bookmark, *VSPrinter, lblProcess, newPage, related);
            newPage = true;
            return completed;
        };
        printSelection(strINVBookmark, QStringLiteral("RAI"), QStringLiteral("RGTRAIBLIST"),
                       QStringLiteral("RGTRAITAG"),
                       QStringLiteral("Cannot Find Tagged Rental Agreement Invoice. Index File is Corrupt."), QString(),
                       print);
    }
    endPrint(completed);
}

frmRGTRAI06::frmRGTRAI06() : Form(QStringLiteral("frmRGTRAI06"))
{
    setCaption(QStringLiteral("Invoice Print Option"));
    setClientSize(5100, 1170);
    addLabel(QStringLiteral("lblMessageText"), {165, 195, 4830, 255},
             QStringLiteral("Print Related Rental Agreements Along with Invoices?"));
    cmdYES = addButton(QStringLiteral("cmdYES"), {1335, 600, 675, 360}, QStringLiteral("&Yes"));
    cmdNO = addButton(QStringLiteral("cmdNO"), {2115, 600, 675, 360}, QStringLiteral("&No"));
    cmdCANCEL = addButton(QStringLiteral("cmdCANCEL"), {2895, 600, 750, 360}, QStringLiteral("&Cancel"));
    setTabOrder({cmdCANCEL, cmdNO, cmdYES});
    connect(cmdYES, &QPushButton::clicked, this, [this] { answer(QStringLiteral("Y")); });
    connect(cmdNO, &QPushButton::clicked, this, [this] { answer(QStringLiteral("N")); });
    connect(cmdCANCEL, &QPushButton::clicked, this, [this] { answer(QStringLiteral("C")); });
}

void frmRGTRAI06::Form_Load()
{
    cmdCANCEL->setFocus();
}

void frmRGTRAI06::answer(const QString& option)
{
    strOPTION = option;
    unload();
}

frmRGTRAI05* openInvoicePrint(const QString& strDATAPATH, const QString& strUSERPATH, std::int32_t lngDBTAG,
                              const QString& bookmark, int mainHeight, int mainWidth)
{
    auto wksUSER = rt::db::Workspace::create(QStringLiteral("wksUSER"));
    auto rsTAGLIST =
        wksUSER.openDatabase(strUSERPATH + QStringLiteral("\\CVLUSER.mdb")).openRecordset(QStringLiteral("TAGLIST"));
    const QString kind = QStringLiteral("RAI"), module = QStringLiteral("RGT");
    const bool tagged = !cvlIsTagListEmpty(rsTAGLIST, lngDBTAG, module, 1, kind);
    if (!tagged && qvIsBlank(bookmark)) return nullptr;

    frmRGTRAI06 question;
    question.showModal();
    if (question.strOPTION == QLatin1String("C")) return nullptr;

    auto* w = new frmRGTRAI05();
    w->strDATAPATH = strDATAPATH;
    w->strUSERPATH = strUSERPATH;
    w->lngDBTAG = lngDBTAG;
    w->strINVBookmark = tagged ? QStringLiteral(" ") : bookmark;
    w->strPrintOption = question.strOPTION.isEmpty() ? QStringLiteral("N") : question.strOPTION;
    w->showChild(mainHeight == 0);
    if (mainHeight != 0) rt::costs::centreOnMain(w, mainHeight, mainWidth);
    // Tags go only after a run that printed them all; a stopped or failed run keeps them.
    if (tagged && w->runCompleted()) cvlUnTagAll(rsTAGLIST, lngDBTAG, module, 1, kind);
    rsTAGLIST = rt::db::Recordset();
    wksUSER.close();
    return w;
}
