#include "fCustomConditionEditor.h"

#include "ComboItems.h"
#include "ConnectorChoices.h"
#include "atMetaSQL.h"

#include <QComboBox>

TfmCustomConditionEditor::TfmCustomConditionEditor(QWidget* parent) : TfmCustomEditor(parent) {
    setWindowTitle(QStringLiteral("Custom condition editor"));
    edLogicOper_ = NewComboBox(QStringLiteral("edLogicOper"), false);
    AddRow(QStringLiteral("Conector:"), {{edLogicOper_, 90}});
}

void TfmCustomConditionEditor::SetEditedObject(ts::TPersistent* object) {
    TfmCustomEditor::SetEditedObject(object);
    if (auto* conditions = dynamic_cast<TatSQLConditions*>(object))
        targetConditions_ = conditions;
}

TatSQLConditions& TfmCustomConditionEditor::TargetConditions() const {
    return targetConditions_ ? *targetConditions_ : MetaSQL().Conditions();
}

void TfmCustomConditionEditor::FormShow() {
    TfmCustomEditor::FormShow();
    const TatSQLConditions& target = TargetConditions();
    edLogicOper_->clear();
    for (const ConnectorEntry& entry : ConnectorEntries(target.Count(), target.LogicalOper()))
        AddNumberedItem(*edLogicOper_, entry.text, entry.code);
    edLogicOper_->setCurrentIndex(-1);
    SelectFirstItems();
}

TatSQLCondition& TfmCustomConditionEditor::AddCondition() {
    TatSQLCondition& condition = TargetConditions().Add();
    SetEditedObject(&condition);
    return condition;
}

void TfmCustomConditionEditor::ApplyConnector(TatSQLCondition& condition) {
    const auto code =
        static_cast<TConnectorCode>(ItemNumber(*edLogicOper_, edLogicOper_->currentIndex()));
    ::ApplyConnector(code, TargetConditions(), condition);
}
