#pragma once

#include "FieldType.h"
#include "QueryEnums.h"

#include <QList>
#include <QStringList>

// The data types a field dialog offers, in list order.
const QList<ts::TFieldType>& OfferedFieldTypes();

// The offered type that stands for a type the engine reports (ftWideString is ftString, ftBCD
// ftCurrency, ...); ftUnknown for a type with none.
ts::TFieldType OfferedFieldType(ts::TFieldType engineType);

// The aggregation entries; an entry's position is its group function.
const QStringList& AggregationNames();

// Counting and no aggregation suit every type; sums, extremes and averages only numbers, dates,
// times and booleans (and an unknown type).
bool AggregationAllowed(TatSQLGroupFunction function, ts::TFieldType type);
