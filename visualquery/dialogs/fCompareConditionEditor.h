#pragma once

#include "fCustomConditionEditor.h"

// "Query comparing condition": a data field compared with another field, a value or a
// parameter (":Name"). A caller may preset the field (by alias) and the right side.
class TfmCompareConditionEditor : public TfmCustomConditionEditor {
    Q_OBJECT
public:
    explicit TfmCompareConditionEditor(QWidget* parent = nullptr);

    const QString& FieldAliasPreset() const { return fieldAliasPreset_; }
    void SetFieldAliasPreset(const QString& alias) { fieldAliasPreset_ = alias; }
    const QString& ValuePreset() const { return valuePreset_; }
    void SetValuePreset(const QString& value) { valuePreset_ = value; }

    QComboBox* edField() const { return edField_; }
    QComboBox* edOperator() const { return edOperator_; }
    QComboBox* edValue() const { return edValue_; }

protected:
    void FormShow() override;
    void btOkClick() override;

private:
    void FillFieldLists();

    QString fieldAliasPreset_;
    QString valuePreset_;
    QComboBox* edField_;
    QComboBox* edOperator_;
    QComboBox* edValue_;
};
