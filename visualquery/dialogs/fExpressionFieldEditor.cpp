#include "fExpressionFieldEditor.h"

#include "atMetaSQL.h"

#include <QLineEdit>

TfmExpressionFieldEditor::TfmExpressionFieldEditor(QWidget* parent) : TfmCustomFieldEditor(parent) {
    setObjectName(QStringLiteral("fmExpressionFieldEditor"));
    setWindowTitle(QStringLiteral("Query expression field"));
    SetInfoText(QStringLiteral("This field acts like a calculated information, which data "
                               "expression may be any valid meta-sql field expression."));

    edExpression_ = NewEdit(QStringLiteral("edExpression"));
    AddRow(QStringLiteral("Expression:"), edExpression_);

    AddFieldRows();
}

void TfmExpressionFieldEditor::btOkClick() {
    TfmCustomFieldEditor::btOkClick();
    const QString expression = edExpression_->text().trimmed();
    FailIf(expression.isEmpty(), QStringLiteral("Field expression not indicated"), edExpression_);
    CheckTypeAndAlias();

    TatSqlField& field = MetaSQL().SQLFields().Add();
    SetEditedObject(&field);
    field.SetExpressionType(etCustomExpr);
    field.SetFieldExpression(expression);
    if (ChosenGroupFunction() != agfNone)
        field.SetGroupFunction(ChosenGroupFunction());
    field.SetDataType(ChosenDataType());
    field.SetDisplayLabel(edDisplayLabel()->text());
    field.SetFieldAlias(edFieldAlias()->text().trimmed());
    SetNewFieldFlags(field);
}
