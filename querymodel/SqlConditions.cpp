#include "atMetaSQL.h"

#include "ConditionWalk.h"
#include "Variant.h"

TatSQLCondition::TatSQLCondition(ts::TCollectionBase* collection)
    : TCollectionItem(collection),
      name_(QStringLiteral("Condition%1").arg(collection ? collection->Count() : 0)),
      subConditions_(std::make_unique<TatSQLConditions>(nullptr, nullptr, this)) {}

TatSQLCondition::~TatSQLCondition() = default;

void TatSQLCondition::Assign(const ts::TPersistent& source) {
    const auto* other = &AssignSource<TatSQLCondition>(source);
    name_ = other->name_;
    fieldAlias_ = other->fieldAlias_;
    operator_ = other->operator_;
    SetValue(other->value_);
    SetConditionType(other->conditionType_);
    SetExpression(other->Expression());
    SetSubConditionsLogicalOper(other->SubConditionsLogicalOper());
    SetSubConditions(other->SubConditions());
    active_ = other->Active();
    text_ = other->text_;
    negate_ = other->negate_;
}

void TatSQLCondition::SetValue(const QVariant& value) {
    const bool textChanged = ts::VarToStr(value) != ts::VarToStr(value_);
    value_ = value;
    if (conditionType_ == ctParamCompare && textChanged)
        ParamsChanged();
}

void TatSQLCondition::SetConditionType(TatConditionType type) {
    if (type == conditionType_)
        return;
    const auto refersToParams = [](TatConditionType t) {
        return t == ctCustomExpr || t == ctParamCompare;
    };
    const bool affectsParams = refersToParams(type) || refersToParams(conditionType_);
    conditionType_ = type;
    if (affectsParams)
        ParamsChanged();
}

void TatSQLCondition::SetExpression(const QString& text) {
    if (conditionType_ != ctCustomExpr || text == customExpression_)
        return;
    customExpression_ = text;
    ParamsChanged();
}

TatLogicalOper TatSQLCondition::SubConditionsLogicalOper() const {
    return subConditions_->LogicalOper();
}

void TatSQLCondition::SetSubConditionsLogicalOper(TatLogicalOper op) {
    subConditions_->SetLogicalOper(op);
}

void TatSQLCondition::SetSubConditions(const TatSQLConditions& conditions) {
    subConditions_->Assign(conditions);
}

void TatSQLCondition::ParamsChanged() {
    if (TatMetaSQL* query = MetaSQL())
        query->UpdateParams();
}

TatMetaSQL* TatSQLCondition::MetaSQL() const {
    const auto* c = static_cast<TatSQLConditions*>(Collection());
    return c ? c->MetaSQL() : nullptr;
}

TatSQLJoin* TatSQLCondition::OwnerJoin() const {
    const auto* c = static_cast<TatSQLConditions*>(Collection());
    return c ? c->OwnerJoin() : nullptr;
}

TatSqlField* TatSQLCondition::DataField() const {
    const TatMetaSQL* query = MetaSQL();
    return query ? query->SQLFields().FindField(fieldAlias_) : nullptr;
}

ts::TFieldType TatSQLCondition::FieldDataType() const {
    const TatSqlField* field = DataField();
    return field ? field->DataType() : ts::ftInteger;
}

TatSQLConditions::TatSQLConditions(TatMetaSQL* metaSQL, TatSQLJoin* ownerJoin,
                                   TatSQLCondition* ownerCondition)
    : metaSQL_(metaSQL), ownerJoin_(ownerJoin), ownerCondition_(ownerCondition) {}

TatMetaSQL* TatSQLConditions::MetaSQL() const {
    if (metaSQL_)
        return metaSQL_;
    return ownerCondition_ ? ownerCondition_->MetaSQL() : nullptr;
}

TatSQLJoin* TatSQLConditions::OwnerJoin() const {
    if (ownerJoin_)
        return ownerJoin_;
    return ownerCondition_ ? ownerCondition_->OwnerJoin() : nullptr;
}

namespace {

TatSQLCondition* Walk(const TatSQLConditions& conditions,
                      const std::function<bool(TatSQLCondition&)>& visit) {
    for (TatSQLCondition& c : conditions) {
        TatSQLCondition* found = c.ConditionType() == ctSubConditions
                                     ? Walk(c.SubConditions(), visit)
                                     : (visit(c) ? &c : nullptr);
        if (found)
            return found;
    }
    return nullptr;
}

} // namespace

TatSQLCondition* ForEachCondition(const TatMetaSQL& query,
                                  const std::function<bool(TatSQLCondition&)>& visit) {
    for (const TatSQLJoin& j : query.TableJoins()) {
        if (TatSQLCondition* found = Walk(j.JoinConditions(), visit))
            return found;
    }
    return Walk(query.Conditions(), visit);
}
