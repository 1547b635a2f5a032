/*
 * Fills a demo job site with a linked working set of rows, plus the access items of the network
 * and definitions databases and the remembered choices of a user database. fillDemoSite() writes
 * the access items, stops if the site already holds rows, then runs DemoSite::fill() and lastly
 * rememberedChoices(), which reads the period list just written. Inside DemoSite, counter numbers
 * are reserved in lots before a transaction and handed out row by row within it. Its member lists
 * carry the tags of one step to the next, mostly by position, so both the order of the steps and
 * the order of the literal tables matter. Dates are counted from today, and the random choices
 * come from one generator with a fixed seed.
 */
#include "demosite.h"

#include "core/cvlfunctions.h"
#include "core/periods.h"
#include "core/qvdate.h"
#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "equipment/equipment.h"
#include "equipment/inventory.h"
#include "platform/db/engine.h"
#include "platform/db/error.h"
#include "platform/schema/catalog.h"
#include "platform/ui/seams.h"
#include "rental/agreements.h"
#include "kinds/docnumber.h"
#include "rental/invoicelines.h"
#include "rental/invoices.h"
#include "rental/rentalfee.h"
#include "orderkinds/laborlines.h"
#include "orderkinds/materiallines.h"
#include "repair/roflags.h"
#include "repair/roinvoices.h"

#include <QDate>
#include <QDir>
#include <QHash>
#include <QList>
#include <QStringList>

#include <array>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <random>
#include <tuple>
#include <utility>

using namespace rt::db;

namespace rt::shell {

namespace {

using Fields = DemoRow;

// One seed for every run: the same date gives the same data set.
constexpr std::uint32_t kSeed = 20240917;

// The databases demoSiteIsEmpty() walks. CVLSYS could not stand here: makeDemoFolder() writes its
// settings row before the check runs, so the site would never count as empty and would never be
// filled.
const char* const kSiteDatabases[] = {"MAIN", "CVLRGT", "CVLBNW"};

// Dates are stored as text, month first and zero-padded. Nearly every dated row pairs this text
// with the key from keyOf(), so the two must be built from the same day.
QString mdy(const QDate& d) { return d.toString(QStringLiteral("MM/dd/yyyy")); }
// The key goes through the text form because qvMakeDateKey() takes text. Seeks by date, such as
// the one in rememberedChoices(), compare these keys and not the readable dates.
QString keyOf(const QDate& d) { return qvMakeDateKey(mdy(d)); }
// A code as the entry boxes store it: right-justified to the width, numbers without leading zeros.
QString column(const QString& text, int width, bool numeric = false)
{
    // The last argument is false here and true in leftColumn(): it chooses the side the text is
    // set to. With width 4 the code 200 becomes " 200", with width 3 the code 10 becomes " 10".
    // Seeks compare the padded text, so a code must have the same width wherever it is written or
    // looked up: 4, 3 and 4 for the cost code groups A, B and C, 6 for categories and 8 for job
    // numbers.
    return qvFormatColumn(text, numeric ? QStringLiteral("N") : QStringLiteral("C"), width, false);
}
// Numeric codes go through the "N" format. The widths passed for cost codes must agree with
// CCSIZEA, CCSIZEB and CCSIZEC of the job rows (4, 3 and 4).
QString column(int number, int width) { return column(QString::number(number), width, true); }
// A code that the entry boxes keep left-justified (position and class codes).
QString leftColumn(const char* text, int width)
{
    // "MECH" at width 6 is stored as "MECH" followed by two blanks. The position and class rows
    // and the employee rows all build their codes here, so the texts match.
    return qvFormatColumn(QString::fromLatin1(text), QStringLiteral("C"), width, true);
}
// Rounds to whole cents, halves away from zero: 42.75 * 1.03 = 44.0325 becomes 44.03. Amounts are
// rounded line by line before they are added, so that a total equals the sum of the lines shown.
double cents(double v) { return std::round(v * 100.0) / 100.0; }
QString latin(const char* text) { return QString::fromLatin1(text); }

// The position in jobs_ is the job index used throughout: 0 the highway job, 1 the culvert job, 2
// the yard and shop, 3 the overlay job of the second company. `no` is the padded text of width 8,
// ready to be stored or sought.
struct Job {
    std::int16_t cono;
    QString no;
};

// `end` is a Saturday; the period covers the six days before it as well. The tag is 16 bits wide,
// like the integer field it is stored in.
struct Period {
    std::int16_t tag;
    QDate end;
};

// The position in subs_ is what Unit::sub holds. Codes are kept padded to six characters, so
// comparisons with a literal trim them first.
struct Subcategory {
    int job = 0;   // index into the jobs whose categories hold it
    std::int16_t tag = 0;
    std::int16_t catTag = 0;
    QString code, catCode;
    // These are the rates now in force, already raised by 4 % over the figures in the category
    // table. Rental rates are worked out from `hourly`.
    float hourly = 0, inHouse = 0;
};

// The position in units_ matters beyond this struct: work orders name their machine by it, and
// rentalFleet() answers a list of such positions.
struct Unit {
    std::int32_t tag = 0;
    QString eqno, make, model;
    int sub = 0;   // index into the subcategories
    int job = 0;   // index into the jobs
    std::int16_t crew = 0;
    bool active = true;
};

// The rates of a subcategory's rental and billing tiers, worked out from its hourly rate.
struct Tiers {
    // The six fields are filled by position in tiersOf(), in the order 24-hour day, week, month,
    // then 12-hour day, week, month. Reordering them here without changing the return there would
    // swap rates silently, since they are all floats.
    float d24, w24, m24, d12, w12, m12;
};
Tiers tiersOf(float hourly)
{
    // Each tier is built on the rounded tier before it. An hourly rate of 100 gives 650 a day,
    // 2600 a week and 7800 a month for 24-hour use, and 70 % of those for 12-hour use: 455, 1820
    // and 5460.
    const float d24 = std::round(hourly * 6.5f);
    const float w24 = std::round(d24 * 4.0f);
    const float m24 = std::round(w24 * 3.0f);
    return {d24, w24, m24, std::round(d24 * 0.7f), std::round(w24 * 0.7f), std::round(m24 * 0.7f)};
}

// Serves one fill() per object: the member lists start empty, each step appends to them, and later
// steps find entries by position. A second fill() on the same object would append again and leave
// the positions pointing at the first run's rows.
class DemoSite {
public:
    // Today is read once and kept, so a run that passes midnight still dates its rows from one
    // day. The folders are copied into the object, and the user name is trimmed before it is
    // stamped on rows.
    DemoSite(const DemoFolders& folders, const QString& userName)
        : f_(folders), user_(userName.trimmed()), today_(rt::ui::today())
    {
    }

    // Runs the steps in dependency order: jobs before anything keyed on a job, periods before
    // usage and time cards, cost codes and crews before equipment, equipment before rentals,
    // inventory before purchase and repair orders, repair orders before their invoices. A failure
    // leaves by exception: the step at work is undone, but the steps committed before it stay, and
    // a later fillDemoSite() then finds rows and does nothing.
    void fill()
    {
        ws_ = Workspace::create(QStringLiteral("wksDEMO"));
        main_ = ws_.openDatabase(inSite("MAIN.mdb"));
        rgt_ = ws_.openDatabase(inSite("CVLRGT.mdb"));
        bnw_ = ws_.openDatabase(inSite("CVLBNW.mdb"));
        dlu_ = ws_.openDatabase(inSite("CVLDLU.mdb"));
        // Each area draws its tags first and then writes its rows in one commit: every commit is
        // written through to the disk, so one per row would take the better part of a minute.
        inOneCommit([this] { companiesAndJobs(); });
        // One number for each week from 26 before to 26 after the last full period: 26 + 1 + 26 =
        // 53. The count must follow the loop in periodEndings(), since tag() throws when a lot
        // runs out.
        reserve("PETAG", 53, true);
        inOneCommit([this] { periodEndings(); });
        inOneCommit([this] { jobCostConstants(); });
        inOneCommit([this] { costCodes(); });
        inOneCommit([this] { invoicingCrossReference(); });
        reserve("UDSTAG", 1, true);
        // One number for each node of the filter tree in costCodeFilters(): two phases, three
        // areas and four items make nine. Another path there needs one to three more here,
        // depending on how much of it is new.
        reserve("UDSDTAG", 9, true);
        inOneCommit([this] { costCodeFilters(); });
        // Seven of the ten crews in locationsAndCrews() bring a location name, and each of those
        // draws one number. The other three share the location before them.
        reserve("LOCTAG", 7, true);
        inOneCommit([this] { locationsAndCrews(); });
        reserve("FTTAG", 3);
        inOneCommit([this] { fuelTypesAndRateCodes(); });
        // Categories belong to a job: eight for the first job and five copied to the culvert job
        // make 13. Their subcategories number 18 and 12, and each draws one SCTAG and one SCDTAG,
        // so those two lots must hold at least 30.
        reserve("CATTAG", 13);
        reserve("SCTAG", 32);
        reserve("SCDTAG", 32);
        inOneCommit([this] { categoriesAndRates(); });
        // One number per machine in the table of equipment(), the three retired ones included.
        // Adding a machine there without raising this count ends the fill with an error.
        reserve("EQTAG", 45);
        inOneCommit([this] { equipment(); });
        // Not wrapped in inOneCommit() like its neighbours: the number of usage rows is known only
        // after its random choices are made, so the method reserves its own numbers and then opens
        // the transaction itself.
        dailyUsage();
        // This counter is neither RGTTAGS nor SYSTAGS: it sits in a table of its own, named DLTAG
        // like the field, in the CVLDLU database.
        reserve("DLTAG", 1, QStringLiteral("CVLDLU"), QStringLiteral("DLTAG"));
        inOneCommit([this] { directDownload(); });
        inOneCommit([this] { payroll(); });
        reserve("CUSTAG", 10);
        inOneCommit([this] { shopEmployeesAndCustomers(); });
        // Seven active units of the yard get a default rate and two of them a customer rate as
        // well, which makes nine tags. The dated change rows reuse the tag of the rate they belong
        // to.
        reserve("RATETAG", 9);
        inOneCommit([this] { rentalRates(); });
        reserve("RANTAG", 1);
        inOneCommit([this] { rentalTexts(); });
        // Must come before rentalAgreements() and repairOrders(): both take their document numbers
        // from the counter row written here.
        inOneCommit([this] { documentCounters(); });
        // Agreements and their invoice draw tags and document numbers between transactions, so
        // these two methods open their own commits. The invoice comes second because it bills the
        // agreement whose tag the first one stored in invoicedAgreement_.
        rentalAgreements();
        rentalInvoice();
        // No reserve() goes with this step or the next one: stock items, locations and vendors
        // carry fixed numbers, and purchase orders count on from lastPoTag_ and lastRqiTag_.
        inOneCommit([this] { inventory(); });
        inOneCommit([this] { purchaseOrders(); });
        reserve("ROTTAG", 3);
        reserve("ROINTAG", 1);
        reserve("REMTAG", 1);
        // Fills the order types, task names, labor rates and the default texts. repairOrders()
        // reads the first three, and repairInvoices() stores the tags of the two texts.
        inOneCommit([this] { repairSupport(); });
        repairOrders();
        reserve("RGTROINVTAG", 2);
        inOneCommit([this] { repairInvoices(); });
        // Runs after inventory() and payroll(), since its labor lines need the mechanics and its
        // purchase orders the stock list. Its two purchase orders continue the numbering that
        // purchaseOrders() began, and so become 4 and 5.
        workOrders();
        ws_.close();
        qvCloseTagCounters();
    }

private:
    // ---- helpers ---------------------------------------------------------------------------------

    QString inSite(const char* name) const { return QDir(f_.site).filePath(latin(name)); }
    static Recordset open(const Database& db, const char* table) { return db.openRecordset(latin(table)); }

    static QString add(Recordset& rs, Fields fields, const Tiers* tiers = nullptr)
    {
        // Writes one row in the order the engine needs: addNew(), the field values, then update().
        // Fields that are not named keep what a new row has. The tier rates are optional, because
        // the rate tables share the same six columns and the other tables lack them.
        rs.addNew();
        for (const auto& [name, value] : fields) rs[latin(name)].setValue(value);
        if (tiers) {
            const std::pair<const char*, float> rates[] = {{"RATE12D", tiers->d12}, {"RATE12W", tiers->w12},
                                                           {"RATE12M", tiers->m12}, {"RATE24D", tiers->d24},
                                                           {"RATE24W", tiers->w24}, {"RATE24M", tiers->m24}};
            for (const auto& [name, rate] : rates) rs[latin(name)].setValue(rate);
        }
        rs.update();
        // The bookmark lets a caller come back to the row after other rows were written, as
        // rentalInvoice() does with setBookmark(), or hand it on, as the repair orders do through
        // orders_.
        return rs.lastModified();
    }
    // A row of rates: `fields` and the six tier rates of `tiers`.
    static void addWithTiers(Recordset& rs, Fields fields, const Tiers& tiers) { add(rs, fields, &tiers); }
    // A row as a window adds it: with the add stamp of the user.
    QString addStamped(Recordset& rs, Fields fields)
    {
        // The row is written before it is stamped, because cvlSetAddInfo() is given the bookmark
        // and that exists only once update() has run.
        const QString bookmark = add(rs, fields);
        cvlSetAddInfo(rs, bookmark, user_);
        return bookmark;
    }
    // Draws `count` numbers of a counter (RGTTAGS of "CVLRGT.mdb", or SYSTAGS of "MAIN.mdb" when
    // `master`) for tag() to hand out; outside a transaction, since the counter has its own.
    void reserve(const char* field, int count, bool master = false)
    {
        if (master)
            reserve(field, count, QString(), QString());
        else
            reserve(field, count, QStringLiteral("CVLRGT"), QStringLiteral("RGTTAGS"));
    }
    // The same from the counter table of a database of the site (none: SYSTAGS of "MAIN.mdb").
    void reserve(const char* field, int count, const QString& database, const QString& table)
    {
        // Draws the whole lot in one call and remembers the first number and the count. The folder
        // passed is the job site, so the counters of this site move on and documents added later
        // continue after the demo's.
        const QString name = latin(field);
        const std::int32_t first = qvGetNewTags(f_.site, name, count, database, table, 0);
        // Zero or a negative answer means that no number was drawn. Going on would write rows with
        // useless keys, so the fill stops here.
        if (first <= 0)
            throw Error(errc::CouldNotUpdate, QStringLiteral("No tag could be drawn from the counter ") + name);
        // Replaces what the map held for the counter: numbers left from an earlier lot would be
        // dropped, not added to. Counters drawn from repeatedly, such as TCTAG for each repair
        // order, are therefore reserved for exactly one piece of work at a time.
        reserved_[name] = {first, count};
    }
    // The next reserved number of a counter.
    std::int32_t tag(const char* field)
    {
        // The binding refers to the entry in the map, so both changes below are kept. A counter
        // that was never reserved gets a fresh entry with zero left and so ends in the same error
        // as one that ran out.
        auto& [next, left] = reserved_[latin(field)];
        if (left <= 0)
            throw Error(errc::CouldNotUpdate, QStringLiteral("No tag reserved from the counter ") + latin(field));
        // After reserve() stored {500, 3}, three calls answer 500, 501 and 502, and the fourth
        // throws. The order of the calls thus decides which row gets which number.
        --left;
        return next++;
    }
    // Runs `write` in one transaction of the site's workspace: all of it is written or none.
    // On the bare guard: the demo site is built before any user opens it.
    void inOneCommit(const std::function<void()>& write) { qvWriteTogether(ws_, write); }
    QString docNumber(rt::kinds::DocCounter which) const
    {
        // Each call takes the next number of the chosen kind for this site. Callers do this before
        // they open their transaction, alongside their reserve() calls.
        const QString n = rt::kinds::takeDocNumber(f_.site, which);
        if (n.isEmpty()) throw Error(errc::CouldNotUpdate, QStringLiteral("No document number could be drawn"));
        return n;
    }
    // Answers 0 to below - 1, so `below` must be positive. The remainder is taken by hand because
    // the C++ standard fixes the output of mt19937 but not that of the distribution classes, and
    // the same seed should give the same rows with any standard library. An added or removed draw
    // shifts every later one.
    int random(int below) { return int(rng_() % std::uint32_t(below)); }
    // True for `percent` of the hundred values 0 to 99: chance(7) holds for 0 to 6. It uses up a
    // draw even when the answer is false.
    bool chance(int percent) { return random(100) < percent; }

    const Job& job(int i) const { return jobs_[i]; }
    // The period ending `weeks` after the last full one.
    const Period& period(int weeks) const { return periods_[lastFull_ + weeks]; }
    // The Saturday that most dates of usage, work orders and the fleet's service are counted back
    // from. Valid once periodEndings() has run.
    const QDate& lastEnd() const { return period(0).end; }

    // ---- companies, jobs, periods, cost codes ---------------------------------------------------

    void companiesAndJobs()
    {
        Recordset co = open(main_, "COLIST");
        add(co, {{"CONO", Value::integer(1)},
                 {"CONAME", "Harrowgate Civil Constructors"},
                 {"ADDRESS1", "4410 Quarry Bend Road"},
                 {"CITY", "Millbrook"},
                 {"State", "OH"},
                 {"ZIP", "43068"},
                 {"VOICE", "(614) 555-0142"},
                 {"FAX", "(614) 555-0143"},
                 {"INFOLINE1", "Heavy Civil - Site Work - Utilities"}});
        add(co, {{"CONO", Value::integer(2)},
                 {"CONAME", "Fenwick Valley Paving"},
                 {"ADDRESS1", "88 Tarmac Lane"},
                 {"CITY", "Ashford Mills"},
                 {"State", "OH"},
                 {"ZIP", "43701"},
                 {"VOICE", "(740) 555-0187"}});
        // The order of these rows defines the job index 0 to 3 that the crews, machines, positions
        // and employees below refer to. A new job belongs at the end.
        struct {
            int cono;
            const char* no;
            const char* name;
            const char* remarks;
            float taxCost;
        } const jobs[] = {
            {1, "2401", "Route 9 Corridor Widening", "Unit-price highway contract", 11.5f},
            {1, "2402", "Cedar Creek Culvert Replacement", "Lump sum, owner: county engineer", 11.5f},
            {1, "2403", "Equipment Yard and Shop", "Rentals and repairs", 9.0f},
            {2, "3101", "County Road 12 Overlay", "Mill and overlay, 6.4 miles", 10.0f},
        };
        Recordset rs = open(main_, "JOBLIST");
        for (const auto& j : jobs) {
            // The padded number is kept first and the row then takes it from the list, so that the
            // job row and every later row for the job hold the identical text.
            jobs_.append({std::int16_t(j.cono), column(latin(j.no), 8)});
            add(rs, {{"CONO", Value::integer(j.cono)},
                     {"JOBNO", jobs_.last().no},
                     {"JOBNAME", j.name},
                     {"REMARKS", j.remarks},
                     {"CCNAMEA", "Phase"},
                     {"CCNAMEB", "Area"},
                     {"CCNAMEC", "Item"},
                     {"CCSIZEA", Value::integer(4)},
                     {"CCSIZEB", Value::integer(3)},
                     {"CCSIZEC", Value::integer(4)},
                     {"CCTYPEA", "N"},
                     {"CCTYPEB", "N"},
                     {"CCTYPEC", "N"},
                     {"TAXCOST", Value::single(j.taxCost)},
                     {"ENABLECW", true},
                     {"ENABLEPC", true},
                     {"ENABLETC", true},
                     {"VERIFYCC", true},
                     {"CHECKOTHRS", true},
                     {"OTHRSLIMIT", 12.0},
                     {"RGTUSEMETHOD2", false}});
        }
    }

    // Weekly periods ending on Saturdays, half a year each side of the last full week.
    void periodEndings()
    {
        // The search starts at yesterday, so a period counts as full only when its Saturday is
        // over. Run on a Saturday, it goes back to the Saturday of the week before; run on a
        // Sunday, it stops at once at the day before.
        QDate last = today_.addDays(-1);
        while (last.dayOfWeek() != Qt::Saturday) last = last.addDays(-1);
        Recordset rs = open(main_, "PELIST");
        // Appends the periods in date order, which period() depends on. Week 0 is the last full
        // one, and each further step moves the end by seven days; the first day of a period is the
        // Sunday six days before its end.
        for (int w = -26; w <= 26; ++w) {
            const QDate end = last.addDays(7 * w);
            const auto t = std::int16_t(tag("PETAG"));
            add(rs, {{"PETAG", Value::integer(t)},
                     {"FBDATE", mdy(end.addDays(-6))},
                     {"FEDATE", mdy(end)},
                     {"LDATE", keyOf(end)},
                     {"TDATE", qvFormatLongDate(mdy(end))}});
            periods_.append({t, end});
        }
        // The position of week 0 after 26 earlier weeks. It makes period(-26) the first entry and
        // period(26) the last; period() does not check its argument against that range.
        lastFull_ = 26;
    }

    // The tax and insurance rate of each job for every period.
    void jobCostConstants()
    {
        // Four jobs times 53 periods give 212 rows. The rate here depends on the company alone:
        // 11.5 for company 1 and 10.0 for company 2.
        Recordset rs = open(main_, "JCLIST");
        for (const Job& j : jobs_)
            for (const Period& p : periods_)
                add(rs, {{"PETAG", Value::integer(p.tag)},
                         {"CONO", Value::integer(j.cono)},
                         {"JOBNO", j.no},
                         {"FEDATE", mdy(p.end)},
                         {"TDATE", qvFormatLongDate(mdy(p.end))},
                         {"TAXCOST", j.cono == 1 ? 11.5 : 10.0}});
    }

    void costCodes()
    {
        // One table shape serves all three groups; the width is chosen where a row is written, 4
        // for A, 3 for B and 4 for C. The codes used in crewCodes(), kWorkOrderCodes and the
        // support lines of dailyUsage() are taken from these tables.
        struct Code {
            int code;
            const char* desc;
        };
        const Code phases[] = {{100, "Clearing and Grubbing"}, {200, "Earthwork"}, {300, "Storm Drainage"},
                               {400, "Aggregate Base"},        {500, "Paving"},    {900, "General Conditions"}};
        const Code areas[] = {{10, "North Segment"}, {20, "Interchange"}, {30, "South Segment"}, {90, "Staging Yard"}};
        const Code items[] = {{1100, "Excavate and Load"},   {1200, "Haul"},
                              {1300, "Place and Compact"},   {1400, "Fine Grade"},
                              {1500, "Pipe and Structures"}, {1600, "Support and Standby"}};
        const Code shop[] = {{10, "Customer Repairs"}, {20, "Fleet Maintenance"}, {30, "Yard Operations"}};
        Recordset a = open(main_, "CCALIST"), b = open(main_, "CCBLIST"), c = open(main_, "CCCLIST");
        Recordset targets = open(main_, "CVLTLCC");
        for (int j = 0; j < jobs_.size(); ++j) {
            const Value cono = Value::integer(job(j).cono);
            const QString& no = job(j).no;
            // The yard and shop has a chart of its own: three group A codes with a single B code
            // 10 and a single C code 1000. Labor lines, parts and shop employees rely on that
            // pair, and the labor rates in repairSupport() are keyed on the same three A codes.
            if (j == 2) {
                for (const Code& s : shop)
                    add(a, {{"CONO", cono}, {"JOBNO", no}, {"COSTCODEA", column(s.code, 4)}, {"DESCA", s.desc}});
                add(b, {{"CONO", cono}, {"JOBNO", no}, {"COSTCODEB", column(10, 3)}, {"DESCB", "Main Shop"}});
                add(c, {{"CONO", cono}, {"JOBNO", no}, {"COSTCODEC", column(1000, 4)}, {"DESCC", "General"}});
                continue;
            }
            // Phase 900, the general conditions, is the one marked as not reimbursable. It also
            // takes the support hours and the equipment repairs of the job.
            for (const Code& s : phases)
                add(a, {{"CONO", cono},
                        {"JOBNO", no},
                        {"COSTCODEA", column(s.code, 4)},
                        {"DESCA", s.desc},
                        {"NONREIM", s.code == 900}});
            for (const Code& s : areas)
                add(b, {{"CONO", cono}, {"JOBNO", no}, {"COSTCODEB", column(s.code, 3)}, {"DESCB", s.desc}});
            for (const Code& s : items)
                add(c, {{"CONO", cono}, {"JOBNO", no}, {"COSTCODEC", column(s.code, 4)}, {"DESCC", s.desc}});
            // The first job's target list: its bid phases, not the general conditions.
            if (j != 0) continue;
            for (const Code& s : phases)
                if (s.code != 900)
                    add(targets, {{"CONO", cono},
                                  {"JOBNO", no},
                                  {"COSTCODE", column(s.code, 4)},
                                  {"Desc", s.desc},
                                  {"GROUPID", "A"},
                                  {"PRINTME", true}});
        }
    }

    // The client's cost objects of the first job's phases for electronic invoicing, keyed on the
    // phase and area as the site's invoicing options of the module choose (items A and B).
    void invoicingCrossReference()
    {
        const Job& j = job(0);
        Recordset rs = open(main_, "BQYXREF");
        // Each of the phases 100 to 500 has at least one entry, and phase 200 has two, because
        // areas 10 and 20 are billed to different cost objects. ITEMC is left empty, as the third
        // option chooses no item. The codes are padded as in the cost code tables, so that a
        // lookup by phase and area can match.
        for (const auto& [phase, area, costObject, activity] :
             {std::tuple{100, 10, "RT9-100-CLR-N", "0100"}, std::tuple{200, 10, "RT9-200-EWK-N", "0200"},
              std::tuple{200, 20, "RT9-200-EWK-IC", "0210"}, std::tuple{300, 30, "RT9-300-STM-S", "0300"},
              std::tuple{400, 20, "RT9-400-AGB-IC", "0400"}, std::tuple{500, 20, "RT9-500-PAV-IC", "0500"}})
            add(rs, {{"MODULEID", "E"},
                     {"CONO", Value::integer(j.cono)},
                     {"JOBNO", j.no},
                     {"ITEMA", column(phase, 4)},
                     {"ITEMB", column(area, 3)},
                     {"ITEMC", QStringLiteral("")},
                     {"COSTOBJECT", costObject},
                     {"NACODE", activity}});
    }

    // One cost-code filter of the first job: two phases, the areas under them and the items under
    // those, as the filter register and tree window write them.
    void costCodeFilters()
    {
        const Job& j = job(0);
        // The filter's own tag is the owner of the first level. Each lower level then names the
        // tag of the row above it, which is how the three level tables form one tree.
        const std::int32_t filter = tag("UDSTAG");
        Recordset list = open(main_, "UDSLIST");
        add(list, {{"UDSTAG", Value::longValue(filter)},
                   {"CONO", Value::integer(j.cono)},
                   {"JOBNO", j.no},
                   {"UDSCODE", "RT9"},
                   {"UDSNAME", "Route 9 earthwork and drainage"},
                   {"CCGL1", "A"},
                   {"CCGL2", "B"},
                   {"CCGL3", "C"}});
        // Each path of the tree: phase, area, item.
        const int paths[][3] = {{200, 10, 1100}, {200, 10, 1300}, {200, 20, 1200}, {300, 30, 1500}};
        Recordset levels[] = {open(main_, "UDSLEVEL1"), open(main_, "UDSLEVEL2"), open(main_, "UDSLEVEL3")};
        // Writes one node and answers its tag, which becomes the owner of the nodes below it. All
        // three levels draw from the same counter, so a tag is unique across the tables.
        auto row = [&](int level, std::int32_t owner, const QString& code) {
            const std::int32_t t = tag("UDSDTAG");
            add(levels[level],
                {{"UDSDTAG", Value::longValue(t)}, {"OWNERTAG", Value::longValue(owner)}, {"COSTCODE", code}});
            return t;
        };
        // A node is opened only where its code differs from the path before, so the paths must be
        // grouped by phase and then by area. Here this gives phase 200 with area 10 (items 1100
        // and 1300) and area 20 (item 1200), then phase 300 with area 30 (item 1500).
        std::int32_t phase = 0, area = 0;
        int lastPhase = 0, lastArea = 0;
        for (const auto& p : paths) {
            if (p[0] != lastPhase) {
                phase = row(0, filter, column(p[0], 4));
                lastPhase = p[0];
                // Forgets the area when the phase changes. Without it, a new phase whose first
                // area has the same number as the last one would hang its items under the old
                // phase.
                lastArea = 0;
            }
            if (p[1] != lastArea) {
                area = row(1, phase, column(p[1], 3));
                lastArea = p[1];
            }
            // Items are written without a check for repeats, so each path in the table adds one
            // row at the third level.
            row(2, area, column(p[2], 4));
        }
    }

    void locationsAndCrews()
    {
        // A row without a location name shares the location of the crew above it. That makes the
        // order matter: the first crew of each job must bring a name, or it would get a location
        // of the job before.
        struct Crew {
            int job;
            int crew;
            const char* name;
            int location;
            const char* locationName;
        } const crews[] = {
            {0, 1, "Excavation Crew", 1, "North Segment Field Office"},
            {0, 2, "Haul Fleet", 1, nullptr},
            {0, 3, "Grading Crew", 2, "Interchange Laydown"},
            {0, 4, "Pipe Crew", 3, "South Segment Trailer"},
            {1, 1, "Culvert Crew", 1, "Cedar Creek Site Office"},
            {1, 2, "Headwall Crew", 1, nullptr},
            {2, 1, "Yard Crew", 1, "Main Yard"},
            {2, 2, "Shop Crew", 2, "Shop Bays"},
            {3, 1, "Paving Crew", 1, "Plant Staging Area"},
            {3, 2, "Milling Crew", 1, nullptr},
        };
        Recordset loc = open(main_, "LOCLIST"), rs = open(main_, "CREWLIST");
        // Kept outside the loop on purpose, so that the haul fleet, for example, receives the tag
        // drawn for the excavation crew's field office one step earlier.
        std::int32_t locTag = 0;
        for (const Crew& c : crews) {
            const Job& j = job(c.job);
            if (c.locationName) {
                locTag = tag("LOCTAG");
                add(loc, {{"LOCTAG", Value::longValue(locTag)},
                          {"CONO", Value::integer(j.cono)},
                          {"JOBNO", j.no},
                          {"Location", Value::integer(c.location)},
                          {"LOCNAME", c.locationName}});
            }
            add(rs, {{"CONO", Value::integer(j.cono)},
                     {"JOBNO", j.no},
                     {"CREW", Value::integer(c.crew)},
                     {"CREWNAME", c.name},
                     {"LOCTAG", Value::longValue(locTag)}});
        }
        // Each company's default crews: the rows whose job number is blanks of the site's width.
        const QString noJob(8, QLatin1Char(' '));
        for (const auto& [cono, crew, name] :
             {std::tuple{1, 1, "Excavation Crew"}, std::tuple{1, 2, "Haul Fleet"}, std::tuple{1, 3, "Grading Crew"},
              std::tuple{1, 4, "Pipe Crew"}, std::tuple{2, 1, "Paving Crew"}, std::tuple{2, 2, "Milling Crew"}})
            add(rs, {{"CONO", Value::integer(cono)},
                     {"JOBNO", noJob},
                     {"CREW", Value::integer(crew)},
                     {"CREWNAME", name},
                     {"LOCTAG", Value::longValue(0)}});
    }

    // ---- equipment classes, rates, equipment, usage ---------------------------------------------

    void fuelTypesAndRateCodes()
    {
        Recordset fuel = open(rgt_, "FUELTYPES");
        // The codes are two characters wide, blank included, and must be written the same way in
        // the rate and equipment rows.
        for (const auto& [code, desc] :
             {std::pair{"D ", "Diesel"}, std::pair{"G ", "Gasoline"}, std::pair{"E ", "Electric"}}) {
            const auto t = std::int16_t(tag("FTTAG"));
            add(fuel, {{"FTTAG", Value::integer(t)},
                       {"CONO", Value::integer(1)},
                       {"JOBNO", job(0).no},
                       {"FUELTYPE", code},
                       {"FTDESC", desc}});
            // The position is used later: 0 is diesel and 1 is gasoline for equipment(), and the
            // subcategory rates take entry 0.
            fuelTags_.append(t);
        }
        Recordset rc = open(rgt_, "RATECODES");
        // Rate codes belong to a company, so both companies get the same three. Usage and
        // equipment rows of this demo use code "A".
        for (int cono : {1, 2}) {
            add(rc, {{"CONO", Value::integer(cono)}, {"RATECODE", "A"}, {"RCNAME", "Hourly Working"}, {"UOM", "HR"}});
            add(rc, {{"CONO", Value::integer(cono)}, {"RATECODE", "D"}, {"RCNAME", "Daily"}, {"UOM", "DAY"}});
            add(rc, {{"CONO", Value::integer(cono)}, {"RATECODE", "S"}, {"RCNAME", "Standby"}, {"UOM", "HR"}});
        }
    }

    // Eight categories with their subcategories on the first job, and those its fleet uses on the
    // culvert job (categories belong to a job). Each subcategory is rated on code "A" with two
    // dated rate sets: last year's and this season's, 4 % higher, from the first of the month
    // three months ago.
    void categoriesAndRates()
    {
        // The two figures are last year's rates. The 4 % raise of this season is applied in the
        // code below, so a change here moves both the old and the new rate set.
        struct Sub {
            const char* code;
            const char* name;
            float hourly, inHouse;
        };
        struct Cat {
            const char* code;
            const char* name;
            const char* type;
            std::initializer_list<Sub> subs;
        };
        const Cat cats[] = {
            {"EXC",
             "Excavators",
             "Excavator",
             {{"EX20", "20-Ton Excavators", 118, 82},
              {"EX35", "35-Ton Excavators", 165, 115},
              {"MINI", "Mini Excavators", 58, 38}}},
            {"DOZ", "Dozers", "Dozer", {{"D6", "Medium Dozers", 125, 88}, {"D8", "Large Dozers", 185, 130}}},
            {"LDR",
             "Loaders",
             "Loader",
             {{"WL3", "3-Yard Wheel Loaders", 98, 68}, {"SSL", "Skid Steer Loaders", 52, 34}}},
            {"HAU",
             "Haul Trucks",
             "Truck",
             {{"AT30", "30-Ton Articulated Trucks", 135, 95}, {"DT", "Tandem Dump Trucks", 88, 60}}},
            {"GRD",
             "Motor Graders",
             "Grader",
             {{"G14", "14-Foot Graders", 128, 90}, {"G16", "16-Foot Graders", 150, 105}}},
            {"CMP",
             "Compactors",
             "Compactor",
             {{"SDR", "Smooth Drum Rollers", 78, 52},
              {"PDR", "Padfoot Rollers", 82, 56},
              {"PLT", "Plate Compactors", 12, 7}}},
            {"PCK",
             "Pickups",
             "Pickup",
             {{"P15", "Half-Ton Pickups", 22, 14}, {"P25", "Three-Quarter-Ton Pickups", 26, 17}}},
            {"GEN",
             "Power and Light",
             "Light Plant",
             {{"LT", "Light Towers", 9, 5}, {"G45", "45 kW Generators", 18, 11}}},
        };
        const QDate oldFrom(today_.year() - 1, 1, 1);
        // The first of the month three months back: any day in May gives the first of February. In
        // the first months of a year it falls in the previous year, still after `oldFrom`, so the
        // two rate sets stay in date order.
        const QDate newFrom = QDate(today_.year(), today_.month(), 1).addMonths(-3);
        const QStringList culvertCategories{QStringLiteral("EXC"), QStringLiteral("LDR"), QStringLiteral("HAU"),
                                            QStringLiteral("CMP"), QStringLiteral("PCK")};
        // Lists each pair of job index and category to write, the first job's eight and then the
        // culvert job's five. It holds pointers into `cats`, which lives until the end of this
        // method.
        QList<std::pair<int, const Cat*>> categoriesOfJobs;
        for (const Cat& c : cats) categoriesOfJobs.append({0, &c});
        for (const Cat& c : cats)
            if (culvertCategories.contains(latin(c.code))) categoriesOfJobs.append({1, &c});
        Recordset catRs = open(rgt_, "CATCODES"), subRs = open(rgt_, "SUBCATS"), rates = open(rgt_, "SCRATES");
        Recordset detail = open(rgt_, "SCRDETAIL");
        for (const auto& [j, category] : categoriesOfJobs) {
            const Cat& c = *category;
            const auto catTag = std::int16_t(tag("CATTAG"));
            const QString catCode = column(latin(c.code), 6);
            add(catRs, {{"CATTAG", Value::integer(catTag)},
                        {"CONO", Value::integer(job(j).cono)},
                        {"JOBNO", job(j).no},
                        {"CATCODE", catCode},
                        {"CATNAME", c.name}});
            for (const Sub& s : c.subs) {
                // Stores the raised rates, since subs_ stands for what is charged now. A list rate
                // of 118 becomes 122.72, and tiersOf() then gives 798 a day, 3192 a week and 9576
                // a month.
                Subcategory sc{j, std::int16_t(tag("SCTAG")), catTag, column(latin(s.code), 6), catCode,
                               s.hourly * 1.04f, s.inHouse * 1.04f};
                add(subRs, {{"SCTAG", Value::integer(sc.tag)},
                            {"CATTAG", Value::integer(catTag)},
                            {"SUBCAT", sc.code},
                            {"SCNAME", s.name},
                            {"ETYPE", c.type},
                            {"SERVICEDESC", s.name}});
                // Ties the subcategory's rate row to its dated rows: both carry this tag, and the
                // dated table has no other link to the subcategory.
                const auto scdTag = std::int16_t(tag("SCDTAG"));
                const Tiers now = tiersOf(sc.hourly);
                addWithTiers(rates,
                             {{"SCTAG", Value::integer(sc.tag)},
                              {"RATECODE", "A"},
                              {"SCDTAG", Value::integer(scdTag)},
                              {"FTTAG", Value::integer(fuelTags_[0])},
                              {"FUELTYPE", "D "},
                              {"ETYPE", c.type},
                              {"UOM", "HR"},
                              {"IHWORKING", sc.inHouse},
                              {"HOURLY", sc.hourly},
                              {"STANDBY", std::round(sc.hourly * 0.35f)}},
                             now);
                // Writes the dated history: last year's figures unchanged, then the raised ones.
                // The second set is computed from the same product as the rate row above, so the
                // newest dated rates and the current ones agree.
                for (const auto& [from, factor] : {std::pair{oldFrom, 1.0f}, std::pair{newFrom, 1.04f}}) {
                    const float hourly = s.hourly * factor;
                    const Tiers t = tiersOf(hourly);
                    addWithTiers(detail,
                                 {{"SCDTAG", Value::integer(scdTag)},
                                  {"FDATE", mdy(from)},
                                  {"LDATE", keyOf(from)},
                                  {"IHWORKING", s.inHouse * factor},
                                  {"HOURLY", hourly},
                                  {"STANDBY", std::round(hourly * 0.35f)}},
                                 t);
                }
                // Added last, after its rows are written; from here on its position in subs_ is
                // how machines refer to it.
                subs_.append(sc);
            }
        }
    }

    // The subcategory of `code` among the categories of the job's own (the culvert job has its
    // own; the others' equipment is classed by the first job's).
    int sub(const char* code, int jobIndex) const
    {
        // Maps the machine's job to the job whose categories class it: the culvert job to itself,
        // the other three to the first job. "EX35" therefore finds one row for job 1 and another
        // for job 0, 2 or 3.
        const int owner = jobIndex == 1 ? 1 : 0;
        for (int i = 0; i < subs_.size(); ++i)
            if (subs_[i].job == owner && subs_[i].code.trimmed() == latin(code)) return i;
        // Reached when a machine names a code its owner lacks. The culvert job has no graders, for
        // instance, so putting one there needs the category added to `culvertCategories` as well.
        throw Error(errc::ItemNotFound, QStringLiteral("No demo subcategory ") + latin(code));
    }

    // The home cost codes (phase, area, item) of a crew of a job.
    static std::array<int, 3> crewCodes(int jobIndex, std::int16_t crew)
    {
        // The three numbers must exist in the tables of costCodes() for that job. Crew 4 of the
        // first job falls to the inner default, and the overlay job to the outer one whatever the
        // crew is.
        switch (jobIndex) {
        case 0:
            switch (crew) {
            case 1: return {200, 10, 1100};
            case 2: return {200, 10, 1200};
            case 3: return {400, 20, 1400};
            default: return {300, 30, 1500};
            }
        case 1:   // the culvert's pipe crew, and the headwall crew's backfill
            return crew == 1 ? std::array<int, 3>{300, 10, 1500} : std::array<int, 3>{200, 10, 1300};
        case 2:
            return {30, 10, 1000};
        default:
            return {500, 10, 1300};
        }
    }

    // About forty machines: the first job's fleet (two rented in), the culvert job's, the yard's
    // rental fleet, the paving company's, and three retired units in the yard.
    void equipment()
    {
        // The `job` and `crew` numbers must match rows written by companiesAndJobs() and
        // locationsAndCrews(), and `sub` must be a code that sub() can find for that job. The
        // position in the list becomes the unit index, so inserting a machine in the middle would
        // move the work orders to other machines.
        struct Machine {
            const char* eqno;
            const char* make;
            const char* model;
            const char* sub;
            int year;
            int job;
            int crew;
            const char* status;   // "Active", "Rented In", "Retired"
        } const machines[] = {
            {"EX-201", "Brennick", "BX220", "EX20", 2019, 0, 1, "Active"},
            {"EX-202", "Brennick", "BX220", "EX20", 2021, 0, 1, "Active"},
            {"EX-203", "Brennick", "BX220", "EX20", 2018, 0, 4, "Active"},
            {"EX-351", "Tarrow", "T350", "EX35", 2020, 0, 1, "Active"},
            {"EX-R01", "Tarrow", "T350", "EX35", 2022, 0, 1, "Rented In"},
            {"DZ-601", "Oskeland", "D65", "D6", 2017, 0, 3, "Active"},
            {"DZ-801", "Oskeland", "D85", "D8", 2020, 0, 1, "Active"},
            {"WL-301", "Vandermark", "L30", "WL3", 2019, 0, 1, "Active"},
            {"WL-302", "Vandermark", "L30", "WL3", 2016, 0, 3, "Active"},
            {"AT-301", "Halberg", "A30", "AT30", 2018, 0, 2, "Active"},
            {"AT-302", "Halberg", "A30", "AT30", 2018, 0, 2, "Active"},
            {"AT-303", "Halberg", "A30", "AT30", 2021, 0, 2, "Active"},
            {"AT-304", "Halberg", "A30", "AT30", 2022, 0, 2, "Active"},
            {"AT-R01", "Halberg", "A30", "AT30", 2023, 0, 2, "Rented In"},
            {"DT-101", "Quillford", "Q10", "DT", 2015, 0, 2, "Active"},
            {"DT-102", "Quillford", "Q10", "DT", 2017, 0, 2, "Active"},
            {"DT-103", "Quillford", "Q12", "DT", 2020, 0, 4, "Active"},
            {"GR-141", "Vandermark", "G14", "G14", 2018, 0, 3, "Active"},
            {"GR-161", "Vandermark", "G16", "G16", 2021, 0, 3, "Active"},
            {"RL-101", "Marrick", "SD10", "SDR", 2019, 0, 3, "Active"},
            {"RL-201", "Marrick", "PD11", "PDR", 2020, 0, 3, "Active"},
            {"PK-151", "Dunmore", "Ridgeback 1500", "P15", 2022, 0, 1, "Active"},
            {"PK-152", "Dunmore", "Ridgeback 1500", "P15", 2021, 0, 3, "Active"},
            {"PK-251", "Dunmore", "Ridgeback 2500", "P25", 2020, 0, 4, "Active"},
            {"LT-401", "Lumiro", "LT6", "LT", 2019, 0, 4, "Active"},
            {"LT-402", "Lumiro", "LT6", "LT", 2019, 0, 4, "Active"},
            {"EX-361", "Tarrow", "T360", "EX35", 2021, 1, 1, "Active"},
            {"WL-304", "Vandermark", "L30", "WL3", 2018, 1, 2, "Active"},
            {"DT-104", "Quillford", "Q12", "DT", 2019, 1, 1, "Active"},
            {"PC-101", "Kelso", "P20", "PLT", 2021, 1, 2, "Active"},
            {"PK-153", "Dunmore", "Ridgeback 1500", "P15", 2023, 1, 1, "Active"},
            {"MX-101", "Brennick", "BX35", "MINI", 2021, 2, 1, "Active"},
            {"MX-102", "Brennick", "BX35", "MINI", 2022, 2, 1, "Active"},
            {"SS-101", "Brennick", "S70", "SSL", 2020, 2, 1, "Active"},
            {"SS-102", "Brennick", "S70", "SSL", 2022, 2, 1, "Active"},
            {"LT-403", "Lumiro", "LT6", "LT", 2020, 2, 1, "Active"},
            {"GN-451", "Lumiro", "G45", "G45", 2019, 2, 1, "Active"},
            {"PC-102", "Kelso", "P20", "PLT", 2022, 2, 1, "Active"},
            {"RL-401", "Marrick", "SD10", "SDR", 2018, 3, 1, "Active"},
            {"RL-402", "Marrick", "SD12", "SDR", 2021, 3, 1, "Active"},
            {"DT-105", "Quillford", "Q12", "DT", 2017, 3, 2, "Active"},
            {"PK-154", "Dunmore", "Ridgeback 2500", "P25", 2019, 3, 1, "Active"},
            {"DZ-602", "Oskeland", "D65", "D6", 2004, 2, 1, "Retired"},
            {"WL-201", "Vandermark", "L20", "WL3", 2006, 2, 1, "Retired"},
            {"AT-299", "Halberg", "A25", "AT30", 2008, 2, 1, "Retired"},
        };
        Recordset rs = open(rgt_, "EQUIPMENT"), defaults = open(rgt_, "ETDEFAULTS");
        // Five days before a Saturday is the Monday of that week, here 20 weeks before the last
        // full period. Every active machine is on its job from that day, well before its first
        // usage row.
        const QString mobe = mdy(period(-20).end.addDays(-5));
        for (const Machine& s : machines) {
            Unit p;
            p.tag = tag("EQTAG");
            p.eqno = latin(s.eqno);
            p.make = latin(s.make);
            p.model = latin(s.model);
            p.sub = sub(s.sub, s.job);
            p.job = s.job;
            p.crew = std::int16_t(s.crew);
            // "Rented In" counts as active as well, so the two rented machines log usage like the
            // job's own.
            p.active = QLatin1String(s.status) != QLatin1String("Retired");
            const Subcategory& sc = subs_[p.sub];
            const std::array<int, 3> codes = crewCodes(p.job, p.crew);
            const QString a = column(codes[0], 4), b = column(codes[1], 3), c = column(codes[2], 4);
            const QString type = typeOf(sc.catCode);
            // Pickups and plate compactors run on gasoline, everything else is entered as diesel.
            // The stored codes are padded, hence the trimming before the comparison.
            const bool gasoline =
                sc.catCode.trimmed() == QLatin1String("PCK") || sc.code.trimmed() == QLatin1String("PLT");
            const int fuel = gasoline ? 1 : 0;
            // The serial number is made of three letters of the make, two digits of the year and
            // five random digits, such as "BRE19" followed by 10000 to 99999. That is one draw per
            // machine, so adding a machine also changes the random course of the usage that
            // follows. An active unit has a blank end date and a retired one a blank start date.
            add(rs, {{"EQTAG", Value::longValue(p.tag)},
                     {"EQNO", p.eqno},
                     {"MAKE", p.make},
                     {"MODEL", p.model},
                     {"Type", type},
                     {"RNAME", rt::equipment::equipmentDescription(p.make, p.model, type)},
                     {"Year", QString::number(s.year)},
                     {"SERIALNO", p.make.left(3).toUpper() + QString::number(s.year % 100) +
                                      QString::number(10000 + random(90000))},
                     {"CONO", Value::integer(job(p.job).cono)},
                     {"JOBNO", job(p.job).no},
                     {"CATTAG", Value::integer(sc.catTag)},
                     {"SCTAG", Value::integer(sc.tag)},
                     {"RATECODE", "A"},
                     {"FTTAG", Value::integer(fuelTags_[fuel])},
                     {"CREW", Value::integer(p.crew)},
                     {"COSTCODEA", a},
                     {"COSTCODEB", b},
                     {"COSTCODEC", c},
                     {"MOBEDATE", p.active ? mobe : QStringLiteral(" ")},
                     {"DEMOBEDATE", p.active ? QStringLiteral(" ") : mdy(period(-26).end)},
                     {"CATCODE", rt::equipment::usageClassCode(sc.catCode)},
                     {"SUBCAT", rt::equipment::usageClassCode(sc.code)},
                     {"FUELTYPE", gasoline ? "G " : "D "},
                     {"SHIFTCODE", "  "},
                     {"Status", s.status},
                     {"Active", p.active}});
            // Default codes for entering usage go to active machines out on jobs. The yard's units
            // are for rental and the retired ones do not work, so neither gets a row.
            if (p.active && p.job != 2)
                add(defaults, {{"EQTAG", Value::longValue(p.tag)},
                               {"CONO", Value::integer(job(p.job).cono)},
                               {"JOBNO", job(p.job).no},
                               {"CREW", Value::integer(p.crew)},
                               {"COSTCODEA", a},
                               {"COSTCODEB", b},
                               {"COSTCODEC", c},
                               {"CATCODE", rt::equipment::usageClassCode(sc.catCode)},
                               {"CATTAG", Value::integer(sc.catTag)},
                               {"SUBCAT", rt::equipment::usageClassCode(sc.code)},
                               {"SCTAG", Value::integer(sc.tag)},
                               {"RATECODE", "A"},
                               {"SHIFTCODE", "  "}});
            // Appended in table order once the rows are written; dailyUsage() and the rental steps
            // read the machine back from here.
            units_.append(p);
        }
    }

    static QString typeOf(const QString& catCode)
    {
        // Gives the machine its own type text, which can be more exact than the category's: dozers
        // are "Crawler Dozer" here and "Dozer" on the subcategory. The last return serves the
        // power and light category and any code not listed above it.
        const QString c = catCode.trimmed();
        if (c == QLatin1String("EXC")) return QStringLiteral("Excavator");
        if (c == QLatin1String("DOZ")) return QStringLiteral("Crawler Dozer");
        if (c == QLatin1String("LDR")) return QStringLiteral("Loader");
        if (c == QLatin1String("HAU")) return QStringLiteral("Haul Truck");
        if (c == QLatin1String("GRD")) return QStringLiteral("Motor Grader");
        if (c == QLatin1String("CMP")) return QStringLiteral("Compactor");
        if (c == QLatin1String("PCK")) return QStringLiteral("Pickup");
        return QStringLiteral("Light Plant");
    }

    // Four weeks of daily usage of the fleets of the first two jobs up to the last full period
    // ending: each working day every unit logs its hours on its crew's codes; some days a unit is
    // down, some days it splits its hours with support work. On the first job the large dozer
    // clears ahead of the earthwork, the earth crews move areas every week, and the grading crew
    // lays base early in the week and paves late in the last two weeks, so every phase of the
    // target list has usage in the last period. The medium dozer is in the shop from the Tuesday
    // of the last period (its service, then its undercarriage work order).
    void dailyUsage()
    {
        // Holds one usage row until the number of rows is known. The pointer goes into units_,
        // which does not change while the lines are in use.
        struct Line {
            const Unit* unit;
            QDate day;
            float hours;
            std::array<int, 3> codes;
        };
        QList<Line> lines;
        // Going back 27 days from a Saturday gives a Sunday, so the span is exactly four periods,
        // and the week number computed below runs from 0 to 3 in step with them.
        const QDate first = lastEnd().addDays(-27);
        // Four days before the ending Saturday is the Tuesday. The dozer's repair order in
        // repairOrders() is dated on the same day, so the usage and the shop records tell one
        // story.
        const QDate inShop = lastEnd().addDays(-4);
        for (QDate day = first; day <= lastEnd(); day = day.addDays(1)) {
            const bool saturday = day.dayOfWeek() == Qt::Saturday;
            if (day.dayOfWeek() == Qt::Sunday) continue;
            const int week = int(first.daysTo(day) / 7);
            for (const Unit& p : units_) {
                if (p.job > 1 || !p.active) continue;
                // Stands before any random draw for the unit, so the dozer uses up none while it
                // is in the shop.
                if (p.eqno == QLatin1String("DZ-601") && day >= inShop) continue;
                // On Saturdays only the haul crew of the first job may work, each truck with an
                // even chance. The tests stop at the first that decides, so the draw is made for
                // that crew alone.
                if (saturday && (p.job != 0 || p.crew != 2 || !chance(50))) continue;
                // About one unit in fourteen is down on a given day and simply has no row.
                if (chance(7)) continue;
                std::array<int, 3> codes = crewCodes(p.job, p.crew);
                if (p.job == 0) {
                    // The large dozer is fixed to phase 100 in area 30, and the `else` keeps it
                    // out of the weekly move. The other machines of crews 1 and 2 go to area 20 in
                    // weeks 1 and 3 and work in area 10 in weeks 0 and 2.
                    if (p.eqno == QLatin1String("DZ-801")) codes = {100, 30, 1100};
                    else if (p.crew <= 2 && week % 2 == 1) codes[1] = 20;
                    // In weeks 2 and 3 the grading crew changes from base to paving on Thursday
                    // and Friday. It has no Saturday work, so those two days carry its whole
                    // paving time.
                    if (p.crew == 3 && week >= 2 && day.dayOfWeek() >= Qt::Thursday) codes[0] = 500;
                }
                // A weekday gives 7.0 to 10.0 hours in half-hour steps, as random(7) answers 0 to
                // 6. Saturday is a flat five hours and uses up no draw.
                const float hours = saturday ? 5.0f : 7.0f + 0.5f * float(random(7));
                if (chance(25)) {
                    // One day in four is split, with 1.0 to 2.5 hours moved to general conditions
                    // in the same area: 8.5 hours with 1.5 of support become rows of 7.0 and 1.5.
                    // The shortest day has five hours, so the main row keeps at least 2.5.
                    const float support = 1.0f + 0.5f * float(random(4));
                    lines.append({&p, day, hours - support, codes});
                    lines.append({&p, day, support, {900, codes[1], 1600}});
                } else {
                    lines.append({&p, day, hours, codes});
                }
            }
        }
        // The count is exact, one number per collected line. It has to be drawn here, between the
        // random choices and the transaction, because the counter runs a transaction of its own.
        reserve("ETTAG", int(lines.size()));
        Recordset rs = open(rgt_, "ETLIST"), pelist = open(main_, "PELIST");
        inOneCommit([&] {
            for (const Line& l : lines) {
                // Class codes and tags come from the machine's subcategory, so a usage row agrees
                // with the equipment row and with the rates. The period tag is looked up from the
                // day itself, which lies within the list written by periodEndings().
                const Subcategory& sc = subs_[l.unit->sub];
                const QString day = mdy(l.day);
                add(rs, {{"ETTAG", Value::longValue(tag("ETTAG"))},
                         {"EQTAG", Value::longValue(l.unit->tag)},
                         {"CONO", Value::integer(job(l.unit->job).cono)},
                         {"JOBNO", job(l.unit->job).no},
                         {"CREW", Value::integer(l.unit->crew)},
                         {"COSTCODEA", column(l.codes[0], 4)},
                         {"COSTCODEB", column(l.codes[1], 3)},
                         {"COSTCODEC", column(l.codes[2], 4)},
                         {"CATCODE", rt::equipment::usageClassCode(sc.catCode)},
                         {"CATTAG", Value::integer(sc.catTag)},
                         {"SUBCAT", rt::equipment::usageClassCode(sc.code)},
                         {"SCTAG", Value::integer(sc.tag)},
                         {"RATECODE", "A"},
                         {"SHIFTCODE", "  "},
                         {"ET", Value::single(l.hours)},
                         {"FDATE", day},
                         {"LDATE", keyOf(l.day)},
                         {"PETAG", Value::integer(cvlPeriodOfDate(pelist, day))},
                         {"DLOTAG", Value::longValue(0)}});
            }
        });
    }

    // The last full period listed for its direct download, not yet downloaded.
    void directDownload()
    {
        Recordset rs = open(dlu_, "RGTDOWNLOADS");
        const QString end = mdy(lastEnd());
        add(rs, {{"DLTAG", Value::integer(std::int16_t(tag("DLTAG")))},
                 {"PETAG", Value::integer(period(0).tag)},
                 {"FDATE", end},
                 {"TDATE", qvFormatLongDate(end)},
                 {"Status", "Download Pending"}});
    }

    // ---- payroll: positions, classes, compensation codes, employees -----------------------------

    void payroll()
    {
        Recordset states = open(main_, "STATECODES");
        add(states, {{"STATECODE", Value::integer(1)}, {"STATENAME", "Ohio"}});
        Recordset wc = open(main_, "WCLIST"), wcRates = open(main_, "WCRATES");
        // The compensation rates take effect on the first of January of this year. The row in
        // WCRATES repeats the rate of the WCLIST row, so the dated and the plain rate agree.
        const QDate yearStart(today_.year(), 1, 1);
        for (const auto& [t, code, name, perGross] : {std::tuple{1, "5213", "Heavy Construction", 4.85f},
                                                      std::tuple{2, "8380", "Vehicle Repair Shops", 3.10f}}) {
            add(wc, {{"WCTAG", Value::integer(t)},
                     {"WKCOMP", code},
                     {"WCNAME", name},
                     {"PERGR", perGross},
                     {"GENLIB", 0.9f}});
            add(wcRates, {{"WCTAG", Value::integer(t)},
                          {"FDATE", mdy(yearStart)},
                          {"LDATE", keyOf(yearStart)},
                          {"PERGR", perGross},
                          {"GENLIB", 0.9f}});
        }
        // The tags are written by hand instead of being drawn, and must stay equal to the position
        // plus one: the employee rows below find a position's code with positions[pcTag - 1].
        struct Position {
            int pcTag, job;
            const char* code;
            const char* name;
            const char* staffCraft;
        } const positions[] = {{1, 2, "MECH", "Heavy Equipment Mechanic", "C"},
                               {2, 2, "HELP", "Shop Helper", "C"},
                               {3, 0, "OPER", "Equipment Operator", "C"},
                               {4, 0, "DRVR", "Truck Driver", "C"},
                               {5, 0, "LABR", "Laborer", "C"}};
        Recordset pc = open(main_, "PCLIST");
        for (const Position& p : positions)
            add(pc, {{"CONO", Value::integer(job(p.job).cono)},
                     {"JOBNO", job(p.job).no},
                     {"PCTAG", Value::integer(p.pcTag)},
                     {"PCODE", leftColumn(p.code, 6)},
                     {"PCNAME", p.name},
                     {"STAFCRAF", p.staffCraft},
                     {"DUESHR", 0.45},
                     {"BENHR", 6.25f},
                     {"BENGR", 2.5f},
                     {"FOUR01KGR", 3.0f}});
        // As with the positions, ccTag must be the position plus one, since the employees read the
        // code from classes[ccTag - 1]. pcTag and wcTag name rows written above.
        struct Class {
            int ccTag, pcTag, wcTag;
            const char* code;
            const char* name;
            double pay;
        } const classes[] = {{1, 1, 2, "J1", "Journeyman Mechanic", 38.50}, {2, 1, 2, "LD", "Lead Mechanic", 42.75},
                             {3, 2, 2, "H1", "Shop Helper", 24.00},         {4, 3, 1, "G1", "Operator Group 1", 36.20},
                             {5, 4, 1, "T1", "Truck Driver", 29.80},        {6, 5, 1, "L1", "Laborer", 25.40}};
        Recordset cc = open(main_, "CCLIST"), ccRates = open(main_, "CCRATES");
        // The first of the month six months ago. The labor of the demo lies later than this, so
        // its lines meet the raised pay rate.
        const QDate raise = QDate(today_.year(), today_.month(), 1).addMonths(-6);
        for (const Class& c : classes) {
            // The pay rate fields keep the figure from before the raise, and CURRENTRATE holds the
            // one after it. For the lead mechanic that is 42.75 and 44.03.
            add(cc, {{"CCTAG", Value::integer(c.ccTag)},
                     {"PCTAG", Value::integer(c.pcTag)},
                     {"CCODE", leftColumn(c.code, 6)},
                     {"CCNAME", c.name},
                     {"PAYRATE", c.pay},
                     {"STBRATE", c.pay},
                     {"OTBRATE", c.pay * 1.5},
                     {"DTBRATE", c.pay * 2},
                     {"WCTAG", Value::integer(c.wcTag)},
                     {"CURRENTRATE", cents(c.pay * 1.03)}});
            // Two dated rows per class: the old pay from January of last year and the raised pay
            // from the first of the month six months ago. Overtime is one and a half times and
            // double time twice the pay of the same row; just the pay itself is rounded to cents.
            for (const auto& [from, pay] :
                 {std::pair{QDate(today_.year() - 1, 1, 1), c.pay}, std::pair{raise, cents(c.pay * 1.03)}})
                add(ccRates, {{"CCTAG", Value::integer(c.ccTag)},
                              {"FDATE", mdy(from)},
                              {"LDATE", keyOf(from)},
                              {"PAYRATE", pay},
                              {"STBRATE", pay},
                              {"OTBRATE", pay * 1.5},
                              {"DTBRATE", pay * 2}});
        }
        // The four rows with job index 2 are the shop's people. Their order among themselves fixes
        // the numbers 0 to 3 by which labor lines and the "written by" fields name a mechanic.
        struct Employee {
            int tagNo;
            const char* name;
            int job, pcTag, ccTag, wcTag;
        } const employees[] = {
            {101, "Vass, Marten", 2, 1, 2, 2},
            {102, "Brandt, Odile", 2, 1, 1, 2},
            {103, "Kalin, Teodor", 2, 1, 1, 2},
            {104, "Holm, Saskia", 2, 2, 3, 2},
            {201, "Renner, Ivo", 0, 3, 4, 1},
            {202, "Moravec, Lena", 0, 3, 4, 1},
            {203, "Duvall, Caspar", 0, 4, 5, 1},
            {204, "Haddadi, Noor", 0, 4, 5, 1},
            {205, "Lindqvist, Petra", 0, 5, 6, 1},
            {206, "Ricci, Anselm", 0, 3, 4, 1},
        };
        Recordset emp = open(main_, "EMPLOYEE");
        for (const Employee& e : employees) {
            const Job& j = job(e.job);
            // Shop people are charged to the yard's own codes, the others to the codes of the
            // first job's excavation crew, whatever their trade.
            const std::array<int, 3> codes = e.job == 2 ? std::array<int, 3>{10, 10, 1000} : crewCodes(0, 1);
            add(emp, {{"TAGNO", Value::integer(e.tagNo)},
                      {"RNAME", e.name},
                      {"CONO", Value::integer(j.cono)},
                      {"JOBNO", j.no},
                      {"PCTAG", Value::integer(e.pcTag)},
                      {"CCTAG", Value::integer(e.ccTag)},
                      {"WCTAG", Value::integer(e.wcTag)},
                      {"COSTCODEA", column(codes[0], 4)},
                      {"COSTCODEB", column(codes[1], 3)},
                      {"COSTCODEC", column(codes[2], 4)},
                      {"STATECODE", Value::integer(1)},
                      {"PCODE", leftColumn(positions[e.pcTag - 1].code, 6)},
                      {"CCODE", leftColumn(classes[e.ccTag - 1].code, 6)}});
            // Collects tag number and name for the later steps. Everything that follows with a
            // mechanic index depends on payroll() having run.
            if (e.job == 2) mechanics_.append({std::int16_t(e.tagNo), latin(e.name)});
        }
    }

    // ---- customers and rentals ------------------------------------------------------------------

    void shopEmployeesAndCustomers()
    {
        Recordset shop = open(rgt_, "SHOPEMP");
        // The names come from the payroll rows and are not typed again, so the shop's list and the
        // employee table cannot differ.
        for (const auto& m : mechanics_) add(shop, {{"EMPNAME", m.second}});
        // The shop's mechanics are the maintenance employees whose time sheets are printed.
        Recordset tagList = open(rgt_, "TSTAGLIST");
        for (const auto& m : mechanics_) add(tagList, {{"TAGNO", Value::integer(m.first)}, {"RNAME", m.second}});
        // The position in this list is the customer index of the rental agreements, repair orders
        // and invoices; index 6, C1007, is the customer with rates of its own.
        struct Customer {
            const char* no;
            const char* name;
            const char* address;
            const char* city;
            const char* zip;
            const char* phone;
            const char* contact;
            bool po;
        } const customers[] = {
            {"C1001", "Alderbrook Township Road Dept.", "210 Commons Drive", "Alderbrook", "43015", "(740) 555-0110",
             "Gus Whitcombe", true},
            {"C1002", "Bluestem Landscape Supply", "1875 Prairie Pike", "Millbrook", "43068", "(614) 555-0121",
             "Dana Ostrowe", false},
            {"C1003", "Copperline Utility Contractors", "77 Conduit Street", "Ashford Mills", "43701", "(740) 555-0132",
             "Rafe Calloway", true},
            {"C1004", "Driftwood Homes Builders", "5 Timberline Court", "Westhaven", "43230", "(614) 555-0145",
             "Mira Sandoval", false},
            {"C1005", "Eastfield Drainage District", "400 Levee Road", "Eastfield", "43130", "(740) 555-0156",
             "Otto Pelletier", true},
            {"C1006", "Foxhollow Excavating", "9 Foxhollow Lane", "Granby Falls", "43023", "(740) 555-0167",
             "Jolene Marsh", false},
            {"C1007", "Graniteview Fence and Rail", "3120 Quarry Street", "Millbrook", "43068", "(614) 555-0178",
             "Bram Ellery", false},
            {"C1008", "Hollis Creek Farms", "Rural Route 4, Box 18", "Hollis Creek", "43140", "(740) 555-0189",
             "Wren Hollis", false},
            {"C1009", "Ironbark Demolition", "66 Foundry Row", "Ashford Mills", "43701", "(740) 555-0193", "Cole Varga",
             true},
            {"C1010", "Juniper Ridge Estates Assn.", "1 Juniper Ridge Circle", "Westhaven", "43230", "(614) 555-0198",
             "Ines Farrow", false},
        };
        Recordset rs = open(rgt_, "CUSTOMERS");
        for (const Customer& c : customers) {
            const std::int32_t t = tag("CUSTAG");
            add(rs, {{"CUSTAG", Value::longValue(t)},
                     {"CUSNO", c.no},
                     {"Name", c.name},
                     {"ADDRESS1", c.address},
                     {"CITY", c.city},
                     {"State", "OH"},
                     {"ZIP", c.zip},
                     {"PHONE", c.phone},
                     {"CONTACT", c.contact},
                     {"EMAIL", QString::fromLatin1(c.no).toLower() + QStringLiteral("@example.com")},
                     {"POREQUIRED", c.po}});
            // Keeps the drawn tag with the contact person, because agreements and repair orders
            // store both. They cut the contact to 20 characters.
            customers_.append({t, latin(c.contact)});
        }
    }

    QList<int> rentalFleet() const
    {
        QList<int> fleet;
        // Answers positions in units_, in table order, for the seven active units of the yard. The
        // retired machines also stand in the yard but are left out. The fleet indexes 0 to 6 in
        // the agreements refer to this list, so both the order and the filter matter.
        for (int i = 0; i < units_.size(); ++i)
            if (units_[i].job == 2 && units_[i].active) fleet.append(i);
        return fleet;
    }

    // Default rates of the yard's rental fleet, the rates of customer C1007 (the lease) on two
    // units, and a rate change of each kind.
    void rentalRates()
    {
        const Job& yard = job(2);
        Recordset def = open(rgt_, "RGTRARDBLIST"), defChanges = open(rgt_, "RGTRARDCLIST");
        Recordset cus = open(rgt_, "RGTRARCBLIST"), cusChanges = open(rgt_, "RGTRARCCLIST");
        const QDate change = QDate(today_.year(), today_.month(), 1).addMonths(-2);
        const QList<int> fleet = rentalFleet();
        for (int i : fleet) {
            const Unit& p = units_[i];
            // Outside customers pay 15 % more than the hourly rate charged to the jobs. The
            // in-house rates in the row below are 60 % of the resulting daily tiers.
            const Tiers t = tiersOf(subs_[p.sub].hourly * 1.15f);
            const std::int32_t rateTag = tag("RATETAG");
            addWithTiers(def,
                         {{"RATETAG", Value::longValue(rateTag)},
                          {"CONO", Value::integer(yard.cono)},
                          {"JOBNO", yard.no},
                          {"EQTAG", Value::longValue(p.tag)},
                          {"IHRATE12", std::round(t.d12 * 0.6f)},
                          {"IHRATE24", std::round(t.d24 * 0.6f)}},
                         t);
            // Two units also show how a rate changed: 8 % over the job rate from January of last
            // year, then 15 % from the first of the month two months ago. The second dated row
            // repeats the current rate under the same tag.
            if (i == fleet[0] || i == fleet[2]) {
                // The rates before this season's change.
                const Tiers old = tiersOf(subs_[p.sub].hourly * 1.08f);
                const QDate from(today_.year() - 1, 1, 1);
                addWithTiers(defChanges,
                             {{"RATETAG", Value::longValue(rateTag)}, {"FDATE", mdy(from)}, {"LDATE", keyOf(from)}},
                             old);
                addWithTiers(defChanges,
                             {{"RATETAG", Value::longValue(rateTag)}, {"FDATE", mdy(change)}, {"LDATE", keyOf(change)}},
                             t);
            }
        }
        // Index 6 is C1007. Its lease in rentalAgreements() uses the same fleet units, 0 and 2,
        // that get customer rates below, so its lines can be priced from them.
        const std::int32_t lessee = customers_[6].first;
        const QDateTime now = rt::ui::now();
        for (int k : {0, 2}) {
            const Unit& p = units_[fleet[k]];
            // The customer's rates leave out the 15 % markup of the defaults, so they are visibly
            // lower for the same unit.
            const Tiers t = tiersOf(subs_[p.sub].hourly);
            const std::int32_t rateTag = tag("RATETAG");
            addWithTiers(cus,
                         {{"CONO", Value::integer(yard.cono)},
                          {"JOBNO", yard.no},
                          {"CUSTAG", Value::longValue(lessee)},
                          {"EDT", qvMakeDateKey(mdy(now.date())) + now.time().toString(QStringLiteral("h:mm:ss AP"))},
                          {"RATETAG", Value::longValue(rateTag)},
                          {"EQTAG", Value::longValue(p.tag)}},
                         t);
            addWithTiers(cusChanges,
                         {{"RATETAG", Value::longValue(rateTag)}, {"FDATE", mdy(change)}, {"LDATE", keyOf(change)}}, t);
        }
    }

    // The numbers of the first agreement and the first repair order: the shop has been numbering
    // its documents for a while.
    void documentCounters()
    {
        Recordset rs = open(rgt_, "RGTCOUNTERS");
        // The values start the number series of the agreements and the repair orders;
        // takeDocNumber() works on this row for each document.
        add(rs, {{"RGTRANO", Value::longValue(2401)}, {"RGTRONO", Value::longValue(1101)}});
    }

    // The default addendum of the rental agreements.
    void rentalTexts()
    {
        Recordset rs = open(rgt_, "RGTRAADDENDUM");
        // Keeps the tag for agreement(), which stores it on every agreement. That is why this step
        // stands before the agreements in fill().
        raAddendum_ = tag("RANTAG");
        const QDate from(today_.year() - 1, 1, 1);
        addStamped(rs, {{"RANTAG", Value::longValue(raAddendum_)},
                        {"RANTITLE", "Standard Rental Terms"},
                        {"RANFDATE", mdy(from)},
                        {"RANLDATE", keyOf(from)},
                        {"RANTEXT",
                         "Equipment is rented by the day, week or month from the day it leaves the yard to "
                         "the day it is returned. The renter keeps the equipment fueled, greased and "
                         "secured, and reports any damage at once. Fuel not returned is charged at cost. "
                         "Operators are not included unless written above."},
                        {"RANDEFAULT", true}});
    }

    struct RentalLine {
        int fleetIndex;
        int startDays, stopDays;   // from today
        int hoursOut, hoursIn;     // the meter as the unit left the yard, and as it came back (0: still out)
    };

    // Adds an agreement of the yard with its lines priced by fee method 1, and its total.
    std::int32_t agreement(int customer, const char* status, const char* poNumber, const char* notes,
                           std::initializer_list<RentalLine> lines)
    {
        const Job& yard = job(2);
        // `customer` is a position in customers_, and the fleet indexes of the lines are positions
        // in rentalFleet(). `lines` must hold at least one entry, because the date of writing is
        // taken from the first.
        const std::int32_t cusTag = customers_[customer].first;
        // The document number and both lots of tags are drawn before the transaction opens. Once
        // it is open, the code just hands numbers out.
        const QString number = docNumber(rt::kinds::DocCounter::Agreement);
        reserve("RGTRATAG", 1);
        reserve("RGTRADTAG", int(lines.size()));
        const std::int32_t raTag = tag("RGTRATAG");
        // An agreement is written the day before its first unit leaves: a start of -54 gives a
        // date 55 days ago.
        const QDate written = today_.addDays(lines.begin()->startDays - 1);
        inOneCommit([&] {
            Recordset rs = open(rgt_, "RGTRALIST");
            // RGTRAITAG is 0 while no invoice holds the agreement. rentalInvoice() sets it later
            // for the first one through setAgreementInvoice().
            addStamped(rs, {{"RGTRATAG", Value::longValue(raTag)},
                            {"RGTRANO", number},
                            {"RASTATUS", status},
                            {"FDATE", mdy(written)},
                            {"LDATE", keyOf(written)},
                            {"CUSTAG", Value::longValue(cusTag)},
                            {"CONTACT", customers_[customer].second.left(20)},
                            {"CUSPONO", poNumber},
                            {"WRITTENBY", mechanics_[3].second},
                            {"EQUIPMENTYARD", "Main Yard, Millbrook"},
                            {"NOTES", notes},
                            {"CONO", Value::integer(yard.cono)},
                            {"JOBNO", yard.no},
                            {"RGTRAITAG", Value::longValue(0)},
                            {"RANTAG", Value::longValue(raAddendum_)}});
            // Prices come from the rate tables written by rentalRates(), so an agreement and the
            // rates shown for its unit agree. That step has to be complete before this one.
            rt::rental::RateLookup rates(rgt_);
            Recordset detail = open(rgt_, "RGTRADLIST");
            const QList<int> fleet = rentalFleet();
            for (const RentalLine& l : lines) {
                const Unit& p = units_[fleet[l.fleetIndex]];
                const QDate start = today_.addDays(l.startDays), stop = today_.addDays(l.stopDays);
                // Looks up the rates for this customer and unit in the "24" type. Where none is
                // found, the fee is worked out from a default RentalRates and the line is stored
                // with rate tag 0.
                const auto found = rates.find(yard.cono, yard.no, cusTag, p.tag, QStringLiteral("24"));
                const rt::rental::MonthFee fee =
                    rt::rental::feeByMonths(start, stop, found.value_or(rt::rental::RentalRates{}));
                // The months, weeks and days are stored beside the amount they produced; all four
                // come from the same feeByMonths() answer, so they must be changed together.
                addStamped(detail, {{"RGTRATAG", Value::longValue(raTag)},
                                    {"RGTRADTAG", Value::longValue(tag("RGTRADTAG"))},
                                    {"EQTAG", Value::longValue(p.tag)},
                                    {"RATETAG", Value::longValue(found ? found->rateTag : 0)},
                                    {"RATYPE", "24"},
                                    {"FSTART", mdy(start)},
                                    {"LSTART", keyOf(start)},
                                    {"FSTOP", mdy(stop)},
                                    {"LSTOP", keyOf(stop)},
                                    {"NOOFMONTHS", Value::integer(fee.months)},
                                    {"NOOFWEEKS", Value::integer(fee.weeks)},
                                    {"NOOFDAYS", Value::integer(fee.days)},
                                    {"AMOUNT", fee.amount},
                                    {"MILEAGEIN", Value::longValue(0)},
                                    {"MILEAGEOUT", Value::longValue(0)},
                                    {"HOURSIN", Value::longValue(l.hoursIn)},
                                    {"HOURSOUT", Value::longValue(l.hoursOut)},
                                    {"FULLYFUELED", "Yes"},
                                    {"FEETYPE", " "},
                                    {"FEERATE", Value::single(0)}});
            }
            // Comes after the loop because the total is built from the agreement's lines, and
            // inside the transaction so that no agreement is left with lines but without its
            // total.
            rt::rental::writeAgreementTotal(rgt_, raTag);
        });
        return raTag;
    }

    // One returned and invoiced, one returned and not yet invoiced, one still out, one lease.
    void rentalAgreements()
    {
        // Customer 4 takes fleet unit 0 from 54 to 33 days ago, with the meter at 1412 hours going
        // out and 1496 coming back. The tag is kept because rentalInvoice() bills this agreement;
        // its status text already says so.
        invoicedAgreement_ = agreement(4, "Invoiced", "EDD-7731", "Returned clean. Ditch work at Levee Road.",
                                       {{0, -54, -33, 1412, 1496}, {5, -54, -40, 860, 911}});
        agreement(1, "Uninvoiced", "", "Returned with a full tank.", {{2, -19, -12, 2210, 2251}});
        // For units still out, the stop day is the expected return, ahead of today, and the meter
        // reading for coming back is 0.
        agreement(3, "Open", "DH-0412", "Lot grading, Timberline Court. Expected back in ten days.",
                  {{3, -6, 10, 1580, 0}, {4, -6, 10, 3305, 0}});
        agreement(6, "Open", "GFR-2024-18", "Long-term lease at the customer's rates, billed monthly.",
                  {{0, -75, 105, 1365, 0}, {2, -75, 105, 2180, 0}});
    }

    // The invoice of the first agreement over its rental period.
    void rentalInvoice()
    {
        const Job& yard = job(2);
        // The same span as the longer line of the first agreement. The other line stops at -40 and
        // lies inside it. Changing the days there without changing them here would bill a
        // different period.
        const QDate start = today_.addDays(-54), stop = today_.addDays(-33);
        reserve("RGTRAITAG", 1);
        reserve("RGTRAIDTAG", 1);
        reserve("RGTRAIOTAG", 1);
        const std::int32_t raiTag = tag("RGTRAITAG");
        const std::int32_t raidTag = tag("RGTRAIDTAG");
        Recordset rs = open(rgt_, "RGTRAIBLIST"), rows = open(rgt_, "RGTRAIDLIST"), other = open(rgt_, "RGTRAIOLIST");
        QString row;
        inOneCommit([&] {
            // The invoice is dated two days after the rental ended, which is 31 days ago.
            addStamped(rs, {{"RGTRAITAG", Value::longValue(raiTag)},
                            {"INVNO", "R-24031"},
                            {"CONO", Value::integer(yard.cono)},
                            {"JOBNO", yard.no},
                            {"CUSTAG", Value::longValue(customers_[4].first)},
                            {"FDATE", mdy(stop.addDays(2))},
                            {"LDATE", keyOf(stop.addDays(2))},
                            {"FSTART", mdy(start)},
                            {"LSTART", keyOf(start)},
                            {"FSTOP", mdy(stop)},
                            {"LSTOP", keyOf(stop)},
                            {"INVSTATUS", "Mailed"},
                            {"TERMS", "Net 30 days"}});
            // The row is written without its amount, as that is the sum of lines that do not exist
            // yet. Its bookmark is kept for the second commit.
            row = addStamped(rows, {{"RGTRAIDTAG", Value::longValue(raidTag)},
                                    {"RGTRAITAG", Value::longValue(raiTag)},
                                    {"RGTRATAG", Value::longValue(invoicedAgreement_)}});
            // Ties the agreement to the invoice from the agreement's side; the row above does it
            // from the invoice's side. Both belong to the same commit.
            rt::rental::setAgreementInvoice(rgt_, invoicedAgreement_, raiTag);
            addStamped(other, {{"FDATE", mdy(stop)},
                               {"LDATE", keyOf(stop)},
                               {"ITEMDESC", "Delivery and pick-up, 2 trips"},
                               {"AMOUNT", 180.0},
                               {"RGTRAITAG", Value::longValue(raiTag)},
                               {"RGTRAIOTAG", Value::longValue(tag("RGTRAIOTAG"))}});
        });
        // The lines, the row's amount and the invoice total are written in one commit.
        rt::rental::InvoiceLineContext context;
        // Tells the line builder what to bill: one agreement, the invoice row that holds its
        // lines, the span, and fee method 1, the method agreement() prices by.
        context.dataPath = f_.site;
        context.userName = user_;
        context.agreementTag = invoicedAgreement_;
        context.agreementRowTag = raidTag;
        context.invoiceStart = mdy(start);
        context.invoiceStop = mdy(stop);
        context.feeMethod = 1;
        context.invoiceCoJob = true;
        context.cono = yard.cono;
        context.jobNo = yard.no;
        rt::ui::LaterBoxes boxes;   // the demo's rates exist: no box is asked for
        inOneCommit([&] {
            // The order in this commit matters: the lines are built first, their sum goes into the
            // row, and the invoice total is refreshed last, when the amounts below it are in
            // place.
            rt::rental::BuildInvoiceLines(rgt_, context, boxes);
            rows.setBookmark(row);
            rows.edit();
            rows[QStringLiteral("INVAMOUNT")].setValue(rt::rental::invoiceLinesTotal(rgt_, raidTag));
            rows.update();
            rt::rental::UpdateInvoiceTotal(rgt_, raiTag);
        });
    }

    // ---- work orders ------------------------------------------------------------------------------

    // The first job's general conditions in its staging yard, where its equipment repairs go.
    static constexpr std::array<int, 3> kWorkOrderCodes{900, 90, 1600};

    static void setCodes(rt::kinds::MaterialLine& line, const std::array<int, 3>& codes)
    {
        // Pads the codes to 4, 3 and 4 characters like the cost code tables. Both work orders and
        // repair orders pass through here.
        line.COSTCODEA = column(codes[0], 4);
        line.COSTCODEB = column(codes[1], 3);
        line.COSTCODEC = column(codes[2], 4);
    }

    struct WorkOrderLabor {
        // A position in mechanics_, 0 to 3. The position and class of the person decide the pay
        // rate of the line.
        int mechanic;
        int before;   // days before the last full period ending
        float straight, overtime;
        const char* task;
    };
    struct WorkOrderMaterial {
        double qty;
        const char* unit;
        const char* desc;
        double price;
    };

    // Three maintenance work orders on the first job's fleet, dated in the last full period so the
    // work-order reports' default week shows them: one done, one under way, one planned. Each has
    // its allocation, estimates and remarks; the first two have the shop's labor lines with their
    // time cards and typed material lines, the second also the lines of its purchase order; the
    // planned one has its purchase order placed but not yet taken into its lines.
    void workOrders()
    {
        struct Order {
            const char* number;
            // A position in units_: 0, 5 and 7 stand for EX-201, DZ-601 and WL-301. The second is
            // the dozer that dailyUsage() leaves out from the Tuesday of that week.
            int unit;
            const char* allocation;
            int startedBefore;   // days before the last full period ending; -1: not started
            int stoppedBefore;   // -1: not finished
            double estHours, estLabor, estMaterial;
            const char* remarks;   // its first line the short remarks, within their field's 40
            std::initializer_list<WorkOrderLabor> labor;
            std::initializer_list<WorkOrderMaterial> materials;
        };
        const Order orders[] = {
            {"WO-1001",
             0,
             "PM-2401",
             5,
             4,
             6,
             420.00,
             310.00,
             "500-hour service.\r\nEngine oil, filters and hydraulic sample taken.",
             {{1, 5, 3.0f, 0, "500-hour service"}, {2, 4, 2.5f, 0, "Hydraulic sample, filters"}},
             {{2, "EA", "Hydraulic return filter element", 86.40},
              {1, "EA", "Engine oil filter", 24.15},
              {38, "QT", "Engine oil 15W-40", 6.25}}},
            {"WO-1002",
             5,
             "RP-2401",
             3,
             -1,
             14,
             980.00,
             1650.00,
             "Undercarriage: left track rollers.\r\nReplace the track rollers on the left side and check the "
             "idler for wear before the machine goes back to the culvert crossing.",
             {{0, 3, 6.0f, 0, "Remove left track rollers"},
              {2, 2, 8.0f, 1.5f, "Fit rollers, check idler"},
              {0, 1, 4.0f, 0, "Track tension, test run"}},
             {{1, "KT", "Roller seal kit, with the bolts and the seals for the roller shafts of the left side", 96.00}}},
            {"WO-1003",
             7,
             "RP-2401",
             -1,
             -1,
             3,
             210.00,
             95.00,
             "Replace worn bucket teeth.\r\nTo be done before the next pour.",
             {},
             {}},
        };
        // The lines are counted over all orders first, since their numbers must be reserved in one
        // lot before the transaction: five labor lines and four typed material lines for the
        // orders above.
        int laborCount = 0, materialCount = 0;
        for (const Order& o : orders) {
            laborCount += int(o.labor.size());
            materialCount += int(o.materials.size());
        }
        reserve("RGTWOTAG", int(std::size(orders)));
        reserve("RGTWOMTAG", materialCount);
        reserve("STTAG", laborCount);
        // Every labor line also has a time card, so this lot has the same size as the one for
        // STTAG. Time cards are numbered by the master counter, as the `true` says.
        reserve("TCTAG", laborCount, true);
        const Job& site = job(0);
        // Turns "days before the last full period ending" into a date, with a single blank for -1.
        // An order with 5 and 4 starts on the Monday and stops on the Tuesday of that week; one
        // with 3 and -1 starts on the Wednesday and is still open.
        const auto dateOf = [this](int before) {
            return before < 0 ? QStringLiteral(" ") : mdy(lastEnd().addDays(-before));
        };
        const auto keyOfDay = [this](int before) {
            return before < 0 ? QStringLiteral(" ") : keyOf(lastEnd().addDays(-before));
        };
        // Collects the tags in the order of the table, so that the purchase orders below can name
        // the second and third order by position.
        QList<std::int32_t> woTags;
        QString rollerOrder;
        inOneCommit([&] {
            Recordset wo = open(rgt_, "RGTWOLIST"), lines = open(rgt_, "RGTWOMAT"), labor = open(rgt_, "STLIST");
            Recordset cards = open(main_, "TCLIST");
            PayrollTables payroll = payrollTables();
            for (const Order& o : orders) {
                const std::int32_t woTag = tag("RGTWOTAG");
                woTags.append(woTag);
                const QString remarks = latin(o.remarks);
                // No window writes the short remarks; they are the memo's first line, whole.
                const QString shortRemarks = remarks.section(QStringLiteral("\r\n"), 0, 0);
                // Stops the fill when an edited text no longer fits the field, where a silent cut
                // would leave a short text unlike the memo. The throw leaves the transaction, so
                // none of the work orders remain.
                if (shortRemarks.size() > 40)
                    throw Error(errc::CouldNotUpdate, QStringLiteral("The remarks of ") + latin(o.number) +
                                                          QStringLiteral(" begin with a line longer than 40"));
                add(wo, {{"RGTWOTAG", Value::longValue(woTag)},
                         {"RGTWONO", latin(o.number)},
                         {"EQTAG", Value::longValue(units_[o.unit].tag)},
                         {"CONO", Value::integer(site.cono)},
                         {"JOBNO", site.no},
                         {"FSTART", dateOf(o.startedBefore)},
                         {"LSTART", keyOfDay(o.startedBefore)},
                         {"FSTOP", dateOf(o.stoppedBefore)},
                         {"LSTOP", keyOfDay(o.stoppedBefore)},
                         {"ALLOCATIONNO", o.allocation},
                         {"REMARKS", shortRemarks},
                         {"WOMEMO", remarks},
                         {"ESTHRS", o.estHours},
                         {"ESTLAB", o.estLabor},
                         {"ESTMAT", o.estMaterial},
                         {"UserName", user_}});
                // Fleet maintenance of the shop, as the labor window takes it from the mechanic.
                for (const WorkOrderLabor& l : o.labor) {
                    // The labor is charged to the shop's group A code 20, fleet maintenance, and
                    // not to the job that owns the machine. mechanicLine() supplies person, pay
                    // and period; the statements below add what belongs to the work order.
                    rt::kinds::LaborLine line = mechanicLine(payroll, l.mechanic, lastEnd().addDays(-l.before), 20);
                    line.workOrder = true;
                    line.STTAG = tag("STTAG");
                    line.TCTAG = tag("TCTAG");
                    line.RGTWOTAG = woTag;
                    line.TASK = latin(l.task);
                    line.ST = l.straight;
                    line.OT = l.overtime;
                    labor.addNew();
                    rt::kinds::writeWorkOrderLine(labor, line, true);
                    labor.update();
                    // Written from the same line after the labor row, so that hours, pay and TCTAG
                    // agree between the shop's record and the time card.
                    rt::kinds::writeTimeCard(cards, line);
                }
                // Typed lines as the line window stores them, on the job's general conditions.
                const QDate day = lastEnd().addDays(-std::max(o.startedBefore, 0));
                for (const WorkOrderMaterial& m : o.materials) {
                    rt::kinds::MaterialLine line;
                    // Work order lines use the same struct as repair order lines. The members
                    // RGTROMTAG and RGTROTAG therefore carry the work order's line tag and order
                    // tag, and kWorkOrderMaterials tells addMaterialLine() which table they are
                    // for.
                    line.RGTROMTAG = tag("RGTWOMTAG");
                    line.RGTROTAG = woTag;
                    line.QTY = m.qty;
                    line.UNIT = latin(m.unit);
                    line.Desc = latin(m.desc);
                    line.UNITPRICE = m.price;
                    line.UNITFACT = QStringLiteral(" ");
                    // The amount follows from price, quantity and unit factor; where
                    // factorAmount() gives no result, the line is stored with 0. The factor is a
                    // single blank for these typed lines.
                    line.AMOUNT = rt::kinds::factorAmount(m.price, m.qty, line.UNITFACT, true).value_or(0.0);
                    setCodes(line, kWorkOrderCodes);
                    line.FDATE = mdy(day);
                    line.LDATE = keyOf(day);
                    rt::kinds::addMaterialLine(lines, line, rt::kinds::kWorkOrderMaterials);
                }
            }
            // Three of stock item 8, the track rollers at 412.00, make an order of 1236.00 for the
            // second work order. Its bookmark is kept, since the upload after this commit starts
            // from that row.
            rollerOrder = purchaseOrder({"PO-24-1184", 3, "Track rollers, work order WO-1002", {{8, 3}}}, site,
                                        lastEnd().addDays(-4), kWorkOrderCodes, woTags[1]);
            // Six bucket teeth for the planned work order. The answer is not kept: this purchase
            // order stays placed but is not taken into lines.
            purchaseOrder({"PO-24-1185", 3, "Bucket teeth, work order WO-1003", {{6, 6}}}, site, lastEnd().addDays(-2),
                          kWorkOrderCodes, woTags[2]);
        });
        // The second order's lines from its purchase order, as "Fill From a PO" makes them.
        rt::kinds::POUpload how;
        // Runs after the commit, when the work order and its purchase order are both in the
        // tables. `how` names the target: the work order's material table and the tag of the
        // second order.
        how.table = &rt::kinds::kWorkOrderMaterials;
        how.orderTag = woTags[1];
        Recordset po = open(bnw_, "POLIST"), items = open(bnw_, "RQILIST"), lines = open(rgt_, "RGTWOMAT");
        // A blank answer means that the upload made no line. That is treated as a failure, because
        // the second order is meant to show lines taken from its purchase order.
        if (qvIsBlank(rt::kinds::uploadPurchaseOrder(po, items, lines, f_.site, rollerOrder, how)))
            throw Error(errc::CouldNotUpdate, QStringLiteral("The purchase order of work order WO-1002 gave no line"));
    }

    // ---- inventory and purchase orders ----------------------------------------------------------

    void inventory()
    {
        Recordset loc = open(bnw_, "ILCLIST");
        // The two locations have the fixed tags 1 and 2. The main stores must stay 1: purchase
        // orders and repair parts write that number directly.
        add(loc, {{"ILCTAG", Value::longValue(1)}, {"ILCCODE", "01"}, {"ILCNAME", "Main Shop Stores"}});
        add(loc, {{"ILCTAG", Value::longValue(2)}, {"ILCCODE", "02"}, {"ILCNAME", "Route 9 Field Trailer"}});
        Recordset ven = open(bnw_, "VENDORS");
        const char* const vendors[][2] = {{"V100", "Midstate Hydraulic Supply"},
                                          {"V200", "Tri-County Filters and Lubes"},
                                          {"V300", "Summit Track and Undercarriage"}};
        // Vendor tags are the position plus one, and the items and purchase orders refer to
        // vendors by these numbers 1 to 3.
        for (int v = 0; v < 3; ++v)
            add(ven, {{"VENTAG", Value::longValue(v + 1)}, {"VENNO", vendors[v][0]}, {"Name", vendors[v][1]}});
        // The position in this table is the stock index used by purchase orders and repair parts:
        // 4 is the hose assembly, 6 the bucket tooth, 8 the track roller. New items belong at the
        // end.
        struct Item {
            const char* partNo;
            const char* desc;
            const char* uom;
            float wholesale;
            int vendor;
            float available;
        } const items[] = {
            {"HF-2210", "Hydraulic return filter element", "EA", 48.60f, 2, 14},
            {"EF-1180", "Engine oil filter, spin-on", "EA", 16.25f, 2, 40},
            {"FF-0930", "Fuel filter and water separator", "EA", 29.90f, 2, 22},
            {"AF-5500", "Air filter, primary element", "EA", 72.40f, 2, 9},
            {"HH-1206", "Hydraulic hose assembly, 3/4 in x 48 in", "EA", 86.75f, 1, 12},
            {"HF-0808", "JIC fitting, 1/2 in swivel", "EA", 11.30f, 1, 60},
            {"BT-3340", "Bucket tooth, heavy-duty", "EA", 38.00f, 3, 48},
            {"CE-0712", "Cutting edge, 7 ft bolt-on", "EA", 265.00f, 3, 4},
            {"TR-0055", "Track roller, single flange", "EA", 412.00f, 3, 6},
            {"OL-1540", "Engine oil 15W-40, 5 gal pail", "PL", 62.50f, 2, 30},
            {"GR-0002", "Grease, lithium EP2, 14 oz tube", "EA", 5.10f, 2, 120},
            {"LB-9005", "LED work light, 4 in", "EA", 44.95f, 1, 16},
        };
        Recordset rs = open(bnw_, "INVENTORY"), master = open(bnw_, "INVPNMASTER");
        for (int location : {1, 2}) {
            for (int k = 0; k < int(std::size(items)); ++k) {
                const Item& item = items[k];
                if (location == 2 && k % 3 != 0) continue;   // the field trailer stocks every third part
                // Main store items get tags 1 to 12. The field trailer takes every third item, at
                // 101 + k: positions 0, 3, 6 and 9 become 101, 104, 107 and 110, each with four in
                // stock.
                const std::int32_t itemTag = (location == 1 ? 1 : 101) + k;
                // The retail price is the wholesale price plus 35 %, rounded to cents: 48.60
                // becomes 65.61. MARKUP holds the same 35, so the two must be changed together.
                add(rs, {{"ISNTAG", Value::longValue(itemTag)},
                         {"AVAILABLE", location == 1 ? item.available : 4.0f},
                         {"ONORDER", 0.0f},
                         {"ISSUED", 0.0f},
                         {"ILCTAG", Value::longValue(location)},
                         {"SHORTDESC", latin(item.desc).left(50)},
                         {"PARTNO", item.partNo},
                         {"MFGPARTNO", item.partNo},
                         {"UOM", item.uom},
                         {"Desc", item.desc},
                         {"VENTAG", Value::longValue(item.vendor)},
                         {"WHOLESALE", item.wholesale},
                         {"RETAIL", float(cents(item.wholesale * 1.35))},
                         {"MARKUP", 35.0f},
                         {"INACTIVE", false}});
                add(master, {{"ILCTAG", Value::longValue(location)},
                             {"PARTNO", item.partNo},
                             {"FDATE", mdy(today_.addDays(-200))},
                             {"ISNTAG", Value::longValue(itemTag)}});
                // Keeps the main stores' items alone, so a position in stock_ equals the position
                // in `items` and the trailer's rows do not shift it.
                if (location == 1) stock_.append({itemTag, item.wholesale});
            }
        }
        // The stock counted in: an item's totals are recomputed from its transactions whenever a
        // document draws on it, so without a count every part issued later would leave it short.
        Recordset invtrans = open(bnw_, "INVTRANS");
        // Walks the rows this method has just added, through the same recordset, so each stock row
        // of both locations gets an opening transaction.
        rs.moveFirst();
        const QDate counted = today_.addDays(-200);
        for (; !rs.eof(); rs.moveNext()) {
            const std::int32_t itemTag = rs[QStringLiteral("ISNTAG")].value().toLong();
            const std::int32_t location = rs[QStringLiteral("ILCTAG")].value().toLong();
            const float quantity = float(rs[QStringLiteral("AVAILABLE")].value().toDouble());
            // The posting works on a recordset of its own, so that moving or editing there cannot
            // disturb the row on which `rs` stands in this loop.
            Recordset inventory = open(bnw_, "INVENTORY");
            // Posts the quantity the row already shows as available, dated 200 days ago and so
            // before any part is issued. The answer is a text: empty when posted, otherwise the
            // reason, which is thrown and undoes the whole step.
            const QString refusal = cvlInvTransPost(inventory, invtrans, location, QStringLiteral("PI"), 1,
                                                    QStringLiteral("PI"), itemTag, itemTag, 0, mdy(counted),
                                                    keyOf(counted), quantity);
            if (!refusal.isEmpty()) throw Error(errc::CouldNotUpdate, refusal);
        }
    }

    // `vendor` is a vendor tag, 1 to 3, and not a position. The first number of each line is a
    // position in stock_.
    struct PurchaseOrder {
        const char* number;
        int vendor;
        const char* intent;
        std::initializer_list<std::pair<int, double>> lines;   // stock item, quantity
    };

    // A purchase order of the job dated `day`, with its items from the main stores on `codes`, tied
    // to the work order `woTag` (0: none); answers its bookmark.
    QString purchaseOrder(const PurchaseOrder& o, const Job& j, const QDate& day, const std::array<int, 3>& codes,
                          std::int32_t woTag)
    {
        Recordset po = open(bnw_, "POLIST"), items = open(bnw_, "RQILIST");
        // Numbers run on in memory from 1, over both callers: three orders from purchaseOrders(),
        // then two from workOrders(). The item rows are numbered in the same way by lastRqiTag_.
        const std::int32_t poTag = ++lastPoTag_;
        double total = 0;
        // Adds up line amounts that are already rounded, by the same formula the item rows use, so
        // the order's amount equals the sum of its lines: 2 * 86.75 + 8 * 11.30 = 173.50 + 90.40 =
        // 263.90.
        for (const auto& [item, qty] : o.lines) total += cents(stock_[item].second * qty);
        const QString bookmark = add(po, {{"POTAG", Value::longValue(poTag)},
                                          {"PONO", o.number},
                                          {"CONO", Value::integer(j.cono)},
                                          {"JOBNO", j.no},
                                          {"VENTAG", Value::longValue(o.vendor)},
                                          {"FDATE", mdy(day)},
                                          {"LDATE", keyOf(day)},
                                          {"INTEND", o.intent},
                                          {"AMOUNT", total},
                                          {"Status", "Open"},
                                          {"RGTWOTAG", Value::longValue(woTag)},
                                          {"RGTROTAG", Value::longValue(0)}});
        for (const auto& [item, qty] : o.lines) {
            const auto& [isn, wholesale] = stock_[item];
            // The two tags of 0 at the end say that no material line has taken the item yet. The
            // location is always the main stores, which is where stock_ comes from.
            add(items, {{"RQITAG", Value::longValue(++lastRqiTag_)},
                        {"POTAG", Value::longValue(poTag)},
                        {"ILCTAG", Value::longValue(1)},
                        {"ISNTAG", Value::longValue(isn)},
                        {"QTY", qty},
                        {"UNIT", "EA"},
                        {"Desc", stockDesc(isn)},
                        {"SHORTDESC", stockDesc(isn)},
                        {"WHOLESALE", wholesale},
                        {"MARKUP", 0.0f},
                        {"UNITPRICE", rt::db::singleDecimal(wholesale)},
                        {"UNITFACT", rt::kinds::storedUnitFactor(QStringLiteral("E"))},
                        {"AMOUNT", cents(wholesale * qty)},
                        {"COSTCODEA", column(codes[0], 4)},
                        {"COSTCODEB", column(codes[1], 3)},
                        {"COSTCODEC", column(codes[2], 4)},
                        {"RGTWOMTAG", Value::longValue(0)},
                        {"RGTROMTAG", Value::longValue(0)}});
        }
        return bookmark;
    }

    // Purchase orders of the shop for repair orders to fill their parts from.
    void purchaseOrders()
    {
        const PurchaseOrder orders[] = {
            {"PO-24-1181", 1, "Hose and fittings for excavator repairs", {{4, 2}, {5, 8}}},
            {"PO-24-1182", 2, "Filter kits for fleet service", {{0, 2}, {1, 4}, {2, 2}, {3, 1}}},
            {"PO-24-1183", 3, "Undercarriage parts, dozer DZ-601", {{8, 2}, {6, 10}}},
        };
        // The three orders are dated 12, 8 and 4 days ago. They belong to the shop job, use its
        // codes 10, 10 and 1000, and are tied to no work order.
        for (int k = 0; k < int(std::size(orders)); ++k)
            purchaseOrder(orders[k], job(2), today_.addDays(-12 + 4 * k), {10, 10, 1000}, 0);
    }

    QString stockDesc(std::int32_t isn) const
    {
        // Reads the text back from the stock row and so gives documents the short description of
        // at most 50 characters that inventory() stored. An unknown item gives a single blank and
        // no error.
        Recordset rs = open(bnw_, "INVENTORY");
        rs.setIndex(QStringLiteral("INVISNTAG"));
        rs.seek(QStringLiteral("="), {Value::longValue(isn)});
        return rs.noMatch() ? QStringLiteral(" ") : qvNullCheck(rs[QStringLiteral("SHORTDESC")]).toString();
    }

    // ---- repair orders --------------------------------------------------------------------------

    void repairSupport()
    {
        Recordset types = open(rgt_, "ROTYPES");
        // The order fixes the type index of repairOrder(): 0 for customers, 1 for the company's
        // own fleet, 2 for warranty work.
        for (const auto& [code, name, markup, internal] :
             {std::tuple{"EXT", "Customer Repair", 35.0f, false}, std::tuple{"INT", "Fleet Maintenance", 0.0f, true},
              std::tuple{"WAR", "Warranty Work", 0.0f, false}}) {
            const std::int32_t t = tag("ROTTAG");
            add(types, {{"ROTYPE", code},
                        {"ROTNAME", name},
                        {"MARKUP", markup},
                        {"ISINTERNAL", internal},
                        {"ROTTAG", Value::longValue(t)}});
            roTypes_.append({t, latin(code)});
        }
        Recordset tasks = open(rgt_, "TASKCODES");
        const char* const names[] = {"Inspect and diagnose", "Engine service", "Hydraulic repair",
                                     "Undercarriage repair", "Electrical repair", "Welding and fabrication",
                                     "Tires and wheels"};
        // Codes run from 10 to 70 in tens. A labor line names a task by its code divided by ten: 3
        // means code 30 and the name at position 2, "Hydraulic repair". The names must therefore
        // stay in this order.
        for (int k = 0; k < 7; ++k) {
            add(tasks, {{"TASKCODE", Value::integer(10 * (k + 1))}, {"TASKNAME", names[k]}});
            taskNames_.append(latin(names[k]));
        }
        Recordset rates = open(rgt_, "RGTROLBRATES");
        const Job& shop = job(2);
        // Billing rates for the shop's three group A codes, which must be the codes costCodes()
        // gives the yard. laborLines() looks a rate up by company, job and padded code.
        for (const auto& [code, rate] : {std::pair{10, 96.0f}, std::pair{20, 78.5f}, std::pair{30, 65.0f}})
            add(rates, {{"CONO", Value::integer(shop.cono)},
                        {"JOBNO", shop.no},
                        {"COSTCODEA", column(code, 4)},
                        {"LABORRATE", rate}});
        const QDate from(today_.year() - 1, 1, 1);
        Recordset addendum = open(rgt_, "RGTROIADDENDUM");
        // This tag and the one of the remittance text are kept for repairInvoices(), which puts
        // both on each invoice. Both texts are valid from January of last year and so cover every
        // document of the demo.
        roAddendum_ = tag("ROINTAG");
        addStamped(addendum, {{"ROINTAG", Value::longValue(roAddendum_)},
                              {"ROINTITLE", "Repair Terms"},
                              {"ROINFDATE", mdy(from)},
                              {"ROINLDATE", keyOf(from)},
                              {"ROINTEXT",
                               "Parts removed are kept for thirty days unless the order says otherwise. "
                               "Labor is billed by the tenth of an hour. Payment is due within thirty "
                               "days of the invoice date."},
                              {"ROINDEFAULT", true}});
        Recordset remit = open(rgt_, "RGTREMTEXT");
        remitText_ = tag("REMTAG");
        addStamped(remit, {{"REMTAG", Value::longValue(remitText_)},
                           {"REMARKS", "Main Office Remittance"},
                           {"REMFDATE", mdy(from)},
                           {"REMLDATE", keyOf(from)},
                           {"REMTEXT11", "Please remit to:"},
                           {"REMTEXT12", "Harrowgate Civil"},
                           {"REMTEXT13", "Accounts Receivable"},
                           {"REMTEXT14", "4410 Quarry Bend Road"},
                           {"REMTEXT15", "Millbrook, OH 43068"},
                           {"REMTEXT21", "Questions:"},
                           {"REMTEXT22", "(614) 555-0142"},
                           {"REMTEXT31", "Thank you for your"},
                           {"REMTEXT32", "business."},
                           {"REMDEFAULT", true}});
    }

    struct Labor {
        int mechanic;
        int task;   // task code / 10
        int day;    // days after the order's date
        float billed, straight, overtime;
    };
    struct Part {
        int stock;
        double qty;
    };

    // One order of the shop with its vehicle, labor lines (and their time cards) and parts, on the
    // job `jobIndex` it is allocated to.
    QString repairOrder(int customer, int type, int jobIndex, const char* allocation, const char* unit,
                        const char* vin, const char* year, const char* make, const char* model, int hourMeter,
                        int daysAgo, const char* status, const char* instructions, std::initializer_list<Labor> labor,
                        std::initializer_list<Part> parts, int costCodeA)
    {
        const Job& owner = job(jobIndex);
        // A negative customer stands for the company's own equipment. The order then has customer
        // tag 0 and blanks for the contact and the purchase order number.
        const std::int32_t cusTag = customer < 0 ? 0 : customers_[customer].first;
        const QDate day = today_.addDays(-daysAgo);
        const QString number = docNumber(rt::kinds::DocCounter::RepairOrder);
        // Everything is drawn before the transaction, the line tags with the exact number of labor
        // lines and parts. Each order makes its own reservations, so the lots of the order before
        // must be used up by now, and they are.
        for (const char* field : {"RGTROVTAG", "RGTROTAG"}) reserve(field, 1);
        const std::int32_t vTag = tag("RGTROVTAG"), roTag = tag("RGTROTAG");
        reserve("RGTROLTAG", int(labor.size()));
        reserve("TCTAG", int(labor.size()), true);
        reserve("RGTROMTAG", int(parts.size()));
        Recordset vehicles = open(rgt_, "RGTROVLIST"), orders = open(rgt_, "RGTROLIST");
        QString order;
        inOneCommit([&] {
            // The vehicle gets a row of its own, and the order below repeats its unit number, VIN,
            // make and model next to the link by RGTROVTAG. Both copies are filled from the same
            // arguments.
            add(vehicles, {{"RGTROVTAG", Value::longValue(vTag)},
                           {"CUSTAG", Value::longValue(cusTag)},
                           {"UNITNO", unit},
                           {"VIN", vin},
                           {"MODELYEAR", year},
                           {"MAKE", make},
                           {"MODEL", model},
                           {"UserName", user_},
                           {"EDITDATE", mdy(today_)}});
            // The order starts as "Open" with labor, parts and subtotal at zero, since its lines
            // do not exist yet. The final status and the totals are written once the lines are in.
            order = addStamped(
                orders, {{"RGTROTAG", Value::longValue(roTag)},
                         {"RGTRONO", number},
                         {"ROSTATUS", "Open"},
                         {"ROTTAG", Value::longValue(roTypes_[type].first)},
                         {"ROTYPE", roTypes_[type].second},
                         {"RGTROVTAG", Value::longValue(vTag)},
                         {"FDATE", mdy(day)},
                         {"LDATE", keyOf(day)},
                         {"CUSTAG", Value::longValue(cusTag)},
                         {"CONTACT", customer < 0 ? QStringLiteral(" ") : customers_[customer].second.left(20)},
                         {"CUSPONO",
                          customer < 0 ? QStringLiteral(" ") : QStringLiteral("PO-") + QString::number(4100 + daysAgo)},
                         {"UNITNO", unit},
                         {"MODELYEAR", year},
                         {"VIN", vin},
                         {"MAKE", make},
                         {"MODEL", model},
                         {"HOURMETER", QString::number(hourMeter)},
                         {"SPEEDOMETER", " "},
                         {"LUBRICATE", rt::repair::tickText(true)},
                         {"CHANGEOIL", rt::repair::tickText(false)},
                         {"RETAINPARTS", rt::repair::tickText(false)},
                         {"DISCARDPARTS", rt::repair::tickText(true)},
                         {"OTHERCHARGES", 0.0},
                         {"GASOILGREASE", 24.5},
                         {"ACCESSORIES", 0.0},
                         {"TAX", 0.0},
                         {"WRITTENBY", mechanics_[0].second},
                         {"INSTRUCTIONS", instructions},
                         {"SHORTINST", rt::repair::shortInstructions(latin(instructions))},
                         {"CONO", Value::integer(owner.cono)},
                         {"JOBNO", owner.no},
                         {"ALLOCATIONNO", allocation},
                         {"LABOR", 0.0},
                         {"PARTS", 0.0},
                         {"Subtotal", 0.0},
                         {"RGTROINVTAG", Value::longValue(0)}});
            // Both calls run inside the order's transaction, so a refused part also removes the
            // order and its time cards. The labor total is written onto the order there, through
            // the bookmark passed in.
            laborLines(roTag, order, day, costCodeA, labor);
            partLines(roTag, day, costCodeA, parts);
        });
        // The parts total is read after the commit (its walk yields); the tax and the totals
        // with it are a second change.
        Recordset partRows = open(rgt_, "RGTROMAT");
        const double total = rt::kinds::partsTotal(partRows, roTag);
        inOneCommit([&] {
            orders.setBookmark(order);
            orders.edit();
            // The tax is 7.25 % of the parts alone, labor excluded: parts of 200.00 give 14.50. It
            // is stored before the call below, which works out the order's totals with it.
            orders[QStringLiteral("TAX")].setValue(cents(total * 0.0725));
            orders[QStringLiteral("ROSTATUS")].setValue(latin(status));
            orders.update();
            // The order's edit must be finished by update() first, because this call goes back to
            // the row by its bookmark and changes it again.
            rt::kinds::writeOrderPartsTotal(orders, order, total);
        });
        return order;
    }

    // The payroll tables a labor line is filled from.
    struct PayrollTables {
        // Opened once for a batch of lines and passed by reference: mechanicLine() sets their
        // indexes and moves their positions, so nothing may rely on where they stand between
        // calls.
        Recordset emp, cc, ccRates, pelist;
    };
    PayrollTables payrollTables() const
    {
        return {open(main_, "EMPLOYEE"), open(main_, "CCLIST"), open(main_, "CCRATES"), open(main_, "PELIST")};
    }

    // A mechanic's labor line on the shop job and its group-A code `costCodeA`, filled as the labor
    // windows fill it from the employee: position, class and compensation code, the class's pay
    // rate dated on the day worked, the day's period ending.
    rt::kinds::LaborLine mechanicLine(PayrollTables& t, int mechanic, const QDate& worked, int costCodeA) const
    {
        // The line is charged to the shop whatever job the order is allocated to; crew 2 is the
        // shop crew in locationsAndCrews(). The caller adds the tags, the task and the hours.
        const Job& shop = job(2);
        rt::kinds::LaborLine line;
        line.TAGNO = mechanics_[mechanic].first;
        line.CONO = shop.cono;
        line.JOBNO = shop.no;
        line.CREW = 2;
        line.COSTCODEA = column(costCodeA, 4);
        line.COSTCODEB = column(10, 3);
        line.COSTCODEC = column(1000, 4);
        t.emp.setIndex(QStringLiteral("EMPTAGNO"));
        // The seek is expected to hit, since mechanics_ holds people whose employee rows payroll()
        // wrote. The codes and tags are taken from that row.
        t.emp.seek(QStringLiteral("="), {Value::integer(line.TAGNO)});
        line.PCTAG = qvNullCheck(t.emp[QStringLiteral("PCTAG")]).toInteger();
        line.CCTAG = qvNullCheck(t.emp[QStringLiteral("CCTAG")]).toInteger();
        line.WCTAG = qvNullCheck(t.emp[QStringLiteral("WCTAG")]).toInteger();
        line.PCODE = qvNullCheck(t.emp[QStringLiteral("PCODE")]).toString();
        line.CCODE = qvNullCheck(t.emp[QStringLiteral("CCODE")]).toString();
        t.cc.setIndex(QStringLiteral("CCTAG"));
        // Finds the class row for its plain pay rate, which serves as the fallback of the dated
        // lookup below. This has to come after CCTAG is read from the employee.
        t.cc.seek(QStringLiteral("="), {Value::integer(line.CCTAG)});
        line.FDATE = mdy(worked);
        line.LDATE = keyOf(worked);
        // The date key picks the rate in force on the day worked. For the lead mechanic this gives
        // 44.03, because the demo's labor lies after the raise; the plain 42.75 would be the older
        // rate.
        line.PAYRATE = rt::kinds::datedPayRate(t.ccRates, line.CCTAG, line.LDATE,
                                               float(qvNullCheck(t.cc[QStringLiteral("PAYRATE")]).toDouble()));
        // The period follows from the day worked and not from the order's date, so a line done on
        // a later day can fall into the next week's period.
        line.PETAG = cvlPeriodOfDate(t.pelist, line.FDATE);
        return line;
    }

    void laborLines(std::int32_t roTag, const QString& order, const QDate& day, int costCodeA,
                    std::initializer_list<Labor> labor)
    {
        const Job& shop = job(2);
        Recordset lab = open(rgt_, "RGTROLAB"), cards = open(main_, "TCLIST");
        Recordset rates = open(rgt_, "RGTROLBRATES");
        PayrollTables payroll = payrollTables();
        for (const Labor& l : labor) {
            // `l.day` counts from the order's date, so a value of 1 puts the work, its pay rate
            // and its period on the following day.
            rt::kinds::LaborLine line = mechanicLine(payroll, l.mechanic, day.addDays(l.day), costCodeA);
            line.RGTROLTAG = tag("RGTROLTAG");
            line.TCTAG = tag("TCTAG");
            line.RGTROTAG = roTag;
            line.TASKCODE = std::int16_t(10 * l.task);
            line.TASK = taskNames_[l.task - 1];
            line.STATECODE = 1;
            rates.setIndex(QStringLiteral("RGTROLBRATES"));
            // The three values must match the index in type and padding: company, job number at
            // width 8 and the code at width 4. A code without a rate is billed at 0.
            rates.seek(QStringLiteral("="), {Value::integer(shop.cono), Value(shop.no), Value(line.COSTCODEA)});
            line.LABORRATE = rates.noMatch() ? 0.0f : float(qvNullCheck(rates[QStringLiteral("LABORRATE")]).toDouble());
            // Billed hours are kept apart from the hours worked: the second line of the dozer's
            // service bills 6.0 hours for 6.0 straight and 2.0 overtime.
            line.BT = l.billed;
            line.ST = l.straight;
            line.OT = l.overtime;
            lab.addNew();
            rt::kinds::writeLaborLine(lab, line, true);
            lab.update();
            // Taken right after update(), while the labor row is the last one written through
            // `lab`. The stamp at the end of the loop needs it to find the row.
            const QString bookmark = lab.lastModified();
            rt::kinds::writeTimeCard(cards, line);
            cvlSetAddInfo(lab, bookmark, user_);
        }
        Recordset orders = open(rgt_, "RGTROLIST");
        // The total is read from the stored lines and written onto the order through a separate
        // recordset. It runs once, after the loop, and inside the transaction of the caller.
        rt::kinds::writeOrderLaborTotal(orders, order, rt::kinds::laborTotal(lab, roTag));
    }

    // The part lines, each posted to the inventory as the parts window posts it.
    void partLines(std::int32_t roTag, const QDate& day, int costCodeA, std::initializer_list<Part> parts)
    {
        Recordset inventory = open(bnw_, "INVENTORY"), invtrans = open(bnw_, "INVTRANS"),
                  lines = open(rgt_, "RGTROMAT");
        for (const Part& p : parts) {
            // `p.stock` is a position in stock_, which gives the item's tag and its wholesale
            // price. The location must be 1, as just the main stores are in that list.
            const auto& [isn, wholesale] = stock_[p.stock];
            rt::kinds::MaterialLine line;
            line.RGTROMTAG = tag("RGTROMTAG");
            line.RGTROTAG = roTag;
            line.ILCTAG = 1;
            line.ISNTAG = isn;
            line.QTY = p.qty;
            line.UNIT = QStringLiteral("EA");
            line.Desc = stockDesc(isn);
            line.WHOLESALE = wholesale;
            line.MARKUP = 35.0f;
            // The price comes from the wholesale price plus 35 %, passed through the stored form
            // of a unit price. The amount is then worked out from that stored price, so the line
            // multiplies out to what it shows.
            line.UNITPRICE = rt::kinds::storedUnitPrice(rt::kinds::markupUnitPrice(wholesale, 35.0f));
            line.UNITFACT = rt::kinds::storedUnitFactor(QStringLiteral("E"));
            line.AMOUNT = rt::kinds::factorAmount(line.UNITPRICE, p.qty, line.UNITFACT, true).value_or(0.0);
            setCodes(line, {costCodeA, 10, 1000});
            line.FDATE = mdy(day);
            line.LDATE = keyOf(day);
            QString bookmark;
            // Writes the line and posts the issue to the inventory together; the 0 and the empty
            // bookmark go with a new line. A non-empty answer is the reason for a refusal, and
            // throwing it undoes the whole order, not just this part.
            const QString refusal = rt::kinds::writeMaterialLine(inventory, invtrans, lines, line, 0, bookmark, user_);
            if (!refusal.isEmpty()) throw Error(errc::CouldNotUpdate, refusal);
        }
    }

    // Four orders of customers allocated to the shop's customer repairs, and the first job's dozer
    // serviced in the last full period, allocated to that job's equipment repairs. The two on
    // invoices are closed (the orders' statuses have no "Invoiced"; an invoice leaves the status
    // as it finds it).
    void repairOrders()
    {
        const int yardJob = 2;
        // Reading the braces: {1, 3, 1, 2.5, 2.5, 0} is mechanic 1 on task code 30, one day after
        // the order's date, 2.5 hours billed and worked, without overtime. {10, 4} is four pieces
        // of stock item 10. This order and the next must stay the first two, because
        // repairInvoices() finds them by position.
        orders_.append(repairOrder(2, 0, yardJob, "CR-2403", "CU-14", "BRN20S70K4471902", "2020", "Brennick",
                                   "S70 skid steer", 3412, 41, "Closed",
                                   "Loader arms drift down under load. Check lift cylinder seals and control valve.",
                                   {{0, 1, 0, 1.5f, 1.5f, 0}, {1, 3, 0, 4.0f, 4.0f, 0}, {1, 3, 1, 2.5f, 2.5f, 0}},
                                   {{4, 1}, {5, 2}, {10, 4}}, 10));
        orders_.append(repairOrder(5, 0, yardJob, "CR-2403", "FX-07", "TAR19T35R0882317", "2019", "Tarrow",
                                   "T350 excavator", 6120, 26, "Closed",
                                   "Boom hose burst on site. Replace hose and fittings, flush and refill hydraulic "
                                   "oil.",
                                   {{2, 3, 0, 5.0f, 5.0f, 0}, {2, 1, 0, 1.0f, 1.0f, 0}}, {{4, 2}, {5, 4}, {0, 1}}, 10));
        orders_.append(repairOrder(0, 0, yardJob, "CR-2403", "T-22", "DUN21RB25M1907724", "2021", "Dunmore",
                                   "Ridgeback 2500", 0, 8, "Open",
                                   "Plow truck prep: service engine, check lights and wiring for the spreader.",
                                   {{1, 2, 0, 2.0f, 2.0f, 0}, {0, 5, 1, 1.5f, 1.5f, 0}}, {{1, 1}, {2, 1}, {11, 2}},
                                   10));
        // On the Tuesday of the last full period, its labor that day and the next.
        const int serviced = int(lastEnd().addDays(-4).daysTo(today_));
        // An internal order: no customer, type 1, allocated to the first job that owns the dozer,
        // while its labor and parts go to the shop's fleet code 20.
        orders_.append(repairOrder(-1, 1, 0, "EQ-2401", "DZ-601", "OSK17D65C5520148", "2017", "Oskeland", "D65 dozer",
                                   9874, serviced, "Open",
                                   "1,000-hour service: engine, hydraulic and final drive oils and filters; check the "
                                   "air intake.",
                                   {{1, 2, 0, 3.0f, 3.0f, 0}, {2, 2, 1, 6.0f, 6.0f, 2.0f}}, {{3, 1}, {0, 1}, {9, 2}},
                                   20));
        orders_.append(repairOrder(8, 0, yardJob, "CR-2403", "IB-3", "VAN18L30W2230461", "2018", "Vandermark",
                                   "L30 wheel loader", 7305, 15, "Uninvoiced",
                                   "Replace cutting edge and bucket teeth; weld crack at bucket corner.",
                                   {{0, 6, 0, 3.5f, 3.5f, 0}, {3, 6, 0, 2.0f, 2.0f, 0}}, {{7, 1}, {6, 6}}, 10));
    }

    // The two invoiced orders on their invoices, the second with a credit.
    void repairInvoices()
    {
        const Job& shop = job(2);
        // `order` is a position in orders_ and `customer` one in customers_. The customer must be
        // the one given to that order in repairOrders(): order 0 belongs to customer 2 and order 1
        // to customer 5. The invoice days, 36 and 22 ago, fall after the orders at 41 and 26 days
        // ago.
        const struct {
            int order;
            int customer;
            const char* number;
            int daysAgo;
            const char* status;
            double credit;
        } invoices[] = {{0, 2, "S-24117", 36, "Mailed", 0.0}, {1, 5, "S-24129", 22, "Open", 85.0}};
        Recordset rs = open(rgt_, "RGTROILIST"), credits = open(rgt_, "RGTROICREDITS");
        for (const auto& inv : invoices) {
            const QDate day = today_.addDays(-inv.daysAgo);
            const std::int32_t invTag = tag("RGTROINVTAG");
            // The due date is 30 days after the invoice date and must follow the terms text. The
            // amount is left out here and computed at the end of the loop.
            addStamped(rs, {{"RGTROINVTAG", Value::longValue(invTag)},
                            {"INVNO", inv.number},
                            {"CONO", Value::integer(shop.cono)},
                            {"JOBNO", shop.no},
                            {"CUSTAG", Value::longValue(customers_[inv.customer].first)},
                            {"FDATE", mdy(day)},
                            {"LDATE", keyOf(day)},
                            {"DATEDUE", mdy(day.addDays(30))},
                            {"INVSTATUS", inv.status},
                            {"TERMS", "Net 30 days"},
                            {"ROINTAG", Value::longValue(roAddendum_)},
                            {"REMTAG", Value::longValue(remitText_)}});
            // Finds the order by the bookmark kept in orders_ and puts it on this invoice. It has
            // to come before the amount is computed, as the invoice has nothing to bill without
            // it.
            rt::repair::tieOrder(rgt_, orders_[inv.order], invTag, {customers_[inv.customer].first, 0});
            // A credit of 0 means none, and no row is written. Credits are stored as positive
            // amounts.
            if (inv.credit > 0) {
                const QDateTime now = rt::ui::now();
                add(credits, {{"RGTROINVTAG", Value::longValue(invTag)},
                              {"FDATE", mdy(day)},
                              {"LDATE", keyOf(day)},
                              {"ITEMDESC", "Goodwill credit, repeat hose failure"},
                              {"AMOUNT", inv.credit},
                              {"UserName", user_},
                              {"EDITDATE", mdy(now.date())},
                              {"EDITTIME", now.time().toString(QStringLiteral("hh:mm:ss AP"))}});
            }
            // Comes last for each invoice, when the order is tied and a credit, if there is one,
            // is stored.
            rt::repair::CalcInvoiceAmount(rgt_, invTag);
        }
    }

    DemoFolders f_;
    QString user_;
    QDate today_;
    std::mt19937 rng_{kSeed};
    // The workspace is declared before its databases. Members are destroyed in reverse order, so
    // the databases go first and the workspace after them, also when fill() ends with an
    // exception.
    Workspace ws_;
    Database main_, rgt_, bnw_, dlu_;

    // The lists from here on are filled by one step each and read by later ones, mostly by
    // position. They grow at the end only, so a position stays valid for the rest of the run.
    QList<Job> jobs_;
    QList<Period> periods_;
    int lastFull_ = 0;
    std::int32_t lastPoTag_ = 0, lastRqiTag_ = 0;   // the materials module's numbering of the demo
    QList<std::int16_t> fuelTags_;
    QList<Subcategory> subs_;
    QList<Unit> units_;
    QList<std::pair<std::int16_t, QString>> mechanics_;   // tag number, name
    QList<std::pair<std::int32_t, QString>> customers_;   // tag, contact
    QList<std::pair<std::int32_t, float>> stock_;         // item of the main stores, wholesale price
    QList<std::pair<std::int32_t, QString>> roTypes_;     // tag, type
    QStringList taskNames_;
    QStringList orders_;   // bookmarks of the repair orders
    std::int32_t invoicedAgreement_ = 0;
    std::int32_t raAddendum_ = 0, roAddendum_ = 0, remitText_ = 0;
    QHash<QString, std::pair<std::int32_t, int>> reserved_;   // counter: next number, numbers left
};

// Adds the rows to the table when it has none.
void seedEmpty(const Database& db, const char* table, std::initializer_list<Fields> rows)
{
    Recordset rs = db.openRecordset(latin(table));
    // The test is for the whole table: one row of any kind keeps everything out, and nothing is
    // merged or updated. That makes a second call harmless to settings a user has changed since.
    if (rs.recordCount() != 0) return;
    for (const Fields& row : rows) {
        rs.addNew();
        for (const auto& [name, value] : row) rs[latin(name)].setValue(value);
        rs.update();
    }
}

// The access items every command of the program checks, in the network database and in the
// definitions database's reference copy, and the module list.
void accessItems(const QString& netDb, const QString& defDb)
{
    // Both files receive the same rows, each through a workspace that is closed before the next
    // one opens. A table that already has rows is left alone in one file even if the other is
    // filled.
    for (const QString& file : {netDb, defDb}) {
        Workspace ws = Workspace::create(QStringLiteral("wksNET"));
        Database db = ws.openDatabase(file);
        seedEmpty(db, "USERACCESSITEMS",
                  {{{"UAITAG", Value::longValue(1)},
                    {"MODULEID", "E"},
                    {"UAICODE", "RO02"},
                    {"Desc", "Repair Orders - Add, Edit, Delete"},
                    {"FORMNAME", "frmRGTRO01"}},
                   {{"UAITAG", Value::longValue(2)},
                    {"MODULEID", "E"},
                    {"UAICODE", "RO03"},
                    {"Desc", "Repair Order Labor"},
                    {"FORMNAME", "frmRGTRO03"}},
                   {{"UAITAG", Value::longValue(3)},
                    {"MODULEID", "E"},
                    {"UAICODE", "CWLVR"},
                    {"Desc", "View Class Pay Rates"},
                    {"FORMNAME", "frmRGTRO03"}}});
        seedEmpty(db, "MODULES", {{{"MODULEID", "E"}, {"MODULENAME", "Rigtally"}}});
        ws.close();
    }
}

}   // namespace

void rememberedChoices(const DemoFolders& f)
{
    Workspace ws = Workspace::create(QStringLiteral("wksDEMO"));
    Database main = ws.openDatabase(QDir(f.site).filePath(QStringLiteral("MAIN.mdb")));
    Recordset pe = main.openRecordset(QStringLiteral("PELIST"));
    pe.setIndex(QStringLiteral("PELIST"));
    // Yesterday's key, as in periodEndings(): a period that ends today is not yet full. Both
    // places must use the same rule, or the windows would open on another week than the demo data
    // is made for.
    const QString before = keyOf(rt::ui::today().addDays(-1));
    // Looks for the latest period whose key is not after yesterday's.
    pe.seek(QStringLiteral("<="), {Value(before)});
    // Without a matching period there is nothing to open on, so the user database gets no choices.
    // This happens for a job site that was left empty, whose period list has no rows.
    if (pe.noMatch()) return;
    const std::int16_t last = qvNullCheck(pe[QStringLiteral("PETAG")]).toInteger();
    const QDate end = qvDateFromText(qvNullCheck(pe[QStringLiteral("FEDATE")]).toString());
    Database user = ws.openDatabase(QDir(f.user).filePath(QStringLiteral("CVLUSER.mdb")));
    // The last full week is the first, last and current period, with BDATE its Sunday, EDATE its
    // Saturday and TDATE the Friday between them. The job numbers are padded to 8 as in the job
    // list. The repair order codes are those of the shop, and the work order codes must stay equal
    // to kWorkOrderCodes, 900, 90 and 1600.
    seedEmpty(user, "RGTSETTINGS",
              {{{"DBTAG", Value::longValue(1)},
                {"CONO", Value::integer(1)},
                {"CONOPAIR", Value::integer(1)},
                {"JOBNOPAIR", column(QStringLiteral("2401"), 8)},
                {"FPETAG", Value::integer(last)},
                {"LPETAG", Value::integer(last)},
                {"PETAG", Value::integer(last)},
                {"BDATE", Value(DateTime::fromDate(end.addDays(-6)))},
                {"EDATE", Value(DateTime::fromDate(end))},
                {"TDATE", mdy(end.addDays(-1))},
                {"RGTIJC1OPT1", "A"},
                {"RGTIJC1OPT2", "B"},
                {"RGTIJC1OPT3", "C"},
                {"EUSSOPTION", Value::integer(5)},
                {"MPSSOPTION", Value::integer(5)},
                {"RGTDEUOPT", Value::integer(6)},
                {"RGTDDROPT", Value::integer(6)},
                {"ILCTAG", Value::longValue(1)},
                {"ROCONO", Value::integer(1)},
                {"ROJOBNO", column(QStringLiteral("2403"), 8)},
                {"ROCOSTCODEA", column(10, 4)},
                {"ROCOSTCODEB", column(10, 3)},
                {"ROCOSTCODEC", column(1000, 4)},
                {"WOCOSTCODEA", column(900, 4)},
                {"WOCOSTCODEB", column(90, 3)},
                {"WOCOSTCODEC", column(1600, 4)},
                {"EQUIPMENTYARD", "Main Yard, Millbrook"}}});
    // The code tables and filter windows open on the first job, the picker on its filter.
    seedEmpty(user, "CWLSETTINGS",
              {{{"DBTAG", Value::longValue(1)},
                {"CONO", Value::integer(1)},
                {"CONOPAIR", Value::integer(1)},
                {"JOBNOPAIR", column(QStringLiteral("2401"), 8)},
                {"UDSCODE", "RT9"}}});
    // New jobs start with the demo jobs' cost-code groups and switches.
    seedEmpty(user, "JOBDEFAULTS",
              {{{"CCNAMEA", "Phase"},
                {"CCNAMEB", "Area"},
                {"CCNAMEC", "Item"},
                {"CCTYPEA", "N"},
                {"CCTYPEB", "N"},
                {"CCTYPEC", "N"},
                {"CCSIZEA", Value::integer(4)},
                {"CCSIZEB", Value::integer(3)},
                {"CCSIZEC", Value::integer(4)},
                {"ENABLECW", true},
                {"ENABLEPC", true},
                {"ENABLETC", true},
                {"VERIFYCC", true},
                {"CHECKOTHRS", true}}});
    ws.close();
}

void seedEmptyTable(const QString& file, const QString& table, std::initializer_list<DemoRow> rows)
{
    Workspace ws = Workspace::create(QStringLiteral("wksDEMO"));
    // The Latin-1 text is a temporary that lives until this statement ends. That is long enough,
    // because seedEmpty() turns the name into a string of its own and keeps no pointer.
    seedEmpty(ws.openDatabase(file), table.toLatin1().constData(), rows);
    ws.close();
}

// Goes through the tables the catalog lists for each of the three databases and answers false at
// the first one with a row. The tables must exist already, so the site has to be created before it
// is asked about.
bool demoSiteIsEmpty(const QString& site)
{
    const auto& catalog = rt::schema::Catalog::builtin();
    for (const char* name : kSiteDatabases) {
        Workspace ws = Workspace::create(QStringLiteral("wksDEMO"));
        Database db = ws.openDatabase(QDir(site).filePath(latin(name) + QStringLiteral(".mdb")));
        for (const auto& table : catalog.tables(latin(name)))
            if (db.openRecordset(table.name).recordCount() != 0) return false;
        ws.close();
    }
    return true;
}

bool fillDemoSite(const DemoFolders& folders, const QString& userName)
{
    // Runs before the check below, so the access items reach the network and definitions databases
    // even when the site already has data. Tables that hold rows are skipped there as well.
    accessItems(QDir(folders.net).filePath(QStringLiteral("CVLNET.mdb")),
                QDir(folders.program).filePath(QStringLiteral("CVLDEF.mdb")));
    // False says that the site was left as it is, with neither demo rows nor remembered choices
    // written. A site that was filled in part also ends here.
    if (!demoSiteIsEmpty(folders.site)) return false;
    DemoSite(folders, userName).fill();
    // Has to follow fill(), as it looks up the last full period in the list written there.
    rememberedChoices(folders);
    return true;
}

}   // namespace rt::shell
