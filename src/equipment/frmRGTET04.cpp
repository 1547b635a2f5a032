/*
 * Searches the equipment usage lines by company, job, three cost codes and an optional period or
 * date range, lists the finds and keeps the bookmark of the one picked. One window serves two
 * modes, criteria and list, and listMode tells them apart by whether cmdSelect is shown. Form_Load
 * fills the boxes from remembered settings; Begin checks them, claims and empties the buffer
 * table, has FillSearchBuffer copy the matching lines into it and lets StartResultList show them.
 * From there Select, Print, NewSearch or the exit button carry on. The checks report through
 * bolValid, intLastField names the box still to be checked, and bolSearching lets a running search
 * be stopped.
 */
#include "equipment/frmRGTET04.h"

#include "equipment/frmRGTET05.h"

#include "core/cvlfunctions.h"
#include "core/qvdate.h"
#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "core/qvkeys.h"
#include "core/sharedtext.h"
#include "jobsite/sitesettings.h"
#include "platform/ui/keys.h"
#include "platform/ui/seams.h"
#include "search/lookups.h"
#include "kinds/looks.h"

#include <QDate>
#include <QScrollBar>

#include <cmath>

using namespace rt::ui;
using rt::db::Error;
using rt::db::Recordset;
using rt::db::Value;
using rt::kinds::kHeading;

namespace {

constexpr int kET04Rows = 8;
constexpr int kHeadTop = 3840;
// Eight rows 240 apart begin here, so the last one starts at 5760 and ends at 6015, just above the
// buttons at 6120. Rows are 255 high and overlap by 15, which lets neighbouring borders fall
// together.
constexpr int kET04RowTop = 4080;
constexpr int kET04RowStep = 240;
// Shown in place of a name or description when a check refuses the typed value or a look-up finds
// nothing.
const QString kWhyNot = QString(30, QLatin1Char('?'));
// Captions for the three cost code groups until a job that is found brings its own names.
const char* const kDefaultNames[] = {"Group A Cost Code", "Group B Cost Code", "Group C Cost Code"};
// These letters complete control, field and table names, such as COSTCODEA or CCALIST, so their
// order ties index 0 to group A throughout the window.
const char* const kGroupLetters[] = {"A", "B", "C"};

QString textET04(Recordset& rs, const QString& field) { return qvNullCheck(rs[field]).toString(); }

// The number of a typed company: its value rounded half to even, 0 for text that is no number or
// lies outside the company numbers' range.
std::int16_t companyNumber(const QString& typed)
{
    // The range is tested before the cast because converting a double that does not fit the
    // integer type is undefined. "2.5" gives 2, "3.5" gives 4 and "40000" gives 0.
    const double v = std::nearbyint(qvVal(typed));
    return (v < -32768 || v > 32767) ? 0 : std::int16_t(v);
}

}   // namespace

// Creates the controls of both modes and connects their handlers. Form_Load then decides what is
// visible, and several handlers do nothing useful until it has set bolLoaded.
frmRGTET04::frmRGTET04() : ListWindow(QStringLiteral("frmRGTET04"))
{
    setCaption(QStringLiteral("Search by Cost Codes "));
    setClientSize(10230, 6690);

    auto caption = [this](const QString& name, int top, const QString& text) {
        Label* l = addLabel(name, {240, top, 1800, 285}, text);
        l->setTextAlign(vbRightJustify);
        return l;
    };
    auto shown = [this](const QString& name, const Tw& place) {
        Label* l = addLabel(name, place);
        l->setBorderStyle(1);
        return l;
    };
    const QString tip = QStringLiteral("Enter a \"?\" or \"/\" to Display Search Window");
    caption(QStringLiteral("lblCONO"), 120, QStringLiteral("Company Number:"));
    txtCONO = addTextBox(QStringLiteral("txtCONO"), {2100, 120, 495, 285}, 2);
    cmdCOSearch = addButton(QStringLiteral("cmdCOSearch"), {2640, 140, 240, 245}, QStringLiteral("="));
    lblCONAME = shown(QStringLiteral("lblCONAME"), {2940, 120, 4500, 285});
    caption(QStringLiteral("lblJOBNO"), 480, QStringLiteral("Job Number:"));
    txtJOBNO = addTextBox(QStringLiteral("txtJOBNO"), {2100, 480, 1095, 285}, 8);
    cmdJOBSearch = addButton(QStringLiteral("cmdJOBSearch"), {3240, 500, 240, 245}, QStringLiteral("="));
    lblJOBNAME = shown(QStringLiteral("lblJOBNAME"), {3540, 480, 3900, 285});
    for (TextBox* t : {txtCONO, txtJOBNO}) t->setToolTip(tip);
    for (CommandButton* b : {cmdCOSearch, cmdJOBSearch})
        b->setToolTip(QStringLiteral("Click to Display Search Window"));
    for (int g = 0; g < 3; ++g) {
        const QString letter = QString::fromLatin1(kGroupLetters[g]);
        // The group index sets the row: 840, 1200 and 1560 for groups A, B and C.
        const int top = 840 + 360 * g;
        lblCC[g] = caption(QStringLiteral("lblCC") + letter, top, QString::fromLatin1(kDefaultNames[g]) + ':');
        txtCOSTCODE[g] = addTextBox(QStringLiteral("txtCOSTCODE") + letter, {2100, top, 1800, 285}, 15);
        lblDESC[g] = shown(QStringLiteral("lblDESC") + letter, {3960, top, 3480, 285});
    }
    Frame* frame = addFrame(QStringLiteral("Frame1"), {240, 1920, 7200, 1680}, QStringLiteral("Date Range Option"));
    // The index of a button is the scope number used by scope, ScopeChosen and Begin: 0 for all
    // items, 1 for a period ending, 2 for a date range. Reordering the buttons changes what a
    // search covers.
    optDateRange = addArray<OptionButton>(
        QStringLiteral("optDateRange"), 3, [](int i) { return Tw{120, 300 + 360 * i, 2400, 285}; }, frame);
    optDateRange[0]->setCaption(QStringLiteral("Search All Items"));
    optDateRange[1]->setCaption(QStringLiteral("Search by Period Ending"));
    optDateRange[2]->setCaption(QStringLiteral("Search by Date Range"));
    lblHPEDATE = addLabel(QStringLiteral("lblHPEDATE"), {2640, 300, 1500, 285}, QStringLiteral("Period Ending:"), frame);
    txtPEDATE = addTextBox(QStringLiteral("txtPEDATE"), {4200, 300, 1200, 285}, 15, frame);
    cmdPESearch = addButton(QStringLiteral("cmdPESearch"), {5440, 320, 240, 245}, QStringLiteral("="), frame);
    cmdPESearch->setToolTip(QStringLiteral("Click to Display Search Window"));
    // Shares its place with the Beginning Date label below. ScopeChosen shows the period controls
    // or the range controls, never both, so they do not collide.
    lblPETEXTDATE = addLabel(QStringLiteral("lblPETEXTDATE"), {2640, 660, 4400, 285}, QString(), frame);
    lblHBDATE = addLabel(QStringLiteral("lblHBDATE"), {2640, 660, 1500, 285}, QStringLiteral("Beginning Date:"), frame);
    txtBDATE = addTextBox(QStringLiteral("txtBDATE"), {4200, 660, 1200, 285}, 10, frame);
    lblHEDATE = addLabel(QStringLiteral("lblHEDATE"), {2640, 1020, 1500, 285}, QStringLiteral("Ending Date:"), frame);
    txtEDATE = addTextBox(QStringLiteral("txtEDATE"), {4200, 1020, 1200, 285}, 10, frame);
    for (TextBox* t : {txtBDATE, txtEDATE}) t->setToolTip(QStringLiteral("Enter '?' or '/' for Search Screen"));
    Label* note = addLabel(QStringLiteral("Label1"), {7620, 1920, 2400, 1680},
                           QStringLiteral("Note: After a successful search you can press the F3 function key to jump "
                                          "to each item in the list below. This list will remain in place until "
                                          "another search is initiated."));
    note->setWordWrap(true);

    struct Column {
        const char* header;
        const char* caption;
        const char* cells;
        int left;
        int width;
    };
    // This table, the cells array and the fields array run in parallel: entry c of each describes
    // the same column. A column added to one has to be added to the others, and to the loop count.
    const Column columns[] = {
        {"lblHTCTAG", "E/U Item No.", "lblETTAG", 225, 1095},  {"lblHDate", "Date", "lblFDATE", 1305, 975},
        {"lblHTagno", "  Tag #", "lblEQTAG", 2265, 690},       {"lblHRNAME", "Description", "lblRNAME", 2940, 3240},
        {"lblHPosCode", "Category", "lblCATCODE", 6165, 1020}, {"lblHCCode", "Subcategory", "lblSUBCAT", 7170, 1020},
        {"lblHRATECODE", "Rate", "lblRATECODE", 8175, 855},    {"lblHST", "Hours", "lblET", 9015, 720}};
    rt::ui::ControlArray<Label>* cells[] = {&lblETTAG, &lblFDATE, &lblEQTAG, &lblRNAME,
                                            &lblCATCODE, &lblSUBCAT, &lblRATECODE, &lblET};
    const char* fields[] = {"ETTAG", "FDATE", "EQTAG", "RNAME", "CATCODE", "SUBCAT", "RATECODE", "ET"};
    for (int c = 0; c < 8; ++c) {
        const Column& col = columns[c];
        Label* h = addLabel(QString::fromLatin1(col.header), {col.left, kHeadTop, col.width, 255},
                            QString::fromLatin1(col.caption));
        h->setBorderStyle(1);
        setBackColor(h, kHeading);
        *cells[c] = addArray<Label>(QString::fromLatin1(col.cells), kET04Rows, [col](int r) {
            return Tw{col.left, kET04RowTop + kET04RowStep * r, col.width, 255};
        });
        for (Label* l : *cells[c]) l->setBorderStyle(1);
        // Columns are registered in display order under the field names of the buffer table.
        // CellText counts them from 1, so its cases 1, 3 and 8 are ETTAG, EQTAG and ET.
        addColumn(*cells[c], QString::fromLatin1(fields[c]));
    }
    for (Label* l : lblET) l->setTextAlign(vbRightJustify);
    addNavigationStrip(9735, {3840, 4125, 4410, 4695, 5145, 5445, 5730}, 240, 285, 450);
    setMarkers(QStringLiteral("End of List"), QStringLiteral("No Items Found."), 4);
    setRowColours(kYellow, kWhite);

    // Begin Search and New Search lie on the same spot. The first belongs to the criteria and the
    // second to the list, and the code hides one before it shows the other.
    cmdBegin = addButton(QStringLiteral("cmdBegin"), {240, 6120, 1500, 420}, QStringLiteral("&Begin Search"));
    cmdNewSearch = addButton(QStringLiteral("cmdNewSearch"), {240, 6120, 1500, 420}, QStringLiteral("&New Search"));
    cmdSelect = addButton(QStringLiteral("cmdSelect"), {1860, 6120, 1200, 420}, QStringLiteral("&Select"));
    cmdPrint = addButton(QStringLiteral("cmdPrint"), {3180, 6120, 1200, 420}, QStringLiteral("&Print"));
    cmdExit = addButton(QStringLiteral("cmdExit"), {8760, 6120, 1200, 420}, QStringLiteral("E&xit"));
    // The base list receives just the exit button here; Select and Print are connected by this
    // window itself further down.
    setCommands(nullptr, nullptr, nullptr, nullptr, nullptr, cmdExit);
    // Gathers the navigation buttons, and the holder after them, so that they can be shown and
    // hidden together with the list.
    for (const char* n : {"cmdQVBHOME", "cmdQVBPGUP", "cmdQVBUPARROW", "cmdQVBACTION", "cmdQVBDNARROW", "cmdQVBPGDN",
                          "cmdQVBEND"})
        strip_ << control(QString::fromLatin1(n));
    strip_ << holder();

    // The criteria: each box checks the one left before it, then selects its text.
    const std::pair<TextBox*, int> boxes[] = {{txtCONO, CONO},       {txtJOBNO, JOBNO},     {txtCOSTCODE[0], CCA},
                                              {txtCOSTCODE[1], CCB}, {txtCOSTCODE[2], CCC}, {txtPEDATE, PEDATE},
                                              {txtBDATE, BDATE},     {txtEDATE, EDATE}};
    for (const auto& [box, field] : boxes) {
        // The names are captured as fresh copies because they come from a structured binding,
        // which a lambda could not capture directly before C++20. enterField runs first, as it may
        // have to check the box just left.
        onGotFocus(box, [this, box = box, field = field] {
            enterField(field);
            qvSelectAll(box);
        });
        onKeyPress(box, [](int& key) { key = qvFilterKey(key); });
    }
    setTabOrder(
        {txtCONO, txtJOBNO, txtCOSTCODE[0], txtCOSTCODE[1], txtCOSTCODE[2], txtPEDATE, txtBDATE, txtEDATE, cmdBegin});
    // textChanged also fires when the program sets the text. Passing bolLoaded, still false while
    // Form_Load fills the boxes, keeps a remembered value from being taken for a search request.
    connect(txtCONO, &QLineEdit::textChanged, this, [this] {
        if (qvIsSearchRequest(txtCONO->text(), bolLoaded)) LookupCONO();
    });
    connect(txtJOBNO, &QLineEdit::textChanged, this, [this] {
        if (qvIsSearchRequest(txtJOBNO->text(), bolLoaded)) LookupJOBNO();
    });
    connect(cmdCOSearch, &QPushButton::clicked, this, [this] { LookupCONO(); });
    connect(cmdJOBSearch, &QPushButton::clicked, this, [this] { LookupJOBNO(); });
    connect(cmdPESearch, &QPushButton::clicked, this, [this] { LookupPEDATE(); });
    // A choice made by the user also moves the cursor to the first box of the chosen scope, hence
    // the true.
    for (int i = 0; i < 3; ++i)
        connect(optDateRange[i], &OptionButton::selected, this, [this, i] { ScopeChosen(i, true); });
    // The button is not a criteria box, so entering it has to check the last box explicitly.
    onGotFocus(cmdBegin, [this] { CheckLastField(); });
    connect(cmdBegin, &QPushButton::clicked, this, [this] { Begin(); });
    connect(cmdNewSearch, &QPushButton::clicked, this, [this] { NewSearch(); });
    connect(cmdSelect, &QPushButton::clicked, this, [this] { Select(); });
    connect(cmdPrint, &QPushButton::clicked, this, [this] { Print(); });
}

// Opens the tables first and touches the controls only once that has worked. On an error it
// reports the failure and returns with both flags still False.
void frmRGTET04::Form_Load()
{
    // While bolLoaded is False the field checks stay idle. While bolDBOpen is False, Form_Unload
    // leaves the workspaces alone, as some may never have been opened.
    bolLoaded = bolDBOpen = false;
    try {
        wksCVLRGT = rt::db::Workspace::create(QStringLiteral("wksCVLRGT"));
        dbCVLRGT = wksCVLRGT.openDatabase(strDATAPATH + QStringLiteral("\\CVLRGT.MDB"));
        rsEQUIPMENT = dbCVLRGT.openRecordset(QStringLiteral("EQUIPMENT"));
        rsEQUIPMENT.setIndex(QStringLiteral("EQTAG"));
        rsCATCODES = dbCVLRGT.openRecordset(QStringLiteral("CATCODES"));
        rsCATCODES.setIndex(QStringLiteral("CATTAG"));
        rsSUBCATS = dbCVLRGT.openRecordset(QStringLiteral("SUBCATS"));
        rsSUBCATS.setIndex(QStringLiteral("SCTAG"));
        wksMAIN = rt::db::Workspace::create(QStringLiteral("wksMAIN"));
        dbMAIN = wksMAIN.openDatabase(strDATAPATH + QStringLiteral("\\MAIN.MDB"));
        rsCOLIST = dbMAIN.openRecordset(QStringLiteral("COLIST"));
        rsJOBLIST = dbMAIN.openRecordset(QStringLiteral("JOBLIST"));
        // Opens CCALIST, CCBLIST and CCCLIST, one table per cost code group.
        for (int g = 0; g < 3; ++g)
            rsCCLIST[g] = dbMAIN.openRecordset(QStringLiteral("CC%1LIST").arg(QLatin1String(kGroupLetters[g])));
        rsPELIST = dbMAIN.openRecordset(QStringLiteral("PELIST"));
        wksUSER = rt::db::Workspace::create(QStringLiteral("wksUSER"));
        dbUSER = wksUSER.openDatabase(strUSERPATH + QStringLiteral("\\CVLUSER.mdb"));
        rsRGTSETTINGS = dbUSER.openRecordset(QStringLiteral("RGTSETTINGS"));
        rsRGTEARCHBUF = dbUSER.openRecordset(QStringLiteral("RGTEARCHBUF"));
        // In temp mode the usage lines come from the user's database, the one that also holds the
        // settings and the search buffer.
        rsETLIST = (bolETTEMP ? dbUSER : dbCVLRGT).openRecordset(QStringLiteral("ETLIST"));

        intJOBNOSIZE = cvlGetJOBNOSIZE(strDATAPATH);
        // Job numbers are formatted to this size before they are sought, so the window cannot work
        // without it. Throwing here leads into the same error path as a table that does not open.
        if (intJOBNOSIZE < 1) throw Error(rt::db::errc::ReservedError, QStringLiteral("Cannot Find Job Number Size"));
        strJOBNOTYPE = cvlGetJOBNOTYPE(strDATAPATH);
    } catch (const Error& e) {
        qvShowLoadError(*this, cmdExit, name(), QString::number(e.number), e.description);
        return;
    }
    setKeyPreview(true);
    setCancelButton(cmdExit);
    // The window opens in criteria mode: the navigation strip and the list's buttons stay hidden
    // until a search has finished.
    for (QWidget* w : strip_) w->setVisible(false);
    for (QWidget* w : {static_cast<QWidget*>(cmdSelect), static_cast<QWidget*>(cmdPrint),
                       static_cast<QWidget*>(cmdNewSearch)})
        w->setVisible(false);
    // Every opening starts with all items, whatever the last search used.
    optDateRange[0]->setValue(true);
    // Called directly to bring the visible boxes into line with the first option, without moving
    // the cursor while the window is still loading.
    ScopeChosen(0, false);
    intLastField = None;

    // These settings are the ones Begin saves, stored under lngDBTAG, so the window comes up with
    // the criteria of the last search that passed its checks.
    intCONO = cvlGetRGTSetting(rsRGTSETTINGS, lngDBTAG, QStringLiteral("CONOPAIR")).toInteger();
    strJOBNO = cvlSiteJobNumber(strDATAPATH,
                                cvlGetRGTSetting(rsRGTSETTINGS, lngDBTAG, QStringLiteral("JOBNOPAIR")).toString());
    intPETAG = cvlGetRGTSetting(rsRGTSETTINGS, lngDBTAG, QStringLiteral("PETAG")).toInteger();
    for (int g = 0; g < 3; ++g)
        txtCOSTCODE[g]->setText(
            cvlGetRGTSetting(rsRGTSETTINGS, lngDBTAG, QStringLiteral("TCSCC") + QLatin1String(kGroupLetters[g])).toString());
    for (const auto& [box, field] : {std::pair{txtBDATE, "BDATE"}, std::pair{txtEDATE, "EDATE"}}) {
        const Value v = cvlGetRGTSetting(rsRGTSETTINGS, lngDBTAG, QString::fromLatin1(field));
        QDate day;
        try {
            // A stored value that is no date throws here. That is expected before the first search
            // by date range, so it is caught and the box stays empty.
            day = v.toDate().date();
        } catch (const Error&) {
            day = QDate();   // none remembered yet
        }
        // Dates in 1900 or earlier count as not set: 12/30/1899 leaves the box empty, while
        // 03/05/2024 is shown as 03/05/2024.
        box->setText(day.isValid() && day.year() > 1900 ? day.toString(QStringLiteral("MM/dd/yyyy")) : QString());
    }
    defaultGroups();
    // The company comes before the job because ShowJob seeks by both intCONO and strJOBNO.
    ShowCompany();
    ShowJob();
    ShowPeriodEnding();
    // Set last, so that filling the boxes above sets off neither checks nor look-up windows.
    bolLoaded = bolDBOpen = bolValid = true;
}

// Can run in the middle of a search, because FillSearchBuffer lets events through between rows.
void frmRGTET04::Form_Unload(int& cancel)
{
    (void)cancel;
    // Tells a search that is still running to stop before it touches the recordsets released
    // below.
    bolSearching = false;
    // The list is closed before the claim is released, since another search may empty the buffer
    // as soon as it is free.
    closeList();
    bufferClaim_.release();
    for (Recordset* rs : {&rsEQUIPMENT, &rsCATCODES, &rsSUBCATS, &rsETLIST, &rsCOLIST, &rsJOBLIST, &rsPELIST,
                          &rsRGTSETTINGS, &rsRGTEARCHBUF, &rsCCLIST[0], &rsCCLIST[1], &rsCCLIST[2]})
        *rs = Recordset();
    // After a failed load the recordsets have been let go, but the workspaces are not closed here
    // because it is unknown which of them were opened.
    if (!bolDBOpen) return;
    wksCVLRGT.close();
    wksMAIN.close();
    wksUSER.close();
}

// ---- keys ---------------------------------------------------------------------------------------

bool frmRGTET04::listMode() const { return cmdSelect->isVisibleTo(const_cast<frmRGTET04*>(this)); }

void frmRGTET04::Form_KeyDown(int& keyCode, int shift)
{
    // The criteria boxes take their keys; the list takes every key while it is shown.
    if (listMode()) ListWindow::Form_KeyDown(keyCode, shift);
}

// While the list is shown, characters are swallowed so that none ends up in a control; the list
// works from key-down events.
void frmRGTET04::Form_KeyPress(int& keyAscii)
{
    if (listMode()) keyAscii = 0;
}

// Answers true when the key has been dealt with here and false when the base list should move the
// cursor.
bool frmRGTET04::ListKey(int keyCode, int shift)
{
    (void)shift;
    switch (keyCode) {
    case vbKeyReturn:
        // Enter on a row without a record selects nothing, yet the key still counts as handled.
        if (qvIsNotBlank(currentBookmark())) Select();
        return true;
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
        return true;   // the list's letters and Delete do nothing here
    }
}

// Picks the line for mode E and ignores other modes, so opening a record from this list means
// choosing it.
void frmRGTET04::OpenRecordWindow(QChar mode)
{
    if (mode == u'E') Select();
}

void frmRGTET04::ExitList()
{
    // A blank bookmark says that nothing was picked; Select leaves the bookmark of a usage line
    // here instead.
    strSelBookmark = kBlank;
    bolSearching = false;
    unload();
}

// Formats the number columns, with tags padded to 10 and 5 places and hours to two decimals. The
// rest is left to the base class.
QString frmRGTET04::CellText(int column, Recordset& rs)
{
    switch (column) {
    case 1: return qvPadLong(qvNullCheck(rs[QStringLiteral("ETTAG")]).toLong(), 10);
    case 3: return qvPadLong(qvNullCheck(rs[QStringLiteral("EQTAG")]).toLong(), 5);
    case 8: return qvFormatNumber(qvNullCheck(rs[QStringLiteral("ET")]), QStringLiteral("##.00"));
    default: return ListWindow::CellText(column, rs);
    }
}

// ---- the criteria ---------------------------------------------------------------------------------

void frmRGTET04::defaultGroups()
{
    // Also clears away the names and formats of a job chosen earlier. The size of 15 matches the
    // length given to the cost code boxes.
    for (int g = 0; g < 3; ++g) {
        groups_[g].name = QString::fromLatin1(kDefaultNames[g]);
        groups_[g].type = QStringLiteral("C");
        groups_[g].size = 15;
    }
}

// Shows the current company without a message box and without touching bolValid. CheckCONO is the
// version that refuses a wrong number.
void frmRGTET04::ShowCompany()
{
    txtCONO->setText(qvPadInt(intCONO, 2));
    // A successful qvSeek leaves the recordset on the row it found, and the name is read from
    // there. The other look-ups in this window rely on the same thing.
    const QString found = qvSeek(rsCOLIST, QStringLiteral("CONO"),
                                 {{Value::integer(intCONO), rsCOLIST[QStringLiteral("CONO")]}});
    lblCONAME->setCaption(qvIsBlank(found) ? QStringLiteral("CANNOT FIND COMPANY NUMBER")
                                           : textET04(rsCOLIST, QStringLiteral("CONAME")));
}

// Formats the remembered job number, looks it up and captions the cost code boxes with the job's
// own group names. An unknown job gives a caption, not a message.
void frmRGTET04::ShowJob()
{
    txtJOBNO->setText(strJOBNO);
    strJOBNO = qvFormatColumn(txtJOBNO->text(), strJOBNOTYPE, intJOBNOSIZE, false);
    txtJOBNO->setText(strJOBNO);
    // Reset before the look-up, so a blank or unknown job ends up with the default names and
    // formats.
    defaultGroups();
    for (TextBox* t : txtCOSTCODE) t->setEnabled(true);
    lblJOBNAME->setCaption(kBlank);
    if (qvIsNotBlank(strJOBNO)) {
        const QString found = qvSeek(rsJOBLIST, QStringLiteral("JOBLIST"),
                                     {{Value::integer(intCONO), rsJOBLIST[QStringLiteral("CONO")]},
                                      {Value(strJOBNO), rsJOBLIST[QStringLiteral("JOBNO")]}});
        if (qvIsBlank(found)) {
            lblJOBNAME->setCaption(QStringLiteral("CANNOT FIND JOB NUMBER"));
        } else {
            takeJob();
        }
    }
    // A group without a name gets a blank caption instead of a lone colon.
    for (int g = 0; g < 3; ++g)
        lblCC[g]->setCaption(qvIsNotBlank(groups_[g].name) ? groups_[g].name.trimmed() + ':' : kBlank);
}

// Writes the date and its text from the row of intPETAG. A tag of 0 means no period is known, and
// the box is then left as it stands.
void frmRGTET04::ShowPeriodEnding()
{
    if (intPETAG == 0) return;
    const QString found = qvSeek(rsPELIST, QStringLiteral("PETAG"),
                                 {{Value::integer(intPETAG), rsPELIST[QStringLiteral("PETAG")]}});
    if (qvIsBlank(found)) {
        txtPEDATE->setText(QString(10, QLatin1Char(' ')));
        lblPETEXTDATE->setCaption(kWhyNot);
    } else {
        txtPEDATE->setText(textET04(rsPELIST, QStringLiteral("FEDATE")));
        lblPETEXTDATE->setCaption(textET04(rsPELIST, QStringLiteral("TDATE")));
    }
}

// Entering another box checks the one left before. intLastField moves on only when that check
// passes, so after a refused company number the company stays due and is checked again on the next
// move to a different box.
void frmRGTET04::enterField(int field)
{
    if (intLastField != field) {
        CheckLastField();
        if (bolValid) intLastField = field;
    }
}

void frmRGTET04::CheckLastField()
{
    // Before loading is complete there is nothing reliable to check, so bolValid keeps its value.
    if (!txtCONO->isVisibleTo(this) || !bolLoaded) return;
    check(intLastField);
    if (bolValid) intLastField = None;
}

// Runs the check that belongs to a box. With no box pending it counts as valid, which lets the
// first box be entered.
void frmRGTET04::check(int field)
{
    switch (field) {
    case CONO: CheckCONO(); break;
    case JOBNO: CheckJOBNO(); break;
    case CCA: CheckCOSTCODE(0); break;
    case CCB: CheckCOSTCODE(1); break;
    case CCC: CheckCOSTCODE(2); break;
    case PEDATE: CheckPEDATE(); break;
    case BDATE: CheckRangeDate(true); break;
    case EDATE: CheckRangeDate(false); break;
    default: bolValid = true; break;
    }
}

// Marks the criteria as refused before the message opens, so code that runs while it is up already
// sees the result. Returning nothing, it can be used as "return fail(...)" in the checks.
void frmRGTET04::fail(const QString& prompt, const QString& title)
{
    bolValid = false;
    MsgBox(prompt.trimmed(), vbCritical, title);
}

void frmRGTET04::CheckCONO()
{
    bolValid = true;
    // Text that is no number becomes 0, so "AB" is refused by the zero test just as "0" is.
    // intCONO is overwritten even when the check then fails.
    intCONO = companyNumber(txtCONO->text());
    if (intCONO == 0) {
        lblCONAME->setCaption(kWhyNot);
        return fail(QStringLiteral("Company Number is Zero"), QStringLiteral("Invalid Company No."));
    }
    const QString found = qvSeek(rsCOLIST, QStringLiteral("CONO"),
                                 {{Value::integer(intCONO), rsCOLIST[QStringLiteral("CONO")]}});
    if (qvIsBlank(found)) {
        lblCONAME->setCaption(kWhyNot);
        return fail(QStringLiteral("Cannot Find Company Number: ") + txtCONO->text(),
                    QStringLiteral("Cannot Find Company No."));
    }
    lblCONAME->setCaption(textET04(rsCOLIST, QStringLiteral("CONAME")));
}

// Seeks by company and job together, so intCONO must already hold the company meant.
void frmRGTET04::CheckJOBNO()
{
    bolValid = true;
    // Drops the former job's group names first; if this job is refused, the defaults remain.
    defaultGroups();
    strJOBNO = qvFormatColumn(txtJOBNO->text(), strJOBNOTYPE, intJOBNOSIZE, false);
    txtJOBNO->setText(strJOBNO);
    if (qvIsBlank(strJOBNO)) {
        lblJOBNAME->setCaption(kWhyNot);
        return fail(QStringLiteral("Job Number is Empty"), QStringLiteral("Invalid Job No."));
    }
    const QString found = qvSeek(rsJOBLIST, QStringLiteral("JOBLIST"),
                                 {{Value::integer(intCONO), rsJOBLIST[QStringLiteral("CONO")]},
                                  {Value(strJOBNO), rsJOBLIST[QStringLiteral("JOBNO")]}});
    if (qvIsBlank(found)) {
        lblJOBNAME->setCaption(kWhyNot);
        return fail(QStringLiteral("Cannot Find Job Number: ") + strJOBNO, QStringLiteral("Cannot Find Job No."));
    }
    takeJob();
}

// Requires rsJOBLIST to stand on the job just found. It takes over the names of the cost code
// groups and the type and size by which their codes are formatted.
void frmRGTET04::takeJob()
{
    lblJOBNAME->setCaption(textET04(rsJOBLIST, QStringLiteral("JOBNAME")));
    for (int g = 0; g < 3; ++g) {
        const QString l = QString::fromLatin1(kGroupLetters[g]);
        // The letter completes the field name: group A reads CCNAMEA, CCTYPEA and CCSIZEA.
        groups_[g].name = textET04(rsJOBLIST, QStringLiteral("CCNAME") + l);
        groups_[g].type = textET04(rsJOBLIST, QStringLiteral("CCTYPE") + l);
        groups_[g].size = qvNullCheck(rsJOBLIST[QStringLiteral("CCSIZE") + l]).toInteger();
    }
}

void frmRGTET04::CheckCOSTCODE(int g)
{
    bolValid = true;
    TextBox* box = txtCOSTCODE[g];
    // A blank code is searched as blank: it passes without a look-up.
    if (qvIsBlank(box->text())) return;
    // The format comes from the job, so the job check must have run before this one. The formatted
    // code replaces the typed text and is the key sought below.
    const QString code = qvFormatColumn(box->text(), groups_[g].type, groups_[g].size, false);
    box->setText(code);
    Recordset& rs = rsCCLIST[g];
    const QString list = QStringLiteral("CC%1LIST").arg(QLatin1String(kGroupLetters[g]));
    const QString found = qvSeek(rs, list,
                                 {{Value::integer(intCONO), rs[QStringLiteral("CONO")]},
                                  {Value(strJOBNO), rs[QStringLiteral("JOBNO")]},
                                  {Value(code), rs[QStringLiteral("COSTCODE") + QLatin1String(kGroupLetters[g])]}});
    if (qvIsBlank(found)) {
        lblDESC[g]->setCaption(kWhyNot);
        fail(QStringLiteral("Cannot Find ") + groups_[g].name + QStringLiteral(": ") + code,
             QStringLiteral("Invalid Cost Code"));
        // The cursor returns to the refused box, so the user can correct it straight away.
        box->setFocus();
        return;
    }
    lblDESC[g]->setCaption(textET04(rs, QStringLiteral("DESC") + QLatin1String(kGroupLetters[g])));
}

// Accepts only a date that is itself a period ending; unlike CheckRangeDate it does not look at
// later days. A refused date also sets intPETAG to 0, so no earlier period stays in force.
void frmRGTET04::CheckPEDATE()
{
    bolValid = true;
    const QString typed = txtPEDATE->text();
    const QString date = qvFormatDate(typed);
    if (qvIsBlank(date)) {
        intPETAG = 0;
        lblPETEXTDATE->setCaption(kWhyNot);
        return fail(QStringLiteral("Invalid Date: ") + typed, QStringLiteral("Invalid Date"));
    }
    const QString found = qvSeek(rsPELIST, QStringLiteral("PELIST"),
                                 {{Value(qvMakeDateKey(date)), rsPELIST[QStringLiteral("LDATE")]}});
    if (qvIsBlank(found)) {
        intPETAG = 0;
        lblPETEXTDATE->setCaption(kWhyNot);
        return fail(QStringLiteral("Cannot Find Period Ending Date: ") + typed, QStringLiteral("Cannot Find Date"));
    }
    intPETAG = qvNullCheck(rsPELIST[QStringLiteral("PETAG")]).toInteger();
    // Rewrites the box and its text from the table, so the stored form of the date replaces what
    // was typed.
    ShowPeriodEnding();
}

// One body serves both ends of the range. The references below pick the box, the period tag and
// the date key to fill, and FillSearchBuffer later uses those keys to narrow the lines down.
void frmRGTET04::CheckRangeDate(bool first)
{
    bolValid = true;
    TextBox* box = first ? txtBDATE : txtEDATE;
    std::int16_t& tag = first ? intFPETAG : intLPETAG;
    QString& key = first ? strBLDATE : strELDATE;
    const QString word = first ? QStringLiteral("Beginning") : QStringLiteral("Ending");
    // Cleared first, so a date that is refused does not keep the period found for an earlier one.
    tag = 0;
    const QString typed = box->text();
    const QString date = qvFormatDate(typed);
    if (qvIsBlank(date)) {
        fail(QStringLiteral("Invalid ") + word + QStringLiteral(" Date: ") + typed,
             QStringLiteral("Invalid ") + word + QStringLiteral(" Date"));
        box->setFocus();
        return;
    }
    box->setText(date);
    key = qvMakeDateKey(date);
    const QDate day = qvDateFromText(date);
    // Tries the day itself and the six after it, and takes the first that is a period ending. For
    // 03/05/2024 with a period ending 03/10/2024 the sixth try, 20240310, finds it; an ending
    // seven or more days ahead is not found.
    for (int i = 0; i < 7 && day.isValid(); ++i) {
        const QString k = day.addDays(i).toString(QStringLiteral("yyyyMMdd"));
        if (qvIsNotBlank(qvSeek(rsPELIST, QStringLiteral("PELIST"), {{Value(k), rsPELIST[QStringLiteral("LDATE")]}}))) {
            tag = qvNullCheck(rsPELIST[QStringLiteral("PETAG")]).toInteger();
            return;
        }
    }
    fail(QStringLiteral("Cannot Find a Period Ending Date for ") +
             (first ? QStringLiteral("Beginning Date: ") : QStringLiteral("Ending date: ")) + typed,
         QStringLiteral("No Period Ending Found"));
    box->setFocus();
}

int frmRGTET04::scope() const
{
    for (int i = 0; i < 3; ++i)
        if (optDateRange[i]->value()) return i;
    // With no option set, the search covers all items.
    return 0;
}

// Shows the boxes of the chosen scope and hides the others. Form_Load and NewSearch pass false
// because they place the cursor themselves or not at all.
void frmRGTET04::ScopeChosen(int s, bool moveFocus)
{
    for (QWidget* w : {static_cast<QWidget*>(lblHPEDATE), static_cast<QWidget*>(txtPEDATE),
                       static_cast<QWidget*>(cmdPESearch), static_cast<QWidget*>(lblPETEXTDATE)})
        w->setVisible(s == 1);
    for (QWidget* w : {static_cast<QWidget*>(lblHBDATE), static_cast<QWidget*>(txtBDATE),
                       static_cast<QWidget*>(lblHEDATE), static_cast<QWidget*>(txtEDATE)})
        w->setVisible(s == 2);
    if (!moveFocus) return;
    // Done after the boxes have become visible. Moving the cursor also goes through enterField, so
    // the box left behind is checked at this point.
    if (s == 1) txtPEDATE->setFocus();
    if (s == 2) txtBDATE->setFocus();
}

// Takes over the company picked in the search window. If none was picked and the box still holds
// the search character, the last number is put back; other text is left alone.
void frmRGTET04::LookupCONO()
{
    const QString found = cvlCONOSearch(strDATAPATH);
    if (qvIsNotBlank(found) && qvGoToBookmark(rsCOLIST, found)) {
        intCONO = qvNullCheck(rsCOLIST[QStringLiteral("CONO")]).toInteger();
        ShowCompany();
    } else if (qvIsSearchRequest(txtCONO->text(), true)) {
        txtCONO->setText(qvPadInt(intCONO, 2));
    }
    txtCONO->setFocus();
}

void frmRGTET04::LookupJOBNO()
{
    // The search is given intCONO, so it goes by the company last accepted or typed into a check.
    const QString found = cvlJOBNOSearch(strDATAPATH, intCONO);
    if (qvIsNotBlank(found) && qvGoToBookmark(rsJOBLIST, found)) {
        strJOBNO = textET04(rsJOBLIST, QStringLiteral("JOBNO"));
        txtJOBNO->setText(strJOBNO);
    } else if (qvIsSearchRequest(txtJOBNO->text(), true)) {
        txtJOBNO->setText(strJOBNO);
    }
    txtJOBNO->setFocus();
}

// If nothing is picked, both the period and its box stay as they were.
void frmRGTET04::LookupPEDATE()
{
    const QString found = cvlPESearch(strDATAPATH);
    if (qvIsNotBlank(found) && qvGoToBookmark(rsPELIST, found)) {
        intPETAG = qvNullCheck(rsPELIST[QStringLiteral("PETAG")]).toInteger();
        ShowPeriodEnding();
    }
}

// ---- the search -----------------------------------------------------------------------------------

void frmRGTET04::Begin()
{
    // All criteria are checked again, whatever was checked on the way here. The order matters: the
    // job is sought within the company, and the cost codes within both. The first refusal ends the
    // run before anything is changed.
    bolValid = true;
    CheckCONO();
    if (bolValid) CheckJOBNO();
    for (int g = 0; g < 3 && bolValid; ++g) CheckCOSTCODE(g);
    const int s = scope();
    if (bolValid && s == 1) CheckPEDATE();
    if (bolValid && s == 2) CheckRangeDate(true);
    if (bolValid && s == 2) CheckRangeDate(false);
    if (!bolValid) return;
    intLastField = None;
    // The buffer is this user folder's: another search filling it meanwhile would empty this
    // one's rows. Held while the buffer is emptied and filled, and while its list is shown.
    if (!bufferClaim_.claimOrTell(strUSERPATH, QStringLiteral("RGTEARCHBUF"), QStringLiteral("Begin Search"))) return;

    // The criteria are locked so that they keep describing the rows shown, which Print relies on.
    // NewSearch unlocks them.
    for (QWidget* w : {static_cast<QWidget*>(txtCONO), static_cast<QWidget*>(txtJOBNO), static_cast<QWidget*>(txtPEDATE),
                       static_cast<QWidget*>(txtBDATE), static_cast<QWidget*>(txtEDATE)})
        w->setEnabled(false);
    for (TextBox* t : txtCOSTCODE) t->setEnabled(false);
    for (OptionButton* o : optDateRange) o->setEnabled(false);
    for (QWidget* w : {static_cast<QWidget*>(cmdBegin), static_cast<QWidget*>(cmdCOSearch),
                       static_cast<QWidget*>(cmdJOBSearch), static_cast<QWidget*>(cmdPESearch)})
        w->setVisible(false);

    // A list from an earlier search must let go of the buffer before it is emptied.
    closeList();
    if (!qvZap(strUSERPATH, QStringLiteral("CVLUSER.mdb"), rsRGTEARCHBUF)) {
        unload();
        return;
    }
    rsRGTEARCHBUF = dbUSER.openRecordset(QStringLiteral("RGTEARCHBUF"));
    // Rows left over would mix with the new finds, so the search does not go on with a buffer that
    // still has some.
    if (rsRGTEARCHBUF.recordCount() > 0) {
        MsgBox(QStringLiteral("Emptying Buffer File: RGTEARCHBUF"), vbCritical, QStringLiteral("File Error."));
        unload();
        return;
    }
    // CheckCOSTCODE passes over blank codes, so the codes are formatted here once more, blanks
    // included. The stored code is the one sought, remembered and printed.
    for (int g = 0; g < 3; ++g) {
        groups_[g].code = qvFormatColumn(txtCOSTCODE[g]->text(), groups_[g].type, groups_[g].size, false);
        txtCOSTCODE[g]->setText(groups_[g].code);
    }
    cvlSaveRGTSetting(rsRGTSETTINGS, lngDBTAG, QStringLiteral("CONOPAIR"), Value::integer(intCONO));
    cvlSaveRGTSetting(rsRGTSETTINGS, lngDBTAG, QStringLiteral("JOBNOPAIR"), Value(strJOBNO));
    for (int g = 0; g < 3; ++g)
        cvlSaveRGTSetting(rsRGTSETTINGS, lngDBTAG, QStringLiteral("TCSCC") + QLatin1String(kGroupLetters[g]),
                          Value(groups_[g].code));
    // These starting values make an empty range: from 0 up to -1 the loop in FillSearchBuffer does
    // not run, which is the result for a table without usage lines.
    std::int16_t firstTag = 0, lastTag = -1;
    if (s == 1) {
        cvlSaveRGTSetting(rsRGTSETTINGS, lngDBTAG, QStringLiteral("PETAG"), Value::integer(intPETAG));
        firstTag = lastTag = intPETAG;
    } else if (s == 2) {
        for (const auto& [box, field] : {std::pair{txtBDATE, "BDATE"}, std::pair{txtEDATE, "EDATE"}})
            cvlSaveRGTSetting(rsRGTSETTINGS, lngDBTAG, QString::fromLatin1(field),
                              Value(rt::db::DateTime::fromDate(qvDateFromText(box->text()))));
        // The range runs from the period of the first day to that of the last. Lines of those
        // periods that fall outside the dates are dropped later, one by one.
        firstTag = intFPETAG;
        lastTag = intLPETAG;
    } else {
        // Every period that any usage line names: the lowest to the highest tag of the table.
        rsETLIST.setIndex(QStringLiteral("ETLIST"));
        // An empty table has no first or last row to move to, so the empty range is kept.
        if (rsETLIST.recordCount() > 0) {
            rsETLIST.moveFirst();
            firstTag = qvNullCheck(rsETLIST[QStringLiteral("PETAG")]).toInteger();
            rsETLIST.moveLast();
            lastTag = qvNullCheck(rsETLIST[QStringLiteral("PETAG")]).toInteger();
        }
    }
    bolSearching = true;
    FillSearchBuffer(firstTag, lastTag);
    // Read before the flag is reset: closing the window, leaving the list or an error clears it
    // during the search, and then there is no result to show.
    const bool searched = bolSearching;
    bolSearching = false;
    if (!searched || !isLoaded()) return;
    StartResultList();
}

// Copies the matching usage lines into the buffer, going through the period tags one after
// another. For each tag it seeks the first line with the full key and walks on while the key stays
// the same. The seek relies on the ETLIST index having these six fields in this order.
void frmRGTET04::FillSearchBuffer(std::int16_t firstTag, std::int16_t lastTag)
{
    const bool byDates = scope() == 2;
    Recordset& et = rsETLIST;
    auto field = [&et](const char* name) { return et[QString::fromLatin1(name)]; };
    // Needs the recordset's index set to the tag sought, which Form_Load did for equipment,
    // categories and subcategories. A missing row gives question marks, so the usage line is still
    // listed.
    auto lookup = [](Recordset& rs, const Value& key, const char* result, int fill) {
        rs.seek(QStringLiteral("="), {key});
        return rs.noMatch() ? qvRepeatStr(QStringLiteral("?"), fill) : textET04(rs, QString::fromLatin1(result));
    };
    try {
        et.setIndex(QStringLiteral("ETLIST"));
        // The counter is an int although the tags are 16-bit: with a last tag of 32767 a 16-bit
        // counter could never pass it and the loop would not end.
        for (int t = firstTag; t <= lastTag && bolSearching; ++t) {
            // Pairs the wanted values with the fields of the current row. qvInbounds uses them to
            // notice when the walk has left the lines of this key.
            const KeyList keys = {{Value::integer(t), field("PETAG")},
                                  {Value::integer(intCONO), field("CONO")},
                                  {Value(strJOBNO), field("JOBNO")},
                                  {Value(groups_[0].code), field("COSTCODEA")},
                                  {Value(groups_[1].code), field("COSTCODEB")},
                                  {Value(groups_[2].code), field("COSTCODEC")}};
            et.seek(QStringLiteral("="), {Value::integer(t), Value::integer(intCONO), Value(strJOBNO),
                                          Value(groups_[0].code), Value(groups_[1].code), Value(groups_[2].code)});
            while (!et.noMatch() && qvInbounds(et, keys) && bolSearching) {
                const QString day = textET04(et, QStringLiteral("LDATE"));
                // A period can reach beyond the chosen days. For 03/05/2024 to 03/12/2024 the
                // period ending 03/10 is walked in full, and its line of 20240304 is left out
                // here. The keys run year, month, day, so comparing them as text follows the
                // calendar.
                if (!byDates || (strBLDATE <= day && day <= strELDATE)) {
                    const Value eqtag = qvNullCheck(field("EQTAG"));
                    Recordset& buf = rsRGTEARCHBUF;
                    // No frame: the user's own work table (CVLUSER.mdb), which no other user shares.
                    buf.addNew();
                    buf[QStringLiteral("ETTAG")].setValue(qvNullCheck(field("ETTAG")));
                    buf[QStringLiteral("FDATE")].setValue(qvNullCheck(field("FDATE")));
                    buf[QStringLiteral("EQTAG")].setValue(eqtag);
                    buf[QStringLiteral("EQNO")].setValue(Value(lookup(rsEQUIPMENT, eqtag, "EQNO", 20)));
                    buf[QStringLiteral("RNAME")].setValue(Value(lookup(rsEQUIPMENT, eqtag, "RNAME", 20)));
                    buf[QStringLiteral("CATCODE")].setValue(
                        Value(lookup(rsCATCODES, qvNullCheck(field("CATTAG")), "CATCODE", 4)));
                    buf[QStringLiteral("SUBCAT")].setValue(
                        Value(lookup(rsSUBCATS, qvNullCheck(field("SCTAG")), "SUBCAT", 4)));
                    buf[QStringLiteral("RATECODE")].setValue(qvNullCheck(field("RATECODE")));
                    buf[QStringLiteral("ET")].setValue(qvNullCheck(field("ET")));
                    buf.update();
                }
                // Keeps the window responding, which also means it may be closed right here. The
                // flag is therefore tested again before the recordset is moved.
                rt::ui::doEvents();
                if (!bolSearching) break;
                et.moveNext();
            }
        }
    } catch (const Error& e) {
        qvShowLoadError(*this, cmdExit, name(), QString::number(e.number), e.description);
        // Makes Begin stop after the message instead of opening the list on a partly filled
        // buffer.
        bolSearching = false;
    }
}

void frmRGTET04::StartResultList()
{
    for (QWidget* w : strip_) w->setVisible(true);
    // Showing cmdSelect is what switches the window to list mode, so from here on keys go to the
    // list.
    for (QWidget* w : {static_cast<QWidget*>(cmdNewSearch), static_cast<QWidget*>(cmdSelect),
                       static_cast<QWidget*>(cmdPrint)})
        w->setVisible(true);
    // This window's own recordset on the buffer is finished with; LoadListWindow opens the table
    // for the list.
    rsRGTEARCHBUF.close();
    rsRGTEARCHBUF = Recordset();
    LoadListWindow(dbUSER, QStringLiteral("RGTEARCHBUF"), QString());
    focusHolder();
}

// Goes back from the list to the criteria, keeping what was typed, and undoes what Begin and
// StartResultList changed.
void frmRGTET04::NewSearch()
{
    for (QWidget* w : {static_cast<QWidget*>(txtCONO), static_cast<QWidget*>(txtJOBNO), static_cast<QWidget*>(txtPEDATE),
                       static_cast<QWidget*>(txtBDATE), static_cast<QWidget*>(txtEDATE)})
        w->setEnabled(true);
    for (TextBox* t : txtCOSTCODE) t->setEnabled(true);
    for (OptionButton* o : optDateRange) o->setEnabled(true);
    // Brings back the boxes of the scope still chosen. This also restores cmdPESearch, which Begin
    // hid and which belongs to the period scope alone, so it is not in the loop below.
    ScopeChosen(scope(), false);
    for (QWidget* w : {static_cast<QWidget*>(cmdCOSearch), static_cast<QWidget*>(cmdJOBSearch),
                       static_cast<QWidget*>(cmdBegin)})
        w->setVisible(true);
    BlankRows();
    for (QWidget* w : strip_) w->setVisible(false);
    for (QWidget* w : {static_cast<QWidget*>(cmdNewSearch), static_cast<QWidget*>(cmdSelect),
                       static_cast<QWidget*>(cmdPrint)})
        w->setVisible(false);
    // Closed before the claim is given up, so no list stands on the buffer when another search
    // empties it.
    closeList();
    bufferClaim_.release();
    // Opened again because StartResultList closed it and the next Begin hands this recordset to
    // qvZap.
    rsRGTEARCHBUF = dbUSER.openRecordset(QStringLiteral("RGTEARCHBUF"));
    txtCONO->setFocus();
}

// Reached from the button, from Enter and from the base list's mode E, so it tests for itself that
// a filled row is current.
void frmRGTET04::Select()
{
    if (!listMode() || qvIsBlank(currentBookmark())) return;
    Recordset& buf = listRecordset();
    buf.setBookmark(currentBookmark());
    const std::int32_t tag = qvNullCheck(buf[QStringLiteral("ETTAG")]).toLong();
    // The row's bookmark belongs to the buffer, while the result must point into the usage table.
    // The item number leads from one to the other.
    const QString found = qvSeek(rsETLIST, QStringLiteral("ETTAG"),
                                 {{Value::longValue(tag), rsETLIST[QStringLiteral("ETTAG")]}});
    // The buffer is a copy made during the search, so the line itself may have been deleted since.
    // The list then stays open for another choice.
    if (qvIsBlank(found)) {
        MsgBox(QStringLiteral("Cannot Find T/C Item Number: ") + QString::number(tag), vbCritical,
               QStringLiteral("Cannot Find Item Number"));
        focusHolder();
        return;
    }
    strSelBookmark = found;
    unload();
}

void frmRGTET04::Print()
{
    if (!listMode()) return;
    // Hiding cmdSelect also takes the window out of list mode while the print window is up. The
    // claim on the buffer stays held.
    for (QWidget* w : {static_cast<QWidget*>(cmdPrint), static_cast<QWidget*>(cmdNewSearch),
                       static_cast<QWidget*>(cmdSelect)})
        w->setVisible(false);
    {
        // The inner block ends the print window's life before the buttons come back.
        frmRGTET05 w;
        w.strDATAPATH = strDATAPATH;
        w.strUSERPATH = strUSERPATH;
        w.intCONO = intCONO;
        w.strCONAME = lblCONAME->caption();
        w.strJOBNO = strJOBNO;
        w.strJOBNAME = lblJOBNAME->caption();
        // The period ending is printed only for a search by period ending.
        w.strPETEXTDATE = scope() == 1 ? lblPETEXTDATE->caption() : QString();
        // The codes and names are those Begin settled for this search, and the locked boxes
        // guarantee that they still match the list.
        w.strCOSTCODEA = groups_[0].code;
        w.strCOSTCODEB = groups_[1].code;
        w.strCOSTCODEC = groups_[2].code;
        w.strDESCA = lblDESC[0]->caption();
        w.strDESCB = lblDESC[1]->caption();
        w.strDESCC = lblDESC[2]->caption();
        w.strCCNAMEA = groups_[0].name;
        w.strCCNAMEB = groups_[1].name;
        w.strCCNAMEC = groups_[2].name;
        w.showModal();
    }
    // Restores list mode, after which the holder gets the focus again so that keys move through
    // the list.
    for (QWidget* w : {static_cast<QWidget*>(cmdPrint), static_cast<QWidget*>(cmdNewSearch),
                       static_cast<QWidget*>(cmdSelect)})
        w->setVisible(true);
    focusHolder();
}
