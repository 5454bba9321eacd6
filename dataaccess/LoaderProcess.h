#pragma once

#include "LoaderLimits.h"

#include <QByteArray>
#include <QStringList>
#include <chrono>

namespace ts {

struct LoaderOutput {
    QByteArray lines;     // standard output up to the closing "OK"
    QStringList warnings; // what libmdb and the loader wrote to standard error
};

// Runs the Access loader with a wall-clock and a memory limit. A hang, a crash, an exhausted
// limit or a reported failure becomes EDatabaseError saying that `accessFile` seems damaged.
LoaderOutput RunLoader(const QString& accessFile, const QStringList& arguments,
                       std::chrono::milliseconds timeLimit, std::int64_t memoryLimit);

} // namespace ts
