#pragma once

#include <QString>

namespace ts {

// The regional settings that text conversions follow. One process-wide object stands in for
// the system's regional settings; tests set it as they need.
struct FormatSettings {
    QString dateSeparator = QStringLiteral("/");
    QString shortDateFormat = QStringLiteral("dd/mm/yyyy"); // "/" here means dateSeparator
    QChar decimalSeparator = u'.';
};

FormatSettings& SystemFormatSettings();

} // namespace ts
