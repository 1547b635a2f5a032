/*
 * Copies one equipment usage line onto the days of a chosen range, through a modal window.
 * Form_Load finds the source line by its bookmark, shows it and proposes a starting and ending
 * date from the line's period ending. The two date boxes share one set of handlers, and intEditBox
 * remembers which of them still has to be checked. cmdClone_Click checks that box, then hands the
 * range to CloneRange, which writes one new line per day, a write for each. cloneUsageLine at the
 * end sets the input members before load, because Form_Load already reads them, and returns the
 * outcome.
 */
#include "equipment/frmRGTET03.h"

#include "equipment/codelookups.h"
#include "equipment/equipment.h"
#include "equipment/usageupload.h"

#include "core/periods.h"
#include "core/qvdate.h"
#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "core/qvkeys.h"
#include "platform/ui/seams.h"

#include <vector>

using namespace rt::ui;
using namespace rt::equipment;
using rt::db::Recordset;
using rt::db::Value;

namespace {

// The source fields a copy carries, in the order they are written after its ETTAG.
const char* const kCopied[] = {"EQTAG", "CONO", "JOBNO", "CREW", "COSTCODEA", "COSTCODEB",
                               "COSTCODEC", "CATCODE", "CATTAG", "SUBCAT", "SCTAG", "FTTAG",
                               "FUELTYPE", "RATECODE", "SHIFTCODE", "IHWORKING", "ET"};

// Passes the text through qvFormatDate as well, the function that typed dates go through, so dates
// worked out here and dates typed by the user come out in the same form.
QString displayDate(const QDate& d) { return qvFormatDate(d.toString(QStringLiteral("MM/dd/yyyy"))); }

}   // namespace

// Builds the controls and connects them, and reads no data: the paths and the bookmark are set on
// the finished object, so the tables can be opened no earlier than Form_Load.
frmRGTET03::frmRGTET03() : Form(QStringLiteral("frmRGTET03"))
{
    setCaption(QStringLiteral("Clone Equipment Usage Item"));
    setClientSize(6570, 4335);
    setBackColor(this, RGB(192, 255, 255));
    addFrame(QStringLiteral("fraItem"), {120, 105, 6330, 1500}, QStringLiteral("Equipment Usage Item to be Cloned"));
    addLabel(QStringLiteral("lblDateCaption"), {240, 420, 1500, 255}, QStringLiteral("Date:"));
    lblFDATE = addLabel(QStringLiteral("lblFDATE"), {1800, 420, 1200, 255});
    lblFDATEText = addLabel(QStringLiteral("lblFDATEText"), {3060, 420, 3300, 255});
    addLabel(QStringLiteral("lblTagCaption"), {240, 780, 1500, 255}, QStringLiteral("Equipment Tag:"));
    lblEQTAG = addLabel(QStringLiteral("lblEQTAG"), {1800, 780, 900, 255});
    addLabel(QStringLiteral("lblNameCaption"), {240, 1140, 1500, 255}, QStringLiteral("Description:"));
    lblRNAME = addLabel(QStringLiteral("lblRNAME"), {1800, 1140, 4500, 255});
    addFrame(QStringLiteral("fraRange"), {120, 1740, 6330, 1260}, QStringLiteral("Date Range for Cloning Process"));
    addLabel(QStringLiteral("lblStartCaption"), {240, 2055, 1500, 255}, QStringLiteral("Starting Date:"));
    txtStartDate = addTextBox(QStringLiteral("txtStartDate"), {1800, 2025, 1200, 285}, 10);
    lblStartText = addLabel(QStringLiteral("lblStartText"), {3060, 2055, 3300, 255});
    addLabel(QStringLiteral("lblEndCaption"), {240, 2475, 1500, 255}, QStringLiteral("Ending Date:"));
    txtEndDate = addTextBox(QStringLiteral("txtEndDate"), {1800, 2445, 1200, 285}, 10);
    lblEndText = addLabel(QStringLiteral("lblEndText"), {3060, 2475, 3300, 255});
    lblNote = addLabel(QStringLiteral("lblNote"), {240, 3180, 6000, 255},
                       QStringLiteral("Note: You can Use +/- keys to change dates."));
    cmdClone = addButton(QStringLiteral("cmdClone"), {4200, 3720, 1000, 375}, QStringLiteral("&Clone"));
    cmdExit = addButton(QStringLiteral("cmdExit"), {5340, 3720, 1000, 375}, QStringLiteral("E&xit"));
    setTabOrder({txtStartDate, txtEndDate, cmdClone, cmdExit});
    setExitButton(cmdExit);

    // Both boxes use the same handlers. The box number is captured by value, since the loop
    // variable is gone by the time a handler runs.
    for (int box : {boxStart, boxEnd}) {
        onGotFocus(dateBox(box), [this, box] { DateBox_GotFocus(box); });
        onKeyPress(dateBox(box), [this, box](int& keyAscii) { DateBox_KeyPress(box, keyAscii); });
    }
    connect(cmdClone, &QPushButton::clicked, this, [this] { cmdClone_Click(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { unload(); });
}

// Needs strDATAPATH, strETBookmark and bolETTEMP set beforehand, and strUSERPATH too in temp mode.
// It may unload the window itself, so a caller has to ask isLoaded() before showing it.
void frmRGTET03::Form_Load()
{
    setCancelButton(cmdExit);
    // Cleared before anything can refuse the line, so a load that closes the window answers False.
    bolClonedOK = false;
    intEditBox = boxNone;
    wksCVLRGT = rt::db::Workspace::create(QStringLiteral("wksCVLRGT"));
    rt::db::Database rgt = wksCVLRGT.openDatabase(strDATAPATH + QStringLiteral("\\CVLRGT.mdb"));
    rsEQUIPMENT = rgt.openRecordset(QStringLiteral("EQUIPMENT"));
    if (bolETTEMP) {
        wksUSER = rt::db::Workspace::create(QStringLiteral("wksUSER"));
        rsETLIST =
            wksUSER.openDatabase(strUSERPATH + QStringLiteral("\\CVLUSER.mdb")).openRecordset(QStringLiteral("ETLIST"));
    } else {
        rsETLIST = rgt.openRecordset(QStringLiteral("ETLIST"));
    }
    // The periods are read in the usage lines' workspace: a copy's period is found inside its
    // write, and holds when the copy lands.
    rt::db::Database main = (bolETTEMP ? wksUSER : wksCVLRGT).openDatabase(strDATAPATH + QStringLiteral("\\MAIN.mdb"));
    rsJOBLIST = main.openRecordset(QStringLiteral("JOBLIST"));
    rsPELIST = main.openRecordset(QStringLiteral("PELIST"));

    // Puts rsETLIST on the source line; the field reads that follow all depend on this position.
    rsETLIST.setBookmark(strETBookmark);
    lngETTAG = qvNullCheck(rsETLIST[QStringLiteral("ETTAG")]).toLong();
    const std::int32_t eqTag = qvNullCheck(rsETLIST[QStringLiteral("EQTAG")]).toLong();
    const std::int16_t cono = integerOf(rsETLIST, "CONO");
    const QString jobNo = textOf(rsETLIST, "JOBNO");
    const std::int16_t peTag = integerOf(rsETLIST, "PETAG");
    const QString fdate = textOf(rsETLIST, "FDATE");
    lblFDATE->setCaption(fdate);
    lblFDATEText->setCaption(qvFormatLongDate(fdate));

    // A missing equipment record does not stop the clone: the description is then shown as 30
    // question marks.
    lblRNAME->setCaption(seekEqual(rsEQUIPMENT, QStringLiteral("EQTAG"), {Value::longValue(eqTag)}).isEmpty()
                             ? qvRepeatStr(QStringLiteral("?"), 30)
                             : textOf(rsEQUIPMENT, "RNAME"));

    // The value 2 holds when the job is not found, and larger values are cut back to it, so the
    // ending date worked out below never falls after the period ending.
    intCLONEDOW = 2;
    if (!seekEqual(rsJOBLIST, QStringLiteral("JOBLIST"), {Value::integer(cono), jobNo}).isEmpty())
        intCLONEDOW = integerOf(rsJOBLIST, "CLONEDOW");
    if (intCLONEDOW > 2) intCLONEDOW = 2;

    // Without a period row there is no date to propose, so the window closes here, before the date
    // boxes are filled.
    if (seekEqual(rsPELIST, QStringLiteral("PETAG"), {Value::integer(peTag)}).isEmpty()) {
        MsgBox(QStringLiteral("Cannot Clone. Equipment Usage Item has an Invalid P/E Tag."), vbCritical,
               QStringLiteral("Cannot Find P/E Tag"));
        unload();
        return;
    }
    const QString peDate = textOf(rsPELIST, "FEDATE");
    if (qvIsBlank(peDate)) {
        MsgBox(QStringLiteral("Cannot Clone. Beginning Date in P/E Table is Empty."), vbCritical,
               QStringLiteral("Invalid Date in P/E Table"));
        unload();
        return;
    }

    const QDate source = qvDateFromText(fdate);
    const QDate periodEnd = qvDateFromText(peDate);
    // Starts on the day after the source line while its period still has days left: a line of
    // 03/04/2024 in a period ending 03/10/2024 proposes 03/05/2024. A line dated on or after the
    // period ending proposes its own date.
    showDate(boxStart, periodEnd > source ? displayDate(source.addDays(1)) : qvFormatDate(fdate));
    // Steps back from the period ending by 2 - intCLONEDOW days. With a period ending 03/10/2024,
    // a value of 2 proposes 03/10, 1 proposes 03/09 and 0 proposes 03/08.
    showDate(boxEnd, displayDate(periodEnd.addDays(-(2 - intCLONEDOW))));
    lblEQTAG->setCaption(qvPadLong(eqTag, 5));
}

// Lets go of the recordsets before closing the workspaces they were opened in. wksUSER is opened
// in temp mode alone, hence the isOpen test.
void frmRGTET03::Form_Unload(int& cancel)
{
    (void)cancel;
    for (Recordset* rs : {&rsJOBLIST, &rsPELIST, &rsETLIST, &rsEQUIPMENT}) *rs = Recordset();
    for (rt::db::Workspace* ws : {&wksUSER, &wksCVLRGT})
        if (ws->isOpen()) ws->close();
}

void frmRGTET03::showDate(int box, const QString& date)
{
    dateBox(box)->setText(date);
    dateText(box)->setCaption(qvFormatLongDate(date));
}

// The box being edited is checked when the cursor enters the other one; a box that fails keeps
// the cursor.
void frmRGTET03::DateBox_GotFocus(int box)
{
    // On success CheckDateBox has set intEditBox to boxNone and the new box takes over. On failure
    // intEditBox keeps the old box, so the selection at the end goes to the box that still needs
    // correcting.
    if (intEditBox != boxNone && intEditBox != box) {
        if (CheckDateBox(intEditBox)) intEditBox = box;
    } else {
        intEditBox = box;
    }
    qvSelectAll(dateBox(intEditBox));
}

// Plus and minus step the date instead of being typed; other characters go through qvFilterKey.
// keyAscii is a reference, so what is stored in it decides what the box receives.
void frmRGTET03::DateBox_KeyPress(int box, int& keyAscii)
{
    if (keyAscii != '+' && keyAscii != '-') {
        keyAscii = qvFilterKey(keyAscii, false, false);
        return;
    }
    // A box that holds no date has no day to step from: it is left as it is.
    const QString stepped = qvIsBlank(qvFormatDate(dateBox(box)->text()))
                                ? QStringLiteral(" ")
                                : qvApplyDateKey(keyAscii, dateBox(box)->text());
    // Swallows the plus or minus. It comes before the blank test so that the sign is not typed
    // into a box without a date either.
    keyAscii = 0;
    if (qvIsBlank(stepped)) return;
    showDate(box, qvFormatDate(stepped));
    // Draws the long date at once instead of waiting for the next paint event, so it keeps up
    // while the key is held down.
    dateText(box)->repaint();
}

// Accepts a box when its text is a date that has a period ending, rewrites it in the standard form
// and clears intEditBox. Otherwise it tells the user, puts the cursor back and leaves intEditBox
// as it was. An empty box skips the first message and ends at the second one.
bool frmRGTET03::CheckDateBox(int box)
{
    TextBox* txt = dateBox(box);
    const QString date = qvFormatDate(txt->text());
    if (qvIsBlank(date) && qvIsNotBlank(txt->text())) {
        MsgBox(qvInvalidDateMessage(txt->text()), vbCritical, QStringLiteral("Invalid Date"));
        txt->setFocus();
        return false;
    }
    if (qvIsNotBlank(date) && qvIsNotBlank(qvCheckDate(date)) && cvlFindPETAG(date, rsPELIST) >= 1) {
        showDate(box, date);
        intEditBox = boxNone;
        return true;
    }
    MsgBox(QStringLiteral("Cannot Find Period Ending for: ") + txt->text().trimmed(), vbCritical,
           QStringLiteral("Cannot Find P/E"));
    txt->setFocus();
    return false;
}

void frmRGTET03::cmdClone_Click()
{
    // The box edited last has not been checked yet, because that normally happens when the other
    // date box is entered.
    if (intEditBox != boxNone && !CheckDateBox(intEditBox)) return;
    const QDate first = qvDateFromText(txtStartDate->text().trimmed());
    const QDate last = qvDateFromText(txtEndDate->text().trimmed());
    if (!first.isValid() || !last.isValid()) return;
    if (last < first) {
        MsgBox(QStringLiteral("Cannot Clone. Starting Date Greater Than Ending Date."), vbCritical,
               QStringLiteral("Invalid Dates"));
        return;
    }
    CloneRange(first, last);
    // Set even if the run stopped early, since days before the stop may already have been added
    // and the opener has to show them.
    bolClonedOK = true;
    unload();
}

// Every calendar day gets its own line; the run stops at the first day without a period ending,
// or when no new item number can be had, keeping the lines already added. The source line is read
// inside each copy's write, as it stands there: a value of it that does not read fails that write,
// and the failure is told once it is rolled back.
void frmRGTET03::CloneRange(const QDate& first, const QDate& last)
{
    try {
        // Both ends are included: 03/05/2024 to 03/08/2024 gives four copies, and equal dates give
        // one.
        for (QDate day = first; day <= last; day = day.addDays(1)) {
            lblNote->setCaption(QStringLiteral("Processing Date: ") + day.toString(QStringLiteral("M/d/yyyy")));
            lblNote->repaint();
            // The new item number is drawn before the write begins. A day that is refused
            // afterwards leaves its number unused by this run.
            const std::int32_t tag = drawUsageTag(strDATAPATH);
            if (tag == 0) return;
            const QString fdate = displayDate(day);
            // The day's period is sought inside the copy's write: another user's change of the
            // periods meanwhile waits for it, and a day left without one is told after.
            std::int16_t peTag = 0;
            qvWriteTogether(rsETLIST.workspace(), [&] {
                try {
                    // Goes back to the source line for each day, because the same recordset also
                    // takes the new rows.
                    rsETLIST.setBookmark(strETBookmark);
                } catch (const rt::db::Error& e) {
                    // Only a vanished row is turned into the message naming the usage line; other
                    // errors pass on unchanged to the handler outside the loop.
                    if (!rt::db::rowGone(e)) throw;
                    throw rt::db::deletedSinceLoad(QStringLiteral("Usage line ") + QString::number(lngETTAG));
                }
                std::vector<Value> source;
                // The values are taken out before addNew, while the recordset still stands on the
                // source line. They are stored in kCopied order, which lets the loop below pair
                // them by index.
                for (const char* field : kCopied) source.push_back(qvNullCheck(rsETLIST[QString::fromLatin1(field)]));
                peTag = cvlPeriodOfDate(rsPELIST, fdate, 7);
                // Leaves the write with nothing added. peTag lives outside the lambda, so the test
                // after the write can see why and stop the run.
                if (peTag < 1) return;
                rsETLIST.addNew();
                rsETLIST[QStringLiteral("ETTAG")].setValue(Value::longValue(tag));
                for (std::size_t i = 0; i < source.size(); ++i)
                    rsETLIST[QString::fromLatin1(kCopied[i])].setValue(source[i]);
                // The date, its sort key and the period belong to the new day, which is why they
                // are missing from kCopied and set here.
                rsETLIST[QStringLiteral("FDATE")].setValue(fdate);
                rsETLIST[QStringLiteral("LDATE")].setValue(qvMakeDateKey(fdate));
                rsETLIST[QStringLiteral("PETAG")].setValue(Value::integer(peTag));
                rsETLIST.update();
            },
                            {&rsETLIST});
            if (peTag < 1) {
                cvlShowNoPETAG(fdate);
                return;
            }
        }
    } catch (const rt::db::Error& e) {
        // The lines added before the failure stay; the opener shows them.
        qvShowError(name() + QStringLiteral(" cmdClone"), QString::number(e.number), e.description);
    }
}

namespace rt::equipment {

// The window object outlives its own unloading, so bolClonedOK can still be read after the user
// has closed it.
bool cloneUsageLine(const QString& dataPath, const QString& userPath, const QString& bookmark, bool temp)
{
    frmRGTET03 window;
    window.strDATAPATH = dataPath;
    window.strUSERPATH = userPath;
    window.strETBookmark = bookmark;
    window.bolETTEMP = temp;
    window.bolClonedOK = false;
    // A load that refused the line has closed the window already.
    window.load();
    if (window.isLoaded()) window.showModal();
    return window.bolClonedOK;
}

}   // namespace rt::equipment
