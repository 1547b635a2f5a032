/*
 * Keeps the target list of cost codes for one company/job, each code taken from the list of a cost
 * code group. When the pair changes, LoadGroup reads the group's name, size and type, and
 * CheckCostCode uses them to format a typed code and find it in rsGroup. The description found
 * goes into lblHTEMP, from where writeRow stores it, and holdsInside seeks the code once more
 * during the save. Fill, Tag and the flag buttons write through the list's own recordset instead
 * of the edit line. Checks, lookups and Fill all move rsGroup, so a read from it must follow its
 * own seek or bookmark.
 */
#include "costs/frmCVLTLCC.h"

#include "costs/cclookups.h"
#include "kinds/looks.h"

#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "core/qvkeys.h"
#include "core/sharedtext.h"
#include "platform/db/error.h"
#include "platform/ui/errorbox.h"
#include "platform/ui/geometry.h"
#include "platform/ui/keys.h"
#include "platform/ui/seams.h"
#include "print/frmqvPrint.h"
#include "search/selectors.h"

using namespace rt::ui;
using namespace rt::kinds;
using rt::db::Error;
using rt::db::Recordset;
using rt::db::Value;

namespace {

const QString kYes = QStringLiteral("Yes");
// Top of the first row, used for the shown cells and for the hidden tag labels, so that one row
// number means the same row in each array.
constexpr int kRowTop = 1305;
constexpr int kGreen = RGB(0, 240, 0);
constexpr int kBlue = RGB(0, 100, 240);

}   // namespace

frmCVLTLCC::frmCVLTLCC() : CodeTableWindow(QStringLiteral("frmCVLTLCC"))
{
    setCaption(QStringLiteral("Target List of Cost Codes"));
    setClientSize(11595, 5895);

    bwCoJobNumber1 = add<bwCoJobNumber>(QStringLiteral("bwCoJobNumber1"), {225, 60, 7950, 915});
    bwCoJobNumber1->setToolTip(QStringLiteral("Click Here to Change the Company/Job Number Pair"));
    struct Col {
        const char* header;
        const char* caption;
        const char* cells;
        int left, width;
        bool centred;
    };
    // Neighbouring columns overlap by 15 units: the code column ends at 240 + 1470 = 1710 and the
    // description starts at 1695. A changed width moves the left edge of the columns after it.
    const Col cols[] = {{"lblHCOSTCODE", " Cost Code Name", "lblCOSTCODE", 240, 1470, false},
                        {"lblHDESC", " Description", "lblDESC", 1695, 7800, false},
                        {"lblHPRINTME", "Print Me", "lblPRINTME", 9480, 780, true},
                        {"lblHARCHIVED", "Inactiive?", "lblARCHIVED", 10245, 840, true}};
    // Same order as cols, since the loop uses one index for both.
    ControlArray<Label>* arrays[] = {&lblCOSTCODE, &lblDESC, &lblPRINTME, &lblARCHIVED};
    for (int c = 0; c < 4; ++c) {
        const Col& d = cols[c];
        Label* h = addHeader(QString::fromLatin1(d.header), d.left, 1065, d.width, QString::fromLatin1(d.caption),
                             d.centred);
        // Only the code heading is kept, because LoadGroup later gives it the group's own name.
        if (c == 0) lblHCOSTCODE = h;
        *arrays[c] = addArray<Label>(QString::fromLatin1(d.cells), kRows, rowPlaces(d.left, d.width, kRowTop));
        cells(*arrays[c]);
        for (Label* l : *arrays[c]) {
            if (d.centred) l->setTextAlign(vbCenter);
            // Only the code and description columns take a click.
            if (c >= 2) l->setAttribute(Qt::WA_TransparentForMouseEvents);
        }
    }
    // Each row's stored tag, which moves with the row's captions; never shown.
    lblTAGGED = addArray<Label>(QStringLiteral("lblTAGGED"), kRows, rowPlaces(240, 10, kRowTop));
    // These labels are hidden but in use: they are registered as column 5, CellText fills them
    // with "Y" or a blank, and tagged() reads them back.
    for (Label* l : lblTAGGED) l->setVisible(false);

    // The length of 10 holds until LoadGroup sets the size of the chosen group.
    txtCOSTCODE = addTextBox(QStringLiteral("txtCOSTCODE"), {240, 4005, 1470, 284}, 10);
    setBackColor(txtCOSTCODE, kEditColour);
    // The button lies over the right end of the code box: it runs from 1500 to 1695, and the box
    // ends at 1710.
    cmdCCSearch = addButton(QStringLiteral("cmdCCSearch"), {1500, 4020, 195, 255}, QStringLiteral("="));
    // Shows the description of the code on the edit line. It is more than display, as writeRow
    // stores this caption in Desc.
    lblHTEMP = addLabel(QStringLiteral("lblHTEMP"), {1695, 4005, 7800, 285});
    lblHTEMP->setBorderStyle(1);
    setBackColor(lblHTEMP, kEditColour);
    setFieldErrorBox(addErrorBox(QStringLiteral("bwErrorBox1"), {240, 4095, 6030, 600}));
    addNavigationStrip(11100, {1065, 1350, 1635, 1920, 3165, 3450, 3735}, 240, 285, 1245);

    auto button = [this](const char* name, int left, int width, int height, const char* caption) {
        return addButton(QString::fromLatin1(name), {left, 4125, width, height}, QString::fromLatin1(caption));
    };
    auto* cmdAdd = button("cmdAdd", 240, 735, 375, "&Add");
    auto* cmdEdit = button("cmdEdit", 1080, 735, 375, "&Edit");
    auto* cmdDelete = button("cmdDelete", 1920, 735, 375, "&Delete");
    auto* cmdPrint = button("cmdPrint", 2760, 735, 375, "&Print");
    auto* cmdFill = button("cmdFill", 3600, 735, 375, "&Fill");
    auto* cmdTAG = button("cmdTAG", 4455, 600, 375, "&Tag");
    auto* cmdClearTags = button("cmdClearTags", 5175, 1005, 375, "&Clear Tags");
    auto* cmdUpdate = button("cmdUpdate", 9795, 735, 360, "&Update");
    auto* cmdExit = button("cmdExit", 10620, 735, 360, "E&xit");
    Frame* frame = addFrame(QStringLiteral("Frame1"), {240, 4785, 11130, 885},
                            QStringLiteral("Actions for TAGGED Items"));
    setBackColor(frame, kHeading);
    const struct {
        const char* name;
        const char* caption;
        int left;
        const char* field;
        bool value;
    } flags[] = {{"cmdTurnOnPrintMe", "&1 - Turn On Print Me", 180, "PRINTME", true},
                 {"cmdTurnOffPrintMe", "&2 - Turn Off Print Me", 2250, "PRINTME", false},
                 {"cmdTurnOnArchived", "&3 - Turn On Inactive", 4305, "ARCHIVED", true},
                 {"cmdTurnOffArchived", "&4 - Turn Off Inactive", 6375, "ARCHIVED", false}};
    const QString tip = QStringLiteral("Tag/Untag an Item");
    for (const auto& f : flags) {
        auto* b = addButton(QString::fromLatin1(f.name), {f.left, 330, 1965, 375}, QString::fromLatin1(f.caption), frame);
        b->setToolTip(tip);
        setTabStop(b, false);
        // Field and value are captured by copy, because the flags table is local to the
        // constructor and is gone when a button is clicked.
        connect(b, &QPushButton::clicked, this,
                [this, field = QString::fromLatin1(f.field), value = f.value] { SetOnTaggedRows(field, value); });
    }
    cmdTAG->setToolTip(tip);
    cmdClearTags->setToolTip(tip);

    // The order of these calls gives the column numbers 1 to 5 that CellText switches on, and 1 is
    // also the number CheckCostCode reports errors under.
    addColumn(lblCOSTCODE, QStringLiteral("COSTCODE"), txtCOSTCODE);
    addColumn(lblDESC, QStringLiteral("Desc"));
    addColumn(lblPRINTME, QStringLiteral("PRINTME"));
    addColumn(lblARCHIVED, QStringLiteral("ARCHIVED"));
    addColumn(lblTAGGED, QStringLiteral("TAGGED"));
    setBesideButton(cmdCCSearch);
    addEditRowControl(lblHTEMP);
    // The description is the code's, written with it.
    entryBinding().computed(QStringLiteral("Desc"), RecordBinding::label(QStringLiteral("Description")),
                            {QStringLiteral("COSTCODE")});
    entryBinding().computed(QStringLiteral("GROUPID"), RecordBinding::label(QStringLiteral("Cost Code")),
                            {QStringLiteral("COSTCODE")});
    // The tag's column is never shown: the row's colour shows it.
    entryBinding().reads(QStringLiteral("TAGGED"), RecordBinding::label(QStringLiteral("Tagged")));
    setMarkers(QStringLiteral("End of List."), QStringLiteral("List is Empty."), 2);
    setCommands(cmdAdd, cmdEdit, cmdDelete, cmdPrint, cmdUpdate, cmdExit, {cmdFill, cmdTAG, cmdClearTags});
    setPairSelector(bwCoJobNumber1);
    setSettingsOfModule();
    setTabStop(cmdCCSearch, false);

    // Leaving the box judges the code at once. The argument false lets a search request stay in
    // the box without an error.
    onLostFocusWhileShown(txtCOSTCODE, [this] { CheckCostCode(false); });
    // Any change of the text drops the earlier judgement, including a change made by setText in
    // CheckCostCode, which is why that method sets the flag only after it has written the box.
    connect(txtCOSTCODE, &QLineEdit::textChanged, this, [this] {
        bolCodeJudged = false;
        if (qvIsSearchRequest(txtCOSTCODE->text(), bolLookups)) LookupCostCode();
    });
    connect(cmdCCSearch, &QPushButton::clicked, this, [this] { LookupCostCode(); });
    connect(cmdFill, &QPushButton::clicked, this, [this] { cmdFill_Click(); });
    connect(cmdTAG, &QPushButton::clicked, this, [this] { cmdTAG_Click(); });
    connect(cmdClearTags, &QPushButton::clicked, this, [this] { cmdClearTags_Click(); });
}

// ---- load and unload -------------------------------------------------------------------------------

void frmCVLTLCC::Form_Load()
{
    // The group's letter picks the table and, as a suffix, the fields: group "A" gives table
    // CCALIST with fields COSTCODEA and DESCA. The name is built before the base load so that it
    // is ready when OpenMore opens the table.
    strTable = QStringLiteral("CC") + strGroupID + QStringLiteral("LIST");
    setCodeTable(QStringLiteral("CVLTLCC"), QStringLiteral("CVLTLCC"));
    CodeTableWindow::Form_Load();
    // Read after the base load has run. Both tests for a search request, in the text handler and
    // in CheckCostCode, take this flag.
    bolLookups = listLoaded();
}

bool frmCVLTLCC::OpenMore(const rt::db::Database& main)
{
    // The index has the same name as the table, so strTable serves for both here and in the later
    // seeks.
    rsGroup = main.openRecordset(strTable);
    rsGroup.setIndex(strTable);
    return true;
}

void frmCVLTLCC::Form_Unload(int& cancel)
{
    // The group's recordset is let go before the base class does its own unload.
    rsGroup = Recordset();
    CodeTableWindow::Form_Unload(cancel);
}

// ---- the group -------------------------------------------------------------------------------------

bool frmCVLTLCC::RangeChosen()
{
    // Every load of the list asks this first: the group follows the pair chosen.
    LoadGroup();
    // Company 0 means that no pair is chosen, so there is no range of rows to list.
    return intCONO != 0;
}

// Brings the group's name, size and type in line with the chosen pair. A missing company or job
// ends the load early, and a job whose group has no name marks the group as undefined.
void frmCVLTLCC::LoadGroup()
{
    // Reloads for the same pair stop here and keep the values already read, so the company and job
    // tables are opened only when the pair has changed.
    if (intCONO == groupCONO_ && strJOBNO == groupJOBNO_) return;
    // Remembered before the lookups, so a pair that is not found is not sought again at each
    // reload.
    groupCONO_ = intCONO;
    groupJOBNO_ = strJOBNO;
    // Fallback name for the early returns below. The undefined mark of the previous pair is
    // cleared with it.
    strCCNAME = QStringLiteral("Cost Code A");
    bolUndefined = false;
    if (intCONO == 0) return;
    Recordset companies = mainDatabase().openRecordset(QStringLiteral("COLIST"));
    if (qvSeek(companies, QStringLiteral("CONO"), {{Value::integer(intCONO), companies[QStringLiteral("CONO")]}})
            .isEmpty())
        return;
    Recordset jobs = mainDatabase().openRecordset(QStringLiteral("JOBLIST"));
    if (qvSeek(jobs, QStringLiteral("JOBLIST"),
               {{Value::integer(intCONO), jobs[QStringLiteral("CONO")]}, {Value(strJOBNO), jobs[QStringLiteral("JOBNO")]}})
            .isEmpty())
        return;
    // The group is a suffix of the field name here too: group "A" reads CCNAMEA, CCSIZEA and
    // CCTYPEA from the job.
    const QString name = qvNullCheck(jobs[QStringLiteral("CCNAME") + strGroupID]).toString();
    if (qvIsBlank(name)) {
        // The list can still be viewed, but mayBegin now refuses the actions that it is asked
        // about.
        bolUndefined = true;
        return;
    }
    strCCNAME = name;
    setCaption(QStringLiteral("Target List of Cost Codes - Cost Code Group: ") + strCCNAME);
    intCCSIZE = qvNullCheck(jobs[QStringLiteral("CCSIZE") + strGroupID]).toInteger();
    strCCTYPE = qvNullCheck(jobs[QStringLiteral("CCTYPE") + strGroupID]).toString();
    // A size of 6 limits the box to 6 characters; a size of zero or less leaves room for 10.
    txtCOSTCODE->setMaxLength(intCCSIZE > 0 ? intCCSIZE : 10);
    lblHCOSTCODE->setCaption(kBlank + strCCNAME);
}

void frmCVLTLCC::RefuseUndefinedGroup()
{
    MsgBox(QStringLiteral("Group ") + strGroupID + QStringLiteral(" Cost Codes Are Not Properly Defined ") +
               QStringLiteral("for Job Number: ") + strJOBNO,
           vbCritical, QStringLiteral("Updates Not Allowed."));
    focusHolder();
}

// ---- the page --------------------------------------------------------------------------------------

QString frmCVLTLCC::CellText(int column, Recordset& rs)
{
    switch (column) {
    case 1: return kBlank + qvNullCheck(rs[QStringLiteral("COSTCODE")]).toString();
    case 2:
        // Only the stored group is trimmed, so strGroupID must carry no blanks of its own. A row
        // of another group stays in the list, with this text in place of its description.
        if (qvNullCheck(rs[QStringLiteral("GROUPID")]).toString().trimmed() != strGroupID)
            return QStringLiteral("ERROR! THIS COST CODE DOES NOT BELONG TO SELECTED GROUP: ") + strGroupID;
        return kBlank + qvNullCheck(rs[QStringLiteral("Desc")]).toString();
    case 3: return qvNullCheck(rs[QStringLiteral("PRINTME")]).toBool() ? kYes : kBlank;
    case 4: return qvNullCheck(rs[QStringLiteral("ARCHIVED")]).toBool() ? kYes : kBlank;
    // Column 5, the tag. The text must stay "Y", because tagged() compares with exactly that.
    default: return qvNullCheck(rs[QStringLiteral("TAGGED")]).toBool() ? QStringLiteral("Y") : kBlank;
    }
}

// Answers from the caption and not from the record, so it tells what the user sees and does not
// move the recordset. The row must be one of the list's rows.
bool frmCVLTLCC::tagged(int row) const
{
    return lblTAGGED[row]->caption() == QLatin1String("Y");
}

// Colours the four visible cells from two facts. On the bar a tagged row is blue with white text
// and an untagged one yellow; off the bar they are green and white, with black text. The tag is
// read from the hidden label, so its caption must be set before the row is painted.
void frmCVLTLCC::RowPainted(int row, bool onBar)
{
    const bool tag = tagged(row);
    const int back = onBar ? (tag ? kBlue : kYellow) : (tag ? kGreen : kWhite);
    const int fore = onBar && tag ? kWhite : kBlack;
    for (const auto* column : {&lblCOSTCODE, &lblDESC, &lblPRINTME, &lblARCHIVED}) {
        setBackColor((*column)[row], back);
        setForeColor((*column)[row], fore);
    }
}

bool frmCVLTLCC::ListKey(int keyCode, int shift)
{
    // T and P are used up here whatever the shift state; other keys go on to the base class.
    if (keyCode == vbKeyT) {
        cmdTAG_Click();
        return true;
    }
    if (keyCode == vbKeyP) {
        PrintList();
        return true;
    }
    return CodeTableWindow::ListKey(keyCode, shift);
}

// ---- add, edit, update, delete ---------------------------------------------------------------------

bool frmCVLTLCC::mayBegin(RecordMode action)
{
    // The base class is asked first, so when it refuses, the message about the group does not
    // follow.
    if (!CodeTableWindow::mayBegin(action)) return false;
    if (!bolUndefined) return true;
    RefuseUndefinedGroup();
    return false;
}

void frmCVLTLCC::showNewRow()
{
    // A new row has no judged code, so Update runs the check even if the cursor never left the
    // box.
    bolCodeJudged = false;
    lblHTEMP->setCaption(QString(10, u' '));
}

void frmCVLTLCC::showRow(Recordset& rs)
{
    // Cleared by hand because setText signals a change only when the text differs: showing the
    // same code again would otherwise keep an old judgement.
    bolCodeJudged = false;
    txtCOSTCODE->setText(qvNullCheck(rs[QStringLiteral("COSTCODE")]).toString());
    lblHTEMP->setCaption(qvNullCheck(rs[QStringLiteral("Desc")]).toString());
}

// Runs the check only for a code that has not been judged since its last change. Judging twice
// would format the formatted text again and overwrite strTypedCode with it.
void frmCVLTLCC::checkFields()
{
    // A code judged as the cursor left it keeps that judgement (its box may now hold the blanks a
    // code of letters in a numeric group formats to).
    if (!bolCodeJudged) CheckCostCode(true);
}

// Formats the typed text by the group's type and size, puts the result back in the box and seeks
// it in the group's list under company, job and code. A match shows the description and passes
// column 1; otherwise question marks are shown and the error names the text as typed. The argument
// onUpdate tells a save from a mere leaving of the box.
void frmCVLTLCC::CheckCostCode(bool onUpdate)
{
    // With the box hidden there is no code on the edit line to judge.
    if (!txtCOSTCODE->isVisible()) return;
    const QString text = txtCOSTCODE->text();
    // A lookup closed without a choice leaves its request in the box: Update judges it as a code.
    if (!onUpdate && qvIsSearchRequest(text, bolLookups)) return;
    // Returns without setting bolCodeJudged, so an empty code is judged again on Update.
    if (qvIsBlank(text)) {
        fieldError(txtCOSTCODE, 1, QStringLiteral("Empty Cost Code Detected."));
        return;
    }
    // Kept before the box is overwritten: the messages here and in holdsInside quote what the user
    // typed, not its formatted form.
    strTypedCode = text;
    const QString code = qvFormatColumn(text, strCCTYPE, intCCSIZE, false);
    txtCOSTCODE->setText(code);
    // Must follow setText, whose change signal clears the flag.
    bolCodeJudged = true;
    const QString found = qvSeek(rsGroup, strTable,
                                 {{Value::integer(intCONO), rsGroup[QStringLiteral("CONO")]},
                                  {Value(strJOBNO), rsGroup[QStringLiteral("JOBNO")]},
                                  {Value(code), rsGroup[QStringLiteral("COSTCODE") + strGroupID]}});
    if (!found.isEmpty()) {
        // The seek has left rsGroup on the matching row, so the description can be read directly.
        lblHTEMP->setCaption(kBlank + qvNullCheck(rsGroup[QStringLiteral("DESC") + strGroupID]).toString());
        fieldPassed(txtCOSTCODE, 1);
    } else {
        lblHTEMP->setCaption(kBlank + qvRepeatStr(QStringLiteral("?"), 30));
        fieldError(txtCOSTCODE, 1,
                   QStringLiteral("Cannot Find ") + strCCNAME.trimmed() + QStringLiteral(": ") + strTypedCode);
    }
}

// Opens the search of the group and copies the chosen row to the edit line. The search returns a
// bookmark, which is applied to rsGroup. Changing the box clears the judgement, so the chosen code
// is still checked when the cursor leaves it or on Update.
void frmCVLTLCC::LookupCostCode()
{
    if (!txtCOSTCODE->isVisible()) return;
    const QString found = cvlCCGroupSearch(strGroupID, strDATAPATH, intCONO, strJOBNO, strCCNAME);
    // Closing the search without a choice leaves the box and the description as they were.
    if (qvIsBlank(found)) return;
    try {
        rsGroup.setBookmark(found);
        txtCOSTCODE->setText(qvNullCheck(rsGroup[QStringLiteral("COSTCODE") + strGroupID]).toString());
        lblHTEMP->setCaption(qvNullCheck(rsGroup[QStringLiteral("DESC") + strGroupID]).toString());
    } catch (const Error& e) {
        qvShowError(name() + QStringLiteral(": LookupCostCode()"), QString::number(e.number), e.description);
    }
    // Reached after an error as well, so the cursor returns to the code box either way.
    txtCOSTCODE->setFocus();
}

void frmCVLTLCC::writeRow(Recordset& rs, bool adding)
{
    // Company and job have no box on the edit line. They are written once, when the row is added.
    if (adding) {
        rs[QStringLiteral("CONO")].setValue(Value::integer(intCONO));
        rs[QStringLiteral("JOBNO")].setValue(Value(strJOBNO));
    }
    // the code, as bound: an Edit writes it only when the user changed it, and with it its
    // description and the group the window judged it in
    CodeTableWindow::writeRow(rs, adding);
    // Description and group go with the code: an Edit that leaves the code alone keeps both as
    // stored. The caption is trimmed because CheckCostCode puts a blank in front of the
    // description.
    if (adding || entryBinding().typed(txtCOSTCODE)) {
        rs[QStringLiteral("Desc")].setValue(Value(lblHTEMP->caption().trimmed()));
        rs[QStringLiteral("GROUPID")].setValue(Value(strGroupID));
    }
}

// The code the check found in its group's list holds inside the save: another user may have
// deleted it from the group since.
std::optional<rt::core::Refusal> frmCVLTLCC::holdsInside(Recordset& rs, RecordMode action)
{
    // The base class's refusal comes first; the group is searched only when there is none.
    if (std::optional<rt::core::Refusal> duplicate = CodeTableWindow::holdsInside(rs, action)) return duplicate;
    // A delete needs no valid code, so a row whose code has left the group can still be removed.
    // An Edit that does not touch the code is likewise let through below.
    if (action == RecordMode::Delete || !txtCOSTCODE->isVisible()) return std::nullopt;
    if (action == RecordMode::Edit && !entryBinding().typed(txtCOSTCODE)) return std::nullopt;
    // Seeks with the text of the box, which CheckCostCode has already formatted, while the refusal
    // quotes strTypedCode.
    if (qvIsNotBlank(qvSeekValue(rsGroup, strTable,
                                 {{Value::integer(intCONO), rsGroup[QStringLiteral("CONO")]},
                                  {Value(strJOBNO), rsGroup[QStringLiteral("JOBNO")]},
                                  {Value(txtCOSTCODE->text()), rsGroup[QStringLiteral("COSTCODE") + strGroupID]}})))
        return std::nullopt;
    return rt::core::fieldRefusal(
        QStringLiteral("Cannot Find ") + strCCNAME.trimmed() + QStringLiteral(": ") + strTypedCode, txtCOSTCODE);
}

void frmCVLTLCC::reloaded()
{
    // A typed code keeps its description, found again.
    if (entryBinding().typed(txtCOSTCODE)) CheckCostCode(true);
}

QString frmCVLTLCC::deleteQuestion(Recordset& rs)
{
    (void)rs;
    return QStringLiteral("OK to Delete this Cost Code?");
}

QString frmCVLTLCC::EntryName(Recordset& rs)
{
    return QStringLiteral("Cost code %1 of the target list")
        .arg(qvNullCheck(rs[QStringLiteral("COSTCODE")]).toString().trimmed());
}

void frmCVLTLCC::PrintList()
{
    // The texts divided by "|" run in parallel: DESC goes with C, 50, Description, 6000 and the
    // second +. The last four arguments pair the company and job values with their fields.
    qvPrint(strDATAPATH, QStringLiteral("MAIN.mdb"), QStringLiteral("CVLTLCC"), QStringLiteral("CVLTLCC"),
            QStringLiteral("Print Target List of Cost Codes"), QStringLiteral("Target List of Cost Codes"),
            QStringLiteral("All Modules"), QStringLiteral("COSTCODE|DESC"), QStringLiteral("C|C"),
            QStringLiteral("10|50"), QStringLiteral("Cost Codes|Description"), QStringLiteral("1500|6000"),
            QStringLiteral("+|+"), strCONAME, trimBlanks(strJOBNO) + QStringLiteral(" - ") + strJOBNAME, false,
            Value::integer(intCONO), QStringLiteral("CONO"), Value(strJOBNO), QStringLiteral("JOBNO"));
}

// ---- fill, tags and flags --------------------------------------------------------------------------

KeyList frmCVLTLCC::pair(Recordset& rs)
{
    // Values matched with the fields of the recordset passed in, so the same key works for the
    // list and for the group. A seek with it finds the pair's first row, and qvInbounds with it
    // tells when a walk has left the pair.
    return {{Value::integer(intCONO), rs[QStringLiteral("CONO")]}, {Value(strJOBNO), rs[QStringLiteral("JOBNO")]}};
}

// Replaces the pair's rows with one row for each code in the group. The user confirms first,
// because tags, inactive marks and print settings of the old rows go with them.
void frmCVLTLCC::cmdFill_Click()
{
    if (MsgBox(QStringLiteral("This Action will EMPTY the Existing List of Cost Codes \r\n"
                              "and Fill the List with All Available Cost Codes for \r\n"
                              "the Group You Have Selected.\r\n\r\nContinue with This Action?"),
               vbYesNo | vbQuestion, QStringLiteral("Confirm Fill Action")) != vbYes) {
        focusHolder();
        return;
    }
    // The bar goes to the first row, since the row it stood on is about to be removed.
    setCurrentRow(0);
    Recordset& rs = listRecordset();
    try {
        // The list is emptied and filled as one change: a failure leaves the list as it was.
        qvWriteTogether(
            rs.workspace(),
            [&] {
                // The loop seeks the pair again after each removal, so it does not depend on where
                // a deletion leaves the recordset. It ends when the pair has no rows; other jobs
                // keep theirs.
                rs.setIndex(QStringLiteral("CVLTLCC"));
                while (!qvSeek(rs, QStringLiteral("CVLTLCC"), pair(rs)).isEmpty()) rs.remove();
                // Leaves only the lambda and is no failure: for a group without codes the removal
                // stands and the list ends up empty.
                if (qvSeek(rsGroup, strTable, pair(rsGroup)).isEmpty()) return;
                // Starts at the row the seek found and stops once rsGroup has left the
                // company/job.
                for (; qvInbounds(rsGroup, pair(rsGroup)); rsGroup.moveNext()) {
                    rs.addNew();
                    rs[QStringLiteral("CONO")].setValue(Value::integer(intCONO));
                    rs[QStringLiteral("JOBNO")].setValue(Value(strJOBNO));
                    rs[QStringLiteral("COSTCODE")].setValue(
                        qvNullCheck(rsGroup[QStringLiteral("COSTCODE") + strGroupID]));
                    rs[QStringLiteral("Desc")].setValue(qvNullCheck(rsGroup[QStringLiteral("DESC") + strGroupID]));
                    rs[QStringLiteral("GROUPID")].setValue(Value(strGroupID));
                    // Filled rows start with Print Me on. TAGGED and ARCHIVED are not set here.
                    rs[QStringLiteral("PRINTME")].setValue(Value(true));
                    rs.update();
                }
            },
            {&rs});
        // The old bookmark belonged to a removed row, so the first new row becomes current. An
        // empty list gets a blank bookmark, which cmdTAG_Click takes as no row.
        const QString first = qvSeek(rs, QStringLiteral("CVLTLCC"), pair(rs));
        setCurrentBookmark(first.isEmpty() ? kBlank : first);
    } catch (const Error& e) {
        qvShowError(name() + QStringLiteral(": cmdFill_Click()"), QString::number(e.number), e.description);
        setCurrentBookmark(kBlank);
    }
    // Runs after success and failure alike, so the window shows what is really stored.
    ReloadList();
    focusHolder();
}

void frmCVLTLCC::cmdTAG_Click()
{
    // A tag can be turned over only while viewing and with a row under the bar.
    if (editMode() != RecordMode::View || qvIsBlank(currentBookmark())) return;
    Recordset& rs = listRecordset();
    try {
        // The mark the user sees turned over, not the stored one: another user's tag of the row
        // since the list showed it is kept. One row's own Update: it needs no transaction.
        const bool tag = !tagged(currentRow());
        // Checks, fills and flag runs move this recordset, so it is set back to the bar's row
        // before the edit.
        rs.setBookmark(currentBookmark());
        rs.edit();
        rs[QStringLiteral("TAGGED")].setValue(Value(tag));
        rs.update();
        // The caption changes before the bar moves, as RowPainted takes the colour from it. Moving
        // down lets repeated presses of T work through consecutive rows.
        lblTAGGED[currentRow()]->setCaption(tag ? QStringLiteral("Y") : kBlank);
        MoveBar(vbKeyDown);
    } catch (const Error& e) {
        // The recordset is shared with the rest of the window, so an edit cut short by the error
        // is dropped before the list is read again.
        if (rs.isOpen() && rs.editMode() != rt::db::EditNone) rs.cancelUpdate();
        qvShowError(name() + QStringLiteral(": cmdTAG_Click()"), QString::number(e.number), e.description);
        ReloadList();
    }
    focusHolder();
}

void frmCVLTLCC::cmdClearTags_Click()
{
    // Clearing is the same walk with the tag itself as the field to set.
    SetOnTaggedRows(QStringLiteral("TAGGED"), false);
}

// Walks all rows of the pair, not just the page in view, and sets one field on those that are
// tagged. With PRINTME or ARCHIVED the tags stay on, so a second action can be applied to the same
// rows.
void frmCVLTLCC::SetOnTaggedRows(const QString& field, bool value)
{
    // No frame: each row's own Update, the list's yields between; the same press again finishes what a failure left.
    // Tags are shared by every user of the job site: only the rows of the list shown are changed.
    Recordset& rs = listRecordset();
    try {
        if (!qvSeek(rs, QStringLiteral("CVLTLCC"), pair(rs)).isEmpty()) {
            while (qvInbounds(rs, pair(rs))) {
                // This is the stored tag, unlike in cmdTAG_Click, so tags set by other users count
                // too.
                if (qvNullCheck(rs[QStringLiteral("TAGGED")]).toBool()) {
                    rs.edit();
                    rs[field].setValue(Value(value));
                    rs.update();
                }
                // Comes after update(), so this walk has no edit of its own open while events are
                // handled.
                doEvents();
                rs.moveNext();
            }
        }
        // Draws the page again with the new values; after an error the whole list is reloaded
        // instead.
        FillRows();
    } catch (const Error& e) {
        if (rs.isOpen() && rs.editMode() != rt::db::EditNone) rs.cancelUpdate();
        qvShowError(name() + QStringLiteral(": SetOnTaggedRows()"), QString::number(e.number), e.description);
        ReloadList();
    }
    focusHolder();
}
