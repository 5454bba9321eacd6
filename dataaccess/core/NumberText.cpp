#include "core/NumberText.h"

#include <charconv>
#include <cmath>

namespace ts {

QString StoredNumberText(double value, int precision) {
    if (!std::isfinite(value))
        return QString::number(value);
    char buffer[64];
    std::to_chars_result result;
    const double size = std::fabs(value);
    if (precision <= 7 && size <= 3.4028234663852886e38) {
        const auto single = static_cast<float>(value);
        result = size == 0 || (size >= 1e-5 && size < 1e15)
                     ? std::to_chars(buffer, buffer + sizeof buffer, single, std::chars_format::fixed)
                     : std::to_chars(buffer, buffer + sizeof buffer, single, std::chars_format::general);
    } else {
        result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    }
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

QString CurrencyText(double value) {
    return QString::number(value, 'f', 4);
}

} // namespace ts
