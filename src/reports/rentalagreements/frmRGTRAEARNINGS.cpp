/*
 * Sets the repair costs of each piece of equipment against its rental income and prints them with
 * subtotals and report totals, in detail or as one summary line each. GatherEarnings claims and
 * empties the user's work table, reads the equipment in batches under read locks, then costs and
 * writes one row per repair order or rental line. It calls PrintEarnings itself, which reads the
 * table back in index order and fills the open workbook alongside the printout. The claim is held
 * through both stages, and bolContinue ends the loops when the run is stopped.
 */
#include "reports/rentalagreements/frmRGTRAEARNINGS.h"

#include "core/arith.h"
#include "core/qvdate.h"
#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "core/readscope.h"
#include "platform/report/reportcontrol.h"
#include "platform/ui/controls.h"
#include "platform/ui/seams.h"
#include "print/boxtable.h"
#include "print/qvprint.h"
#include "rental/rentalfee.h"

#include <QHash>
#include <QProgressBar>

#include <deque>
#include <initializer_list>
#include <optional>
#include <vector>

using namespace rt::ui;
using rt::db::Recordset;
using rt::db::Value;
using rt::print::BoxCell;
using rt::print::BoxColumn;
using rt::print::BoxTable;

namespace {
constexpr int kRAEARNINGSPageLimit = 11500;
// Shown in place of an agreement number or invoice number whose record cannot be found.
const QString kUnknown = QStringLiteral("????????");
}   // namespace

frmRGTRAEARNINGS::frmRGTRAEARNINGS(QWidget* parent)
    : EarningsWindow({QStringLiteral("frmRGTRAEARNINGS"), QStringLiteral("Rental Agreement Earnings Report"), false,
                      "RGTMAKEEXCELRAEARN"},
                     parent)
{
}

// Defaulted in this file, where RateLookup is a complete type, as the make_unique in OpenTables
// needs as well.
frmRGTRAEARNINGS::~frmRGTRAEARNINGS() = default;

// rsRGTROLIST, which the gathering also walks, is neither opened here nor reset in CloseTables.
void frmRGTRAEARNINGS::OpenTables()
{
    for (auto [rs, name] : {std::pair{&rsEQUIPMENT, "EQUIPMENT"},
                            {&rsRGTRALIST, "RGTRALIST"},
                            {&rsRGTRADLIST, "RGTRADLIST"},
                            {&rsRGTRAIBLIST, "RGTRAIBLIST"}})
        *rs = dbCVLRGT.openRecordset(QString::fromLatin1(name));
    rates_ = std::make_unique<rt::rental::RateLookup>(dbCVLRGT);
    rsRGTRAEARNINGS = dbUSER.openRecordset(QStringLiteral("RGTRAEARNINGS"));
}

void frmRGTRAEARNINGS::CloseTables()
{
    // The claim and the rate lookup go before the recordsets are replaced by empty ones, which
    // drops this window's hold on the tables.
    claim_.release();
    rates_.reset();
    for (Recordset* rs : {&rsEQUIPMENT, &rsRGTRALIST, &rsRGTRADLIST, &rsRGTRAIBLIST, &rsRGTRAEARNINGS})
        *rs = Recordset();
}

// ---- gathering -----------------------------------------------------------------------------------------

bool frmRGTRAEARNINGS::GatherEarnings()
{
    // A report that gathers nothing ends as stopped and leaves no workbook behind.
    auto nothing = [this] {
        book.discard();
        return false;
    };
    // Claimed before the table is touched, since a second run emptying it would take the rows from
    // under the first.
    if (!claim_.claimOrTell(strUSERPATH, QStringLiteral("RGTRAEARNINGS"))) return nothing();
    // Gives the claim back on every return below, early or not. As PrintEarnings is called from
    // within this method, the table stays claimed until the printout has been read from it.
    struct Release {
        WorkTableClaim& claim;
        ~Release() { claim.release(); }
    } release{claim_};
    // No frame: the user's own work table (CVLUSER.mdb), which no other user shares.
    rsRGTRAEARNINGS = dbUSER.openRecordset(QStringLiteral("RGTRAEARNINGS"));
    if (!qvZap(strUSERPATH, QStringLiteral("CVLUSER.mdb"), rsRGTRAEARNINGS)) return nothing();
    // A fresh recordset after the emptying; the handles in wf are taken from this one.
    rsRGTRAEARNINGS = dbUSER.openRecordset(QStringLiteral("RGTRAEARNINGS"));
    // Turned on again for each run, so a user who silenced the missing-rate message last time is
    // told anew.
    bolRateWarning = true;

    const bool summary = bolSummaryMode;
    // Title in row 1, date range in row 2, column heads in row 4. Data starts at row 6, and
    // intWorkbookRow then moves on through the whole of PrintEarnings.
    if (book.isOpen()) {
        book.setText(1, 1, strReportTitle);
        book.setText(2, 1, QStringLiteral("Date Range: From ") + strBDateText + QStringLiteral(" thru  ") + strEDateText);
        const QStringList heads =
            summary ? QStringList{"Equip. #", "Description", "Labor", "Parts", "Other", "Total Cost", "Amount", "Net"}
                    : QStringList{"Equip. #", "Description", "Start", "Stop", "R/O Number", "Labor", "Parts", "Other",
                                  "Total Cost", "R/A Number", "Invoice #", "Amount", "Net"};
        for (int i = 0; i < heads.size(); ++i) book.setText(4, i + 1, heads[i]);
        book.setHeadingRows(4, 4);
        intWorkbookRow = 6;
    }
    // The plain seek calls below search whichever index is set, so the agreement and invoice lists
    // must have theirs before the reading starts.
    rsRGTRADLIST.setIndex(QStringLiteral("RGTRADEQTAG"));
    rsRGTRALIST.setIndex(QStringLiteral("RGTRATAG"));
    rsRGTRAIBLIST.setIndex(QStringLiteral("RGTRAITAG"));
    if (rsEQUIPMENT.eof() && rsEQUIPMENT.recordCount() == 0) {
        MsgBox(QStringLiteral("Equipment List is Empty."), vbCritical, QStringLiteral("Cannot Continue"));
        return nothing();
    }
    auto& e = rsEQUIPMENT;
    auto& w = rsRGTRAEARNINGS;
    auto& r = rsRGTROLIST;
    auto& l = rsRGTRADLIST;
    auto& a = rsRGTRALIST;
    // The fields are taken once for the run: each piece of equipment reads and writes many rows.
    auto fields = [](Recordset& rs, std::initializer_list<const char*> names) {
        std::vector<rt::db::Field> out;
        for (const char* n : names) out.push_back(rs[QString::fromLatin1(n)]);
        return out;
    };
    // Each handle list is paired with the enum after it. The enumerators are positions, so a field
    // added to one must be added at the same place in the other.
    const auto ef = fields(e, {"EQTAG", "EQNO", "RNAME"});
    enum { eTag,
           eNo,
           eName };
    const auto rf = fields(r, {"UNITNO", "LDATE", "ROSTATUS", "RGTROTAG", "OTHERCHARGES", "GASOILGREASE", "ACCESSORIES",
                               "RGTRONO", "FDATE"});
    enum { rUnit,
           rDate,
           rStatus,
           rTag,
           rOther,
           rGas,
           rAccessories,
           rNo,
           rFDate };
    const auto lf = fields(l, {"EQTAG", "RGTRATAG", "RATYPE", "FSTART", "FSTOP", "AMOUNT", "LSTART", "LSTOP"});
    enum { lEq,
           lRa,
           lType,
           lStart,
           lStop,
           lAmount,
           lLStart,
           lLStop };
    const auto af = fields(a, {"RGTRAITAG", "CUSTAG", "RGTRANO", "CONO", "JOBNO"});
    enum { aInv,
           aCus,
           aNo,
           aCono,
           aJob };
    const rt::db::Field invNoField = rsRGTRAIBLIST[QStringLiteral("INVNO")];
    auto wf = fields(w, {"SEQNO", "EQTAG", "EQNO", "RNAME", "FSTART", "LSTART", "RGTROTAG", "RGTRONO", "ROCOSTLBR",
                         "ROCOSTMAT", "ROCOSTOTHER", "SUBLETREPAIRS", "GASOILGREASE", "ACCESSORIES", "FSTOP", "LSTOP",
                         "RGTRATAG", "RGTRANO", "INVNO", "RAAMOUNT", "NEEDBOLD"});
    enum { wSeq,
           wEqTag,
           wEqNo,
           wName,
           wFStart,
           wLStart,
           wRoTag,
           wRoNo,
           wLabor,
           wParts,
           wOther,
           wSublet,
           wGas,
           wAccessories,
           wFStop,
           wLStop,
           wRaTag,
           wRaNo,
           wInvNo,
           wAmount,
           wBold };
    // What the walk reads of one equipment: its repair order rows (those taken with their lines)
    // and its rental lines with their agreement, invoice and, for a line still running, its rates.
    struct OrderRow {
        // Orders that are voided or out of range are kept as rows with taken false and the rest at
        // defaults; the writing loop skips them but still calls nextRow for each.
        bool taken = false;
        std::int32_t roTag = 0;
        QString date, number, fdate;
        double sublet = 0, gas = 0, accessories = 0;
        OrderLines lines;
    };
    struct RentalRow {
        std::int32_t raTag = 0;
        // The defaults stand for a line whose agreement is not found: unknown number, blank
        // invoice.
        QString raType, raNo = kUnknown, invNo = QStringLiteral(" "), jobNo;
        std::int32_t cusTag = 0;
        std::int16_t cono = 0;
        QString fstart, fstop, lstart, lstop;
        double amount = 0;
        bool open = false;
        // Filled for a running line when rates are found. Empty means either a finished line or no
        // rates, so open has to be looked at first.
        std::optional<rt::rental::RentalRates> rates;
    };
    // Holds plain copies of all that was read, so costing and writing can go on after the locks
    // are released and the cursors have moved.
    struct EquipmentRead {
        std::int32_t eqTag = 0;
        QString eqNo, name;
        std::vector<OrderRow> orders;
        std::vector<RentalRow> lines;
    };
    // The equipment is read in batches, each under one read lock of each file, before its rows
    // are costed, written and yielded after: a read lock costs more than one equipment's reads.
    // Other users' commits wait at most for the reads of a batch.
    constexpr size_t kBatch = 32;
    std::deque<EquipmentRead> batch;
    bool begun = false, atEnd = false;
    auto readEquipment = [&](EquipmentRead& p) {
        p.eqTag = qvNullCheck(ef[eTag]).toLong();
        p.eqNo = qvNullCheck(ef[eNo]).toString().trimmed();
        p.name = qvNullCheck(ef[eName]).toString().trimmed();
        // Repair orders are found by the trimmed equipment number, while the rental lines further
        // down are found by the numeric tag.
        const KeyList unit{{Value(p.eqNo), rf[rUnit]}};
        if (qvIsNotBlank(qvSeek(r, QStringLiteral("RGTROUNITNO"), unit))) {
            while (qvInbounds(r, unit)) {
                OrderRow& o = p.orders.emplace_back();
                o.date = qvNullCheck(rf[rDate]).toString();
                const QString status = qvNullCheck(rf[rStatus]).toString();
                // The dates are compared as text, which works as long as the keys sort in date
                // order. Both ends of the range count as inside.
                o.taken = !qvIsVoided(status) && o.date >= strBDateKey &&
                          o.date <= strEDateKey;
                if (o.taken) {
                    o.roTag = qvNullCheck(rf[rTag]).toLong();
                    // The register keeps the sublet repairs as its other charges.
                    o.sublet = qvNullCheck(rf[rOther]).toDouble();
                    o.gas = qvNullCheck(rf[rGas]).toDouble();
                    o.accessories = qvNullCheck(rf[rAccessories]).toDouble();
                    o.number = qvNullCheck(rf[rNo]).toString();
                    o.fdate = qvNullCheck(rf[rFDate]).toString();
                    // The lines are read here, under the lock of the batch; costLines works on
                    // this copy later, outside it.
                    o.lines = readOrderLines(o.roTag);
                }
                r.moveNext();
            }
        }
        const KeyList lines{{Value::longValue(p.eqTag), lf[lEq]}};
        if (qvIsNotBlank(qvSeek(l, QStringLiteral("RGTRADEQTAG"), lines))) {
            while (qvInbounds(l, lines)) {
                RentalRow& x = p.lines.emplace_back();
                x.raTag = qvNullCheck(lf[lRa]).toLong();
                x.raType = qvNullCheck(lf[lType]).toString();
                // The agreement supplies the customer, company and job needed for the rates, so it
                // is looked up before the rates are.
                a.seek(QStringLiteral("="), {Value::longValue(x.raTag)});
                if (a.noMatch()) {
                    x.raType = QStringLiteral(" ");
                } else {
                    const std::int32_t invTag = qvNullCheck(af[aInv]).toLong();
                    x.cusTag = qvNullCheck(af[aCus]).toLong();
                    x.raNo = qvNullCheck(af[aNo]).toString();
                    x.cono = qvNullCheck(af[aCono]).toInteger();
                    x.jobNo = qvNullCheck(af[aJob]).toString();
                    // A zero tag means no invoice and leaves the column blank; a tag that is set
                    // but not found shows the question marks instead.
                    if (invTag != 0) {
                        rsRGTRAIBLIST.seek(QStringLiteral("="), {Value::longValue(invTag)});
                        x.invNo = rsRGTRAIBLIST.noMatch() ? kUnknown : qvNullCheck(invNoField).toString();
                    }
                }
                x.fstart = qvNullCheck(lf[lStart]).toString();
                x.fstop = qvNullCheck(lf[lStop]).toString();
                x.amount = qvNullCheck(lf[lAmount]).toDouble();
                x.lstart = qvNullCheck(lf[lLStart]).toString();
                x.lstop = qvNullCheck(lf[lLStop]).toString();
                // A blank stop date marks a line still running. Its rates are fetched at once, so
                // this lookup also falls under the read lock of the batch.
                x.open = qvIsBlank(x.fstop);
                if (x.open) x.rates = rates_->find(x.cono, x.jobNo, x.cusTag, p.eqTag, x.raType);
                l.moveNext();
            }
        }
    };
    auto readOn = [&] {
        // Both scopes last until readOn returns, by either way out, so neither lock is held while
        // rows are costed and written.
        const ReadScope rental(wksCVLRGT);
        const ReadScope payroll(wksMAIN);
        // The first call alone goes to the start of the equipment list. Later calls carry on from
        // where the cursor was left.
        if (!begun) {
            begun = true;
            e.setIndex(QStringLiteral("EQNO"));
            e.moveFirst();
        }
        // With 70 pieces of equipment the calls read 32, 32 and 6, and the third sets atEnd. With
        // 64 the third call reads none and sets it, and the main loop ends on the empty batch.
        for (size_t n = 0; n < kBatch; ++n) {
            if (!qvInbounds(e)) {
                atEnd = true;
                return;
            }
            readEquipment(batch.emplace_back());
            e.moveNext();
        }
    };

    // Counts on across all equipment, so SEQNO is unique within the run and rises in the order the
    // rows are written.
    std::int32_t seq = 0;
    for (;;) {
        // Refilled once the last batch is used up, so no more than one batch is held in memory.
        if (batch.empty() && !atEnd) readOn();
        if (batch.empty()) break;
        const EquipmentRead p = std::move(batch.front());
        batch.pop_front();
        // Begins a record and sets the fields common to both kinds of row. The caller fills in the
        // rest and must call update to store it.
        auto addRow = [&] {
            w.addNew();
            wf[wSeq].setValue(Value::longValue(++seq));
            wf[wEqTag].setValue(Value::longValue(p.eqTag));
            wf[wEqNo].setValue(Value(p.eqNo));
            wf[wName].setValue(Value(p.name));
        };

        // Its repair orders of the range that are not voided.
        for (const OrderRow& o : p.orders) {
            if (o.taken) {
                EarningsAmounts cost = costLines(o.lines, true);
                addRow();
                wf[wFStart].setValue(Value(o.fdate));
                wf[wLStart].setValue(Value(o.date));
                wf[wRoTag].setValue(Value::longValue(o.roTag));
                wf[wRoNo].setValue(Value(o.number));
                wf[wLabor].setValue(Value(cost.inLabor));
                wf[wParts].setValue(Value(cost.inParts));
                // The printed Other column is the sum of three parts, also stored singly: sublet
                // 100, gas 25 and accessories 10 give 135.
                wf[wOther].setValue(Value(o.sublet + o.gas + o.accessories));
                wf[wSublet].setValue(Value(o.sublet));
                wf[wGas].setValue(Value(o.gas));
                wf[wAccessories].setValue(Value(o.accessories));
                w.update();
            }
            if (!nextRow()) break;
        }

        // Every rental line of the equipment, whatever its dates.
        if (bolContinue) {
            for (const RentalRow& x : p.lines) {
                QString fstop = x.fstop;
                double amount = x.amount;
                // A running line is given the end date of the report as its stop and a computed
                // fee as its amount, and is marked for bold. These go to the work table; the
                // rental line itself is left as it is.
                if (x.open) {
                    fstop = strEDateText;
                    amount = openLineFee(x.rates, p.eqNo, x.fstart);
                }
                addRow();
                wf[wFStart].setValue(Value(x.fstart));
                wf[wLStart].setValue(Value(x.lstart));
                wf[wFStop].setValue(Value(fstop));
                wf[wLStop].setValue(Value(x.lstop));
                wf[wRaTag].setValue(Value::longValue(x.raTag));
                wf[wRaNo].setValue(Value(x.raNo));
                wf[wInvNo].setValue(Value(x.invNo));
                wf[wAmount].setValue(Value(amount));
                wf[wBold].setValue(Value(x.open));
                w.update();
                if (!nextRow()) break;
            }
        }
        if (!nextRow()) break;
    }
    // Reached after a stop as well, so the rows written up to then go to the printout before
    // bolContinue is returned.
    PrintEarnings();
    return bolContinue;
}

// The fee of a line still running, from its start to the end date: the day tiers at the rates
// found for it (the customer's, else the default rates of the equipment on the agreement's job).
double frmRGTRAEARNINGS::openLineFee(const std::optional<rt::rental::RentalRates>& found, const QString& eqNo,
                                     const QString& start)
{
    // When no rates were found, the fee is still worked out from this default-built set, and the
    // line keeps its row in the report.
    rt::rental::RentalRates rates;
    if (found) {
        rates = *found;
    } else if (bolRateWarning) {
        MsgBox(QStringLiteral("Cannot Find Any Rental Rates for Equipment Number: ") + eqNo, vbCritical | vbYesNo,
               QStringLiteral("No Rates Found."));
        // Answering No silences the message for the remaining equipment of this run.
        if (MsgBox(QStringLiteral("Continue to Display this Error Message?"), vbQuestion | vbYesNo,
                   QStringLiteral("Notify Again?")) == vbNo)
            bolRateWarning = false;
    }
    // The days run up to the end date of the report and not to today, so the same range gives the
    // same number of days whenever it is printed.
    const std::int64_t days = rt::rental::rentalDays(qvDateFromText(start), qvDateFromText(strEDateText));
    return rt::rental::feeByTiers(days, rates).amount;
}

// ---- printout ----------------------------------------------------------------------------------------------

void frmRGTRAEARNINGS::PrintEarnings()
{
    lockFields();
    const bool summary = bolSummaryMode;
    std::vector<BoxColumn> columns;
    QStringList heads;
    if (summary) {
        // Two text columns and six amounts make the eight summary columns; the detail layout has
        // thirteen. Each row below must supply as many cells as its layout has.
        columns = {{1100, BoxColumn::Left}, {4000, BoxColumn::Left}};
        for (int i = 0; i < 6; ++i) columns.push_back({1200, BoxColumn::Right});
        heads = {"Equip. #", "Description", "Labor", "Parts", "Other", "Total Cost", "Amount", "Net"};
    } else {
        columns = {{1000, BoxColumn::Left},  {3000, BoxColumn::Left},  {800, BoxColumn::Centre},
                   {800, BoxColumn::Centre}, {800, BoxColumn::Left},   {1100, BoxColumn::Right},
                   {1100, BoxColumn::Right}, {1100, BoxColumn::Right}, {1100, BoxColumn::Right},
                   {800, BoxColumn::Left},   {800, BoxColumn::Left},   {1200, BoxColumn::Right},
                   {1200, BoxColumn::Right}};
        heads = {"Equip. #", "Description", "Start", "Stop", "R/O Number", "Labor", "Parts", "Other", "Total Cost",
                 "R/A Number", "Invoice #", "Amount", "Net"};
    }
    const std::vector<QString> headings(heads.begin(), heads.end());
    BoxTable table = earningsTable(columns, {{headings, {}}});
    auto amount = [](double n) { return qvFormatNonZero(Value(n), QStringLiteral("##,###,###.00"), false); };
    // Texts as the report hands them to the spreadsheet: dates become dates, the numbers behind
    // the text mark stay text.
    auto bookText = [&](int col, const QString& text) { book.setEntry(intWorkbookRow, col, text); };
    // The amounts as printed: to cents, a zero blank.
    auto bookNumber = [&](int col, double n) { book.setEntry(intWorkbookRow, col, amount(n)); };
    // Names are text, whatever they look like.
    auto bookName = [&](int col, const QString& text) { book.setText(intWorkbookRow, col, text); };

    // One set per equipment and one for the whole report. Net is worked out per equipment and
    // never per row.
    struct Sums {
        double labor = 0, parts = 0, other = 0, cost = 0, amount = 0, net = 0;
    } grand;
    auto& w = rsRGTRAEARNINGS;
    w = dbUSER.openRecordset(QStringLiteral("RGTRAEARNINGS"));
    // The index decides the print order. The grouping below needs all rows of one equipment number
    // side by side, otherwise the equipment would be subtotaled more than once.
    w.setIndex(QStringLiteral("RGTRAEARNINGS"));
    if (!w.eof()) w.moveFirst();
    // The work table's fields, each found by name once for the printout.
    QHash<const char*, rt::db::Field> fields;
    auto fieldOf = [&](const char* f) -> const rt::db::Field& {
        auto it = fields.constFind(f);
        if (it == fields.cend()) it = fields.insert(f, w[QString::fromLatin1(f)]);
        return *it;
    };
    while (qvInbounds(w)) {
        const QString eqNo = qvNullCheck(w[QStringLiteral("EQNO")]).toString();
        const QString name = qvNullCheck(w[QStringLiteral("RNAME")]).toString();
        Sums eq;
        // Compares the number saved from the group's first row with that of the current row, so
        // the inner loop ends where the next equipment begins.
        const KeyList same{{Value(eqNo), w[QStringLiteral("EQNO")]}};
        while (qvInbounds(w, same)) {
            auto text = [&](const char* f) { return qvNullCheck(fieldOf(f)).toString(); };
            auto number = [&](const char* f) { return qvNullCheck(fieldOf(f)).toDouble(); };
            const double labor = number("ROCOSTLBR"), parts = number("ROCOSTMAT"), other = number("ROCOSTOTHER");
            const double cost = labor + parts + other;
            const double ra = number("RAAMOUNT");
            // Summary mode prints no single rows, but the sums below are kept in both modes.
            if (!summary) {
                const bool bold = qvNullCheck(fieldOf("NEEDBOLD")).toBool();
                table.row({eqNo, name, text("FSTART"), BoxCell(text("FSTOP"), bold), text("RGTRONO"), amount(labor),
                           amount(parts), amount(other), amount(cost), text("RGTRANO"), text("INVNO"), amount(ra), " "},
                          kRAEARNINGSPageLimit);
                if (book.isOpen()) {
                    // The leading apostrophe keeps a number such as 0012 as text, where a
                    // spreadsheet would otherwise turn it into 12.
                    bookText(1, QStringLiteral("'") + eqNo);
                    bookName(2, name);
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
                    // Net stays blank on single rows, as a row carries either a cost or an income;
                    // it appears on the subtotal line.
                    bookText(13, QStringLiteral(" "));
                    ++intWorkbookRow;
                }
            }
            eq.labor += labor;
            eq.parts += parts;
            eq.other += other;
            eq.cost += cost;
            eq.amount += ra;
            // Moves on before the test for a stop, so the row just added is not met again.
            w.moveNext();
            if (!nextRow()) break;
        }
        // Rentals of 900 against labor 300, parts 150 and other 50 leave 900 - 500 = 400; a
        // negative net means the equipment cost more than it earned.
        eq.net = eq.amount - eq.cost;
        if (summary) {
            table.row({eqNo, name, amount(eq.labor), amount(eq.parts), amount(eq.other), amount(eq.cost),
                       amount(eq.amount), amount(eq.net)},
                      kRAEARNINGSPageLimit);
            if (book.isOpen()) {
                bookText(1, QStringLiteral("'") + eqNo);
                bookName(2, name);
                // The six sums go to columns 3 to 8, in the order of the summary heads.
                int col = 3;
                for (double n : {eq.labor, eq.parts, eq.other, eq.cost, eq.amount, eq.net}) bookNumber(col++, n);
                ++intWorkbookRow;
            }
        } else {
            // The subtotal line takes the room of two lines.
            table.row({BoxCell(QStringLiteral("Subtotals: "), true), " ", " ", " ", " ", BoxCell(amount(eq.labor), true),
                       BoxCell(amount(eq.parts), true), BoxCell(amount(eq.other), true), BoxCell(amount(eq.cost), true),
                       " ", " ", BoxCell(amount(eq.amount), true), BoxCell(amount(eq.net), true)},
                      0);
            // The second line's height is added by hand, and the page limit is tested only after
            // it, so the break takes the full room of the subtotal into account.
            table.y += table.rowHeight();
            if (table.y >= kRAEARNINGSPageLimit) table.breakPage();
            if (book.isOpen()) {
                bookText(1, QStringLiteral("Subtotals: "));
                // The column numbers are given singly because 10 and 11, agreement and invoice
                // number, have no sum.
                for (auto [col, n] :
                     {std::pair{6, eq.labor}, {7, eq.parts}, {8, eq.other}, {9, eq.cost}, {12, eq.amount}, {13, eq.net}})
                    bookNumber(col, n);
                // Leaves an empty workbook row between the subtotal and the next equipment.
                intWorkbookRow += 2;
            }
        }
        grand.labor += eq.labor;
        grand.parts += eq.parts;
        grand.other += eq.other;
        grand.cost += eq.cost;
        grand.amount += eq.amount;
        // Adding the nets gives the same result as total amount less total cost, as each net is
        // that difference for one equipment.
        grand.net += eq.net;
        doEvents();
        if (!bolContinue) break;
    }
    // The closing totals are printed after a stop too, and then cover the equipment added so far.
    if (summary) {
        table.row({BoxCell(QStringLiteral("Totals: "), true), " ", amount(grand.labor), amount(grand.parts),
                   amount(grand.other), amount(grand.cost), amount(grand.amount), amount(grand.net)},
                  0);
        if (book.isOpen()) {
            bookText(1, QStringLiteral("Totals: "));
            int col = 3;
            for (double n : {grand.labor, grand.parts, grand.other, grand.cost, grand.amount, grand.net})
                bookNumber(col++, n);
        }
    } else {
        table.row({BoxCell(QStringLiteral("Totals: "), true), " ", " ", " ", " ", BoxCell(amount(grand.labor), true),
                   BoxCell(amount(grand.parts), true), BoxCell(amount(grand.other), true),
                   BoxCell(amount(grand.cost), true), " ", " ", BoxCell(amount(grand.amount), true),
                   BoxCell(amount(grand.net), true)},
                  0);
        if (book.isOpen()) {
            bookText(1, QStringLiteral("Totals: "));
            // The same columns as the subtotals, so the report totals stand beneath them in the
            // workbook.
            for (auto [col, n] : {std::pair{6, grand.labor},
                                  {7, grand.parts},
                                  {8, grand.other},
                                  {9, grand.cost},
                                  {12, grand.amount},
                                  {13, grand.net}})
                bookNumber(col, n);
        }
    }
    // Leaves the row counter on the first row below the totals.
    if (book.isOpen()) ++intWorkbookRow;
}
