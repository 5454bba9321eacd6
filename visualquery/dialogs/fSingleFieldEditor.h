#pragma once

#include "fCustomFieldEditor.h"

// "Query single field": a data field reading one column of a query table.
class TfmSingleFieldEditor : public TfmCustomFieldEditor {
    Q_OBJECT
public:
    explicit TfmSingleFieldEditor(QWidget* parent = nullptr);

    QComboBox* edTable() const { return edTable_; }
    QComboBox* edFieldName() const { return edFieldName_; }

protected:
    void FormShow() override;
    void btOkClick() override;

private:
    void edTableChange();
    void edFieldNameChange();
    void edFieldNameExit();

    QComboBox* edTable_;
    QComboBox* edFieldName_;
};
