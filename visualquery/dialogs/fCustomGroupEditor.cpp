#include "fCustomGroupEditor.h"

#include "FieldExpressionChoice.h"
#include "atMetaSQL.h"

#include <QComboBox>

TfmCustomGroupEditor::TfmCustomGroupEditor(QWidget* parent) : TfmCustomEditor(parent) {
    setObjectName(QStringLiteral("fmCustomGroupEditor"));
    setWindowTitle(QStringLiteral("Query group field"));
    SetInfoText(QStringLiteral("This field will be used to break aggregation functions. "
                               "Generally, all visible fields that have not aggregation function "
                               "should be grouped like this."));

    edFieldExpr_ = NewComboBox(QStringLiteral("edFieldExpr"), true);
    AddRow(QStringLiteral("Field expression:"), edFieldExpr_);
}

void TfmCustomGroupEditor::FormShow() {
    TfmCustomEditor::FormShow();
    FillFieldLabels(*edFieldExpr_, MetaSQL());
}

void TfmCustomGroupEditor::btOkClick() {
    TfmCustomEditor::btOkClick();
    FailIf(edFieldExpr_->currentText().trimmed().isEmpty(), QStringLiteral("Field not indicated"),
           edFieldExpr_);

    TatMetaSQL& query = MetaSQL();
    const QString alias = FieldAliasForExpression(query, *edFieldExpr_);
    TatSQLGroupField& group = query.GroupFields().Add();
    SetEditedObject(&group);
    group.SetFieldAlias(alias);
}
