#include "fSubconditionsEditor.h"

#include "atMetaSQL.h"

TfmSubconditionsEditor::TfmSubconditionsEditor(QWidget* parent) : TfmCustomConditionEditor(parent) {
    setObjectName(QStringLiteral("fmSubconditionsEditor"));
    setWindowTitle(QStringLiteral("Query collection condition"));
    SetInfoText(QStringLiteral("This condition is a group of other subconditions.\nEvaluation of "
                               "its subconditions depends of this condition."));
}

void TfmSubconditionsEditor::btOkClick() {
    TfmCustomConditionEditor::btOkClick();
    TatSQLCondition& condition = AddCondition();
    condition.SetConditionType(ctSubConditions);
    ApplyConnector(condition);
}
