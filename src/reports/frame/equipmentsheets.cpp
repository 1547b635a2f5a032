/*
 * Prints the equipment usage, billing, job cost, activity and history sheets, and fills a workbook
 * beside some of them. Each report method calls Impl::prepare, which keeps the sources, the
 * selection and the title, and then runs one Impl routine. Most routines walk ETLIST by period
 * ending, copy the wanted lines into an emptied work table, open that table again and print it in
 * the order of an index; the internal and net usage forms print straight from ETLIST. The page
 * position, the pending-heading flag and the column list are shared by the routines. run.go is the
 * common stop flag, which the loops test and the report methods return.
 */
#include "reports/frame/equipmentsheets.h"

#include "core/arith.h"
#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "core/sharedtext.h"
#include "equipment/codelookups.h"
#include "equipment/raterlookup.h"
#include "platform/report/reportcontrol.h"
#include "print/qvprint.h"
#include "reports/frame/billingsummary.h"
#include "reports/frame/summaryrun.h"
#include "search/finders.h"
#include "platform/db/characters.h"

#include <QHash>
#include <QPair>

#include <initializer_list>
#include <vector>

using rt::db::Field;
using rt::db::Recordset;
using rt::db::Value;
using rt::report::ReportControl;

namespace rt::reports {

namespace {

// Narrows to single precision, about seven significant digits, which suits hours and rates. Stored
// amounts are read as double where they are summed, and print09Section reads EQRATE as a double
// too.
float sng(const Field& f) { return float(qvNullCheck(f).toDouble()); }
// The texts of a totals row: blanks, and the label in the third column.
QStringList labelled(int count, const QString& label)
{
    // count has to be at least 3, because the label is assigned by index. Callers pass 10 for rows
    // that go on to rate code, rate type and shift code, and 7 for rows that end with the
    // subcategory name; the numbers are appended afterwards.
    QStringList t(count, QStringLiteral(" "));
    t[2] = label;
    return t;
}

// How the sheets by equipment number and by code group print a line's rate, hours and amount.
constexpr const char* kSheetRatePattern = "###,###.00";
// One decimal on the sheet by equipment number, two on the sheet by code group: 12.37 hours print
// as 12.4 on the first and as 12.37 on the second. The workbook is given the same pattern as its
// page.
constexpr const char* kSheetHoursPattern = "###,###.0";
constexpr const char* kSheetGroupHoursPattern = "##,###,###.00";
constexpr const char* kSheetAmountPattern = "##,###,###.00";
// Totals and spacer rows lean on the blank for zero: a totals row passes a rate of 0 to leave the
// rate cell empty, and a spacer row passes three zeros to print nothing at all.
QString nonZero(double value, const char* pattern)
{
    return qvFormatNonZero(Value(value), QString::fromLatin1(pattern), false);
}

// A column of a sheet: width, heading, alignment ('C' centred, 'L' from the left, 'R' ending at
// 95 % of the cell) and whether totals lines print it bold.
struct Column {
    int width;
    QString head;
    char align;
    // Read by cells() only. rateCells() prints its totals bold from the fourth column on, whatever
    // this says.
    bool boldOnTotals = false;
};

}   // namespace

// The limits belong to the lower tier: 5 days are Daily, 6 Weekly, 25 still Weekly and 26 Monthly.
// SB is Standby at any count, and a code other than these three gives a blank. price() takes the
// amount from PriceByDayTiers and the name from here, so both have to use the same limits for the
// name to fit the amount.
QString dayTierName(const QString& shiftCode, int dayCount)
{
    if (shiftCode == QLatin1String("SS") || shiftCode == QLatin1String("DS")) {
        if (dayCount <= 5) return QStringLiteral("Daily");
        if (dayCount <= 25) return QStringLiteral("Weekly");
        return QStringLiteral("Monthly");
    }
    if (shiftCode == QLatin1String("SB")) return QStringLiteral("Standby");
    return kBlank;
}

// Keeps src and sel as plain pointers to the caller's objects, so they hold good only while a
// report method runs. The title and the workbook stay on after it, for sheetTitle(),
// finishWorkbook() and savedWorkbook().
struct EquipmentSheets::Impl {
    ReportControl& v;
    std::function<void()> step;
    // Carries the stop flag run.go. A work table that cannot be emptied clears it, and pricing may
    // clear it too, which is why the flag is tested after each rate lookup. Declared before the
    // pricers, which are built with it, so that it is destroyed after them.
    RunBatches run;
    std::unique_ptr<RatePricer> pricer;
    SummaryWorkbook book;
    EquipmentSources* src = nullptr;
    const EquipmentSelection* sel = nullptr;
    QString title;
    int g = 0;   // the selection's group

    Impl(ReportControl& vsp, std::function<void()> s, std::function<bool()> y)
        : v(vsp), step(std::move(s)), run(std::move(y))
    {
    }

    // Must run before any report routine, since they use src, sel and pricer without testing them.
    // It sets run.go again, which a stopped run leaves false, and makes the first heading print on
    // the page already open instead of asking for a new one.
    void prepare(EquipmentSources& s, const EquipmentSelection& selection, const QString& sheetTitle)
    {
        src = &s;
        sel = &selection;
        title = sheetTitle;
        // A negative result of groupIndex becomes group 0, since g is used directly as an index
        // into a line's codes and into kCodeFields, kLists and kDescs.
        g = qMax(0, groupIndex(selection.group));
        run.go = true;
        run.setWorkspaces({s.userWorkspace, s.rgtWorkspace, s.mainWorkspace});
        pricer = std::make_unique<RatePricer>(s.SUBCATS, s.SCRATES, s.SCRDETAIL, run, selection.inHouse);
        pageStarted = false;
        headingDue = true;
    }

    // ---- the usage lines ----------------------------------------------------------------------------

    using Line = UsageLine;
    UsageFields et;
    // Has to come before walkPeriods, readLine, dayCount and equipmentLines: all of them read, or
    // build their seek keys from, the fields bound here.
    void bindUsage() { et.bind(src->ETLIST); }
    Line readLine() const { return et.read(); }

    // The keys are compared as text, both ends included. An empty begin key switches the test off,
    // so every line passes and the end key is not looked at.
    bool inDates(const QString& ldate) const
    {
        return sel->beginKey.isEmpty() || (ldate >= sel->beginKey && ldate <= sel->endKey);
    }
    // A text comparison, character by character, with both ends included. Between "0100" and
    // "0200" the code "01500" is in range as well, because its second character already sorts it
    // below "0200".
    bool inCodes(const QString& code) const { return code >= sel->beginCode && code <= sel->endCode; }

    // Every usage line of the company and job in the period endings of the selection, in index
    // order; `take` sees each (the current ETLIST row) and may stop the run.
    void walkPeriods(const std::function<void()>& take)
    {
        Recordset& e = src->ETLIST;
        e.setIndex(QStringLiteral("ETLIST"));
        // Tag order for the two name tables, which category() and subcategory() seek by tag for
        // the lines of this walk.
        src->SUBCATS.setIndex(QStringLiteral("SCTAG"));
        src->CATCODES.setIndex(QStringLiteral("CATTAG"));
        // Both ends count: tags 12 to 14 make three seeks. A first tag above the last one walks
        // nothing, which is not a stop: run.go stays true and the report goes on to print its
        // empty sheet.
        for (int tag = sel->firstPETag; tag <= sel->lastPETag && run.go; ++tag) {
            const KeyList keys{
                {Value::integer(tag), et.PETAG}, {Value::integer(sel->cono), et.CONO}, {Value(sel->jobNo), et.JOBNO}};
            if (qvIsNotBlank(qvSeek(e, QStringLiteral("ETLIST"), keys))) {
                while (qvInbounds(e, keys)) {
                    // take has to leave ETLIST on the row it was given, because the moveNext below
                    // goes on from wherever the recordset stands. run.go is tested before that
                    // move, so a stop raised inside take ends the walk on its own line.
                    take();
                    step();
                    if (!run.go) break;
                    e.moveNext();
                    if (!run.keepGoing()) break;
                }
            }
            // Also reached for a period ending that has no lines, where the inner loop never runs
            // and would give no chance to stop.
            if (run.go) run.yieldNow();
        }
    }

    // The names of a line: equipment, category and subcategory, with their placeholders.
    struct Names {
        QString eqNo, rName, catCode, catName, subCat, scName;
        // False makes addEbsRow and add09Row skip the rate lookup. The line is still written, with
        // a rate of 0, so its hours stay in the totals.
        bool subcatFound = false;
    };
    // The names met in this run, by tag: each equipment, category and subcategory is looked up
    // once.
    QHash<std::int32_t, QPair<QString, QString>> eqNames;
    QHash<std::int16_t, Names> catNames, subNames;
    QHash<QString, bool> nonReimbursable;

    // Joins three lookups into one record: category() fills only the category half of a Names and
    // subcategory() only the other half. The values are copied out of each hash entry straight
    // away, so a later insert that moves the entries does no harm.
    Names names(const Line& l)
    {
        Names n;
        auto eq = eqNames.constFind(l.eqTag);
        if (eq == eqNames.constEnd())
            eq = eqNames.insert(l.eqTag, {cvlFindEQNO(src->EQUIPMENT, l.eqTag), cvlFindEQRNAME(src->EQUIPMENT, l.eqTag)});
        n.eqNo = eq->first;
        n.rName = eq->second;
        auto cat = catNames.constFind(l.catTag);
        if (cat == catNames.constEnd()) cat = catNames.insert(l.catTag, category(l.catTag));
        n.catCode = cat->catCode;
        n.catName = cat->catName;
        auto sub = subNames.constFind(l.scTag);
        if (sub == subNames.constEnd()) sub = subNames.insert(l.scTag, subcategory(l.scTag));
        n.subCat = sub->subCat;
        n.scName = sub->scName;
        n.subcatFound = sub->subcatFound;
        return n;
    }
    Names category(std::int16_t catTag)
    {
        Names n;
        Recordset& cat = src->CATCODES;
        if (qvIsNotBlank(
                qvSeek(cat, QStringLiteral("CATTAG"), {{Value::integer(catTag), cat[QStringLiteral("CATTAG")]}}))) {
            n.catCode = str(cat[QStringLiteral("CATCODE")]);
            n.catName = str(cat[QStringLiteral("CATNAME")]);
        } else {
            // The placeholders keep a line on the sheet when its tag has no row. They are stored
            // and compared like real codes, so lines with unknown categories that follow each
            // other also show the question marks only once.
            n.catCode = QStringLiteral("??????");
            n.catName = qvRepeatStr(QStringLiteral("?"), 30);
        }
        return n;
    }
    Names subcategory(std::int16_t scTag)
    {
        Names n;
        Recordset& sub = src->SUBCATS;
        // Unlike category(), this also records whether the row was found, because the pricing of a
        // line depends on it.
        n.subcatFound = qvIsNotBlank(
            qvSeek(sub, QStringLiteral("SCTAG"), {{Value::integer(scTag), sub[QStringLiteral("SCTAG")]}}));
        if (n.subcatFound) {
            n.subCat = str(sub[QStringLiteral("SUBCAT")]);
            n.scName = str(sub[QStringLiteral("SCNAME")]);
        } else {
            n.subCat = QStringLiteral("??????");
            n.scName = qvRepeatStr(QStringLiteral("?"), 30);
        }
        return n;
    }

    // The equipment's day count on the job: its usage lines of any date (only those whose code of
    // group `group` is `code` when a group is given), until the count passes 30.
    int dayCount(std::int32_t eqTag, int group = -1, const QString& code = QString())
    {
        // This moves ETLIST, the recordset that walkPeriods steps through. It is therefore called
        // only while the work table is being printed, when no walk is under way.
        Recordset& e = src->ETLIST;
        const KeyList keys{
            {Value::longValue(eqTag), et.EQTAG}, {Value::integer(sel->cono), et.CONO}, {Value(sel->jobNo), et.JOBNO}};
        int count = 0;
        // Without a usage line the count is 0, which dayTierName calls Daily for the SS and DS
        // shifts.
        if (qvIsBlank(qvSeek(e, QStringLiteral("ETEQTAG"), keys))) return 0;
        // Counting further could not change the tier name, since everything from 26 days up is
        // Monthly. The limit spares reading the whole history of an equipment that stayed long on
        // the job.
        while (count <= 30 && run.go && qvInbounds(e, keys)) {
            if (group < 0 || str(et.CODE[group]) == code) count = addToDayCount(count, sng(et.ET));
            e.moveNext();
            run.keepGoing();
        }
        return count;
    }

    // ---- the work table -------------------------------------------------------------------------------

    Recordset buf;
    // Empties the work table and opens it again; false (and the run stopped) when it cannot be
    // emptied (qvZap has told why).
    bool emptyBuffer(const QString& table)
    {
        // Opened first because qvZap takes the recordset, and opened again after it, so that the
        // rows are written through a recordset opened on the emptied table.
        openBuffer(table);
        // An assignment, not a comparison: it clears run.go and returns false in one step. Loops
        // around the caller end through the flag, as walkTargetList does after a section that
        // returned early.
        if (!qvZap(src->userFolder, kUserDb, buf)) return run.go = false;
        openBuffer(table);
        return true;
    }
    // The work table opened afresh, its fields found by name once.
    QHash<const char*, Field> bufFields;
    // The cached fields are dropped first because they belong to the recordset being replaced;
    // field() then finds them again on the new one.
    void openBuffer(const QString& table)
    {
        bufFields.clear();
        buf = src->user.openRecordset(table);
    }
    // The cache is keyed by the address of the name, not by its text, so the name has to be a
    // string literal or something else that lives as long as the entry. A buffer reused for
    // another name would find the wrong field. The same name at two addresses only makes two
    // entries for one column.
    Field& field(const char* name)
    {
        auto f = bufFields.find(name);
        if (f == bufFields.end()) f = bufFields.insert(name, buf[QString::fromLatin1(name)]);
        return *f;
    }
    void set(const char* name, const Value& value) { field(name).setValue(value); }
    QString text(const char* name) { return str(field(name)); }
    float single(const char* name) { return sng(field(name)); }

    // The fields of a work-table row that both work tables hold: the line's date, equipment,
    // category and subcategory with their names.
    void setNames(const Line& l, const Names& n, const QString& rName)
    {
        set("LDATE", l.ldate);
        set("FDATE", l.fdate);
        set("EQNO", n.eqNo);
        set("RNAME", rName);
        set("EQTAG", Value::longValue(l.eqTag));
        set("CATTAG", Value::integer(l.catTag));
        set("CATCODE", n.catCode);
        set("CATNAME", n.catName);
        set("SCTAG", Value::integer(l.scTag));
        set("SUBCAT", n.subCat);
        set("SCNAME", n.scName);
    }

    // An EBSBUFFER row of a line: names, hourly rate and, for a day-tier job with `tiers`, the
    // tier rates of its shift.
    void addEbsRow(const Line& l, bool tiers, bool codeGroup)
    {
        const Names n = names(l);
        float rate = 0;
        TierRates t;
        if (n.subcatFound) {
            rate = float(pricer->hourly(l.scTag, l.rateCode, l.ldate));
            // Pricing can stop the run. Leaving here, before addNew, means that no half-filled row
            // is left open in the work table; the same test follows the tier rates below.
            if (!run.go) return;
            if (tiers && sel->dayTiers) {
                // In house there are no separate period rates, so the hourly rate stands in for
                // each of them: at 45 an hour an SS line stores 45 as its 12D, 12W and 12M rates.
                auto period = [&](const char* code) {
                    return sel->inHouse ? rate : pricer->period(l.scTag, l.rateCode, l.ldate, code);
                };
                // Only the rates of the line's own shift are looked up, which also keeps the
                // pricer from asking about rates the line does not use. The others keep the
                // defaults of TierRates.
                if (l.shiftCode == QLatin1String("SS")) {
                    t.rate12D = period("12D");
                    t.rate12W = period("12W");
                    t.rate12M = period("12M");
                } else if (l.shiftCode == QLatin1String("DS")) {
                    t.rate24D = period("24D");
                    t.rate24W = period("24W");
                    t.rate24M = period("24M");
                } else if (l.shiftCode == QLatin1String("SB")) {
                    t.standby = period("SBY");
                }
                if (!run.go) return;
            }
        }
        buf.addNew();
        // The sheet by cost-code group shows the description in a column of 35 characters.
        setNames(l, n, codeGroup ? n.rName.leftJustified(35, QLatin1Char(' '), true) : n.rName);
        set("RATECODE", l.rateCode);
        set("EQRATE", Value(rate));
        set("ET", Value(l.et));
        if (tiers) {
            set("SHIFTCODE", l.shiftCode);
            set("RATE12D", Value(t.rate12D));
            set("RATE12W", Value(t.rate12W));
            set("RATE12M", Value(t.rate12M));
            set("RATE24D", Value(t.rate24D));
            set("RATE24W", Value(t.rate24W));
            set("RATE24M", Value(t.rate24M));
            set("STANDBY", Value(t.standby));
        }
        // COSTCODEA takes the code of the selected group, whichever that is: with group B chosen
        // it holds the line's B code. printByCodeGroup reads its groups from this field.
        if (codeGroup) {
            set("st", Value(l.st));
            set("COSTCODEA", l.codes[g]);
        }
        buf.update();
    }

    // Reads back the rates that addEbsRow stored with its tiers argument set, so that a row can be
    // priced during printing, once the equipment's day count is known.
    TierRates tierRates()
    {
        TierRates t;
        t.rate12D = single("RATE12D");
        t.rate12W = single("RATE12W");
        t.rate12M = single("RATE12M");
        t.rate24D = single("RATE24D");
        t.rate24W = single("RATE24W");
        t.rate24M = single("RATE24M");
        t.standby = single("STANDBY");
        return t;
    }

    // The price of a buffer row of `quantity`: rate type, shown rate and amount.
    struct Priced {
        QString type;
        float rate = 0;
        double amount = 0;
    };
    // Without day tiers the amount is the quantity at the row's hourly rate, and days is ignored.
    // With them PriceByDayTiers works out the amount from the shift, the day count and the stored
    // rates, and is handed p.rate for the rate the sheet shows.
    Priced price(float quantity, int days)
    {
        Priced p;
        if (!sel->dayTiers) {
            p.type = QStringLiteral("1 to 1");
            p.rate = single("EQRATE");
            p.amount = priceByHours(quantity, p.rate);
            return p;
        }
        const QString shift = text("SHIFTCODE");
        p.amount = PriceByDayTiers(shift, days, quantity, tierRates(), p.rate);
        p.type = dayTierName(shift, days);
        return p;
    }

    // The description of a code of the selection's group, or fifteen "?".
    QString codeDescription(const QString& code)
    {
        // The list, its index, its code field and its description field are all chosen by g, so
        // the order A, B, C here has to agree with the order of kLists, kCodeFields and kDescs.
        Recordset& list = g == 0 ? src->CCALIST : g == 1 ? src->CCBLIST
                                                         : src->CCCLIST;
        const KeyList keys{{Value::integer(sel->cono), list[QStringLiteral("CONO")]},
                           {Value(sel->jobNo), list[QStringLiteral("JOBNO")]},
                           {Value(code), list[QString::fromLatin1(kCodeFields[g])]}};
        if (qvIsBlank(qvSeek(list, QString::fromLatin1(kLists[g]), keys))) return qvRepeatStr(QStringLiteral("?"), 15);
        return str(list[QString::fromLatin1(kDescs[g])]);
    }

    // ---- the page -------------------------------------------------------------------------------------

    std::vector<Column> cols;
    int tableLeft = 0;   // offset of the table from the left margin
    // Top of the next row. A heading sets it, and each row printed moves it down by 250.
    int y = 0;
    // A row that brings y to this value or beyond marks the page as full. Routines with another
    // page shape set their own limit before printing; the value here serves those that set none.
    int pageLimit = 10600;
    bool pageStarted = false;
    // A full page only raises this flag, and the code that prints the next row starts the new
    // page. A page break therefore comes only when there is something to put under the heading.
    bool headingDue = true;
    bool firstOfEquipment = true;
    QString prevCat = kBlank, prevSub = kBlank;

    // Footer and the four title lines in one shared alignment, then Arial 8 from the left.
    void titles(const QString& jobLine, const QString& periodLine, int companyTop = 500)
    {
        // The first heading goes on the page that the document already stands on; only later
        // headings ask for a new one.
        if (pageStarted) v.NewPage();
        pageStarted = true;
        qvPrintFooter(v, QStringLiteral("Rigtally"), title, true, true, true, 0);
        titleLine(companyTop, 18, true, sel->coName);
        titleLine(1000, 14, true, title);
        titleLine(1450, 12, false, jobLine);
        titleLine(1850, 12, false, periodLine);
        // titleLine leaves its own font, size and alignment set on the control, so the plain text
        // has to be restored before the column heads and rows follow.
        plainText();
    }
    // A title line in the title alignment, Times New Roman. A line the layout puts above the top
    // margin (the company at the paper's edge) goes in at the margin, where a printer still prints.
    void titleLine(int top, int size, bool bold, const QString& text)
    {
        v.setTextAlign(rt::report::taCenterTop);
        v.setFontName(QStringLiteral("Times New Roman"));
        v.setFontSize(size);
        v.setFontBold(bold);
        v.setCurrentX(v.MarginLeft());
        v.setCurrentY(qMax(top, v.MarginTop()));
        v.Text(rt::report::oneLine(text));
    }
    // Back to Arial 8 from the left.
    void plainText()
    {
        v.setTextAlign(rt::report::taLeftTop);
        v.setFontName(QStringLiteral("Arial"));
        v.setFontSize(8);
        v.setFontBold(false);
    }
    QString jobLine() const
    {
        return QStringLiteral("Job Number: ") + sel->jobNo.trimmed() + QStringLiteral("  ") + sel->jobName.trimmed();
    }
    QString fromLine() const
    {
        return QStringLiteral("From ") + sel->beginDate + QStringLiteral(" thru  ") + sel->endDate;
    }

    // Closes a heading: with top at 2600 the first row stands at 2850. It clears headingDue, and
    // it forgets the last equipment, category and subcategory, so the first row on the new page
    // shows its descriptions in full even when they repeat those of the page before.
    void columnHeads(int top)
    {
        int x = v.MarginLeft() + tableLeft;
        for (const Column& c : cols) x = qvPrintSmallColHeader(v, x, top, 250, c.width, c.head);
        y = top + 250;
        step();
        headingDue = false;
        firstOfEquipment = true;
        prevCat = prevSub = kBlank;
    }

    // Cells missing at the end of texts are printed blank, so a short row still draws the whole
    // table width. A full page is only marked here, because the choice of heading belongs to the
    // caller.
    void cells(const QStringList& texts, bool totals)
    {
        int x = v.MarginLeft() + tableLeft;
        for (size_t i = 0; i < cols.size(); ++i) {
            const Column& c = cols[i];
            x = qvPrintSmallCell(v, x, y, 250, c.width, texts.value(int(i), kBlank), c.align == 'C',
                                 totals && c.boldOnTotals, c.align == 'R');
        }
        y += 250;
        if (y >= pageLimit) headingDue = true;
        step();
    }

    // The category and subcategory cells of a row: shown when they change, and on the first row
    // under a heading.
    void categoryCells(QStringList& row, QString catCode, QString catName, QString subCat, QString scName)
    {
        // A new category shows its subcategory too, even when that code equals the one above. Rows
        // A/1, A/1, A/2, B/2 therefore print as A 1, then two blanks, then blank and 2, then B 2.
        if (catCode != prevCat) {
            prevCat = catCode;
            prevSub = subCat;
        } else {
            catCode = catName = kBlank;
            if (subCat != prevSub) prevSub = subCat;
            else subCat = scName = kBlank;
        }
        row << catCode << catName << subCat << scName;
    }
    void categoryCells(QStringList& row, int nameLength = -1)
    {
        categoryCells(row, text("CATCODE"), rt::db::leftCharacters(text("CATNAME"), nameLength), text("SUBCAT"),
                      rt::db::leftCharacters(text("SCNAME"), nameLength));
    }

    // The next workbook row. It runs on by itself, untouched by the page breaks that put y back to
    // the top.
    int xlRow = 5;
    // Texts from column `firstCol`; those at the places `shown` (dates, amounts as printed) typed
    // as the spreadsheet types them, the others (codes, descriptions) text as they are.
    void xlRowOf(const QStringList& texts, int firstCol = 1, std::initializer_list<int> shown = {})
    {
        // Leaves xlRow where it is, so that xlNumbers can complete the same row and then move on.
        // A caller that writes texts alone has to move xlRow itself.
        book.setRow(xlRow, firstCol, texts, shown);
    }
    // Rate, quantity and amount as numbers from column `col`, as the sheet prints them (the rate
    // kSheetRatePattern, the quantity `quantityPattern`, the amount kSheetAmountPattern); a zero, which the
    // sheet prints blank, is an empty cell. The row is then complete.
    void xlNumbers(int col, float rate, float quantity, double amount, const char* quantityPattern)
    {
        book.setNonZero(xlRow, col, Value(rate), QString::fromLatin1(kSheetRatePattern));
        book.setNonZero(xlRow, col + 1, Value(quantity), QString::fromLatin1(quantityPattern));
        book.setNonZero(xlRow, col + 2, Value(amount), QString::fromLatin1(kSheetAmountPattern));
        ++xlRow;
    }

    // ---- by equipment number ----------------------------------------------------------------------------

    void equipmentColumns(int rateCodeWidth, int rateTypeWidth, const QString& qtyHead)
    {
        cols = {{800, QStringLiteral("Date"), 'C'},
                {1000, QStringLiteral("Equip. #"), 'C'},
                {2400, QStringLiteral("Description"), 'L', true},
                {800, QStringLiteral("Category"), 'C'},
                {2000, QStringLiteral("Description"), 'L'},
                {800, QStringLiteral("Subcategory"), 'C'},
                {2400, QStringLiteral("Description"), 'L'}};
        if (!sel->dayTiers) cols.push_back({rateCodeWidth, QStringLiteral("Rate Code"), 'C'});
        // With day tiers the rate code column is left out and its width goes to the rate type: 400
        // and 800 make one column of 1200, so the table stays equally wide.
        cols.push_back({sel->dayTiers ? rateCodeWidth + rateTypeWidth : rateTypeWidth, QStringLiteral("Rate Type"), 'C'});
        cols.push_back({800, QStringLiteral("Shift Code"), 'C'});
        cols.push_back({800, QStringLiteral("Rate"), 'R'});
        cols.push_back({700, qtyHead, 'R', true});
        cols.push_back({1000, QStringLiteral("Amount"), 'R', true});
    }

    void equipmentHeading()
    {
        titles(jobLine(), fromLine());
        columnHeads(v.CurrentY() + 600);
    }

    // One row of the sheet by equipment number, and its workbook row.
    void equipmentLine(const QStringList& texts10, float rate, float quantity, double amount, bool totals)
    {
        // texts10 holds the seven name columns, then rate code, rate type and shift code. For day
        // tiers the page drops the rate code, matching equipmentColumns, while the workbook keeps
        // its thirteen columns and gets a blank in column 8; that is why the numbers begin in
        // column 11 in both cases.
        QStringList row = texts10.mid(0, 7);
        if (!sel->dayTiers) row << texts10.value(7);
        row << texts10.value(8) << texts10.value(9) << nonZero(rate, kSheetRatePattern)
            << nonZero(quantity, kSheetHoursPattern) << nonZero(amount, kSheetAmountPattern);
        cells(row, totals);
        if (!book.isOpen()) return;
        QStringList xl = texts10;
        if (sel->dayTiers) xl[7] = kBlank;
        xlRowOf(xl, 1, {0});
        xlNumbers(11, rate, quantity, amount, kSheetHoursPattern);
    }

    bool byEquipment()
    {
        // Done before the workbook is opened, so a work table that cannot be emptied ends the
        // report with no workbook started.
        if (!emptyBuffer(QStringLiteral("EBSBUFFER"))) return false;
        if (sel->workbook) {
            book.open(sel->workbookPath, v);
            book.setHeadingRows(4, 4);
            book.setText(1, 1, title);
            book.setText(
                2, 1, QStringLiteral("Date Range: From ") + sel->beginDate + QStringLiteral(" thru  ") + sel->endDate);
            // Row 4 takes the column heads, the row named to setHeadingRows above, and the lines
            // begin in row 5.
            xlRow = 4;
            xlRowOf({QStringLiteral("Date"), QStringLiteral("Equip. #"), QStringLiteral("Description"),
                     QStringLiteral("Category"), QStringLiteral("Description"), QStringLiteral("Subcategory"),
                     QStringLiteral("Description"), QStringLiteral("Rate Code"), QStringLiteral("Rate Type"),
                     QStringLiteral("Shift Code"), QStringLiteral("Rate"), sel->uom, QStringLiteral("Amount")});
            xlRow = 5;
        }
        bindUsage();
        run.batched([&] {
            walkPeriods([&] {
                const Line l = readLine();
                if (!inDates(l.ldate)) return;
                // Only the group-A code counts here. byTargetList is stricter and leaves a line
                // out when any of its three codes is flagged.
                if (isNonReimbursable(0, l.codes[0])) return;
                addEbsRow(l, true, false);
            });
        });
        if (!run.go) return false;
        openBuffer(QStringLiteral("EBSBUFFER"));
        equipmentColumns(400, 800, sel->uom);
        equipmentForm = true;
        run.batched([&] { printEquipmentSheet(); });
        // Lets go of the work table once the sheet is printed. The cached fields have to go with
        // it, since they belong to the recordset released here.
        buf = Recordset();
        bufFields.clear();
        return run.go;
    }

    // The sheet of the work table by equipment number (by equipment, and each section of the
    // target list): each equipment's lines with its totals and a blank row after them (or a new
    // page), then the report's totals.
    bool equipmentForm = true;   // the sheet by equipment number; else a target-list section
    // equipmentForm chooses the heading and the row layout together, so that one printing loop
    // serves both the ten-text rows and the seven-text rows.
    void sheetHeading() { equipmentForm ? equipmentHeading() : targetHeading(); }
    void sheetLine(const QStringList& texts, float rate, float quantity, double amount, bool totals)
    {
        if (equipmentForm) equipmentLine(texts, rate, quantity, amount, totals);
        else targetLine(texts, rate, quantity, amount, totals);
    }
    void sheetTotals(const QString& label, float quantity, double amount)
    {
        sheetLine(labelled(equipmentForm ? 10 : 7, label), 0, quantity, amount, true);
    }

    void printEquipmentSheet()
    {
        // The loop below needs the rows of one equipment side by side: it closes a group as soon
        // as the number or the tag changes, so scattered rows would get several totals.
        buf.setIndex(QStringLiteral("EBSBUFEQNO"));
        if (!buf.eof()) buf.moveFirst();
        float reportQty = 0;
        double reportAmount = 0;
        headingDue = true;
        while (!buf.eof() && run.go) {
            const QString eqNo = text("EQNO");
            const std::int32_t eqTag = qvNullCheck(field("EQTAG")).toLong();
            const QString rName = text("RNAME");
            float qty = 0;
            double amount = 0;
            firstOfEquipment = true;
            prevCat = prevSub = kBlank;
            // Counted once per equipment and from ETLIST, not from the work table. Days outside
            // the selected dates count too, and all rows of the equipment are priced with the same
            // day count.
            const int days = sel->dayTiers ? dayCount(eqTag) : 0;
            // Number and tag are both compared, so two pieces of equipment that carry the same
            // number do not run into one total.
            while (!buf.eof() && text("EQNO") == eqNo && qvNullCheck(field("EQTAG")).toLong() == eqTag) {
                const float et = single("ET");
                const Priced p = price(et, days);
                // The heading has to come before the row is put together: columnHeads resets
                // firstOfEquipment and the last category, and the texts of the row depend on both.
                if (headingDue) sheetHeading();
                QStringList row{text("FDATE"), equipmentForm ? eqNo.trimmed() : eqNo, firstOfEquipment ? rName : kBlank};
                firstOfEquipment = false;
                categoryCells(row, equipmentForm ? 25 : -1);
                if (equipmentForm) row << text("RATECODE") << p.type << text("SHIFTCODE");
                sheetLine(row, p.rate, et, p.amount, false);
                qty += et;
                amount += p.amount;
                buf.moveNext();
                // A stop leaves only this inner loop. The equipment's totals and the report totals
                // are still printed, for the rows summed so far.
                if (!run.keepGoing()) break;
            }
            sheetTotals(QStringLiteral("Equipment Totals:"), qty, amount);
            if (!buf.eof()) {
                // Between two pieces of equipment comes a blank row, or a new page when there is
                // no room: with the limit at 10600 the blank row is printed only while y is below
                // 10350. Nothing is added after the last one, so no page is begun for a separator
                // alone.
                if (y < pageLimit - 250) sheetLine(QStringList(equipmentForm ? 10 : 7, kBlank), 0, 0, 0, false);
                else sheetHeading();
            }
            // Also turns the page when the blank row has brought y into the last 200 units, so
            // that the next equipment does not begin at the very foot.
            headingDue = headingDue || y >= pageLimit - 200;
            reportQty += qty;
            reportAmount += amount;
        }
        y += 250;
        if (y >= pageLimit) headingDue = true;
        // Also prints the heading when the work table held no rows: the flag set at the start is
        // still up, so an empty report has its titles and a totals line.
        if (headingDue) sheetHeading();
        sheetTotals(QStringLiteral("Report Totals:"), reportQty, reportAmount);
    }

    // ---- by cost-code group -----------------------------------------------------------------------------

    bool codeHeadingDue = false, continued = false;
    QString openCode, openDesc;

    void groupHeading()
    {
        titles(jobLine(), fromLine());
        columnHeads(v.CurrentY() + 600);
        // Every new page owes the line that names the open code; the next detail row prints it
        // through codeHeading.
        codeHeadingDue = true;
    }

    // The bold line over a code's rows, as wide as the table but at least 14600. Printing it sets
    // continued, so that a second call for the same code, after a page break, adds "(Continued)";
    // printByCodeGroup clears the mark at each new code.
    void codeHeading()
    {
        const QString head = sel->groupName.trimmed() + QStringLiteral(": ") + openCode.trimmed() +
                             QStringLiteral(" - ") + openDesc.trimmed();
        int width = 0;
        for (const Column& c : cols) width += c.width;
        qvPrintSmallCell(v, v.MarginLeft(), y, 250, qMax(width, 14600),
                         head + (continued ? QStringLiteral(" (Continued)") : kBlank), false, true);
        y += 250;
        if (book.isOpen()) book.setText(xlRow++, 1, head);
        codeHeadingDue = false;
        continued = true;
    }

    // Unlike equipmentLine, the workbook follows the page here and has no rate code column for day
    // tiers, so the numbers begin in column 10 in that case and in column 11 otherwise. They are
    // added to a copy of row for the page, which leaves row with the texts alone for the workbook.
    void groupLine(const QStringList& texts10, float rate, float quantity, double amount, bool totals)
    {
        QStringList row = texts10.mid(0, 7);
        if (!sel->dayTiers) row << texts10.value(7);
        row << texts10.value(8) << texts10.value(9);
        cells(QStringList(row) << nonZero(rate, kSheetRatePattern) << nonZero(quantity, kSheetGroupHoursPattern)
                               << nonZero(amount, kSheetAmountPattern),
              totals);
        if (!book.isOpen()) return;
        xlRowOf(row, 1, {0});
        xlNumbers(int(row.size()) + 1, rate, quantity, amount, kSheetGroupHoursPattern);
    }
    void groupTotals(const QString& label, float quantity, double amount)
    {
        groupLine(labelled(10, label), 0, quantity, amount, true);
    }

    bool byCodeGroup()
    {
        if (sel->workbook) {
            book.open(sel->workbookPath, v);
            book.setHeadingRows(4, 4);
            book.setText(1, 1, title);
            book.setText(
                2, 1, QStringLiteral("Date Range: From ") + sel->beginDate + QStringLiteral(" thru  ") + sel->endDate);
            xlRow = 4;
            QStringList heads{QStringLiteral("Date"),        QStringLiteral("Equip. #"),
                              QStringLiteral("Description"), QStringLiteral("Category"),
                              QStringLiteral("Description"), QStringLiteral("Subcategory"),
                              QStringLiteral("Description")};
            if (!sel->dayTiers) heads << QStringLiteral("Rate Code");
            heads << QStringLiteral("Rate Type") << QStringLiteral("Shift Code") << QStringLiteral("Rate")
                  << QStringLiteral("Hours") << QStringLiteral("Amount");
            xlRowOf(heads);
            xlRow = 5;
        }
        if (!emptyBuffer(QStringLiteral("EBSBUFFER"))) return false;
        bindUsage();
        run.batched([&] {
            walkPeriods([&] {
                const Line l = readLine();
                // Lines with non-reimbursable codes are taken here, unlike on the sheets by
                // equipment number and by target list.
                if (inDates(l.ldate) && inCodes(l.codes[g])) addEbsRow(l, true, true);
            });
        });
        if (!run.go) return false;
        openBuffer(QStringLiteral("EBSBUFFER"));
        // printByCodeGroup closes a group at the first row that differs, so the chosen index has
        // to keep each code's rows together and, within them, each date or each equipment.
        buf.setIndex(sel->byDate ? QStringLiteral("EBSLDATE") : QStringLiteral("EBSEQNO"));
        if (!buf.eof()) buf.moveFirst();
        cols = {{800, QStringLiteral("Date"), 'C'},
                {800, QStringLiteral("Equip. #"), 'L'},
                {2400, QStringLiteral("Description"), 'L', true},
                {800, QStringLiteral("Category"), 'C'},
                {1800, QStringLiteral("Description"), 'L'},
                {800, QStringLiteral("Subcategory"), 'C'},
                {1800, QStringLiteral("Description"), 'L'}};
        if (!sel->dayTiers) cols.push_back({700, QStringLiteral("Rate Code"), 'C'});
        // Takes over the width of the rate code column that is left out: 700 and 700 make 1400.
        cols.push_back({sel->dayTiers ? 1400 : 700, QStringLiteral("Rate Type"), 'C'});
        cols.push_back({1000, QStringLiteral("Shift Code"), 'C'});
        cols.push_back({1000, QStringLiteral("Rate"), 'R'});
        cols.push_back({1000, QStringLiteral("Hours"), 'R', true});
        cols.push_back({1000, QStringLiteral("Amount"), 'R', true});
        pageLimit = 10700;
        run.batched([&] { printByCodeGroup(); });
        buf = Recordset();
        bufFields.clear();
        return run.go;
    }

    // Three nested levels: the code, then a date or an equipment, then the rows. Each level prints
    // its own totals and adds them to the level above, so the report total is built from the code
    // totals and not from a second reading.
    void printByCodeGroup()
    {
        float reportQty = 0;
        double reportAmount = 0;
        headingDue = true;
        while (!buf.eof()) {
            openCode = text("COSTCODEA");
            openDesc = codeDescription(openCode);
            codeHeadingDue = true;
            continued = false;
            float codeQty = 0;
            double codeAmount = 0;
            while (!buf.eof() && text("COSTCODEA") == openCode) {
                const QString date = text("LDATE");
                const QString eqNo = text("EQNO");
                const std::int32_t eqTag = qvNullCheck(field("EQTAG")).toLong();
                const QString rName = text("RNAME");
                firstOfEquipment = true;
                // Only the usage lines under the open code are counted, so in equipment order the
                // same machine can be Daily under a code with 4 days and Monthly under another
                // with 28.
                const int days = sel->dayTiers ? dayCount(eqTag, g, openCode) : 0;
                prevCat = prevSub = kBlank;
                float qty = 0;
                double amount = 0;
                // Tests for the end first, since after the last moveNext there is no row to read.
                // The row is compared with the values copied when the group was opened, not with
                // the row before it.
                auto same = [&] {
                    if (buf.eof() || text("COSTCODEA") != openCode) return false;
                    if (sel->byDate) return text("LDATE") == date;
                    return text("EQNO") == eqNo && qvNullCheck(field("EQTAG")).toLong() == eqTag;
                };
                while (same()) {
                    // The hours here are ET and st together; the sheet by equipment number prices
                    // ET alone.
                    const float quantity = single("ET") + single("st");
                    const Priced p = price(quantity, days);
                    if (headingDue) groupHeading();
                    // Tested after the page heading on purpose of order: groupHeading raises
                    // codeHeadingDue, so the code line follows on the same new page before the row
                    // is printed.
                    if (codeHeadingDue) codeHeading();
                    QString desc = text("RNAME");
                    // In date order neighbouring rows can be different machines, so each row shows
                    // its own description. In equipment order only the first row of the group, or
                    // the first under a heading, shows it.
                    if (!sel->byDate) {
                        desc = firstOfEquipment ? rName : kBlank;
                        firstOfEquipment = false;
                    }
                    QStringList row{text("FDATE"), text("EQNO"), desc};
                    categoryCells(row);
                    row << text("RATECODE") << p.type << text("SHIFTCODE");
                    groupLine(row, p.rate, quantity, p.amount, false);
                    qty += quantity;
                    amount += p.amount;
                    buf.moveNext();
                    if (!run.keepGoing()) break;
                }
                groupTotals(sel->byDate ? QStringLiteral("Daily Totals:") : QStringLiteral("Equipment Totals:"), qty,
                            amount);
                codeQty += qty;
                codeAmount += amount;
                // A stop leaves the loops step by step, each time after the totals of that level,
                // so a stopped sheet still closes with the sums of the rows it shows.
                if (!run.go) break;
            }
            // Keeps the code's totals off the last 300 units of the page: with the limit at 10700
            // they move to a new page once y has reached 10400.
            if (y >= pageLimit - 300) groupHeading();
            groupTotals(QStringLiteral("Costcode Totals:"), codeQty, codeAmount);
            reportQty += codeQty;
            reportAmount += codeAmount;
            if (run.go) run.keepGoing();
            if (!run.go) break;
            if (y >= pageLimit - 300) headingDue = true;
        }
        if (headingDue) groupHeading();
        groupTotals(QStringLiteral("Report Totals:"), reportQty, reportAmount);
    }

    // ---- target lists -----------------------------------------------------------------------------------

    QString targetCode, targetDesc;

    // Every row of the company's and job's target list marked to print and not archived, in index
    // order; `section` runs for each and may stop the run.
    void walkTargetList(const std::function<void()>& section)
    {
        Recordset list = src->main.openRecordset(QStringLiteral("CVLTLCC"));
        const KeyList keys{{Value::integer(sel->cono), list[QStringLiteral("CONO")]},
                           {Value(sel->jobNo), list[QStringLiteral("JOBNO")]}};
        // A job without a target list has no sections. run.go stays true, so the report counts as
        // completed although nothing was printed.
        if (qvIsBlank(qvSeek(list, QStringLiteral("CVLTLCC"), keys))) return;
        while (run.go && qvInbounds(list, keys)) {
            if (!qvNullCheck(list[QStringLiteral("ARCHIVED")]).toBool() &&
                qvNullCheck(list[QStringLiteral("PRINTME")]).toBool()) {
                // Kept in members because the line filters and the page headings of the section
                // read them; they hold until the next marked row of the list.
                targetCode = str(list[QStringLiteral("COSTCODE")]);
                targetDesc = str(list[QStringLiteral("Desc")]);
                section();
            }
            if (!run.go) break;
            list.moveNext();
            run.yieldNow();
        }
    }

    // A code's flag, looked up once per run.
    bool isNonReimbursable(int group, const QString& code)
    {
        // The group letter goes in front so that one code used in two groups has two entries: code
        // 100 is kept as A100 and as B100, each with its own flag.
        const QString key = QString(QLatin1Char('A' + group)) + code;
        auto kept = nonReimbursable.constFind(key);
        if (kept != nonReimbursable.constEnd()) return *kept;
        Recordset* lists[3] = {&src->CCALIST, &src->CCBLIST, &src->CCCLIST};
        const bool flagged = cvlIsItNonReimbursable(QString(QLatin1Char('A' + group)), *lists[group], sel->cono,
                                                    sel->jobNo, code);
        nonReimbursable.insert(key, flagged);
        return flagged;
    }

    bool anyNonReimbursable(const Line& l)
    {
        for (int i = 0; i < 3; ++i)
            if (isNonReimbursable(i, l.codes[i])) return true;
        return false;
    }

    bool byTargetList()
    {
        bindUsage();
        cols = {{800, QStringLiteral("Date"), 'C'},
                {1000, QStringLiteral("Equip. #"), 'C'},
                {2400, QStringLiteral("Description"), 'L', true},
                {800, QStringLiteral("Category"), 'C'},
                {2400, QStringLiteral("Description"), 'L'},
                {800, QStringLiteral("Subcategory"), 'C'},
                {2400, QStringLiteral("Description"), 'L'},
                {800, QStringLiteral("Rate"), 'R'},
                {700, sel->uom, 'R', true},
                {1000, QStringLiteral("Amount"), 'R', true}};
        tableLeft = 780;
        equipmentForm = false;
        walkTargetList([&] {
            if (!emptyBuffer(QStringLiteral("EBSBUFFER"))) return;
            run.batched([&] {
                walkPeriods([&] {
                    const Line l = readLine();
                    // The dates are not tested here: whole period endings count, and the heading
                    // shows the selection's period line instead of the from and thru dates.
                    if (l.codes[g] != targetCode || anyNonReimbursable(l)) return;
                    addEbsRow(l, false, false);
                });
            });
            openBuffer(QStringLiteral("EBSBUFFER"));
            // Each marked code gets its own page and its own report totals, even when none of its
            // lines was taken. byTargetAndGroup skips such an empty section instead.
            if (run.go) run.batched([&] { printEquipmentSheet(); });
            buf = Recordset();
            bufFields.clear();
        });
        return run.go;
    }

    // The job line of a target-list section: the group's name, the target code and its description.
    QString targetJobLine() const
    {
        return jobLine() + QStringLiteral("      ") + sel->groupName.trimmed() + QStringLiteral(": ") +
               targetCode.trimmed() + QStringLiteral(" - ") + targetDesc.trimmed();
    }
    void targetHeading()
    {
        titles(targetJobLine(), sel->periodLine);
        columnHeads(v.CurrentY() + 600);
    }

    void targetLine(QStringList texts7, float rate, float quantity, double amount, bool bold)
    {
        cells(texts7 << nonZero(rate, "###,###.00") << nonZero(quantity, "##,###,###.00")
                     << nonZero(amount, "##,###,###.00"),
              bold);
    }

    // ---- target list and cost-code group ----------------------------------------------------------------

    bool codeLineDue = false, codeLinePrinted = false, xlHeadingDue = true;
    QString groupCode, groupDesc;

    bool byTargetAndGroup()
    {
        if (sel->workbook) {
            book.open(sel->workbookPath, v);
            book.setHeadingRows(5, 5);
            xlRow = 1;
            // The sections of all target codes go into one continuous workbook list. heading09
            // writes the workbook heading only while this is set and then clears it, so later
            // pages and sections add rows alone.
            xlHeadingDue = true;
        }
        bindUsage();
        cols = {{800, QStringLiteral("Date"), 'C'},
                {1000, QStringLiteral("Equip. #"), 'L'},
                {2500, QStringLiteral("Description"), 'L'},
                {1000, QStringLiteral("Category"), 'L'},
                {2500, QStringLiteral("Category Description"), 'L'},
                {1000, QStringLiteral("Subcategory"), 'L'},
                {2500, QStringLiteral("Subcategory Description"), 'L'},
                {800, QStringLiteral("Billing Rate"), 'R', true},
                {600, sel->uom, 'R', true},
                {1200, QStringLiteral("Amount"), 'R', true}};
        walkTargetList([&] {
            if (!emptyBuffer(QStringLiteral("EBS09BUFFER"))) return;
            run.batched([&] {
                walkPeriods([&] {
                    const Line l = readLine();
                    // The target code is compared with the group-A code, whichever group is
                    // selected. The code of the selected group only limits the lines and divides
                    // the section.
                    if (l.codes[0] != targetCode || !inDates(l.ldate) || !inCodes(l.codes[g])) return;
                    add09Row(l);
                });
            });
            openBuffer(QStringLiteral("EBS09BUFFER"));
            if (!buf.eof() && run.go) {
                buf.setIndex(sel->byDate ? QStringLiteral("EBSO9LDATE") : QStringLiteral("EBS09EQNO"));
                buf.moveFirst();
                run.batched([&] { print09Section(); });
            }
            buf = Recordset();
            bufFields.clear();
        });
        return run.go;
    }

    void add09Row(const Line& l)
    {
        const Names n = names(l);
        double rate = 0;
        if (n.subcatFound) {
            // The rate is rounded to cents before it is stored, because print09Section multiplies
            // the stored rate: 12.346 becomes 12.35, and 10 hours give 123.50, which agrees with
            // the rate printed beside them.
            rate = qvRound(pricer->hourly(l.scTag, l.rateCode, l.ldate), 2);
            if (!run.go) return;
        }
        buf.addNew();
        set("COSTCODE", l.codes[g]);
        setNames(l, n, n.rName);
        set("EQRATE", Value(rate));
        set("ET", Value(l.et));
        buf.update();
    }

    void heading09()
    {
        titles(jobLine(), fromLine());
        v.setFontBold(true);
        v.setCurrentX(v.MarginLeft());
        v.setCurrentY(v.CurrentY() + 600);
        v.Text(rt::report::oneLine(sel->groupAName.trimmed() + QStringLiteral(": ") + targetCode.trimmed() +
                                   QStringLiteral(" - ") + targetDesc));
        v.setFontBold(false);
        columnHeads(v.CurrentY() + 200);
        if (xlHeadingDue && book.isOpen()) {
            book.setText(1, 1, title);
            book.setText(2, 1, jobLine());
            book.setText(3, 1, fromLine());
            xlRow = 5;
            xlRowOf({QStringLiteral("A Cost Code"), QStringLiteral("A CC Description"),
                     QStringLiteral("Target List Cost Code"), QStringLiteral("Target List CC Description"),
                     QStringLiteral("Date"), QStringLiteral("Equip. #"), QStringLiteral("Description"),
                     QStringLiteral("Category"), QStringLiteral("Category Description"), QStringLiteral("Subcategory"),
                     QStringLiteral("Subcategory Description"), QStringLiteral("Billing Rate"), sel->uom,
                     QStringLiteral("Amount")});
            xlRow = 6;
            xlHeadingDue = false;
        }
        // The new page has to name the group code again before its next row; codeLine09 adds
        // "(Continued)" when the line was already printed for this code.
        codeLineDue = true;
    }

    void codeLine09()
    {
        qvPrintSmallCell(v, v.MarginLeft(), y, 250, 13900,
                         sel->groupName.trimmed() + QStringLiteral(": ") + groupCode.trimmed() + QStringLiteral(" - ") +
                             groupDesc.trimmed() + (codeLinePrinted ? QStringLiteral(" (Continued)") : kBlank),
                         false, true);
        y += 250;
        codeLineDue = false;
        codeLinePrinted = true;
        // The workbook gets only an empty row here, since each of its detail rows carries the
        // target code and the group code in the first four columns.
        if (book.isOpen()) ++xlRow;
    }

    // A row of the page and of the workbook. Every printed row is written, whatever the code's
    // description holds.
    void row09(const QStringList& texts7, double rate, double quantity, double amount, bool bold)
    {
        const QStringList numbers{nonZero(rate, "###.00"), nonZero(quantity, "###.00"), nonZero(amount, "##,###,###.00")};
        cells(QStringList(texts7) << numbers, bold);
        if (!book.isOpen()) return;
        // Only detail rows have a date. Totals and spacer rows have a blank there and so leave the
        // four code columns empty.
        if (qvIsNotBlank(texts7.value(0))) xlRowOf({targetCode, targetDesc, groupCode, groupDesc});
        // The places count from 0 within this list, which begins in column 5: place 0 is the date
        // in column 5, and places 7, 8 and 9 are rate, quantity and amount in columns 12 to 14.
        xlRowOf(QStringList(texts7) << numbers, 5, {0, 7, 8, 9});
        ++xlRow;
    }
    void totals09(const QString& label, double quantity, double amount)
    {
        row09(labelled(7, label), 0, quantity, amount, true);
    }

    void print09Section()
    {
        double sectionQty = 0, sectionAmount = 0;
        // Starts each section on a page of its own, whatever room the section before has left.
        headingDue = true;
        groupCode.clear();
        while (!buf.eof()) {
            groupCode = text("COSTCODE");
            groupDesc = codeDescription(groupCode);
            double codeQty = 0, codeAmount = 0;
            codeLinePrinted = false;
            codeLineDue = true;
            while (!buf.eof() && text("COSTCODE") == groupCode && run.go) {
                const QString date = text("LDATE");
                const QString eqNo = text("EQNO");
                const std::int32_t eqTag = qvNullCheck(field("EQTAG")).toLong();
                auto same = [&] {
                    if (buf.eof() || text("COSTCODE") != groupCode) return false;
                    if (sel->byDate) return text("LDATE") == date;
                    return text("EQNO") == eqNo && qvNullCheck(field("EQTAG")).toLong() == eqTag;
                };
                double qty = 0, amount = 0;
                while (same()) {
                    const double et = double(single("ET"));
                    const double rate = qvNullCheck(field("EQRATE")).toDouble();
                    // Rounded per line and summed afterwards, so the totals agree with the amounts
                    // printed. Three lines of 0.33 hours at 12.35 are 4.08 each and total 12.24,
                    // while 0.99 hours priced once would give 12.23.
                    const double lineAmount = qvRound(et * rate, 2);
                    if (headingDue) heading09();
                    if (codeLineDue) codeLine09();
                    row09({text("FDATE"), text("EQNO"), text("RNAME"), text("CATCODE"), text("CATNAME"), text("SUBCAT"),
                           text("SCNAME")},
                          rate, et, lineAmount, false);
                    qty += et;
                    amount += lineAmount;
                    buf.moveNext();
                    if (!run.keepGoing()) break;
                }
                if (run.go) {
                    totals09(sel->byDate ? QStringLiteral("Daily Totals:") : QStringLiteral("Equipment Totals:"), qty,
                             amount);
                    if (!buf.eof()) {
                        if (y < pageLimit - 250) row09(QStringList(7, kBlank), 0, 0, 0, false);
                        else heading09();
                    }
                    if (y >= pageLimit) headingDue = true;
                    codeQty += qty;
                    codeAmount += amount;
                }
            }
            y += 250;
            if (y >= pageLimit - 300) heading09();
            totals09(QStringLiteral("Cost Code Totals:"), codeQty, codeAmount);
            sectionQty += codeQty;
            sectionAmount += codeAmount;
            if (!run.go) break;
        }
        y += 250;
        if (y >= pageLimit - 300) headingDue = true;
        if (headingDue) heading09();
        totals09(QStringLiteral("Report Totals:"), sectionQty, sectionAmount);
    }

    // ---- usage and job cost by equipment number --------------------------------------------------------

    bool usageByEquipment()
    {
        if (!emptyBuffer(QStringLiteral("RGTIJC1BUF"))) return false;
        bindUsage();
        // With the defaults the hours are stored as read and AMOUNT is left unwritten. That is
        // enough here, because PrintEquipmentLines(false) does not read the amount.
        FillCostBuffer(CostFill{});
        if (!run.go) return false;
        PrintEquipmentLines(false);
        return run.go;
    }

    // The job cost by equipment number: every line priced, the hours rounded to cents first.
    bool jobCostByEquipment()
    {
        if (!emptyBuffer(QStringLiteral("RGTIJC1BUF"))) return false;
        bindUsage();
        FillCostBuffer(CostFill{true, true, nullptr});
        if (!run.go) return false;
        PrintEquipmentLines(true);
        return run.go;
    }

    // The same per code of the job's target list: a section of the lines whose group-A code is
    // exactly that code, priced as stored, on a page of its own with its own totals.
    bool jobCostByTargetList()
    {
        bindUsage();
        targetSections = true;
        walkTargetList([&] {
            if (!emptyBuffer(QStringLiteral("RGTIJC1BUF"))) return;
            // Hands over the address of the member that walkTargetList sets before each section;
            // the fill is finished before that value changes.
            FillCostBuffer(CostFill{true, false, &targetCode});
            if (run.go) PrintEquipmentLines(true);
        });
        return run.go;
    }

    // What a fill of RGTIJC1BUF writes besides the line's tags, rate code, in-house rate, hours
    // and dates: its amount (the hours, rounded to cents first when asked, times the rate), and
    // whether only the lines whose group-A code is exactly a given code are taken.
    struct CostFill {
        bool amounts = false;
        bool roundHours = false;
        const QString* onlyCode = nullptr;
    };
    // Every usage line of the range at its in-house rate into the emptied work table, in batches;
    // a rate question answered Yes stops it.
    void FillCostBuffer(const CostFill& how)
    {
        run.batched([&] {
            walkPeriods([&] {
                const Line l = readLine();
                // Tested before the rate is looked up, so a line of another code cannot raise a
                // rate question in this section.
                if (how.onlyCode && l.codes[0] != *how.onlyCode) return;
                const float rate = float(pricer->hourly(l.scTag, l.rateCode, l.ldate));
                if (!run.go) return;
                // Rounding first changes the amount: 2.333 hours at 30 are priced as 2.33 hours,
                // which is 69.90 and not 69.99.
                const float hours = how.roundHours ? float(qvRound(double(l.et), 2)) : l.et;
                buf.addNew();
                set("EQTAG", Value::longValue(l.eqTag));
                set("CATTAG", Value::integer(l.catTag));
                set("SCTAG", Value::integer(l.scTag));
                set("RATECODE", l.rateCode);
                set("IHWORKING", Value(rate));
                set("ET", Value(hours));
                if (how.amounts) set("AMOUNT", Value(priceByHours(hours, rate)));
                set("FDATE", l.fdate);
                set("LDATE", l.ldate);
                buf.update();
            });
        });
        // Opened again for reading, also after a stop; the callers test run.go before they print.
        openBuffer(QStringLiteral("RGTIJC1BUF"));
    }

    // One line per equipment that has rows, in equipment-number order, with the quantity (and the
    // amount) summed from the work table, then the report total; a stop prints what was summed so
    // far and the report total.
    bool targetSections = false;   // a page heading naming the target code
    void PrintEquipmentLines(bool amounts)
    {
        run.batched([&] {
            headingDue = true;
            // Four columns are 9800 wide and three are 8300, so the narrower table is set further
            // in from the margin.
            tableLeft = amounts ? 800 : 1500;
            pageLimit = 14000;
            Recordset& eq = src->EQUIPMENT;
            eq.setIndex(QStringLiteral("EQNO"));
            // The work table holds equipment tags but no numbers. Number order therefore comes
            // from walking EQUIPMENT, with a seek by tag into the work table for each machine.
            buf.setIndex(QStringLiteral("IJC1BUFEQTAG"));
            rt::db::Currency reportHours, reportAmount;
            // Both flags together mean an empty table, where there is no first row to move to.
            if (!eq.bof() || !eq.eof()) eq.moveFirst();
            bool going = true;
            while (going && !eq.eof()) {
                const std::int32_t tag = qvNullCheck(eq[QStringLiteral("EQTAG")]).toLong();
                const KeyList keys{{Value::longValue(tag), field("EQTAG")}};
                if (qvIsNotBlank(qvSeek(buf, QStringLiteral("IJC1BUFEQTAG"), keys))) {
                    if (headingDue) usageHeading(amounts);
                    rt::db::Currency hours, amount;
                    while (going && qvInbounds(buf, keys)) {
                        hours = qvCCurAdd(hours, single("ET"));
                        if (amounts) amount = qvCCurAdd(amount, qvNullCheck(field("AMOUNT")).toDouble());
                        buf.moveNext();
                        going = run.keepGoing();
                    }
                    usageLine(str(eq[QStringLiteral("EQNO")]), str(eq[QStringLiteral("RNAME")]), hours,
                              amounts ? &amount : nullptr, false);
                    reportHours = qvCCurAdd(reportHours, hours.toDouble());
                    reportAmount = qvCCurAdd(reportAmount, amount.toDouble());
                }
                if (!going) break;
                eq.moveNext();
                going = run.keepGoing();
            }
            // Still due when no equipment had rows or when the last line filled the page, so the
            // report total does not stand without a heading.
            if (headingDue) usageHeading(amounts);
            usageLine(kBlank, QStringLiteral("Report Totals:"), reportHours, amounts ? &reportAmount : nullptr, true);
        });
        buf = Recordset();
        bufFields.clear();
    }

    void usageHeading(bool amounts)
    {
        titles(targetSections ? targetJobLine() : jobLine(), sel->periodLine);
        int x = v.MarginLeft() + tableLeft;
        const int top = int(v.CurrentY()) + 400;
        std::vector<std::pair<QString, int>> heads{{QStringLiteral("Equip. #"), 1800},
                                                   {QStringLiteral("Description"), 5000},
                                                   {amounts ? QStringLiteral("Hours") : sel->uom, 1500}};
        if (amounts) heads.push_back({QStringLiteral("Amount"), 1500});
        for (const auto& [head, width] : heads) {
            qvPrintHeaderBox(v, top, x, 250, width, head);
            x += width;
        }
        y = top + 250;
        step();
        headingDue = false;
    }

    // A null amount leaves the fourth column out, matching the heading printed without amounts.
    void usageLine(const QString& eqNo, const QString& name, rt::db::Currency quantity, const rt::db::Currency* amount,
                   bool bold)
    {
        int x = v.MarginLeft() + tableLeft;
        x = qvPrintCell(v, x, y, 250, 1800, eqNo, false, bold);
        x = qvPrintCell(v, x, y, 250, 5000, name, false, bold);
        x = qvPrintCell(v, x, y, 250, 1500, qvFormatNumber(Value(quantity), QStringLiteral("###,###.00")), false, bold,
                        true);
        if (amount)
            qvPrintCell(v, x, y, 250, 1500, qvFormatNumber(Value(*amount), QStringLiteral("##,###,###.00")), false,
                        bold, true);
        y += 250;
        if (y >= pageLimit) headingDue = true;
    }

    // ---- internal usage, and with client and net amounts ------------------------------------------------

    // The open line of one equipment: the usage lines at one in-house rate since the last change.
    struct RateLine {
        // Tells a line at rate 0 from no line at all, which the rate alone could not.
        bool open = false;
        float rate = 0, hours = 0;
        float rateShown = 0, clientRateShown = 0;   // the rates of its last usage line
        double internal = 0, client = 0, net = 0;
    };
    bool netForm = false;
    std::unique_ptr<RatePricer> clientPricer;
    // The report totals add up the lines as they print, to the cent: a total kept in single
    // precision drifts from its lines by cents once it reaches the hundred thousands.
    double hoursTotal = 0, amountTotal = 0;
    double internalTotal = 0, clientTotal = 0, netTotal = 0;

    // internalUsage: one line per run of one in-house rate, its amount rounded once on the run's
    // hours. With `net`: landscape, the client rate and amounts beside, amounts summed per usage
    // line, and a line of rate 0 goes on into the next rate.
    bool rateLines(bool net)
    {
        netForm = net;
        if (net)
            cols = {{1200, QStringLiteral("Mob Date"), 'C'},
                    {1200, QStringLiteral("Demob Date"), 'C'},
                    {1200, QStringLiteral("Eq. #"), 'L'},
                    {3500, QStringLiteral("Description"), 'L'},
                    {1000, sel->uom, 'R'},
                    {1200, QStringLiteral("I/H Rate"), 'R'},
                    {1400, QStringLiteral("Internal"), 'R'},
                    {1200, QStringLiteral("Billing"), 'R'},
                    {1400, QStringLiteral("Client"), 'R'},
                    {1400, QStringLiteral("Net"), 'R'}};
        else
            cols = {{1200, QStringLiteral("Mob Date"), 'C'},
                    {1200, QStringLiteral("Demob Date"), 'C'},
                    {1400, QStringLiteral("Eq. #"), 'L'},
                    {3500, QStringLiteral("Description"), 'L'},
                    {1200, sel->uom, 'R'},
                    {1200, QStringLiteral("I/H Rate"), 'R'},
                    {1400, QStringLiteral("Amount"), 'R'}};
        tableLeft = 0;
        pageLimit = net ? 10500 : 14500;
        hoursTotal = amountTotal = 0;
        internalTotal = clientTotal = netTotal = 0;
        // The net form needs two rates for each line: this pricer gives the client rate, while the
        // one built by prepare follows the selection's inHouse setting.
        if (net) clientPricer = std::make_unique<RatePricer>(src->SUBCATS, src->SCRATES, src->SCRDETAIL, run, false);
        bindUsage();
        run.batched([&] {
            Recordset& eq = src->EQUIPMENT;
            eq.setIndex(QStringLiteral("EQNO"));
            // equipmentLines seeks by equipment first, then company, job and period ending, which
            // is a different order from the one walkPeriods uses.
            src->ETLIST.setIndex(QStringLiteral("ETEQTAG"));
            if (!eq.bof() || !eq.eof()) eq.moveFirst();
            while (run.go && !eq.eof()) {
                equipmentLines(qvNullCheck(eq[QStringLiteral("EQTAG")]).toLong(),
                               {str(eq[QStringLiteral("MOBEDATE")]), str(eq[QStringLiteral("DEMOBEDATE")]),
                                str(eq[QStringLiteral("EQNO")]), str(eq[QStringLiteral("RNAME")]).trimmed()});
                eq.moveNext();
                run.keepGoing();
            }
            if (headingDue) rateHeading();
            // The cells follow the columns of the form: the label under Description, then the
            // hours. The rate columns stay blank, since rates are not summed.
            QStringList totals{
                kBlank, kBlank, kBlank, QStringLiteral("Report Totals: "), nonZero(hoursTotal, "##,###.00"), kBlank};
            if (net)
                totals << nonZero(internalTotal, "##,###,###.00") << kBlank << nonZero(clientTotal, "##,###,###.00")
                       << nonZero(netTotal, "##,###,###.00");
            else
                totals << nonZero(amountTotal, "##,###,###.00");
            rateCells(totals, true);
        });
        return run.go;
    }

    // The equipment's usage lines of the company and job in the dates, walked by period ending; a
    // line is printed at each change of the in-house rate and at the end when it has hours.
    void equipmentLines(std::int32_t eqTag, const QStringList& names)
    {
        Recordset& e = src->ETLIST;
        // Declared outside the period loop, so a run at one rate goes on from one period ending
        // into the next and prints as a single line.
        RateLine r;
        for (int tag = sel->firstPETag; tag <= sel->lastPETag && run.go; ++tag) {
            const KeyList keys{{Value::longValue(eqTag), et.EQTAG},
                               {Value::integer(sel->cono), et.CONO},
                               {Value(sel->jobNo), et.JOBNO},
                               {Value::integer(tag), et.PETAG}};
            if (qvIsNotBlank(qvSeek(e, QStringLiteral("ETEQTAG"), keys))) {
                while (run.go && qvInbounds(e, keys)) {
                    const Line l = readLine();
                    if (inDates(l.ldate)) addToLine(r, l, names);
                    if (!run.go) break;
                    e.moveNext();
                    if (!run.keepGoing()) break;
                }
            }
            if (run.go) run.yieldNow();
        }
        // The last run has no rate change after it to print it. Equipment without lines in the
        // dates has nothing open, and a run whose hours come to 0 is left out. After a stop the
        // hours summed so far are still printed.
        if (r.open && r.hours != 0) printRateLine(r, names);
    }

    void addToLine(RateLine& r, const Line& l, const QStringList& names)
    {
        const float rate = float(pricer->hourly(l.scTag, l.rateCode, l.ldate));
        if (!run.go) return;
        const float hours = qvSingle(qvRound(l.et, 2));
        if (!netForm) {
            // A change of rate prints the finished run and starts a new one. With 8 and 4 hours at
            // 20, then 8 hours at 25, the third line prints 12 hours for 240.00; the 8 hours at 25
            // stay open for the next change or for the end of the equipment.
            if (r.open && rate != r.rate) printRateLine(r, names);
            if (!r.open || rate != r.rate) r = RateLine{true, rate};
            r.hours = qvSingle(double(r.hours) + hours);
            return;
        }
        const float clientRate = float(clientPricer->hourly(l.scTag, l.rateCode, l.ldate));
        if (!run.go) return;
        const double internal = qvRound(qvSingleProduct(hours, rate), 2);
        const double client = qvRound(qvSingleProduct(hours, clientRate), 2);
        // A run at rate 0 is not closed but takes on the next rate. After 5 hours at 0 and 8 hours
        // at 30 one line shows 13 hours at 30 with an internal amount of 240.00, so hours times
        // the shown rate need not give the amount.
        if (rate != r.rate && r.rate != 0) {
            printRateLine(r, names);
            r = RateLine{};
        }
        r.open = true;
        r.rate = rate;
        r.hours = qvSingle(double(r.hours) + hours);
        r.internal += internal;
        r.client += client;
        r.net += client - internal;
        r.rateShown = rate;
        // Only the in-house rate splits the lines. When the client rate alone changes, the line
        // shows the last one, while the amounts were taken with the rate of each usage line.
        r.clientRateShown = clientRate;
    }

    void printRateLine(const RateLine& r, QStringList texts)
    {
        // Printing a line is also what adds it to the report totals, so a line that is left out is
        // missing from both and the totals agree with the page.
        texts << nonZero(r.hours, "##,###.00");
        if (netForm) {
            texts << nonZero(r.rateShown, "##,###.00") << nonZero(r.internal, "##,###,###.00")
                  << nonZero(r.clientRateShown, "##,###.00") << nonZero(r.client, "##,###,###.00")
                  << nonZero(r.net, "##,###,###.00");
            internalTotal += r.internal;
            clientTotal += r.client;
            netTotal += r.net;
        } else {
            const float amount = qvSingle(qvRound(qvSingleProduct(r.rate, r.hours), 2));
            texts << nonZero(r.rate, "##,###.00") << nonZero(amount, "##,###,###.00");
            amountTotal += qvRound(double(amount), 2);
        }
        hoursTotal += qvRound(double(r.hours), 2);
        if (headingDue) rateHeading();
        rateCells(texts, false);
    }

    void rateHeading()
    {
        titles(jobLine(), QStringLiteral("From ") + sel->beginDate + QStringLiteral(" thru ") + sel->endDate, 0);
        // titles() ends in the small plain text; the rows of these forms are printed at size 10.
        v.setFontSize(10);
        y = int(v.CurrentY()) + 500;
        int x = v.MarginLeft();
        for (const Column& c : cols) x = qvPrintColHeader(v, x, y, 250, c.width, c.head);
        y += 250;
        headingDue = false;
        step();
    }

    void rateCells(const QStringList& texts, bool totals)
    {
        int x = v.MarginLeft();
        for (size_t i = 0; i < cols.size(); ++i) {
            const Column& c = cols[i];
            x = qvPrintCell(v, x, y, 250, c.width, texts.value(int(i), kBlank), c.align == 'C', totals && i >= 3,
                            c.align == 'R');
        }
        y += 250;
        if (y >= pageLimit) headingDue = true;
        step();
    }

    // ---- activity ------------------------------------------------------------------------------------

    bool activity()
    {
        if (!emptyBuffer(QStringLiteral("RGTACTIVITYBUF"))) return false;
        bindUsage();
        // Bound once and read for the current row, so inside the walk it gives the crew of the
        // line that readLine has just read.
        Field crew = src->ETLIST[QStringLiteral("CREW")];
        run.batched([&] {
            walkPeriods([&] {
                const Line l = readLine();
                // A filter tag of 0 takes every line, and the three level pointers are followed
                // only when it is not 0. The test comes before the names and the new row, so a
                // line filtered out costs no lookups.
                if (sel->filterTag != 0 &&
                    !cvlIsItInUDS(*sel->filterLevels[0], *sel->filterLevels[1], *sel->filterLevels[2], sel->filterTag,
                                  sel->filterGroups[0], sel->filterGroups[1], sel->filterGroups[2], l.codes[0],
                                  l.codes[1], l.codes[2]))
                    return;
                const Names n = names(l);
                buf.addNew();
                set("LDATE", l.ldate);
                set("EQNO", n.eqNo);
                set("RNAME", n.rName);
                set("EQTAG", Value::longValue(l.eqTag));
                set("CREW", Value::integer(qvNullCheck(crew).toInteger()));
                for (int i = 0; i < 3; ++i) set(kCodeFields[i], l.codes[i]);
                set("CATTAG", Value::integer(l.catTag));
                set("SCTAG", Value::integer(l.scTag));
                set("RATECODE", l.rateCode);
                set("ET", Value(l.et));
                set("FDATE", l.fdate);
                buf.update();
            });
        });
        if (!run.go) return false;
        openBuffer(QStringLiteral("RGTACTIVITYBUF"));
        cols = {{800, QStringLiteral("Date"), 'C'},        {500, QStringLiteral("Eq. Tag"), 'C'},
                {1000, QStringLiteral("Eq. Number"), 'L'}, {3800, QStringLiteral("Description"), 'L', true},
                {500, QStringLiteral("Crew"), 'C'},        {1000, sel->groupNames[0], 'L'},
                {1000, sel->groupNames[1], 'L'},           {1000, sel->groupNames[2], 'L'},
                {900, QStringLiteral("Category"), 'C'},    {900, QStringLiteral("Subcategory"), 'C'},
                {900, QStringLiteral("Rate Code"), 'C'},   {900, QStringLiteral("Eq. Usage"), 'R', true}};
        tableLeft = 800;
        pageLimit = 11000;
        run.batched([&] { printActivity(); });
        buf = Recordset();
        bufFields.clear();
        return run.go;
    }

    void printActivity()
    {
        buf.setIndex(QStringLiteral("RGTACTIVITYBUF"));
        float total = 0;
        if (!buf.bof() || !buf.eof()) buf.moveFirst();
        while (!buf.eof()) {
            if (headingDue) activityHeading();
            const float quantity = single("ET");
            total = qvSingle(double(total) + quantity);
            // The work table holds only the tags of category and subcategory, so their codes are
            // sought again for each row while printing.
            const Names cat = category(qvNullCheck(field("CATTAG")).toInteger());
            const Names sub = subcategory(qvNullCheck(field("SCTAG")).toInteger());
            cells({text("FDATE"), qvPadLong(qvNullCheck(field("EQTAG")).toLong(), 5), text("EQNO"), text("RNAME"),
                   qvPadInt(qvNullCheck(field("CREW")).toInteger(), 3), text("COSTCODEA"), text("COSTCODEB"),
                   text("COSTCODEC"), cat.catCode, sub.subCat, text("RATECODE"), nonZero(quantity, "##,###.0")},
                  false);
            buf.moveNext();
            if (!run.keepGoing()) break;
        }
        if (headingDue) activityHeading();
        QStringList totals(int(cols.size()), kBlank);
        // Place 3 is the description and place 11 the usage, the two columns marked bold on
        // totals; the places have to follow the column list set in activity(). The leading blanks
        // push the label to the right in a column aligned left.
        totals[3] = QString(34, QLatin1Char(' ')) + QStringLiteral("Report Totals: ");
        totals[11] = nonZero(total, "##,###.0");
        cells(totals, true);
    }

    void activityHeading()
    {
        titles(jobLine(), sel->periodLine, 0);
        if (sel->filterTag != 0) {
            titleLine(2250, 12, false,
                      QStringLiteral("UDS Code: ") + sel->filterCode.trimmed() + QStringLiteral("  ") +
                          sel->filterName.trimmed());
            // titles() had already gone back to the plain text, and the extra title line changes
            // the font again, so it is restored once more. The column heads start from the current
            // position and so move down with that line.
            plainText();
        }
        columnHeads(int(v.CurrentY()) + 500);
    }

    // ---- usage history --------------------------------------------------------------------------------

    HistoryTables* hist = nullptr;
    Recordset workRows, exportRows;

    bool usageHistory(HistoryTables& h)
    {
        hist = &h;
        const QString table = QStringLiteral("Equipment_Usage_History");
        workRows = h.work.openRecordset(table);
        // Both history tables are emptied before any line is copied. If either cannot be, the
        // report ends here with no row written.
        if (!qvZap(src->userFolder, h.workFile, workRows)) return run.go = false;
        exportRows = h.exported.openRecordset(table);
        if (!qvZap(src->userFolder, h.exportFile, exportRows)) return run.go = false;
        workRows = h.work.openRecordset(table);
        exportRows = h.exported.openRecordset(table);
        // The rows go into the two history databases, so their workspaces join the three that
        // prepare named.
        run.setWorkspaces({src->userWorkspace, src->rgtWorkspace, src->mainWorkspace, h.workWorkspace, h.exportWorkspace});
        bindUsage();
        // Each pair of the list in turn is the selection's company and job.
        EquipmentSelection pair = *sel;
        const EquipmentSelection* whole = sel;
        // walkPeriods takes company and job from sel, so sel points to the local copy while the
        // pairs are walked. It has to be set back before this function returns, or it would point
        // to an object that no longer exists.
        sel = &pair;
        run.batched([&] {
            Recordset& tj = h.TJLIST;
            tj.setIndex(QStringLiteral("TJLIST"));
            if (!tj.bof() || !tj.eof()) tj.moveFirst();
            while (run.go && !tj.eof()) {
                pair.cono = qvNullCheck(tj[QStringLiteral("CONO")]).toInteger();
                pair.jobNo = str(tj[QStringLiteral("JOBNO")]);
                walkPeriods([&] { addHistoryRow(readLine(), pair); });
                tj.moveNext();
                run.keepGoing();
            }
        });
        sel = whole;
        if (!run.go) return false;
        workRows = h.work.openRecordset(table);
        cols = {{1000, QStringLiteral("Equip. #"), 'L'},
                {3200, QStringLiteral("Equipment Description"), 'L', true},
                {800, QStringLiteral("Work Date"), 'C'},
                {400, QStringLiteral("Co."), 'C'},
                {700, QStringLiteral("Job No."), 'L'},
                {800, QStringLiteral("Cat. Code"), 'L'},
                {2200, QStringLiteral("Category Description"), 'L'},
                {800, QStringLiteral("Subcat. Code"), 'L'},
                {2200, QStringLiteral("Subcategory Description"), 'L'},
                {800, QStringLiteral("Billing Rate"), 'R', true},
                {800, QStringLiteral("Equip. Hrs"), 'R', true},
                {1000, QStringLiteral("Amount Billed"), 'R', true}};
        tableLeft = 0;
        pageLimit = 11300;
        run.batched([&] { printHistory(); });
        workRows = exportRows = Recordset();
        return run.go;
    }

    // A usage line priced at the client hourly rate in force on its date, nothing asked.
    void addHistoryRow(const Line& l, const EquipmentSelection& pair)
    {
        Recordset& cat = src->CATCODES;
        // Sought here as well as in names() because the placeholders differ: the history uses 20
        // question marks for a missing name and 4 for a missing subcategory code, where names()
        // gives 30 and 6.
        const bool catFound = qvIsNotBlank(
            qvSeek(cat, QStringLiteral("CATTAG"), {{Value::integer(l.catTag), cat[QStringLiteral("CATTAG")]}}));
        Recordset& sub = src->SUBCATS;
        const bool subFound = qvIsNotBlank(
            qvSeek(sub, QStringLiteral("SCTAG"), {{Value::integer(l.scTag), sub[QStringLiteral("SCTAG")]}}));
        // Copied out before the rate lookup, which is handed SUBCATS and may leave it on another
        // row.
        const QString subCat = subFound ? str(sub[QStringLiteral("SUBCAT")]) : qvRepeatStr(QStringLiteral("?"), 4);
        const QString scName = subFound ? str(sub[QStringLiteral("SCNAME")]) : qvRepeatStr(QStringLiteral("?"), 20);
        float rate = 0;
        // A negative result counts as 0, so it cannot turn into a negative amount. An unknown
        // subcategory is not priced at all and is also billed at 0.
        if (subFound)
            rate = float(qMax(0.0, cvlRGTFindHourlyRate(src->SUBCATS, src->SCRATES, src->SCRDETAIL, l.scTag, l.rateCode,
                                                        l.ldate, false, true)));
        // Only the equipment number and name are used from this. It may seek CATCODES again, but
        // for the same tag, so the category fields read below still come from the right row.
        const Names n = names(l);
        Recordset& w = workRows;
        w.addNew();
        w[QStringLiteral("EQTAG")].setValue(Value::longValue(l.eqTag));
        w[QStringLiteral("Equipment_Number")].setValue(n.eqNo);
        w[QStringLiteral("Equipment_Name")].setValue(n.rName);
        w[QStringLiteral("Company_Number")].setValue(Value::integer(pair.cono));
        w[QStringLiteral("Job_Number")].setValue(pair.jobNo);
        w[QStringLiteral("CATTAG")].setValue(Value::integer(l.catTag));
        w[QStringLiteral("Category_Code")].setValue(catFound ? str(cat[QStringLiteral("CATCODE")])
                                                             : qvRepeatStr(QStringLiteral("?"), 6));
        w[QStringLiteral("Category_Desc")].setValue(catFound ? str(cat[QStringLiteral("CATNAME")])
                                                             : qvRepeatStr(QStringLiteral("?"), 20));
        w[QStringLiteral("SCTAG")].setValue(Value::integer(l.scTag));
        w[QStringLiteral("Subcategory_Code")].setValue(subCat);
        w[QStringLiteral("Subcategory_Desc")].setValue(scName);
        w[QStringLiteral("Billing_Rate")].setValue(Value(rate));
        w[QStringLiteral("Equipment_Time")].setValue(Value(l.et));
        // Uses the rate as found, not the rate to cents that printHistory shows: 12.346 for 10
        // hours is billed as 123.46, although the rate beside it reads 12.35.
        w[QStringLiteral("Billing_Amount")].setValue(Value(qvRound(qvSingleProduct(rate, l.et), 2)));
        w[QStringLiteral("Work_Date")].setValue(l.fdate);
        w[QStringLiteral("Sort_Date")].setValue(l.ldate);
        w.update();
    }

    void printHistory()
    {
        Recordset& w = workRows;
        w.setIndex(QStringLiteral("Equipment_Usage_History"));
        title = QStringLiteral("Equipment Usage History by Multiple Job Numbers");
        QString company;
        if (!w.bof() || !w.eof()) {
            // The heading names the company of the first row in index order, for the whole report.
            // The Co. column gives the company number of each row.
            w.moveFirst();
            Recordset& co = hist->COLIST;
            const QString found = qvSeek(co, QStringLiteral("CONO"),
                                         {{Value::integer(qvNullCheck(w[QStringLiteral("Company_Number")]).toInteger()),
                                           co[QStringLiteral("CONO")]}});
            company = qvIsBlank(found) ? QStringLiteral("Company Not Found")
                                       : str(co[QStringLiteral("CONAME")]).trimmed();
        }
        float hours = 0;
        double amount = 0;
        static const char* const fields[] = {"EQTAG",          "Equipment_Number", "Equipment_Name",   "Company_Number",
                                             "Job_Number",     "CATTAG",           "Category_Code",    "Category_Desc",
                                             "SCTAG",          "Subcategory_Code", "Subcategory_Desc", "Billing_Rate",
                                             "Equipment_Time", "Billing_Amount",   "Work_Date",        "Sort_Date"};
        while (!w.eof()) {
            auto text = [&](const char* f) { return str(w[QString::fromLatin1(f)]); };
            const float time = sng(w[QStringLiteral("Equipment_Time")]);
            const double billed = qvNullCheck(w[QStringLiteral("Billing_Amount")]).toDouble();
            // The rate as shown to cents is the rate exported.
            const float shown = qvFormatNumber(Value(sng(w[QStringLiteral("Billing_Rate")])), QStringLiteral("#,###.00"))
                                    .remove(QLatin1Char(','))
                                    .toFloat();
            if (headingDue) historyHeading(company);
            cells({text("Equipment_Number"), text("Equipment_Name"), text("Work_Date"),
                   qvPadInt(qvNullCheck(w[QStringLiteral("Company_Number")]).toInteger(), 2), text("Job_Number"),
                   text("Category_Code"), text("Category_Desc"), text("Subcategory_Code"), text("Subcategory_Desc"),
                   qvFormatNumber(Value(shown), QStringLiteral("#,###.00")),
                   qvFormatNumber(Value(time), QStringLiteral("###.00")),
                   qvFormatNumber(Value(billed), QStringLiteral("###,###.00"))},
                  false);
            hours = qvSingle(double(hours) + time);
            amount += billed;
            exportRows.addNew();
            for (const char* f : fields)
                exportRows[QString::fromLatin1(f)].setValue(qvNullCheck(w[QString::fromLatin1(f)]));
            // Must follow the loop above, which has just copied the stored rate into this field;
            // the export then agrees with the rate on the page.
            exportRows[QStringLiteral("Billing_Rate")].setValue(Value(shown));
            exportRows.update();
            // Tested after the row has been both printed and exported, so after a stop the sheet
            // and the export end with the same row.
            if (!run.keepGoing()) break;
            w.moveNext();
        }
        if (headingDue) historyHeading(company);
        y += 250;
        // The totals need a full row above the limit: after the gap of 250 they go to a new page
        // once y has reached 11050.
        if (y + 250 >= pageLimit) historyHeading(company);
        QStringList totals(int(cols.size()), kBlank);
        // The places follow the column list set in usageHistory: 1 is the equipment description,
        // 10 the hours and 11 the amount billed.
        totals[1] = QStringLiteral("Report Totals: ");
        totals[10] = qvFormatNumber(Value(hours), QStringLiteral("###,###.00"));
        totals[11] = qvFormatNumber(Value(amount), QStringLiteral("###,###,###.00"));
        cells(totals, true);
    }

    // Does not use titles(), because the company comes from the table and not from the selection,
    // and because a report over several jobs has no single job line. The period line moves up into
    // the place of the job line, and the column heads begin at 1850.
    void historyHeading(const QString& company)
    {
        if (pageStarted) v.NewPage();
        pageStarted = true;
        qvPrintFooter(v, QStringLiteral("Rigtally"), title, true, true, true, 0);
        titleLine(0, 18, true, company);
        titleLine(1000, 14, true, title);
        titleLine(1450, 12, false, sel->periodLine);
        plainText();
        columnHeads(1850);
    }
};

// vsp is kept by reference, so the control has to outlive this object. step is called as lines are
// walked and rows printed, and yield goes to the run's batches.
EquipmentSheets::EquipmentSheets(ReportControl& vsp, std::function<void()> step, std::function<bool()> yield)
    : d_(std::make_unique<Impl>(vsp, std::move(step), std::move(yield)))
{
}

// Defined here, where Impl is complete; the unique_ptr could not destroy a type that is only
// declared.
EquipmentSheets::~EquipmentSheets() = default;

namespace {
// Only one word depends on the choice: "Equipment Usage" in house and "Equipment Billing"
// otherwise, each followed by the tail.
QString variantTitle(bool inHouse, const char* tail)
{
    return QStringLiteral("Equipment ") + (inHouse ? QStringLiteral("Usage") : QStringLiteral("Billing")) +
           QString::fromLatin1(tail);
}
}   // namespace

bool EquipmentSheets::byEquipment(EquipmentSources& sources, const EquipmentSelection& selection)
{
    d_->prepare(sources, selection, variantTitle(selection.inHouse, " Summary Sheet by Equipment Number"));
    return d_->byEquipment();
}

bool EquipmentSheets::byCodeGroup(EquipmentSources& sources, const EquipmentSelection& selection)
{
    d_->prepare(sources, selection, variantTitle(selection.inHouse, " Summary Sheet by Costcode Group"));
    return d_->byCodeGroup();
}

bool EquipmentSheets::byTargetList(EquipmentSources& sources, const EquipmentSelection& selection)
{
    // The title says Billing whatever the selection holds, while the rates still follow its
    // inHouse setting through prepare.
    d_->prepare(sources, selection, variantTitle(false, " Summary Sheet by Equipment Number"));
    return d_->byTargetList();
}

bool EquipmentSheets::byTargetAndGroup(EquipmentSources& sources, const EquipmentSelection& selection)
{
    d_->prepare(sources, selection, QStringLiteral("Equipment Billing Summary Sheet by CC Group with Target List"));
    return d_->byTargetAndGroup();
}

bool EquipmentSheets::usageByEquipment(EquipmentSources& sources, const EquipmentSelection& selection)
{
    d_->prepare(sources, selection, QStringLiteral("Equipment Usage by Equipment Number"));
    return d_->usageByEquipment();
}

bool EquipmentSheets::jobCostByEquipment(EquipmentSources& sources, const EquipmentSelection& selection)
{
    d_->prepare(sources, selection, QStringLiteral("Equipment Job Cost by Equipment Number"));
    return d_->jobCostByEquipment();
}

bool EquipmentSheets::jobCostByTargetList(EquipmentSources& sources, const EquipmentSelection& selection)
{
    // Has the same title as the job cost by equipment number; the target code in the job line of
    // the heading tells the sections apart.
    d_->prepare(sources, selection, QStringLiteral("Equipment Job Cost by Equipment Number"));
    return d_->jobCostByTargetList();
}

bool EquipmentSheets::internalUsage(EquipmentSources& sources, const EquipmentSelection& selection)
{
    d_->prepare(sources, selection, QStringLiteral("Equpiment Usage Report - Internal"));
    return d_->rateLines(false);
}

bool EquipmentSheets::netUsage(EquipmentSources& sources, const EquipmentSelection& selection)
{
    d_->prepare(sources, selection, QStringLiteral("Equipment Usage Report - Internal/Client/Net"));
    return d_->rateLines(true);
}

bool EquipmentSheets::activity(EquipmentSources& sources, const EquipmentSelection& selection)
{
    d_->prepare(sources, selection, QStringLiteral("Equipment Activity Report"));
    return d_->activity();
}

bool EquipmentSheets::usageHistory(EquipmentSources& sources, const EquipmentSelection& selection, HistoryTables& history)
{
    d_->prepare(sources, selection, QStringLiteral("Equipment Usage History by Multiple Job Numbers"));
    return d_->usageHistory(history);
}

// Empty until a report method has run, and then the title of the latest one.
const QString& EquipmentSheets::sheetTitle() const { return d_->title; }

// The report routines open and fill the workbook but do not finish it, so the caller has to call
// this after the report.
bool EquipmentSheets::finishWorkbook() { return d_->book.finish(); }

QString EquipmentSheets::savedWorkbook() const { return d_->book.savedAs(); }

}   // namespace rt::reports
