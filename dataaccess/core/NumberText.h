#pragma once

#include <QString>

namespace ts {

// A number as stored, '.' as the decimal point and no grouping: a Single (a float of `precision`
// 7 widened to double) in the shortest form that reads back as the same float, positional below
// 1e15; a double with up to fifteen significant digits, positional from 1e-4 up to 1e15.
QString StoredNumberText(double value, int precision = 15);

// Currency with its four decimals.
QString CurrencyText(double value);

} // namespace ts
