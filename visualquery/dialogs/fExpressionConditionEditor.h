#pragma once

#include "fCustomConditionEditor.h"

// "Query expression condition": a condition written as a logical expression of the query.
class TfmExpressionConditionEditor : public TfmCustomConditionEditor {
    Q_OBJECT
public:
    explicit TfmExpressionConditionEditor(QWidget* parent = nullptr);

    QLineEdit* edExpression() const { return edExpression_; }

protected:
    void btOkClick() override;

private:
    QLineEdit* edExpression_;
};
