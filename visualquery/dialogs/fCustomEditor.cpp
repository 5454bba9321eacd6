#include "fCustomEditor.h"

#include "ComboIncrementalSearch.h"
#include "ComboItems.h"
#include "Interaction.h"
#include "ScreenPlacement.h"
#include "StringList.h"
#include "atMetaSQLImport.h"
#include "atVisualQuery.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString ControlText(const QWidget* control) {
    if (const auto* edit = qobject_cast<const QLineEdit*>(control))
        return edit->text();
    if (const auto* combo = qobject_cast<const QComboBox*>(control))
        return combo->currentText();
    return {};
}

// The combo box a widget belongs to: itself, or the box whose text it edits.
QComboBox* ComboOf(QObject* widget) {
    if (auto* combo = qobject_cast<QComboBox*>(widget))
        return combo;
    if (qobject_cast<QLineEdit*>(widget))
        return qobject_cast<QComboBox*>(widget->parent());
    return nullptr;
}

bool IsEnterKey(const QKeyEvent& key) {
    return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
}

// Focus that moves to a popup or another window does not leave the control.
bool MovesWithinDialog(const QFocusEvent& focus) {
    return focus.reason() != Qt::ActiveWindowFocusReason && focus.reason() != Qt::PopupFocusReason;
}

} // namespace

TfmCustomEditor::TfmCustomEditor(QWidget* parent) : QDialog(parent, Qt::Tool) {
    auto* form = new QVBoxLayout(this);
    form->setContentsMargins(1, 1, 1, 1);
    form->setSpacing(0);
    form->setSizeConstraint(QLayout::SetFixedSize);

    pnTitle_ = new QLabel;
    pnTitle_->setObjectName(QStringLiteral("pnTitle"));
    pnTitle_->setFixedHeight(kTitleHeight);
    form->addWidget(pnTitle_);

    pnInfo_ = new QWidget;
    pnInfo_->setObjectName(QStringLiteral("pnInfo"));
    auto* info = new QVBoxLayout(pnInfo_);
    info->setContentsMargins(kInfoBorder, kInfoBorder, kInfoBorder, kInfoBorder);
    lbInfo_ = new QLabel;
    lbInfo_->setObjectName(QStringLiteral("lbInfo"));
    lbInfo_->setWordWrap(true);
    lbInfo_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    info->addWidget(lbInfo_);
    pnInfo_->setAutoFillBackground(true);
    form->addWidget(pnInfo_);
    auto* infoEdge = new QFrame;
    infoEdge->setFrameShape(QFrame::HLine);
    infoEdge->setFrameShadow(QFrame::Sunken);
    form->addWidget(infoEdge);

    rows_ = new QWidget;
    rowsLayout_ = new QGridLayout(rows_);
    rowsLayout_->setContentsMargins(8, 2, 8, 2);
    rowsLayout_->setHorizontalSpacing(8);
    rowsLayout_->setVerticalSpacing(0);
    // Width a wide row adds goes right of the controls; labels stay beside them.
    rowsLayout_->setColumnStretch(1, 1);
    form->addWidget(rows_);

    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("pnButtons"));
    bar->setFixedHeight(kBarHeight);
    auto* buttons = new QHBoxLayout(bar);
    buttons->setContentsMargins(8, 0, 8, 0);
    btOk_ = new QPushButton(QStringLiteral("&Ok"));
    btOk_->setObjectName(QStringLiteral("btOk"));
    btCancel_ = new QPushButton(QStringLiteral("&Cancel"));
    btCancel_->setObjectName(QStringLiteral("btCancel"));
    buttons->addStretch();
    buttons->addWidget(btOk_);
    buttons->addWidget(btCancel_);
    buttons->addStretch();
    form->addWidget(bar);

    connect(btOk_, &QPushButton::clicked, this, &TfmCustomEditor::OkClicked);
    connect(btCancel_, &QPushButton::clicked, this, &QDialog::reject);
}

TfmCustomEditor::~TfmCustomEditor() {
    // Children losing focus while they are destroyed must not reach the handlers.
    for (QWidget* child : findChildren<QWidget*>())
        child->removeEventFilter(this);
    controls_.clear();
}

TatVisualQuery* TfmCustomEditor::VisualQuery() const {
    return visualQuery_;
}

void TfmCustomEditor::SetVisualQuery(TatVisualQuery* visualQuery) {
    visualQuery_ = visualQuery;
}

TatMetaSQL& TfmCustomEditor::MetaSQL() const {
    if (!metaSqlDef_)
        throw ts::Exception(QStringLiteral("No query definition to edit"));
    return *metaSqlDef_->MetaSql();
}

QComboBox* TfmCustomEditor::NewComboBox(const QString& name, bool editable) {
    auto* combo = new QComboBox;
    combo->setObjectName(name);
    if (editable) {
        combo->setEditable(true);
        combo->setCompleter(nullptr);
        combo->setInsertPolicy(QComboBox::NoInsert);
    }
    return combo;
}

QLineEdit* TfmCustomEditor::NewEdit(const QString& name) {
    auto* edit = new QLineEdit;
    edit->setObjectName(name);
    return edit;
}

void TfmCustomEditor::SetInfoText(const QString& text) {
    lbInfo_->setText(text);
}

QLabel* TfmCustomEditor::AddRow(const QString& label, QWidget* control) {
    return AddRow(label, {{control, 0}});
}

QLabel* TfmCustomEditor::AddRow(const QString& label,
                                std::initializer_list<std::pair<QWidget*, int>> controls) {
    const int row = rowCount_++;
    auto* caption = new QLabel(label);
    rowsLayout_->setRowMinimumHeight(row, kRowHeight);
    rowsLayout_->addWidget(caption, row, 0, Qt::AlignLeft | Qt::AlignVCenter);
    auto* cell = new QWidget;
    cell->setObjectName(QStringLiteral("pnRow%1").arg(row + 1));
    auto* layout = new QHBoxLayout(cell);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    bool fills = false;
    for (const auto& [control, width] : controls) {
        if (width > 0)
            control->setFixedWidth(width);
        fills = fills || width == 0;
        layout->addWidget(control);
        controls_.push_back({control, {}, {}});
    }
    if (!fills)
        layout->addStretch();
    rowsLayout_->addWidget(cell, row, 1, Qt::AlignLeft | Qt::AlignVCenter);
    caption->setBuddy(controls.begin()->first);
    return caption;
}

void TfmCustomEditor::AddWideRow(QWidget* widget) {
    const int row = rowCount_++;
    rowsLayout_->addWidget(widget, row, 0, 1, 2);
}

TfmCustomEditor::ControlHandlers* TfmCustomEditor::HandlersOf(QObject* widget) {
    QObject* control = ComboOf(widget) ? ComboOf(widget) : widget;
    for (ControlHandlers& entry : controls_) {
        if (entry.control == control)
            return &entry;
    }
    return nullptr;
}

void TfmCustomEditor::SetEnterHandler(QWidget* control, std::function<void()> handler) {
    if (ControlHandlers* entry = HandlersOf(control))
        entry->onEnter = std::move(handler);
}

void TfmCustomEditor::SetExitHandler(QWidget* control, std::function<void()> handler) {
    if (ControlHandlers* entry = HandlersOf(control))
        entry->onExit = std::move(handler);
}

void TfmCustomEditor::Guarded(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const ts::Exception& e) {
        ts::DefaultInteraction().ShowError(e.Message());
    }
}

void TfmCustomEditor::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous())
        Guarded([this] { FormShow(); });
}

void TfmCustomEditor::FormShow() {
    pnTitle_->hide();
    FitToContents();
    CentreWhenOffScreen(*this);
    ApplyColours();
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
}

void TfmCustomEditor::FitToContents() {
    for (int row = 0; row < rowCount_; ++row) {
        QLayoutItem* cell = rowsLayout_->itemAtPosition(row, 1);
        int r = 0, column = 0, rowSpan = 0, columnSpan = 0;
        if (cell)
            rowsLayout_->getItemPosition(rowsLayout_->indexOf(cell), &r, &column, &rowSpan,
                                         &columnSpan);
        if (cell && columnSpan == 1)
            cell->widget()->setFixedWidth(controlWidth_);
    }
    rowsLayout_->activate();
    const int width = qMax(rows_->sizeHint().width(), btOk_->parentWidget()->sizeHint().width());
    const int textWidth = width - 2 * kInfoBorder;
    lbInfo_->setFixedSize(textWidth, lbInfo_->heightForWidth(textWidth));
    layout()->activate();
}

void TfmCustomEditor::ApplyColours() {
    if (!visualQuery_)
        return;
    QPalette form = palette();
    form.setColor(QPalette::Window, visualQuery_->Color());
    setPalette(form);
    setAutoFillBackground(true);
    // The explanation stands apart in a shade of the form's colour.
    QPalette info = pnInfo_->palette();
    info.setColor(QPalette::Window, visualQuery_->Color().darker(106));
    pnInfo_->setPalette(info);
    for (QWidget* child : findChildren<QWidget*>()) {
        if (qobject_cast<QLineEdit*>(child) || qobject_cast<QComboBox*>(child) ||
            qobject_cast<QAbstractItemView*>(child)) {
            QPalette edit = child->palette();
            edit.setColor(QPalette::Base, visualQuery_->EditorColor());
            child->setPalette(edit);
        }
    }
}

void TfmCustomEditor::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

bool TfmCustomEditor::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto& key = static_cast<const QKeyEvent&>(*event);
        if (IsEnterKey(key)) {
            // Lists and multi-line editors use Enter themselves.
            if (qobject_cast<QAbstractScrollArea*>(watched) || qobject_cast<QPushButton*>(watched))
                break;
            focusNextChild();
            return true;
        }
        QComboBox* combo = ComboOf(watched);
        if (combo && combo->isEditable() && ComboIncrementalSearch(*combo, key))
            return true;
        break;
    }
    case QEvent::FocusIn:
    case QEvent::FocusOut: {
        if (!MovesWithinDialog(static_cast<const QFocusEvent&>(*event)))
            break;
        const ControlHandlers* entry = HandlersOf(watched);
        if (!entry)
            break;
        const auto& handler = event->type() == QEvent::FocusIn ? entry->onEnter : entry->onExit;
        if (handler)
            handler();
        break;
    }
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

void TfmCustomEditor::OkClicked() {
    try {
        btOkClick();
    } catch (const EEditorAborted&) {
        return;
    } catch (const ts::Exception& e) {
        ts::DefaultInteraction().ShowError(e.Message());
        return;
    }
    accept();
}

void TfmCustomEditor::btOkClick() {
    // Defaults that exit handlers propose apply even to controls the user never left.
    for (const ControlHandlers& entry : std::vector<ControlHandlers>(controls_)) {
        if (entry.onEnter)
            entry.onEnter();
        if (entry.onExit)
            entry.onExit();
    }
}

void TfmCustomEditor::FailIf(bool condition, const QString& message, QWidget* control) {
    if (!condition)
        return;
    QString text = message;
    if (const qsizetype at = text.indexOf(QStringLiteral("%s")); at >= 0)
        text.replace(at, 2, ControlText(control));
    if (control)
        control->setFocus(Qt::OtherFocusReason);
    throw EEditorCheckFailed(text);
}

TatMetaSQL* TfmCustomEditor::ParseToMetaSQL(const QString& sql) {
    auto* model = new TatMetaSQL(this);
    try {
        ImportSQL(sql, *model);
    } catch (...) {
        delete model;
        throw;
    }
    return model;
}

void TfmCustomEditor::LoadTableNames(QComboBox& list) {
    if (!visualQuery_ || !visualQuery_->Database())
        return;
    ts::TStrings names;
    visualQuery_->Database()->RetrieveTablenameList(names);
    AssignItems(list, names);
}

void TfmCustomEditor::LoadFieldNames(const QString& tableName, QComboBox& list) {
    if (!visualQuery_ || !visualQuery_->Database())
        return;
    ts::TStrings names;
    visualQuery_->Database()->RetrieveFieldNameList(tableName, names);
    AssignItems(list, names);
}

void TfmCustomEditor::LoadParamsAndFields(QComboBox& combo) {
    const QString typed = combo.currentText();
    combo.clear();
    for (TatSqlParam& param : MetaSQL().Params())
        AddObjectItem(combo, param.Name(), &param);
    for (TatSqlField& field : MetaSQL().SQLFields()) {
        if (FindItemText(combo, field.FieldAlias()) < 0)
            AddObjectItem(combo, field.FieldAlias(), &field);
    }
    const int index = FindItemText(combo, typed);
    combo.setCurrentIndex(index);
    if (index < 0 && combo.isEditable())
        combo.setEditText(typed);
}

void TfmCustomEditor::SelectFirstItems() {
    for (QComboBox* combo : findChildren<QComboBox*>()) {
        if (combo->count() > 0 && ChosenIndex(*combo) < 0)
            ChooseItem(*combo, 0);
    }
}

bool TfmCustomEditor::ComboIncrementalSearch(QComboBox& combo, const QKeyEvent& key) {
    QChar typed;
    if (key.key() == Qt::Key_Backspace)
        typed = QChar(8);
    else if (key.text().size() == 1 && !(key.modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        typed = key.text().front();
    else
        return false;
    QLineEdit* edit = combo.lineEdit();
    ComboSearchState state;
    for (int i = 0; i < combo.count(); ++i)
        state.items << combo.itemText(i);
    state.chosen = ChosenIndex(combo);
    state.text = edit->text();
    state.selStart = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
    state.selLength = static_cast<int>(edit->selectedText().size());
    const std::optional<ComboSearchStep> step = ::ComboIncrementalSearch(state, typed);
    if (!step)
        return false;
    ChooseItem(combo, step->item);
    edit->setSelection(step->selStart, step->selLength);
    return true;
}

ts::TPersistent* ExecuteEditor(TfmCustomEditor& dialog, int left, int top, ts::TPersistent*& object,
                               TatMetaSqlDef* def, TatVisualQuery* visualQuery) {
    dialog.move(left, top);
    dialog.SetMetaSqlDef(def);
    dialog.SetEditedObject(object);
    dialog.SetVisualQuery(visualQuery);
    if (ts::DefaultInteraction().ExecDialog(dialog) != QDialog::Rejected)
        object = dialog.EditedObject();
    return object;
}
