#pragma once

#include <QString>
#include <QStringView>

namespace ts {

// Comparisons "without regard to case" fold only the ASCII letters A to Z.
QChar AsciiUpper(QChar c);
QString AsciiUpperCase(QStringView s);
QString AsciiLowerCase(QStringView s);
bool SameText(QStringView a, QStringView b);
int CompareText(QStringView a, QStringView b); // <0, 0, >0 like strcmp on folded text

} // namespace ts
