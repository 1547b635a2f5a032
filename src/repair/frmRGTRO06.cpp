/*
 * Searches the inventory for a text in part numbers or descriptions, gathers the hits in the
 * user's RGTROSEARCH table and lists them for picking. cmdBegin_Click empties the table, lets
 * searchPartText fill it and hands over to ShowResults, which reloads the list. Events are handled
 * during that walk, so bolSearching holds back the other actions and clearing bolContinue is the
 * way to stop it. The outcome is lngHOTISNTAG: Transfer sets it to the chosen row's ISNTAG,
 * ExitList to 0.
 */
#include "repair/frmRGTRO06.h"

#include "orderkinds/materiallines.h"

#include "kinds/looks.h"

#include "core/cvlfunctions.h"
#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "core/qvkeys.h"
#include "platform/ui/keys.h"
#include "platform/ui/seams.h"

#include <QProgressBar>

using namespace rt::ui;
using rt::db::Error;
using rt::db::Recordset;
using rt::db::Value;
using namespace rt::kinds;

namespace {

constexpr int kRO06Rows = 16;
constexpr int kHeadTop = 1320;
constexpr int kRO06RowTop = 1590;
constexpr int kRO06BarColor = RGB(255, 255, 0);
const QString kBuffer = QStringLiteral("RGTROSEARCH");

// Gives the rectangle of row r in one column: row 2 starts at 1590 + 2 * 255 = 2100. Cells are 270
// high on a step of 255, so neighbouring rows overlap by 15 twips. The values are captured by copy
// because the function is used after this call has returned.
std::function<Tw(int)> searchRows(int left, int width)
{
    return [=](int r) { return Tw{left, kRO06RowTop + 255 * r, width, 270}; };
}

}   // namespace

frmRGTRO06::frmRGTRO06() : ListWindow(QStringLiteral("frmRGTRO06"))
{
    setCaption(QStringLiteral("Search for Text in a Part Number or Inventory Item Description"));
    setClientSize(11100, 6600);

    optSearchChoice = addArray<OptionButton>(QStringLiteral("optSearchChoice"), 2, [](int i) {
        return Tw{150, 120 + 330 * i, 3600, 285};
    });
    optSearchChoice[0]->setCaption(QStringLiteral("Search Part Numbers"));
    optSearchChoice[1]->setCaption(QStringLiteral("Search Inventory Descriptions"));
    Label* prompt = addLabel(QStringLiteral("lblCKEYWORD"), {3900, 150, 1700, 255},
                             QStringLiteral("Text to Search for:"));
    prompt->setTextAlign(vbRightJustify);
    txtSEARCHTEXT = addTextBox(QStringLiteral("txtSEARCHTEXT"), {5700, 120, 2700, 285}, 20);
    ProgressBar1 = addProgressBar(QStringLiteral("ProgressBar1"), {3900, 600, 4500, 255});
    ProgressBar1->setRange(0, 100);

    Label* top = addLabel(QStringLiteral("lblRowTop"), {150, kHeadTop, 210, 255});
    Label* hPart = addLabel(QStringLiteral("lblHPARTNO"), {345, kHeadTop, 1860, 255}, QStringLiteral(" Part Number"));
    Label* hVendor = addLabel(QStringLiteral("lblHVENNAME"), {2190, kHeadTop, 2115, 255}, QStringLiteral(" Vendor"));
    Label* hDesc = addLabel(QStringLiteral("lblHDESC"), {4290, kHeadTop, 6465, 255}, QStringLiteral(" Description"));
    headings({top, hPart, hVendor, hDesc});
    lblRowStart = addArray<Label>(QStringLiteral("lblRowStart"), kRO06Rows, searchRows(150, 210));
    cells(lblRowStart, kHeading);
    for (Label* l : lblRowStart) l->setTextAlign(vbCenter);
    lblPARTNO = addArray<Label>(QStringLiteral("lblPARTNO"), kRO06Rows, searchRows(345, 1860));
    lblVENNAME = addArray<Label>(QStringLiteral("lblVENNAME"), kRO06Rows, searchRows(2190, 2115));
    lblDESC = addArray<Label>(QStringLiteral("lblDESC"), kRO06Rows, searchRows(4290, 6465));
    // The description comes first: a row with a blank one takes no click.
    for (const auto* column : {&lblDESC, &lblPARTNO, &lblVENNAME}) cells(*column);
    addColumn(lblDESC, QStringLiteral("Desc"));
    addColumn(lblPARTNO, QStringLiteral("PARTNO"));
    addColumn(lblVENNAME, QStringLiteral("VENNAME"));
    setRowStart(lblRowStart);
    addNavigationStrip(10770, {1320, 1605, 1890, 2175, 4590, 4875, 5160}, 240, 285, 2415);
    setMarkers(QString(), QStringLiteral("No Items Found."), 1);
    setEndMarkKept(true);
    setRowColours(kRO06BarColor, kWhite);

    // Begin Search and New Search share one place, so at most one of them may be visible: Begin
    // Search before a search, New Search after it, neither while one runs.
    cmdBegin = addButton(QStringLiteral("cmdBegin"), {150, 5880, 1500, 375}, QStringLiteral("&Begin Search"));
    cmdNewSearch = addButton(QStringLiteral("cmdNewSearch"), {150, 5880, 1500, 375}, QStringLiteral("&New Search"));
    cmdTransfer = addButton(QStringLiteral("cmdTransfer"), {1770, 5880, 1300, 375}, QStringLiteral("&Transfer"));
    cmdExit = addButton(QStringLiteral("cmdExit"), {9750, 5880, 1200, 375}, QStringLiteral("E&xit"));
    setCommands(nullptr, nullptr, nullptr, nullptr, nullptr, cmdExit);
    setTabOrder({holder(), txtSEARCHTEXT, cmdBegin, cmdNewSearch, cmdTransfer, cmdExit});

    onGotFocus(txtSEARCHTEXT, [this] {
        // Typing does not move the list.
        setKeyPreview(false);
        qvSelectAll(txtSEARCHTEXT);
    });
    // Key preview was switched off while the box had the focus and has to come back for the list
    // keys. The focus then goes to Begin Search, if that button is showing.
    onLostFocus(txtSEARCHTEXT, [this] {
        setKeyPreview(true);
        if (cmdBegin->isVisible()) cmdBegin->setFocus();
    });
    onKeyPress(txtSEARCHTEXT, [](int& keyAscii) { qvFilterKey(keyAscii, false, false); });
    for (OptionButton* o : optSearchChoice) onKeyPress(o, [](int& keyAscii) { qvFilterKey(keyAscii, false, false); });
    connect(cmdBegin, &QPushButton::clicked, this, &frmRGTRO06::cmdBegin_Click);
    connect(cmdNewSearch, &QPushButton::clicked, this, &frmRGTRO06::cmdNewSearch_Click);
    connect(cmdTransfer, &QPushButton::clicked, this, &frmRGTRO06::Transfer);
}

// ---- load and unload ------------------------------------------------------------------------------

void frmRGTRO06::Form_Load()
{
    setKeyPreview(true);
    // bolLoaded stays false until every table is open, and Form_Unload closes the workspaces only
    // when it is true. A load that fails halfway therefore does not close a workspace that was
    // never created.
    bolLoaded = bolSearching = false;
    try {
        wksBNW = rt::db::Workspace::create(QStringLiteral("wksBNW"));
        dbBNW = wksBNW.openDatabase(strDATAPATH + QStringLiteral("\\CVLBNW.mdb"));
        wksUSER = rt::db::Workspace::create(QStringLiteral("wksUSER"));
        dbUSER = wksUSER.openDatabase(strUSERPATH + QStringLiteral("\\CVLUSER.mdb"));
        rsINVENTORY = dbBNW.openRecordset(QStringLiteral("INVENTORY"));
        rsVENDORS = dbBNW.openRecordset(QStringLiteral("VENDORS"));
        rsRGTSETTINGS = dbUSER.openRecordset(QStringLiteral("RGTSETTINGS"));
        txtSEARCHTEXT->setText(cvlGetRGTSetting(rsRGTSETTINGS, lngDBTAG, QStringLiteral("RGTROSEARCHTEXT")).toString());
        optSearchChoice[0]->setValue(true);
        cmdNewSearch->setVisible(false);
        ProgressBar1->setVisible(false);
        bolLoaded = true;
        bolContinue = true;
        // Lists the rows the buffer table already holds, before any search has been made in this
        // window.
        ResetList();
    } catch (const Error& e) {
        qvShowLoadError(*this, cmdExit, name(), QString::number(e.number), e.description);
    }
}

void frmRGTRO06::Form_QueryUnload(int& cancel, int unloadMode)
{
    (void)unloadMode;
    // The walk still uses the tables: the close only stops it.
    if (bolSearching) {
        // The walk sees the cleared flag at its next step and ends, and the hits found so far are
        // listed. The window stays open and has to be closed again.
        bolContinue = false;
        cancel = 1;
    }
}

void frmRGTRO06::Form_Unload(int& cancel)
{
    (void)cancel;
    // Released from the inside out: the list, the recordsets, the databases, then the workspaces
    // that hold them.
    closeList();
    rsINVENTORY = rsVENDORS = rsRGTSETTINGS = Recordset();
    dbBNW = dbUSER = rt::db::Database();
    if (bolLoaded) {
        wksBNW.close();
        wksUSER.close();
    }
    bolLoaded = false;
}

// ---- the search -----------------------------------------------------------------------------------

void frmRGTRO06::cmdBegin_Click()
{
    // Set again on each start, since a cancelled search leaves it false and the next walk would
    // stop at its first step.
    bolContinue = true;
    // The trimmed, upper-case form is both searched for and saved as the setting: " hose " becomes
    // "HOSE".
    const QString text = txtSEARCHTEXT->text().trimmed().toUpper();
    const bool byPartNumber = optSearchChoice[0]->value();
    bool refused = false;
    if (!byPartNumber && !optSearchChoice[1]->value()) {
        MsgBox(QStringLiteral("Select Search Option First (Part Number or Description). Cannot Search."),
               vbOKOnly | vbCritical, QStringLiteral("Search Error"));
        refused = true;
    }
    // Checked even when the option check has failed, so both messages can appear one after the
    // other.
    if (text.isEmpty()) {
        MsgBox(QStringLiteral("No Search Text. Cannot Search."), vbOKOnly | vbCritical, QStringLiteral("Search Error"));
        refused = true;
    }
    if (!refused && bolLoaded) {
        try {
            // The list lets go of the buffer while it is emptied and filled.
            listRecordset().close();
            Recordset buffer = dbUSER.openRecordset(kBuffer);
            bool emptied = qvZap(strUSERPATH, QStringLiteral("CVLUSER.mdb"), buffer);
            if (emptied) {
                // Reopened after the emptying to count what is left; a single remaining row counts
                // as a failure, so old hits cannot mix with new ones.
                buffer = dbUSER.openRecordset(kBuffer);
                if (buffer.recordCount() > 0) {
                    MsgBox(QStringLiteral("Could Not Empty Buffer File: RGTROSEARCH"), vbOKOnly | vbCritical,
                           QStringLiteral("File Error."));
                    emptied = false;
                }
            }
            if (!emptied) {
                // The list was closed above, so it is loaded again. No control has been changed
                // yet at this point, and no search starts.
                ReloadList();
            } else {
                ProgressBar1->setValue(0);
                ProgressBar1->setVisible(true);
                int progress = 0;
                // Must be true before the walk first handles events, because keys, transfers and a
                // close are all held back by this flag.
                bolSearching = true;
                setRowsLive(false);
                txtSEARCHTEXT->setEnabled(false);
                for (CommandButton* b : {cmdBegin, cmdTransfer, cmdNewSearch}) b->setVisible(false);
                for (OptionButton* o : optSearchChoice) o->setEnabled(false);
                // The exit button serves as Cancel during the walk: while bolSearching is true,
                // ExitList only asks the walk to stop.
                cmdExit->setCaption(QStringLiteral("&Cancel"));
                cvlSaveRGTSetting(rsRGTSETTINGS, lngDBTAG, QStringLiteral("RGTROSEARCHTEXT"), Value(text));
                // An error in the walk is shown and goes no further, so the steps below still
                // close the buffer, restore the window and list the hits found before it.
                try {
                    rt::kinds::searchPartText(rsINVENTORY, rsVENDORS, buffer, text, byPartNumber, [&] {
                        ProgressBar1->setValue(progress);
                        // The bar shows activity, not the share done. Call 1 shows 0, call 101
                        // shows 100, and call 102 starts again at 0.
                        if (++progress > 100) progress = 0;
                        // Lets a click on Cancel or an attempt to close be handled. bolContinue is
                        // read afterwards, so such a request takes effect in the same step.
                        doEvents();
                        return bolContinue;
                    });
                } catch (const Error& e) {
                    qvShowError(name() + QStringLiteral(": cmdBegin_Click()"), QString::number(e.number),
                                e.description);
                }
                // Closed before ShowResults opens the same table for the list.
                buffer.close();
                cmdExit->setCaption(QStringLiteral("&Exit"));
                bolSearching = false;
                setRowsLive(true);
                ShowResults();
            }
        } catch (const Error& e) {
            qvShowError(name() + QStringLiteral(": cmdBegin_Click()"), QString::number(e.number), e.description);
            bolSearching = false;
            setRowsLive(true);
        }
    }
    ProgressBar1->setVisible(false);
    focusHolder();
}

// Disabled cells take no clicks, so no row can be picked while the buffer is being filled.
void frmRGTRO06::setRowsLive(bool live)
{
    for (const auto* column : {&lblDESC, &lblPARTNO, &lblVENNAME})
        for (Label* cell : *column) cell->setEnabled(live);
}

// Reached after a complete, a cancelled and a failed walk alike. The text box stays locked, and
// the search options with it, until New Search is pressed, so the list keeps matching the text
// shown.
void frmRGTRO06::ShowResults()
{
    cmdNewSearch->setVisible(true);
    cmdTransfer->setVisible(true);
    cmdBegin->setVisible(false);
    txtSEARCHTEXT->setEnabled(false);
    focusHolder();
    ResetList();
}

void frmRGTRO06::ResetList()
{
    LoadListWindow(dbUSER, kBuffer, kBuffer);
}

void frmRGTRO06::cmdNewSearch_Click()
{
    txtSEARCHTEXT->setEnabled(true);
    cmdBegin->setVisible(true);
    cmdBegin->setEnabled(true);
    for (OptionButton* o : optSearchChoice) o->setEnabled(true);
    // Clears only the rows on screen; the buffer table keeps its hits until the next Begin Search
    // empties it.
    BlankRows();
    cmdNewSearch->setVisible(false);
    cmdTransfer->setVisible(false);
    txtSEARCHTEXT->setFocus();
}

// ---- the list -------------------------------------------------------------------------------------

QString frmRGTRO06::CellText(int column, Recordset& rs)
{
    // The leading space lines the text up with the column headings, which begin with one too.
    return QStringLiteral(" ") + ListWindow::CellText(column, rs);
}

// True means the key has been dealt with here, false leaves it to the list. Escape is tested
// before bolSearching so that it can still stop a running walk. Return picks a row only once Begin
// Search is hidden, that is, when results are showing.
bool frmRGTRO06::ListKey(int keyCode, int shift)
{
    (void)shift;
    if (keyCode == vbKeyEscape) {
        ExitList();
        return true;
    }
    if (bolSearching) return true;
    switch (keyCode) {
    case vbKeyDown:
    case vbKeyRight:
    case vbKeyUp:
    case vbKeyLeft:
    case vbKeyPageDown:
    case vbKeyPageUp:
    case vbKeyHome:
    case vbKeyEnd:
        return false;
    case vbKeyReturn:
        if (!cmdBegin->isVisible()) Transfer();
        return true;
    default:
        return true;
    }
}

// Edit is the one action allowed, and it stands for picking the row: OpenRecordWindow turns it
// into a transfer.
bool frmRGTRO06::mayBegin(RecordMode action) { return action == RecordMode::Edit && !bolSearching; }

void frmRGTRO06::OpenRecordWindow(QChar mode)
{
    if (mode == u'E') Transfer();
}

void frmRGTRO06::Transfer()
{
    // Return and a row's edit action also lead here, so the button's visibility is tested as well:
    // after New Search the rows are blank and nothing may be picked.
    if (bolSearching || !cmdTransfer->isVisible() || qvIsBlank(currentBookmark())) return;
    try {
        Recordset& rs = listRecordset();
        rs.setBookmark(currentBookmark());
        lngHOTISNTAG = qvNullCheck(rs[QStringLiteral("ISNTAG")]).toLong();
    } catch (const Error& e) {
        qvShowError(name() + QStringLiteral(": cmdTransfer_Click()"), QString::number(e.number), e.description);
        // After an error the window stays open, so another row can be tried.
        return;
    }
    unload();
}

void frmRGTRO06::ExitList()
{
    // During a walk the first call only stops it; a further call, once the walk has ended, leaves
    // the window with 0 for no item.
    if (bolSearching) {
        bolContinue = false;
        return;
    }
    lngHOTISNTAG = 0;
    unload();
}
