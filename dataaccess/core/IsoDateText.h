#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

namespace ts {

// A date and time of the work database: ISO-8601 text "YYYY-MM-DD HH:MM:SS", as a QDateTime in
// UTC so that arithmetic knows no daylight saving.
QString ToIsoText(const QDateTime& value);
std::optional<QDateTime> FromIsoText(QStringView text);

// A Date/Time Extended value of the work database (ISO text without the fraction's trailing
// zeros, so that it compares with Date/Time values) as shown: "YYYY-MM-DD HH:MM:SS.fffffff".
QString ExtendedDateText(const QString& stored);

} // namespace ts
