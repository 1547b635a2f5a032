#pragma once
// The arithmetic that pricing, costing and the reports share, so that every figure comes out as
// the stored files and printed reports have always had it: money fields are Single, rounding takes
// halves to the even digit, and a rounded figure is scaled, rounded and scaled back in double
// precision (so 0.285 to two places gives 0.28: its double lies below the half).

#include "platform/db/value.h"

// x rounded to `digits` decimals (0 to 15), halves to the even digit.
double qvRound(double x, int digits = 0);

// x narrowed to single precision, the way a Single field or variable holds it.
float qvSingle(double x);

// a * b formed in single precision, as a product of two Single values is.
float qvSingleProduct(float a, float b);

// x as Currency: ten-thousandths, halves to the even digit.
rt::db::Currency qvCCur(double x);

// total + x as Currency: a Currency plus a Double is a Double, converted back on assignment.
rt::db::Currency qvCCurAdd(rt::db::Currency total, double x);
