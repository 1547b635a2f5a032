#pragma once
// The print windows of documents (agreements, repair orders and their invoices): report windows that build their whole document
// while they load, before they are first shown, and open on the finished preview. There is no
// selection and no Begin step; Begin appears as "&Max View" once the document is finished.
//
// What a window adds: its run (Report_Run), which calls startPrint(), prints its documents and
// calls endPrint() with the completed flag. Failures of a run (an engine error inside a print
// routine, a database that cannot be opened) end in the load-error box with Exit alone, which
// then closes the window at its first press.
//
// Documents printed from tags are read from the user's TAGLIST (module "RGT", document 1, the
// window's kind, the job site lngDBTAG) all at once before the first is printed, so an opener may
// remove its tags as soon as the window is shown.

#include "print/reportform.h"

#include <QString>

#include <cstdint>
#include <functional>

class DocumentPrintWindow : public ReportForm {
    Q_OBJECT
public:
    QString strDATAPATH;         // in: job-site folder
    QString strUSERPATH;         // in: user folder (holds "CVLUSER.mdb")
    std::int32_t lngDBTAG = 0;   // in: the job site whose tags are read

    // The document was built to its end (false: not started, stopped early, or failed).
    bool runCompleted() const { return bolCompleted; }

protected:
    // A window of `clientWidth` by `clientHeight` twips with the report control at `printer` and
    // Begin and Exit of the given widths side by side at `buttonTop`, at the right under it.
    DocumentPrintWindow(const QString& name, const QString& caption, int clientWidth, int clientHeight,
                        const rt::ui::Tw& printer, int buttonTop, int beginWidth, int exitWidth);

    void Report_Load() override;

    // Starts the document (portrait, margins 500, 500, 700, 500); false when the printer cannot.
    bool startPrint();
    // Ends the document; an incomplete one says so in the status line.
    void endPrint(bool completed);

    // Prints the tagged documents of kind `itemCode`: each tag is sought in `table` of
    // "CVLRGT.mdb" on `index`; a tag whose document is gone gives the box "Index Error" with
    // `missingText` and the run goes on. `print` gets the document's bookmark and answers false
    // to end the run there. Answers false when a print answered false.
    bool printTagged(const QString& itemCode, const QString& table, const QString& index,
                     const QString& missingText, const std::function<bool(const QString&)>& print);

    // Prints the documents listed in the user's `buffer` table of "CVLUSER.mdb", in the order of
    // its index of the same name: each row's `tagField` is sought in `table` of "CVLRGT.mdb" on the
    // index `tagField`; a row whose document is gone is passed over without a message. `print` as
    // for printTagged.
    bool printBuffer(const QString& buffer, const QString& table, const QString& tagField,
                     const std::function<bool(const QString&)>& print);

    // Prints what `selection` names: a blank text every tagged document (printTagged), exactly
    // "PRINT BUFFER" every document of `buffer` when one is given (printBuffer), anything else the
    // document at that bookmark. Answers what the print answered last.
    bool printSelection(const QString& selection, const QString& itemCode, const QString& table,
                        const QString& tagField, const QString& missingText, const QString& buffer,
                        const std::function<bool(const QString&)>& print);

public:
    // Whether the user has tagged any document of kind `itemCode` on job site `dbTag`.
    static bool hasTags(const QString& userPath, std::int32_t dbTag, const QString& itemCode);

private:
    bool bolCompleted = false;
};
