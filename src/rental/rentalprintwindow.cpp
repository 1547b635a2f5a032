/*
 * Lays out a pale green report window around its printer box and starts the report as soon as it
 * loads. startPrint opens the document and endPrint closes it, passing on whether the run
 * completed. For printouts of tagged records, printTagged reads the tag list from the user
 * database, then seeks each tag in the module database and hands the bookmark found to the
 * caller's print function.
 */
#include "rental/rentalprintwindow.h"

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

// Red, green and blue sit in successive bytes, red lowest: 192, 255, 192 gives 12648384.
constexpr int kLightGreen = 192 + 256 * 255 + 65536 * 192;

}  // namespace

RentalPrintWindow::RentalPrintWindow(const QString& name, const QString& caption, int clientWidth,
                                     int clientHeight, const rt::ui::Tw& printer, int buttonTop, int beginWidth,
                                     int exitWidth)
    : ReportForm(name)
{
    setCaption(caption);
    setClientSize(clientWidth, clientHeight);
    // The row is measured leftwards from the printer box's right edge: the exit button ends there,
    // the begin button stands 60 before it, and the box below buttonTop ends 140 before the begin
    // button.
    const int right = printer.left + printer.width;
    addReportControls(printer, {printer.left, buttonTop + 60, right - beginWidth - exitWidth - printer.left - 200, 255},
                      {right - exitWidth - 60 - beginWidth, buttonTop, beginWidth, 375},
                      {right - exitWidth, buttonTop, exitWidth, 375});
    setBackColor(this, kLightGreen);
    setCancelButton(CmdExit);
    setOnePrintout(true);
}

void RentalPrintWindow::Report_Load()
{
    try {
        Report_Run();
    } catch (...) {
        // Gives up the run before the exception travels on, so the caller still receives the
        // failure.
        abandonRun();
        throw;
    }
}

bool RentalPrintWindow::startPrint()
{
    strOrientation = QStringLiteral("P");
    return startDocument(true, 500, 500, 700, 500);
}

void RentalPrintWindow::endPrint(bool completed)
{
    bolContinue = completed;
    bolCompleted = completed;
    endDocument();
}

bool RentalPrintWindow::printTagged(const QString& itemCode, const QString& table, const QString& index,
                                    const QString& missingText, const std::function<bool(const QString&)>& print)
{
    // The tags are copied out so that the user database is closed again before the module database
    // opens and printing starts.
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
    for (std::int32_t tag : tags) {
        const QString bookmark = qvSeek(rs, index, {{Value::longValue(tag), rs[keyField]}});
        // A tag without a record is reported and skipped; only a false from print ends the loop,
        // so an empty tag list returns true.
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
