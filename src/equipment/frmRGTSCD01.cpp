/*
 * Builds the grid and edit row in the constructor; Form_Load then ties each column to its field
 * and its check and opens the look-up tables before the list. As boxes are left, the checks
 * normalise the text, look it up and keep what the save needs, such as intFTTAG and
 * strFocusRATECODE. On a save, holdsInside repeats the tests that another user's work can upset,
 * and writeRow stamps the row's tags before the base class writes. Both look-up recordsets are
 * shared by the checks, the searches and the list's cells, so a field is read from them straight
 * after the seek that found its row. RatesByDates copies the row under the bar into a new
 * frmRGTSCD02.
 */
#include "equipment/frmRGTSCD01.h"

#include "equipment/equipment.h"
#include "equipment/frmRGTSCD02.h"

#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "core/qvkeys.h"
#include "platform/ui/errorbox.h"
#include "platform/ui/geometry.h"
#include "platform/ui/keys.h"
#include "platform/ui/seams.h"
#include "search/lookups.h"

using namespace rt::ui;
using rt::db::Error;
using rt::db::Recordset;
using rt::db::Value;

namespace {

// Top of the first list row; each cell column of the grid is built from it.
constexpr int kSCD01RowTop = 1395;
// The edit boxes, the description label and the two search buttons are all created at this top or
// 20 below it, so a change here moves the whole edit row together.
constexpr int kSCD01ParkTop = 3555;

// The ten formats stand in the order of the ten rates, the order RatesByDates also uses. The
// second is the mark-up, with one decimal: 12.5 shows as "12.5 ".
const RateWindow::RateFormats kFormats{
    {QStringLiteral("##,###.00 "), QStringLiteral("###.0 "), QStringLiteral("##,###.00 "),
     QStringLiteral("###,###.00 "), QStringLiteral("###,###.00 "), QStringLiteral("###,###.00 "),
     QStringLiteral("###,###.00 "), QStringLiteral("###,###.00 "), QStringLiteral("###,###.00 "),
     QStringLiteral("###,###.00 ")},
    QStringLiteral("######.00"),
    QStringLiteral("###.0"),
    QStringLiteral("######.00")};

// Shared by CheckRATECODE and holdsInside, so the user reads the same words whether the duplicate
// turns up at the box or during the save.
const QString kDuplicateCode = QStringLiteral("Duplicate Rate Code Detected.\r\nThe Rate Code you have entered already\r\n"
                                              "exists for the above Subcategory in another record.");

}   // namespace

// The opener fills the public members after construction, so nothing here may depend on them; what
// does, such as the list's range, waits for Form_Load.
frmRGTSCD01::frmRGTSCD01() : RateWindow(QStringLiteral("frmRGTSCD01"), 8, 2, kFormats)
{
    setCaption(QStringLiteral("Subcategory Rates"));
    setClientSize(16530, 4530);
    buildHeaderLines(135, 465);

    Label* top = addHeader(QStringLiteral("lblRowTop"), 195, 915, 210, QString(), true);
    setHeight(top, 495);
    Label* code = addHeader(QStringLiteral("lblHRATECODE"), 390, 915, 615, QStringLiteral(" Rate Code"), true);
    code->setWordWrap(true);
    setHeight(code, 495);
    addHeader(QStringLiteral("lblHDesc"), 990, 1155, 1740, QStringLiteral(" Description"), false);
    addHeader(QStringLiteral("lblHBar0"), 990, 915, 1740, QString(), true);
    // The width is the right edge of the unit column less the left edge of the fuel type: 15180 +
    // 855 - 12465 = 3570, so the bar spans all three columns beneath it.
    addHeader(QStringLiteral("lblHBar2"), 12465, 915, 15180 + 855 - 12465, QString(), true);
    addHeader(QStringLiteral("lblHFUELTYPE"), 12465, 1155, 915, QStringLiteral("Fuel Type"), true);
    addHeader(QStringLiteral("lblHETYPE"), 13365, 1155, 1830, QStringLiteral("Invoice Code"), true);
    addHeader(QStringLiteral("lblHUOM"), 15180, 1155, 855, QStringLiteral("Inv. UOM"), true);

    addMarkerColumn(195, kSCD01RowTop);
    lblRATECODE = addRowCells(QStringLiteral("lblRATECODE"), 390, kSCD01RowTop, 615, true);
    lblRCNAME = addRowCells(QStringLiteral("lblRCNAME"), 990, kSCD01RowTop, 1740, false);
    txtRATECODE = addEditBox(QStringLiteral("txtRATECODE"), 390, kSCD01ParkTop, 615, 1);
    txtRATECODE->setTextAlign(vbCenter);
    // Left edges first, then widths. Each column starts 15 before the one to its left ends, so
    // neighbours share a border: 2715 + 960 = 3675, and the next begins at 3660. The last ends at
    // 12480, against 12465 for the fuel type.
    buildRateColumns({2715, 3660, 4425, 5430, 6435, 7440, 8445, 9450, 10455, 11460},
                     {960, 780, 1020, 1020, 1020, 1020, 1020, 1020, 1020, 1020}, kSCD01RowTop, 915, kSCD01ParkTop);
    lblFUELTYPE = addRowCells(QStringLiteral("lblFUELTYPE"), 12465, kSCD01RowTop, 915, true);
    lblETYPE = addRowCells(QStringLiteral("lblETYPE"), 13365, kSCD01RowTop, 1830, false);
    lblUOM = addRowCells(QStringLiteral("lblUOM"), 15180, kSCD01RowTop, 855, true);
    txtFUELTYPE = addEditBox(QStringLiteral("txtFUELTYPE"), 12465, kSCD01ParkTop, 915, 2);
    txtFUELTYPE->setTextAlign(vbCenter);
    txtETYPE = addEditBox(QStringLiteral("txtETYPE"), 13365, kSCD01ParkTop, 1830, 16);
    txtUOM = addEditBox(QStringLiteral("txtUOM"), 15180, kSCD01ParkTop, 855, 3);
    txtUOM->setTextAlign(vbCenter);
    for (TextBox* box : {txtRATECODE, txtFUELTYPE, txtETYPE, txtUOM}) box->setVisible(false);

    lblDRCNAME = addLabel(QStringLiteral("lblDRCNAME"), {990, kSCD01ParkTop, 1740, 285});
    lblDRCNAME->setBorderStyle(1);
    setBackColor(lblDRCNAME, RGB(192, 255, 255));
    lblDRCNAME->setVisible(false);
    // The button sits inside the right end of the code box: 390 + 615 - 255 = 750, and with a
    // width of 240 it ends at 990, 15 short of the box's edge. Wider columns need both figures
    // changed.
    cmdRCSearch = addButton(QStringLiteral("cmdRCSearch"), {390 + 615 - 255, kSCD01ParkTop + 20, 240, 245},
                            QStringLiteral("="));
    cmdFTSearch = addButton(QStringLiteral("cmdFTSearch"), {12465 + 915 - 255, kSCD01ParkTop + 20, 240, 245},
                            QStringLiteral("="));
    for (CommandButton* b : {cmdRCSearch, cmdFTSearch}) {
        b->setToolTip(QStringLiteral("Click to Display Search Window"));
        b->setVisible(false);
        // Tab passes from the code to the next box without stopping on the search button.
        setTabStop(b, false);
    }

    bwErrorBox1 = addErrorBox(QStringLiteral("bwErrorBox1"), {210, 3750, 4170, 630});
    addNavigationStrip(16035, {915, 1200, 1485, 1785, 2715, 3000, 3285}, 240, 285, 930);
    CmdAdd = addButton(QStringLiteral("CmdAdd"), {210, 3870, 690, 360}, QStringLiteral("&Add"));
    CmdEdit = addButton(QStringLiteral("CmdEdit"), {945, 3870, 690, 360}, QStringLiteral("&Edit"));
    CmdDelete = addButton(QStringLiteral("CmdDelete"), {1665, 3870, 735, 360}, QStringLiteral("&Delete"));
    cmdByDates = addButton(QStringLiteral("cmdByDates"), {2430, 3870, 1935, 360},
                           QStringLiteral("Rates &By Starting Date"));
    cmdByDates->setToolTip(QStringLiteral("Edit Settings for Rate Code"));
    cmdUpdate = addButton(QStringLiteral("cmdUpdate"), {14760, 3870, 780, 360}, QStringLiteral("&Update"));
    CmdExit = addButton(QStringLiteral("CmdExit"), {15585, 3870, 780, 360}, QStringLiteral("E&xit"));

    setCommands(CmdAdd, CmdEdit, CmdDelete, nullptr, cmdUpdate, CmdExit, {cmdByDates});
    setBesideButton(cmdRCSearch);
    addEditRowControl(lblDRCNAME);
    addEditRowControl(cmdFTSearch);
    setFieldErrorBox(bwErrorBox1);
    // The fuel type's tag follows its code; the code's duplicate check reads the row's subcategory.
    entryBinding().computed(QStringLiteral("FTTAG"), RecordBinding::label(QStringLiteral("Fuel Type")),
                            {QStringLiteral("FUELTYPE")}, [this] { return Value::integer(intFTTAG); });
    // CheckRATECODE judges a duplicate within one subcategory, so its result rests on SCTAG
    // although no box shows that field.
    entryBinding().reads(QStringLiteral("SCTAG"), RecordBinding::label(QStringLiteral("Subcategory")));
    // The button acts in View mode alone; during an add or an edit the click does nothing, so no
    // dated sets are opened for a half-entered row.
    connect(cmdByDates, &QPushButton::clicked, this, [this] {
        if (editMode() == RecordMode::View) RatesByDates();
    });
    connect(cmdRCSearch, &QPushButton::clicked, this, [this] { LookupRATECODE(false); });
    connect(cmdFTSearch, &QPushButton::clicked, this, [this] { LookupFUELTYPE(false); });
    // textChanged also fires when code sets the text. bolPuttingBack stops the look-up's own
    // setText from starting a second search, and bolLookupOn holds searches off until the load has
    // finished.
    connect(txtRATECODE, &QLineEdit::textChanged, this, [this] {
        if (!bolPuttingBack && qvIsSearchRequest(txtRATECODE->text(), bolLookupOn)) LookupRATECODE(true);
    });
    connect(txtFUELTYPE, &QLineEdit::textChanged, this, [this] {
        if (!bolPuttingBack && qvIsSearchRequest(txtFUELTYPE->text(), bolLookupOn)) LookupFUELTYPE(true);
    });
}

void frmRGTSCD01::Form_Load()
{
    try {
        fillHeaderLines();
        // The list's columns in field-number order: the rate code, the ten rates, fuel type,
        // invoice code and unit; the description, which is not typed, last.
        addColumn(lblRATECODE, QStringLiteral("RATECODE"), txtRATECODE);
        // Columns are numbered from 1: the rate code is 1, the ten rates take 2 to 11, then fuel
        // type 12, invoice code 13, unit 14 and description 15. CellText and the field checks use
        // these numbers as literals, so a column added or moved here means changing them too.
        addRateListColumns(bwErrorBox1);
        addColumn(lblFUELTYPE, QStringLiteral("FUELTYPE"), txtFUELTYPE);
        addColumn(lblETYPE, QStringLiteral("ETYPE"), txtETYPE);
        addColumn(lblUOM, QStringLiteral("UOM"), txtUOM);
        addColumn(lblRCNAME, QStringLiteral("RATECODE"));
        addFieldCheck(txtRATECODE, [this] { CheckRATECODE(); });
        addFieldCheck(txtFUELTYPE, [this] { CheckFUELTYPE(); });
        addFieldCheck(txtETYPE, [this] { CheckETYPE(); });
        addFieldCheck(txtUOM, [this] { CheckUOM(); });
        // The code is remembered in upper case because CheckRATECODE compares it after
        // upper-casing the box; otherwise "a" against "A" would count as a new code and replace
        // the unit.
        onGotFocus(txtRATECODE, [this] {
            qvSelectAll(txtRATECODE);
            strFocusRATECODE = txtRATECODE->text().toUpper();
        });
        setTabOrder({txtRATECODE, rateBox(0), rateBox(1), rateBox(2), rateBox(3), rateBox(4), rateBox(5), rateBox(6),
                     rateBox(7), rateBox(8), rateBox(9), txtFUELTYPE, txtETYPE, txtUOM, cmdUpdate});
        applyMethod2Layout();

        // The look-up tables are opened ahead of the list because the description cells are filled
        // through CellText and GetRCNAME, which seek in rsRATECODES.
        rt::db::Database& rgt = openModuleDatabase();
        rsRATECODES = rgt.openRecordset(QStringLiteral("RATECODES"));
        rsRATECODES.setIndex(QStringLiteral("RATECODES"));
        rsFUELTYPES = rgt.openRecordset(QStringLiteral("FUELTYPES"));
        rsFUELTYPES.setIndex(QStringLiteral("FUELTYPES"));
        LoadListWindow(rgt, QStringLiteral("SCRATES"), QStringLiteral("SCRATES"));
        // Set last, so text put into the boxes during the load cannot open a search window; after
        // a failed load it stays false.
        bolLookupOn = true;
    } catch (const Error& e) {
        qvShowLoadError(*this, CmdExit, name(), QString::number(e.number), e.description);
    }
}

void frmRGTSCD01::Form_Unload(int& cancel)
{
    (void)cancel;
    // Both recordsets were opened from the module database, so they are let go before it is
    // closed.
    rsRATECODES = Recordset();
    rsFUELTYPES = Recordset();
    closeModuleDatabase();
}

// Pairs the wanted value with the field it is compared to: the list holds the rows whose SCTAG
// equals intSCTAG. The opener must therefore set intSCTAG before the window loads.
KeyList frmRGTSCD01::ListRange(Recordset& rs)
{
    return {{Value::integer(intSCTAG), rs[QStringLiteral("SCTAG")]}};
}

bool frmRGTSCD01::ListKey(int keyCode, int shift)
{
    // Space is dealt with here and does not reach the base class; on the end row RatesByDates just
    // gives the focus back.
    if (keyCode == vbKeySpace) {
        RatesByDates();
        return true;
    }
    return InGridWindow::ListKey(keyCode, shift);
}

// Gives the text of one cell. Invoice code and description get a leading space, like their
// headings, to stand clear of the border. Column 15 is bound to RATECODE but shows the name found
// for that code, so each such cell costs a seek and moves rsRATECODES.
QString frmRGTSCD01::CellText(int column, Recordset& rs)
{
    if (isRateColumn(column)) return rateCell(column, rs);
    if (column == 13) return QStringLiteral(" ") + qvNullCheck(rs[QStringLiteral("ETYPE")]).toString();
    if (column == 15) return QStringLiteral(" ") + GetRCNAME(qvNullCheck(rs[QStringLiteral("RATECODE")]).toString());
    return InGridWindow::CellText(column, rs);
}

// Seeks the code within the company and leaves rsRATECODES on the row found. A code no longer in
// the table gives fifteen question marks, so the row still lists and the gap is plain to see.
QString frmRGTSCD01::GetRCNAME(const QString& code)
{
    if (rt::equipment::seekEqual(rsRATECODES, QStringLiteral("RATECODES"), {Value::integer(intCONO), Value(code)})
            .isEmpty())
        return qvRepeatStr(QStringLiteral("?"), 15);
    return qvNullCheck(rsRATECODES[QStringLiteral("RCNAME")]).toString();
}

// The emptied strFocusRATECODE makes the first code entered count as changed, so CheckRATECODE
// brings in that code's unit. The fuel type tag stays 0 until CheckFUELTYPE finds one.
void frmRGTSCD01::showNewRow()
{
    lblDRCNAME->setCaption(qvRepeatStr(QStringLiteral(" "), 15));
    intFTTAG = 0;
    strFocusRATECODE.clear();
}

void frmRGTSCD01::showRow(Recordset& rs)
{
    txtRATECODE->setText(qvNullCheck(rs[QStringLiteral("RATECODE")]).toString());
    // Update judges the code again: an unchanged code keeps the row's own unit.
    strFocusRATECODE = txtRATECODE->text().toUpper();
    lblDRCNAME->setCaption(GetRCNAME(txtRATECODE->text()));
    fillRateBoxes(rs);
    txtETYPE->setText(qvNullCheck(rs[QStringLiteral("ETYPE")]).toString());
    txtFUELTYPE->setText(qvNullCheck(rs[QStringLiteral("FUELTYPE")]).toString());
    txtUOM->setText(qvNullCheck(rs[QStringLiteral("UOM")]).toString());
    // Starts the entry with the row's own tag, so the value computed for FTTAG matches the fuel
    // type shown even before CheckFUELTYPE runs.
    intFTTAG = std::int16_t(qvNullCheck(rs[QStringLiteral("FTTAG")]).toInteger());
}

void frmRGTSCD01::reloaded()
{
    RateWindow::reloaded();
    // the name of the code the box shows, typed or theirs
    lblDRCNAME->setCaption(GetRCNAME(txtRATECODE->text()));
}

// Judges the code in three steps: not blank, known to the company, new to the subcategory. The
// first that fails supplies the message; a pass also fills in the description and, where needed,
// the unit.
void frmRGTSCD01::CheckRATECODE()
{
    // Text that asks for a search is not a code yet, so it is neither passed nor refused here; the
    // look-up replaces it.
    if (bolLookupOn && qvIsSearchRequest(txtRATECODE->text(), true)) return;
    // Cleared first, so a refused code is not left beside the name of an earlier one.
    lblDRCNAME->setCaption(qvRepeatStr(QStringLiteral(" "), 15));
    QString message;
    if (qvIsBlank(txtRATECODE->text())) {
        message = QStringLiteral("Blank Rate Code Detected.");
    } else {
        const QString code = txtRATECODE->text().toUpper();
        txtRATECODE->setText(code);
        const QString found =
            rt::equipment::seekEqual(rsRATECODES, QStringLiteral("RATECODES"), {Value::integer(intCONO), Value(code)});
        if (qvIsBlank(found)) {
            message = rateCodeGone(code);
        } else {
            // The code's unit comes in when the code changed or the unit is blank. With code A and
            // a unit typed over as "DAY", leaving A alone keeps "DAY"; changing to B replaces it
            // with B's unit. The seek above has just put rsRATECODES on the code's row.
            if (code != strFocusRATECODE || qvIsBlank(txtUOM->text()))
                txtUOM->setText(qvNullCheck(rsRATECODES[QStringLiteral("UOM")]).toString());
            // Recorded even if the code then proves a duplicate, so the next check of the same
            // code does not overwrite a unit typed in the meantime.
            strFocusRATECODE = code;
            Recordset& rs = listRecordset();
            if (!isDuplicate(QStringLiteral("SCRATES"), {{Value::integer(intSCTAG), rs[QStringLiteral("SCTAG")]},
                                                         {Value(code), rs[QStringLiteral("RATECODE")]}})) {
                lblDRCNAME->setCaption(GetRCNAME(code));
                fieldPassed(txtRATECODE, 1);
                return;
            }
            message = kDuplicateCode;
            // The message box appears for an add as the code is left. The full check on Update
            // sets bolRechecking, and then, as in an edit, the error box alone tells the user.
            if (editMode() == RecordMode::Add && !bolRechecking)
                MsgBox(message, vbCritical, QStringLiteral("Duplicate Rate Code"));
        }
    }
    fieldError(txtRATECODE, 1, message);
}

// The index lets two rows of a subcategory share a code: the check holds again inside the save;
// and the rate code and the fuel type the checks found hold when the row lands (another user may
// have deleted them since).
std::optional<rt::core::Refusal> frmRGTSCD01::holdsInside(Recordset& rs, RecordMode action)
{
    (void)rs;
    const Value code(txtRATECODE->text().toUpper());
    // The keys are compared with the fields of the probe recordset that duplicateInside hands in,
    // not with those of the list's recordset.
    auto refusal = duplicateInside(
        action, txtRATECODE, QStringLiteral("SCRATES"), [&](Recordset& probe) {
            return KeyList{KeyPair(Value::integer(intSCTAG), probe[QStringLiteral("SCTAG")]),
                           KeyPair(code, probe[QStringLiteral("RATECODE")])};
        },
        kDuplicateCode);
    // A delete needs no valid rate code or fuel type, so the look-ups below are skipped for it.
    if (refusal || action == RecordMode::Delete) return refusal;
    // An add has both codes judged; an edit just those the user typed. Changing nothing but the
    // hourly rate of a row whose fuel type has since been deleted is thus not refused here.
    auto judged = [&](TextBox* box) { return action == RecordMode::Add || entryBinding().typed(box); };
    auto gone = [](Recordset& table, const char* index, const QList<Value>& keys) {
        return qvIsBlank(rt::equipment::seekEqual(table, QString::fromLatin1(index), keys));
    };
    auto refused = [](TextBox* box, const QString& message) {
        return rt::core::fieldRefusal(message, box);
    };
    if (judged(txtRATECODE) && gone(rsRATECODES, "RATECODES", {Value::integer(intCONO), code}))
        return refused(txtRATECODE, rateCodeGone(code.toString()));
    // The fuel type is sought by the tag that will be stored, not by its code, so a different row
    // that now carries the same code does not satisfy the test. This table is sought on two
    // indexes, which is why each seek names its own.
    if (judged(txtFUELTYPE) && gone(rsFUELTYPES, "FTTAG", {Value::integer(intFTTAG)}))
        return refused(txtFUELTYPE, fuelTypeGone(txtFUELTYPE->text()));
    return std::nullopt;
}

QString frmRGTSCD01::rateCodeGone(const QString& code)
{
    return QStringLiteral("Invalid Rate Code Detected.\r\nCannot Find Rate Code: ") + code;
}

QString frmRGTSCD01::fuelTypeGone(const QString& code)
{
    return QStringLiteral("Invalid Fuel Type Detected.\r\nCannot Find Fuel Type: ") + code;
}

// Finds the fuel type for the company and job. intFTTAG changes just when a row is found, and it
// is this tag, not the code alone, that links the rate to the fuel type.
void frmRGTSCD01::CheckFUELTYPE()
{
    QString message;
    if (qvIsBlank(txtFUELTYPE->text())) {
        message = QStringLiteral("Blank Fuel Type Detected.");
    } else {
        // Pads before cutting, so the result is two characters whatever was typed: "d" becomes "d
        // ", then "d ", then "D ".
        const QString code = (txtFUELTYPE->text() + QStringLiteral("  ")).left(2).toUpper();
        txtFUELTYPE->setText(code);
        // Fuel Types keeps a code as typed ("D"), this box pads it to two ("D "): the look-up
        // compares as the index orders codes.
        const QString found = rt::equipment::seekEqual(rsFUELTYPES, QStringLiteral("FUELTYPES"),
                                                       {Value::integer(intCONO), Value(strJOBNO), Value(code)});
        if (qvIsNotBlank(found)) {
            intFTTAG = std::int16_t(qvNullCheck(rsFUELTYPES[QStringLiteral("FTTAG")]).toInteger());
            fieldPassed(txtFUELTYPE, 12);
            return;
        }
        message = fuelTypeGone(code);
    }
    fieldError(txtFUELTYPE, 12, message);
}

// No look-up and no refusal: any text is taken, upper-cased and filled to 16 characters. "ab"
// becomes "AB" and fourteen spaces, and an empty box becomes sixteen spaces.
void frmRGTSCD01::CheckETYPE()
{
    txtETYPE->setText((txtETYPE->text().toUpper() + qvRepeatStr(QStringLiteral(" "), 16)).left(16));
}

void frmRGTSCD01::CheckUOM() { txtUOM->setText(txtUOM->text().toUpper()); }

// Runs the search window and puts the chosen code into the box. `typed` tells that the search was
// asked for by text in the box and not by the button.
void frmRGTSCD01::LookupRATECODE(bool typed)
{
    bolPuttingBack = true;
    // The request text must go before `keep` is taken; otherwise leaving the search without a
    // choice would put the request back into the box.
    if (typed) txtRATECODE->setText(QStringLiteral(" "));
    const QString keep = txtRATECODE->text();
    const QString found = cvlRGTRATECODESSearch(strDATAPATH, intCONO);
    // The search returns a bookmark, which is applied to this window's own recordset. If nothing
    // was chosen or the row cannot be reached, the box gets its kept text back.
    if (qvIsNotBlank(found) && qvGoToBookmark(rsRATECODES, found))
        txtRATECODE->setText(qvNullCheck(rsRATECODES[QStringLiteral("RATECODE")]).toString());
    else
        txtRATECODE->setText(keep);
    bolPuttingBack = false;
    txtRATECODE->setFocus();
}

// Works as LookupRATECODE does, but searches within the job as well as the company. The
// placeholder is two spaces, the width CheckFUELTYPE gives a code.
void frmRGTSCD01::LookupFUELTYPE(bool typed)
{
    bolPuttingBack = true;
    if (typed) txtFUELTYPE->setText(QStringLiteral("  "));
    const QString keep = txtFUELTYPE->text();
    const QString found = cvlRGTFUELTYPESSearch(strDATAPATH, intCONO, strJOBNO);
    if (qvIsNotBlank(found) && qvGoToBookmark(rsFUELTYPES, found))
        txtFUELTYPE->setText(qvNullCheck(rsFUELTYPES[QStringLiteral("FUELTYPE")]).toString());
    else
        txtFUELTYPE->setText(keep);
    bolPuttingBack = false;
    txtFUELTYPE->setFocus();
}

// The flag spans the base class's full check, so that CheckRATECODE does not raise its message box
// a second time for a duplicate the user was already told of.
void frmRGTSCD01::checkFields()
{
    bolRechecking = true;
    InGridWindow::checkFields();
    bolRechecking = false;
}

// Draws the new row's tag ahead of the write and keeps it for writeRow; returning false gives up
// the add.
bool frmRGTSCD01::prepareAdd()
{
    // The tag links the row to its dated sets: a row must not be stored without one of its own.
    const std::int32_t tag = qvGetNewTag(strDATAPATH, QStringLiteral("SCDTAG"), QStringLiteral("CVLRGT"),
                                         QStringLiteral("RGTTAGS"), 0);
    // The tag must fit a positive 16-bit field: 32767 is accepted, while 32768 would turn negative
    // in the cast below.
    if (tag <= 0 || tag > 32767) {
        MsgBox(QStringLiteral("No New Rate Tag Could be Assigned.\r\nThe Rate was not Added."), vbCritical,
               QStringLiteral("Cannot Update"));
        return false;
    }
    intNewSCDTAG = std::int16_t(tag);
    return true;
}

void frmRGTSCD01::writeRow(Recordset& rs, bool adding)
{
    // An edit leaves SCDTAG alone; a new value would cut the row off from its dated sets, which
    // are found by this tag.
    if (adding) rs[QStringLiteral("SCDTAG")].setValue(Value::integer(intNewSCDTAG));
    // of the subcategory its code was checked in
    rs[QStringLiteral("SCTAG")].setValue(Value::integer(intSCTAG));
    InGridWindow::writeRow(rs, adding);
}

// Takes the code from the stored row and not from the edit box, so the name fits the entry as it
// stands in the table.
QString frmRGTSCD01::EntryName(Recordset& rs)
{
    return QStringLiteral("Rate code ") + qvNullCheck(rs[QStringLiteral("RATECODE")]).toString().trimmed() +
           QStringLiteral(" of subcategory ") + strSUBCAT.trimmed();
}

QString frmRGTSCD01::deleteQuestion(Recordset& rs)
{
    const QString code = qvNullCheck(rs[QStringLiteral("RATECODE")]).toString();
    return QStringLiteral("OK to Delete this Rate:\r\n") + code + QStringLiteral(" ") + GetRCNAME(code);
}

// Copies everything the new window needs into its public members before showing it, since its
// Form_Load reads them.
void frmRGTSCD01::RatesByDates()
{
    // A blank bookmark means the bar is on the end row, which has no rates to open.
    if (qvIsBlank(currentBookmark())) {
        focusHolder();
        return;
    }
    auto* w = new frmRGTSCD02();
    w->strDATAPATH = strDATAPATH;
    w->strUSERPATH = strUSERPATH;
    w->strUSERNAME = strUSERNAME;
    w->strMODULEID = strMODULEID;
    w->bolRGTUSEMETHOD2 = bolRGTUSEMETHOD2;
    w->lngDBTAG = lngDBTAG;
    w->strCATCODE = strCATCODE;
    w->strCATNAME = strCATNAME;
    w->strSUBCAT = lblSUBCAT->caption();
    w->strSCNAME = lblSCNAME->caption();
    Recordset& rs = listRecordset();
    // The list's recordset may stand on another row, so it is moved to the one under the bar
    // before its fields are read.
    rs.setBookmark(currentBookmark());
    w->intSCDTAG = std::int16_t(qvNullCheck(rs[QStringLiteral("SCDTAG")]).toInteger());
    w->strRATECODE = qvNullCheck(rs[QStringLiteral("RATECODE")]).toString();
    // These pointers must keep the order of kRateFields, because the loop pairs them by position;
    // two swapped entries would put one rate into another's member.
    std::array<float*, kRates> rates = {&w->sngIHWORKING, &w->sngMARKUP, &w->sngHOURLY, &w->sngRATE12D,
                                        &w->sngRATE12W, &w->sngRATE12M, &w->sngRATE24D, &w->sngRATE24W,
                                        &w->sngRATE24M, &w->sngSTANDBY};
    for (int r = 0; r < kRates; ++r) *rates[size_t(r)] = float(qvNullCheck(rs[kRateFields[size_t(r)]]).toDouble());
    w->setRateDescription(lblRCNAME[currentRow()]->caption());
    w->showChild(false);
    // Half the spare room goes on each side: in a main window 20000 wide, a window 14800 wide
    // starts at 2600. If the main window is the smaller one, the result is negative.
    rt::ui::move(w, (lngMAINWidth - rt::ui::width(w)) / 2, (lngMAINHeight - rt::ui::height(w)) / 2);
}
