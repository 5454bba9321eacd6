#pragma once

#include <chrono>
#include <cstdint>

namespace ts {

// Limits for one run of the Access loader program. A damaged file can make the reader loop
// forever or grow without bound; these turn that into an error within seconds.
struct LoaderLimits {
    std::chrono::milliseconds catalogTime{10'000};
    std::chrono::milliseconds tableTime{120'000};
    std::int64_t memoryBytes = std::int64_t{2} << 30;
};

} // namespace ts
