/*
 * Lets the user tag job sites, then brings the databases of those sites in line with the
 * definitions held in CVLDEF.mdb. Tags sit in a fixed set of slots that ProcessTaggedItems walks;
 * for each site it passes every row of the DATABASES table to processRow, which works out the
 * target file and runs the update on it. Results go through WriteActivityLog to both the log table
 * and the lower grid. The run stays on the user interface's thread and takes in clicks through
 * doEvents, so bolRunning, bolContinue and logActive_ decide what a click, key or close may do
 * meanwhile.
 */
#include "frmDBUDDU.h"

#include "admin/definitionupdate.h"
#include "admin/frmDBUPrint.h"
#include "admin/frmDBURefresh.h"
#include "core/qvdate.h"
#include "core/qvfunctions.h"
#include "core/qvkeys.h"
#include "core/sharedtext.h"
#include "platform/db/paths.h"
#include "platform/ui/keys.h"
#include "platform/ui/seams.h"
#include "kinds/looks.h"

#include <QEvent>
#include <QFileInfo>

using namespace rt::ui;
using rt::db::Error;
using rt::db::Recordset;
using rt::db::Value;
using rt::kinds::kGrey;
using rt::kinds::kHeading;

namespace {

constexpr int kGreen = RGB(0, 240, 0);
constexpr int kBlue = RGB(0, 100, 240);
constexpr int kDDURows = 8;
constexpr int kLastRow = kDDURows - 1;
// The step is 15 less than the row height, so the borders of neighbouring rows overlap and look
// like one line. Row 7 of the site grid starts at 480 + 7 * 270 = 2370, the same top as the last
// button of its navigation strip.
constexpr int kRowStep = 270;
constexpr int kRowHeight = 285;
constexpr int kSiteTop = 480;
constexpr int kLogTop = 4560;
const QString kDevelopment = QStringLiteral("Cannot Process. Development Databases.");
const QString kIncomplete = QStringLiteral("DATABASE DEFINITION UPDATE INCOMPLETE.");

// Database text may hold only spaces, and kBlank stands in for empty log cells, so text counts as
// empty once trimmed.
bool blank(const QString& s) { return s.trimmed().isEmpty(); }

}   // namespace

// The mere presence of this file turns on developer mode; its contents are not read here.
QString frmDBUDDU::developerProjectFile() { return QStringLiteral("C:\\CVLDEV\\RIGTALLY.DEV"); }

frmDBUDDU::frmDBUDDU() : ListWindow(QStringLiteral("frmDBUDDU"))
{
    setCaption(QStringLiteral("Database Definition Update Utility"));
    setClientSize(14280, 7800);
    setBackColor(this, kGrey);

    addLabel(QStringLiteral("lblTitleSites"), {240, 0, 3000, 240}, QStringLiteral("Job Sites"));
    for (auto [name, place, text] :
         {std::tuple{"lblHPATHNAME", Tw{240, 210, 1605, 255}, "Job Site"},
          std::tuple{"lblHPATHTEXT", Tw{1830, 210, 5400, 255}, " Location of Database Files"}}) {
        Label* h = addLabel(QString::fromLatin1(name), place, QString::fromLatin1(text));
        h->setBorderStyle(1);
        setBackColor(h, kHeading);
    }
    lblPATHNAME = addArray<Label>(QStringLiteral("lblPATHNAME"), kDDURows,
                                  [](int r) { return Tw{240, kSiteTop + kRowStep * r, 1605, kRowHeight}; });
    lblPATHTEXT = addArray<Label>(QStringLiteral("lblPATHTEXT"), kDDURows,
                                  [](int r) { return Tw{1830, kSiteTop + kRowStep * r, 5400, kRowHeight}; });
    for (const auto* cells : {&lblPATHNAME, &lblPATHTEXT})
        for (Label* l : *cells) {
            l->setBorderStyle(1);
            setBackColor(l, kWhite);
        }
    addNavigationStrip(7260, {480, 765, 1050, 0, 1800, 2085, 2370}, 240, 285, 0);
    // The strip's buttons are looked up by name and kept so that a run can hide them together with
    // the other site controls.
    for (const char* b : {"cmdQVBHOME", "cmdQVBPGUP", "cmdQVBUPARROW", "cmdQVBDNARROW", "cmdQVBPGDN", "cmdQVBEND"})
        jobSiteStrip_ << control(QString::fromLatin1(b));

    Frame* fraInstructions = addFrame(QStringLiteral("fraInstructions"), {7800, 120, 6240, 2520},
                                      QStringLiteral("Instructions"));
    const char* instructions[] = {
        "Tag the Job Sites you wish to update. Click on Begin to update the databases located in the selected Job Sites. ",
        "To tag a Job Site, Click on the Tag Button or press \"T\". To untag an item move to the item and click on Tag "
        "Button again.",
        "If you have only one site then just click on the Begin button."};
    for (int i = 0; i < 3; ++i) {
        Label* l = addLabel(QStringLiteral("lblInstructions%1").arg(i + 1), {120, 300 + 720 * i, 6000, 690},
                            QString::fromLatin1(instructions[i]), fraInstructions);
        l->setWordWrap(true);
    }

    fraNOWPROCESSING = addFrame(QStringLiteral("fraNOWPROCESSING"), {240, 2760, 13800, 1440},
                                QStringLiteral("Now Processing"));
    const auto caption = [this](const char* name, const Tw& place, const char* text) {
        return addLabel(QString::fromLatin1(name), place, QString::fromLatin1(text), fraNOWPROCESSING);
    };
    caption("lblNP1A", {120, 300, 1200, 255}, "Job Site:");
    caption("lblNP1B", {120, 600, 1200, 255}, "Location:");
    caption("lblNP1C", {120, 900, 1200, 255}, "Database:");
    caption("lblNP1D", {6960, 900, 900, 255}, "Table:");
    lblNPPATHNAME = caption("lblNPPATHNAME", {1380, 300, 12000, 255}, " ");
    lblNPPATHTEXT = caption("lblNPPATHTEXT", {1380, 600, 12000, 255}, " ");
    lblNPDBNAME = caption("lblNPDBNAME", {1380, 900, 5400, 255}, " ");
    lblNP2 = caption("lblNP2", {7920, 900, 5400, 255}, " ");
    lblNP3 = caption("lblNP3", {120, 1170, 1200, 255}, "Record:");
    lblNP4 = caption("lblNP4", {1380, 1170, 1500, 255}, " ");
    lblNP5 = caption("lblNP5", {3000, 1170, 400, 255}, "of");
    lblNP6 = caption("lblNP6", {3480, 1170, 1500, 255}, " ");

    addLabel(QStringLiteral("lblTitleLog"), {240, 4050, 3000, 240}, QStringLiteral("Activity Log"));
    // These arrays, the headings and the two arrays of columns and names below run in parallel:
    // index c means the same log column in each. A new column needs an entry in every one of them,
    // and in the field lists of WriteActivityLog and LoadActivityLogGrid.
    const int lefts[] = {240, 1860, 3240, 4860, 6480, 8100};
    const int widths[] = {1605, 1365, 1605, 1605, 1605, 5400};
    const char* heads[] = {"Job Site", "Database", "Table", "Index", "Field", "Action"};
    for (int c = 0; c < 6; ++c) {
        Label* h = addLabel(QStringLiteral("lblHAL%1").arg(c), {lefts[c], 4290, widths[c], 255},
                            QString::fromLatin1(heads[c]));
        h->setBorderStyle(1);
        setBackColor(h, kHeading);
    }
    ControlArray<Label>* cols[] = {&lblALPATHNAME, &lblDBNAME, &lblTABLENAME, &lblINDEXNAME, &lblFIELDNAME, &lblACTION};
    const char* names[] = {"lblALPATHNAME", "lblDBNAME", "lblTABLENAME", "lblINDEXNAME", "lblFIELDNAME", "lblACTION"};
    for (int c = 0; c < 6; ++c) {
        *cols[c] = addArray<Label>(QString::fromLatin1(names[c]), kDDURows, [&](int r) {
            return Tw{lefts[c], kLogTop + kRowStep * r, widths[c], kRowHeight};
        });
        for (Label* l : *cols[c]) {
            l->setBorderStyle(1);
            setBackColor(l, kWhite);
        }
    }
    // The log buttons do nothing to the grid until a run has started. Focus goes back to the log's
    // scroll bar after each press, so that the keyboard keeps working on the log.
    const auto logKey = [this](int keyCode) {
        if (logActive_) MoveActivityLogGrid(keyCode);
        if (auto* h = control(QStringLiteral("hsbALMAIN"))) h->setFocus();
    };
    const auto strip = addNavigationButtons(13560, {4560, 4845, 5130, 0, 5880, 6165, 6450}, 240, 285, 0, logKey, {},
                                            QStringLiteral("cmdALB"));
    // An entry of the strip can be null, so only real buttons are kept.
    for (CommandButton* b : strip)
        if (b) logStrip_ << b;
    addHScroll(QStringLiteral("hsbALMAIN"), {13590, 5460, 30, 30});

    ckbUpdateUAI = addCheckBox(QStringLiteral("ckbUpdateUAI"), {240, 6840, 2600, 285},
                               QStringLiteral("Update User Access Items?"));
    ckbUpdateUAI->setToolTip(QStringLiteral("Check This Box to Update CVLNET with Latest List of User Access Items"));
    ckbCVLUSERONLY = addCheckBox(QStringLiteral("ckbCVLUSERONLY"), {2900, 6840, 1600, 285},
                                 QStringLiteral("CVLUSER Only"));
    ckbCVLUSERONLY->setToolTip(QStringLiteral("Only Update the CVLUSER database."));
    cmdRefresh = addButton(QStringLiteral("cmdRefresh"), {4560, 6780, 3000, 360},
                           QStringLiteral("Refresh &Database Definition Table"));
    cmdPrint = addButton(QStringLiteral("cmdPrint"), {7620, 6780, 1700, 360}, QStringLiteral("&Print Activity Log"));
    cmdPrint->setToolTip(QStringLiteral("Print Database Definition Update Activity"));
    cmdTAGEM = addButton(QStringLiteral("cmdTAGEM"), {9380, 6780, 800, 360}, QStringLiteral("&Tag"));
    cmdTAGEM->setToolTip(QStringLiteral("Tag/Untag a Job Site"));
    cmdTAGALL = addButton(QStringLiteral("cmdTAGALL"), {10240, 6780, 900, 360}, QStringLiteral("Tag &All"));
    cmdTAGALL->setToolTip(QStringLiteral("Tag All Items"));
    cmdClearTags = addButton(QStringLiteral("cmdClearTags"), {11200, 6780, 1000, 360}, QStringLiteral("&Clear Tags"));
    cmdClearTags->setToolTip(QStringLiteral("Untag All Items"));
    cmdCancel = addButton(QStringLiteral("cmdCancel"), {12260, 6780, 850, 360}, QStringLiteral("&Begin"));
    cmdExit = addButton(QStringLiteral("cmdExit"), {13170, 6780, 850, 360}, QStringLiteral("E&xit"));

    addColumn(lblPATHNAME, QStringLiteral("PATHNAME"));
    addColumn(lblPATHTEXT, QStringLiteral("PathText"));
    setMarkers(QStringLiteral("End of List"), QStringLiteral("List is Empty"), 2);
    setEmptyLoadUnmarked(true);
    setRowTagField(QStringLiteral("DBTAG"));
    // Four looks come from two facts, tagged and under the bar. A tagged site is blue under the
    // bar and green elsewhere; an untagged one is yellow under the bar and white elsewhere. A row
    // whose tag is 0 never counts as tagged.
    setRowColourChooser([this](int row, bool onBar) -> std::optional<RowColours> {
        const bool tagged = rowTag(row) != 0 && isTagged(rowTag(row));
        RowColours c;
        if (onBar)
            c = tagged ? RowColours{kBlue, kWhite} : RowColours{kYellow, kBlack};
        else
            c = tagged ? RowColours{kGreen, kBlack} : RowColours{kWhite, kBlack};
        return c;
    });
    setCommands(nullptr, nullptr, nullptr, nullptr, nullptr, cmdExit);
    // Despite its name, cmdCancel is the button that begins and stops the run; leaving the window
    // belongs to cmdExit.
    setCancelButton(cmdExit);
    // All slots exist from the start and a slot with tag 0 is free. Tagging overwrites slots and
    // never changes the length of the list, which is why the code may index tags_ up to kMaxTags.
    for (int i = 0; i < kMaxTags; ++i) tags_.append(TagEntry{});

    connect(cmdCancel, &QPushButton::clicked, this, &frmDBUDDU::cmdCancel_Click);
    connect(cmdTAGEM, &QPushButton::clicked, this, &frmDBUDDU::cmdTAGEM_Click);
    connect(cmdTAGALL, &QPushButton::clicked, this, &frmDBUDDU::cmdTAGALL_Click);
    connect(cmdClearTags, &QPushButton::clicked, this, &frmDBUDDU::cmdClearTags_Click);
    connect(cmdPrint, &QPushButton::clicked, this, &frmDBUDDU::cmdPrint_Click);
    connect(cmdRefresh, &QPushButton::clicked, this, &frmDBUDDU::cmdRefresh_Click);
}

// Opens the path list and the definition database in workspaces of their own, then fills the site
// grid. Any database error on the way is shown through qvShowLoadError, and bolLoaded then stays
// false.
void frmDBUDDU::Form_Load()
{
    setKeyPreview(true);
    // Developer mode shows the refresh button here. Later it also keeps processRow, checkPath and
    // copyUserAccessItems from touching databases outside the job site's own folder.
    bolDeveloper = !blank(qvFindFile(developerProjectFile()));
    cmdRefresh->setVisible(bolDeveloper);
    fraNOWPROCESSING->setVisible(false);
    try {
        wksPATH = rt::db::Workspace::create(QStringLiteral("wksPATH"));
        const rt::db::Database paths = wksPATH.openDatabase(QStringLiteral("DBPATHS.mdb"));
        wksDEF = rt::db::Workspace::create(QStringLiteral("wksDEF"));
        dbsDEF = wksDEF.openDatabase(QStringLiteral("CVLDEF.mdb"));
        rstLog = dbsDEF.openRecordset(QStringLiteral("ACTIVITYLOG"));
        LoadListWindow(paths, QStringLiteral("DBPATHS"), QStringLiteral("DBPATHS"));
        // Set last, because Form_Unload takes it as proof that both workspaces were created and
        // opened.
        bolLoaded = true;
    } catch (const Error& e) {
        qvShowLoadError(*this, cmdExit, name(), QString::number(e.number), e.description);
    }
}

// Before a run the base class handles activation for the site list. Once logActive_ is set the
// list's controls are hidden, so focus goes to the log's scroll bar instead.
void frmDBUDDU::Form_Activate()
{
    if (!logActive_) {
        ListWindow::Form_Activate();
        return;
    }
    if (auto* h = control(QStringLiteral("hsbALMAIN"))) h->setFocus();
}

void frmDBUDDU::Form_QueryUnload(int& cancel, int unloadMode)
{
    (void)unloadMode;
    // The run works with the databases that closing releases: no close until it has returned.
    if (bolRunning) cancel = 1;
}

// Recordsets are closed before the workspaces their databases were opened in.
void frmDBUDDU::Form_Unload(int& cancel)
{
    (void)cancel;
    closeList();
    rstLog.close();
    if (bolLoaded) {
        wksPATH.close();
        wksDEF.close();
    }
}

// Swallows mouse presses, releases and double clicks on the site labels. ProcessTaggedItems
// installs the filter when a run starts, and nothing here removes it, so the site grid stays inert
// until the window closes. Other events go on to the base class.
bool frmDBUDDU::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        return true;
    default:
        return ListWindow::eventFilter(watched, event);
    }
}

bool frmDBUDDU::mayBegin(RecordMode action)
{
    (void)action;
    return false;   // no add, edit or delete here
}

// Puts a blank before the text to keep it off the cell's border; ShowActivityLogRow does the same
// for the log.
QString frmDBUDDU::CellText(int column, Recordset& rs)
{
    return kBlank + ListWindow::CellText(column, rs);
}

// Returns true for a key that is dealt with or dropped, and false for the movement keys of the
// site list. The order of the tests matters: X works in both grids, but T must come after the log
// test, or a site could be tagged during or after a run.
bool frmDBUDDU::ListKey(int keyCode, int shift)
{
    (void)shift;
    if (keyCode == vbKeyX) {
        // During a run the key is swallowed, as closing would release databases that are in use.
        if (!bolRunning) unload();
        return true;
    }
    if (logActive_) {
        MoveActivityLogGrid(keyCode);
        return true;
    }
    if (keyCode == vbKeyT) {
        cmdTAGEM_Click();
        return true;
    }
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
        return true;
    }
}

// Free slots hold 0, so the test against 0 keeps a row without a tag from matching one of them.
bool frmDBUDDU::isTagged(std::int32_t tag) const
{
    return std::any_of(tags_.begin(), tags_.end(), [tag](const TagEntry& e) { return e.tag != 0 && e.tag == tag; });
}

// ---------------------------------------------------------------- tagging

void frmDBUDDU::cmdTAGEM_Click()
{
    // Tagging ends for good once a run has begun, and it needs a current row to read from.
    if (logActive_ || blank(currentBookmark()) || !listLoaded()) {
        focusHolder();
        return;
    }
    Recordset& rs = listRecordset();
    // The recordset may stand on another row than the bar, so it is moved to the bar's row before
    // its fields are read.
    rs.setBookmark(currentBookmark());
    const std::int32_t tag = std::int32_t(qvNullCheck(rs["DBTAG"]).toLong());
    const QString name = qvNullCheck(rs["PATHNAME"]).toString();
    const QString folder = qvNullCheck(rs["PathText"]).toString().toUpper().trimmed();
    // A site that already holds a slot is untagged by emptying that slot, which leaves a gap. The
    // next tag fills the first gap: with A, B and C tagged, untagging A and tagging D gives D, B,
    // C, and the run follows that order.
    const auto held = std::find_if(tags_.begin(), tags_.end(),
                                   [tag](const TagEntry& e) { return e.tag == tag && tag != 0; });
    if (held != tags_.end()) {
        *held = TagEntry{};
    } else {
        const auto free = std::find_if(tags_.begin(), tags_.end(), [](const TagEntry& e) { return e.tag == 0; });
        if (free == tags_.end())
            MsgBox(QStringLiteral("The Maximum Number of Tagged Items has Been Reached. \r\nMaximum Number of Tagged "
                                  "Items is %1")
                       .arg(kMaxTags),
                   vbOKOnly | vbExclamation, QStringLiteral("To Many Tagged Items"));
        else
            *free = TagEntry{tag, name, folder};
    }
    // The bar moves on even after an untag or the message about full slots, so repeated presses of
    // T work down the list.
    MoveBar(vbKeyDown);
    focusHolder();
}

// Replaces the present tags with the first kMaxTags sites in index order; sites beyond that number
// stay untagged. The loop has no moveFirst and relies on setIndex to stand on the first row.
void frmDBUDDU::cmdTAGALL_Click()
{
    if (!logActive_ && listLoaded() && !blank(firstBookmark())) {
        for (TagEntry& e : tags_) e = TagEntry{};
        Recordset& rs = listRecordset();
        rs.setIndex(QStringLiteral("DBPATHS"));
        for (int i = 0; i < kMaxTags && !rs.eof(); ++i, rs.moveNext())
            tags_[i] = TagEntry{std::int32_t(qvNullCheck(rs["DBTAG"]).toLong()), qvNullCheck(rs["PATHNAME"]).toString(),
                                qvNullCheck(rs["PathText"]).toString().toUpper().trimmed()};
        FillRows();
    }
    focusHolder();
}

void frmDBUDDU::cmdClearTags_Click()
{
    if (!logActive_ && listLoaded() && !blank(firstBookmark())) {
        for (TagEntry& e : tags_) e = TagEntry{};
        FillRows();
    }
    focusHolder();
}

void frmDBUDDU::cmdPrint_Click()
{
    frmDBUPrint print;
    if (print.load()) print.showModal();
}

void frmDBUDDU::cmdRefresh_Click()
{
    frmDBURefresh refresh;
    // The path is handed over before load, so that it is already set when the dialog loads.
    refresh.strDATAPATH = strDATAPATH;
    if (refresh.load()) refresh.showModal();
}

// ---------------------------------------------------------------- the run

void frmDBUDDU::cmdCancel_Click()
{
    // The same button begins and stops a run. The second click arrives inside the first one,
    // through doEvents, so this branch may only set the flag and return; ProcessTaggedItems is
    // still active further down the call stack.
    if (bolRunning) {
        bolContinue = false;   // the stop request, noticed at the run's next test of the flag
        cmdCancel->setVisible(false);
        return;
    }
    // Does not return until the run is over. The button is then hidden, so a window does one run
    // at most and must be opened again for another.
    ProcessTaggedItems();
    cmdCancel->setVisible(false);
    cmdExit->setVisible(true);
    // The close waits until here because Form_QueryUnload refuses it while bolRunning is set, and
    // the run still uses the databases.
    if (bolCloseAfterRun) {
        unload();
        return;
    }
    if (auto* h = control(QStringLiteral("hsbALMAIN")); h && h->isVisible()) h->setFocus();
}

// Shows the error and asks whether to go on. A No stops the run through bolContinue, like the
// Cancel button, but also has the window close afterwards, which Cancel alone does not.
bool frmDBUDDU::askContinue(const QString& procedure, const Error& e)
{
    const bool yes = qvAskContinue(name() + kBlank + procedure, QString::number(e.number), e.description);
    if (!yes) {
        bolContinue = false;
        bolCloseAfterRun = true;
    }
    return yes;
}

// Adds one line to the log table and shows it at once. All lines of a run carry the same date and
// time, taken when the run starts, and rstLog must be open.
void frmDBUDDU::WriteActivityLog(const QString& pathName, const QString& dbName, const QString& tableName,
                                 const QString& indexName, const QString& fieldName, const QString& action)
{
    const QStringList cells{pathName, dbName, tableName, indexName, fieldName, action};
    const char* fields[] = {"PATHNAME", "DBNAME", "TABLENAME", "INDEXNAME", "FIELDNAME", "Action"};
    rstLog.addNew();
    for (int c = 0; c < 6; ++c) rstLog[QString::fromLatin1(fields[c])].setValue(cells[c]);
    rstLog["FDATE"].setValue(strFDATE);
    rstLog["PTIME"].setValue(strPTIME);
    rstLog.update();
    // The outcome is recognised by its exact text, so the failure line must be written with
    // kIncomplete itself for the closing message to warn of it.
    if (action == kIncomplete) bolIncomplete = true;
    // The grid shows the last eight lines, the newest at the bottom once eight exist.
    log_.append(LogLine{cells});
    // With 3 lines the top is 0 and the newest line is in row 2; with 10 lines the top is 2 and
    // the newest is in row 10 - 1 - 2 = 7.
    logTop_ = std::max(0, int(log_.size()) - kDDURows);
    logRow_ = int(log_.size()) - 1 - logTop_;
    for (int r = 0; r < kDDURows; ++r)
        ShowActivityLogRow(r, logTop_ + r < log_.size() ? log_[logTop_ + r].cells : QStringList());
}

void frmDBUDDU::ProcessTaggedItems()
{
    // The flags are set before anything else, so that a click or close that arrives through
    // doEvents already finds the run under way.
    bolContinue = true;
    bolRunning = true;
    bolIncomplete = false;
    fraNOWPROCESSING->setVisible(true);
    // The record counter stays hidden until the update reports a row count through host.showRows.
    for (Label* l : {lblNP3, lblNP4, lblNP5, lblNP6}) l->setVisible(false);
    for (QWidget* w :
         QList<QWidget*>{cmdExit, cmdTAGEM, cmdTAGALL, cmdClearTags, cmdRefresh, cmdPrint, holder()} + jobSiteStrip_)
        if (w) w->setVisible(false);
    // From here on keys and focus belong to the log grid. It is not reset after the run, so the
    // log can then be browsed.
    logActive_ = true;

    const bool anyTagged = std::any_of(tags_.begin(), tags_.end(), [](const TagEntry& e) { return e.tag != 0; });
    // With nothing tagged, the site under the bar is taken as if it had been tagged; this is what
    // lets a user with one site just click Begin.
    if (!anyTagged && !blank(currentBookmark())) {
        Recordset& rs = listRecordset();
        rs.setBookmark(currentBookmark());
        tags_[0] = TagEntry{std::int32_t(qvNullCheck(rs["DBTAG"]).toLong()), qvNullCheck(rs["PATHNAME"]).toString(),
                            qvNullCheck(rs["PathText"]).toString().toUpper().trimmed()};
        if (tags_[0].tag == 0) tags_[0].tag = -1;   // a site without a tag is still this run's one site
        FillRows();
    }
    cmdCancel->setCaption(QStringLiteral("&Cancel"));
    // Taken once, so that every log line of this run has the same stamp however long the run
    // lasts.
    strFDATE = cvlGetToday();
    strPTIME = rt::ui::now().time().toString(QStringLiteral("h:mm:ss AP"));
    // The job-site grid keeps its last picture and takes no more clicks.
    for (const auto* cells : {&lblPATHNAME, &lblPATHTEXT})
        for (Label* l : *cells) l->installEventFilter(this);
    log_.clear();

    bool walked = false;
    try {
        Recordset dbs = dbsDEF.openRecordset(QStringLiteral("DATABASES"));
        if (!qvZap(kBlank, QStringLiteral("CVLDEF.mdb"), rstLog)) {
            MsgBox(QStringLiteral("Cannot Empty Activity Log."), vbOKOnly | vbExclamation, QStringLiteral("ERROR"));
        } else {
            // Opened afresh after the table was emptied, since every log line of the walk is
            // written through rstLog.
            rstLog = dbsDEF.openRecordset(QStringLiteral("ACTIVITYLOG"));
            walked = true;
            // Declared outside the site loop, so a once-only database done for the first site is
            // skipped for the later ones.
            QStringList onlyOnce;
            for (const TagEntry& site : tags_) {
                if (site.tag == 0) continue;
                lblNPPATHNAME->setCaption(site.name);
                lblNPPATHTEXT->setCaption(site.folder);
                // An empty list is nothing to walk.
                for (bool any = dbs.recordCount() > 0 && (dbs.moveFirst(), true); any && !dbs.eof(); dbs.moveNext()) {
                    processRow(site, dbs, onlyOnce);
                    // Lets the window repaint and takes in a click on Cancel. The flag is tested
                    // right after it, before the next database is started; the second test below
                    // leaves the site loop.
                    doEvents();
                    if (!bolContinue) break;
                }
                if (!bolContinue) break;
            }
        }
        dbs.close();
    } catch (const Error& e) {
        // After a stop the window closes without a question.
        if (!bolContinue)
            bolCloseAfterRun = true;
        else
            askContinue(QStringLiteral("ProcessTaggedItems"), e);
        // An error that ended the walk leaves databases undone, so the run counts as incomplete
        // even if the user chose to go on.
        bolIncomplete = true;
    }
    // The copy writes log lines, so it needs the log to have been emptied and opened again, which
    // is what walked records.
    if (walked && ckbUpdateUAI->isChecked()) copyUserAccessItems();

    lblNPDBNAME->setCaption(kBlank);
    lblNP2->setCaption(kBlank);
    if (bolContinue && !bolIncomplete) {
        lblNPPATHNAME->setCaption(QStringLiteral("Finished"));
        lblNPPATHTEXT->setCaption(QStringLiteral("Database Definitions Have Been Updated."));
    } else {
        // Finished together with the warning means that the run reached its end but something
        // failed; STOPPED means that Cancel or a No ended it early.
        lblNPPATHNAME->setCaption(bolContinue ? QStringLiteral("Finished") : QStringLiteral("STOPPED"));
        lblNPPATHTEXT->setCaption(QStringLiteral("WARNING: ") + kIncomplete);
    }
    // Must be cleared before the log is handed to the user, as MoveActivityLogGrid ignores keys
    // while it is set.
    bolRunning = false;
    try {
        rstLog.close();
        rstLog = dbsDEF.openRecordset(QStringLiteral("ACTIVITYLOG"));
        // The grid changes from the last eight lines of the run to the whole log table, with the
        // bar on the first line.
        LoadActivityLogGrid();
    } catch (const Error& e) {
        qvShowError(name(), QString::number(e.number), e.description);
    }
    cmdPrint->setVisible(true);
}

// Handles one database for one site: works out the target file, drops the row if a rule excludes
// it, then runs the update and logs the outcome. The flag process starts true and is only ever
// turned off, so a later step cannot revive a row that an earlier one excluded.
void frmDBUDDU::processRow(const TagEntry& site, Recordset& dbs, QStringList& onlyOnce)
{
    const QString dbName = dbs["DBNAME"].value().toString().trimmed().toUpper();
    const QString pathCode = dbs["PATHCODE"].value().toString().trimmed().toUpper();
    const QString modules = dbs["Modules"].value().toString();
    // A database is optional if its row says so or if Modules does not contain this module's code,
    // but Modules of exactly "A" overrides both. With strMODULEID "R", Modules "RS" and Optional
    // false give a required database, and "ST" an optional one. The flag matters only when the
    // file is not found.
    const bool optional = (dbs["Optional"].value().toBool() || !modules.contains(strMODULEID, Qt::CaseSensitive)) &&
                          modules != QStringLiteral("A");
    const bool once = dbs["ONLYONCE"].value().toBool();
    lblNPDBNAME->setCaption(dbName);
    const auto logLine = [&](const QString& action) {
        WriteActivityLog(site.name, dbName, kBlank, kBlank, kBlank, action);
    };

    bool process = true;
    if (once) {
        // The name is noted before the file is looked for, so a once-only database that fails for
        // the first site is not tried again for the next.
        if (onlyOnce.contains(dbName)) process = false;
        else if (onlyOnce.size() < kMaxTags + 1) onlyOnce << dbName;
    }
    QString target;
    if (process) {
        const QString file = dbName + QStringLiteral(".mdb");
        // The path code picks the folder: the site's own folder, the user path, the current
        // folder, or a folder read from a small path database by checkPath. A row with an unknown
        // code is skipped without a log line.
        if (pathCode == QStringLiteral("DBPATHS")) {
            target = rt::paths::join(site.folder, file);
        } else if (pathCode == QStringLiteral("CVLUSER") || pathCode == QStringLiteral("DEFAULT")) {
            if (bolDeveloper) {
                logLine(kDevelopment);
                process = false;
            } else {
                target = rt::paths::join(pathCode == QStringLiteral("CVLUSER") ? strUSERPATH : currentFolder(), file);
            }
        } else if (pathCode == QStringLiteral("BQYPATH")) {
            target = checkPath(pathCode, QStringLiteral("CVLBQY.mdb"), site.name, dbName, process);
        } else if (pathCode == QStringLiteral("QOLPPATH")) {
            target = checkPath(pathCode, QStringLiteral("QOLPMAIN.mdb"), site.name, dbName, process);
        } else if (pathCode == QStringLiteral("DRAVPATH")) {
            target = checkPath(pathCode, QStringLiteral("DRAVMAIN.mdb"), site.name, dbName, process);
        } else if (pathCode == QStringLiteral("NETPATH")) {
            target = checkPath(pathCode, QStringLiteral("CVLNET.mdb"), site.name, dbName, process);
        } else {
            process = false;
        }
    }
    if (process && blank(qvFindFile(target))) {
        // A missing optional database is normal and leaves no trace in the log.
        if (optional)
            process = false;
        else
            logLine(QStringLiteral("Cannot Find Database."));
    }
    // The filter goes by the path code and not by the database's name.
    if (process && ckbCVLUSERONLY->isChecked() && pathCode != QStringLiteral("CVLUSER")) process = false;
    if (!process) return;

    lblNPDBNAME->setCaption(dbName);
    // The callbacks capture the locals of this call by reference, so the host must not be used
    // after processRow returns. Through them the update logs, asks, reports progress and lets
    // events in.
    rt::dbu::UpdateHost host;
    host.log = [&](const QString& t, const QString& i, const QString& f, const QString& a) {
        WriteActivityLog(site.name, dbName, t, i, f, a);
    };
    host.yield = [] { doEvents(); };
    host.ask = [this](const QString& procedure, const Error& e) { return askContinue(procedure, e); };
    host.showTable = [this](const QString& table) { lblNP2->setCaption(table); };
    host.showRows = [this](std::int64_t rows) {
        // A negative count hides the record counter; zero or more shows it with the count as the
        // total.
        for (Label* l : {lblNP3, lblNP4, lblNP5, lblNP6}) l->setVisible(rows >= 0);
        if (rows >= 0) lblNP6->setCaption(QString::number(rows));
    };
    rt::dbu::DefinitionUpdate update(dbsDEF, dbName, target, host, bolContinue);
    update.UpdateDatabaseDefinition();
    // The text kIncomplete is what makes WriteActivityLog mark the whole run as incomplete. An
    // update that succeeded with changes gets no closing line here.
    if (!update.success)
        WriteActivityLog(site.name, dbName, QStringLiteral("ERROR "), QStringLiteral("ERROR "),
                         QStringLiteral("ERROR "), kIncomplete);
    else if (!update.changed)
        logLine(QStringLiteral("Database Ok. No Changes Made."));
}

// Finds a folder through a small database in the current folder whose file, table and workspace
// are all named after the path code: "NETPATH" means NETPATH.mdb, table NETPATH, workspace
// wksNETPATH. Every way of failing returns an empty string and sets process to false; on success
// process is left alone, so the caller must pass it in as true.
QString frmDBUDDU::checkPath(const QString& pathDb, const QString& fileName, const QString& site, const QString& dbName,
                             bool& process)
{
    const QString pathFile = pathDb + QStringLiteral(".mdb");
    // Without the path file the database is skipped silently; an empty path table, in contrast, is
    // logged.
    if (blank(qvFindFile(rt::paths::join(currentFolder(), pathFile)))) {
        process = false;
        return QString();
    }
    QString target;
    rt::db::Workspace ws = rt::db::Workspace::create(QStringLiteral("wks") + pathDb);
    try {
        Recordset rs = ws.openDatabase(pathFile).openRecordset(pathDb);
        if (rs.recordCount() < 1) {
            WriteActivityLog(site, dbName, kBlank, kBlank, kBlank, pathDb + QStringLiteral(" Database is Empty."));
            process = false;
        } else {
            const QString folder = qvNullCheck(rs["Path"]).toString().toUpper().trimmed();
            lblNPPATHTEXT->setCaption(folder);
            if (bolDeveloper) {
                WriteActivityLog(site, dbName, kBlank, kBlank, kBlank, kDevelopment);
                process = false;
            } else {
                target = rt::paths::join(folder, fileName);
            }
        }
    } catch (const Error& e) {
        process = false;
        askContinue(QStringLiteral("Check") + pathDb, e);
    }
    // Reached after success, an empty table and a caught error alike, as the try block has no
    // return.
    ws.close();
    return target;
}

// Replaces the user access items in CVLNET.mdb with the list from the definition database. It runs
// once per run, after the site walk, so its log lines name the site as ALL.
void frmDBUDDU::copyUserAccessItems()
{
    const QString all = QStringLiteral("ALL");
    const QString net = QStringLiteral("CVLNET");
    const auto logLine = [&](const QString& action) { WriteActivityLog(all, net, kBlank, kBlank, kBlank, action); };
    if (bolDeveloper) {
        logLine(QStringLiteral("Cannot Update UAI. Development Databases."));
        return;
    }
    // No path file means there is no network database to update, so nothing is logged.
    if (blank(qvFindFile(rt::paths::join(currentFolder(), QStringLiteral("NETPATH.mdb"))))) return;
    rt::db::Workspace wsPath = rt::db::Workspace::create(QStringLiteral("wksNETPATH"));
    rt::db::Workspace wksNET = rt::db::Workspace::create(QStringLiteral("wksNET"));
    try {
        Recordset np = wsPath.openDatabase(QStringLiteral("NETPATH.mdb")).openRecordset(QStringLiteral("NETPATH"));
        if (np.recordCount() < 1) {
            logLine(QStringLiteral("NETPATH.mdb Database is Empty."));
            // The early returns skip the closing lines at the end, so each must close what is open
            // itself.
            wsPath.close();
            wksNET.close();
            return;
        }
        const QString netPath = rt::paths::join(qvNullCheck(np["Path"]).toString().toUpper().trimmed(),
                                                QStringLiteral("CVLNET.mdb"));
        wsPath.close();
        Recordset items = dbsDEF.openRecordset(QStringLiteral("USERACCESSITEMS"));
        if (items.recordCount() < 1) {
            // An empty list would leave the network database without any access item.
            logLine(QStringLiteral("Cannot Update UAI. No User Access Items."));
            wksNET.close();
            return;
        }
        items.setIndex(QStringLiteral("USERACCESSITEMS"));
        Recordset target = wksNET.openDatabase(netPath).openRecordset(QStringLiteral("USERACCESSITEMS"));
        // The network list is replaced as a whole or not at all.
        qvWriteTogether(wksNET, [&] {
            // The loop ends when recordCount reaches 0 and so relies on the count falling with
            // each remove. It goes back to the first row every time because the removed row can no
            // longer be the current one.
            while (target.recordCount() > 0) {
                target.moveFirst();
                target.remove();
            }
            for (; !items.eof(); items.moveNext()) {
                target.addNew();
                // Only these five fields are carried over; a field added to the table must be
                // added here too.
                for (const char* f : {"UAITAG", "MODULEID", "UAICODE", "Desc", "FORMNAME"})
                    target[QString::fromLatin1(f)].setValue(items[QString::fromLatin1(f)].value());
                target.update();
            }
        },
                        {&target});
        logLine(QStringLiteral("User Access Items Updated."));
    } catch (const Error& e) {
        askContinue(QStringLiteral("ProcessTaggedItems"), e);
    }
    wsPath.close();
    wksNET.close();
}

// ---------------------------------------------------------------- the activity-log grid

void frmDBUDDU::ShowActivityLogRow(int row, const QStringList& cells)
{
    ControlArray<Label>* cols[] = {&lblALPATHNAME, &lblDBNAME, &lblTABLENAME, &lblINDEXNAME, &lblFIELDNAME, &lblACTION};
    // A row past the end is passed an empty list, and the size test turns its missing cells into
    // blanks, which wipes what the label showed before.
    for (int c = 0; c < 6; ++c) (*cols[c])[row]->setCaption(c < cells.size() ? kBlank + cells[c] : kBlank);
}

void frmDBUDDU::paintActivityLogRows()
{
    ControlArray<Label>* cols[] = {&lblALPATHNAME, &lblDBNAME, &lblTABLENAME, &lblINDEXNAME, &lblFIELDNAME, &lblACTION};
    // Repaints all rows, so the old bar goes and the new one appears in a single pass.
    for (int r = 0; r < kDDURows; ++r)
        for (auto* col : cols) setBackColor((*col)[r], r == logRow_ ? kYellow : kWhite);
}

// Reads the log back from the table rather than keeping the lines gathered in memory during the
// run. The field order must match the grid's columns.
void frmDBUDDU::LoadActivityLogGrid()
{
    log_.clear();
    Recordset rs = dbsDEF.openRecordset(QStringLiteral("ACTIVITYLOG"));
    const char* fields[] = {"PATHNAME", "DBNAME", "TABLENAME", "INDEXNAME", "FIELDNAME", "Action"};
    for (; !rs.eof(); rs.moveNext()) {
        QStringList cells;
        for (const char* f : fields) cells << qvNullCheck(rs[QString::fromLatin1(f)]).toString();
        log_.append(LogLine{cells});
    }
    rs.close();
    logTop_ = logRow_ = 0;
    FillActivityLogGrid();
}

void frmDBUDDU::FillActivityLogGrid()
{
    for (int r = 0; r < kDDURows; ++r) {
        const int line = logTop_ + r;
        if (line < log_.size()) {
            ShowActivityLogRow(r, log_[line].cells);
        } else {
            ShowActivityLogRow(r, {});
            if (line == log_.size())
                lblDBNAME[r]->setCaption(log_.isEmpty() ? QStringLiteral("List is Empty")
                                                        : QStringLiteral("End of List"));
        }
    }
    paintActivityLogRows();
}

// Works on cur, the bar's place in the whole log, and splits it again into logTop_ and logRow_ at
// the end. The range is 0 to last + 1, since the bar may also stand on the end marker.
void frmDBUDDU::MoveActivityLogGrid(int keyCode)
{
    // While a run is on, WriteActivityLog moves the grid to each new line, so keys must not scroll
    // it away.
    if (bolRunning || log_.isEmpty()) return;
    const int last = int(log_.size()) - 1;   // the end row stands at last + 1
    int cur = logTop_ + logRow_;
    switch (keyCode) {
    case vbKeyDown:
    case vbKeyRight:
        if (cur > last) return;
        ++cur;
        // From the bottom row the grid scrolls by one: with top 0 and the bar on 7, cur becomes 8,
        // the top 1, and the bar stays in row 7.
        if (cur - logTop_ > kLastRow) ++logTop_;
        break;
    case vbKeyUp:
    case vbKeyLeft:
        if (cur == 0) return;
        --cur;
        if (cur < logTop_) logTop_ = cur;
        break;
    case vbKeyPageDown:
        if (cur > last) return;
        // A page is seven lines, so one line of the old page stays in view. With 20 lines, top 0
        // and bar 3, the new bar is 10 and the top 7, still row 3. Paging stops at the last line
        // and does not reach the end marker.
        cur = std::min(cur + kLastRow, last);
        logTop_ = std::min(logTop_ + kLastRow, last);
        break;
    case vbKeyPageUp:
        // From the end marker the count starts at the last line: with 20 lines, cur 20 is taken as
        // 19 and becomes 12.
        cur = std::max(std::min(cur, last) - kLastRow, 0);
        logTop_ = std::max(logTop_ - kLastRow, 0);
        break;
    case vbKeyHome:
        cur = logTop_ = 0;
        break;
    case vbKeyEnd:
        // The last line is put in the top row, with the end marker below it.
        cur = logTop_ = last;
        break;
    default:
        return;
    }
    // These two limits keep the bar inside the window, so logRow_ stays between 0 and kLastRow
    // whichever key was pressed.
    if (cur < logTop_) logTop_ = cur;
    if (cur - logTop_ > kLastRow) logTop_ = cur - kLastRow;
    logRow_ = cur - logTop_;
    FillActivityLogGrid();
}
