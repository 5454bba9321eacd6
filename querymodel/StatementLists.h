#pragma once

#include <QStringList>

class TatMetaSQL;

// The five item lists a statement is laid out from. An item may hold line breaks.
struct StatementLists {
    QStringList select, from, where, groupBy, orderBy;
};

// Appends an item to a comma-separated list: the current last item gets the ",".
void AppendListItem(QStringList& list, const QString& item);

// The select list; sets every data field's select position.
void BuildSelectList(TatMetaSQL& query, QStringList& select);
// GROUP BY and ORDER BY, from the select positions the select list set.
void BuildGroupByList(const TatMetaSQL& query, QStringList& groupBy);
void BuildOrderByList(const TatMetaSQL& query, QStringList& orderBy);
// The FROM list and the join part of WHERE; throws EMetaSQLException.
void BuildFromList(TatMetaSQL& query, StatementLists& lists);
