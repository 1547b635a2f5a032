/*
 * Prices a job's equipment usage lines into a per-user work table and prints that table as a
 * client billing sheet, optionally copied to a workbook. Each of the two public runs calls
 * prepare(), empties its table, walks the usage lines by period-ending tag, prices and stores
 * those with a nonzero amount, then reads the table back in index order to print. Look-ups go
 * through caches so that thousands of lines cost few seeks. The run.go flag ties the phases
 * together: a question, a failed emptying or a stop clears it, and a fill that ends so prints
 * nothing.
 */
#include "reports/frame/clientbilling.h"

#include "core/arith.h"
#include "core/qvdate.h"
#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "core/sharedtext.h"
#include "equipment/codelookups.h"
#include "equipment/raterlookup.h"
#include "platform/report/reportcontrol.h"
#include "platform/ui/seams.h"
#include "print/qvprint.h"
#include "reports/frame/summaryrun.h"
#include "search/finders.h"
#include "platform/db/characters.h"

#include <QHash>

#include <vector>

using rt::db::Field;
using rt::db::Recordset;
using rt::db::Value;
using rt::report::ReportControl;

namespace rt::reports {

namespace {

const QString kCrLf = QStringLiteral("\r\n");
// Printed where a cost code has no invoice record or a line has no rate row, so a gap shows on the
// sheet instead of a blank.
const QString kBillingUnknown = QStringLiteral("?????");
// How the invoice lines and the lines by cost codes print their quantity, rate and amount.
const QString kLineQtyPattern = QStringLiteral("#,###.00");
const QString kLineRatePattern = QStringLiteral("##,###.0000");
const QString kLineAmountPattern = QStringLiteral("###,###.00");
// The field holding the client's code in the lists of groups A, B and C, in that order, indexed by
// the same 0 to 2 as the group lists.
const char* const kClientCodes[3] = {"CUSTCODEA1", "CUSTCODEB1", "CUSTCODEC1"};
// The two titles serve as page title, footer title and first workbook row, and are what title()
// answers after a run.
const QString kInvoiceTitle = QStringLiteral("Equipment Billing Summary With Invoice Codes");
const QString kCostCodeTitle = QStringLiteral("Equipment Billing Summary With Cost Codes");

// A printed column: width, heading and alignment ('L' from the left, 'C' centred, 'R' ending at
// 95 % of the cell).
struct ColumnBilling {
    // In twips, and the left edge of the next column follows from it. The order of the columns
    // must match the order of the texts given to cells(), which pairs them by position.
    int width;
    QString head;
    char align = 'L';
};

}   // namespace

// State of one run and the steps behind both sheets. The source and selection pointers are
// borrowed, so the caller's objects must outlive the run, and warningsOff is a reference to the
// caller's flag, so silencing the questions outlasts this object. Several caches are keyed by code
// or tag without company or job, and prepare() leaves them filled, so their entries hold for one
// company and job.
struct ClientBilling::Impl {
    ReportControl& v;
    std::function<void()> step;
    RunBatches run;
    bool& warningsOff;
    SummaryWorkbook book;
    ClientSources* src = nullptr;
    const ClientSelection* sel = nullptr;
    QString title;

    Impl(ReportControl& vsp, std::function<void()> s, std::function<bool()> y, bool& off)
        : v(vsp), step(std::move(s)), run(std::move(y)), warningsOff(off)
    {
    }

    // Must come before either run, since all later steps read src and sel. It resets the stop flag
    // and the page state, so the first printed row brings a heading without a page break before
    // it. The workbook is opened here, ahead of the pricing, and stays open until
    // finishWorkbook().
    void prepare(ClientSources& s, const ClientSelection& selection, const QString& reportTitle)
    {
        src = &s;
        sel = &selection;
        title = reportTitle;
        run.go = true;
        run.setWorkspaces({s.userWorkspace, s.rgtWorkspace, s.mainWorkspace});
        pageStarted = false;
        headingDue = true;
        if (sel->workbook) book.open(sel->workbookPath, v);
    }

    // ---- the usage lines ----------------------------------------------------------------------------

    using Line = UsageLine;
    UsageFields et;
    void bindUsage() { et.bind(src->ETLIST); }
    Line readLine() const { return et.read(); }

    // Every usage line of the company and job in the period endings of the selection whose date
    // lies in the selection's dates, in index order; `atTag` runs before the lines of each tag.
    void walk(const std::function<void(std::int16_t)>& atTag, const std::function<void(const Line&)>& take)
    {
        bindUsage();
        Recordset& e = src->ETLIST;
        e.setIndex(QStringLiteral("ETLIST"));
        // The counter is an int although tags are 16 bits wide: with a last tag of 32767 a 16-bit
        // counter could never pass the limit and the loop would not end.
        for (int tag = sel->firstPETag; tag <= sel->lastPETag && run.go; ++tag) {
            if (atTag) atTag(std::int16_t(tag));
            const KeyList keys{
                {Value::integer(tag), et.PETAG}, {Value::integer(sel->cono), et.CONO}, {Value(sel->jobNo), et.JOBNO}};
            // The seek lands on the first line of this tag, company and job; qvInbounds then holds
            // the loop to the same three keys, so nothing needs to be read beyond the group.
            if (qvIsNotBlank(qvSeek(e, QStringLiteral("ETLIST"), keys))) {
                while (qvInbounds(e, keys)) {
                    const Line l = readLine();
                    // The dates are compared as texts, so line date and both limits must share a
                    // form whose text order is the date order, such as yyyymmdd. Both limits are
                    // included. Lines outside them are skipped but still step the progress bar.
                    if (l.ldate >= sel->beginKey && l.ldate <= sel->endKey) take(l);
                    step();
                    // take() can ask a question that clears run.go, so the flag is tested before
                    // moving on. The move comes before keepGoing(), so that any pause there finds
                    // the recordset already on the next unread line.
                    if (!run.go) break;
                    e.moveNext();
                    if (!run.keepGoing()) break;
                }
            }
            // A further yield after each tag lets a stop be noticed even when a long range of
            // period endings holds no lines for the job.
            if (run.go) run.yieldNow();
        }
    }

    // ---- look-ups, each made once per run -----------------------------------------------------------

    QHash<QString, bool> nonReimbursable[3];   // per group, by code
    // True as soon as one of the three codes is non-reimbursable in its own group, tried in the
    // order A, B, C. It looks the codes up as stored, so it has to see them before qualify()
    // reformats them.
    bool anyNonReimbursable(const Line& l)
    {
        Recordset* lists[3] = {&src->CCALIST, &src->CCBLIST, &src->CCCLIST};
        for (int g = 0; g < 3; ++g) {
            auto kept = nonReimbursable[g].constFind(l.codes[g]);
            if (kept == nonReimbursable[g].constEnd())
                kept = nonReimbursable[g].insert(l.codes[g],
                                                 cvlIsItNonReimbursable(QString(QLatin1Char('A' + g)), *lists[g],
                                                                        sel->cono, sel->jobNo, l.codes[g]));
            if (*kept) return true;
        }
        return false;
    }

    // Equipment number and name by equipment tag, fetched together because each stored row needs
    // both.
    QHash<std::int32_t, QPair<QString, QString>> eqNames;
    // Answers a reference into the cache. A later call for another tag may insert and move the
    // entries, so finish with one result before asking for the next, or copy it.
    const QPair<QString, QString>& equipment(std::int32_t eqTag)
    {
        auto eq = eqNames.constFind(eqTag);
        if (eq == eqNames.constEnd())
            eq = eqNames.insert(eqTag, {cvlFindEQNO(src->EQUIPMENT, eqTag), cvlFindEQRNAME(src->EQUIPMENT, eqTag)});
        return *eq;
    }

    QHash<std::int16_t, QString> catCodes;
    // An unknown category tag gives six question marks, and that answer is cached too, so a
    // missing category is sought once.
    QString categoryCode(std::int16_t catTag)
    {
        auto cat = catCodes.constFind(catTag);
        if (cat == catCodes.constEnd()) {
            Recordset& c = src->CATCODES;
            const bool found = qvIsNotBlank(
                qvSeek(c, QStringLiteral("CATTAG"), {{Value::integer(catTag), c[QStringLiteral("CATTAG")]}}));
            cat = catCodes.insert(catTag, found ? str(c[QStringLiteral("CATCODE")]) : QStringLiteral("??????"));
        }
        return *cat;
    }

    // The rate code's name as stored, or a Null value when the company has no such rate code.
    QHash<QString, Value> rateNames;
    // Null stands for a missing rate code and stays distinct from a stored empty name. The callers
    // turn Null into question marks themselves, eight on the invoice sheet and fifteen on the
    // cost-code sheet.
    Value rateCodeName(const QString& rateCode)
    {
        auto kept = rateNames.constFind(rateCode);
        if (kept == rateNames.constEnd()) {
            Recordset& rc = src->RATECODES;
            const bool found = qvIsNotBlank(qvSeek(rc, QStringLiteral("RATECODES"),
                                                   {{Value::integer(sel->cono), rc[QStringLiteral("CONO")]},
                                                    {Value(rateCode), rc[QStringLiteral("RATECODE")]}}));
            kept = rateNames.insert(rateCode, found ? Value(str(rc[QStringLiteral("RCNAME")])) : Value());
        }
        return *kept;
    }

    // The defaults are what prints for a missing subcategory; `found` tells price() to warn and
    // leave the rate at 0.
    struct Subcategory {
        bool found = false;
        QString subCat = QStringLiteral("??????");
        QString scName = qvRepeatStr(QStringLiteral("?"), 20);
        QString serviceDesc = qvRepeatStr(QStringLiteral("?"), 20);
    };
    QHash<std::int16_t, Subcategory> subcats;
    Subcategory subcategory(std::int16_t scTag)
    {
        auto kept = subcats.constFind(scTag);
        if (kept == subcats.constEnd()) {
            Subcategory s;
            Recordset& sub = src->SUBCATS;
            // The index is set before each seek because the same recordset is also handed to
            // cvlRGTFindHourlyRate, which does its own searching in it. SCRATES is treated the
            // same way in rateRow().
            sub.setIndex(QStringLiteral("SCTAG"));
            s.found = qvIsNotBlank(
                qvSeek(sub, QStringLiteral("SCTAG"), {{Value::integer(scTag), sub[QStringLiteral("SCTAG")]}}));
            if (s.found) {
                s.subCat = str(sub[QStringLiteral("SUBCAT")]);
                s.scName = str(sub[QStringLiteral("SCNAME")]);
                s.serviceDesc = str(sub[QStringLiteral("SERVICEDESC")]);
            }
            kept = subcats.insert(scTag, s);
        }
        return *kept;
    }

    // The subcategory's rate row of the rate code: its ETYPE, or Null when there is none.
    QHash<QString, Value> rateRows;
    // Null means no row, which makes price() warn; a row with an empty ETYPE is still a row and
    // gets priced. The key joins tag and rate code with a bar, so tag 1 with code "2X" cannot meet
    // tag 12 with code "X".
    Value rateRow(std::int16_t scTag, const QString& rateCode)
    {
        const QString key = QString::number(scTag) + u'|' + rateCode;
        auto kept = rateRows.constFind(key);
        if (kept == rateRows.constEnd()) {
            Recordset& r = src->SCRATES;
            r.setIndex(QStringLiteral("SCRATES"));
            const bool found = qvIsNotBlank(qvSeek(r, QStringLiteral("SCRATES"),
                                                   {{Value::integer(scTag), r[QStringLiteral("SCTAG")]},
                                                    {Value(rateCode), r[QStringLiteral("RATECODE")]}}));
            kept = rateRows.insert(key, found ? Value(str(r[QStringLiteral("ETYPE")])) : Value());
        }
        return *kept;
    }

    QHash<QString, double> hourlyRates;
    // The date is part of the key because the rate is looked up for the line's day. Lines of one
    // subcategory and rate code on the same day share a single look-up.
    double hourly(const Line& l)
    {
        const QString key = QString::number(l.scTag) + u'|' + l.rateCode + u'|' + l.ldate;
        auto kept = hourlyRates.constFind(key);
        if (kept == hourlyRates.constEnd())
            kept = hourlyRates.insert(key, cvlRGTFindHourlyRate(src->SUBCATS, src->SCRATES, src->SCRDETAIL, l.scTag,
                                                                l.rateCode, l.ldate, false, true));
        return *kept;
    }

    // ---- pricing ----------------------------------------------------------------------------------------

    // "Quit Processing?" unless the window silenced it: Yes stops the run; No offers to silence
    // this question and its twin for the window's life.
    void warn(const QString& boxTitle, const QString& text)
    {
        // Once silenced, a line without subcategory or rate passes without a word: price() still
        // gives it rate 0, and the callers leave it out.
        if (warningsOff) return;
        run.outside([&] {
            if (rt::ui::MsgBox(text, rt::ui::vbYesNo | rt::ui::vbCritical, boxTitle) == rt::ui::vbYes) {
                // Clearing the flag does not unwind anything: price() returns as usual, the line
                // falls out for its zero amount, and walk() ends the loop at its next test of the
                // flag.
                run.go = false;
            } else if (rt::ui::MsgBox(QStringLiteral("Continue this Warning?"), rt::ui::vbYesNo | rt::ui::vbQuestion,
                                      QStringLiteral("OK to Warn?")) == rt::ui::vbNo) {
                warningsOff = true;
            }
            return 0;
        });
    }
    static QString item(const Line& l)
    {
        return QStringLiteral("Time Card Item #: ") + QString::number(l.tcTag) + kCrLf;
    }

    struct Priced {
        Subcategory sub;
        QString vendorServiceNo = kBillingUnknown;
        double rate = 0;   // the client hourly rate; 0 when the subcategory or its rate row is missing
    };
    // Finds subcategory, then rate row, then hourly rate, and stops at the first gap. Each gap
    // asks its question through warn() and leaves the rate at 0, so the amount is 0 and both
    // sheets drop the line. vendorServiceNo is the ETYPE of the rate row and keeps its question
    // marks when there is none.
    Priced price(const Line& l)
    {
        Priced p;
        p.sub = subcategory(l.scTag);
        if (!p.sub.found) {
            warn(QStringLiteral("Invalid Subcategory Code Tag"),
                 QStringLiteral("Cannot Find Subcategory Code Tag : ") + QString::number(l.scTag) + kCrLf + item(l) +
                     QStringLiteral(" Quit Processing?"));
            return p;
        }
        const Value row = rateRow(l.scTag, l.rateCode);
        if (row.isNull()) {
            const QString shown = qvIsBlank(l.rateCode) ? QStringLiteral("(none)") : l.rateCode.trimmed();
            warn(QStringLiteral("Cannot Find Rate"),
                 QStringLiteral("Cannot Find a Rate for ") + kCrLf + kCrLf + QStringLiteral("Subcategory: ") +
                     p.sub.subCat.trimmed() + kCrLf + QStringLiteral("   Rate Code: ") + shown + kCrLf + l.rateCode +
                     kCrLf + kCrLf + item(l) + QStringLiteral(" Quit Processing?"));
            return p;
        }
        p.vendorServiceNo = row.toString();
        p.rate = hourly(l);
        return p;
    }

    // ---- the work table ---------------------------------------------------------------------------------

    Recordset buf;
    // The buffer's fields by the name text the code names them with: each name literal is found
    // once per opening (two literals of one name only make two entries of the same field).
    QHash<const char*, Field> bufFields;
    // Opens the table, empties it and opens it again, so that filling starts on a fresh recordset
    // of the emptied table. When emptying fails, run.go is cleared as well and the run counts as
    // stopped; going on would mix old rows into the new sheet. The caller has to set the index
    // afterwards, as the recordset is new.
    bool emptyBuffer(const QString& table)
    {
        openBuffer(table);
        if (!qvZap(src->userFolder, kUserDb, buf)) return run.go = false;
        openBuffer(table);
        return true;
    }
    void openBuffer(const QString& table)
    {
        // The cached fields belong to the recordset being replaced, so they are dropped with it; a
        // kept one would read or write through the old recordset.
        bufFields.clear();
        buf = src->user.openRecordset(table);
    }
    Field& field(const char* name)
    {
        auto f = bufFields.find(name);
        if (f == bufFields.end()) f = bufFields.insert(name, buf[QString::fromLatin1(name)]);
        return *f;
    }
    void set(const char* name, const Value& value) { field(name).setValue(value); }
    QString text(const char* name) { return str(field(name)); }
    double number(const char* name) { return qvNullCheck(field(name)).toDouble(); }
    // The stored first and last dates widened by `fdate`.
    // Each date text read once per run: a run merges thousands of lines over a few dozen dates.
    QHash<QString, QDate> dates;
    QDate dateOf(const QString& text)
    {
        auto kept = dates.constFind(text);
        if (kept == dates.constEnd()) kept = dates.insert(text, qvDateFromText(text));
        return *kept;
    }
    // Called between edit() and update() of a merged row. The texts are turned into dates before
    // comparing, since their text order need not be the date order. A row holding one day, merged
    // with an earlier line, gets that line's day as its begin date and keeps its end date.
    void widenDates(const QString& fdate)
    {
        const QDate date = dateOf(fdate);
        if (dateOf(text("BEGINDATE")) > date) set("BEGINDATE", fdate);
        if (dateOf(text("ENDDATE")) < date) set("ENDDATE", fdate);
    }

    // ---- the page -------------------------------------------------------------------------------------

    std::vector<ColumnBilling> cols;
    // Top of the next row in twips; columnHeads() sets it and cells() moves it down.
    int y = 0;
    bool pageStarted = false;
    // Set by cells() when a page is full and acted on before the next row. A table that ends
    // exactly at the foot of a page therefore leaves no empty page behind it.
    bool headingDue = true;
    // The next workbook row to write. The value 1 also means that the head is not written yet, so
    // both print methods reset it and the headings test it.
    int xlRow = 1;
    static constexpr int kPageLimit = 11000;

    // Footer and the company and report titles, then Arial 10 from the left.
    void titles()
    {
        // No page break before the first heading, as printing starts on the page already there;
        // each later heading opens its own page.
        if (pageStarted) v.NewPage();
        pageStarted = true;
        qvPrintFooter(v, QStringLiteral("Rigtally"), title, true, true, true, 0);
        auto line = [&](int top, int size, const QString& s) {
            v.setCurrentX(v.MarginLeft());
            v.setCurrentY(top);
            v.setFontSize(size);
            v.Text(rt::report::oneLine(s));
        };
        v.setTextAlign(rt::report::taCenterTop);
        v.setFontBold(true);
        v.setFontName(QStringLiteral("Times New Roman"));
        line(500, 18, sel->coName.trimmed());
        line(980, 16, title);
        v.setTextAlign(rt::report::taLeftTop);
        v.setFontBold(false);
        v.setFontName(QStringLiteral("Arial"));
        v.setFontSize(10);
    }
    // A selection line whose label ends 2000 twips right of the margin.
    void selectionLine(int top, const QString& label, const QString& value)
    {
        v.setCurrentY(top);
        v.setCurrentX(v.MarginLeft() + 2000 - int(v.TextWidth(label)));
        v.Text(rt::report::oneLine(label + value));
    }
    QString jobLine(const QString& between) const { return sel->jobNo.trimmed() + between + sel->jobName.trimmed(); }
    QString periodText() const
    {
        return QStringLiteral("From ") + sel->beginDate + QStringLiteral(" thru  ") + sel->endDate;
    }

    void columnHeads(int top)
    {
        v.setCurrentX(v.MarginLeft());
        v.setFontName(QStringLiteral("Arial"));
        v.setFontSize(8);
        int x = v.MarginLeft();
        // The helper's return value is the left edge for the next column, as in cells(), so heads
        // and cells line up as long as both use the same widths.
        for (const ColumnBilling& c : cols) x = qvPrintSmallColHeader(v, x, top, 250, c.width, c.head);
        y = top + 250;
    }

    // Prints one row, then moves down 250 twips. Missing texts print as empty cells. The limit is
    // tested after the row: on the invoice sheet the heads stand at 3040 and the first row at
    // 3290, so the 31st row starts at 10790, y becomes 11040, and the next row goes to a new page.
    // The cost-code sheet starts at 2390 and takes 35 rows.
    void cells(const QStringList& texts)
    {
        int x = v.MarginLeft();
        for (size_t i = 0; i < cols.size(); ++i) {
            const ColumnBilling& c = cols[i];
            x = qvPrintSmallCell(v, x, y, 250, c.width, texts.value(int(i)), c.align == 'C', false, c.align == 'R');
        }
        y += 250;
        if (y >= kPageLimit) headingDue = true;
    }

    void xlTexts(int row, const QStringList& texts, int firstCol = 1) { book.setRow(row, firstCol, texts); }

    // ---- invoice codes ------------------------------------------------------------------------------------

    // The invoice fields of the single cost code's own record, "?????" when it has none.
    struct InvoiceFields {
        QString apCode = kBillingUnknown, poliRef = kBillingUnknown, reviewer = kBillingUnknown,
                plantCode = kBillingUnknown, location = kBillingUnknown, chargeEntity = kBillingUnknown;
    } invoice;
    void readInvoiceFields()
    {
        // Back to the question marks first, so nothing from an earlier run stays when the code has
        // no record.
        invoice = {};
        const int g = sel->singleGroup;
        Recordset* lists[3] = {&src->CCALIST, &src->CCBLIST, &src->CCCLIST};
        Recordset& list = *lists[g];
        const KeyList keys{{Value::integer(sel->cono), list[QStringLiteral("CONO")]},
                           {Value(sel->jobNo), list[QStringLiteral("JOBNO")]},
                           {Value(sel->singleCode), list[QString::fromLatin1(kCodeFields[g])]}};
        if (qvIsBlank(qvSeek(list, QString::fromLatin1(kLists[g]), keys))) return;
        invoice.apCode = str(list[QStringLiteral("APCODE")]);
        invoice.poliRef = str(list[QStringLiteral("POLIREF")]);
        invoice.reviewer = str(list[QStringLiteral("REVIEWER")]);
        invoice.plantCode = str(list[QStringLiteral("PLANTCODE")]);
        invoice.location = str(list[QStringLiteral("Location")]);
        const QString client = str(list[QString::fromLatin1(kClientCodes[g])]);
        // Group A alone is cut to its first 24 characters; the client codes of groups B and C are
        // taken whole.
        invoice.chargeEntity = g == 0 ? rt::db::leftCharacters(client, 24) : client;
    }

    // The job's target list: for each code it holds, whether its first row (in the list's order)
    // lets it be billed. A code the list does not hold is billed.
    QHash<QString, bool> targetList;
    // With no rows for the job the list stays empty, and qualify() then lets every code through.
    // Otherwise a code is billed when its first row is not archived and is marked for printing;
    // later rows of the same code are passed over.
    void readTargetList()
    {
        targetList.clear();
        Recordset tl = src->main.openRecordset(QStringLiteral("CVLTLCC"));
        const KeyList keys{{Value::integer(sel->cono), tl[QStringLiteral("CONO")]},
                           {Value(sel->jobNo), tl[QStringLiteral("JOBNO")]}};
        if (qvIsBlank(qvSeek(tl, QStringLiteral("CVLTLCC"), keys))) return;
        const Field code = tl[QStringLiteral("COSTCODE")];
        const Field archived = tl[QStringLiteral("ARCHIVED")];
        const Field printMe = tl[QStringLiteral("PRINTME")];
        while (qvInbounds(tl, keys)) {
            const QString c = str(code);
            if (!targetList.contains(c))
                targetList.insert(c, !qvNullCheck(archived).toBool() && qvNullCheck(printMe).toBool());
            tl.moveNext();
        }
    }

    // The line's codes normalised to their groups when it is billed under the single cost code.
    bool qualify(Line& l, QString& lineItemRef)
    {
        if (anyNonReimbursable(l)) return false;
        for (int g = 0; g < 3; ++g)
            l.codes[g] = qvFormatColumn(l.codes[g], sel->ccType[size_t(g)], sel->ccSize[size_t(g)], false);
        if (l.codes[sel->singleGroup] != sel->singleCode) return false;
        lineItemRef = l.codes[sel->targetGroup];
        return targetList.value(lineItemRef, true);
    }

    // Adds the line to the row with the same equipment, category, subcategory, line item, rate,
    // service number and rate-code name, or starts one. The seek values must stand in the order of
    // the index set by invoiceCodes(). The row sums amounts already rounded per line, so it can
    // differ from quantity x rate: three lines of 8 hours at 42.256 give 3 x 338.05 = 1014.15,
    // while 24 x 42.256 rounds to 1014.14.
    void mergeInvoiceLine(const Line& l, const QString& lineItemRef, const Priced& p, float rate, double amount)
    {
        const QPair<QString, QString>& eq = equipment(l.eqTag);
        const Value name = rateCodeName(l.rateCode);
        const QString compType = name.isNull() ? QStringLiteral("????????") : name.toString().trimmed();
        buf.seek(QStringLiteral("="),
                 {Value(eq.first), Value(eq.second), Value::longValue(l.eqTag), Value::integer(l.catTag),
                  Value::integer(l.scTag), Value(lineItemRef), Value(QStringLiteral("B")), Value(rate),
                  Value(p.vendorServiceNo), Value(compType)});
        if (buf.noMatch()) {
            buf.addNew();
            set("EQNO", eq.first);
            set("RNAME", eq.second);
            set("EQTAG", Value::longValue(l.eqTag));
            set("CATTAG", Value::integer(l.catTag));
            set("SCTAG", Value::integer(l.scTag));
            set("CATCODE", categoryCode(l.catTag));
            set("SUBCAT", p.sub.subCat);
            set("SCNAME", p.sub.scName);
            set("LINEITEMREF", lineItemRef);
            set("TIMECODE", QStringLiteral("B"));
            set("BILLINGRATE", Value(rate));
            set("QTY", Value(l.et));
            set("AMOUNT", Value(qvRound(amount, 2)));
            set("UOM", sel->uom);
            set("BEGINDATE", l.fdate);
            set("ENDDATE", l.fdate);
            set("VENDORSERVICENO", p.vendorServiceNo);
            set("COMPTYPE", compType);
            set("APCODE", invoice.apCode);
            set("POLIREF", invoice.poliRef);
            set("REVIEWER", invoice.reviewer);
            set("PLANTCODE", invoice.plantCode);
            set("Location", invoice.location);
            set("SERVICEDESC", p.sub.serviceDesc);
            set("CHARGEENTITY", invoice.chargeEntity);
        } else {
            // The invoice fields are left alone here: they come from the single cost code and are
            // the same for every row of the run. The quantity is added in single precision, as it
            // was first stored.
            buf.edit();
            set("QTY", Value(float(float(number("QTY")) + l.et)));
            set("AMOUNT", Value(qvRound(number("AMOUNT") + amount, 2)));
            widenDates(l.fdate);
        }
        buf.update();
    }

    // Fills EBS7BUFFER, then prints it. The invoice fields and the target list are read before the
    // walk, because each qualifying line consults them. A line is stored when its amount is not
    // zero, so credits with negative hours stay in. The result is false when the run was stopped
    // in either phase.
    bool invoiceCodes()
    {
        if (!emptyBuffer(QStringLiteral("EBS7BUFFER"))) return false;
        buf.setIndex(QStringLiteral("EBS7BUFFER"));
        run.batched([&] {
            readInvoiceFields();
            readTargetList();
            walk({}, [&](const Line& read) {
                Line l = read;
                QString lineItemRef;
                if (!qualify(l, lineItemRef)) return;
                const Priced p = price(l);
                // The rate is not rounded to cents here, unlike on the cost-code sheet: 8 hours at
                // 42.256 make 338.048, stored as 338.05, where the other sheet takes 42.26 and
                // gets 338.08. Its single-precision value is part of the row's key, so merging
                // needs the very same value.
                const float rate = float(p.rate);
                const double amount = qvRound(qvSingleProduct(rate, l.et), 2);
                if (amount != 0) mergeInvoiceLine(l, lineItemRef, p, rate, amount);
            });
        });
        if (!run.go) return false;
        // Nineteen columns, 19200 twips in all, in the order of the texts built in
        // printInvoiceLines().
        cols = {{600, QStringLiteral("Inv. Line"), 'C'},    {600, QStringLiteral("L/I Ref")},
                {2200, QStringLiteral("Description")},      {1200, QStringLiteral("Vendor Service #")},
                {800, QStringLiteral("Qty"), 'R'},          {600, QStringLiteral("UOM"), 'C'},
                {800, QStringLiteral("Rate"), 'R'},         {900, QStringLiteral("Amount"), 'R'},
                {900, QStringLiteral("Total Amount"), 'R'}, {800, QStringLiteral("Approver ID")},
                {900, QStringLiteral("Reviewer")},          {800, QStringLiteral("Plant Code")},
                {2000, QStringLiteral("Unit Description")}, {1000, QStringLiteral("Location")},
                {900, QStringLiteral("Begin Date"), 'C'},   {900, QStringLiteral("End Date"), 'C'},
                {1200, QStringLiteral("Comp. Type")},       {1200, QStringLiteral("Charge Entity")},
                {900, QStringLiteral("Equip. ID")}};
        run.batched([&] { printInvoiceLines(); });
        return run.go;
    }

    void invoiceHeading()
    {
        titles();
        const int g = sel->singleGroup;
        selectionLine(1440, QStringLiteral("Job Number: "), jobLine(QStringLiteral(" - ")));
        selectionLine(1740, QStringLiteral("Single CC Group: "), sel->ccName[size_t(g)].trimmed());
        selectionLine(2040, QStringLiteral("Single Cost Code: "),
                      sel->singleCode.trimmed() + QStringLiteral(" - ") + sel->singleDesc.trimmed());
        selectionLine(2340, QStringLiteral("Target CC List Group: "), sel->ccName[size_t(sel->targetGroup)]);
        selectionLine(2640, QStringLiteral("Period: "), periodText());
        columnHeads(2640 + 400);
        // The workbook gets its head once, with the first page heading; setting xlRow to 9 keeps
        // later pages from writing it again and puts the first data row under the heads in row 8.
        // If the work table is empty no heading is ever printed, so the workbook gets no head
        // either.
        if (book.isOpen() && xlRow == 1) {
            book.setText(1, 1, kInvoiceTitle);
            book.setText(2, 1, QStringLiteral("Job Number: ") + jobLine(QStringLiteral("  ")));
            book.setText(3, 1, QStringLiteral("Single CC Group: ") + sel->ccName[size_t(g)].trimmed());
            book.setText(4, 1,
                         QStringLiteral("Single Cost Code: ") + sel->singleCode.trimmed() + QStringLiteral(" - ") +
                             sel->singleDesc.trimmed());
            book.setText(5, 1, QStringLiteral("Target CC List Group: ") + sel->ccName[size_t(sel->targetGroup)]);
            book.setText(6, 1, QStringLiteral("Period: ") + periodText());
            // The client's invoicing reads these 21 columns by place: I is the adjustments column
            // it fills itself, O a column without a header.
            xlTexts(8, {QStringLiteral("InvoiceLine"), QStringLiteral("LineItemRef"), QStringLiteral("Description"),
                        QStringLiteral("VendorServiceNumber"), QStringLiteral("Qty"), QStringLiteral("UOM"),
                        QStringLiteral("Rate"), QStringLiteral("Amount"), QStringLiteral("Adjustments"),
                        QStringLiteral("TotalAmount"), QStringLiteral("Approver ID"), QStringLiteral("Reviewer"),
                        QStringLiteral("Plant Code"), QStringLiteral("Unit Description")});
            xlTexts(8,
                    {QStringLiteral("Location"), QStringLiteral("BeginDate"), QStringLiteral("EndDate"),
                     QStringLiteral("CompType"), QStringLiteral("Charge Entity"), QStringLiteral("Equip. ID")},
                    16);
            book.setHeadingRows(8, 8);
            xlRow = 9;
        }
        step();
        headingDue = false;
    }

    // Reads the table back in index order, which decides the order of the invoice lines; lineNo
    // counts them from 1 across pages. The heading is printed when a row is waiting for it, so an
    // empty table prints nothing and the run still succeeds.
    void printInvoiceLines()
    {
        openBuffer(QStringLiteral("EBS7BUFFER"));
        buf.setIndex(QStringLiteral("EBS7BUFFER"));
        if (!buf.eof()) buf.moveFirst();
        xlRow = 1;
        std::int32_t lineNo = 1;
        while (!buf.eof()) {
            const float qty = float(number("QTY"));
            const float rate = float(number("BILLINGRATE"));
            const double amount = number("AMOUNT");
            // Used for both Amount and Total Amount, which are equal here because no adjustment is
            // known to this run.
            const QString amountText = qvFormatNumber(Value(amount), kLineAmountPattern);
            if (headingDue) invoiceHeading();
            const QStringList texts{QString::number(lineNo),
                                    text("LINEITEMREF"),
                                    text("SERVICEDESC"),
                                    text("VENDORSERVICENO"),
                                    qvFormatNumber(Value(qty), kLineQtyPattern),
                                    text("UOM"),
                                    qvFormatNumber(Value(rate), kLineRatePattern),
                                    amountText,
                                    amountText,
                                    text("APCODE"),
                                    text("REVIEWER"),
                                    text("PLANTCODE"),
                                    text("RNAME"),
                                    text("Location"),
                                    text("BEGINDATE"),
                                    text("ENDDATE"),
                                    text("COMPTYPE"),
                                    text("CHARGEENTITY"),
                                    text("EQNO")};
            cells(texts);
            if (book.isOpen()) {
                // As the invoice prints them: the line number plain.
                book.setNumber(xlRow, 1, Value::longValue(lineNo), QString());
                xlTexts(xlRow, texts.mid(1, 3), 2);
                book.setNumber(xlRow, 5, Value(qty), kLineQtyPattern);
                book.setText(xlRow, 6, texts[5]);
                book.setNumber(xlRow, 7, Value(rate), kLineRatePattern);
                book.setNumber(xlRow, 8, Value(amount), kLineAmountPattern);
                book.setNumber(xlRow, 10, Value(amount), kLineAmountPattern);
                // From here sheet and workbook columns part: the sheet has no adjustments column
                // and no blank one. Texts 9 to 12 go to columns 11 to 14, and texts from 13 on
                // start at column 16. The {1, 2} given with them counts within that slice, where 0
                // is the location.
                xlTexts(xlRow, texts.mid(9, 4), 11);
                book.setText(xlRow, 15, QStringLiteral(" "));
                book.setRow(xlRow, 16, texts.mid(13), {1, 2});   // with the begin and end dates
                ++xlRow;
            }
            ++lineNo;
            step();
            buf.moveNext();
            if (!run.keepGoing()) break;
        }
    }

    // ---- cost codes ---------------------------------------------------------------------------------------

    QString peDate;   // the end date of the period ending being walked
    // With perPeriod, lines agreeing in equipment, period, category, subcategory, the three stored
    // codes, rate and rate-code name add up in one row. Without it no row is sought and each usage
    // line becomes its own, with its day as both begin and end date. The seek depends on the
    // EBS08BUFFERPE index that costCodes() sets in that case.
    void addCostCodeLine(const Line& l, const Priced& p, double rate, double amount, std::int16_t peTag)
    {
        const QPair<QString, QString>& eq = equipment(l.eqTag);
        const Value name = rateCodeName(l.rateCode);
        const QString compType = name.isNull() ? qvRepeatStr(QStringLiteral("?"), 15) : name.toString();
        if (sel->perPeriod) {
            buf.seek(QStringLiteral("="), {Value(eq.first), Value::longValue(l.eqTag), Value::integer(peTag),
                                           Value::integer(l.catTag), Value::integer(l.scTag), Value(l.codes[0]),
                                           Value(l.codes[1]), Value(l.codes[2]), Value(QStringLiteral("B")),
                                           Value(qvRound(rate, 2)), Value(compType)});
            if (!buf.noMatch()) {
                buf.edit();
                set("QTY", Value(number("QTY") + double(l.et)));
                set("AMOUNT", Value(qvRound(number("AMOUNT") + amount, 2)));
                widenDates(l.fdate);
                buf.update();
                return;
            }
        }
        buf.addNew();
        set("EQNO", eq.first);
        set("RNAME", eq.second);
        set("EQTAG", Value::longValue(l.eqTag));
        set("CATTAG", Value::integer(l.catTag));
        set("SCTAG", Value::integer(l.scTag));
        set("SUBCAT", p.sub.subCat);
        set("SCNAME", p.sub.scName);
        set("COSTCODEA", l.codes[0]);
        set("COSTCODEB", l.codes[1]);
        set("COSTCODEC", l.codes[2]);
        set("TIMECODE", QStringLiteral("B"));
        set("BILLINGRATE", Value(qvRound(rate, 2)));
        set("QTY", Value(double(l.et)));
        set("AMOUNT", Value(qvRound(amount, 2)));
        set("UOM", sel->uom);
        set("BEGINDATE", l.fdate);
        set("ENDDATE", l.fdate);
        set("COMPTYPE", compType);
        // The period fields are filled for the per-period sheet alone; the sheet by single dates
        // has no column for them.
        if (sel->perPeriod) {
            set("PEDATE", peDate);
            set("PETAG", Value::integer(peTag));
        }
        buf.update();
    }

    // Fills EBS08BUFFER and prints it, leaving out non-reimbursable and zero-amount lines. Unlike
    // the invoice run it takes every cost code of the job and keeps the codes as stored. The index
    // chosen here has to be the one printCostCodeLines() picks, as it serves both the merging and
    // the printed order.
    bool costCodes()
    {
        if (!emptyBuffer(QStringLiteral("EBS08BUFFER"))) return false;
        buf.setIndex(sel->perPeriod ? QStringLiteral("EBS08BUFFERPE") : QStringLiteral("EBS08BUFFER"));
        std::int16_t peTag = 0;
        run.batched([&] {
            walk(
                [&](std::int16_t tag) {
                    // Runs before the lines of the tag, so each stored line carries the tag and
                    // end date of the period being walked.
                    peTag = tag;
                    if (!sel->perPeriod) return;
                    Recordset& pe = src->PELIST;
                    const bool found = qvIsNotBlank(
                        qvSeek(pe, QStringLiteral("PETAG"), {{Value::integer(tag), pe[QStringLiteral("PETAG")]}}));
                    peDate = found ? str(pe[QStringLiteral("FEDATE")]) : QStringLiteral("??????");
                },
                [&](const Line& l) {
                    if (anyNonReimbursable(l)) return;
                    const Priced p = price(l);
                    // The rate is rounded to cents before multiplying, so the amount agrees with
                    // the rate shown: 42.256 becomes 42.26, and 8 hours make 338.08.
                    const double rate = qvRound(p.rate, 2);
                    const double amount = qvRound(double(l.et) * rate, 2);
                    if (amount != 0) addCostCodeLine(l, p, rate, amount, peTag);
                });
        });
        if (!run.go) return false;
        // The per-period sheet has two more columns, so its descriptions and equipment type are
        // 200 twips narrower each; it comes to 19200 twips against 18200 for the sheet by dates.
        const int descWidth = sel->perPeriod ? 1600 : 1800;
        const QString descHead = sel->perPeriod ? QStringLiteral("%1 Description") : QStringLiteral("C/C %1 Description");
        cols = {{1000, QStringLiteral("Cost Code A")},
                {descWidth, descHead.arg(QChar(u'A'))},
                {1000, QStringLiteral("Cost Code B")},
                {descWidth, descHead.arg(QChar(u'B'))},
                {1000, QStringLiteral("Cost Code C")},
                {descWidth, descHead.arg(QChar(u'C'))},
                {sel->perPeriod ? 1800 : 2000, QStringLiteral("Type of Equipment")},
                {800, QStringLiteral("Qty"), 'R'},
                {600, QStringLiteral("UOM"), 'C'},
                {800, QStringLiteral("Rate"), 'R'},
                {900, QStringLiteral("Amount"), 'R'},
                {1000, QStringLiteral("Eq. Number")},
                {1800, QStringLiteral("Equipment Description")}};
        if (sel->perPeriod)
            cols.insert(cols.end(), {{900, QStringLiteral("Begin Date"), 'C'},
                                     {900, QStringLiteral("End Date"), 'C'},
                                     {1000, QStringLiteral("Comp. Type")},
                                     {900, QStringLiteral("PE Date")}});
        else
            cols.insert(cols.end(), {{900, QStringLiteral("Date"), 'C'}, {1000, QStringLiteral("Comp. Type")}});
        run.batched([&] { printCostCodeLines(); });
        return run.go;
    }

    void costCodeHeading()
    {
        titles();
        selectionLine(1440, QStringLiteral("Job Number: "), jobLine(QStringLiteral(" - ")));
        selectionLine(1740, QStringLiteral("Period: "), periodText());
        columnHeads(1740 + 400);
        // Same once-only head as on the invoice sheet, with the column heads in row 5 and data
        // from row 6. The optional heads follow the same perPeriod tests as the row texts and must
        // stay in step with them.
        if (book.isOpen() && xlRow == 1) {
            book.setText(1, 1, kCostCodeTitle);
            book.setText(2, 1, QStringLiteral("Job Number: ") + jobLine(QStringLiteral("  ")));
            book.setText(3, 1, QStringLiteral("Period: ") + periodText());
            QStringList heads{QStringLiteral("Cost Code A"),
                              QStringLiteral("C/C A Description"),
                              QStringLiteral("Cost Code B"),
                              QStringLiteral("C/C B Description"),
                              QStringLiteral("Cost Code C"),
                              QStringLiteral("C/C C Description"),
                              QStringLiteral("Type of Equipment"),
                              QStringLiteral("Qty"),
                              QStringLiteral("UOM"),
                              QStringLiteral("Rate"),
                              QStringLiteral("Amount"),
                              QStringLiteral("Eq. Number"),
                              QStringLiteral("Equipment Description")};
            if (sel->perPeriod) heads << QStringLiteral("Begin Date") << QStringLiteral("End Date");
            else heads << QStringLiteral("Date");
            heads << QStringLiteral("Comp Type");
            if (sel->perPeriod) heads << QStringLiteral("PE Date");
            xlTexts(5, heads);
            book.setHeadingRows(5, 5);
            xlRow = 6;
        }
        step();
        headingDue = false;
    }

    QHash<QString, QString> descriptions;
    QString description(int g, const QString& code)
    {
        // The group letter is part of the key because one code can stand in several groups with a
        // different description in each.
        const QString key = QString(QLatin1Char('A' + g)) + code;
        auto kept = descriptions.constFind(key);
        if (kept == descriptions.constEnd()) {
            Recordset* lists[3] = {&src->CCALIST, &src->CCBLIST, &src->CCCLIST};
            kept = descriptions.insert(
                key, cvlFindCCDESC(*lists[g], QString(QLatin1Char('A' + g)), sel->cono, sel->jobNo, code));
        }
        return *kept;
    }

    // Prints the rows in the order of the index used for filling. The code and description pairs
    // come first, so texts 0 to 5 are the three groups and text 6 is the equipment type.
    void printCostCodeLines()
    {
        openBuffer(QStringLiteral("EBS08BUFFER"));
        buf.setIndex(sel->perPeriod ? QStringLiteral("EBS08BUFFERPE") : QStringLiteral("EBS08BUFFER"));
        if (!buf.eof()) buf.moveFirst();
        xlRow = 1;
        while (!buf.eof()) {
            const double qty = number("QTY");
            const double rate = number("BILLINGRATE");
            const double amount = number("AMOUNT");
            QStringList texts;
            for (int g = 0; g < 3; ++g) {
                const QString code = text(kCodeFields[g]);
                texts << code << description(g, code);
            }
            texts << text("SCNAME") << qvFormatNumber(Value(qty), kLineQtyPattern) << text("UOM")
                  << qvFormatNumber(Value(rate), kLineRatePattern) << qvFormatNumber(Value(amount), kLineAmountPattern)
                  << text("EQNO") << text("RNAME")
                  << text("BEGINDATE");
            // The optional texts shift those after them, and the workbook rows below rely on it.
            // Counted from text 11, a per-period row has its begin date at 2, end date at 3 and
            // period-ending date at 5; a row by dates has just its one date, at 2.
            if (sel->perPeriod) texts << text("ENDDATE");
            texts << text("COMPTYPE");
            if (sel->perPeriod) texts << text("PEDATE");
            if (headingDue) costCodeHeading();
            cells(texts);
            if (book.isOpen()) {
                xlTexts(xlRow, texts.mid(0, 7));
                // The hours are a Single widened to a Double on their way through the work table.
                book.setNumber(xlRow, 8, Value::single(qty), kLineQtyPattern);
                book.setText(xlRow, 9, texts[8]);
                // The rate exported to cents, shown with the four decimals the sheet prints.
                book.setNumber(xlRow, 10, Value(qvRound(rate, 2)), kLineRatePattern);
                book.setNumber(xlRow, 11, Value(amount), kLineAmountPattern);
                // The equipment, its date (begin and end date), the rate-code name (and the
                // period-ending date).
                if (sel->perPeriod) book.setRow(xlRow, 12, texts.mid(11), {2, 3, 5});
                else book.setRow(xlRow, 12, texts.mid(11), {2});
                ++xlRow;
            }
            step();
            buf.moveNext();
            if (!run.keepGoing()) break;
        }
    }
};

ClientBilling::ClientBilling(ReportControl& vsp, std::function<void()> step, std::function<bool()> yield,
                             bool& warningsOff)
    : d_(std::make_unique<Impl>(vsp, std::move(step), std::move(yield), warningsOff))
{
}

ClientBilling::~ClientBilling() = default;

// The invoice run for the caller's sources and selection, both of which must stay alive until it
// returns. False means stopped; a workbook opened for the run still waits for finishWorkbook().
bool ClientBilling::invoiceCodes(ClientSources& sources, const ClientSelection& selection)
{
    d_->prepare(sources, selection, kInvoiceTitle);
    return d_->invoiceCodes();
}

bool ClientBilling::costCodes(ClientSources& sources, const ClientSelection& selection)
{
    d_->prepare(sources, selection, kCostCodeTitle);
    return d_->costCodes();
}

const QString& ClientBilling::title() const { return d_->title; }
// Neither run closes the workbook, so the caller calls this after a run, and before another one
// that opens a workbook on the same object.
bool ClientBilling::finishWorkbook() { return d_->book.finish(); }
QString ClientBilling::savedWorkbook() const { return d_->book.savedAs(); }

}   // namespace rt::reports
