#pragma once
// What the rental rate windows and printouts share: the eight rate fields, how a typed rate is
// read and shown, the range check of a rate box, and the two kinds of rate record (default and
// customer), each with its tables and limits.
//
// Rates are Singles with three decimals, read by the one rate reader of the rate rules (commas
// removed, the leading number, rounded halves to even) and shown "###,###.000".

#include <QString>

#include <array>

namespace rt::rental {

inline const std::array<QString, 8> kRateFields = {
    QStringLiteral("RATE12D"), QStringLiteral("RATE12W"), QStringLiteral("RATE12M"), QStringLiteral("RATE24D"),
    QStringLiteral("RATE24W"), QStringLiteral("RATE24M"), QStringLiteral("IHRATE12"), QStringLiteral("IHRATE24")};

// The default rate records of an equipment on a company and job, or the customer rate records of
// a company, job and customer: their tables, captions and the largest rate their windows take
// (one limit for both: the stored Single holds it, and a monthly rate reaches it).
struct RateKind {
    bool customer;
    QString rateTable;     // RGTRARDBLIST / RGTRARCBLIST
    QString changeTable;   // RGTRARDCLIST / RGTRARCCLIST
    QString suffix;        // "Default" / "Customer", the end of every caption
    float limit;           // the Single of 999,999.999
    QString limitText;
};
const RateKind& defaultRates();
const RateKind& customerRates();

// A typed rate as stored: commas removed, the leading number, Single, three decimals.
float readRentalRate(const QString& text);
// A rate as the windows show it: "###,###.000" (0 gives .000, 1234.5 gives 1,234.500).
QString showRentalRate(float rate);
// The range check of a rate box: true when the typed rate is at most the limit (as Singles), and
// `shown` is then the rate as the box shows it.
bool rateWithinLimit(const QString& text, float limit, QString& shown);
// "Rate is to Large. Largest Number Allowed is " and the limit.
QString rateTooLarge(const RateKind& kind);

}   // namespace rt::rental
