#pragma once

#include "fCustomEditor.h"

// "Query order field": a field of the ORDER BY list with its sort direction.
class TfmCustomOrderEditor : public TfmCustomEditor {
    Q_OBJECT
public:
    explicit TfmCustomOrderEditor(QWidget* parent = nullptr);

    QComboBox* edFieldExpr() const { return edFieldExpr_; }
    QComboBox* edAggregation() const { return edAggregation_; }

protected:
    void FormShow() override;
    void btOkClick() override;

private:
    QComboBox* edFieldExpr_;
    // The sort direction; the name is the one the classic form gave it.
    QComboBox* edAggregation_;
};
