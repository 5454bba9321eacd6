#include "FieldExpressionChoice.h"

#include "ComboItems.h"
#include "TextCompare.h"
#include "UniqueFieldAlias.h"
#include "atMetaSQL.h"

#include <QComboBox>

bool HiddenFromUser(const TatSqlField& field) {
    return field.Options() & FieldOptionBit(foHiddenFromUser);
}

void FillFieldLabels(QComboBox& combo, const TatMetaSQL& query) {
    combo.clear();
    for (TatSqlField& field : query.SQLFields()) {
        if (!HiddenFromUser(field))
            AddObjectItem(combo, field.DisplayLabel(), &field);
    }
    combo.setCurrentIndex(combo.count() > 0 ? 0 : -1);
}

QString FieldAliasForExpression(TatMetaSQL& query, const QComboBox& combo) {
    const auto* chosen = dynamic_cast<const TatSqlField*>(ChosenObject(combo));
    const QString typed = combo.currentText().trimmed();
    if (chosen)
        return chosen->FieldAlias();
    for (const TatSqlField& field : query.SQLFields()) {
        if (ts::SameText(field.FieldExpression(), typed))
            return field.FieldAlias();
    }
    TatSqlField& field = query.SQLFields().Add();
    field.SetExpressionType(etCustomExpr);
    field.SetFieldExpression(typed);
    field.SetDataType(ts::ftUnknown);
    field.SetActive(false);
    field.SetOptions(field.Options() | FieldOptionBit(foHiddenFromUser));
    field.SetFieldAlias(UniqueFieldAlias(query.SQLFields(), field, QStringLiteral("Expr")));
    return field.FieldAlias();
}
