/*
 * Shows the material lines of one work order in a grid and passes the work on single lines to
 * frmRGTWO03B, while MaterialsWindow provides the list and the commands. Form_Load finds the work
 * order from the opener's bookmark and sets lngRGTWOTAG, which selects the lines through OrderTag,
 * goes to each line window and marks the lines made from a purchase order. The header labels carry
 * data as well as showing it, because OpenLineWindow copies them into the line window, so the
 * opener must set the captions before a line is opened.
 */
#include "maint/frmRGTWO03A.h"

#include "maint/frmRGTWO03B.h"
#include "maint/workorders.h"

#include "orderkinds/materiallines.h"

#include "core/qvfunctions.h"
#include "kinds/looks.h"
#include "platform/ui/seams.h"

using namespace rt::ui;
using rt::db::Error;
using rt::db::Recordset;
using rt::kinds::centreOnMain;

namespace {

// Each entry gives the cell and heading names, the title, left, width and alignment. The second
// group starts at 15210, beyond the window's width of 11745, so its columns come into view only by
// scrolling.
const MaterialsWindow::OwnColumns kGrid{
    {{{"lblUPCCODE", "lblHUPCCODE", " UPC Code", 690, 1365, vbLeftJustify},
      {"lblQTY", "lblHQTY", "Qty.", 2040, 750, vbRightJustify},
      {"lblUNIT", "lblHUNIT", "Unit", 2775, 630, vbCenter},
      {"lblDESC", "lblHDESC", " Description", 3390, 5280, vbLeftJustify}}},
    {{{"lblSTOCKNO", "lblHSTOCKNO", "Stock No.", 15210, 1170, vbLeftJustify},
      {"lblPONO", "lblHPONO", " PO Number", 16365, 1710, vbLeftJustify}}}};

// The values go by position. RGTWOTAG is the tag of the order a line belongs to, and RGTWOMTAG is
// the line's own.
const MaterialsWindow::Lines kLines{QStringLiteral("RGTWOMAT"),
                                    QStringLiteral("RGTWOTAG"),
                                    QStringLiteral("RGTWOMTAG"),
                                    QStringLiteral("RGTWOMTAG"),
                                    QStringLiteral("RGTWOTAG"),
                                    {QStringLiteral("UPCCODE"), QStringLiteral("STOCKNO")},
                                    false,
                                    false};

}   // namespace

frmRGTWO03A::frmRGTWO03A() : MaterialsWindow(QStringLiteral("frmRGTWO03A"), kLines)
{
    setCaption(QStringLiteral("Equipment Maintenance Workorder - Materials"));
    setClientSize(11745, 5655);

    Frame* info = addFrame(QStringLiteral("fraWOINFO"), {150, 60, 11355, 1860}, QStringLiteral("Work Order Information"));
    const char* captions[] = {"Work Order No:", "Equipment No:", "Company Number:", "Job Number:",
                              "Start/Finish Dates:", "Remarks:"};
    // Captions and values use the same top, 240 + 270 * row, so they line up; the remarks in row 5
    // stand at 1590.
    for (int r = 0; r < 6; ++r) {
        Label* l = addLabel(QStringLiteral("lblCap%1").arg(r), {120, 240 + 270 * r, 1800, 255},
                            QString::fromLatin1(captions[r]), info);
        l->setTextAlign(vbRightJustify);
    }
    auto value = [this, info](const char* name, int row, int left, int width) {
        Label* l = addLabel(QString::fromLatin1(name), {left, 240 + 270 * row, width, 255}, QString(), info);
        l->setBorderStyle(1);
        return l;
    };
    lblRGTWONO = value("lblRGTWONO", 0, 2000, 1500);
    lblEQNO = value("lblEQNO", 1, 2000, 1500);
    lblEQRNAME = value("lblEQRNAME", 1, 3600, 5000);
    lblCONO = value("lblCONO", 2, 2000, 1500);
    lblCONAME = value("lblCONAME", 2, 3600, 5000);
    lblJOBNO = value("lblJOBNO", 3, 2000, 1500);
    lblJOBNAME = value("lblJOBNAME", 3, 3600, 5000);
    lblFSTART = value("lblFSTART", 4, 2000, 1500);
    lblFSTOP = value("lblFSTOP", 4, 3600, 1500);
    lblREMARKS = value("lblREMARKS", 5, 2000, 9100);

    buildGrid(kGrid);
    // Sets the button members through their addresses, so it must run before setMaterialCommands,
    // which is passed the pointers. Cancel (from 10630) and Exit (from 10505) overlap and cannot
    // usefully be visible together.
    addCommands({{&cmdAdd, "cmdAdd", "&Add", 150, 900},
                 {&cmdEdit, "cmdEdit", "&Edit", 1110, 900},
                 {&cmdDelete, "cmdDelete", "&Delete", 2070, 900},
                 {&cmdView, "cmdView", "&View", 3030, 900},
                 {&cmdPOFill, "cmdPOFill", "&Fill From a PO", 3990, 1500},
                 {&cmdPOEnter, "cmdPOEnter", "Enter P.O. &Number", 5550, 1700},
                 {&cmdPONOSearch, "cmdPONOSearch", "Search by P.O. &No.", 7310, 1700},
                 {&cmdSearchbyVendor, "cmdSearchbyVendor", "&Search by Vendor", 9070, 1500},
                 {&cmdFillCancel, "cmdFillCancel", "&Cancel", 10630, 900},
                 {&CmdExit, "CmdExit", "E&xit", 10505, 1000}});
    // The order is that of the parameters, not of the buttons on the window: CmdExit comes before
    // the three purchase-order searches and Cancel.
    setMaterialCommands(cmdAdd, cmdEdit, cmdDelete, cmdView, cmdPOFill, CmdExit, cmdPOEnter, cmdPONOSearch,
                        cmdSearchbyVendor, cmdFillCancel);
}

// The start date given here is read back from its label by OpenLineWindow and becomes the date a
// new line begins with.
void frmRGTWO03A::setCaptions(const WorkOrderCaptions& c)
{
    const std::pair<Label*, QString> shown[] = {{lblRGTWONO, c.rgtwono}, {lblEQNO, c.eqno},     {lblEQRNAME, c.eqrname},
                                                {lblCONO, c.cono},       {lblCONAME, c.coname}, {lblJOBNO, c.jobno},
                                                {lblJOBNAME, c.jobname}, {lblFSTART, c.fstart}, {lblFSTOP, c.fstop},
                                                {lblREMARKS, c.remarks}};
    for (const auto& [label, caption] : shown) label->setCaption(caption);
}

void frmRGTWO03A::Form_Load()
{
    bolLOADED = false;
    try {
        // Comes first because the recordset below is opened on dbCVLRGT.
        openMaterialTables();
        // Needed only for the work order's tag, company and job, so it is a local recordset,
        // closed again before the lines are loaded.
        Recordset orders = dbCVLRGT.openRecordset(QStringLiteral("RGTWOLIST"));
        orders.setBookmark(strRGTWONOBookmark);
        // Has to be set before loadMaterialLines, since OrderTag returns it as the work order
        // whose lines are wanted.
        lngRGTWOTAG = qvNullCheck(orders[QStringLiteral("RGTWOTAG")]).toLong();
        findJob(qvNullCheck(orders[QStringLiteral("CONO")]).toInteger(),
                qvNullCheck(orders[QStringLiteral("JOBNO")]).toString());
        orders.close();
        loadMaterialLines();
    } catch (const Error& e) {
        // An error at any step above ends the load here, with the steps after it left undone.
        qvShowLoadError(*this, CmdExit, name(), QString::number(e.number), e.description);
    }
}

// Everything the line window needs is set before showChild, because its Form_Load reads the mode,
// the bookmarks and the tags.
void frmRGTWO03A::OpenLineWindow(const QString& mode, const QString& lineBookmark, std::int32_t lineTag)
{
    // Created on the heap, as the window stays open after this method has returned.
    auto* line = new frmRGTWO03B();
    line->strDATAPATH = strDATAPATH;
    line->strUSERPATH = strUSERPATH;
    line->strUSERNAME = strUSERNAME;
    line->strMODULEID = strMODULEID;
    line->lngDBTAG = lngDBTAG;
    line->lngUSERTAG = lngUSERTAG;
    line->lngSESSION = lngSESSION;
    line->lngMAINHeight = lngMAINHeight;
    line->lngMAINWidth = lngMAINWidth;
    line->strUpdateMode = mode;
    line->strWOMBookmark = lineBookmark;
    line->strJobBookmark = strJobBookmark;
    // Taken from the label and trimmed; PrepareNewLine puts it in the date box of a new line.
    line->strWOFSTART = lblFSTART->caption().trimmed();
    // The line window reports to this tag when it closes, which is how the list learns what was
    // done.
    line->intWINTAG = intWINTAG;
    line->lngRGTWOTAG = lngRGTWOTAG;
    // The line window changes this tag as it works: to the new line's tag after an add, and to -1
    // after a delete.
    line->lngRGTWOMTAG = lineTag;
    const std::pair<Label*, Label*> copied[] = {{line->lblRGTWONO, lblRGTWONO}, {line->lblEQNO, lblEQNO},
                                                {line->lblEQRNAME, lblEQRNAME}, {line->lblCONO, lblCONO},
                                                {line->lblCONAME, lblCONAME},   {line->lblJOBNO, lblJOBNO},
                                                {line->lblJOBNAME, lblJOBNAME}};
    // Copies the texts once; a later change to this window's captions does not reach a line window
    // already open.
    for (const auto& [to, from] : copied) to->setCaption(from->caption());
    line->showChild(false);
    centreOnMain(line, lngMAINHeight, lngMAINWidth);
}

// Collects what the upload needs to know and returns its text unchanged. The caller's refused flag
// is passed by address, so the upload sets it directly.
QString frmRGTWO03A::UploadItems(const QString& poBookmark, bool& refused)
{
    rt::kinds::POUpload how;
    how.table = &rt::kinds::kWorkOrderMaterials;
    how.orderTag = lngRGTWOTAG;
    how.userTag = lngUSERTAG;
    how.refused = &refused;
    // Identifies the work order by its tag, as Form_Load of the line window does, so both name the
    // same document.
    how.order = RecordEdit::documentOf(dbCVLRGT, QStringLiteral("RGTWOLIST"), QStringLiteral("RGTWOTAG"), lngRGTWOTAG,
                                       QStringLiteral("RGTWONO"), QStringLiteral("Work Order"));
    // The new lines go through a recordset opened for this upload alone.
    Recordset lines = dbCVLRGT.openRecordset(QStringLiteral("RGTWOMAT"));
    return rt::kinds::uploadPurchaseOrder(rsPOLIST, rsRQILIST, lines, strDATAPATH, poBookmark, how);
}
