#include "fCustomOrderEditor.h"

#include "ComboItems.h"
#include "FieldExpressionChoice.h"
#include "atMetaSQL.h"

#include <QComboBox>

TfmCustomOrderEditor::TfmCustomOrderEditor(QWidget* parent) : TfmCustomEditor(parent) {
    setObjectName(QStringLiteral("fmCustomOrderEditor"));
    setWindowTitle(QStringLiteral("Query order field"));
    SetInfoText(QStringLiteral("This field may be lonely or combined with others to specify a "
                               "sorting criteria over the query result set."));

    edFieldExpr_ = NewComboBox(QStringLiteral("edFieldExpr"), true);
    AddRow(QStringLiteral("Field expression:"), edFieldExpr_);

    edAggregation_ = NewComboBox(QStringLiteral("edAggregation"), false);
    edAggregation_->addItems({QStringLiteral("Ascending"), QStringLiteral("Descending")});
    AddRow(QStringLiteral("Sort direction:"), edAggregation_);
}

void TfmCustomOrderEditor::FormShow() {
    TfmCustomEditor::FormShow();
    FillFieldLabels(*edFieldExpr_, MetaSQL());
    edFieldExpr_->setCurrentIndex(edFieldExpr_->count() > 0 ? 0 : -1);
}

void TfmCustomOrderEditor::btOkClick() {
    TfmCustomEditor::btOkClick();
    const QString typed = edFieldExpr_->currentText().trimmed();
    FailIf(typed.isEmpty(), QStringLiteral("Field not indicated"), edFieldExpr_);

    TatMetaSQL& query = MetaSQL();
    const auto* chosen = dynamic_cast<const TatSqlField*>(ChosenObject(*edFieldExpr_));
    const QString alias = FieldAliasForExpression(query, chosen, typed);
    TatSQLOrderField& order = query.OrderFields().Add();
    SetEditedObject(&order);
    order.SetFieldAlias(alias);
    order.SetSortType(edAggregation_->currentIndex() == 1 ? ortDescending : ortAscending);
}
