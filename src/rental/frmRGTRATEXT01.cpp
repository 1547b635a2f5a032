#include "rental/frmRGTRATEXT01.h"

#include "rental/frmRGTRATEXT02.h"
#include "rental/frmRGTRATEXT03.h"

#include "costs/jobs_p.h"

#include "core/cvlfunctions.h"
#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "net/qvnet.h"
#include "net/qvwintag.h"
#include "platform/ui/keys.h"
#include "platform/ui/seams.h"

using namespace rt::ui;
using rt::db::Error;
using rt::db::Recordset;
using rt::db::Value;
using namespace rt::costs;

namespace {

constexpr int kRows = 8;
constexpr int kRowTop = 480;
const QString kTable = QStringLiteral("RGTRAADDENDUM");
const QString kIndex = QStringLiteral("RANTAG");

}  // namespace

frmRGTRATEXT01::frmRGTRATEXT01() : ListWindow(QStringLiteral("frmRGTRATEXT01"))
{
    setCaption(QStringLiteral("Rental Agreement Addendum Text"));
    setClientSize(8370, 3540);
    setBackColor(this, kGrey);

    struct Heading {
        const char* name;
        int left;
        int width;
        const char* caption;
    };
    static const Heading heads[] = {{"lblRowTop", 240, 210, ""},
                                    {"lblHRANTITLE", 435, 5370, " Title"},
                                    {"lblHNAME", 5790, 1215, "Start Date"},
                                    {"lblHRANDEFAULT", 6990, 840, "Default?"}};
    for (const Heading& h : heads) {
        Label* l = addLabel(QString::fromLatin1(h.name), {h.left, 195, h.width, 285}, QString::fromLatin1(h.caption));
        headings({l});
        if (h.caption[0] != ' ') l->setTextAlign(vbCenter);
    }
    lblRowStart = addArray<Label>(QStringLiteral("lblRowStart"), kRows, rowPlaces(240, 210, kRowTop));
    lblRANTITLE = addArray<Label>(QStringLiteral("lblRANTITLE"), kRows, rowPlaces(435, 5370, kRowTop));
    lblRANFDATE = addArray<Label>(QStringLiteral("lblRANFDATE"), kRows, rowPlaces(5790, 1215, kRowTop));
    lblRANDEFAULT = addArray<Label>(QStringLiteral("lblRANDEFAULT"), kRows, rowPlaces(6990, 840, kRowTop));
    cells(lblRowStart, kHeading);
    for (const auto* column : {&lblRANTITLE, &lblRANFDATE, &lblRANDEFAULT}) cells(*column);
    for (const auto* column : {&lblRowStart, &lblRANFDATE, &lblRANDEFAULT})
        for (Label* l : *column) l->setTextAlign(vbCenter);

    addNavigationStrip(7890, {195, 480, 765, 1050, 2115, 2400, 2685}, 255, 285, 1065);

    struct Command {
        const char* name;
        const char* caption;
        int left;
        int width;
    };
    static const Command commands[] = {{"CmdAdd", "&Add", 240, 735},        {"CmdEdit", "&Edit", 1035, 735},
                                       {"CmdDelete", "&Delete", 1830, 735}, {"CmdView", "&View", 2625, 735},
                                       {"CmdPrint", "&Print", 3420, 735},   {"cmdSetDefault", "&Set As Default", 4215, 1455},
                                       {"CmdExit", "E&xit", 7425, 735}};
    CommandButton* buttons[7];
    for (int i = 0; i < 7; ++i) {
        const Command& c = commands[i];
        buttons[i] = addButton(QString::fromLatin1(c.name), {c.left, 3015, c.width, 375}, QString::fromLatin1(c.caption));
    }
    CmdAdd = buttons[0];
    CmdEdit = buttons[1];
    CmdDelete = buttons[2];
    CmdView = buttons[3];
    CmdPrint = buttons[4];
    cmdSetDefault = buttons[5];
    CmdExit = buttons[6];
    cmdSetDefault->setToolTip(QStringLiteral("Turn Default On/Off"));

    // The start date is the key cell: a row without one takes no clicks.
    addColumn(lblRANFDATE, QStringLiteral("RANFDATE"));
    addColumn(lblRANTITLE, QStringLiteral("RANTITLE"));
    addColumn(lblRANDEFAULT, QStringLiteral("RANDEFAULT"));
    setRowStart(lblRowStart);
    setCommands(CmdAdd, CmdEdit, CmdDelete, CmdPrint, nullptr, CmdExit, {CmdView, cmdSetDefault});
    connect(CmdView, &QPushButton::clicked, this, &frmRGTRATEXT01::CmdView_Click);
    connect(cmdSetDefault, &QPushButton::clicked, this, &frmRGTRATEXT01::cmdSetDefault_Click);
}

void frmRGTRATEXT01::Form_Load()
{
    if (LoadListWindow(QStringLiteral("wksRGT"), strDATAPATH + QStringLiteral("\\CVLRGT.mdb"), kTable, kIndex,
                       CmdExit))
        intWINTAG = qvSetWINTAG(strUSERPATH);
}

void frmRGTRATEXT01::Form_Unload(int& cancel)
{
    (void)cancel;
    qvDELWINTAG(strUSERPATH, intWINTAG);
    closeList();
}

QString frmRGTRATEXT01::CellText(int column, Recordset& rs)
{
    if (column == 2) return QStringLiteral(" ") + qvNullCheck(rs[QStringLiteral("RANTITLE")]).toString();
    if (column == 3)
        return qvNullCheck(rs[QStringLiteral("RANDEFAULT")]).toBool() ? QStringLiteral("Yes") : QStringLiteral("No");
    return ListWindow::CellText(column, rs);
}

bool frmRGTRATEXT01::ListKey(int keyCode, int shift)
{
    (void)shift;
    switch (keyCode) {
    case vbKeySpace:
    case vbKeyV:
        CmdView_Click();
        return true;
    case vbKeyF10:
        if (listLoaded() && qvIsNotBlank(currentBookmark())) cvlShowUpdateHistory(listRecordset(), currentBookmark());
        focusHolder();
        return true;
    default:
        return false;
    }
}

std::int32_t frmRGTRATEXT01::currentTag()
{
    if (qvIsBlank(currentBookmark())) return 0;
    Recordset& rs = listRecordset();
    rs.setBookmark(currentBookmark());
    return qvNullCheck(rs[QStringLiteral("RANTAG")]).toLong();
}

void frmRGTRATEXT01::CmdView_Click()
{
    if (editMode() != QLatin1String(" ") || !listLoaded()) return;
    if (qvIsBlank(currentBookmark())) {
        focusHolder();
        return;
    }
    lngHOTTAG = currentTag();
    OpenEditor(QStringLiteral("V"), currentBookmark());
}

void frmRGTRATEXT01::OpenRecordWindow(QChar mode)
{
    lngHOTTAG = currentTag();
    if (mode == u'A') {
        OpenEditor(QStringLiteral("A"), QStringLiteral(" "));
        return;
    }
    if (mode == u'D') strNextBookmark = qvGetNextBookmark(listRecordset(), currentBookmark());
    if (qvLockRecord(lngHOTTAG, kTable, lngUSERTAG, strUSERNAME, lngSESSION, strDATAPATH)) {
        focusHolder();
        return;
    }
    if (!OpenEditor(QString(mode), currentBookmark())) qvUnlockRecord(lngHOTTAG, kTable, strDATAPATH);
}

bool frmRGTRATEXT01::OpenEditor(const QString& mode, const QString& bookmark)
{
    if (qvSetHOTTAG(strUSERPATH, intWINTAG, lngHOTTAG) != 1) {
        focusHolder();
        return false;
    }
    auto* editor = new frmRGTRATEXT02();
    editor->strDATAPATH = strDATAPATH;
    editor->strUSERPATH = strUSERPATH;
    editor->strUSERNAME = strUSERNAME;
    editor->strUpdateMode = mode;
    editor->strRATEXTBookmark = bookmark;
    editor->intWINTAG = intWINTAG;
    editor->lngRANTAG = lngHOTTAG;
    editor->showChild(false);
    centreOnMain(editor, lngMAINHeight, lngMAINWidth);
    return true;
}

void frmRGTRATEXT01::PrintList()
{
    if (qvIsNotBlank(currentBookmark())) {
        frmRGTRATEXT03 preview;
        preview.strDATAPATH = strDATAPATH;
        preview.strRATEXTBookmark = currentBookmark();
        preview.showModal();
    }
    focusHolder();
}

void frmRGTRATEXT01::cmdSetDefault_Click()
{
    if (editMode() != QLatin1String(" ") || !listLoaded()) return;
    if (qvIsBlank(currentBookmark())) {
        focusHolder();
        return;
    }
    Recordset& rs = listRecordset();
    const QString current = currentBookmark();
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        rs.edit();
        rs[QStringLiteral("RANDEFAULT")].setValue(false);
        rs.update();
        doEvents();
    }
    rs.setBookmark(current);
    rs.edit();
    rs[QStringLiteral("RANDEFAULT")].setValue(true);
    rs.update();
    setCurrentBookmark(current);
    ReloadList();
    focusHolder();
}

void frmRGTRATEXT01::Form_Activate()
{
    const bool first = !bolActivated;
    bolActivated = true;
    ListWindow::Form_Activate();
    if (first || !listLoaded()) return;
    if (qvGetWINACTION(strUSERPATH, intWINTAG) == 1) {
        try {
            Recordset& rs = listRecordset();
            const std::int32_t hot = qvGetHOTTAG(strUSERPATH, intWINTAG);
            QString current = QStringLiteral(" ");
            if (hot == -1) {
                current = strNextBookmark;
            } else if (hot != 0) {
                rs.setIndex(kIndex);
                rs.seek(QStringLiteral("="), {Value::longValue(hot)});
                if (!rs.noMatch()) {
                    current = rs.bookmark();
                } else if (rs.recordCount() > 0) {
                    rs.moveFirst();   // a text that is gone gives way to the first
                    current = rs.bookmark();
                }
            }
            setCurrentBookmark(current);
            setCurrentRow(endRow() >= 0 ? endRow() : kRows - 1);
        } catch (const Error&) {
            setCurrentBookmark(QStringLiteral(" "));
        }
        ReloadList();
    }
    focusHolder();
}
