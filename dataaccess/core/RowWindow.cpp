#include "core/RowWindow.h"

#include <algorithm>

namespace ts {

Row RowWindow::At(int index, int rowCount) {
    const int number = index / kBlockRows;
    const auto held = std::find_if(blocks_.begin(), blocks_.end(),
                                   [number](const Block& b) { return b.number == number; });
    const bool isHeld = held != blocks_.end();
    if (isHeld && held != blocks_.begin()) {
        Block block = std::move(*held);
        blocks_.erase(held); // `held` is gone from here on
        blocks_.push_front(std::move(block));
    }
    const Block& block = isHeld ? blocks_.front() : Load(number, rowCount);
    const int offset = index - number * kBlockRows;
    if (offset < block.rows.size())
        return block.rows[offset];
    return Row(cursor_.Fields().size(), NullValue());
}

const RowWindow::Block& RowWindow::Load(int number, int rowCount) {
    const int first = number * kBlockRows;
    if (first < position_ || cursor_.AtEnd()) {
        position_ = 0;
        cursor_.Rewind();
    }
    Block block{number, {}};
    // Rows beyond the count are not read: the row that ended the count would fail again.
    const int wanted = std::min(kBlockRows, rowCount - first);
    block.rows.reserve(wanted);
    try {
        cursor_.Skip(first - position_, position_);
        position_ += cursor_.Fetch(wanted, block.rows);
    } catch (...) {
        cursor_.Rewind();
        position_ = 0;
        throw;
    }
    if (blocks_.size() >= static_cast<size_t>(kMaxBlocks))
        blocks_.pop_back();
    blocks_.push_front(std::move(block));
    return blocks_.front();
}

int RowWindow::RowsHeld() const {
    int rows = 0;
    for (const Block& block : blocks_)
        rows += static_cast<int>(block.rows.size());
    return rows;
}

} // namespace ts
