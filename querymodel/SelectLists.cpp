#include "StatementLists.h"

#include "atMetaSQL.h"

void AppendListItem(QStringList& list, const QString& item) {
    if (!list.isEmpty())
        list.last() += u',';
    list << item;
}

void BuildSelectList(TatMetaSQL& query, QStringList& select) {
    const TSQLSyntaxConf& s = query.SyntaxConf();
    for (TatSqlField& f : query.SQLFields()) {
        if (!f.IsUsable() || !f.Active()) {
            f.SetSelectPosition(0);
            continue;
        }
        QString item = f.FieldExpression();
        if (!f.FieldAlias().isEmpty())
            item = item + u' ' + s.AsFieldOperator() + u' ' + query.QuoteAlias(f.FieldAlias());
        AppendListItem(select, item);
        f.SetSelectPosition(static_cast<int>(select.size()));
    }
    if (select.isEmpty())
        select << QStringLiteral("*");
}

namespace {

// The data field a group or order field names, when it can contribute.
const TatSqlField* UsableDataField(const TatMetaSQL& query, const TatSqlBaseField& item) {
    const TatSqlField* d = query.SQLFields().FindField(item.FieldAlias());
    return d && d->IsUsable() ? d : nullptr;
}

// A select position, or the expression of a field that is not in the select list.
QString ListItem(const TatSqlField& d, bool byIndex) {
    return byIndex && d.SelectPosition() > 0 ? QString::number(d.SelectPosition())
                                             : d.FieldExpression();
}

} // namespace

void BuildGroupByList(const TatMetaSQL& query, QStringList& groupBy) {
    const bool byIndex = query.SyntaxConf().IndexInGroupBy();
    for (const TatSQLGroupField& g : query.GroupFields()) {
        if (!g.Active())
            continue;
        if (const TatSqlField* d = UsableDataField(query, g))
            AppendListItem(groupBy, ListItem(*d, byIndex));
    }
}

void BuildOrderByList(const TatMetaSQL& query, QStringList& orderBy) {
    const bool byIndex = query.SyntaxConf().IndexInOrderBy();
    QStringList taken;
    for (const TatSQLOrderField& o : query.OrderFields()) {
        if (!o.Active())
            continue;
        const TatSqlField* d = UsableDataField(query, o);
        if (!d)
            continue;
        const QString item = ListItem(*d, byIndex);
        if (taken.contains(item, Qt::CaseInsensitive))
            continue;
        taken << item;
        AppendListItem(orderBy, o.SortType() == ortDescending ? item + QStringLiteral(" DESC") : item);
    }
}
