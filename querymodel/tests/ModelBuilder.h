#pragma once

#include "atMetaSQL.h"

#include <string>

// Short ways to build query models in tests.
namespace qmtest {

TatSqlTable& AddTable(TatMetaSQL& q, const QString& name, const QString& alias = {});
TatSqlField& AddField(TatMetaSQL& q, const QString& alias, const QString& table,
                      const QString& column, ts::TFieldType type = ts::ftString,
                      TatSQLGroupFunction function = agfNone);
// A join with one field comparison, primary field = foreign field.
TatSQLJoin& AddJoin(TatMetaSQL& q, const QString& primary, const QString& foreign,
                    TatSQLJoinType type, const QString& primaryField,
                    const QString& foreignField);
TatSQLCondition& AddCondition(TatSQLConditions& to, TatConditionType type,
                              const QString& fieldAlias = {}, const QString& op = {},
                              const QVariant& value = {});
TatSQLCondition& AddCustom(TatSQLConditions& to, const QString& expression);
TatSQLCondition& AddGroup(TatSQLConditions& to, TatLogicalOper op);

inline std::string S(const QString& s) { return s.toStdString(); }

} // namespace qmtest
