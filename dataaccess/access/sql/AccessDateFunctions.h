#pragma once

#include <QDateTime>
#include <QVariant>

namespace ts {

// A function argument as a date: ISO or Access date text, or a day number counted from
// 1899-12-30. Throws "Data type mismatch" otherwise.
QDateTime DateOf(const QVariant& value);

} // namespace ts
