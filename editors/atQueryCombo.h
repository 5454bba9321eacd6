#pragma once

#include "NotifyEvent.h"
#include "QuickSearch.h"

#include <QComboBox>
#include <QSet>
#include <QTimer>
#include <QVariant>

class TatComboBox;

using TKeyValueNotFoundEvent =
    std::function<void(TatComboBox* Sender, int AKeyValue, QString& s)>;

// An editable combo box whose items carry integer keys (item data). KeyValue follows the item
// that matches the text; typing completes the text against the items; the owner fills the items
// on demand in OnLoadItems.
class TatComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit TatComboBox(QWidget* parent = nullptr);

    void AddItem(const QString& text, int key);

    // Null (a null QVariant) or an int. Reading runs a pending quick search first.
    QVariant KeyValue();
    void SetKeyValue(const QVariant& value);
    TQuickSearchMode QuickSearchMode() const { return quickSearchMode_; }
    void SetQuickSearchMode(TQuickSearchMode mode) { quickSearchMode_ = mode; }
    int QuickSearchDelay() const { return searchTimer_.interval(); }
    void SetQuickSearchDelay(int milliseconds) { searchTimer_.setInterval(milliseconds); }
    bool KeyValueSearch() const { return keyValueSearch_; }
    void SetKeyValueSearch(bool value) { keyValueSearch_ = value; }
    bool Autosize() const { return autosize_; }
    void SetAutosize(bool value);

    void SyncKeyValue();
    void QuickSearch();
    // Lets the owner refill the items, keeping text, caret, selection and the selected item.
    void LoadItems();
    // While suspended, item changes neither notify nor resize; resuming does both once.
    void SuspendRedraw();
    void ResumeRedraw();
    bool SearchPending() const { return searchTimer_.isActive(); }

    TNotifyEvent OnLoadItems;
    TKeyValueNotFoundEvent OnKeyValueNotFound;
    TNotifyEvent OnSetKeyValue;
    TNotifyEvent OnChangeItems;

    void showPopup() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // The current item when its text is the control's text; -1 otherwise.
    int SelectedIndex() const;
    void StoreKey(const QVariant& key);
    void RunPendingSearch();
    void SearchNow();
    void ItemsChanged();
    void FitWidth();

    QVariant key_;
    TQuickSearchMode quickSearchMode_ = qsInitial;
    bool keyValueSearch_ = false;
    bool autosize_ = false;
    bool redrawSuspended_ = false;
    bool keySyncSuspended_ = false;
    QTimer searchTimer_;
    QSet<int> chordKeys_; // keys pressed with a modifier, until released
};
