/*
 * Lets a user gather company and job pairs in an editable grid, confirm by typed words, then
 * delete the jobs one after another with a printed page of results for each. The base list window
 * drives the grid through the overrides here; the entry boxes feed entryCONO_ and entryJOBNO_, and
 * saveRow writes those two members, not the box text. Control then passes one way: cmdBegin_Click
 * closes the grid, cmdGO_Click judges the words, DeleteListedJobs runs, and EndResultsReport turns
 * the window into a preview. The flags bolListMode, bolInRun and bolReportShown tell the handlers
 * which stage is on. The open rsCOLIST and rsJOBLIST are shared by checks, searches, AutoFill and
 * run, so a method that needs a position in them must set it itself.
 */
#include "admin/frmCVLDELJOBNO.h"

#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "core/qvkeys.h"
#include "core/sharedtext.h"
#include "core/typednumber.h"
#include "core/utilitywrite.h"
#include "kinds/cojobboxes.h"
#include "jobsite/sitesettings.h"
#include "platform/db/error.h"
#include "platform/db/paths.h"
#include "platform/report/reportcontrol.h"
#include "platform/ui/keys.h"
#include "platform/ui/seams.h"
#include "print/qvprint.h"
#include "search/lookups.h"
#include "kinds/looks.h"

#include <QPointer>
#include <QScrollBar>

using namespace rt::ui;
using rt::db::Error;
using rt::db::Recordset;
using rt::db::Value;
using rt::kinds::kGrey;
using rt::kinds::kHeading;

namespace {

constexpr int kEntry = RGB(192, 255, 255);
constexpr int kRows = 8;
// The entry line rests right below the grid: the rows start at 435 with a pitch of 270, and 435 +
// 270 * 8 = 2595. A change of kRows or of the pitch must be carried over to this number.
constexpr int kHomeTop = 2595;

// Serves the failure words, the progress label and the final text alike. The job number is trimmed
// for display only; the padded form stays the key.
QString pairText(std::int16_t cono, const QString& jobNo)
{
    return QStringLiteral("Company Number: ") + QString::number(cono) + QStringLiteral(" Job Number: ") +
           jobNo.trimmed();
}

}   // namespace

// Builds and wires the controls without touching a database, because the opener sets the two path
// members after construction. Whatever needs data waits for Form_Load.
frmCVLDELJOBNO::frmCVLDELJOBNO() : ListWindow(QStringLiteral("frmCVLDELJOBNO"))
{
    setCaption(QStringLiteral("Delete Job Numbers and All Related Data"));
    setClientSize(8910, 9000);
    setBackColor(this, kGrey);

    auto header = [this](const QString& name, int left, int width, const QString& caption) {
        Label* h = addLabel(name, {left, 195, width, 255}, caption);
        h->setBorderStyle(1);
        setBackColor(h, kHeading);
        return h;
    };
    header(QStringLiteral("lblHCONO"), 270, 660, QStringLiteral("Co. #"))->setTextAlign(vbCenter);
    header(QStringLiteral("lblHJOBNO"), 915, 1830, QStringLiteral(" Job Number"));
    header(QStringLiteral("lblHJOBNAME"), 2730, 5640, QStringLiteral(" Job Name"));
    // Rows are 285 high on a pitch of 270, so neighbours share their border: row 0 runs from 435
    // to 720 and row 1 starts at 705. The columns overlap in the same way, 270 + 660 = 930 against
    // a next left edge of 915.
    auto cells = [this](const QString& name, int left, int width) {
        auto array = addArray<Label>(name, kRows, [=](int r) { return Tw{left, 435 + 270 * r, width, 285}; });
        for (Label* l : array) {
            l->setBorderStyle(1);
            setBackColor(l, kWhite);
        }
        return array;
    };
    lblCONO = cells(QStringLiteral("lblCONO"), 270, 660);
    lblJOBNO = cells(QStringLiteral("lblJOBNO"), 915, 1830);
    lblJOBNAME = cells(QStringLiteral("lblJOBNAME"), 2730, 5640);
    for (Label* l : lblCONO) l->setTextAlign(vbCenter);

    txtCONO = addTextBox(QStringLiteral("txtCONO"), {270, kHomeTop, 660, 285}, 2);
    txtJOBNO = addTextBox(QStringLiteral("txtJOBNO"), {915, kHomeTop, 1830, 285}, 8);
    lblDJOBNAME = addLabel(QStringLiteral("lblDJOBNAME"), {2730, kHomeTop, 5640, 285});
    lblDJOBNAME->setBorderStyle(1);
    for (QWidget* w : {static_cast<QWidget*>(txtCONO), static_cast<QWidget*>(txtJOBNO),
                       static_cast<QWidget*>(lblDJOBNAME)})
        setBackColor(w, kEntry);
    // Each search button covers the right end of its box and stops where the next field starts:
    // 720 + 195 = 915 and 2535 + 195 = 2730.
    cmdCOSearch = addButton(QStringLiteral("cmdCOSearch"), {720, kHomeTop + 10, 195, 255}, QStringLiteral("="));
    cmdJobSearch = addButton(QStringLiteral("cmdJobSearch"), {2535, kHomeTop + 10, 195, 255}, QStringLiteral("="));
    // Without a tab stop on the search buttons, Tab goes straight from the company box to the job
    // box.
    for (QWidget* w : {cmdCOSearch, cmdJobSearch}) setTabStop(w, false);

    addNavigationStrip(8370, {195, 480, 765, 1050, 1755, 2040, 2325}, 240, 285, 705);

    CmdAdd = addButton(QStringLiteral("CmdAdd"), {270, 3000, 840, 360}, QStringLiteral("&Add"));
    CmdEdit = addButton(QStringLiteral("CmdEdit"), {1200, 3000, 840, 360}, QStringLiteral("&Edit"));
    CmdDelete = addButton(QStringLiteral("CmdDelete"), {2130, 3000, 840, 360}, QStringLiteral("&Delete"));
    cmdUpdate = addButton(QStringLiteral("cmdUpdate"), {3060, 3000, 840, 360}, QStringLiteral("&Update"));
    cmdAutoFill = addButton(QStringLiteral("cmdAutoFill"), {3990, 3000, 1080, 360}, QStringLiteral("Auto &Fill"));
    cmdBegin = addButton(QStringLiteral("cmdBegin"), {6480, 3000, 960, 360}, QStringLiteral("&Begin"));
    CmdExit = addButton(QStringLiteral("CmdExit"), {7530, 3000, 960, 360}, QStringLiteral("E&xit"));
    lblHVerify = addLabel(QStringLiteral("lblHVerify"), {270, 3540, 5040, 285},
                          QStringLiteral("Type the words: OK TO DELETE in text box to the right to continue."));
    txtVERIFY = addTextBox(QStringLiteral("txtVERIFY"), {5400, 3500, 1800, 285}, 20);
    cmdGO = addButton(QStringLiteral("cmdGO"), {7290, 3480, 1200, 360}, QStringLiteral("Delete &Now"));
    lblProcess = addLabel(QStringLiteral("lblProcess"), {270, 3960, 6000, 285});
    VSPrinter = new rt::report::ReportControl(this);
    adopt(VSPrinter, QStringLiteral("VSPrinter"), {270, 4440, 8340, 4350});
    qvInstallPrintSeams();

    // Columns count from 1 in the order added here; CellText and the field checks depend on that
    // numbering. The third column is bound to JOBNO because the work list holds no name: CellText
    // looks the name up from the number.
    addColumn(lblCONO, QStringLiteral("CONO"), txtCONO);
    addColumn(lblJOBNO, QStringLiteral("JOBNO"), txtJOBNO);
    addColumn(lblJOBNAME, QStringLiteral("JOBNO"));
    // The name label and the search buttons are no columns with a box of their own, so they are
    // joined to the entry row by hand.
    addEditRowControl(lblDJOBNAME);
    addEditRowControl(cmdCOSearch);
    addEditRowControl(cmdJobSearch);
    setMarkers(QStringLiteral("End of List"), QStringLiteral("List is Empty"), 3);
    setRowColours(kYellow, kWhite);
    setClickEditColumn(3, 0);   // the name cells take no click
    setDeleteInList(true);
    setCommands(CmdAdd, CmdEdit, CmdDelete, nullptr, cmdUpdate, CmdExit, {cmdBegin, cmdAutoFill});
    // Both boxes are judged again at Update, so a pair is never written unchecked.
    setFieldChecks([this](int column) { return column == 1 ? CheckCONO() : CheckJOBNO(); });

    // Enter moves on as Tab does (the entry boxes have it from the list).
    onKeyPress(txtVERIFY, [](int& keyAscii) { keyAscii = qvFilterKey(keyAscii, false, false); });
    // The number held when the box gains the focus is what SearchCONO puts back if the search ends
    // without a choice. Text that gives no number is remembered as 0.
    onGotFocus(txtCONO, [this] {
        conoAtFocus_ = typedInteger(txtCONO->text()).value_or(0);
        qvSelectAll(txtCONO);
    });
    onGotFocus(txtJOBNO, [this] {
        jobAtFocus_ = formattedJob(txtJOBNO->text());
        qvSelectAll(txtJOBNO);
    });
    // The boxes are watched at each change of text, so a search request opens the search as soon
    // as it is typed, without waiting for Update.
    connect(txtCONO, &QLineEdit::textChanged, this, [this] { entryBoxChanged(txtCONO); });
    connect(txtJOBNO, &QLineEdit::textChanged, this, [this] { entryBoxChanged(txtJOBNO); });
    connect(cmdCOSearch, &QPushButton::clicked, this, [this] { SearchCONO(); });
    connect(cmdJobSearch, &QPushButton::clicked, this, [this] { SearchJOBNO(); });
    connect(cmdAutoFill, &QPushButton::clicked, this, [this] { cmdAutoFill_Click(); });
    connect(cmdBegin, &QPushButton::clicked, this, [this] { cmdBegin_Click(); });
    connect(cmdGO, &QPushButton::clicked, this, [this] { cmdGO_Click(); });
}

frmCVLDELJOBNO::~frmCVLDELJOBNO() = default;

bool frmCVLDELJOBNO::ConfirmationAccepted(const QString& typed)
{
    // Only blanks at the ends are forgiven, not those between the words: " ok to delete " passes,
    // while the same words with two blanks after "ok" do not.
    return typed.trimmed().toUpper() == QLatin1String("OK TO DELETE");
}

// ---- load and unload ---------------------------------------------------------------------------

void frmCVLDELJOBNO::Form_Load()
{
    // These controls belong to later stages: AutoFill waits for F10, the verify label, box and
    // button for Begin, and the progress label for the run.
    for (QWidget* w : {static_cast<QWidget*>(lblProcess), static_cast<QWidget*>(cmdAutoFill),
                       static_cast<QWidget*>(lblHVerify), static_cast<QWidget*>(txtVERIFY),
                       static_cast<QWidget*>(cmdGO)})
        w->hide();
    // The preview's place at normal size is kept before anything can resize it; Form_Resize hands
    // these four numbers to qvResizePreview.
    vspTop = rt::ui::top(VSPrinter);
    vspLeft = rt::ui::left(VSPrinter);
    vspHeight = rt::ui::height(VSPrinter);
    vspWidth = rt::ui::width(VSPrinter);
    VSPrinter->setZoom(rt::report::zmPageWidth);
    report_ = std::make_unique<DeletionResultsReport>(*VSPrinter);
    // General names stand in until CheckListedJob reads the names of the job at hand.
    groupNames_ = {QStringLiteral("Group A Cost Code"), QStringLiteral("Group B Cost Code"),
                   QStringLiteral("Group C Cost Code")};
    try {
        // Two of the databases are optional. Where the file is not found, the handle stays a
        // default Database, and JobDeletion is given it in that state.
        bolBNWPresent = qvIsNotBlank(qvFindFile(rt::paths::join(strDATAPATH, QStringLiteral("CVLBNW.mdb"))));
        bolRGTPresent = qvIsNotBlank(qvFindFile(rt::paths::join(strDATAPATH, QStringLiteral("CVLRGT.mdb"))));
        // The size is read before any job number is formatted, since formattedJob, the blank entry
        // text and the padding in SearchJOBNO are all built on it. A size of zero or less ends the
        // load here, with bolLoadComplete still false.
        intJOBNOSIZE = cvlGetJOBNOSIZE(strDATAPATH);
        if (intJOBNOSIZE <= 0) {
            qvShowLoadError(*this, CmdExit, name(), QStringLiteral("0"), QString());
            return;
        }
        strJOBNOTYPE = cvlGetJOBNOTYPE(strDATAPATH);
        // The three job-site databases in one workspace: a job's deletion commits over all of them.
        wksMAIN = rt::db::Workspace::create(QStringLiteral("wksMAIN"));
        dbMAIN = wksMAIN.openDatabase(rt::paths::join(strDATAPATH, QStringLiteral("MAIN.mdb")));
        if (bolBNWPresent) dbBNW = wksMAIN.openDatabase(rt::paths::join(strDATAPATH, QStringLiteral("CVLBNW.mdb")));
        if (bolRGTPresent) dbRGT = wksMAIN.openDatabase(rt::paths::join(strDATAPATH, QStringLiteral("CVLRGT.mdb")));
        rsCOLIST = dbMAIN.openRecordset(QStringLiteral("COLIST"));
        rsJOBLIST = dbMAIN.openRecordset(QStringLiteral("JOBLIST"));
        // Made after the three handles are set, because it receives them here; Form_Unload drops
        // it before it clears them.
        deletion_ = std::make_unique<rt::admin::JobDeletion>(dbMAIN, dbBNW, dbRGT);
        deletion_->setProgress([this](const QString& text) {
            // The counter is raised per call and the label painted when its low nine bits equal 1,
            // that is at calls 1, 513, 1025 and so on. The run sets it to 0 before each job, so
            // the first text of a job shows at once.
            lblProcess->setCaption(text);
            // The label is painted now and then: no event may be served inside a job's transaction.
            if ((++progressRows_ & 511) == 1) lblProcess->repaint();
        });
        // The work list has a workspace of its own, so filling it is never part of a job's write
        // on wksMAIN.
        wksUSER = rt::db::Workspace::create(QStringLiteral("wksUSER"));
        dbUSER = wksUSER.openDatabase(rt::paths::join(strUSERPATH, QStringLiteral("CVLUSER.mdb")));
        Recordset list = dbUSER.openRecordset(QStringLiteral("DELJOBLIST"));
        // A pair left from an earlier opening would otherwise stand in the list and be deleted by
        // the next Begin. If the table cannot be emptied the load ends here, before the list is
        // shown.
        if (!qvZap(strUSERPATH, QStringLiteral("CVLUSER.mdb"), list)) {
            qvShowLoadError(*this, CmdExit, name(), QStringLiteral("0"), QString());
            return;
        }
        list.close();
        LoadListWindow(dbUSER, QStringLiteral("DELJOBLIST"), QStringLiteral("DELJOBLIST"));
        bolLoadComplete = true;
        bolDatabasesOpen = true;
    } catch (const Error& e) {
        qvShowLoadError(*this, CmdExit, name(), QString::number(e.number), e.description);
    }
}

// Setting cancel refuses this one request to close and it is not repeated later: once the run has
// ended, the user closes the window again.
void frmCVLDELJOBNO::Form_QueryUnload(int& cancel, int unloadMode)
{
    (void)unloadMode;
    // A job under way is finished first; the run stops after it and the window can then close.
    if (bolInRun) {
        requestStop();
        cancel = 1;
    }
}

void frmCVLDELJOBNO::Form_Unload(int& cancel)
{
    (void)cancel;
    // Users go before what they use: the list and the deletion object, then the recordsets, then
    // the databases, and the workspaces last.
    closeList();
    deletion_.reset();
    rsCOLIST = Recordset();
    rsJOBLIST = Recordset();
    dbMAIN = dbBNW = dbRGT = dbUSER = rt::db::Database();
    wksMAIN.close();
    wksUSER.close();
    bolDatabasesOpen = false;
}

// ---- the list ----------------------------------------------------------------------------------

QString frmCVLDELJOBNO::jobName(std::int16_t cono, const QString& jobNo)
{
    // The lookup goes through the shared rsJOBLIST and, when the job is found, leaves it standing
    // on that row. A caller that is walking rsJOBLIST would lose its place.
    const QString bookmark = qvSeek(rsJOBLIST, QStringLiteral("JOBLIST"),
                                    {{Value::integer(cono), rsJOBLIST[QStringLiteral("CONO")]},
                                     {Value(jobNo), rsJOBLIST[QStringLiteral("JOBNO")]}});
    // A pair without a job row still gets a text, a blank and thirty question marks, so the user
    // sees in the grid that the job is not known.
    if (qvIsBlank(bookmark)) return unknownName();
    rsJOBLIST.setBookmark(bookmark);
    return kBlank + qvNullCheck(rsJOBLIST[QStringLiteral("JOBNAME")]).toString();
}

// Brings a job number to the site's type and size. Numbers typed and numbers read from the work
// list both pass through here before they are looked up or shown.
QString frmCVLDELJOBNO::formattedJob(const QString& typed) const
{
    return qvFormatColumn(typed, strJOBNOTYPE, intJOBNOSIZE, false);
}

QString frmCVLDELJOBNO::CellText(int column, Recordset& rs)
{
    const std::int16_t cono = qvNullCheck(rs[QStringLiteral("CONO")]).toInteger();
    const QString jobNo = qvNullCheck(rs[QStringLiteral("JOBNO")]).toString();
    if (column == 1) return QString::number(cono);
    if (column == 2) return kBlank + jobNo;
    return jobName(cono, formattedJob(jobNo));
}

// F10 reveals AutoFill, and autoFillShown_ remembers it for as long as the window lives, so the
// button can come back after an edit. True tells the list that the key has been dealt with.
bool frmCVLDELJOBNO::ListKey(int keyCode, int shift)
{
    (void)shift;
    if (keyCode == vbKeyF10) {
        autoFillShown_ = true;
        cmdAutoFill->show();
        return true;
    }
    return false;
}

// Add, Edit and Delete are refused alike once Begin has closed the list, so the pairs cannot
// change between the confirmation and the run.
bool frmCVLDELJOBNO::mayBegin(RecordMode action)
{
    (void)action;
    return bolListMode && !bolInRun;
}

void frmCVLDELJOBNO::EditCommandsShown(bool editing)
{
    // When an edit ends, AutoFill returns only if F10 had revealed it and the list is still open.
    if (!editing) cmdAutoFill->setVisible(autoFillShown_ && bolListMode);
}

void frmCVLDELJOBNO::ExitList()
{
    // During a run Exit is a request to stop and leaves the window open; the loop notices it after
    // the current job.
    if (bolInRun) {
        requestStop();
        return;
    }
    unload();
}

// ---- the entry line ----------------------------------------------------------------------------

void frmCVLDELJOBNO::showNewRow()
{
    txtCONO->setText(QStringLiteral("  "));
    entryJOBNO_ = QString(intJOBNOSIZE, QLatin1Char(' '));
    // Set here as well as on focus, so a job search started from its button before the box had the
    // focus gives back blanks and not the number of an earlier row.
    jobAtFocus_ = entryJOBNO_;
    txtJOBNO->setText(entryJOBNO_);
    lblDJOBNAME->setCaption(QString(50, QLatin1Char(' ')));
    entryCONO_ = 0;
}

void frmCVLDELJOBNO::showRow(Recordset& rs)
{
    // The company is read first because the name lookup at the end needs both members. They also
    // hold the pair that saveRow writes if the user changes nothing.
    entryCONO_ = qvNullCheck(rs[QStringLiteral("CONO")]).toInteger();
    txtCONO->setText(QString::number(entryCONO_));
    entryJOBNO_ = formattedJob(qvNullCheck(rs[QStringLiteral("JOBNO")]).toString());
    txtJOBNO->setText(entryJOBNO_);
    lblDJOBNAME->setCaption(jobName(entryCONO_, entryJOBNO_));
}

// The answer is always false, so a check can show its message, send the user back to the box and
// fail in one return statement.
bool frmCVLDELJOBNO::refuse(TextBox* box, const QString& title, const QString& message)
{
    MsgBox(message, vbCritical | vbOKOnly, title);
    box->setFocus();
    return false;
}

bool frmCVLDELJOBNO::CheckCONO()
{
    const QString typed = txtCONO->text();
    // A search request is not judged as a number; entryBoxChanged answers it, so the check lets it
    // pass.
    if (qvIsSearchRequest(typed, bolLoadComplete)) return true;
    if (qvIsBlank(typed))
        return refuse(txtCONO, QStringLiteral("Invalid Company Number"),
                      QStringLiteral("Blank Company Number. Must Enter a Co. Number."));
    // The member is set here because CheckJOBNO and SearchJOBNO look for jobs under entryCONO_.
    // Text that is no number becomes 0 and goes on to the company check.
    entryCONO_ = typedInteger(typed).value_or(0);
    // The shared check wants a label for the company name. This window shows none, so a local
    // label takes it and is dropped.
    Label scratch;
    if (!rt::kinds::checkCompanyBox(rsCOLIST, typed, entryCONO_, &scratch, kBlank).isEmpty())
        return refuse(txtCONO, QStringLiteral("Invalid Company Number"),
                      QStringLiteral("Cannot Find Company Number: ") + typed);
    return true;
}

bool frmCVLDELJOBNO::CheckJOBNO()
{
    const QString typed = txtJOBNO->text();
    if (qvIsSearchRequest(typed, bolLoadComplete)) return true;
    if (qvIsBlank(typed)) {
        // The name is cleared too, or that of the previous job would stay beside an empty number.
        lblDJOBNAME->setCaption(QString(30, QLatin1Char(' ')));
        return refuse(txtJOBNO, QStringLiteral("Invalid Job Number"),
                      QStringLiteral("Blank Job Number. Must Enter a Job Number."));
    }
    // An empty message means the job was found under entryCONO_ and rsJOBLIST stands on its row;
    // the number and name read after the check come from that row.
    const QString message = rt::kinds::checkJobBox(rsJOBLIST, entryCONO_, typed, strJOBNOTYPE, intJOBNOSIZE,
                                                   entryJOBNO_, lblDJOBNAME, unknownName());
    if (!message.isEmpty()) {
        // The label is painted at once, so its new text is visible before the message box takes
        // over.
        lblDJOBNAME->repaint();
        return refuse(txtJOBNO, QStringLiteral("Invalid Job Number"), QStringLiteral("Cannot Find Job Number: ") + typed);
    }
    // The job number is written as the job list stores it.
    entryJOBNO_ = qvNullCheck(rsJOBLIST[QStringLiteral("JOBNO")]).toString();
    lblDJOBNAME->setCaption(kBlank + qvNullCheck(rsJOBLIST[QStringLiteral("JOBNAME")]).toString());
    return true;
}

void frmCVLDELJOBNO::entryBoxChanged(TextBox* box)
{
    // Text set by the program in view mode, changes in a hidden box and ordinary typing all leave
    // here; only a search request goes on.
    if (editMode() == RecordMode::View || !box->isVisible() || !qvIsSearchRequest(box->text(), bolLoadComplete)) return;
    if (box == txtCONO) {
        // Replacing the text fires textChanged again. Blanks are no search request, so that nested
        // call returns at the test above and the search opens once.
        txtCONO->setText(QStringLiteral("  "));
        SearchCONO();
    } else {
        txtJOBNO->setText(QString(intJOBNOSIZE, QLatin1Char(' ')));
        SearchJOBNO();
    }
}

void frmCVLDELJOBNO::SearchCONO()
{
    // The search hands back a bookmark, blank when nothing was chosen. It is applied to this
    // window's own rsCOLIST, from which the number is then read; without a choice entryCONO_ is
    // left alone and the box gets its earlier text.
    const QString bookmark = cvlCONOSearch(strDATAPATH);
    if (qvIsNotBlank(bookmark)) {
        rsCOLIST.setBookmark(bookmark);
        entryCONO_ = qvNullCheck(rsCOLIST[QStringLiteral("CONO")]).toInteger();
        txtCONO->setText(qvPadInt(entryCONO_, 2));
    } else {
        txtCONO->setText(qvPadInt(conoAtFocus_, 2));
    }
}

void frmCVLDELJOBNO::SearchJOBNO()
{
    // Pads with blanks and also cuts: with a size of 8, "AB12" gains four blanks and a text of ten
    // characters loses its last two.
    auto boxText = [this](const QString& job) { return job.leftJustified(intJOBNOSIZE, QLatin1Char(' '), true); };
    // The jobs offered depend on entryCONO_, so the company has to be settled before this search.
    const QString bookmark = cvlJOBNOSearch(strDATAPATH, entryCONO_);
    if (qvIsNotBlank(bookmark)) {
        rsJOBLIST.setBookmark(bookmark);
        entryJOBNO_ = qvNullCheck(rsJOBLIST[QStringLiteral("JOBNO")]).toString();
        lblDJOBNAME->setCaption(kBlank + qvNullCheck(rsJOBLIST[QStringLiteral("JOBNAME")]).toString());
        txtJOBNO->setText(boxText(entryJOBNO_));
    } else {
        txtJOBNO->setText(boxText(jobAtFocus_));
    }
}

QString frmCVLDELJOBNO::saveRow(Recordset& rs, bool adding)
{
    // The row being edited is noted before the seek, so it can be told apart from a match and
    // returned to afterwards.
    const QString current = currentBookmark();
    // A pair listed already is kept once: its row becomes current and nothing is added.
    const QString listed = qvSeek(rs, QStringLiteral("DELJOBLIST"),
                                  {{Value::integer(entryCONO_), rs[QStringLiteral("CONO")]},
                                   {Value(entryJOBNO_), rs[QStringLiteral("JOBNO")]}});
    // When adding, any match is a duplicate. When editing, a match on the row itself means the
    // pair is unchanged and the ordinary update follows. If row B is changed into the pair of row
    // A, B is removed and the bookmark of A is returned.
    if (qvIsNotBlank(listed) && (adding || listed != current)) {
        if (!adding) {
            // The removal acts on the row the recordset stands on, so it must first be moved back
            // from the match to the edited row.
            rs.setBookmark(current);
            rs.remove();
        }
        return listed;
    }
    if (adding) {
        rs.addNew();
    } else {
        rs.setBookmark(current);
        rs.edit();
    }
    rs[QStringLiteral("CONO")].setValue(Value::integer(entryCONO_));
    rs[QStringLiteral("JOBNO")].setValue(entryJOBNO_);
    rs.update();
    // The list makes the returned bookmark its current row. An added row is named by lastModified,
    // while an edited one is still the row the recordset stands on.
    return adding ? rs.lastModified() : rs.bookmark();
}

// ---- AutoFill, Begin and the confirmation ------------------------------------------------------

void frmCVLDELJOBNO::cmdAutoFill_Click()
{
    // The fill is refused during an edit as well, since it ends by loading the list again under
    // the entry line.
    if (!bolListMode || bolInRun || editMode() != RecordMode::View) return;
    rsJOBLIST.setIndex(QStringLiteral("JOBLIST"));
    if (rsJOBLIST.recordCount() == 0) {
        MsgBox(QStringLiteral("Cannot Find Any Job Numbers"), vbCritical | vbOKOnly, QStringLiteral("No Items Found"));
        focusHolder();
        return;
    }
    // Used twice: inside the write for a failure while filling, and in the catch below for errors
    // outside it, such as opening the table.
    const auto tell = [this](const Error& e) {
        qvShowError(name() + QStringLiteral(": cmdAutoFill_Click()"), QString::number(e.number), e.description);
    };
    try {
        Recordset list = dbUSER.openRecordset(QStringLiteral("DELJOBLIST"));
        list.setIndex(QStringLiteral("DELJOBLIST"));
        // The two field objects are fetched once and read again on each row; they follow rsJOBLIST
        // as it moves.
        const rt::db::Field cono = rsJOBLIST[QStringLiteral("CONO")];
        const rt::db::Field jobNo = rsJOBLIST[QStringLiteral("JOBNO")];
        // The whole fill is one write on wksUSER, so an error halfway does not leave a part of the
        // site's jobs listed.
        const rt::core::WriteOutcome filled = rt::core::runUtilityWrite(
            wksUSER, rt::core::TellFailure{tell},
            [&] {
                rsJOBLIST.moveFirst();
                while (qvInbounds(rsJOBLIST)) {
                    const Value c = qvNullValue(cono);
                    const Value j = qvNullValue(jobNo);
                    // A match of the seek is not taken alone: the job number found must also equal
                    // j by keyEquals, or the pair is added.
                    list.seek(QStringLiteral("="), {c, j});
                    // A pair listed already is not listed twice.
                    if (list.noMatch() || !rt::db::keyEquals(j, list[QStringLiteral("JOBNO")].value())) {
                        list.addNew();
                        list[QStringLiteral("CONO")].setValue(c);
                        list[QStringLiteral("JOBNO")].setValue(j);
                        list.update();
                    }
                    rsJOBLIST.moveNext();
                }
                return true;
            },
            {.flush = false, .edits = {&list}});
        // The list is loaded again only after the walk has ended, because drawing its name cells
        // moves rsJOBLIST through jobName.
        if (filled == rt::core::WriteOutcome::Done) LoadList();
    } catch (const Error& e) {
        tell(e);
    }
    focusHolder();
}

// Called when Begin closes the grid and again from Form_Resize. It hides cmdBegin too, so a caller
// that still needs that button must show it afterwards.
void frmCVLDELJOBNO::hideListCommands()
{
    for (QWidget* w : {static_cast<QWidget*>(cmdBegin), static_cast<QWidget*>(CmdAdd),
                       static_cast<QWidget*>(CmdEdit), static_cast<QWidget*>(CmdDelete),
                       static_cast<QWidget*>(cmdUpdate), static_cast<QWidget*>(cmdCOSearch),
                       static_cast<QWidget*>(cmdJobSearch), static_cast<QWidget*>(cmdAutoFill)})
        w->hide();
    // The navigation buttons have no members here and are found by name; a name that gives no
    // control is skipped.
    for (const char* strip : {"cmdQVBHOME", "cmdQVBPGUP", "cmdQVBUPARROW", "cmdQVBACTION", "cmdQVBDNARROW",
                              "cmdQVBPGDN", "cmdQVBEND"})
        if (QWidget* w = control(QString::fromLatin1(strip))) w->hide();
    if (QScrollBar* bar = holder()) {
        bar->setEnabled(false);
        bar->hide();
    }
}

void frmCVLDELJOBNO::cmdBegin_Click()
{
    // One button serves three stages, and the order of these tests picks the meaning: Max View
    // once the report is shown, Cancel during the run, Begin before it.
    if (bolReportShown) {
        setVbWindowState(vbWindowState() == vbNormal ? vbMaximized : vbNormal);
        return;
    }
    if (bolInRun) {
        requestStop();
        return;
    }
    if (!bolListMode || editMode() != RecordMode::View) return;
    // A blank first bookmark means an empty list. It is refused here, before the grid is closed.
    if (qvIsBlank(firstBookmark())) {
        MsgBox(QStringLiteral("List of Job Numbers to Delete is Empty. Cannot Continue."), vbCritical | vbOKOnly,
               QStringLiteral("Job List is Empty"));
        focusHolder();
        return;
    }
    hideListCommands();
    cmdGO->show();
    lblHVerify->show();
    txtVERIFY->show();
    txtVERIFY->setFocus();
    // Nothing sets this back to true, so from here on editing, AutoFill and the list keys stay off
    // until the window is opened anew.
    bolListMode = false;
}

void frmCVLDELJOBNO::cmdGO_Click()
{
    // A click that arrives during the run or after it must not start a second one.
    if (bolInRun || bolReportShown) return;
    if (!ConfirmationAccepted(txtVERIFY->text())) {
        // Nothing happens without the words, and the user is told which words.
        MsgBox(QStringLiteral("Nothing Deleted. Type the words: OK TO DELETE in the text box to continue."),
               vbOKOnly | vbExclamation, QStringLiteral("Confirmation Not Accepted"));
        txtVERIFY->setFocus();
        qvSelectAll(txtVERIFY);
        return;
    }
    DeleteListedJobs();
}

void frmCVLDELJOBNO::requestStop()
{
    // Nothing is interrupted here. The loop reads bolContinue after the current job, and
    // EndResultsReport reads bolReportUnderWay for its label.
    bolContinue = false;
    bolReportUnderWay = false;
}

// ---- the run -----------------------------------------------------------------------------------

std::optional<rt::core::Refusal> frmCVLDELJOBNO::CheckListedCompany()
{
    const auto refusal = [](const QString& text, const QString& title) {
        return rt::core::Refusal{text, vbCritical | vbOKOnly, title, nullptr};
    };
    // The check reads intCONO, which the loop sets for each pair, not the entry line's number. An
    // empty result lets the job go ahead.
    if (intCONO == 0) return refusal(QStringLiteral("Company Number is Zero"), QStringLiteral("Invalid Company No."));
    rsCOLIST.setIndex(QStringLiteral("CONO"));
    rsCOLIST.seek(QStringLiteral("="), {Value::integer(intCONO)});
    if (rsCOLIST.noMatch())
        return refusal(QStringLiteral("Cannot Find Company Number: ") + QString::number(intCONO),
                       QStringLiteral("Cannot Find Company No."));
    return std::nullopt;
}

std::optional<rt::core::Refusal> frmCVLDELJOBNO::CheckListedJob()
{
    // The general names are restored before any test, so a refused job cannot leave the names of
    // the job before it in place.
    groupNames_ = {QStringLiteral("Group A Cost Code"), QStringLiteral("Group B Cost Code"),
                   QStringLiteral("Group C Cost Code")};
    if (qvIsBlank(strJOBNO))
        return rt::core::Refusal{QStringLiteral("Job Number is Empty"), vbCritical | vbOKOnly,
                                 QStringLiteral("Invalid Job No."), nullptr};
    const QString bookmark = qvSeekValue(rsJOBLIST, QStringLiteral("JOBLIST"),
                                         {{Value::integer(intCONO), rsJOBLIST[QStringLiteral("CONO")]},
                                          {Value(strJOBNO), rsJOBLIST[QStringLiteral("JOBNO")]}});
    if (qvIsBlank(bookmark))
        return rt::core::Refusal{QStringLiteral("Cannot Find Job Number: ") + strJOBNO.trimmed(), vbCritical | vbOKOnly,
                                 QStringLiteral("Cannot Find Job No."), nullptr};
    rsJOBLIST.setBookmark(bookmark);
    // The job row is the source of these names, and they are read before the deletion takes that
    // row away.
    groupNames_ = {qvNullCheck(rsJOBLIST[QStringLiteral("CCNAMEA")]).toString(),
                   qvNullCheck(rsJOBLIST[QStringLiteral("CCNAMEB")]).toString(),
                   qvNullCheck(rsJOBLIST[QStringLiteral("CCNAMEC")]).toString()};
    return std::nullopt;
}

void frmCVLDELJOBNO::DeleteListedJobs()
{
    bolListMode = false;
    txtVERIFY->hide();
    lblHVerify->hide();
    // Exit and the coming Cancel button move up to the height of Delete Now, which is hidden in
    // the same step.
    setTop(CmdExit, top(cmdGO));
    setTop(cmdBegin, top(cmdGO));
    cmdGO->hide();

    // The list as it stands now, in its index order.
    QList<std::pair<std::int16_t, QString>> pairs;
    {
        // The pairs are copied to memory and the recordset ends with this block, so no cursor on
        // the work list stays open while jobs are deleted.
        Recordset list = dbUSER.openRecordset(QStringLiteral("DELJOBLIST"));
        list.setIndex(QStringLiteral("DELJOBLIST"));
        while (qvInbounds(list)) {
            pairs.append({qvNullCheck(list[QStringLiteral("CONO")]).toInteger(),
                          qvNullCheck(list[QStringLiteral("JOBNO")]).toString()});
            list.moveNext();
        }
    }

    bolContinue = true;
    cmdBegin->setCaption(QStringLiteral("&Cancel"));
    // hideListCommands had hidden the button when Begin was clicked; under its new caption it now
    // offers the way to stop.
    cmdBegin->show();
    lblProcess->show();
    if (!report_->StartResultsReport(QStringLiteral("P"))) {
        // Nothing is deleted without its report.
        bolContinue = false;
        cmdBegin->hide();
        lblProcess->setCaption(QStringLiteral("Printer Problem Detected: No Job Numbers Were Deleted"));
        CmdExit->setFocus();
        return;
    }
    // Raised only once the report has really started; requestStop lowers it again.
    bolReportUnderWay = true;
    // From here on Cancel, Exit and closing the window all lead to requestStop.
    bolInRun = true;
    // The events served between jobs could destroy the window. The guarded pointer turns null
    // then, which a plain this would not show.
    QPointer<frmCVLDELJOBNO> self(this);

    QString finalText = QStringLiteral("Job Number and All Related Data Has Been Deleted");
    int deleted = 0;
    for (const auto& [cono, jobNo] : pairs) {
        // The two checks take their pair from these members, so they must be set before the write
        // begins.
        intCONO = cono;
        strJOBNO = jobNo;
        report_->BeginJob(intCONO, strJOBNO);
        bolContinue = true;
        QList<rt::admin::DeletionLine> lines;
        progressRows_ = 0;
        // The last text depends on the jobs done so far. If the third pair fails, deleted is 2 and
        // the user reads that the jobs before it were deleted; if the first fails, that text is
        // empty.
        const rt::core::UtilityWords words{
            QStringLiteral("Cannot Delete Job Number"), pairText(cono, jobNo) + QStringLiteral(" was not Deleted."),
            deleted == 0 ? QString()
                         : QStringLiteral("Nothing of this Job was Changed. The Jobs listed before it were Deleted.")};
        QString failure;
        // One write per job: a failure undoes the job at hand, while jobs finished earlier stay
        // deleted.
        const rt::core::WriteOutcome outcome = rt::core::runUtilityWrite(wksMAIN, words, [&] {
            try {
                // The company and the job as they stand once the words are typed, under the write.
                rt::core::holdOrRefuse(CheckListedCompany());
                rt::core::holdOrRefuse(CheckListedJob());
                // Must follow CheckListedJob, which has just filled groupNames_ from this job's
                // row.
                lines = deletion_->deleteJob(intCONO, strJOBNO, groupNames_);
            } catch (const Error& e) {
                // The description is kept for the report page, and the error is thrown on.
                // Swallowed here, it would let the function return true and the half-done job
                // would count as a success.
                failure = e.description;
                throw;
            }
            return true;
        });
        if (outcome != rt::core::WriteOutcome::Done) {
            // A failed check writes no line; a failed deletion is named on the job's page.
            if (outcome == rt::core::WriteOutcome::Failed)
                report_->PrintResultsLine(QStringLiteral("Job Number NOT Deleted"), failure);
            // The loop is left at the first job that does not go through, so the pairs after it
            // are not touched.
            bolContinue = false;
            finalText = QStringLiteral("Deletion STOPPED at ") + pairText(cono, jobNo) +
                        QStringLiteral(" (not deleted)");
            break;
        }
        ++deleted;
        for (const rt::admin::DeletionLine& line : lines) {
            // The job's own row is reported in fixed words; the other captions print the count
            // that the deletion returned.
            if (line.caption == QLatin1String("Job Numbers"))
                report_->PrintResultsLine(line.caption, QStringLiteral("1 Record Deleted."));
            else
                report_->ReportDeletedCount(line.caption, line.count);
        }
        lblProcess->setCaption(pairText(cono, jobNo) + QStringLiteral(" Deleted"));
        // Clicks on Cancel or Exit are served here, between two jobs, when the finished job's
        // write is already closed.
        doEvents();
        // If the window is gone its members are gone too, so the method leaves without touching
        // the report or the flags.
        if (!self) return;
        if (!bolContinue) {
            finalText = QStringLiteral("Deletion STOPPED BY USER after ") + pairText(cono, jobNo);
            break;
        }
    }
    EndResultsReport();
    bolInRun = false;
    // Set last on purpose: EndResultsReport writes its own text to the same label, and this line
    // has to replace it with the outcome of the run.
    lblProcess->setCaption(finalText);
}

void frmCVLDELJOBNO::EndResultsReport()
{
    // With key preview on, the form sees the keys before the focused button does, which the paging
    // keys in Form_KeyDown need.
    setKeyPreview(true);
    report_->EndResultsReport();
    cmdBegin->setCaption(QStringLiteral("&Max View"));
    cmdBegin->show();
    lblProcess->setCaption(bolReportUnderWay ? QStringLiteral("Report Ready to Print")
                                             : QStringLiteral("Report STOPPED BY USER (INCOMPLETE)"));
    // This flag switches the window to its last stage: keys page the preview, resizing fits it,
    // and cmdBegin changes the window size.
    bolReportShown = true;
    cmdBegin->setFocus();
}

// ---- the preview -------------------------------------------------------------------------------

void frmCVLDELJOBNO::Form_KeyDown(int& keyCode, int shift)
{
    if (bolReportShown) {
        qvHandlePageKey(*VSPrinter, keyCode);
        if (keyCode == vbKeyP) VSPrinter->PrintDoc(true);
        // The key is used up whether it meant something or not, so it does not also reach the
        // control that has the focus.
        keyCode = 0;
        return;
    }
    // While the words are being typed and during the run neither branch applies, so the list does
    // not react to keys.
    if (bolListMode) ListWindow::Form_KeyDown(keyCode, shift);
}

void frmCVLDELJOBNO::Form_Resize()
{
    // Until the report is shown a resize changes nothing, and the preview keeps the place it was
    // given.
    if (!bolReportShown) return;
    qvResizePreview(*this, *VSPrinter, vbWindowState(), vspTop, vspLeft, vspHeight, vspWidth, QStringLiteral("P"),
                    true);
    // Back at normal size, the list, entry and confirmation controls are hidden again, so that
    // they do not appear beside the finished report.
    if (vbWindowState() != vbNormal) return;
    hideListCommands();
    for (QWidget* w : {static_cast<QWidget*>(cmdGO), static_cast<QWidget*>(lblHVerify),
                       static_cast<QWidget*>(txtCONO), static_cast<QWidget*>(txtJOBNO),
                       static_cast<QWidget*>(lblDJOBNAME), static_cast<QWidget*>(txtVERIFY)})
        w->hide();
    // hideListCommands has just hidden this button as well; without this line the user could not
    // enlarge the preview again.
    cmdBegin->show();
}
