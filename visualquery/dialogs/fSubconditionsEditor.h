#pragma once

#include "fCustomConditionEditor.h"

// "Query collection condition": an empty group for further conditions.
class TfmSubconditionsEditor : public TfmCustomConditionEditor {
    Q_OBJECT
public:
    explicit TfmSubconditionsEditor(QWidget* parent = nullptr);

protected:
    void btOkClick() override;
};
