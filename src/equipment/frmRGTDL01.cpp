/*
 * Keeps the list of equipment downloads, one entry per period ending, and runs the copies that
 * fill the download database from an entry or load the equipment database back from it. A typed
 * date is looked up in PELIST by ValidatePeriodEnding, which leaves the tag, date and description
 * in intPETAG, strFDATE and strTDATE; the bindings set in the constructor store these members, so
 * the check has to pass before a row is written. The save repeats the check through holdsInside.
 * Fill and Load both go through runCopy, a modal window, and hand its outcome to writeStatus,
 * which puts the result on the entry's own row before the list is reloaded.
 */
#include "equipment/frmRGTDL01.h"

#include "equipment/equipment.h"
#include "equipment/frmRGTDL02.h"

#include "core/qvdate.h"
#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "core/qvkeys.h"
#include "core/sharedtext.h"
#include "platform/ui/keys.h"
#include "platform/ui/seams.h"
#include "search/lookups.h"
#include "kinds/looks.h"

#include <QApplication>

using namespace rt::ui;
using rt::db::Error;
using rt::db::Recordset;
using rt::db::Value;
using rt::kinds::kEditColour;
using rt::kinds::kHeading;

namespace {

// Positions are in twips. The eight rows end at 600 + 7 * 285 + 300 = 2895, which leaves the
// parked entry controls at 3075 and the buttons at 3480 clear of the list.
constexpr int kDL01Rows = 8;
constexpr int kDL01RowTop = 600;
constexpr int kDL01RowStep = 285;
constexpr int kParkTop = 3075;
constexpr int kButtonTop = 3480;
// Status a typed entry is stored with; writeStatus replaces it once a copy has started.
const QString kPending = QStringLiteral("Download Pending");

// A field's text for captions and messages; the value goes through qvNullCheck before it is turned
// into text.
QString field(Recordset& rs, const char* name) { return qvNullCheck(rs[QString::fromLatin1(name)]).toString(); }

// Both refusal texts serve the check at entry and its repeat inside the save, so the user reads
// the same words from either. The date as typed is appended to this one.
const QString kMissingPeriod = QStringLiteral("Cannot Find Period Ending: ");
const QString kDuplicatePeriod = QStringLiteral("Duplicate Period Ending Detected.\r\nThe Period Ending you have "
                                                "entered\r\nalready exists in Download Table.");

}   // namespace

frmRGTDL01::frmRGTDL01() : ListWindow(QStringLiteral("frmRGTDL01"))
{
    setCaption(QStringLiteral("Equipment Direct Downloads by Period Ending"));
    setClientSize(9120, 4140);

    struct Column {
        const char* header;
        const char* caption;
        const char* cells;
        int left;
        int width;
    };
    // Neighbouring columns overlap by 15 twips so that their borders fall on one line: the first
    // ends at 225 + 1350 = 1575 and the second starts at 1560.
    const Column columns[] = {{"lblHPCODE", "Period Ending", "lblFEDate", 225, 1350},
                              {"lblHPCNAME", " Description", "lblTDATE", 1560, 3630},
                              {"lblHStatus", " Status", "lblSTATUS", 5175, 3375}};
    ControlArray<Label>* cells[] = {&lblFEDate, &lblTDATE, &lblSTATUS};
    for (int c = 0; c < 3; ++c) {
        const Column& col = columns[c];
        Label* h = addLabel(QString::fromLatin1(col.header), {col.left, 315, col.width, 270},
                            QString::fromLatin1(col.caption));
        h->setBorderStyle(1);
        setBackColor(h, kHeading);
        *cells[c] = addArray<Label>(QString::fromLatin1(col.cells), kDL01Rows, [col](int r) {
            // Rows step by 285 but are 300 high, so each shares a border with the next; row 2
            // starts at 600 + 2 * 285 = 1170.
            return Tw{col.left, kDL01RowTop + kDL01RowStep * r, col.width, 300};
        });
        for (Label* l : *cells[c]) {
            l->setBorderStyle(1);
            setBackColor(l, kWhite);
        }
    }
    for (Label* l : lblFEDate) l->setTextAlign(vbCenter);

    // The entry box and the description label take the left edge and width of the first two
    // columns, so they line up with those cells. The label is not typed into: it shows the
    // description that belongs to the date.
    txtFDATE = addTextBox(QStringLiteral("txtFDATE"), {225, kParkTop, 1350, 300}, 10);
    lblHTEMP = addLabel(QStringLiteral("lblHTEMP"), {1560, kParkTop, 3630, 300});
    for (QWidget* w : {static_cast<QWidget*>(txtFDATE), static_cast<QWidget*>(lblHTEMP)}) setBackColor(w, kEditColour);
    // Sits inside the right end of the date box: it starts at 1320 and ends at 1560, while the box
    // ends at 1575.
    cmdPESearch = addButton(QStringLiteral("cmdPESearch"), {225 + 1350 - 255, kParkTop + 20, 240, 245},
                            QStringLiteral("="));
    cmdPESearch->setToolTip(QStringLiteral("Click to Display Search Window"));
    setTabStop(cmdPESearch, false);

    addNavigationStrip(8640, {600, 885, 1170, 1455, 2070, 2355, 2640}, 240, 285, 600);

    cmdAdd = addButton(QStringLiteral("cmdAdd"), {225, kButtonTop, 780, 375}, QStringLiteral("&Add"));
    cmdEdit = addButton(QStringLiteral("cmdEdit"), {1065, kButtonTop, 780, 375}, QStringLiteral("&Edit"));
    cmdDelete = addButton(QStringLiteral("cmdDelete"), {1905, kButtonTop, 780, 375}, QStringLiteral("&Delete"));
    cmdFill = addButton(QStringLiteral("cmdFill"), {2745, kButtonTop, 2040, 375},
                        QStringLiteral("&Fill Download Database"));
    // This button runs to 4845 + 2460 = 7305 and so overlaps Update, which starts at 6495.
    // EditCommandsShown hides it for editing for that reason; keep the two in step if either is
    // moved.
    cmdLoad = addButton(QStringLiteral("cmdLoad"), {4845, kButtonTop, 2460, 375},
                        QStringLiteral("&Load Database from Download"));
    cmdUpdate = addButton(QStringLiteral("cmdUpdate"), {6495, kButtonTop, 1000, 375}, QStringLiteral("&Update"));
    cmdExit = addButton(QStringLiteral("cmdExit"), {7545, kButtonTop, 1000, 375}, QStringLiteral("E&xit"));

    // Columns count from 1 in this order, and CellText and the setColumn calls below rely on those
    // numbers. Only the date column has a control to type in; the other two are worked out.
    addColumn(lblFEDate, QStringLiteral("FDATE"), txtFDATE);
    addColumn(lblTDATE, QStringLiteral("TDATE"));
    addColumn(lblSTATUS, QStringLiteral("Status"));
    setBesideButton(cmdPESearch);
    addEditRowControl(lblHTEMP);
    setMarkers(QStringLiteral("End of List."), QStringLiteral("List is Empty."), 2);
    setCommands(cmdAdd, cmdEdit, cmdDelete, nullptr, cmdUpdate, cmdExit, {cmdFill});
    setReloadOnActivate(true);
    setEndRowClickable(true);
    // The period ending typed stores as the check found it, with its tag and description.
    setColumnLabel(1, QStringLiteral("Period Ending"));
    setColumnStored(1, [this](const QString&) { return Value(strFDATE); });
    // PETAG and TDATE name FDATE as the field they depend on, as both come from looking up the
    // typed date. Status names none, since its value is the same whatever is typed.
    RecordBinding& entry = entryBinding();
    entry.computed(QStringLiteral("PETAG"), RecordBinding::label(QStringLiteral("Period Ending")),
                   {QStringLiteral("FDATE")}, [this] { return Value::integer(intPETAG); });
    entry.computed(QStringLiteral("TDATE"), RecordBinding::label(QStringLiteral("Description")),
                   {QStringLiteral("FDATE")}, [this] { return Value(strTDATE); });
    entry.computed(QStringLiteral("Status"), RecordBinding::label(QStringLiteral("Status")), {},
                   [] { return Value(kPending); });

    onGotFocus(txtFDATE, [this] { qvSelectAll(txtFDATE); });
    onKeyPress(txtFDATE, [](int& key) { key = qvFilterKey(key); });
    onLostFocus(txtFDATE, [this] {
        // Cancel abandons the entry and Update judges it anyway: one box at most.
        QWidget* next = QApplication::focusWidget();
        if (editMode() == RecordMode::View || next == cmdExit || next == cmdUpdate) return;
        // Shorter text is left for Update to judge: "1/1/24" has six characters and is checked
        // here, while "1/1" is not.
        if (txtFDATE->text().trimmed().size() > 5) ValidatePeriodEnding();
    });
    connect(cmdPESearch, &QPushButton::clicked, this, [this] { LookupPEDATE(); });
    connect(cmdFill, &QPushButton::clicked, this, [this] { Fill(); });
    connect(cmdLoad, &QPushButton::clicked, this, [this] { Load(); });
}

void frmRGTDL01::Form_Load()
{
    try {
        // Load stays hidden until F10 is pressed, see ListKey.
        cmdLoad->setVisible(false);
        wksDLU = rt::db::Workspace::create(QStringLiteral("wksDLU"));
        dbDLU = wksDLU.openDatabase(strDATAPATH + QStringLiteral("\\CVLDLU.mdb"));
        // The period endings in the entries' workspace: the save's transaction covers the check's
        // read of them.
        dbMAIN = wksDLU.openDatabase(strDATAPATH + QStringLiteral("\\MAIN.mdb"));
        rsPELIST = dbMAIN.openRecordset(QStringLiteral("PELIST"));
        // Nothing is read here. Opening the table that prepareAdd draws numbers from lets a
        // failure to open it show while the window loads, not at the first Add.
        dbDLU.openRecordset(QStringLiteral("DLTAG")).close();
        // A second recordset on the table the list shows, so that seeking for a period ending does
        // not move the list's own position.
        rsLookup = dbDLU.openRecordset(QStringLiteral("RGTDOWNLOADS"));
        LoadListWindow(dbDLU, QStringLiteral("RGTDOWNLOADS"), QStringLiteral("RGTDOWNLOADS"));
    } catch (const Error& e) {
        qvShowLoadError(*this, cmdExit, name(), QString::number(e.number), e.description);
    }
}

void frmRGTDL01::Form_Unload(int& cancel)
{
    (void)cancel;
    closeList();
    // The recordsets are let go before the workspace that holds both of their databases is closed.
    rsLookup = rsPELIST = Recordset();
    wksDLU.close();
}

bool frmRGTDL01::InBounds() { return qvInbounds(listRecordset()); }

QString frmRGTDL01::CellText(int column, Recordset& rs)
{
    // The blank in front sets the text off from the cell's left border, as the blank in the column
    // captions does. The date column is left to the base class.
    if (column == 2) return kBlank + field(rs, "TDATE");
    if (column == 3) return kBlank + field(rs, "Status");
    return ListWindow::CellText(column, rs);
}

bool frmRGTDL01::ListKey(int keyCode, int shift)
{
    (void)shift;
    if (keyCode != vbKeyF10) return false;
    // Remembered so that EditCommandsShown can bring the button back when an edit ends.
    bolLoadShown = true;
    cmdLoad->setVisible(true);
    return true;
}

void frmRGTDL01::EditCommandsShown(bool editing) { cmdLoad->setVisible(!editing && bolLoadShown); }

void frmRGTDL01::showNewRow()
{
    lblHTEMP->setCaption(qvRepeatStr(kBlank, 10));
    // Proposed: the period ending after the last one listed.
    Recordset& rs = listRecordset();
    // With an empty list there is nothing to follow on from, and the date is left for the user to
    // type.
    if (qvIsBlank(lastBookmark()) || !qvGoToBookmark(rs, lastBookmark())) return;
    const std::int16_t last = qvNullCheck(rs[QStringLiteral("PETAG")]).toInteger();
    // The index decides what moveNext means: in PETAG order the next row is the next higher tag,
    // so after a last entry with tag 41 the proposal is 42, or 44 if 42 and 43 do not exist. If
    // the last entry's tag is missing from PELIST or is its highest, nothing is proposed.
    rsPELIST.setIndex(QStringLiteral("PETAG"));
    rsPELIST.seek(QStringLiteral("="), {Value::integer(last)});
    if (rsPELIST.noMatch()) return;
    rsPELIST.moveNext();
    if (rsPELIST.eof()) return;
    txtFDATE->setText(field(rsPELIST, "FEDATE"));
    lblHTEMP->setCaption(field(rsPELIST, "TDATE"));
}

void frmRGTDL01::showRow(Recordset& rs)
{
    txtFDATE->setText(field(rs, "FDATE"));
    lblHTEMP->setCaption(field(rs, "TDATE"));
}

void frmRGTDL01::reloaded()
{
    // the description of the period ending typed, as its check found it
    if (entryBinding().typed(txtFDATE)) lblHTEMP->setCaption(strTDATE);
}

// Looks up the typed date, then seeks its tag among the entries. On success intPETAG, strFDATE,
// strTDATE and the description label all belong to the same PELIST row. A blank or unknown date is
// refused before the three members are touched, so they keep their earlier values; a duplicate is
// refused after they are set. Each refusal shows one box and puts the focus back in the date box.
bool frmRGTDL01::ValidatePeriodEnding()
{
    auto refuse = [this](const QString& text) {
        MsgBox(text, vbCritical, QStringLiteral("Update Not Allowed"));
        txtFDATE->setFocus();
        return false;
    };
    const QString typed = txtFDATE->text().trimmed();
    if (typed.isEmpty()) return refuse(QStringLiteral("Blank Period Ending Date Detected."));
    if (!periodFound(typed)) {
        lblHTEMP->setCaption(qvRepeatStr(QStringLiteral("?"), 20));
        return refuse(kMissingPeriod + typed);
    }
    // Read straight after periodFound, which leaves rsPELIST on the row it found; a seek in
    // between would lose it.
    intPETAG = qvNullCheck(rsPELIST[QStringLiteral("PETAG")]).toInteger();
    strFDATE = qvFormatDate(typed);
    strTDATE = field(rsPELIST, "TDATE");
    lblHTEMP->setCaption(strTDATE);
    rsLookup.setIndex(QStringLiteral("RGTDOWNLOADS"));
    rsLookup.seek(QStringLiteral("="), {Value::integer(intPETAG)});
    // An entry being edited finds itself under its own period ending, and that is no duplicate;
    // only a hit on a different record is refused.
    if (!rsLookup.noMatch() && isAnotherRecord(rsLookup.bookmark()))
        return refuse(kDuplicatePeriod);
    return true;
}

// Answers whether PELIST has the date and, when it does, leaves rsPELIST on that row for the
// caller to read. The date is formatted first and then made into the key the PELIST index is
// sought by; text that gives no date ends as an empty key and counts as not found, without a seek.
// The index is set on each call because showNewRow switches the same recordset to PETAG.
bool frmRGTDL01::periodFound(const QString& typed)
{
    const QString date = qvFormatDate(typed);
    const QString key = qvIsBlank(date) ? QString() : qvMakeDateKey(date);
    if (key.trimmed().isEmpty()) return false;
    rsPELIST.setIndex(QStringLiteral("PELIST"));
    rsPELIST.seek(QStringLiteral("="), {Value(key)});
    return !rsPELIST.noMatch();
}

// The period ending the check found for the date still stands under it, and the index lets two
// entries share a period ending: both checks hold again inside the save.
std::optional<rt::core::Refusal> frmRGTDL01::holdsInside(Recordset& rs, RecordMode action)
{
    (void)rs;
    // A delete stores no period ending, so the date is not looked up again for it. Otherwise the
    // tag must match as well as the date: if the check found tag 52 and the date now stands under
    // 53, storing 52 would tie the entry to the wrong period.
    if (action != RecordMode::Delete) {
        const QString typed = txtFDATE->text().trimmed();
        if (!periodFound(typed) || qvNullCheck(rsPELIST[QStringLiteral("PETAG")]).toInteger() != intPETAG)
            return rt::core::Refusal{kMissingPeriod + typed, vbCritical, QStringLiteral("Update Not Allowed"), txtFDATE};
    }
    const Value period = Value::integer(intPETAG);
    // Pairs the tag about to be stored with the PETAG of the row probed, so the comparison is by
    // tag and not by the text of the date.
    return duplicateInside(
        action, txtFDATE, QStringLiteral("RGTDOWNLOADS"),
        [&](Recordset& probe) { return KeyList{KeyPair(period, probe[QStringLiteral("PETAG")])}; },
        rt::core::Refusal{kDuplicatePeriod, vbCritical, QStringLiteral("Update Not Allowed"), txtFDATE});
}

bool frmRGTDL01::validate() { return ValidatePeriodEnding(); }

bool frmRGTDL01::prepareAdd()
{
    // An entry without a download number of its own is not written.
    const std::int32_t tag = qvGetNewTag(strDATAPATH, QStringLiteral("DLTAG"), QStringLiteral("CVLDLU"),
                                         QStringLiteral("DLTAG"), 0);
    // The number is stored as a 16-bit integer, so it is tested while still 32 bits wide: 32767
    // passes, but 32768 would turn into -32768 in the cast below. Zero and negative results are
    // refused with it.
    if (tag <= 0 || tag > 32767) {
        MsgBox(QStringLiteral("No New Download Number could be Assigned.\r\nThe Entry was not Added."), vbCritical,
               QStringLiteral("Cannot Update"));
        return false;
    }
    // Held here until writeRow puts it in the new row.
    intNewDLTAG = std::int16_t(tag);
    return true;
}

void frmRGTDL01::writeRow(Recordset& rs, bool adding)
{
    // Only a new entry gets a number; an edited one keeps the DLTAG it was added with. The base
    // class writes the remaining fields.
    if (adding) rs[QStringLiteral("DLTAG")].setValue(Value::integer(intNewDLTAG));
    ListWindow::writeRow(rs, adding);
}

QString frmRGTDL01::EntryName(Recordset& rs)
{
    return QStringLiteral("The download of period ending ") + field(rs, "FDATE").trimmed();
}

QString frmRGTDL01::deleteQuestion(Recordset& rs)
{
    return QStringLiteral("OK to Delete Download Entry for PE: ") + field(rs, "FDATE") + kBlank +
           field(rs, "TDATE").trimmed() + QStringLiteral("?");
}

void frmRGTDL01::LookupPEDATE()
{
    const QString found = cvlPESearch(strDATAPATH);
    // A search that returns nothing leaves the entry as it was. Otherwise the date and intPETAG
    // are taken over, while strFDATE, strTDATE and the description follow when
    // ValidatePeriodEnding looks the date up again.
    if (qvIsNotBlank(found) && qvGoToBookmark(rsPELIST, found)) {
        txtFDATE->setText(field(rsPELIST, "FEDATE"));
        intPETAG = qvNullCheck(rsPELIST[QStringLiteral("PETAG")]).toInteger();
    }
    txtFDATE->setFocus();
}

// Runs the copy window and waits for it to close. Fill passes mode "D" and Load passes "C"; any
// mode but "D" also changes the window's caption. The two result flags are read after showModal
// returns, while the window object still exists.
frmRGTDL01::CopyOutcome frmRGTDL01::runCopy(const QString& mode, std::int16_t peTag, std::int16_t dlTag,
                                            const QString& tdate)
{
    frmRGTDL02 w;
    w.strDATAPATH = strDATAPATH;
    w.strProcessMode = mode;
    w.intPETAG = peTag;
    w.intDLTAG = dlTag;
    w.lblTDATE->setCaption(tdate);
    if (mode != QLatin1String("D")) w.setCaption(QStringLiteral("Load Database from Download"));
    w.showModal();
    return {w.bolDownloadStarted, w.bolDownloadOK};
}

void frmRGTDL01::writeStatus(const QString& bookmark, const QString& what, const CopyOutcome& outcome,
                             const QString& done, const QString& incomplete)
{
    // A run closed before it started leaves the entry's earlier status standing.
    if (!outcome.started) return;
    const QString status = outcome.complete
                               ? done + rt::ui::now().toString(QStringLiteral("M/d/yyyy h:mm:ss AP"))
                               : incomplete;
    // No frame: the run's status on its own row, found as the list loaded it; one row's own Update.
    Recordset& rs = listRecordset();
    try {
        rs.seekLoaded(bookmark, what);
    } catch (const Error& e) {
        // Only an entry deleted since the list was loaded is reported here and the status dropped;
        // any other error goes on to the caller.
        if (e.number != rt::db::errc::DeletedSinceLoad) throw;
        qvShowError(name() + QStringLiteral(": writeStatus()"), QString::number(e.number), e.description);
        return;
    }
    rs.edit();
    rs[QStringLiteral("Status")].setValue(Value(status));
    rs.update();
}

void frmRGTDL01::Fill()
{
    if (editMode() != RecordMode::View) return;
    // With no current entry there is nothing to copy: the rows are redrawn and the focus goes back
    // to the list.
    if (qvIsBlank(currentBookmark())) {
        FillRows();
        focusHolder();
        return;
    }
    // The bookmark and the name are taken before the modal window opens; writeStatus uses them
    // afterwards to find the row again. The list is then reloaded so that the new status shows.
    const QString entry = currentBookmark();
    Recordset& rs = listRecordset();
    rs.setBookmark(entry);
    const QString what = EntryName(rs);
    const CopyOutcome outcome = runCopy(QStringLiteral("D"), qvNullCheck(rs[QStringLiteral("PETAG")]).toInteger(),
                                        qvNullCheck(rs[QStringLiteral("DLTAG")]).toInteger(), field(rs, "TDATE"));
    writeStatus(entry, what, outcome, QStringLiteral("Downloaded on "), QStringLiteral("Download Incomplete."));
    ReloadList();
    focusHolder();
}

// Reads from the download database which period ending it holds, finds the entry for it, asks for
// confirmation and only then runs the copy. The entry comes from the file and not from the list's
// current row, which is moved to match.
void frmRGTDL01::Load()
{
    if (editMode() != RecordMode::View) return;
    std::int16_t peTag = 0, dlTag = 0;
    bool any = false;
    {
        rt::db::Workspace wks = rt::db::Workspace::create(QStringLiteral("wksCVLRGTDL"));
        try {
            Recordset lines = wks.openDatabase(strDATAPATH + QStringLiteral("\\RGTDL.mdb"))
                                  .openRecordset(QStringLiteral("ETLIST"));
            any = lines.recordCount() > 0;
            // The first line's tags stand for the whole download. An empty table is noted in `any`
            // and reported further down, once the workspace is closed.
            if (any) {
                lines.moveFirst();
                peTag = qvNullCheck(lines[QStringLiteral("PETAG")]).toInteger();
                dlTag = qvNullCheck(lines[QStringLiteral("DLTAG")]).toInteger();
            }
        } catch (const Error& e) {
            wks.close();
            MsgBox(QStringLiteral("Cannot Open the Download Database RGTDL.mdb.\r\n") + e.description, vbCritical,
                   QStringLiteral("No Time to Upload"));
            focusHolder();
            return;
        }
        // Closed before any question is asked or copy started, so this window does not hold
        // RGTDL.mdb open while runCopy works.
        wks.close();
    }
    auto noEntry = [] {
        MsgBox(QStringLiteral("Cannot Find Download Period Ending in Download List."), vbCritical,
               QStringLiteral("Invalid PE in Download Database"));
    };
    // Finds an entry by its period ending tag and returns its bookmark, or an empty string if
    // there is none. It also leaves rsLookup on the entry, and the texts and EntryName below are
    // read from there.
    auto entryOf = [this](std::int16_t tag) {
        rsLookup.setIndex(QStringLiteral("RGTDOWNLOADS"));
        rsLookup.seek(QStringLiteral("="), {Value::integer(tag)});
        return rsLookup.noMatch() ? QString() : rsLookup.bookmark();
    };
    if (!any) {
        MsgBox(QStringLiteral("Time Card File in Download Database is Empty"), vbCritical,
               QStringLiteral("No Time to Upload"));
    } else if (const QString entry = entryOf(peTag); entry.isEmpty()) {
        noEntry();
    } else {
        // Puts the list on the entry concerned before the question appears, so the user sees which
        // one the load is for.
        setCurrentBookmark(entry);
        ReloadList();
        const QString fdate = field(rsLookup, "FDATE");
        const QString tdate = field(rsLookup, "TDATE");
        // The load replaces the module database from a file: the user confirms it first.
        if (MsgBox(QStringLiteral("Every table of the equipment database CVLRGT.mdb will be replaced by its copy in "
                                  "RGTDL.mdb,\r\nand the usage lines of Period Ending ") +
                       fdate + kBlank + tdate.trimmed() +
                       QStringLiteral(" by those downloaded.\r\n\r\nLoad the Download?"),
                   vbYesNo | vbQuestion | vbDefaultButton2, QStringLiteral("Load Database from Download")) == vbYes) {
            const CopyOutcome outcome = runCopy(QStringLiteral("C"), peTag, dlTag, tdate);
            // Sought afresh after the run and not taken from the earlier bookmark; if the entry is
            // gone by then, the user is told and no status is written.
            if (const QString again = entryOf(peTag); again.isEmpty()) {
                noEntry();
            } else {
                setCurrentBookmark(again);
                writeStatus(again, EntryName(rsLookup), outcome, QStringLiteral("Uploaded on "),
                            QStringLiteral("Upload Incomplete."));
            }
        }
    }
    // Reached after a refusal, a No and a finished run alike, so the list shows the stored state
    // in each case.
    ReloadList();
    focusHolder();
}
