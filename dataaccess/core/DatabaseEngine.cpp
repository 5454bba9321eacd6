#include "core/DatabaseEngine.h"

namespace ts {

DatabaseEngine::~DatabaseEngine() = default;

} // namespace ts
