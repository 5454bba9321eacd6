#include "atMetaSQL.h"

#include "TextCompare.h"

TatMetaSQL::TatMetaSQL(QObject* owner)
    : QObject(owner), syntaxConf_(std::make_unique<TSQLSyntaxConf>()),
      tables_(std::make_unique<TatSQLTables>(this)), fields_(std::make_unique<TatSQLFields>(this)),
      joins_(std::make_unique<TatSQLJoins>(this)),
      orderFields_(std::make_unique<TatSQLOrderFields>(this)),
      groupFields_(std::make_unique<TatSQLGroupFields>(this)),
      conditions_(std::make_unique<TatSQLConditions>(this, nullptr, nullptr)),
      params_(std::make_unique<TatSQLParams>(this)) {}

// The tables go first so that their leaving still finds the joins to delete.
TatMetaSQL::~TatMetaSQL() {
    syntaxConf_.reset();
    tables_.reset();
    fields_.reset();
    joins_.reset();
    orderFields_.reset();
    groupFields_.reset();
    conditions_.reset();
    params_.reset();
}

void TatMetaSQL::SetSQLSyntax(TatSQLSyntax syntax) {
    sqlSyntax_ = syntax;
    syntaxConf_->ApplySyntax(syntax);
}

TatLogicalOper TatMetaSQL::ConditionsLogicalOper() const { return conditions_->LogicalOper(); }

void TatMetaSQL::SetConditionsLogicalOper(TatLogicalOper op) { conditions_->SetLogicalOper(op); }

void TatMetaSQL::SetParams(const TatSQLParams& params) {
    for (const TatSqlParam& source : params) {
        if (TatSqlParam* own = params_->FindParam(source.Name()))
            own->Assign(source);
    }
}

void TatMetaSQL::SetOnGetFieldExpression(TGetFieldExpressionEvent handler,
                                         const QString& methodName) {
    onGetFieldExpression_ = {std::move(handler), methodName};
}

void TatMetaSQL::SetOnGetConditionExpression(TGetConditionExpressionEvent handler,
                                             const QString& methodName) {
    onGetConditionExpression_ = {std::move(handler), methodName};
}

void TatMetaSQL::Assign(const ts::TPersistent& source) {
    const auto* other = &AssignSource<TatMetaSQL>(source);
    SetSyntaxConf(other->SyntaxConf());
    SetSQLSyntax(other->SQLSyntax());
    syntaxConf_->ApplySyntax(sqlSyntax_);
    tables_->Assign(other->SQLTables());
    fields_->Assign(other->SQLFields());
    joins_->Assign(other->TableJoins());
    groupFields_->Assign(other->GroupFields());
    orderFields_->Assign(other->OrderFields());
    conditions_->Assign(other->Conditions());
    SetConditionsLogicalOper(other->ConditionsLogicalOper());
    customFilter_ = other->customFilter_;
    SetParams(other->Params());
    distinct_ = other->distinct_;
    onGetFieldExpression_ = other->onGetFieldExpression_;
    onGetConditionExpression_ = other->onGetConditionExpression_;
}

TatSqlTable* TatMetaSQL::FindTable(const QString& alias) const {
    if (alias.isEmpty())
        return tables_->Count() == 1 ? tables_->Items(0) : nullptr;
    for (TatSqlTable& t : *tables_) {
        if (ts::SameText(t.TableAlias(), alias))
            return &t;
    }
    return nullptr;
}

bool TatMetaSQL::HasGroupFunctions() const {
    for (const TatSqlField& f : *fields_) {
        if (f.GroupFunction() != agfNone)
            return true;
    }
    return false;
}

bool TatMetaSQL::UpdateGroupFields() {
    if (!HasGroupFunctions()) {
        const bool had = groupFields_->Count() > 0;
        groupFields_->Clear();
        return had;
    }
    std::vector<const TatSqlField*> keys;
    for (const TatSqlField& f : *fields_) {
        if (f.GroupFunction() == agfNone && f.Active())
            keys.push_back(&f);
    }
    const bool inStep =
        groupFields_->Count() == static_cast<int>(keys.size()) &&
        std::all_of(keys.begin(), keys.end(),
                    [this](const TatSqlField* f) { return groupFields_->FindField(f->FieldAlias()); });
    if (inStep)
        return false;
    groupFields_->Clear();
    for (const TatSqlField* f : keys)
        groupFields_->Add().SetFieldAlias(f->FieldAlias());
    return true;
}
