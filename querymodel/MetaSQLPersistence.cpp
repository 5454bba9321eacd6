#include "MetaSQLPersistence.h"

#include "ComponentStreaming.h"
#include "Variant.h"
#include "atMetaSQL.h"

namespace {

template <class T>
using Props = ts::PublishedProperties<T>;
using ts::ResourceValue;
namespace names = ts::enumnames;

// The identifiers of a platform enumeration's values 0 to count - 1.
template <class E>
QStringList EnumNames(int count, QString (*name)(E)) {
    QStringList l;
    for (int i = 0; i < count; ++i)
        l << name(static_cast<E>(i));
    return l;
}

const QStringList& FieldTypeNames() {
    static const QStringList list = EnumNames(ts::kFieldTypeCount, ts::FieldTypeName);
    return list;
}

const QStringList& ParamTypeNames() {
    static const QStringList list = EnumNames(ts::ptResult + 1, ts::ParamTypeName);
    return list;
}

// A Variant, written when assigned.
template <class T, class G, class S>
void AddVariant(Props<T>& p, const QString& name, G get, S set) {
    p.Add(
        name,
        [get](const T& o) -> std::optional<ResourceValue> {
            const QVariant& v = std::invoke(get, o);
            return ts::VarIsUnassigned(v) ? std::nullopt
                                          : std::optional(ResourceValue::FromVariant(v));
        },
        [set](T& o, const ts::ResourceProperty& rp, ts::ReadContext&) {
            std::invoke(set, o, ts::ReadVariant(rp));
        });
}

const Props<TatSqlTable>& TableProperties() {
    static const Props<TatSqlTable> p = [] {
        Props<TatSqlTable> t(QStringLiteral("TatSqlTable"));
        t.String("TableName", &TatSqlTable::TableName, &TatSqlTable::SetTableName)
            .String("TableAlias", &TatSqlTable::TableAlias, &TatSqlTable::SetTableAlias)
            .Boolean("Active", &TatSqlTable::Active, &TatSqlTable::SetActive, true);
        return t;
    }();
    return p;
}

template <class F>
void AddBaseFieldProperties(Props<F>& p) {
    p.String("FieldAlias", &F::FieldAlias, &F::SetFieldAlias)
        .Boolean("Active", &F::Active, &F::SetActive, true);
}

const Props<TatSqlField>& FieldProperties() {
    static const Props<TatSqlField> p = [] {
        using F = TatSqlField;
        constexpr TatSQLFieldOptions defaultOptions =
            FieldOptionBit(foCanOrderBy) | FieldOptionBit(foCanUseInCondition);
        Props<F> f(QStringLiteral("TatSqlField"));
        AddBaseFieldProperties(f);
        f.Enum("ExpressionType", &F::ExpressionType, &F::SetExpressionType,
               names::FieldExprType(), etStandard)
            .Enum("DataType", &F::DataType, &F::SetDataType, FieldTypeNames(), std::nullopt)
            .String("FieldName", &F::FieldName, &F::SetFieldName)
            .String("DisplayLabel", &F::OwnDisplayLabel, &F::SetDisplayLabel)
            .String("TableAlias", &F::TableAlias, &F::SetTableAlias)
            .Enum("GroupFunction", &F::GroupFunction, &F::SetGroupFunction,
                  names::GroupFunction(), agfNone)
            .Add(
                "FieldExpression",
                [](const F& o) -> std::optional<ResourceValue> {
                    if (o.ExpressionType() != etCustomExpr)
                        return std::nullopt;
                    return ResourceValue::String(o.CustomExpression());
                },
                [](F& o, const ts::ResourceProperty& rp, ts::ReadContext&) {
                    o.SetFieldExpression(ts::ReadString(rp));
                })
            .Boolean("Visible", &F::Visible, &F::SetVisible, true)
            .Add(
                "Options",
                [](const F& o) -> std::optional<ResourceValue> {
                    if (o.Options() == defaultOptions)
                        return std::nullopt;
                    return ResourceValue::Set(ts::SetNames(o.Options(), names::FieldOption()));
                },
                [](F& o, const ts::ResourceProperty& rp, ts::ReadContext&) {
                    o.SetOptions(ts::ReadSetMask(rp, names::FieldOption()));
                });
        return f;
    }();
    return p;
}

const Props<TatSQLGroupField>& GroupFieldProperties() {
    static const Props<TatSQLGroupField> p = [] {
        Props<TatSQLGroupField> g(QStringLiteral("TatSQLGroupField"));
        AddBaseFieldProperties(g);
        return g;
    }();
    return p;
}

const Props<TatSQLOrderField>& OrderFieldProperties() {
    static const Props<TatSQLOrderField> p = [] {
        Props<TatSQLOrderField> o(QStringLiteral("TatSQLOrderField"));
        AddBaseFieldProperties(o);
        o.Enum("SortType", &TatSQLOrderField::SortType, &TatSQLOrderField::SetSortType,
               names::SortType(), std::nullopt);
        return o;
    }();
    return p;
}

const Props<TatSQLCondition>& ConditionProperties() {
    // Self-referring through SubConditions, so built after it exists.
    static Props<TatSQLCondition> p(QStringLiteral("TatSQLCondition"));
    static const bool built = [] {
        using C = TatSQLCondition;
        p.String("Name", &C::Name, &C::SetName)
            .String("FieldAlias", &C::FieldAlias, &C::SetFieldAlias)
            .String("Operator", &C::Operator, &C::SetOperator);
        AddVariant(p, "Value", &C::Value, &C::SetValue);
        p.Enum("ConditionType", &C::ConditionType, &C::SetConditionType, names::ConditionType(),
               ctValueCompare)
            .Add(
                "Expression",
                [](const C& o) -> std::optional<ResourceValue> {
                    if (o.ConditionType() != ctCustomExpr)
                        return std::nullopt;
                    return ResourceValue::String(o.Expression());
                },
                [](C& o, const ts::ResourceProperty& rp, ts::ReadContext&) {
                    o.SetExpression(ts::ReadString(rp));
                })
            .Enum("SubConditionsLogicalOper", &C::SubConditionsLogicalOper,
                  &C::SetSubConditionsLogicalOper, names::LogicalOper(), lgAnd)
            .Collection("SubConditions", [](auto& o) -> auto& { return o.SubConditions(); }, p)
            .String("Text", &C::Text, &C::SetText)
            .Boolean("Active", &C::Active, &C::SetActive, true)
            .Boolean("Negate", &C::Negate, &C::SetNegate, false);
        return true;
    }();
    (void)built;
    return p;
}

const Props<TatSQLJoin>& JoinProperties() {
    static const Props<TatSQLJoin> p = [] {
        using J = TatSQLJoin;
        Props<J> j(QStringLiteral("TatSQLJoin"));
        j.String("PrimaryTableAlias", &J::PrimaryTableAlias, &J::SetPrimaryTableAlias)
            .String("ForeignTableAlias", &J::ForeignTableAlias, &J::SetForeignTableAlias)
            .Enum("LinkType", &J::LinkType, &J::SetLinkType, names::JoinType(), altInnerJoin)
            .Enum("JoinConditionsLogicalOper", &J::JoinConditionsLogicalOper,
                  &J::SetJoinConditionsLogicalOper, names::LogicalOper(), lgAnd)
            .Collection("JoinConditions", [](auto& o) -> auto& { return o.JoinConditions(); },
                        ConditionProperties());
        return j;
    }();
    return p;
}

const Props<TatSqlParam>& ParamProperties() {
    static const Props<TatSqlParam> p = [] {
        using P = TatSqlParam;
        Props<P> q(QStringLiteral("TatSqlParam"));
        q.Enum("DataType", &P::DataType, &P::SetDataType, FieldTypeNames(), std::nullopt)
            .Integer("Precision", &P::Precision, &P::SetPrecision, 0)
            .Integer("NumericScale", &P::NumericScale, &P::SetNumericScale, 0)
            .String("Name", &P::Name, &P::SetName)
            .Enum("ParamType", &P::ParamType, &P::SetParamType, ParamTypeNames(), std::nullopt)
            .Integer("Size", &P::Size, &P::SetSize, 0);
        AddVariant(q, "Value", &P::Value, &P::SetValue);
        q.String("Caption", &P::Caption, &P::SetCaption)
            .Boolean("Active", &P::Active, &P::SetActive, true);
        return q;
    }();
    return p;
}

} // namespace

const Props<TSQLSyntaxConf>& SyntaxConfProperties() {
    static const Props<TSQLSyntaxConf> p = [] {
        using S = TSQLSyntaxConf;
        Props<S> s(QStringLiteral("TSQLSyntaxConf"));
        s.String("IDOpenDelim", &S::IDOpenDelim, &S::SetIDOpenDelim)
            .String("IDCloseDelim", &S::IDCloseDelim, &S::SetIDCloseDelim)
            .String("AsFieldOperator", &S::AsFieldOperator, &S::SetAsFieldOperator)
            .String("AsTableOperator", &S::AsTableOperator, &S::SetAsTableOperator)
            .String("MaskChar", &S::MaskChar, &S::SetMaskChar)
            .String("DateFormat", &S::DateFormat, &S::SetDateFormat)
            .String("InnerJoinStr", &S::InnerJoinStr, &S::SetInnerJoinStr)
            .String("LeftJoinStr", &S::LeftJoinStr, &S::SetLeftJoinStr)
            .String("RightJoinStr", &S::RightJoinStr, &S::SetRightJoinStr)
            .Boolean("ParentesisInJoins", &S::ParentesisInJoins, &S::SetParentesisInJoins,
                     std::nullopt)
            .Enum("JoinSyntax", &S::JoinSyntax, &S::SetJoinSyntax, names::JoinSyntax(),
                  std::nullopt)
            .Boolean("SortInnerJoins", &S::SortInnerJoins, &S::SetSortInnerJoins, std::nullopt)
            .Boolean("CaseSensitive", &S::CaseSensitive, &S::SetCaseSensitive, std::nullopt)
            .Boolean("IndexInGroupBy", &S::IndexInGroupBy, &S::SetIndexInGroupBy, std::nullopt)
            .Boolean("IndexInOrderBy", &S::IndexInOrderBy, &S::SetIndexInOrderBy, std::nullopt)
            .String("UpperFunction", &S::UpperFunction, &S::SetUpperFunction)
            .Enum("NameRules", &S::NameRules, &S::SetNameRules, names::NameRules(), nrPlain);
        return s;
    }();
    return p;
}

const Props<TatMetaSQL>& MetaSQLProperties() {
    static const Props<TatMetaSQL> p = [] {
        using Q = TatMetaSQL;
        Props<Q> q(QStringLiteral("TatMetaSQL"));
        q.Enum("SQLSyntax", &Q::SQLSyntax, &Q::SetSQLSyntax, names::SQLSyntax(), std::nullopt)
            .Collection("SQLTables", [](auto& o) -> auto& { return o.SQLTables(); },
                        TableProperties())
            .Collection("SQLFields", [](auto& o) -> auto& { return o.SQLFields(); },
                        FieldProperties())
            .Collection("TableJoins", [](auto& o) -> auto& { return o.TableJoins(); },
                        JoinProperties())
            .Collection("Conditions", [](auto& o) -> auto& { return o.Conditions(); },
                        ConditionProperties())
            .Collection("GroupFields", [](auto& o) -> auto& { return o.GroupFields(); },
                        GroupFieldProperties())
            .Collection("OrderFields", [](auto& o) -> auto& { return o.OrderFields(); },
                        OrderFieldProperties())
            .String("CustomFilter", &Q::CustomFilter, &Q::SetCustomFilter)
            .Enum("ConditionsLogicalOper", &Q::ConditionsLogicalOper,
                  &Q::SetConditionsLogicalOper, names::LogicalOper(), lgAnd)
            .Collection("Params", [](auto& o) -> auto& { return o.Params(); }, ParamProperties())
            .Nested("SyntaxConf", [](auto& o) -> auto& { return o.SyntaxConf(); },
                    SyntaxConfProperties(), [](const Q& o) { return o.SQLSyntax() == ssCustom; })
            .Boolean("Distinct", &Q::Distinct, &Q::SetDistinct, false)
            .Event<TGetFieldExpressionEvent>("OnGetFieldExpression", &Q::OnGetFieldExpression,
                                             &Q::SetOnGetFieldExpression)
            .Event<TGetConditionExpressionEvent>("OnGetConditionExpression",
                                                 &Q::OnGetConditionExpression,
                                                 &Q::SetOnGetConditionExpression);
        return q;
    }();
    return p;
}

void RegisterMetaSQLComponents() { ts::RegisterComponent<TatMetaSQL>(MetaSQLProperties()); }
