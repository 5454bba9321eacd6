#pragma once

#include <QString>

class QComboBox;
class TatMetaSQL;
class TatSqlField;

// The grouping and ordering dialogs name a data field by its display label or by an expression.

// Fields the user is not shown: the expressions grouped or ordered by without a field of theirs.
bool HiddenFromUser(const TatSqlField& field);

// The display label of every data field shown to the user, with the field as the item's object;
// the first selected.
void FillFieldLabels(QComboBox& combo, const TatMetaSQL& query);

// The alias of the field chosen in `combo`; else of the first data field with the typed
// expression; else of a new data field for that expression, calculated, inactive and hidden from
// the user, so that the clause can use it without showing it.
QString FieldAliasForExpression(TatMetaSQL& query, const QComboBox& combo);
