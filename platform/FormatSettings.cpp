#include "FormatSettings.h"

namespace ts {

FormatSettings& SystemFormatSettings() {
    static FormatSettings settings;
    return settings;
}

} // namespace ts
