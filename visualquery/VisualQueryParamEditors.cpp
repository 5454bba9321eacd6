// The row of parameter editors under the tree: their controls, layout, colours and values.
#include "atVisualQuery.h"

#include "ParamTextValue.h"
#include "Variant.h"
#include "atCheckListEdit.h"
#include "atQueryCombo.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <QStyle>
#include <QStyleOptionComboBox>

namespace {

QStringList ChoiceTexts(const TatParamDef& def) {
    QStringList texts;
    for (int i = 1; i < def.ListItems().Count(); ++i)
        texts << def.ListItems()[i].Text();
    return texts;
}

bool ControlEmpty(const TatParamDef& def) {
    if (def.IsComboKind())
        return static_cast<TatComboBox*>(def.Control())->currentText().isEmpty();
    if (def.ParamType() == ptCheckList)
        return static_cast<TatCheckListEdit*>(def.Control())->Text().isEmpty();
    return static_cast<QLineEdit*>(def.Control())->text().isEmpty();
}

int WidestText(const QFontMetrics& metrics, const QStringList& texts) {
    int widest = 0;
    for (const QString& t : texts)
        widest = qMax(widest, metrics.horizontalAdvance(t));
    return widest;
}

// The width at which `combo` shows the widest of `texts` whole: the text with the frame, margins
// and arrow its style draws around it.
int ComboWidthFor(const QComboBox& combo, const QStringList& texts) {
    QStyleOptionComboBox option;
    option.initFrom(&combo);
    option.editable = combo.isEditable();
    const QFontMetrics metrics = combo.fontMetrics();
    const QSize text(WidestText(metrics, texts), metrics.height());
    return combo.style()->sizeFromContents(QStyle::CT_ComboBox, &option, text, &combo).width();
}

// Stored ISO dates of a value list read as the user writes dates.
QString ListText(const QString& text) {
    static const QRegularExpression iso(
        QStringLiteral(R"(^\d{4}-\d{2}-\d{2}(?:[ T]\d{2}:\d{2}(?::\d{2})?)?$)"));
    if (!iso.match(text).hasMatch())
        return text;
    const QDateTime dt = QDateTime::fromString(text.left(19).replace(u'T', u' '),
                                               text.size() > 10 ? QStringLiteral("yyyy-MM-dd hh:mm:ss")
                                                                : QStringLiteral("yyyy-MM-dd"));
    return dt.isValid() ? ts::VarToStr(dt) : text;
}

// The grey of an editor that supplies no value. The styles' disabled text is too faint to read a
// caption in; half-way between text and background reads as grey and stays legible.
QColor GreyText(const QPalette& palette) {
    const QColor text = palette.color(QPalette::WindowText);
    const QColor back = palette.color(QPalette::Window);
    return QColor((text.red() + back.red()) / 2, (text.green() + back.green()) / 2,
                  (text.blue() + back.blue()) / 2);
}

} // namespace

QWidget* TatVisualQuery::CreateParamControl(TatParamDef& def) {
    switch (def.ParamType()) {
    case ptFreeEdit: {
        auto* edit = new QLineEdit(paramPanel_);
        connect(edit, &QLineEdit::textChanged, this, [this] { ScheduleApply(); });
        return edit;
    }
    case ptDistinctList:
    case ptQueryList: {
        auto* combo = new TatComboBox(paramPanel_);
        combo->OnSetKeyValue = [this](QObject*) { ScheduleApply(); };
        combo->OnChangeItems = [this](QObject*) { UpdateLayout(); };
        combo->OnLoadItems = [this, &def](QObject*) { FillParamList(def); };
        return combo;
    }
    case ptChooseList: {
        auto* combo = new TatComboBox(paramPanel_);
        const QStringList texts = ChoiceTexts(def);
        for (int i = 0; i < texts.size(); ++i)
            combo->AddItem(texts[i], i + 1);
        connect(combo, &QComboBox::editTextChanged, this, [this] { ScheduleApply(); });
        return combo;
    }
    case ptCheckList: {
        auto* check = new TatCheckListEdit(paramPanel_);
        check->SetItems(ChoiceTexts(def));
        check->OnChange = [this](QObject*) { ScheduleApply(); };
        return check;
    }
    case ptUnknown:
        break;
    }
    return nullptr;
}

void TatVisualQuery::CreateParamEditors() {
    if (!paramPanel_)
        return;
    QScopedValueRollback layout(layoutGuard_, true);
    QScopedValueRollback suspended(applySuspended_, true);
    for (TatParamDef& def : CurrentMetaSqlDef()->ParamDefs()) {
        if (def.Control() || def.Label())
            continue;
        QWidget* control = CreateParamControl(def);
        if (!control)
            continue;
        control->setObjectName(QStringLiteral("ParamEditor%1").arg(def.Index()));
        control->setEnabled(!paramEditorsReadOnly_);
        auto* label = new QLabel(def.Caption(), paramPanel_);
        label->setBuddy(control);
        label->adjustSize();
        control->resize(label->width() + 20, control->sizeHint().height());
        def.AttachControl(control, label);
        ColourParamEditor(def, !ControlEmpty(def));
        label->show();
        control->show();
    }
}

void TatVisualQuery::FreeParamEditors() {
    QScopedValueRollback suspended(applySuspended_, true);
    TatParamDefs& defs = CurrentMetaSqlDef()->ParamDefs();
    for (int i = defs.Count() - 1; i >= 0; --i)
        defs[i].ReleaseControl();
}

void TatVisualQuery::RecreateParamEditors() {
    FreeParamEditors();
    CreateParamEditors();
}

void TatVisualQuery::LayoutParamEditors() {
    if (!paramPanel_)
        return;
    constexpr int kLeft = 6;
    int x = kLeft, y = 3, bottom = 0;
    QWidget* previous = nullptr;
    const QFontMetrics metrics(font());
    for (TatParamDef& def : CurrentMetaSqlDef()->ParamDefs()) {
        QLabel* label = def.Label();
        QWidget* control = def.Control();
        if (!label || !control)
            continue;
        const bool visible = def.Active() && showParamEditors_;
        label->setVisible(visible);
        control->setVisible(visible);
        control->setEnabled(!paramEditorsReadOnly_);
        if (visible) {
            label->setText(def.Caption());
            int width = label->fontMetrics().horizontalAdvance(def.Caption()) + 4;
            if (def.IsComboKind()) {
                auto* combo = static_cast<TatComboBox*>(control);
                QStringList texts;
                for (int i = 0; i < combo->count(); ++i)
                    texts << combo->itemText(i);
                // A list not loaded yet keeps the stored width, but never clips the caption.
                width = texts.isEmpty() ? qMax(width, def.Width()) : qMax(width, ComboWidthFor(*combo, texts));
            } else if (def.ParamType() == ptCheckList) {
                const QStringList& items = static_cast<TatCheckListEdit*>(control)->Items();
                width = qMax(width, WidestText(metrics, items) + 30);
            } else {
                // A short caption must not leave a box too narrow to type a value in.
                width = qMax(width, TatParamDef::kDefaultWidth);
            }
            def.SetWidth(width);
            label->resize(width, label->sizeHint().height());
            control->resize(width, control->sizeHint().height());
            if (x + width > paramPanel_->width() - kLeft && x > kLeft) {
                x = kLeft;
                y += label->height() + control->height() + 5;
            }
            label->move(x, y);
            control->move(x, label->geometry().bottom() + 1);
            if (previous)
                setTabOrder(previous, control);
            previous = control;
            x += control->width() + 5;
            bottom = control->geometry().bottom() + 8;
        }
        ColourParamEditor(def, !ControlEmpty(def));
    }
    paramPanel_->resize(paramPanel_->width(), bottom);
}

void TatVisualQuery::ColourParamEditor(TatParamDef& def, bool active) {
    const QColor text = active ? palette().color(QPalette::WindowText) : GreyText(palette());
    if (QLabel* label = def.Label()) {
        QPalette p = label->palette();
        p.setColor(QPalette::WindowText, text);
        label->setPalette(p);
    }
    if (QWidget* control = def.Control()) {
        QPalette p = control->palette();
        p.setColor(QPalette::Text, text);
        p.setColor(QPalette::Base, active ? editorColor_ : color_);
        control->setPalette(p);
    }
}

bool TatVisualQuery::SetParamFromText(const QString& name, const QString& text) {
    TatSQLParams& params = CurrentMetaSqlDef()->MetaSql()->Params();
    TatSqlParam* param = params.FindParam(name);
    if (!param)
        return false;
    param->SetActive(true);
    const ParamTextValue read = ReadParamText(
        text, param->DataType(),
        [&params](const QString& other) -> std::optional<QString> {
            const TatSqlParam* p = params.FindParam(other);
            return p ? std::optional(ts::VarToStr(p->Value())) : std::nullopt;
        },
        QDateTime::currentDateTime());
    if (read.kind == ParamTextValue::Off)
        param->SetActive(false);
    else
        param->SetValue(read.value);
    return param->Active();
}

namespace {

// Applies the assignments of one list item; true when it has any.
bool ApplyListItem(TatVisualQuery& vq, const TatParamListItem& item) {
    for (const TatParamValue& assignment : item.ParamValues()) {
        const TatParamValue* found = item.ParamValues().FindByName(assignment.ParamName());
        vq.SetParamFromText(assignment.ParamName(), found ? found->ParamValue() : QString());
    }
    return item.ParamValues().Count() > 0;
}

// The list items a choose-list or check-list editor has chosen, from its control or, without
// one, from its stored value and text.
QList<int> ChosenItems(const TatParamDef& def) {
    QList<int> chosen;
    const int choices = def.ListItems().Count() - 1;
    if (def.ParamType() == ptChooseList) {
        const auto* combo = static_cast<const TatComboBox*>(def.Control());
        const int index = combo ? (combo->currentText().isEmpty() ? -1 : combo->currentIndex()) + 1
                                : ts::VarIsNull(def.Value()) ? 0 : def.Value().toInt();
        if (index >= 1 && index <= choices)
            chosen << index;
        return chosen;
    }
    QList<int> states(choices, 0);
    const QStringList texts = ChoiceTexts(def);
    if (const auto* check = static_cast<const TatCheckListEdit*>(def.Control())) {
        for (int i = 0; i < choices; ++i)
            states[i] = check->IsChecked(i) ? ts::kCheckedState : 0;
    } else {
        states = ts::ParseCheckListText(def.Text(), texts, states, {}, {});
    }
    for (int i = 0; i < choices; ++i) {
        if (states[i] & ts::kCheckedState)
            chosen << i + 1;
    }
    return chosen;
}

} // namespace

void TatVisualQuery::ApplyParamEditors() {
    TatMetaSqlDef& current = *CurrentMetaSqlDef();
    for (TatSqlParam& param : current.MetaSql()->Params()) {
        param.SetValue(ts::NullVariant());
        param.SetActive(false);
    }
    for (TatParamDef& def : current.ParamDefs()) {
        bool supplied = false;
        switch (def.ParamType()) {
        case ptFreeEdit:
        case ptDistinctList:
            supplied = SetParamFromText(def.Name(), def.Text());
            break;
        case ptQueryList:
            supplied = SetParamFromText(def.Name(), ts::VarToStr(def.Value()));
            break;
        case ptChooseList:
        case ptCheckList:
            ApplyListItem(*this, def.ListItems()[0]);
            for (int index : ChosenItems(def))
                supplied = ApplyListItem(*this, def.ListItems()[index]) || supplied;
            break;
        case ptUnknown:
            break;
        }
        ColourParamEditor(def, supplied);
    }
}

void TatVisualQuery::FillParamList(TatParamDef& def) {
    auto* combo = qobject_cast<TatComboBox*>(def.Control());
    if (!Database() || !combo)
        return;
    ts::TStrings values;
    // A list of distinct values offers the values themselves, numbers too; a query list's first
    // column is the key of its second.
    if (def.ParamType() == ptDistinctList)
        Database()->RetrieveTextList(def.MetaSqlStr(), values);
    else
        Database()->RetrieveValueList(def.MetaSql()->SQL(), values);
    combo->clear();
    for (int i = 0; i < values.Count(); ++i) {
        if (!values.Strings(i).trimmed().isEmpty())
            combo->AddItem(ListText(values.Strings(i)), static_cast<int>(values.Objects(i)));
    }
}
