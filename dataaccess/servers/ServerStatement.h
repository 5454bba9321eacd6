#pragma once

#include <QByteArray>
#include <QString>

namespace ts {

// A typed statement for a server: without blanks and semicolons at its end (cursors enclose
// it). Throws EDatabaseError when nothing is left.
QByteArray ServerStatement(const QString& sql);

} // namespace ts
