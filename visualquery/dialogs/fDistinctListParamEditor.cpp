#include "fDistinctListParamEditor.h"

#include <QComboBox>

TfmDistinctListParamEditor::TfmDistinctListParamEditor(QWidget* parent)
    : TfmCustomParamEditor(parent, true) {
    setObjectName(QStringLiteral("fmDistinctListParamEditor"));
    setWindowTitle(QStringLiteral("Distinct list parameter editor"));
    SetInfoText(QStringLiteral("This parameter brings to the user a list of all distinctive values "
                               "contained on related table. The used table is the owner of field "
                               "compared to this parameter."));
}

void TfmDistinctListParamEditor::btOkClick() {
    TfmCustomParamEditor::btOkClick();
    EnsureParamOrStay();
    TatSqlField* field = MetaSQL().FindParamField(edParamName()->currentText());
    FailIf(!field, QStringLiteral("Param name not refer to a field comparing condition"),
           edParamName());
    AddParamDef(ptDistinctList).SetSourceField(field);
}
