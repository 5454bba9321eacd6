#include "atMetaSQLImport.h"

#include "Exception.h"
#include "TextCompare.h"
#include "atMetaSQL.h"
#include "atSqlParser.h"

namespace {

// Removes leading and trailing characters with codes 0 to 32 (not other Unicode blanks).
QString Trim(const QString& s) {
    qsizetype begin = 0;
    qsizetype end = s.size();
    while (begin < end && s[begin].unicode() <= 32)
        ++begin;
    while (end > begin && s[end - 1].unicode() <= 32)
        --end;
    return s.mid(begin, end - begin);
}

QString GroupSuffix(TatSQLGroupFunction function) {
    switch (function) {
    case agfCount: return QStringLiteral("_Cnt");
    case agfSum: return QStringLiteral("_Sum");
    case agfMax: return QStringLiteral("_Max");
    case agfMin: return QStringLiteral("_Min");
    case agfAvg: return QStringLiteral("_Avg");
    default: return {};
    }
}

TatSQLGroupFunction GroupFunctionOf(int kind) {
    switch (kind) {
    case ntSum: return agfSum;
    case ntMax: return agfMax;
    case ntMin: return agfMin;
    case ntAvg: return agfAvg;
    case ntCount: return agfCount;
    default: return agfNone;
    }
}

TatSQLJoinType JoinTypeOf(int kind) {
    switch (kind) {
    case ntLeft_join: return altLeftJoin;
    case ntRight_join: return altRightJoin;
    default: return altInnerJoin;
    }
}

int KindOf(const TNoTerminalNode& node, int child) { return node.Nodes()[child].NoTerminal(); }

// One import: the counters for condition names and expression aliases run across all steps.
class SqlImporter {
public:
    SqlImporter(const TNoTerminalNode& root, TatMetaSQL& model) : root_(root), model_(model) {}

    void Run() {
        ImportFields();
        ImportSources();
        ImportWhere();
        ImportGroupBy();
        ImportOrderBy();
    }

private:
    void ImportFields();
    void ImportSources();
    void ImportWhere();
    void ImportGroupBy();
    void ImportOrderBy();
    const TNoTerminalNodes* ClauseList(int index, TSqlNoTerminal clause,
                                       TSqlNoTerminal list) const;

    TatSqlField& AddImportedField(const TNoTerminalNode& expression, const QString& alias,
                                  bool active);
    QString ResolveFieldRef(const TNoTerminalNode& expression);
    void ImportConditions(const TNoTerminalNode& node, TatSQLConditions& conditions);
    void ImportCondition(const TNoTerminalNode& node, TatSQLCondition& condition);
    void ImportRelational(const TNoTerminalNode& node, TatSQLCondition& condition);
    void ImportSource(const TNoTerminalNode& node);
    TatSqlTable& AddTable(const TNoTerminalNode& table);
    void ImportJoin(const TNoTerminalNode& node);

    const TNoTerminalNode& root_;
    TatMetaSQL& model_;
    int conditionCount_ = 0;
    int expressionCount_ = 0;
};

void SqlImporter::ImportFields() {
    model_.SQLFields().Clear();
    const TNoTerminalNode& list = NodeAt(root_, {{0, ntSelect}}).Nodes()[0];
    const bool distinct = KindOf(list, 0) == ntDistinct;
    model_.SetDistinct(distinct);
    const int first = distinct ? 1 : 0;
    if (KindOf(list, first) == ntallfieldsexp)
        return;
    for (int i = first; i < list.Nodes().Count(); ++i) {
        const TNoTerminalNode& def = list.Nodes()[i];
        const QString alias =
            def.Nodes().Count() == 1 ? QString() : Unquote(NodeAt(def, {{1, ntFieldalias}}).Text());
        AddImportedField(NodeAt(def, {{0, ntExpression}}), alias, true);
    }
}

// Sets the table alias and field name from a field node (`[alias.]name`).
void SetFieldFrom(TatSqlField& field, const TNoTerminalNode& node) {
    if (KindOf(node, 0) == ntTablealias) {
        field.SetTableAlias(Unquote(node.Nodes()[0].Text()));
        field.SetFieldName(Unquote(node.Nodes()[1].Text()));
    } else {
        field.SetFieldName(Unquote(node.Nodes()[0].Text()));
    }
}

// A plain field keeps only its first operand; an aggregate of a field becomes a group function;
// anything else is a custom expression.
TatSqlField& SqlImporter::AddImportedField(const TNoTerminalNode& expression,
                                           const QString& alias, bool active) {
    TatSqlField& field = model_.SQLFields().Add();
    field.SetActive(active);
    const TNoTerminalNode& operand = expression.Nodes()[0];
    const auto setCustom = [&] {
        field.SetExpressionType(etCustomExpr);
        field.SetFieldExpression(Trim(expression.Text()));
    };
    if (NodePathExists(expression, {{0, ntField}, {0, ntANY}})) {
        field.SetExpressionType(etStandard);
        SetFieldFrom(field, operand);
    } else if (operand.Nodes().Count() == 0 ||
               GroupFunctionOf(KindOf(operand, 0)) == agfNone) {
        setCustom();
    } else {
        const TNoTerminalNode& aggregate = operand.Nodes()[0];
        if (NodePathExists(expression,
                           {{0, ntFunction}, {0, ntANY}, {0, ntExpression}, {0, ntField}}) &&
            aggregate.Nodes().Count() == 1) {
            field.SetExpressionType(etStandard);
            field.SetGroupFunction(GroupFunctionOf(aggregate.NoTerminal()));
            SetFieldFrom(field, aggregate.Nodes()[0].Nodes()[0]);
        } else {
            setCustom();
        }
    }
    const QString suffix = GroupSuffix(field.GroupFunction());
    if (!alias.isEmpty())
        field.SetFieldAlias(alias + suffix);
    else if (field.ExpressionType() == etCustomExpr)
        field.SetFieldAlias(QStringLiteral("Expr%1").arg(++expressionCount_));
    else
        field.SetUniqueFieldAlias(field.FieldName() + suffix);
    return field;
}

// The alias of the data field an expression in a condition, GROUP BY or ORDER BY refers to; a
// field not in the select list is added as an inactive data field.
QString SqlImporter::ResolveFieldRef(const TNoTerminalNode& expression) {
    const QString text = Trim(expression.Text());
    if (NodePathExists(expression, {{0, ntField}, {0, ntFieldname}})) {
        if (model_.SQLFields().FindField(Unquote(text)))
            return Unquote(text);
        return AddImportedField(expression, {}, false).FieldAlias();
    }
    for (const TatSqlField& field : model_.SQLFields())
        if (ts::SameText(field.FieldExpression(), text))
            return field.FieldAlias();
    return AddImportedField(expression, {}, false).FieldAlias();
}

void SqlImporter::ImportSources() {
    model_.SQLTables().Clear();
    model_.TableJoins().Clear();
    ImportSource(NodeAt(root_, {{0, ntSelect}, {1, ntSource}}).Nodes()[0]);
}

void SqlImporter::ImportSource(const TNoTerminalNode& node) {
    const TNoTerminalNodes& children = node.Nodes();
    if (node.NoTerminal() == ntListed_src) {
        for (int i = 0; i < children.Count(); ++i)
            AddTable(children[i]);
        return;
    }
    if (KindOf(node, 0) == ntTable)
        AddTable(children[0]);
    else
        ImportSource(children[0]);
    for (int i = 1; i < children.Count(); ++i)
        ImportJoin(children[i]);
}

TatSqlTable& SqlImporter::AddTable(const TNoTerminalNode& node) {
    TatSqlTable& table = model_.SQLTables().Add();
    table.SetTableName(Unquote(node.Nodes()[0].Text()));
    if (node.Nodes().Count() > 1)
        table.SetTableAlias(Unquote(node.Nodes()[1].Text()));
    return table;
}

// The sides of the join come from the first ON condition: the side naming the joined table is
// the foreign one.
void SqlImporter::ImportJoin(const TNoTerminalNode& node) {
    const TatSqlTable& joined = AddTable(node.Nodes()[0]);
    TatSQLJoin& join = model_.TableJoins().Add();
    join.SetLinkType(JoinTypeOf(node.NoTerminal()));
    join.SetJoinConditionsLogicalOper(lgOr);
    join.JoinConditions().Clear();
    ImportConditions(node.Nodes()[1], join.JoinConditions());
    if (join.JoinConditions().Count() == 0)
        return;
    const auto [left, right] = SplitAt(join.JoinConditions()[0].Expression(), QStringLiteral("="));
    const QString leftAlias = Trim(Unquote(SplitAt(Trim(left), QStringLiteral(".")).first));
    const QString rightAlias = Trim(Unquote(SplitAt(Trim(right), QStringLiteral(".")).first));
    const bool leftIsJoined = ts::SameText(leftAlias, joined.TableAlias());
    join.SetPrimaryTableAlias(leftIsJoined ? rightAlias : leftAlias);
    join.SetForeignTableAlias(leftIsJoined ? leftAlias : rightAlias);
}

void SqlImporter::ImportWhere() {
    model_.Conditions().Clear();
    const TNoTerminalNode& where = NodeAt(root_, {{0, ntSelect}, {2, ntWhere}});
    if (where.Nodes().Count() == 0)
        return;
    model_.SetConditionsLogicalOper(lgOr);
    ImportConditions(where.Nodes()[0], model_.Conditions());
}

// The expression list of the select's clause at `index`; none when the clause is absent.
const TNoTerminalNodes* SqlImporter::ClauseList(int index, TSqlNoTerminal clause,
                                                TSqlNoTerminal list) const {
    const TNoTerminalNode& node = NodeAt(root_, {{0, ntSelect}, {index, clause}});
    if (node.Nodes().Count() == 0)
        return nullptr;
    return &NodeAt(node, {{0, list}}).Nodes();
}

void SqlImporter::ImportGroupBy() {
    model_.GroupFields().Clear();
    const TNoTerminalNodes* list = ClauseList(3, ntGroupby, ntFldlst_grp);
    for (int i = 0; list && i < list->Count(); ++i) {
        const QString alias = ResolveFieldRef((*list)[i]);
        model_.GroupFields().Add().SetFieldAlias(alias);
    }
}

void SqlImporter::ImportOrderBy() {
    model_.OrderFields().Clear();
    const TNoTerminalNodes* found = ClauseList(5, ntOrderby, ntFldlst_ord);
    if (!found)
        return;
    const TNoTerminalNodes& list = *found;
    for (int i = 0; i < list.Count(); ++i) {
        const QString alias = ResolveFieldRef(list[i]);
        TatSQLOrderField& field = model_.OrderFields().Add();
        field.SetFieldAlias(alias);
        if (i + 1 < list.Count() && list[i + 1].NoTerminal() == ntDescending) {
            field.SetSortType(ortDescending);
            ++i;
        }
    }
}

// `node` is an OR list (ntLogic_expr) or an AND list (ntLogic_expr1). A list left holding a
// single group takes that group's members and operator in its place.
void SqlImporter::ImportConditions(const TNoTerminalNode& node, TatSQLConditions& conditions) {
    for (int i = 0; i < node.Nodes().Count(); ++i) {
        TatSQLCondition& condition = conditions.Add();
        condition.SetName(QStringLiteral("Condition%1").arg(++conditionCount_));
        ImportCondition(node.Nodes()[i], condition);
    }
    if (conditions.Count() != 1 || conditions[0].ConditionType() != ctSubConditions)
        return;
    const TatSQLConditions& members = conditions[0].SubConditions();
    conditions.SetLogicalOper(members.LogicalOper());
    for (const TatSQLCondition& member : members)
        conditions.Add().Assign(member);
    conditions.Delete(0);
}

void SqlImporter::ImportCondition(const TNoTerminalNode& node, TatSQLCondition& condition) {
    switch (node.NoTerminal()) {
    case ntField:
    case ntNot:
    case ntExists:
    case ntIn:
        condition.SetConditionType(ctCustomExpr);
        condition.SetExpression(Trim(node.Text()));
        break;
    case ntLogic_expr:
    case ntLogic_expr1: {
        condition.SetConditionType(ctSubConditions);
        condition.SetSubConditionsLogicalOper(node.NoTerminal() == ntLogic_expr ? lgOr : lgAnd);
        TatSQLConditions& members = condition.SubConditions();
        ImportConditions(node, members);
        if (members.Count() != 1)
            break;
        // A group of one becomes that condition.
        const TatSQLCondition& only = members[0];
        condition.SetConditionType(only.ConditionType());
        if (only.ConditionType() == ctTrueExpr || only.ConditionType() == ctFalseExpr)
            break;
        if (only.ConditionType() == ctCustomExpr) {
            condition.SetExpression(only.Expression());
        } else {
            condition.SetFieldAlias(only.FieldAlias());
            condition.SetOperator(only.Operator());
            condition.SetValue(only.Value());
        }
        members.Clear();
        break;
    }
    case ntRelational:
        ImportRelational(node, condition);
        break;
    case ntLogic:
        if (ts::SameText(node.Text(), u"TRUE"))
            condition.SetConditionType(ctTrueExpr);
        else if (ts::SameText(node.Text(), u"FALSE"))
            condition.SetConditionType(ctFalseExpr);
        break;
    default:
        break;
    }
}

// "0 = 0" and "0 = 1" are the always-true and always-false conditions; a comparison of two
// fields is a field comparison; any other comparison stays custom text.
void SqlImporter::ImportRelational(const TNoTerminalNode& node, TatSQLCondition& condition) {
    const TNoTerminalNodes& parts = node.Nodes();
    const bool zeroEquals =
        Trim(parts[0].Text()) == u"0" && Trim(parts[1].Text()) == u"=";
    if (zeroEquals && Trim(parts[2].Text()) == u"0") {
        condition.SetConditionType(ctTrueExpr);
    } else if (zeroEquals && Trim(parts[2].Text()) == u"1") {
        condition.SetConditionType(ctFalseExpr);
    } else if (parts[0].NoTerminal() == ntExpression && parts[1].NoTerminal() == ntRelat_oper &&
               parts[2].NoTerminal() == ntExpression && KindOf(parts[0], 0) == ntField &&
               KindOf(parts[2], 0) == ntField) {
        condition.SetConditionType(ctFieldCompare);
        condition.SetFieldAlias(ResolveFieldRef(parts[0]));
        condition.SetOperator(parts[1].Text());
        condition.SetValue(ResolveFieldRef(parts[2]));
    } else {
        condition.SetConditionType(ctCustomExpr);
        condition.SetExpression(Trim(node.Text()));
    }
}

} // namespace

ESQLSyntaxError::ESQLSyntaxError(int row, int character)
    : ts::Exception(SyntaxErrorMessage(row, character)), row_(row), character_(character) {}

QString SyntaxErrorMessage(int row, int character) {
    return QStringLiteral("Syntax error at row %1 character %2").arg(row).arg(character);
}

namespace {

QString UnquotePart(QStringView s) {
    if (s.size() > 2 && (s.front() == u'"' || s.front() == u'[') &&
        (s.back() == u'"' || s.back() == u']'))
        return s.mid(1, s.size() - 2).toString();
    return s.toString();
}

} // namespace

QString Unquote(const QString& s) {
    QStringList parts;
    qsizetype start = 0;
    QChar close; // the delimiter that ends the name the scan is in; none outside names
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (!close.isNull()) {
            if (s[i] == close)
                close = QChar();
        } else if (s[i] == u'"' || s[i] == u'[') {
            close = s[i] == u'"' ? u'"' : u']';
        } else if (s[i] == u'.') {
            parts << UnquotePart(QStringView(s).mid(start, i - start));
            start = i + 1;
        }
    }
    parts << UnquotePart(QStringView(s).mid(start));
    return parts.join(u'.');
}

std::pair<QString, QString> SplitAt(const QString& s, const QString& separator) {
    const qsizetype at = ts::AsciiUpperCase(s).indexOf(ts::AsciiUpperCase(separator));
    if (at < 0)
        return {s, QString()};
    return {s.left(at), s.mid(at + separator.size())};
}

void ImportSQL(const QString& sql, TatMetaSQL& metaSQL) {
    TatSqlParser parser;
    parser.SetSQLText(sql);
    parser.Parse();
    if (!parser.Valid())
        throw ESQLSyntaxError(parser.ErrorRow(), parser.ErrorCol());
    if (parser.RootNode().Nodes().Count() == 0)
        return;
    SqlImporter(parser.RootNode(), metaSQL).Run();
}
