#pragma once

#include "fCustomParamEditor.h"

// "Distinct list parameter editor": the value is picked from the distinct values of the field
// compared with the parameter.
class TfmDistinctListParamEditor : public TfmCustomParamEditor {
    Q_OBJECT
public:
    explicit TfmDistinctListParamEditor(QWidget* parent = nullptr);

protected:
    void btOkClick() override;
};
