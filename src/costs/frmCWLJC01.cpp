/*
 * Lists and edits the tax cost constants of one company and job, one for each period ending.
 * Form_Load opens the databases and takes the pair kept in the user's settings, and LoadPair fills
 * the page; choosing another pair saves it and fills the page again. An entry is checked as its
 * boxes lose focus, holdsInside checks the period again within the save, and writeRow stores it.
 * The member intPETAG carries the period from the date check, the search or the shown row to that
 * save, so it has to agree with the date in the box.
 */
#include "costs/frmCWLJC01.h"

#include "core/typednumber.h"

#include "kinds/looks.h"

#include "core/cvlfunctions.h"
#include "core/qvdate.h"
#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "core/qvkeys.h"
#include "jobsite/sitesettings.h"
#include "platform/ui/errorbox.h"
#include "platform/ui/keys.h"
#include "platform/ui/seams.h"
#include "print/frmqvPrint.h"
#include "search/lookups.h"
#include "search/selectors.h"

using namespace rt::ui;
using rt::db::Error;
using rt::db::Recordset;
using rt::db::Value;
using namespace rt::kinds;

namespace {

constexpr int kJC01Rows = 10;
constexpr int kJC01RowTop = 1335;
constexpr int kJC01RowHeight = 285;
// With ten rows the edit row sits at 1335 + 270 * 10 + 60 = 4095 and the buttons at 4515. The
// form's height follows from these, so a change to the row count moves everything below the list.
constexpr int kJC01ParkTop = kJC01RowTop + 270 * kJC01Rows + 60;
constexpr int kJC01ButtonTop = kJC01ParkTop + 420;
// The error box's field numbers are the columns of the boxes: the date, and the tax cost.
constexpr int kDateField = 1;
const QString kDuplicateConstant = QStringLiteral(
    "Duplicate Job Cost Constant Detected.\r\nThe Constant you have entered\r\n"
    "already exists for specific Company/Job/Period Ending.");
const QString kNoPeriod = QStringLiteral("Cannot Find Period Ending Date.");
// The number jumps from 1 to 3 because column 2, the description, has no box of its own.
constexpr int kTaxField = 3;
const QString kTaxFormat = QStringLiteral("##.000000000");

}   // namespace

frmCWLJC01::frmCWLJC01() : ListWindow(QStringLiteral("frmCWLJC01"))
{
    setCaption(QStringLiteral("Job Cost Constants"));
    setClientSize(8760, kJC01ButtonTop + 1000);
    setBackColor(this, kGrey);

    bwCoJobNumber1 = add<bwCoJobNumber>(QStringLiteral("bwCoJobNumber1"), {195, 90, 8000, 915});
    bwCoJobNumber1->setToolTip(QStringLiteral("Click Here to Change the Company/Job Number Pair"));
    Label* h1 = addLabel(QStringLiteral("lblHPCODE"), {195, kJC01RowTop - 255, 1470, 255},
                         QStringLiteral("Period Ending"));
    Label* h2 = addLabel(QStringLiteral("lblHPCNAME"), {1650, kJC01RowTop - 255, 4440, 255},
                         QStringLiteral(" Description"));
    Label* h3 = addLabel(QStringLiteral("lblHSTAFCRAF"), {6075, kJC01RowTop - 255, 1845, 255},
                         QStringLiteral(" Tax Cost"));
    h1->setTextAlign(vbCenter);
    headings({h1, h2, h3});
    lblFEDate = addArray<Label>(QStringLiteral("lblFEDate"), kJC01Rows, rowPlaces(195, 1470, kJC01RowTop));
    lblTDATE = addArray<Label>(QStringLiteral("lblTDATE"), kJC01Rows, rowPlaces(1650, 4440, kJC01RowTop));
    lblTAXCOST = addArray<Label>(QStringLiteral("lblTAXCOST"), kJC01Rows, rowPlaces(6075, 1845, kJC01RowTop));
    cells(lblFEDate);
    cells(lblTDATE);
    cells(lblTAXCOST);
    for (Label* l : lblFEDate) l->setTextAlign(vbCenter);

    txtFEDATE = addTextBox(QStringLiteral("txtFEDATE"), {195, kJC01ParkTop, 1170, kJC01RowHeight}, 10);
    txtFEDATE->setTextAlign(vbCenter);
    cmdPESearch = addButton(QStringLiteral("cmdPESearch"), {1380, kJC01ParkTop - 20, 270, kJC01RowHeight},
                            QStringLiteral("="));
    lblHTEMP = addLabel(QStringLiteral("lblHTEMP"), {1650, kJC01ParkTop, 4440, kJC01RowHeight});
    lblHTEMP->setBorderStyle(1);
    setBackColor(lblHTEMP, kEditColour);
    txtTAXCOST = addTextBox(QStringLiteral("txtTAXCOST"), {6075, kJC01ParkTop, 1845, kJC01RowHeight}, 12);
    for (TextBox* t : {txtFEDATE, txtTAXCOST}) setBackColor(t, kEditColour);
    bwErrorBox1 = addErrorBox(QStringLiteral("bwErrorBox1"), {195, kJC01ButtonTop - 60, 6000, 900});

    addNavigationStrip(7950,
                       {kJC01RowTop - 255, kJC01RowTop + 30, kJC01RowTop + 315, kJC01RowTop + 600, kJC01RowTop + 1755,
                        kJC01RowTop + 2040, kJC01RowTop + 2325},
                       240, 285, 1140);

    // The index is a slot 840 wide, not a running count: slots 4 to 6 stay empty, and Update in
    // slot 7 starts at 195 + 5880 = 6075, level with the Tax Cost column.
    auto button = [this](const char* name, int index, const char* caption) {
        return addButton(QString::fromLatin1(name), {195 + 840 * index, kJC01ButtonTop, 795, 375},
                         QString::fromLatin1(caption));
    };
    cmdAdd = button("cmdAdd", 0, "&Add");
    cmdEdit = button("cmdEdit", 1, "&Edit");
    cmdDelete = button("cmdDelete", 2, "&Delete");
    cmdPrint = button("cmdPrint", 3, "&Print");
    cmdUpdate = button("cmdUpdate", 7, "&Update");
    cmdExit = button("cmdExit", 8, "E&xit");

    // Columns are numbered from 1 in the order they are added here. The setColumn calls below,
    // CellText and the error field numbers rely on that order. TDATE is given no box because it
    // follows from the date.
    addColumn(lblFEDate, QStringLiteral("FEDATE"), txtFEDATE);
    addColumn(lblTDATE, QStringLiteral("TDATE"));
    addColumn(lblTAXCOST, QStringLiteral("TAXCOST"), txtTAXCOST);
    setColumnStored(1, [](const QString& text) { return Value(qvFormatDate(text, 0, 0)); });
    // Text that does not read as a number converts to 0 here; telling the user about such text is
    // the work of CheckTAXCOST.
    setColumnStored(3, [](const QString& text) {
        return Value(typedNumber(text, rt::db::FieldType::Double).value_or(0));
    });
    setMarkers(QStringLiteral("End of List."), QStringLiteral("List is Empty."), 2);
    setCommands(cmdAdd, cmdEdit, cmdDelete, cmdPrint, cmdUpdate, cmdExit);
    setBesideButton(cmdPESearch);
    addEditRowControl(lblHTEMP);
    // The boxes named as their headings read.
    setColumnLabel(1, QStringLiteral("Period Ending"));
    setColumnLabel(3, QStringLiteral("Tax Cost"));
    // The period's tag and text follow its date.
    entryBinding().computed(QStringLiteral("TDATE"), RecordBinding::label(QStringLiteral("Description")),
                            {QStringLiteral("FEDATE")});
    entryBinding().computed(QStringLiteral("PETAG"), RecordBinding::label(QStringLiteral("Period Ending")),
                            {QStringLiteral("FEDATE")});
    setErrorBox(bwErrorBox1, kEditColour);
    setReloadOnActivate(true);

    setNoRecordBox(true);
    setRangeSelector(
        bwCoJobNumber1, [this](bool on) { bwCoJobNumber1->setActive(on); }, [this] { PairChosen(); });
    onLostFocus(txtFEDATE, [this] { CheckFEDATE(); });
    onLostFocus(txtTAXCOST, [this] { CheckTAXCOST(); });
    connect(cmdPESearch, &QPushButton::clicked, this, &frmCWLJC01::cmdPESearch_Click);
}

void frmCWLJC01::Form_Load()
{
    try {
        wksMAIN = rt::db::Workspace::create(QStringLiteral("wksMAIN"));
        dbMAIN = wksMAIN.openDatabase(strDATAPATH + QStringLiteral("\\MAIN.MDB"));
        rsCOLIST = dbMAIN.openRecordset(QStringLiteral("COLIST"));
        rsJOBLIST = dbMAIN.openRecordset(QStringLiteral("JOBLIST"));
        rsPELIST = dbMAIN.openRecordset(QStringLiteral("PELIST"));
        wksUSER = rt::db::Workspace::create(QStringLiteral("wksUSER"));
        dbUSER = wksUSER.openDatabase(strUSERPATH + QStringLiteral("\\CVLUSER.mdb"));
        rsCWLSETTINGS = dbUSER.openRecordset(QStringLiteral("CWLSETTINGS"));
        // Set before the settings are read, so that when the check below throws, Form_Unload still
        // knows that both databases are open and closes them.
        bolLoaded = true;

        const Value cono = cvlGetCWLSetting(rsCWLSETTINGS, lngDBTAG, QStringLiteral("CONOPAIR"));
        // Without a saved company number the load ends in the catch below, before the selector and
        // the list are given a pair.
        if (cono.isNull() || qvIsBlank(cono.toString()))
            throw Error(13, QStringLiteral("Type mismatch"));
        intCONO = std::int16_t(cono.toLong());
        strJOBNO = cvlSiteJobNumber(strDATAPATH,
                                    cvlGetCWLSetting(rsCWLSETTINGS, lngDBTAG, QStringLiteral("JOBNOPAIR")).toString());
        // The pair as loaded is remembered so that PairChosen can tell a real change from choosing
        // the same pair again.
        intSavedCONO = intCONO;
        strSavedJOBNO = strJOBNO;
        bwCoJobNumber1->setDataPath(strDATAPATH);
        bwCoJobNumber1->setSelectedCONO(intCONO);
        bwCoJobNumber1->setSelectedJOBNO(strJOBNO);
        // LoadPair works on the list's recordset, so the list has to be opened first.
        LoadListWindow(dbMAIN, QStringLiteral("JCLIST"), QStringLiteral("JCLIST"));
        LoadPair();
    } catch (const Error& e) {
        qvShowLoadError(*this, cmdExit, name(), QString::number(e.number), e.description);
    }
}

void frmCWLJC01::Form_Unload(int& cancel)
{
    (void)cancel;
    closeList();
    // The recordsets are let go before the databases they were opened from are closed.
    rsCOLIST = rsJOBLIST = rsPELIST = rsCWLSETTINGS = Recordset();
    if (bolLoaded) {
        dbMAIN.close();
        wksMAIN.close();
        dbUSER.close();
        wksUSER.close();
    }
}

// These are the two leading fields of the JCLIST index, with PETAG as the third. As a partial key
// they find the pair's first constant; as bounds they show when a walk has left the pair.
KeyList frmCWLJC01::ListRange(Recordset& rs)
{
    return {{Value::integer(intCONO), rs[QStringLiteral("CONO")]}, {strJOBNO, rs[QStringLiteral("JOBNO")]}};
}

// Reads the pair's names and fills the page with its last constant current, at most two above it.
void frmCWLJC01::LoadPair()
{
    // Blanked first, so that a pair not found in COLIST or JOBLIST does not keep the names of the
    // previous pair, which PrintList hands on for its heading.
    strCONAME = strJOBNAME = QStringLiteral(" ");
    LoadList();
    if (!RangeChosen()) return;
    if (!qvSeek(rsCOLIST, QStringLiteral("CONO"), {{Value::integer(intCONO), rsCOLIST[QStringLiteral("CONO")]}}).isEmpty())
        strCONAME = qvNullCheck(rsCOLIST[QStringLiteral("CONAME")]).toString();
    if (!qvSeek(rsJOBLIST, QStringLiteral("JOBLIST"),
                {{Value::integer(intCONO), rsJOBLIST[QStringLiteral("CONO")]},
                 {strJOBNO, rsJOBLIST[QStringLiteral("JOBNO")]}})
             .isEmpty())
        strJOBNAME = qvNullCheck(rsJOBLIST[QStringLiteral("JOBNAME")]).toString();
    Recordset& rs = listRecordset();
    if (qvSeek(rs, QStringLiteral("JCLIST"), ListRange(rs)).isEmpty()) return;
    // The walk has to step beyond the pair before qvInbounds can tell that it ended, so the
    // bookmark of the last constant inside is kept along the way. With tags 4, 5 and 6 it ends on
    // 6; with a single constant it keeps the value set here.
    QString last = rs.bookmark();
    while (true) {
        rs.moveNext();
        if (!qvInbounds(rs, ListRange(rs))) break;
        last = rs.bookmark();
        doEvents();
    }
    setCurrentBookmark(last);
    // Rows count from 0, so row 2 is the third line: with tags 4, 5 and 6, the constant of tag 6
    // stands below the other two.
    setCurrentRow(2);
    ReloadList();
}

QString frmCWLJC01::CellText(int column, Recordset& rs)
{
    if (column == 3) return qvFormatNumber(qvNullCheck(rs[QStringLiteral("TAXCOST")]), kTaxFormat);
    return ListWindow::CellText(column, rs);
}

void frmCWLJC01::PairChosen()
{
    // An invalid choice leaves intCONO and strJOBNO as they were, so the comparison below finds no
    // change and nothing is saved or reloaded.
    if (bwCoJobNumber1->CoJobValid()) {
        intCONO = bwCoJobNumber1->SelectedCONO();
        strJOBNO = bwCoJobNumber1->SelectedJOBNO();
    }
    if (intCONO == intSavedCONO && strJOBNO == strSavedJOBNO) return;
    cvlSaveCWLSetting(rsCWLSETTINGS, lngDBTAG, QStringLiteral("CONOPAIR"), Value::integer(intCONO));
    cvlSaveCWLSetting(rsCWLSETTINGS, lngDBTAG, QStringLiteral("JOBNOPAIR"), strJOBNO);
    intSavedCONO = intCONO;
    strSavedJOBNO = strJOBNO;
    try {
        LoadPair();
    } catch (const Error& e) {
        qvShowError(name() + QStringLiteral(": PairChosen()"), QString::number(e.number), e.description);
    }
}

bool frmCWLJC01::ListKey(int keyCode, int shift)
{
    (void)shift;
    switch (keyCode) {
    case vbKeyP:
        PrintList();
        return true;
    default:
        return false;
    }
}

bool frmCWLJC01::mayBegin(RecordMode action)
{
    (void)action;
    return cvlCheckCoJobPair(*bwCoJobNumber1);
}

// Proposes the period after the pair's last constant. If the constants end at tag 6, PELIST is
// sought for 6 and moved on one record, so a missing tag 7 leads to 8. A pair without constants,
// or one already at the last period, gets no proposal.
void frmCWLJC01::showNewRow()
{
    lblHTEMP->setCaption(QString(10, u' '));
    if (rsPELIST.recordCount() == 0) return;
    Recordset& rs = listRecordset();
    int lastTag = 0;
    if (!qvSeek(rs, QStringLiteral("JCLIST"), ListRange(rs)).isEmpty()) {
        while (qvInbounds(rs, ListRange(rs))) {
            lastTag = int(qvNullCheck(rs[QStringLiteral("PETAG")]).toLong());
            rs.moveNext();
        }
    }
    if (lastTag <= 0) return;
    // Under this index moveNext leads to the next higher tag, which is what makes the following
    // record the next period.
    rsPELIST.setIndex(QStringLiteral("PETAG"));
    rsPELIST.seek(QStringLiteral("="), {Value::integer(lastTag)});
    if (rsPELIST.noMatch()) return;
    rsPELIST.moveNext();
    if (rsPELIST.eof()) return;
    txtFEDATE->setText(qvNullCheck(rsPELIST[QStringLiteral("FEDATE")]).toString());
    lblHTEMP->setCaption(qvNullCheck(rsPELIST[QStringLiteral("TDATE")]).toString());
}

void frmCWLJC01::showRow(Recordset& rs)
{
    txtFEDATE->setText(qvNullCheck(rs[QStringLiteral("FEDATE")]).toString());
    txtTAXCOST->setText(qvFormatNumber(qvNullCheck(rs[QStringLiteral("TAXCOST")]), kTaxFormat));
    lblHTEMP->setCaption(qvNullCheck(rs[QStringLiteral("TDATE")]).toString());
    // Held from the row because an edit that leaves the date alone never finds the tag anew, yet
    // the duplicate check in holdsInside needs it.
    intPETAG = std::int16_t(qvNullCheck(rs[QStringLiteral("PETAG")]).toLong());
}

void frmCWLJC01::CheckFEDATE()
{
    if (!txtFEDATE->isVisible()) return;
    const QString date = qvFormatDate(txtFEDATE->text(), 0, 0);
    QString message;
    if (qvIsBlank(date)) {
        message = QStringLiteral("Invalid Period Ending Date.");
    } else {
        // showNewRow may have left rsPELIST on the PETAG index, and the date key can be sought
        // only under this one, so the index is set again before the seek.
        rsPELIST.setIndex(QStringLiteral("PELIST"));
        rsPELIST.seek(QStringLiteral("="), {qvMakeDateKey(date, 0, QString())});
        if (rsPELIST.noMatch()) {
            message = kNoPeriod;
        } else {
            // Taken before the duplicate probe, which looks for the company, the job and this very
            // tag.
            intPETAG = std::int16_t(qvNullCheck(rsPELIST[QStringLiteral("PETAG")]).toLong());
            lblHTEMP->setCaption(qvNullCheck(rsPELIST[QStringLiteral("TDATE")]).toString());
            // A recordset of its own leaves the list's position alone. isAnotherRecord keeps a
            // constant under edit from counting as its own duplicate when its date is unchanged.
            Recordset probe = dbMAIN.openRecordset(QStringLiteral("JCLIST"));
            probe.setIndex(QStringLiteral("JCLIST"));
            probe.seek(QStringLiteral("="), {Value::integer(intCONO), strJOBNO, Value::integer(intPETAG)});
            const bool duplicate = !probe.noMatch() && isAnotherRecord(probe.bookmark());
            if (duplicate) message = kDuplicateConstant;
        }
    }
    if (!message.isEmpty()) {
        qvShowFieldError(bwErrorBox1, kFieldErrorColor, txtFEDATE, kDateField, message);
        return;
    }
    // Only a date that passed is replaced by its formatted form; a refused one stays as typed,
    // ready to be corrected.
    txtFEDATE->setText(date);
    qvClearFieldError(bwErrorBox1, kEditColour, txtFEDATE, kDateField);
}

// The index lets two rows share a period of the pair: the check holds again inside the save; and
// the period ending the date's check found holds when the constant lands (another user may have
// deleted it since).
std::optional<rt::core::Refusal> frmCWLJC01::holdsInside(Recordset& rs, RecordMode action)
{
    (void)rs;
    auto duplicate = duplicateInside(
        action, txtFEDATE, QStringLiteral("JCLIST"), [&](Recordset& probe) {
            return KeyList{KeyPair(Value::integer(intCONO), probe[QStringLiteral("CONO")]),
                           KeyPair(Value(strJOBNO), probe[QStringLiteral("JOBNO")]),
                           KeyPair(Value::integer(intPETAG), probe[QStringLiteral("PETAG")])};
        },
        kDuplicateConstant);
    // A found duplicate is reported first. A delete needs no period, and an edit whose date was
    // not typed keeps the one it had, so neither is looked up in PELIST.
    if (duplicate || action == RecordMode::Delete || (action == RecordMode::Edit && !entryBinding().typed(txtFEDATE)))
        return duplicate;
    // Opened afresh, so the index and position of rsPELIST, which the date check uses, stay as
    // they are.
    Recordset periods = dbMAIN.openRecordset(QStringLiteral("PELIST"));
    periods.setIndex(QStringLiteral("PETAG"));
    periods.seek(QStringLiteral("="), {Value::integer(intPETAG)});
    if (!periods.noMatch()) return std::nullopt;
    return rt::core::fieldRefusal(kNoPeriod, txtFEDATE);
}

void frmCWLJC01::CheckTAXCOST()
{
    if (!txtTAXCOST->isVisible()) return;
    // An unreadable number and one that is too large get separate messages. The limit itself
    // passes: 99.9999999999 is accepted, 100 is refused.
    const auto cost = typedNumber(txtTAXCOST->text(), rt::db::FieldType::Double);
    if (!cost)
        qvShowFieldError(bwErrorBox1, kFieldErrorColor, txtTAXCOST, kTaxField, invalidNumberMessage(txtTAXCOST->text()));
    else if (*cost > 99.9999999999)
        qvShowFieldError(bwErrorBox1, kFieldErrorColor, txtTAXCOST, kTaxField,
                         QStringLiteral("Tax Cost Constant is to Large (must be < 99.9999999999)."));
    else
        qvClearFieldError(bwErrorBox1, kEditColour, txtTAXCOST, kTaxField);
}

void frmCWLJC01::cmdPESearch_Click()
{
    const QString found = cvlPESearch(strDATAPATH);
    // A blank bookmark means no period was picked; the entry keeps its date and tag.
    if (qvIsBlank(found)) return;
    try {
        rsPELIST.setBookmark(found);
        intPETAG = std::int16_t(qvNullCheck(rsPELIST[QStringLiteral("PETAG")]).toLong());
        txtFEDATE->setText(qvNullCheck(rsPELIST[QStringLiteral("FEDATE")]).toString());
    } catch (const Error& e) {
        qvShowError(name() + QStringLiteral(": cmdPESearch_Click()"), QString::number(e.number), e.description);
    }
    // Putting the focus on the date box means that leaving it runs CheckFEDATE, which fills in the
    // description and looks for a duplicate; the search sets only the tag and the date.
    txtFEDATE->setFocus();
}

void frmCWLJC01::writeRow(Recordset& rs, bool adding)
{
    // An Edit writes only the boxes the user changed, and the period's tag and text with its date
    // (a constant shown rounded is not written back rounded).
    if (adding) {
        // Company and job are written for a new row only, so an edit cannot move a constant to
        // another pair.
        rs[QStringLiteral("CONO")].setValue(Value::integer(intCONO));
        rs[QStringLiteral("JOBNO")].setValue(strJOBNO);
    }
    ListWindow::writeRow(rs, adding);
    // The tag and the text go in together with the date. Were one left out, the row would show one
    // period and be indexed under another.
    if (adding || entryBinding().typed(txtFEDATE)) {
        rs[QStringLiteral("PETAG")].setValue(Value::integer(intPETAG));
        rs[QStringLiteral("TDATE")].setValue(lblHTEMP->caption());
    }
}

void frmCWLJC01::reloaded()
{
    // A typed date keeps its period: the tag and the text come from it again, not from the row.
    if (entryBinding().typed(txtFEDATE)) CheckFEDATE();
}

QString frmCWLJC01::deleteQuestion(Recordset& rs)
{
    return QStringLiteral("OK to Delete Job Cost Constant for PE: ") +
           qvNullCheck(rs[QStringLiteral("FEDATE")]).toString() + QStringLiteral(" ") +
           qvNullCheck(rs[QStringLiteral("TDATE")]).toString().trimmed() + QStringLiteral("?");
}

QString frmCWLJC01::EntryName(Recordset& rs)
{
    return QStringLiteral("The job cost constant of period ending %1")
        .arg(qvNullCheck(rs[QStringLiteral("FEDATE")]).toString().trimmed());
}

void frmCWLJC01::PrintList()
{
    // Printing is refused while a row is being added or edited, whether asked for by the button's
    // command or by the P key.
    if (editMode() != RecordMode::View) return;
    // The piped texts run in parallel, one entry for each column: FEDATE goes with C, 10, Date,
    // 1500 and +^. A column added to one of them has to be added to all, in the same place. The
    // closing arguments name the pair's company and job with their fields.
    qvPrint(strDATAPATH, QStringLiteral("MAIN.MDB"), QStringLiteral("JCLIST"), QStringLiteral("JCLIST"),
            QStringLiteral("Print Job Cost Constants"), QStringLiteral("List of Job Cost Constants"),
            QStringLiteral("Crewlark"), QStringLiteral("FEDATE|TDATE|TAXCOST"), QStringLiteral("C|C|N##.000000000"),
            QStringLiteral("10|30|30"), QStringLiteral("Date|Description|Tax Cost"), QStringLiteral("1500|4000|1500"),
            QStringLiteral("+^|+|+^"), strCONAME, strJOBNO.trimmed() + QStringLiteral(" - ") + strJOBNAME, false,
            Value::integer(intCONO), QStringLiteral("CONO"), strJOBNO, QStringLiteral("JOBNO"));
}
