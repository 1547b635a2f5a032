#include "repair/frmRGTRO04A.h"

#include "repair/frmRGTPONOFIND.h"
#include "repair/frmRGTRO03.h"
#include "repair/frmRGTRO04B.h"
#include "repair/frmRGTRO04C.h"
#include "repair/frmRGTRO06.h"
#include "repair/materiallines.h"
#include "repair/rostatus.h"

#include "costs/jobs_p.h"

#include "core/arith.h"
#include "core/cvlfunctions.h"
#include "core/qvformat.h"
#include "core/qvfunctions.h"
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
using namespace rt::costs;

namespace {

constexpr int kRows = 8;
constexpr int kHeadTop = 1980;
constexpr int kRowTop = 2220;
constexpr int kStripLeft = 11265;
constexpr int kBarColor = RGB(255, 255, 0);
const QString kBlank = QStringLiteral(" ");

enum Column {
    cLINETYPE = 1, cPARTNO, cQTY, cUNIT, cDESC, cUNITPRICE, cUNITFACT, cAMOUNT, cCOSTCODEA, cCOSTCODEB, cCOSTCODEC,
    cFDATE, cUPCCODE, cPONO
};

struct GridColumn {
    const char* cells;
    const char* heading;
    const char* caption;
    int left;
    int width;
    int align;
};
const GridColumn kGrid[14] = {
    {"lblLINETYPE", "lblHLINETYPE", "L/T", 345, 360, vbCenter},
    {"lblPARTNO", "lblHPARTNO", " Part Number", 690, 2190, vbLeftJustify},
    {"lblQTY", "lblHQTY", "Qty.", 2865, 750, vbRightJustify},
    {"lblUNIT", "lblHUNIT", "Unit", 3600, 630, vbCenter},
    {"lblDESC", "lblHDESC", " Description", 4215, 4455, vbLeftJustify},
    {"lblUNITPRICE", "lblHUNITPRICE", "Unit Price", 8655, 1140, vbRightJustify},
    {"lblUNITFACT", "lblHUNITFACT", "u/f", 9780, 300, vbCenter},
    {"lblAMOUNT", "lblHAMOUNT", "Amount", 10065, 1200, vbRightJustify},
    {"lblCOSTCODEA", "lblHCOSTCODEA", " Cost Code A", 11250, 1005, vbLeftJustify},
    {"lblCOSTCODEB", "lblHCOSTCODEB", " Cost Code B", 12240, 1005, vbLeftJustify},
    {"lblCOSTCODEC", "lblHCOSTCODEC", " Cost Code C", 13230, 1005, vbLeftJustify},
    {"lblFDATE", "lblHFDATE", "Date", 14220, 1005, vbCenter},
    {"lblUPCCODE", "lblHUPCCODE", "UPC Code", 15210, 1305, vbLeftJustify},
    {"lblPONO", "lblHPONO", " PO Number", 16500, 1710, vbLeftJustify}};

}  // namespace

frmRGTRO04A::frmRGTRO04A() : ListWindow(QStringLiteral("frmRGTRO04A"))
{
    setCaption(QStringLiteral("Repair Order - Materials"));
    setClientSize(11745, 5655);

    Frame* info = addFrame(QStringLiteral("fraROINFO"), {150, 60, 11355, 1860}, QStringLiteral("Repair Order Information"));
    auto caption = [this, info](const char* name, const Tw& at, const char* text) {
        Label* l = addLabel(QString::fromLatin1(name), at, QString::fromLatin1(text), info);
        l->setTextAlign(vbRightJustify);
    };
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

    Label* top = addLabel(QStringLiteral("lblRowTop"), {150, kHeadTop, 210, 255});
    headings({top});
    lblRowStart = addArray<Label>(QStringLiteral("lblRowStart"), kRows, rowPlaces(150, 210, kRowTop));
    cells(lblRowStart, kHeading);
    for (Label* l : lblRowStart) l->setTextAlign(vbCenter);
    QList<QWidget*> heads;
    for (int c = 0; c < kColumns; ++c) {
        const GridColumn& g = kGrid[c];
        heads_[size_t(c)] =
            addLabel(QString::fromLatin1(g.heading), {g.left, kHeadTop, g.width, 255}, QString::fromLatin1(g.caption));
        headings({heads_[size_t(c)]});
        heads << heads_[size_t(c)];
        grid_[size_t(c)] = addArray<Label>(QString::fromLatin1(g.cells), kRows, rowPlaces(g.left, g.width, kRowTop));
        cells(grid_[size_t(c)]);
        for (Label* l : grid_[size_t(c)]) l->setTextAlign(g.align);
        addColumn(grid_[size_t(c)], QString());
    }
    addNavigationStrip(kStripLeft, {1980, 2265, 2550, 2835, 3540, 3825, 4110}, 240, 285, 705);
    HScroll1 = addHScroll(QStringLiteral("HScroll1"), {150, 4395, 11355, 270});
    setColumnScroll(HScroll1, heads, 345, kStripLeft);

    struct Command {
        CommandButton** button;
        const char* name;
        const char* caption;
        int left;
        int width;
    };
    const Command commands[] = {
        {&cmdAdd, "cmdAdd", "&Add", 150, 900},
        {&cmdEdit, "cmdEdit", "&Edit", 1110, 900},
        {&cmdDelete, "cmdDelete", "&Delete", 2070, 900},
        {&cmdView, "cmdView", "&View", 3030, 900},
        {&cmdPOFill, "cmdPOFill", "&Fill From a PO", 3990, 1500},
        {&cmdSearchbyKeyword, "cmdSearchbyKeyword", "&Search: Text", 5550, 1500},
        {&cmdPOEnter, "cmdPOEnter", "Find  P.O. &Number", 150, 1800},
        {&cmdPONOSearch, "cmdPONOSearch", "Search: &PO No.", 2010, 1600},
        {&cmdSearchbyVendor, "cmdSearchbyVendor", "&Search: Vendor", 3670, 1600},
        {&cmdFillCancel, "cmdFillCancel", "&Cancel", 5330, 1000},
        {&cmdExit, "cmdExit", "E&xit", 10505, 1000}};
    for (const Command& c : commands)
        *c.button = addButton(QString::fromLatin1(c.name), {c.left, 4770, c.width, 375}, QString::fromLatin1(c.caption));
    setRowStart(lblRowStart);
    setCommands(cmdAdd, cmdEdit, cmdDelete, nullptr, nullptr, cmdExit,
                {cmdView, cmdPOFill, cmdSearchbyKeyword, cmdPOEnter, cmdPONOSearch, cmdSearchbyVendor, cmdFillCancel});
    setRowColours(kBarColor, kWhite);

    connect(cmdView, &QPushButton::clicked, this, &frmRGTRO04A::cmdView_Click);
    connect(cmdPOFill, &QPushButton::clicked, this, &frmRGTRO04A::cmdPOFill_Click);
    connect(cmdFillCancel, &QPushButton::clicked, this, &frmRGTRO04A::cmdFillCancel_Click);
    connect(cmdPOEnter, &QPushButton::clicked, this, &frmRGTRO04A::cmdPOEnter_Click);
    connect(cmdPONOSearch, &QPushButton::clicked, this, &frmRGTRO04A::cmdPONOSearch_Click);
    connect(cmdSearchbyVendor, &QPushButton::clicked, this, &frmRGTRO04A::cmdSearchbyVendor_Click);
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
    if (captions.statusColour >= 0) setBackColor(lblROStatus, captions.statusColour);
    showChild(false);
    rt::ui::move(this, left, top);
}

// ---- load, activation, unload -----------------------------------------------------------------

void frmRGTRO04A::Form_Load()
{
    bolLOADED = false;
    bolACTIVATED = false;
    ShowFillMode(false);
    try {
        auto open = [](rt::db::Workspace& w, rt::db::Database& d, const char* name, const QString& path) {
            w = rt::db::Workspace::create(QString::fromLatin1(name));
            d = w.openDatabase(path);
        };
        open(wksCVLRGT, dbCVLRGT, "wksCVLRGT", strDATAPATH + QStringLiteral("\\CVLRGT.MDB"));
        open(wksBNW, dbBNW, "wksBNW", strDATAPATH + QStringLiteral("\\CVLBNW.MDB"));
        open(wksMAIN, dbMAIN, "wksMAIN", strDATAPATH + QStringLiteral("\\MAIN.MDB"));
        open(wksUSER, dbUSER, "wksUSER", strUSERPATH + QStringLiteral("\\CVLUSER.mdb"));
        rsRGTROLIST = dbCVLRGT.openRecordset(QStringLiteral("RGTROLIST"));
        rsROTYPES = dbCVLRGT.openRecordset(QStringLiteral("ROTYPES"));
        rsINVENTORY = dbBNW.openRecordset(QStringLiteral("INVENTORY"));
        rsINVENTORY.setIndex(QStringLiteral("INVISNTAG"));
        rsPOLIST = dbBNW.openRecordset(QStringLiteral("POLIST"));
        rsRQILIST = dbBNW.openRecordset(QStringLiteral("RQILIST"));
        rsVENDORS = dbBNW.openRecordset(QStringLiteral("VENDORS"));
        rsJOBLIST = dbMAIN.openRecordset(QStringLiteral("JOBLIST"));
        rsRGTSETTINGS = dbUSER.openRecordset(QStringLiteral("RGTSETTINGS"));

        rsRGTROLIST.setBookmark(strRGTROBookmark);
        auto order = [this](const char* f) { return qvNullCheck(rsRGTROLIST[QString::fromLatin1(f)]); };
        lngRGTROTAG = order("RGTROTAG").toLong();
        const std::int32_t rottag = order("ROTTAG").toLong();
        const Value cono = Value::integer(order("CONO").toInteger());
        const Value jobno = Value(order("JOBNO").toString());
        strJobBookmark = qvSeek(rsJOBLIST, QStringLiteral("JOBLIST"),
                                {{cono, rsJOBLIST[QStringLiteral("CONO")]}, {jobno, rsJOBLIST[QStringLiteral("JOBNO")]}});
        if (qvIsNotBlank(strJobBookmark)) {
            for (int g = 0; g < 3; ++g) {
                const QString letter = QString(QChar(u'A' + g));
                heads_[size_t(cCOSTCODEA - 1 + g)]->setCaption(
                    kBlank + qvNullCheck(rsJOBLIST[QStringLiteral("CCNAME") + letter]).toString());
            }
        } else {
            strJobBookmark = kBlank;
        }
        lblROTYPE->setCaption(
            qvIsNotBlank(qvSeek(rsROTYPES, QStringLiteral("ROTTAG"),
                                {{Value::longValue(rottag), rsROTYPES[QStringLiteral("ROTTAG")]}}))
                ? qvNullCheck(rsROTYPES[QStringLiteral("ROTYPE")]).toString()
                : QStringLiteral("???"));
        LoadListWindow(dbCVLRGT, QStringLiteral("RGTROMAT"), QStringLiteral("RGTROMRGTROTAG"));
        bolLOADED = true;
        intWINTAG = qvSetWINTAG(strUSERPATH);
    } catch (const Error& e) {
        qvShowLoadError(*this, cmdExit, name(), QString::number(e.number), e.description);
    }
}

void frmRGTRO04A::Form_Activate()
{
    if (!bolLOADED) return;
    if (!bolACTIVATED) {
        bolACTIVATED = true;
        ListWindow::Form_Activate();
        return;
    }
    if (!holder() || !holder()->isVisible()) return;
    try {
        if (qvGetWINACTION(strUSERPATH, intWINTAG) == 1) {
            lngHOTTAG = qvGetHOTTAG(strUSERPATH, intWINTAG);
            QString current = kBlank;
            if (lngHOTTAG == -1) {
                current = strNEXTBookmark;
            } else if (lngHOTTAG != 0) {
                Recordset& rs = listRecordset();
                const QString found = qvSeek(rs, QStringLiteral("RGTROMRGTROMTAG"),
                                             {{Value::longValue(lngHOTTAG), rs[QStringLiteral("RGTROMTAG")]}});
                current = qvIsNotBlank(found) ? found : firstBookmark();
            }
            // A full page shows the line on its bottom row, as far as lines precede it.
            if (endRow() < 0) setCurrentRow(kRows - 1);
            setCurrentBookmark(current);
            ReloadList();
        }
    } catch (const Error&) {
        setCurrentBookmark(firstBookmark());
        setCurrentRow(0);
        ReloadList();
    }
    focusHolder();
}

void frmRGTRO04A::Form_Unload(int& cancel)
{
    (void)cancel;
    if (intWINTAG != 0) qvDELWINTAG(strUSERPATH, intWINTAG);
    // After a failed load nothing is written: the order's row may never have been read.
    if (bolLOADED) {
        try {
            const double parts = rt::repair::partsTotal(listRecordset(), lngRGTROTAG);
            rt::repair::writeOrderPartsTotal(rsRGTROLIST, strRGTROBookmark, parts);
        } catch (const Error& e) {
            if (rsRGTROLIST.isOpen() && rsRGTROLIST.editMode() != rt::db::EditNone) rsRGTROLIST.cancelUpdate();
            qvShowError(name() + QStringLiteral(": Form_Unload()"), QString::number(e.number), e.description);
        }
    }
    closeList();
    for (Recordset* rs :
         {&rsRGTROLIST, &rsROTYPES, &rsINVENTORY, &rsPOLIST, &rsRQILIST, &rsVENDORS, &rsJOBLIST, &rsRGTSETTINGS})
        *rs = Recordset();
    dbCVLRGT = dbBNW = dbMAIN = dbUSER = rt::db::Database();
    for (rt::db::Workspace* w : {&wksCVLRGT, &wksBNW, &wksMAIN, &wksUSER})
        if (w->isOpen()) w->close();
    (void)qvUnloadWindow(strUSERPATH, intParentWINTAG, lngRGTROTAG);
}

// ---- the rows -------------------------------------------------------------------------------------

KeyList frmRGTRO04A::ListRange(Recordset& rs)
{
    return {{Value::longValue(lngRGTROTAG), rs[QStringLiteral("RGTROTAG")]}};
}

QString frmRGTRO04A::CellText(int column, Recordset& rs)
{
    auto v = [&rs](const char* f) { return qvNullCheck(rs[QString::fromLatin1(f)]); };
    switch (column) {
    case cLINETYPE: return v("POTAG").toLong() == 0 ? QStringLiteral("K") : QStringLiteral("P");
    case cPARTNO: {
        // The item is sought once per line; its UPC code waits for its own column.
        strRowUPCCODE = kBlank;
        const std::int32_t item = v("ISNTAG").toLong();
        if (item == 0) return kBlank;
        rsINVENTORY.seek(QStringLiteral("="), {Value::longValue(item)});
        if (rsINVENTORY.noMatch()) return kBlank;
        strRowUPCCODE = kBlank + qvNullCheck(rsINVENTORY[QStringLiteral("UPCCODE")]).toString();
        return kBlank + qvNullCheck(rsINVENTORY[QStringLiteral("PARTNO")]).toString();
    }
    case cQTY: return qvFormatNumber(v("QTY"), QStringLiteral("##,###.0")) + kBlank;
    case cUNIT: return v("UNIT").toString();
    // The line break is replaced in the cell only: showing a line never rewrites it.
    case cDESC: return kBlank + rt::repair::shownShortDescription(v("SHORTDESC").toString());
    case cUNITPRICE: return qvFormatNumber(v("UNITPRICE"), QStringLiteral("#,###,###.00")) + kBlank;
    case cUNITFACT: return v("UNITFACT").toString();
    case cAMOUNT: return qvFormatNumber(v("AMOUNT"), QStringLiteral("###,###,###.00")) + kBlank;
    case cCOSTCODEA: return kBlank + v("COSTCODEA").toString();
    case cCOSTCODEB: return v("COSTCODEB").toString();
    case cCOSTCODEC: return v("COSTCODEC").toString();
    case cFDATE: return v("FDATE").toString();
    case cUPCCODE: return strRowUPCCODE.isEmpty() ? kBlank : strRowUPCCODE;
    case cPONO: {
        const std::int32_t po = v("POTAG").toLong();
        if (po == 0) return kBlank;
        const QString found =
            qvSeek(rsPOLIST, QStringLiteral("POTAG"), {{Value::longValue(po), rsPOLIST[QStringLiteral("POTAG")]}});
        return qvIsBlank(found) ? kBlank : kBlank + qvNullCheck(rsPOLIST[QStringLiteral("PONO")]).toString();
    }
    default: return kBlank;
    }
}

// ---- keys, access and the line window -------------------------------------------------------------

bool frmRGTRO04A::ListKey(int keyCode, int shift)
{
    (void)shift;
    switch (keyCode) {
    case vbKeySpace:
    case vbKeyV:
        cmdView_Click();
        return true;
    case vbKeyF10:
        if (qvIsNotBlank(currentBookmark())) cvlShowUpdateHistory(listRecordset(), currentBookmark());
        return true;
    default:
        return false;
    }
}

bool frmRGTRO04A::CheckAccess() { return qvOK2Access(QStringLiteral("RO02"), strUSERNAME, true); }

bool frmRGTRO04A::StatusLocked()
{
    if (!rt::repair::refuseLockedStatus(lblROStatus->caption())) return false;
    focusHolder();
    return true;
}

bool frmRGTRO04A::ActionAllowed(QChar action)
{
    if (!CheckAccess()) return false;
    if (action != u'A' && qvIsBlank(currentBookmark())) return false;
    return !StatusLocked();
}

std::int32_t frmRGTRO04A::lineTag(const QString& bookmark)
{
    if (qvIsBlank(bookmark)) return 0;
    Recordset& rs = listRecordset();
    rs.setBookmark(bookmark);
    return qvNullCheck(rs[QStringLiteral("RGTROMTAG")]).toLong();
}

void frmRGTRO04A::OpenRecordWindow(QChar mode)
{
    const QString current = currentBookmark();
    lngHOTTAG = lineTag(current);
    if (mode == u'A') {
        OpenLineEntry(QStringLiteral("A"), kBlank);
        return;
    }
    if (mode == u'D') {
        Recordset& rs = listRecordset();
        strNEXTBookmark = qvGetNextBookmark(rs, current, ListRange(rs));
    }
    OpenLineEntry(QString(mode), current);
}

void frmRGTRO04A::cmdView_Click()
{
    if (!bolLOADED) return;
    try {
        if (qvIsBlank(currentBookmark())) {
            focusHolder();
            return;
        }
        lngHOTTAG = lineTag(currentBookmark());
        OpenLineEntry(QStringLiteral("V"), currentBookmark());
    } catch (const Error& e) {
        qvShowError(name() + QStringLiteral(": cmdView_Click()"), QString::number(e.number), e.description);
    }
}

void frmRGTRO04A::OpenLineEntry(const QString& mode, const QString& lineBookmark)
{
    if (qvSetHOTTAG(strUSERPATH, intWINTAG, lngHOTTAG) == 0) {
        focusHolder();
        return;
    }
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
    line->lngRGTROMTAG = lngHOTTAG;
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

void frmRGTRO04A::ShowNewLine(const QString& bookmark)
{
    setCurrentBookmark(bookmark);
    setCurrentRow(0);
    ReloadList();
}

// ---- the purchase-order fill ----------------------------------------------------------------------

void frmRGTRO04A::ShowFillMode(bool fill)
{
    for (CommandButton* b : {cmdAdd, cmdEdit, cmdDelete, cmdView, cmdPOFill, cmdSearchbyKeyword, cmdExit})
        b->setVisible(!fill);
    for (CommandButton* b : {cmdPOEnter, cmdPONOSearch, cmdSearchbyVendor, cmdFillCancel}) b->setVisible(fill);
}

void frmRGTRO04A::cmdPOFill_Click()
{
    // The fill adds lines as Add does: the same access and the same status lock.
    if (bolLOADED && CheckAccess() && !StatusLocked()) ShowFillMode(true);
    focusHolder();
}

void frmRGTRO04A::cmdFillCancel_Click()
{
    if (CheckAccess()) ShowFillMode(false);
    focusHolder();
}

void frmRGTRO04A::cmdPOEnter_Click()
{
    if (!CheckAccess()) {
        focusHolder();
        return;
    }
    frmRGTPONOFIND find;
    find.showModal();
    const QString number = find.strFindText.trimmed().toUpper();
    if (qvIsNotBlank(number)) {
        try {
            rsPOLIST.setIndex(QStringLiteral("PONO"));
            rsPOLIST.seek(QStringLiteral("="), {Value(number)});
            if (rsPOLIST.noMatch())
                MsgBox(QStringLiteral("Cannot Find PO Number: ") + number, vbOKOnly | vbExclamation,
                       QStringLiteral("Cannot Find Item"));
            else
                UploadPOItems(rsPOLIST.bookmark());
        } catch (const Error& e) {
            qvShowError(name() + QStringLiteral(": cmdPOEnter_Click()"), QString::number(e.number), e.description);
        }
    }
    ShowFillMode(false);
    focusHolder();
}

void frmRGTRO04A::cmdPONOSearch_Click()
{
    const QString found = cvlBNWPOSearch(strDATAPATH);
    if (qvIsNotBlank(found)) UploadPOItems(found);
    focusHolder();
}

void frmRGTRO04A::cmdSearchbyVendor_Click()
{
    const QString vendor = cvlBNWVENDORSSearch(strDATAPATH);
    if (qvIsNotBlank(vendor)) {
        try {
            rsVENDORS.setBookmark(vendor);
            const QString found = cvlBNWPOVENSearch(
                strDATAPATH, qvNullCheck(rsVENDORS[QStringLiteral("VENTAG")]).toLong(),
                qvNullCheck(rsVENDORS[QStringLiteral("VENNO")]).toString(),
                qvNullCheck(rsVENDORS[QStringLiteral("Name")]).toString());
            if (qvIsNotBlank(found)) UploadPOItems(found);
        } catch (const Error& e) {
            qvShowError(name() + QStringLiteral(": cmdSearchbyVendor_Click()"), QString::number(e.number),
                        e.description);
        }
    }
    focusHolder();
}

void frmRGTRO04A::UploadPOItems(const QString& poBookmark)
{
    frmRGTRO04C markup;
    markup.showModal();
    if (markup.bolGoForIt) {
        QString first = kBlank;
        try {
            // In the purchase orders' workspace: each line commits with its item's mark.
            Recordset lines = wksBNW.openDatabase(strDATAPATH + QStringLiteral("\\CVLRGT.MDB"))
                                  .openRecordset(QStringLiteral("RGTROMAT"));
            first = rt::repair::uploadPOItems(rsPOLIST, rsRQILIST, lines, strDATAPATH, poBookmark, lngRGTROTAG,
                                              lngUSERTAG, qvSingle(qvVal(markup.sngDEFAULTMARKUP)));
        } catch (const Error& e) {
            qvShowError(name() + QStringLiteral(": UploadPOItems()"), QString::number(e.number), e.description);
            // What was written before the failure stays, and the list shows it.
            ReloadList();
        }
        if (qvIsNotBlank(first)) ShowNewLine(first);
    }
    ShowFillMode(false);
    focusHolder();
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
    search.lngHOTISNTAG = 0;
    search.showModal();
    const std::int32_t item = search.lngHOTISNTAG;
    if (item > 0) {
        try {
            QString codes[3];
            for (int g = 0; g < 3; ++g)
                codes[g] = cvlGetRGTSetting(rsRGTSETTINGS, lngDBTAG, QStringLiteral("ROCOSTCODE") + QChar(u'A' + g))
                               .toString();
            Recordset lines = dbCVLRGT.openRecordset(QStringLiteral("RGTROMAT"));
            const QString made = rt::repair::addSearchedLine(lines, rsINVENTORY, strDATAPATH, item, lngRGTROTAG,
                                                             lngUSERTAG, codes, lblROFDATE->caption().trimmed());
            rsINVENTORY.setIndex(QStringLiteral("INVISNTAG"));
            if (qvIsNotBlank(made)) ShowNewLine(made);
        } catch (const Error& e) {
            qvShowError(name() + QStringLiteral(": cmdSearchbyKeyword_Click()"), QString::number(e.number),
                        e.description);
        }
    }
    focusHolder();
}
