// The reader's decoders of stored column bytes, and how it finds a row's columns.
#include "access/reader/ColumnValue.h"
#include "access/reader/RowCells.h"

#include <gtest/gtest.h>

using namespace ts;

namespace {

std::string Bytes(std::initializer_list<int> values) {
    std::string bytes;
    for (const int v : values)
        bytes += static_cast<char>(v);
    return bytes;
}

} // namespace

TEST(ColumnValue, TextInEveryStoredForm) {
    const std::pair<std::string, std::optional<std::string>> cases[] = {
        {Bytes({'a', 0, 0x3d, 0xd8, 0x00, 0xde, 'a', 0}), "a\xF0\x9F\x98\x80" "a"}, // a surrogate pair
        {Bytes({0xff, 0xfe, 'B', 'r', 'u', 'c', 'e'}), "Bruce"},                        // compressed
        {Bytes({0xff, 0xfe, 'a', 0, 0xac, 0x20, 0, 'b'}), "a\xE2\x82\xAC" "b"},           // a UTF-16 run between
        {Bytes({0xff, 0xfe, 0xe9}), "\xC3\xA9"},                                       // one byte is Latin-1
        {Bytes({0x3d, 0xd8, 'a', 0}), "\xEF\xBF\xBD" "a"},                               // a lone surrogate
        {Bytes({'a', 0, 'b'}), std::nullopt},                                           // odd length
        {Bytes({0xff, 0xfe, 'a', 0, 'b'}), std::nullopt}, // odd length after the marker
        {"", ""},
    };
    for (const auto& [bytes, text] : cases)
        EXPECT_EQ(Utf16Text(bytes), text) << HexBytes(bytes);
}

TEST(ColumnValue, FixedSizeKindsAndHex) {
    EXPECT_EQ(GuidText(Bytes({0x6a, 0x27, 0x39, 0x8e, 0xa8, 0xbc, 0xc4, 0x4a, 0x89, 0x1e, 0x49, 0x91, 0x1d, 0x84,
                              0x38, 0xdd})),
              "{8E39276A-BCA8-4AC4-891E-49911D8438DD}");
    EXPECT_EQ(GuidText("short"), std::nullopt);
    EXPECT_EQ(LittleEndianInteger(Bytes({0x2a, 0, 0, 0, 0, 0, 0, 0})), 42);
    EXPECT_EQ(LittleEndianInteger(Bytes({0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0x7f})), INT64_MAX);
    EXPECT_EQ(LittleEndianInteger(Bytes({0xf3, 0xff, 0xff, 0xff})), -13);
    EXPECT_EQ(LittleEndianInteger(Bytes({0xff}), false), 255);
    EXPECT_EQ(LittleEndianInteger(Bytes({1, 2, 3})), std::nullopt);
    EXPECT_EQ(HexBytes(Bytes({0xff, 0xfe, 0x73})), "FF FE 73");
}

TEST(ColumnValue, DecimalsExactly) {
    // Sign byte, then four 32-bit words, the most significant first.
    EXPECT_EQ(DecimalText(Bytes({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x08, 0xe6, 0xff, 0x02}), 6), "50.325000");
    EXPECT_EQ(DecimalText(Bytes({0x80, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xf8, 0xb4, 0x28, 0x02}), 6),
              "-36.222200");
    EXPECT_EQ(DecimalText(Bytes({0x80, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}), 2), "0.00");
    EXPECT_EQ(DecimalText("too short", 2), std::nullopt);
    // A variant's decimal: type, scale, sign, high 32 bits, low 64 bits.
    EXPECT_EQ(VariantDecimalText(Bytes({0x0e, 0, 0x12, 0, 0x58, 0xe9, 0x93, 0xb6, 0x74, 0x4d, 0xea, 0xc8, 0xf7,
                                        0xaa, 0x52, 0x18})),
              "56505085819.424791296572280180");
    EXPECT_EQ(VariantDecimalText(Bytes({0x0e, 0, 0x10, 0x80, 0, 0, 0, 0, 0xec, 0x04, 0xb0, 0x1f, 0xe7, 0xae, 0, 0})),
              "-0.0192307692307692");
}

TEST(ColumnValue, ExtendedDatesTo100Nanoseconds) {
    const std::pair<std::string, std::optional<std::string>> cases[] = {
        {"0000000000000737592:0000000000000000000:7", "2020-06-17 00:00:00"},
        {std::string("0000000000000737954:0000000819123456789:7") + '\0', "2021-06-14 22:45:12.3456789"},
        {"0000000000000737954:0000000459000000000:7", "2021-06-14 12:45:00"},
        {"0000000000000000000:0000000000000000001:7", "0001-01-01 00:00:00.0000001"},
        {"0000000000000737954:0000000459000000000", std::nullopt},
        {"00000000000007379x4:0000000459000000000:7", std::nullopt},
        {"0000000000000737954:0864000000000000000:7", std::nullopt}, // a day's ticks or more
    };
    for (const auto& [bytes, text] : cases)
        EXPECT_EQ(ExtendedDateText(bytes), text) << bytes;
}

TEST(ColumnValue, CalculatedResultsBehindTheirHeader) {
    const std::string stored = std::string(16, '\0') + Bytes({2, 0, 0, 0, 'o', 'k', 0, 0, 0});
    EXPECT_EQ(CalculatedResult(stored), "ok");
    EXPECT_EQ(CalculatedResult(std::string(16, '\0') + Bytes({9, 0, 0, 0, 'x'})), std::nullopt);
    EXPECT_EQ(CalculatedResult("short"), std::nullopt);
}

// A Jet 4 row: column count, fixed part, variable part, offsets backwards, their count, null mask.
TEST(RowCells, SoundRowsAndEveryStructuralFault) {
    const std::vector<ColumnPlace> columns{{true, 0, 4, 0, 0}, {false, 0, 0, 0, 1}, {false, 0, 0, 1, 2}};
    const RowFormat format{false, true};
    // 3 columns; ID 7; "ab" and "" as variable columns at 6..8 and 8..8; offsets 6, 8, 8; count 2.
    const std::string sound = Bytes({3, 0, 7, 0, 0, 0, 'a', 'b', 8, 0, 8, 0, 6, 0, 2, 0, 0x07});
    std::vector<Cell> cells;
    ASSERT_EQ(LocateCells(sound, format, columns, cells), "");
    EXPECT_EQ(cells[0].start, 2);
    EXPECT_EQ(cells[1].start, 6);
    EXPECT_EQ(cells[1].length, 2);
    EXPECT_EQ(cells[2].length, 0);
    EXPECT_TRUE(cells[2].present);

    struct Case {
        std::string row;
        const char* fault;
    };
    std::string outOfOrder = sound, pastEnd = sound, missing = sound;
    outOfOrder[12] = 9;                         // the first offset after the second
    pastEnd[8] = 40;                            // the end offset past the offsets' table
    missing[14] = 1;                            // the row holds one variable column, the third column needs two
    const Case cases[] = {
        {Bytes({0, 4, 1, 2, 3, 4}), "it declares 1024 columns in 6 bytes"},
        {Bytes({0, 0, 1, 2, 3}), "it declares 0 columns in 5 bytes"},
        {outOfOrder, "the offsets of its variable columns are out of order or past its end"},
        {pastEnd, "the offsets of its variable columns are out of order or past its end"},
        {missing, "a column points at variable column 2 of 1"},
        {Bytes({3, 0, 7, 0, 0xff, 0xff, 0x07}), "the offsets of its 65535 variable columns do not fit in its 7 bytes"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LocateCells(c.row, format, columns, cells), c.fault) << HexBytes(c.row);

    // A null third column may point anywhere; a column the row predates is absent.
    std::string nullThird = missing;
    nullThird.back() = 0x03;
    EXPECT_EQ(LocateCells(nullThird, format, columns, cells), "");
    EXPECT_FALSE(cells[2].present);
    const std::string older = Bytes({2, 0, 7, 0, 0, 0, 'a', 7, 0, 6, 0, 1, 0, 0x03});
    EXPECT_EQ(LocateCells(older, format, columns, cells), "");
    EXPECT_FALSE(cells[2].present);
}
