#pragma once

#include "FieldType.h"

#include <QLocale>
#include <QVariant>

namespace ts {

// How a grid shows a field's value: numbers in full (up to `precision` significant digits,
// no exponent below 1e15, no digit grouping), currency with two to four decimals, dates in the
// locale's short date and long time (the time only when it is not midnight, a time of day
// alone as a time), booleans "True"/"False", binary values "(BLOB)", Null empty. A value the
// type cannot read (text in a number column) is shown as it is. The locale's formats are worked
// out once, for every cell the grid shows.
class DisplayFormat {
public:
    explicit DisplayFormat(const QLocale& locale = QLocale());
    QString Text(const QVariant& value, TFieldType type, int precision = 15) const;

private:
    QString NumberText(const QVariant& value, TFieldType type, int precision) const;
    QString DateTimeText(const QVariant& value, TFieldType type) const;

    QLocale plain_;      // the locale without digit grouping
    QString shortDate_;  // with the year in full: two digits would not tell the century
    QString longTime_;   // without a time zone: a field holds a time of day, not an instant
};

// Numbers are right-aligned, everything else left-aligned.
Qt::Alignment DisplayAlignment(TFieldType type);

} // namespace ts
