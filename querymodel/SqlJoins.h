#pragma once

#include "Collection.h"
#include "QueryEnums.h"

#include <memory>

class TatMetaSQL;
class TatSQLConditions;

// A join between a primary (left) and a foreign (right) table, with its own ON conditions.
class TatSQLJoin : public ts::TCollectionItem {
public:
    explicit TatSQLJoin(ts::TCollectionBase* collection);
    ~TatSQLJoin() override;
    QString ClassName() const override { return QStringLiteral("TatSQLJoin"); }
    QString DisplayName() const override;
    void Assign(const ts::TPersistent& source) override;

    const QString& PrimaryTableAlias() const { return primaryTableAlias_; }
    void SetPrimaryTableAlias(const QString& alias) { primaryTableAlias_ = alias; }
    const QString& ForeignTableAlias() const { return foreignTableAlias_; }
    void SetForeignTableAlias(const QString& alias) { foreignTableAlias_ = alias; }
    TatSQLJoinType LinkType() const { return linkType_; }
    void SetLinkType(TatSQLJoinType t) { linkType_ = t; }
    TatLogicalOper JoinConditionsLogicalOper() const;
    void SetJoinConditionsLogicalOper(TatLogicalOper op);
    TatSQLConditions& JoinConditions() const { return *joinConditions_; }
    void SetJoinConditions(const TatSQLConditions& conditions);

    TatMetaSQL* MetaSQL() const;

private:
    QString primaryTableAlias_;
    QString foreignTableAlias_;
    TatSQLJoinType linkType_ = altInnerJoin;
    std::unique_ptr<TatSQLConditions> joinConditions_;
};

class TatSQLJoins : public ts::TOwnedCollection<TatSQLJoin> {
public:
    explicit TatSQLJoins(TatMetaSQL* owner = nullptr) : owner_(owner) {}
    QString ClassName() const override { return QStringLiteral("TatSQLJoins"); }
    TatMetaSQL* MetaSQL() const { return owner_; }

private:
    TatMetaSQL* owner_;
};
