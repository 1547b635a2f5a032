/*
 * Walks up to four tables in turn and gives their rows the tag of the period their date falls in.
 * cmdBegin_Click calls walkTable for each table; that calls retagNextRow row by row and warnOfDate
 * for a row that got no tag. bolRunning ties it together: it bars a second start, and clearing it
 * is the way to stop. The exit button, the close of the window, a No in a box and an error all
 * clear it, and walkTable looks at it after each row. If it is still set after the last table, the
 * run counts as finished.
 */
#include "frmUtilRPE.h"

#include "core/periods.h"
#include "core/qvdate.h"
#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "platform/ui/seams.h"

using namespace rt::ui;
using rt::db::Error;
using rt::db::Recordset;
using rt::db::Value;

frmUtilRPE::frmUtilRPE() : Form(QStringLiteral("frmUtilRPE"))
{
    setCaption(QStringLiteral("Reset Period Endings in Time Card Table"));
    setClientSize(7800, 4440);
    lblNotice = addLabel(QStringLiteral("lblNotice"), {240, 180, 7320, 2640});
    lblNotice->setWordWrap(true);
    Label1 = addLabel(QStringLiteral("Label1"), {240, 3000, 1680, 285}, QStringLiteral("Processing Table:"));
    lblTableName = addLabel(QStringLiteral("lblTableName"), {2040, 3000, 3000, 285});
    Label2 = addLabel(QStringLiteral("Label2"), {240, 3360, 1680, 285}, QStringLiteral("Record Number:"));
    lblCurrentRecord = addLabel(QStringLiteral("lblCurrentRecord"), {2040, 3360, 1200, 285});
    Label3 = addLabel(QStringLiteral("Label3"), {3300, 3360, 480, 285}, QStringLiteral(" of "));
    lblRecordCount = addLabel(QStringLiteral("lblRecordCount"), {3840, 3360, 1200, 285});
    for (Label* l : {Label1, Label2}) l->setTextAlign(vbRightJustify);
    cmdBegin = addButton(QStringLiteral("cmdBegin"), {5160, 3840, 1140, 375}, QStringLiteral("&Begin"));
    cmdExit = addButton(QStringLiteral("cmdExit"), {6420, 3840, 1140, 375}, QStringLiteral("E&xit"));
    setCancelButton(cmdExit);
    setExitButton(cmdExit);
    connect(cmdBegin, &QPushButton::clicked, this, &frmUtilRPE::cmdBegin_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmUtilRPE::cmdExit_Click);
}

void frmUtilRPE::Form_Load()
{
    try {
        lblNotice->setCaption(QStringLiteral(
            "   This utility will reset the period ending tags in the time\r\n"
            "card, Job Cost and Per Diem tables. Since many reports are based upon a pay period or\r\n"
            "range of pay periods each item in the time card table contains\r\n"
            "a period ending tag. This tag is used to link a time card item\r\n"
            "to a specific period ending.\r\n"
            " \r\n"
            "   This utility is needed only when the period ending table is\r\n"
            "rebuilt, such as changing when a pay period ends. For example,\r\n"
            "when the last day of the pay period is changed from a Sunday\r\n"
            "to a Saturday. This utility is not needed when new period ending\r\n"
            "dates are added to the table."));
        bolRunning = false;
        for (Label* l : {Label1, lblTableName, Label2, lblCurrentRecord, Label3, lblRecordCount}) l->setVisible(false);
        // Settled before the tables are opened: without the file rsETLIST stays unopened, and
        // cmdBegin_Click tests this same flag before it walks that table.
        bolCVLRGT = qvIsNotBlank(qvFindFile(strDATAPATH + QStringLiteral("\\CVLRGT.mdb")));
        wksMAIN = rt::db::Workspace::create(QStringLiteral("wksMAIN"));
        rt::db::Database main = wksMAIN.openDatabase(strDATAPATH + QStringLiteral("\\MAIN.MDB"));
        rsTCLIST = main.openRecordset(QStringLiteral("TCLIST"));
        rsJCLIST = main.openRecordset(QStringLiteral("JCLIST"));
        rsEXTCOSTITEMS = main.openRecordset(QStringLiteral("EXTCOSTITEMS"));
        rsPELIST = main.openRecordset(QStringLiteral("PELIST"));
        // The usage lines are read in the periods' workspace: a line's tag is written in a
        // transaction that holds the period it found.
        if (bolCVLRGT)
            rsETLIST = wksMAIN.openDatabase(strDATAPATH + QStringLiteral("\\CVLRGT.mdb"))
                           .openRecordset(QStringLiteral("ETLIST"));
        // Set last, so that after a failed load cmdBegin_Click starts nothing and Form_Unload does
        // not close the workspace.
        bolLoaded = true;
    } catch (const Error& e) {
        qvShowLoadError(*this, cmdExit, name(), QString::number(e.number), e.description);
    }
}

// A close can arrive in the middle of walkTable, through its doEvents. Letting it through would
// close the workspace under a loop that still reads from it.
void frmUtilRPE::Form_QueryUnload(int& cancel, int unloadMode)
{
    (void)unloadMode;
    // The connections stay open until the run has stopped; the close ends the run instead.
    if (bolRunning) {
        bolRunning = false;
        // Only this close is refused. The loop stops after its current row, and a close asked for
        // after that goes through.
        cancel = 1;
    }
}

void frmUtilRPE::Form_Unload(int& cancel)
{
    (void)cancel;
    if (!bolLoaded) return;
    wksMAIN.close();
    bolLoaded = false;
}

// One button with two meanings, matching its caption: during a run it only clears the flag and the
// window stays for the report, otherwise it closes the window.
void frmUtilRPE::cmdExit_Click()
{
    if (bolRunning)
        bolRunning = false;
    else
        unload();
}

void frmUtilRPE::cmdBegin_Click()
{
    // Events are served during the walk, so a second start is barred here as well as by hiding the
    // button.
    if (!bolLoaded || bolRunning) return;
    for (Label* l : {Label1, lblTableName, Label2, lblCurrentRecord, Label3, lblRecordCount}) l->setVisible(true);
    // Nothing here shows the button again, so one opened window makes one run.
    cmdBegin->setVisible(false);
    cmdExit->setCaption(QStringLiteral("&Cancel"));
    bolRunning = true;
    // Set before the first table and not between tables: a user who declines further warnings in
    // the time cards is not asked in the later tables either.
    bolWarn = true;
    try {
        // Chosen once for all the walks, since each of them looks its dates up through rsPELIST.
        rsPELIST.setIndex(QStringLiteral("PELIST"));
        // No test is needed between these calls: walkTable returns at once when the run has been
        // stopped, so the remaining tables are passed over.
        walkTable(rsTCLIST, QStringLiteral("FDATE"), QStringLiteral("Time Card Items"), QStringLiteral("TCLIST"));
        // The date of a job cost constant lies in FEDATE, not in FDATE as in the other tables,
        // which is why the field name is a parameter.
        walkTable(rsJCLIST, QStringLiteral("FEDATE"), QStringLiteral("Job Cost Constants"), QStringLiteral("JCLIST"));
        walkTable(rsEXTCOSTITEMS, QStringLiteral("FDATE"), QStringLiteral("External Cost Items"),
                  QStringLiteral("EXTCOSTITEMS"));
        if (bolCVLRGT)
            walkTable(rsETLIST, QStringLiteral("FDATE"), QStringLiteral("Equipment Usage Items"),
                      QStringLiteral("ETLIST"));
    } catch (const Error& e) {
        qvShowError(name() + QStringLiteral(": cmdBegin_Click()"), QString::number(e.number), e.description);
        // Makes an error end like a cancelled run, so that the report below says the process is
        // incomplete.
        bolRunning = false;
    }
    // The run is over before its report: the button no longer cancels anything.
    const bool finished = bolRunning;
    bolRunning = false;
    cmdExit->setCaption(QStringLiteral("E&xit"));
    // Finished means that the tables were walked to their end. Rows without a period that the user
    // chose to pass over do not change the report.
    if (finished) {
        lblTableName->setCaption(QStringLiteral("Finished"));
        lblCurrentRecord->setCaption(QStringLiteral(" "));
        lblRecordCount->setCaption(QStringLiteral(" "));
        MsgBox(QStringLiteral("PE Tags have been Reset."), vbOKOnly | vbInformation, QStringLiteral("Finished"));
    } else {
        MsgBox(QStringLiteral("Process has been interrupted. \r\nNot all PE Tags have been Reset."),
               vbOKOnly | vbCritical, QStringLiteral("Process Incomplete"));
    }
}

// The recordset needs to be open and the run under way. Rows are handled one at a time, so a stop
// falls between two rows and not inside a write.
void frmUtilRPE::walkTable(Recordset& rs, const QString& dateField, const QString& caption, const QString& table)
{
    if (!bolRunning) return;
    lblTableName->setCaption(caption);
    lblTableName->repaint();
    // Starts at 1 and is raised after it is shown, so a table of three rows shows 1, 2 and 3 of 3.
    std::int64_t counter = 1;
    if (rs.recordCount() == 0) return;
    rs.moveFirst();
    // Read once, before the walk: the total shown does not follow rows that other users add or
    // delete meanwhile.
    lblRecordCount->setCaption(QString::number(rs.recordCount()));
    for (bool first = true;; first = false) {
        // The row's period is found inside the write of its tag; a box about its date comes after.
        QString date;
        std::int16_t tag = 0;
        const bool reached = retagNextRow(
            rs, first,
            [&](Recordset& row) {
                // The date is left in the outer variable, because warnOfDate needs it after the
                // write is over.
                date = qvNullCheck(row[dateField]).toString();
                // The tests stop at the first that holds: a blank text is not checked as a date,
                // and only a valid date is looked up. Either failure gives 0, the same as a date
                // without a period.
                return qvIsBlank(date) || qvIsBlank(qvCheckDate(date)) ? std::int16_t(0)
                                                                       : cvlPeriodOfDate(rsPELIST, date, 7);
            },
            [&](Recordset&) { lblCurrentRecord->setCaption(QString::number(counter++)); }, tag);
        if (!reached) break;
        lblCurrentRecord->repaint();
        if (tag == 0) warnOfDate(date, table);
        // Clicks on Cancel and closes of the window are handled in here, so the flag has to be
        // tested after this call. The test also catches a No given in warnOfDate just before.
        doEvents();
        if (!bolRunning) return;
    }
}

// A tag of 0 does not tell why it is 0, so the date test of walkTable is repeated to choose
// between the two boxes.
void frmUtilRPE::warnOfDate(const QString& date, const QString& table)
{
    // Once warnings are declined, a row without a tag is passed over in silence and the run goes
    // on.
    if (!bolWarn) return;
    if (qvIsBlank(date) || qvIsBlank(qvCheckDate(date))) {
        // No stops the run and asks nothing more. Any other answer leads to the question about
        // further warnings, so a row with a problem can bring two boxes.
        if (MsgBox(QStringLiteral("Invalid Date Found: ") + date.trimmed() + QStringLiteral("\r\nTable: ") + table +
                       QStringLiteral("\r\nOK to Continue?"),
                   vbYesNo | vbCritical, QStringLiteral("Invalid Date")) == vbNo)
            bolRunning = false;
        else
            askWarnAgain();
        return;
    }
    // Reached only with a valid date, so the fault lies in the list of periods, which has none
    // that covers it.
    if (MsgBox(QStringLiteral("Cannot Find Period Ending Date for: \r\nTable: ") + table + QStringLiteral("\r\n") +
                   date.trimmed() + QStringLiteral(" Continue?"),
               vbYesNo | vbCritical, QStringLiteral("No Period Ending Date")) == vbNo)
        bolRunning = false;
    else
        askWarnAgain();
}

void frmUtilRPE::askWarnAgain()
{
    // A No silences both kinds of box, the invalid date and the missing period, because warnOfDate
    // tests this one flag before either.
    if (MsgBox(QStringLiteral("Warn Again if an Invalid Date is Encountered?"), vbYesNo | vbQuestion,
               QStringLiteral("Warn Again?")) == vbNo)
        bolWarn = false;
}
