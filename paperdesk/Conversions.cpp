#include "Conversions.h"

#include "Errors.h"

#include <charconv>

std::int32_t StrToInt(std::string_view text) {
    std::string_view digits = text;
    if (!digits.empty() && digits.front() == '+')
        digits.remove_prefix(1); // from_chars takes '-' but not '+'
    std::int32_t value = 0;
    const char* end = digits.data() + digits.size();
    const auto [ptr, ec] = std::from_chars(digits.data(), end, value);
    const bool signOnly = digits.size() != text.size() && (digits.empty() || digits[0] == '-');
    if (digits.empty() || signOnly || ec != std::errc() || ptr != end)
        throw EConvertError("'" + std::string(text) + "' is not a valid integer value");
    return value;
}

bool SameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    const auto fold = [](char c) { return (c >= 'a' && c <= 'z') ? char(c - 32) : c; };
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (fold(a[i]) != fold(b[i]))
            return false;
    }
    return true;
}

std::string TakeField(std::string& rest) {
    const auto hash = rest.find('#');
    if (hash == std::string::npos)
        return {};
    std::string field = rest.substr(0, hash);
    rest.erase(0, hash + 1);
    return field;
}
