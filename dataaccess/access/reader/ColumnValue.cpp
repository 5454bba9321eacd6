#include "access/reader/ColumnValue.h"

#include "access/reader/OleDate.h"

#include <cstdio>

namespace ts {
namespace {

unsigned Byte(std::string_view bytes, std::size_t at) {
    return static_cast<unsigned char>(bytes[at]);
}

std::uint32_t Word32(std::string_view bytes, std::size_t at) {
    return Byte(bytes, at) | Byte(bytes, at + 1) << 8 | Byte(bytes, at + 2) << 16 |
           static_cast<std::uint32_t>(Byte(bytes, at + 3)) << 24;
}

void AppendUtf8(std::string& out, std::uint32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xc0 | c >> 6);
        out += static_cast<char>(0x80 | (c & 0x3f));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xe0 | c >> 12);
        out += static_cast<char>(0x80 | (c >> 6 & 0x3f));
        out += static_cast<char>(0x80 | (c & 0x3f));
    } else {
        out += static_cast<char>(0xf0 | c >> 18);
        out += static_cast<char>(0x80 | (c >> 12 & 0x3f));
        out += static_cast<char>(0x80 | (c >> 6 & 0x3f));
        out += static_cast<char>(0x80 | (c & 0x3f));
    }
}

// UTF-16 code units to UTF-8; a lone surrogate becomes U+FFFD, as text converters do.
class Utf16Writer {
public:
    void Add(std::uint32_t unit) {
        if (high_ && unit >= 0xdc00 && unit <= 0xdfff) {
            AppendUtf8(out_, 0x10000 + ((high_ - 0xd800) << 10) + (unit - 0xdc00));
            high_ = 0;
            return;
        }
        Flush();
        if (unit >= 0xd800 && unit <= 0xdbff)
            high_ = unit;
        else
            AppendUtf8(out_, unit >= 0xdc00 && unit <= 0xdfff ? 0xfffd : unit);
    }
    std::string Take() {
        Flush();
        return std::move(out_);
    }

private:
    void Flush() {
        if (high_)
            AppendUtf8(out_, 0xfffd);
        high_ = 0;
    }
    std::string out_;
    std::uint32_t high_ = 0;
};

__extension__ typedef unsigned __int128 Magnitude; // a Decimal's 96 bits and more

// A magnitude divided by 10^scale, as decimal text.
std::string ScaledText(Magnitude magnitude, bool negative, int scale) {
    std::string digits;
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(magnitude % 10)));
        magnitude /= 10;
    } while (magnitude != 0);
    if (scale > 0) {
        if (static_cast<int>(digits.size()) <= scale)
            digits.insert(0, static_cast<std::size_t>(scale) + 1 - digits.size(), '0');
        digits.insert(digits.size() - static_cast<std::size_t>(scale), 1, '.');
    }
    const bool zero = digits.find_first_not_of("0.") == std::string::npos;
    return negative && !zero ? '-' + digits : digits;
}

} // namespace

std::optional<std::string> Utf16Text(std::string_view bytes) {
    Utf16Writer text;
    if (bytes.size() >= 2 && Byte(bytes, 0) == 0xff && Byte(bytes, 1) == 0xfe) {
        bool compressed = true;
        for (std::size_t at = 2; at < bytes.size();) {
            if (bytes[at] == 0) {
                compressed = !compressed;
                ++at;
            } else if (compressed) {
                text.Add(Byte(bytes, at++));
            } else if (at + 1 < bytes.size()) {
                text.Add(Byte(bytes, at) | Byte(bytes, at + 1) << 8);
                at += 2;
            } else {
                return std::nullopt; // half a character
            }
        }
        return text.Take();
    }
    if (bytes.size() % 2 != 0)
        return std::nullopt;
    for (std::size_t at = 0; at < bytes.size(); at += 2)
        text.Add(Byte(bytes, at) | Byte(bytes, at + 1) << 8);
    return text.Take();
}

std::optional<std::string> GuidText(std::string_view bytes) {
    if (bytes.size() != 16)
        return std::nullopt;
    char text[40];
    std::snprintf(text, sizeof text, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                  Word32(bytes, 0), Byte(bytes, 4) | Byte(bytes, 5) << 8,
                  Byte(bytes, 6) | Byte(bytes, 7) << 8, Byte(bytes, 8), Byte(bytes, 9),
                  Byte(bytes, 10), Byte(bytes, 11), Byte(bytes, 12), Byte(bytes, 13),
                  Byte(bytes, 14), Byte(bytes, 15));
    return std::string(text);
}

std::optional<std::int64_t> LittleEndianInteger(std::string_view bytes, bool isSigned) {
    const std::size_t n = bytes.size();
    if (n != 1 && n != 2 && n != 4 && n != 8)
        return std::nullopt;
    std::uint64_t value = 0;
    for (std::size_t i = n; i-- > 0;)
        value = value << 8 | Byte(bytes, i);
    if (isSigned && n < 8 && (value >> (8 * n - 1)) != 0)
        value |= ~std::uint64_t{0} << (8 * n); // sign-extend
    return static_cast<std::int64_t>(value);
}

std::optional<std::string> DecimalText(std::string_view bytes, int scale) {
    if (bytes.size() != 17 || scale < 0 || scale > 28)
        return std::nullopt;
    Magnitude magnitude = 0;
    for (std::size_t word = 0; word < 4; ++word)
        magnitude = magnitude << 32 | Word32(bytes, 1 + 4 * word);
    return ScaledText(magnitude, (Byte(bytes, 0) & 0x80) != 0, scale);
}

std::optional<std::string> VariantDecimalText(std::string_view bytes) {
    // wReserved (the variant type), scale, sign, the high 32 bits, the low 64 bits.
    if (bytes.size() != 16 || Byte(bytes, 2) > 28)
        return std::nullopt;
    Magnitude magnitude = Word32(bytes, 4);
    magnitude = magnitude << 32 | Word32(bytes, 12);
    magnitude = magnitude << 32 | Word32(bytes, 8);
    return ScaledText(magnitude, (Byte(bytes, 3) & 0x80) != 0, static_cast<int>(Byte(bytes, 2)));
}

std::optional<std::string> ExtendedDateText(std::string_view bytes) {
    // "DDDDDDDDDDDDDDDDDDD:TTTTTTTTTTTTTTTTTTT:P", perhaps followed by a zero byte.
    constexpr std::size_t kDigits = 19;
    if (bytes.size() < 2 * kDigits + 3 || bytes[kDigits] != ':' || bytes[2 * kDigits + 1] != ':')
        return std::nullopt;
    auto number = [&](std::size_t from) -> std::optional<long long> {
        long long value = 0;
        for (std::size_t i = from; i < from + kDigits; ++i) {
            if (bytes[i] < '0' || bytes[i] > '9' || value > (9'223'372'036'854'775'807LL - 9) / 10)
                return std::nullopt;
            value = value * 10 + (bytes[i] - '0');
        }
        return value;
    };
    constexpr long long kTicksPerDay = 864'000'000'000LL;
    constexpr long long kDaysFrom1970To00010101 = -719162;
    const auto days = number(0), ticks = number(kDigits + 1);
    if (!days || !ticks || *ticks >= kTicksPerDay || *days > 3'652'058) // past 9999-12-31
        return std::nullopt;
    long long year = 0;
    unsigned month = 0, day = 0;
    CivilFromDays(*days + kDaysFrom1970To00010101, year, month, day);
    const long long seconds = *ticks / 10'000'000;
    char text[48];
    std::snprintf(text, sizeof text, "%04lld-%02u-%02u %02lld:%02lld:%02lld.%07lld", year, month, day,
                  seconds / 3600, seconds / 60 % 60, seconds % 60, *ticks % 10'000'000);
    std::string iso(text);
    iso.erase(iso.find_last_not_of('0') + 1);
    if (iso.back() == '.')
        iso.pop_back();
    return iso;
}

std::string HexBytes(std::string_view bytes) {
    static const char digits[] = "0123456789ABCDEF";
    std::string hex;
    hex.reserve(bytes.size() * 3);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i)
            hex += ' ';
        hex += digits[Byte(bytes, i) >> 4];
        hex += digits[Byte(bytes, i) & 15];
    }
    return hex;
}

std::optional<std::string_view> CalculatedResult(std::string_view bytes) {
    constexpr std::size_t kHeader = 16;
    if (bytes.size() < kHeader + 4)
        return std::nullopt;
    const std::uint32_t length = Word32(bytes, kHeader);
    if (length > bytes.size() - kHeader - 4)
        return std::nullopt;
    return bytes.substr(kHeader + 4, length);
}

} // namespace ts
