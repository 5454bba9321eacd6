#pragma once

#include "NamedHandler.h"
#include "connection/Query.h"
#include "SQLSyntaxConf.h"
#include "SqlConditions.h"
#include "SqlFields.h"
#include "SqlJoins.h"
#include "SqlParams.h"
#include "SqlTables.h"

#include <QObject>
#include <functional>

using TGetFieldExpressionEvent =
    std::function<void(QObject* sender, TatSqlField* field, QString& expr)>;
using TGetConditionExpressionEvent =
    std::function<void(QObject* sender, TatSQLCondition* condition, QString& expr)>;

// One SELECT query held as structure: tables, data fields, joins, filter conditions, grouping,
// ordering, parameters and the dialect settings the SQL text is generated in.
class TatMetaSQL : public QObject, public ts::TPersistent {
    Q_OBJECT
public:
    explicit TatMetaSQL(QObject* owner = nullptr);
    ~TatMetaSQL() override;
    QString ClassName() const override { return QStringLiteral("TatMetaSQL"); }
    void Assign(const ts::TPersistent& source) override;

    TatSQLSyntax SQLSyntax() const { return sqlSyntax_; }
    void SetSQLSyntax(TatSQLSyntax syntax);
    TatSQLTables& SQLTables() const { return *tables_; }
    void SetSQLTables(const TatSQLTables& v) { tables_->Assign(v); }
    TatSQLFields& SQLFields() const { return *fields_; }
    void SetSQLFields(const TatSQLFields& v) { fields_->Assign(v); }
    TatSQLJoins& TableJoins() const { return *joins_; }
    void SetTableJoins(const TatSQLJoins& v) { joins_->Assign(v); }
    TatSQLConditions& Conditions() const { return *conditions_; }
    void SetConditions(const TatSQLConditions& v) { conditions_->Assign(v); }
    TatSQLGroupFields& GroupFields() const { return *groupFields_; }
    void SetGroupFields(const TatSQLGroupFields& v) { groupFields_->Assign(v); }
    TatSQLOrderFields& OrderFields() const { return *orderFields_; }
    void SetOrderFields(const TatSQLOrderFields& v) { orderFields_->Assign(v); }
    const QString& CustomFilter() const { return customFilter_; }
    void SetCustomFilter(const QString& filter) { customFilter_ = filter; }
    TatLogicalOper ConditionsLogicalOper() const;
    void SetConditionsLogicalOper(TatLogicalOper op);
    TatSQLParams& Params() const { return *params_; }
    // Parameters of this query take the properties of their namesakes in `params`.
    void SetParams(const TatSQLParams& params);
    TSQLSyntaxConf& SyntaxConf() const { return *syntaxConf_; }
    void SetSyntaxConf(const TSQLSyntaxConf& conf) { syntaxConf_->Assign(conf); }
    bool Distinct() const { return distinct_; }
    void SetDistinct(bool distinct) { distinct_ = distinct; }

    const ts::NamedHandler<TGetFieldExpressionEvent>& OnGetFieldExpression() const {
        return onGetFieldExpression_;
    }
    void SetOnGetFieldExpression(TGetFieldExpressionEvent handler, const QString& methodName = {});
    const ts::NamedHandler<TGetConditionExpressionEvent>& OnGetConditionExpression() const {
        return onGetConditionExpression_;
    }
    void SetOnGetConditionExpression(TGetConditionExpressionEvent handler,
                                     const QString& methodName = {});

    // The statement in the current dialect; empty when no table is active. Throws
    // EMetaSQLException when the joins do not link the tables or contradict each other.
    QString SQL();

    TatSqlTable* FindTable(const QString& alias) const;
    // Gives each field of the dataset the display label of the data field of its name.
    void ApplyDisplayLabels(ts::Query& dataset) const;
    bool HasGroupFunctions() const;
    bool UpdateGroupFields();
    void UpdateParams();
    TatSQLCondition* FindParamCondition(const QString& name) const;
    TatSqlField* FindParamField(const QString& name) const;

    // A name as the dialect reads it: delimited when the characters of a part (dots apart), its
    // letter case or a reserved word call for it.
    QString QuoteName(const QString& name) const;
    // A table or column name, maybe qualified ("Orders.Price"): the part before the first dot
    // and the rest quoted on their own; for a server dialect every part on its own.
    QString QuoteFieldName(const QString& name) const;
    // An alias: what follows the first dot, quoted as one name.
    QString QuoteAlias(const QString& name) const;

private:
    TatSQLSyntax sqlSyntax_ = ssCustom;
    std::unique_ptr<TSQLSyntaxConf> syntaxConf_;
    std::unique_ptr<TatSQLTables> tables_;
    std::unique_ptr<TatSQLFields> fields_;
    std::unique_ptr<TatSQLJoins> joins_;
    std::unique_ptr<TatSQLOrderFields> orderFields_;
    std::unique_ptr<TatSQLGroupFields> groupFields_;
    std::unique_ptr<TatSQLConditions> conditions_;
    std::unique_ptr<TatSQLParams> params_;
    QString customFilter_;
    bool distinct_ = false;
    ts::NamedHandler<TGetFieldExpressionEvent> onGetFieldExpression_;
    ts::NamedHandler<TGetConditionExpressionEvent> onGetConditionExpression_;
};
