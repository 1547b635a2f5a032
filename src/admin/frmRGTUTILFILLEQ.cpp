/*
 * Brings equipment items from an .xlsx workbook into the master list in two stages. The first
 * walks the chosen rows, turns each into an Item, resolves its codes to tags (asking before a
 * category or subcategory is added), draws an equipment tag and stages the result in RGTEQUIPTEMP
 * of the user's database, where the list shows it. The second copies the staged rows into
 * EQUIPMENT in one write, beside the existing items or in their place, after checking the tags
 * again. Form_Load opens both databases and sets bolLoaded; the field checks must leave bolValid
 * true, with intBROW and intEROW set, before a run starts. The run lets events through, so
 * bolRunning keeps the other handlers out of its way and turns Cancel into a request to stop.
 */
#include "admin/frmRGTUTILFILLEQ.h"

#include "admin/utilitylog.h"
#include "core/frmqvSelectFile.h"
#include "core/typednumber.h"
#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "core/qvkeys.h"
#include "core/refusal.h"
#include "core/utilitywrite.h"
#include "equipment/equipment.h"
#include "jobsite/sitesettings.h"
#include "platform/ui/keys.h"
#include "platform/ui/seams.h"
#include "platform/workbook/workbook.h"
#include "kinds/looks.h"
#include "platform/db/characters.h"

#include <cmath>

using namespace rt::ui;
using rt::db::Error;
using rt::db::Recordset;
using rt::db::Value;
using rt::kinds::kHeading;

namespace {

// The row count and the height fix how far down the list reaches: the eighth row starts at 1935 +
// 7 * 255 = 3720 and ends at 3975, above the description label at 4080. More or taller rows need
// the controls below moved down.
constexpr int kFILLEQRows = 8;
constexpr int kRowTop = 1935;
constexpr int kFILLEQRowHeight = 255;
constexpr int kListLeft = 120;

// The errors the staging run raises itself, by the numbers the spreadsheet automation gave them.
constexpr int kOverflow = 6;
constexpr int kTypeMismatch = 13;
constexpr int kCannotOpenWorkbook = 432;

const QString kCannotUpload = QStringLiteral("Cannot Upload");

// One list column: `heading` and `array` are names of controls, `caption` is the text shown above
// the column, and `field` is the staging column behind the cells. The position in kColumns matters
// too, because CellText picks out two columns by number.
struct ListColumn {
    const char* heading;
    const char* caption;
    const char* array;
    const char* field;
    int width;
};

// The thirteen columns of the list, left to right.
const ListColumn kColumns[] = {
    {"lblEQTAG", "Tag #", "lblTAG", "EQTAG", 720},
    {"lblEQNO", "Equip. #", "lblEQNOS", "EQNO", 1080},
    {"lblMAKE", "Make", "lblMAKES", "MAKE", 1200},
    {"lblMODEL", "Model", "lblMODELS", "MODEL", 1200},
    {"lblTYPE", "Type", "lblTYPES", "Type", 1080},
    {"lblYEAR", "Year", "lblYEARS", "Year", 540},
    {"lblSERIALNO", "Serial No", "lblSERIALNOS", "SERIALNO", 1440},
    {"lblCONO", "Co.", "lblCONOS", "CONO", 420},
    {"lblJOBNO", "Job #", "lblJOBNOS", "JOBNO", 900},
    {"lblCATCODE", "Category", "lblCATCODES", "CATCODE", 840},
    {"lblSUBCAT", "Subcat", "lblSUBCATS", "SUBCAT", 780},
    {"lblRATECODE", "RateCode", "lblRATECODES", "RATECODE", 780},
    {"lblFUELTYPE", "Fuel Type", "lblFUELTYPES", "FUELTYPE", 720},
};

QString textFILLEQ(Recordset& rs, const char* field)
{
    return qvNullCheck(rs[QString::fromLatin1(field)]).toString();
}

// The number of a row box, rounded half to even; nothing for what is no number ("2x").
std::optional<double> rowNumber(const QString& typed)
{
    const auto v = typedNumber(typed, rt::db::FieldType::Double);
    if (!v) return std::nullopt;
    // In the default rounding mode a tie goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    // A typed 0.5 gives 0, which the row checks then report as a zero row.
    return std::nearbyint(*v);
}

// The company cell as a 16-bit whole number: empty gives 0, a fraction rounds half to even; a
// text that is no number, or a number beyond the range, fails as the conversion did.
std::int16_t companyNumber(const Value& cell)
{
    double number = 0;
    if (cell.isNull()) return 0;
    if (cell.isText()) {
        bool ok = false;
        number = cell.toString().trimmed().toDouble(&ok);
        if (!ok) throw Error(kTypeMismatch, QStringLiteral("Type mismatch"));
    } else if (cell.isNumeric()) {
        number = cell.toDouble();
    } else {
        throw Error(kTypeMismatch, QStringLiteral("Type mismatch"));
    }
    number = std::nearbyint(number);
    // The range is judged after rounding: 32767.4 has become 32767 and passes, 32767.5 has become
    // 32768 and overflows. The test is written as a negated "inside" so that NaN, which compares
    // false with everything, is refused too and never reaches the cast.
    if (!(number >= -32768 && number <= 32767)) throw Error(kOverflow, QStringLiteral("Overflow"));
    return std::int16_t(number);
}

// Looks for a row by its full key, given in the column order of `index`. On success the recordset
// stands on the row found, and callers read their tag from it at once. The chosen index stays set
// on the shared recordset, so each use names its own again.
bool exactSeek(Recordset& rs, const QString& index, const QList<Value>& keys)
{
    rs.setIndex(index);
    rs.seek(QStringLiteral("="), keys);
    return !rs.noMatch();
}

}   // namespace

// One spreadsheet row on its way to the staging table. ReadItem fills the texts and the company,
// then CategoryTag, SubcategoryTag and FuelTypeTag fill the three tags in that order. The read
// texts are kept beside the staged ones because the staged ones are cut to a length.
struct frmRGTUTILFILLEQ::Item {
    // As read from the cells (the list shows these during the run).
    QString readEQNO, readMAKE, readMODEL, readTYPE, readYEAR, readSERIALNO, readJOBNO;
    // As staged.
    QString EQNO, RNAME, MAKE, MODEL, TYPE, YEAR, SERIALNO, JOBNO, CATCODE, SUBCAT, RATECODE, FUELTYPE;
    std::int16_t CONO = 0;
    // 0 means the item refers to nothing: its code was blank, or its fuel type was not found and
    // the user went on without it. CategoryGone and ReferenceGone skip a tag of 0 instead of
    // looking for it.
    std::int32_t CATTAG = 0, SCTAG = 0, FTTAG = 0;
};

// Rebuilds from a staged row just what ReferenceGone needs: the company and job, the three codes
// and their tags. The other members stay empty, so the result is of no use for writing an item.
frmRGTUTILFILLEQ::Item frmRGTUTILFILLEQ::StagedItem(Recordset& staged)
{
    Item item;
    item.CONO = std::int16_t(qvNullCheck(staged[QStringLiteral("CONO")]).toInteger());
    for (auto [field, text] : {std::pair{"JOBNO", &item.JOBNO}, std::pair{"CATCODE", &item.CATCODE},
                               std::pair{"SUBCAT", &item.SUBCAT}, std::pair{"FUELTYPE", &item.FUELTYPE}})
        *text = textFILLEQ(staged, field);
    item.CATTAG = qvNullCheck(staged[QStringLiteral("CATTAG")]).toLong();
    item.SCTAG = qvNullCheck(staged[QStringLiteral("SCTAG")]).toLong();
    item.FTTAG = qvNullCheck(staged[QStringLiteral("FTTAG")]).toLong();
    return item;
}

// Builds the controls and connects them; no database is touched until Form_Load. Focus events that
// arrive before then do nothing, because EnterField and CheckAllFields first test bolLoaded.
frmRGTUTILFILLEQ::frmRGTUTILFILLEQ(QWidget* parent) : ListWindow(QStringLiteral("frmRGTUTILFILLEQ"), parent)
{
    setCaption(QStringLiteral("Fill Equipment List From a Spreadsheet"));
    setClientSize(12360, 5040);
    addLabel(QStringLiteral("lblHSSNAME"), {120, 165, 1260, 255}, QStringLiteral("Spreadsheet:"));
    txtSSNAME = addTextBox(QStringLiteral("txtSSNAME"), {1440, 135, 7200, 315}, 200);
    cmdSSSearch = addButton(QStringLiteral("cmdSSSearch"), {8700, 135, 315, 315}, QStringLiteral("="));
    addLabel(QStringLiteral("lblHBROW"), {120, 585, 1260, 255}, QStringLiteral("Starting Row:"));
    txtBROW = addTextBox(QStringLiteral("txtBROW"), {1440, 555, 900, 315}, 10);
    addLabel(QStringLiteral("lblHEROW"), {2520, 585, 1140, 255}, QStringLiteral("Ending Row:"));
    txtEROW = addTextBox(QStringLiteral("txtEROW"), {3720, 555, 900, 315}, 10);
    cmdUpload = addButton(QStringLiteral("cmdUpload"), {5000, 525, 1200, 375}, QStringLiteral("&Upload"));
    addLabel(QStringLiteral("lblHCOMMENTS"), {120, 1005, 1260, 255}, QStringLiteral("Comments:"));
    lblCOMMENTS = addLabel(QStringLiteral("lblCOMMENTS"), {1440, 1005, 10380, 255});
    addLabel(QStringLiteral("lblUploaded"), {kListLeft, 1380, 3000, 255}, QStringLiteral("Uploaded Items "));

    // Each column starts where the one before it ends: Tag # at 120, Equip. # at 120 + 720 = 840,
    // Make at 840 + 1080 = 1920. After the last column `left` is 11820, and the navigation strip
    // is placed 60 further on.
    int left = kListLeft;
    for (const ListColumn& c : kColumns) {
        Label* heading = addLabel(QString::fromLatin1(c.heading),
                                  {left, kRowTop - kFILLEQRowHeight - 15, c.width, kFILLEQRowHeight},
                                  QString::fromLatin1(c.caption));
        setBackColor(heading, kHeading);
        // Copies for this column, captured by value below, since `left` moves on at the end of
        // each turn.
        const int x = left;
        const int width = c.width;
        auto cells = addArray<Label>(QString::fromLatin1(c.array), kFILLEQRows, [x, width](int r) {
            return Tw{x, kRowTop + kFILLEQRowHeight * r, width, kFILLEQRowHeight};
        });
        for (Label* l : cells) setBackColor(l, kWhite);
        addColumn(cells, QString::fromLatin1(c.field));
        left += c.width;
    }
    setMarkers(QStringLiteral(" End of List."), QStringLiteral(" List is Empty."), 3);
    setRowColours(kYellow, kWhite);
    addNavigationStrip(
        left + 60, {kRowTop, kRowTop + 300, kRowTop + 600, kRowTop + 900, kRowTop + 900, kRowTop + 1200, kRowTop + 1500},
        240, 285, 0);

    addLabel(QStringLiteral("lblHRNAME"), {120, 4080, 1260, 255}, QStringLiteral("Description:"));
    lblRNAME = addLabel(QStringLiteral("lblRNAME"), {1440, 4080, 10380, 255});
    cmdAdd = addButton(QStringLiteral("cmdAdd"), {120, 4500, 3600, 375},
                       QStringLiteral("&Add Above Items to Equipment List"));
    cmdReplace = addButton(QStringLiteral("cmdReplace"), {3840, 4500, 3600, 375},
                           QStringLiteral("&Replace Equipment List with Above Items"));
    cmdCancel = addButton(QStringLiteral("cmdCancel"), {10620, 4500, 1200, 375}, QStringLiteral("&Cancel"));
    setCommands(nullptr, nullptr, nullptr, nullptr, nullptr, cmdCancel);
    setTabOrder({txtSSNAME, txtBROW, txtEROW, cmdUpload});

    // These numbers are the codes that CheckField switches on and that intCurField holds for the
    // box being edited. In intCurField, 0 means that no box is waiting for its check.
    const std::pair<int, TextBox*> boxes[] = {{1, txtSSNAME}, {2, txtBROW}, {3, txtEROW}};
    for (const auto& [field, box] : boxes) {
        onKeyPress(box, [](int& keyAscii) { keyAscii = qvFilterKey(keyAscii, false, false); });
        onGotFocus(box, [this, field = field, box = box] { EnterField(field, box); });
    }
    // Only what the user types asks for the chooser: a chosen name put into the box does not. A
    // "/" begins a path here, so only "?" asks.
    connect(txtSSNAME, &QLineEdit::textEdited, this, [this](const QString& typed) {
        // The whole text is compared, so the chooser opens when "?" is all the box holds; a "?"
        // inside a longer name is plain text.
        if (bolSearchEnabled && typed == QLatin1String("?")) SelectSpreadsheet();
    });
    connect(cmdSSSearch, &QPushButton::clicked, this, &frmRGTUTILFILLEQ::SelectSpreadsheet);
    onGotFocus(cmdUpload, [this] { CheckAllFields(); });
    connect(cmdUpload, &QPushButton::clicked, this, &frmRGTUTILFILLEQ::cmdUpload_Click);
    connect(cmdAdd, &QPushButton::clicked, this, &frmRGTUTILFILLEQ::cmdAdd_Click);
    connect(cmdReplace, &QPushButton::clicked, this, &frmRGTUTILFILLEQ::cmdReplace_Click);
}

// ---- load and unload ----------------------------------------------------------------------------

void frmRGTUTILFILLEQ::Form_Load()
{
    setKeyPreview(true);
    // Cleared before anything can fail. If an open below throws, bolLoaded stays false: entering a
    // box checks nothing, Upload returns at once, and Form_Unload does not close the workspaces.
    bolLoaded = bolSearchEnabled = bolRunning = false;
    try {
        wksCVLRGT = rt::db::Workspace::create(QStringLiteral("wksCVLRGT"));
        dbCVLRGT = wksCVLRGT.openDatabase(strDATAPATH + QStringLiteral("\\CVLRGT.mdb"));
        rsEQUIPMENT = dbCVLRGT.openRecordset(QStringLiteral("EQUIPMENT"));
        rsCATCODES = dbCVLRGT.openRecordset(QStringLiteral("CATCODES"));
        rsSUBCATS = dbCVLRGT.openRecordset(QStringLiteral("SUBCATS"));
        rsFUELTYPES = dbCVLRGT.openRecordset(QStringLiteral("FUELTYPES"));
        wksUSER = rt::db::Workspace::create(QStringLiteral("wksUSER"));
        dbUSER = wksUSER.openDatabase(strUSERPATH + QStringLiteral("\\CVLUSER.mdb"));
        // Read in the order the run added the rows; the rows stay empty until a run.
        LoadListWindow(dbUSER, QStringLiteral("RGTEQUIPTEMP"), QString());
        BeginLog();
        // The job numbers of the workbook are looked up and staged in the job site's form.
        strJOBNOTYPE = cvlGetJOBNOTYPE(strDATAPATH);
        intJOBNOSIZE = cvlGetJOBNOSIZE(strDATAPATH);
    } catch (const Error& e) {
        qvShowLoadError(*this, cmdCancel, name(), QString::number(e.number), e.description);
        return;
    }
    // The box starts out filled with blanks, so its text is not empty in the strict sense.
    // cmdUpload_Click trims it before the workbook is opened.
    txtSSNAME->setText(QString(200, QLatin1Char(' ')));
    // Adding and replacing make sense only with staged rows, so both buttons stay hidden until
    // ShowStagedState.
    cmdAdd->setVisible(false);
    cmdReplace->setVisible(false);
    lblCOMMENTS->setCaption(QStringLiteral("Select Upload Template and Spreadsheet Above"));
    lblRNAME->setCaption(QStringLiteral(" "));
    // The spreadsheet name counts as the box being edited, so moving from it to a row box checks
    // the name first.
    intCurField = 1;
    // Set after the controls have their starting values; until then EnterField ignores any change
    // of focus.
    bolLoaded = true;
    bolSearchEnabled = true;
}

void frmRGTUTILFILLEQ::Form_QueryUnload(int& cancel, int unloadMode)
{
    (void)unloadMode;
    // A run handles events between rows, so a request to close can arrive in the middle of it.
    // Unloading then would close the workspaces that the run is still reading and writing.
    RefuseCloseWhileRunning(bolRunning, cancel);
}

void frmRGTUTILFILLEQ::Form_Unload(int& cancel)
{
    (void)cancel;
    // The list reads from dbUSER, so it is closed before the workspace that database belongs to.
    // It is closed after a failed load too, whereas the workspaces are closed only when the load
    // was completed.
    closeList();
    if (!bolLoaded) return;
    wksCVLRGT.close();
    wksUSER.close();
    bolLoaded = false;
}

// ---- keys and the list -------------------------------------------------------------------------

void frmRGTUTILFILLEQ::Form_KeyDown(int& keyCode, int shift)
{
    switch (keyCode) {
    case vbKeyDown:
    case vbKeyRight:
    case vbKeyUp:
    case vbKeyLeft:
    case vbKeyPageDown:
    case vbKeyPageUp:
    case vbKeyHome:
    case vbKeyEnd:
        // The navigation keys are the ones passed on to the list, which means that they move the
        // list even while one of the boxes has the focus.
        ListWindow::Form_KeyDown(keyCode, shift);
        break;
    case vbKeyX:
        // Typed into the spreadsheet box, an X is part of the path (every workbook name ends in
        // ".xlsx"); elsewhere it is the window's Cancel.
        if (activeControl() == txtSSNAME) break;
        // Reached with the focus in the row boxes as well, where an X could not be part of a
        // number. During a run the call below stops the run instead of closing the window.
        keyCode = 0;
        cmdCancel_Click();
        break;
    default:
        // Every other key reaches the box it was typed in.
        break;
    }
}

// Leaving the list takes the same path as the Cancel button, so in the middle of a run it stops
// the run and keeps the window.
void frmRGTUTILFILLEQ::ExitList()
{
    cmdCancel_Click();
}

// Refuses each record action whatever its mode: staged rows come from a run and are not edited in
// the list.
bool frmRGTUTILFILLEQ::mayBegin(RecordMode action)
{
    (void)action;
    return false;
}

QString frmRGTUTILFILLEQ::CellText(int column, Recordset& rs)
{
    // Columns count from 1 in the order of kColumns, so 1 is EQTAG and 8 is CONO. If a column is
    // moved or inserted there, these two numbers must follow. Both fields are numbers that get
    // their own text form here; the remaining columns use the base class's text.
    if (column == 1) return qvPadLong(qvNullCheck(rs[QStringLiteral("EQTAG")]).toLong(), 6);
    if (column == 8) return QString::number(qvNullCheck(rs[QStringLiteral("CONO")]).toLong());
    return ListWindow::CellText(column, rs);
}

void frmRGTUTILFILLEQ::RowPainted(int row, bool onBar)
{
    // The description belongs to the current row alone. Without this test, painting the other rows
    // would overwrite the label with whichever was painted last.
    if (!onBar || row != currentRow()) return;
    QString description = QStringLiteral(" ");
    if (qvIsNotBlank(currentBookmark())) {
        try {
            // RNAME is not among the list's columns, so the row is fetched again through its
            // bookmark, in a recordset of its own that leaves the list's position alone.
            Recordset rs = dbUSER.openRecordset(QStringLiteral("RGTEQUIPTEMP"));
            rs.setBookmark(currentBookmark());
            description += textFILLEQ(rs, "RNAME");
        } catch (const Error&) {
            // A row gone meanwhile shows no description.
        }
    }
    lblRNAME->setCaption(description);
}

// ---- the field checks --------------------------------------------------------------------------

bool frmRGTUTILFILLEQ::CheckSSNAME()
{
    // Each check starts by setting bolValid to true and clears it on failure, so a passing check
    // wipes out an earlier failure. Callers that run several must stop at the first failure or
    // combine the results themselves.
    bolValid = true;
    if (qvIsBlank(txtSSNAME->text())) {
        MsgBox(QStringLiteral("Blank Speadsheet Name Detected."), vbOKOnly | vbCritical, kCannotUpload);
        bolValid = false;
        txtSSNAME->setFocus();
    }
    return bolValid;
}

bool frmRGTUTILFILLEQ::CheckBROW()
{
    bolValid = true;
    // The value is rounded before it is judged: "0.4" counts as zero, "-3" is out of range, and
    // "32767.5" becomes 32768 and is refused. The 0 substituted for a text that is no number is
    // not reported as zero, because that case is tested first.
    const auto typed = rowNumber(txtBROW->text());
    const double row = typed.value_or(0);
    QString message;
    if (!typed)
        message = invalidNumberMessage(txtBROW->text());
    else if (row == 0)
        message = QStringLiteral("Zero Beginning Row Number Detected.");
    else if (!(row >= 1 && row <= 32767))
        message = QStringLiteral("Beginning Row Number Must be from 1 to 32767.");
    if (!message.isEmpty()) {
        MsgBox(message, vbOKOnly | vbCritical, kCannotUpload);
        bolValid = false;
        txtBROW->setFocus();
        return false;
    }
    // Stored only after the range test, so the value fits in 16 bits. After a failed check intBROW
    // keeps the last good row.
    intBROW = std::int16_t(row);
    return true;
}

// Compares with the intBROW that the last successful CheckBROW stored, not with the text now in
// the other box. CheckAllFields therefore checks the beginning row first.
bool frmRGTUTILFILLEQ::CheckEROW()
{
    bolValid = true;
    const auto typed = rowNumber(txtEROW->text());
    const double row = typed.value_or(0);
    QString message;
    if (!typed)
        message = invalidNumberMessage(txtEROW->text());
    else if (row == 0)
        message = QStringLiteral("Zero Ending Row Number Detected.");
    else if (!(row >= 1 && row <= 32767))
        message = QStringLiteral("Ending Row Number Must be from 1 to 32767.");
    if (!message.isEmpty()) {
        MsgBox(message, vbOKOnly | vbCritical, kCannotUpload);
        bolValid = false;
        txtEROW->setFocus();
        return false;
    }
    intEROW = std::int16_t(row);
    // Equal numbers are accepted: 5 to 5 uploads one row.
    if (intEROW < intBROW) {
        // The focus goes on where it was going.
        MsgBox(QStringLiteral("Ending Row Number is Less Than Beginning Row Number."), vbOKOnly | vbCritical,
               kCannotUpload);
        bolValid = false;
        return false;
    }
    return true;
}

bool frmRGTUTILFILLEQ::CheckField(int field)
{
    switch (field) {
    case 1:
        return CheckSSNAME();
    case 2:
        return CheckBROW();
    case 3:
        return CheckEROW();
    // Covers 0, the state after all checks have passed, when no box is left to check.
    default:
        return true;
    }
}

// Runs as a box gets the focus and checks the box being left, not the one entered. If that check
// fails, intCurField still names the old box, and the new one does not become current.
void frmRGTUTILFILLEQ::EnterField(int field, TextBox* box)
{
    if (!bolLoaded || bolRunning) return;
    // A failing check usually puts the focus back on its own box, which calls this method again
    // from inside CheckField. For example, with box 2 current and box 3 entered, a bad beginning
    // row refocuses box 2; there `field` equals intCurField, so no second check and no second
    // message follow.
    if (intCurField != 0 && intCurField != field) {
        // A check failed as Upload took the focus keeps the run refused until Upload checks again.
        const bool valid = bolValid;
        const bool passed = CheckField(intCurField);
        bolValid = valid && passed;
        if (!passed) return;
    }
    intCurField = field;
    qvSelectAll(box);
}

void frmRGTUTILFILLEQ::CheckAllFields()
{
    if (!bolLoaded || bolRunning) return;
    // Starts from a clean state and stops at the first failure, so the user gets one message at a
    // time and the focus stays on the box it concerns.
    bolValid = true;
    if (bolValid) CheckSSNAME();
    if (bolValid) CheckBROW();
    if (bolValid) CheckEROW();
    // With nothing waiting, the next box entered does not repeat a check that has just passed.
    if (bolValid) intCurField = 0;
}

void frmRGTUTILFILLEQ::SelectSpreadsheet()
{
    frmqvSelectFile chooser;
    chooser.strSelectedFileName = txtSSNAME->text();
    // The workbooks read here are .xlsx.
    chooser.strFileType = QStringLiteral("xlsx");
    chooser.showModal();
    // A blank answer leaves the name already in the box untouched.
    if (qvIsNotBlank(chooser.strSelectedFileName)) txtSSNAME->setText(chooser.strSelectedFileName);
    txtSSNAME->setFocus();
}

// ---- the staging run ---------------------------------------------------------------------------

void frmRGTUTILFILLEQ::cmdCancel_Click()
{
    if (!bolRunning) {
        unload();
        return;
    }
    // During a run nothing is closed here; the loop in cmdUpload_Click sees bolContinue after the
    // current row, which stays staged. Clearing bolValid as well means the fields have to pass
    // their checks again before Upload would run.
    bolValid = false;
    bolContinue = false;
}

// Reads one row of the first worksheet, columns 1 to 12, and changes nothing in the databases. A
// company cell that cannot be converted throws, and since StageRow does not catch it, this ends
// the whole run and not just the row.
frmRGTUTILFILLEQ::Item frmRGTUTILFILLEQ::ReadItem(const rt::workbook::WorkbookReader& book, int row) const
{
    auto cell = [&](int col) { return book.cellText(0, row, col); };
    Item item;
    item.readEQNO = cell(1);
    item.readMAKE = cell(2);
    item.readMODEL = cell(3);
    item.readTYPE = cell(4);
    item.readYEAR = cell(5);
    item.readSERIALNO = cell(6);
    // The text is cut first and trimmed afterwards, so leading blanks use up part of the length: a
    // number with two blanks before it keeps at most ten of its own characters.
    item.EQNO = rt::db::leftCharacters(item.readEQNO, 12).trimmed().toUpper();
    item.MAKE = rt::db::leftCharacters(item.readMAKE, 20).trimmed();
    item.MODEL = rt::db::leftCharacters(item.readMODEL, 20).trimmed();
    item.TYPE = rt::db::leftCharacters(item.readTYPE, 20).trimmed();
    item.YEAR = rt::db::leftCharacters(item.readYEAR, 4).trimmed();
    item.SERIALNO = rt::db::leftCharacters(item.readSERIALNO, 30).trimmed();
    // The cell is passed as a value rather than as text, because companyNumber treats Null, text
    // and numeric cells differently.
    item.CONO = companyNumber(book.cell(0, row, 7));
    item.readJOBNO = cell(8);
    // In the job site's form, so that the look-ups find the job's rows and the master gets a
    // well-formed job number (a job site without a size keeps it as typed).
    item.JOBNO = intJOBNOSIZE > 0 ? qvFormatColumn(item.readJOBNO, strJOBNOTYPE, intJOBNOSIZE, false) : item.readJOBNO;
    // The codes are brought into column form here, and the same form serves both for the look-ups
    // and for any new row. Using the raw cell text in one of the two places would make them
    // disagree.
    item.CATCODE = qvFormatColumn(cell(9).toUpper(), QStringLiteral("C"), 6, false);
    item.SUBCAT = qvFormatColumn(cell(10).toUpper(), QStringLiteral("C"), 6, false);
    item.RATECODE = cell(11);
    item.FUELTYPE = rt::db::fittedCharacters(cell(12).toUpper(), 2);
    // The description joins the whole make, model and type.
    QString description = QStringLiteral(" ");
    // Blank parts are skipped without leaving a separator: make "A", a blank model and type
    // "Loader" give "A, Loader". The single blank that `description` starts with marks that
    // nothing has been added yet, so the first part replaces it.
    for (const QString& part : {item.readMAKE, item.readMODEL, item.readTYPE}) {
        if (qvIsBlank(part)) continue;
        description = qvIsBlank(description) ? part.trimmed() : description + QStringLiteral(", ") + part.trimmed();
    }
    item.RNAME = rt::db::leftCharacters(description, 60).trimmed();
    return item;
}

// Answers whether the row may go on. False with `noTag` set means that no new tag could be drawn;
// false without it means that the user declined. A blank code passes with a tag of 0.
bool frmRGTUTILFILLEQ::CategoryTag(Item& item, bool& noTag)
{
    item.CATTAG = 0;
    if (qvIsBlank(item.CATCODE)) return true;
    // A category belongs to a company and a job, so the same code under another job is a different
    // row with its own tag.
    if (exactSeek(rsCATCODES, QStringLiteral("CATCODES"), {Value(item.CONO), Value(item.JOBNO), Value(item.CATCODE)})) {
        item.CATTAG = qvNullCheck(rsCATCODES[QStringLiteral("CATTAG")]).toLong();
        return true;
    }
    if (MsgBox(QStringLiteral("Cannot Find Category Code: ") + item.CATCODE + QStringLiteral("\r\n\r\nOK to Continue?"),
               vbYesNo | vbCritical, QStringLiteral("Invalid Category Code")) != vbYes)
        return false;
    if (MsgBox(QStringLiteral("OK to Add New Category to Table?"), vbYesNo | vbQuestion,
               QStringLiteral("Add Category?")) != vbYes)
        return false;
    // Drawn after both questions, so a declined category takes no number, and before the write
    // begins. If the write then finds the code already present, this number is not used and the
    // item gets the tag of the stored row.
    const std::int32_t tag = qvGetNewTag(strDATAPATH, QStringLiteral("CATTAG"), QStringLiteral("CVLRGT"),
                                         QStringLiteral("RGTTAGS"), 0);
    if (tag == 0) {
        noTag = true;
        return false;
    }
    // Sought again inside the add: another user may have added the category while the questions
    // were up, and the item then takes theirs rather than a second row of the code.
    item.CATTAG = tag;
    // A failure is thrown on to the staging, which tells it.
    rt::core::runUtilityWrite(
        wksCVLRGT, rt::core::failureThrownOn(),
        [&] {
            if (exactSeek(rsCATCODES, QStringLiteral("CATCODES"),
                          {Value(item.CONO), Value(item.JOBNO), Value(item.CATCODE)})) {
                item.CATTAG = qvNullCheck(rsCATCODES[QStringLiteral("CATTAG")]).toLong();
                return true;
            }
            rsCATCODES.addNew();
            rsCATCODES[QStringLiteral("CATTAG")].setValue(Value::longValue(tag));
            rsCATCODES[QStringLiteral("CONO")].setValue(Value(item.CONO));
            rsCATCODES[QStringLiteral("JOBNO")].setValue(Value(item.JOBNO));
            rsCATCODES[QStringLiteral("CATCODE")].setValue(Value(item.CATCODE));
            // The spreadsheet holds a code but no name, so the new row gets a placeholder: code
            // "TRK" is named "Edit Desc. for: TRK".
            rsCATCODES[QStringLiteral("CATNAME")].setValue(Value(QStringLiteral("Edit Desc. for: ") + item.CATCODE));
            rsCATCODES.update();
            return true;
        },
        {.flush = false, .edits = {&rsCATCODES}});
    // The outcome of the write needs no test: the work above refuses nothing, and a failure leaves
    // by exception.
    return true;
}

// Needs item.CATTAG, so CategoryTag must have run for the same item. The answers mean the same as
// there, with one case more: false also when the write was refused because the category had gone.
bool frmRGTUTILFILLEQ::SubcategoryTag(Item& item, bool& noTag)
{
    item.SCTAG = 0;
    if (qvIsBlank(item.SUBCAT)) return true;
    // The key is the category's tag and the subcategory's code, so the same code under two
    // categories leads to two different tags.
    if (exactSeek(rsSUBCATS, QStringLiteral("SUBCAT"),
                  {Value::longValue(item.CATTAG), Value(item.SUBCAT)})) {
        item.SCTAG = qvNullCheck(rsSUBCATS[QStringLiteral("SCTAG")]).toLong();
        return true;
    }
    if (MsgBox(QStringLiteral("Cannot Find Category/Subategory Pair: ") + item.CATCODE + QStringLiteral("/") +
                   item.SUBCAT + QStringLiteral("\r\n\r\nOK to Continue?"),
               vbYesNo | vbCritical, QStringLiteral("Invalid Subcategory")) != vbYes)
        return false;
    if (MsgBox(QStringLiteral("OK to Add New Subcategory to Table?"), vbYesNo | vbQuestion,
               QStringLiteral("Add Subcategory?")) != vbYes)
        return false;
    const std::int32_t tag = qvGetNewTag(strDATAPATH, QStringLiteral("SCTAG"), QStringLiteral("CVLRGT"),
                                         QStringLiteral("RGTTAGS"), 0);
    if (tag == 0) {
        noTag = true;
        return false;
    }
    // Inside the add, the category the item found holds (another user may have deleted it while
    // the questions were up: refused in its check's words), and a subcategory another user added
    // meanwhile is taken rather than a second row of the pair.
    item.SCTAG = tag;
    // A failure is thrown on to the staging, which tells it.
    return rt::core::runUtilityWrite(
               wksCVLRGT, rt::core::failureThrownOn(),
               [&] {
                   // Comes before the search and the new row, so that a refusal leaves no
                   // subcategory behind that names a deleted category.
                   rt::core::holdOrRefuse(CategoryGone(item));
                   if (exactSeek(rsSUBCATS, QStringLiteral("SUBCAT"),
                                 {Value::longValue(item.CATTAG), Value(item.SUBCAT)})) {
                       item.SCTAG = qvNullCheck(rsSUBCATS[QStringLiteral("SCTAG")]).toLong();
                       return true;
                   }
                   rsSUBCATS.addNew();
                   rsSUBCATS[QStringLiteral("SCTAG")].setValue(Value::longValue(tag));
                   rsSUBCATS[QStringLiteral("CATTAG")].setValue(Value::longValue(item.CATTAG));
                   rsSUBCATS[QStringLiteral("SUBCAT")].setValue(Value(item.SUBCAT));
                   rsSUBCATS[QStringLiteral("SCNAME")].setValue(
                       Value(QStringLiteral("Edit Desc. for: ") + item.SUBCAT));
                   rsSUBCATS.update();
                   return true;
               },
               {.flush = false, .edits = {&rsSUBCATS}}) != rt::core::WriteOutcome::Refused;
}

// Takes no `noTag`, as it never draws a tag: false here can only mean that the user declined. The
// search goes by company, job and code, as it does for categories.
bool frmRGTUTILFILLEQ::FuelTypeTag(Item& item)
{
    item.FTTAG = 0;
    if (qvIsBlank(item.FUELTYPE)) return true;
    if (exactSeek(rsFUELTYPES, QStringLiteral("FUELTYPES"), {Value(item.CONO), Value(item.JOBNO), Value(item.FUELTYPE)})) {
        item.FTTAG = qvNullCheck(rsFUELTYPES[QStringLiteral("FTTAG")]).toLong();
        return true;
    }
    // A fuel type is never added: answered Yes, the row keeps its code without a tag.
    return MsgBox(QStringLiteral("Cannot Find Fuel Type: ") + item.FUELTYPE + QStringLiteral("\r\n\r\nOK to Continue?"),
                  vbYesNo | vbCritical, QStringLiteral("Invalid Fuel Type")) == vbYes;
}

// Answers nothing while the category still holds, otherwise the message to refuse with. It moves
// rsCATCODES, so a caller must not count on that recordset's position afterwards.
std::optional<rt::core::Refusal> frmRGTUTILFILLEQ::CategoryGone(const Item& item)
{
    if (item.CATTAG == 0) return std::nullopt;
    // Finding the code is not enough. If the category was deleted and entered again, say with tag
    // 40 where the item holds 12, the code is found but the item's tag leads nowhere, and this
    // counts as gone.
    if (exactSeek(rsCATCODES, QStringLiteral("CATCODES"), {Value(item.CONO), Value(item.JOBNO), Value(item.CATCODE)}) &&
        qvNullCheck(rsCATCODES[QStringLiteral("CATTAG")]).toLong() == item.CATTAG)
        return std::nullopt;
    return rt::core::Refusal{QStringLiteral("Cannot Find Category Code: ") + item.CATCODE, vbOKOnly | vbCritical,
                             QStringLiteral("Invalid Category Code"), nullptr};
}

// Checks the references in the order category, subcategory, fuel type and reports the first one
// that fails. It serves both stages: StageRow calls it before a row is staged, UploadStagedItems
// before the row reaches the master.
std::optional<rt::core::Refusal> frmRGTUTILFILLEQ::ReferenceGone(const Item& item)
{
    if (std::optional<rt::core::Refusal> gone = CategoryGone(item)) return gone;
    // As with the category, both the key and the stored tag must agree. The key contains CATTAG,
    // which the call above has just confirmed.
    if (item.SCTAG != 0 &&
        !(exactSeek(rsSUBCATS, QStringLiteral("SUBCAT"), {Value::longValue(item.CATTAG), Value(item.SUBCAT)}) &&
          qvNullCheck(rsSUBCATS[QStringLiteral("SCTAG")]).toLong() == item.SCTAG))
        return rt::core::Refusal{QStringLiteral("Cannot Find Category/Subategory Pair: ") + item.CATCODE +
                                     QStringLiteral("/") + item.SUBCAT,
                                 vbOKOnly | vbCritical, QStringLiteral("Invalid Subcategory"), nullptr};
    if (item.FTTAG != 0 && !(exactSeek(rsFUELTYPES, QStringLiteral("FUELTYPES"),
                                       {Value(item.CONO), Value(item.JOBNO), Value(item.FUELTYPE)}) &&
                             qvNullCheck(rsFUELTYPES[QStringLiteral("FTTAG")]).toLong() == item.FTTAG))
        return rt::core::Refusal{QStringLiteral("Cannot Find Fuel Type: ") + item.FUELTYPE, vbOKOnly | vbCritical,
                                 QStringLiteral("Invalid Fuel Type"), nullptr};
    return std::nullopt;
}

// Matters for Add alone, where items keep their staged tags; a Replace gives out new numbers and
// does not use the staged ones.
std::optional<rt::core::Refusal> frmRGTUTILFILLEQ::TagTaken(Recordset& staged)
{
    const std::int32_t tag = qvNullCheck(staged[QStringLiteral("EQTAG")]).toLong();
    if (!exactSeek(rsEQUIPMENT, QStringLiteral("EQTAG"), {Value::longValue(tag)})) return std::nullopt;
    return rt::core::Refusal{QStringLiteral("Tag # %1 is Already in the Equipment List.\r\n\r\n"
                                            "The Items cannot be Added under their Tags; Upload the Spreadsheet "
                                            "Again for New Tags.")
                                 .arg(tag),
                             vbOKOnly | vbCritical, kCannotUpload, nullptr};
}

// Takes one row from cells to staging table and reports how it ended. Nothing is staged unless the
// answer is Staged, though a category or subcategory that the user agreed to add stays in its
// table even when a later question is declined.
frmRGTUTILFILLEQ::RowEnd frmRGTUTILFILLEQ::StageRow(const rt::workbook::WorkbookReader& book, int row)
{
    Item item = ReadItem(book, row);
    bool noTag = false;
    // The order is needed, since the subcategory search uses the category's tag. The first false
    // skips the remaining look-ups, so no further questions appear, and `noTag` then tells a
    // missing number from a refusal.
    if (!CategoryTag(item, noTag) || !SubcategoryTag(item, noTag) || !FuelTypeTag(item))
        return noTag ? RowEnd::NoTag : RowEnd::Declined;
    // What the checks found before the later questions is read again as the row is staged.
    if (rt::core::refused(ReferenceGone(item))) return RowEnd::Declined;
    // Never a tag the master holds already, however far the counter stands behind it.
    const std::int32_t tag = rt::equipment::drawEquipmentTag(strDATAPATH);
    // The tag is drawn after the questions and the last check, so a declined row uses up no
    // equipment number.
    if (tag == 0) return RowEnd::NoTag;
    // The thirteen texts must stand in the order of kColumns. The descriptive columns show the
    // cells as read, uncut, while company, job and codes show their converted form; the stored row
    // below takes the staged values throughout.
    const QStringList cells{qvPadLong(tag, 8), item.readEQNO, item.readMAKE, item.readMODEL, item.readTYPE,
                            item.readYEAR, item.readSERIALNO, qvPadInt(item.CONO, 2), item.JOBNO,
                            item.CATCODE, item.SUBCAT, item.RATECODE, item.FUELTYPE};
    AppendLogRow(
        [&](Recordset& rs) {
            rs[QStringLiteral("EQTAG")].setValue(Value::longValue(tag));
            rs[QStringLiteral("EQNO")].setValue(Value(item.EQNO));
            rs[QStringLiteral("RNAME")].setValue(Value(item.RNAME));
            rs[QStringLiteral("MAKE")].setValue(Value(item.MAKE));
            rs[QStringLiteral("MODEL")].setValue(Value(item.MODEL));
            rs[QStringLiteral("Type")].setValue(Value(item.TYPE));
            rs[QStringLiteral("Year")].setValue(Value(item.YEAR));
            rs[QStringLiteral("SERIALNO")].setValue(Value(item.SERIALNO));
            rs[QStringLiteral("CONO")].setValue(Value(item.CONO));
            rs[QStringLiteral("JOBNO")].setValue(Value(item.JOBNO));
            rs[QStringLiteral("CATTAG")].setValue(Value::longValue(item.CATTAG));
            rs[QStringLiteral("SCTAG")].setValue(Value::longValue(item.SCTAG));
            rs[QStringLiteral("CATCODE")].setValue(Value(item.CATCODE));
            rs[QStringLiteral("SUBCAT")].setValue(Value(item.SUBCAT));
            rs[QStringLiteral("RATECODE")].setValue(Value(item.RATECODE));
            rs[QStringLiteral("FUELTYPE")].setValue(Value(item.FUELTYPE));
            rs[QStringLiteral("FTTAG")].setValue(Value::longValue(item.FTTAG));
        },
        cells);
    return RowEnd::Staged;
}

void frmRGTUTILFILLEQ::cmdUpload_Click()
{
    if (!bolLoaded || bolRunning) return;
    // The checks run as the button took the focus; a failing one has put the focus on its box.
    if (!bolValid) return;
    // Done before bolRunning is set and the Upload button hidden, so when it fails the window
    // remains as it was and the run does not begin.
    if (!qvZap(strUSERPATH, QStringLiteral("CVLUSER.mdb"), listRecordset())) {
        cmdCancel->setFocus();
        return;
    }
    bolRunning = true;
    bolContinue = true;
    // The button stays hidden after the run as well, however it ended.
    cmdUpload->setVisible(false);
    lblCOMMENTS->setCaption(QStringLiteral("Opening Spreadsheet..."));
    // Becomes true when the last row was staged, the user cancelled or a question was declined.
    // After a missing tag or an error it stays false, and the Add and Replace buttons are not
    // offered, even if earlier rows were staged.
    bool ended = false;
    QString notRead;   // the rows a question declined or Cancel left unread, told once the run has ended
    try {
        BeginLog();
        lblRNAME->setCaption(QStringLiteral(" "));
        // Read as data only: nothing in the workbook runs.
        rt::workbook::WorkbookReader book;
        // A failed open is turned into an Error so that the catch below reports it in the same way
        // as a database error.
        if (const rt::workbook::Result opened = book.open(txtSSNAME->text().trimmed()); !opened)
            throw Error(kCannotOpenWorkbook, opened.message());
        if (book.sheetCount() < 1) throw Error(kCannotOpenWorkbook, QStringLiteral("The workbook has no worksheet."));
        lblCOMMENTS->setCaption(QStringLiteral("Now Uploading Equipment Items into Buffer Table..."));
        // Kept as int together with `row`: with an ending row of 32767 the counter must reach
        // 32768 to leave the loop, which a 16-bit counter could not hold.
        const int last = intEROW;
        for (int row = intBROW; row <= last; ++row) {
            const RowEnd end = StageRow(book, row);
            if (end == RowEnd::NoTag) {
                MsgBox(QStringLiteral(
                           "No New Tag Could be Given to Row %1 of the Spreadsheet.\r\n\r\nThe Upload has Stopped.")
                           .arg(row),
                       vbOKOnly | vbCritical, kCannotUpload);
                break;
            }
            // Gives a click on Cancel the chance to be handled; bolContinue is read directly
            // afterwards. Without this call the run could not be stopped between rows.
            doEvents();
            if (end == RowEnd::Declined || !bolContinue) {
                ended = true;
                // Cancel is the user's own stop; a declined question leaves later rows unread.
                if (end == RowEnd::Declined) {
                    notRead = QStringLiteral("Row %1 of the Spreadsheet was not Staged, and the Upload Stopped There.")
                                  .arg(row);
                    // With an ending row of 10, declining row 7 gives "3 Later Rows (8 to 10) were
                    // not Read." and declining row 9 gives "1 Later Row (10 to 10) was not Read."
                    // Declining row 10 itself adds nothing.
                    if (row < last)
                        notRead += QStringLiteral("\r\n%1 Later Row%2 (%3 to %4) %5 not Read.")
                                       .arg(last - row)
                                       .arg(last - row == 1 ? QString() : QStringLiteral("s"))
                                       .arg(row + 1)
                                       .arg(last)
                                       .arg(last - row == 1 ? QStringLiteral("was") : QStringLiteral("were"));
                }
                break;
            }
            if (row == last) ended = true;
        }
    } catch (const Error& e) {
        qvShowError(name() + QStringLiteral(" Upload Spreadsheet"), QString::number(e.number), e.description);
    }
    // Stands after the catch so that a failed run clears it too; otherwise the window would go on
    // refusing to close and the buttons would stay dead.
    bolRunning = false;
    if (!notRead.isEmpty()) MsgBox(notRead, vbOKOnly | vbInformation, QStringLiteral("Upload Stopped"));
    if (ended) {
        lblCOMMENTS->setCaption(QStringLiteral("Please Verify List of New Items Prior to Uploading to Equipment List."));
        ShowStagedState();
        cmdCancel->setCaption(QStringLiteral("E&xit"));
    }
    focusHolder();
}

void frmRGTUTILFILLEQ::ShowStagedState()
{
    try {
        EndLog();
    } catch (const Error& e) {
        qvShowError(name() + QStringLiteral(" ResetList"), QString::number(e.number), e.description);
    }
    // The buttons appear even if EndLog failed, because the rows are already in the staging table
    // by then.
    cmdAdd->setVisible(true);
    cmdReplace->setVisible(true);
}

// ---- the upload into the master ----------------------------------------------------------------

void frmRGTUTILFILLEQ::cmdAdd_Click()
{
    if (bolRunning) return;
    UploadStagedItems(false);
    cmdCancel->setFocus();
}

void frmRGTUTILFILLEQ::cmdReplace_Click()
{
    if (bolRunning) return;
    // Rows that hold an equipment tag would refer to whichever new item took their number.
    QString referrer;
    try {
        // This first look spares the user a warning about a Replace that could not be carried out.
        // It is no substitute for the one inside the write, since rows may be posted while the
        // question is on the screen.
        referrer = rt::equipment::tableReferringToEquipment(dbCVLRGT);
    } catch (const Error& e) {
        qvShowError(name() + QStringLiteral(" cmdReplace_Click"), QString::number(e.number), e.description);
        cmdCancel->setFocus();
        return;
    }
    if (!referrer.isEmpty()) {
        RefuseReplace(referrer);
        return;
    }
    const QString warning = QStringLiteral("WARNING! Any Existing Equipment Items will be Deleted\r\n"
                                           "and Replaced with Uploaded Items.  Do not Select this\r\n"
                                           "Option if you have Equipment Usage Posted to Existing\r\n"
                                           "Equipment Items.\r\n\r\n"
                                           "OK to Replace?");
    if (MsgBox(warning, vbYesNo | vbCritical, QStringLiteral("Warning")) == vbYes) UploadStagedItems(true);
    cmdCancel->setFocus();
}

// Used by the check before the warning and by the one inside the write, so the user reads the same
// words in both cases.
void frmRGTUTILFILLEQ::RefuseReplace(const QString& table)
{
    MsgBox(QStringLiteral("Rows of the Table ") + table +
               QStringLiteral(" Refer to Existing Equipment Items.\r\n\r\n"
                              "The Equipment List cannot be Replaced; Add the Items Instead."),
           vbOKOnly | vbCritical, QStringLiteral("Cannot Replace"));
    cmdCancel->setFocus();
}

// Copies the staged rows into the master in a single write. An Add keeps the tags drawn during
// staging; with `replace` the old items are removed and the new ones numbered from 1 in the order
// they are read.
void frmRGTUTILFILLEQ::UploadStagedItems(bool replace)
{
    lblCOMMENTS->setCaption(QStringLiteral("Now Uploading Items to Master List of Equipment..."));
    // The staged rows go up once: a second Add would give the same tags again.
    cmdAdd->setVisible(false);
    cmdReplace->setVisible(false);
    // Declared outside the write because it is needed once the write has failed: a table name in
    // it tells `failed` that the Replace was refused on account of references and not by some
    // other error.
    QString referrer;
    bool copied = false;
    // Opened inside the write, and only for a Replace, but it has to exist beforehand because the
    // write is given its address in `edits`.
    Recordset tags;
    const auto failed = [&](const Error& e) {
        if (!referrer.isEmpty())
            RefuseReplace(referrer);
        else
            qvShowError(name() + QStringLiteral(" UploadStagedItems"), QString::number(e.number), e.description);
    };
    try {
        Recordset staged = dbUSER.openRecordset(QStringLiteral("RGTEQUIPTEMP"));
        // The fields copied unchanged from staging to master. EQTAG is left out because its value
        // depends on whether this is an Add or a Replace.
        const QStringList fields{QStringLiteral("EQNO"), QStringLiteral("RNAME"), QStringLiteral("MAKE"),
                                 QStringLiteral("MODEL"), QStringLiteral("Type"), QStringLiteral("Year"),
                                 QStringLiteral("SERIALNO"), QStringLiteral("CONO"), QStringLiteral("JOBNO"),
                                 QStringLiteral("CATTAG"), QStringLiteral("SCTAG"), QStringLiteral("CATCODE"),
                                 QStringLiteral("SUBCAT"), QStringLiteral("RATECODE"), QStringLiteral("FUELTYPE"),
                                 QStringLiteral("FTTAG")};
        // The master is emptied, filled and its counter set as one change: a failure anywhere leaves
        // the old list whole, and no other user's work meets a half-made one.
        const auto outcome = rt::core::runUtilityWrite(wksCVLRGT, rt::core::TellFailure{failed}, [&] {
            std::int32_t number = 1;
            if (replace) {
                // Judged again under the transaction: another user may have posted since the check.
                referrer = rt::equipment::tableReferringToEquipment(dbCVLRGT);
                // Thrown before the first deletion. The exception ends the write, and `failed`
                // then shows the refusal for the table found instead of this error's text.
                if (!referrer.isEmpty())
                    throw Error(rt::db::errc::CouldNotUpdate, QStringLiteral("The table ") + referrer +
                                                                  QStringLiteral(" refers to equipment items."));
                if (rsEQUIPMENT.recordCount() > 0)
                    for (rsEQUIPMENT.moveFirst(); !rsEQUIPMENT.eof(); rsEQUIPMENT.moveNext()) rsEQUIPMENT.remove();
            }
            if (staged.recordCount() > 0) staged.moveFirst();
            // The record count is tested again so that an empty staging table skips the loop. A
            // Replace with nothing staged therefore leaves an empty master and sets the counter to
            // 1.
            for (; staged.recordCount() > 0 && !staged.eof(); staged.moveNext()) {
                // The category, subcategory and fuel type the staging found hold when the item
                // lands: another user may have deleted one since.
                rt::core::holdOrRefuse(ReferenceGone(StagedItem(staged)));
                // The staging gave a tag no item held; another user's item may hold it since (a
                // Replace of theirs numbers from 1).
                if (!replace) rt::core::holdOrRefuse(TagTaken(staged));
                // Begun after the checks above, so a refused item leaves no half-entered row
                // pending in rsEQUIPMENT.
                rsEQUIPMENT.addNew();
                rsEQUIPMENT[QStringLiteral("EQTAG")].setValue(
                    replace ? Value::longValue(number++) : qvNullValue(staged[QStringLiteral("EQTAG")]));
                for (const QString& f : fields) rsEQUIPMENT[f].setValue(qvNullValue(staged[f]));
                rsEQUIPMENT.update();
            }
            if (replace) {
                // The next equipment tag follows the renumbered items.
                tags = dbCVLRGT.openRecordset(QStringLiteral("RGTTAGS"));
                // The counters are kept in the first row of RGTTAGS, which is changed in place; a
                // row is added only when the table is empty. After three items numbered 1, 2 and
                // 3, `number` stands at 4, and that is what is stored.
                if (tags.recordCount() > 0) {
                    tags.moveFirst();
                    tags.edit();
                } else {
                    tags.addNew();
                }
                tags[QStringLiteral("EQTAG")].setValue(Value::longValue(number));
                tags.update();
            }
            return true;
        },
                                                       {.flush = false, .edits = {&rsEQUIPMENT, &tags}});
        // Any outcome but Done, a refusal included, counts as not copied, which brings the two
        // buttons back below.
        copied = outcome == rt::core::WriteOutcome::Done;
    } catch (const Error& e) {
        failed(e);
    }
    if (copied) {
        lblCOMMENTS->setCaption(QStringLiteral("Items Have Been Added to Master List of Equipment..."));
    } else {
        // Nothing was written: the items can be uploaded again.
        lblCOMMENTS->setCaption(QStringLiteral("The Upload Stopped; the Equipment List is as it Was."));
        cmdAdd->setVisible(true);
        cmdReplace->setVisible(true);
    }
    // Done after success and failure alike. Opening EQUIPMENT again gives later tag searches a
    // fresh recordset instead of the one the write has worked on.
    try {
        EndLog();
        rsEQUIPMENT = dbCVLRGT.openRecordset(QStringLiteral("EQUIPMENT"));
    } catch (const Error& e) {
        qvShowError(name() + QStringLiteral(" UploadStagedItems"), QString::number(e.number), e.description);
    }
}
