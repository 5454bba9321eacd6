#pragma once

#include "fCustomListParamEditor.h"

// "Choose list parameter editor": one item of the list is chosen and applies its values.
class TfmChooseListParamEditor : public TfmCustomListParamEditor {
    Q_OBJECT
public:
    explicit TfmChooseListParamEditor(QWidget* parent = nullptr);

protected:
    TatParamType ListType() const override { return ptChooseList; }
};
