/*
 * Builds the equipment billing, usage or job cost summary by cost code in two passes. The first
 * copies the selected ETLIST lines, priced, into a work table in the user's database; the second
 * reads that table back in index order, sums runs of equal codes, prints them and writes the same
 * figures to a workbook if one is open. CostCodeSummary::run does both passes, while print repeats
 * only the second on what the table already holds. The state they share sits in Impl, where
 * prepare must come first because it settles the variant, the titles and the number of levels that
 * later steps read. A stop shows in run.go, which the loops test between rows.
 */
#include "reports/frame/billingsummary.h"
#include "reports/frame/summaryrun.h"

#include "core/arith.h"
#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "core/sharedtext.h"
#include "equipment/codelookups.h"
#include "equipment/raterlookup.h"
#include "platform/report/reportcontrol.h"
#include "platform/ui/seams.h"
#include "platform/workbook/workbook.h"
#include "print/qvprint.h"

using rt::db::Currency;
using rt::db::Field;
using rt::db::Recordset;
using rt::db::Value;
using rt::report::ReportControl;

namespace rt::reports {

namespace {

const QString kQtyPattern = QStringLiteral("###,###.00");
const QString kAmountPattern = QStringLiteral("##,###,###.00");
// This name and the next serve both as table name and as the name of the index the table is read
// by.
const QString kCostCodeBuffer = QStringLiteral("RGTIJC1BUF");
const QString kDayCounts = QStringLiteral("RGTNOOFDAYS");

}   // namespace

// ---- pricing ---------------------------------------------------------------------------------------

double priceByHours(float hours, float rate) { return qvRound(double(qvSingleProduct(hours, rate)), 2); }

// Picks the rate by shift code and by the equipment's days on the whole job (tierDays), then
// applies it to this line's days. For "SS" with 12 tier days, 3 line days and a weekly rate of
// 700, the result is 700 / 7 * 3 = 300.00. Five days or fewer take the daily rate, 6 to 25 the
// weekly one, more than 25 the monthly one. "SB" has one rate whatever the count. The rate used
// comes back in lineRate; an unknown shift code gives 0 for both.
double PriceByDayTiers(const QString& shiftCode, int tierDays, float lineDays, const TierRates& r, float& lineRate)
{
    lineRate = 0;
    auto daily = [&](float rate) {
        lineRate = rate;
        return qvRound(double(qvSingleProduct(lineDays, rate)), 2);
    };
    // A weekly or monthly rate is brought down to one day before it meets the line's days, and
    // rounding comes last: 3041.67 / 30.4167 * 10 gives 1000.00.
    auto byPeriod = [&](float rate, double period) {
        lineRate = rate;
        return qvRound(double(rate) / period * double(lineDays), 2);
    };
    if (shiftCode == QLatin1String("SS")) {
        if (tierDays <= 5) return daily(r.rate12D);
        if (tierDays <= 25) return byPeriod(r.rate12W, 7.0);
        return byPeriod(r.rate12M, 30.4167);
    }
    if (shiftCode == QLatin1String("DS")) {
        if (tierDays <= 5) return daily(r.rate24D);
        if (tierDays <= 25) return byPeriod(r.rate24W, 7.0);
        return byPeriod(r.rate24M, 30.4167);
    }
    if (shiftCode == QLatin1String("SB")) return daily(r.standby);
    return 0;
}

// Rounds after every addition, so fractions do not build up: adding 1.4 to 3 gives 4, and 1.4 more
// gives 5, where the plain sum of 5.8 would give 6. The order and size of the lines can therefore
// change the tier.
int addToDayCount(int count, float days) { return int(qvRound(double(float(count) + days), 0)); }

// ---- the run state ---------------------------------------------------------------------------------

struct CostCodeSummary::Impl {
    ReportControl& v;
    std::function<void()> step;
    CostCodeSummary& owner;

    // Sources and selection are held by pointer, so the caller's objects must outlive the run or
    // print call. The variant is a copy, because prepare switches off options that do not go
    // together.
    Sources* src = nullptr;
    const Selection* sel = nullptr;
    Variant var;
    // One transaction per database between two yields; `run.go` is the run's continue flag.
    RunBatches run;
    std::unique_ptr<RatePricer> pricer;
    SummaryWorkbook book;

    // Layout, in twips.
    int lngRowHeight = 250, lngLeftOffset = 1000;
    int lngCodeWidth = 1200, lngDescWidth = 5000, lngQtyWidth = 1500, lngAmountWidth = 1500;
    int lngPageLimit = 14000;
    int lngPrintX = 0, lngPrintY = 0;
    // bolNewPage is a request: it is raised when a page is full and answered by PrintPageHeading
    // before the next line. bolPageStarted tells that heading whether it has to eject a page
    // first.
    bool bolNewPage = true, bolPageStarted = false;
    // Index 0 stands for the level 1 group, index 1 for the level 2 group. Due means the heading
    // must be printed before the next line, which happens at the start of a group and again after
    // a page break; done turns the repeat into a continued heading.
    bool bolLevelHeadingDue[2] = {false, false};
    bool bolLevelHeadingDone[2] = {false, false};
    // Set when a group starts, so that the standard workbook shows the group's code and
    // description on its first row only.
    bool bolXLLevelDue[2] = {false, false};
    bool bolLevel1Begun = false;
    int intLevelCount = 0;
    QString strModuleName = QStringLiteral("Rigtally");
    // Indexed by level, not by cost code group: code and desc hold the group now being summed, and
    // inGroup compares each row with them.
    std::array<QString, 3> group, name, code, desc;
    QString strStartDate = kBlank, strStopDate = kBlank, strLineText;
    int intXLRow = 8;
    bool bolXLHeadPending = false;   // internal cost: the workbook's head is written with the first heading

    // The sums of a group: hours in Single (period endings) or Currency (date range), amounts in Currency.
    struct Sum {
        // A run adds its hours to just one of these two fields, depending on dateRange; the other
        // stays zero, so addSum can add both without asking.
        float sng = 0;
        Currency hours{};
        Currency amount{};
    };

    // The buffer being read or written, and its fields.
    Recordset buf;
    // These belong to one opening of buf. After buf is opened again, openBuffer must fetch them
    // anew before a row is read or written.
    Field bCode[3], bET, bAMOUNT, bFDATE;
    // The other fields a line writes, found by name once per opening of the buffer.
    Field bEQTAG, bCATTAG, bSCTAG, bRATE, bLDATE, bRATECODE, bSHIFTCODE, bEQRATE, bNOOFDAYS;
    Field bTier[7];                  // RATE12D, RATE12W, RATE12M, RATE24D, RATE24W, RATE24M, STANDBY
    // Maps a level to the position of its group among the A, B and C codes; -1 marks an unused
    // level.
    int groupOf[3] = {-1, -1, -1};   // groupIndex of each level's group

    Impl(ReportControl& vsp, std::function<void()> s, std::function<bool()> y, CostCodeSummary& o)
        : v(vsp), step(std::move(s)), run(std::move(y)), owner(o)
    {
    }

    bool keepGoing() { return run.keepGoing(); }

    void prepare(Sources& s, const Selection& selection, const Variant& variant);
    void setLayout();
    void openBuffer();

    // filling
    bool fill();
    void handleLine();
    int dayCount(std::int32_t eqTag);
    // Raised by dayCount when it has moved ETLIST to count days; fill then puts the cursor back on
    // the line at strLineBookmark.
    bool cursorMoved = false;
    QString strLineBookmark;
    struct EtFields {
        Field PETAG, CONO, JOBNO, CODE[3], EQTAG, CATTAG, SCTAG, RATECODE, SHIFTCODE, ET, FDATE, LDATE;
    } et;
    Recordset days;

    // printing
    void printBody();
    void PrintOneLevel();
    void PrintTwoLevels();
    void PrintThreeLevels();
    void printHeadedGroup(int level, int room);
    bool hasRow() const { return !buf.eof(); }
    bool inGroup(int levels);
    void beginGroup(int level);
    void sumGroup(int level);
    void addRow(Sum& s);
    void addSum(Sum& to, const Sum& from);
    double hours(const Sum& s) const { return var.dateRange ? s.hours.toDouble() : double(s.sng); }
    // The date-range and internal cost sheets: descriptions as looked up (never trimmed), subtotal
    // labels without the final colon.
    bool keepsDescriptions() const { return var.dateRange || var.internalCost; }
    Sum sums[3], total;

    void PrintPageHeading();
    void PrintHeadingBox(int& x, int y, int h, int w, const QString& text);
    void columnHeads(int level);
    void PrintLevelHeading(int level);
    QString GetDESC(const QString& group, const QString& code);
    QString subtotalLabel(int level) const;
    QString quantityHeading() const;
    int cell(int x, int w, const QString& text, bool right95, bool bold);
    void printLine(const QString& code, const QString& desc, const Sum& s, bool bold = false);
    void dataLine(int lowest);
    void summaryLine(const QString& code, const QString& desc, const Sum& s);
    void rule();

    // workbook
    void writeHead();
    void beginWorkbook();
    void writeHeadIfPending();
    void setText(int row, int col, const QString& text);
    void setNumbers(int row, int col, const Sum& s);
    void xlData(int lowest);
    void xlSubtotal(const QString& label, const Sum& s, bool last);
};

// Settles which options hold before anything is read. A date range wins over everything else and
// switches off the raw dump, the day tiers, the workbook and the internal cost form. Internal cost
// forces in-house rates and drops the raw dump and day tiers, but may keep its workbook. The title
// is put together here too: with groups named Phase and Area a billing run becomes "Equipment
// Billing Summary Sheet by Phase/Area".
void CostCodeSummary::Impl::prepare(Sources& s, const Selection& selection, const Variant& variant)
{
    src = &s;
    sel = &selection;
    var = variant;
    if (var.dateRange) {
        var.rawDataDump = false;
        var.useMethod2 = false;
        var.createWorkbook = false;
        var.internalCost = false;
    }
    if (var.internalCost) {
        var.rawDataDump = false;
        var.useMethod2 = false;
        var.inHouse = true;
    }
    // Raised again here, so that the object can be used for another run after a stopped one.
    run.go = true;
    run.setWorkspaces({s.userWorkspace, s.rgtWorkspace, s.mainWorkspace});
    pricer = std::make_unique<RatePricer>(s.SUBCATS, s.SCRATES, s.SCRDETAIL, run, var.inHouse);
    QString title = var.internalCost ? QStringLiteral("Equipment Job Cost by ")
                                     : QStringLiteral("Equipment ") +
                                           (var.inHouse ? QStringLiteral("Usage") : QStringLiteral("Billing")) +
                                           QStringLiteral(" Summary Sheet by ");
    for (int i = 0; i < 3; ++i) {
        group[size_t(i)] = selection.groups[size_t(i)];
        name[size_t(i)] = kBlank;
        code[size_t(i)] = kBlank;
        desc[size_t(i)] = kBlank;
        const int g = groupIndex(group[size_t(i)]);
        if (g < 0) continue;
        if (i > 0) title += QLatin1Char('/');
        title += selection.groupNames[size_t(g)].trimmed();
        name[size_t(i)] = selection.groupNames[size_t(g)];
    }
    owner.sheetTitle_ = title;
    const bool l1 = qvIsNotBlank(group[0]), l2 = qvIsNotBlank(group[1]), l3 = qvIsNotBlank(group[2]);
    // Levels count only from the first without a gap: first and third set, second blank, counts as
    // one level. A blank first level gives 0, and printBody then prints no lines.
    intLevelCount = (l1 && !l2) ? 1 : (l1 && l2 && !l3) ? 2
                                  : (l1 && l2 && l3)    ? 3
                                                        : 0;
    owner.levelCount_ = intLevelCount;
    bolNewPage = true;
    bolPageStarted = false;
    bolLevel1Begun = false;
    bolXLHeadPending = var.internalCost && var.createWorkbook;
}

// The columns must fit the page form of each variant. The raw dump needs 17500 twips (three code
// and description pairs, two numbers, two dates) and a page limit of 10000; the standard sheet
// needs 9200 and goes down to 14000. Internal cost is 8800 wide for one level and 8000 otherwise.
void CostCodeSummary::Impl::setLayout()
{
    lngRowHeight = 250;
    lngLeftOffset = 1000;
    if (var.rawDataDump) {
        lngCodeWidth = 1000, lngDescWidth = 3500, lngQtyWidth = 1000, lngAmountWidth = 1000, lngPageLimit = 10000;
    } else if (var.internalCost) {
        const bool one = intLevelCount == 1;
        lngLeftOffset = one ? 1200 : 0;
        lngCodeWidth = 1200, lngDescWidth = one ? 4600 : 3800, lngQtyWidth = 1500, lngAmountWidth = 1500;
        lngPageLimit = 10720;
    } else {
        lngCodeWidth = 1200, lngDescWidth = 5000, lngQtyWidth = 1500, lngAmountWidth = 1500, lngPageLimit = 14000;
    }
}

// Opens the work table and looks up its fields once, which spares a search by name on every row.
// Both passes call it. It depends on prepare, since the rate column and the level mapping follow
// the variant and the chosen groups.
void CostCodeSummary::Impl::openBuffer()
{
    buf = src->user.openRecordset(kCostCodeBuffer);
    for (int i = 0; i < 3; ++i) bCode[i] = buf[QString::fromLatin1(kCodeFields[i])];
    bET = buf[QStringLiteral("ET")];
    bAMOUNT = buf[QStringLiteral("AMOUNT")];
    bFDATE = buf[QStringLiteral("FDATE")];
    bEQTAG = buf[QStringLiteral("EQTAG")];
    bCATTAG = buf[QStringLiteral("CATTAG")];
    bSCTAG = buf[QStringLiteral("SCTAG")];
    bRATE = buf[QString::fromLatin1(var.internalCost ? "IHWORKING" : "HOURLY")];
    bLDATE = buf[QStringLiteral("LDATE")];
    bRATECODE = buf[QStringLiteral("RATECODE")];
    // The shift, tier and day count fields stay unbound in the date-range and internal cost runs.
    // handleLine writes them under the same condition, so the two tests must be changed together.
    if (!var.dateRange && !var.internalCost) {
        bSHIFTCODE = buf[QStringLiteral("SHIFTCODE")];
        bEQRATE = buf[QStringLiteral("EQRATE")];
        int i = 0;
        for (const char* name : {"RATE12D", "RATE12W", "RATE12M", "RATE24D", "RATE24W", "RATE24M", "STANDBY"})
            bTier[i++] = buf[QLatin1String(name)];
        bNOOFDAYS = buf[QStringLiteral("NOOFDAYS")];
    }
    for (int l = 0; l < 3; ++l) groupOf[l] = groupIndex(group[size_t(l)]);
}

// ---- filling the buffer ----------------------------------------------------------------------------

bool CostCodeSummary::Impl::fill()
{
    // Empty the work tables; one that cannot be emptied ends the run (qvZap has told why).
    buf = src->user.openRecordset(kCostCodeBuffer);
    if (!qvZap(src->userFolder, kUserDb, buf)) return run.go = false;
    if (!var.dateRange && !var.internalCost) {
        days = src->user.openRecordset(kDayCounts);
        if (!qvZap(src->userFolder, kUserDb, days)) return run.go = false;
        // Opened again after the emptying, then set to its index because dayCount finds equipment
        // by seeking. The cost code buffer gets its fresh opening from openBuffer below.
        days = src->user.openRecordset(kDayCounts);
        days.setIndex(kDayCounts);
    }
    if (var.createWorkbook) {
        if (var.internalCost) beginWorkbook();
        else writeHead();
    }

    openBuffer();
    Recordset& etlist = src->ETLIST;
    etlist.setIndex(QStringLiteral("ETLIST"));
    // Set once for the whole pass; with day tiers, handleLine seeks each line's sub-category
    // through this index.
    src->SUBCATS.setIndex(QStringLiteral("SCTAG"));
    et.PETAG = etlist[QStringLiteral("PETAG")];
    et.CONO = etlist[QStringLiteral("CONO")];
    et.JOBNO = etlist[QStringLiteral("JOBNO")];
    for (int i = 0; i < 3; ++i) et.CODE[i] = etlist[QString::fromLatin1(kCodeFields[i])];
    et.EQTAG = etlist[QStringLiteral("EQTAG")];
    et.CATTAG = etlist[QStringLiteral("CATTAG")];
    et.SCTAG = etlist[QStringLiteral("SCTAG")];
    et.RATECODE = etlist[QStringLiteral("RATECODE")];
    et.SHIFTCODE = etlist[QStringLiteral("SHIFTCODE")];
    et.ET = etlist[QStringLiteral("ET")];
    et.FDATE = etlist[QStringLiteral("FDATE")];
    et.LDATE = etlist[QStringLiteral("LDATE")];

    // The rows go in in batches of one commit each; a stop ends the batch it is in.
    run.start();
    try {
        // Takes the period tags one at a time, because the index is searched by tag, company and
        // job together. A tag without lines for the job costs one seek.
        for (int tag = sel->firstPETag; tag <= sel->lastPETag && run.go; ++tag) {
            const KeyList keys{{Value::integer(tag), et.PETAG},
                               {Value::integer(sel->cono), et.CONO},
                               {Value(sel->jobNo), et.JOBNO}};
            if (qvIsNotBlank(qvSeek(etlist, QStringLiteral("ETLIST"), keys))) {
                while (qvInbounds(etlist, keys)) {
                    cursorMoved = false;
                    handleLine();
                    step();
                    // Counting days has switched ETLIST to another index and another row. The
                    // index goes back first and the bookmark second, so that moveNext goes on from
                    // the line just priced.
                    if (cursorMoved) {
                        etlist.setIndex(QStringLiteral("ETLIST"));
                        etlist.setBookmark(strLineBookmark);
                    }
                    if (!run.go) break;
                    etlist.moveNext();
                    if (!keepGoing()) break;
                }
            }
            if (!run.go || !keepGoing()) break;
        }
        run.finish();
    } catch (...) {
        // An exception drops the batch in progress before it travels on, so no transaction stays
        // open behind it.
        run.abandon();
        throw;
    }
    buf.close();
    days = Recordset();
    return run.go;
}

// Prices one ETLIST line and adds it to the buffer; an early return leaves the line out. It copies
// every field into a local before dayCount runs, since the et fields follow the ETLIST cursor and
// would show another row afterwards.
void CostCodeSummary::Impl::handleLine()
{
    Recordset& etlist = src->ETLIST;
    // Needed only with day tiers, the one case in which dayCount may move the cursor.
    if (var.useMethod2) strLineBookmark = etlist.bookmark();
    const QString ldate = str(et.LDATE);
    // Lines outside the dates are not even priced, so their rates are never asked about.
    if (var.dateRange && (ldate < sel->beginKey || ldate > sel->endKey)) return;
    QString codes[3];
    for (int i = 0; i < 3; ++i) codes[i] = str(et.CODE[i]);
    // Tests the A code whichever groups the report is arranged by. Internal cost keeps
    // nonreimbursable lines in.
    if (!var.internalCost && cvlIsItNonReimbursable(QStringLiteral("A"), src->CCALIST, sel->cono, sel->jobNo, codes[0]))
        return;
    const std::int32_t eqTag = qvNullCheck(et.EQTAG).toLong();
    const std::int16_t catTag = qvNullCheck(et.CATTAG).toInteger();
    const std::int16_t scTag = qvNullCheck(et.SCTAG).toInteger();
    const QString rateCode = str(et.RATECODE);
    const QString shiftCode = str(et.SHIFTCODE);
    // ET is taken as hours when priced by the hour and as days with the day tiers; the column
    // heading changes to match.
    float lineDays = float(qvNullCheck(et.ET).toDouble());
    const QString fdate = str(et.FDATE);
    TierRates tiers;
    int dayCountValue = 0;

    // Going on without a rate prices the line at nothing; Yes stops the run.
    float lineRate = float(pricer->hourly(scTag, rateCode, ldate));
    if (!run.go) return;
    double amount = 0;
    if (!var.useMethod2) {
        amount = priceByHours(lineDays, lineRate);
        // The date-range sheet narrows the amount to single precision, which shows on large
        // figures: 1234567.89 becomes 1234567.875.
        if (var.dateRange) amount = double(float(amount));
    } else {
        if (qvIsNotBlank(qvSeek(src->SUBCATS, QStringLiteral("SCTAG"),
                                {{Value::integer(scTag), src->SUBCATS[QStringLiteral("SCTAG")]}}))) {
            // Fetches one tier rate. In-house runs use the line's hourly lookup for every tier.
            // Otherwise the result is the continue flag, so a stop at one missing rate ends the
            // chain below before the next lookup. Only the tiers of the line's own shift are asked
            // for.
            auto period = [&](const char* periodCode, float& out) {
                if (var.inHouse) {
                    out = lineRate;
                    return true;
                }
                out = pricer->period(scTag, rateCode, ldate, periodCode);
                return run.go;
            };
            bool ok = true;
            if (shiftCode == QLatin1String("SS"))
                ok = period("12D", tiers.rate12D) && period("12W", tiers.rate12W) && period("12M", tiers.rate12M);
            else if (shiftCode == QLatin1String("DS"))
                ok = period("24D", tiers.rate24D) && period("24W", tiers.rate24W) && period("24M", tiers.rate24M);
            else if (shiftCode == QLatin1String("SB"))
                ok = period("SBY", tiers.standby);
            if (!ok) return;
        }
        dayCountValue = dayCount(eqTag);
        // Replaces lineRate with the tier rate used, so the buffer's rate fields agree with the
        // amount and not with the hourly lookup above.
        amount = PriceByDayTiers(shiftCode, dayCountValue, lineDays, tiers, lineRate);
    }

    // No frame: the user's own work table (CVLUSER.mdb), which no other user shares.
    buf.addNew();
    // Codes are stored by level, not by group: with B chosen for level 1 and A for level 2, the
    // first code field receives the B code. The buffer's index then sorts in report order. A blank
    // code leaves the field as addNew made it.
    for (int i = 0; i < 3; ++i) {
        const int g = groupOf[i];
        if (g >= 0 && qvIsNotBlank(codes[g])) bCode[i].setValue(codes[g]);
    }
    bEQTAG.setValue(Value::longValue(eqTag));
    bCATTAG.setValue(Value::integer(catTag));
    bSCTAG.setValue(Value::integer(scTag));
    bET.setValue(Value(lineDays));
    bRATE.setValue(Value(lineRate));
    bAMOUNT.setValue(Value(amount));
    bFDATE.setValue(fdate);
    bLDATE.setValue(ldate);
    bRATECODE.setValue(rateCode);
    if (!var.dateRange && !var.internalCost) {
        bSHIFTCODE.setValue(shiftCode);
        bEQRATE.setValue(Value(lineRate));
        const float tier[7] = {tiers.rate12D, tiers.rate12W, tiers.rate12M, tiers.rate24D,
                               tiers.rate24W, tiers.rate24M, tiers.standby};
        for (int i = 0; i < 7; ++i) bTier[i].setValue(Value(tier[i]));
        bNOOFDAYS.setValue(Value::integer(dayCountValue));
    }
    buf.update();
}

// The equipment's days on the job, made once per run: every usage line of it on the job, in
// or out of the range, until the count passes 30.
int CostCodeSummary::Impl::dayCount(std::int32_t eqTag)
{
    // Equipment already counted is answered from the work table, so ETLIST stays where it is and
    // cursorMoved stays false.
    days.seek(QStringLiteral("="), {Value::longValue(eqTag)});
    if (!days.noMatch()) return qvNullCheck(days[QStringLiteral("NOOFDAYS")]).toInteger();
    Recordset& etlist = src->ETLIST;
    const KeyList keys{{Value::longValue(eqTag), et.EQTAG},
                       {Value::integer(sel->cono), et.CONO},
                       {Value(sel->jobNo), et.JOBNO}};
    int count = 0;
    // Raised before the seek, because even a seek that finds nothing leaves ETLIST on the other
    // index.
    cursorMoved = true;
    if (qvIsNotBlank(qvSeek(etlist, QStringLiteral("ETEQTAG"), keys))) {
        // Counting may end above 30 because everything over 25 already takes the monthly rate. A
        // line of 5 days on a count of 28 stores 33 and ends the loop. A stop ends it through
        // run.go.
        do {
            if (!qvInbounds(etlist, keys)) break;
            count = addToDayCount(count, float(qvNullCheck(et.ET).toDouble()));
            etlist.moveNext();
            keepGoing();
        } while (count <= 30 && run.go);
    }
    // No frame: the user's own work table (CVLUSER.mdb), which no other user shares.
    days.addNew();
    days[QStringLiteral("EQTAG")].setValue(Value::longValue(eqTag));
    days[QStringLiteral("NOOFDAYS")].setValue(Value::integer(count));
    days.update();
    return count;
}

// ---- printing --------------------------------------------------------------------------------------

void CostCodeSummary::Impl::printBody()
{
    // This pass may run without fill before it, so it sets its own layout, page flags and buffer
    // fields and relies on nothing left by the first pass.
    setLayout();
    bolNewPage = true;
    bolPageStarted = false;
    // Data rows start below the heads in row 7. Internal cost is left out because its row is set
    // by beginWorkbook and again when its head is written.
    if (!var.internalCost) intXLRow = 8;
    openBuffer();
    // The grouping compares neighbouring rows only, so equal codes must stand together; without
    // this index a group would be split into several.
    buf.setIndex(kCostCodeBuffer);
    run.start();
    try {
        switch (intLevelCount) {
        case 1: PrintOneLevel(); break;
        case 2: PrintTwoLevels(); break;
        case 3: PrintThreeLevels(); break;
        default: break;
        }
        run.finish();
    } catch (...) {
        run.abandon();
        throw;
    }
}

// Compares the codes of all levels down to the given one, not just the last. The same level 2 code
// under another level 1 code is thus a new group. The end of the buffer belongs to no group.
bool CostCodeSummary::Impl::inGroup(int levels)
{
    if (buf.eof()) return false;
    for (int i = 0; i < levels; ++i)
        if (str(bCode[i]) != code[size_t(i)]) return false;
    return true;
}

// Takes the code from the current row, so it must be called while the buffer stands on the group's
// first row. It also clears that level's sums, which must have been added to the level above by
// then.
void CostCodeSummary::Impl::beginGroup(int level)
{
    code[size_t(level)] = str(bCode[level]);
    desc[size_t(level)] = GetDESC(group[size_t(level)], code[size_t(level)]);
    sums[level] = Sum();
    if (level == 0) bolLevel1Begun = true;
}

void CostCodeSummary::Impl::addRow(Sum& s)
{
    const float hoursValue = float(qvNullCheck(bET).toDouble());
    if (var.dateRange) s.hours = s.hours + qvCCur(double(hoursValue));
    else s.sng = s.sng + hoursValue;
    // Amounts add up in Currency in every variant, while hours add up in Currency for a date range
    // and in single precision otherwise.
    s.amount = qvCCurAdd(s.amount, qvNullCheck(bAMOUNT).toDouble());
}

void CostCodeSummary::Impl::addSum(Sum& to, const Sum& from)
{
    to.sng = to.sng + from.sng;
    to.hours = to.hours + from.hours;
    to.amount = to.amount + from.amount;
}

// The rows of the lowest group from the current one: their sums, first and last dates.
void CostCodeSummary::Impl::sumGroup(int levels)
{
    // The argument is a number of levels, so the sums go to the index one below it. The loop
    // leaves the buffer on the first row after the group, which is what the callers' loops test
    // next. Start and stop are the FDATE of the first and last row in index order.
    Sum& s = sums[levels - 1];
    strStartDate = str(bFDATE);
    while (inGroup(levels)) {
        addRow(s);
        strStopDate = str(bFDATE);
        buf.moveNext();
        if (!keepGoing()) break;
    }
}

void CostCodeSummary::Impl::PrintOneLevel()
{
    total = Sum();
    while (hasRow()) {
        beginGroup(0);
        // The raw dump has columns for three levels at all times; the unused ones are blanked so
        // nothing carries over from an earlier group.
        if (var.rawDataDump) code[1] = code[2] = desc[1] = desc[2] = kBlank;
        if (bolNewPage) PrintPageHeading();
        sumGroup(1);
        if (var.rawDataDump) {
            dataLine(0);
        } else {
            printLine(code[0], keepsDescriptions() ? desc[0] : desc[0].trimmed(), sums[0]);
            rule();
            xlData(0);
        }
        addSum(total, sums[0]);
        step();
        if (!keepGoing()) break;
    }
    if (var.rawDataDump) return;
    // Also reached with an empty buffer: bolNewPage is still set then, so the report consists of
    // one heading and totals of zero.
    if (bolNewPage) PrintPageHeading();
    printLine(kBlank, QStringLiteral("Report Totals:"), total, true);
    xlSubtotal(QStringLiteral("Report Totals:"), total, true);
}

// A group headed by its own heading line: a level-1 group of two levels or a level-2 group of
// three, with the data lines of the level below and its subtotal. It begins on a new page when
// no more than `room` twips remain above the page limit, else after a 200-twip gap.
void CostCodeSummary::Impl::printHeadedGroup(int level, int room)
{
    bolLevelHeadingDue[level] = true;
    bolXLLevelDue[level] = true;
    bolLevelHeadingDone[level] = false;
    beginGroup(level);
    if (var.rawDataDump && level == 0) code[2] = desc[2] = kBlank;
    // Keeps a group from starting at the foot of a page. With a limit of 14000, a room of 1100
    // breaks from 12900 on and a room of 400 from 13600 on.
    if (lngPrintY >= lngPageLimit - room) bolNewPage = true;
    if (bolNewPage) PrintPageHeading();
    else lngPrintY += 200;
    while (inGroup(level + 1)) {
        beginGroup(level + 1);
        if (bolNewPage) PrintPageHeading();
        // Due for the first line of the group and again whenever the page heading above has just
        // started a new page, so the column heads stand over every page of the group.
        if (bolLevelHeadingDue[level]) PrintLevelHeading(level);
        sumGroup(level + 2);
        dataLine(level + 1);
        addSum(sums[level], sums[level + 1]);
        if (!keepGoing()) break;
    }
    if (var.rawDataDump) return;
    if (bolNewPage) PrintPageHeading();
    // The last data line may have filled the page. The subtotal then goes to a new page, with the
    // group heading repeated so that it does not stand alone.
    if (bolLevelHeadingDue[level]) PrintLevelHeading(level);
    // The level-2 subtotal of three levels alone has a room test of its own.
    if (level == 1 && lngPrintY >= lngPageLimit - 400) PrintPageHeading();
    const QString label = subtotalLabel(level);
    summaryLine(kBlank, label, sums[level]);
    xlSubtotal(label, sums[level], false);
}

// Each level 1 group prints its own lines and subtotal in printHeadedGroup; only the grand total
// is kept here, added up from the finished subtotals.
void CostCodeSummary::Impl::PrintTwoLevels()
{
    total = Sum();
    while (hasRow()) {
        printHeadedGroup(0, 400);
        addSum(total, sums[0]);
        if (!keepGoing()) break;
    }
    if (var.rawDataDump) return;
    lngPrintY += 50;
    if (bolNewPage) PrintPageHeading();
    summaryLine(kBlank, QStringLiteral("Report Totals:"), total);
    xlSubtotal(QStringLiteral("Report Totals:"), total, true);
}

void CostCodeSummary::Impl::PrintThreeLevels()
{
    total = Sum();
    while (hasRow()) {
        // Every level 1 group starts a page of its own. The heading itself waits for
        // printHeadedGroup, after beginGroup has read the new code, because the page heading names
        // that code.
        bolNewPage = true;
        bolXLLevelDue[0] = true;
        beginGroup(0);
        while (inGroup(1)) {
            printHeadedGroup(1, 1100);
            addSum(sums[0], sums[1]);
            if (!keepGoing()) break;
        }
        if (!var.rawDataDump) {
            // Asks for a page with 400 twips to spare, so the level 1 subtotal is not placed on
            // the last line of a full page.
            if (lngPrintY >= lngPageLimit - 400) PrintPageHeading();
            const QString label = subtotalLabel(0);
            summaryLine(kBlank, label, sums[0]);
            xlSubtotal(label, sums[0], false);
        }
        addSum(total, sums[0]);
        if (!keepGoing()) break;
    }
    if (var.rawDataDump) return;
    lngPrintY += 50;
    if (lngPrintY >= lngPageLimit - 400 || bolNewPage) PrintPageHeading();
    summaryLine(kBlank, QStringLiteral("Report Totals:"), total);
    xlSubtotal(QStringLiteral("Report Totals:"), total, true);
}

// ---- headings --------------------------------------------------------------------------------------

void CostCodeSummary::Impl::PrintPageHeading()
{
    // No eject before the first page; afterwards each heading ends the page in front of it.
    if (bolPageStarted) v.NewPage();
    qvPrintFooter(v, strModuleName, owner.sheetTitle_, true, true, true, 0);
    const int ml = v.MarginLeft();
    auto title = [&](int y, int size, bool bold, const QString& text) {
        v.setTextAlign(rt::report::taCenterTop);
        v.setFontName(QStringLiteral("Times New Roman"));
        v.setFontSize(size);
        v.setFontBold(bold);
        v.setCurrentX(ml);
        v.setCurrentY(y);
        v.Text(rt::report::oneLine(text));
    };
    title(500, 18, true, sel->coName);
    title(1000, 14, true, owner.sheetTitle_);
    title(1450, 12, false,
          QStringLiteral("Job Number: ") + sel->jobNo.trimmed() + QStringLiteral("  ") + sel->jobName.trimmed());
    title(1850, 12, false, sel->periodLine);
    auto body = [&] {
        v.setTextAlign(rt::report::taLeftTop);
        v.setFontBold(false);
        v.setFontName(QStringLiteral("Arial"));
        v.setFontSize(8);
        lngPrintX = ml + lngLeftOffset;
    };
    // Sets where the body starts. One level puts its column heads at 2250 and its first row at
    // 2500. With more levels the column heads depend on the group, so only the heading flag is
    // raised: the group heading starts at 2400 for two levels and at 2750 under the level 1 line
    // for three.
    switch (intLevelCount) {
    case 1:
        body();
        lngPrintY = 1850 + 300 + 100;
        columnHeads(0);
        writeHeadIfPending();
        break;
    case 2:
        body();
        lngPrintY = 1850 + 300;
        bolLevelHeadingDue[0] = true;
        break;
    default: {
        int lastY = 1850;
        // Before any level-1 group has been read (an empty buffer) there is no group to name; the
        // internal cost report prints the line with its separators all the same.
        if (!var.rawDataDump && (bolLevel1Begun || var.internalCost)) {
            v.setFontBold(true);
            v.setCurrentX(ml + lngLeftOffset);
            v.setCurrentY(2200);
            v.Text(rt::report::oneLine(name[0].trimmed() + QStringLiteral(": ") + code[0].trimmed() +
                                       QStringLiteral(" - ") + desc[0].trimmed()));
            lastY = 2200;
        }
        body();
        lngPrintY = lastY + 300;
        bolLevelHeadingDue[1] = true;
        break;
    }
    }
    lngPrintY += lngRowHeight;
    step();
    // Cleared last, once the heading stands, so the following lines go on this page until rule()
    // finds it full.
    bolNewPage = false;
    bolPageStarted = true;
}

// Moves x on by the width, so successive calls set the boxes side by side.
void CostCodeSummary::Impl::PrintHeadingBox(int& x, int y, int h, int w, const QString& text)
{
    qvPrintHeaderBox(v, y, x, h, w, text);
    x += w;
}

QString CostCodeSummary::Impl::quantityHeading() const
{
    return var.useMethod2 ? QStringLiteral("Days") : QStringLiteral("Hours");
}

void CostCodeSummary::Impl::columnHeads(int level)
{
    lngPrintX = v.MarginLeft() + lngLeftOffset;
    int x = lngPrintX;
    if (var.rawDataDump) {
        const QString desc = QStringLiteral("Description");
        const std::pair<int, QString> heads[10] = {{lngCodeWidth, name[0]},
                                                   {lngDescWidth, desc},
                                                   {lngCodeWidth, name[1]},
                                                   {lngDescWidth, desc},
                                                   {lngCodeWidth, name[2]},
                                                   {lngDescWidth, desc},
                                                   {lngQtyWidth, quantityHeading()},
                                                   {lngAmountWidth, QStringLiteral("Amount")},
                                                   {lngCodeWidth, QStringLiteral("Start")},
                                                   {lngCodeWidth, QStringLiteral("Stop")}};
        // The widths must follow the same order as the cells in dataLine, or the heads would stand
        // over the wrong columns.
        for (const auto& [w, text] : heads) x = qvPrintSmallColHeader(v, x, lngPrintY, lngRowHeight, w, text);
        return;
    }
    PrintHeadingBox(x, lngPrintY, lngRowHeight, lngCodeWidth, name[size_t(level)]);
    PrintHeadingBox(x, lngPrintY, lngRowHeight, lngDescWidth, QStringLiteral("Description"));
    PrintHeadingBox(x, lngPrintY, lngRowHeight, lngQtyWidth, quantityHeading());
    PrintHeadingBox(x, lngPrintY, lngRowHeight, lngAmountWidth, QStringLiteral("Amount"));
}

// The heading of the current level-1 (two levels) or level-2 (three levels) group and the column
// heads of the level below; marked continued when the group's heading was printed before.
void CostCodeSummary::Impl::PrintLevelHeading(int level)
{
    const int ml = v.MarginLeft();
    v.setCurrentX(ml + lngLeftOffset);
    v.setCurrentY(lngPrintY);
    if (!var.rawDataDump) {
        v.setTextAlign(rt::report::taLeftTop);
        v.setFontName(QStringLiteral("Arial"));
        v.setFontSize(8);
        v.setFontBold(true);
        QString text = name[size_t(level)] + QStringLiteral(": ") + code[size_t(level)].trimmed() +
                       QStringLiteral(" - ") + desc[size_t(level)];
        // The flag is cleared by printHeadedGroup when a group starts, so this marks only a repeat
        // within the same group.
        if (bolLevelHeadingDone[level]) text += QStringLiteral(" (continued)");
        strLineText = text;
        v.Text(rt::report::oneLine(text));
        v.setFontBold(false);
        lngPrintY += 200;
    }
    columnHeads(level + 1);
    writeHeadIfPending();
    lngPrintY += lngRowHeight;
    bolLevelHeadingDue[level] = false;
    bolLevelHeadingDone[level] = true;
}

// Looks the code up in the list of its own group for this company and job. No group or a blank
// code gives a blank; a code missing from the list gives twenty question marks, so the gap is
// visible on the sheet.
QString CostCodeSummary::Impl::GetDESC(const QString& g, const QString& costCode)
{
    const int i = groupIndex(g);
    if (i < 0) return kBlank;
    if (qvIsBlank(costCode)) return kBlank;
    static const char* const lists[3] = {"CCALIST", "CCBLIST", "CCCLIST"};
    static const char* const descs[3] = {"DESCA", "DESCB", "DESCC"};
    Recordset& list = i == 0 ? src->CCALIST : i == 1 ? src->CCBLIST
                                                     : src->CCCLIST;
    const KeyList keys{{Value::integer(sel->cono), list[QStringLiteral("CONO")]},
                       {Value(sel->jobNo), list[QStringLiteral("JOBNO")]},
                       {Value(costCode), list[QString::fromLatin1(kCodeFields[i])]}};
    if (qvIsBlank(qvSeek(list, QString::fromLatin1(lists[i]), keys))) return qvRepeatStr(QStringLiteral("?"), 20);
    const QString d = str(list[QString::fromLatin1(descs[i])]);
    // The period-ending sheet trims the descriptions of groups A and B only.
    return (!keepsDescriptions() && i < 2) ? d.trimmed() : d;
}

// A level named Phase with code 0100 gives "Phase: 0100 Subtotals:" on the period-ending sheet.
QString CostCodeSummary::Impl::subtotalLabel(int level) const
{
    return name[size_t(level)].trimmed() + QStringLiteral(": ") + code[size_t(level)].trimmed() +
           (keepsDescriptions() ? QStringLiteral(" Subtotals") : QStringLiteral(" Subtotals:"));
}

// ---- lines -------------------------------------------------------------------------------------------

int CostCodeSummary::Impl::cell(int x, int w, const QString& text, bool right95, bool bold)
{
    if (var.rawDataDump) return qvPrintSmallCell(v, x, lngPrintY, lngRowHeight, w, text, false, bold, right95, 0);
    return qvPrintCell(v, x, lngPrintY, lngRowHeight, w, text, false, bold, right95);
}

// Prints one row at the current height but does not move down; the caller does that with rule().
// Each cell returns the x at which the next one starts.
void CostCodeSummary::Impl::printLine(const QString& c, const QString& d, const Sum& s, bool bold)
{
    lngPrintX = v.MarginLeft() + lngLeftOffset;
    lngPrintX = cell(lngPrintX, lngCodeWidth, c, false, bold);
    lngPrintX = cell(lngPrintX, lngDescWidth, d, false, bold);
    lngPrintX = cell(lngPrintX, lngQtyWidth, qvFormatNumber(Value(hours(s)), kQtyPattern), true, bold);
    lngPrintX = cell(lngPrintX, lngAmountWidth, qvFormatNumber(Value(s.amount), kAmountPattern), true, bold);
}

// Moves down one row and only raises the flag when the page is full. The break waits for the next
// line, so a report that ends exactly at the limit gets no extra page from here. With a limit of
// 14000, a row printed at 13750 is the last of its page.
void CostCodeSummary::Impl::rule()
{
    lngPrintY += lngRowHeight;
    if (lngPrintY >= lngPageLimit) bolNewPage = true;
}

// The line of the lowest group just summed, with its workbook row; the one-level standard line
// is printed by its body (bold totals, no summary-line step).
void CostCodeSummary::Impl::dataLine(int lowest)
{
    const Sum& s = sums[lowest];
    if (var.rawDataDump) {
        lngPrintX = v.MarginLeft() + lngLeftOffset;
        for (int i = 0; i < 3; ++i) {
            lngPrintX = cell(lngPrintX, lngCodeWidth, code[size_t(i)], false, false);
            lngPrintX = cell(lngPrintX, lngDescWidth, desc[size_t(i)].trimmed(), false, false);
        }
        lngPrintX = cell(lngPrintX, lngQtyWidth, qvFormatNumber(Value(hours(s)), kQtyPattern), true, false);
        lngPrintX = cell(lngPrintX, lngAmountWidth, qvFormatNumber(Value(s.amount), kAmountPattern), true, false);
        lngPrintX = cell(lngPrintX, lngCodeWidth, strStartDate, false, false);
        lngPrintX = cell(lngPrintX, lngCodeWidth, strStopDate, false, false);
        rule();
        xlData(lowest);
        return;
    }
    summaryLine(code[size_t(lowest)], keepsDescriptions() ? desc[size_t(lowest)] : desc[size_t(lowest)].trimmed(), s);
    xlData(lowest);
}

// A data, subtotal or totals line of two or three levels; the date-range sheet counts each on
// the progress bar.
void CostCodeSummary::Impl::summaryLine(const QString& c, const QString& d, const Sum& s)
{
    printLine(c, d, s);
    rule();
    if (var.dateRange) step();
}

// ---- workbook ----------------------------------------------------------------------------------------

void CostCodeSummary::Impl::setText(int row, int col, const QString& text) { book.setText(row, col, text); }

// Hours and amount always take two neighbouring columns and use the same patterns as the printed
// sheet.
void CostCodeSummary::Impl::setNumbers(int row, int col, const Sum& s)
{
    book.setNumber(row, col, Value(hours(s)), kQtyPattern);
    book.setNumber(row, col + 1, Value(s.amount), kAmountPattern);
}

void CostCodeSummary::Impl::writeHead()
{
    book.open(sel->workbookPath, v);
    book.setHeadingRows(7, 7);
    setText(1, 1, owner.sheetTitle_);
    setText(3, 1, QStringLiteral("Job Number: ") + sel->jobNo.trimmed() + QStringLiteral("  ") + sel->jobName.trimmed());
    setText(5, 1, sel->periodLine);
    QStringList heads;
    const QString d = QStringLiteral("Description");
    if (var.rawDataDump)
        heads = {name[0],
                 d,
                 name[1],
                 d,
                 name[2],
                 d,
                 quantityHeading(),
                 QStringLiteral("Amount"),
                 QStringLiteral("Start"),
                 QStringLiteral("Stop")};
    else if (intLevelCount >= 1 && intLevelCount <= 3) {
        // Two columns for each level, then the two numbers. Two levels make six columns with the
        // numbers in 5 and 6, where xlData puts them.
        for (int i = 0; i < intLevelCount; ++i) heads << name[size_t(i)] << d;
        heads << quantityHeading() << QStringLiteral("Amount");
    }
    for (int c = 0; c < heads.size(); ++c) setText(7, c + 1, heads[c]);
    intXLRow = 8;
}

// The internal cost report's workbook: a file of the name left by an earlier run goes, so that a
// run that stops leaves none; the head waits for the first heading, and the rows start at row 1
// until it is written.
void CostCodeSummary::Impl::beginWorkbook()
{
    const QString saved = rt::workbook::xlsxName(sel->workbookPath);
    if (rt::ui::fileExists(saved)) rt::ui::deleteFile(saved);
    book.open(sel->workbookPath, v);
    intXLRow = 1;
}

void CostCodeSummary::Impl::writeHeadIfPending()
{
    // Called from the page and group headings, yet writes only once, and not at all when no
    // workbook is open.
    if (!bolXLHeadPending || !book.isOpen()) return;
    bolXLHeadPending = false;
    setText(1, 1, owner.sheetTitle_);
    setText(3, 1, QStringLiteral("Job Number: ") + sel->jobNo.trimmed() + QStringLiteral("  ") + sel->jobName.trimmed());
    setText(5, 1, sel->periodLine);
    QStringList heads;
    // With two levels the third name is a blank, but its column stays. The description is thus in
    // column 4 for two and three levels alike, as xlData and xlSubtotal expect.
    if (intLevelCount == 1) heads << name[0];
    else heads << name[0] << name[1] << name[2];
    heads << QStringLiteral("Description") << quantityHeading() << QStringLiteral("Amount");
    for (int c = 0; c < heads.size(); ++c) setText(7, c + 1, heads[c]);
    book.setHeadingRows(7, 7);
    intXLRow = 8;
}

// A data row: a cost code goes in as a text cell, so the workbook keeps its leading zeros.
void CostCodeSummary::Impl::xlData(int lowest)
{
    // Callers do not ask whether a workbook was wanted; without an open one the row is simply
    // skipped.
    if (!book.isOpen()) return;
    const Sum& s = sums[lowest];
    if (var.internalCost) {
        // One level: code, description, numbers; else the codes of every level, then the rest.
        const int textCol = intLevelCount == 1 ? 2 : 4;
        for (int i = 0; i < intLevelCount; ++i) setText(intXLRow, i + 1, code[size_t(i)]);
        setText(intXLRow, textCol, desc[size_t(lowest)]);
        setNumbers(intXLRow, textCol + 1, s);
        ++intXLRow;
        return;
    }
    if (var.rawDataDump) {
        for (int i = 0; i < 3; ++i) {
            setText(intXLRow, 2 * i + 1, code[size_t(i)]);
            setText(intXLRow, 2 * i + 2, desc[size_t(i)].trimmed());
        }
        setNumbers(intXLRow, 7, s);
        book.setEntry(intXLRow, 9, strStartDate);
        book.setEntry(intXLRow, 10, strStopDate);
        ++intXLRow;
        return;
    }
    // Upper levels are filled in only on the first row of their group. With three levels that row
    // uses columns 1 to 8, while the next rows of the same group use 5 to 8.
    for (int i = 0; i < lowest; ++i) {
        if (!bolXLLevelDue[i]) continue;
        setText(intXLRow, 2 * i + 1, code[size_t(i)]);
        setText(intXLRow, 2 * i + 2, desc[size_t(i)].trimmed());
        bolXLLevelDue[i] = false;
    }
    setText(intXLRow, 2 * lowest + 1, code[size_t(lowest)]);
    setText(intXLRow, 2 * lowest + 2, desc[size_t(lowest)].trimmed());
    setNumbers(intXLRow, 2 * lowest + 3, s);
    ++intXLRow;
}

// A subtotal row and the empty row after it; the totals row is the last and keeps its row.
void CostCodeSummary::Impl::xlSubtotal(const QString& label, const Sum& s, bool last)
{
    if (!book.isOpen()) return;
    if (var.internalCost) {
        // The label takes the description's column, or the first one with a single level, and the
        // numbers stay under their heads: columns 3 and 4 for one level, 5 and 6 otherwise.
        const int textCol = intLevelCount == 1 ? 1 : 4;
        setText(intXLRow, textCol, label);
        setNumbers(intXLRow, intLevelCount == 1 ? 3 : 5, s);
        ++intXLRow;
        return;
    }
    setText(intXLRow, 1, kBlank);
    setText(intXLRow, 2, label);
    // Blanks fill the remaining code and description columns, so the numbers land under their
    // heads: for two levels columns 3 and 4 are blanked and the figures go to 5 and 6.
    for (int c = 3; c <= 2 * intLevelCount; ++c) setText(intXLRow, c, kBlank);
    setNumbers(intXLRow, 2 * intLevelCount + 1, s);
    if (!last) intXLRow += 2;
}

// ---- the run -----------------------------------------------------------------------------------------

CostCodeSummary::CostCodeSummary(ReportControl& vsp, std::function<void()> step, std::function<bool()> yield)
    : d_(std::make_unique<Impl>(vsp, std::move(step), std::move(yield), *this))
{
}

// Defined here, where Impl is a complete type, as the unique_ptr that owns it needs in order to
// delete it.
CostCodeSummary::~CostCodeSummary() = default;

// Fills the buffer and prints it; a stop during filling prints nothing. The result is false after
// a stop in either pass. The workbook is left for finishWorkbook, except for a stopped internal
// cost run.
bool CostCodeSummary::run(Sources& sources, const Selection& selection, const Variant& variant)
{
    d_->prepare(sources, selection, variant);
    if (d_->fill()) d_->printBody();
    d_->buf = Recordset();
    // The internal cost report keeps no workbook of a run that stopped.
    if (!d_->run.go && d_->var.internalCost) d_->book.discard();
    return d_->run.go;
}

// Prints again what the last filling left in the work table, without pricing anything. The
// selection must have the same groups in the same order as that filling, because the codes are
// stored by level and would otherwise be looked up in the wrong list.
bool CostCodeSummary::print(Sources& sources, const Selection& selection, const Variant& variant)
{
    d_->prepare(sources, selection, variant);
    d_->printBody();
    d_->buf = Recordset();
    return d_->run.go;
}

// Neither run nor print calls this, so the caller has to finish the workbook once the run is over.
bool CostCodeSummary::finishWorkbook() { return d_->book.finish(); }

QString CostCodeSummary::savedWorkbook() const { return d_->book.savedAs(); }

rt::workbook::Worksheet* CostCodeSummary::worksheet() const { return d_->book.sheet(); }

}   // namespace rt::reports
