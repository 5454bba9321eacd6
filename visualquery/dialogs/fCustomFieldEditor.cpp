#include "fCustomFieldEditor.h"

#include "ComboItems.h"
#include "FieldChoices.h"
#include "atMetaSQL.h"

#include <QComboBox>
#include <QLineEdit>

TfmCustomFieldEditor::TfmCustomFieldEditor(QWidget* parent) : TfmCustomEditor(parent) {
    setWindowTitle(QStringLiteral("Custom field editor"));
}

void TfmCustomFieldEditor::AddFieldRows() {
    edDataType_ = NewComboBox(QStringLiteral("edDataType"), false);
    AddRow(QStringLiteral("Data type:"), edDataType_);

    edAggregation_ = NewComboBox(QStringLiteral("edAggregation"), false);
    edAggregation_->addItems(AggregationNames());
    AddRow(QStringLiteral("Aggregation:"), edAggregation_);

    edFieldAlias_ = NewEdit(QStringLiteral("edFieldAlias"));
    AddRow(QStringLiteral("Field alias:"), edFieldAlias_);

    edDisplayLabel_ = NewEdit(QStringLiteral("edDisplayLabel"));
    AddRow(QStringLiteral("Display label:"), edDisplayLabel_);

    SetExitHandler(edFieldAlias_, [this] { edFieldAliasExit(); });
}

void TfmCustomFieldEditor::FormShow() {
    TfmCustomEditor::FormShow();
    edDataType_->clear();
    for (ts::TFieldType type : OfferedFieldTypes())
        AddNumberedItem(*edDataType_, ts::FieldTypeName(type), type);
    edDataType_->setCurrentIndex(0);
}

void TfmCustomFieldEditor::SelectDataType(ts::TFieldType type) {
    const ts::TFieldType offered = OfferedFieldType(type);
    // A type with no entry leaves the choice to the user.
    edDataType_->setCurrentIndex(offered == ts::ftUnknown && type != ts::ftUnknown
                                     ? -1
                                     : edDataType_->findText(ts::FieldTypeName(offered)));
}

ts::TFieldType TfmCustomFieldEditor::ChosenDataType() const {
    return static_cast<ts::TFieldType>(ItemNumber(*edDataType_, edDataType_->currentIndex()));
}

TatSQLGroupFunction TfmCustomFieldEditor::ChosenGroupFunction() const {
    return static_cast<TatSQLGroupFunction>(qMax(0, edAggregation_->currentIndex()));
}

void TfmCustomFieldEditor::edFieldAliasExit() {
    if (edDisplayLabel_->text().isEmpty())
        edDisplayLabel_->setText(edFieldAlias_->text());
}

void TfmCustomFieldEditor::CheckTypeAndAlias() {
    FailIf(edDataType_->currentIndex() < 0, QStringLiteral("Data type not indicated"), edDataType_);
    FailIf(!AggregationAllowed(ChosenGroupFunction(), ChosenDataType()),
           QStringLiteral("Aggregation function '%1' not allowed with data type '%2'")
               .arg(edAggregation_->currentText(), edDataType_->currentText()),
           edAggregation_);
    const QString alias = edFieldAlias_->text().trimmed();
    FailIf(alias.isEmpty(), QStringLiteral("Field alias not indicated"), edFieldAlias_);
    FailIf(MetaSQL().SQLFields().FindField(alias) != nullptr,
           QStringLiteral("Field alias is not unique on meta-sql"), edFieldAlias_);
}

void TfmCustomFieldEditor::SetNewFieldFlags(TatSqlField& field) {
    field.SetActive(true);
    field.SetVisible(true);
    field.SetOptions(FieldOptionBit(foCanOrderBy) | FieldOptionBit(foCanUseInCondition));
}
