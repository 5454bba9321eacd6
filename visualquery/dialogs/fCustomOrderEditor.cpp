#include "fCustomOrderEditor.h"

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
}

void TfmCustomOrderEditor::btOkClick() {
    TfmCustomEditor::btOkClick();
    FailIf(edFieldExpr_->currentText().trimmed().isEmpty(), QStringLiteral("Field not indicated"),
           edFieldExpr_);

    TatMetaSQL& query = MetaSQL();
    const QString alias = FieldAliasForExpression(query, *edFieldExpr_);
    TatSQLOrderField& order = query.OrderFields().Add();
    SetEditedObject(&order);
    order.SetFieldAlias(alias);
    order.SetSortType(edAggregation_->currentIndex() == 1 ? ortDescending : ortAscending);
}
