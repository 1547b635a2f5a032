/*
 * Gathers one day's usage lines into the user's work table and supplies the page and crew headings
 * under which a derived window prints them. FillBuffer walks the period's lines of the selected
 * company and job, collects those of the target day in memory and writes them out together;
 * openBuffer hands them back in index order. While printing, Pages tracks whether a crew heading
 * is owed and whether the crew has already had one. The calls belong in this order: FillBuffer,
 * openBuffer, then startCrew at each new crew and beforeRow ahead of each row.
 */
#include "reports/usage/crewsheetwindow.h"

#include "core/qvdate.h"
#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "platform/report/reportcontrol.h"
#include "platform/ui/controls.h"
#include "search/periodselectors.h"

#include <set>
#include <tuple>

using namespace rt::ui;
using rt::db::Value;
using rt::print::BoxColumn;
using rt::print::BoxTable;

namespace {
const QString kCrewSheetBuffer = QStringLiteral("EUSSBUFF");
}

CrewSheetWindow::CrewSheetWindow(const QString& name, const QString& caption, const char* daySetting,
                                 bool dateInLabel, QWidget* parent)
    : SinglePeriodWindow(name, kCrewSheetBuffer, parent)
{
    setCaption(caption);
    setClientSize(9990, 7560);
    addSelector({225, 135, 7065, 1200});
    addReportControls({270, 2490, 9480, 4410}, {270, 7020, 4605, 255}, {7965, 7065, 885, 375}, {8955, 7065, 795, 375});
    addDayOptions(TargetDay, daySetting, {7350, 120, 2415, 2310}, {1305, 2070, 1200, 300}, dateInLabel);
    // The second chain begins with optDOW[6], the last control of this one, so the two join into a
    // single tab order.
    setTabOrder({bwCoJobSinglePE1, optDOW[0], optDOW[1], optDOW[2], optDOW[3], optDOW[4], optDOW[5], optDOW[6]});
    // The report date's box takes the focus after the options; a label takes none.
    if (txtReportDate) setTabOrder({optDOW[6], txtReportDate, cmdBegin, CmdExit});
    else setTabOrder({optDOW[6], cmdBegin, CmdExit});
}

// On an empty table the recordset is already at its end, so moveFirst is skipped and the caller's
// loop simply finds nothing.
rt::db::Recordset CrewSheetWindow::openBuffer()
{
    rt::db::Recordset rs = dbUSER.openRecordset(kCrewSheetBuffer);
    rs.setIndex(kCrewSheetBuffer);
    if (!rs.eof()) rs.moveFirst();
    return rs;
}

// Rows are held in memory until the walk is over, so a stop on the way returns false with the
// table emptied and nothing yet written to it. True does not promise rows: a day without usage
// leaves the table empty.
bool CrewSheetWindow::FillBuffer(bool perLine)
{
    const QString target = qvMakeDateKey(reportDate(), 0, QString());
    lblProcess->setCaption(QStringLiteral("Emptying Data Collection Table..."));
    rt::db::Recordset buffer = dbUSER.openRecordset(kCrewSheetBuffer);
    if (!qvZap(strUSERPATH, QStringLiteral("CVLUSER.mdb"), buffer)) return false;
    lblProcess->setCaption(QStringLiteral("Filling Data Collection Table..."));

    struct Row {
        std::int16_t crew;
        QString eqNo, name;
        std::int32_t tag;
        float hours;
        std::int16_t sctag;
    };
    std::vector<Row> rows;
    // Consulted only when perLine is false. The tag is part of the key, so two tags with the same
    // number stay two rows. Tag 41 twice in crew 3 gives one row; the same tag in crew 5 gives
    // another.
    std::set<std::tuple<std::int16_t, QString, std::int32_t>> items;   // crew, number, tag
    QString dots = QStringLiteral(".");
    // The seek looks for the first line with these three keys and qvInbounds ends the walk once a
    // line no longer matches, so the index has to keep such lines together.
    const KeyList keys{{Value::integer(intRptPETAG), rsETLIST[QStringLiteral("PETAG")]},
                       {Value::integer(intRptCONO), rsETLIST[QStringLiteral("CONO")]},
                       {Value(strRptJOBNO), rsETLIST[QStringLiteral("JOBNO")]}};
    if (qvIsNotBlank(qvSeek(rsETLIST, QStringLiteral("ETLIST"), keys))) {
        while (qvInbounds(rsETLIST, keys)) {
            // Lines of other days are not collected, but they still pass through the progress text
            // and the stop check below.
            if (qvNullCheck(rsETLIST[QStringLiteral("LDATE")]).toString() == target) {
                Row r;
                r.crew = qvNullCheck(rsETLIST[QStringLiteral("CREW")]).toInteger();
                r.tag = qvNullCheck(rsETLIST[QStringLiteral("EQTAG")]).toLong();
                r.hours = float(qvNullCheck(rsETLIST[QStringLiteral("ET")]).toDouble());
                r.sctag = qvNullCheck(rsETLIST[QStringLiteral("SCTAG")]).toInteger();
                if (qvIsNotBlank(qvSeek(rsEQUIPMENT, QStringLiteral("EQTAG"),
                                        {{Value::longValue(r.tag), rsEQUIPMENT[QStringLiteral("EQTAG")]}}))) {
                    r.eqNo = qvNullCheck(rsEQUIPMENT[QStringLiteral("EQNO")]).toString();
                    r.name = qvNullCheck(rsEQUIPMENT[QStringLiteral("RNAME")]).toString();
                } else {
                    // A line whose equipment record is missing is still listed, and its own tag
                    // keeps it apart from other unknown items.
                    r.eqNo = qvRepeatStr(QStringLiteral("?"), 12);
                    r.name = qvRepeatStr(QStringLiteral("?"), 30);
                }
                // The crew sheets list an item once per crew.
                if (perLine || items.insert({r.crew, r.eqNo.trimmed().toUpper(), r.tag}).second) rows.push_back(r);
            }
            lblProcess->setCaption(QStringLiteral("Working ") + dots);
            // The dots grow from one to 101 and then start again at one, which keeps the caption
            // bounded on a long walk.
            dots = dots.size() < 101 ? dots + QLatin1Char('.') : QStringLiteral(".");
            rsETLIST.moveNext();
            if (!nextRow()) return false;
        }
    }

    // The rows go in as one change once the walk is over.
    buffer = dbUSER.openRecordset(kCrewSheetBuffer);
    // On the bare guard: the user's own work table (CVLUSER.mdb), which no other user shares.
    qvWriteTogether(wksUSER, [&] {
        for (const Row& r : rows) {
            buffer.addNew();
            buffer[QStringLiteral("CREW")].setValue(Value::integer(r.crew));
            buffer[QStringLiteral("EQNO")].setValue(r.eqNo);
            buffer[QStringLiteral("RNAME")].setValue(r.name);
            buffer[QStringLiteral("EQTAG")].setValue(Value::longValue(r.tag));
            // Without perLine, r.hours is just the first line's hours and not the item's total:
            // lines of 4 and 6 hours would show 4. ET is therefore left unset.
            if (perLine) buffer[QStringLiteral("ET")].setValue(Value::single(r.hours));
            buffer[QStringLiteral("SCTAG")].setValue(Value::integer(r.sctag));
            buffer.update();
        }
    },
                    {&buffer});
    return true;
}

CrewSheetWindow::Subcategory CrewSheetWindow::subcategory(std::int16_t sctag, int nameMarks)
{
    Subcategory s;
    s.found = qvIsNotBlank(
        qvSeek(rsSUBCATS, QStringLiteral("SCTAG"), {{Value::integer(sctag), rsSUBCATS[QStringLiteral("SCTAG")]}}));
    // catTag keeps its default 0 on this path, so a caller must look at found to tell an unknown
    // subcategory from a known one whose category tag is 0.
    if (!s.found) {
        s.code = qvRepeatStr(QStringLiteral("?"), 10);
        s.name = qvRepeatStr(QStringLiteral("?"), nameMarks);
        return s;
    }
    s.code = qvNullCheck(rsSUBCATS[QStringLiteral("SUBCAT")]).toString();
    s.name = qvNullCheck(rsSUBCATS[QStringLiteral("SCNAME")]).toString();
    s.catTag = qvNullCheck(rsSUBCATS[QStringLiteral("CATTAG")]).toInteger();
    return s;
}

// ---- pages ---------------------------------------------------------------------------------------------

CrewSheetWindow::Pages::Pages(CrewSheetWindow& w, std::vector<BoxColumn> columns, std::vector<QString> headings)
    : table(*w.VSPrinter, std::move(columns),
            [this](BoxTable& t, bool) {
                // The callback reaches w_ through the captured this, and w_ is initialized after
                // table, so it must not run before construction is finished. A copied or moved
                // Pages would carry a callback still aimed at the old object.
                CrewSheetWindow& win = w_;
                t.y = win.printPageTop(win.sheetTitle(), false,
                                       {{600, 18, true, win.strRptCONAME.trimmed()},
                                        {1100, 16, true, win.sheetTitle()},
                                        {1600, 12, false, win.jobLine()},
                                        {2000, 12, false, win.dateLine()}});
                crewDue_ = true;
            }),
      w_(w),
      headings_(std::move(headings))
{
    table.left = w.VSPrinter->MarginLeft();
}

void CrewSheetWindow::Pages::startCrew(std::int16_t crew)
{
    crew_ = crew;
    crewDue_ = true;
    // Cleared so that the new crew's first heading lacks the continued mark, even when the
    // previous crew ran over a page.
    continued_ = false;
}

void CrewSheetWindow::Pages::beforeRow()
{
    // Starting a page sets crewDue_ through the callback, so this has to come before the test; the
    // other way round, a new page would begin without its crew heading.
    table.beginPageIfDue();
    if (crewDue_) crewHeading();
}

void CrewSheetWindow::Pages::crewHeading()
{
    auto& v = *w_.VSPrinter;
    v.setTextAlign(rt::report::taLeftTop);
    v.setFontName(QStringLiteral("Arial"));
    v.setFontSize(12);
    v.setFontBold(true);
    v.setCurrentX(v.MarginLeft());
    v.setCurrentY(table.y);
    v.Text(QStringLiteral("Crew: ") + qvFormatNumber(Value::integer(crew_), QStringLiteral("####")).trimmed() +
           (continued_ ? QStringLiteral("   (continued)") : QStringLiteral(" ")));
    v.setFontSize(8);
    v.setFontBold(false);
    table.y += 300;
    table.headingRow(headings_, {});
    crewDue_ = false;
    // Until the next startCrew, a further heading for this crew can only come from a new page.
    // Crew 12 opens as "Crew: 12" and after a page break reads "Crew: 12   (continued)".
    continued_ = true;
}
