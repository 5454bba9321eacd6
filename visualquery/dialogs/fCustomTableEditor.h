#pragma once

#include "fCustomEditor.h"

class QComboBox;
class QLineEdit;

// The alias proposed for a table: its name up to the first ".", with the first letter in upper
// case and the rest in lower case ("CUSTOMER.DB" gives "Customer"); empty for a blank name.
QString DefaultTableAlias(const QString& tableName);

// "Query table": adds a source table to the query and, with a join type, the join that links it
// to the tables already there.
class TfmCustomTableEditor : public TfmCustomEditor {
    Q_OBJECT
public:
    explicit TfmCustomTableEditor(QWidget* parent = nullptr);

    QComboBox* edTableName() const { return edTableName_; }
    QLineEdit* edTableAlias() const { return edTableAlias_; }
    QComboBox* edJoinType() const { return edJoinType_; }
    QLineEdit* edJoinCondition() const { return edJoinCondition_; }

protected:
    void FormShow() override;
    void btOkClick() override;

private:
    void edTableNameExit();
    // The join condition read into a scratch model; a text that does not read fails the check.
    TatMetaSQL* CheckJoinCondition();

    QComboBox* edTableName_;
    QLineEdit* edTableAlias_;
    QComboBox* edJoinType_;
    QLineEdit* edJoinCondition_;
};
