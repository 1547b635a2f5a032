/*
 * Prints one line per work order for a run of equipment items, walking the items in
 * equipment-number order and looking up each one's work orders by its equipment tag. The range is
 * held as two bookmarks into the equipment table, which loading sets to the first and last items
 * and the range picker may replace. Loading must come first, since the labels, the check before
 * printing and the run itself all move the one shared equipment cursor; each sets its own position
 * before reading. A stop request is noticed through bolContinue after doEvents.
 */
#include "reports/maintenance/frmRGTEQMH1.h"

#include "search/selectors.h"
#include "core/qvfunctions.h"
#include "core/qvformat.h"
#include "equipment/frmRGTEQSEL.h"
#include "platform/db/paths.h"
#include "platform/report/reportcontrol.h"
#include "platform/ui/seams.h"
#include "print/boxtable.h"
#include "print/qvprint.h"

using namespace rt::ui;
using rt::db::Value;
using rt::print::BoxCell;
using rt::print::BoxColumn;
using rt::print::BoxTable;

namespace {

const QString kTitle = QStringLiteral("Equipment Maintenance History by Equipment Number");
constexpr int kPageLimit = 14000;

}   // namespace

frmRGTEQMH1::frmRGTEQMH1(QWidget* parent) : ReportForm(QStringLiteral("frmRGTEQMH1"), parent)
{
    setCaption(QStringLiteral("Equipment  Maintenance History by Range of Equipment Items"));
    setClientSize(8040, 6840);
    addLabel(QStringLiteral("lblBEmp"), {120, 180, 1900, 255}, QStringLiteral("Beginning Equipment #:"));
    lblBEQNO = addLabel(QStringLiteral("lblBEQNO"), {2100, 180, 1500, 255});
    lblBRNAME = addLabel(QStringLiteral("lblBRNAME"), {3700, 180, 4200, 255});
    addLabel(QStringLiteral("lblEEmp"), {120, 540, 1900, 255}, QStringLiteral("Ending Equipment #:"));
    lblEEQNO = addLabel(QStringLiteral("lblEEQNO"), {2100, 540, 1500, 255});
    lblERNAME = addLabel(QStringLiteral("lblERNAME"), {3700, 540, 4200, 255});
    addReportControls({120, 1380, 7800, 4620}, {120, 6300, 4000, 255}, {5580, 6240, 1095, 375},
                      {6825, 6240, 1095, 375});
    cmdRange = addButton(QStringLiteral("cmdRange"), {120, 900, 2400, 375}, QStringLiteral("Select Equipment &Range"));
    connect(cmdRange, &QPushButton::clicked, this, [this] { cmdRange_Click(); });
    setTabOrder({cmdRange, cmdBegin, CmdExit});
}

void frmRGTEQMH1::Report_Load()
{
    wksCVLRGT = rt::db::Workspace::create(QStringLiteral("wksCVLRGT"));
    dbCVLRGT = wksCVLRGT.openDatabase(rt::paths::join(strDATAPATH, QStringLiteral("CVLRGT.MDB")));
    rsEQUIPMENT = dbCVLRGT.openRecordset(QStringLiteral("EQUIPMENT"));
    rsRGTWOLIST = dbCVLRGT.openRecordset(QStringLiteral("RGTWOLIST"));
    // Set last, once the database and both tables are open; Report_Unload closes the database and
    // workspace on the strength of this flag.
    bolDBOpen = true;
    // The whole table by default; a table without items cannot load.
    rsEQUIPMENT.setIndex(QStringLiteral("EQNO"));
    if (rsEQUIPMENT.eof()) throw rt::db::Error(rt::db::errc::NoCurrentRecord, QStringLiteral("No current record."));
    // First and last mean lowest and highest EQNO, because the index was chosen above; without it
    // the default range would follow some other record order.
    rsEQUIPMENT.moveFirst();
    strBEQBookmark = rsEQUIPMENT.bookmark();
    rsEQUIPMENT.moveLast();
    strEEQBookmark = rsEQUIPMENT.bookmark();
    showRange();
}

void frmRGTEQMH1::Report_Unload()
{
    // The recordsets are let go before the database they came from is closed. Clearing the flag at
    // the end makes a second call skip the closing.
    rsEQUIPMENT = rt::db::Recordset();
    rsRGTWOLIST = rt::db::Recordset();
    if (bolDBOpen) {
        dbCVLRGT.close();
        wksCVLRGT.close();
    }
    bolDBOpen = false;
}

void frmRGTEQMH1::showRange()
{
    // Moves the shared rsEQUIPMENT cursor to read the item, so after showRange it stands on the
    // ending item. A null EQNO or RNAME goes through qvNullCheck before it becomes a caption.
    auto show = [this](const QString& bookmark, Label* number, Label* name) {
        rsEQUIPMENT.setBookmark(bookmark);
        number->setCaption(qvNullCheck(rsEQUIPMENT[QStringLiteral("EQNO")]).toString());
        name->setCaption(qvNullCheck(rsEQUIPMENT[QStringLiteral("RNAME")]).toString());
    };
    show(strBEQBookmark, lblBEQNO, lblBRNAME);
    show(strEEQBookmark, lblEEQNO, lblERNAME);
}

void frmRGTEQMH1::cmdRange_Click()
{
    frmRGTEQSEL picker;
    picker.strDATAPATH = strDATAPATH;
    picker.strBeginBookmark = strBEQBookmark;
    picker.strEndBookmark = strEEQBookmark;
    picker.showModal();
    // A blank beginning bookmark means nothing was picked: the old range and its labels stay as
    // they were.
    if (qvIsBlank(picker.strBeginBookmark)) return;
    strBEQBookmark = picker.strBeginBookmark;
    strEEQBookmark = picker.strEndBookmark;
    showRange();
}

// The items of the range are found again: one deleted since it was picked stops Begin.
bool frmRGTEQMH1::Report_Validate()
{
    bolContinue = true;
    try {
        // setBookmark throws when its record is gone, which is the whole test. On success the
        // cursor is left on the ending item, so Report_Run has to go back to the beginning one
        // itself.
        rsEQUIPMENT.setBookmark(strBEQBookmark);
        rsEQUIPMENT.setBookmark(strEEQBookmark);
        return true;
    } catch (const rt::db::Error&) {
    }
    MsgBox(QStringLiteral("An Item of the Equipment Range No Longer Exists.\r\nSelect the Range Again."),
           vbCritical | vbOKOnly, QStringLiteral("Cannot Print Report"));
    return false;
}

void frmRGTEQMH1::Report_Run()
{
    if (!startDocument()) return;
    cmdRange->hide();
    // Shared between the page callback, which sets it to true, and the loop below, which clears it
    // once a line has carried the item's number and description.
    bool showEquipment = true;
    BoxTable table(*VSPrinter,
                   {{1000},
                    {3000},
                    {900},
                    {400, BoxColumn::Centre},
                    {600, BoxColumn::Centre},
                    {900, BoxColumn::Centre},
                    {900, BoxColumn::Centre},
                    {3500}},
                   [&](BoxTable& t, bool) {
                       rt::report::ReportControl& v = *VSPrinter;
                       qvPrintFooter(v, QStringLiteral("Rigtally"), kTitle, true, true, true, 0);
                       v.setTextAlign(rt::report::taCenterTop);
                       v.setFontName(QStringLiteral("Times New Roman"));
                       v.setFontSize(18);
                       v.setFontBold(false);
                       v.setCurrentX(v.MarginLeft());
                       v.setCurrentY(500);
                       v.Text(kTitle);
                       v.setTextAlign(rt::report::taLeftTop);
                       v.setFontName(QStringLiteral("Arial"));
                       v.setFontSize(8);
                       // Taken from wherever the title left CurrentY, so a change to the title's
                       // font or position moves the table with it.
                       t.y = v.CurrentY() + 600;
                       lblProcess->setCaption(QStringLiteral("Printing Page: ") +
                                              qvFormatNumber(Value::longValue(v.CurrentPage()), QStringLiteral("####")));
                       lblProcess->show();
                       t.titleRow({QStringLiteral("Equip. #"), QStringLiteral("Description"),
                                   QStringLiteral("W/O Number"), QStringLiteral("Co. #"), QStringLiteral("Job #"),
                                   QStringLiteral("Start"), QStringLiteral("Complete"), QStringLiteral("Remarks")});
                       // The first line of every page names its item.
                       showEquipment = true;
                   });
    table.style = BoxTable::Small;
    table.left = VSPrinter->MarginLeft();
    rsRGTWOLIST.setIndex(QStringLiteral("RGTWOEQTAG"));
    rsEQUIPMENT.setIndex(QStringLiteral("EQNO"));
    rsEQUIPMENT.setBookmark(strBEQBookmark);
    while (!rsEQUIPMENT.eof()) {
        const QString eqNo = qvNullCheck(rsEQUIPMENT[QStringLiteral("EQNO")]).toString();
        const QString rName = qvNullCheck(rsEQUIPMENT[QStringLiteral("RNAME")]).toString();
        const std::int32_t eqTag = qvNullCheck(rsEQUIPMENT[QStringLiteral("EQTAG")]).toLong();
        showEquipment = true;
        // Serves both as the seek key and as the bound of the loop: reading goes on while the work
        // order's EQTAG still equals this item's tag. An item without work orders prints nothing,
        // not even a separator.
        const KeyList keys{{Value::longValue(eqTag), rsRGTWOLIST[QStringLiteral("EQTAG")]}};
        if (qvIsNotBlank(qvSeek(rsRGTWOLIST, QStringLiteral("RGTWOEQTAG"), keys))) {
            while (qvInbounds(rsRGTWOLIST, keys)) {
                auto field = [this](const char* f) { return qvNullCheck(rsRGTWOLIST[QLatin1String(f)]); };
                // Must come before showEquipment is read, since a page begun here sets it to true
                // again. With three work orders and a page break before the third, lines one and
                // three name the item and line two has blanks there.
                table.beginPageIfDue();
                const bool named = showEquipment;
                showEquipment = false;
                table.row({BoxCell(named ? eqNo : QStringLiteral(" ")), BoxCell(named ? rName : QStringLiteral(" ")),
                           BoxCell(field("RGTWONO").toString()), BoxCell(qvPadInt(field("CONO").toInteger(), 2)),
                           BoxCell(field("JOBNO").toString()), BoxCell(field("FSTART").toString()),
                           BoxCell(field("FSTOP").toString()), BoxCell(field("REMARKS").toString())},
                          kPageLimit);
                doEvents();
                // Leaves the inner loop alone; the separator is still printed, and the test on
                // bolContinue further down ends the outer loop.
                if (!bolContinue) break;
                rsRGTWOLIST.moveNext();
            }
            // The separator after an item's work orders, without a page check of its own.
            table.row({}, kPageLimit, false);
        }
        // Compared after the item has been handled, so the ending item is included, and a range
        // whose two bookmarks are equal covers exactly one item. The test also runs for an item
        // without work orders, so such an item can still end the range.
        if (rsEQUIPMENT.bookmark() == strEEQBookmark || !bolContinue) break;
        rsEQUIPMENT.moveNext();
        doEvents();
        if (!bolContinue) break;
    }
    // Reached after a stop as well, so a document that was started is also ended.
    endDocument();
}
