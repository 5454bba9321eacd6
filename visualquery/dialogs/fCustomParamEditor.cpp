#include "fCustomParamEditor.h"

#include "ComboItems.h"
#include "atMetaSqlDefs.h"
#include "fCompareConditionEditor.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScreen>

namespace {

bool IsIdentifier(const QString& name) {
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return identifier.match(name).hasMatch();
}

// Right of `dialog` when the other fits on the screen there, else below it.
QPoint BesideOrBelow(const QWidget& dialog, int otherWidth) {
    const QRect frame = dialog.frameGeometry();
    QScreen* screen = QGuiApplication::screenAt(frame.topLeft());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const int right = frame.left() + frame.width() - 3;
    if (!screen || right + otherWidth <= screen->geometry().right() + 1)
        return {right, frame.top()};
    return {frame.left(), frame.top() + frame.height() - 3};
}

} // namespace

TfmCustomParamEditor::TfmCustomParamEditor(QWidget* parent, bool withParamName)
    : TfmCustomEditor(parent) {
    setWindowTitle(QStringLiteral("Custom parameter editor"));
    if (withParamName) {
        edParamName_ = NewComboBox(QStringLiteral("edParamName"), true);
        AddRow(QStringLiteral("Param name:"), edParamName_);
    }
    edCaption_ = NewEdit(QStringLiteral("edCaption"));
    AddRow(QStringLiteral("Caption:"), edCaption_);
    if (withParamName)
        SetEnterHandler(edCaption_, [this] { ProposeCaption(*edParamName_); });
}

void TfmCustomParamEditor::FormShow() {
    TfmCustomEditor::FormShow();
    if (edParamName_)
        LoadParamsAndFields(*edParamName_);
}

void TfmCustomParamEditor::btOkClick() {
    TfmCustomEditor::btOkClick();
    FailIf(edCaption_->text().isEmpty(), QStringLiteral("Param caption not specified"), edCaption_);
}

bool TfmCustomParamEditor::EnsureParam(QComboBox& box) {
    const QString name = box.currentText();
    FailIf(name.isEmpty(), QStringLiteral("Param name not indicated"), &box);
    FailIf(!IsIdentifier(name), QStringLiteral("Param name is not valid."), &box);
    if (MetaSQL().Params().FindParam(name))
        return true;

    TfmCompareConditionEditor compare(this);
    compare.SetValuePreset(u':' + name);
    compare.edValue()->setEnabled(false);
    if (const auto* field = dynamic_cast<const TatSqlField*>(ChosenObject(box))) {
        compare.SetFieldAliasPreset(field->FieldAlias());
        compare.edField()->setEnabled(false);
    }
    const QPoint at = BesideOrBelow(*this, compare.sizeHint().width());
    ts::TPersistent* target = &MetaSQL().Conditions();
    ExecuteEditor(compare, at.x(), at.y(), target, MetaSqlDef(), VisualQuery());
    LoadParamsAndFields(box);
    return compare.result() != QDialog::Rejected;
}

void TfmCustomParamEditor::ProposeCaption(QComboBox& box) {
    if (!edCaption_->text().isEmpty() || box.currentText().isEmpty())
        return;
    const ts::TPersistent* chosen = ChosenObject(box);
    if (const auto* field = dynamic_cast<const TatSqlField*>(chosen)) {
        edCaption_->setText(field->DisplayLabel());
    } else if (const auto* param = dynamic_cast<const TatSqlParam*>(chosen)) {
        edCaption_->setText(param->Name());
        if (const TatSQLCondition* condition = MetaSQL().FindParamCondition(param->Name())) {
            const TatSqlField* compared = MetaSQL().FindParamField(param->Name());
            edCaption_->setText(compared ? compared->DisplayLabel() : condition->Text());
        }
    } else {
        edCaption_->setText(box.currentText());
    }
}

void TfmCustomParamEditor::EnsureParamOrStay() {
    if (!EnsureParam(*edParamName_))
        throw EEditorAborted();
}

TatParamDef& TfmCustomParamEditor::AddParamDef(TatParamType type) {
    TatParamDef& def = MetaSqlDef()->ParamDefs().Add();
    if (edParamName_)
        def.SetName(edParamName_->currentText());
    def.SetCaption(edCaption_->text());
    def.SetParamType(type);
    SetEditedObject(&def);
    return def;
}
