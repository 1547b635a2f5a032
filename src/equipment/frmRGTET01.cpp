/*
 * Runs the equipment usage window: a grid of usage lines, details with a week strip, and entry
 * boxes laid over the line being added or edited. The model holds the list position, box texts,
 * errors and filter; handlers pass it keys, clicks and text, then redraw from it with paint,
 * syncBoxes and syncErrors. OpenEntry and CloseEntry switch between browse mode and entry, and
 * inEntry tells which one holds. The usage table is the site's or, in temp mode, the user's own,
 * and usageDatabase chooses the file by bolETTEMP.
 */
#include "equipment/frmRGTET01.h"
#include "equipment/frmRGTET04.h"

#include "core/cvlfunctions.h"
#include "core/qvdate.h"
#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "core/qvkeys.h"
#include "core/sharedtext.h"
#include "costs/frmCWLCCG01.h"
#include "equipment/frmRGTEQU04.h"
#include "equipment/frmRGTET02.h"
#include "equipment/frmRGTET03.h"
#include "equipment/frmRGTET06.h"
#include "equipment/usageupload.h"
#include "equipment/zypverify.h"
#include "search/lookups.h"
#include "jobsite/sitesettings.h"
#include "net/qvwintag.h"
#include "platform/ui/entry.h"
#include "platform/ui/errorbox.h"
#include "platform/ui/fieldcheck.h"
#include "platform/ui/keys.h"
#include "platform/ui/seams.h"
#include "platform/ui/strippictures.h"

using namespace rt::ui;
using namespace rt::equipment;
using rt::db::Error;
using rt::db::Value;

namespace {

// The ordinary background of an entry box, restored when its error is cleared.
constexpr int kNormalBox = RGB(192, 255, 255);
constexpr int kGridTop = 480;
constexpr int kET01RowHeight = 255;
constexpr int kGridLeft = 120;

// One grid column: the names of its controls, its heading and width, and the entry box that
// belongs to it.
struct Column {
    const char* cells;
    const char* header;
    const char* caption;
    int width;
    int field;       // the entry column a click on a cell sets (0: none)
    int maxLength;   // of the entry box over the column (0: no box)
};
// The order must match the col constants and the cells of the model's grid rows, since all of them
// are used as the same index. A click on the description leads to the rate code box, as the
// description has no box of its own.
const Column kET01Columns[kUsageColumns] = {
    {"lblEQTAG", "lblHEQTAG", "Eq. Tag", 630, boxEQTAG, 5},
    {"lblCONO", "lblHCono", "Co.", 360, boxCONO, 2},
    {"lblJOBNO", "lblHJobno", "Job #", 900, boxJOBNO, 8},
    {"lblCREW", "lblHCrew", "Crew", 450, boxCREW, 3},
    {"lblCOSTCODEA", "lblHCCA", " Cost Code A", 1200, boxCOSTCODEA, 15},
    {"lblCOSTCODEB", "lblHCCB", " Cost Code B", 1200, boxCOSTCODEB, 15},
    {"lblCOSTCODEC", "lblHCCC", " Cost Code C", 1200, boxCOSTCODEC, 15},
    {"lblCATCODE", "lblHCategory", "Category", 720, boxCATCODE, 6},
    {"lblSUBCAT", "lblHSUBCAT", "Subcat.", 720, boxSUBCAT, 6},
    {"lblRATECODE", "lblHRATECODE", "R/C", 360, boxRATECODE, 1},
    {"lblSHIFTCODE", "lblHSHIFTCODE", "Shift", 450, boxSHIFTCODE, 2},
    {"LBLRCNAME", "lblHRCNAME", "Description", 1500, boxRATECODE, 0},
    {"lblET", "lblHET", "ET", 720, boxET, 6},
    {"lblFDATE", "lblHDate", "Date", 1080, boxFDATE, 10},
    {"lblLINK", "lblHLINK", "L", 240, 0, 0},
};
// The column of each entry box.
const int kColumnOfBox[14] = {-1, colEQTAG, colCONO, colJOBNO, colCREW, colCOSTCODEA, colCOSTCODEB,
                              colCOSTCODEC, colCATCODE, colSUBCAT, colRATECODE, colSHIFTCODE, colET, colFDATE};
// Indexed by box number, like the table above. Entry 0 fills the place of "no box".
const char* const kBoxNames[14] = {"", "txtEQTAG", "txtCONO", "txtJOBNO", "txtCREW",
                                   "txtCOSTCODEA", "txtCOSTCODEB", "txtCOSTCODEC", "txtCATCODE", "txtSUBCAT",
                                   "txtRATECODE", "txtSHIFTCODE", "txtET", "txtFDATE"};

// Adds up the widths of the columns before this one: column 2 starts at 120 + 630 + 360 = 1110.
// Passing kUsageColumns gives the right edge of the grid, 11850.
int columnLeft(int column)
{
    int left = kGridLeft;
    for (int c = 0; c < column; ++c) left += kET01Columns[c].width;
    return left;
}
// Row 2 starts at 480 + 2 * 255 = 990. Passing the number of rows gives the bottom edge of the
// grid, below which buildDetails starts.
int rowTop(int row) { return kGridTop + kET01RowHeight * row; }
// Tells whether a search request typed in the box opens a lookup. In the four boxes named here
// such a text is treated like any other.
bool hasLookup(int field)
{
    return field != boxCREW && field != boxSHIFTCODE && field != boxET && field != boxFDATE;
}

}   // namespace

// Builds the controls only; data is first touched in Form_Load. The tab order comes last because
// it links the entry boxes to buttons that buildCommands creates.
frmRGTET01::frmRGTET01() : Form(QStringLiteral("frmRGTET01"))
{
    setCaption(QStringLiteral("Equipment Usage"));
    setClientSize(12900, 7680);
    buildGrid();
    buildDetails();
    buildEntry();
    buildCommands();
    setCancelButton(cmdExit);
    setExitButton(cmdExit);
    QWidget* previous = nullptr;
    for (int f = boxEQTAG; f <= boxFDATE; ++f) {
        if (previous) QWidget::setTabOrder(previous, box(f));
        previous = box(f);
    }
    QWidget::setTabOrder(previous, cmdUpdate);
    QWidget::setTabOrder(cmdUpdate, cmdExit);
}

frmRGTET01::~frmRGTET01() = default;

// Creates the headings, the cells, the strip of buttons to the right of the grid and the control
// that holds the focus.
void frmRGTET01::buildGrid()
{
    for (int c = 0; c < kUsageColumns; ++c) {
        const Column& col = kET01Columns[c];
        const int left = columnLeft(c);
        headers_[c] = addLabel(QString::fromLatin1(col.header), {left, kGridTop - 255, col.width, 255},
                               QString::fromLatin1(col.caption));
        cells_[c] = addArray<Label>(QString::fromLatin1(col.cells), UsageModel::kRows,
                                    [&](int r) { return Tw{left, rowTop(r), col.width, kET01RowHeight}; });
        for (int r = 0; r < UsageModel::kRows; ++r) {
            Label* cell = cells_[c][r];
            cell->setBorderStyle(1);
            cell->setBackStyle(1);
            setBackColor(cell, kWhite);
            // A column without an entry box gets no click handler, so SelectRow never sees field
            // 0.
            if (col.field == 0) continue;
            connect(cell, &Label::clicked, this, [this, c, r] { SelectRow(c, r); });
        }
    }
    for (int g = 0; g < 3; ++g)
        connect(headers_[colCOSTCODEA + g], &Label::clicked, this, [this, g] {
            // The heading text follows the job of the current line, and a blank one means that the
            // job doesn't use this group, so there is no list to open.
            if (!headers_[colCOSTCODEA + g]->caption().trimmed().isEmpty())
                OpenCostCodeList(QString(QChar(u'A' + g)));
        });

    // 11850 + 60 = 11910, just to the right of the last column.
    const int left = columnLeft(kUsageColumns) + 60;
    const int tops[7] = {kGridTop, kGridTop + 390, kGridTop + 780, kGridTop + 1170, kGridTop + 2730, kGridTop + 3120,
                         kGridTop + 3510};
    // Each button sends the key it stands for through HandleGridKey, so mouse and keyboard share
    // one path. The 0 marks the action button, which edits the current line or adds one.
    const int keys[7] = {vbKeyHome, vbKeyPageUp, vbKeyUp, 0, vbKeyDown, vbKeyPageDown, vbKeyEnd};
    const char* const names[7] = {"cmdQVBHOME", "cmdQVBPGUP", "cmdQVBUPARROW", "cmdQVBACTION",
                                  "cmdQVBDNARROW", "cmdQVBPGDN", "cmdQVBEND"};
    // The action button between the arrows draws the page's place as a scroll bar's thumb, no caption.
    const char* const captions[7] = {"\u2912", "\u21de", "\u2191", "", "\u2193", "\u21df", "\u2913"};
    CommandButton** buttons[7] = {&cmdQVBHOME, &cmdQVBPGUP, &cmdQVBUPARROW, &cmdQVBACTION,
                                  &cmdQVBDNARROW, &cmdQVBPGDN, &cmdQVBEND};
    for (int i = 0; i < 7; ++i) {
        const int height = i == 3 ? 1500 : 360;
        *buttons[i] = addButton(QString::fromLatin1(names[i]), {left, tops[i], 360, height},
                                QString::fromUtf8(captions[i]));
        setTabStop(*buttons[i], false);
        const int key = keys[i];
        connect(*buttons[i], &QPushButton::clicked, this, [this, key] {
            // The strip must not move the list under an open entry.
            if (inEntry()) return;
            if (key == 0) {
                model_->hasCurrentLine() ? Edit() : Add();
                return;
            }
            HandleGridKey(key, 0);
            toFocusHolder();
        });
    }
    // A tiny control placed within the area of the action button. It takes the keyboard focus in
    // browse mode; see toFocusHolder.
    hsbMAIN = addHScroll(QStringLiteral("hsbMAIN"), {left + 165, kGridTop + 1900, 30, 30});
}

// Creates one hidden set of boxes on row 0. OpenEntry moves the same set to the line being
// entered, so there is no box for each grid cell.
void frmRGTET01::buildEntry()
{
    for (int f = boxEQTAG; f <= boxFDATE; ++f) {
        const int c = kColumnOfBox[f];
        TextBox* b = boxes_[f] = addTextBox(QString::fromLatin1(kBoxNames[f]),
                                            {columnLeft(c), rowTop(0), kET01Columns[c].width, kET01RowHeight},
                                            kET01Columns[c].maxLength);
        setBackColor(b, kNormalBox);
        b->setVisible(false);
        onGotFocus(b, [this, f] {
            if (!inEntry()) return;
            // The model gets the box's present text before it is told that the field was entered.
            model_->setBox(f, box(f)->text());
            model_->enter(f);
            qvSelectAll(box(f));
        });
        onLostFocus(b, [this, f] { leaveBox(f); });
        onKeyPress(b, [this, f](int& keyAscii) {
            // The date helper sees the key first. If it returns a date, that text replaces the
            // box's and the key is set to 0, so the box doesn't insert it as well.
            if (f == boxFDATE) {
                const QString date = qvApplyDateKey(keyAscii, box(f)->text());
                if (!qvIsBlank(date)) {
                    box(f)->setText(date);
                    keyAscii = 0;
                    return;
                }
            }
            keyAscii = qvFilterKey(keyAscii, false, false);
        });
        // This signal also fires when code sets the text, which is why boxChanged looks at
        // settingText_.
        connect(b, &QLineEdit::textChanged, this, [this, f] { boxChanged(f); });
    }
    boxes_[boxRATECODE]->setToolTip(QStringLiteral("Enter Rate Code Here"));
    boxes_[boxSHIFTCODE]->setToolTip(QStringLiteral("Enter Shift Code Here"));
    // Covers the description column of the entry line, which has no box, and moves up and down
    // together with the boxes.
    lblDRCNAME = addLabel(QStringLiteral("lblDRCNAME"),
                          {columnLeft(colRCNAME), rowTop(0), kET01Columns[colRCNAME].width, kET01RowHeight});
    lblDRCNAME->setBorderStyle(1);
    lblDRCNAME->setVisible(false);
}

// Places the labels below the grid. The value labels' names matter, because paint asks the model
// for their text by object name.
void frmRGTET01::buildDetails()
{
    const int top = rowTop(UsageModel::kRows) + 120;
    auto pair = [&](const char* heading, int left, int headWidth, const char* name, int width, int row) {
        // The heading's name is formed from the value's: "lblETTAG" loses its first three letters
        // and becomes "lblHETTAG".
        addLabel(QStringLiteral("lblH") + QString::fromLatin1(name).mid(3), {left, top + 285 * row, headWidth, 255},
                 QString::fromLatin1(heading));
        Label* l = addLabel(QString::fromLatin1(name), {left + headWidth, top + 285 * row, width, 255}, kBlank);
        l->setBorderStyle(1);
        return l;
    };
    lblETTAG = pair("E/U Item #:", 120, 1200, "lblETTAG", 1000, 0);
    // Fetched back by the name that pair gave it, as showCommands hides this heading together with
    // its value.
    lblHETTAG = control<Label>(QStringLiteral("lblHETTAG"));
    lblEQNO = pair("Equipment #:", 120, 1200, "lblEQNO", 1500, 1);
    lblRNAME = addLabel(QStringLiteral("lblRNAME"), {2880, top + 285, 3300, 255}, kBlank);
    lblRNAME->setBorderStyle(1);
    lblCONAME = pair("Company Name:", 120, 1200, "lblCONAME", 3300, 2);
    lblJOBNAME = pair("Job Name:", 120, 1200, "lblJOBNAME", 3300, 3);
    lblCATNAME = pair("Category:", 6360, 1100, "lblCATNAME", 3300, 0);
    lblSCNAME = pair("Subcatgory:", 6360, 1100, "lblSCNAME", 3300, 1);
    lblPETEXTDATE = pair("Period Ending:", 6360, 1100, "lblPETEXTDATE", 3300, 2);
    lblHFilter = addLabel(QStringLiteral("lblHFilter"), {6360, top + 855, 1100, 255}, QStringLiteral("Filter:"));
    lblFilter = addLabel(QStringLiteral("lblFilter"), {7460, top + 855, 2400, 255});
    lblMODE = addLabel(QStringLiteral("lblMODE"), {10000, top + 855, 2400, 255}, QStringLiteral("Temp Mode"));
    lblDownloaded = addLabel(QStringLiteral("lblDownloaded"), {10000, top + 570, 2400, 255});

    const int strip = top + 1200;
    addLabel(QStringLiteral("lblDET"), {120, strip + 510, 600, 255}, QStringLiteral("ET"));
    // Seven columns of 720 from 720 on, so the last ends at 5760 and the total at 5880 stands a
    // little apart.
    lblDOW = addArray<Label>(QStringLiteral("lblDOW"), 7, [&](int i) { return Tw{720 + 720 * i, strip, 720, 255}; });
    lblPEDATES = addArray<Label>(QStringLiteral("lblPEDATES"), 7,
                                 [&](int i) { return Tw{720 + 720 * i, strip + 255, 720, 255}; });
    lblGridET = addArray<Label>(QStringLiteral("lblGridET"), 7,
                                [&](int i) { return Tw{720 + 720 * i, strip + 510, 720, 255}; });
    addLabel(QStringLiteral("lblDTTLHRS"), {5880, strip + 255, 720, 255}, QStringLiteral("Total"));
    lblGridTTLET = addLabel(QStringLiteral("lblGridTTLET"), {5880, strip + 510, 720, 255});
    for (const auto* arr : {&lblDOW, &lblPEDATES, &lblGridET})
        for (Label* l : *arr) l->setBorderStyle(1);
    lblGridTTLET->setBorderStyle(1);
    // Right of the week strip's total and above the Update button.
    bwErrorBox1 = addErrorBox(QStringLiteral("bwErrorBox1"), {6720, strip, 4000, 780});
}

// Creates the command row and connects it. Which buttons show at a given moment is decided by
// showCommands.
void frmRGTET01::buildCommands()
{
    const int top = 7200;
    struct Cmd {
        CommandButton** button;
        const char* name;
        const char* caption;
    };
    const Cmd cmds[] = {
        {&cmdAdd, "cmdAdd", "&Add"},
        {&cmdEdit, "cmdEdit", "&Edit"},
        {&cmdDelete, "cmdDelete", "&Delete"},
        {&cmdFind, "cmdFind", "&Find"},
        {&cmdFilter, "cmdFilter", "F&ilter"},
        {&cmdSearch, "cmdSearch", "&Search by Eq. #"},
        {&cmdSearchCC, "cmdSearchCC", "Search by C&ostcodes"},
        {&cmdJump, "cmdJump", "&Jump to E/U Item"},
        {&cmdView, "cmdView", "&View"},
        {&cmdClone, "cmdClone", "&Clone"},
        {&cmdCrew, "cmdCrew", "Cre&w"},
        {&cmdMode, "cmdMode", "&Mode"},
        {&cmdUpload, "cmdUpload", "&Upload"},
    };
    int left = 120;
    for (const Cmd& c : cmds) {
        // The ampersand counts too: "&Delete" has 7 characters and gets 780, "&Search by Eq. #"
        // has 16 and gets 1200.
        const int width = QString::fromLatin1(c.caption).size() > 8 ? 1200 : 780;
        *c.button = addButton(QString::fromLatin1(c.name), {left, top, width, 375}, QString::fromLatin1(c.caption));
        // In browse mode the focus stays on the focus holder and commands are reached by key or
        // mouse, so Tab doesn't stop here.
        setTabStop(*c.button, false);
        left += width + 30;
    }
    cmdUpdate = addButton(QStringLiteral("cmdUpdate"), {10800, top - 450, 900, 375}, QStringLiteral("&Update"));
    cmdExit = addButton(QStringLiteral("cmdExit"), {11820, top - 450, 900, 375}, QStringLiteral("E&xit"));
    setTabStop(cmdExit, false);
    // Search by cost codes belongs to the usage search, which is not part of this program yet.

    connect(cmdAdd, &QPushButton::clicked, this, [this] { Add(); });
    connect(cmdEdit, &QPushButton::clicked, this, [this] { Edit(); });
    connect(cmdUpdate, &QPushButton::clicked, this, [this] { Update(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { Exit(); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { Delete(); });
    connect(cmdFind, &QPushButton::clicked, this, [this] { Find(); });
    connect(cmdFilter, &QPushButton::clicked, this, [this] { Filter(); });
    connect(cmdSearch, &QPushButton::clicked, this, [this] { SearchEQNO(); });
    connect(cmdJump, &QPushButton::clicked, this, [this] { Jump(); });
    connect(cmdSearchCC, &QPushButton::clicked, this, [this] { SearchCostCodes(); });
    connect(cmdView, &QPushButton::clicked, this, [this] { View(); });
    connect(cmdClone, &QPushButton::clicked, this, [this] { Clone(); });
    connect(cmdCrew, &QPushButton::clicked, this, [this] { Crew(); });
    connect(cmdMode, &QPushButton::clicked, this, [this] { Mode(); });
    connect(cmdUpload, &QPushButton::clicked, this, [this] { Upload(); });
}

// ---- load, activation, unload -------------------------------------------------------------------

void frmRGTET01::Form_Load()
{
    // bolLoaded turns true only at the very end. Until then the handlers that test it do nothing,
    // so a load that failed leaves a window that can just be closed.
    bolLookups = bolLoaded = false;
    try {
        intJOBNOSIZE = cvlGetJOBNOSIZE(strDATAPATH);
        // A job number size below 1 is taken to mean that the system file can't be read. This is
        // tested before any table is opened.
        if (intJOBNOSIZE < 1) {
            qvShowLoadError(*this, cmdExit, name(), QStringLiteral("1"), QStringLiteral("CVLSYS.mdb is Missing"));
            return;
        }
        strJOBNOTYPE = cvlGetJOBNOTYPE(strDATAPATH);
        // Replaces the length of 8 from the column table with the size set for this site.
        box(boxJOBNO)->setMaxLength(intJOBNOSIZE);
        setKeyPreview(true);
        cmdUpdate->setVisible(false);
        lblHFilter->setVisible(false);
        lblFilter->setVisible(false);
        lblDownloaded->setVisible(false);

        wksUSER = rt::db::Workspace::create(QStringLiteral("wksUSER"));
        dbUSER = wksUSER.openDatabase(strUSERPATH + QStringLiteral("\\CVLUSER.mdb"));
        rsRGTSETTINGS = dbUSER.openRecordset(QStringLiteral("RGTSETTINGS"));
        rsRGTEARCHBUF = dbUSER.openRecordset(QStringLiteral("RGTEARCHBUF"));
        // Has to be known before usageDatabase is called below, as it picks the file of the usage
        // lines by this flag.
        bolETTEMP = cvlGetRGTSetting(rsRGTSETTINGS, lngDBTAG, QStringLiteral("ETTEMP")).toBool();
        wksCVLRGT = rt::db::Workspace::create(QStringLiteral("wksCVLRGT"));
        dbCVLRGT = wksCVLRGT.openDatabase(strDATAPATH + QStringLiteral("\\CVLRGT.MDB"));
        // The master tables the line's checks read are open in its save's workspace, whose
        // transaction so covers them.
        dbMAIN = wksCVLRGT.openDatabase(strDATAPATH + QStringLiteral("\\MAIN.MDB"));
        lblMODE->setVisible(bolETTEMP);
        cmdUpload->setVisible(bolETTEMP);
        // Needs dbCVLRGT open, since outside temp mode that very database is the one returned.
        dbUsage = usageDatabase();
        tables_ = openUsageTables(dbUsage, dbCVLRGT, dbMAIN);

        wksCVLSYS = rt::db::Workspace::create(QStringLiteral("wksCVLSYS"));
        rt::db::Recordset sys = wksCVLSYS.openDatabase(strDATAPATH + QStringLiteral("\\CVLSYS.MDB"))
                                    .openRecordset(QStringLiteral("SYSSETTINGS"));
        // An empty settings table leaves the rates disabled, and so does a stored zero.
        bolRatesEnabled = !sys.eof() && qvNullCheck(sys[QStringLiteral("RGTETRATESENABLE")]).toDouble() != 0;

        if (bolDIDEVOXREF) {
            // In the line's save workspace too: the save judges the cross reference again under
            // its transaction, so another user's delete of the row waits for the commit.
            CrossReferenceFile file = cvlOpenCrossReference(wksCVLRGT, strZYPPATH, lngPROJTAG);
            rsZYPCCXREF = std::move(file.zypccxref);
            strPROJCODE = file.projCode;
            strPROJNAME = file.projName;
            static const char* const kSiteTypes[5] = {"<none>", "CWL - Staff", "CWL - Craft", "BNW", "RGT"};
            strSITETYPETEXT = QString::fromLatin1(kSiteTypes[intSITETYPE >= 1 && intSITETYPE <= 4 ? intSITETYPE : 0]);
        }
        qvSetWINTAG(strUSERPATH);
        searchPosition_ = kBlank;
        entryColumn_ = 1;

        // Created once the tables are open. From here on inEntry and paint have something to work
        // with.
        model_ = std::make_unique<UsageModel>(tables_, strDATAPATH, intJOBNOSIZE, strJOBNOTYPE, bolRatesEnabled);
        // the refusals name a line's fields by the grid's headings (the cost codes' follow the job;
        // a group the job does not use has a blank one, and goes by the column's first caption)
        model_->setLabels([this](int field) {
            const int column = kColumnOfBox[field];
            // Read when a message is built and not once at load, because the cost code headings
            // change with the current line.
            const QString heading = RecordBinding::captionOf(headers_[column])();
            return heading.isEmpty() ? QString::fromLatin1(kET01Columns[column].caption).trimmed() : heading;
        });
        if (bolDIDEVOXREF)
            model_->setVerifier(
                [this](std::int16_t cono, const QString& job, const QString(&codes)[3], const QString(&names)[3]) {
                    return cvlZYPCCXREFVerify(lngPROJTAG, intSITETYPE, cono, job, codes[0], codes[1], codes[2],
                                              names[0], names[1], names[2], tables_.ccalist, tables_.ccblist,
                                              tables_.ccclist, rsZYPCCXREF, strPROJCODE, strPROJNAME, strSITETYPETEXT,
                                              lngMAINHeight, lngMAINWidth);
                },
                [this](std::int16_t cono, const QString& job, const QString(&codes)[3], const QString(&names)[3]) {
                    return cvlZYPCCXREFHolds(lngPROJTAG, intSITETYPE, cono, job, codes[0], codes[1], codes[2], names[0],
                                             names[1], names[2], rsZYPCCXREF);
                });
        // Gives the model the usage table of the mode that is not active: the site's in temp mode,
        // otherwise the user's. The flag is read at each call, so this stays right after Mode or
        // Upload has changed it.
        model_->setOtherUsage(
            [this] { return (bolETTEMP ? dbCVLRGT : dbUSER).openRecordset(QStringLiteral("ETLIST")); });
        bwErrorBox1->setVisible(false);
        // The list has to be positioned before the next two calls, which read the filter state and
        // the rows.
        model_->resetToEnd();
        showCommands(true);
        paint();
        bolLookups = bolLoaded = true;
    } catch (const Error& e) {
        // Without a model inEntry is false and paint returns at once, so Exit goes straight to
        // closing the window.
        model_.reset();
        qvShowLoadError(*this, cmdExit, name(), QString::number(e.number), e.description);
    }
}

void frmRGTET01::Form_Activate()
{
    if (!bolLoaded || inEntry()) return;
    // Nothing is redrawn when the current line can still be reached, which is the usual case. On
    // the end-of-list row there is no bookmark to test.
    if (!model_->hasCurrentLine() || qvGoToBookmark(tables_.usage, model_->currentBookmark())) {
        toFocusHolder();
        return;
    }
    // Another window or user deleted the current line.
    if (!model_->restartAtFirstLine()) {
        // Not even a first line can be shown, so the window closes after the message.
        MsgBox(QStringLiteral("Cannot Filter, Index in Table is Corrupted"), vbCritical,
               QStringLiteral("Corrupted Index"));
        unload();
        return;
    }
    paint();
    toFocusHolder();
}

void frmRGTET01::Form_Unload(int& cancel)
{
    (void)cancel;
    // The model goes first because it works on the tables, then the recordsets, and last the
    // workspaces they were opened in. Once the model is gone, late events find inEntry false.
    model_.reset();
    tables_ = UsageTables{};
    rsRGTSETTINGS = rsRGTEARCHBUF = rsZYPCCXREF = rt::db::Recordset{};
    for (rt::db::Workspace* ws : {&wksUSER, &wksCVLRGT, &wksCVLSYS})
        ws->close();
}

// ---- drawing ------------------------------------------------------------------------------------

bool frmRGTET01::inEntry() const { return model_ && model_->updateMode() != RecordMode::View; }

// Redraws grid, headings, details, week strip and filter text from the model. It changes nothing
// in the model, so it can be called after any step.
void frmRGTET01::paint()
{
    if (!model_) return;
    // During an entry the boxes mark the line, so no row is highlighted.
    const bool highlight = !inEntry();
    for (int r = 0; r < UsageModel::kRows; ++r) {
        const UsageModel::GridRow& row = model_->row(r);
        const int colour = highlight && r == model_->currentRow() ? kYellow : kWhite;
        for (int c = 0; c < kUsageColumns; ++c) {
            cells_[c][r]->setCaption(row[std::size_t(c)]);
            // Setting a palette is costly; most cells keep their colour from one paint to the next.
            if (backColor(cells_[c][r]) != colour) setBackColor(cells_[c][r], colour);
        }
    }
    rt::ui::setStripPlace(cmdQVBACTION, model_->pagePlace());
    // Set again at each paint, as another line may belong to a job with other cost code groups.
    for (int g = 0; g < 3; ++g) headers_[colCOSTCODEA + g]->setCaption(model_->groupCaption(g));
    // The object name is the key to the text, so a label renamed in buildDetails must be renamed
    // in the model too.
    for (Label* l : {lblETTAG, lblEQNO, lblRNAME, lblCONAME, lblJOBNAME, lblCATNAME, lblSCNAME, lblPETEXTDATE,
                     lblDRCNAME})
        l->setCaption(model_->label(l->objectName()));
    const UsageModel::WeekStrip& strip = model_->weekStrip();
    for (int i = 0; i < 7; ++i) {
        lblDOW[i]->setCaption(strip.dow[i]);
        lblPEDATES[i]->setCaption(strip.dates[i]);
        lblGridET[i]->setCaption(strip.hours[i]);
    }
    lblGridTTLET->setCaption(strip.total);
    // While AutoAdd runs, its name takes the place of the filter text.
    if (autoAddMode_ != 0) {
        lblFilter->setCaption(QStringLiteral("AutoAdd"));
        lblFilter->setVisible(true);
    } else {
        showFilterState();
    }
}

// State 0 hides both labels, state 1 shows heading and text, and state 2 shows the text without
// the heading.
void frmRGTET01::showFilterState()
{
    const int state = model_->filterState();
    lblHFilter->setVisible(state == 1);
    lblFilter->setVisible(state != 0);
    lblFilter->setCaption(state == 1   ? QStringLiteral("Equipment - P/E Only")
                          : state == 2 ? QStringLiteral("Equipment - All Items")
                                       : QString());
}

// Copies the model's texts into the boxes. The flag keeps boxChanged from treating this as typing,
// which would write the text back and could open a lookup.
void frmRGTET01::syncBoxes()
{
    settingText_ = true;
    for (int f = boxEQTAG; f <= boxFDATE; ++f)
        if (box(f)->text() != model_->box(f)) box(f)->setText(model_->box(f));
    settingText_ = false;
}

// Brings the error display in line with the model. Just the differences are touched: an error that
// went away is cleared, a new or changed one is shown, and the others stay as they are.
void frmRGTET01::syncErrors()
{
    const QMap<int, QString>& errors = model_->errors();
    for (int f = boxEQTAG; f <= boxFDATE; ++f) {
        const QString message = errors.value(f);
        if (message.isEmpty() && !bwErrorBox1->message(f).isEmpty())
            qvClearFieldError(bwErrorBox1, kNormalBox, box(f), f);
        else if (!message.isEmpty() && bwErrorBox1->message(f) != message)
            qvShowFieldError(bwErrorBox1, kFieldErrorColor, box(f), f, message);
    }
}

// The commands of browse mode, as the filter and temp mode allow; none while an entry is open.
void frmRGTET01::showCommands(bool browse)
{
    // The commands that look for lines in the whole list need it unfiltered. With a filter on, Add
    // and Edit stay visible while Find, Jump, both searches and Crew are hidden.
    const bool unfiltered = browse && model_ && model_->filterState() == 0;
    for (QWidget* w : {(QWidget*)cmdAdd, (QWidget*)cmdEdit, (QWidget*)cmdDelete, (QWidget*)cmdClone,
                       (QWidget*)cmdFilter, (QWidget*)cmdView, (QWidget*)cmdMode, (QWidget*)lblHETTAG,
                       (QWidget*)lblETTAG, (QWidget*)hsbMAIN, (QWidget*)cmdQVBHOME, (QWidget*)cmdQVBPGUP,
                       (QWidget*)cmdQVBUPARROW, (QWidget*)cmdQVBACTION, (QWidget*)cmdQVBDNARROW,
                       (QWidget*)cmdQVBPGDN, (QWidget*)cmdQVBEND})
        w->setVisible(browse);
    for (QWidget* w : {cmdFind, cmdJump, cmdSearch, cmdSearchCC, cmdCrew}) w->setVisible(unfiltered);
    cmdUpload->setVisible(browse && bolETTEMP);
    cmdUpdate->setVisible(!browse);
    setTabStop(cmdUpdate, !browse);
    setTabStop(cmdExit, !browse);
    // The same button leaves the window or cancels the entry, and Exit makes the same distinction.
    cmdExit->setCaption(browse ? QStringLiteral("E&xit") : QStringLiteral("&Cancel"));
}

// Puts the focus on a control that has no use for typed text, so keys reach Form_KeyDown as
// commands. During an entry it is hidden and the call does nothing, which leaves the focus in the
// box.
void frmRGTET01::toFocusHolder()
{
    if (hsbMAIN->isVisible()) hsbMAIN->setFocus();
}

// ---- the grid -----------------------------------------------------------------------------------

void frmRGTET01::Form_KeyDown(int& keyCode, int shift)
{
    // During an entry keys belong to the boxes: letters such as A or D must be typed there and not
    // start a command.
    if (!bolLoaded || !keyPreview() || inEntry()) return;
    const int code = keyCode;
    // Cleared so that the focused control doesn't act on the key as well; the copy above is what
    // gets handled.
    keyCode = 0;
    HandleGridKey(code, shift);
}

void frmRGTET01::Form_KeyPress(int& keyAscii)
{
    if (keyPreview()) keyAscii = qvFilterKey(keyAscii, false, false);
}

// The one place where a key turns into a command, for the keyboard and for the strip of buttons.
// Callers make sure that no entry is open.
void frmRGTET01::HandleGridKey(int keyCode, int shift)
{
    (void)shift;
    const bool line = model_->hasCurrentLine();
    switch (keyCode) {
    case vbKeyDown:
    case vbKeyUp:
    case vbKeyPageDown:
    case vbKeyPageUp:
    case vbKeyHome:
    case vbKeyEnd:
        browseKey(keyCode);
        return;
    // Left moves up one line like the Up key, but Right has no such twin: it starts AutoAdd below.
    case vbKeyLeft: browseKey(vbKeyUp); return;
    // On the end-of-list row there is no line to edit, so Return starts a new one.
    case vbKeyReturn: line ? Edit() : Add(); return;
    case vbKeyDelete:
        if (line) Delete();
        return;
    case vbKeyF3: NextHit(); return;
    case vbKeySpace:
        if (line) View();
        return;
    case vbKeyA: Add(); return;
    case vbKeyE: Edit(); return;
    case vbKeyD: Delete(); return;
    case vbKeyF: Find(); return;
    case vbKeyC: Clone(); return;
    case vbKeyI: Filter(); return;
    case vbKeyV: View(); return;
    case vbKeyT:
        // The same condition under which showCommands shows the Upload button.
        if (bolETTEMP) Upload();
        return;
    case vbKeyS: SearchEQNO(); return;
    case vbKeyO: return;   // the usage search is not part of this program yet
    case vbKeyJ: Jump(); return;
    case vbKeyW: Crew(); return;
    case vbKeyX: Exit(); return;
    case vbKeyRight:
    case vbKeyMultiply:
    // Mode 1 asks for a tag alone.
    case vbKey8: AutoAddStart(1); return;
    case vbKeyDecimal:
    // Mode 2 asks for a tag and an ET value.
    case 190: AutoAddStart(2); return;
    case 187:
        model_->markLine();
        toFocusHolder();
        return;
    default:
        return;
    }
}

void frmRGTET01::browseKey(int keyCode)
{
    model_->moveCursor(keyCode);
    paint();
}

// Handles a click on a grid cell. The column is noted first, so that OpenEntry can put the focus
// on the box that was clicked.
void frmRGTET01::SelectRow(int column, int row)
{
    if (!bolLoaded || inEntry()) return;
    entryColumn_ = kET01Columns[column].field;
    // True opens the entry at once; otherwise the click has just changed the selection and the
    // grid is redrawn.
    if (model_->selectRow(row)) {
        model_->hasCurrentLine() ? Edit() : Add();
        return;
    }
    paint();
    toFocusHolder();
}

// Opens the cost code window for group A, B or C with the company and job of the current line.
void frmRGTET01::OpenCostCodeList(const QString& group)
{
    if (!bolLoaded || inEntry()) return;
    // The usage table has to stand on the line, since company and job are read from it below.
    if (!model_->toCurrentLine()) {
        paint();
        toFocusHolder();
        return;
    }
    rt::db::Recordset& u = tables_.usage;
    // Company and job are not among the members set on the window; they are stored as settings,
    // and this is done before it opens.
    cvlSaveRGTSetting(rsRGTSETTINGS, lngDBTAG, QStringLiteral("CONOPAIR"), qvNullCheck(u[QStringLiteral("CONO")]));
    cvlSaveRGTSetting(rsRGTSETTINGS, lngDBTAG, QStringLiteral("JOBNOPAIR"), qvNullCheck(u[QStringLiteral("JOBNO")]));
    auto* w = new frmCWLCCG01();
    w->strDATAPATH = strDATAPATH;
    w->strUSERPATH = strUSERPATH;
    w->strUSERNAME = strUSERNAME;
    w->strMODULEID = strMODULEID;
    w->strGroupID = group;
    w->lngDBTAG = lngDBTAG;
    w->lngMAINHeight = lngMAINHeight;
    w->lngMAINWidth = lngMAINWidth;
    w->showChild(false);
    // Centres the window if the main window's size is known: a width of 12000 and a window of 8000
    // give a left edge of 2000.
    if (lngMAINHeight > 0 && lngMAINWidth > 0)
        rt::ui::move(w, (lngMAINWidth - rt::ui::width(w)) / 2, (lngMAINHeight - rt::ui::height(w)) / 2);
}

// ---- the entry ----------------------------------------------------------------------------------

void frmRGTET01::Add()
{
    if (!bolLoaded || inEntry()) return;
    // Keeps lookups shut while the boxes are being filled. OpenEntry allows them again as its last
    // step.
    bolLookups = false;
    autoAddMode_ = 0;
    model_->add();
    OpenEntry();
}

void frmRGTET01::Edit()
{
    if (!bolLoaded || inEntry()) return;
    bolLookups = false;
    // The model refused to open the line, so the list is redrawn as it now is and browse mode goes
    // on.
    if (!model_->edit()) {
        paint();
        toFocusHolder();
        return;
    }
    OpenEntry();
}

// Lays the boxes over the line and moves the window into entry mode. The model must already have
// an entry open, since its row, texts and enabled fields are read here.
void frmRGTET01::OpenEntry()
{
    // From now on typed letters go to the boxes and are not taken as commands.
    setKeyPreview(false);
    showCommands(false);
    lblDownloaded->setCaption(model_->downloaded() ? QStringLiteral("Downloaded") : QString());
    lblDownloaded->setVisible(model_->downloaded());
    const int top = rowTop(model_->entryRow());
    for (int f = boxEQTAG; f <= boxFDATE; ++f) {
        setTop(box(f), top);
        box(f)->setEnabled(model_->boxEnabled(f));
        box(f)->setVisible(true);
    }
    setTop(lblDRCNAME, top);
    lblDRCNAME->setVisible(true);
    // With a filter on, an entry that would start at the equipment tag starts at the company.
    if (model_->filterState() != 0 && entryColumn_ == boxEQTAG) entryColumn_ = boxCONO;
    syncBoxes();
    syncErrors();
    paint();
    int focus = entryColumn_;
    // A downloaded line starts at cost code A. Otherwise the clicked column is used, or the tag if
    // that box is disabled or out of range.
    if (model_->downloaded()) focus = boxCOSTCODEA;
    else if (focus < boxEQTAG || focus > boxFDATE || !box(focus)->isEnabled()) focus = boxEQTAG;
    box(focus)->setFocus();
    qvSelectAll(box(focus));
    bolLookups = true;
}

// Takes the window back to browse mode after a save or a cancel. The model must have ended the
// entry before this, or paint would draw no highlight.
void frmRGTET01::CloseEntry()
{
    // Cleared before paint, which would otherwise go on showing "AutoAdd".
    autoAddMode_ = 0;
    showCommands(true);
    lblDownloaded->setVisible(false);
    // All boxes go back to their state from buildEntry, hidden, enabled and on row 0, as
    // AutoAddStart shows just one or two of them.
    for (int f = boxEQTAG; f <= boxFDATE; ++f) {
        box(f)->setVisible(false);
        box(f)->setEnabled(true);
        setTop(box(f), rowTop(0));
    }
    lblDRCNAME->setVisible(false);
    setTop(lblDRCNAME, rowTop(0));
    entryColumn_ = 1;
    setKeyPreview(true);
    qvClearAllErrors(bwErrorBox1, kNormalBox, *this);
    bwErrorBox1->setVisible(false);
    paint();
    toFocusHolder();
    // Last, as reads: the window is back in browse mode whatever they meet.
    tables_.equipment.setIndex(QStringLiteral("EQTAG"));
    tables_.colist.setIndex(QStringLiteral("CONO"));
    tables_.joblist.setIndex(QStringLiteral("JOBLIST"));
    tables_.catcodes.setIndex(QStringLiteral("CATTAG"));
    tables_.subcats.setIndex(QStringLiteral("SCTAG"));
    tables_.pelist.setIndex(QStringLiteral("PETAG"));
}

// Wraps the work that follows a stored line. When the model reports failure the line remains
// stored, and the list is just redrawn.
void frmRGTET01::HandBack(const std::function<void()>& rest)
{
    if (model_->handBack(rest)) return;
    paint();
    toFocusHolder();
}

// Runs on each change of a box's text. It passes the text to the model and, if the text is a
// search request, opens the lookup of that field.
void frmRGTET01::boxChanged(int field)
{
    // A text set by syncBoxes came from the model and needs no handling.
    if (settingText_ || !model_) return;
    model_->setBox(field, box(field)->text());
    if (!hasLookup(field) || !qvIsSearchRequest(box(field)->text(), bolLookups)) return;
    const int width = field == boxJOBNO ? intJOBNOSIZE : box(field)->maxLength();
    // The request is wiped to blanks before the lookup opens, so it can't stay behind as a value
    // if nothing is chosen. The second syncBoxes shows what the lookup left in the model.
    model_->setBox(field, QString(width, u' '));
    syncBoxes();
    model_->lookup(field);
    syncBoxes();
    paint();
    box(field)->setFocus();
}

// Checks a field when the focus leaves its box, then shows the texts and errors that result.
void frmRGTET01::leaveBox(int field)
{
    // Hiding a box in CloseEntry can also take the focus from it, and that must not start a check.
    if (!inEntry() || !box(field)->isVisible()) return;
    // AutoAdd checks just the tag here; its ET value goes to the model in AutoAddFinish.
    if (autoAddMode_ != 0 && field != boxEQTAG) return;
    model_->setBox(field, box(field)->text());
    // A pending search request is not a value, so it isn't checked.
    if (hasLookup(field) && qvIsSearchRequest(box(field)->text(), bolLookups)) return;
    // The crew text has been handed to the model above, but leaving the box doesn't check it.
    if (field == boxCREW) return;
    const int jump = model_->check(field);
    syncBoxes();
    syncErrors();
    paint();
    // A result other than 0 names the box the user must go back to.
    if (jump != 0 && box(jump)->isVisible()) FieldChecks::refocus(box(jump));
}

void frmRGTET01::Update()
{
    if (!inEntry()) return;
    if (autoAddMode_ != 0) {
        AutoAddFinish();
        return;
    }
    // All boxes are copied again, because a box that still has the focus hasn't been through
    // leaveBox.
    for (int f = boxEQTAG; f <= boxFDATE; ++f) model_->setBox(f, box(f)->text());
    int focus = 0;
    // A refused save keeps the entry open, with the errors shown and the focus on the field the
    // model names.
    if (!model_->update(&focus)) {
        // after another user's change, the line as stored now: a line downloaded meanwhile
        for (int f = boxEQTAG; f <= boxFDATE; ++f) box(f)->setEnabled(model_->boxEnabled(f));
        syncBoxes();
        syncErrors();
        paint();
        if (focus != 0) {
            // A field that can't take the focus is replaced by the tag box.
            if (focus < boxEQTAG || focus > boxFDATE || !box(focus)->isEnabled()) focus = boxEQTAG;
            box(focus)->setFocus();
        }
        return;
    }
    // The line is stored: what the hand-back meets is no failed save.
    HandBack([this] {
        CloseEntry();
        DrawWeekStrip();
    });
}

// Serves both meanings of the button: it closes the window in browse mode, and during an entry it
// drops the entry and stays.
void frmRGTET01::Exit()
{
    if (!inEntry()) {
        unload();
        return;
    }
    model_->cancelEntry();
    CloseEntry();
}

void frmRGTET01::DrawWeekStrip()
{
    model_->drawWeekStrip();
    paint();
    toFocusHolder();
}

// ---- commands of browse mode --------------------------------------------------------------------

void frmRGTET01::AutoAddStart(int mode)
{
    if (!model_->startAutoAdd(mode)) {
        toFocusHolder();
        return;
    }
    // Set after the model agreed. From here Update leads to AutoAddFinish and paint shows
    // "AutoAdd".
    autoAddMode_ = mode;
    setKeyPreview(false);
    showCommands(false);
    const int top = rowTop(model_->entryRow());
    for (int f : {int(boxEQTAG), int(boxET)}) {
        // Mode 1 leaves the ET box hidden; the remaining boxes are not shown in either mode.
        if (f == boxET && mode != 2) continue;
        setTop(box(f), top);
        box(f)->setEnabled(true);
        box(f)->setVisible(true);
    }
    syncBoxes();
    paint();
    box(boxEQTAG)->setFocus();
    bolLookups = true;
}

// Ends AutoAdd when Update is pressed. Both texts are handed over even in mode 1, where the hidden
// ET box still holds what syncBoxes put there.
void frmRGTET01::AutoAddFinish()
{
    model_->setBox(boxEQTAG, box(boxEQTAG)->text());
    model_->setBox(boxET, box(boxET)->text());
    autoAddMode_ = 0;
    // With a result to hand back, the close runs inside HandBack; without one, the entry is simply
    // closed.
    if (model_->finishAutoAdd())
        HandBack([this] { CloseEntry(); });
    else
        CloseEntry();
}

void frmRGTET01::Delete()
{
    model_->deleteLine();
    paint();
    toFocusHolder();
}

void frmRGTET01::Filter()
{
    // Temp mode has no filter. The buttons are set again because the search commands depend on the
    // filter state.
    if (!bolETTEMP && model_->nextFilter()) showCommands(true);
    paint();
    toFocusHolder();
}

// Steps 4 and 5 of Find and Search by Eq. #: one of the equipment's lines, chosen in its lookup.
static QString chooseEquipmentLine(rt::db::Recordset& equipment, const QString& userPath, const QString& dataPath,
                                   bool temp)
{
    // The equipment table must stand on the chosen item, as its name, number and tag are read from
    // the current row.
    return cvlRGTETLISTSearch(userPath, dataPath, qvNullCheck(equipment[QStringLiteral("RNAME")]).toString(),
                              qvNullCheck(equipment[QStringLiteral("EQNO")]).toString(),
                              qvNullCheck(equipment[QStringLiteral("EQTAG")]).toLong(), temp);
}

// Asks for a tag, seeks the equipment and lets the user choose one of its usage lines.
void frmRGTET01::Find()
{
    frmRGTEQU04 dialog;
    dialog.showModal();
    const QString findText = dialog.strFindText.toUpper().trimmed();
    if (qvIsBlank(findText)) return toFocusHolder();
    rt::db::Recordset& e = tables_.equipment;
    const auto tag = usageItemNumber(findText);
    e.setIndex(QStringLiteral("EQTAG"));
    // A text that gives no number skips the seek and ends in the same message as an unknown tag.
    // The order of the test below matters: without a seek, noMatch would say nothing about this
    // text.
    if (tag) e.seek(QStringLiteral("="), {Value::longValue(*tag)});
    if (!tag || e.noMatch()) {
        MsgBox(QStringLiteral("Cannot Find Tag Number: ") + findText, vbExclamation, QStringLiteral("Cannot Find Item"));
        return toFocusHolder();
    }
    showChosenLine(chooseEquipmentLine(e, strUSERPATH, strDATAPATH, bolETTEMP));
}

void frmRGTET01::SearchEQNO()
{
    rt::db::Recordset& e = tables_.equipment;
    const QString chosen = cvlRGTEQNOSearch(strDATAPATH);
    // A blank answer means nothing was chosen, and it is ruled out before the table is moved.
    const bool found = !qvIsBlank(chosen) && qvGoToBookmark(e, chosen);
    const QString line = found ? chooseEquipmentLine(e, strUSERPATH, strDATAPATH, bolETTEMP) : kBlank;
    // Set again whatever the outcome, because Find and the entry look up equipment by tag.
    e.setIndex(QStringLiteral("EQTAG"));
    showChosenLine(line);
}

// A line chosen by a command, shown on row 0 (the filter turned off when it lies outside it).
void frmRGTET01::showChosenLine(const QString& bookmark)
{
    // A blank bookmark means the choice was cancelled: the list stays as it is and just the focus
    // goes back.
    if (!qvIsBlank(bookmark)) {
        model_->goToLine(bookmark, true);
        // Needed as the filter may have been turned off, which brings the search commands back.
        showCommands(true);
        paint();
    }
    toFocusHolder();
}

void frmRGTET01::Jump() { showChosenLine(jumpToUsageItem(tables_.usage)); }

void frmRGTET01::SearchCostCodes()
{
    if (!bolLoaded || inEntry()) return;
    // The search empties its buffer by re-creating the table: this window lets go of it first.
    rsRGTEARCHBUF.close();
    QString chosen;
    {
        // Lives in a block of its own, so that the window and what it holds are gone before the
        // buffer is opened again below.
        frmRGTET04 w;
        w.strDATAPATH = strDATAPATH;
        w.strUSERPATH = strUSERPATH;
        w.strUSERNAME = strUSERNAME;
        w.strMODULEID = strMODULEID;
        w.strSelBookmark = QStringLiteral(" ");
        w.bolETTEMP = bolETTEMP;
        w.lngDBTAG = lngDBTAG;
        if (lngMAINHeight > 0 && lngMAINWidth > 0)
            rt::ui::move(&w, (lngMAINWidth - rt::ui::width(&w)) / 2, (lngMAINHeight - rt::ui::height(&w)) / 2);
        w.showModal();
        chosen = w.strSelBookmark;
    }
    rsRGTEARCHBUF = dbUSER.openRecordset(QStringLiteral("RGTEARCHBUF"));
    // The old position belongs to the previous set of hits, so NextHit starts again from the
    // first.
    searchPosition_ = QStringLiteral(" ");
    showChosenLine(chosen);
}

// Steps to the next hit of the last cost code search and shows its line. After the last hit it
// starts over: with three hits the order is 1, 2, 3, 1.
void frmRGTET01::NextHit()
{
    rt::db::Recordset& hits = rsRGTEARCHBUF;
    if (!hits.isOpen()) return;
    hits.setIndex(QString());
    if (hits.eof() && hits.bof()) return;
    // Without a usable position, as after a new search, the first hit is taken.
    if (qvIsBlank(searchPosition_) || !qvGoToBookmark(hits, searchPosition_)) {
        hits.moveFirst();
    } else {
        hits.moveNext();
        if (hits.eof()) hits.moveFirst();
    }
    if (hits.eof()) return;
    searchPosition_ = hits.bookmark();
    const std::int32_t tag = qvNullCheck(hits[QStringLiteral("ETTAG")]).toLong();
    rt::db::Recordset& u = tables_.usage;
    // The list depends on the usage table's index, so it is remembered for the seek by ETTAG and
    // put back afterwards. The bookmark is taken before that, while the table stands on the line
    // found.
    const QString index = u.index();
    u.setIndex(QStringLiteral("ETTAG"));
    u.seek(QStringLiteral("="), {Value::longValue(tag)});
    const QString found = u.noMatch() ? QString() : u.bookmark();
    u.setIndex(index);
    if (found.isEmpty()) {
        MsgBox(QStringLiteral("Cannot Find T/C Item Number: ") + QString::number(tag), vbCritical,
               QStringLiteral("Cannot Find Item Number"));
        return toFocusHolder();
    }
    model_->goToLine(found, false);
    showCommands(true);
    paint();
    toFocusHolder();
}

void frmRGTET01::View()
{
    model_->view();
    paint();
    toFocusHolder();
}

// On the end-of-list row there is no line to act on: the user is told so.
bool frmRGTET01::lineSelected()
{
    if (model_->hasCurrentLine()) return true;
    MsgBox(QStringLiteral("No Line Selected."), vbInformation, QStringLiteral("No Line Selected"));
    toFocusHolder();
    return false;
}

// Copies the current line through a dialog. Each way out that finds a problem leaves the list
// where it was.
void frmRGTET01::Clone()
{
    if (!lineSelected()) return;
    if (!model_->toCurrentLine()) {
        paint();
        return toFocusHolder();
    }
    rt::db::Recordset& u = tables_.usage;
    // The week strip is pointed at this line's equipment and period before the check, so it
    // matches the line even if the clone is refused.
    model_->setWeekStripLine(qvNullCheck(u[QStringLiteral("EQTAG")]).toLong(),
                             qvNullCheck(u[QStringLiteral("PETAG")]).toInteger());
    // A line without a period ending can't be cloned.
    if (qvNullCheck(u[QStringLiteral("PETAG")]).toInteger() == 0) {
        MsgBox(QStringLiteral("Cannot Clone. Invalid Period Ending."), vbCritical, QStringLiteral("Invalid Date"));
        return toFocusHolder();
    }
    if (cloneUsageLine(strDATAPATH, strUSERPATH, model_->currentBookmark(), bolETTEMP)) {
        // After a clone the list goes to its last line and the strip is computed again, since the
        // equipment's hours may have changed.
        model_->goToLastLine();
        showCommands(true);
        model_->drawWeekStrip();
    }
    paint();
    toFocusHolder();
}

// Shows the crew's total for the date and period of the current line; it reads the line and
// changes nothing in the list.
void frmRGTET01::Crew()
{
    if (!lineSelected()) return;
    if (!model_->toCurrentLine()) {
        paint();
        return toFocusHolder();
    }
    rt::db::Recordset& u = tables_.usage;
    showCrewTotal(strDATAPATH, strUSERPATH, bolETTEMP, qvNullCheck(u[QStringLiteral("FDATE")]).toString(),
                  qvNullCheck(u[QStringLiteral("CREW")]).toInteger(),
                  qvNullCheck(u[QStringLiteral("PETAG")]).toInteger());
    toFocusHolder();
}

void frmRGTET01::Mode()
{
    if (inEntry()) return;
    // Flipped before the table is opened, as usageDatabase reads it. The setting is saved after
    // that, so a table that fails to open doesn't become the stored choice.
    bolETTEMP = !bolETTEMP;
    openUsageTable();
    cvlSaveRGTSetting(rsRGTSETTINGS, lngDBTAG, QStringLiteral("ETTEMP"), Value(bolETTEMP));
    resetList();
}

// Moves the user's temp lines to the site table and then leaves temp mode.
void frmRGTET01::Upload()
{
    if (!bolETTEMP || inEntry()) return;
    const UploadOutcome outcome = uploadTempUsage(strDATAPATH, strUSERPATH, [this](const QString& progress) {
        lblMODE->setCaption(progress);
        // Drawn at once, because the upload keeps the program busy and an ordinary update would
        // wait until it is over.
        lblMODE->repaint();
    });
    // Nothing was moved, so temp mode and its table stay as they are.
    if (outcome.kind == UploadOutcome::NotStarted) return toFocusHolder();
    // Finished or stopped: the window is back on the site usage table.
    bolETTEMP = false;
    openUsageTable();
    cvlSaveRGTSetting(rsRGTSETTINGS, lngDBTAG, QStringLiteral("ETTEMP"), Value(false));
    resetList();
}

// The file of the mode's usage lines. The user's own lines of temp mode are opened in the site's
// workspace too, so that one transaction stores a line with the equipment and defaults rows it
// changes.
rt::db::Database frmRGTET01::usageDatabase()
{
    return bolETTEMP ? wksCVLRGT.openDatabase(strUSERPATH + QStringLiteral("\\CVLUSER.mdb")) : dbCVLRGT;
}

// The usage table of the mode, in place of the one open.
void frmRGTET01::openUsageTable()
{
    // The old table is closed before its database handle is replaced.
    tables_.usage.close();
    dbUsage = usageDatabase();
    tables_.usage = dbUsage.openRecordset(QStringLiteral("ETLIST"));
    // A newly opened table has no index chosen yet, and the list is read in ETTAG order.
    tables_.usage.setIndex(QStringLiteral("ETTAG"));
}

// After the table changed: the mode shown, no filter, no mark, the list from its last line.
void frmRGTET01::resetList()
{
    // Upload uses this label for its progress, so the usual text is put back.
    lblMODE->setCaption(QStringLiteral("Temp Mode"));
    lblMODE->setVisible(bolETTEMP);
    model_->tableSwitched();
    showCommands(true);
    paint();
    toFocusHolder();
}
