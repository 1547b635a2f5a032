/*
 * Fills the user's print buffer with the uninvoiced documents of one status and keeps a count and
 * an amount in step with the rows listed. Loading opens the job-site and user databases, empties
 * the buffer and only then binds the list to it. Find walks the documents, writes buffer rows
 * through a recordset of its own and has the list read them afterwards. Because Find lets events
 * through between documents, the handlers test bolRunning, and Exit or a change of folders can
 * only ask it to stop through bolContinue. bolLoaded is true only while the databases are open and
 * the buffer could be emptied.
 */
#include "reports/frame/uninvoicedlist.h"

#include "core/cvlfunctions.h"
#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "core/qvkeys.h"
#include "core/sharedtext.h"
#include "kinds/looks.h"
#include "platform/db/paths.h"
#include "platform/ui/keys.h"
#include "platform/ui/seams.h"

using namespace rt::ui;
using rt::db::Error;
using rt::db::Recordset;
using rt::db::Value;

namespace {

constexpr int kListRows = 8;

}   // namespace

UninvoicedList::UninvoicedList(const QString& name, const UninvoicedKind& kind) : ListWindow(name), kind_(kind)
{
    // The vertical positions and the window height below all carry this offset, so a kind can
    // leave room above the layout without changing any other number.
    const int t = kind.top;
    setCaption(kind.caption);
    setClientSize(10300, 3950 + t);

    addLabel(QStringLiteral("Label1"), {270, 330 + t, 1500, 255}, kind.statusCaption);
    lblTargetStatus = addLabel(kind.statusLabel, {1800, 300 + t, 1500, 285});
    lblTargetStatus->setBorderStyle(1);
    setBackColor(lblTargetStatus, kLightYellow);
    lblHTotalCount = addLabel(QStringLiteral("lblHTotalCount"), {3450, 330 + t, 1500, 255},
                              QStringLiteral("Total Items Found:"));
    lblTotalCount = addLabel(QStringLiteral("lblTotalCount"), {4950, 300 + t, 800, 285});
    lblTotalCount->setBorderStyle(1);
    addLabel(QStringLiteral("lblHTotal"), {5900, 330 + t, 2100, 255}, QStringLiteral("Total Amount to be Billed:"));
    lblTotal = addLabel(QStringLiteral("lblTotal"), {8000, 300 + t, 1500, 285});
    lblTotal->setBorderStyle(1);
    lblTotal->setTextAlign(vbRightJustify);

    // Each column starts where the one before it ends: 270 + 945 = 1215, 1215 + 4170 = 5385, and
    // so on up to 7905 + 1920 = 9825, just left of the strip at 9840. A changed width therefore
    // moves every column after it. The five arrays run in parallel and must keep the same order.
    const int lefts[] = {270, 1215, 5385, 6645, 7905};
    const int widths[] = {945, 4170, 1260, 1260, 1920};
    const QString cellNames[] = {QStringLiteral("lblCUSNO"), QStringLiteral("lblCUSNAME"), kind.numberCells,
                                 QStringLiteral("lblFDATE"), QStringLiteral("lblCUSPONO")};
    const QString headings[] = {QStringLiteral("Customer #"), QStringLiteral("Customer"), kind.numberHeading,
                                kind.dateHeading, QStringLiteral("Customer PO Number")};
    const QString fields[] = {QStringLiteral("CUSNO"), QStringLiteral("CUSNAME"), kind.numberField,
                              QStringLiteral("FDATE"), QStringLiteral("CUSPONO")};
    for (int c = 0; c < 5; ++c) {
        // mid(3) drops the "lbl" of the cell name, so "lblCUSNO" gets the heading "lblHCUSNO". A
        // kind's numberCells needs a three-letter prefix too.
        Label* h = addLabel(QStringLiteral("lblH") + cellNames[c].mid(3), {lefts[c], 735 + t, widths[c], 255},
                            headings[c]);
        rt::kinds::headings({h});
        auto cells = addArray<Label>(cellNames[c], kListRows, rt::kinds::rowPlaces(lefts[c], widths[c], 975 + t));
        rt::kinds::cells(cells);
        addColumn(cells, fields[c]);
    }

    // The strip starts level with the first row. With a middle button the last three positions
    // move down by its height of 705; without one, action is 0 and the fourth and fifth positions
    // coincide at s + 855.
    const int s = 975 + t;
    const int action = kind.actionButton ? 705 : 0;
    addNavigationStrip(9840, {s, s + 285, s + 570, s + 855, s + 855 + action, s + 1140 + action, s + 1425 + action},
                       240, 285, action);

    const int buttonTop = 3335 + t;
    cmdFind = addButton(QStringLiteral("cmdFind"), {270, buttonTop, 2700, 375}, kind.findCaption);
    cmdRemove = addButton(QStringLiteral("cmdRemove"), {3060, buttonTop, 1700, 375}, QStringLiteral("&Remove From List"));
    cmdPrint = addButton(QStringLiteral("cmdPrint"), {4850, buttonTop, 2000, 375}, kind.printCaption);
    cmdStatus = addButton(QStringLiteral("cmdStatus"), {6940, buttonTop, 1600, 375}, QStringLiteral("&Select Status"));
    cmdStatus->setToolTip(kind.statusTip);
    cmdExit_ = addButton(kind.exitName, {8630, buttonTop, 1100, 375}, QStringLiteral("E&xit"));

    setMarkers(QStringLiteral("End of List"), QStringLiteral("List is Empty"), 2);
    // Remove, Print and Exit are handed to ListWindow, whose hooks are overridden below. Find and
    // Select Status have no such hook, so they go in the extra list and are connected here.
    setCommands(nullptr, nullptr, cmdRemove, cmdPrint, nullptr, cmdExit_, {cmdFind, cmdStatus});
    setDeleteInList(true);
    connect(cmdFind, &QPushButton::clicked, this, [this] { cmdFind_Click(); });
    connect(cmdStatus, &QPushButton::clicked, this, [this] { cmdStatus_Click(); });
}

// ---- load and unload --------------------------------------------------------------------------------

void UninvoicedList::openDatabases()
{
    // These copies record which folders and tag the databases were opened with. The opener may
    // overwrite the public members at any time, and MembersHandedAgain() finds a change by
    // comparing the two.
    openDataPath_ = strDATAPATH;
    openUserPath_ = strUSERPATH;
    openDbTag_ = lngDBTAG;
    wksCVLRGT = rt::db::Workspace::create(QStringLiteral("wksCVLRGT"));
    dbCVLRGT = wksCVLRGT.openDatabase(rt::paths::join(strDATAPATH, QStringLiteral("CVLRGT.MDB")));
    rsDocs = dbCVLRGT.openRecordset(kind_.docTable);
    rsCUSTOMERS = dbCVLRGT.openRecordset(QStringLiteral("CUSTOMERS"));
    OpenKindTables(dbCVLRGT);
    wksUSER = rt::db::Workspace::create(QStringLiteral("wksUSER"));
    dbUSER = wksUSER.openDatabase(rt::paths::join(strUSERPATH, kUserDb));
    rsRGTSETTINGS = dbUSER.openRecordset(QStringLiteral("RGTSETTINGS"));
    intUSESTATUSCOLORS = cvlGetRGTSetting(rsRGTSETTINGS, lngDBTAG, QStringLiteral("USESTATUSCOLORS")).toInteger();
    // The buffer is opened for the list once it has been emptied.
    Recordset buffer = dbUSER.openRecordset(kind_.buffer);
    if (!qvZap(strUSERPATH, kUserDb, buffer))
        throw Error(rt::db::errc::TableInUse, QStringLiteral("Cannot Empty the Table: ") + kind_.buffer);
    LoadListWindow(dbUSER, kind_.buffer, kind_.buffer);
}

// Errors from opening end in the load-error box, with both flags still false. The statuses must be
// read before ShowStatusColor(), which looks the target status up among them.
void UninvoicedList::Form_Load()
{
    setKeyPreview(true);
    hideTotals();
    lblTotal->setCaption(kBlank);
    try {
        statuses_ = Statuses();
        openDatabases();
        strTargetStatus = QStringLiteral("Uninvoiced");
        lblTargetStatus->setCaption(strTargetStatus);
        ShowStatusColor();
        bolLoaded = true;
        bolLookups = true;
    } catch (const Error& e) {
        qvShowLoadError(*this, cmdExit_, name(), QString::number(e.number), e.description);
    }
}

// Also runs after a load that failed halfway, hence the isOpen() tests. The order goes from the
// inside out: the list and the recordsets are let go before their databases, and the databases
// before their workspaces.
void UninvoicedList::closeDatabases()
{
    closeList();
    CloseKindTables();
    rsDocs = rsCUSTOMERS = rsRGTSETTINGS = Recordset();
    if (dbCVLRGT.isOpen()) dbCVLRGT.close();
    if (wksCVLRGT.isOpen()) wksCVLRGT.close();
    if (dbUSER.isOpen()) dbUSER.close();
    if (wksUSER.isOpen()) wksUSER.close();
}

void UninvoicedList::Form_QueryUnload(int& cancel, int unloadMode)
{
    (void)cancel;
    (void)unloadMode;
    // Closed during a Find: the Find stops, and the window goes once it has ended.
    if (bolRunning) bolContinue = false;
}

void UninvoicedList::Form_Unload(int& cancel)
{
    (void)cancel;
    closeDatabases();
    bolLoaded = false;
}

void UninvoicedList::MembersHandedAgain()
{
    if (!bolLoaded) return;
    if (strDATAPATH == openDataPath_ && strUSERPATH == openUserPath_ && lngDBTAG == openDbTag_) return;
    // A running Find still reads rsDocs and writes to the buffer, so the databases can't be closed
    // under it. It is told to stop, and cmdFind_Click() calls reopen() as its last step.
    if (bolRunning) {
        bolContinue = false;
        bolReopenDue = true;
        return;
    }
    reopen();
}

// Unlike Form_Load(), this keeps the chosen target status and the statuses already read. The
// colour setting is read anew by openDatabases(), so the label is coloured again. bolLoaded stays
// false if opening fails, which keeps Find, Print and the chooser shut.
void UninvoicedList::reopen()
{
    bolReopenDue = false;
    bolLoaded = bolLookups = false;
    closeDatabases();
    lngCount = 0;
    dblAmount = 0;
    foundAmounts_.clear();
    hideTotals();
    lblTotal->setCaption(QStringLiteral(".00"));
    try {
        openDatabases();
        ShowStatusColor();
        bolLoaded = bolLookups = true;
    } catch (const Error& e) {
        qvShowLoadError(*this, cmdExit_, name(), QString::number(e.number), e.description);
    }
    focusHolder();
}

// ---- the rows -----------------------------------------------------------------------------------------

QString UninvoicedList::CellText(int column, Recordset& rs)
{
    const QString text = ListWindow::CellText(column, rs);
    // The date stands without the blank the other cells begin with.
    return column == 4 ? text : kBlank + text;
}

bool UninvoicedList::ListKey(int keyCode, int shift)
{
    (void)shift;
    // Returning false leaves the key to the list. X must be tested before bolRunning, or it could
    // no longer cancel a Find.
    if (keyCode == vbKeyX) return false;
    if (bolRunning) return true;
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
    default:
        return true;   // the list's other keys (Enter, Delete, A, E, D) do nothing here
    }
}

bool UninvoicedList::mayBegin(RecordMode action)
{
    // Rows come only from Find, so adding and editing are refused. Removing waits until Find has
    // ended, as it changes the same count and amount.
    return action == RecordMode::Delete && bolLoaded && !bolRunning;
}

// ---- totals and status ------------------------------------------------------------------------------------

void UninvoicedList::hideTotals()
{
    lblHTotalCount->setVisible(false);
    lblTotalCount->setVisible(false);
}

void UninvoicedList::showTotals()
{
    lblTotalCount->setCaption(qvPadLong(lngCount, 5).trimmed());
    // The pattern has no 0 before the point, which matches the ".00" written directly wherever the
    // list is emptied.
    lblTotal->setCaption(qvFormatNumber(Value(dblAmount), QStringLiteral("#,###,###.00")));
}

void UninvoicedList::ShowStatusColor()
{
    if (intUSESTATUSCOLORS != 1 || qvIsBlank(strTargetStatus)) return;
    for (const StatusOption& s : statuses_)
        if (s.name == strTargetStatus) {
            setBackColor(lblTargetStatus, s.colour);
            return;
        }
}

bool UninvoicedList::emptyBuffer()
{
    if (!qvZap(strUSERPATH, kUserDb, listRecordset())) return false;
    // The list has to be read again, or it would go on showing rows that are no longer in the
    // buffer.
    ReadFromStart();
    return true;
}

void UninvoicedList::cmdStatus_Click()
{
    if (!bolLoaded || bolRunning) return;
    // The chooser opens on the first status when the current one is not among them.
    std::int16_t index = 0;
    for (int i = 0; i < statuses_.size(); ++i)
        if (statuses_[i].name == strTargetStatus) index = std::int16_t(i);
    // The chooser works on copies, so the setting changes only after OK.
    std::int16_t colours = intUSESTATUSCOLORS;
    if (ChooseStatus(index, colours)) {
        // An index outside the list leaves the target status as it was.
        if (index >= 0 && index < statuses_.size()) strTargetStatus = statuses_[index].name;
        intUSESTATUSCOLORS = colours;
        cvlSaveRGTSetting(rsRGTSETTINGS, lngDBTAG, QStringLiteral("USESTATUSCOLORS"), Value::integer(intUSESTATUSCOLORS));
        lblTargetStatus->setCaption(strTargetStatus);
        ShowStatusColor();
    }
    // Confirmed or not, the list starts again empty.
    lngCount = 0;
    dblAmount = 0;
    foundAmounts_.clear();
    hideTotals();
    lblTotal->setCaption(QStringLiteral(".00"));
    if (!emptyBuffer()) {
        // The buffer may still hold rows that no longer match the cleared totals. With bolLoaded
        // false, neither Find nor Print can go on from that state.
        bolLoaded = bolLookups = false;
        qvShowLoadError(*this, cmdExit_, name(), QString::number(rt::db::errc::TableInUse),
                        QStringLiteral("Cannot Empty the Table: ") + kind_.buffer);
        return;
    }
    focusHolder();
}

// ---- Find ---------------------------------------------------------------------------------------------------

void UninvoicedList::cmdFind_Click()
{
    // The doEvents() in the loop below can deliver another click, so a second Find has to be
    // turned away here.
    if (!bolLoaded || bolRunning) return;
    if (!FindAllowed()) {
        focusHolder();
        return;
    }
    Recordset& buffer = listRecordset();
    if (!qvZap(strUSERPATH, kUserDb, buffer)) {
        MsgBox(QStringLiteral("Error Emptying Buffer Table."), vbCritical, kCannotContinue);
        focusHolder();
        return;
    }
    // No frame: the user's own work table (CVLUSER.mdb), which no other user shares.
    Recordset rows = dbUSER.openRecordset(kind_.buffer);
    bolRunning = true;
    bolContinue = true;
    bool empty = true;
    hideTotals();
    lngCount = 0;
    dblAmount = 0;
    foundAmounts_.clear();
    cmdExit_->setCaption(QStringLiteral("&Cancel"));
    rsCUSTOMERS.setIndex(QStringLiteral("CUSTAG"));
    try {
        const KeyList keys = FindKeys(rsDocs);
        bool onRow = false;
        // Without keys the whole table is walked in index order. The count is tested first because
        // there is no first record to move to in an empty table.
        if (keys.isEmpty()) {
            rsDocs.setIndex(FindIndex());
            if (rsDocs.recordCount() > 0) {
                rsDocs.moveFirst();
                onRow = true;
            }
        } else {
            onRow = qvIsNotBlank(qvSeek(rsDocs, FindIndex(), keys));
        }
        if (onRow) {
            // The fields are fetched once, before the loop; each then reads from whatever record
            // rsDocs stands on, so they follow moveNext().
            const rt::db::Field tag = rsDocs[kind_.tagField], invoice = rsDocs[kind_.invoiceField],
                                status = rsDocs[kind_.statusField], cusTag = rsDocs[QStringLiteral("CUSTAG")],
                                number = rsDocs[kind_.numberField], date = rsDocs[QStringLiteral("FDATE")],
                                po = rsDocs[QStringLiteral("CUSPONO")], total = rsDocs[QStringLiteral("TOTAL")];
            // bolContinue is tested between documents only, so a cancelled Find never leaves a
            // half-written row.
            while (bolContinue && qvInbounds(rsDocs, keys)) {
                if (qvNullCheck(invoice).toLong() == 0 && qvNullCheck(status).toString().trimmed() == strTargetStatus) {
                    const double docTotal = qvNullCheck(total).toDouble();
                    dblAmount += docTotal;
                    // Kept by tag for removed(). Totals of 100.00 and 250.50 make the amount
                    // 350.50; removing the second row takes its 250.50 off again and leaves
                    // 100.00.
                    foundAmounts_.insert(qvNullCheck(tag).toLong(), docTotal);
                    QString cusNo = QStringLiteral("??????");
                    QString cusName = qvRepeatStr(QStringLiteral("?"), 24);
                    rsCUSTOMERS.seek(QStringLiteral("="), {Value::longValue(qvNullCheck(cusTag).toLong())});
                    // A document whose customer is not found is still listed, with question marks
                    // for number and name.
                    if (!rsCUSTOMERS.noMatch()) {
                        cusNo = qvNullCheck(rsCUSTOMERS[QStringLiteral("CUSNO")]).toString();
                        cusName = qvNullCheck(rsCUSTOMERS[QStringLiteral("Name")]).toString();
                    }
                    rows.addNew();
                    rows[kind_.tagField].setValue(Value::longValue(qvNullCheck(tag).toLong()));
                    rows[QStringLiteral("CUSNO")].setValue(cusNo);
                    rows[QStringLiteral("CUSNAME")].setValue(cusName);
                    rows[kind_.numberField].setValue(qvNullCheck(number).toString());
                    rows[QStringLiteral("FDATE")].setValue(qvNullCheck(date).toString());
                    rows[QStringLiteral("CUSPONO")].setValue(qvNullCheck(po).toString());
                    rows.update();
                    empty = false;
                    ++lngCount;
                }
                rsDocs.moveNext();
                // Lets clicks and keys through, so that Cancel can reach ExitList() and clear
                // bolContinue.
                doEvents();
            }
        }
    } catch (const Error& e) {
        // After an error the code goes on below, so bolRunning and the Exit caption are reset and
        // the rows written so far are still listed.
        qvShowError(name() + QStringLiteral(": cmdFind_Click()"), QString::number(e.number), e.description);
    }
    // The writing recordset is released before the list reads the finished buffer.
    rows = Recordset();
    ReadFromStart();
    bolRunning = false;
    cmdExit_->setCaption(QStringLiteral("E&xit"));
    if (empty) {
        lblTotal->setCaption(QStringLiteral(".00"));
        MsgBox(kind_.noneFound, vbCritical, QStringLiteral("No Items Found"));
    } else {
        lblHTotalCount->setVisible(true);
        lblTotalCount->setVisible(true);
        showTotals();
    }
    // This comes last because reopen() empties the list that was just filled and closes the
    // databases used above.
    if (bolReopenDue) reopen();
    focusHolder();
}

// ---- Remove, Print, Exit ----------------------------------------------------------------------------------

void UninvoicedList::deleteRecord(Recordset& rs)
{
    // No frame: the user's own work table (CVLUSER.mdb), which no other user shares.
    lngRemovedTag = qvNullValue(rs[kind_.tagField]).toLong();
    bolRemovedTag = true;
    rs.remove();
}

void UninvoicedList::removed()
{
    if (!bolRemovedTag) return;
    bolRemovedTag = false;
    // What Find added for the row: the document's total as it reads now (or nothing, when it has
    // gone) would leave the amount unequal to the rows still listed.
    dblAmount -= foundAmounts_.take(lngRemovedTag);
    --lngCount;
    showTotals();
}

void UninvoicedList::PrintList()
{
    if (!bolLoaded || bolRunning) return;
    // A blank first bookmark means that the list has no rows, and then no print window opens.
    if (qvIsNotBlank(firstBookmark())) OpenPrintWindow();
    focusHolder();
}

void UninvoicedList::ExitList()
{
    // The first Exit during a Find only stops it; the window stays open with the rows found, and a
    // further Exit closes it.
    if (bolRunning) {
        bolContinue = false;
        return;
    }
    unload();
}
