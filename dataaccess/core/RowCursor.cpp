#include "core/RowCursor.h"

namespace ts {

QVariant NullValue() {
    return QVariant::fromValue(nullptr);
}

RowCursor::~RowCursor() = default;

} // namespace ts
