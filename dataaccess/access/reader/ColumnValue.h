#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ts {

// Decoders of a column's stored bytes, by the rules of the file format. Each returns nothing when
// the bytes cannot hold a value of the kind: the row that holds them is damaged.

// Jet 4 and ACE text: UTF-16LE, or after the marker FF FE "compressed" runs of one byte per
// character, a zero byte switching between one-byte runs and UTF-16 runs. UTF-8 out, characters
// beyond the Basic Multilingual Plane (surrogate pairs) kept.
std::optional<std::string> Utf16Text(std::string_view bytes);

// A Replication ID in its canonical form {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}.
std::optional<std::string> GuidText(std::string_view bytes);

// A little-endian signed integer of 1, 2, 4 or 8 bytes (a Byte is unsigned).
std::optional<std::int64_t> LittleEndianInteger(std::string_view bytes, bool isSigned = true);

// A Decimal of the row (a sign byte, then four little-endian 32-bit words, the most significant
// first) or of a calculated result (the 16 bytes of a variant's decimal), as exact decimal text.
std::optional<std::string> DecimalText(std::string_view bytes, int scale);
std::optional<std::string> VariantDecimalText(std::string_view bytes);

// A Date/Time Extended value ("<days since 0001-01-01>:<100-ns ticks of the day>:<digits>" in
// ASCII) as "yyyy-mm-dd hh:mm:ss.fffffff" without the fraction's trailing zeros (and without the
// fraction when it is zero), so that it compares with Date/Time values as text as it does as a date.
std::optional<std::string> ExtendedDateText(std::string_view bytes);

// Bytes as upper-case hex pairs separated by spaces ("FF FE 73").
std::string HexBytes(std::string_view bytes);

// The stored result of a calculated column: a 16-byte header, the result's length, the result.
std::optional<std::string_view> CalculatedResult(std::string_view bytes);

} // namespace ts
