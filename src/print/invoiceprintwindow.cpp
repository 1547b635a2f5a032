/*
 * Prints one invoice or the tagged ones through a callback that draws a single invoice, after
 * asking whether related documents should follow. openInvoicePrintWindow chooses between tags and
 * bookmark, takes the answer from PrintOptionDialog, fills the window's public fields and shows
 * it. Report_Run passes each bookmark to the callback, and the outcome it hands to endPrint is
 * what the opener later asks for before it removes tags.
 */
#include "print/invoiceprintwindow.h"

#include "core/cvlfunctions.h"
#include "core/qvformat.h"
#include "platform/db/engine.h"
#include "platform/ui/geometry.h"

InvoicePrintWindow::InvoicePrintWindow(const QString& name, const QString& caption, Invoices invoices,
                                       PrintInvoice print)
    : DocumentPrintWindow(name, caption, 8685, 6825, {225, 210, 8235, 5820}, 6210, 870, 690),
      invoices_(std::move(invoices)), print_(std::move(print))
{
}

void InvoicePrintWindow::Report_Run()
{
    bool completed = startPrint();
    if (completed) {
        bool newPage = false;
        const bool related = strPrintOption == QLatin1String("Y");
        auto print = [&](const QString& bookmark) {
            strINVBookmark = bookmark;
            // The result is kept as well as returned, because endPrint needs it after the
            // selection ends. If the second of three invoices answers false, completed stays
            // false; a selection that never calls print leaves it true.
            completed = print_(bookmark, newPage, related);
            newPage = true;
            return completed;
        };
        printSelection(strINVBookmark, invoices_.itemCode, invoices_.table, invoices_.tagField,
                       invoices_.missingText, QString(), print);
    }
    endPrint(completed);
}

PrintOptionDialog::PrintOptionDialog(const QString& name, const QString& question) : Form(name)
{
    setCaption(QStringLiteral("Invoice Print Option"));
    setClientSize(5100, 1170);
    addLabel(QStringLiteral("lblMessageText"), {165, 195, 4830, 255}, question);
    cmdYES = addButton(QStringLiteral("cmdYES"), {1335, 600, 675, 360}, QStringLiteral("&Yes"));
    cmdNO = addButton(QStringLiteral("cmdNO"), {2115, 600, 675, 360}, QStringLiteral("&No"));
    cmdCANCEL = addButton(QStringLiteral("cmdCANCEL"), {2895, 600, 750, 360}, QStringLiteral("&Cancel"));
    setTabOrder({cmdCANCEL, cmdNO, cmdYES});
    setPlainAccessKeys(true);   // "y", "n" and "c" answer as the buttons do
    connect(cmdYES, &QPushButton::clicked, this, [this] { answer(QStringLiteral("Y")); });
    connect(cmdNO, &QPushButton::clicked, this, [this] { answer(QStringLiteral("N")); });
    connect(cmdCANCEL, &QPushButton::clicked, this, [this] { answer(QStringLiteral("C")); });
}

void PrintOptionDialog::Form_Load()
{
    cmdCANCEL->setFocus();
}

void PrintOptionDialog::answer(const QString& option)
{
    // Stored before the window unloads, since openInvoicePrintWindow reads strOPTION as soon as
    // showModal returns.
    strOPTION = option;
    unload();
}

InvoicePrintWindow* openInvoicePrintWindow(const std::function<InvoicePrintWindow*()>& make,
                                           PrintOptionDialog& question, const QString& itemCode,
                                           const QString& strDATAPATH, const QString& strUSERPATH,
                                           std::int32_t lngDBTAG, const QString& bookmark, int mainHeight,
                                           int mainWidth)
{
    const bool tagged = DocumentPrintWindow::hasTags(strUSERPATH, lngDBTAG, itemCode);
    if (!tagged && qvIsBlank(bookmark)) return nullptr;

    question.showModal();
    if (question.strOPTION == QLatin1String("C")) return nullptr;

    InvoicePrintWindow* w = make();
    w->strDATAPATH = strDATAPATH;
    w->strUSERPATH = strUSERPATH;
    w->lngDBTAG = lngDBTAG;
    // Tags win over the bookmark: with both present, the tagged invoices are printed and the
    // bookmark is ignored.
    w->strINVBookmark = tagged ? QStringLiteral(" ") : bookmark;
    // Only "C" stops the print, so a question closed without a button counts as "N" and the
    // invoices print without their related documents.
    w->strPrintOption = question.strOPTION.isEmpty() ? QStringLiteral("N") : question.strOPTION;
    // The fields above are set first because the run reads them. runCompleted is asked right after
    // the window is shown, so the run has to be over by then for the tags to go.
    w->showChild(mainHeight == 0);
    // A window 8000 wide in a main window 12000 wide goes to x = (12000 - 8000) / 2 = 2000.
    if (mainHeight != 0)
        rt::ui::move(w, (mainWidth - rt::ui::width(w)) / 2, (mainHeight - rt::ui::height(w)) / 2);
    // Tags go only after a run that printed them all; a stopped or failed run keeps them.
    if (tagged && w->runCompleted()) {
        auto wksUSER = rt::db::Workspace::create(QStringLiteral("wksUSER"));
        auto rsTAGLIST = wksUSER.openDatabase(strUSERPATH + QStringLiteral("\\CVLUSER.mdb"))
                             .openRecordset(QStringLiteral("TAGLIST"));
        cvlUnTagAll(rsTAGLIST, lngDBTAG, QStringLiteral("RGT"), 1, itemCode);
        rsTAGLIST = rt::db::Recordset();
        wksUSER.close();
    }
    return w;
}
