/*
 * Adds up one crew's hours on one day by company and job, and shows the sums with a grand total.
 * showCrewTotal sets the search values and opens the window modally; Form_Load then does all the
 * work in a fixed order. It empties the work table ETCREWBUF, has SumCrewLines collect the sums
 * there, and reopens the table for ShowTotals to read. The usage lines come from the user's
 * database or the job site's, but the work table is in the user's database in both cases.
 */
#include "equipment/frmRGTET06.h"

#include "equipment/equipment.h"

#include "core/qvdate.h"
#include "core/qvformat.h"
#include "core/qvfunctions.h"

using namespace rt::ui;
using rt::db::Recordset;
using rt::db::Value;

namespace {

// Rows for single jobs. The job and hours arrays have one element more, whose index equals this
// number, for the total line; the company array has not.
constexpr int kShownRows = 5;
const QString kHours = QStringLiteral("###.00");

}   // namespace

frmRGTET06::frmRGTET06() : Form(QStringLiteral("frmRGTET06"))
{
    setCaption(QStringLiteral("Crew Total for the Day"));
    setClientSize(5160, 3960);
    setBackColor(this, RGB(255, 255, 192));
    addLabel(QStringLiteral("lblDateCaption"), {240, 180, 1000, 255}, QStringLiteral("Date:"));
    lblTDATE = addLabel(QStringLiteral("lblTDATE"), {1320, 180, 3600, 255});
    addLabel(QStringLiteral("lblCrewCaption"), {240, 480, 1000, 255}, QStringLiteral("Crew No.:"));
    lblCREW = addLabel(QStringLiteral("lblCREW"), {1320, 480, 600, 255});
    addLabel(QStringLiteral("lblCONOCaption"), {600, 900, 600, 255}, QStringLiteral("Co. #"));
    addLabel(QStringLiteral("lblJOBNOCaption"), {1320, 900, 1200, 255}, QStringLiteral("Job #"));
    addLabel(QStringLiteral("lblETCaption"), {2640, 900, 900, 255}, QStringLiteral("ET"));
    auto row = [](int r) { return 1200 + 300 * r; };
    lblCONO = addArray<Label>(QStringLiteral("lblCONO"), kShownRows, [&](int r) { return Tw{600, row(r), 600, 255}; });
    lblJOBNO = addArray<Label>(QStringLiteral("lblJOBNO"), kShownRows + 1,
                               [&](int r) { return Tw{1320, row(r), 1200, 255}; });
    lblET = addArray<Label>(QStringLiteral("lblET"), kShownRows + 1, [&](int r) { return Tw{2640, row(r), 900, 255}; });
    for (Label* l : lblET) l->setTextAlign(vbRightJustify);
    lblJOBNO[kShownRows]->setCaption(QStringLiteral("Total:"));
    lblProcess = addLabel(QStringLiteral("lblProcess"), {240, 3120, 3600, 255});
    cmdExit = addButton(QStringLiteral("cmdExit"), {3960, 3420, 975, 375}, QStringLiteral("E&xit"));
    setCancelButton(cmdExit);
    setExitButton(cmdExit);
    connect(cmdExit, &QPushButton::clicked, this, [this] { unload(); });
}

// The user's database is opened whichever usage table is read, since the sums are kept there. If
// the work table cannot be emptied, loading stops before anything is added, so old sums are not
// mixed with new ones or shown.
void frmRGTET06::Form_Load()
{
    wksUSER = rt::db::Workspace::create(QStringLiteral("wksUSER"));
    rt::db::Database user = wksUSER.openDatabase(strUSERPATH + QStringLiteral("\\CVLUSER.mdb"));
    if (bolETTEMP) {
        rsETLIST = user.openRecordset(QStringLiteral("ETLIST"));
    } else {
        wksCVLRGT = rt::db::Workspace::create(QStringLiteral("wksCVLRGT"));
        rsETLIST =
            wksCVLRGT.openDatabase(strDATAPATH + QStringLiteral("\\CVLRGT.mdb")).openRecordset(QStringLiteral("ETLIST"));
    }
    rsETCREWBUF = user.openRecordset(QStringLiteral("ETCREWBUF"));
    // Totals never carry over from an earlier opening.
    if (!qvZap(strUSERPATH, QStringLiteral("CVLUSER.mdb"), rsETCREWBUF)) return;
    // Opened afresh after the emptying. The index has to be set before SumCrewLines, whose seek by
    // company and job depends on it.
    rsETCREWBUF = user.openRecordset(QStringLiteral("ETCREWBUF"));
    rsETCREWBUF.setIndex(QStringLiteral("ETCREWBUF"));
    SumCrewLines();
    lblProcess->setVisible(false);
    // ShowTotals reads on from the current record without moving to the first, and the adding
    // leaves the cursor anywhere. Reopening puts it back at the start, in index order.
    rsETCREWBUF.close();
    rsETCREWBUF = user.openRecordset(QStringLiteral("ETCREWBUF"));
    rsETCREWBUF.setIndex(QStringLiteral("ETCREWBUF"));
    ShowTotals();
}

// Both recordsets are let go before their workspaces close. The job-site workspace is open only
// when the lines did not come from the user's own table, hence the test.
void frmRGTET06::Form_Unload(int& cancel)
{
    (void)cancel;
    rsETLIST = Recordset();
    rsETCREWBUF = Recordset();
    for (rt::db::Workspace* ws : {&wksUSER, &wksCVLRGT})
        if (ws->isOpen()) ws->close();
}

// One pass over the day's period; the sums live in the work table.
void frmRGTET06::SumCrewLines()
{
    Recordset& u = rsETLIST;
    // The index narrows the walk to the period only; day and crew are tested line by line. A
    // period without lines leaves the work table empty, and the total is then zero.
    const KeyList period{{Value::integer(intPETAG), u[QStringLiteral("PETAG")]}};
    if (qvSeek(u, QStringLiteral("ETLIST"), period).isEmpty()) return;
    while (qvInbounds(u, period)) {
        lblProcess->setCaption(QStringLiteral("Processing Time Card Item: ") +
                               QString::number(qvNullCheck(u[QStringLiteral("TCTAG")]).toLong()));
        // The date is compared as text, so strSeekFDATE must be written exactly as the table's
        // FDATE is; the same day in another notation would not match.
        if (rt::equipment::textOf(u, "FDATE") == strSeekFDATE && rt::equipment::integerOf(u, "CREW") == intSeekCREW) {
            const Value cono = qvNullCheck(u[QStringLiteral("CONO")]);
            const Value jobNo = qvNullCheck(u[QStringLiteral("JOBNO")]);
            const float hours = float(qvNullCheck(u[QStringLiteral("ET")]).toDouble());
            Recordset& b = rsETCREWBUF;
            // One record is kept for each company and job. With lines of 8 and 2.5 hours for the
            // same job, the first finds no match and adds a record with 8, and the second edits it
            // to 10.5.
            b.seek(QStringLiteral("="), {cono, jobNo});
            if (b.noMatch()) {
                // No frame: the user's own work table (CVLUSER.mdb), which no other user shares.
                b.addNew();
                b[QStringLiteral("CONO")].setValue(cono);
                b[QStringLiteral("JOBNO")].setValue(jobNo);
                b[QStringLiteral("ET")].setValue(Value::single(hours));
            } else {
                b.edit();
                b[QStringLiteral("ET")].setValue(
                    Value::single(float(qvNullCheck(b[QStringLiteral("ET")]).toDouble()) + hours));
            }
            // Saves the added or the edited record alike; without it the change would be lost at
            // the next seek.
            b.update();
        }
        u.moveNext();
    }
}

void frmRGTET06::ShowTotals()
{
    float total = 0;
    int shown = 0;
    Recordset& b = rsETCREWBUF;
    while (!b.eof()) {
        const Value hours = qvNullCheck(b[QStringLiteral("ET")]);
        if (shown < kShownRows) {
            lblCONO[shown]->setCaption(qvPadInt(rt::equipment::integerOf(b, "CONO"), 2));
            lblJOBNO[shown]->setCaption(rt::equipment::textOf(b, "JOBNO"));
            lblET[shown]->setCaption(qvFormatNonZero(hours, kHours, false));
            ++shown;
        }
        // Outside the row test on purpose: with seven jobs, five are listed but the total covers
        // all seven, so it can exceed the sum of the rows on view.
        total += float(hours.toDouble());
        b.moveNext();
    }
    lblET[kShownRows]->setCaption(qvFormatNonZero(Value::single(total), kHours, false));
}

namespace rt::equipment {

// The fields must be set before showModal, as loading the window reads them. The period tag has to
// be that of the period holding fdate, because lines under other periods are not looked at.
// Control returns once the window is closed.
void showCrewTotal(const QString& dataPath, const QString& userPath, bool temp, const QString& fdate,
                   std::int16_t crew, std::int16_t peTag)
{
    frmRGTET06 window;
    window.strDATAPATH = dataPath;
    window.strUSERPATH = userPath;
    window.bolETTEMP = temp;
    window.strSeekFDATE = fdate;
    window.intSeekCREW = crew;
    window.intPETAG = peTag;
    window.lblTDATE->setCaption(qvFormatLongDate(fdate));
    window.lblCREW->setCaption(qvPadInt(crew, 3).trimmed());
    window.showModal();
}

}   // namespace rt::equipment
