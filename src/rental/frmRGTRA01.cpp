/*
 * Shows the rental agreements as a page of sixteen rows and starts the work on them: adding,
 * editing, viewing, line browsing, tagging, status changes, invoice list and printing. The base
 * ListWindow moves the bar and fills the rows, and calls back here for cell texts, colours, the
 * start position and the record windows. Before another window opens on an agreement, its tag is
 * recorded as the hot tag under this window's tag; when the list is activated again, Form_Activate
 * reads it back and reloads around that agreement. Dialogs run through ownDialog are exempt from
 * that reload. Rows are in number order after the load and in tag order once bolReread is set.
 */
#include "rental/frmRGTRA01.h"

#include "rental/frmRGTRA04.h"

#include "kinds/documentheader.h"
#include "kinds/documenttags.h"
#include "rental/frmRGTRA02.h"
#include "rental/frmRGTRA03.h"
#include "rental/frmRGTRA06.h"

#include "kinds/looks.h"

#include "core/cvlfunctions.h"
#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "core/sharedtext.h"
#include "net/qvwintag.h"
#include "platform/ui/keys.h"
#include "platform/ui/seams.h"
#include "search/lookups.h"

#include <QScrollBar>

using namespace rt::ui;
using namespace rt::rental;
using rt::db::Error;
using rt::db::Recordset;
using rt::db::Value;

namespace {

// Rows on a page; the row markers and the nine column arrays are all built with this count, so one
// row index addresses the same agreement in each of them.
constexpr int kRows = 16;
// Headings start at 975 and are 255 high, ending at 1230, so the first row at 1215 overlaps them
// by 15 and the borders fall together.
constexpr int kRowTop = 1215;
// The item code under which this list's tags are kept. Testing, toggling, clearing and the batch
// status change pass this same text, trailing blank included; a different spelling in one of them
// would miss the others' tags.
const QString kRA01ItemCode = QStringLiteral("RA ");

// Column numbers as CellText receives them, counted from 1 in the order of the addColumn calls. A
// column inserted here needs the same place in cols and arrays in the constructor, or texts land
// under the wrong heading.
enum Column { kNumber = 1,
              kDate,
              kCompany,
              kJob,
              kCustomerNumber,
              kCustomerName,
              kPO,
              kTotal,
              kStatus };

}   // namespace

// Builds the controls and registers them with the base list; no database is touched until
// Form_Load. The lambdas handed over read members at the time they are called, so they may be set
// here before those members have their values.
frmRGTRA01::frmRGTRA01() : ListWindow(QStringLiteral("frmRGTRA01"))
{
    setCaption(QStringLiteral("Rental Agreements"));
    setClientSize(14310, 6180);
    setBackColor(this, rt::kinds::kGrey);

    addLabel(QStringLiteral("lblHCONAME"), {240, 135, 1500, 255}, QStringLiteral("Company Name:"))
        ->setTextAlign(vbRightJustify);
    addLabel(QStringLiteral("lblHJOBNAME"), {240, 480, 1500, 255}, QStringLiteral("Job Name:"))->setTextAlign(vbRightJustify);
    lblCONAME = addLabel(QStringLiteral("lblCONAME"), {1800, 120, 5205, 285}, kBlank);
    lblJOBNAME = addLabel(QStringLiteral("lblJOBNAME"), {1800, 465, 5205, 285}, kBlank);
    for (Label* l : {lblCONAME, lblJOBNAME}) {
        l->setBorderStyle(1);
        setBackColor(l, rt::kinds::kHeading);
    }

    struct Col {
        const char* name;
        const char* heading;
        int left;
        int width;
        int align;
    };
    // Each column starts 15 before the previous one ends, so neighbours share a border: the number
    // column runs from 435 to 435 + 1230 = 1665 and the date starts at 1650. The last ends at
    // 12930 + 885 = 13815, where the navigation strip begins. Changing one width means moving all
    // columns to its right.
    static const Col cols[] = {{"lblRGTRANO", "R/A Number", 435, 1230, vbRightJustify},
                               {"lblFDATE", "Date", 1650, 975, vbCenter},
                               {"lblCONO", "Co. #", 2610, 585, vbCenter},
                               {"lblJOBNO", "Job Number", 3180, 1065, vbCenter},
                               {"lblCUSNO", " Customer #", 4230, 975, vbLeftJustify},
                               {"lblCUSNAME", " Customer Name", 5190, 3660, vbLeftJustify},
                               {"lblCUSPONO", " Customer PO Number", 8835, 2685, vbLeftJustify},
                               {"lblTOTAL", "Total", 11505, 1440, vbRightJustify},
                               {"lblRASTATUS", "Status", 12930, 885, vbCenter}};
    Label* top = addLabel(QStringLiteral("lblRowTop"), {240, 975, 210, 255}, QString());
    rt::kinds::headings({top});
    lblRowStart = addArray<Label>(QStringLiteral("lblRowStart"), kRows, rt::kinds::rowPlaces(240, 210, kRowTop));
    rt::kinds::cells(lblRowStart, rt::kinds::kHeading);
    for (Label* l : lblRowStart) l->setTextAlign(vbCenter);
    // Same order as cols: entry i of one is filled from entry i of the other, and the addColumn
    // loop below numbers the columns in this order too.
    ControlArray<Label>* arrays[] = {&lblRGTRANO, &lblFDATE, &lblCONO, &lblJOBNO, &lblCUSNO,
                                     &lblCUSNAME, &lblCUSPONO, &lblTOTAL, &lblRASTATUS};
    for (int i = 0; i < 9; ++i) {
        const Col& c = cols[i];
        // The heading's name is the column's with an H put in: "lblRGTRANO" without its first
        // three letters gives "lblHRGTRANO".
        Label* h = addLabel(QStringLiteral("lblH") + QString::fromLatin1(c.name).mid(3), {c.left, 975, c.width, 255},
                            QString::fromLatin1(c.heading));
        rt::kinds::headings({h});
        // Headings of right-aligned columns are centred, not right-aligned; only left-aligned
        // columns have a heading aligned as their cells are.
        if (c.align != vbLeftJustify) h->setTextAlign(vbCenter);
        *arrays[i] = addArray<Label>(QString::fromLatin1(c.name), kRows, rt::kinds::rowPlaces(c.left, c.width, kRowTop));
        rt::kinds::cells(*arrays[i]);
        for (Label* l : *arrays[i]) l->setTextAlign(c.align);
    }
    for (Label* l : lblRASTATUS) rt::ui::setFont(l, QStringLiteral("Arial"), 8.25);

    addNavigationStrip(13815, {975, 1260, 1545, 1830, 4695, 4980, 5265}, 240, 285, 2850);

    struct Command {
        const char* name;
        const char* caption;
        int left;
        int width;
    };
    static const Command commands[] = {{"cmdAdd", "&Add", 240, 780},
                                       {"cmdEdit", "&Edit", 1080, 780},
                                       {"cmdDelete", "&Delete", 1920, 780},
                                       {"cmdView", "&View", 2760, 780},
                                       {"cmdSearch", "&Search", 3600, 780},
                                       {"cmdPrint", "&Print", 4440, 780},
                                       {"cmdBrowse", "&Browse Detail", 5280, 1260},
                                       {"cmdStatus", "Stat&us", 6600, 780},
                                       {"cmdInvoiceList", "&Invoice List", 7440, 1140},
                                       {"cmdTAGEM", "&Tag", 8640, 780},
                                       {"cmdClearTags", "&Clear Tags", 9480, 1020},
                                       {"cmdExit", "E&xit", 13215, 840}};
    // Filled by position from commands, so the assignments below depend on the order of that
    // table; a button inserted in the middle shifts the indexes after it.
    CommandButton* b[12];
    for (int i = 0; i < 12; ++i)
        b[i] = addButton(QString::fromLatin1(commands[i].name), {commands[i].left, 5670, commands[i].width, 375},
                         QString::fromLatin1(commands[i].caption));
    cmdAdd = b[0];
    cmdEdit = b[1];
    cmdDelete = b[2];
    cmdView = b[3];
    cmdSearch = b[4];
    cmdPrint = b[5];
    cmdBrowse = b[6];
    cmdStatus = b[7];
    cmdInvoiceList = b[8];
    cmdTAGEM = b[9];
    cmdClearTags = b[10];
    cmdExit = b[11];
    cmdBrowse->setToolTip(QStringLiteral("Shift + Space Bar"));

    for (ControlArray<Label>* a : arrays) addColumn(*a, QString());
    setRowStart(lblRowStart);
    // The field behind rowTag(), from which tagged() learns the agreement of a row.
    setRowTagField(QStringLiteral("RGTRATAG"));
    setEmptyLoadUnmarked(true);
    // Both the status list and the colour switch are looked up at each call, so a switch changed
    // in cmdStatus_Click shows with the next FillRows.
    setStatusColumn(kStatus, [this](const QString& caption) -> std::optional<int> {
        return rt::kinds::statusColour(statuses_, intUSESTATUSCOLORS, caption);
    });
    setRowColourChooser([this](int row, bool onBar) { return rt::kinds::taggedRowColours(tagged(row), onBar); });
    // Add, Edit, Delete, Print and Exit get no connect here: the base window handles their clicks
    // and comes back through mayBegin, OpenRecordWindow and PrintList. The commands in the braces
    // are connected below to handlers of this class.
    setCommands(cmdAdd, cmdEdit, cmdDelete, cmdPrint, nullptr, cmdExit,
                {cmdView, cmdSearch, cmdBrowse, cmdStatus, cmdInvoiceList, cmdTAGEM, cmdClearTags});
    connect(cmdView, &QPushButton::clicked, this, &frmRGTRA01::cmdView_Click);
    connect(cmdSearch, &QPushButton::clicked, this, &frmRGTRA01::cmdSearch_Click);
    connect(cmdBrowse, &QPushButton::clicked, this, &frmRGTRA01::cmdBrowse_Click);
    connect(cmdStatus, &QPushButton::clicked, this, &frmRGTRA01::cmdStatus_Click);
    connect(cmdInvoiceList, &QPushButton::clicked, this, &frmRGTRA01::cmdInvoiceList_Click);
    connect(cmdTAGEM, &QPushButton::clicked, this, &frmRGTRA01::cmdTAGEM_Click);
    connect(cmdClearTags, &QPushButton::clicked, this, &frmRGTRA01::cmdClearTags_Click);
}

// ---- load and unload -------------------------------------------------------------------------------

void frmRGTRA01::Form_Load()
{
    // The order matters: what the rows need comes before LoadListWindow. CellText seeks in
    // rsCUSTOMERS, tagged() reads rsTAGLIST, the colour lambda uses statuses_, and StartOfList
    // needs lngLASTACTIVERATAG. An Error from any step ends the load with the load error box.
    try {
        wksMAIN = rt::db::Workspace::create(QStringLiteral("wksMAIN"));
        dbMAIN = wksMAIN.openDatabase(strDATAPATH + QStringLiteral("\\MAIN.mdb"));
        rsCOLIST = dbMAIN.openRecordset(QStringLiteral("COLIST"));
        rsJOBLIST = dbMAIN.openRecordset(QStringLiteral("JOBLIST"));
        wksCVLRGT = rt::db::Workspace::create(QStringLiteral("wksCVLRGT"));
        dbCVLRGT = wksCVLRGT.openDatabase(strDATAPATH + QStringLiteral("\\CVLRGT.mdb"));
        rsCUSTOMERS = dbCVLRGT.openRecordset(QStringLiteral("CUSTOMERS"));
        // Set once for the life of the window; the customer seek in CellText passes a customer tag
        // and relies on this index being current.
        rsCUSTOMERS.setIndex(QStringLiteral("CUSTAG"));
        wksUSER = rt::db::Workspace::create(QStringLiteral("wksUSER"));
        dbUSER = wksUSER.openDatabase(strUSERPATH + QStringLiteral("\\CVLUSER.mdb"));
        rsRGTSETTINGS = dbUSER.openRecordset(QStringLiteral("RGTSETTINGS"));
        rsTAGLIST = dbUSER.openRecordset(QStringLiteral("TAGLIST"));
        // The values come back in the order of the names asked for: settings[0] is the colour
        // switch, settings[1] the agreement last active.
        const QList<Value> settings = cvlGetRGTSettings(
            rsRGTSETTINGS, lngDBTAG, {QStringLiteral("USESTATUSCOLORS"), QStringLiteral("LASTACTIVERATAG")});
        intUSESTATUSCOLORS = std::int16_t(settings[0].toInteger());
        lngLASTACTIVERATAG = settings[1].toLong();
        statuses_ = agreementStatuses();
        bolLastCONO = bolLastJOB = false;
        // Number order until the first re-read; tag order from then on.
        LoadListWindow(dbCVLRGT, QStringLiteral("RGTRALIST"), QStringLiteral("RGTRANO"));
        setListIndex(QStringLiteral("RGTRATAG"));
        intWINTAG = qvSetWINTAG(strUSERPATH);
    } catch (const Error& e) {
        qvShowLoadError(*this, cmdExit, name(), QString::number(e.number), e.description);
    }
}

void frmRGTRA01::Form_Unload(int& cancel)
{
    (void)cancel;
    qvDELWINTAG(strUSERPATH, intWINTAG);
    if (listLoaded()) {
        try {
            // Must run before closeList, because currentTag reads the list's recordset. On the add
            // row it saves 0, which makes the next load start at the end of the list.
            cvlSaveRGTSetting(rsRGTSETTINGS, lngDBTAG, QStringLiteral("LASTACTIVERATAG"), Value::longValue(currentTag()));
        } catch (const Error&) {
            // The setting's own box has spoken.
        }
    }
    closeList();
    // Assigning empty recordsets lets go of the tables before their databases are closed; each
    // database is in turn closed before its workspace.
    rsCOLIST = rsJOBLIST = rsCUSTOMERS = rsRGTSETTINGS = rsTAGLIST = Recordset();
    if (listLoaded()) {
        dbUSER.close();
        wksUSER.close();
        dbCVLRGT.close();
        wksCVLRGT.close();
        dbMAIN.close();
        wksMAIN.close();
    }
}

// Chooses where the first page stands: the agreement remembered from the last session on the top
// row, or the end of the list when none is remembered or it no longer exists.
bool frmRGTRA01::StartOfList(QString& bookmark, int& row)
{
    Recordset& rs = listRecordset();
    if (lngLASTACTIVERATAG != 0) {
        rs.setIndex(QStringLiteral("RGTRATAG"));
        rs.seek(QStringLiteral("="), {Value::longValue(lngLASTACTIVERATAG)});
        const bool found = !rs.noMatch();
        // The bookmark is taken while the seek's record is still current; the index then goes back
        // to number order, in which the first page is read.
        const QString remembered = found ? rs.bookmark() : QString();
        rs.setIndex(QStringLiteral("RGTRANO"));
        if (found) {
            bookmark = remembered;
            row = 0;
            return true;
        }
    }
    // The last agreement on row 2, the two before it above.
    bookmark = lastBookmark();
    // Rows count from 0, so 2 is the third row.
    row = 2;
    return true;
}

// ---- rows --------------------------------------------------------------------------------------------

QString frmRGTRA01::CellText(int column, Recordset& rs)
{
    // Turns a null field into text through qvNullCheck, so a cell can be built from a record with
    // empty fields.
    auto text = [&rs](const char* field) { return qvNullCheck(rs[QString::fromLatin1(field)]).toString(); };
    switch (column) {
    // The trailing blanks keep the right-aligned number off the cell's border.
    case kNumber: return text("RGTRANO").trimmed() + QStringLiteral("  ");
    case kDate: return text("FDATE");
    case kCompany: return QString::number(qvNullCheck(rs[QStringLiteral("CONO")]).toInteger());
    case kJob: return text("JOBNO");
    case kCustomerNumber: {
        // This case also prepares the next column: it looks the customer up once and leaves the
        // name in strCustomerName. It is blanked first, so an agreement with customer tag 0 or an
        // unknown customer does not show the name of the row before.
        strCustomerName = kBlank;
        const std::int32_t cusTag = qvNullCheck(rs[QStringLiteral("CUSTAG")]).toLong();
        if (cusTag == 0) return kBlank;
        rsCUSTOMERS.seek(QStringLiteral("="), {Value::longValue(cusTag)});
        if (rsCUSTOMERS.noMatch()) return kBlank;
        strCustomerName = kBlank + qvNullCheck(rsCUSTOMERS[QStringLiteral("Name")]).toString().left(26);
        return kBlank + qvNullCheck(rsCUSTOMERS[QStringLiteral("CUSNO")]).toString();
    }
    // Valid only straight after kCustomerNumber for the same record, so the customer number column
    // must stay ahead of this one.
    case kCustomerName: return strCustomerName;
    case kPO: return kBlank + text("CUSPONO");
    case kTotal:
        return qvFormatNumber(Value(qvNullCheck(rs[QStringLiteral("TOTAL")]).toDouble()),
                              QStringLiteral("##,###,###.00")) +
               kBlank;
    case kStatus: {
        const QString status = text("RASTATUS");
        if (qvIsNotBlank(status)) return status.trimmed();
        // A blank status is stored as "Open" as soon as its row is shown.
        rs.edit();
        // Painting a row can therefore write to the database: rs must stand on the row's own
        // record, and the edit can fail with an Error like any other update.
        rs[QStringLiteral("RASTATUS")].setValue(QStringLiteral("Open"));
        rs.update();
        return QStringLiteral("Open");
    }
    default: return kBlank;
    }
}

bool frmRGTRA01::tagged(int row)
{
    return rt::kinds::isDocumentTagged(rsTAGLIST, lngDBTAG, kRA01ItemCode, rowTag(row));
}

void frmRGTRA01::RowPainted(int row, bool onBar)
{
    // The heading follows the bar only. It reads company and job from the row's labels, so it has
    // to wait until that row is painted.
    if (onBar && row == currentRow()) showHeading();
}

// Fills the company and job names above the list for the bar's row. The last company and job
// looked up are remembered, so moving the bar between rows of one job costs no new seek.
void frmRGTRA01::showHeading()
{
    if (!rsCOLIST.isOpen()) return;
    // An empty caption means there is no name to reuse, whatever was looked up last, so a new seek
    // is forced.
    if (qvIsBlank(lblCONAME->caption())) bolLastCONO = false;
    if (qvIsBlank(lblJOBNAME->caption())) bolLastJOB = false;
    if (qvIsBlank(currentBookmark())) {
        // The add row names no company or job.
        lblCONAME->setCaption(kBlank);
        lblJOBNAME->setCaption(kBlank);
        bolLastCONO = bolLastJOB = false;
        return;
    }
    const std::int16_t cono = std::int16_t(qvVal(lblCONO[currentRow()]->caption()));
    const QString jobNo = lblJOBNO[currentRow()]->caption();
    try {
        if (!bolLastCONO || cono != intLastCONO) {
            rsCOLIST.setIndex(QStringLiteral("CONO"));
            rsCOLIST.seek(QStringLiteral("="), {Value::integer(cono)});
            // A company not on file shows thirty question marks. That result is remembered as
            // well, so it is not searched again while the bar stays on rows of that company.
            lblCONAME->setCaption(rsCOLIST.noMatch() ? qvRepeatStr(QStringLiteral("?"), 30)
                                                     : qvNullCheck(rsCOLIST[QStringLiteral("CONAME")]).toString());
            intLastCONO = cono;
            bolLastCONO = true;
        }
        if (!bolLastJOB || cono != intLastCONO || jobNo != strLastJOBNO || !bolLastJOB) {
            rsJOBLIST.setIndex(QStringLiteral("JOBLIST"));
            rsJOBLIST.seek(QStringLiteral("="), {Value::integer(cono), Value(jobNo)});
            lblJOBNAME->setCaption(rsJOBLIST.noMatch() ? qvRepeatStr(QStringLiteral("?"), 30)
                                                       : qvNullCheck(rsJOBLIST[QStringLiteral("JOBNAME")]).toString());
            strLastJOBNO = jobNo;
            bolLastJOB = true;
        }
    } catch (const Error&) {
        lblCONAME->setCaption(qvRepeatStr(QStringLiteral("?"), 30));
        lblJOBNAME->setCaption(qvRepeatStr(QStringLiteral("?"), 30));
        // After a failure neither name counts as looked up, so the next painted bar row tries both
        // again.
        bolLastCONO = bolLastJOB = false;
    }
}

// The tag of the bar's agreement, 0 on the add row. As a side effect it moves the list's recordset
// to that agreement, so callers must not count on its earlier position.
std::int32_t frmRGTRA01::currentTag()
{
    if (qvIsBlank(currentBookmark())) return 0;
    Recordset& rs = listRecordset();
    rs.setBookmark(currentBookmark());
    return qvNullCheck(rs[QStringLiteral("RGTRATAG")]).toLong();
}

// Runs a modal dialog of the list's own. While the flag is set, Form_Activate takes a return to
// this window as part of the command and does not reload. The flag is also cleared when show
// throws; left set, it would stop the reloads after the record windows from then on.
void frmRGTRA01::ownDialog(const std::function<void()>& show)
{
    bolOwnDialog = true;
    try {
        show();
    } catch (...) {
        bolOwnDialog = false;
        throw;
    }
    bolOwnDialog = false;
}

// True while a record action is in progress or the list never loaded. The command handlers test it
// themselves because they are reached both from buttons and from ListKey.
bool frmRGTRA01::busy() const
{
    return editMode() != RecordMode::View || !listLoaded();
}

// ---- keys and activation -------------------------------------------------------------------------------

bool frmRGTRA01::ListKey(int keyCode, int shift)
{
    switch (keyCode) {
    case vbKeySpace:
        // Shift with the space bar browses the lines, the space bar alone views the header.
        if (shift & vbShiftMask)
            cmdBrowse_Click();
        else
            cmdView_Click();
        return true;
    case vbKeyB:
        cmdBrowse_Click();
        return true;
    case vbKeyS:
        cmdSearch_Click();
        return true;
    case vbKeyT:
        cmdTAGEM_Click();
        return true;
    case vbKeyF10:
        // On the add row there is no history to show, but the key still counts as handled.
        if (qvIsNotBlank(currentBookmark()))
            ownDialog([this] { cvlShowUpdateHistory(listRecordset(), currentBookmark()); });
        return true;
    default:
        return false;
    }
}

void frmRGTRA01::Form_Activate()
{
    const bool first = !bolActivated;
    bolActivated = true;
    ListWindow::Form_Activate();
    // The first activation keeps the page that the load has just placed; only later ones reread.
    if (first || !listLoaded()) return;
    if (bolOwnDialog) {
        // Back from a dialog of the list's own command: the command goes on where it stood.
        focusHolder();
        return;
    }
    try {
        lngHOTTAG = qvGetHOTTAG(strUSERPATH, intWINTAG);
        QString current;
        // A hot tag of -1 names no agreement: the list goes to strNextBookmark, which
        // OpenRecordWindow stored before the delete window opened. Any other value is sought by
        // tag: after work on tag 57 the list comes back on 57, or on its first agreement if 57 is
        // not found.
        if (lngHOTTAG == -1) {
            current = strNextBookmark;
        } else {
            Recordset& rs = listRecordset();
            rs.setIndex(QStringLiteral("RGTRATAG"));
            rs.seek(QStringLiteral("="), {Value::longValue(lngHOTTAG)});
            current = rs.noMatch() ? firstBookmark() : rs.bookmark();
        }
        setCurrentBookmark(current);
    } catch (const Error&) {
        setCurrentBookmark(firstBookmark());
    }
    // From here on the rows are in tag order; cmdStatus_Click reads this flag to put the right
    // index back.
    bolReread = true;
    ReloadList();
    focusHolder();
}

// ---- add, edit, delete, view, browse -------------------------------------------------------------------

bool frmRGTRA01::mayBegin(RecordMode action)
{
    // Only a delete on an existing agreement is tested; it is refused when RGTRAITAG is not 0,
    // with the box for invoiced documents.
    if (action != RecordMode::Delete || qvIsBlank(currentBookmark())) return true;
    Recordset& rs = listRecordset();
    rs.setBookmark(currentBookmark());
    if (qvNullCheck(rs[QStringLiteral("RGTRAITAG")]).toLong() == 0) return true;
    rt::kinds::invoicedDocumentRefusal(QStringLiteral("Delete")).show();
    return false;
}

// Print: the tagged agreements when any is tagged, else the current one (its hot tag recorded first).
void frmRGTRA01::PrintList()
{
    // Without a current agreement the print window gets a single blank as bookmark, and the hot
    // tag is left as it was.
    QString bookmark = QStringLiteral(" ");
    if (qvIsNotBlank(currentBookmark())) {
        if (!setHotTag(currentTag())) return;
        bookmark = currentBookmark();
    }
    openRentalAgreementPrint(strDATAPATH, strUSERPATH, lngDBTAG, bookmark, lngMAINHeight, lngMAINWidth);
    focusHolder();
}

bool frmRGTRA01::setHotTag(std::int32_t tag)
{
    // Kept in the member even when the write below fails, but callers go on only after true, so
    // openHeader and cmdInvoiceList_Click can pass lngHOTTAG on as the current agreement's tag.
    lngHOTTAG = tag;
    if (qvSetHOTTAG(strUSERPATH, intWINTAG, tag) != 0) return true;
    focusHolder();
    return false;
}

void frmRGTRA01::OpenRecordWindow(QChar mode)
{
    if (mode == u'A') {
        openHeader(QStringLiteral("A"), kBlank);
        return;
    }
    // Taken while the agreement still exists: once it is deleted, its bookmark can no longer lead
    // to the one after it.
    if (mode == u'D') strNextBookmark = qvGetNextBookmark(listRecordset(), currentBookmark());
    openHeader(QString(mode), currentBookmark());
}

void frmRGTRA01::cmdView_Click()
{
    if (busy()) return;
    if (qvIsBlank(currentBookmark())) {
        focusHolder();
        return;
    }
    openHeader(QStringLiteral("V"), currentBookmark());
}

void frmRGTRA01::openHeader(const QString& mode, const QString& bookmark)
{
    // Nothing opens unless the hot tag is recorded, since the list could not find its place again
    // on return. In add mode the tag is still that of the bar's row, so the list returns there
    // unless the hot tag is changed meanwhile.
    if (!setHotTag(currentTag())) return;
    auto* header = new frmRGTRA02();
    header->strDATAPATH = strDATAPATH;
    header->strUSERPATH = strUSERPATH;
    header->strUSERNAME = strUSERNAME;
    header->strMODULEID = strMODULEID;
    header->lngDBTAG = lngDBTAG;
    header->lngUSERTAG = lngUSERTAG;
    header->lngSESSION = lngSESSION;
    header->lngMAINHeight = lngMAINHeight;
    header->lngMAINWidth = lngMAINWidth;
    header->strUpdateMode = mode;
    header->strROBookmark = bookmark;
    header->lngRGTRATAG = lngHOTTAG;
    header->intWINTAG = intWINTAG;
    // Status text and colour are copied from the painted row, so the header starts with what the
    // list shows.
    Label* status = lblRASTATUS[currentRow()];
    header->strRAStatusText = status->caption();
    header->lngRAStatusBackColor = backColor(status);
    header->showChild(false);
    rt::kinds::centreOnMain(header, lngMAINHeight, lngMAINWidth);
}

void frmRGTRA01::cmdBrowse_Click()
{
    if (busy()) return;
    // The blank test comes first, so on the add row no hot tag is written.
    if (qvIsBlank(currentBookmark()) || !setHotTag(currentTag())) {
        focusHolder();
        return;
    }
    auto* lines = new frmRGTRA03();
    lines->strDATAPATH = strDATAPATH;
    lines->strUSERPATH = strUSERPATH;
    lines->strUSERNAME = strUSERNAME;
    lines->strMODULEID = strMODULEID;
    lines->lngDBTAG = lngDBTAG;
    lines->strRGTRABookmark = currentBookmark();
    lines->intWINTAG = intWINTAG;
    const int row = currentRow();
    lines->setHeader(lblRGTRANO[row]->caption(), lblCONO[row]->caption(), lblJOBNO[row]->caption(),
                     lblCUSNAME[row]->caption());
    lines->showChild(false);
    rt::kinds::centreOnMain(lines, lngMAINHeight, lngMAINWidth);
}

void frmRGTRA01::cmdSearch_Click()
{
    if (busy()) return;
    QString found;
    ownDialog([this, &found] { found = cvlRGTRASearch(strDATAPATH); });
    // A blank answer leaves the list as it was; otherwise the agreement found goes to the top row
    // and the page is reread in tag order.
    if (qvIsNotBlank(found)) {
        setCurrentBookmark(found);
        setCurrentRow(0);
        bolReread = true;
        ReloadList();
    }
    focusHolder();
}

// ---- tags, status, invoices -------------------------------------------------------------------------------

void frmRGTRA01::cmdTAGEM_Click()
{
    if (busy()) return;
    if (qvIsBlank(currentBookmark())) {
        focusHolder();
        return;
    }
    Recordset& rs = listRecordset();
    rs.setBookmark(currentBookmark());
    const std::int32_t tag = qvNullCheck(rs[QStringLiteral("RGTRATAG")]).toLong();
    const QString number = qvNullCheck(rs[QStringLiteral("RGTRANO")]).toString();
    rt::kinds::toggleDocumentTag(rsTAGLIST, lngDBTAG, kRA01ItemCode, tag, number, name());
    // Moving the bar on lets repeated presses tag one agreement after another; pressing again on a
    // tagged one removes its tag.
    MoveBar(vbKeyDown);
    focusHolder();
}

void frmRGTRA01::cmdClearTags_Click()
{
    if (busy()) return;
    // With an empty list there is nothing to untag. Otherwise the tags go from all agreements of
    // this database, not just those on the page, and FillRows repaints the rows without tag
    // colours.
    if (qvIsNotBlank(firstBookmark())) {
        rt::kinds::untagAllDocuments(rsTAGLIST, lngDBTAG, kRA01ItemCode, name());
        FillRows();
    }
    focusHolder();
}

void frmRGTRA01::cmdStatus_Click()
{
    if (busy()) return;
    // As soon as one agreement is tagged, the change goes to the tagged ones and the bar's row
    // plays no part; it can then even stand on the add row.
    const bool batch = rt::kinds::anyDocumentTagged(rsTAGLIST, lngDBTAG, kRA01ItemCode);
    std::int16_t preset = 0;
    Recordset& rs = listRecordset();
    rt::kinds::StatusChoice choice{QStringLiteral("RASTATUS"),
                                   QStringLiteral("Rental Agreement"),
                                   QStringLiteral("RGTRANO"),
                                   QStringLiteral("RGTRATAG"),
                                   QStringLiteral("Cannot Find Tagged Rental Agreement. Index File is Corrupt."),
                                   QStringLiteral("Status"),
                                   name() + QStringLiteral(" cmdStatus"),
                                   {},
                                   0};
    if (!batch) {
        if (qvIsBlank(currentBookmark())) {
            MsgBox(QStringLiteral("Browse Bar Must be on a Rental Agreement to Change its Status."), vbCritical,
                   QStringLiteral("Error Displaying Form"));
            focusHolder();
            return;
        }
        // The agreement and its status as the page shows them: the choice is written over that only.
        const QString shown = lblRASTATUS[currentRow()]->caption();
        choice.takeShown(currentBookmark(), lblRGTRANO[currentRow()]->caption(), shown);
        preset = rt::kinds::statusIndex(statuses_, shown);
    } else {
        choice.takeTagged(rsTAGLIST, lngDBTAG, kRA01ItemCode, rs);
    }
    // A choice another user's change refused is offered again.
    if (keptStatus_) preset = *std::exchange(keptStatus_, std::nullopt);
    frmRGTRA05 chooser;
    chooser.intSTATUS = preset;
    chooser.intUSESTATUSCOLORS = intUSESTATUSCOLORS;
    ownDialog([&chooser] { chooser.showModal(); });
    if (!chooser.bolGoForIt) {
        focusHolder();
        return;
    }
    // The chooser answers with a position in statuses_; a position outside the list would give an
    // entry with default values instead of failing.
    const QString status = statuses_.value(chooser.intSTATUS).name;
    if (choice.write(rs, status) == rt::core::WriteOutcome::Refused) keptStatus_ = chooser.intSTATUS;
    // Back to the order the rows are shown in.
    rs.setIndex(bolReread ? QStringLiteral("RGTRATAG") : QStringLiteral("RGTRANO"));
    intUSESTATUSCOLORS = chooser.intUSESTATUSCOLORS;
    // The colour switch can be changed in the chooser too. It is taken over and saved only after a
    // confirmed choice, and before FillRows so that the repaint uses it.
    cvlSaveRGTSetting(rsRGTSETTINGS, lngDBTAG, QStringLiteral("USESTATUSCOLORS"), Value::integer(intUSESTATUSCOLORS));
    FillRows();
    focusHolder();
}

void frmRGTRA01::cmdInvoiceList_Click()
{
    if (busy()) return;
    if (qvIsBlank(currentBookmark()) || !setHotTag(currentTag())) {
        focusHolder();
        return;
    }
    auto* invoices = new frmRGTRA06();
    invoices->strDATAPATH = strDATAPATH;
    invoices->strUSERPATH = strUSERPATH;
    invoices->intWINTAG = intWINTAG;
    // The tag that setHotTag has just recorded, so the invoice list and the list's return both
    // refer to the same agreement.
    invoices->lngRGTRATAG = lngHOTTAG;
    invoices->setAgreementNumber(lblRGTRANO[currentRow()]->caption());
    invoices->showChild(false);
    rt::kinds::centreOnMain(invoices, lngMAINHeight, lngMAINWidth);
}
