/*
 * Builds the employee list on top of ListWindow: the constructor lays out the controls and then
 * registers them with the base class, Form_Load opens the table and Form_Unload closes it. A typed
 * name is tested twice for duplicates. CheckEMPNAME tests it against the list's own recordset when
 * the box is left, or from checkFields, and shows the result in the error box; holdsInside repeats
 * the test while the row is being saved. Both trim the name first, as the stored column does, so
 * they judge the text that is written.
 */
#include "customers/frmRGTSE01.h"

#include "kinds/looks.h"

#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "core/qvkeys.h"
#include "platform/ui/errorbox.h"
#include "platform/ui/keys.h"
#include "print/frmqvPrint.h"

using namespace rt::ui;
using rt::db::Recordset;
using rt::db::Value;
using namespace rt::kinds;

namespace {

// Sizes both label arrays, so a row marker and its name share one index.
constexpr int kSE01Rows = 7;
constexpr int kSE01RowTop = 480;
// The number the name's error is shown and cleared under; both calls in CheckEMPNAME must use the
// same one.
constexpr int kField = 1;
const QString kDuplicateName = QStringLiteral("Duplicate Employee Name Detected.\r\nThe Employee Name you have entered\r\n"
                                              "already exists in another record.");

}   // namespace

frmRGTSE01::frmRGTSE01() : ListWindow(QStringLiteral("frmRGTSE01"))
{
    setCaption(QStringLiteral("Shop Employees"));
    setClientSize(5610, 3270);
    setBackColor(this, kGrey);

    headings({addLabel(QStringLiteral("lblRowTop"), {135, 240, 210, 255}),
              addLabel(QStringLiteral("LabelH2"), {330, 240, 4875, 255}, QStringLiteral(" Employee Name"))});
    // Both arrays take the same top, which keeps each marker level with its name.
    lblRowStart = addArray<Label>(QStringLiteral("lblRowStart"), kSE01Rows, rowPlaces(135, 210, kSE01RowTop));
    lblEMPNAME = addArray<Label>(QStringLiteral("lblEMPNAME"), kSE01Rows, rowPlaces(330, 4875, kSE01RowTop));
    cells(lblRowStart, kHeading);
    cells(lblEMPNAME);
    for (Label* l : lblRowStart) l->setTextAlign(vbCenter);
    txtEMPNAME = addTextBox(QStringLiteral("txtEMPNAME"), {330, kSE01RowTop, 4875, 285}, 30);
    setBackColor(txtEMPNAME, kEditColour);

    addNavigationStrip(5205, {240, 510, 795, 1080, 1575, 1845, 2115}, 240, 270, 495);

    CmdAdd = addButton(QStringLiteral("CmdAdd"), {330, 2520, 735, 360}, QStringLiteral("&Add"));
    CmdEdit = addButton(QStringLiteral("CmdEdit"), {1170, 2520, 735, 360}, QStringLiteral("&Edit"));
    CmdDelete = addButton(QStringLiteral("CmdDelete"), {2010, 2520, 735, 360}, QStringLiteral("&Delete"));
    CmdPrint = addButton(QStringLiteral("CmdPrint"), {2850, 2520, 735, 360}, QStringLiteral("&Print"));
    // Update starts at 3900, beyond the error list's right edge of 330 + 3480 = 3810, so it stays
    // uncovered while an error shows.
    cmdUpdate = addButton(QStringLiteral("cmdUpdate"), {3900, 2520, 735, 360}, QStringLiteral("&Update"));
    CmdExit = addButton(QStringLiteral("CmdExit"), {4740, 2520, 735, 360}, QStringLiteral("E&xit"));
    // The error list lies over the commands that give way to Update while a name is typed.
    bwErrorBox1 = addErrorBox(QStringLiteral("bwErrorBox1"), {330, 2520, 3480, 630});

    addColumn(lblEMPNAME, QStringLiteral("EMPNAME"), txtEMPNAME);
    // Trims on the way into the table: "  Smith " is stored as "Smith", the same text both
    // duplicate checks look for.
    setColumnStored(1, [](const QString& text) { return Value(text.trimmed()); });
    setRowStart(lblRowStart);
    setEndMarkKept(true);
    setCommands(CmdAdd, CmdEdit, CmdDelete, CmdPrint, cmdUpdate, CmdExit);
    setErrorBox(bwErrorBox1, kEditColour);
    setReloadOnActivate(true);
    onLostFocus(txtEMPNAME, [this] { CheckEMPNAME(); });
}

// strDATAPATH must be set before the window loads, since the database path is built from it here.
void frmRGTSE01::Form_Load()
{
    LoadListWindow(QStringLiteral("wksCVLRGT"), strDATAPATH + QStringLiteral("\\CVLRGT.MDB"), QStringLiteral("SHOPEMP"),
                   QStringLiteral("SHOPEMP"), CmdExit);
}

void frmRGTSE01::Form_Unload(int& cancel)
{
    (void)cancel;
    closeList();
}

// Claims the P key for printing whatever the shift state; false leaves other keys unhandled here.
bool frmRGTSE01::ListKey(int keyCode, int shift)
{
    (void)shift;
    if (keyCode != vbKeyP) return false;
    PrintList();
    return true;
}

void frmRGTSE01::CheckEMPNAME()
{
    // Leaving the box matters only while a name is being added or changed; in view mode there is
    // nothing typed to judge.
    if (editMode() == RecordMode::View || txtEMPNAME->isHidden()) return;
    const QString typed = txtEMPNAME->text().trimmed();
    QString message;
    if (typed.isEmpty()) {
        message = QStringLiteral("Employee Name is Empty.");
    } else {
        Recordset& rs = listRecordset();
        // The seek runs on the current index, so the name index has to be set first. The seek also
        // moves the list recordset's current row.
        rs.setIndex(QStringLiteral("SHOPEMP"));
        rs.seek(QStringLiteral("="), {Value(typed)});
        // A row edited without changing its name finds itself; isAnotherRecord keeps that from
        // counting as a duplicate.
        if (!rs.noMatch() && isAnotherRecord(rs.bookmark())) message = kDuplicateName;
    }
    // Runs on a good name too, so that correcting the text removes an error shown earlier.
    if (message.isEmpty())
        qvClearFieldError(bwErrorBox1, kEditColour, txtEMPNAME, kField);
    else
        qvShowFieldError(bwErrorBox1, kFieldErrorColor, txtEMPNAME, kField, message);
}

// The index lets two rows share a name: the check holds again inside the save.
std::optional<rt::core::Refusal> frmRGTSE01::holdsInside(Recordset& rs, RecordMode action)
{
    (void)rs;
    // The name is taken from the box, not from `rs`; the callback pairs it with EMPNAME of the row
    // that duplicateInside is probing.
    const Value name(txtEMPNAME->text().trimmed());
    return duplicateInside(
        action, txtEMPNAME, QStringLiteral("SHOPEMP"),
        [&](Recordset& probe) { return KeyList{KeyPair(name, probe[QStringLiteral("EMPNAME")])}; },
        kDuplicateName);
}

// An Update given while the cursor is still in the name box checks the name first.
void frmRGTSE01::checkFields()
{
    // Without the focus the box has already been checked by its lost-focus handler.
    if (txtEMPNAME->hasFocus()) CheckEMPNAME();
}

QString frmRGTSE01::deleteQuestion(Recordset& rs)
{
    return QStringLiteral("OK to Delete Shop Employee: ") + qvNullCheck(rs[QStringLiteral("EMPNAME")]).toString();
}

void frmRGTSE01::PrintList()
{
    // qvPrint is handed the path, table and index by name, not the list's open recordset.
    qvPrint(strDATAPATH, QStringLiteral("CVLRGT.MDB"), QStringLiteral("SHOPEMP"), QStringLiteral("SHOPEMP"),
            QStringLiteral("Print Shop Employees"), QStringLiteral("Shop Employees"), QStringLiteral("Rigtally"),
            QStringLiteral("EMPNAME"), QStringLiteral("C"), QStringLiteral("20"), QStringLiteral("Employee Name"),
            QStringLiteral("6000"), QStringLiteral("-"), QString(), QString());
}
