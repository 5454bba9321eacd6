#include "access/reader/CellDecoder.h"

#include "access/reader/ColumnValue.h"
#include "access/reader/LongValue.h"
#include "access/reader/OleDate.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace ts {
namespace {

// Type codes of ACE that libmdb does not name.
constexpr int kLargeNumber = 0x13;
constexpr int kExtendedDate = 0x14;

std::optional<double> Float32(std::string_view bytes) {
    if (bytes.size() != 4)
        return std::nullopt;
    float value = 0;
    std::memcpy(&value, bytes.data(), 4);
    return static_cast<double>(value);
}

std::optional<double> Float64(std::string_view bytes) {
    if (bytes.size() != 8)
        return std::nullopt;
    double value = 0;
    std::memcpy(&value, bytes.data(), 8);
    return value;
}

template <typename T>
MdbValue Or(const std::optional<T>& value, std::string_view bytes) {
    if (value)
        return *value;
    return HexBytes(bytes); // a length the type does not have: shown as it is stored
}

// A stored value of a fixed-size type, or of a calculated column's result.
std::optional<MdbValue> FixedValue(int type, std::string_view bytes) {
    switch (type) {
    case MDB_BOOL:
        return MdbValue{std::int64_t{bytes.find_first_not_of('\0') != std::string_view::npos ? 1 : 0}};
    case MDB_BYTE:
        return Or(LittleEndianInteger(bytes, false), bytes);
    case MDB_INT:
    case MDB_LONGINT:
    case kLargeNumber:
    case MDB_COMPLEX:
        return Or(LittleEndianInteger(bytes), bytes);
    case MDB_MONEY:
        if (const auto units = LittleEndianInteger(bytes); units && bytes.size() == 8)
            return MdbValue{static_cast<double>(*units) / 10000.0};
        return HexBytes(bytes);
    case MDB_FLOAT:
        return Or(Float32(bytes), bytes);
    case MDB_DOUBLE:
        return Or(Float64(bytes), bytes);
    case MDB_DATETIME: {
        const auto days = Float64(bytes);
        if (!days)
            return HexBytes(bytes);
        const std::string iso = OleDateToIso(*days);
        return iso.empty() ? MdbValue{} : MdbValue{iso};
    }
    case MDB_REPID:
        return Or(GuidText(bytes), bytes);
    case kExtendedDate:
        return Or(ExtendedDateText(bytes), bytes);
    default:
        return std::nullopt;
    }
}

std::optional<MdbValue> DecimalValue(const std::optional<std::string>& text) {
    if (!text)
        return std::nullopt;
    return MdbValue{std::strtod(text->c_str(), nullptr)};
}

} // namespace

std::string ValueText(const MdbValue& value) {
    if (const auto* text = std::get_if<std::string>(&value))
        return *text;
    if (const auto* number = std::get_if<std::int64_t>(&value))
        return std::to_string(*number);
    if (const auto* real = std::get_if<double>(&value)) {
        char text[32];
        std::snprintf(text, sizeof text, "%.15g", *real);
        return text;
    }
    return {};
}

CellDecoder::CellDecoder(MdbHandle* mdb, const PageFile& pages) : mdb_(mdb), pages_(pages) {}

std::optional<MdbValue> CellDecoder::Decode(const ColumnCoding& column, const Cell& cell, std::string_view bytes,
                                            std::uint64_t& cutValues) const {
    if (column.type == MDB_BOOL && !column.calculated)
        return MdbValue{std::int64_t{cell.present ? 1 : 0}}; // the null mask's bit is the value
    if (!cell.present)
        return MdbValue{};
    if (column.complexText) {
        const auto id = LittleEndianInteger(bytes);
        const auto text = id ? column.complexText->find(*id) : column.complexText->end();
        return text == column.complexText->end() ? MdbValue{} : MdbValue{text->second};
    }
    if (column.calculated) {
        // A memo result is a long value holding the result; the others are in the row.
        std::optional<LongValue> memo;
        if (column.type == MDB_MEMO) {
            memo = ReadLongValue(bytes, pages_);
            if (!memo)
                return std::nullopt;
            if (memo->bytes.size() < memo->declared)
                ++cutValues;
            bytes = memo->bytes;
        }
        const auto result = CalculatedResult(bytes);
        if (!result)
            return std::nullopt;
        if (result->empty())
            return MdbValue{};
        if (column.type == MDB_TEXT || column.type == MDB_MEMO)
            return Text(*result);
        // A Decimal result is a variant's decimal (whose first word may name its variant type).
        if (result->size() == 16 && (column.type == MDB_NUMERIC || ((*result)[0] == 0x0e && (*result)[1] == 0)))
            return DecimalValue(VariantDecimalText(*result));
        if (column.type == MDB_NUMERIC)
            return DecimalValue(DecimalText(*result, column.scale));
        if (auto value = FixedValue(column.type, *result))
            return value;
        return MdbValue{HexBytes(*result)};
    }
    switch (column.type) {
    case MDB_TEXT:
        return Text(bytes);
    case MDB_BINARY:
        return MdbValue{Blob{std::string(bytes)}};
    case MDB_NUMERIC:
        return DecimalValue(DecimalText(bytes, column.scale));
    case MDB_MEMO:
    case MDB_OLE: {
        const auto value = ReadLongValue(bytes, pages_);
        if (!value)
            return std::nullopt;
        if (value->bytes.size() < value->declared)
            ++cutValues;
        if (column.type == MDB_OLE)
            return MdbValue{Blob{value->bytes}};
        return Text(value->bytes);
    }
    default:
        if (auto value = FixedValue(column.type, bytes))
            return value;
        return MdbValue{HexBytes(bytes)}; // a type nobody knows: its bytes
    }
}

std::optional<MdbValue> CellDecoder::Text(std::string_view bytes) const {
    if (!pages_.Jet3()) {
        auto text = Utf16Text(bytes);
        if (!text)
            return std::nullopt;
        return MdbValue{std::move(*text)};
    }
    // Jet 3 keeps text in the file's code page.
    std::string text(bytes.size() * 3 + 1, '\0');
    const int length = mdb_unicode2ascii(mdb_, bytes.data(), bytes.size(), text.data(), text.size());
    text.resize(static_cast<std::size_t>(std::max(length, 0)));
    return MdbValue{std::move(text)};
}

} // namespace ts
