#include "fCompareConditionEditor.h"

#include "ComboItems.h"
#include "FieldExpressionChoice.h"
#include "TextCompare.h"
#include "atMetaSQL.h"

#include <QComboBox>

#include <algorithm>

namespace {

constexpr int kCompareColumnWidth = 300;
constexpr int kFieldWidth = 120;
constexpr int kOperatorWidth = 56;

} // namespace

TfmCompareConditionEditor::TfmCompareConditionEditor(QWidget* parent)
    : TfmCustomConditionEditor(parent) {
    setObjectName(QStringLiteral("fmCompareConditionEditor"));
    setWindowTitle(QStringLiteral("Query comparing condition"));
    SetInfoText(QStringLiteral("This condition represents a single comparing of two "
                               "informations.\nA database field can be compared to another "
                               "field, to a single value or to a parameter."));
    SetControlColumnWidth(kCompareColumnWidth);

    edField_ = NewComboBox(QStringLiteral("edField"), false);
    edOperator_ = NewComboBox(QStringLiteral("edOperator"), true);
    edValue_ = NewComboBox(QStringLiteral("edValue"), true);
    AddRow(QStringLiteral("Expression:"),
           {{edField_, kFieldWidth}, {edOperator_, kOperatorWidth}, {edValue_, 0}});
}

void TfmCompareConditionEditor::FillFieldLists() {
    struct ValueEntry {
        QString text;
        TatSqlField* field;
    };
    std::vector<ValueEntry> values;
    edField_->clear();
    for (TatSqlField& field : MetaSQL().SQLFields()) {
        if (HiddenFromUser(field))
            continue;
        AddObjectItem(*edField_, field.DisplayLabel(), &field);
        values.push_back({field.DisplayLabel(), &field});
        values.push_back({u':' + field.FieldAlias(), nullptr});
    }
    std::stable_sort(values.begin(), values.end(), [](const ValueEntry& a, const ValueEntry& b) {
        return ts::CompareText(a.text, b.text) < 0;
    });
    edValue_->clear();
    for (const ValueEntry& entry : values)
        AddObjectItem(*edValue_, entry.text, entry.field);
    edField_->setCurrentIndex(-1);
    edValue_->setCurrentIndex(-1);
    FitPopupToItems(*edField_);
    FitPopupToItems(*edValue_);
}

void TfmCompareConditionEditor::FormShow() {
    TfmCustomConditionEditor::FormShow();
    FillFieldLists();
    for (int i = 0; i < edField_->count(); ++i) {
        const auto* field = dynamic_cast<const TatSqlField*>(ItemObject(*edField_, i));
        if (ts::SameText(field->FieldAlias(), fieldAliasPreset_)) {
            edField_->setCurrentIndex(i);
            break;
        }
    }
    if (!valuePreset_.isEmpty())
        edValue_->setEditText(valuePreset_);
    edOperator_->clear();
    edOperator_->addItems({QStringLiteral("="), QStringLiteral("<>"), QStringLiteral(">"),
                           QStringLiteral(">="), QStringLiteral("<"), QStringLiteral("<="),
                           QStringLiteral("Like")});
    edOperator_->setCurrentIndex(0);
}

void TfmCompareConditionEditor::btOkClick() {
    TfmCustomConditionEditor::btOkClick();
    const auto* field = dynamic_cast<const TatSqlField*>(ChosenObject(*edField_));
    FailIf(!field, QStringLiteral("Expression field is not speciffied"), edField_);
    FailIf(edOperator_->currentText().trimmed().isEmpty(),
           QStringLiteral("Expression operator is not speciffied"), edOperator_);
    FailIf(edValue_->currentText().trimmed().isEmpty(),
           QStringLiteral("Condition right side is not speciffied"), edValue_);

    TatSQLCondition& condition = AddCondition();
    const QString value = edValue_->currentText();
    if (const auto* other = dynamic_cast<const TatSqlField*>(ChosenObject(*edValue_))) {
        condition.SetConditionType(ctFieldCompare);
        condition.SetValue(other->FieldAlias());
    } else if (!value.startsWith(u':')) {
        condition.SetConditionType(ctValueCompare);
        condition.SetValue(value);
    } else {
        condition.SetConditionType(ctParamCompare);
        condition.SetValue(value.mid(1));
    }
    condition.SetFieldAlias(field->FieldAlias());
    condition.SetOperator(edOperator_->currentText());
    condition.SetText(
        QStringLiteral("%1 %2 %3").arg(edField_->currentText(), edOperator_->currentText(), value));
    ApplyConnector(condition);
}
