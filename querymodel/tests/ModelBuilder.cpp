#include "ModelBuilder.h"

namespace qmtest {

TatSqlTable& AddTable(TatMetaSQL& q, const QString& name, const QString& alias) {
    TatSqlTable& t = q.SQLTables().Add();
    t.SetTableName(name);
    t.SetTableAlias(alias);
    return t;
}

TatSqlField& AddField(TatMetaSQL& q, const QString& alias, const QString& table,
                      const QString& column, ts::TFieldType type, TatSQLGroupFunction function) {
    TatSqlField& f = q.SQLFields().Add();
    f.SetFieldAlias(alias);
    f.SetTableAlias(table);
    f.SetFieldName(column);
    f.SetDataType(type);
    f.SetGroupFunction(function);
    return f;
}

TatSQLJoin& AddJoin(TatMetaSQL& q, const QString& primary, const QString& foreign,
                    TatSQLJoinType type, const QString& primaryField,
                    const QString& foreignField) {
    TatSQLJoin& j = q.TableJoins().Add();
    j.SetPrimaryTableAlias(primary);
    j.SetForeignTableAlias(foreign);
    j.SetLinkType(type);
    AddCondition(j.JoinConditions(), ctFieldCompare, primaryField, "=", foreignField);
    return j;
}

TatSQLCondition& AddCondition(TatSQLConditions& to, TatConditionType type,
                              const QString& fieldAlias, const QString& op, const QVariant& value) {
    TatSQLCondition& c = to.Add();
    c.SetFieldAlias(fieldAlias);
    c.SetOperator(op);
    c.SetValue(value);
    c.SetConditionType(type);
    return c;
}

TatSQLCondition& AddCustom(TatSQLConditions& to, const QString& expression) {
    TatSQLCondition& c = to.Add();
    c.SetConditionType(ctCustomExpr);
    c.SetExpression(expression);
    return c;
}

TatSQLCondition& AddGroup(TatSQLConditions& to, TatLogicalOper op) {
    TatSQLCondition& c = to.Add();
    c.SetConditionType(ctSubConditions);
    c.SetSubConditionsLogicalOper(op);
    return c;
}

} // namespace qmtest
