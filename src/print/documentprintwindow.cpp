/*
 * Lays out a document's print window and runs its printing while the window loads. Loading calls
 * the derived window's run, which starts the document, prints and ends it with a completed flag.
 * The print routines here only find documents: a tag, a buffer row or a given text becomes a
 * bookmark for the callback, whose false answer stops the run. Recordsets are released before the
 * workspace they came from is closed.
 */
#include "print/documentprintwindow.h"

#include "core/cvlfunctions.h"
#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "platform/db/engine.h"
#include "platform/report/reportcontrol.h"
#include "platform/ui/controls.h"
#include "platform/ui/geometry.h"
#include "platform/ui/seams.h"

using rt::db::Value;

namespace {

// One byte each for red, green and blue, red lowest: 192, 255, 192.
constexpr int kLightGreen = 192 + 256 * 255 + 65536 * 192;

}   // namespace

DocumentPrintWindow::DocumentPrintWindow(const QString& name, const QString& caption, int clientWidth,
                                         int clientHeight, const rt::ui::Tw& printer, int buttonTop, int beginWidth,
                                         int exitWidth)
    : ReportForm(name)
{
    setCaption(caption);
    setClientSize(clientWidth, clientHeight);
    // The buttons are placed back from the report control's right edge. With left 100, width
    // 10000, Begin 1200 and Exit 900 wide, Exit starts at 9200 and Begin at 7940, leaving 60
    // between them; the field before them ends at 7800.
    const int right = printer.left + printer.width;
    addReportControls(printer, {printer.left, buttonTop + 60, right - beginWidth - exitWidth - printer.left - 200, 255},
                      {right - exitWidth - 60 - beginWidth, buttonTop, beginWidth, 375},
                      {right - exitWidth, buttonTop, exitWidth, 375});
    setBackColor(this, kLightGreen);
    setCancelButton(CmdExit);
    setOnePrintout(true);
}

void DocumentPrintWindow::Report_Load()
{
    try {
        Report_Run();
    } catch (...) {
        // A run that throws before endPrint has not ended its document, so it is given up here and
        // bolCompleted stays false. The exception then goes on to whoever loads the window.
        abandonRun();
        throw;
    }
}

bool DocumentPrintWindow::startPrint()
{
    strOrientation = QStringLiteral("P");
    return startDocument(true, 500, 500, 700, 500);
}

void DocumentPrintWindow::endPrint(bool completed)
{
    bolContinue = completed;
    bolCompleted = completed;
    endDocument();
}

bool DocumentPrintWindow::printTagged(const QString& itemCode, const QString& table, const QString& index,
                                      const QString& missingText, const std::function<bool(const QString&)>& print)
{
    std::vector<std::int32_t> tags;
    {
        auto wksUSER = rt::db::Workspace::create(QStringLiteral("wksUSER"));
        auto rsTAGLIST = wksUSER.openDatabase(strUSERPATH + QStringLiteral("\\CVLUSER.mdb"))
                             .openRecordset(QStringLiteral("TAGLIST"));
        tags = cvlTaggedItems(rsTAGLIST, lngDBTAG, QStringLiteral("RGT"), 1, itemCode);
        rsTAGLIST = rt::db::Recordset();
        wksUSER.close();
    }
    auto wksCVLRGT = rt::db::Workspace::create(QStringLiteral("wksCVLRGT"));
    auto rs = wksCVLRGT.openDatabase(strDATAPATH + QStringLiteral("\\CVLRGT.mdb")).openRecordset(table);
    const QString keyField = index;   // the tables are sought on their tag index, named as the tag
    bool goOn = true;
    // A missing document does not end the run: of tags 4, 5 and 6 with 5 gone, 4 and 6 are printed
    // and the answer is true. An empty list also answers true, with nothing printed.
    for (std::int32_t tag : tags) {
        const QString bookmark = qvSeek(rs, index, {{Value::longValue(tag), rs[keyField]}});
        if (qvIsBlank(bookmark))
            rt::ui::MsgBox(missingText, rt::ui::vbCritical, QStringLiteral("Index Error"));
        else if (!print(bookmark))
            goOn = false;
        rt::ui::doEvents();
        if (!goOn) break;
    }
    rs = rt::db::Recordset();
    wksCVLRGT.close();
    return goOn;
}

bool DocumentPrintWindow::printBuffer(const QString& buffer, const QString& table, const QString& tagField,
                                      const std::function<bool(const QString&)>& print)
{
    // Unlike printTagged, this reads its list while it prints, so the buffer's rows have to stay
    // until the run is over.
    auto wksUSER = rt::db::Workspace::create(QStringLiteral("wksUSER"));
    auto rsBuffer = wksUSER.openDatabase(strUSERPATH + QStringLiteral("\\CVLUSER.mdb")).openRecordset(buffer);
    auto wksCVLRGT = rt::db::Workspace::create(QStringLiteral("wksCVLRGT"));
    auto rs = wksCVLRGT.openDatabase(strDATAPATH + QStringLiteral("\\CVLRGT.mdb")).openRecordset(table);
    // Chosen before moveFirst, so that the walk starts at the first row in the index's order.
    rsBuffer.setIndex(buffer);
    if (rsBuffer.recordCount() > 0) rsBuffer.moveFirst();
    bool goOn = true;
    while (goOn && qvInbounds(rsBuffer)) {
        const Value tag = Value::longValue(qvNullCheck(rsBuffer[tagField]).toLong());
        const QString bookmark = qvSeek(rs, tagField, {{tag, rs[tagField]}});
        if (qvIsNotBlank(bookmark)) goOn = print(bookmark);
        rsBuffer.moveNext();
        rt::ui::doEvents();
    }
    rsBuffer = rs = rt::db::Recordset();
    wksUSER.close();
    wksCVLRGT.close();
    return goOn;
}

bool DocumentPrintWindow::hasTags(const QString& userPath, std::int32_t dbTag, const QString& itemCode)
{
    auto wksUSER = rt::db::Workspace::create(QStringLiteral("wksUSER"));
    auto rsTAGLIST =
        wksUSER.openDatabase(userPath + QStringLiteral("\\CVLUSER.mdb")).openRecordset(QStringLiteral("TAGLIST"));
    // Asks with the same module, document number and kind as printTagged, so the two must be
    // changed together.
    const bool tagged = !cvlIsTagListEmpty(rsTAGLIST, dbTag, QStringLiteral("RGT"), 1, itemCode);
    rsTAGLIST = rt::db::Recordset();
    wksUSER.close();
    return tagged;
}

bool DocumentPrintWindow::printSelection(const QString& selection, const QString& itemCode, const QString& table,
                                         const QString& tagField, const QString& missingText, const QString& buffer,
                                         const std::function<bool(const QString&)>& print)
{
    // The blank test comes first. Without a `buffer` name even "PRINT BUFFER" is taken for a
    // bookmark, and a bookmark goes to `print` without a seek, so `print` itself has to deal with
    // a document that is gone.
    if (qvIsBlank(selection)) return printTagged(itemCode, table, tagField, missingText, print);
    if (!buffer.isEmpty() && selection == QLatin1String("PRINT BUFFER"))
        return printBuffer(buffer, table, tagField, print);
    return print(selection);
}
