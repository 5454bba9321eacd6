#include "atQueryCombo.h"

#include "TextCompare.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScopedValueRollback>

namespace {

QVariant Null() { return QVariant::fromValue(nullptr); }

bool SameKey(const QVariant& a, const QVariant& b) {
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    return a.toInt() == b.toInt();
}

} // namespace

TatComboBox::TatComboBox(QWidget* parent) : QComboBox(parent), key_(Null()) {
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr); // completion is the quick search's job
    searchTimer_.setSingleShot(true);
    searchTimer_.setInterval(0);
    connect(&searchTimer_, &QTimer::timeout, this, &TatComboBox::SearchNow);
    connect(this, &QComboBox::editTextChanged, this, &TatComboBox::SyncKeyValue);
    connect(this, &QComboBox::currentIndexChanged, this, &TatComboBox::SyncKeyValue);
    connect(this, &QComboBox::activated, this, &TatComboBox::SyncKeyValue);
    QAbstractItemModel* items = model();
    connect(items, &QAbstractItemModel::rowsInserted, this, &TatComboBox::ItemsChanged);
    connect(items, &QAbstractItemModel::rowsRemoved, this, &TatComboBox::ItemsChanged);
    connect(items, &QAbstractItemModel::modelReset, this, &TatComboBox::ItemsChanged);
}

void TatComboBox::AddItem(const QString& text, int key) { addItem(text, key); }

int TatComboBox::SelectedIndex() const {
    const int index = currentIndex();
    return index >= 0 && ts::SameText(itemText(index), currentText()) ? index : -1;
}

void TatComboBox::SyncKeyValue() {
    if (keySyncSuspended_)
        return;
    const int selected = SelectedIndex();
    const int index = selected >= 0 ? selected : findText(currentText(), Qt::MatchFixedString);
    StoreKey(index >= 0 ? itemData(index) : Null());
}

void TatComboBox::StoreKey(const QVariant& key) {
    const QVariant stored = key.isNull() ? Null() : QVariant(key.toInt());
    if (SameKey(stored, key_))
        return;
    key_ = stored;
    if (OnSetKeyValue)
        OnSetKeyValue(this);
}

QVariant TatComboBox::KeyValue() {
    RunPendingSearch();
    return key_;
}

void TatComboBox::SetKeyValue(const QVariant& value) {
    if (SameKey(value, key_))
        return;
    if (!value.isNull() && SelectedIndex() < 0 && OnKeyValueNotFound) {
        QString text = currentText();
        OnKeyValueNotFound(this, value.toInt(), text);
        keySyncSuspended_ = true;
        setEditText(text);
        keySyncSuspended_ = false;
    }
    StoreKey(value);
}

void TatComboBox::QuickSearch() {
    const QString typed = currentText();
    if (typed.isEmpty() || (keyValueSearch_ && ts::IsWholeNumber(typed)))
        return;
    QStringList items;
    for (int i = 0; i < count(); ++i)
        items << itemText(i);
    const ts::QuickSearchMatch match = ts::FindQuickSearchMatch(items, typed, quickSearchMode_);
    if (match.index < 0)
        return;
    const int caret = lineEdit()->cursorPosition();
    setCurrentIndex(match.index);
    setEditText(items[match.index]);
    StoreKey(itemData(match.index));
    const int length = int(items[match.index].size());
    switch (quickSearchMode_) {
    case qsNone:
        lineEdit()->setCursorPosition(caret);
        break;
    case qsInitial:
        lineEdit()->setSelection(caret, length - caret);
        break;
    case qsFull: {
        const int start = qMin(length, caret + match.position);
        lineEdit()->setSelection(start, length - start);
        break;
    }
    }
}

void TatComboBox::LoadItems() {
    QLineEdit* edit = lineEdit();
    const QString text = currentText();
    const bool hasSelection = edit->hasSelectedText();
    const int caret = hasSelection ? edit->selectionStart() : edit->cursorPosition();
    const int selectionLength = hasSelection ? int(edit->selectedText().size()) : 0;
    const int index = currentIndex();
    {
        // Refilling clears the text and selects the first new item on the way; the key follows
        // only the restored state, so that a refill that changes nothing changes no key.
        const QScopedValueRollback<bool> quiet(keySyncSuspended_, true);
        if (OnLoadItems)
            OnLoadItems(this);
        if (index >= 0 && index < count() && itemText(index) == text)
            setCurrentIndex(index);
        else
            setEditText(text);
    }
    SyncKeyValue();
    if (selectionLength > 0)
        edit->setSelection(caret, selectionLength);
    else
        edit->setCursorPosition(caret);
}

void TatComboBox::SearchNow() {
    searchTimer_.stop();
    LoadItems();
    QuickSearch();
}

void TatComboBox::RunPendingSearch() {
    if (searchTimer_.isActive())
        SearchNow();
}

void TatComboBox::keyPressEvent(QKeyEvent* event) {
    // A key pressed with Ctrl, Alt or Meta is a command (Ctrl+A selects all), not typing; its
    // release searches nothing, whichever key goes up first.
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        chordKeys_.insert(event->key());
    const bool down = event->key() == Qt::Key_Down && !(event->modifiers() & Qt::ShiftModifier);
    if (down || event->key() == Qt::Key_Up)
        LoadItems();
    QComboBox::keyPressEvent(event);
}

void TatComboBox::keyReleaseEvent(QKeyEvent* event) {
    QComboBox::keyReleaseEvent(event);
    const int key = event->key();
    if (chordKeys_.remove(key) ||
        event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return;
    if (keyValueSearch_ && ts::IsWholeNumber(currentText()))
        return;
    // Qt's codes of keys that type no character (Delete, Backspace, arrows...) start at
    // Key_Escape; a letter of any script is its Unicode code.
    if (key < 32 || key >= Qt::Key_Escape)
        return;
    if (lineEdit()->cursorPosition() != currentText().size())
        return;
    if (searchTimer_.interval() > 0)
        searchTimer_.start();
    else
        QuickSearch();
}

void TatComboBox::focusOutEvent(QFocusEvent* event) {
    // Moving into its own drop-down list is no leaving.
    if (view()->isVisible()) {
        QComboBox::focusOutEvent(event);
        return;
    }
    RunPendingSearch();
    if (SelectedIndex() < 0 && keyValueSearch_ && ts::IsWholeNumber(currentText()))
        SetKeyValue(currentText().toInt());
    lineEdit()->setCursorPosition(int(currentText().size()));
    QComboBox::focusOutEvent(event);
}

void TatComboBox::showPopup() {
    LoadItems();
    QComboBox::showPopup();
}

void TatComboBox::SetAutosize(bool value) {
    autosize_ = value;
    FitWidth();
}

void TatComboBox::ItemsChanged() {
    if (redrawSuspended_)
        return;
    if (OnChangeItems)
        OnChangeItems(this);
    FitWidth();
}

void TatComboBox::FitWidth() {
    if (!autosize_ || count() == 0)
        return;
    int widest = 0;
    for (int i = 0; i < count(); ++i)
        widest = qMax(widest, fontMetrics().horizontalAdvance(itemText(i)));
    resize(widest + 4, height());
}

void TatComboBox::SuspendRedraw() {
    redrawSuspended_ = true;
    setUpdatesEnabled(false);
}

void TatComboBox::ResumeRedraw() {
    redrawSuspended_ = false;
    setUpdatesEnabled(true);
    ItemsChanged();
}
