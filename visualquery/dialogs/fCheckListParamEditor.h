#pragma once

#include "fCustomListParamEditor.h"

// "Check list parameter editor": several items of the list are checked, each applying its values.
class TfmCheckListParamEditor : public TfmCustomListParamEditor {
    Q_OBJECT
public:
    explicit TfmCheckListParamEditor(QWidget* parent = nullptr);

protected:
    TatParamType ListType() const override { return ptCheckList; }
};
