/*
 * Prints the rates of one job's equipment: a line for the rate record and, below it, one for each
 * of its dated changes. PrintRateReport first reads the matching records and changes into memory,
 * then walks the equipment by number and draws from those maps, so the rate tables are not sought
 * per equipment. Lines hold positions in the shared list texts_ instead of texts of their own.
 * Headings are drawn late: a full page just sets bolHeadingDue, and the next line printed opens
 * the new page. Report_Load must have opened the tables before.
 */
#include "rental/rateprint.h"

#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "core/readscope.h"
#include "equipment/raterules.h"
#include "platform/db/paths.h"
#include "platform/report/reportcontrol.h"
#include "platform/ui/controls.h"
#include "print/qvprint.h"

#include <QSet>

#include <algorithm>
#include <optional>

using rt::db::Field;
using rt::db::Recordset;
using rt::db::Value;
using rt::report::ReportControl;
using namespace rt::rental;

namespace {

const QString kModule = QStringLiteral("Rigtally");
constexpr int kLineHeight = 250;
constexpr int kRatePrintIndent = 100;
constexpr int kRatePrintPageLimit = 10720;
constexpr int kFirstLine = 3600;
// Equipment number, description, date, then eight rates, 14200 in all. The group headings in
// PrintPageHeading must add up to the same: 1000 + 4000 + 1200 + 3000 + 3000 + 2000.
constexpr int kWidths[11] = {1000, 4000, 1200, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000};

}   // namespace

RateReportWindow::RateReportWindow(const QString& name, const RateKind& kind) : ReportForm(name), kind_(kind)
{
    setCaption(QStringLiteral("Print Rental Agreement Rates - ") + kind.suffix);
    strReportTitle = QStringLiteral("Rental Agreement Rates - ") + kind.suffix;
    setClientSize(10410, 6285);
    addReportControls({240, 90, 9900, 4995}, {225, 5265, 5460, 255}, {8325, 5745, 900, 360}, {9315, 5745, 855, 360});
    strOrientation = QStringLiteral("L");
}

void RateReportWindow::Report_Load()
{
    wksCVLRGT = rt::db::Workspace::create(QStringLiteral("wksCVLRGT"));
    rt::db::Database db = wksCVLRGT.openDatabase(rt::paths::join(strDATAPATH, QStringLiteral("CVLRGT.MDB")));
    rsEQUIPMENT = db.openRecordset(QStringLiteral("EQUIPMENT"));
    rsRates = db.openRecordset(kind_.rateTable);
    rsChanges = db.openRecordset(kind_.changeTable);
    bolOpen = true;
}

void RateReportWindow::Report_Unload()
{
    // The recordsets go before their workspace is closed; bolOpen makes a second unload harmless.
    rsEQUIPMENT = rsRates = rsChanges = Recordset();
    if (bolOpen) wksCVLRGT.close();
    bolOpen = false;
}

void RateReportWindow::PrintRateReport()
{
    strOrientation = QStringLiteral("L");
    if (!startDocument()) return;
    // Reset for each run: the first line printed draws a heading but starts no new page. A job
    // without rate records gets no heading at all, since PrintRateLine alone asks for one.
    bolHeadingDue = true;
    bolPageStarted = false;
    {
        // Nothing is drawn or served between these two walks: one read lock for both.
        ReadScope scope(wksCVLRGT);
        // Must come first: it empties texts_, and readRateChanges takes the tags it wants from
        // records_.
        readRateRecords();
        readRateChanges();
    }
    rsEQUIPMENT.setIndex(QStringLiteral("EQNO"));
    if (rsEQUIPMENT.recordCount() > 0) {
        const Field eqTag = rsEQUIPMENT[QStringLiteral("EQTAG")];
        rsEQUIPMENT.moveFirst();
        while (qvInbounds(rsEQUIPMENT)) {
            lngEQTAG = eqTag.value().toLong();   // Null reads as 0, as qvNullCheck has it
            PrintEquipmentRates();
            rsEQUIPMENT.moveNext();
            // Leaves the walk when the run is to stop; the clearing and endDocument below still
            // follow, so a stopped document is ended too.
            if (!nextRow()) break;
        }
    }
    // The document holds what was read; the preview needs none of it.
    records_ = {};
    changes_ = {};
    changeSpans_ = {};
    texts_ = {};
    rateTexts_ = {};
    dateTexts_ = {};
    endDocument();
}

std::uint32_t RateReportWindow::rateText(float rate)
{
    // Keyed by bit pattern, so equal rates share one text without float comparison; 0 and -0 get
    // an entry each, and a NaN still finds its own.
    const auto bits = std::bit_cast<std::uint32_t>(rate);
    auto it = rateTexts_.constFind(bits);
    if (it == rateTexts_.constEnd()) {
        // The position is taken before the text is appended: with 5 texts stored the new one is
        // number 5, which is where push_back puts it.
        it = rateTexts_.insert(bits, std::uint32_t(texts_.size()));
        texts_.push_back(formatRate(rate, QStringLiteral("###,###.00")) + QStringLiteral(" "));
    }
    return *it;
}

std::uint32_t RateReportWindow::dateText(const QString& date)
{
    auto it = dateTexts_.constFind(date);
    if (it == dateTexts_.constEnd()) {
        it = dateTexts_.insert(date, std::uint32_t(texts_.size()));
        texts_.push_back(date);
    }
    return *it;
}

RateReportWindow::RateLine RateReportWindow::lineOf(std::uint32_t date, const std::array<Field, 8>& rates)
{
    RateLine line{date, {}};
    // A Null rate reads as 0, as qvNullCheck has it; every row read comes here, hence without its
    // field look-ups.
    for (std::size_t k = 0; k < 8; ++k) line.rates[k] = rateText(float(rates[k].value().toDouble()));
    return line;
}

namespace {

std::array<Field, 8> rateFieldsOf(const Recordset& rs)
{
    // The fields are looked up by name once and then read from whichever row is current, so one
    // set serves a whole walk.
    std::array<Field, 8> fields;
    for (std::size_t k = 0; k < 8; ++k) fields[k] = rs[kRateFields[k]];
    return fields;
}

}   // namespace

void RateReportWindow::readRateRecords()
{
    // These go together: rateTexts_ and dateTexts_ hold positions in texts_, and one left over
    // would point at the wrong text.
    records_.clear();
    texts_.clear();
    rateTexts_.clear();
    dateTexts_.clear();
    const Field cono = rsRates[QStringLiteral("CONO")];
    const Field jobno = rsRates[QStringLiteral("JOBNO")];
    const Field eqtag = rsRates[QStringLiteral("EQTAG")];
    const Field rateTag = rsRates[QStringLiteral("RATETAG")];
    const std::array<Field, 8> rates = rateFieldsOf(rsRates);
    const Value company = Value::integer(intCONO);
    const Value job(strJOBNO);
    const std::uint32_t asOf = dateText(QStringLiteral("<Default>"));
    // Files the row the recordset stands on, so it has to be called before moveNext.
    const auto take = [&](std::int32_t eq) { records_.insert(eq, {rateTag.value().toLong(), lineOf(asOf, rates)}); };
    if (!kind_.customer) {
        // One record at most per equipment, company and job (a unique index), so any order will do.
        rsRates.setIndex(QString());
        for (; !rsRates.eof(); rsRates.moveNext()) {
            const Value eq = eqtag.value();
            if (!eq.isNull() && rt::db::keyEquals(company, cono.value()) && rt::db::keyEquals(job, jobno.value()))
                take(eq.toLong());
        }
        return;
    }
    // The index holds the customer's records of the job by equipment. It compares job numbers
    // without regard to case or trailing blanks, so the walk may meet other spellings of the job:
    // an equipment's first record in index order is the one a seek would find, and it counts
    // only when its job number is spelled exactly so.
    const Field custag = rsRates[QStringLiteral("CUSTAG")];
    const Value customer = Value::longValue(lngCUSTAG);
    cvlUseIndex(rsRates, QStringLiteral("RGTRARCBEQTAG"));
    // Seeks with the index's leading parts and leaves out the equipment, which lands on the
    // customer's first record for the job.
    rsRates.seek(QStringLiteral(">="), {company, job, customer});
    QSet<std::int32_t> met;
    for (; !rsRates.noMatch() && !rsRates.eof(); rsRates.moveNext()) {
        // The job is not tested here, as another spelling of it must not end the walk. Records of
        // a following job may be met too, but the test before take keeps them out.
        if (!rt::db::keyEquals(company, cono.value()) || !rt::db::keyEquals(customer, custag.value())) break;
        const Value eq = eqtag.value();
        if (eq.isNull() || met.contains(eq.toLong())) continue;
        // Marked before the job is compared. For job "A1", if equipment 5 has a record under "a1"
        // and then one under "A1", the first marks 5 and is not taken, the second is skipped, and
        // 5 prints no line.
        met.insert(eq.toLong());
        if (rt::db::keyEquals(job, jobno.value())) take(eq.toLong());
    }
}

void RateReportWindow::readRateChanges()
{
    changes_.clear();
    changeSpans_.clear();
    // Without records there is nothing to look up, and cbegin below would have no element to read.
    if (records_.isEmpty()) return;
    QSet<std::int32_t> wanted;
    std::int32_t low = records_.cbegin()->rateTag;
    std::int32_t high = low;
    // Finds the range worth walking: tags 12, 40 and 15 give 12 to 40. Rows of tag 13 are then
    // passed over because wanted lacks it.
    for (const RateRecord& record : std::as_const(records_)) {
        wanted.insert(record.rateTag);
        low = std::min(low, record.rateTag);
        high = std::max(high, record.rateTag);
    }
    const Field rateTag = rsChanges[QStringLiteral("RATETAG")];
    const Field fdate = rsChanges[QStringLiteral("FDATE")];
    const std::array<Field, 8> rates = rateFieldsOf(rsChanges);
    // In index order the changes of one rate record are adjacent, in date order.
    cvlUseIndex(rsChanges, kind_.changeTable);
    rsChanges.seek(QStringLiteral(">="), {Value::longValue(low)});
    // The span of the row before's tag, while it lasts (no insertion moves it meanwhile).
    std::pair<std::size_t, std::size_t>* span = nullptr;
    // Starts empty, so the first tag read opens a span even when it is 0.
    std::optional<std::int32_t> spanTag;
    for (; !rsChanges.noMatch() && !rsChanges.eof(); rsChanges.moveNext()) {
        const Value tagValue = rateTag.value();
        if (tagValue.isNull()) continue;
        const std::int32_t tag = tagValue.toLong();
        if (tag > high) break;
        if (tag != spanTag) {
            span = wanted.contains(tag) ? &changeSpans_[tag] : nullptr;
            spanTag = tag;
            // A span is the start in changes_ and a count: three changes for tag 12 followed by
            // two for tag 15 give {0, 3} and {3, 2}.
            if (span) *span = {changes_.size(), 0};
        }
        if (!span) continue;
        ++span->second;
        const Value date = fdate.value();
        changes_.push_back(lineOf(dateText((date.isNull() ? qvNullCheck(fdate) : date).toString()), rates));
    }
}

void RateReportWindow::PrintEquipmentRates()
{
    // Equipment without a rate record for this job takes up no line.
    const auto record = records_.constFind(lngEQTAG);
    if (record == records_.constEnd()) return;
    strEQNO = qvNullCheck(rsEQUIPMENT[QStringLiteral("EQNO")]).toString();
    strRNAME = qvNullCheck(rsEQUIPMENT[QStringLiteral("RNAME")]).toString();
    PrintRateLine(true, record->line);
    const auto span = changeSpans_.constFind(record->rateTag);
    if (span == changeSpans_.constEnd()) return;
    for (std::size_t c = span->first; c < span->first + span->second; ++c) {
        PrintRateLine(false, changes_[c]);
        if (!nextRow()) break;
    }
}

void RateReportWindow::PrintRateLine(bool firstLine, const RateLine& line)
{
    // Comes before the drawing because the heading resets y_. Waiting until a line needs it keeps
    // a last page that is exactly full from being followed by an empty one.
    if (bolHeadingDue) PrintPageHeading();
    ReportControl& v = *VSPrinter;
    const QString blank = QStringLiteral(" ");
    x_ = v.MarginLeft() + kRatePrintIndent;
    // Changes leave the number and name cells blank but still draw them, as each cell returns the
    // x of the next.
    x_ = qvPrintCell(v, x_, y_, kLineHeight, kWidths[0], firstLine ? strEQNO : blank, true);
    x_ = qvPrintCell(v, x_, y_, kLineHeight, kWidths[1], firstLine ? strRNAME : blank);
    x_ = qvPrintCell(v, x_, y_, kLineHeight, kWidths[2], texts_[line.date], true);
    for (std::size_t k = 0; k < 8; ++k)
        x_ = qvPrintCell(v, x_, y_, kLineHeight, kWidths[3 + k], texts_[line.rates[k]], false, false, true);
    y_ += kLineHeight;
    // Rows start at 3600 and step by 250, so the 29th is drawn at 10600 and moves y_ to 10850,
    // past 10720: 29 rows to a page.
    if (y_ >= kRatePrintPageLimit) bolHeadingDue = true;
}

void RateReportWindow::PrintPageHeading()
{
    ReportControl& v = *VSPrinter;
    if (bolPageStarted) v.NewPage();
    qvPrintFooter(v, kModule, strReportTitle, true, true, true, 0);
    v.setFontName(QStringLiteral("Times New Roman"));
    v.setFontSize(18);
    v.setFontBold(true);
    v.setTextAlign(rt::report::taCenterTop);
    v.setCurrentX(v.MarginLeft());
    v.setCurrentY(1000);
    v.Text(strCONAME);
    v.setFontSize(14);
    v.setCurrentX(v.MarginLeft());
    v.setCurrentY(1700);
    v.Text(rt::report::oneLine(QStringLiteral("Job Number: ") + strJOBNO.trimmed() + QStringLiteral("  ") +
                               strJOBNAME.trimmed()));
    v.setFontSize(16);
    v.setCurrentX(v.MarginLeft());
    v.setCurrentY(2300);
    v.Text(strReportTitle);
    v.setCurrentX(v.MarginLeft());
    v.setCurrentY(3100);
    // PrintRateLine sets no font or alignment itself, so the rows start out with what is set here.
    v.setFontName(QStringLiteral("Arial"));
    v.setFontSize(8);
    v.setFontBold(false);
    v.setTextAlign(rt::report::taLeftTop);
    const QString blank = QStringLiteral(" ");
    int x = v.MarginLeft() + kRatePrintIndent;
    for (const auto& [text, width] : {std::pair{blank, 1000},
                                      {blank, 4000},
                                      {blank, 1200},
                                      {QStringLiteral("12 Hour Day"), 3000},
                                      {QStringLiteral("24 Hour Day"), 3000},
                                      {QStringLiteral("Internal Rates"), 2000}})
        x = qvPrintColHeader(v, x, 3100, kLineHeight, width, text);
    x = v.MarginLeft() + kRatePrintIndent;
    const char* const heads[11] = {"Eq. No.", "Description", "As of Date", "Daily", "Weekly", "Monthly",
                                   "Daily", "Weekly", "Monthly", "12 Hour", "24 Hour"};
    for (int c = 0; c < 11; ++c)
        x = qvPrintColHeader(v, x, 3350, kLineHeight, kWidths[c], QString::fromLatin1(heads[c]));
    // The two heading rows at 3100 and 3350 are 250 high, so they end at 3600, where the first
    // line begins.
    y_ = kFirstLine;
    lblProcess->setCaption(QStringLiteral("Printing Page: ") + QString::number(v.CurrentPage()).rightJustified(4, u' '));
    // Cleared at the end, when y_ and the page are ready for rows; from now on a further heading
    // starts a new page.
    bolHeadingDue = false;
    bolPageStarted = true;
}
