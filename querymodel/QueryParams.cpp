#include "atMetaSQL.h"

#include "ConditionValues.h"
#include "ConditionWalk.h"
#include "TextCompare.h"
#include "Variant.h"

namespace {

QStringList ReferencedNames(const TatSQLCondition& c) {
    if (c.ConditionType() == ctCustomExpr)
        return ParamReferences(c.Expression());
    if (c.ConditionType() == ctParamCompare)
        return {ts::VarToStr(c.Value())};
    return {};
}

bool RefersTo(const TatSQLCondition& c, const QString& name) {
    const QString value = ts::VarToStr(c.Value());
    switch (c.ConditionType()) {
    case ctValueCompare:
        return value.startsWith(u':') && ts::SameText(value.mid(1), name);
    case ctParamCompare:
        return ts::SameText(value, name);
    case ctCustomExpr: {
        const QStringList names = ParamReferences(c.Expression());
        return std::any_of(names.begin(), names.end(),
                           [&](const QString& n) { return ts::SameText(n, name); });
    }
    default:
        return false;
    }
}

} // namespace

void TatMetaSQL::UpdateParams() {
    TatSQLParams scratch;
    ForEachCondition(*this, [&scratch](TatSQLCondition& c) {
        for (const QString& name : ReferencedNames(c)) {
            if (!name.trimmed().isEmpty() && !scratch.FindParam(name))
                scratch.Add().SetName(name);
        }
        return false;
    });
    for (const TatSqlParam& current : *params_) {
        if (TatSqlParam* kept = scratch.FindParam(current.Name()))
            kept->Assign(current);
    }
    params_->Assign(scratch);
}

TatSQLCondition* TatMetaSQL::FindParamCondition(const QString& name) const {
    return ForEachCondition(*this, [&name](TatSQLCondition& c) { return RefersTo(c, name); });
}

TatSqlField* TatMetaSQL::FindParamField(const QString& name) const {
    const TatSQLCondition* c = FindParamCondition(name);
    if (!c || !c->MetaSQL())
        return nullptr;
    const TatConditionType type = c->ConditionType();
    if (type != ctValueCompare && type != ctFieldCompare && type != ctParamCompare)
        return nullptr;
    return fields_->FindField(c->FieldAlias());
}
