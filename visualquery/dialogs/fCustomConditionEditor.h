#pragma once

#include "fCustomEditor.h"

class TatSQLCondition;
class TatSQLConditions;

// Base of the condition dialogs: the connector row that decides how the new condition joins the
// conditions already in the target collection.
class TfmCustomConditionEditor : public TfmCustomEditor {
    Q_OBJECT
public:
    explicit TfmCustomConditionEditor(QWidget* parent = nullptr);

    // A collection of conditions handed in becomes the target.
    void SetEditedObject(ts::TPersistent* object) override;
    // The collection that receives the condition; the query's own conditions when none was
    // handed in.
    TatSQLConditions& TargetConditions() const;

    QComboBox* edLogicOper() const { return edLogicOper_; }

protected:
    void FormShow() override;
    // Adds the new condition to the target; it becomes the edited object.
    TatSQLCondition& AddCondition();
    // The last step of OK: the chosen connector's operator and negation.
    void ApplyConnector(TatSQLCondition& condition);

private:
    TatSQLConditions* targetConditions_ = nullptr;
    QComboBox* edLogicOper_;
};
