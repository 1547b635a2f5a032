/*
 * Prices the time cards and material lines of work orders, and supplies the windows, headings and
 * record walks that maintenance reports are built on. Once the tables are open, a run calls
 * startCosting and then gathers a WorkOrderFigures for each work order. eachJobWorkOrder reads
 * work orders in batches under a lock and costs them after it is released, while
 * eachEquipmentWorkOrder only finds them and leaves the rest to its callbacks. The recordsets are
 * shared members, so a method that seeks or changes an index moves the row for the other methods
 * too. bolContinue carries the user's wish to stop and is tested after events have run.
 */
#include "reports/frame/maintreport.h"

#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "core/readscope.h"
#include "maint/workorders.h"
#include "platform/db/paths.h"
#include "platform/report/reportcontrol.h"
#include "platform/ui/seams.h"
#include "print/docblocks.h"
#include "print/qvprint.h"
#include "search/periodselectors.h"
#include "search/selectors.h"

#include <QProgressBar>

#include <deque>

using namespace rt::ui;
using rt::db::Recordset;
using rt::db::Value;

MaintReportWindow::MaintReportWindow(const QString& name, const QString& workTable, QWidget* parent)
    : SummaryWindow(name, workTable, parent)
{
}

void MaintReportWindow::Report_Load()
{
    // The base load comes first because dbMAIN and dbCVLRGT, used below, are not opened here. If
    // it did not finish, bolLoaded is false and nothing more is opened.
    SummaryWindow::Report_Load();
    if (!bolLoaded) return;
    // Held false while the tables open and set again on the last line, so Report_Unload can tell a
    // complete load from one that broke off.
    bolLoaded = false;
    for (auto [rs, table] : {std::pair{&rsPCLIST, "PCLIST"},
                             {&rsCCUNION, "CCUNION"},
                             {&rsCCLIST, "CCLIST"},
                             {&rsJCLIST, "JCLIST"},
                             {&rsWCLIST, "WCLIST"},
                             {&rsWCRATES, "WCRATES"},
                             {&rsTIMECODES, "TIMECODES"}})
        *rs = dbMAIN.openRecordset(QString::fromLatin1(table));
    for (auto [rs, table] : {std::pair{&rsRGTWOLIST, "RGTWOLIST"}, {&rsSTLIST, "STLIST"}, {&rsRGTWOMAT, "RGTWOMAT"}})
        *rs = dbCVLRGT.openRecordset(QString::fromLatin1(table));
    wksBNW = rt::db::Workspace::create(QStringLiteral("wksBNW"));
    dbBNW = wksBNW.openDatabase(rt::paths::join(strDATAPATH, QStringLiteral("CVLBNW.MDB")));
    rsPOLIST = dbBNW.openRecordset(QStringLiteral("POLIST"));
    rsVENDORS = dbBNW.openRecordset(QStringLiteral("VENDORS"));
    bolLoaded = true;
}

void MaintReportWindow::Report_Unload()
{
    // Taken before the base unload runs, and true only when Report_Load reached its end, which is
    // when dbBNW and wksBNW are known to be open.
    const bool loaded = bolLoaded;
    // The recordsets are let go before their databases close: dbBNW just below, the others in the
    // base unload, which therefore comes last.
    for (Recordset* rs : {&rsPCLIST, &rsCCUNION, &rsCCLIST, &rsJCLIST, &rsWCLIST, &rsWCRATES, &rsTIMECODES,
                          &rsRGTWOLIST, &rsSTLIST, &rsRGTWOMAT, &rsPOLIST, &rsVENDORS})
        *rs = Recordset();
    if (loaded) {
        dbBNW.close();
        wksBNW.close();
    }
    SummaryWindow::Report_Unload();
}

// ---- pricing -------------------------------------------------------------------------------------------

void MaintReportWindow::startCosting()
{
    // Warnings and kept lookups belong to one run. Clearing both makes a new run read the rates
    // afresh, so changes made to the tables since the last run are seen.
    warnings_ = {};
    lookups_.clear();
    // Read for the company and job selected at this moment, so the pair must be settled before the
    // call and stay put until the run ends.
    dblDefaultTAXCOST = rt::equipment::JobTaxCost(rsJOBLIST, intRptCONO, strRptJOBNO);
    rsEQUIPMENT.setIndex(QStringLiteral("EQTAG"));
    rsSTLIST.setIndex(QStringLiteral("RGTWOTAG"));
    rsRGTWOMAT.setIndex(QStringLiteral("RGTWOTAG"));
    rsPOLIST.setIndex(QStringLiteral("POTAG"));
}

bool MaintReportWindow::nextRecord()
{
    // The order matters: the events run by doEvents are what can turn bolContinue false, so
    // reading the flag afterwards lets a click on stop take effect at this very record.
    stepProgress();
    doEvents();
    return bolContinue;
}

void MaintReportWindow::costLabor(std::int32_t woTag, const QString& beginKey, const QString& endKey,
                                  WorkOrderFigures& fig)
{
    // The inner block ends the read lock before costing starts. Costing can show message boxes and
    // run events, and the file would otherwise stay locked for as long as a box is open.
    std::vector<CardRead> cards;
    {
        const ReadScope reads(wksCVLRGT);
        cards = readCards(woTag, beginKey, endKey);
    }
    costCards(cards, fig);
}

std::vector<MaintReportWindow::CardRead> MaintReportWindow::readCards(std::int32_t woTag, const QString& beginKey,
                                                                      const QString& endKey)
{
    std::vector<CardRead> cards;
    // The same key list serves the seek and the walk. The index keeps a work order's cards
    // together, so the first card with another tag ends the loop.
    const KeyList keys{{Value::longValue(woTag), rsSTLIST[QStringLiteral("RGTWOTAG")]}};
    if (qvIsBlank(qvSeek(rsSTLIST, QStringLiteral("RGTWOTAG"), keys))) return cards;
    // The card's fields, found by name once for the work order's cards.
    enum { fDate,
           // These names index f[], so their order must match the list of field names below, and
           // the array size must match both. A new field needs a change in all three places.
           fPC,
           fCC,
           fWC,
           fTC,
           fPE,
           fPay,
           fST,
           fOT,
           fDT };
    rt::db::Field f[10];
    int i = 0;
    for (const char* name : {"LDATE", "PCTAG", "CCTAG", "WCTAG", "TCTAG", "PETAG", "PAYRATE", "ST", "OT", "DT"})
        f[i++] = rsSTLIST[QLatin1String(name)];
    while (qvInbounds(rsSTLIST, keys)) {
        auto field = [&f](int k) { return qvNullCheck(f[k]); };
        // A card outside the range is kept as well, with its other fields unread, because
        // costCards steps the progress bar once for each card in the list.
        CardRead& c = cards.emplace_back();
        const QString date = field(fDate).toString();
        // Compared as text, which for "yyyymmdd" is also date order. With keys "20240101" and
        // "20240131", a card of "20240131" counts and one of "20240201" does not. An empty date
        // sorts below a begin key that is not empty, so it falls outside.
        c.inRange = inRange(date, beginKey, endKey);
        if (c.inRange) {
            rt::equipment::BurdenLine& line = c.line;
            line.PCTAG = field(fPC).toInteger();
            line.CCTAG = field(fCC).toInteger();
            line.WCTAG = field(fWC).toInteger();
            line.TCTAG = field(fTC).toLong();
            c.peTag = field(fPE).toInteger();
            line.PAYRATE = float(field(fPay).toDouble());
            line.st = float(field(fST).toDouble());
            line.OT = float(field(fOT).toDouble());
            line.DT = float(field(fDT).toDouble());
            line.LDATE = date;
        }
        rsSTLIST.moveNext();
    }
    return cards;
}

void MaintReportWindow::costCards(const std::vector<CardRead>& cards, WorkOrderFigures& fig)
{
    rt::equipment::BurdenTables tables{rsPCLIST, rsCCUNION, rsTIMECODES, rsWCLIST, rsWCRATES, rsCCLIST};
    // Starts from the hours already in the figures, so a second call with the same figures adds to
    // them instead of starting over.
    float singleHours = float(fig.hours);
    for (const CardRead& c : cards) {
        if (c.inRange) {
            fig.activity = true;
            // The tax cost is looked up for each card because it goes by the card's period ending,
            // and one work order can have cards from several periods. The lookup cache spares
            // repeated reads.
            const double tax = rt::equipment::FindJobCostConstant(rsJCLIST, intRptCONO, strRptJOBNO, c.peTag,
                                                                  dblDefaultTAXCOST, warnings_, &lookups_);
            const rt::equipment::LaborBurden b = rt::equipment::CalcLaborBurden(
                tables, c.line, tax, warnings_, 2, rt::equipment::BurdenMoney::Currency, &lookups_);
            // The running sum is rounded to single precision after each card, not once at the end,
            // and this can change the total. For example, 16777216 plus 1 stays 16777216 in single
            // precision but gives 16777217 in double.
            if (bolDoubleHours)
                fig.hours += double(b.hours);
            else
                fig.hours = singleHours = singleHours + b.hours;
            fig.labor += b.lineTotal;
        }
        // Reached for cards out of range too, so progress and the stop request do not depend on
        // the dates. On a stop the figures keep what the cards so far have added.
        if (!nextRecord()) break;
    }
}

void MaintReportWindow::costMaterials(std::int32_t woTag, const QString& woNumber, const QString& beginKey,
                                      const QString& endKey, WorkOrderFigures& fig)
{
    // nextRecord goes in as a callback, so the walk of the material lines steps, yields and stops
    // by the same rule as the time cards.
    const MaterialsInRange m =
        workOrderMaterials(rsRGTWOMAT, rsPOLIST, woTag, beginKey, endKey, woNumber, [this] { return nextRecord(); });
    fig.materials += m.amount;
    // Combined with the earlier value, so a work order with labor in range but no materials still
    // counts as active.
    fig.activity = fig.activity || m.activity;
}

std::vector<MaintReportWindow::TypedLine> MaintReportWindow::readTypedMaterials(std::int32_t woTag,
                                                                                const QString& beginKey,
                                                                                const QString& endKey)
{
    std::vector<TypedLine> lines;
    const KeyList keys{{Value::longValue(woTag), rsRGTWOMAT[QStringLiteral("RGTWOTAG")]}};
    if (qvIsBlank(qvSeek(rsRGTWOMAT, QStringLiteral("RGTWOTAG"), keys))) return lines;
    // The two fields are looked up by name once. They follow the current row, so each pass of the
    // loop reads the line that moveNext has reached.
    const rt::db::Field date = rsRGTWOMAT[QStringLiteral("LDATE")];
    const rt::db::Field amount = rsRGTWOMAT[QStringLiteral("AMOUNT")];
    while (qvInbounds(rsRGTWOMAT, keys)) {
        TypedLine& l = lines.emplace_back();
        l.inRange = inRange(qvNullCheck(date).toString(), beginKey, endKey);
        if (l.inRange) l.amount = qvNullCheck(amount).toDouble();
        rsRGTWOMAT.moveNext();
    }
    return lines;
}

void MaintReportWindow::addTypedMaterials(const std::vector<TypedLine>& lines, WorkOrderFigures& fig)
{
    for (const TypedLine& l : lines) {
        if (l.inRange) {
            // Set by the date alone: a line in range with an amount of 0 still makes the work
            // order active.
            fig.activity = true;
            fig.materials += l.amount;
        }
        if (!nextRecord()) break;
    }
}

// Seeks in rsEQUIPMENT and may change its index, so it must not be called from the callbacks of
// eachEquipmentWorkOrder, whose walk depends on that table's EQNO order and current row.
void MaintReportWindow::equipmentOf(std::int32_t eqTag, QString& eqNo, QString& rName)
{
    if (eqTag == 0) {
        eqNo = rName = QStringLiteral(" ");
        return;
    }
    // Making the index current reads its first row: only when another walk changed it.
    if (rsEQUIPMENT.index().compare(QLatin1String("EQTAG"), Qt::CaseInsensitive) != 0)
        rsEQUIPMENT.setIndex(QStringLiteral("EQTAG"));
    rsEQUIPMENT.seek(QStringLiteral("="), {Value::longValue(eqTag)});
    if (rsEQUIPMENT.noMatch()) {
        eqNo = qvRepeatStr(QStringLiteral("?"), 10);
        rName = qvRepeatStr(QStringLiteral("?"), 30);
        return;
    }
    eqNo = qvNullCheck(rsEQUIPMENT[QStringLiteral("EQNO")]).toString();
    rName = qvNullCheck(rsEQUIPMENT[QStringLiteral("RNAME")]).toString();
}

// ---- printing ------------------------------------------------------------------------------------------

int MaintReportWindow::printMaintHeading(const QString& title, const QString& line4, int pageNumber)
{
    // Leaves the printer in the plain left-aligned state that the body of a page expects. The
    // position is saved before the reset, and callers place their first row by it.
    rt::report::ReportControl& v = *VSPrinter;
    qvPrintFooter(v, QStringLiteral("Rigtally"), title, true, true, true, pageNumber);
    // The title lines of every maintenance report are centred between the margins.
    v.setTextAlign(rt::report::taCenterTop);
    v.setFontName(QStringLiteral("Times New Roman"));
    auto line = [&v](int size, bool bold, int top, const QString& text) {
        v.setFontSize(size);
        v.setFontBold(bold);
        v.setCurrentX(v.MarginLeft());
        v.setCurrentY(top);
        v.Text(text);
    };
    line(18, true, 500, strRptCONAME);
    line(14, true, 1000, title);
    line(12, false, 1450,
         QStringLiteral("Job Number: ") + strRptJOBNO.trimmed() + QStringLiteral("  ") + strRptJOBNAME.trimmed());
    // Placed relative to the line before it: with the job line at 1450, the fourth line stands at
    // 1850. An empty text leaves the job line as the last one.
    if (!line4.isEmpty()) line(10, false, v.CurrentY() + 400, line4);
    const int top = v.CurrentY();
    v.setTextAlign(rt::report::taLeftTop);
    v.setFontName(QStringLiteral("Arial"));
    v.setFontSize(8);
    v.setFontBold(false);
    return top;
}

QString MaintReportWindow::activitySentence() const
{
    return QStringLiteral("All Work Orders with Labor or Materials Activity Between the Dates ") + strBDateText +
           QStringLiteral(" thru  ") + strEDateText + QStringLiteral(" will be Included in this Report.");
}

QString MaintReportWindow::figure(double value, const QString& pattern)
{
    return qvFormatNonZero(Value(value), pattern, false);
}

QStringList MaintReportWindow::remarkLines(const QString& memo, int limit)
{
    // A blank memo skips the line breaking and still yields one line, so a caller has a row to
    // print. An empty memo becomes a single space, and one holding only blanks is returned as it
    // is.
    if (qvIsBlank(memo)) return {memo.isEmpty() ? QStringLiteral(" ") : memo};
    return rt::print::breakLines(memo, limit, 20);
}

// ---- the date-range window -----------------------------------------------------------------------------

WorkOrderActivityWindow::WorkOrderActivityWindow(const QString& name, const QString& caption, const QString& workTable,
                                                 bool exitFirst, QWidget* parent)
    : MaintReportWindow(name, workTable, parent)
{
    setCaption(caption);
    // Shifts the whole layout. With exitFirst the selector stands at 240, 210 in a window 8865
    // wide, otherwise at 255, 195 in one 8895 wide.
    const int d = exitFirst ? 15 : 0;
    setClientSize(8895 - (exitFirst ? 30 : 0), 6960);
    bwCoJobDateRange1 = add<bwCoJobDateRange>(QStringLiteral("bwCoJobDateRange1"), {255 - d, 195 + d, 8370, 1470});
    addReportControls({255 - d, 1800 + d, 8370, 4425}, {270 - d, 6375 + d, 5490, 255}, {6900 - d, 6360 + d, 885, 375},
                      {7890 - d, 6360 + d, 735, 375});
    ProgressBar1 = addProgressBar(QStringLiteral("ProgressBar1"), {255 - d, 6345 + d, 5505, 300});
    setProgressBar(ProgressBar1);
    adoptDateRange(bwCoJobDateRange1);
    if (exitFirst)
        setTabOrder({CmdExit, cmdBegin, bwCoJobDateRange1});
    else
        setTabOrder({bwCoJobDateRange1, cmdBegin, CmdExit});
}

bool WorkOrderActivityWindow::SelectorValid()
{
    // The dates are tested first, and the company and job are not looked at when the dates fail.
    return bwCoJobDateRange1->DatesValid() && bwCoJobDateRange1->CoJobValid();
}

QWidget* WorkOrderActivityWindow::selector() const { return bwCoJobDateRange1; }

void WorkOrderActivityWindow::ReadSettings()
{
    readCommonSettings();
    readDateSettings(bwCoJobDateRange1);
}

void WorkOrderActivityWindow::ReadJob()
{
    // Without a company the job name is set to a blank, so the heading cannot show the name of a
    // job chosen earlier.
    if (!readNames().company) strRptJOBNAME = QStringLiteral(" ");
}

bool WorkOrderActivityWindow::CheckSelection()
{
    QString message;
    // periodsOfDates fills in the message when it fails. The user sees that text and lands back on
    // the selector, and the false answer reports that the dates cannot be used.
    if (periodsOfDates(message)) return true;
    MsgBox(message, vbCritical | vbOKOnly, QStringLiteral("Cannot Continue"));
    bwCoJobDateRange1->setFocus();
    return false;
}

void WorkOrderActivityWindow::SaveSettings()
{
    saveCommonSettings();
    saveDateSettings();
}

rt::print::BoxTable WorkOrderActivityWindow::activityTable(const QString& title,
                                                           std::vector<rt::print::BoxColumn> columns,
                                                           std::vector<QString> titles, int gap,
                                                           rt::print::BoxTable::Style style,
                                                           std::function<void()> pageBegun)
{
    // The lambda runs whenever the table begins a page, which can be after this method has
    // returned. It therefore owns copies of the title, column titles and callback. It also holds
    // the window's pointer, so the table must not outlive the window.
    rt::print::BoxTable table(*VSPrinter, std::move(columns),
                              [this, title, titles = std::move(titles), gap, pageBegun = std::move(pageBegun)](
                                  rt::print::BoxTable& t, bool) {
                                  // printMaintHeading answers the top of its last line, not the
                                  // bottom, so the gap has to cover the height of the activity
                                  // sentence as well.
                                  t.y = printMaintHeading(title, activitySentence()) + gap;
                                  t.titleRow(titles);
                                  if (pageBegun) pageBegun();
                              });
    table.style = style;
    table.left = VSPrinter->MarginLeft();
    return table;
}

void WorkOrderActivityWindow::eachEquipmentWorkOrder(const std::function<void(const EquipmentItem&)>& begun,
                                                     const std::function<void(const EquipmentItem&)>& workOrder,
                                                     const std::function<void(const EquipmentItem&)>& done)
{
    // Both indexes are set here because other walks use these tables in other orders. The
    // callbacks must leave both recordsets on their rows, since the loops move on from there.
    rsRGTWOLIST.setIndex(QStringLiteral("RGTWOEQTAG"));
    rsEQUIPMENT.setIndex(QStringLiteral("EQNO"));
    // An empty equipment table has no first row to move to, and then no callback is called.
    if (!rsEQUIPMENT.eof()) rsEQUIPMENT.moveFirst();
    while (qvInbounds(rsEQUIPMENT)) {
        EquipmentItem eq;
        eq.eqNo = qvNullCheck(rsEQUIPMENT[QStringLiteral("EQNO")]).toString();
        eq.rName = qvNullCheck(rsEQUIPMENT[QStringLiteral("RNAME")]).toString();
        eq.eqTag = qvNullCheck(rsEQUIPMENT[QStringLiteral("EQTAG")]).toLong();
        // Called for equipment without any work order of the job too, so a caller that wants to
        // leave those out must decide so in `done`.
        begun(eq);
        const KeyList keys{{Value::longValue(eq.eqTag), rsRGTWOLIST[QStringLiteral("EQTAG")]}};
        if (qvIsNotBlank(qvSeek(rsRGTWOLIST, QStringLiteral("RGTWOEQTAG"), keys))) {
            while (qvInbounds(rsRGTWOLIST, keys)) {
                // The index groups by equipment only, so work orders of other jobs turn up here
                // and are passed over. Job numbers are compared untrimmed, so padding counts,
                // although the heading prints them trimmed.
                if (qvNullCheck(rsRGTWOLIST[QStringLiteral("CONO")]).toInteger() == intRptCONO &&
                    qvNullCheck(rsRGTWOLIST[QStringLiteral("JOBNO")]).toString() == strRptJOBNO)
                    workOrder(eq);
                rsRGTWOLIST.moveNext();
                doEvents();
                if (!bolContinue) break;
            }
        }
        // Runs before the stop is tested, so each `begun` gets its `done` and a subtotal can be
        // closed even when the user stopped among the work orders.
        done(eq);
        if (!bolContinue) break;
        rsEQUIPMENT.moveNext();
        doEvents();
        if (!bolContinue) break;
    }
}

void WorkOrderActivityWindow::eachJobWorkOrder(bool typedMaterials, std::initializer_list<const char*> fields,
                                               const std::function<void(const JobWorkOrder&)>& costed)
{
    const KeyList keys{{Value::integer(intRptCONO), rsRGTWOLIST[QStringLiteral("CONO")]},
                       {Value(strRptJOBNO), rsRGTWOLIST[QStringLiteral("JOBNO")]}};
    const rt::db::Field tag = rsRGTWOLIST[QStringLiteral("RGTWOTAG")];
    const rt::db::Field number = rsRGTWOLIST[QStringLiteral("RGTWONO")];
    const rt::db::Field eqTag = rsRGTWOLIST[QStringLiteral("EQTAG")];
    std::vector<rt::db::Field> asked;
    // Looked up once, in the caller's order, which is also the order of the values in
    // JobWorkOrder::fields.
    for (const char* name : fields) asked.push_back(rsRGTWOLIST[QLatin1String(name)]);
    struct Read {
        JobWorkOrder wo;
        std::vector<CardRead> cards;
        std::vector<TypedLine> typed;
    };
    constexpr size_t kBatch = 64;
    std::deque<Read> batch;
    bool sought = false, atEnd = false;
    auto readOn = [&] {
        const ReadScope reads(wksCVLRGT);
        // The seek happens only for the first batch. Later batches go on from the row where the
        // last one ended, so nothing run between batches, `costed` included, may move rsRGTWOLIST.
        if (!sought) {
            sought = true;
            if (qvIsBlank(qvSeek(rsRGTWOLIST, QStringLiteral("RGTWOCOJOB"), keys))) {
                atEnd = true;
                return;
            }
        }
        // With 150 work orders the batches hold 64, 64 and 22, and the third meets the end. With
        // exactly 128, a third call adds nothing and sets atEnd, and the outer loop then returns
        // on the empty batch.
        for (size_t n = 0; n < kBatch; ++n) {
            if (!qvInbounds(rsRGTWOLIST, keys)) {
                atEnd = true;
                return;
            }
            Read& r = batch.emplace_back();
            JobWorkOrder& wo = r.wo;
            wo.woTag = qvNullCheck(tag).toLong();
            wo.number = qvNullCheck(number).toString();
            // The values are taken now because the recordset will stand on a later row by the time
            // `costed` receives them.
            for (const rt::db::Field& f : asked) wo.fields.push_back(qvNullCheck(f));
            equipmentOf(qvNullCheck(eqTag).toLong(), wo.eqNo, wo.rName);
            r.cards = readCards(wo.woTag, strBDateKey, strEDateKey);
            if (typedMaterials) r.typed = readTypedMaterials(wo.woTag, strBDateKey, strEDateKey);
            rsRGTWOLIST.moveNext();
        }
    };
    for (;;) {
        // Reads on only when the batch is used up. The lock lasts for readOn alone, so the
        // costing, message boxes and yields below run without it.
        if (batch.empty() && !atEnd) readOn();
        if (batch.empty()) return;
        Read r = std::move(batch.front());
        batch.pop_front();
        JobWorkOrder& wo = r.wo;
        costCards(r.cards, wo.figures);
        // After a stop among the cards the typed lines are skipped, whereas costMaterials is still
        // called and gets its own stop answer from nextRecord.
        if (!typedMaterials)
            costMaterials(wo.woTag, wo.number, strBDateKey, strEDateKey, wo.figures);
        else if (bolContinue)
            addTypedMaterials(r.typed, wo.figures);
        // Called even when the user has just stopped, and the figures may then be partial. A
        // caller that needs complete ones must look at bolContinue. The work orders left in the
        // batch are dropped.
        costed(wo);
        doEvents();
        if (!bolContinue) break;
    }
}

// ---- the company and job window ------------------------------------------------------------------------

WorkOrderJobWindow::WorkOrderJobWindow(const QString& name, const QString& caption, QWidget* parent)
    : MaintReportWindow(name, QString(), parent)
{
    setCaption(caption);
    bwCoJobNumber1 = add<bwCoJobNumber>(QStringLiteral("bwCoJobNumber1"), {120, 120, 7680, 915});
    // Keeps the outcome of the check in takeJob_ for ReadJob. The flag starts out true, so the
    // remembered pair has its names read at load before the selector has reported anything.
    adoptSelector(bwCoJobNumber1, [this] {
        // An invalid pair leaves the company and job as they were.
        takeJob_ = bwCoJobNumber1->CoJobValid();
        if (!takeJob_) return;
        intRptCONO = bwCoJobNumber1->SelectedCONO();
        strRptJOBNO = bwCoJobNumber1->SelectedJOBNO();
    });
}

bool WorkOrderJobWindow::SelectorValid() { return bwCoJobNumber1->CoJobValid(); }

QWidget* WorkOrderJobWindow::selector() const { return bwCoJobNumber1; }

void WorkOrderJobWindow::ReadSettings()
{
    readCommonSettings();
    bwCoJobNumber1->setDataPath(strDATAPATH);
    bwCoJobNumber1->setSelectedCONO(intRptCONO);
    bwCoJobNumber1->setSelectedJOBNO(strRptJOBNO);
}

void WorkOrderJobWindow::ReadJob()
{
    // For a refused pair the names stay as they were, matching the company and job that were also
    // left alone, and JobChosen is not called.
    if (!takeJob_) return;
    const JobFound found =
        readNames(QStringLiteral("Company Not Found"), QStringLiteral("Cannot Find Job Number ") + strRptJOBNO);
    // JobChosen comes after this, so an override finds the final company and job names.
    if (!found.company) strRptJOBNAME = QStringLiteral(" ");
    JobChosen();
}

void WorkOrderJobWindow::SaveSettings() { saveCommonSettings(); }

QString WorkOrderJobWindow::firstWorkOrder()
{
    // At load the names come before the work orders are open.
    if (!rsRGTWOLIST.isOpen()) rsRGTWOLIST = dbCVLRGT.openRecordset(QStringLiteral("RGTWOLIST"));
    const KeyList keys{{Value::integer(intRptCONO), rsRGTWOLIST[QStringLiteral("CONO")]},
                       {Value(strRptJOBNO), rsRGTWOLIST[QStringLiteral("JOBNO")]}};
    // The seek stops at the first entry of the pair in an index ordered by work order number, so
    // no walk is needed to find the lowest one.
    if (qvIsBlank(qvSeek(rsRGTWOLIST, QStringLiteral("RGTWOCOJOB"), keys))) return QString();
    return qvNullCheck(rsRGTWOLIST[QStringLiteral("RGTWONO")]).toString();
}
