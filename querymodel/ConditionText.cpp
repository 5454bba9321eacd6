#include "atMetaSQL.h"

#include "ConditionValues.h"
#include "Variant.h"

namespace {

const QString kNeutral = QStringLiteral("0=0");

} // namespace

QString TatSQLCondition::FieldExpressionFor(const TatMetaSQL& query, const QString& name) const {
    const TatSqlField* field = query.SQLFields().FindField(name);
    return field ? field->FieldExpression() : name;
}

QString TatSQLCondition::FieldCompareText(const TatMetaSQL& query) const {
    const QString other = ts::VarToStr(value_);
    if (query.SyntaxConf().JoinSyntax() == alsFrom)
        return FieldExpressionFor(query, fieldAlias_) + u' ' + operator_ + u' ' +
               FieldExpressionFor(query, other);
    const TatSqlField* left = query.SQLFields().FindField(fieldAlias_);
    const TatSqlField* right = query.SQLFields().FindField(other);
    if (!left || !right)
        return kNeutral;
    const TatSQLJoin* join = OwnerJoin();
    // The outer side of a join in WHERE form carries the "(+)" marker.
    auto side = [join](const TatSqlField& f) {
        QString expr = f.FieldExpression();
        if (!join || f.ExpressionType() != etStandard)
            return expr;
        auto same = [&](const QString& alias) {
            return QString::compare(f.TableAlias(), alias, Qt::CaseInsensitive) == 0;
        };
        const bool outer = (join->LinkType() == altLeftJoin && same(join->ForeignTableAlias())) ||
                           (join->LinkType() == altRightJoin && same(join->PrimaryTableAlias()));
        return outer ? expr + QStringLiteral("(+)") : expr;
    };
    return side(*left) + u' ' + operator_ + u' ' + side(*right);
}

QString TatSQLCondition::ParamCompareText(const TatMetaSQL& query) const {
    const TatSqlParam* param = query.Params().FindParam(ts::VarToStr(value_));
    if (!param || !param->Active())
        return kNeutral;
    const ts::TFieldType type =
        FieldDataType() != ts::ftUnknown ? FieldDataType() : param->DataType();
    return ValueCompareText(FieldExpressionFor(query, fieldAlias_), operator_, param->Value(), type,
                            query.SyntaxConf());
}

QString TatSQLCondition::ComputeExpression(const TatMetaSQL& query) const {
    switch (conditionType_) {
    case ctValueCompare:
        return ValueCompareText(FieldExpressionFor(query, fieldAlias_), operator_, value_,
                                FieldDataType(), query.SyntaxConf());
    case ctFieldCompare:
        return FieldCompareText(query);
    case ctParamCompare:
        return ParamCompareText(query);
    case ctFalseExpr:
        return QStringLiteral("0=1");
    default:
        return kNeutral;
    }
}

QString TatSQLCondition::Expression() const {
    if (conditionType_ == ctCustomExpr)
        return customExpression_;
    const TatMetaSQL* query = MetaSQL();
    if (!query)
        return kNeutral;
    const bool constant = conditionType_ == ctTrueExpr || conditionType_ == ctFalseExpr;
    if (!constant && !DataField())
        return kNeutral;
    QString text = ComputeExpression(*query);
    if (negate_)
        text = QStringLiteral("NOT (%1)").arg(text);
    customExpression_ = text;
    return text;
}

QString TatSQLCondition::FinalExpression() const {
    QString text = Expression();
    const TatMetaSQL* query = MetaSQL();
    if (!query)
        return text;
    if (conditionType_ == ctCustomExpr)
        text = SubstituteParams(text, query->Params(), query->SyntaxConf());
    if (query->OnGetConditionExpression())
        query->OnGetConditionExpression().handler(const_cast<TatMetaSQL*>(query),
                                                  const_cast<TatSQLCondition*>(this), text);
    return text;
}

bool TatSQLCondition::Active() const {
    if (!active_)
        return false;
    if (conditionType_ == ctSubConditions)
        return subConditions_->ActiveCount() > 0;
    return !FinalExpression().isEmpty();
}

int TatSQLConditions::ActiveCount() const {
    int n = 0;
    for (const TatSQLCondition& c : *this)
        n += c.Active() ? 1 : 0;
    return n;
}

TatSQLCondition* TatSQLConditions::ActiveItems(int n) const {
    for (TatSQLCondition& c : *this) {
        if (c.Active() && n-- == 0)
            return &c;
    }
    return nullptr;
}

TatLogicalOper TatSQLConditions::LogicalOper() const {
    if (ActiveCount() == 1) {
        const TatSQLCondition* only = ActiveItems(0);
        if (only->ConditionType() == ctSubConditions)
            return only->SubConditions().LogicalOper();
    }
    return logicalOper_;
}

bool TatSQLConditions::SameOperOrSingle(TatLogicalOper op) const {
    return op == LogicalOper() || ActiveCount() == 1;
}

QString TatSQLConditions::ConditionsText(bool parenthesize, int level) const {
    const int active = ActiveCount();
    if (active == 0)
        return kNeutral;
    QStringList lines;
    if (ownerCondition_ && ownerCondition_->Negate()) {
        lines << QStringLiteral("NOT ");
        parenthesize = parenthesize || active > 1;
    }
    if (parenthesize)
        lines << QStringLiteral("(");
    const TatLogicalOper op = LogicalOper();
    bool first = true;
    for (const TatSQLCondition& c : *this) {
        if (!c.Active())
            continue;
        if (!first)
            lines << (op == lgAnd ? QStringLiteral("AND") : QStringLiteral("OR"));
        first = false;
        if (c.ConditionType() == ctSubConditions) {
            const TatSQLConditions& sub = c.SubConditions();
            lines << sub.ConditionsText(!sub.SameOperOrSingle(op), level + 1);
        } else {
            lines << c.FinalExpression();
        }
    }
    if (parenthesize)
        lines << QStringLiteral(")");
    const QString indent(level * 3, u' ');
    QString text;
    for (const QString& line : lines)
        text += indent + line + QStringLiteral("\r\n");
    return text;
}
