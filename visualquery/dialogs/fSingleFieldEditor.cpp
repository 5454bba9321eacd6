#include "fSingleFieldEditor.h"

#include "ComboItems.h"
#include "atMetaSQL.h"

#include <QComboBox>
#include <QLineEdit>

TfmSingleFieldEditor::TfmSingleFieldEditor(QWidget* parent) : TfmCustomFieldEditor(parent) {
    setObjectName(QStringLiteral("fmSingleFieldEditor"));
    setWindowTitle(QStringLiteral("Query single field"));
    SetInfoText(QStringLiteral("This field is a single expression to an information.\nJust one "
                               "database field may be indicated here."));

    edTable_ = NewComboBox(QStringLiteral("edTable"), false);
    AddRow(QStringLiteral("Table:"), edTable_);

    edFieldName_ = NewComboBox(QStringLiteral("edFieldName"), true);
    AddRow(QStringLiteral("Field name:"), edFieldName_);

    AddFieldRows();

    connect(edTable_, &QComboBox::currentIndexChanged, this,
            [this] { Guarded([this] { edTableChange(); }); });
    connect(edFieldName_, &QComboBox::currentTextChanged, this, [this] { edFieldNameChange(); });
    SetExitHandler(edFieldName_, [this] { edFieldNameExit(); });
}

void TfmSingleFieldEditor::FormShow() {
    TfmCustomFieldEditor::FormShow();
    const QSignalBlocker quiet(edTable_);
    edTable_->clear();
    for (TatSqlTable& table : MetaSQL().SQLTables())
        AddObjectItem(*edTable_,
                      QStringLiteral("%1 (%2)").arg(table.TableName(), table.TableAlias()), &table);
    edTable_->setCurrentIndex(-1);
}

void TfmSingleFieldEditor::edTableChange() {
    const auto* table = dynamic_cast<const TatSqlTable*>(ChosenObject(*edTable_));
    if (!table) {
        edFieldName_->clear();
        edFieldName_->setEditText(QString());
        return;
    }
    LoadFieldNames(table->TableName(), *edFieldName_);
}

void TfmSingleFieldEditor::edFieldNameChange() {
    const int index = ChosenIndex(*edFieldName_);
    if (index >= 0)
        SelectDataType(static_cast<ts::TFieldType>(ItemNumber(*edFieldName_, index)));
}

void TfmSingleFieldEditor::edFieldNameExit() {
    if (edFieldAlias()->text().isEmpty())
        edFieldAlias()->setText(edFieldName_->currentText());
}

void TfmSingleFieldEditor::btOkClick() {
    TfmCustomFieldEditor::btOkClick();
    const auto* table = dynamic_cast<const TatSqlTable*>(ChosenObject(*edTable_));
    FailIf(!table, QStringLiteral("Table not indicated"), edTable_);
    const QString fieldName = edFieldName_->currentText().trimmed();
    FailIf(fieldName.isEmpty(), QStringLiteral("Field name not indicated"), edFieldName_);
    CheckTypeAndAlias();

    TatSqlField& field = MetaSQL().SQLFields().Add();
    SetEditedObject(&field);
    field.SetExpressionType(etStandard);
    field.SetTableAlias(table->TableAlias());
    field.SetFieldName(fieldName);
    if (ChosenGroupFunction() != agfNone)
        field.SetGroupFunction(ChosenGroupFunction());
    field.SetDataType(ChosenDataType());
    field.SetFieldAlias(edFieldAlias()->text().trimmed());
    field.SetDisplayLabel(edDisplayLabel()->text());
    SetNewFieldFlags(field);
}
