/*
 * Lists the jobs of one company and lets the user add, change, delete, search, clone and print
 * them, with ListWindow running the grid and the edit line. Form_Load restores the company last
 * used, and LoadCompany fills the grid; choosing another company goes through CompanyChosen to the
 * same place. Each change is judged twice: first in the window, by mayBegin or the field checks,
 * and again inside the save by holdsInside, because other users may have changed the tables in
 * between. Both rounds share jobNoMessage and jobInUse, told apart by the inside flag. The windows
 * for costcodes, settings, cloning and printing get the current job by bookmark.
 */
#include "costs/frmCVLJOB01.h"

#include "costs/frmCVLJOB02.h"
#include "costs/frmCVLJOB03.h"
#include "costs/frmCVLJOB04.h"
#include "costs/frmCVLJOB05.h"
#include "kinds/looks.h"

#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "core/qvkeys.h"
#include "jobsite/sitesettings.h"
#include "platform/db/error.h"
#include "platform/ui/errorbox.h"
#include "platform/ui/keys.h"
#include "platform/ui/seams.h"
#include "search/lookups.h"
#include "search/selectors.h"
#include "platform/db/characters.h"

using namespace rt::ui;
using rt::db::Error;
using rt::db::Recordset;
using rt::db::Value;
using namespace rt::kinds;

namespace {

constexpr int kJOB01Rows = 8;
constexpr int kJOB01RowTop = 915;
constexpr int kJOB01RowHeight = 285;
constexpr int kParkTop = 3075;
constexpr int kButtonTop = 3240;

}   // namespace

frmCVLJOB01::frmCVLJOB01() : ListWindow(QStringLiteral("frmCVLJOB01"))
{
    setCaption(QStringLiteral("Job Numbers"));
    setClientSize(9465, 4170);
    setBackColor(this, kGrey);

    bwCoNumber1 = add<bwCoNumber>(QStringLiteral("bwCoNumber1"), {195, 90, 9045, 480});
    Label* top = addLabel(QStringLiteral("lblRowTop"), {195, 675, 210, 255});
    Label* h1 = addLabel(QStringLiteral("lblHJOBNO"), {390, 675, 1080, 255}, QStringLiteral(" Job Number"));
    Label* h2 = addLabel(QStringLiteral("lblHJOBNAME"), {1455, 675, 4785, 255}, QStringLiteral(" Job Name"));
    Label* h3 = addLabel(QStringLiteral("lblHRemarks"), {6225, 675, 2805, 255}, QStringLiteral(" Remarks"));
    headings({top, h1, h2, h3});
    lblRowStart = addArray<Label>(QStringLiteral("lblRowStart"), kJOB01Rows, rowPlaces(195, 210, kJOB01RowTop));
    lblJOBNO = addArray<Label>(QStringLiteral("lblJOBNO"), kJOB01Rows, rowPlaces(390, 1080, kJOB01RowTop));
    lblJOBNAME = addArray<Label>(QStringLiteral("lblJOBNAME"), kJOB01Rows, rowPlaces(1455, 4785, kJOB01RowTop));
    lblREMARKS = addArray<Label>(QStringLiteral("lblREMARKS"), kJOB01Rows, rowPlaces(6225, 2805, kJOB01RowTop));
    cells(lblRowStart, kHeading);
    cells(lblJOBNO);
    cells(lblJOBNAME);
    cells(lblREMARKS);
    for (Label* l : lblRowStart) l->setTextAlign(vbCenter);
    for (Label* l : lblJOBNO) l->setTextAlign(vbCenter);

    txtJOBNO = addTextBox(QStringLiteral("txtJOBNO"), {390, kParkTop, 1080, kJOB01RowHeight}, 8);
    txtJOBNO->setTextAlign(vbCenter);
    txtJOBNAME = addTextBox(QStringLiteral("txtJOBNAME"), {1455, kParkTop, 4785, kJOB01RowHeight}, 50);
    txtREMARKS = addTextBox(QStringLiteral("txtREMARKS"), {6225, kParkTop, 2805, kJOB01RowHeight}, 40);
    for (TextBox* t : {txtJOBNO, txtJOBNAME, txtREMARKS}) setBackColor(t, kEditColour);
    bwErrorBox1 = addErrorBox(QStringLiteral("bwErrorBox1"), {390, 3165, 7215, 870});

    addNavigationStrip(9030, {690, 975, 1260, 1560, 2235, 2520, 2805});

    auto button = [this](const char* name, int index, const char* caption) {
        // Each button is 795 wide and starts 840 after the one before, leaving a gap of 45. Index
        // 7 starts at 195 + 840 * 7 = 6075 and ends at 6870, clear of the Update button at 7725.
        return addButton(QString::fromLatin1(name), {195 + 840 * index, kButtonTop, 795, 375},
                         QString::fromLatin1(caption));
    };
    CmdAdd = button("CmdAdd", 0, "&Add");
    CmdEdit = button("CmdEdit", 1, "&Edit");
    CmdDelete = button("CmdDelete", 2, "&Delete");
    CmdPrint = button("CmdPrint", 3, "&Print");
    cmdSearch = button("cmdSearch", 4, "&Search");
    cmdCostcodes = button("cmdCostcodes", 5, "&Costcodes");
    cmdCostcodes->setToolTip(QStringLiteral("Edit Costcode Settings for Job Number"));
    cmdSettings = button("cmdSettings", 6, "Se&ttings");
    cmdSettings->setToolTip(QStringLiteral("Edit Settings for Job Number"));
    cmdClone = button("cmdClone", 7, "C&lone");
    cmdUpdate = addButton(QStringLiteral("cmdUpdate"), {7725, kButtonTop, 795, 375}, QStringLiteral("&Update"));
    CmdExit = addButton(QStringLiteral("CmdExit"), {8565, kButtonTop, 795, 375}, QStringLiteral("E&xit"));

    // The order of these calls numbers the columns from 1. The numbers are used again in
    // setColumnStored and in the field error calls, so a new column belongs at the end.
    addColumn(lblJOBNO, QStringLiteral("JOBNO"), txtJOBNO);
    addColumn(lblJOBNAME, QStringLiteral("JOBNAME"), txtJOBNAME);
    addColumn(lblREMARKS, QStringLiteral("REMARKS"), txtREMARKS);
    // The number is stored as formatted by jobNoToWrite, not as the raw text of the box. This
    // matters when the save comes before the box has lost the focus and been reformatted.
    setColumnStored(1, [this](const QString&) { return rt::db::Value(jobNoToWrite()); });
    setRowStart(lblRowStart);
    setCommands(CmdAdd, CmdEdit, CmdDelete, CmdPrint, cmdUpdate, CmdExit,
                {cmdSearch, cmdCostcodes, cmdSettings, cmdClone});
    setErrorBox(bwErrorBox1, kEditColour);
    setReloadOnActivate(true);

    setNoRecordBox(true);
    setRangeSelector(
        bwCoNumber1, [this](bool on) { bwCoNumber1->setActive(on); }, [this] { CompanyChosen(); });
    onLostFocus(txtJOBNO, [this] { CheckJOBNO(); });
    onLostFocus(txtJOBNAME, [this] { CheckJOBNAME(); });
    connect(cmdSearch, &QPushButton::clicked, this, &frmCVLJOB01::cmdSearch_Click);
    connect(cmdCostcodes, &QPushButton::clicked, this, [this] { openJobWindow(false); });
    connect(cmdSettings, &QPushButton::clicked, this, [this] { openJobWindow(true); });
    connect(cmdClone, &QPushButton::clicked, this, &frmCVLJOB01::cmdClone_Click);
}

void frmCVLJOB01::Form_Load()
{
    try {
        wksMAIN = rt::db::Workspace::create(QStringLiteral("wksMAIN"));
        dbMAIN = wksMAIN.openDatabase(strDATAPATH + QStringLiteral("\\MAIN.mdb"));
        rsCOLIST = dbMAIN.openRecordset(QStringLiteral("COLIST"));
        rsTCLIST = dbMAIN.openRecordset(QStringLiteral("TCLIST"));
        rsPCLIST = dbMAIN.openRecordset(QStringLiteral("PCLIST"));
        wksUSER = rt::db::Workspace::create(QStringLiteral("wksUSER"));
        dbUSER = wksUSER.openDatabase(strUSERPATH + QStringLiteral("\\CVLUSER.mdb"));
        settings_.open(dbUSER, strMODULEID);
        // Set once both databases and the settings are open, so Form_Unload closes all of them or
        // none.
        bolLoaded = true;

        intJOBNOSIZE = cvlGetJOBNOSIZE(strDATAPATH);
        // The width limits the text box and drives the formatting of each job number, so a value
        // below 1 is treated as a failed load. The throw lands in the handler below, like a
        // database error.
        if (intJOBNOSIZE < 1) throw Error(3024, QStringLiteral("Cannot Retreive Job Number Settings"));
        strJOBNOTYPE = cvlGetJOBNOTYPE(strDATAPATH);
        // The limit follows the site's setting and replaces the 8 given when the box was built.
        txtJOBNO->setMaxLength(intJOBNOSIZE);

        intCONO = std::int16_t(settings_.get(lngDBTAG, QStringLiteral("CONO")).toLong());
        // With both values equal, CompanyChosen does nothing if the selector reports the company
        // already shown.
        intPrevCONO = intCONO;
        bwCoNumber1->setDataPath(strDATAPATH);
        bwCoNumber1->setSelectedCONO(intCONO);
        LoadCompany();
    } catch (const Error& e) {
        qvShowLoadError(*this, CmdExit, name(), QString::number(e.number), e.description);
    }
}

void frmCVLJOB01::Form_Unload(int& cancel)
{
    (void)cancel;
    // The list and the recordsets are let go before the databases they belong to are closed.
    closeList();
    rsCOLIST = rsTCLIST = rsPCLIST = Recordset();
    settings_.close();
    if (bolLoaded) {
        dbMAIN.close();
        wksMAIN.close();
        dbUSER.close();
        wksUSER.close();
    }
}

void frmCVLJOB01::LoadCompany()
{
    // These defaults stand if the company is 0 or not in COLIST. The list is still loaded then,
    // and the windows opened from here receive these texts.
    strCONAME = QStringLiteral("Company Not Found");
    strCONOText = QStringLiteral("  ");
    if (intCONO != 0) {
        const QString found =
            qvSeek(rsCOLIST, QStringLiteral("CONO"), {{Value::integer(intCONO), rsCOLIST[QStringLiteral("CONO")]}});
        if (!found.isEmpty()) {
            strCONAME = qvNullCheck(rsCOLIST[QStringLiteral("CONAME")]).toString();
            strCONOText = qvPadInt(intCONO, 2);
        }
    }
    // The first call, from Form_Load, opens the list on JOBLIST; later calls only reload it for
    // the new company.
    if (listLoaded())
        LoadList();
    else
        LoadListWindow(dbMAIN, QStringLiteral("JOBLIST"), QStringLiteral("JOBLIST"));
}

KeyList frmCVLJOB01::ListRange(Recordset& rs)
{
    // Only the first part of the JOBLIST key is given, so the list covers all jobs of the company.
    return {{Value::integer(intCONO), rs[QStringLiteral("CONO")]}};
}

void frmCVLJOB01::CompanyChosen()
{
    // If the selector holds no valid company, the old one stays in force and the next line returns
    // without saving or reloading.
    if (bwCoNumber1->CoValid()) intCONO = bwCoNumber1->SelectedCONO();
    if (intCONO == intPrevCONO) return;
    // The choice is saved before the list is loaded, so it is kept for the next start even if
    // LoadCompany throws.
    settings_.save(lngDBTAG, QStringLiteral("CONO"), Value::integer(intCONO));
    intPrevCONO = intCONO;
    try {
        LoadCompany();
    } catch (const Error& e) {
        qvShowError(name() + QStringLiteral(": CompanyChosen()"), QString::number(e.number), e.description);
    }
}

bool frmCVLJOB01::ListKey(int keyCode, int shift)
{
    // Space opens the costcodes of the current job, or its settings if a modifier key is held; S
    // starts the search. True tells the caller the key was used, even when Space finds no current
    // job.
    switch (keyCode) {
    case vbKeySpace:
        if (qvIsNotBlank(currentBookmark())) openJobWindow(shift != 0);
        return true;
    case vbKeyS:
        cmdSearch_Click();
        return true;
    default:
        return false;
    }
}

bool frmCVLJOB01::mayBegin(RecordMode action)
{
    // No action may begin without a valid company, because an added job takes its company from the
    // selector.
    if (!cvlCheckCoNumber(*bwCoNumber1)) return false;
    if (action != RecordMode::Delete || qvIsBlank(currentBookmark())) return true;
    Recordset& rs = listRecordset();
    // The recordset may stand on another row, so it is moved to the current job before its number
    // is read.
    rs.setBookmark(currentBookmark());
    // Refuses a job in use before the user is asked to confirm. The answer can be out of date by
    // the time of the delete, so holdsInside asks again.
    return !rt::core::refused(deleteRefusal(rs, false));
}

std::optional<rt::core::Refusal> frmCVLJOB01::deleteRefusal(Recordset& rs, bool inside)
{
    const QString refusal = jobInUse(qvNullCheck(rs[QStringLiteral("JOBNO")]).toString(), false, QString(), inside);
    if (refusal.isEmpty()) return std::nullopt;
    return rt::core::Refusal{refusal, vbCritical, QStringLiteral("Cannot Update Record")};
}

std::optional<rt::core::Refusal> frmCVLJOB01::holdsInside(Recordset& rs, RecordMode action)
{
    // A delete is judged only on whether the job is in use; the checks on the number below are for
    // rows being written.
    if (action == RecordMode::Delete) return deleteRefusal(rs, true);
    // The company the selector chose holds when a job of it lands (its delete is refused while it
    // has jobs).
    if (action == RecordMode::Add)
        if (auto company = cvlCoNumberHolds(dbMAIN, intCONO)) return company;
    // An edit that left the number alone cannot create a duplicate or strand other rows. Skipping
    // the check also lets a job be edited although another row already shares its number.
    if (action == RecordMode::Edit && !entryBinding().typed(txtJOBNO)) return std::nullopt;
    // The number typed, judged again on the jobs as they stand: the index lets two rows share it.
    const QString message = jobNoMessage(jobNoToWrite(), true);
    if (message.isEmpty()) return std::nullopt;
    return rt::core::fieldRefusal(message, txtJOBNO);
}

// Returns the refusal to show, or an empty string if neither table has rows for the job. The same
// search serves a delete and a change of number; only the wording differs, and newJobno is used
// just for the latter.
QString frmCVLJOB01::jobInUse(const QString& jobno, bool renumber, const QString& newJobno, bool inside)
{
    // Holds a pointer to the window's own recordset, so the seeks below move rsTCLIST and rsPCLIST
    // themselves.
    struct Guard {
        Recordset* rs;
        const char* index;
        const char* items;        // in the delete refusal
        const char* renumbered;   // in the renumber refusal
    };
    // Time cards first: a job that has them keeps its number as well as its row, so that its time
    // cards are not left under a number no job has.
    const Guard guards[] = {{&rsTCLIST, "TCCOJOB", "TiMecard Items", "Timecard Items"},
                            {&rsPCLIST, "PCLIST", "Position Codes", "Position Codes"}};
    for (const Guard& g : guards) {
        Recordset& rs = *g.rs;
        // The job number must be passed as stored, not trimmed, because it is compared as a key.
        // It is trimmed only for the messages.
        const KeyList keys{{Value::integer(intCONO), rs[QStringLiteral("CONO")]}, {jobno, rs[QStringLiteral("JOBNO")]}};
        const QString found = qvSeekInside(rs, QString::fromLatin1(g.index), keys, inside);
        // The first table with a hit decides the message, so a job with both time cards and
        // position codes is reported for its time cards.
        if (found.isEmpty()) continue;
        const QString items = QString::fromLatin1(g.renumbered);
        if (renumber)
            return QStringLiteral("You have changed the Job # from ") + jobno.trimmed() + QStringLiteral(" to ") +
                   newJobno.trimmed() + QStringLiteral(". ") + items +
                   QStringLiteral(" have \r\nbeen entered under "
                                  "the old Job #. The Job # cannot be changed until all \r\n") +
                   items + QStringLiteral(" related to the Job # have been deleted.");
        return QStringLiteral("Job Number ") + jobno.trimmed() + QStringLiteral(" cannot be deleted.\r\n") + items +
               QStringLiteral(" related to this Job Number\r\nhave been detected.\r\n\r\nThe Job Number cannot be "
                              "deleted until\r\nall related ") +
               QString::fromLatin1(g.items) + QStringLiteral(" have been deleted.");
    }
    return QString();
}

QString frmCVLJOB01::formatJobNo(const QString& typed) const
{
    // Blanks around the number are dropped first, so "  12 " and "12" go to the formatter as the
    // same text and cannot become two jobs.
    return qvFormatColumn(typed.trimmed(), strJOBNOTYPE, intJOBNOSIZE, false);
}

QString frmCVLJOB01::jobNoToWrite() const
{
    const QString shown = txtJOBNO->text();
    // A mark that a number was too large is passed on as it is. Formatting would treat it as a
    // typed job number and could turn it into one that looks valid.
    return qvIsTooLargeMark(shown) ? shown : formatJobNo(shown);
}

void frmCVLJOB01::showRow(Recordset& rs)
{
    // Keeps the whole stored number, because jobNoMessage compares with it and jobInUse searches
    // by it.
    strOldJOBNO = qvNullCheck(rs[QStringLiteral("JOBNO")]).toString();
    // The box holds no more than the site's width. With a width of 6, a stored "12345678" is shown
    // as "123456" while strOldJOBNO keeps all eight characters.
    txtJOBNO->setText(rt::db::leftCharacters(strOldJOBNO, intJOBNOSIZE));
    txtJOBNAME->setText(qvNullCheck(rs[QStringLiteral("JOBNAME")]).toString());
    txtREMARKS->setText(qvNullCheck(rs[QStringLiteral("REMARKS")]).toString());
}

void frmCVLJOB01::CheckJOBNO()
{
    // A hidden box is not being edited, so losing the focus then must not raise an error.
    if (!txtJOBNO->isVisible()) return;
    const QString jobno = formatJobNo(txtJOBNO->text());
    // The formatted number goes back into the box, so the user sees the form that is searched for
    // and stored.
    txtJOBNO->setText(jobno);
    const QString message =
        qvIsBlank(jobno) ? QStringLiteral("Empty Job Number Detected.") : jobNoMessage(jobno, false);
    if (message.isEmpty())
        qvClearFieldError(bwErrorBox1, kEditColour, txtJOBNO, 1);
    else
        qvShowFieldError(bwErrorBox1, kFieldErrorColor, txtJOBNO, 1, message);
}

// Judges a number for the company shown and returns the error text, or an empty string if it may
// be used. Duplicates are looked for first; only then does a changed number have to pass jobInUse.
// CheckJOBNO calls it while the user types, holdsInside during the save.
QString frmCVLJOB01::jobNoMessage(const QString& jobno, bool inside)
{
    const bool adding = editMode() == RecordMode::Add;
    // A recordset of its own, so the search does not move the one the grid is reading.
    Recordset probe = dbMAIN.openRecordset(QStringLiteral("JOBLIST"));
    const KeyList keys{{Value::integer(intCONO), probe[QStringLiteral("CONO")]}, {jobno, probe[QStringLiteral("JOBNO")]}};
    QString found = qvSeekInside(probe, QStringLiteral("JOBLIST"), keys, inside);
    // Inside the save the row written holds the number already: another row is looked for.
    if (inside)
        while (!found.isEmpty() && found == currentBookmark()) {
            // Steps past the row being saved and accepts the next one only if company and number
            // both match. If rows A and B both hold job 100 and A is being saved, the seek finds A
            // and the step finds B, a duplicate. If job 101 comes after A instead, found becomes
            // empty and the loop ends.
            probe.moveNext();
            found = !probe.eof() && qvNullCheck(probe[QStringLiteral("CONO")]).toInteger() == intCONO &&
                            qvNullCheck(probe[QStringLiteral("JOBNO")]).toString() == jobno
                        ? probe.bookmark()
                        : QString();
        }
    // For a new job, a row found here is a duplicate. For an edit, the test below first makes sure
    // it is not the job's own row.
    if (!found.isEmpty() && adding)
        return QStringLiteral("Duplicate Job Number Detected. The job number you have entered\r\n"
                              "already exists for the Company Number in another record.");
    if (!found.isEmpty() && isAnotherRecord(found))
        return QStringLiteral("Duplicate Job Number Detected. The Job Number you have entered\r\n"
                              "already exists for the above Company Number in another record.");
    // Time cards and position codes are kept under the old number, so the search uses strOldJOBNO;
    // the new one only appears in the message.
    if (!adding && jobno != strOldJOBNO) return jobInUse(strOldJOBNO, true, jobno, inside);
    return QString();
}

void frmCVLJOB01::CheckJOBNAME()
{
    // As with the job number, a box that is not shown is not judged.
    if (!txtJOBNAME->isVisible()) return;
    if (qvIsBlank(txtJOBNAME->text()))
        qvShowFieldError(bwErrorBox1, kFieldErrorColor, txtJOBNAME, 2, QStringLiteral("Job Name is Empty"));
    else
        qvClearFieldError(bwErrorBox1, kEditColour, txtJOBNAME, 2);
}

void frmCVLJOB01::writeRow(Recordset& rs, bool adding)
{
    // The company is no column of the grid, so the base class would not write it. An edit leaves
    // it alone, which means a job cannot be moved to another company here.
    if (adding) rs[QStringLiteral("CONO")].setValue(Value::integer(intCONO));
    // the boxes, as bound: an Edit writes only those the user changed (a job number cut to the
    // width shown is not written back cut)
    ListWindow::writeRow(rs, adding);
}

QString frmCVLJOB01::deleteQuestion(Recordset& rs)
{
    // Reads for example "OK to Delete Job Number: 1042 Bridge Repair?". Both parts are trimmed
    // because the stored number may carry blanks.
    return QStringLiteral("OK to Delete Job Number: ") + qvNullCheck(rs[QStringLiteral("JOBNO")]).toString().trimmed() +
           QStringLiteral(" ") + qvNullCheck(rs[QStringLiteral("JOBNAME")]).toString().trimmed() + QStringLiteral("?");
}

QString frmCVLJOB01::EntryName(Recordset& rs)
{
    return QStringLiteral("Job %1 of company %2")
        .arg(qvNullCheck(rs[QStringLiteral("JOBNO")]).toString().trimmed())
        .arg(qvNullCheck(rs[QStringLiteral("CONO")]).toLong());
}

void frmCVLJOB01::cmdSearch_Click()
{
    // A search moves the current record, which must not happen under an open edit line.
    if (editMode() != RecordMode::View) return;
    const QString found = cvlJOBNOSearch(strDATAPATH, intCONO);
    if (qvIsNotBlank(found)) {
        // The job found becomes the current record at grid row 0 before the reload, so the list is
        // built around it. If nothing was picked, the grid stays as it is.
        setCurrentBookmark(found);
        setCurrentRow(0);
        ReloadList();
    }
    // Runs after a cancelled search too, since the search window took the focus.
    focusHolder();
}

void frmCVLJOB01::openJobWindow(bool settings)
{
    // Opens nothing during an edit or when no job is current, as on an empty list.
    if (editMode() != RecordMode::View || qvIsBlank(currentBookmark())) return;
    Recordset& rs = listRecordset();
    rs.setBookmark(currentBookmark());
    const QString jobno = qvNullCheck(rs[QStringLiteral("JOBNO")]).toString();
    const QString jobname = qvNullCheck(rs[QStringLiteral("JOBNAME")]).toString();
    // Both windows share the base JobWindow, so one set of assignments serves either. The window
    // stays open after this method returns, which is why it is made with new and not as a local
    // object.
    JobWindow* w = settings ? static_cast<JobWindow*>(new frmCVLJOB03()) : new frmCVLJOB02();
    w->strDATAPATH = strDATAPATH;
    w->strUSERPATH = strUSERPATH;
    // The job goes over as a bookmark, next to the texts for display, and is set before the window
    // is shown.
    w->strJobBookmark = currentBookmark();
    w->showJob(strCONOText, strCONAME, jobno, jobname);
    w->showChild(false);
    centreOnMain(w, lngMAINHeight, lngMAINWidth);
}

void frmCVLJOB01::cmdClone_Click()
{
    if (editMode() != RecordMode::View || qvIsBlank(currentBookmark())) return;
    Recordset& rs = listRecordset();
    rs.setBookmark(currentBookmark());
    // A local object is enough here, because showModal returns only when the dialog is closed.
    frmCVLJOB05 clone;
    clone.strDATAPATH = strDATAPATH;
    clone.strUSERPATH = strUSERPATH;
    clone.strJobBookmark = currentBookmark();
    clone.showSource(strCONOText, strCONAME, qvNullCheck(rs[QStringLiteral("JOBNO")]).toString(),
                     qvNullCheck(rs[QStringLiteral("JOBNAME")]).toString());
    clone.showModal();
    // Reloads the list so that the grid shows the jobs as they stand after the dialog.
    LoadList();
}

void frmCVLJOB01::PrintList()
{
    auto* w = new frmCVLJOB04();
    w->strDATAPATH = strDATAPATH;
    w->strJobBookmark = currentBookmark();
    // The company goes over as a number and as a name; the bookmark alone identifies only the job.
    w->intCONO = intCONO;
    w->strMODULEID = strMODULEID;
    w->strCONAME = strCONAME;
    const int row = currentRow();
    // The caption is built from the texts in the current grid row, not from the recordset, so it
    // matches what the user sees, such as "Data Sheet for: 1042 - Bridge Repair".
    w->setJobCaption(QStringLiteral("Data Sheet for: ") + lblJOBNO[row]->caption().trimmed() + QStringLiteral(" - ") +
                     lblJOBNAME[row]->caption().trimmed());
    w->showChild(false);
    centreOnMain(w, lngMAINHeight, lngMAINWidth);
}
