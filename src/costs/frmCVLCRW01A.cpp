/*
 * Fills and checks the location column of a crew grid whose other work is done by CrewTableWindow.
 * The table holds a location's tag while the user sees and types its code, so rsLOCLIST is
 * searched both ways: by tag to show a row, and by company, job and code to check what was typed.
 * lngEditLOCTAG carries the result from showNewRow, showRow, CheckLOCATION or LookupLocation to
 * the save, where holdsInside looks the tag up once more. The text box alone is never what gets
 * stored for the location.
 */
#include "frmCVLCRW01A.h"

#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "core/qvkeys.h"
#include "platform/ui/errorbox.h"
#include "platform/ui/seams.h"
#include "search/lookups.h"
#include "search/qvsearch.h"
#include "search/selectors.h"

#include <QFont>

using namespace rt::ui;
using rt::db::Recordset;
using rt::db::Value;

frmCVLCRW01A::frmCVLCRW01A() : CrewTableWindow(QStringLiteral("frmCVLCRW01A"))
{
    setCaption(QStringLiteral("Crews by Company/Job Number"));
    setClientSize(8070, 4410);

    bwCoJobNumber1 = add<bwCoJobNumber>(QStringLiteral("bwCoJobNumber1"), {135, 135, 7680, 915});
    bwCoJobNumber1->setToolTip(QStringLiteral("Click Here to Change the Company/Job Number Pair"));
    lblRowTop = addHeader(QStringLiteral("lblRowTop"), 150, 1200, 210, QString(), true);
    lblHCREW = addHeader(QStringLiteral("lblHCREW"), 345, 1200, 1005, QStringLiteral("Crew"), true);
    lblHCREWNAME = addHeader(QStringLiteral("lblHCREWNAME"), 1335, 1200, 4980, QStringLiteral(" Description"), false);
    lblHLOCATION = addHeader(QStringLiteral("lblHLOCATION"), 6300, 1200, 1305, QStringLiteral("Location"), true);
    lblRowStart = addRowCells(QStringLiteral("lblRowStart"), 150, 1440, 210, true);
    for (Label* l : lblRowStart) setBackColor(l, RGB(224, 224, 224));
    lblCREW = addRowCells(QStringLiteral("lblCREW"), 345, 1440, 1005, true);
    lblCREWNAME = addRowCells(QStringLiteral("lblCREWNAME"), 1335, 1440, 4980, false);
    lblLOCATION = addRowCells(QStringLiteral("lblLOCATION"), 6300, 1440, 1305, true);
    txtCREW = addEditBox(QStringLiteral("txtCREW"), 345, 3600, 1005, 3);
    txtCREWNAME = addEditBox(QStringLiteral("txtCREWNAME"), 1335, 3600, 4980, 50);
    txtLOCATION = addEditBox(QStringLiteral("txtLOCATION"), 6300, 3600, 1305, 2);
    cmdLOCSearch = addButton(QStringLiteral("cmdLOCSearch"), {7380, 3620, 210, 255}, QStringLiteral("="));
    QFont bold = cmdLOCSearch->font();
    bold.setBold(true);
    cmdLOCSearch->setFont(bold);
    cmdLOCSearch->setToolTip(QStringLiteral("Click to Display Search Window"));
    setTabStop(cmdLOCSearch, false);
    bwErrorBox1 = addErrorBox(QStringLiteral("bwErrorBox1"), {345, 3660, 5805, 600});
    addNavigationStrip(7605, {1200, 1485, 1770, 2070, 2760, 3045, 3330}, 240, 285, 675);

    cmdAdd = addCommand(QStringLiteral("cmdAdd"), 345, 3720, QStringLiteral("&Add"));
    cmdEdit = addCommand(QStringLiteral("cmdEdit"), 1185, 3720, QStringLiteral("&Edit"));
    cmdDelete = addCommand(QStringLiteral("cmdDelete"), 2025, 3720, QStringLiteral("&Delete"));
    cmdPrint = addCommand(QStringLiteral("cmdPrint"), 2865, 3720, QStringLiteral("&Print"));
    cmdSearch = addCommand(QStringLiteral("cmdSearch"), 3705, 3720, QStringLiteral("&Search"));
    cmdUpdate = addCommand(QStringLiteral("cmdUpdate"), 6300, 3720, QStringLiteral("&Update"));
    cmdExit = addCommand(QStringLiteral("cmdExit"), 7140, 3720, QStringLiteral("E&xit"));

    // The crew number and description take columns 1 and 2, so the location added next is column
    // 3. That number is used in setColumnStored, CellText and the field checks, and must change
    // with the order here.
    setCrewColumns(lblCREW, txtCREW, lblCREWNAME, txtCREWNAME);
    addColumn(lblLOCATION, QStringLiteral("LOCTAG"), txtLOCATION);
    // the location as the tag its check found for the number typed
    setColumnStored(3, [this](const QString&) { return Value::longValue(lngEditLOCTAG); });
    setRowStart(lblRowStart);
    setCommands(cmdAdd, cmdEdit, cmdDelete, cmdPrint, cmdUpdate, cmdExit, {cmdSearch});
    setBesideButton(cmdLOCSearch);
    setPairSelector(bwCoJobNumber1);
    setSearchCommand(cmdSearch);
    setFieldErrorBox(bwErrorBox1);
    onLostFocusWhileShown(txtLOCATION, [this] { CheckLOCATION(); });
    // Runs on each change of the text, including changes made by the code. bolPuttingBack keeps
    // LookupLocation from starting itself again, and bolLookupOn stays false until the load is
    // over.
    connect(txtLOCATION, &QLineEdit::textChanged, this, [this] {
        if (!bolPuttingBack && qvIsSearchRequest(txtLOCATION->text(), bolLookupOn)) LookupLocation();
    });
    connect(cmdLOCSearch, &QPushButton::clicked, this, [this] { LookupLocation(); });
}

void frmCVLCRW01A::Form_Load()
{
    bolLookupOn = false;
    CrewTableWindow::Form_Load();
    // The lookup needs rsLOCLIST and the selected company and job, so it is turned on only if the
    // list was loaded.
    bolLookupOn = listLoaded();
}

void frmCVLCRW01A::Form_Unload(int& cancel)
{
    // Released before the base class does its own unloading.
    rsLOCLIST = Recordset();
    CrewTableWindow::Form_Unload(cancel);
}

bool frmCVLCRW01A::OpenMore(const rt::db::Database& main)
{
    QString blankJobNo;
    // Only success matters here: if the job number setting cannot be read, the opening stops
    // before LOCLIST is touched.
    if (!readBlankJobNumber(blankJobNo)) return false;
    rsLOCLIST = main.openRecordset(QStringLiteral("LOCLIST"));
    rsLOCLIST.setIndex(QStringLiteral("LOCTAG"));
    return true;
}

QString frmCVLCRW01A::locationOf(std::int32_t tag)
{
    // Zero or less means the crew has no location, so no search is made. The single blank lets
    // callers tell this from the empty result of a failed search.
    if (tag <= 0) return QStringLiteral(" ");
    if (qvIsBlank(qvSeek(rsLOCLIST, QStringLiteral("LOCTAG"),
                         {{Value::longValue(tag), rsLOCLIST[QStringLiteral("LOCTAG")]}})))
        return QString();
    // Relies on the seek above having left rsLOCLIST on the row it found. Each call therefore
    // moves that recordset, and callers cannot count on its old position.
    return numberText(rsLOCLIST[QStringLiteral("Location")]);
}

QString frmCVLCRW01A::CellText(int column, Recordset& rs)
{
    // Column 3 is handled here because its field holds a tag, which would mean nothing to the
    // user.
    if (column != 3) return CrewTableWindow::CellText(column, rs);
    const QString code = locationOf(qvNullCheck(rs[QStringLiteral("LOCTAG")]).toLong());
    if (code.isEmpty()) return QStringLiteral("??");
    return qvIsBlank(code) ? QStringLiteral("  ") : code;
}

void frmCVLCRW01A::showNewRow()
{
    // A new crew starts without a location; otherwise it could be saved with the tag of the row
    // edited before it.
    lngEditLOCTAG = 0;
}

void frmCVLCRW01A::showRow(Recordset& rs)
{
    CrewTableWindow::showRow(rs);
    lngEditLOCTAG = qvNullCheck(rs[QStringLiteral("LOCTAG")]).toLong();
    // A tag that finds no location stays the crew's until the box is left blank or given a code.
    const QString code = locationOf(lngEditLOCTAG);
    txtLOCATION->setText(qvIsBlank(code) ? QStringLiteral("  ") : code);
}

// Turns the code typed into the tag to store. A blank box clears the tag; a code that is no number
// or is not found shows an error and leaves lngEditLOCTAG as it was. If the user types 7 and
// LOCLIST has location 7 for this company and job under tag 41, lngEditLOCTAG becomes 41.
void frmCVLCRW01A::CheckLOCATION()
{
    const QString text = txtLOCATION->text();
    if (qvIsBlank(text)) {
        lngEditLOCTAG = 0;
        fieldPassed(txtLOCATION, 3);
        return;
    }
    int code = 0;
    const bool isNumber = readNumber(text, code);
    // Text that is not a number is refused before the seek, so the unset code 0 is never looked
    // up. The company and job are part of the key because the same code may belong to another job.
    if (!isNumber || qvIsBlank(qvSeek(rsLOCLIST, QStringLiteral("LOCLIST"),
                                      {{Value::integer(intCONO), rsLOCLIST[QStringLiteral("CONO")]},
                                       {Value(strJOBNO), rsLOCLIST[QStringLiteral("JOBNO")]},
                                       {Value::integer(code), rsLOCLIST[QStringLiteral("Location")]}}))) {
        fieldError(txtLOCATION, 3, QStringLiteral("Cannot Find Location Code."));
        return;
    }
    lngEditLOCTAG = qvNullCheck(rsLOCLIST[QStringLiteral("LOCTAG")]).toLong();
    // After a hit by company, job and code, the recordset goes back to the tag index that OpenMore
    // chose.
    rsLOCLIST.setIndex(QStringLiteral("LOCTAG"));
    fieldPassed(txtLOCATION, 3);
}

void frmCVLCRW01A::checkFields()
{
    CrewTableWindow::checkFields();
    // A blank box the user never left keeps the crew's location as it was.
    if (qvIsNotBlank(txtLOCATION->text())) CheckLOCATION();
}

// The crew stores the tag of the location its check found: that location holds inside the save,
// where another user may have deleted it since.
std::optional<rt::core::Refusal> frmCVLCRW01A::holdsInside(Recordset& rs, RecordMode action)
{
    // The base class judges first, and its refusal wins over one about the location.
    if (std::optional<rt::core::Refusal> duplicate = CrewTableWindow::holdsInside(rs, action)) return duplicate;
    if (action == RecordMode::Delete || lngEditLOCTAG <= 0) return std::nullopt;
    if (action == RecordMode::Edit && !entryBinding().typed(txtLOCATION)) return std::nullopt;
    if (qvIsNotBlank(qvSeekValue(rsLOCLIST, QStringLiteral("LOCTAG"),
                                 {{Value::longValue(lngEditLOCTAG), rsLOCLIST[QStringLiteral("LOCTAG")]}})))
        return std::nullopt;
    return rt::core::fieldRefusal(QStringLiteral("Cannot Find Location Code."), txtLOCATION);
}

void frmCVLCRW01A::LookupLocation()
{
    const QString typed = txtLOCATION->text();
    // The search returns a bookmark in LOCLIST, or blank if nothing was picked.
    const QString found = cvlLOCSearch(strDATAPATH, intCONO, strJOBNO);
    // The text typed may be the "?" that opened the lookup. Putting it back without this flag
    // would fire textChanged and open the lookup again at once.
    bolPuttingBack = true;
    if (qvIsNotBlank(found) && qvGoToBookmark(rsLOCLIST, found)) {
        txtLOCATION->setText(qvPadInt(qvNullCheck(rsLOCLIST[QStringLiteral("Location")]).toInteger(), 2));
        // The tag is taken straight from the row picked, so it matches the code shown even before
        // CheckLOCATION runs.
        lngEditLOCTAG = qvNullCheck(rsLOCLIST[QStringLiteral("LOCTAG")]).toLong();
    } else {
        txtLOCATION->setText(typed);
    }
    bolPuttingBack = false;
    txtLOCATION->setFocus();
}

QString frmCVLCRW01A::FindRecord()
{
    // The lists split by "|" run in parallel, one entry per field: CREW goes with "N", "3",
    // "Crew", "800" and "2", and CREWNAME with the second entry of each. A field added to one list
    // must be added to all of them. The values at the end limit the search to the selected company
    // and job.
    return qvSearch(strDATAPATH, QStringLiteral("MAIN"), QStringLiteral("CREWLIST"), QStringLiteral("CREWLIST"),
                    QStringLiteral("Search Crews"),
                    QStringLiteral("Crews for Company: ") + qvPadInt(intCONO, 2) + QStringLiteral(" and Job: ") +
                        strJOBNO,
                    QStringLiteral("CREW|CREWNAME"), QStringLiteral("N|C"), QStringLiteral("3|30"),
                    QStringLiteral("Crew|Description"), QStringLiteral("800|4200"), QStringLiteral("2|0"), 1,
                    Value::integer(intCONO), QStringLiteral("CONO"), Value(strJOBNO), QStringLiteral("JOBNO"));
}

void frmCVLCRW01A::PrintList()
{
    printCrews(QStringLiteral("List of Crews"), trimBlanks(strJOBNO) + QStringLiteral(" - ") + strJOBNAME);
}
