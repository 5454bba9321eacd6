#pragma once

#include "fCustomParamEditor.h"

class QPlainTextEdit;

// "Query list parameter editor": the value is picked from the rows of a query whose first field
// is the key and whose second is the caption.
class TfmQueryListParamEditor : public TfmCustomParamEditor {
    Q_OBJECT
public:
    explicit TfmQueryListParamEditor(QWidget* parent = nullptr);

    QPlainTextEdit* edMetaSql() const { return edMetaSql_; }
    QPushButton* btWizard() const { return btWizard_; }

protected:
    void btOkClick() override;

private:
    QPlainTextEdit* edMetaSql_;
    QPushButton* btWizard_;
};
