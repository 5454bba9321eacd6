#pragma once

#include "fCustomParamEditor.h"

#include <QStringList>
#include <map>

class QTreeWidget;
class QTreeWidgetItem;

// "Custom list parameter editor": base of the dialogs whose editor offers a fixed list of items.
// Left, the items, ending with a placeholder row that makes a new item; right, the query's
// parameters with the values the selected item applies, or those applied while no item is
// selected.
class TfmCustomListParamEditor : public TfmCustomParamEditor {
    Q_OBJECT
public:
    static inline const QString kPlaceholder = QStringLiteral("<include a new item>");

    explicit TfmCustomListParamEditor(QWidget* parent = nullptr);

    QTreeWidget* edListItems() const { return edListItems_; }
    QTreeWidget* edParamValues() const { return edParamValues_; }
    QLabel* lbParamValues() const { return lbParamValues_; }
    const QStringList& NoItemValues() const { return noItemValues_; }

protected:
    // The kind of editor OK writes.
    virtual TatParamType ListType() const { return ptUnknown; }

    void FormShow() override;
    void btOkClick() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool IsRealRow(const QTreeWidgetItem* row) const;
    QTreeWidgetItem* SelectedRow() const;
    QStringList& CurrentValues();
    void AppendPlaceholder();
    void NewItem();
    void RefreshValues();
    void edListItemsChange();
    void edParamValuesEdited(QTreeWidgetItem* row, int column);
    bool edListItemsKeyDown(const QKeyEvent& key);
    bool edParamValuesKeyDown(const QKeyEvent& key);

    QTreeWidget* edListItems_;
    QTreeWidget* edParamValues_;
    QLabel* lbParamValues_;
    QTreeWidgetItem* placeholder_ = nullptr;
    std::map<const QTreeWidgetItem*, QStringList> values_;
    QStringList noItemValues_;
    bool refreshing_ = false;
};
