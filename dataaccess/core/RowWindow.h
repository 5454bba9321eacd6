#pragma once

#include "core/RowCursor.h"

#include <deque>

namespace ts {

// The rows of a result held in blocks around where they are read: a block is read when one of
// its rows is asked for, and the block used longest ago is dropped when too many are held. The
// cursor moves forward to a block, or starts the statement again for a block behind it.
class RowWindow {
public:
    static constexpr int kBlockRows = 256;
    static constexpr int kMaxBlocks = 64;

    explicit RowWindow(RowCursor& cursor) : cursor_(cursor) {}

    // The row at `index` of a result of `rowCount` rows. A row the statement no longer returns
    // (the data changed since it was counted) is all Null.
    Row At(int index, int rowCount);
    int RowsHeld() const;

private:
    struct Block {
        int number;
        QVector<Row> rows;
    };

    const Block& Load(int number, int rowCount);

    RowCursor& cursor_;
    int position_ = 0;         // the rows the cursor has passed
    std::deque<Block> blocks_; // the block used last first
};

} // namespace ts
