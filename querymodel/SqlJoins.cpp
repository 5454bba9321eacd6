#include "atMetaSQL.h"

TatSQLJoin::TatSQLJoin(ts::TCollectionBase* collection)
    : TCollectionItem(collection),
      joinConditions_(std::make_unique<TatSQLConditions>(
          collection ? static_cast<TatSQLJoins*>(collection)->MetaSQL() : nullptr, this, nullptr)) {}

TatSQLJoin::~TatSQLJoin() = default;

QString TatSQLJoin::DisplayName() const {
    if (primaryTableAlias_.isEmpty() || foreignTableAlias_.isEmpty())
        return ClassName();
    return QStringLiteral("%1 - %2").arg(primaryTableAlias_, foreignTableAlias_);
}

void TatSQLJoin::Assign(const ts::TPersistent& source) {
    const auto* other = &AssignSource<TatSQLJoin>(source);
    primaryTableAlias_ = other->primaryTableAlias_;
    foreignTableAlias_ = other->foreignTableAlias_;
    linkType_ = other->linkType_;
    SetJoinConditionsLogicalOper(other->JoinConditionsLogicalOper());
    SetJoinConditions(other->JoinConditions());
}

TatLogicalOper TatSQLJoin::JoinConditionsLogicalOper() const {
    return joinConditions_->LogicalOper();
}

void TatSQLJoin::SetJoinConditionsLogicalOper(TatLogicalOper op) {
    joinConditions_->SetLogicalOper(op);
}

void TatSQLJoin::SetJoinConditions(const TatSQLConditions& conditions) {
    joinConditions_->Assign(conditions);
}

TatMetaSQL* TatSQLJoin::MetaSQL() const {
    const auto* c = static_cast<TatSQLJoins*>(Collection());
    return c ? c->MetaSQL() : nullptr;
}
