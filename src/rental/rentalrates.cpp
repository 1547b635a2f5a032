/*
 * Supplies the two rate kinds and the reading, showing and limit check of a typed rate.
 * rateWithinLimit chains the reader and the formatter, so a rate that passes comes back as the box
 * shows it.
 */
#include "rental/rentalrates.h"

#include "core/arith.h"
#include "equipment/raterules.h"

namespace rt::rental {

// Built on the first call and kept for the life of the program, so callers may hold the reference.
const RateKind& defaultRates()
{
    static const RateKind kind{false,
                               QStringLiteral("RGTRARDBLIST"),
                               QStringLiteral("RGTRARDCLIST"),
                               QStringLiteral("Default"),
                               qvSingle(999999.999),
                               QStringLiteral("999,999.999")};
    return kind;
}

const RateKind& customerRates()
{
    static const RateKind kind{true,
                               QStringLiteral("RGTRARCBLIST"),
                               QStringLiteral("RGTRARCCLIST"),
                               QStringLiteral("Customer"),
                               qvSingle(999999.999),
                               QStringLiteral("999,999.999")};
    return kind;
}

float readRentalRate(const QString& text)
{
    return readRate(text, 3);
}

QString showRentalRate(float rate)
{
    return formatRate(rate, QStringLiteral("###,###.000"));
}

bool rateWithinLimit(const QString& text, float limit, QString& shown)
{
    const float rate = readRentalRate(text);
    // A rate equal to the limit passes. A refused one leaves `shown` untouched, so use it only
    // after true.
    if (rate > limit) return false;
    shown = showRentalRate(rate);
    return true;
}

QString rateTooLarge(const RateKind& kind)
{
    return QStringLiteral("Rate is to Large. Largest Number Allowed is ") + kind.limitText;
}

}   // namespace rt::rental
