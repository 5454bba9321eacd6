#pragma once

#include "FieldType.h"

#include <QList>
#include <QString>

namespace ts {

// One column of a table or of a result: its name and its data-layer type.
struct FieldDef {
    QString Name;
    TFieldType DataType = ftUnknown;
    int Precision = 15; // significant digits of a float field: 7 for a Single

    friend bool operator==(const FieldDef&, const FieldDef&) = default;
};

using FieldDefs = QList<FieldDef>;

} // namespace ts
