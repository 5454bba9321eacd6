#include "fFreeEditParamEditor.h"

TfmFreeEditParamEditor::TfmFreeEditParamEditor(QWidget* parent)
    : TfmCustomParamEditor(parent, true) {
    setObjectName(QStringLiteral("fmFreeEditParamEditor"));
    setWindowTitle(QStringLiteral("Free parameter editor"));
    SetInfoText(QStringLiteral("This parameter editor allow user to type values that corresponds "
                               "to the parameters used by query conditions."));
}

void TfmFreeEditParamEditor::btOkClick() {
    TfmCustomParamEditor::btOkClick();
    EnsureParamOrStay();
    AddParamDef(ptFreeEdit);
}
