#include "fExpressionConditionEditor.h"

#include "atMetaSQL.h"

#include <QLineEdit>

TfmExpressionConditionEditor::TfmExpressionConditionEditor(QWidget* parent)
    : TfmCustomConditionEditor(parent) {
    setObjectName(QStringLiteral("fmExpressionConditionEditor"));
    setWindowTitle(QStringLiteral("Query expression condition"));
    SetInfoText(QStringLiteral("This condition may be represented by any valid meta-sql logic "
                               "expression. Parameter names may be used prefixed by a colon."));
    edExpression_ = NewEdit(QStringLiteral("edExpression"));
    AddRow(QStringLiteral("Expression:"), edExpression_);
}

void TfmExpressionConditionEditor::btOkClick() {
    TfmCustomConditionEditor::btOkClick();
    const QString expression = edExpression_->text();
    FailIf(expression.trimmed().isEmpty(), QStringLiteral("Condition expression is not speciffied"),
           edExpression_);

    TatSQLCondition& condition = AddCondition();
    condition.SetConditionType(ctCustomExpr);
    condition.SetExpression(expression);
    condition.SetText(expression);
    ApplyConnector(condition);
}
