/*
 * Lists the equipment categories of one company and job and lets the user add, edit, delete, find
 * and print them, or open a category's subcategories. The constructor builds the controls and
 * registers them with CodeTableWindow, which then drives the work through the overrides here. An
 * add draws its tag in prepareAdd and stores it in writeRow; a delete is tested in mayBegin and
 * again in holdsInside. intCATTAG is shared by both paths, so its value belongs to the action that
 * ran last. The printout and subcategory windows receive their selection before they are shown.
 */
#include "frmRGTCC01.h"

#include "equipment/classtags.h"
#include "equipment/equipment.h"
#include "equipment/frmRGTCC02.h"
#include "equipment/frmRGTSC01.h"

#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "platform/ui/errorbox.h"
#include "platform/ui/geometry.h"
#include "platform/ui/keys.h"
#include "platform/ui/seams.h"
#include "search/lookups.h"
#include "search/selectors.h"
#include "kinds/looks.h"

using namespace rt::ui;
using rt::db::Recordset;
using rt::db::Value;
using rt::kinds::centreOnMain;

namespace {

// The three cell arrays take this same count, so marker, code and description stay together row
// for row.
constexpr int kRows = 10;

}   // namespace

frmRGTCC01::frmRGTCC01() : CodeTableWindow(QStringLiteral("frmRGTCC01"))
{
    setCaption(QStringLiteral("Equipment Category Codes"));
    setClientSize(9930, 4875);

    bwCoJobNumber1 = add<bwCoJobNumber>(QStringLiteral("bwCoJobNumber1"), {240, 75, 7905, 915});
    bwCoJobNumber1->setToolTip(QStringLiteral("Click Here to Change the Company/Job Number Pair"));
    // Each column starts 15 units before the previous one ends (195 + 210 = 405 against 390, 390 +
    // 1260 = 1650 against 1635), and the last ends at 1635 + 7875 = 9510, where the navigation
    // strip begins. A changed width has to be carried through headers, cells, edit boxes and the
    // strip.
    lblRowTop = addHeader(QStringLiteral("lblRowTop"), 195, 1080, 210, QString(), true);
    lblHCATCODE = addHeader(QStringLiteral("lblHCATCODE"), 390, 1080, 1260, QStringLiteral("Category Code"), true);
    lblHCATNAME = addHeader(QStringLiteral("lblHCATNAME"), 1635, 1080, 7875, QStringLiteral(" Description"), false);
    lblRowStart = addRowCells(QStringLiteral("lblRowStart"), 195, 1320, 210, true, kRows);
    for (Label* l : lblRowStart) setBackColor(l, RGB(224, 224, 224));
    lblCATCODE = addRowCells(QStringLiteral("lblCATCODE"), 390, 1320, 1260, true, kRows);
    lblCATNAME = addRowCells(QStringLiteral("lblCATNAME"), 1635, 1320, 7875, false, kRows);
    txtCATCODE = addEditBox(QStringLiteral("txtCATCODE"), 390, 4020, 1260, 6);
    txtCATCODE->setTextAlign(vbCenter);
    txtCATNAME = addEditBox(QStringLiteral("txtCATNAME"), 1635, 4020, 7875, 50);
    bwErrorBox1 = addErrorBox(QStringLiteral("bwErrorBox1"), {195, 4080, 4170, 630});
    addNavigationStrip(9510, {1080, 1365, 1650, 1935, 3180, 3465, 3750}, 240, 285, 1245);

    auto command = [this](const char* name, int left, int width, const char* caption) {
        return addButton(QString::fromLatin1(name), {left, 4245, width, 375}, QString::fromLatin1(caption));
    };
    cmdAdd = command("cmdAdd", 195, 690, "&Add");
    cmdEdit = command("cmdEdit", 990, 690, "&Edit");
    cmdDelete = command("cmdDelete", 1785, 690, "&Delete");
    cmdPrint = command("cmdPrint", 2580, 690, "&Print");
    cmdSearch = command("cmdSearch", 3375, 720, "&Search");
    cmdDetail = command("cmdDetail", 4200, 1755, "&Browse Subcategories");
    cmdUpdate = command("cmdUpdate", 7785, 735, "&Update");
    cmdExit = command("cmdExit", 8625, 735, "E&xit");

    // Each column ties its cells to a table field and to the edit box that changes it. Tag,
    // company and job have no column; writeRow sets them itself.
    addColumn(lblCATCODE, QStringLiteral("CATCODE"), txtCATCODE);
    addColumn(lblCATNAME, QStringLiteral("CATNAME"), txtCATNAME);
    setRowStart(lblRowStart);
    setCommands(cmdAdd, cmdEdit, cmdDelete, cmdPrint, cmdUpdate, cmdExit, {cmdSearch, cmdDetail});
    setPairSelector(bwCoJobNumber1);
    setSearchCommand(cmdSearch);
    setFieldErrorBox(bwErrorBox1);
    setSettingsOfModule(QStringLiteral("E"));
    setCodeTable(QStringLiteral("CATCODES"), QStringLiteral("CATCODES"), QStringLiteral("CVLRGT.MDB"));
    addFieldCheck(txtCATCODE, [this] { CheckCATCODE(); });
    addFieldCheck(txtCATNAME, [this] { CheckCATNAME(); });
    // The code's duplicate check reads the category's company and job.
    entryBinding().reads(QStringLiteral("CONO"), RecordBinding::label(QStringLiteral("Company")));
    entryBinding().reads(QStringLiteral("JOBNO"), RecordBinding::label(QStringLiteral("Job Number")));
    // Works only while viewing: during an add or edit the click does nothing.
    connect(cmdDetail, &QPushButton::clicked, this, [this] {
        if (editMode() == RecordMode::View) BrowseSubcategories();
    });
}

bool frmRGTCC01::OpenMore(const rt::db::Database& main)
{
    // Job flags come from the main database, subcategories from the one that holds the codes.
    rsJOBLIST = main.openRecordset(QStringLiteral("JOBLIST"));
    rsSUBCATS = codeDatabase().openRecordset(QStringLiteral("SUBCATS"));
    return true;
}

void frmRGTCC01::Form_Unload(int& cancel)
{
    // The subcategory table was opened on the base class's database, so both recordsets are let go
    // before the base class unloads.
    rsSUBCATS = Recordset();
    rsJOBLIST = Recordset();
    CodeTableWindow::Form_Unload(cancel);
}

// Returning true marks the key as dealt with, even when Delete finds no current row and does
// nothing; other keys go to the base class.
bool frmRGTCC01::ListKey(int keyCode, int shift)
{
    if (keyCode == vbKeyDelete) {
        if (qvIsNotBlank(currentBookmark())) ListDelete();
        return true;
    }
    if (keyCode == vbKeySpace) {
        BrowseSubcategories();
        return true;
    }
    return CodeTableWindow::ListKey(keyCode, shift);
}

bool frmRGTCC01::mayBegin(RecordMode action)
{
    // Only Add tests the pair; Edit and Delete on no record only give the focus back.
    if (action == RecordMode::Add) return CodeTableWindow::mayBegin(action);
    if (action != RecordMode::Delete || qvIsBlank(currentBookmark())) return true;
    Recordset& rs = listRecordset();
    try {
        // The list recordset may stand on another row, and subcategoriesRefusal reads whichever
        // row is current.
        rs.setBookmark(currentBookmark());
    } catch (const rt::db::Error& e) {
        // Deleted by another user meanwhile: the list's own delete meets that, as for any entry.
        if (rt::db::rowGone(e)) return true;
        throw;
    }
    return !rt::core::refused(subcategoriesRefusal(rs, false));
}

// Seeks the first subcategory with this category's tag; one hit is enough to refuse. It overwrites
// intCATTAG, which also carries a new category's tag to writeRow, so it must not run between
// prepareAdd and that write: mayBegin and holdsInside call it for Delete alone.
std::optional<rt::core::Refusal> frmRGTCC01::subcategoriesRefusal(Recordset& rs, bool inside)
{
    intCATTAG = qvNullCheck(rs[QStringLiteral("CATTAG")]).toInteger();
    const KeyList keys{{Value::integer(intCATTAG), rsSUBCATS[QStringLiteral("CATTAG")]}};
    // inside a write's transaction silently: a failure is thrown
    if (qvIsBlank(qvSeekInside(rsSUBCATS, QStringLiteral("SUBCAT"), keys, inside)))
        return std::nullopt;
    return rt::core::Refusal{QStringLiteral("Category Code ") + qvNullCheck(rs[QStringLiteral("CATCODE")]).toString() +
                                 QStringLiteral(" cannot be deleted.\r\nSubcategories related to this Category\r\n"
                                                "Code have been detected.\r\n\r\nThe Category Code cannot be "
                                                "deleted until\r\nall related Subcategories have been deleted."),
                             vbCritical, QStringLiteral("Update Not Allowed")};
}

std::optional<rt::core::Refusal> frmRGTCC01::holdsInside(Recordset& rs, RecordMode action)
{
    if (action != RecordMode::Delete) return CodeTableWindow::holdsInside(rs, action);
    // The test is repeated here because another user can add a subcategory while the delete
    // question is on screen.
    return subcategoriesRefusal(rs, true);
}

void frmRGTCC01::CheckCATCODE()
{
    if (qvIsBlank(txtCATCODE->text())) {
        fieldError(txtCATCODE, 1, QStringLiteral("Blank Category Code Detected."));
        return;
    }
    // The code is put into its stored form before the duplicate check, so that both sides compare
    // alike: "12a" becomes "   12A". The box keeps that form for the write.
    txtCATCODE->setText(qvFormatColumn(txtCATCODE->text().toUpper(), QStringLiteral("C"), 6, false));
    checkNoDuplicate(txtCATCODE, 1, QStringLiteral("CATCODE"), Value(txtCATCODE->text()),
                     QStringLiteral("Duplicate Category Code Detected.\r\nThe Category Code you have entered\r\n"
                                    "already exists for Company/Job Pair."));
}

void frmRGTCC01::CheckCATNAME()
{
    if (qvIsBlank(txtCATNAME->text()))
        fieldError(txtCATNAME, 2, QStringLiteral("Blank Description Detected."));
    else
        fieldPassed(txtCATNAME, 2);
}

bool frmRGTCC01::prepareAdd()
{
    // The tag is drawn before the row is written. 0 means none was to be had; returning false then
    // stops the add, so no category is stored under tag 0.
    intCATTAG = rt::equipment::newClassTag(strDATAPATH, QStringLiteral("CATTAG"),
                                           QStringLiteral("Category"), txtCATCODE);
    return intCATTAG != 0;
}

void frmRGTCC01::writeRow(Recordset& rs, bool adding)
{
    // An edit keeps its tag: subcategories find their category by it, so a renamed code keeps
    // them, while a new tag would cut them off.
    if (adding) rs[QStringLiteral("CATTAG")].setValue(Value::integer(intCATTAG));
    // in the company and job its code was checked in
    rs[QStringLiteral("CONO")].setValue(Value::integer(intCONO));
    rs[QStringLiteral("JOBNO")].setValue(Value(strJOBNO));
    CodeTableWindow::writeRow(rs, adding);   // the code upper-cased by its check
}

QString frmRGTCC01::EntryName(Recordset& rs)
{
    return QStringLiteral("Category code ") + qvNullCheck(rs[QStringLiteral("CATCODE")]).toString().trimmed();
}

QString frmRGTCC01::deleteQuestion(Recordset& rs)
{
    return QStringLiteral("OK to Delete Category Code: ") + qvNullCheck(rs[QStringLiteral("CATCODE")]).toString() +
           QStringLiteral(" - ") + trimBlanks(qvNullCheck(rs[QStringLiteral("CATNAME")]).toString()) +
           QStringLiteral("?");
}

QString frmRGTCC01::FindRecord()
{
    return cvlRGTCATCODESearch(strDATAPATH, intCONO, strJOBNO);
}

bool frmRGTCC01::rateMethod2()
{
    if (qvIsBlank(qvSeek(rsJOBLIST, QStringLiteral("JOBLIST"),
                         {{Value::integer(intCONO), rsJOBLIST[QStringLiteral("CONO")]},
                          {Value(strJOBNO), rsJOBLIST[QStringLiteral("JOBNO")]}})))
        return false;
    return qvNullCheck(rsJOBLIST[QStringLiteral("RGTUSEMETHOD2")]).toBool();
}

void frmRGTCC01::PrintList()
{
    if (qvIsBlank(currentBookmark())) return;
    auto* w = new frmRGTCC02();
    // All inputs are set before showChild. strCCBookmark selects the single data sheet; the two
    // bounds set below limit the run over all categories and give the list its start.
    w->strDATAPATH = strDATAPATH;
    w->strUSERPATH = strUSERPATH;
    w->strCCBookmark = currentBookmark();
    w->intCONO = intCONO;
    w->strJOBNO = strJOBNO;
    w->strCONAME = strCONAME;
    w->strJOBNAME = strJOBNAME;
    w->strBoundTop = firstBookmark();
    w->strBoundBot = lastBookmark();
    w->showChild(false);
    centreOnMain(w, lngMAINHeight, lngMAINWidth);
}

void frmRGTCC01::BrowseSubcategories()
{
    if (qvIsBlank(currentBookmark())) return;
    auto* w = new frmRGTSC01();
    w->strDATAPATH = strDATAPATH;
    w->strUSERPATH = strUSERPATH;
    w->strUSERNAME = strUSERNAME;
    w->strMODULEID = strMODULEID;
    w->lngDBTAG = lngDBTAG;
    w->intCONO = intCONO;
    w->strJOBNO = strJOBNO;
    w->strCONAME = strCONAME;
    w->strCONO = qvPadInt(intCONO, 2);
    w->strJOBNAME = strJOBNAME;
    w->bolRGTUSEMETHOD2 = rateMethod2();
    // The list recordset is put back on the row under the bar before tag, code and name are read
    // from it; the tag is the key by which subcategories belong to the category.
    Recordset& rs = listRecordset();
    rs.setBookmark(currentBookmark());
    w->intCATTAG = qvNullCheck(rs[QStringLiteral("CATTAG")]).toInteger();
    w->strCATCODE = qvNullCheck(rs[QStringLiteral("CATCODE")]).toString();
    w->strCATNAME = qvNullCheck(rs[QStringLiteral("CATNAME")]).toString();
    w->lngMAINHeight = lngMAINHeight;
    w->lngMAINWidth = lngMAINWidth;
    w->showChild(false);
    centreOnMain(w, lngMAINHeight, lngMAINWidth);
}
