#include "atMetaSQL.h"

#include "ConditionWalk.h"
#include "TextCompare.h"
#include "Variant.h"

namespace {

bool HasNonBlank(const QString& s) { return !s.trimmed().isEmpty(); }

QString GroupFunctionFormat(TatSQLGroupFunction f) {
    switch (f) {
    case agfCount:
        return QStringLiteral("COUNT(%1)");
    case agfSum:
        return QStringLiteral("SUM(%1)");
    case agfMax:
        return QStringLiteral("MAX(%1)");
    case agfMin:
        return QStringLiteral("MIN(%1)");
    case agfAvg:
        return QStringLiteral("AVG(%1)");
    case agfNone:
        break;
    }
    return QStringLiteral("%1");
}

} // namespace

QString TatSqlBaseField::DisplayName() const {
    return HasNonBlank(fieldAlias_) ? fieldAlias_ : ClassName();
}

void TatSqlBaseField::Assign(const ts::TPersistent& source) {
    const auto* other = &AssignSource<TatSqlBaseField>(source);
    fieldAlias_ = other->fieldAlias_;
    active_ = other->active_;
}

TatMetaSQL* TatSqlBaseField::MetaSQL() const {
    const auto* c = static_cast<TatSQLBaseFields*>(Collection());
    return c ? c->MetaSQL() : nullptr;
}

TatSqlBaseField* TatSQLBaseFields::BaseField(int index) const {
    return static_cast<TatSqlBaseField*>(BaseItem(index));
}

TatSqlBaseField* TatSQLBaseFields::FindField(const QString& text) const {
    if (!index_)
        return Scan(text);
    const QString key = ts::AsciiUpperCase(text);
    if (TatSqlBaseField* aliased = index_->byAlias.value(key))
        return aliased;
    return index_->byName.value(key);
}

TatSQLBaseFields::LookupScope::LookupScope(const TatSQLBaseFields& fields) : fields_(fields) {
    if (fields_.scopes_++ > 0)
        return;
    auto index = std::make_unique<Index>();
    for (int i = 0; i < fields_.Count(); ++i) {
        TatSqlBaseField* item = fields_.BaseField(i);
        const auto keepFirst = [item](QHash<QString, TatSqlBaseField*>& hash, const QString& text) {
            const QString key = ts::AsciiUpperCase(text);
            if (!hash.contains(key))
                hash.insert(key, item);
        };
        keepFirst(index->byAlias, item->FieldAlias());
        const TatSqlField* data = fields_.DataFieldOf(*item);
        if (data && data->GroupFunction() == agfNone)
            keepFirst(index->byName, data->FieldName());
    }
    fields_.index_ = std::move(index);
}

TatSQLBaseFields::LookupScope::~LookupScope() {
    if (--fields_.scopes_ == 0)
        fields_.index_.reset();
}

TatSqlBaseField* TatSQLBaseFields::Scan(const QString& text) const {
    for (int i = 0; i < Count(); ++i) {
        if (ts::SameText(BaseField(i)->FieldAlias(), text))
            return BaseField(i);
    }
    for (int i = 0; i < Count(); ++i) {
        const TatSqlField* data = DataFieldOf(*BaseField(i));
        if (data && data->GroupFunction() == agfNone && ts::SameText(data->FieldName(), text))
            return BaseField(i);
    }
    return nullptr;
}

const TatSqlField* TatSQLFields::DataFieldOf(const TatSqlBaseField& item) const {
    return static_cast<const TatSqlField*>(&item);
}

const TatSqlField* TatSQLReferringFields::DataFieldOf(const TatSqlBaseField& item) const {
    return MetaSQL() ? MetaSQL()->SQLFields().FindField(item.FieldAlias()) : nullptr;
}

TatSqlField* TatSQLFields::FindField(const QString& text) const {
    return static_cast<TatSqlField*>(TatSQLBaseFields::FindField(text));
}

TatSqlField* TatSQLFields::FindByDisplayLabel(const QString& text) const {
    for (int i = Count() - 1; i >= 0; --i) {
        if (ts::SameText(Items(i)->DisplayLabel(), text))
            return Items(i);
    }
    return nullptr;
}

QString TatSqlField::DisplayName() const {
    return HasNonBlank(FieldAlias()) ? FieldAlias() : fieldName_;
}

void TatSqlField::Assign(const ts::TPersistent& source) {
    TatSqlBaseField::Assign(source);
    const auto* other = dynamic_cast<const TatSqlField*>(&source);
    if (!other)
        return;
    fieldName_ = other->fieldName_;
    tableAlias_ = other->TableAlias();
    groupFunction_ = other->groupFunction_;
    dataType_ = other->dataType_;
    SetDisplayLabel(other->DisplayLabel());
    visible_ = other->visible_;
    SetExpressionType(other->expressionType_);
    SetFieldExpression(other->FieldExpression());
    options_ = other->options_;
}

void TatSqlField::SetExpressionType(TatSQLFieldExprType type) {
    customExpression_ = ExpressionWithoutHandler();
    expressionType_ = type;
}

void TatSqlField::SetDisplayLabel(const QString& label) {
    displayLabel_ = label == FieldAlias() ? QString() : label;
}

QString TatSqlField::TableAlias() const {
    if (!tableAlias_.isEmpty())
        return tableAlias_;
    const TatMetaSQL* query = MetaSQL();
    return query && query->SQLTables().Count() == 1 ? query->SQLTables()[0].TableAlias() : QString();
}

QString TatSqlField::ExpressionWithoutHandler() const {
    if (!IsUsable())
        return {};
    if (expressionType_ == etCustomExpr)
        return customExpression_;
    const TatMetaSQL* query = MetaSQL();
    const QString table = TableAlias();
    const QString column = query ? query->QuoteFieldName(fieldName_) : fieldName_;
    const QString qualifier = query ? query->QuoteAlias(table) : table;
    const QString expr = table.isEmpty() ? column : qualifier + u'.' + column;
    return GroupFunctionFormat(groupFunction_).arg(expr);
}

QString TatSqlField::FieldExpression() const {
    QString expr = ExpressionWithoutHandler();
    const TatMetaSQL* query = MetaSQL();
    if (query && query->OnGetFieldExpression())
        query->OnGetFieldExpression().handler(const_cast<TatMetaSQL*>(query),
                                              const_cast<TatSqlField*>(this), expr);
    return expr;
}

void TatSqlField::SetFieldExpression(const QString& text) {
    if (expressionType_ == etCustomExpr)
        customExpression_ = text;
}

TatSqlTable* TatSqlField::SourceTable() const {
    const TatMetaSQL* query = MetaSQL();
    return query ? query->FindTable(TableAlias()) : nullptr;
}

bool TatSqlField::IsUsable() const {
    if (expressionType_ == etCustomExpr)
        return HasNonBlank(customExpression_);
    if (fieldName_ == u"*")
        return true;
    const TatMetaSQL* query = MetaSQL();
    if (!query)
        return false;
    const QString table = TableAlias();
    if (table.isEmpty())
        return true;
    const TatSqlTable* found = query->SQLTables().FindByAlias(table);
    return found && found->Active();
}

void TatSqlField::SetUniqueFieldAlias(const QString& alias) {
    auto* fields = static_cast<TatSQLFields*>(Collection());
    if (!fields || ts::SameText(alias, FieldAlias()))
        return;
    QString wanted = alias;
    TatSqlField* other = fields->FindField(alias);
    if (fields->QualifiedFieldAliases() && !TableAlias().isEmpty() && other && other != this) {
        const QString& separator = fields->FieldAliasSeparator();
        wanted = TableAlias() + separator + alias;
        other->RenameFieldAlias(other->TableAlias() + separator + other->FieldName());
    }
    QString candidate = wanted;
    for (int k = 1;; ++k) {
        const TatSqlField* found = fields->FindField(candidate);
        if (!found || found == this)
            break;
        candidate = wanted + QString::number(k);
    }
    SetFieldAlias(candidate);
}

void TatSqlField::RenameFieldAlias(const QString& alias) {
    const QString oldAlias = FieldAlias();
    SetUniqueFieldAlias(alias);
    const QString newAlias = FieldAlias();
    TatMetaSQL* query = MetaSQL();
    if (!query)
        return;
    ForEachCondition(*query, [&](TatSQLCondition& c) {
        const TatConditionType type = c.ConditionType();
        const bool comparison =
            type == ctValueCompare || type == ctFieldCompare || type == ctParamCompare;
        if (comparison && ts::SameText(c.FieldAlias(), oldAlias))
            c.SetFieldAlias(newAlias);
        if (type == ctFieldCompare && ts::SameText(ts::VarToStr(c.Value()), oldAlias))
            c.SetValue(newAlias);
        return false;
    });
    for (TatSQLGroupField& g : query->GroupFields()) {
        if (ts::SameText(g.FieldAlias(), oldAlias))
            g.SetFieldAlias(newAlias);
    }
    for (TatSQLOrderField& o : query->OrderFields()) {
        if (ts::SameText(o.FieldAlias(), oldAlias))
            o.SetFieldAlias(newAlias);
    }
}

void TatSQLOrderField::Assign(const ts::TPersistent& source) {
    TatSqlBaseField::Assign(source);
    if (const auto* other = dynamic_cast<const TatSQLOrderField*>(&source))
        sortType_ = other->sortType_;
}
