#pragma once

#include "fCustomParamEditor.h"

// "Free parameter editor": the user types the parameter's value.
class TfmFreeEditParamEditor : public TfmCustomParamEditor {
    Q_OBJECT
public:
    explicit TfmFreeEditParamEditor(QWidget* parent = nullptr);

protected:
    void btOkClick() override;
};
