#include "core/Field.h"

namespace ts {

Field::Field(const FieldDef& def, int index, std::function<void(int)> labelChanged)
    : name_(def.Name), dataType_(def.DataType), precision_(def.Precision), index_(index),
      labelChanged_(std::move(labelChanged)) {}

void Field::SetDisplayLabel(const QString& value) {
    if (value == displayLabel_)
        return;
    displayLabel_ = value;
    if (labelChanged_)
        labelChanged_(index_);
}

} // namespace ts
