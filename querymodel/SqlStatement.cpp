#include "StatementLists.h"
#include "atMetaSQL.h"

namespace {

// Filter conditions and the free filter text; WHERE always joins its parts with AND.
void AppendFilter(const TatMetaSQL& query, QStringList& where) {
    const TatSQLConditions& conditions = query.Conditions();
    const bool hasCustom = !query.CustomFilter().isEmpty();
    if (!where.isEmpty())
        where << QStringLiteral(" AND ") +
                     conditions.ConditionsText(!conditions.SameOperOrSingle(lgAnd), 0);
    else if (conditions.ActiveCount() > 0)
        where << conditions.ConditionsText(hasCustom && !conditions.SameOperOrSingle(lgAnd), 0);
    if (hasCustom) {
        if (!where.isEmpty())
            where << QStringLiteral(" AND ");
        where << u'(' + query.CustomFilter() + u')';
    }
}

void AppendClause(QStringList& lines, const QString& keyword, const QStringList& items) {
    if (items.isEmpty())
        return;
    lines << keyword;
    for (const QString& item : items)
        lines << QStringLiteral("   ") + item;
}

} // namespace

QString TatMetaSQL::SQL() {
    syntaxConf_->ApplySyntax(sqlSyntax_);
    const bool anyActive = std::any_of(tables_->begin(), tables_->end(),
                                       [](const TatSqlTable& t) { return t.Active(); });
    if (!anyActive)
        return {};
    // Conditions, joins and ordering find their fields by alias, each once per use.
    const TatSQLBaseFields::LookupScope fields(*fields_), groupFields(*groupFields_), orderFields(*orderFields_);
    StatementLists lists;
    BuildSelectList(*this, lists.select);
    BuildFromList(*this, lists);
    BuildGroupByList(*this, lists.groupBy);
    BuildOrderByList(*this, lists.orderBy);
    AppendFilter(*this, lists.where);

    QStringList lines;
    // The select and FROM lists are never empty: "*" stands for no field, and a table is active.
    AppendClause(lines, distinct_ ? QStringLiteral("SELECT DISTINCT") : QStringLiteral("SELECT"),
                 lists.select);
    AppendClause(lines, QStringLiteral("FROM"), lists.from);
    AppendClause(lines, QStringLiteral("WHERE"), lists.where);
    AppendClause(lines, QStringLiteral("GROUP BY"), lists.groupBy);
    AppendClause(lines, QStringLiteral("ORDER BY"), lists.orderBy);
    QString text;
    for (const QString& line : lines)
        text += line + QStringLiteral("\r\n");
    return text;
}
