/*
 * Supports a summary run with a workbook written beside the printout, a null-safe reader of usage
 * lines, transaction batches and cached rate look-ups. A run binds UsageFields to its recordset,
 * reads the current row into a UsageLine and calls keepGoing() after it, which commits and reopens
 * the transactions around a yield. RatePricer shares the run's RunBatches: it ends the batch
 * before a look-up that may ask, and clears `go` when the answer stops the run. SummaryWorkbook
 * works apart from the batches and drops writes while no sheet is open.
 */
#include "reports/frame/summaryrun.h"

#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "equipment/raterlookup.h"
#include "platform/report/reportcontrol.h"
#include "platform/ui/seams.h"
#include "platform/workbook/workbook.h"

using rt::db::Value;

namespace rt::reports {

int groupIndex(const QString& group)
{
    if (group == QLatin1String("A")) return 0;
    if (group == QLatin1String("B")) return 1;
    if (group == QLatin1String("C")) return 2;
    return -1;
}

SummaryWorkbook::SummaryWorkbook() = default;
SummaryWorkbook::~SummaryWorkbook() = default;

// Only the address of `page` is kept, so the report control must live until finish(). A book still
// open is dropped unsaved, and savedAs() stays empty until a save succeeds.
void SummaryWorkbook::open(const QString& path, const rt::report::ReportControl& page)
{
    book_ = std::make_unique<rt::workbook::Workbook>();
    sheet_ = &book_->addSheet();
    page_ = &page;
    headingRows_[0] = headingRows_[1] = 0;
    path_ = path;
    savedAs_.clear();
}

void SummaryWorkbook::setHeadingRows(int first, int last)
{
    headingRows_[0] = first;
    headingRows_[1] = last;
}

void SummaryWorkbook::setText(int row, int col, const QString& text)
{
    if (sheet_) sheet_->setCell(row, col, Value(text));
}

void SummaryWorkbook::setEntry(int row, int col, const QString& text)
{
    if (sheet_) sheet_->setEntry(row, col, text);
}

void SummaryWorkbook::setNumber(int row, int col, const Value& value, const QString& pattern, const QString& shownAs)
{
    if (!sheet_) return;
    if (value.isText()) {
        sheet_->setEntry(row, col, value.toString());
        return;
    }
    // These go in as values because the number pattern applies to numbers alone.
    if (value.isNull() || value.kind() == rt::db::FieldType::Date || value.kind() == rt::db::FieldType::Boolean) {
        sheet_->setCell(row, col, value);
        return;
    }
    // The text the page prints: the cell then holds the value shown, to its decimals.
    sheet_->setEntry(row, col, qvFormatNumber(value, pattern),
                     {false, rt::workbook::numberFormatOf(shownAs.isEmpty() ? pattern : shownAs)});
}

void SummaryWorkbook::setNonZero(int row, int col, const Value& value, const QString& pattern, const QString& shownAs)
{
    // Only an exact zero counts: 0.004 still goes to setNumber, however few decimals the pattern
    // shows. Null, text, dates and booleans pass through unchanged.
    const bool zero = !value.isNull() && !value.isText() && value.kind() != rt::db::FieldType::Date &&
                      value.kind() != rt::db::FieldType::Boolean && value.toDouble() == 0.0;
    setNumber(row, col, zero ? Value() : value, pattern, shownAs);
}

bool SummaryWorkbook::finish()
{
    if (!book_) return true;
    // Printed from the spreadsheet as the report's pages are.
    rt::workbook::PrintSetup print;
    // The first page drawn decides orientation and paper for the whole sheet; a document without
    // pages falls back to the control's current settings.
    const rt::report::Document& doc = page_->document();
    print.landscape = (doc.pageCount() > 0 ? doc.page(0).orientation : page_->Orientation()) == 1;
    print.paper = doc.pageCount() > 0 ? doc.page(0).paper : page_->PaperSize();
    print.firstHeadingRow = headingRows_[0];
    print.lastHeadingRow = headingRows_[1];
    sheet_->setPrintSetup(print);
    // The sheet belongs to the book, so the pointer is cleared before the book goes; later writes
    // then do nothing.
    sheet_ = nullptr;
    const rt::workbook::Result result = book_->save(path_, &savedAs_);
    book_.reset();
    if (result) return true;
    savedAs_.clear();
    rt::ui::MsgBox(QStringLiteral("The Spread Sheet could not be Written:\r\n") + result.message(), rt::ui::vbCritical,
                   QStringLiteral("Spread Sheet Not Generated"));
    return false;
}

void SummaryWorkbook::discard()
{
    sheet_ = nullptr;
    book_.reset();
}

void UsageFields::bind(rt::db::Recordset& e)
{
    PETAG = e[QStringLiteral("PETAG")];
    CONO = e[QStringLiteral("CONO")];
    JOBNO = e[QStringLiteral("JOBNO")];
    for (int i = 0; i < 3; ++i) CODE[i] = e[QString::fromLatin1(kCodeFields[i])];
    EQTAG = e[QStringLiteral("EQTAG")];
    TCTAG = e[QStringLiteral("TCTAG")];
    CATTAG = e[QStringLiteral("CATTAG")];
    SCTAG = e[QStringLiteral("SCTAG")];
    RATECODE = e[QStringLiteral("RATECODE")];
    SHIFTCODE = e[QStringLiteral("SHIFTCODE")];
    ET = e[QStringLiteral("ET")];
    st = e[QStringLiteral("st")];
    FDATE = e[QStringLiteral("FDATE")];
    LDATE = e[QStringLiteral("LDATE")];
}

UsageLine UsageFields::read() const
{
    auto text = [](const rt::db::Field& f) { return qvNullCheck(f).toString(); };
    UsageLine l;
    l.eqTag = qvNullCheck(EQTAG).toLong();
    l.tcTag = qvNullCheck(TCTAG).toLong();
    l.catTag = qvNullCheck(CATTAG).toInteger();
    l.scTag = qvNullCheck(SCTAG).toInteger();
    l.rateCode = text(RATECODE);
    l.shiftCode = text(SHIFTCODE);
    // Narrowing to float keeps about seven significant digits.
    l.et = float(qvNullCheck(ET).toDouble());
    l.st = float(qvNullCheck(st).toDouble());
    l.fdate = text(FDATE);
    l.ldate = text(LDATE);
    for (int i = 0; i < 3; ++i) l.codes[i] = text(CODE[i]);
    return l;
}

RunBatches::RunBatches(std::initializer_list<rt::db::Workspace> workspaces, std::function<bool()> yield)
    : workspaces_(workspaces), yield_(std::move(yield))
{
}

void RunBatches::begin()
{
    if (!batching_) return;
    // A workspace already in a transaction is passed over, so a batch neither commits nor rolls
    // back work begun elsewhere.
    for (rt::db::Workspace& ws : workspaces_)
        if (ws.isOpen() && !ws.inTransaction()) batch_.emplace_back(ws);
}

void RunBatches::end()
{
    // Each workspace commits on its own. If one fails, those before it stay committed and
    // abandon() rolls back the rest.
    for (rt::db::TransactionGuard& trans : batch_) trans.commit();
    batch_.clear();
}

void RunBatches::start()
{
    // `go` is not reset here, so a stop asked for earlier still holds.
    scope_.reset();
    scope_.emplace(*this);
    batching_ = true;
    sinceYield_ = 0;
    begin();
}

void RunBatches::finish()
{
    end();
    batching_ = false;
    scope_.reset();
}

void RunBatches::abandon()
{
    batching_ = false;
    // Destroying the guards without a commit is what rolls the batch back.
    batch_.clear();
    scope_.reset();
}

bool RunBatches::keepGoing()
{
    // Rows 1 to 255 return here and the 256th goes on to yield. Since `go` is answered either way,
    // a quit during pricing takes effect at the next row.
    if (++sinceYield_ < kRowsPerYield) return go;
    yieldNow();
    return go;
}

void RunBatches::yieldNow()
{
    sinceYield_ = 0;
    end();
    // The yield can only clear `go`, not set it again. A new batch begins even after a stop, so
    // finish() still has one to commit.
    if (!yield_()) go = false;
    begin();
}

RatePricer::RatePricer(rt::db::Recordset& subcats, rt::db::Recordset& scrates, rt::db::Recordset& scrdetail,
                       RunBatches& batches, bool inHouse)
    : subcats_(subcats), scrates_(scrates), scrdetail_(scrdetail), batches_(batches), inHouse_(inHouse)
{
}

// Tells a rate stored as 0 from a rate that is missing, as the quiet look-up answers 0 for both.
bool RatePricer::rateRowExists(std::int16_t scTag, const QString& rateCode)
{
    return qvIsNotBlank(qvSeek(subcats_, QStringLiteral("SCTAG"),
                               {{Value::integer(scTag), subcats_[QStringLiteral("SCTAG")]}})) &&
           qvIsNotBlank(qvSeek(scrates_, QStringLiteral("SCRATES"),
                               {{Value::integer(scTag), scrates_[QStringLiteral("SCTAG")]},
                                {Value(rateCode), scrates_[QStringLiteral("RATECODE")]}}));
}

RatePricer::Key RatePricer::key(std::int16_t scTag, const QString& rateCode, const QString& ldate, const char* periodCode)
{
    Key k;
    k.scTag = scTag;
    // Unused places stay zero: "12D" fills three of the four, and a null code fills none, which
    // keeps hourly and period rates apart in the one cache.
    for (size_t i = 0; periodCode && i < 3 && periodCode[i]; ++i) k.period[i] = periodCode[i];
    k.rateCode = rateCode;
    k.ldate = ldate;
    return k;
}

double RatePricer::hourly(std::int16_t scTag, const QString& rateCode, const QString& ldate)
{
    auto lookup = [&](bool quiet) {
        return cvlRGTFindHourlyRate(subcats_, scrates_, scrdetail_, scTag, rateCode, ldate, inHouse_, quiet);
    };
    const Key key = RatePricer::key(scTag, rateCode, ldate, nullptr);
    if (const auto kept = found_.constFind(key); kept != found_.constEnd()) return *kept;
    double found = lookup(true);
    // A zero is kept only when its rate row exists. What follows the question is not kept, so the
    // next line with the same missing rate asks again.
    if (found != 0 || rateRowExists(scTag, rateCode)) return found_[key] = found;
    found = batches_.outside([&] { return lookup(false); });
    if (found == kRateQuit) batches_.go = false;
    // Going on without a rate prices the line at nothing, not at the lookup's marker.
    return found < 0 ? 0 : found;
}

float RatePricer::period(std::int16_t scTag, const QString& rateCode, const QString& ldate, const char* periodCode)
{
    auto lookup = [&](bool quiet) {
        return cvlRGTFindPeriodRate(subcats_, scrates_, scrdetail_, scTag, rateCode, ldate,
                                    QString::fromLatin1(periodCode), quiet);
    };
    const Key key = RatePricer::key(scTag, rateCode, ldate, periodCode);
    if (const auto kept = found_.constFind(key); kept != found_.constEnd()) return float(*kept);
    float found = lookup(true);
    if (found != 0 || rateRowExists(scTag, rateCode)) {
        // The cache holds doubles; a float stored there comes back exactly the same.
        found_[key] = found;
        return found;
    }
    found = batches_.outside([&] { return lookup(false); });
    if (found == kPeriodRateQuit) batches_.go = false;
    return found < 0 ? 0 : found;
}

}   // namespace rt::reports
