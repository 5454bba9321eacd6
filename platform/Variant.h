#pragma once

#include "FormatSettings.h"

#include <QDateTime>
#include <QVariant>
#include <optional>

namespace ts {

// Variants are QVariants. An invalid QVariant is "unassigned"; Null is a distinct value.
QVariant NullVariant();
bool VarIsNull(const QVariant& v);
bool VarIsUnassigned(const QVariant& v);
bool VarIsEmptyOrNull(const QVariant& v);

// Text of a value: empty for Null and unassigned, "True"/"False" for Booleans, numbers in
// decimal with the settings' decimal separator, date-times as short date plus time when set.
QString VarToStr(const QVariant& v, const FormatSettings& settings = SystemFormatSettings());

// Date-time of a value: date-times as they are, numbers as days since 1899-12-30 (none outside
// the years 1 to 9999), texts read in the settings' short date order ("31/12/2008", with an
// optional "hh:mm[:ss]"), or ISO 8601.
std::optional<QDateTime> VarToDateTime(const QVariant& v,
                                       const FormatSettings& settings = SystemFormatSettings());
std::optional<QDateTime> StrToDateTime(const QString& text,
                                       const FormatSettings& settings = SystemFormatSettings());

// Days since 1899-12-30 and back; the form-resource form of date-times.
double DateTimeToDays(const QDateTime& value);
QDateTime DaysToDateTime(double days);

} // namespace ts
