#pragma once

#include "FieldType.h"
#include "QueryEnums.h"
#include "fCustomEditor.h"

class QComboBox;
class QLineEdit;
class TatSqlField;

// Common part of the two data field dialogs: the data type, aggregation, alias and display label
// rows below each dialog's own, and their checks.
class TfmCustomFieldEditor : public TfmCustomEditor {
    Q_OBJECT
public:
    explicit TfmCustomFieldEditor(QWidget* parent = nullptr);

    QComboBox* edDataType() const { return edDataType_; }
    QComboBox* edAggregation() const { return edAggregation_; }
    QLineEdit* edFieldAlias() const { return edFieldAlias_; }
    QLineEdit* edDisplayLabel() const { return edDisplayLabel_; }

protected:
    // Adds the common rows; each dialog calls it after its own rows.
    void AddFieldRows();
    void FormShow() override;
    // Chooses the data type entry of `type`, or none when the list does not offer it.
    void SelectDataType(ts::TFieldType type);
    // The checks from the data type on: type chosen, aggregation allowed, alias given and unique.
    void CheckTypeAndAlias();
    ts::TFieldType ChosenDataType() const;
    TatSQLGroupFunction ChosenGroupFunction() const;
    // The new field's flags: active, visible, usable for ordering and in conditions.
    static void SetNewFieldFlags(TatSqlField& field);

private:
    void edFieldAliasExit();

    QComboBox* edDataType_ = nullptr;
    QComboBox* edAggregation_ = nullptr;
    QLineEdit* edFieldAlias_ = nullptr;
    QLineEdit* edDisplayLabel_ = nullptr;
};
