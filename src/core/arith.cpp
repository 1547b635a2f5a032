#include "core/arith.h"

#include <cmath>
#include <stdexcept>

double qvRound(double x, int digits)
{
    if (digits < 0 || digits > 15) throw std::invalid_argument("qvRound: digits out of range");
    if (!std::isfinite(x)) return x;
    const double scale = std::pow(10.0, digits);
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
