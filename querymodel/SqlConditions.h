#pragma once

#include "Collection.h"
#include "FieldType.h"
#include "QueryEnums.h"

#include <QVariant>
#include <memory>

class TatMetaSQL;
class TatSQLConditions;
class TatSQLJoin;
class TatSqlField;

// One filter or join condition; a group (ctSubConditions) holds further conditions.
class TatSQLCondition : public ts::TCollectionItem {
public:
    explicit TatSQLCondition(ts::TCollectionBase* collection);
    ~TatSQLCondition() override;
    QString ClassName() const override { return QStringLiteral("TatSQLCondition"); }
    QString DisplayName() const override { return name_; }
    void Assign(const ts::TPersistent& source) override;

    const QString& Name() const { return name_; }
    void SetName(const QString& name) { name_ = name; }
    const QString& FieldAlias() const { return fieldAlias_; }
    void SetFieldAlias(const QString& alias) { fieldAlias_ = alias; }
    const QString& Operator() const { return operator_; }
    void SetOperator(const QString& op) { operator_ = op; }
    const QVariant& Value() const { return value_; }
    void SetValue(const QVariant& value);
    TatConditionType ConditionType() const { return conditionType_; }
    void SetConditionType(TatConditionType type);
    // The condition's own SQL text; for other kinds than ctCustomExpr it is cached as the
    // custom text, which a switch to ctCustomExpr starts from.
    QString Expression() const;
    void SetExpression(const QString& text);
    TatLogicalOper SubConditionsLogicalOper() const;
    void SetSubConditionsLogicalOper(TatLogicalOper op);
    TatSQLConditions& SubConditions() const { return *subConditions_; }
    void SetSubConditions(const TatSQLConditions& conditions);
    const QString& Text() const { return text_; }
    void SetText(const QString& text) { text_ = text; }
    // False when switched off, when a group has no active member, or when the final text is
    // empty.
    bool Active() const;
    bool StoredActive() const { return active_; }
    void SetActive(bool active) { active_ = active; }
    bool Negate() const { return negate_; }
    void SetNegate(bool negate) { negate_ = negate; }

    // The text used in statements: parameters substituted, then the query's handler.
    QString FinalExpression() const;
    void ParamsChanged();

    TatMetaSQL* MetaSQL() const;
    TatSQLJoin* OwnerJoin() const;
    TatSqlField* DataField() const;
    ts::TFieldType FieldDataType() const;

private:
    QString ComputeExpression(const TatMetaSQL& query) const;
    // X, or the expression of the data field that answers to X.
    QString FieldExpressionFor(const TatMetaSQL& query, const QString& name) const;
    QString FieldCompareText(const TatMetaSQL& query) const;
    QString ParamCompareText(const TatMetaSQL& query) const;

    QString name_;
    QString fieldAlias_;
    QString operator_;
    QVariant value_;
    TatConditionType conditionType_ = ctValueCompare;
    mutable QString customExpression_;
    std::unique_ptr<TatSQLConditions> subConditions_;
    QString text_;
    bool active_ = true;
    bool negate_ = false;
};

// A list of conditions joined by one logical operator. Owned by the query, a join or a group.
class TatSQLConditions : public ts::TOwnedCollection<TatSQLCondition> {
public:
    TatSQLConditions(TatMetaSQL* metaSQL, TatSQLJoin* ownerJoin, TatSQLCondition* ownerCondition);
    QString ClassName() const override { return QStringLiteral("TatSQLConditions"); }

    TatMetaSQL* MetaSQL() const;
    TatSQLJoin* OwnerJoin() const;
    TatSQLCondition* OwnerCondition() const { return ownerCondition_; }

    // The effective operator: that of the only active condition when it is a group.
    TatLogicalOper LogicalOper() const;
    void SetLogicalOper(TatLogicalOper op) { logicalOper_ = op; }

    int ActiveCount() const;
    TatSQLCondition* ActiveItems(int n) const;
    bool SameOperOrSingle(TatLogicalOper op) const;
    // The group's SQL text, one line per condition and operator, each indented by level.
    QString ConditionsText(bool parenthesize, int level) const;

private:
    TatMetaSQL* metaSQL_;
    TatSQLJoin* ownerJoin_;
    TatSQLCondition* ownerCondition_;
    TatLogicalOper logicalOper_ = lgAnd;
};
