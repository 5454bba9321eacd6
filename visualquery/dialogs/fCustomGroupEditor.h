#pragma once

#include "fCustomEditor.h"

// "Query group field": a field of the GROUP BY list.
class TfmCustomGroupEditor : public TfmCustomEditor {
    Q_OBJECT
public:
    explicit TfmCustomGroupEditor(QWidget* parent = nullptr);

    QComboBox* edFieldExpr() const { return edFieldExpr_; }

protected:
    void FormShow() override;
    void btOkClick() override;

private:
    QComboBox* edFieldExpr_;
};
