/*
 * Shows the work orders as a list with one entry line for adding and editing, and opens the search
 * dialogs and the child windows that work on the current work order. The constructor ties labels,
 * boxes and table columns together by number, and Form_Load opens the tables and fills the list.
 * While the list is viewed, painting the current row loads its equipment, company and job into
 * shared members. In an entry the box checks set those same members, and the save writes them in
 * place of the typed text. Each child window is opened through currentWorkOrder, which also notes
 * the work order that the next activation comes back to.
 */
#include "maint/frmRGTWO01.h"

#include "maint/frmRGTWO02.h"
#include "maint/frmRGTWO03A.h"
#include "maint/frmRGTWO04.h"
#include "maint/frmRGTWO05.h"
#include "maint/frmRGTWO06.h"
#include "maint/workorders.h"

#include "core/cvlfunctions.h"
#include "core/qvdate.h"
#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "core/qvkeys.h"
#include "core/sharedtext.h"
#include "jobsite/sitesettings.h"
#include "kinds/cojobboxes.h"
#include "net/qvwintag.h"
#include "platform/ui/errorbox.h"
#include "platform/ui/keys.h"
#include "platform/ui/seams.h"
#include "kinds/looks.h"
#include "search/lookups.h"
#include "platform/db/characters.h"

#include <QLineEdit>

using namespace rt::ui;
using rt::db::Error;
using rt::db::Recordset;
using rt::db::Value;

namespace {

// One text serves both the check of the number box and the refusal at the save, so the user reads
// the same words either way.
const QString kDuplicateNumber = QStringLiteral(
    "Duplicate Workorder Number Detected.\r\nThe Workorder Number you have entered\r\nalready exists in another record.");
constexpr int kFieldColor = RGB(192, 255, 255);

QString blanks(int n)
{
    return QString(n, u' ');
}

// A date box's date or key as written: blank while the box or the date its check made is blank.
QString dateOrBlank(const QString& typed, const QString& date)
{
    // Both tests count: with the box emptied, a date or key left over from an earlier check is not
    // written.
    return qvIsBlank(typed) || qvIsBlank(date) ? kBlank : date;
}

QString unknown(int n)
{
    // Stands in a name label for a record that was not found, so a failed lookup looks different
    // from an empty name.
    return qvRepeatStr(QStringLiteral("?"), n);
}

// A typed code as the checks seek it: left-justified in `width`, cut to it.
QString padded(const QString& text, int width)
{
    return rt::db::fittedCharacters(text, width);
}

}   // namespace

// The order matters: labels and boxes are made first, because the columns, commands and signal
// connections below take pointers to them.
frmRGTWO01::frmRGTWO01() : EntryRegister(QStringLiteral("frmRGTWO01"), RegisterGrid{1185, 1425, 16, 270, 6195})
{
    setCaption(QStringLiteral("Equipment Maintenance Workorders"));
    setClientSize(11595, 7095);

    // The details of the current work order.
    const struct {
        const char* capName;
        const char* caption;
        const char* valueName;
        int top;
    } details[] = {{"lblCapEmp", "Eq. Description:", "lblRNAME", 180},
                   {"lblCapCONO", "Company Name:", "lblCONAME", 480},
                   {"lblCapJobNo", "Job Name:", "lblJOBNAME", 780}};
    Label* values[3];
    // The order of details decides which label lands in which member below: 0 is the equipment, 1
    // the company, 2 the job.
    for (int i = 0; i < 3; ++i) {
        addLabel(QString::fromLatin1(details[i].capName), {390, details[i].top, 1215, 255},
                 QString::fromLatin1(details[i].caption));
        values[i] = addLabel(QString::fromLatin1(details[i].valueName), {1620, details[i].top, 5175, 255}, kBlank);
        values[i]->setBorderStyle(1);
        setBackColor(values[i], RGB(224, 224, 224));
    }
    lblRNAME = values[0];
    lblCONAME = values[1];
    lblJOBNAME = values[2];

    heading(QStringLiteral("lblRowTop"), 180, 210, QString(), vbCenter);
    heading(QStringLiteral("lblHRGTWONO"), 375, 1215, QStringLiteral("WO Number"), vbCenter);
    heading(QStringLiteral("lblHEQNO"), 1575, 1305, QStringLiteral("Equipment #"), vbCenter);
    heading(QStringLiteral("lblHCONO"), 2865, 510, QStringLiteral("Co. #"), vbCenter);
    heading(QStringLiteral("lblHJOBNO"), 3360, 1110, QStringLiteral("Job Number"), vbCenter);
    // The name must stay "lblH" plus the column name: the heading lambda further down finds this
    // label, and lblHFSTOP, by that name.
    heading(QStringLiteral("lblHFSTART"), 4455, 1065, QStringLiteral("Start"), vbCenter);
    heading(QStringLiteral("lblHFSTOP"), 5505, 1065, QStringLiteral("Finsh"), vbCenter);
    heading(QStringLiteral("lblHALLOCATIONNO"), 6555, 1110, QStringLiteral("Allocation #"), vbCenter);
    heading(QStringLiteral("lblHREMARKS"), 7650, 3555, QStringLiteral(" Remarks"), vbLeftJustify);
    lblRowStart = cells(QStringLiteral("lblRowStart"), 180, 210, vbCenter);
    lblRGTWONO = cells(QStringLiteral("lblRGTWONO"), 375, 1215, vbLeftJustify);
    lblEQNO = cells(QStringLiteral("lblEQNO"), 1575, 1305, vbLeftJustify);
    lblCONO = cells(QStringLiteral("lblCONO"), 2865, 510, vbCenter);
    lblJOBNO = cells(QStringLiteral("lblJOBNO"), 3360, 1110, vbCenter);
    lblFSTART = cells(QStringLiteral("lblFSTART"), 4455, 1065, vbCenter);
    lblFSTOP = cells(QStringLiteral("lblFSTOP"), 5505, 1065, vbCenter);
    lblALLOCATIONNO = cells(QStringLiteral("lblALLOCATIONNO"), 6555, 1110, vbCenter);
    lblREMARKS = cells(QStringLiteral("lblREMARKS"), 7650, 3555, vbLeftJustify);
    for (Label* l : lblRowStart) setBackColor(l, RGB(224, 224, 224));
    txtRGTWONO = box(QStringLiteral("txtRGTWONO"), 375, 1215, 10);
    txtEQNO = box(QStringLiteral("txtEQNO"), 1575, 1305, 12);
    txtCONO = box(QStringLiteral("txtCONO"), 2865, 510, 2);
    txtJOBNO = box(QStringLiteral("txtJOBNO"), 3360, 1110, 8);
    txtFSTART = box(QStringLiteral("txtFSTART"), 4455, 1065, 10);
    txtFSTOP = box(QStringLiteral("txtFSTOP"), 5505, 1065, 10);
    txtALLOCATIONNO = box(QStringLiteral("txtALLOCATIONNO"), 6555, 1110, 8);
    // Fields 1 to 7 are the numbers fieldBox knows; a box added to the entry needs a case there
    // and a higher bound here.
    for (int f = 1; f <= 7; ++f) setBackColor(fieldBox(f), kFieldColor);
    addNavigationStrip(11205, {1200, 1485, 1770, 2055, 4905, 5190, 5475}, 240, 285, 2850);
    bwErrorBox1 = addErrorBox(QStringLiteral("bwErrorBox1"), {375, 5895, 7000, 630});

    const int y = 6555;
    // The command buttons share one top and height; only name, left edge, width and caption
    // differ.
    auto button = [this, y](const char* buttonName, int left, int width, const char* caption) {
        return addButton(QString::fromLatin1(buttonName), {left, y, width, 375}, QString::fromLatin1(caption));
    };
    CmdAdd = button("CmdAdd", 180, 735, "&Add");
    CmdEdit = button("CmdEdit", 930, 735, "&Edit");
    CmdDelete = button("CmdDelete", 1680, 735, "&Delete");
    cmdSearch = button("cmdSearch", 2430, 735, "&Search");
    cmdFind = button("cmdFind", 3180, 735, "&Find");
    cmdLabor = button("cmdLabor", 4080, 855, "&Labor");
    cmdMaterials = button("cmdMaterials", 4950, 975, "&Materials");
    cmdEstimates = button("cmdEstimates", 5940, 975, "Es&timates");
    cmdRemarks = button("cmdRemarks", 6930, 975, "&Remarks");
    cmdPrint = button("cmdPrint", 7920, 855, "&Print");
    cmdUpdate = button("cmdUpdate", 9705, 855, "&Update");
    CmdExit = button("CmdExit", 10590, 855, "E&xit");

    setRowStart(lblRowStart);
    // The order of these calls numbers the columns from 1. CellText, fieldBox, CheckField and
    // setColumnStored all go by these numbers, so a column put in between shifts them all.
    addColumn(lblRGTWONO, QStringLiteral("RGTWONO"), txtRGTWONO);
    addColumn(lblEQNO, QStringLiteral("EQTAG"), txtEQNO);
    addColumn(lblCONO, QStringLiteral("CONO"), txtCONO);
    addColumn(lblJOBNO, QStringLiteral("JOBNO"), txtJOBNO);
    addColumn(lblFSTART, QStringLiteral("FSTART"), txtFSTART);
    addColumn(lblFSTOP, QStringLiteral("FSTOP"), txtFSTOP);
    addColumn(lblALLOCATIONNO, QStringLiteral("ALLOCATIONNO"), txtALLOCATIONNO);
    // Column 8 has no box: the entry line ends at field 7, and the remarks are only shown here.
    addColumn(lblREMARKS, QStringLiteral("WOMEMO"));
    // The boxes store what their checks made of them: the equipment's tag, the company and job
    // chosen, the dates as written.
    setColumnStored(2, [this](const QString&) { return Value::longValue(lngEQTAG); });
    // The typed text is ignored: what is stored is the number CheckCONO parsed, so the check must
    // have run before the write.
    setColumnStored(3, [this](const QString&) { return Value::integer(intCONO); });
    setColumnStored(4, [this](const QString&) { return Value(strJOBNO); });
    // The date strings are those checkOptionalDate was handed in CheckField; an emptied box stores
    // a blank whatever they still hold.
    setColumnStored(5, [this](const QString& text) { return Value(dateOrBlank(text, strFSTART)); });
    setColumnStored(6, [this](const QString& text) { return Value(dateOrBlank(text, strFSTOP)); });
    setClickEditColumn(8, 1);   // the remarks are edited in their own window
    // Beside its boxes the entry writes the dates' sort keys, named as the dates' headings; the
    // stamps say who saved last.
    RecordBinding& entry = entryBinding();
    // Takes the caption from the heading label itself, so a message about a sort key names the
    // date as the user sees it on the screen.
    auto heading = [this](const char* column) {
        return RecordBinding::captionOf(findChild<Label*>(QStringLiteral("lblH") + QLatin1String(column)));
    };
    entry.computed(QStringLiteral("LSTART"), heading("FSTART"), {QStringLiteral("FSTART")});
    entry.computed(QStringLiteral("LSTOP"), heading("FSTOP"), {QStringLiteral("FSTOP")});
    // These three are written on every save, so a difference in them alone must not count as
    // another user's change.
    entry.keepLast({QStringLiteral("UserName"), QStringLiteral("EDITDATE"), QStringLiteral("EDITTIME")});
    setCommands(CmdAdd, CmdEdit, CmdDelete, nullptr, cmdUpdate, CmdExit,
                {cmdSearch, cmdFind, cmdLabor, cmdMaterials, cmdEstimates, cmdRemarks, cmdPrint});
    setErrorsAtOnce(true);
    wireEntryBoxes(7);

    // A "?" or "/" typed first opens the lookup of the equipment, company and job boxes.
    connect(txtEQNO, &QLineEdit::textEdited, this, [this] {
        // bolLookups stays false until Form_Load has finished, so a search cannot start before the
        // tables are open.
        if (qvIsSearchRequest(txtEQNO->text(), bolLookups)) LookupEQNO();
    });
    connect(txtCONO, &QLineEdit::textEdited, this, [this] {
        if (!qvIsSearchRequest(txtCONO->text(), bolLookups)) return;
        // The search character is cleared before the dialog opens. setText does not emit
        // textEdited, so this handler is not entered again.
        txtCONO->setText(blanks(2));
        LookupCONO();
    });
    connect(txtJOBNO, &QLineEdit::textEdited, this, [this] {
        if (!qvIsSearchRequest(txtJOBNO->text(), bolLookups)) return;
        // The width is read when the user types, not when the window is built, so it is the one in
        // force after loading.
        txtJOBNO->setText(blanks(intJOBNOSIZE));
        LookupJOBNO();
    });
    connect(cmdSearch, &QPushButton::clicked, this, &frmRGTWO01::cmdSearch_Click);
    connect(cmdFind, &QPushButton::clicked, this, &frmRGTWO01::cmdFind_Click);
    connect(cmdLabor, &QPushButton::clicked, this, &frmRGTWO01::cmdLabor_Click);
    connect(cmdEstimates, &QPushButton::clicked, this, &frmRGTWO01::cmdEstimates_Click);
    connect(cmdRemarks, &QPushButton::clicked, this, &frmRGTWO01::cmdRemarks_Click);
    connect(cmdPrint, &QPushButton::clicked, this, &frmRGTWO01::cmdPrint_Click);
    connect(cmdMaterials, &QPushButton::clicked, this, &frmRGTWO01::cmdMaterials_Click);
}

frmRGTWO01::~frmRGTWO01() = default;

// ---- load, activation, unload --------------------------------------------------------------------

void frmRGTWO01::Form_Load()
{
    // Any database error in the load ends in the catch below with bolLoaded still false, and
    // Form_Activate then does nothing.
    try {
        openRegisterTables();
        // A second cursor on the list's table: the checks and details can seek with it without
        // moving the list's own position.
        rsWO = dbCVLRGT.openRecordset(QStringLiteral("RGTWOLIST"), rt::db::Table);
        setDocumentNumber(&rsWO, QStringLiteral("RGTWONO"), QStringLiteral("RGTWONO"), kDuplicateNumber);
        rsEQUIPMENT = dbCVLRGT.openRecordset(QStringLiteral("EQUIPMENT"), rt::db::Table);
        // What a new work order is offered until one becomes current.
        intCONO = cvlGetRGTSetting(rsRGTSETTINGS, lngDBTAG, QStringLiteral("CONOPAIR")).toInteger();
        strJOBNO = cvlSiteJobNumber(strDATAPATH,
                                    cvlGetRGTSetting(rsRGTSETTINGS, lngDBTAG, QStringLiteral("JOBNOPAIR")).toString());
        lngNormalColor = kFieldColor;
        setErrorBox(bwErrorBox1, lngNormalColor);
        // Matches what a blank job looks like at this width, so the first ShowDetails sees any
        // real job as a change and reads its name.
        strJOBShown = blanks(intJOBNOSIZE);
        LoadListWindow(dbCVLRGT, QStringLiteral("RGTWOLIST"), QStringLiteral("RGTWONO"));
        // Set only after the list is filled, because Form_Activate takes it as leave to use the
        // tables.
        bolLoaded = true;
        takeWindowTag();
        bolLookups = true;
    } catch (const Error& e) {
        qvShowLoadError(*this, CmdExit, name(), QString::number(e.number), e.description);
    }
}

bool frmRGTWO01::StartOfList(QString& bookmark, int& row)
{
    // The last work order, with up to two before it above.
    bookmark = lastBookmark();
    // Rows count from 0. With work orders 1 to 40 the list opens with 38 and 39 on rows 0 and 1
    // and 40 on row 2.
    row = 2;
    return true;
}

// Tells three activations apart: the first one, left to the base class; one during an entry or a
// search, passed over; and a return from elsewhere, which reads the list again.
void frmRGTWO01::Form_Activate()
{
    if (!bolLoaded) return;
    if (!bolActivated) {
        bolActivated = true;
        ListWindow::Form_Activate();
        return;
    }
    // A search dialog of this window closing is no return to the register.
    if (editMode() != RecordMode::View || bolInDialog) return;
    // The work order whose child window opened last comes back, else the first.
    lngHOTTAG = qvGetHOTTAG(strUSERPATH, intWINTAG);
    rsWO.setIndex(QStringLiteral("RGTWOTAG"));
    rsWO.seek(QStringLiteral("="), {Value::longValue(lngHOTTAG)});
    // Tag 0 means that none was noted; prepareAdd never lets a new work order have it. A tag that
    // is no longer found was deleted meanwhile.
    if (lngHOTTAG != 0 && !rsWO.noMatch()) {
        // The current row is left as it was, so the work order comes back where the user last saw
        // the bar. Only the fallback to the first one moves to row 0.
        setCurrentBookmark(rsWO.bookmark());
    } else {
        setCurrentBookmark(firstBookmark());
        setCurrentRow(0);
    }
    ReloadList();
    focusHolder();
}

void frmRGTWO01::Form_Unload(int& cancel)
{
    (void)cancel;
    // The window's own recordsets are let go before the register closes its tables.
    rsWO = rsEQUIPMENT = Recordset();
    closeRegisterTables();
}

// ---- rows ------------------------------------------------------------------------------------------

QString frmRGTWO01::CellText(int column, Recordset& rs)
{
    // Reads through qvNullCheck, so the conversions below do not meet a null field.
    auto field = [&rs](const char* f) { return qvNullCheck(rs[QLatin1String(f)]); };
    switch (column) {
    case 2: {
        // The table holds the equipment's tag, the user wants its number. Each painted cell moves
        // rsEQUIPMENT, so other methods must seek again before they read from it.
        rsEQUIPMENT.setIndex(QStringLiteral("EQTAG"));
        rsEQUIPMENT.seek(QStringLiteral("="), {Value::longValue(field("EQTAG").toLong())});
        // An equipment deleted since leaves the cell blank; the row itself is still shown.
        return rsEQUIPMENT.noMatch() ? kBlank : qvNullCheck(rsEQUIPMENT[QStringLiteral("EQNO")]).toString();
    }
    case 3:
        return QString::number(field("CONO").toInteger());
    case 8: {
        // The first line of the remarks, at most 45 characters.
        QString remarks = padded(field("WOMEMO").toString(), 45);
        // The cut to 45 comes first, so a line break further on plays no part. "Replace
        // pump\r\nOrder seal" shows as "Replace pump".
        const qsizetype cr = remarks.indexOf(QStringLiteral("\r\n"));
        if (cr >= 0) remarks = remarks.left(cr);
        return kBlank + remarks;
    }
    default:
        return ListWindow::CellText(column, rs);
    }
}

void frmRGTWO01::RowPainted(int row, bool onBar)
{
    // ShowDetails overwrites lngEQTAG, intCONO and strJOBNO, which an open entry holds for its
    // save. A repaint during adding or editing must therefore not reach it. The isOpen test covers
    // paints before loading and after unloading.
    if (onBar && row == currentRow() && rsWO.isOpen() && editMode() == RecordMode::View) ShowDetails();
}

// Company and job names are read only when they differ from those already shown, which spares two
// seeks while the bar moves through work orders of one job.
void frmRGTWO01::ShowDetails()
{
    // A blank label means that the remembered company is no longer on the screen, so forgetting it
    // makes the name be read again.
    if (qvIsBlank(lblCONAME->caption())) intCOShown = 0;
    if (qvIsBlank(lblJOBNAME->caption())) strJOBShown = blanks(intJOBNOSIZE);
    // The new-entry row has no bookmark. The members keep the company and job of the work order
    // shown before, and showNewRow offers them.
    if (qvIsBlank(currentBookmark())) return;
    try {
        rsWO.setBookmark(currentBookmark());
        lngEQTAG = qvNullCheck(rsWO[QStringLiteral("EQTAG")]).toLong();
        intCONO = qvNullCheck(rsWO[QStringLiteral("CONO")]).toInteger();
        strJOBNO = qvNullCheck(rsWO[QStringLiteral("JOBNO")]).toString();
        lblRNAME->setCaption(kBlank);
        rsEQUIPMENT.setIndex(QStringLiteral("EQTAG"));
        rsEQUIPMENT.seek(QStringLiteral("="), {Value::longValue(lngEQTAG)});
        if (!rsEQUIPMENT.noMatch()) {
            // The cell is set again from this seek, so the number in the row and the description
            // above come from the same equipment record.
            lblEQNO[currentRow()]->setCaption(qvNullCheck(rsEQUIPMENT[QStringLiteral("EQNO")]).toString());
            lblRNAME->setCaption(qvNullCheck(rsEQUIPMENT[QStringLiteral("RNAME")]).toString());
        } else {
            lblEQNO[currentRow()]->setCaption(kBlank);
        }
        // Remembers that the company changed, since the same job number under another company is
        // another job. Going from company 1, job 100 to company 2, job 100 leaves strJOBNO equal
        // to strJOBShown, yet the name must be read.
        bool companyRead = false;
        if (intCONO != intCOShown) {
            rsCOLIST.setIndex(QStringLiteral("CONO"));
            rsCOLIST.seek(QStringLiteral("="), {Value::integer(intCONO)});
            lblCONAME->setCaption(rsCOLIST.noMatch() ? unknown(30)
                                                     : qvNullCheck(rsCOLIST[QStringLiteral("CONAME")]).toString());
            intCOShown = intCONO;
            companyRead = true;
        }
        if (strJOBNO != strJOBShown || companyRead) {
            rsJOBLIST.setIndex(QStringLiteral("JOBLIST"));
            rsJOBLIST.seek(QStringLiteral("="), {Value::integer(intCONO), Value(strJOBNO)});
            lblJOBNAME->setCaption(rsJOBLIST.noMatch() ? unknown(30)
                                                       : qvNullCheck(rsJOBLIST[QStringLiteral("JOBNAME")]).toString());
            strJOBShown = strJOBNO;
        }
    } catch (const Error&) {
        // A work order gone meanwhile: the details stay; the next read of the list finds it gone.
    }
}

// ---- keys --------------------------------------------------------------------------------------------

bool frmRGTWO01::ListKey(int keyCode, int shift)
{
    // True means that the key is dealt with here; false leaves it to the list.
    switch (keyCode) {
    case vbKeyS:
        cmdSearch_Click();
        return true;
    case vbKeySpace:
        // Space opens the labor window; with Shift, Ctrl or Alt the materials window.
        if (shift != 0)
            cmdMaterials_Click();
        else if (qvIsNotBlank(currentBookmark()))
            cmdLabor_Click();
        return true;
    case vbKeyF3:
        // The new-entry row has no last update to show, but the focus still goes back to the list.
        if (qvIsNotBlank(currentBookmark())) qvShowLastUpdate(listRecordset(), currentBookmark());
        focusHolder();
        return true;
    // Letters for the commands and keys for moving in the list; the base class acts on them.
    case vbKeyA:
    case vbKeyE:
    case vbKeyD:
    case vbKeyX:
    case vbKeyReturn:
    case vbKeyDelete:
    case vbKeyDown:
    case vbKeyRight:
    case vbKeyUp:
    case vbKeyLeft:
    case vbKeyPageDown:
    case vbKeyPageUp:
    case vbKeyHome:
    case vbKeyEnd:
        return false;
    default:
        return true;   // no other key does anything
    }
}

// ---- the entry line ------------------------------------------------------------------------------

TextBox* frmRGTWO01::fieldBox(int field) const
{
    // The numbers match the columns added in the constructor. Field 1 falls under default, so any
    // number out of range also gives the work order number's box.
    switch (field) {
    case 2: return txtEQNO;
    case 3: return txtCONO;
    case 4: return txtJOBNO;
    case 5: return txtFSTART;
    case 6: return txtFSTOP;
    case 7: return txtALLOCATIONNO;
    default: return txtRGTWONO;
    }
}

bool frmRGTWO01::CheckField(int field)
{
    // Field 7, the allocation number, has no check and passes through default.
    switch (field) {
    case 1: return CheckRGTWONO();
    case 2: return CheckEQNO();
    case 3: return CheckCONO();
    case 4: return CheckJOBNO();
    case 5: return checkOptionalDate(5, QStringLiteral("Invalid Starting Date: "), strFSTART, strLSTART, true);
    case 6: return checkOptionalDate(6, QStringLiteral("Invalid Date: "), strFSTOP, strLSTOP);
    default: return true;
    }
}

// Form_Activate passes over activations while bolInDialog is set. The lookups of the entry boxes
// do without it, because Form_Activate already returns when the window is not in view mode.
QString frmRGTWO01::inDialog(const std::function<QString()>& search)
{
    bolInDialog = true;
    QString found;
    try {
        found = search();
    } catch (...) {
        // The flag must also fall when the search throws, or no later activation would read the
        // list again.
        bolInDialog = false;
        throw;
    }
    bolInDialog = false;
    return found;
}

// Notes what a box held on entry: a cancelled lookup puts it back, and CheckCONO compares with it
// to see whether the company changed.
void frmRGTWO01::FieldEntered(int field)
{
    if (field == 2) strEQAtFocus = txtEQNO->text();
    if (field == 3) intCOAtFocus = std::int16_t(qvVal(txtCONO->text()));
    // Kept in the column format of job numbers rather than as typed, since LookupJOBNO writes it
    // back into the box.
    if (field == 4) strJOBAtFocus = qvFormatColumn(txtJOBNO->text(), strJOBNOTYPE, intJOBNOSIZE, false);
}

void frmRGTWO01::showNewRow()
{
    // The company and job are those of the work order last shown, or the settings read in
    // Form_Load while none has been.
    txtCONO->setText(qvPadInt(intCONO, 2));
    txtJOBNO->setText(strJOBNO);
    // Setting the noted values along with the boxes keeps CheckCONO from taking the offered
    // company as a change and emptying the offered job.
    intCOAtFocus = intCONO;
    strJOBAtFocus = strJOBNO;
    // Tag 0 stands for no equipment; without this the new work order would inherit the equipment
    // last shown.
    lngEQTAG = 0;
    strFSTART = strLSTART = strFSTOP = strLSTOP = kBlank;
}

void frmRGTWO01::showRow(Recordset& rs)
{
    auto field = [&rs](const char* f) { return qvNullCheck(rs[QLatin1String(f)]); };
    lngEQTAG = field("EQTAG").toLong();
    // The noted value starts equal to the stored one, so only a company the user really changes
    // empties the job box.
    intCONO = intCOAtFocus = field("CONO").toInteger();
    strJOBNO = strJOBAtFocus = field("JOBNO").toString();
    txtRGTWONO->setText(field("RGTWONO").toString());
    txtCONO->setText(qvPadInt(intCONO, 2));
    txtJOBNO->setText(strJOBNO);
    txtFSTART->setText(field("FSTART").toString());
    txtFSTOP->setText(field("FSTOP").toString());
    txtALLOCATIONNO->setText(field("ALLOCATIONNO").toString());
    // The dates as stored until their boxes are checked.
    strFSTART = field("FSTART").toString();
    // The sort keys are loaded with the dates, so that each pair belongs together before any check
    // has run.
    strLSTART = field("LSTART").toString();
    strFSTOP = field("FSTOP").toString();
    strLSTOP = field("LSTOP").toString();
    rsEQUIPMENT.setIndex(QStringLiteral("EQTAG"));
    rsEQUIPMENT.seek(QStringLiteral("="), {Value::longValue(lngEQTAG)});
    // An equipment that is gone shows blank, while lngEQTAG keeps its stored tag.
    txtEQNO->setText(rsEQUIPMENT.noMatch() ? blanks(12) : qvNullCheck(rsEQUIPMENT[QStringLiteral("EQNO")]).toString());
}

void frmRGTWO01::reloaded()
{
    // The boxes show the work order as another user left it beside the typing: the job is sought
    // under the company shown (no check empties a job typed with its company), and the names and
    // the values written follow what the boxes show.
    for (int f = 2; f <= 4; ++f) FieldEntered(f);
    // Runs after the values are noted again: with the company equal to intCOAtFocus, CheckCONO
    // leaves the job in its box.
    checkFields();
}

QString frmRGTWO01::EntryName(Recordset& rs)
{
    return workOrderName(qvNullCheck(rs[QStringLiteral("RGTWONO")]).toString());
}

// Passes when the number is filled in and no other work order has it. The save judges the number
// again, since another user may take it after this check.
bool frmRGTWO01::CheckRGTWONO()
{
    // A hidden box is not part of an entry, so it has nothing to fail on.
    if (!txtRGTWONO->isVisible()) return true;
    if (qvIsBlank(txtRGTWONO->text())) {
        fieldFailed(1, QStringLiteral("Workorder Number is Empty."));
        return false;
    }
    // The store compares keys without regard to case or trailing blanks: a plain seek finds the
    // number however it was typed or stored.
    rsWO.setIndex(QStringLiteral("RGTWONO"));
    // Brings the typing into key form: " wo12 " is sought as "WO12" followed by six blanks.
    rsWO.seek(QStringLiteral("="), {Value(padded(txtRGTWONO->text().trimmed().toUpper(), 10))});
    // In an edit the seek finds the work order itself, which is no duplicate; only a match on
    // another record fails.
    if (!rsWO.noMatch() && isAnotherRecord(rsWO.bookmark())) {
        fieldFailed(1, kDuplicateNumber);
        return false;
    }
    fieldPassed(1);
    return true;
}

// Turns the typed number into lngEQTAG, the value that is stored, and shows the description. Blank
// is allowed and gives tag 0.
bool frmRGTWO01::CheckEQNO()
{
    // A box still holding a search character is waiting for its lookup; checking it would report
    // "?" as an unknown equipment.
    if (!txtEQNO->isVisible() || qvIsSearchRequest(txtEQNO->text(), true)) return true;
    if (qvIsBlank(txtEQNO->text())) {
        // An emptied box names no equipment.
        lngEQTAG = 0;
        lblRNAME->setCaption(kBlank);
        fieldPassed(2);
        return true;
    }
    const QString number = padded(txtEQNO->text(), 12);
    // The box takes the padded text, so it shows exactly the key that was sought.
    txtEQNO->setText(number);
    rsEQUIPMENT.setIndex(QStringLiteral("EQNO"));
    rsEQUIPMENT.seek(QStringLiteral("="), {Value(number)});
    if (rsEQUIPMENT.noMatch()) {
        lblRNAME->setCaption(unknown(20));
        fieldFailed(2, QStringLiteral("Cannot Find Equipment Number: ") + number);
        return false;
    }
    lngEQTAG = qvNullCheck(rsEQUIPMENT[QStringLiteral("EQTAG")]).toLong();
    lblRNAME->setCaption(qvNullCheck(rsEQUIPMENT[QStringLiteral("RNAME")]).toString());
    fieldPassed(2);
    return true;
}

// Sets intCONO, under which CheckJOBNO then seeks the job, so the company has to be checked before
// the job.
bool frmRGTWO01::CheckCONO()
{
    if (!txtCONO->isVisible() || qvIsSearchRequest(txtCONO->text(), true)) return true;
    // The label may now show a company that is not the current row's. 0 makes the next ShowDetails
    // read the company name again, and the job name with it.
    intCOShown = 0;
    if (qvIsBlank(txtCONO->text())) {
        // A blank company is not reported here: the job check then fails under company 0.
        intCONO = 0;
        lblCONAME->setCaption(kBlank);
    } else {
        // Parsed before the shared check, which is given both the text and the number.
        intCONO = std::int16_t(qvVal(txtCONO->text()));
        const QString message = rt::kinds::checkCompanyBox(rsCOLIST, txtCONO->text(), intCONO, lblCONAME, unknown(30));
        if (!message.isEmpty()) {
            fieldFailed(3, message);
            return false;
        }
    }
    // An entry that began at 1 and now says 2 loses its job; intCOAtFocus then becomes 2, so the
    // repeated check on Update leaves the newly typed job alone. A noted 0 means there was no
    // company to change from, and the job stays.
    if (intCONO != intCOAtFocus && intCOAtFocus != 0) {
        // Another company's jobs are not this one's: the job is entered again.
        intCOAtFocus = intCONO;
        txtJOBNO->setText(blanks(8));
        lblJOBNAME->setCaption(kBlank);
        // strJOBNO is blanked with the box, because it and not the box text is what gets stored.
        strJOBNO = strJOBAtFocus = strJOBShown = blanks(8);
    }
    fieldPassed(3);
    return true;
}

bool frmRGTWO01::CheckJOBNO()
{
    if (!txtJOBNO->isVisible() || qvIsSearchRequest(txtJOBNO->text(), true)) return true;
    // The label is about to change, so ShowDetails must not take it for the name of the job it
    // last read.
    strJOBShown = blanks(intJOBNOSIZE);
    // Unlike the equipment, the job is required: an empty box fails.
    if (qvIsBlank(txtJOBNO->text())) {
        lblJOBNAME->setCaption(unknown(20));
        fieldFailed(4, QStringLiteral("Empty Job Number Detected."));
        return false;
    }
    // Seeks under intCONO, so the same number passes or fails depending on the company. The width
    // and format come from the job number settings, not from the box.
    const QString message = rt::kinds::checkJobBox(rsJOBLIST, intCONO, txtJOBNO->text(), strJOBNOTYPE, intJOBNOSIZE,
                                                   strJOBNO, lblJOBNAME, unknown(30));
    if (!message.isEmpty()) {
        fieldFailed(4, message);
        return false;
    }
    fieldPassed(4);
    return true;
}

// The number, the equipment and the company and job the checks found hold when the work order
// lands (another user may have deleted one since the checks ran).
std::optional<rt::core::Refusal> frmRGTWO01::holdsInside(Recordset& rs, RecordMode action)
{
    // The register's own judgement comes first, and its refusal is returned as it is.
    if (auto refusal = EntryRegister::holdsInside(rs, action)) return refusal;
    // A delete stores no references, so a missing equipment, company or job must not stand in its
    // way.
    if (action == RecordMode::Delete) return std::nullopt;
    // An edit that leaves the equipment box alone is not refused because that equipment is gone,
    // as it writes nothing there. Tag 0 names no equipment and needs no record.
    if ((action == RecordMode::Add || entryBinding().typed(txtEQNO)) && lngEQTAG != 0 &&
        qvIsBlank(qvSeekValue(rsEQUIPMENT, QStringLiteral("EQTAG"),
                              {{Value::longValue(lngEQTAG), rsEQUIPMENT[QStringLiteral("EQTAG")]}})))
        return fieldRefusal(2, QStringLiteral("Cannot Find Equipment Number: ") + txtEQNO->text());
    return companyAndJobHold(action, 3, intCONO, 4, strJOBNO);
}

// The dialog answers with a bookmark into EQUIPMENT, blank when nothing was chosen. Only the
// number goes into the box; CheckEQNO finds the tag and the description from it.
void frmRGTWO01::LookupEQNO()
{
    const QString found = cvlRGTEQNOSearch(strDATAPATH);
    if (qvIsNotBlank(found)) {
        rsEQUIPMENT.setBookmark(found);
        txtEQNO->setText(qvNullCheck(rsEQUIPMENT[QStringLiteral("EQNO")]).toString());
    } else {
        // Puts back what the box held on entry, so that the search character does not stay behind.
        txtEQNO->setText(strEQAtFocus);
    }
    txtEQNO->setFocus();
}

// Takes over the chosen company but leaves intCOAtFocus as it was, so CheckCONO still sees the
// change and empties the old company's job.
void frmRGTWO01::LookupCONO()
{
    const QString found = cvlCONOSearch(strDATAPATH);
    if (qvIsNotBlank(found)) {
        rsCOLIST.setBookmark(found);
        intCONO = qvNullCheck(rsCOLIST[QStringLiteral("CONO")]).toInteger();
        txtCONO->setText(qvPadInt(intCONO, 2));
        lblCONAME->setCaption(qvNullCheck(rsCOLIST[QStringLiteral("CONAME")]).toString());
        intCOShown = 0;
    } else {
        // With nothing chosen the box gets its earlier company back; its text had been blanked
        // before the dialog opened.
        txtCONO->setText(qvPadInt(intCOAtFocus, 2));
    }
    txtCONO->setFocus();
}

void frmRGTWO01::LookupJOBNO()
{
    // The search is given the company last checked, so it offers jobs for intCONO and not for a
    // number still being typed.
    const QString found = cvlJOBNOSearch(strDATAPATH, intCONO);
    if (qvIsNotBlank(found)) {
        rsJOBLIST.setBookmark(found);
        // The noted value follows the choice, so a later lookup that is cancelled comes back to
        // this job.
        strJOBNO = strJOBAtFocus = qvNullCheck(rsJOBLIST[QStringLiteral("JOBNO")]).toString();
        lblJOBNAME->setCaption(qvNullCheck(rsJOBLIST[QStringLiteral("JOBNAME")]).toString());
        strJOBShown = blanks(intJOBNOSIZE);
        // Padded to 8 and then cut to the job number width: with a width of 6, "1234" becomes
        // "1234" and two blanks.
        txtJOBNO->setText(rt::db::leftCharacters(padded(strJOBNO, 8), intJOBNOSIZE));
    } else {
        txtJOBNO->setText(rt::db::leftCharacters(padded(strJOBAtFocus, 8), intJOBNOSIZE));
    }
    txtJOBNO->setFocus();
}

// Draws the tag before the row is written and holds it in lngNewTag for writeRow; false stops the
// add.
bool frmRGTWO01::prepareAdd()
{
    // Tag 0 would name no work order: labor and material lines could not refer to it.
    lngNewTag = qvGetNewTag(strDATAPATH, QStringLiteral("RGTWOTAG"), QStringLiteral("CVLRGT"),
                            QStringLiteral("RGTTAGS"), 0);
    return lngNewTag != 0;
}

// The base class writes the bound boxes; this adds what has no box: the tag, the dates' sort keys
// and the stamps.
void frmRGTWO01::writeRow(Recordset& rs, bool adding)
{
    // The tag is set only when adding. It identifies the work order, so an edit must leave it
    // alone.
    if (adding) rs[QStringLiteral("RGTWOTAG")].setValue(Value::longValue(lngNewTag));
    // The boxes as bound: a box left as it showed the work order writes nothing (an equipment gone
    // shows blank); a date's key goes with the date.
    EntryRegister::writeRow(rs, adding);
    const RecordBinding& entry = entryBinding();
    // An edit that leaves the start date alone also leaves its key alone. If the box was emptied,
    // date and key both go blank, so the two never disagree.
    if (adding || entry.typed(txtFSTART))
        rs[QStringLiteral("LSTART")].setValue(Value(dateOrBlank(txtFSTART->text(), strLSTART)));
    if (adding || entry.typed(txtFSTOP))
        rs[QStringLiteral("LSTOP")].setValue(Value(dateOrBlank(txtFSTOP->text(), strLSTOP)));
    // Written on every save, whichever boxes changed.
    rs[QStringLiteral("UserName")].setValue(Value(strUSERNAME));
    rs[QStringLiteral("EDITDATE")].setValue(Value(cvlGetToday()));
    rs[QStringLiteral("EDITTIME")].setValue(Value(rt::ui::now().time().toString(QStringLiteral("h:mm:ss AP"))));
}

QString frmRGTWO01::deleteQuestion(Recordset& rs)
{
    return QStringLiteral("OK to Delete Workorder ") + qvNullCheck(rs[QStringLiteral("RGTWONO")]).toString().trimmed() +
           QStringLiteral("?");
}

// ---- commands ---------------------------------------------------------------------------------------

void frmRGTWO01::cmdSearch_Click()
{
    if (busy()) return;
    // The result goes to showFound even when nothing was chosen; only a busy window stops the
    // search before that.
    showFound(inDialog([this] { return cvlRGTWOSearch(strDATAPATH); }));
}

// Searches in two steps: first an equipment is picked, then one of its work orders. Leaving the
// first dialog empty ends the command with the focus on the list.
void frmRGTWO01::cmdFind_Click()
{
    if (busy()) return;
    const QString equipment = inDialog([this] { return cvlRGTEQNOSearch(strDATAPATH); });
    if (qvIsBlank(equipment)) {
        focusHolder();
        return;
    }
    rsEQUIPMENT.setBookmark(equipment);
    // Read out before the second dialog opens, as rsEQUIPMENT is shared and list painting moves
    // it.
    const std::int32_t eqTag = qvNullCheck(rsEQUIPMENT[QStringLiteral("EQTAG")]).toLong();
    // Describes the equipment to the second dialog, for example "TR7 - Dump truck"; the tag passed
    // beside it identifies the equipment.
    const QString text = qvNullCheck(rsEQUIPMENT[QStringLiteral("EQNO")]).toString().trimmed() + QStringLiteral(" - ") +
                         qvNullCheck(rsEQUIPMENT[QStringLiteral("RNAME")]).toString().trimmed();
    showFound(inDialog([&] { return cvlRGTWOEQSearch(strDATAPATH, text, eqTag); }));
}

bool frmRGTWO01::currentWorkOrder(WorkOrderCaptions& c)
{
    if (busy()) return false;
    if (qvIsBlank(currentBookmark())) {
        focusHolder();
        return false;
    }
    // Leaves rsWO standing on the current work order. cmdMaterials_Click and cmdPrint_Click read
    // fields from it afterwards and rely on that.
    rsWO.setBookmark(currentBookmark());
    // Activation brings this work order back as current.
    qvSetHOTTAG(strUSERPATH, intWINTAG, qvNullCheck(rsWO[QStringLiteral("RGTWOTAG")]).toLong());
    const int r = currentRow();
    // The captions are taken from the screen, so the child window shows the same texts as the
    // list. They follow the order of the fields in WorkOrderCaptions.
    c = WorkOrderCaptions{lblRGTWONO[r]->caption(), lblEQNO[r]->caption(), lblRNAME->caption(),
                          lblCONO[r]->caption(), lblCONAME->caption(), lblJOBNO[r]->caption(),
                          lblJOBNAME->caption(), lblFSTART[r]->caption(), lblFSTOP[r]->caption(),
                          lblREMARKS[r]->caption()};
    return true;
}

namespace {

template <class W>
void showOver(W* w, int mainHeight, int mainWidth)
{
    // A main window height of 0 means that its size is not known. The child is then shown with
    // true and left where it is; otherwise it is centred once it is shown.
    w->showChild(mainHeight == 0);
    if (mainHeight != 0) rt::kinds::centreOnMain(w, mainHeight, mainWidth);
}

}   // namespace

void frmRGTWO01::cmdLabor_Click()
{
    WorkOrderCaptions c;
    // A busy window or the new-entry row ends the command here, before a child window is made.
    if (!currentWorkOrder(c)) return;
    auto* w = new frmRGTWO02();
    // Everything the child needs is set before showOver brings it up.
    w->strDATAPATH = strDATAPATH;
    w->strUSERNAME = strUSERNAME;
    w->strRGTWONOBookmark = currentBookmark();
    w->setCaptions(c);
    showOver(w, lngMAINHeight, lngMAINWidth);
}

void frmRGTWO01::cmdEstimates_Click()
{
    WorkOrderCaptions c;
    if (!currentWorkOrder(c)) return;
    auto* w = new frmRGTWO05();
    w->strDATAPATH = strDATAPATH;
    w->strRGTWONOBookmark = currentBookmark();
    w->setCaptions(c);
    showOver(w, lngMAINHeight, lngMAINWidth);
}

void frmRGTWO01::cmdRemarks_Click()
{
    WorkOrderCaptions c;
    if (!currentWorkOrder(c)) return;
    auto* w = new frmRGTWO06();
    w->strDATAPATH = strDATAPATH;
    // The child is given the work order's bookmark and not just the captions, since the remarks in
    // the list are cut to one short line.
    w->strRGTWONOBookmark = currentBookmark();
    w->setCaptions(c);
    showOver(w, lngMAINHeight, lngMAINWidth);
}

void frmRGTWO01::cmdMaterials_Click()
{
    WorkOrderCaptions c;
    if (!currentWorkOrder(c)) return;
    auto* w = new frmRGTWO03A();
    w->strDATAPATH = strDATAPATH;
    w->strUSERPATH = strUSERPATH;
    w->strUSERNAME = strUSERNAME;
    w->strMODULEID = strMODULEID;
    w->strRGTWONOBookmark = currentBookmark();
    // Besides the work order, this child gets the tag of this window and the session's values.
    w->intParentWINTAG = intWINTAG;
    w->lngDBTAG = lngDBTAG;
    // Read from the row on which currentWorkOrder has just placed rsWO.
    w->lngRGTWOTAG = qvNullCheck(rsWO[QStringLiteral("RGTWOTAG")]).toLong();
    w->lngUSERTAG = lngUSERTAG;
    w->lngSESSION = lngSESSION;
    w->lngMAINHeight = lngMAINHeight;
    w->lngMAINWidth = lngMAINWidth;
    w->setCaptions(c);
    showOver(w, lngMAINHeight, lngMAINWidth);
}

void frmRGTWO01::cmdPrint_Click()
{
    WorkOrderCaptions c;
    if (!currentWorkOrder(c)) return;
    auto* w = new frmRGTWO04();
    w->strDATAPATH = strDATAPATH;
    w->strRGTWONOBookmark = currentBookmark();
    // This window takes its texts one by one instead of through setCaptions.
    w->strRGTWONO = c.rgtwono;
    w->strEQNO = c.eqno;
    w->strEQRNAME = c.eqrname;
    w->strCONO = c.cono;
    w->strCONAME = c.coname;
    w->strJOBNO = c.jobno;
    w->strJOBNAME = c.jobname;
    w->strFSTART = c.fstart;
    w->strFSTOP = c.fstop;
    // The whole remarks come from the table; the caption in c holds only the first line, at most
    // 45 characters of it.
    w->strREMARKS = qvNullCheck(rsWO[QStringLiteral("WOMEMO")]).toString();
    showOver(w, lngMAINHeight, lngMAINWidth);
}
