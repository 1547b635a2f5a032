/*
 * Builds the rental earnings report in two passes over the user's work table RGTRAEARNINGS.
 * GatherEarnings claims and empties the table, walks the equipment in EQNO order and writes one
 * row per repair order in the date range and one per rental line; PrintEarnings then reads the
 * rows back, sums them per equipment number and overall, and sends them to the printed table and,
 * if one is open, to the workbook. OpenTables has to run first, because it also builds the rate
 * lookup that openLineFee uses for lines without a stop date. bolContinue carries a stop request
 * through both passes, and intWorkbookRow carries the next free workbook row from the first to the
 * second.
 */
#include "reports/frmRGTRAEARNINGS.h"

#include "core/arith.h"
#include "core/qvdate.h"
#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "platform/report/reportcontrol.h"
#include "platform/ui/controls.h"
#include "platform/ui/seams.h"
#include "print/boxtable.h"
#include "print/qvprint.h"
#include "rental/rentalfee.h"

#include <QProgressBar>

using namespace rt::ui;
using rt::db::Recordset;
using rt::db::Value;
using rt::print::BoxCell;
using rt::print::BoxColumn;
using rt::print::BoxTable;

namespace {
// Compared with table.y, the vertical position on the page, to decide when a page is full.
constexpr int kPageLimit = 11500;
// Stands in the report for an agreement or invoice number whose record is not found, which keeps
// it apart from the blank that means no invoice.
const QString kUnknown = QStringLiteral("????????");
}

frmRGTRAEARNINGS::frmRGTRAEARNINGS(QWidget* parent)
    : EarningsWindow({QStringLiteral("frmRGTRAEARNINGS"), QStringLiteral("Rental Agreement Earnings Report"), false,
                      "RGTMAKEEXCELRAEARN"},
                     parent)
{
}

frmRGTRAEARNINGS::~frmRGTRAEARNINGS() = default;

// Opens four tables from dbCVLRGT and the work table from dbUSER. rsRGTROLIST, which
// GatherEarnings also reads, is not opened here and must already be open by then.
void frmRGTRAEARNINGS::OpenTables()
{
    for (auto [rs, name] : {std::pair{&rsEQUIPMENT, "EQUIPMENT"}, {&rsRGTRALIST, "RGTRALIST"},
                            {&rsRGTRADLIST, "RGTRADLIST"}, {&rsRGTRAIBLIST, "RGTRAIBLIST"}})
        *rs = dbCVLRGT.openRecordset(QString::fromLatin1(name));
    // The lookup is built anew on each opening, and openLineFee dereferences it without a test, so
    // no fee can be worked out before this line or after CloseTables.
    rates_ = std::make_unique<rt::rental::RateLookup>(dbCVLRGT);
    rsRGTRAEARNINGS = dbUSER.openRecordset(QStringLiteral("RGTRAEARNINGS"));
}

// Lets go of the claim and the rate lookup before the recordsets are replaced by empty ones.
void frmRGTRAEARNINGS::CloseTables()
{
    claim_.release();
    rates_.reset();
    for (Recordset* rs : {&rsEQUIPMENT, &rsRGTRALIST, &rsRGTRADLIST, &rsRGTRAIBLIST, &rsRGTRAEARNINGS}) *rs = Recordset();
}

// ---- gathering -----------------------------------------------------------------------------------------

bool frmRGTRAEARNINGS::GatherEarnings()
{
    // A report that gathers nothing ends as stopped and leaves no workbook behind.
    auto nothing = [this] {
        book.discard();
        return false;
    };
    // The claim comes before anything touches the work table, since the rows of another run would
    // be lost when the table is emptied. A refused claim returns before the release guard exists.
    if (!claim_.claimOrTell(strUSERPATH, QStringLiteral("RGTRAEARNINGS"))) return nothing();
    // Gives the claim back on every return below. The guard is destroyed only after PrintEarnings
    // has finished, so the claim covers reading the rows back as well as writing them.
    struct Release {
        WorkTableClaim& claim;
        ~Release() { claim.release(); }
    } release{claim_};
    rsRGTRAEARNINGS = dbUSER.openRecordset(QStringLiteral("RGTRAEARNINGS"));
    // If the table cannot be emptied the run ends here, because leftover rows would be added into
    // the new totals. The recordset is opened again afterwards for the writing.
    if (!qvZap(strUSERPATH, QStringLiteral("CVLUSER.mdb"), rsRGTRAEARNINGS)) return nothing();
    rsRGTRAEARNINGS = dbUSER.openRecordset(QStringLiteral("RGTRAEARNINGS"));
    // Set again for each run, so an answer of No to the repeated warning lasts only until the next
    // one.
    bolRateWarning = true;

    const bool summary = bolSummaryMode;
    if (book.isOpen()) {
        book.setText(1, 1, strReportTitle);
        book.setText(2, 1, QStringLiteral("Date Range: From ") + strBDateText + QStringLiteral(" thru  ") + strEDateText);
        // The order of these headings fixes the column numbers that PrintEarnings writes to: 8
        // columns in summary, 13 in detail. A column added here has to be added there too.
        const QStringList heads =
            summary ? QStringList{"Equip. #", "Description", "Labor", "Parts", "Other", "Total Cost", "Amount", "Net"}
                    : QStringList{"Equip. #", "Description", "Start", "Stop", "R/O Number", "Labor", "Parts", "Other",
                                  "Total Cost", "R/A Number", "Invoice #", "Amount", "Net"};
        for (int i = 0; i < heads.size(); ++i) book.setText(4, i + 1, heads[i]);
        // Headings stand in row 4 and data begins in row 6, which leaves row 5 blank.
        // PrintEarnings goes on counting from this value.
        intWorkbookRow = 6;
    }
    // The plain seeks on rsRGTRALIST and rsRGTRAIBLIST further down pass only a tag, so they
    // depend on the indexes chosen here staying current.
    rsRGTRADLIST.setIndex(QStringLiteral("RGTRADEQTAG"));
    rsRGTRALIST.setIndex(QStringLiteral("RGTRATAG"));
    rsRGTRAIBLIST.setIndex(QStringLiteral("RGTRAITAG"));
    // Both tests are needed: a recordset can stand at its end and still hold records.
    if (rsEQUIPMENT.eof() && rsEQUIPMENT.recordCount() == 0) {
        MsgBox(QStringLiteral("Equipment List is Empty."), vbCritical, QStringLiteral("Cannot Continue"));
        return nothing();
    }
    auto& e = rsEQUIPMENT;
    auto& w = rsRGTRAEARNINGS;
    std::int32_t seq = 0;
    e.setIndex(QStringLiteral("EQNO"));
    e.moveFirst();
    while (qvInbounds(e)) {
        // Two keys identify the equipment: its number finds the repair orders through UNITNO, its
        // tag finds the rental lines through EQTAG.
        const std::int32_t eqTag = qvNullCheck(e[QStringLiteral("EQTAG")]).toLong();
        const QString eqNo = qvNullCheck(e[QStringLiteral("EQNO")]).toString().trimmed();
        const QString name = qvNullCheck(e[QStringLiteral("RNAME")]).toString().trimmed();
        // Starts a work row with the fields common to both kinds and leaves it open; the caller
        // sets the rest and must call update(). The sequence runs on over all equipment, so two
        // repair orders and one rental line of the first unit get 1, 2 and 3.
        auto addRow = [&] {
            w.addNew();
            w[QStringLiteral("SEQNO")].setValue(Value::longValue(++seq));
            w[QStringLiteral("EQTAG")].setValue(Value::longValue(eqTag));
            w[QStringLiteral("EQNO")].setValue(Value(eqNo));
            w[QStringLiteral("RNAME")].setValue(Value(name));
        };

        // Its repair orders of the range that are not voided.
        auto& r = rsRGTROLIST;
        // The same key list serves the seek and the loop test, so the loop ends at the first
        // record of another unit.
        const KeyList unit{{Value(eqNo), r[QStringLiteral("UNITNO")]}};
        if (qvIsNotBlank(qvSeek(r, QStringLiteral("RGTROUNITNO"), unit))) {
            while (qvInbounds(r, unit)) {
                const QString date = qvNullCheck(r[QStringLiteral("LDATE")]).toString();
                const QString status = qvNullCheck(r[QStringLiteral("ROSTATUS")]).toString();
                // The dates are compared as text with both ends included, which works only while
                // LDATE and the two keys share a form that sorts in date order.
                if (status.trimmed().toUpper() != QLatin1String("VOIDED") && date >= strBDateKey && date <= strEDateKey) {
                    const std::int32_t roTag = qvNullCheck(r[QStringLiteral("RGTROTAG")]).toLong();
                    // The register keeps the sublet repairs as its other charges.
                    const double sublet = qvNullCheck(r[QStringLiteral("OTHERCHARGES")]).toDouble();
                    const double gas = qvNullCheck(r[QStringLiteral("GASOILGREASE")]).toDouble();
                    const double accessories = qvNullCheck(r[QStringLiteral("ACCESSORIES")]).toDouble();
                    const QString number = qvNullCheck(r[QStringLiteral("RGTRONO")]).toString();
                    const QString fdate = qvNullCheck(r[QStringLiteral("FDATE")]).toString();
                    // Labor and parts are worked out from the order itself, while the other
                    // charges are taken from its stored fields.
                    const EarningsAmounts cost = costOrder(roTag, true);
                    addRow();
                    w[QStringLiteral("FSTART")].setValue(Value(fdate));
                    w[QStringLiteral("LSTART")].setValue(Value(date));
                    w[QStringLiteral("RGTROTAG")].setValue(Value::longValue(roTag));
                    w[QStringLiteral("RGTRONO")].setValue(Value(number));
                    w[QStringLiteral("ROCOSTLBR")].setValue(Value(cost.inLabor));
                    w[QStringLiteral("ROCOSTMAT")].setValue(Value(cost.inParts));
                    // The three charges are stored as one sum and also singly. With sublet 100,
                    // gas 20 and accessories 5 this field gets 125, and only this sum is read by
                    // PrintEarnings. RAAMOUNT stays unset on a repair order row, as the cost
                    // fields do on a rental row.
                    w[QStringLiteral("ROCOSTOTHER")].setValue(Value(sublet + gas + accessories));
                    w[QStringLiteral("SUBLETREPAIRS")].setValue(Value(sublet));
                    w[QStringLiteral("GASOILGREASE")].setValue(Value(gas));
                    w[QStringLiteral("ACCESSORIES")].setValue(Value(accessories));
                    w.update();
                }
                r.moveNext();
                // Leaves only this inner loop, which is why bolContinue is tested again before the
                // rental lines are read.
                if (!nextRow()) break;
            }
        }

        // Every rental line of the equipment, whatever its dates.
        auto& l = rsRGTRADLIST;
        const KeyList lines{{Value::longValue(eqTag), l[QStringLiteral("EQTAG")]}};
        if (bolContinue && qvIsNotBlank(qvSeek(l, QStringLiteral("RGTRADEQTAG"), lines))) {
            while (qvInbounds(l, lines)) {
                const std::int32_t raTag = qvNullCheck(l[QStringLiteral("RGTRATAG")]).toLong();
                QString raType = qvNullCheck(l[QStringLiteral("RATYPE")]).toString();
                // Three outcomes follow from these defaults. An agreement not found keeps the
                // question marks and a blank invoice; one found with invoice tag 0 gets its number
                // and a blank invoice; one whose invoice tag leads to no record shows question
                // marks as the invoice.
                QString raNo = kUnknown, invNo = QStringLiteral(" "), jobNo;
                std::int32_t cusTag = 0;
                std::int16_t cono = 0;
                rsRGTRALIST.seek(QStringLiteral("="), {Value::longValue(raTag)});
                if (rsRGTRALIST.noMatch()) {
                    raType = QStringLiteral(" ");
                } else {
                    const std::int32_t invTag = qvNullCheck(rsRGTRALIST[QStringLiteral("RGTRAITAG")]).toLong();
                    cusTag = qvNullCheck(rsRGTRALIST[QStringLiteral("CUSTAG")]).toLong();
                    raNo = qvNullCheck(rsRGTRALIST[QStringLiteral("RGTRANO")]).toString();
                    cono = qvNullCheck(rsRGTRALIST[QStringLiteral("CONO")]).toInteger();
                    jobNo = qvNullCheck(rsRGTRALIST[QStringLiteral("JOBNO")]).toString();
                    if (invTag != 0) {
                        rsRGTRAIBLIST.seek(QStringLiteral("="), {Value::longValue(invTag)});
                        invNo = rsRGTRAIBLIST.noMatch() ? kUnknown
                                                        : qvNullCheck(rsRGTRAIBLIST[QStringLiteral("INVNO")]).toString();
                    }
                }
                const QString fstart = qvNullCheck(l[QStringLiteral("FSTART")]).toString();
                QString fstop = qvNullCheck(l[QStringLiteral("FSTOP")]).toString();
                double amount = qvNullCheck(l[QStringLiteral("AMOUNT")]).toDouble();
                // A blank stop date marks a line still running. Its stored AMOUNT is then replaced
                // by a fee up to the report's end date, and that date is shown as the stop. A
                // closed line keeps its stored amount in full, even if its dates lie outside the
                // range.
                const bool open = qvIsBlank(fstop);
                if (open) {
                    fstop = strEDateText;
                    // When the agreement was not found, the rates are sought with company 0, an
                    // empty job, customer 0 and a blank type.
                    amount = openLineFee(eqTag, eqNo, cono, jobNo, cusTag, raType, fstart);
                }
                addRow();
                w[QStringLiteral("FSTART")].setValue(Value(fstart));
                w[QStringLiteral("LSTART")].setValue(Value(qvNullCheck(l[QStringLiteral("LSTART")]).toString()));
                w[QStringLiteral("FSTOP")].setValue(Value(fstop));
                w[QStringLiteral("LSTOP")].setValue(Value(qvNullCheck(l[QStringLiteral("LSTOP")]).toString()));
                w[QStringLiteral("RGTRATAG")].setValue(Value::longValue(raTag));
                w[QStringLiteral("RGTRANO")].setValue(Value(raNo));
                w[QStringLiteral("INVNO")].setValue(Value(invNo));
                w[QStringLiteral("RAAMOUNT")].setValue(Value(amount));
                // Makes PrintEarnings set the stop date in bold, so the reader can tell an assumed
                // end date from a recorded one.
                w[QStringLiteral("NEEDBOLD")].setValue(Value(open));
                w.update();
                l.moveNext();
                if (!nextRow()) break;
            }
        }
        e.moveNext();
        if (!nextRow()) break;
    }
    // Printing follows even after a stop, so the rows gathered so far still appear; the return
    // value tells the caller whether the run was completed.
    PrintEarnings();
    return bolContinue;
}

// The fee of a line still running, from its start to the end date: the day tiers at the
// customer's rates, else the default rates of the equipment on the agreement's job.
double frmRGTRAEARNINGS::openLineFee(std::int32_t eqTag, const QString& eqNo, std::int16_t cono, const QString& jobNo,
                                     std::int32_t cusTag, const QString& raType, const QString& start)
{
    // An empty result is a normal case here: the line still gets a row, with the fee worked from a
    // default RentalRates.
    const std::optional<rt::rental::RentalRates> found = rates_->find(cono, jobNo, cusTag, eqTag, raType);
    rt::rental::RentalRates rates;
    if (found) {
        rates = *found;
    } else if (bolRateWarning) {
        MsgBox(QStringLiteral("Cannot Find Any Rental Rates for Equipment Number: ") + eqNo, vbCritical | vbYesNo,
               QStringLiteral("No Rates Found."));
        // Answering No silences both boxes for the rest of the run; otherwise they come up for
        // each further open line without rates.
        if (MsgBox(QStringLiteral("Continue to Display this Error Message?"), vbQuestion | vbYesNo,
                   QStringLiteral("Notify Again?")) == vbNo)
            bolRateWarning = false;
    }
    // Counts to the report's end date, so the same open line can earn a different fee when the
    // report is run for another period.
    const std::int64_t days = rt::rental::rentalDays(qvDateFromText(start), qvDateFromText(strEDateText));
    return rt::rental::feeByTiers(days, rates).amount;
}

// ---- printout ----------------------------------------------------------------------------------------------

void frmRGTRAEARNINGS::PrintEarnings()
{
    // Reads the work table in index order with two nested loops, the outer one per equipment
    // number and the inner one per row. Detail mode prints each row and then subtotals; summary
    // mode prints one line per equipment number.
    lockFields();
    const bool summary = bolSummaryMode;
    std::vector<BoxColumn> columns;
    QStringList heads;
    if (summary) {
        // Each row passed to the table supplies one cell per column, so widths, headings and cells
        // must agree: 2 + 6 = 8 here, 13 in detail.
        columns = {{1100, BoxColumn::Left}, {4000, BoxColumn::Left}};
        for (int i = 0; i < 6; ++i) columns.push_back({1200, BoxColumn::Right});
        heads = {"Equip. #", "Description", "Labor", "Parts", "Other", "Total Cost", "Amount", "Net"};
    } else {
        columns = {{1000, BoxColumn::Left},   {3000, BoxColumn::Left},   {800, BoxColumn::Centre},
                   {800, BoxColumn::Centre},  {800, BoxColumn::Left},    {1100, BoxColumn::Right},
                   {1100, BoxColumn::Right},  {1100, BoxColumn::Right},  {1100, BoxColumn::Right},
                   {800, BoxColumn::Left},    {800, BoxColumn::Left},    {1200, BoxColumn::Right},
                   {1200, BoxColumn::Right}};
        heads = {"Equip. #", "Description", "Start", "Stop", "R/O Number", "Labor", "Parts", "Other", "Total Cost",
                 "R/A Number", "Invoice #", "Amount", "Net"};
    }
    const std::vector<QString> headings(heads.begin(), heads.end());
    BoxTable table = earningsTable(columns, {{headings, {}}});
    auto amount = [](double n) { return qvFormatNonZero(Value(n), QStringLiteral("##,###,###.00"), false); };
    // Both helpers read intWorkbookRow when they are called, so raising the counter moves all
    // later writes down.
    auto bookText = [&](int col, const QString& text) { book.setText(intWorkbookRow, col, text); };
    auto bookNumber = [&](int col, double n) { book.setNumber(intWorkbookRow, col, Value(n)); };

    struct Sums {
        double labor = 0, parts = 0, other = 0, cost = 0, amount = 0, net = 0;
    } grand;
    auto& w = rsRGTRAEARNINGS;
    w = dbUSER.openRecordset(QStringLiteral("RGTRAEARNINGS"));
    // Grouping relies on this index keeping the rows of one EQNO together; if they were scattered,
    // a unit would get several subtotals.
    w.setIndex(QStringLiteral("RGTRAEARNINGS"));
    if (!w.eof()) w.moveFirst();
    while (qvInbounds(w)) {
        const QString eqNo = qvNullCheck(w[QStringLiteral("EQNO")]).toString();
        const QString name = qvNullCheck(w[QStringLiteral("RNAME")]).toString();
        // Starts from zero for each equipment number, while grand lives through the whole report.
        Sums eq;
        const KeyList same{{Value(eqNo), w[QStringLiteral("EQNO")]}};
        while (qvInbounds(w, same)) {
            auto text = [&](const char* f) { return qvNullCheck(w[QString::fromLatin1(f)]).toString(); };
            auto number = [&](const char* f) { return qvNullCheck(w[QString::fromLatin1(f)]).toDouble(); };
            const double labor = number("ROCOSTLBR"), parts = number("ROCOSTMAT"), other = number("ROCOSTOTHER");
            // Cost is not stored in the work table but added up here: labor 200, parts 150 and
            // other 50 give 400.
            const double cost = labor + parts + other;
            const double ra = number("RAAMOUNT");
            if (!summary) {
                const bool bold = qvNullCheck(w[QStringLiteral("NEEDBOLD")]).toBool();
                // The last cell is blank because net is worked out only for a whole unit, where
                // costs and rental income come together from different rows.
                table.row({eqNo, name, text("FSTART"), BoxCell(text("FSTOP"), bold), text("RGTRONO"), amount(labor),
                           amount(parts), amount(other), amount(cost), text("RGTRANO"), text("INVNO"), amount(ra), " "},
                          kPageLimit);
                if (book.isOpen()) {
                    // The leading apostrophe is the spreadsheet mark for text, so a number such as
                    // 00123 is not turned into 123.
                    bookText(1, QStringLiteral("'") + eqNo);
                    bookText(2, name);
                    bookText(3, text("FSTART"));
                    bookText(4, text("FSTOP"));
                    bookText(5, QStringLiteral("'") + text("RGTRONO"));
                    bookNumber(6, labor);
                    bookNumber(7, parts);
                    bookNumber(8, other);
                    bookNumber(9, cost);
                    bookText(10, QStringLiteral("'") + text("RGTRANO"));
                    bookText(11, QStringLiteral("'") + text("INVNO"));
                    bookNumber(12, ra);
                    bookText(13, QStringLiteral(" "));
                    ++intWorkbookRow;
                }
            }
            // Runs in both modes; in summary mode these sums are all that is kept of the single
            // rows.
            eq.labor += labor;
            eq.parts += parts;
            eq.other += other;
            eq.cost += cost;
            eq.amount += ra;
            w.moveNext();
            if (!nextRow()) break;
        }
        // A repair order row costing 400 and rental rows of 900 and 300 give a net of 1200 - 400 =
        // 800. It is negative when the costs are higher.
        eq.net = eq.amount - eq.cost;
        if (summary) {
            table.row({eqNo, name, amount(eq.labor), amount(eq.parts), amount(eq.other), amount(eq.cost), amount(eq.amount),
                       amount(eq.net)},
                      kPageLimit);
            if (book.isOpen()) {
                bookText(1, QStringLiteral("'") + eqNo);
                bookText(2, name);
                int col = 3;
                // Fills columns 3 to 8 in the order of the summary headings, so the list must not
                // be reordered alone.
                for (double n : {eq.labor, eq.parts, eq.other, eq.cost, eq.amount, eq.net}) bookNumber(col++, n);
                ++intWorkbookRow;
            }
        } else {
            // The subtotal line takes the room of two lines.
            table.row({BoxCell(QStringLiteral("Subtotals: "), true), " ", " ", " ", " ", BoxCell(amount(eq.labor), true),
                       BoxCell(amount(eq.parts), true), BoxCell(amount(eq.other), true), BoxCell(amount(eq.cost), true), " ",
                       " ", BoxCell(amount(eq.amount), true), BoxCell(amount(eq.net), true)},
                      0);
            // The row above is given 0 in place of kPageLimit, and the page test follows here once
            // the extra line has been added to y. Tested earlier, it would not count that blank
            // line.
            table.y += table.rowHeight();
            if (table.y >= kPageLimit) table.breakPage();
            if (book.isOpen()) {
                bookText(1, QStringLiteral("Subtotals: "));
                // Columns 10 and 11 hold agreement and invoice numbers, which have no sum, so the
                // figures jump from 9 to 12.
                for (auto [col, n] : {std::pair{6, eq.labor}, {7, eq.parts}, {8, eq.other}, {9, eq.cost}, {12, eq.amount},
                                      {13, eq.net}})
                    bookNumber(col, n);
                // Leaves a blank row between units: three rows in 6 to 8 put the subtotals in 9,
                // and the next unit begins in 11.
                intWorkbookRow += 2;
            }
        }
        grand.labor += eq.labor;
        grand.parts += eq.parts;
        grand.other += eq.other;
        grand.cost += eq.cost;
        grand.amount += eq.amount;
        // Adding the nets gives the same as total amount less total cost: 800 and -100 make 700.
        grand.net += eq.net;
        doEvents();
        // Tested after the subtotals, so a unit cut short by a stop still shows the sums of the
        // rows read.
        if (!bolContinue) break;
    }
    // The totals are written after a stop and for an empty work table too, and then cover just
    // what was read.
    if (summary) {
        table.row({BoxCell(QStringLiteral("Totals: "), true), " ", amount(grand.labor), amount(grand.parts),
                   amount(grand.other), amount(grand.cost), amount(grand.amount), amount(grand.net)},
                  0);
        if (book.isOpen()) {
            bookText(1, QStringLiteral("Totals: "));
            int col = 3;
            for (double n : {grand.labor, grand.parts, grand.other, grand.cost, grand.amount, grand.net}) bookNumber(col++, n);
        }
    } else {
        table.row({BoxCell(QStringLiteral("Totals: "), true), " ", " ", " ", " ", BoxCell(amount(grand.labor), true),
                   BoxCell(amount(grand.parts), true), BoxCell(amount(grand.other), true), BoxCell(amount(grand.cost), true),
                   " ", " ", BoxCell(amount(grand.amount), true), BoxCell(amount(grand.net), true)},
                  0);
        if (book.isOpen()) {
            bookText(1, QStringLiteral("Totals: "));
            for (auto [col, n] : {std::pair{6, grand.labor}, {7, grand.parts}, {8, grand.other}, {9, grand.cost},
                                  {12, grand.amount}, {13, grand.net}})
                bookNumber(col, n);
        }
    }
    // Leaves the counter on the row after the totals.
    if (book.isOpen()) ++intWorkbookRow;
}
