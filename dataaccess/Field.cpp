#include "Field.h"

namespace ts {

Field::Field(QString name, TFieldType dataType, int index, std::function<void(int)> labelChanged)
    : name_(std::move(name)), dataType_(dataType), index_(index), labelChanged_(std::move(labelChanged)) {}

void Field::SetDisplayLabel(const QString& value) {
    if (value == displayLabel_)
        return;
    displayLabel_ = value;
    if (labelChanged_)
        labelChanged_(index_);
}

} // namespace ts
