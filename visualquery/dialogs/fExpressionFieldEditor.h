#pragma once

#include "fCustomFieldEditor.h"

// "Query expression field": a data field computed by an expression.
class TfmExpressionFieldEditor : public TfmCustomFieldEditor {
    Q_OBJECT
public:
    explicit TfmExpressionFieldEditor(QWidget* parent = nullptr);

    QLineEdit* edExpression() const { return edExpression_; }

protected:
    void btOkClick() override;

private:
    QLineEdit* edExpression_;
};
