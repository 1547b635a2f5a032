/*
 * Shows and edits the cost codes of one group for the chosen company and job, on top of the paging
 * and editing of ListWindow. Form_Load opens the databases, reads the layout option, fits the
 * columns to it, and then loads the job's group definition before the list, because that
 * definition decides whether there are rows to show and how codes are formatted. A new pair from
 * the selector goes through PairChosen, which reloads the definition and the list in the same
 * order. Column numbers tie it together: one index reaches a column's header, cells, box and
 * database field. Edits pass through mayBegin, showRow, checkFields and writeRow, and the
 * duplicate check runs once at the box and again inside the save.
 */
#include "costs/frmCWLCCG01.h"

#include "costs/cclookups.h"
#include "costs/frmCWLCCG02.h"
#include "costs/frmCWLCCG03.h"
#include "kinds/looks.h"

#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "core/qvkeys.h"
#include "core/sharedtext.h"
#include "jobsite/sitesettings.h"
#include "platform/db/error.h"
#include "platform/ui/errorbox.h"
#include "platform/ui/geometry.h"
#include "platform/ui/keys.h"
#include "platform/ui/seams.h"
#include "search/selectors.h"
#include "platform/db/characters.h"

#include <algorithm>
#include <cmath>

using namespace rt::ui;
using namespace rt::kinds;
using rt::db::Error;
using rt::db::Recordset;
using rt::db::Value;

namespace {

// These are twips. A header is 255 high, so it ends at 1335 and overlaps the first row at 1320 by
// 15, which makes the two share a border line.
constexpr int kHeaderTop = 1080;
constexpr int kCCG01RowTop = 1320;
// The edit boxes are created at this height, below the rows.
constexpr int kHomeTop = 5100;
constexpr int kCCG01ButtonTop = 5265;
// The navigation strip is built at this place, and applyLayout measures its shift from the same
// constant, so both uses must stay in step.
constexpr int kStripLeft = 19785;

// One entry describes a column from header to edit box. The entries of kDesign must stand in the
// order of the Col enum, since the constructor reads them by that index and the rest of the class
// reaches the controls by the enum names.
struct ColumnDesign {
    const char* header;
    const char* cells;
    const char* box;
    const char* caption;
    int left;
    int width;
    // This is only the starting limit. The job's code size replaces it for the code box, and
    // applyLayout changes it for the staff and craft boxes.
    int maxLength;
};

// Design places in twips; the layout option moves them at load.
const ColumnDesign kDesign[] = {
    {"lblHCostcode", "lblCOSTCODE", "txtCOSTCODE", " Cost Code A", 405, 1530, 15},
    {"lblHDesc", "lblDESC", "txtDESC", " Description", 1920, 4830, 50},
    {"lblHNONREIM", "lblNONREIM", "txtNONREIM", "N/R", 6735, 435, 1},
    {"lblHSTAFFULC", "lblSTAFFULC", "txtSTAFFULC", " Staff U/C", 7155, 2220, 20},
    {"lblHCRAFTULC", "lblCRAFTULC", "txtCRAFTULC", " Craft U/C", 9360, 2220, 20},
    {"lblHCUSTCODE1", "lblCUSTCODE1", "txtCUSTCODE1", " Invoicing Code", 11565, 2220, 40},
    {"lblHAPCODE", "lblAPCODE", "txtAPCODE", " Approver ID", 13770, 1230, 12},
    {"lblHPOLIREF", "lblPOLIREF", "txtPOLIREF", "PO L/I Ref.", 14985, 990, 4},
    {"lblHREVIEWER", "lblREVIEWER", "txtREVIEWER", " Reviewer", 15960, 1230, 10},
    {"lblHPLANTCODE", "lblPLANTCODE", "txtPLANTCODE", " Plant", 17175, 975, 6},
    {"lblHLOCATION", "lblLOCATION", "txtLOCATION", " Location", 18135, 1635, 16},
};

}   // namespace

// Builds the controls and wires their events. The group and the module id are set by the opener
// after construction, so whatever depends on them waits for Form_Load or is asked for inside a
// handler when it runs.
frmCWLCCG01::frmCWLCCG01() : ListWindow(QStringLiteral("frmCWLCCG01"))
{
    setCaption(QStringLiteral("Group x Cost Codes"));
    setClientSize(20295, 5895);
    setBackColor(this, kGrey);

    bwCoJobNumber1 = add<bwCoJobNumber>(QStringLiteral("bwCoJobNumber1"), {210, 75, 7830, 915});
    bwCoJobNumber1->setToolTip(QStringLiteral("Click Here to Change the Company/Job Number Pair"));
    lblRowStart = addArray<Label>(QStringLiteral("lblRowStart"), kRows, rowPlaces(210, 210, kCCG01RowTop));
    cells(lblRowStart, kHeading);
    for (Label* l : lblRowStart) l->setTextAlign(vbCenter);
    for (int c = 0; c < kCols; ++c) {
        const ColumnDesign& d = kDesign[c];
        header_[c] = addLabel(QString::fromLatin1(d.header), {d.left, kHeaderTop, d.width, 255},
                              QString::fromLatin1(d.caption));
        headings({header_[c]});
        cells_[c] = addArray<Label>(QString::fromLatin1(d.cells), kRows, rowPlaces(d.left, d.width, kCCG01RowTop));
        cells(cells_[c]);
        box_[c] = addTextBox(QString::fromLatin1(d.box), {d.left, kHomeTop, d.width, 285}, d.maxLength);
        setBackColor(box_[c], kEditColour);
    }
    for (int c : {int(kNonReim), int(kPoRef)}) {
        header_[c]->setTextAlign(vbCenter);
        for (Label* l : cells_[c]) l->setTextAlign(vbCenter);
        box_[c]->setTextAlign(vbCenter);
    }
    header_[kNonReim]->setToolTip(QStringLiteral("NonReimbursable (Yes/No)"));
    header_[kStaff]->setToolTip(QStringLiteral("Staff Upload Code"));
    header_[kCraft]->setToolTip(QStringLiteral("Craft Upload Code"));
    bwErrorBox1 = addErrorBox(QStringLiteral("bwErrorBox1"), {405, 5220, 5535, 600});
    addNavigationStrip(kStripLeft, {1080, 1365, 1650, 1935, 3330, 3615, 3900});

    auto button = [this](const char* name, int left, const char* caption) {
        return addButton(QString::fromLatin1(name), {left, kCCG01ButtonTop, 735, 375}, QString::fromLatin1(caption));
    };
    cmdAdd = button("cmdAdd", 225, "&Add");
    cmdEdit = button("cmdEdit", 1065, "&Edit");
    cmdDelete = button("cmdDelete", 1905, "&Delete");
    cmdPrint = button("cmdPrint", 2745, "&Print");
    cmdFind = button("cmdFind", 3585, "&Find");
    cmdSearch = button("cmdSearch", 4425, "&Search");
    cmdUpdate = button("cmdUpdate", 18435, "&Update");
    cmdExit = button("cmdExit", 19275, "E&xit");

    // The field names are left empty here because they depend on the group letter and the module;
    // Form_Load supplies them through setColumnField.
    for (int c = 0; c < kCols; ++c) addColumn(cells_[c], QString(), box_[c]);
    setRowStart(lblRowStart);
    // The pointer marks a code; on the end row and on an empty list the end marker stays under the bar.
    setEndMarkKept(true);
    setCommands(cmdAdd, cmdEdit, cmdDelete, cmdPrint, cmdUpdate, cmdExit, {cmdFind, cmdSearch});
    setErrorBox(bwErrorBox1, kEditColour);
    setRowColours(RGB(255, 255, 0), kWhite);
    setReloadOnActivate(true);
    setNoRecordBox(true);
    setRangeSelector(
        bwCoJobNumber1, [this](bool on) { bwCoJobNumber1->setActive(on); }, [this] { PairChosen(); });

    // The check is skipped for a box that is hidden when it loses the focus, so no error is raised
    // for a box that is not on show.
    onLostFocus(box_[kCode], [this] {
        if (box_[kCode]->isVisible()) CheckCOSTCODE();
    });
    onLostFocus(box_[kDesc], [this] {
        if (box_[kDesc]->isVisible()) CheckDESC();
    });
    // The capital matters for N/R: writeRow stores yes for exactly "Y", so a lower-case "y" left
    // as typed would be stored as no.
    for (int c : {int(kNonReim), int(kCraft)})
        onLostFocus(box_[c], [this, c] { box_[c]->setText(box_[c]->text().toUpper()); });
    // The text a cancelled G/L pick puts back: the box's as the cursor last entered or left it.
    auto saveStaff = [this] {
        // A search request is never saved. SearchGLCODE puts this text back with setText, which
        // fires textChanged again, so a saved "?" would reopen the search.
        if (!qvIsSearchRequest(box_[kStaff]->text(), true)) strSavedStaff = box_[kStaff]->text();
    };
    // The lambda saveStaff is captured by value because it is local to the constructor, while the
    // handlers run long after the constructor has returned.
    onGotFocus(box_[kStaff], [this, saveStaff] {
        saveStaff();
        qvSelectAll(box_[kStaff]);
    });
    // Materials: "?" or "/" typed first opens the company's G/L codes (not while the window fills the box).
    connect(box_[kStaff], &QLineEdit::textChanged, this, [this] {
        if (materials() && listLoaded() && box_[kStaff]->isVisible() && qvIsSearchRequest(box_[kStaff]->text(), true))
            SearchGLCODE();
    });
    onLostFocus(box_[kStaff], [this, saveStaff] {
        saveStaff();
        if (!materials())
            box_[kStaff]->setText(box_[kStaff]->text().toUpper());
        else if (box_[kStaff]->isVisible())
            CheckGLCODE();
    });
    // The invoicing and approver codes open as blanks of their length, to be typed over.
    for (int c : {int(kCust), int(kApprover)})
        onGotFocus(box_[c], [this, c] {
            if (box_[c]->text().isEmpty()) box_[c]->setText(QString(box_[c]->maxLength(), u' '));
        });
    // An invoicing code can have 40 characters but its column is narrow, so in the long layout the
    // box widens over its neighbours while it has the focus. In the short layout it keeps the 2040
    // that applyLayout gave it.
    onGotFocus(box_[kCust], [this] {
        if (!bolShortLayout) rt::ui::setWidth(box_[kCust], 6585);
    });
    onLostFocus(box_[kCust], [this] {
        if (!bolShortLayout) rt::ui::setWidth(box_[kCust], 2220);
    });
    // Find and Search move the list to another row, so the buttons do nothing while an entry is
    // being added or edited.
    connect(cmdFind, &QPushButton::clicked, this, [this] {
        if (editMode() == RecordMode::View) cmdFind_Click();
    });
    connect(cmdSearch, &QPushButton::clicked, this, [this] {
        if (editMode() == RecordMode::View) cmdSearch_Click();
    });
}

// Maps a column to its database field. For group B the code is COSTCODEB and the invoicing code
// CUSTCODEB1, while most other names carry no group letter. In materials the staff and craft
// columns read and write GLCODE and MCODE, so reading, showing and saving must all take the name
// from here.
QString frmCWLCCG01::field(int column) const
{
    const QString g = strGroupID;
    switch (column) {
    case kCode: return QStringLiteral("COSTCODE") + g;
    case kDesc: return QStringLiteral("DESC") + g;
    case kNonReim: return QStringLiteral("NONREIM");
    case kStaff: return materials() ? QStringLiteral("GLCODE") : QStringLiteral("STAFFULC");
    case kCraft: return materials() ? QStringLiteral("MCODE") : QStringLiteral("CRAFTULC");
    case kCust: return QStringLiteral("CUSTCODE") + g + QStringLiteral("1");
    case kApprover: return QStringLiteral("APCODE");
    case kPoRef: return QStringLiteral("POLIREF");
    case kReviewer: return QStringLiteral("REVIEWER");
    case kPlant: return QStringLiteral("PLANTCODE");
    default: return QStringLiteral("Location");
    }
}

// ---- load and unload -------------------------------------------------------------------------------

void frmCWLCCG01::Form_Load()
{
    setCaption(QStringLiteral("Group ") + strGroupID + QStringLiteral(" Cost Code List"));
    strTable = QStringLiteral("CC") + strGroupID + QStringLiteral("LIST");
    try {
        wksMAIN = rt::db::Workspace::create(QStringLiteral("wksMAIN"));
        dbMAIN = wksMAIN.openDatabase(strDATAPATH + QStringLiteral("\\MAIN.mdb"));
        rsCOLIST = dbMAIN.openRecordset(QStringLiteral("COLIST"));
        rsJOBLIST = dbMAIN.openRecordset(QStringLiteral("JOBLIST"));
        wksUSER = rt::db::Workspace::create(QStringLiteral("wksUSER"));
        dbUSER = wksUSER.openDatabase(strUSERPATH + QStringLiteral("\\CVLUSER.mdb"));
        settings_.open(dbUSER, strMODULEID);
        // Form_Unload closes the databases only when this is set, so a load that failed earlier
        // does not lead to closing databases that were never opened.
        bolLoaded = true;
        if (materials()) {
            wksBNW = rt::db::Workspace::create(QStringLiteral("wksBNW"));
            dbBNW = wksBNW.openDatabase(strDATAPATH + QStringLiteral("\\CVLBNW.mdb"));
            rsGLCODES = dbBNW.openRecordset(QStringLiteral("GLCODES"));
        }
        // Without remembering, the company stays 0 and the list asks for a pair instead of showing
        // rows.
        if (settings_.remembers()) {
            intCONO = settings_.get(lngDBTAG, QStringLiteral("CONOPAIR")).toInteger();
            strJOBNO = cvlSiteJobNumber(strDATAPATH, settings_.get(lngDBTAG, QStringLiteral("JOBNOPAIR")).toString());
        }
        {
            rt::db::Workspace wks = rt::db::Workspace::create(QStringLiteral("wksCVLSYS"));
            rt::db::Database sys = wks.openDatabase(strDATAPATH + QStringLiteral("\\CVLSYS.mdb"));
            Recordset rs = sys.openRecordset(QStringLiteral("SYSSETTINGS"));
            // A 0/1 setting: any value but 0 is on.
            bolShortLayout = !rs.eof() && qvNullCheck(rs[QStringLiteral("CWLCOSTCODEOPT1")]).toLong() != 0;
        }
        // The remembered pair counts as already handled, so PairChosen neither saves nor reloads
        // it when the selector reports the same pair.
        intPrevCONO = intCONO;
        strPrevJOBNO = strJOBNO;
        bwCoJobNumber1->setDataPath(strDATAPATH);
        bwCoJobNumber1->setSelectedCONO(intCONO);
        bwCoJobNumber1->setSelectedJOBNO(strJOBNO);
        applyLayout();
        // The group's and the module's fields, known now: the entry declares those it shows.
        for (int c = 0; c < kCols; ++c) setColumnField(c + 1, shown(c) ? field(c) : QString());
        LoadJobPair();
        LoadListWindow(dbMAIN, strTable, strTable);
    } catch (const Error& e) {
        qvShowLoadError(*this, cmdExit, name(), QString::number(e.number), e.description);
    }
}

// Moves the controls from their design places, and so must run once per window: most steps
// subtract from the current place, and a second run would shift them again. The materials settings
// come last because they override the lengths set for the long layout.
void frmCWLCCG01::applyLayout()
{
    if (bolShortLayout) {
        // The four optional columns go; the invoicing column narrows and Approver ID follows it.
        int spare = -2040;
        for (int c : {int(kCust), int(kPoRef), int(kReviewer), int(kPlant), int(kLocation)})
            spare += rt::ui::width(header_[c]);
        rt::ui::setWidth(header_[kCust], 2040);
        rt::ui::setWidth(box_[kCust], 2040);
        for (Label* l : cells_[kCust]) rt::ui::setWidth(l, 2040);
        // Approver ID starts 10 before the invoicing column ends, so that the borders overlap:
        // 11565 + 2030 = 13595, where the column ends at 13605.
        const int approverLeft = rt::ui::left(header_[kCust]) + 2030;
        rt::ui::setLeft(header_[kApprover], approverLeft);
        rt::ui::setLeft(box_[kApprover], approverLeft);
        for (Label* l : cells_[kApprover]) rt::ui::setLeft(l, approverLeft);
        for (int c = kPoRef; c < kCols; ++c) {
            header_[c]->setVisible(false);
            for (Label* l : cells_[c]) l->setVisible(false);
            // Never typed into: the edit line passes them by and Update leaves their fields alone.
            box_[c]->setEnabled(false);
            rt::ui::setWidth(box_[c], 0);
        }
        rt::ui::setLeft(cmdUpdate, rt::ui::left(cmdUpdate) - spare);
        rt::ui::setLeft(cmdExit, rt::ui::left(cmdExit) - spare);
    } else {
        for (int c : {int(kStaff), int(kCraft)}) {
            rt::ui::setWidth(header_[c], 1100);
            rt::ui::setWidth(box_[c], 1100);
            for (Label* l : cells_[c]) rt::ui::setWidth(l, 1100);
            box_[c]->setMaxLength(8);
        }
        // Header, box and cells of a column move together, or the edit box would open beside the
        // cell it edits.
        auto shift = [this](int c, int by) {
            rt::ui::setLeft(header_[c], rt::ui::left(header_[c]) - by);
            rt::ui::setLeft(box_[c], rt::ui::left(box_[c]) - by);
            for (Label* l : cells_[c]) rt::ui::setLeft(l, rt::ui::left(l) - by);
        };
        // With staff narrowed to 1100 it ends at 7155 + 1100 = 8255, and craft moves to 9360 -
        // 1120 = 8240. Craft then ends at 9340 and the invoicing column moves to 11565 - 2250 =
        // 9315, so the columns still overlap slightly.
        shift(kCraft, 1120);
        for (int c = kCust; c < kCols; ++c) shift(c, 2250);
        rt::ui::setLeft(cmdUpdate, rt::ui::left(cmdUpdate) - 2550);
        rt::ui::setLeft(cmdExit, rt::ui::left(cmdExit) - 2550);
    }
    // In either layout the navigation column and its focus holder stand 10 right of the last
    // shown column, and the window ends as far right of them as designed.
    int right = 0;
    for (int c = 0; c < kCols; ++c)
        if (shown(c)) right = std::max(right, rt::ui::left(header_[c]) + rt::ui::width(header_[c]));
    const int by = right + 10 - kStripLeft;
    for (QWidget* w : findChildren<QWidget*>())
        if (w->objectName().startsWith(QLatin1String("cmdQVB")) || w == holder())
            rt::ui::setLeft(w, rt::ui::left(w) + by);
    setClientSize(20295 + by, 5895);
    if (materials()) {
        header_[kStaff]->setCaption(QStringLiteral(" G/L Code"));
        header_[kCraft]->setCaption(QStringLiteral("Mat Code"));
        box_[kStaff]->setToolTip(QStringLiteral("Enter '?' or '/' for G/L Code Search Window"));
        // This replaces the 8 set for the long layout, so G/L codes can have 10 characters in
        // either layout.
        box_[kStaff]->setMaxLength(10);
        box_[kCraft]->setMaxLength(1);
        box_[kCraft]->setTextAlign(vbCenter);
        header_[kCraft]->setTextAlign(vbCenter);
        for (Label* l : cells_[kCraft]) l->setTextAlign(vbCenter);
    }
}

// Recordsets and settings are let go before the databases they came from are closed, and each
// database before its workspace.
void frmCWLCCG01::Form_Unload(int& cancel)
{
    (void)cancel;
    closeList();
    rsCOLIST = rsJOBLIST = Recordset();
    settings_.close();
    if (bolLoaded) {
        dbMAIN.close();
        wksMAIN.close();
        dbUSER.close();
        wksUSER.close();
        rsGLCODES = Recordset();
        if (materials()) {
            dbBNW.close();
            wksBNW.close();
        }
    }
}

// ---- the pair --------------------------------------------------------------------------------------

void frmCWLCCG01::LoadJobPair()
{
    strCONAME = strJOBNAME = kBlank;
    bolNotDefined = false;
    if (intCONO == 0) return;
    strCCNAME = QStringLiteral("Cost Code A");
    intCCSIZE = 15;
    // qvSeek returns the bookmark of the row found, or an empty string, and leaves the recordset
    // on that row; the fields read next depend on this.
    const QString co = qvSeek(rsCOLIST, QStringLiteral("CONO"),
                              {{Value::integer(intCONO), rsCOLIST[QStringLiteral("CONO")]}});
    if (co.isEmpty()) {
        // A remembered company that has gone has no group definition to format codes by.
        bolNotDefined = true;
    } else {
        strCONAME = qvNullCheck(rsCOLIST[QStringLiteral("CONAME")]).toString();
        const QString job = qvSeek(rsJOBLIST, QStringLiteral("JOBLIST"),
                                   {{Value::integer(intCONO), rsJOBLIST[QStringLiteral("CONO")]},
                                    {Value(strJOBNO), rsJOBLIST[QStringLiteral("JOBNO")]}});
        if (job.isEmpty()) {
            setCaption(QStringLiteral("Group ") + strGroupID + QStringLiteral(" Cost Codes"));
            bolNotDefined = true;
        } else {
            strJOBNAME = qvNullCheck(rsJOBLIST[QStringLiteral("JOBNAME")]).toString();
            const QString name = qvNullCheck(rsJOBLIST[QStringLiteral("CCNAME") + strGroupID]).toString();
            if (qvIsBlank(name)) {
                bolNotDefined = true;
            } else {
                strCCNAME = name;
                setCaption(QStringLiteral("Cost Code Group: ") + strCCNAME);
                intCCSIZE = qvNullCheck(rsJOBLIST[QStringLiteral("CCSIZE") + strGroupID]).toInteger();
                strCCTYPE = qvNullCheck(rsJOBLIST[QStringLiteral("CCTYPE") + strGroupID]).toString();
                // A size of 0 or less would leave no room to type, so the box falls back to 15
                // characters.
                box_[kCode]->setMaxLength(intCCSIZE > 0 ? intCCSIZE : 15);
                header_[kCode]->setCaption(kBlank + strCCNAME);
                const QString invoicing =
                    qvNullCheck(rsJOBLIST[QStringLiteral("CLCNAME") + strGroupID + QStringLiteral("1")]).toString();
                if (qvIsNotBlank(invoicing)) header_[kCust]->setCaption(kBlank + invoicing.trimmed());
            }
        }
    }
    if (bolNotDefined) ShowGroupNotDefined();
}

void frmCWLCCG01::ShowGroupNotDefined()
{
    MsgBox(QStringLiteral("Group ") + strGroupID + QStringLiteral(" Cost Codes Are Not Properly Defined ") +
               QStringLiteral("for Job Number: ") + strJOBNO,
           vbCritical, QStringLiteral("Updates Not Allowed."));
}

// Returns true when the group is undefined, after telling the user and giving the focus back to
// the list. Callers then just stop, without a message of their own.
bool frmCWLCCG01::groupRefused()
{
    if (!bolNotDefined) return false;
    ShowGroupNotDefined();
    focusHolder();
    return true;
}

// Runs when the selector reports a pair. An invalid choice leaves the old pair in place, so the
// comparison below finds no change and nothing is saved or reloaded.
void frmCWLCCG01::PairChosen()
{
    if (bwCoJobNumber1->CoJobValid()) {
        intCONO = bwCoJobNumber1->SelectedCONO();
        strJOBNO = bwCoJobNumber1->SelectedJOBNO();
    }
    if (intCONO == intPrevCONO && strJOBNO == strPrevJOBNO) return;
    settings_.save(lngDBTAG, QStringLiteral("CONOPAIR"), Value::integer(intCONO));
    settings_.save(lngDBTAG, QStringLiteral("JOBNOPAIR"), Value(strJOBNO));
    intPrevCONO = intCONO;
    strPrevJOBNO = strJOBNO;
    try {
        LoadJobPair();
        // The old bookmark marks a row of the previous pair, so it is blanked before the new list
        // is loaded.
        setCurrentBookmark(kBlank);
        setCurrentRow(0);
        LoadList();
    } catch (const Error& e) {
        qvShowError(name() + QStringLiteral(": PairChosen()"), QString::number(e.number), e.description);
    }
}

// Company and job are the leading keys of the table's index. duplicateCode and cmdFind_Click
// append the cost code as the third key, so this order must not change.
KeyList frmCWLCCG01::ListRange(Recordset& rs)
{
    return {{Value::integer(intCONO), rs[QStringLiteral("CONO")]}, {Value(strJOBNO), rs[QStringLiteral("JOBNO")]}};
}

bool frmCWLCCG01::RangeChosen()
{
    return intCONO != 0 && !bolNotDefined;
}

QString frmCWLCCG01::RangePrompt() const
{
    // A job without the group shows an empty page.
    return intCONO == 0 ? QStringLiteral("Select Company/Job Number Pair First.") : kBlank;
}

// ---- the page --------------------------------------------------------------------------------------

QString frmCWLCCG01::CellText(int column, Recordset& rs)
{
    const int c = column - 1;
    if (!shown(c)) return QString();
    const Value v = qvNullCheck(rs[field(c)]);
    switch (c) {
    case kNonReim: return v.toBool() ? QStringLiteral("Y") : kBlank;
    case kCraft: return materials() ? v.toString() : kBlank + v.toString();
    case kCust: return kBlank + rt::db::leftCharacters(v.toString(), 20);
    default: return kBlank + v.toString();
    }
}

bool frmCWLCCG01::ListKey(int keyCode, int shift)
{
    (void)shift;
    if (keyCode == vbKeyS) {
        cmdSearch_Click();
        return true;
    }
    // The Delete key always asks, as D does; the list's own table covers the rest.
    if (keyCode == vbKeyDelete) {
        ListDelete();
        return true;
    }
    return false;
}

// ---- commands --------------------------------------------------------------------------------------

bool frmCWLCCG01::mayBegin(RecordMode action)
{
    if (!cvlCheckCoJobPair(*bwCoJobNumber1)) return false;
    if (action != RecordMode::Add && qvIsBlank(currentBookmark())) {
        MsgBox(QStringLiteral("Highlighted Browse Bar Must be on a Current Record to Continue."), vbInformation,
               QStringLiteral("No Active Record."));
        return false;
    }
    return !groupRefused();
}

void frmCWLCCG01::showRow(Recordset& rs)
{
    for (int c = 0; c < kCols; ++c) {
        if (!shown(c)) continue;
        const Value v = qvNullCheck(rs[field(c)]);
        box_[c]->setText(c == kNonReim ? (v.toBool() ? QStringLiteral("Y") : kBlank) : v.toString());
    }
}

void frmCWLCCG01::checkFields()
{
    CheckCOSTCODE();
    CheckDESC();
    if (materials()) CheckGLCODE();
}

// Puts the code into its stored form in the box, so the user sees what will be saved, and then
// looks for a duplicate of that form.
void frmCWLCCG01::CheckCOSTCODE()
{
    TextBox* box = box_[kCode];
    const QString text = box->text().trimmed();
    // The code stored is the rounded number, so the rounded number is what must not be 0.
    const bool numeric = strCCTYPE == QLatin1String("N");
    // With a number-only group "0.4" rounds to 0 and is refused, while "0.6" rounds to 1 and
    // passes. A too-large mark is not a number to round, so it skips the zero test.
    if (text.isEmpty() || (numeric && !qvIsTooLargeMark(text) && std::nearbyint(qvVal(text)) == 0)) {
        qvShowFieldError(bwErrorBox1, kFieldErrorColor, box, 1,
                         numeric ? QStringLiteral("Invalid Cost Code. The Cost Code is setup as \r\n"
                                                  "'Number Only'. (Must be an Integer: 43, 678, etc..)")
                                 : QStringLiteral("Cost Code is Empty."));
        return;
    }
    const QString code = storedCode(box->text());
    box->setText(code);
    const QString duplicate = duplicateCode(code, false);
    if (!duplicate.isEmpty())
        qvShowFieldError(bwErrorBox1, kFieldErrorColor, box, 1, duplicate);
    else
        qvClearFieldError(bwErrorBox1, kEditColour, box, 1);
}

// Returns the message for a code that another row of the pair has, or an empty string. The code
// must already be in its stored form, or the seek would miss an equal one.
QString frmCWLCCG01::duplicateCode(const QString& code, bool inside)
{
    // Looked up on a recordset of its own: the list's stays on its row (inside the save, the row
    // written).
    Recordset probe = dbMAIN.openRecordset(strTable);
    KeyList keys = ListRange(probe);
    keys << KeyPair(Value(code), probe[field(kCode)]);
    QString found = qvSeekInside(probe, strTable, keys, inside);
    // Inside the save the row written holds the code already: another row is looked for.
    while (inside && !found.isEmpty() && found == currentBookmark()) {
        probe.moveNext();
        found = !probe.eof() && qvNullCheck(probe[field(kCode)]).toString() == code &&
                        qvInbounds(probe, ListRange(probe))
                    ? probe.bookmark()
                    : QString();
    }
    if (!isAnotherRecord(found)) return QString();
    return QStringLiteral("Duplicate Cost Code Detected.\r\nThe Cost Code you have entered\r\n"
                          "already exists for Company/Job Pair.");
}

// Repeats the duplicate check within the save, since another row with the code may have arrived
// after the box was checked. A delete cannot create a duplicate. An edit that left the code
// untouched is let through, so a row that already shares its code can still have its other fields
// changed.
std::optional<rt::core::Refusal> frmCWLCCG01::holdsInside(Recordset& rs, RecordMode action)
{
    (void)rs;
    if (action == RecordMode::Delete || (action == RecordMode::Edit && !entryBinding().typed(box_[kCode])))
        return std::nullopt;
    const QString duplicate = duplicateCode(storedCode(box_[kCode]->text()), true);
    if (duplicate.isEmpty()) return std::nullopt;
    return rt::core::fieldRefusal(duplicate, box_[kCode]);
}

// The duplicate checks and writeRow all use this form, so the code looked for is the code written.
// A too-large mark is not formatted; its last intCCSIZE characters are kept.
QString frmCWLCCG01::storedCode(const QString& text) const
{
    const QString trimmed = text.trimmed();
    return qvIsTooLargeMark(trimmed) ? text.right(intCCSIZE) : qvFormatColumn(text, strCCTYPE, intCCSIZE, false);
}

// An empty G/L code is accepted. A search request is not a code and is left alone. The company is
// part of the key, so another company's code counts as not found.
void frmCWLCCG01::CheckGLCODE()
{
    TextBox* box = box_[kStaff];
    if (qvIsSearchRequest(box->text(), true)) return;
    const QString code = box->text().trimmed().toUpper();
    box->setText(code);
    if (!code.isEmpty() && qvSeek(rsGLCODES, QStringLiteral("GLCODES"),
                                  {{Value::integer(intCONO), rsGLCODES[QStringLiteral("CONO")]},
                                   {Value(code), rsGLCODES[QStringLiteral("GLCODE")]}})
                               .isEmpty())
        qvShowFieldError(bwErrorBox1, kFieldErrorColor, box, 4, QStringLiteral("Cannot Find G/L Code: ") + code);
    else
        qvClearFieldError(bwErrorBox1, kEditColour, box, 4);
}

// The search window returns a bookmark, which is applied to this window's own rsGLCODES to read
// the code. A cancelled pick or a failed bookmark restores the last saved text, so the "?" does
// not stay in the box.
void frmCWLCCG01::SearchGLCODE()
{
    TextBox* box = box_[kStaff];
    const QString found = cvlGLCODESearch(strDATAPATH, intCONO);
    if (qvIsBlank(found)) {
        box->setText(strSavedStaff);
        return;
    }
    try {
        rsGLCODES.setBookmark(found);
        box->setText(qvNullCheck(rsGLCODES[QStringLiteral("GLCODE")]).toString());
    } catch (const Error& e) {
        qvShowError(name() + QStringLiteral(": SearchGLCODE()"), QString::number(e.number), e.description);
        box->setText(strSavedStaff);
    }
    // The picked code becomes the text that a later cancelled pick restores.
    strSavedStaff = box->text();
}

void frmCWLCCG01::CheckDESC()
{
    if (qvIsBlank(box_[kDesc]->text()))
        qvShowFieldError(bwErrorBox1, kFieldErrorColor, box_[kDesc], 2, QStringLiteral("Description is Empty."));
    else
        qvClearFieldError(bwErrorBox1, kEditColour, box_[kDesc], 2);
}

// Writes the columns on show to the row, along with the pair, which also ties a new row to this
// company and job. Hidden columns are skipped, so an edit in the short layout keeps what they
// hold.
void frmCWLCCG01::writeRow(Recordset& rs, bool adding)
{
    (void)adding;
    rs[QStringLiteral("CONO")].setValue(Value::integer(intCONO));
    rs[QStringLiteral("JOBNO")].setValue(Value(strJOBNO));
    for (int c = 0; c < kCols; ++c) {
        if (!shown(c)) continue;
        if (c == kCode)
            rs[field(c)].setValue(Value(storedCode(box_[c]->text())));
        else if (c == kNonReim)
            rs[field(c)].setValue(Value(box_[c]->text() == QLatin1String("Y")));
        else
            rs[field(c)].setValue(Value(box_[c]->text()));
    }
}

QString frmCWLCCG01::deleteQuestion(Recordset& rs)
{
    return QStringLiteral("OK to Delete Cost Code ") + qvNullCheck(rs[field(kCode)]).toString() + kBlank +
           qvNullCheck(rs[field(kDesc)]).toString().trimmed() + QStringLiteral("?");
}

QString frmCWLCCG01::EntryName(Recordset& rs)
{
    return QStringLiteral("Cost code %1 of group %2").arg(qvNullCheck(rs[field(kCode)]).toString().trimmed(), strGroupID);
}

// Opens the report window for the current row's list and does nothing when no row is current. The
// values are handed over before showChild, and the headings come from the captions on screen, so
// the report names its columns as this window does.
void frmCWLCCG01::PrintList()
{
    if (qvIsBlank(currentBookmark())) return;
    auto* w = new frmCWLCCG02();
    w->strDATAPATH = strDATAPATH;
    w->strMODULEID = strMODULEID;
    w->strGroupID = strGroupID;
    w->intCONO = intCONO;
    w->strJOBNO = strJOBNO;
    w->strCONAME = strCONAME;
    w->strCONO = qvPadInt(intCONO, 2);
    w->strJOBNAME = strJOBNAME;
    w->strBoundTop = firstBookmark();
    w->strBoundBot = lastBookmark();
    w->strCCBookmark = currentBookmark();
    w->strCCNAME = header_[kCode]->caption().trimmed();
    w->strCLCNAME1 = header_[kCust]->caption().trimmed();
    w->showChild(false);
    centreOnMain(w, lngMAINHeight, lngMAINWidth);
}

// Takes a bookmark of the list's table, makes it the current record at the top row and reloads the
// page around it.
void frmCWLCCG01::showFound(const QString& bookmark)
{
    setCurrentBookmark(bookmark);
    setCurrentRow(0);
    ReloadList();
}

// Asks for a code and seeks it as a whole under the current pair, in capitals. The undefined group
// is refused first because the dialog needs the group's size and type. A blank answer changes
// nothing.
void frmCWLCCG01::cmdFind_Click()
{
    if (groupRefused()) return;
    frmCWLCCG03 dialog;
    dialog.intFindSize = std::int16_t(intCCSIZE);
    dialog.strFindType = strCCTYPE;
    dialog.showModal();
    const QString text = dialog.strFindText.toUpper();
    if (qvIsNotBlank(text)) {
        Recordset& rs = listRecordset();
        KeyList keys = ListRange(rs);
        keys << KeyPair(Value(text), rs[field(kCode)]);
        const QString found = qvSeek(rs, strTable, keys);
        if (found.isEmpty())
            MsgBox(QStringLiteral("Cannot Find: ") + text, vbExclamation, QStringLiteral("Text not Found"));
        else
            showFound(found);
    }
    focusHolder();
}

// The search window returns the bookmark of the picked code, or a blank when nothing was picked,
// in which case the list stays where it was.
void frmCWLCCG01::cmdSearch_Click()
{
    if (groupRefused()) return;
    const QString found = cvlCCGroupSearch(strGroupID, strDATAPATH, intCONO, strJOBNO, strCCNAME);
    if (qvIsNotBlank(found)) showFound(found);
    focusHolder();
}
