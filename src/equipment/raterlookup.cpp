/*
 * Prices a usage line by seeking its subcategory, then its rate row, and then letting a dated copy
 * override the current rate. Both public functions pick a field name and call findRate, which runs
 * readRate in a block that may hold a read lock and puts any question to the user after it. Each
 * then turns the Outcome into its own result values.
 */
#include "raterlookup.h"

#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "core/readscope.h"
#include "equipment/datedrates.h"
#include "platform/ui/seams.h"

#include <optional>

using rt::db::Recordset;
using rt::db::Value;
using namespace rt::ui;

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// The rate field of a period code; none (rate 0) for any other code.
QString periodField(const QString& code)
{
    static const struct {
        const char* code;
        const char* field;
    } fields[] = {{"12D", "RATE12D"}, {"12W", "RATE12W"}, {"12M", "RATE12M"}, {"24D", "RATE24D"},
                  {"24W", "RATE24W"}, {"24M", "RATE24M"}, {"SBY", "STANDBY"}};
    // The match is exact and case counts, so "12d" falls through to the null string. That is no
    // error: readRate still makes its seeks and then takes such a field as 0.
    for (const auto& f : fields)
        if (code == QLatin1String(f.code)) return QLatin1String(f.field);
    return QString();
}

// readRate gives Found, Quiet or GoOn, the last with a title that marks a question still to be
// asked. Quit arises only in findRate, from the user's answer.
enum class Outcome { Found,
                     Quiet,
                     Quit,
                     GoOn };

struct Lookup {
    Outcome outcome = Outcome::Found;
    float rate = 0;
    QString text, title;   // a missing row to ask about (no title: none)
};

// The rate of `field` (none: 0) in force on `date`, or what became of a missing row.
Lookup readRate(Recordset& subcats, Recordset& scrates, Recordset& scrdetail, std::int16_t scTag,
                const QString& rateCode, const QString& date, const QString& field, bool quiet)
{
    cvlUseIndex(subcats, QStringLiteral("SCTAG"));
    subcats.seek(QStringLiteral("="), {Value::integer(scTag)});
    if (subcats.noMatch()) {
        if (quiet) return {Outcome::Quiet};
        return {Outcome::GoOn, 0,
                QStringLiteral("Cannot Find Subcategory Code Tag : ") + qvPadInt(scTag, 5).trimmed() + kCrLf +
                    QStringLiteral(" Quit Processing?"),
                QStringLiteral("Invalid Subcategory Code Tag")};
    }
    // Read only for the text of the missing-rate question; the seek on SCRATES goes by the tag.
    const QString subcat = qvNullCheck(subcats[QStringLiteral("SUBCAT")]).toString();

    cvlUseIndex(scrates, QStringLiteral("SCRATES"));
    scrates.seek(QStringLiteral("="), {Value::integer(scTag), Value(rateCode)});
    if (scrates.noMatch()) {
        if (quiet) return {Outcome::Quiet};
        const QString shownCode = qvIsBlank(rateCode) ? QStringLiteral("(none)") : rateCode.trimmed();
        return {Outcome::GoOn, 0,
                QStringLiteral("Cannot Find a Rate for ") + kCrLf + kCrLf + QStringLiteral("Subcategory: ") +
                    subcat.trimmed() + QStringLiteral("   Rate Code: ") + shownCode + kCrLf + rateCode + kCrLf + kCrLf +
                    QStringLiteral(" Quit Processing?"),
                QStringLiteral("Cannot Find Rate")};
    }
    // One reader serves the current row and the dated copies, so both yield the same column,
    // narrowed to Single.
    auto read = [&field](Recordset& rs) {
        return field.isEmpty() ? 0.0f : float(qvNullCheck(rs[field]).toDouble());
    };
    const Value scdTag = Value::integer(qvNullCheck(scrates[QStringLiteral("SCDTAG")]).toInteger());
    return {Outcome::Found, cvlRatesInForce(read(scrates), scrdetail, QStringLiteral("SCRDETAIL"),
                                            QStringLiteral("SCDTAG"), scdTag, date, read)};
}

// readRate with its reads under one read lock when the three tables are read in one session
// (the lock ends before any question); a missing row is then asked about (Yes is Quit, No GoOn).
Lookup findRate(Recordset& subcats, Recordset& scrates, Recordset& scrdetail, std::int16_t scTag,
                const QString& rateCode, const QString& date, const QString& field, bool quiet)
{
    Lookup l;
    {
        const rt::db::Workspace ws = subcats.workspace();
        // Stays empty when the workspaces differ, and the reads then run without a common lock.
        // The result is declared outside the block because it must outlive the scope.
        std::optional<ReadScope> scope;
        if (scrates.workspace() == ws && scrdetail.workspace() == ws) scope.emplace(ws);
        l = readRate(subcats, scrates, scrdetail, scTag, rateCode, date, field, quiet);
    }
    // Found and Quiet carry no title and pass through unchanged.
    if (l.title.isEmpty()) return l;
    return {MsgBox(l.text, vbYesNo | vbCritical, l.title) == vbYes ? Outcome::Quit : Outcome::GoOn};
}

}   // namespace

double cvlRGTFindHourlyRate(Recordset& subcats, Recordset& scrates, Recordset& scrdetail, std::int16_t scTag,
                            const QString& rateCode, const QString& date, bool inHouse, bool quiet)
{
    const Lookup l = findRate(subcats, scrates, scrdetail, scTag, rateCode, date,
                              inHouse ? QStringLiteral("IHWORKING") : QStringLiteral("HOURLY"), quiet);
    switch (l.outcome) {
    // Widening adds no precision: a stored 0.1 comes back as about 0.1000000015.
    case Outcome::Found: return double(l.rate);
    case Outcome::Quiet: return 0.0;
    case Outcome::Quit: return kRateQuit;
    case Outcome::GoOn: return kRateGoOn;
    }
    return 0.0;
}

float cvlRGTFindPeriodRate(Recordset& subcats, Recordset& scrates, Recordset& scrdetail, std::int16_t scTag,
                           const QString& rateCode, const QString& date, const QString& periodCode, bool quiet)
{
    const Lookup l = findRate(subcats, scrates, scrdetail, scTag, rateCode, date, periodField(periodCode), quiet);
    switch (l.outcome) {
    case Outcome::Found: return l.rate;
    // Compare this with kPeriodRateQuit, not kRateQuit: -1.11f widened to double does not equal
    // -1.11.
    case Outcome::Quit: return kPeriodRateQuit;
    // After No the caller gets the same 0 as for a quiet miss or a stored rate of zero and cannot
    // tell them apart.
    case Outcome::Quiet:
    case Outcome::GoOn: return 0.0f;
    }
    return 0.0f;
}
