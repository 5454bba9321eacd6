#pragma once

#include "core/FieldDef.h"

#include <QString>
#include <functional>

namespace ts {

// One field of an open dataset: name and type from the result, a caption that grids show.
class Field {
public:
    Field(const FieldDef& def, int index, std::function<void(int)> labelChanged);

    const QString& FieldName() const { return name_; }
    TFieldType DataType() const { return dataType_; }
    int Precision() const { return precision_; } // significant digits of a float
    int Index() const { return index_; }

    // The caption; the field name until one is set.
    QString DisplayLabel() const { return displayLabel_.isEmpty() ? name_ : displayLabel_; }
    void SetDisplayLabel(const QString& value);

private:
    QString name_;
    TFieldType dataType_;
    int precision_;
    int index_;
    QString displayLabel_;
    std::function<void(int)> labelChanged_;
};

} // namespace ts
