#pragma once
// Amounts in the invoice windows of both kinds of invoice: as typed into a money box and as shown.

#include "platform/db/engine.h"

#include <QString>

namespace rt::kinds {

// An amount as typed into a money box: thousands commas are dropped before the number is read,
// so "1,250.00" is 1250; 0 for what is no number (the windows refuse that first).
double typedAmount(const QString& text);

// An amount as the invoice windows show it: rounded to cents with halves to the even cent (as the
// stored total is), then formatted with `pattern` ("###,###.00", ...) and followed by one blank.
QString invoiceMoney(const rt::db::Value& amount, const QString& pattern);

}   // namespace rt::kinds
