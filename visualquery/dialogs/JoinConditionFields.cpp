#include "JoinConditionFields.h"

#include "TextCompare.h"
#include "UniqueFieldAlias.h"
#include "Variant.h"
#include "atMetaSQL.h"

namespace {

const TatSqlField* FieldByAlias(const TatSQLFields& fields, const QString& alias) {
    for (const TatSqlField& field : fields) {
        if (ts::SameText(field.FieldAlias(), alias))
            return &field;
    }
    return nullptr;
}

// The scratch model's only table is a stand-in: a reference keeps the table the user wrote.
bool SameField(const TatSqlField& real, const TatSqlField& parsed) {
    if (!ts::SameText(real.TableAlias(), parsed.StoredTableAlias()) ||
        !ts::SameText(real.FieldName(), parsed.FieldName()) ||
        real.GroupFunction() != parsed.GroupFunction() ||
        real.ExpressionType() != parsed.ExpressionType())
        return false;
    return parsed.ExpressionType() != etCustomExpr ||
           ts::SameText(real.FieldExpression(), parsed.FieldExpression());
}

} // namespace

QString FindOrAddField(const QString& alias, const TatMetaSQL& parsed, TatMetaSQL& query) {
    const TatSqlField* source = FieldByAlias(parsed.SQLFields(), alias);
    if (!source)
        return alias;
    for (const TatSqlField& field : query.SQLFields()) {
        if (SameField(field, *source))
            return field.FieldAlias();
    }
    TatSqlField& copy = query.SQLFields().Add();
    copy.Assign(*source);
    copy.SetTableAlias(source->StoredTableAlias());
    copy.SetFieldAlias(UniqueFieldAlias(query.SQLFields(), copy, source->FieldAlias()));
    return copy.FieldAlias();
}

void MapJoinConditionFields(TatSQLConditions& conditions, const TatMetaSQL& parsed,
                            TatMetaSQL& query) {
    for (TatSQLCondition& condition : conditions) {
        switch (condition.ConditionType()) {
        case ctValueCompare:
        case ctParamCompare:
            condition.SetFieldAlias(FindOrAddField(condition.FieldAlias(), parsed, query));
            break;
        case ctFieldCompare:
            condition.SetFieldAlias(FindOrAddField(condition.FieldAlias(), parsed, query));
            condition.SetValue(FindOrAddField(ts::VarToStr(condition.Value()), parsed, query));
            break;
        case ctSubConditions:
            MapJoinConditionFields(condition.SubConditions(), parsed, query);
            break;
        default:
            break;
        }
    }
}
