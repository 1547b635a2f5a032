#pragma once
// What every summary run shares while it reads usage lines and writes its work table: batches of
// one transaction per database between two yields to the window system, and the rate look-ups
// that ask only about a rate that is really missing.
//
// Batches: the reads and writes between two yields share one transaction per workspace, ended
// before each yield and before any question (outside()), so nothing of a run holds a lock while
// the user or another window acts. keepGoing() after each row yields every kRowsPerYield rows;
// `go` turns false once the user asked to stop (or the run stopped itself).
//
// The batches write no shared row (only the run's own work tables), so a value that does not read
// in them fails nothing: the batch is an OwnBatch, and the read's box shows outside it, the read
// answering its default as a report's read outside a transaction does.
//
// Rates: the look-ups run quiet first; only when the subcategory or its rate row is missing is
// the look-up repeated with its question, outside the batch. The answer Yes ("Quit Processing?")
// stops the run (`go` false, the answer kRateQuit); No prices the line at 0. A rate found is kept
// for the run, so each subcategory, rate code and date is looked up once.

#include "core/qvfunctions.h"
#include "platform/db/engine.h"

#include <QHash>
#include <QString>

#include <algorithm>
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

namespace rt::workbook {
class Workbook;
class Worksheet;
}   // namespace rt::workbook
namespace rt::report {
class ReportControl;
}

namespace rt::reports {

// The cost-code lists of groups A, B and C and their description fields.
inline const char* const kLists[3] = {"CCALIST", "CCBLIST", "CCCLIST"};
inline const char* const kDescs[3] = {"DESCA", "DESCB", "DESCC"};

// A field's text, Null read as empty.
inline QString str(const rt::db::Field& f) { return qvNullCheck(f).toString(); }

// The fields of a usage line's codes of groups A, B and C.
inline const char* const kCodeFields[3] = {"COSTCODEA", "COSTCODEB", "COSTCODEC"};
// 0, 1, 2 for the group letters "A", "B", "C" (exactly so); -1 for any other text.
int groupIndex(const QString& group);

// The workbook a report writes beside its printout: one worksheet, saved under the given name
// (as .xlsx) at the end of the run, also after a stop, and printed from a spreadsheet program as
// the report's pages are (their orientation and paper, fit to the page's width, the column heads
// at the top of each page). A workbook that cannot be written is told in the box "Spread Sheet
// Not Generated".
class SummaryWorkbook {
public:
    SummaryWorkbook();
    ~SummaryWorkbook();
    // `page` is the report control the report prints on; the workbook takes its page set-up
    // when it is saved.
    void open(const QString& path, const rt::report::ReportControl& page);
    bool isOpen() const { return book_ != nullptr; }
    // The worksheet (null when none is open).
    rt::workbook::Worksheet* sheet() const { return sheet_; }
    // The rows of the column heads, printed again at the top of every page.
    void setHeadingRows(int first, int last);
    // A text cell as it is: codes, descriptions, headings.
    void setText(int row, int col, const QString& text);
    // A cell the original handed to the spreadsheet program as the text it shows: an amount or a
    // date as printed, or a code behind the text mark "'"; typed as the spreadsheet program's
    // entry types it (Worksheet::setEntry), so that amounts add up and dates are dates.
    void setEntry(int row, int col, const QString& text);
    // An amount, quantity or hours as the page prints it with the number pattern `pattern`
    // (qvFormatNumber's; empty: the value's plain text): the value shown, in the number format
    // that shows it as the pattern does (rt::workbook::numberFormatOf: ".50" where the page prints
    // .50). Null and a text of blanks give an empty cell; other text is typed as setEntry types it.
    // `shownAs`, when given, is the pattern of a workbook layout that shows the column to fewer
    // decimals than the page: the cell keeps the page's value, so the column adds up to the page's
    // totals, and shows it to the layout's decimals.
    void setNumber(int row, int col, const rt::db::Value& value, const QString& pattern, const QString& shownAs = {});
    // As setNumber, for a page that prints a zero blank (qvFormatNonZero): a zero is an empty cell.
    void setNonZero(int row, int col, const rt::db::Value& value, const QString& pattern, const QString& shownAs = {});
    // The texts side by side from column `firstCol`: those at the places `shown` (0 the first)
    // through setEntry, the others through setText.
    template <class Texts>
    void setRow(int row, int firstCol, const Texts& texts, std::initializer_list<int> shown = {})
    {
        int i = 0;
        for (const QString& t : texts) {
            if (std::find(shown.begin(), shown.end(), i) != shown.end()) setEntry(row, firstCol + i, t);
            else setText(row, firstCol + i, t);
            ++i;
        }
    }
    // Saves and drops it; true when none was open or it was saved.
    bool finish();
    // Drops it unsaved.
    void discard();
    const QString& savedAs() const { return savedAs_; }

private:
    std::unique_ptr<rt::workbook::Workbook> book_;
    rt::workbook::Worksheet* sheet_ = nullptr;
    const rt::report::ReportControl* page_ = nullptr;
    int headingRows_[2] = {0, 0};
    QString path_;
    QString savedAs_;
};

// A usage line (ETLIST) as the summaries read it.
struct UsageLine {
    std::int32_t eqTag = 0, tcTag = 0;
    std::int16_t catTag = 0, scTag = 0;
    QString rateCode, shiftCode, fdate, ldate;
    QString codes[3];
    float et = 0, st = 0;
};

// The fields of a usage-line recordset, found by name once (bind), and the line on its current
// row read null-safe.
struct UsageFields {
    void bind(rt::db::Recordset& etlist);
    UsageLine read() const;
    rt::db::Field PETAG, CONO, JOBNO, CODE[3], EQTAG, TCTAG, CATTAG, SCTAG, RATECODE, SHIFTCODE, ET, st, FDATE, LDATE;
};

class RunBatches : public OwnBatch {
public:
    static constexpr int kRowsPerYield = 256;

    explicit RunBatches(std::function<bool()> yield) : yield_(std::move(yield)) {}
    RunBatches(std::initializer_list<rt::db::Workspace> workspaces, std::function<bool()> yield);
    // The workspaces whose transactions make the batches (those not open take part in none).
    void setWorkspaces(std::initializer_list<rt::db::Workspace> workspaces) { workspaces_ = workspaces; }

    // Starts batching (a transaction on each open workspace).
    void start();
    // Commits the batch in hand and stops batching.
    void finish();
    // Rolls the batch in hand back and stops batching (an engine failure).
    void abandon();
    // After each row: every kRowsPerYield rows the batch is ended, the window system runs, and a
    // new batch begins. False once the run is to stop.
    bool keepGoing();
    // Yields now (after each period ending, page or section).
    void yieldNow();
    // Runs `body` in batches; an engine failure rolls the batch in hand back.
    template <class F>
    void batched(F body)
    {
        start();
        try {
            body();
            finish();
        } catch (...) {
            abandon();
            throw;
        }
    }
    // Runs `ask` (which may show a box) outside the batch.
    template <class F>
    auto outside(F ask)
    {
        end();
        auto result = ask();
        begin();
        return result;
    }

    bool go = true;

    // OwnBatch
    int transactionsHeld() const override { return int(batch_.size()); }
    void outside(const std::function<void()>& tell) override
    {
        outside([&] {
            tell();
            return true;
        });
    }

private:
    std::optional<OwnBatchScope> scope_;   // while batching
    void begin();
    void end();
    std::vector<rt::db::Workspace> workspaces_;
    std::deque<rt::db::TransactionGuard> batch_;   // the batch in hand, rolled back unless committed
    std::function<bool()> yield_;
    int sinceYield_ = 0;
    bool batching_ = false;
};

class RatePricer {
public:
    RatePricer(rt::db::Recordset& subcats, rt::db::Recordset& scrates, rt::db::Recordset& scrdetail,
               RunBatches& batches, bool inHouse);

    // The hourly rate of the subcategory and rate code as of the date (yyyymmdd); 0 when the user
    // went on without it; on Yes, `go` of the batches turns false and the answer is 0.
    double hourly(std::int16_t scTag, const QString& rateCode, const QString& ldate);
    // A period rate ("12D" ... "SBY") the same way.
    float period(std::int16_t scTag, const QString& rateCode, const QString& ldate, const char* periodCode);

private:
    bool rateRowExists(std::int16_t scTag, const QString& rateCode);
    // A rate kept: the hourly rate (no period code) or a period rate, of a subcategory and rate
    // code as of a date. Held by value, so a look-up of a kept rate makes no text.
    struct Key {
        std::int16_t scTag = 0;
        std::array<char, 4> period{};
        QString rateCode, ldate;
        bool operator==(const Key& o) const
        {
            return scTag == o.scTag && period == o.period && rateCode == o.rateCode && ldate == o.ldate;
        }
        friend size_t qHash(const Key& k, size_t seed = 0)
        {
            return qHashMulti(seed, k.scTag, k.period[0], k.period[1], k.period[2], k.rateCode, k.ldate);
        }
    };
    static Key key(std::int16_t scTag, const QString& rateCode, const QString& ldate, const char* periodCode);
    QHash<Key, double> found_;
    rt::db::Recordset& subcats_;
    rt::db::Recordset& scrates_;
    rt::db::Recordset& scrdetail_;
    RunBatches& batches_;
    bool inHouse_;
};

}   // namespace rt::reports
