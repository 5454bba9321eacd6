#pragma once

#include <chrono>
#include <cstdint>

namespace ts {

// Limits for one run of the Access loader program. A damaged file can make the reader loop
// forever or grow without bound; these turn that into an error within seconds. Reading the
// largest fixture takes about 17 MB of address space: 512 MB leaves a wide margin for sound
// files and keeps a runaway reader well inside a desktop's memory. The CPU time covers every
// answer of one loader, and stops one whose program went away and left it running.
struct LoaderLimits {
    std::chrono::milliseconds catalogTime{10'000};
    std::chrono::milliseconds tableTime{30'000};
    std::int64_t memoryBytes = std::int64_t{512} << 20;
    std::chrono::seconds cpuTime{600};
};

} // namespace ts
