#pragma once

#include "atParamDefs.h"
#include "fCustomEditor.h"

// Base of the parameter editor dialogs: the caption row and, for the dialogs of one parameter,
// the parameter name row above it. OK writes a new parameter editor into the query definition.
class TfmCustomParamEditor : public TfmCustomEditor {
    Q_OBJECT
public:
    explicit TfmCustomParamEditor(QWidget* parent = nullptr) : TfmCustomParamEditor(parent, false) {}

    QComboBox* edParamName() const { return edParamName_; }
    QLineEdit* edCaption() const { return edCaption_; }

    // True when the query has the named parameter, or once the user created a condition that
    // compares it; checks the name first.
    bool EnsureParam(QComboBox& box);
    // An empty caption becomes the label of what the name box names.
    void ProposeCaption(QComboBox& box);

protected:
    TfmCustomParamEditor(QWidget* parent, bool withParamName);

    void FormShow() override;
    void btOkClick() override;
    // The OK steps of the dialogs of one parameter: EnsureParam, the dialog staying open
    // quietly when it fails.
    void EnsureParamOrStay();
    // A new parameter editor of `type` with the dialog's name and caption; it becomes the
    // edited object.
    TatParamDef& AddParamDef(TatParamType type);

private:
    QComboBox* edParamName_ = nullptr;
    QLineEdit* edCaption_;
};
