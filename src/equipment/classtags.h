#pragma once
// The tags of categories, subcategories and fuel types: 16-bit fields that other tables keep, so a
// row must never be written with tag 0 or with a tag its field cannot hold.

#include <QString>
#include <QWidget>

#include <cstdint>

namespace rt::equipment {

// The next value of the counter `counter` of RGTTAGS in "CVLRGT.mdb" of `dataPath`. When the
// counter gives nothing (after its own box) or has passed 32,767, the box "Cannot Update" says that
// the `what` ("Category", "Fuel Type", ...) was not added, `refocus` takes the focus back, and the
// answer is 0.
std::int16_t newClassTag(const QString& dataPath, const QString& counter, const QString& what, QWidget* refocus);

}   // namespace rt::equipment
