#pragma once

#include "CheckListDropDown.h"
#include "CheckListText.h"
#include "NotifyEvent.h"

#include <QLineEdit>
#include <QMetaObject>
#include <QPointer>
#include <optional>

class TatCheckListEdit;

using TatTextToCheckListItem = std::function<void(TatCheckListEdit* sender, QString& aItem)>;
using TatCheckListItemToText = std::function<void(TatCheckListEdit* sender, QString& aText)>;

// A read-only edit showing the checked items as one delimited text, such as [Red,Blue], with a
// drop button that opens a check list of the items. The text is the value: setting it checks the
// items it names.
class TatCheckListEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TatCheckListEdit(QWidget* parent = nullptr);
    ~TatCheckListEdit() override;

    const QStringList& Items() const { return items_; }
    void SetItems(const QStringList& items); // every item starts unchecked
    void AddItem(const QString& item);
    void DeleteItem(int index);
    int State(int index) const { return states_.value(index); }
    // Throws "Index out of bounds" for an index outside Items.
    bool IsChecked(int index) const;
    void SetChecked(int index, bool checked);

    QString Text() const { return text(); }
    void SetText(const QString& text);

    QString TextStartChar() const { return marks_.start; }
    void SetTextStartChar(const QString& value);
    QString TextDelimiter() const { return marks_.delimiter; }
    void SetTextDelimiter(const QString& value);
    QString TextEndChar() const { return marks_.end; }
    void SetTextEndChar(const QString& value);

    // Until set, the drop-down is as wide as the control itself.
    int DropWidth() const { return dropWidth_.value_or(width()); }
    void SetDropWidth(int value) { dropWidth_ = value; }
    int DropHeight() const { return dropHeight_; }
    void SetDropHeight(int value) { dropHeight_ = value; }
    int DropColumns() const { return dropColumns_; }
    void SetDropColumns(int value) { dropColumns_ = value; }
    QColor DropColor() const { return dropColor_; }
    void SetDropColor(const QColor& value) { dropColor_ = value; }
    bool DropFlat() const { return dropFlat_; }
    void SetDropFlat(bool value) { dropFlat_ = value; }
    QFont DropFont() const { return dropFont_; }
    void SetDropFont(const QFont& value) { dropFont_ = value; }
    TatDropDirection DropDirection() const { return dropDirection_; }
    void SetDropDirection(TatDropDirection value) { dropDirection_ = value; }
    bool DropSorted() const { return dropSorted_; }
    void SetDropSorted(bool value) { dropSorted_ = value; }
    bool AutoDropWidthSize() const { return autoDropWidthSize_; }
    void SetAutoDropWidthSize(bool value) { autoDropWidthSize_ = value; }
    bool EditorEnabled() const { return editorEnabled_; }
    void SetEditorEnabled(bool value) { editorEnabled_ = value; }
    bool AutoSelect() const { return autoSelect_; }
    void SetAutoSelect(bool value) { autoSelect_ = value; }
    QString Version() const { return QStringLiteral("1.2.0.0"); }

    void DropDown();
    void CloseUp();
    bool IsOpen() const { return open_; }
    TatDropForm* DropForm() const { return dropForm_; }
    TatDropCheckListButton* DropButton() const { return button_; }

    TNotifyEvent OnClickBtn;
    TNotifyEvent OnClose;
    TNotifyEvent OnChange;
    TatTextToCheckListItem OnTextToCheckListItem;
    TatCheckListItemToText OnCheckListItemToText;

protected:
    // The screen the drop-down must fit on.
    virtual QRect ScreenGeometry() const;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void RebuildText();
    void ParseText();
    void ButtonClicked();
    void ItemToggled(QListWidgetItem* item);
    void SortItems();
    void PlaceButton();
    void ApplyMinimumHeight();

    QStringList items_;
    QList<int> states_;
    ts::CheckListMarks marks_;
    std::optional<int> dropWidth_;
    int dropHeight_ = 100;
    int dropColumns_ = 0;
    QColor dropColor_;
    bool dropFlat_ = true;
    QFont dropFont_;
    TatDropDirection dropDirection_ = ddDown;
    bool dropSorted_ = false;
    bool autoDropWidthSize_ = false;
    bool editorEnabled_ = true;
    bool autoSelect_ = true;
    bool open_ = false;
    TatDropCheckListButton* button_;
    QPointer<TatDropForm> dropForm_;
    QMetaObject::Connection deactivation_;
};
