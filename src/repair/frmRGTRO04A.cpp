/*
 * Shows the material lines of one repair order over the shared MaterialsWindow, adding the order's
 * caption panel, its own columns and the part text search. The opener sets the paths, tags and
 * strRGTROBookmark, then calls showFor. Form_Load finds the order by that bookmark and keeps its
 * tag in lngRGTROTAG, which the line window, the purchase-order fill, the text search and the
 * closing total all use. The captions also carry data: the status lock reads lblROStatus, and
 * added or opened lines take their date from lblROFDATE. Closing stores the order's parts total.
 */
#include "repair/frmRGTRO04A.h"

#include "orderkinds/frmRGTPONOFIND.h"
#include "repair/frmRGTRO03.h"
#include "repair/frmRGTRO04B.h"
#include "repair/frmRGTRO04C.h"
#include "repair/frmRGTRO06.h"
#include "orderkinds/materiallines.h"
#include "repair/rostatus.h"

#include "kinds/looks.h"

#include "core/arith.h"
#include "core/cvlfunctions.h"
#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "core/sharedtext.h"
#include "net/qvnet.h"
#include "net/qvwintag.h"
#include "platform/ui/keys.h"
#include "platform/ui/seams.h"
#include "search/lookups.h"

#include <QScrollBar>

using namespace rt::ui;
using rt::db::Error;
using rt::db::Recordset;
using rt::db::Value;
using namespace rt::kinds;

namespace {

// Each entry gives the cell and heading names, the heading text, then left edge, width and
// alignment. A column starts 15 before its left neighbour ends, so their borders overlap: Part
// Number ends at 690 + 2190 = 2880 and Qty. starts at 2865. Keep that step when changing a width.
// The second group starts at 15210, beyond the 11745 client width.
const MaterialsWindow::OwnColumns kRO04AGrid{
    {{{"lblPARTNO", "lblHPARTNO", " Part Number", 690, 2190, vbLeftJustify},
      {"lblQTY", "lblHQTY", "Qty.", 2865, 750, vbRightJustify},
      {"lblUNIT", "lblHUNIT", "Unit", 3600, 630, vbCenter},
      {"lblDESC", "lblHDESC", " Description", 4215, 4455, vbLeftJustify}}},
    {{{"lblUPCCODE", "lblHUPCCODE", "UPC Code", 15210, 1305, vbLeftJustify},
      {"lblPONO", "lblHPONO", " PO Number", 16500, 1710, vbLeftJustify}}}};

// UploadItems and cmdSearchbyKeyword_Click open RGTROMAT by name themselves, so a change of table
// has to be made there too.
const MaterialsWindow::Lines kLines{QStringLiteral("RGTROMAT"),
                                    QStringLiteral("RGTROMRGTROTAG"),
                                    QStringLiteral("RGTROMRGTROMTAG"),
                                    QStringLiteral("RGTROMTAG"),
                                    QStringLiteral("RGTROTAG"),
                                    {QStringLiteral("PARTNO"), QStringLiteral("UPCCODE")},
                                    true,
                                    true};

}   // namespace

// The base class receives kLines before this body runs. kLines is filled during static
// initialization, so no static object in another source file may construct this window.
frmRGTRO04A::frmRGTRO04A() : MaterialsWindow(QStringLiteral("frmRGTRO04A"), kLines)
{
    setCaption(QStringLiteral("Repair Order - Materials"));
    setClientSize(11745, 5655);

    Frame* info = addFrame(QStringLiteral("fraROINFO"), {150, 60, 11355, 1860},
                           QStringLiteral("Repair Order Information"));
    auto caption = [this, info](const char* name, const Tw& at, const char* text) {
        Label* l = addLabel(QString::fromLatin1(name), at, QString::fromLatin1(text), info);
        l->setTextAlign(vbRightJustify);
    };
    // Value boxes start empty and their pointers are kept, because showFor fills them later.
    // lblROTYPE is the exception: Form_Load fills it from the order's type.
    auto value = [this, info](const char* name, const Tw& at) {
        Label* l = addLabel(QString::fromLatin1(name), at, QString(), info);
        l->setBorderStyle(1);
        return l;
    };
    caption("lblHRGTRONO", {120, 270, 1800, 255}, "Repair  Order No:");
    lblRGTRONO = value("lblRGTRONO", {2000, 270, 1500, 255});
    caption("lblHROTYPE", {3600, 270, 700, 255}, "Type:");
    lblROTYPE = value("lblROTYPE", {4360, 270, 800, 255});
    caption("lblHROFDATE", {5300, 270, 700, 255}, "Date:");
    lblROFDATE = value("lblROFDATE", {6060, 270, 1200, 255});
    caption("lblHROStatus", {7400, 270, 1100, 255}, "R/O Status:");
    lblROStatus = value("lblROStatus", {8560, 270, 1500, 255});
    lblROStatus->setTextAlign(vbCenter);
    caption("lblHCUSNO", {120, 570, 1800, 255}, "Customer No:");
    lblCUSNO = value("lblCUSNO", {2000, 570, 1500, 255});
    lblCUSNAME = value("lblCUSNAME", {3600, 570, 4500, 255});
    caption("lblHROCONO", {120, 870, 1800, 255}, "Company Number:");
    lblROCONO = value("lblROCONO", {2000, 870, 700, 255});
    caption("lblHROJOBNO", {120, 1170, 1800, 255}, "Job Number:");
    lblROJOBNO = value("lblROJOBNO", {2000, 1170, 1500, 255});
    caption("lblHSHORTINST", {120, 1470, 1800, 255}, "Instructions:");
    lblSHORTINST = value("lblSHORTINST", {2000, 1470, 9100, 255});

    buildGrid(kRO04AGrid);

    // Two sets of buttons share one strip: cmdAdd and cmdPOEnter both start at 150, and cmdView at
    // 3030 lies under the span of cmdPONOSearch, 2010 to 3610. The two sets must therefore not be
    // visible together; ShowFillMode(false) in Form_Load picks the starting state.
    addCommands({{&cmdAdd, "cmdAdd", "&Add", 150, 900},
                 {&cmdEdit, "cmdEdit", "&Edit", 1110, 900},
                 {&cmdDelete, "cmdDelete", "&Delete", 2070, 900},
                 {&cmdView, "cmdView", "&View", 3030, 900},
                 {&cmdPOFill, "cmdPOFill", "&Fill From a PO", 3990, 1500},
                 {&cmdSearchbyKeyword, "cmdSearchbyKeyword", "&Search: Text", 5550, 1500},
                 {&cmdPOEnter, "cmdPOEnter", "Find  P.O. &Number", 150, 1800},
                 {&cmdPONOSearch, "cmdPONOSearch", "Search: &PO No.", 2010, 1600},
                 {&cmdSearchbyVendor, "cmdSearchbyVendor", "&Search: Vendor", 3670, 1600},
                 {&cmdFillCancel, "cmdFillCancel", "&Cancel", 5330, 1000},
                 {&cmdExit, "cmdExit", "E&xit", 10505, 1000}});
    // Must follow addCommands, which fills these pointers through their addresses. The arguments
    // go by position, so a swapped pair would still compile and give a button the wrong role.
    setMaterialCommands(cmdAdd, cmdEdit, cmdDelete, cmdView, cmdPOFill, cmdExit, cmdPOEnter, cmdPONOSearch,
                        cmdSearchbyVendor, cmdFillCancel, {cmdSearchbyKeyword});
    connect(cmdSearchbyKeyword, &QPushButton::clicked, this, &frmRGTRO04A::cmdSearchbyKeyword_Click);
}

void frmRGTRO04A::showFor(const RepairOrderCaptions& captions, int left, int top)
{
    lblRGTRONO->setCaption(captions.RGTRONO);
    lblCUSNO->setCaption(captions.CUSNO);
    lblCUSNAME->setCaption(captions.CUSNAME);
    lblROCONO->setCaption(captions.ROCONO);
    lblROJOBNO->setCaption(captions.ROJOBNO);
    lblROFDATE->setCaption(captions.ROFDATE);
    lblSHORTINST->setCaption(captions.SHORTINST);
    lblROStatus->setCaption(captions.ROStatus);
    // Zero is a real colour, black, so only a negative value means that no colour was given; the
    // captions default to -1.
    if (captions.statusColour >= 0) setBackColor(lblROStatus, captions.statusColour);
    // The move comes after showing, so the caller's left and top have the last word on the
    // position.
    showChild(false);
    rt::ui::move(this, left, top);
}

// ---- load, unload ---------------------------------------------------------------------------------

void frmRGTRO04A::Form_Load()
{
    // While this is false, cmdSearchbyKeyword_Click turns a click away, so it can't reach tables
    // that are still being opened.
    bolLOADED = false;
    ShowFillMode(false);
    try {
        // Has to come first: the openings below use dbCVLRGT, which this method doesn't open
        // itself.
        openMaterialTables();
        wksUSER = rt::db::Workspace::create(QStringLiteral("wksUSER"));
        dbUSER = wksUSER.openDatabase(strUSERPATH + QStringLiteral("\\CVLUSER.mdb"));
        rsRGTROLIST = dbCVLRGT.openRecordset(QStringLiteral("RGTROLIST"));
        rsROTYPES = dbCVLRGT.openRecordset(QStringLiteral("ROTYPES"));
        rsRGTSETTINGS = dbUSER.openRecordset(QStringLiteral("RGTSETTINGS"));

        // Makes the order the current row; the lambda below reads whatever row is current, so
        // nothing may move rsRGTROLIST before the last field is taken.
        rsRGTROLIST.setBookmark(strRGTROBookmark);
        auto order = [this](const char* f) { return qvNullCheck(rsRGTROLIST[QString::fromLatin1(f)]); };
        lngRGTROTAG = order("RGTROTAG").toLong();
        const std::int32_t rottag = order("ROTTAG").toLong();
        findJob(order("CONO").toInteger(), order("JOBNO").toString());
        lblROTYPE->setCaption(
            qvIsNotBlank(qvSeek(rsROTYPES, QStringLiteral("ROTTAG"),
                                {{Value::longValue(rottag), rsROTYPES[QStringLiteral("ROTTAG")]}}))
                ? qvNullCheck(rsROTYPES[QStringLiteral("ROTYPE")]).toString()
                : QStringLiteral("???"));
        // Runs last, with the order's tag, job and type already in place; a database error above
        // skips it and goes to the load message.
        loadMaterialLines();
    } catch (const Error& e) {
        qvShowLoadError(*this, cmdExit, name(), QString::number(e.number), e.description);
    }
}

// A database error here is shown and goes no further, so it doesn't by itself keep the window from
// closing.
void frmRGTRO04A::OrderClosing()
{
    try {
        // Summed from the lines as they stand under the order row's write lock: a line another
        // user saves meanwhile is never left out of the total.
        rt::kinds::storeOrderPartsTotal(wksCVLRGT, dbCVLRGT, strRGTROBookmark, lngRGTROTAG);
    } catch (const Error& e) {
        qvShowError(name() + QStringLiteral(": Form_Unload()"), QString::number(e.number), e.description);
    }
}

void frmRGTRO04A::ReleaseTables()
{
    // Recordsets are let go before their database, and the database before its workspace. The
    // isOpen test covers a load that failed before wksUSER was created.
    for (Recordset* rs : {&rsRGTROLIST, &rsROTYPES, &rsRGTSETTINGS}) *rs = Recordset();
    dbUSER = rt::db::Database();
    if (wksUSER.isOpen()) wksUSER.close();
}

// ---- keys, access and the line window -------------------------------------------------------------

bool frmRGTRO04A::ListKey(int keyCode, int shift)
{
    // F10 counts as handled even with no current line, so it never reaches the base window's keys.
    if (keyCode == vbKeyF10) {
        if (qvIsNotBlank(currentBookmark())) cvlShowUpdateHistory(listRecordset(), currentBookmark());
        return true;
    }
    return MaterialsWindow::ListKey(keyCode, shift);
}

bool frmRGTRO04A::CheckAccess() { return qvOK2Access(QStringLiteral("RO02"), strUSERNAME, true); }

// Returns true when the command must stop. The test uses the caption text, so rewording what
// lblROStatus shows would change which orders are locked.
bool frmRGTRO04A::StatusLocked()
{
    if (!rt::repair::refuseLockedStatus(lblROStatus->caption())) return false;
    focusHolder();
    return true;
}

// Add needs no current line, since the list may be empty. Edit on an empty list stops at the
// second test, before any status message.
bool frmRGTRO04A::mayBegin(RecordMode action)
{
    if (!CheckAccess()) return false;
    if (action != RecordMode::Add && qvIsBlank(currentBookmark())) return false;
    return !StatusLocked();
}

bool frmRGTRO04A::FillAllowed(QChar step)
{
    // The fill adds lines as Add does: the same access and the same status lock.
    if (step == u'F') return CheckAccess() && !StatusLocked();
    // Steps other than F ask for access only.
    return CheckAccess();
}

// The line window is created with new and outlives this call, so it gets copies of the order's
// values and captions. They are set before showChild, so they are in place when the window comes
// up.
void frmRGTRO04A::OpenLineWindow(const QString& mode, const QString& lineBookmark, std::int32_t lineTag)
{
    auto* line = new frmRGTRO04B();
    line->strDATAPATH = strDATAPATH;
    line->strZYPPATH = strZYPPATH;
    line->strUSERPATH = strUSERPATH;
    line->strUSERNAME = strUSERNAME;
    line->strMODULEID = strMODULEID;
    line->bolDIDEVOXREF = bolDIDEVOXREF;
    line->intSITETYPE = intSITETYPE;
    line->lngDBTAG = lngDBTAG;
    line->lngPROJTAG = lngPROJTAG;
    line->lngUSERTAG = lngUSERTAG;
    line->lngSESSION = lngSESSION;
    line->lngMAINHeight = lngMAINHeight;
    line->lngMAINWidth = lngMAINWidth;
    line->strUpdateMode = mode;
    line->strROMBookmark = lineBookmark;
    line->strJobBookmark = strJobBookmark;
    line->strROFDATE = lblROFDATE->caption();
    line->strROTYPE = lblROTYPE->caption();
    line->sngROTMARKUP = sngROTMARKUP;
    line->intWINTAG = intWINTAG;
    line->lngRGTROTAG = lngRGTROTAG;
    line->lngRGTROMTAG = lineTag;
    line->lblRGTRONO->setCaption(lblRGTRONO->caption());
    line->lblRGTROTYPE->setCaption(lblROTYPE->caption());
    line->lblCUSNO->setCaption(lblCUSNO->caption());
    line->lblCUSNAME->setCaption(lblCUSNAME->caption());
    line->lblROCONO->setCaption(lblROCONO->caption());
    line->lblROJOBNO->setCaption(lblROJOBNO->caption());
    line->lblROFDATE->setCaption(lblROFDATE->caption());
    line->showChild(false);
    centreOnMain(line, lngMAINHeight, lngMAINWidth);
}

// ---- the purchase-order fill ----------------------------------------------------------------------

QString frmRGTRO04A::UploadItems(const QString& poBookmark, bool& refused)
{
    frmRGTRO04C markup;
    markup.showModal();
    // Leaving the markup window without going ahead returns blank before any table is opened, and
    // refused keeps the value the caller gave it.
    if (!markup.bolGoForIt) return kBlank;
    // In the purchase orders' workspace: the lines commit with the marks of the order and items.
    const rt::db::Database rgt = wksBNW.openDatabase(strDATAPATH + QStringLiteral("\\CVLRGT.MDB"));
    Recordset lines = rgt.openRecordset(QStringLiteral("RGTROMAT"));
    // heldOrder gets the same rgt database the lines are opened from, not the window's dbCVLRGT,
    // so the check on the order and the new lines share one workspace.
    return rt::kinds::uploadPOItems(rsPOLIST, rsRQILIST, lines, strDATAPATH, poBookmark, lngRGTROTAG, lngUSERTAG,
                                    qvSingle(qvVal(markup.sngDEFAULTMARKUP)), heldOrder(rgt), &refused);
}

// ---- the part text search -------------------------------------------------------------------------

void frmRGTRO04A::cmdSearchbyKeyword_Click()
{
    // The line is added as Add adds one: the same access and the same status lock.
    if (!bolLOADED || !CheckAccess() || StatusLocked()) {
        focusHolder();
        return;
    }
    frmRGTRO06 search;
    search.strDATAPATH = strDATAPATH;
    search.strUSERPATH = strUSERPATH;
    search.strMODULEID = strMODULEID;
    search.lngDBTAG = lngDBTAG;
    // Zero stands for nothing chosen: if the search closes without setting a tag, the item > 0
    // test below skips the add.
    search.lngHOTISNTAG = 0;
    search.showModal();
    const std::int32_t item = search.lngHOTISNTAG;
    if (item > 0) {
        try {
            QString codes[3];
            // Builds the setting names by letter: g = 0, 1, 2 gives ROCOSTCODEA, ROCOSTCODEB and
            // ROCOSTCODEC, the new line's default cost codes.
            for (int g = 0; g < 3; ++g)
                codes[g] = cvlGetRGTSetting(rsRGTSETTINGS, lngDBTAG, QStringLiteral("ROCOSTCODE") + QChar(u'A' + g))
                               .toString();
            Recordset lines = dbCVLRGT.openRecordset(QStringLiteral("RGTROMAT"));
            const QString made =
                rt::kinds::addSearchedLine(lines, rsINVENTORY, strDATAPATH, item, lngRGTROTAG, lngUSERTAG, codes,
                                           lblROFDATE->caption().trimmed(), heldOrder(dbCVLRGT));
            // rsINVENTORY belongs to the whole window and a seek follows its current index, so
            // INVISNTAG is selected again after the recordset was lent to addSearchedLine.
            rsINVENTORY.setIndex(QStringLiteral("INVISNTAG"));
            // A blank result means there is no new line to show, so the list stays as it is.
            if (qvIsNotBlank(made)) ShowNewLine(made);
        } catch (const Error& e) {
            qvShowError(name() + QStringLiteral(": cmdSearchbyKeyword_Click()"), QString::number(e.number),
                        e.description);
        }
    }
    focusHolder();
}
