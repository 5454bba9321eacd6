#include "fCheckListParamEditor.h"

TfmCheckListParamEditor::TfmCheckListParamEditor(QWidget* parent)
    : TfmCustomListParamEditor(parent) {
    setObjectName(QStringLiteral("fmCheckListParamEditor"));
    setWindowTitle(QStringLiteral("Check list parameter editor"));
    SetInfoText(QStringLiteral(
        "This parameter allow users to select one or more items on a drop down list editor.\r\n"
        "Each selected item apply all corresponding param values to the query. \r\nUnselected "
        "items deactivates associated parameter values from query."));
}
