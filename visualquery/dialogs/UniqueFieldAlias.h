#pragma once

#include <QString>

class TatSQLFields;
class TatSqlField;

// `wanted`, or `wanted` with the first number from 1 that makes it, that no data field other than
// `field` answers to (by alias or by name).
QString UniqueFieldAlias(const TatSQLFields& fields, const TatSqlField& field,
                         const QString& wanted);
