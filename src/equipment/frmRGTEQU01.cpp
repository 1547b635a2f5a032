/*
 * Shows the equipment table as a grid on top of ListWindow and starts the windows and edits that
 * work on its current row. The base class pages through its own recordset; rsEQUIPMENT is a second
 * one, moved to a bookmark or tag whenever a single row is read or written. A record window is
 * given the row's tag through the user folder, and Form_Activate reads the action and tag back
 * from there to place the list again. The crew number is edited in a box laid over its cell, and
 * bolCrewEdit holds back list keys and record actions meanwhile.
 */
#include "equipment/frmRGTEQU01.h"

#include "equipment/equipment.h"
#include "equipment/frmRGTEQU02.h"
#include "equipment/frmRGTEQU03.h"
#include "equipment/frmRGTEQU04.h"

#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "core/qvkeys.h"
#include "net/qvwintag.h"
#include "platform/ui/keys.h"
#include "platform/ui/seams.h"
#include "search/finders.h"
#include "search/lookups.h"
#include "kinds/looks.h"

#include <limits>

using namespace rt::ui;
using rt::db::Error;
using rt::db::Recordset;
using rt::db::Value;
using namespace rt::equipment;
using rt::kinds::centreOnMain;
using rt::kinds::kHeading;
using rt::kinds::RecordWindow;

namespace {

constexpr int kEQU01Rows = 16;

// One grid column: the name of its label array, the EQUIPMENT field behind it, its header text, an
// optional tool tip (null for none) and its horizontal place.
struct ColumnDef {
    const char* cells;
    const char* field;
    const char* header;
    const char* hint;
    int left;
    int width;
};
// The position in this table decides the column number, which counts from 1 in CellText. Each
// column starts 15 units before the previous one ends, so that their borders overlap: the first
// ends at 195 + 615 = 810 and the second starts at 795. Keep this when a width changes.
const ColumnDef kColumns[12] = {
    {"lblEQTAG", "EQTAG", "Tag #", nullptr, 195, 615},
    {"lblEQNO", "EQNO", "Equipment #", nullptr, 795, 1335},
    {"lblRNAME", "RNAME", "Description", nullptr, 2115, 3555},
    {"lblYEAR", "Year", "Year", nullptr, 5655, 585},
    {"lblCONO", "CONO", "Co. #", nullptr, 6225, 495},
    {"lblJOBNO", "JOBNO", "Job #", nullptr, 6705, 945},
    {"lblCREW", "CREW", "Crew", nullptr, 7635, 480},
    {"lblCATCODE", "CATTAG", "Category", nullptr, 8100, 780},
    {"lblSUBCAT", "SCTAG", "Subcat", nullptr, 8865, 765},
    {"lblRATECODE", "RATECODE", "R/C", "Rate Code", 9615, 405},
    {"lblFUELTYPE", "FTTAG", "F/T", "Fuel Type", 10005, 405},
    {"lblSTATUS", "Status", "Status", nullptr, 10395, 825},
};
// Counted from 1, so it means kColumns[6]. It has to move along with the CREW entry, as do the
// case numbers in CellText.
constexpr int kCrewColumn = 7;

std::int32_t tagOf(Recordset& rs)
{
    return qvNullCheck(rs[QStringLiteral("EQTAG")]).toLong();
}

QString rightTrimmed(QString t)
{
    while (t.endsWith(u' ')) t.chop(1);
    return t;
}

// The text of `field` on the row of `tag` in `rs` (index `index`), or `missing` when no row has it.
QString byTag(Recordset& rs, const char* index, int tag, const char* field, const QString& missing)
{
    // An empty answer of the seek means no match; otherwise the seek has left `rs` on the row
    // whose text is read.
    return seekEqual(rs, QString::fromLatin1(index), {Value::integer(tag)}).isEmpty() ? missing : textOf(rs, field);
}

}   // namespace

// The crew edit is built before the text box exists. Its check may still name txtCREW, because the
// lambda reads the member only when it runs, after the body below has created the box.
frmRGTEQU01::frmRGTEQU01()
    : ListWindow(QStringLiteral("frmRGTEQU01")),
      crewEdit_(*this,
                {.name = [](Recordset& rs) { return QStringLiteral("Equipment ") + textOf(rs, "EQNO").trimmed(); },
                 .checks =
                     [this](bool) {
                         // 32767 is the largest std::int16_t, the type through which the binding
                         // below stores the crew.
                         if (leadingWholeNumber(txtCREW->text(), 32767)) return true;
                         MsgBox(QStringLiteral("Invalid Crew Number: ") + txtCREW->text().trimmed(), vbCritical,
                                QStringLiteral("Invalid Crew Number"));
                         return false;
                     }})
{
    setCaption(QStringLiteral("Equipment List"));
    setClientSize(11640, 5805);
    setBackColor(this, RGB(192, 192, 192));

    addLabel(QStringLiteral("lblPCATNAME"), {210, 135, 1590, 255}, QStringLiteral("Equjipment Category:"));
    addLabel(QStringLiteral("lblPSCNAME"), {210, 465, 1590, 255}, QStringLiteral("Subcatgory:"));
    lblCATNAME = addLabel(QStringLiteral("lblCATNAME"), {1800, 120, 3900, 285});
    lblSCNAME = addLabel(QStringLiteral("lblSCNAME"), {1800, 480, 3900, 285});
    for (Label* l : {lblCATNAME, lblSCNAME}) {
        l->setBorderStyle(1);
        setBackColor(l, kHeading);
    }

    for (int c = 0; c < 12; ++c) {
        const ColumnDef& def = kColumns[c];
        Label* h = addLabel(QStringLiteral("lblH%1").arg(c + 1), {def.left, 855, def.width, 255},
                            QString::fromLatin1(def.header));
        h->setBorderStyle(1);
        h->setTextAlign(c == 2 ? vbLeftJustify : vbCenter);
        setBackColor(h, kHeading);
        if (def.hint) h->setToolTip(QString::fromLatin1(def.hint));
        // Rows are 240 apart but 255 high, so neighbouring borders overlap by 15 here too. The
        // first row is at 1095 and the last at 1095 + 240 * 15 = 4695.
        auto cells = addArray<Label>(QString::fromLatin1(def.cells), kEQU01Rows, [&def](int r) {
            return Tw{def.left, 1095 + 240 * r, def.width, 255};
        });
        for (Label* l : cells) {
            l->setBorderStyle(1);
            setBackColor(l, kWhite);
            if (c == 0 || c == 4 || c == 6 || c == 9 || c == 10) l->setTextAlign(vbCenter);
        }
        addColumn(cells, QString::fromLatin1(def.field));
        // The crew labels are kept, since the edit box is placed over one of them and its new text
        // is written there.
        if (c + 1 == kCrewColumn) lblCREW = cells;
    }
    // Created over the first row; cmdCREW_Click moves it to the current one.
    txtCREW = addTextBox(QStringLiteral("txtCREW"), {7635, 1095, 480, 255}, 3);

    addNavigationStrip(11220, {855, 1140, 1425, 1710, 4095, 4380, 4665}, 240, 285, 2385);

    auto button = [this](const char* name, int left, int width, const char* caption, const char* hint) {
        auto* b = addButton(QString::fromLatin1(name), {left, 5160, width, 360}, QString::fromLatin1(caption));
        if (hint) b->setToolTip(QString::fromLatin1(hint));
        return b;
    };
    CmdAdd = button("CmdAdd", 195, 732, "&Add", "Add a New Equipment Record");
    CmdEdit = button("CmdEdit", 1035, 732, "&Edit", "Edit Equipment Record");
    CmdDelete = button("CmdDelete", 1875, 732, "&Delete", "Delete Equipment Record");
    CmdView = button("CmdView", 2715, 732, "&View", "View Equipment Information");
    CmdPrint = button("CmdPrint", 3555, 732, "&Print", "Print Equipment Lists or Data Sheets");
    cmdFind = button("cmdFind", 4395, 732, "&Find", "Find an EquipmentTag Number");
    cmdSearch = button("cmdSearch", 5235, 732, "&Search", "Search by Equipment Number");
    cmdCREW = button("cmdCREW", 6075, 585, "&Crew", "Edit Crew Number of Active Line");
    cmdClone = button("cmdClone", 6780, 600, "C&lone", "Make a Copy of  this Equipment Item");
    CmdExit = button("CmdExit", 10725, 732, "E&xit", nullptr);

    setMarkers(QStringLiteral("End of List"), QStringLiteral("List is Empty."), 3);
    setEndRowClickable(true);
    setCommands(CmdAdd, CmdEdit, CmdDelete, CmdPrint, nullptr, CmdExit, {CmdView, cmdFind, cmdSearch, cmdCREW, cmdClone});

    connect(CmdView, &QPushButton::clicked, this, &frmRGTEQU01::CmdView_Click);
    connect(cmdFind, &QPushButton::clicked, this, &frmRGTEQU01::cmdFind_Click);
    connect(cmdSearch, &QPushButton::clicked, this, &frmRGTEQU01::cmdSearch_Click);
    connect(cmdCREW, &QPushButton::clicked, this, &frmRGTEQU01::cmdCREW_Click);
    connect(cmdClone, &QPushButton::clicked, this, &frmRGTEQU01::cmdClone_Click);

    onGotFocus(txtCREW, [this] {
        setCancelButton(nullptr);   // Esc belongs to the crew box while it is open
        qvSelectAll(txtCREW);
        // From here on, leaving the box stores the crew, unless Esc or ExitList clears the flag
        // first. Because it is set on every entry, the box is armed again when txtCREW_LostFocus
        // sends the focus back after a conflict.
        bolWriteOnLeave = true;
    });
    onKeyDown(txtCREW, [this](int& keyCode, int) {
        if (keyCode != vbKeyEscape) return;
        // The key is used up here, so that Esc ends only the crew edit and not the list.
        keyCode = 0;
        bolWriteOnLeave = false;
        EndCrewEdit();
    });
    onKeyPress(txtCREW, [](int& keyAscii) { keyAscii = qvFilterKey(keyAscii, false, false); });
    onLostFocus(txtCREW, [this] { txtCREW_LostFocus(); });
    // The first lambda turns the stored crew into the box text, the second turns the text back.
    // Text without a usable number would become crew 0 there, which is why the check in the
    // initializer list refuses it with a message.
    crewEdit_.binding().bind(
        RecordBinding::box(txtCREW), QStringLiteral("CREW"), RecordBinding::label(QStringLiteral("Crew")),
        [](const Value& v) { return qvPadInt(v.toInteger(), 3); },
        [](const QString& t) { return Value::integer(std::int16_t(leadingWholeNumber(t, 32767).value_or(0))); });
    crewEdit_.setMode(rt::kinds::RecordMode::Edit);
    // The address of the member is handed over, so the recordset that Form_Load later opens into
    // it is the one the edit works on.
    crewEdit_.setRecordset(&rsEQUIPMENT);
    crewEdit_.setHandler(QStringLiteral("txtCREW_LostFocus()"));
}

// ---- load, unload, activation -----------------------------------------------------------------

void frmRGTEQU01::Form_Load()
{
    // Clearing bolActivated makes the next Form_Activate count as the first, which skips the
    // refresh of a list just loaded.
    bolActivated = bolCrewEdit = false;
    txtCREW->setVisible(false);
    try {
        wksCVLRGT = rt::db::Workspace::create(QStringLiteral("wksCVLRGT"));
        rt::db::Database db = wksCVLRGT.openDatabase(strDATAPATH + QStringLiteral("\\CVLRGT.MDB"));
        // The code tables have to be open before the list loads, because CellText looks up
        // categories, subcategories and fuel types for the rows it fills.
        openEquipmentTables(db, rsEQUIPMENT, rsCATCODES, rsSUBCATS, rsFUELTYPES);
        LoadListWindow(db, QStringLiteral("EQUIPMENT"), QStringLiteral("EQNO"));
        // This number is the key under which the hot tag and the action for this window are stored
        // and read back.
        intWINTAG = qvSetWINTAG(strUSERPATH);
    } catch (const Error& e) {
        qvShowLoadError(*this, CmdExit, name(), QString::number(e.number), e.description);
    }
}

void frmRGTEQU01::Form_Unload(int& cancel)
{
    (void)cancel;
    // The list lets go of its data first, then the recordsets here, and the workspace that holds
    // them closes last. It may not be open if the load failed early.
    closeList();
    for (Recordset* rs : {&rsEQUIPMENT, &rsCATCODES, &rsSUBCATS, &rsFUELTYPES}) *rs = Recordset();
    if (wksCVLRGT.isOpen()) wksCVLRGT.close();
}

void frmRGTEQU01::Form_Activate()
{
    // Noted before the flag is set, as the test below needs the earlier state.
    const bool first = !bolActivated;
    bolActivated = true;
    ListWindow::Form_Activate();
    // A first activation has fresh rows, a list that failed to load has none to refresh, and an
    // open crew box must not have its rows refilled beneath it.
    if (first || !listLoaded() || bolCrewEdit) return;
    // Action 1 asks for the list to be placed anew on the tag left in the user folder; with any
    // other answer the rows on show are just filled again.
    if (qvGetWINACTION(strUSERPATH, intWINTAG) == 1) {
        QString current = QStringLiteral(" ");
        try {
            const std::int32_t hot = qvGetHOTTAG(strUSERPATH, intWINTAG);
            // -1 stands for a deleted row. Its neighbour's bookmark was saved by OpenRecordWindow
            // while the row still existed. A tag of 0 names no row and leaves the blank bookmark.
            if (hot == -1) {
                current = strBookmarkAfterDelete;
            } else if (hot != 0) {
                rsEQUIPMENT.setIndex(QStringLiteral("EQTAG"));
                // The tag is looked up again because only the number comes back from the record
                // window, not a bookmark.
                rsEQUIPMENT.seek(QStringLiteral("="), {Value::longValue(hot)});
                if (!rsEQUIPMENT.noMatch()) {
                    current = rsEQUIPMENT.bookmark();
                } else {
                    // Deleted elsewhere: the first equipment in number order.
                    rsEQUIPMENT.setIndex(QStringLiteral("EQNO"));
                    // With an empty table the bookmark stays blank.
                    if (!rsEQUIPMENT.eof()) {
                        rsEQUIPMENT.moveFirst();
                        current = rsEQUIPMENT.bookmark();
                    }
                }
            }
        } catch (const Error&) {
            current = QStringLiteral(" ");
        }
        setCurrentBookmark(current);
        ReloadList();
    } else {
        try {
            FillRows();
        } catch (const Error&) {
            // If the rows cannot be filled from where the list stands, it is read again as a
            // whole.
            ReloadList();
        }
    }
    focusHolder();
}

// ---- the grid ----------------------------------------------------------------------------------

QString frmRGTEQU01::CellText(int column, Recordset& rs)
{
    // Only columns whose text differs from the plain field are listed; the others are left to the
    // base class. Numbers count from 1 in the order of kColumns.
    switch (column) {
    case 1: return QString::number(tagOf(rs));
    case 3: return QStringLiteral(" ") + qvNullCheck(rs[QStringLiteral("RNAME")]).toString();
    case 5: return QString::number(integerOf(rs, "CONO"));
    case 7: return QString::number(integerOf(rs, "CREW"));
    case 8: return rightTrimmed(cvlFindCATCODE(rsCATCODES, integerOf(rs, "CATTAG")));
    case 9: return rightTrimmed(cvlFindSUBCAT(rsSUBCATS, integerOf(rs, "SCTAG")));
    case 11: {
        const std::int16_t tag = integerOf(rs, "FTTAG");
        return tag == 0 ? QStringLiteral(" ") : byTag(rsFUELTYPES, "FTTAG", tag, "FUELTYPE", QStringLiteral("??"));
    }
    default: return ListWindow::CellText(column, rs);
    }
}

void frmRGTEQU01::RowPainted(int row, bool onBar)
{
    // Called for single rows, but the two names above the grid belong to the current one, so
    // painting any other row must leave them alone.
    if (!onBar || row != currentRow() || !rsEQUIPMENT.isOpen()) return;
    QString category = QStringLiteral(" ");
    QString subcategory = QStringLiteral(" ");
    if (qvIsNotBlank(currentBookmark())) {
        // a tag stored that cannot be read names no code: "#Error", as its cell shows
        auto nameOf = [&](Recordset& codes, const char* tag, const char* name) {
            try {
                const UnreadableToList unreadable;
                // A tag without a code row gives 30 question marks in place of the name.
                return byTag(codes, tag, integerOf(rsEQUIPMENT, tag), name, QString(30, u'?'));
            } catch (const Error& e) {
                // Only an unreadable value is answered here; other errors go on to the outer
                // catch.
                if (!rt::db::unreadableValue(e)) throw;
                return QStringLiteral("#Error");
            }
        };
        try {
            // This moves rsEQUIPMENT, so a method must not count on its position after the list
            // has been painted; the others set the bookmark or seek again before they read.
            rsEQUIPMENT.setBookmark(currentBookmark());
            category = nameOf(rsCATCODES, "CATTAG", "CATNAME");
            subcategory = nameOf(rsSUBCATS, "SCTAG", "SCNAME");
        } catch (const Error&) {
            // The equipment went meanwhile: the names stay blank until the list is read again.
        }
    }
    lblCATNAME->setCaption(category);
    lblSCNAME->setCaption(subcategory);
}

bool frmRGTEQU01::mayBegin(RecordMode action)
{
    (void)action;
    // An open crew edit blocks each action alike, so the parameter does not matter.
    return !bolCrewEdit;
}

bool frmRGTEQU01::ListKey(int keyCode, int shift)
{
    (void)shift;
    // True reports the key as handled, so nothing in the list reacts to it while the crew box is
    // open.
    if (bolCrewEdit) return true;
    switch (keyCode) {
    case vbKeySpace:
    case vbKeyV: CmdView_Click(); return true;
    case vbKeyS: cmdSearch_Click(); return true;
    case vbKeyC: cmdCREW_Click(); return true;
    default: return false;
    }
}

// ---- the record window -------------------------------------------------------------------------

void frmRGTEQU01::CmdView_Click()
{
    if (!bolCrewEdit && qvIsNotBlank(currentBookmark())) OpenEquipmentRecord(3);
    focusHolder();
}

void frmRGTEQU01::OpenRecordWindow(QChar mode)
{
    // The following row has to be found now, since a deleted row can no longer lead to its
    // neighbour. Form_Activate uses the bookmark when the tag comes back as -1.
    if (mode == u'D') strBookmarkAfterDelete = qvGetNextBookmark(listRecordset(), currentBookmark());
    OpenEquipmentRecord(mode == u'A' ? 0 : mode == u'E' ? 1
                                                        : 2);
}

// Opens the record window in one of four modes: 0 add, 1 edit, 2 delete, 3 view. The method does
// not wait for the window; its effect on the list is picked up in Form_Activate.
void frmRGTEQU01::OpenEquipmentRecord(int mode)
{
    const QString bookmark = mode == 0 ? QStringLiteral(" ") : currentBookmark();
    std::int32_t tag = 0;
    // An add gets a blank bookmark but still stores the tag of the current row, so the list has a
    // row to return to if no other tag is stored.
    if (qvIsNotBlank(currentBookmark())) {
        rsEQUIPMENT.setBookmark(currentBookmark());
        tag = tagOf(rsEQUIPMENT);
    }
    // Without a stored tag the list could not be placed afterwards, so the record window is not
    // opened at all.
    if (qvSetHOTTAG(strUSERPATH, intWINTAG, tag) <= 0) {
        focusHolder();
        return;
    }
    auto* record = new frmRGTEQU02();
    record->strDATAPATH = strDATAPATH;
    record->strUSERPATH = strUSERPATH;
    // The mode number picks one letter: 0 gives "A", 1 "E", 2 "D" and 3 "V". The order of the
    // string and the numbers passed by the callers must stay in step.
    record->strUpdateMode = QStringLiteral("AEDV").mid(mode, 1);
    record->intWINTAG = intWINTAG;
    record->strEQUBookmark = bookmark;
    record->lngEQTAG = tag;
    record->showChild(false);
    centreOnMain(record, lngMAINHeight, lngMAINWidth);
}

void frmRGTEQU01::PrintList()
{
    if (bolCrewEdit) return;
    auto* print = new frmRGTEQU03();
    print->strDATAPATH = strDATAPATH;
    print->strEQUBookmark = qvIsBlank(currentBookmark()) ? QStringLiteral(" ") : currentBookmark();
    print->showChild(false);
    centreOnMain(print, lngMAINHeight, lngMAINWidth);
}

// ---- find, search ------------------------------------------------------------------------------

void frmRGTEQU01::ShowOnTop(const QString& bookmark)
{
    // Bookmark and row are both set before the reload, which builds the page from them and so puts
    // the found item on the first line.
    setCurrentBookmark(bookmark);
    setCurrentRow(0);
    ReloadList();
}

void frmRGTEQU01::cmdFind_Click()
{
    frmRGTEQU04 finder;
    finder.showModal();
    // The finder lives on this method's stack, so its text can still be read after it has closed.
    // Empty text means there is nothing to look for, and no message is shown.
    const QString typed = finder.strFindText.toUpper().trimmed();
    if (!typed.isEmpty()) {
        const auto tag = leadingWholeNumber(typed, std::numeric_limits<std::int32_t>::max());
        QString found;
        if (tag) {
            // The seek works on the index set last, and other methods use the EQNO index on this
            // recordset, so EQTAG is chosen first.
            rsEQUIPMENT.setIndex(QStringLiteral("EQTAG"));
            rsEQUIPMENT.seek(QStringLiteral("="), {Value::longValue(*tag)});
            if (!rsEQUIPMENT.noMatch()) found = rsEQUIPMENT.bookmark();
        }
        // Typing that gives no number and a number that no row has both end in this message, and
        // the list stays where it is.
        if (found.isEmpty())
            MsgBox(QStringLiteral("Cannot Find Tag Number: ") + typed, vbExclamation, QStringLiteral("Cannot Find Item"));
        else
            ShowOnTop(found);
    }
    focusHolder();
}

void frmRGTEQU01::cmdSearch_Click()
{
    if (bolCrewEdit) return;
    const QString found = cvlRGTEQNOSearch(strDATAPATH);
    // The search answers with a bookmark; a blank one leaves the list unchanged.
    if (qvIsNotBlank(found)) ShowOnTop(found);
    focusHolder();
}

// ---- clone -------------------------------------------------------------------------------------

void frmRGTEQU01::cmdClone_Click()
{
    if (qvIsBlank(currentBookmark())) {
        focusHolder();
        return;
    }
    // The item the list shows, which another user may have deleted since.
    const QString shown = control<Label>(QStringLiteral("lblEQNO"), currentRow())->caption().trimmed();
    // Tells that the item is gone and reads the list again, so that the dead row leaves the
    // screen.
    const auto gone = [this](const QString& number) {
        const Error e = rt::db::deletedSinceLoad(QStringLiteral("Equipment Number: ") + number);
        qvShowError(name() + QStringLiteral(": cmdClone_Click()"), QString::number(e.number), e.description);
        ReloadList();
        focusHolder();
    };
    QString number;
    try {
        rsEQUIPMENT.setBookmark(currentBookmark());
        number = qvNullCheck(rsEQUIPMENT[QStringLiteral("EQNO")]).toString().trimmed();
    } catch (const Error& e) {
        // Only a vanished row is handled here; any other error is passed on to the caller.
        if (!rt::db::rowGone(e)) throw;
        gone(shown);
        return;
    }
    if (MsgBox(QStringLiteral("OK to Clone Equipment Number: ") + number + QStringLiteral("?"), vbYesNo | vbQuestion,
               QStringLiteral("Verify Clone")) != vbYes) {
        focusHolder();
        return;
    }
    // The fields taken over unchanged. EQTAG, EQNO and SERIALNO are absent because the new row
    // gets its own values for them below.
    static const char* const copied[] = {"MAKE", "MODEL", "Type", "RNAME", "Year",
                                         "CONO", "JOBNO", "CATTAG", "SCTAG", "RATECODE",
                                         "FTTAG", "CREW", "COSTCODEA", "COSTCODEB", "COSTCODEC",
                                         "MOBEDATE", "DEMOBEDATE", "EQDRIVER"};
    // The tag is fetched before the write begins; 0 means none was given, and the clone is dropped
    // with nothing stored.
    const std::int32_t tag = newEquipmentTag(strDATAPATH, QStringLiteral("The Clone"));
    if (tag == 0) {
        focusHolder();
        return;
    }
    try {
        // The item is read inside the write, as it stands there: a value of it that does not read
        // fails the write (told after the rollback, naming the field), and nothing is stored.
        qvWriteTogether(rsEQUIPMENT.workspace(), [&] {
            try {
                rsEQUIPMENT.setBookmark(currentBookmark());
            } catch (const Error& e) {
                if (!rt::db::rowGone(e)) throw;
                // Thrown from inside the write so that the write fails as a whole; the catch at
                // the end shows it.
                throw rt::db::deletedSinceLoad(QStringLiteral("Equipment Number: ") + number);
            }
            QList<Value> values;
            // All values are collected before addNew, because after it the same field names refer
            // to the new row.
            for (const char* field : copied) values << qvNullCheck(rsEQUIPMENT[QString::fromLatin1(field)]);
            rsEQUIPMENT.addNew();
            rsEQUIPMENT[QStringLiteral("EQTAG")].setValue(Value::longValue(tag));
            rsEQUIPMENT[QStringLiteral("EQNO")].setValue(QStringLiteral("CLONE"));
            for (int i = 0; i < values.size(); ++i) {
                rsEQUIPMENT[QString::fromLatin1(copied[i])].setValue(values[i]);
                // Index 4 is Year, so the serial number is set once, right after it. It is left
                // blank because it belongs to the one machine being copied.
                if (i == 4) rsEQUIPMENT[QStringLiteral("SERIALNO")].setValue(QStringLiteral(" "));
            }
            rsEQUIPMENT.update();
        },
                        {&rsEQUIPMENT});
        // Reached only when the write went through; the list then reloads on the new row.
        setCurrentBookmark(rsEQUIPMENT.lastModified());
    } catch (const Error& e) {
        qvShowError(name() + QStringLiteral(": cmdClone_Click()"), QString::number(e.number), e.description);
    }
    // Done after a failure too, since the reason may be that the row shown no longer exists.
    ReloadList();
    focusHolder();
}

// ---- crew quick edit ---------------------------------------------------------------------------

void frmRGTEQU01::cmdCREW_Click()
{
    if (bolCrewEdit || qvIsBlank(currentBookmark())) {
        focusHolder();
        return;
    }
    // Loaded before any control changes, so an error here leaves the window in its normal state.
    crewEdit_.load(currentBookmark());
    bolCrewEdit = true;
    // Stays false until the box has the focus, whose handler arms it.
    bolWriteOnLeave = false;
    Label* cell = lblCREW[currentRow()];
    rt::ui::move(txtCREW, rt::ui::left(cell), rt::ui::top(cell));
    // What is hidden and switched from here on is restored by EndCrewEdit; a change to one list of
    // buttons needs the same change in the other.
    for (QWidget* w : std::initializer_list<QWidget*>{CmdAdd, CmdEdit, CmdDelete, cmdCREW, cmdFind, CmdPrint, cmdSearch,
                                                      CmdView})
        w->setVisible(false);
    setTabStop(CmdExit, true);
    setKeyPreview(false);   // the keys go to the crew box
    txtCREW->setVisible(true);
    txtCREW->raise();
    txtCREW->setFocus();
}

void frmRGTEQU01::txtCREW_LostFocus()
{
    // The box can also lose the focus after the edit has ended, and then there is nothing to
    // store.
    if (!bolCrewEdit) return;
    if (bolWriteOnLeave) {
        const QString typed = txtCREW->text();
        switch (crewEdit_.update()) {
        case RecordWindow::Outcome::Done:
            // The cell shows the text as typed until the row is next filled: "007" stays "007" and
            // then becomes "7" through CellText.
            lblCREW[currentRow()]->setCaption(typed);
            break;
        case RecordWindow::Outcome::Changed:
        case RecordWindow::Outcome::Gone:
            // The typing stays in the open crew box: Enter again writes it over the other
            // user's change, Esc leaves theirs.
            txtCREW->setFocus();
            return;
        default:
            // Any other outcome ends the edit and leaves the cell text as it was.
            break;
        }
    }
    EndCrewEdit();
}

void frmRGTEQU01::EndCrewEdit()
{
    crewEdit_.binding().clear();
    // Cleared before the box is hidden, because hiding it takes the focus away and the lost-focus
    // handler must then find nothing to write.
    bolWriteOnLeave = false;
    txtCREW->setVisible(false);
    for (QWidget* w : std::initializer_list<QWidget*>{CmdAdd, CmdEdit, CmdDelete, cmdCREW, cmdFind, CmdPrint, cmdSearch,
                                                      CmdView})
        w->setVisible(true);
    bolCrewEdit = false;
    setTabStop(CmdExit, false);
    // Esc goes back to Exit, after the crew box had taken it over on focus.
    setCancelButton(CmdExit);
    setKeyPreview(true);
    focusHolder();
}

void frmRGTEQU01::ExitList()
{
    if (bolCrewEdit) {
        // Exit ends an open crew edit with the crew the equipment had; the list stays. Nothing of
        // the edit was stored, so the row keeps its crew, or the one another user gave it since.
        bolWriteOnLeave = false;
        EndCrewEdit();
        // Filling the rows again reads the crew from the table, so the cell shows what is stored.
        FillRows();
        return;
    }
    unload();
}
