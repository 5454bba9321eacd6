#pragma once

#include "FieldType.h"

#include <QString>

namespace ts {

struct AccessColumn;

// The declared SQL type of an Access column in the work database. The names are chosen so that
// SQLite gives the column the right affinity and FieldTypeOfDeclared() can tell the Access type
// back.
QString DeclaredTypeOf(const AccessColumn& column);

// The field type of a column by its declared SQL type (our own names and the usual SQLite ones).
TFieldType FieldTypeOfDeclared(const QString& declaredType);

// The significant digits of a float column by its declared SQL type: 7 for a Single, else 15.
int FloatPrecisionOfDeclared(const QString& declaredType);

// The field type of a computed column by the storage class of its first value (SQLITE_INTEGER...).
TFieldType FieldTypeOfValue(int storageClass);

} // namespace ts
