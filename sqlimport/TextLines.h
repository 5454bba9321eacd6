#pragma once

#include <QString>
#include <QStringList>

namespace ts {

// Splits text into lines at CR LF, CR or LF; a final line break does not start another line.
QStringList SplitLines(QStringView text);

// The text of a list of lines: every line, the last one too, followed by CR LF.
QString LinesText(const QStringList& lines);

} // namespace ts
