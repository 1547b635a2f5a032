/*
 * Maintains the equipment subcategories of one category, whose tag and heading texts the opener
 * puts in the members before the window loads. The grid is bounded by intCATTAG, which also goes
 * into each row written and each duplicate check. Deletes are guarded by a look into the usage
 * lines of ETLIST, once in mayBegin before the delete starts and again in holdsInside within the
 * write's transaction; saves have their code checked twice in the same way. An add draws its tag
 * in prepareAdd, and writeRow stores it. From the current row, openRates opens the rate window for
 * that subcategory.
 */
#include "frmRGTSC01.h"

#include "equipment/classtags.h"
#include "equipment/equipment.h"
#include "equipment/frmRGTSCD01.h"

#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "platform/ui/errorbox.h"
#include "platform/ui/geometry.h"
#include "platform/ui/keys.h"
#include "platform/ui/seams.h"
#include "search/lookups.h"

using namespace rt::ui;
using rt::db::Error;
using rt::db::Recordset;
using rt::db::Value;

frmRGTSC01::frmRGTSC01() : InGridWindow(QStringLiteral("frmRGTSC01"), 8)
{
    setCaption(QStringLiteral("Equipment Subcategories"));
    setClientSize(12480, 4350);

    // Builds one heading row of prompt, code and name. The label pointers are passed by reference,
    // so each call fills in three members of the form, which Form_Load later gives their captions.
    auto header = [this](const char* prompt, const char* code, const char* name, int top, const QString& caption,
                         Label*& promptLabel, Label*& codeLabel, Label*& nameLabel) {
        promptLabel = addLabel(QString::fromLatin1(prompt), {210, top, 1200, 255}, caption);
        setBackColor(promptLabel, RGB(192, 192, 192));
        codeLabel = addLabel(QString::fromLatin1(code), {1455, top, 990, 255});
        nameLabel = addLabel(QString::fromLatin1(name), {2505, top, 4335, 255});
        for (Label* l : {codeLabel, nameLabel}) {
            setBackColor(l, RGB(224, 224, 224));
            l->setBorderStyle(1);
        }
    };
    header("lblPCONO", "lblCONO", "lblCONAME", 150, QStringLiteral("Co. Number:"), lblPCONO, lblCONO, lblCONAME);
    header("lblPJOBNO", "lblJOBNO", "lblJOBNAME", 480, QStringLiteral("Job Number:"), lblPJOBNO, lblJOBNO,
           lblJOBNAME);
    header("lblPCATCODE", "lblCATCODE", "lblCATNAME", 810, QStringLiteral("Category Code:"), lblPCATCODE,
           lblCATCODE, lblCATNAME);

    lblRowTop = addHeader(QStringLiteral("lblRowTop"), 195, 1245, 210, QString(), true);
    lblHSUBCAT = addHeader(QStringLiteral("lblHSUBCAT"), 390, 1245, 1005, QStringLiteral("Subcategory"), true);
    lblHSCNAME = addHeader(QStringLiteral("lblHSCNAME"), 1380, 1245, 6840, QStringLiteral(" Description"), false);
    lblHSERVICEDESC = addHeader(QStringLiteral("lblHSERVICEDESC"), 8205, 1245, 3870,
                                QStringLiteral(" Service Description"), false);
    lblRowStart = addMarkerColumn(195, 1485);
    lblSUBCAT = addRowCells(QStringLiteral("lblSUBCAT"), 390, 1485, 1005, true);
    lblSCNAME = addRowCells(QStringLiteral("lblSCNAME"), 1380, 1485, 6840, false);
    lblSERVICEDESC = addRowCells(QStringLiteral("lblSERVICEDESC"), 8205, 1485, 3870, false);
    txtSUBCAT = addEditBox(QStringLiteral("txtSUBCAT"), 390, 3645, 1005, 6);
    txtSCNAME = addEditBox(QStringLiteral("txtSCNAME"), 1380, 3645, 6840, 60);
    txtSERVICEDESC = addEditBox(QStringLiteral("txtSERVICEDESC"), 8205, 3645, 3870, 30);
    bwErrorBox1 = addErrorBox(QStringLiteral("bwErrorBox1"), {195, 3705, 4170, 630});
    addNavigationStrip(12090, {1245, 1530, 1815, 2100, 2805, 3090, 3375}, 240, 285, 705);

    CmdAdd = addButton(QStringLiteral("CmdAdd"), {195, 3840, 630, 360}, QStringLiteral("&Add"));
    CmdEdit = addButton(QStringLiteral("CmdEdit"), {930, 3840, 615, 360}, QStringLiteral("&Edit"));
    CmdDelete = addButton(QStringLiteral("CmdDelete"), {1650, 3840, 645, 360}, QStringLiteral("&Delete"));
    cmdSearch = addButton(QStringLiteral("cmdSearch"), {2385, 3840, 675, 360}, QStringLiteral("&Search"));
    cmdRates = addButton(QStringLiteral("cmdRates"), {3165, 3840, 630, 360}, QStringLiteral("&Rates"));
    cmdRates->setToolTip(QStringLiteral("Enter Rates for Subcategory"));
    cmdUpdate = addButton(QStringLiteral("cmdUpdate"), {10740, 3840, 750, 360}, QStringLiteral("&Update"));
    CmdExit = addButton(QStringLiteral("CmdExit"), {11610, 3840, 720, 360}, QStringLiteral("E&xit"));

    // The call order gives the column numbers the checks use: 1 for the code and 2 for the
    // description.
    addColumn(lblSUBCAT, QStringLiteral("SUBCAT"), txtSUBCAT);
    addColumn(lblSCNAME, QStringLiteral("SCNAME"), txtSCNAME);
    addColumn(lblSERVICEDESC, QStringLiteral("SERVICEDESC"), txtSERVICEDESC);
    // The null pointer stands in the place of the print command, which this window does not have.
    // Search and Rates go in the list of extra commands.
    setCommands(CmdAdd, CmdEdit, CmdDelete, nullptr, cmdUpdate, CmdExit, {cmdSearch, cmdRates});
    setFieldErrorBox(bwErrorBox1);
    addFieldCheck(txtSUBCAT, [this] { CheckSUBCAT(); });
    addFieldCheck(txtSCNAME, [this] { CheckSCNAME(); });
    // The code's duplicate check reads the subcategory's category.
    entryBinding().reads(QStringLiteral("CATTAG"), RecordBinding::label(QStringLiteral("Category Code")));
    // Both buttons act in view mode only, so an add or edit in progress is not disturbed by a
    // moved bookmark or a second window.
    connect(cmdSearch, &QPushButton::clicked, this, [this] {
        if (editMode() == RecordMode::View) Search();
    });
    connect(cmdRates, &QPushButton::clicked, this, [this] {
        if (editMode() == RecordMode::View) openRates();
    });
}

void frmRGTSC01::Form_Load()
{
    // The headings are filled before any database is opened, so they are in place even when
    // loading fails.
    lblCONO->setCaption(strCONO);
    lblCONAME->setCaption(strCONAME);
    lblJOBNO->setCaption(strJOBNO);
    lblJOBNAME->setCaption(strJOBNAME);
    lblCATCODE->setCaption(strCATCODE);
    lblCATNAME->setCaption(strCATNAME);
    try {
        rt::db::Database& rgt = openModuleDatabase();
        rsETLIST = rgt.openRecordset(QStringLiteral("ETLIST"));
        // usageRefusal seeks by subcategory tag, so this index has to be current before a delete
        // can be checked.
        rsETLIST.setIndex(QStringLiteral("SCTAG"));
        LoadListWindow(rgt, QStringLiteral("SUBCATS"), QStringLiteral("SUBCAT"));
    } catch (const Error& e) {
        qvShowLoadError(*this, exitButton(), name(), QString::number(e.number), e.description);
    }
}

void frmRGTSC01::Form_Unload(int& cancel)
{
    (void)cancel;
    // The usage recordset was opened from the module database and is therefore released before
    // that is closed.
    rsETLIST = Recordset();
    closeModuleDatabase();
}

KeyList frmRGTSC01::ListRange(Recordset& rs)
{
    // The range uses the category's tag, not its code; strCATCODE serves only for display, the
    // search and the rate window.
    return {{Value::integer(intCATTAG), rs[QStringLiteral("CATTAG")]}};
}

bool frmRGTSC01::ListKey(int keyCode, int shift)
{
    // Space and S are the keyboard forms of the Rates and Search buttons. These are key codes, so
    // S works with or without Shift; the remaining keys go on to the base class.
    if (keyCode == vbKeySpace) {
        openRates();
        return true;
    }
    if (keyCode == vbKeyS) {
        Search();
        return true;
    }
    return InGridWindow::ListKey(keyCode, shift);
}

void frmRGTSC01::openRates()
{
    // Without a current row there is no subcategory to show rates for, so nothing opens.
    if (qvIsBlank(currentBookmark())) return;
    auto* w = new frmRGTSCD01();
    // The new window gets its whole context through its members, and gets it before showChild, so
    // that the values are there when it loads.
    w->strDATAPATH = strDATAPATH;
    w->strUSERPATH = strUSERPATH;
    w->strUSERNAME = strUSERNAME;
    w->strMODULEID = strMODULEID;
    w->lngDBTAG = lngDBTAG;
    w->intCONO = intCONO;
    w->strJOBNO = strJOBNO;
    w->bolRGTUSEMETHOD2 = bolRGTUSEMETHOD2;
    w->strCATCODE = strCATCODE;
    w->strCATNAME = strCATNAME;
    Recordset& rs = listRecordset();
    // The list's recordset may stand on another row, so it is moved to the current one before the
    // tag, code and name are read from it.
    rs.setBookmark(currentBookmark());
    w->intSCTAG = std::int16_t(qvNullCheck(rs[QStringLiteral("SCTAG")]).toInteger());
    w->strSUBCAT = qvNullCheck(rs[QStringLiteral("SUBCAT")]).toString();
    w->strSCNAME = qvNullCheck(rs[QStringLiteral("SCNAME")]).toString();
    w->lngMAINHeight = lngMAINHeight;
    w->lngMAINWidth = lngMAINWidth;
    w->showChild(false);
    // Centres the window in the main window's area: with a main width of 15000 and a window width
    // of 12000 the left edge lands at (15000 - 12000) / 2 = 1500. A window wider than the main one
    // gets a negative offset.
    rt::ui::move(w, (lngMAINWidth - rt::ui::width(w)) / 2, (lngMAINHeight - rt::ui::height(w)) / 2);
}

void frmRGTSC01::Search()
{
    const QString found = cvlRGTSUBCATSearch(strDATAPATH, strCATCODE, strCATNAME, intCATTAG);
    // A blank result leaves the list as it stands. Otherwise the result is a bookmark, and it is
    // set together with row 0 before the reload, so that the list is rebuilt around the record
    // found.
    if (qvIsNotBlank(found)) {
        setCurrentBookmark(found);
        setCurrentRow(0);
        ReloadList();
    }
    // Focus goes back to the grid whether or not something was found.
    focusHolder();
}

bool frmRGTSC01::mayBegin(RecordMode action)
{
    // Only a delete with a current row needs the usage check; other actions, and a delete without
    // a row, go on to the base class.
    if (action != RecordMode::Delete || qvIsBlank(currentBookmark())) return true;
    Recordset& rs = listRecordset();
    try {
        rs.setBookmark(currentBookmark());
    } catch (const rt::db::Error& e) {
        // Deleted by another user meanwhile: the list's own delete meets that, as for any entry.
        if (rt::db::rowGone(e)) return true;
        throw;
    }
    // A subcategory in use stops here, before the delete begins. This look is made outside a
    // transaction, so holdsInside repeats it.
    return !rt::core::refused(usageRefusal(rs, false));
}

std::optional<rt::core::Refusal> frmRGTSC01::usageRefusal(Recordset& rs, bool inside)
{
    const Value tag = Value::integer(qvNullCheck(rs[QStringLiteral("SCTAG")]).toInteger());
    // Any usage line of the job site, whatever its company and job; inside a write's transaction
    // silently (a failure is thrown).
    const KeyList keys{{tag, rsETLIST[QStringLiteral("SCTAG")]}};
    // A blank seek result means that no usage line carries the tag, and the delete may go on. One
    // matching line is enough to refuse it.
    if (qvIsBlank(qvSeekInside(rsETLIST, QStringLiteral("SCTAG"), keys, inside)))
        return std::nullopt;
    return rt::core::Refusal{QStringLiteral("Cannot Delete. This Subcategory is Used in the Equipment Usage Table."),
                             vbInformation, QStringLiteral("Cannot Delete")};
}

// A delete's usage lines; a save's code, which the index lets two rows of a category share.
std::optional<rt::core::Refusal> frmRGTSC01::holdsInside(Recordset& rs, RecordMode action)
{
    // Another user may have entered a usage line since mayBegin looked, so the check is repeated
    // where the delete is carried out.
    if (action == RecordMode::Delete) return usageRefusal(rs, true);
    const Value code(txtSUBCAT->text());
    // CheckSUBCAT tested the code while it was being typed; this second test catches a row saved
    // by someone else in between. The key fields must come from the recordset handed to the
    // callback, as that is the one being searched.
    return duplicateInside(
        action, txtSUBCAT, QStringLiteral("SUBCAT"), [&](Recordset& probe) {
            return KeyList{KeyPair(Value::integer(intCATTAG), probe[QStringLiteral("CATTAG")]),
                           KeyPair(code, probe[QStringLiteral("SUBCAT")])};
        },
        duplicateMessage());
}

// Shared by the field check and the check at save, so both give the same text. Only the first line
// depends on whether a row is being added or edited.
QString frmRGTSC01::duplicateMessage() const
{
    const QString first = editMode() == RecordMode::Add ? QStringLiteral("Duplicate SUBCAT Detected.")
                                                        : QStringLiteral("Duplicate Subcategory Detected.");
    return first + QStringLiteral("\r\nThe Subcategory you have entered already\r\n"
                                  "exists for the Category Code in another record.");
}

void frmRGTSC01::CheckSUBCAT()
{
    if (qvIsBlank(txtSUBCAT->text())) {
        fieldError(txtSUBCAT, 1, QStringLiteral("Blank Subcategory Detected."));
        return;
    }
    // The code is upper-cased and put into its six-character column form before the comparison, so
    // that the value tested is also the value saved.
    txtSUBCAT->setText(qvFormatColumn(txtSUBCAT->text().toUpper(), QStringLiteral("C"), 6, false));
    Recordset& rs = listRecordset();
    // The category is part of the key: the same code may be used again under another category.
    if (!isDuplicate(QStringLiteral("SUBCAT"), {{Value::integer(intCATTAG), rs[QStringLiteral("CATTAG")]},
                                                {Value(txtSUBCAT->text()), rs[QStringLiteral("SUBCAT")]}})) {
        fieldPassed(txtSUBCAT, 1);
        return;
    }
    fieldError(txtSUBCAT, 1, duplicateMessage());
}

// The description is required; the service description has no check and may stay empty.
void frmRGTSC01::CheckSCNAME()
{
    if (qvIsBlank(txtSCNAME->text()))
        fieldError(txtSCNAME, 2, QStringLiteral("Blank Description Detected."));
    else
        fieldPassed(txtSCNAME, 2);
}

bool frmRGTSC01::prepareAdd()
{
    intNewTag = rt::equipment::newClassTag(strDATAPATH, QStringLiteral("SCTAG"),
                                           QStringLiteral("Subcategory"), txtSUBCAT);
    // A tag of 0 means that none was obtained, and the add is refused.
    return intNewTag != 0;
}

void frmRGTSC01::writeRow(Recordset& rs, bool adding)
{
    // The tag is set once, when the row is added. Usage lines refer to the subcategory by it, so
    // an edit that changed it would cut them off and let the delete check miss them.
    if (adding) rs[QStringLiteral("SCTAG")].setValue(Value::integer(intNewTag));
    // in the category its code was checked in
    rs[QStringLiteral("CATTAG")].setValue(Value::integer(intCATTAG));
    InGridWindow::writeRow(rs, adding);   // the code upper-cased by its check
}

QString frmRGTSC01::EntryName(Recordset& rs)
{
    // The category is named too, since a code alone is not unique across categories: code 010 in
    // category EXC reads "Subcategory 010 of category EXC".
    return QStringLiteral("Subcategory ") + qvNullCheck(rs[QStringLiteral("SUBCAT")]).toString().trimmed() +
           QStringLiteral(" of category ") + strCATCODE.trimmed();
}

QString frmRGTSC01::deleteQuestion(Recordset& rs)
{
    // Both parts are trimmed, so padding in the stored fields leaves no gaps in the question.
    return QStringLiteral("OK to Delete Subcategory: ") + qvNullCheck(rs[QStringLiteral("SUBCAT")]).toString().trimmed() +
           QStringLiteral(" ") + qvNullCheck(rs[QStringLiteral("SCNAME")]).toString().trimmed() + QStringLiteral("?");
}
