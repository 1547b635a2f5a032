#pragma once
// What the invoice print windows of agreements and repair orders share: the window that prints one
// invoice or every tagged one, each optionally followed by its related documents; the question
// "Invoice Print Option" asked before; and the invoice list's Print that ties them together.

#include "print/documentprintwindow.h"

#include "platform/ui/controls.h"
#include "platform/ui/form.h"

#include <cstdint>
#include <functional>

// One invoice (strINVBookmark a bookmark of the invoice table) or every tagged one (" ", in
// TAGLIST order; one "Index Error" box for each tagged invoice that is gone). Every invoice after
// the first starts on a new page. An invoice print that answers false ends the run there, as an
// incomplete report.
class InvoicePrintWindow : public DocumentPrintWindow {
    Q_OBJECT
public:
    QString strINVBookmark = QStringLiteral(" ");   // in: the invoice, or " " for the tagged ones
    QString strPrintOption = QStringLiteral("N");   // in: "Y" prints each invoice's related documents after it

protected:
    // Draws one invoice: its bookmark, whether it starts a new page, whether its related documents
    // follow; false ends the run.
    using PrintInvoice = std::function<bool(const QString& bookmark, bool newPage, bool related)>;
    // The window's kind of tag (`itemCode`), its invoice table sought on the index `tagField`
    // (named as its tag field), and the text of the box for a tagged invoice that is gone.
    struct Invoices {
        QString itemCode, table, tagField, missingText;
    };
    InvoicePrintWindow(const QString& name, const QString& caption, Invoices invoices, PrintInvoice print);

    void Report_Run() override;

private:
    Invoices invoices_;
    PrintInvoice print_;
};

// "Invoice Print Option": `question` with Yes "Y", No "N" and Cancel "C" in strOPTION (empty when
// closed without a button). Cancel holds the focus, so Enter answers Cancel; the buttons' letters
// answer without Alt too.
class PrintOptionDialog : public rt::ui::Form {
    Q_OBJECT
public:
    QString strOPTION;   // out: "Y", "N" or "C"; empty until a button is pressed

protected:
    PrintOptionDialog(const QString& name, const QString& question);
    void Form_Load() override;

private:
    void answer(const QString& option);

    rt::ui::CommandButton* cmdYES;
    rt::ui::CommandButton* cmdNO;
    rt::ui::CommandButton* cmdCANCEL;
};

// An invoice list's Print: the tagged invoices when any invoice of kind `itemCode` of the job site
// lngDBTAG is tagged, else the invoice at `bookmark`; nothing with neither (a blank bookmark is
// the list's empty row) or on Cancel. Asks `question` modally, then shows the window `make`
// builds, modeless, centred on the main window's client area (mainHeight, mainWidth in twips; 0
// leaves it centred in the frame). The invoice tags are removed only after a run that printed to
// its end (a printer that could not be used, or a failed run, keeps them). Answers the window
// shown, or null.
InvoicePrintWindow* openInvoicePrintWindow(const std::function<InvoicePrintWindow*()>& make,
                                           PrintOptionDialog& question, const QString& itemCode,
                                           const QString& strDATAPATH, const QString& strUSERPATH,
                                           std::int32_t lngDBTAG, const QString& bookmark, int mainHeight,
                                           int mainWidth);
