#include "fCustomListParamEditor.h"

#include "ParamValueLines.h"
#include "TextCompare.h"
#include "atMetaSqlDefs.h"

#include <QApplication>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QScopedValueRollback>
#include <QTreeWidget>

#include <algorithm>

namespace {

constexpr int kListWidth = 210;
constexpr int kListHeight = 150;

QTreeWidget* NewListView(const QString& name, const QStringList& columns) {
    auto* view = new QTreeWidget;
    view->setObjectName(name);
    view->setHeaderLabels(columns);
    view->setRootIsDecorated(false);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->header()->setSectionsMovable(false);
    view->setFixedSize(kListWidth, kListHeight);
    return view;
}

// An in-place editor of the view has the focus.
bool Editing(const QAbstractItemView& view) {
    const QWidget* focused = QApplication::focusWidget();
    return focused && focused != &view && view.isAncestorOf(focused);
}

bool IsKey(const QKeyEvent& key, Qt::Key first, Qt::Key second) {
    return key.key() == first || key.key() == second;
}

bool IsEnterOrF2(const QKeyEvent& key) {
    return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter || key.key() == Qt::Key_F2;
}

} // namespace

TfmCustomListParamEditor::TfmCustomListParamEditor(QWidget* parent)
    : TfmCustomParamEditor(parent, false) {
    setWindowTitle(QStringLiteral("Custom list parameter editor"));
    edListItems_ = NewListView(QStringLiteral("edListItems"), {QStringLiteral("Item text")});
    edParamValues_ = NewListView(QStringLiteral("edParamValues"),
                                 {QStringLiteral("Value"), QStringLiteral("Param name")});
    lbParamValues_ = new QLabel(QStringLiteral("Corresponding condition parameters:"));
    lbParamValues_->setObjectName(QStringLiteral("lbParamValues"));
    lbParamValues_->setWordWrap(true);
    lbParamValues_->setFixedWidth(kListWidth);
    lbParamValues_->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    lbParamValues_->setBuddy(edParamValues_);
    auto* lbListItems = new QLabel(QStringLiteral("Drop down list:"));
    lbListItems->setBuddy(edListItems_);

    auto* lists = new QWidget;
    lists->setObjectName(QStringLiteral("pnLists"));
    auto* grid = new QGridLayout(lists);
    grid->setContentsMargins(0, 4, 0, 4);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(2);
    grid->addWidget(lbListItems, 0, 0, Qt::AlignLeft | Qt::AlignBottom);
    grid->addWidget(lbParamValues_, 0, 1);
    grid->addWidget(edListItems_, 1, 0);
    grid->addWidget(edParamValues_, 1, 1);
    AddWideRow(lists);

    connect(edListItems_, &QTreeWidget::itemSelectionChanged, this,
            [this] { edListItemsChange(); });
    connect(edListItems_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* row) {
        if (row == placeholder_)
            NewItem();
    });
    connect(edListItems_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* row) {
        if (IsRealRow(row))
            edListItems_->editItem(row, 0);
    });
    connect(edListItems_, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* row) {
        if (row == SelectedRow())
            edListItemsChange();
    });
    connect(edParamValues_, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* row) { edParamValues_->editItem(row, 0); });
    connect(edParamValues_, &QTreeWidget::itemChanged, this,
            &TfmCustomListParamEditor::edParamValuesEdited);
}

bool TfmCustomListParamEditor::IsRealRow(const QTreeWidgetItem* row) const {
    return row && row != placeholder_;
}

QTreeWidgetItem* TfmCustomListParamEditor::SelectedRow() const {
    const QList<QTreeWidgetItem*> selected = edListItems_->selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

QStringList& TfmCustomListParamEditor::CurrentValues() {
    QTreeWidgetItem* row = SelectedRow();
    return IsRealRow(row) ? values_[row] : noItemValues_;
}

void TfmCustomListParamEditor::FormShow() {
    TfmCustomParamEditor::FormShow();
    QStringList names;
    for (const TatSqlParam& param : MetaSQL().Params())
        names << param.Name();
    std::stable_sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        return ts::CompareText(a, b) < 0;
    });
    {
        QScopedValueRollback guard(refreshing_, true);
        edParamValues_->clear();
        for (const QString& name : names) {
            auto* row = new QTreeWidgetItem(edParamValues_, {QString(), name});
            row->setFlags(row->flags() | Qt::ItemIsEditable);
        }
    }
    if (edParamValues_->topLevelItemCount() > 0) {
        edParamValues_->setCurrentItem(edParamValues_->topLevelItem(0));
        edParamValues_->setFocus();
    }
    AppendPlaceholder();
    edListItems_->setCurrentItem(placeholder_);
    edListItems_->setFocus();
    edListItemsChange();
}

void TfmCustomListParamEditor::AppendPlaceholder() {
    placeholder_ = new QTreeWidgetItem(edListItems_, {kPlaceholder});
    placeholder_->setFlags(placeholder_->flags() & ~Qt::ItemIsEditable);
}

void TfmCustomListParamEditor::NewItem() {
    QTreeWidgetItem* row = placeholder_;
    AppendPlaceholder();
    edListItems_->setCurrentItem(placeholder_);
    values_[row] = {};
    row->setFlags(row->flags() | Qt::ItemIsEditable);
    row->setText(0, QString());
    edListItems_->editItem(row, 0);
}

void TfmCustomListParamEditor::RefreshValues() {
    QScopedValueRollback guard(refreshing_, true);
    const QStringList& lines = CurrentValues();
    for (int i = 0; i < edParamValues_->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = edParamValues_->topLevelItem(i);
        row->setText(0, LineValue(lines, row->text(1)));
    }
}

void TfmCustomListParamEditor::edListItemsChange() {
    const QTreeWidgetItem* row = SelectedRow();
    lbParamValues_->setText(
        IsRealRow(row)
            ? QStringLiteral("Values to be applied when item '") + row->text(0) +
                  QStringLiteral("' is selected:")
            : QStringLiteral("Values to be applied when no item is selected:"));
    RefreshValues();
}

void TfmCustomListParamEditor::edParamValuesEdited(QTreeWidgetItem* row, int column) {
    if (refreshing_ || column != 0)
        return;
    SetLineValue(CurrentValues(), row->text(1), row->text(0));
}

bool TfmCustomListParamEditor::edListItemsKeyDown(const QKeyEvent& key) {
    QTreeWidgetItem* row = edListItems_->currentItem();
    if (IsEnterOrF2(key)) {
        if (row == placeholder_)
            NewItem();
        else if (row)
            edListItems_->editItem(row, 0);
        return true;
    }
    if (IsKey(key, Qt::Key_Insert, Qt::Key_F3)) {
        edListItems_->setCurrentItem(placeholder_);
        NewItem();
        return true;
    }
    if (IsKey(key, Qt::Key_Delete, Qt::Key_F4)) {
        if (IsRealRow(row)) {
            values_.erase(row);
            delete row;
            if (QTreeWidgetItem* focused = edListItems_->currentItem())
                edListItems_->setCurrentItem(focused);
            edListItemsChange();
        }
        return true;
    }
    return false;
}

bool TfmCustomListParamEditor::edParamValuesKeyDown(const QKeyEvent& key) {
    QTreeWidgetItem* row = edParamValues_->currentItem();
    if (!row)
        return false;
    if (IsEnterOrF2(key)) {
        edParamValues_->editItem(row, 0);
        return true;
    }
    if (IsKey(key, Qt::Key_Delete, Qt::Key_F4)) {
        row->setText(0, QString());
        return true;
    }
    return false;
}

bool TfmCustomListParamEditor::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto& key = static_cast<const QKeyEvent&>(*event);
        const bool plain = !(key.modifiers() & Qt::ShiftModifier);
        if (plain && watched == edListItems_ &&
            !Editing(*edListItems_) && edListItemsKeyDown(key))
            return true;
        if (plain && watched == edParamValues_ &&
            !Editing(*edParamValues_) &&
            edParamValuesKeyDown(key))
            return true;
    } else if (event->type() == QEvent::FocusIn && watched == edParamValues_) {
        RefreshValues();
    }
    return TfmCustomParamEditor::eventFilter(watched, event);
}

void TfmCustomListParamEditor::btOkClick() {
    TfmCustomParamEditor::btOkClick();
    TatParamListItems& items = AddParamDef(ListType()).ListItems();
    items[0].SetText(QString());
    WriteParamValues(noItemValues_, items[0].ParamValues());
    for (int i = 0; i < edListItems_->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = edListItems_->topLevelItem(i);
        if (!IsRealRow(row))
            continue;
        TatParamListItem& item = items.Add();
        item.SetText(row->text(0));
        WriteParamValues(values_[row], item.ParamValues());
    }
}
