#pragma once
// Typed values and constants that many tests share: one definition, so that fixtures of one test program
// compiled together name the same helpers.

#include "platform/db/value.h"
#include "platform/ui/geometry.h"

#include <QString>

#include <ostream>

// Texts read as texts in test messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace rt::test {

inline rt::db::Value i16(int v) { return rt::db::Value::integer(v); }
inline rt::db::Value i32(int v) { return rt::db::Value::longValue(v); }

inline const QString kCrLf = QStringLiteral("\r\n");
using rt::ui::kYellow;   // a list's highlight

}   // namespace rt::test
