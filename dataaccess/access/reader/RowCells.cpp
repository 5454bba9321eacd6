#include "access/reader/RowCells.h"

namespace ts {
namespace {

unsigned At(std::string_view row, std::size_t i) {
    return static_cast<unsigned char>(row[i]);
}

// The offsets of a row's variable columns, one more than it holds (the last is their end);
// empty with a fault set when they cannot be read or are out of order.
std::vector<int> VarOffsets(std::string_view row, RowFormat format, std::size_t maskBytes, std::string& fault) {
    const int size = static_cast<int>(row.size());
    const int beforeMask = size - static_cast<int>(maskBytes);
    std::vector<int> offsets;
    int tableStart = 0; // where the offsets begin: variable data must end before
    if (format.jet3) {
        const int rowEnd = size - 1; // the last byte
        const int count = static_cast<int>(At(row, static_cast<std::size_t>(beforeMask - 1)));
        int jumps = rowEnd / 256;
        const int columnPointer = rowEnd - static_cast<int>(maskBytes) - jumps - 1;
        if ((columnPointer - count) / 256 < jumps)
            --jumps;
        const int pointer = rowEnd - static_cast<int>(maskBytes) - jumps - 1;
        tableStart = pointer - count;
        if (tableStart < 1) {
            fault = "the offsets of its " + std::to_string(count) + " variable columns do not fit in its " +
                    std::to_string(size) + " bytes";
            return {};
        }
        int used = 0;
        for (int i = 0; i <= count; ++i) {
            while (used < jumps &&
                   i == static_cast<int>(At(row, static_cast<std::size_t>(rowEnd - static_cast<int>(maskBytes) - used - 1))))
                ++used;
            offsets.push_back(static_cast<int>(At(row, static_cast<std::size_t>(pointer - i))) + 256 * used);
        }
    } else {
        const int countAt = beforeMask - 2;
        const int count = static_cast<int>(At(row, static_cast<std::size_t>(countAt)) |
                                           At(row, static_cast<std::size_t>(countAt + 1)) << 8);
        tableStart = countAt - 2 * (count + 1);
        if (tableStart < 2) {
            fault = "the offsets of its " + std::to_string(count) + " variable columns do not fit in its " +
                    std::to_string(size) + " bytes";
            return {};
        }
        for (int i = 0; i <= count; ++i) {
            const std::size_t at = static_cast<std::size_t>(countAt - 2 * (i + 1));
            offsets.push_back(static_cast<int>(At(row, at) | At(row, at + 1) << 8));
        }
    }
    const int first = format.jet3 ? 1 : 2;
    for (std::size_t i = 0; i < offsets.size(); ++i)
        if (offsets[i] < (i ? offsets[i - 1] : first) || offsets[i] > tableStart) {
            fault = "the offsets of its variable columns are out of order or past its end";
            return {};
        }
    return offsets;
}

} // namespace

std::string LocateCells(std::string_view row, RowFormat format, const std::vector<ColumnPlace>& columns,
                        std::vector<Cell>& cells) {
    cells.assign(columns.size(), Cell{});
    const std::size_t countBytes = format.jet3 ? 1 : 2;
    if (row.size() < countBytes + 1)
        return "it is " + std::to_string(row.size()) + " bytes long";
    const unsigned rowColumns = format.jet3 ? At(row, 0) : (At(row, 0) | At(row, 1) << 8);
    const std::size_t maskBytes = (rowColumns + 7) / 8;
    if (rowColumns == 0 || countBytes + maskBytes + (format.hasVarColumns ? countBytes : 0) > row.size())
        return "it declares " + std::to_string(rowColumns) + " columns in " + std::to_string(row.size()) + " bytes";
    const std::size_t maskStart = row.size() - maskBytes;
    std::string fault;
    std::vector<int> offsets;
    if (format.hasVarColumns) {
        offsets = VarOffsets(row, format, maskBytes, fault);
        if (!fault.empty())
            return fault;
    }
    const int fixedEnd = offsets.empty() ? static_cast<int>(maskStart) : offsets.front();
    const unsigned varCount = offsets.empty() ? 0 : static_cast<unsigned>(offsets.size() - 1);
    for (std::size_t c = 0; c < columns.size(); ++c) {
        const ColumnPlace& place = columns[c];
        if (place.nullBit >= rowColumns)
            continue; // a column added after the row was written
        Cell& cell = cells[c];
        cell.present = (At(row, maskStart + place.nullBit / 8) >> (place.nullBit % 8) & 1) != 0;
        if (!cell.present)
            continue;
        if (place.fixed) {
            cell.start = static_cast<int>(countBytes) + place.fixedOffset;
            cell.length = place.size;
            if (cell.start + cell.length > fixedEnd)
                return "a fixed column runs past its fixed part";
        } else if (place.varIndex >= varCount) {
            return "a column points at variable column " + std::to_string(place.varIndex + 1) + " of " +
                   std::to_string(varCount);
        } else {
            cell.start = offsets[place.varIndex];
            cell.length = offsets[place.varIndex + 1] - cell.start;
        }
    }
    return {};
}

} // namespace ts
