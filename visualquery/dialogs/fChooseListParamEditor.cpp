#include "fChooseListParamEditor.h"

TfmChooseListParamEditor::TfmChooseListParamEditor(QWidget* parent)
    : TfmCustomListParamEditor(parent) {
    setObjectName(QStringLiteral("fmChooseListParamEditor"));
    setWindowTitle(QStringLiteral("Choose list parameter editor"));
    SetInfoText(QStringLiteral(
        "This parameter allow users to select one among several items on a drop down list "
        "editor.\r\nThe unique selected item apply all corresponding parameter values to the "
        "query.\r\nUnselected items deactivates corresponding parameter values from query."));
}
