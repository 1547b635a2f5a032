#include "core/arith.h"

#include <cmath>
#include <stdexcept>

double qvRound(double x, int digits)
{
    if (digits < 0 || digits > 15) throw std::invalid_argument("qvRound: digits out of range");
    if (!std::isfinite(x)) return x;
    // The powers of ten up to 10^15 are exact doubles, as std::pow gives them; read from a table,
    // since rounding is done for every amount of every row.
    static constexpr double kScale[16] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7,
                                          1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const double scale = kScale[digits];
    const double scaled = x * scale;
    // Beyond 2^52 a double has no fraction left to round.
    if (std::fabs(scaled) >= 4503599627370496.0) return x;
    // The default rounding mode takes halves to even.
    return std::nearbyint(scaled) / scale;
}

float qvSingle(double x) { return static_cast<float>(x); }

// The double product of two floats is exact, so narrowing it rounds the true product once.
float qvSingleProduct(float a, float b) { return qvSingle(double(a) * double(b)); }

rt::db::Currency qvCCur(double x)
{
    const double s = x * 10000.0;
    const double r = std::nearbyint(s);
    // A value beyond the 64-bit range is the engine's overflow, as on storing it.
    if (!(r >= -9223372036854775808.0 && r < 9223372036854775808.0)) return rt::db::Currency::fromDouble(x);
    return rt::db::Currency::fromScaled(static_cast<std::int64_t>(r));
}

rt::db::Currency qvCCurAdd(rt::db::Currency total, double x) { return qvCCur(total.toDouble() + x); }
