#pragma once

#include "InplaceEditorLink.h"

#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QSpinBox>
#include <optional>

// The tree's inplace editors: popup windows placed over a link, so that they may reach beyond
// the tree. Each one is created hidden with the tree and reused; `Link()` holds the href being
// edited and the callbacks the tree binds.

// What the five editors share: Enter commits, Escape cancels, losing the focus (or a click
// outside the popup) commits unless the editor is already closed.
template <typename Input> class TPopupEditor : public Input {
public:
    explicit TPopupEditor(QWidget* tree) : Input(tree), link_(*this, tree) {}
    ts::InplaceEditorLink& Link() { return link_; }

protected:
    // The value Enter commits; none keeps the editor open.
    virtual std::optional<QString> EnterValue() const = 0;
    // The value committed when the focus leaves; none commits nothing.
    virtual std::optional<QString> FocusLossValue() const { return EnterValue(); }

    virtual void ClickedOutside() {
        if (const auto value = FocusLossValue())
            link_.CommitOnFocusLoss(*value);
    }

    void keyPressEvent(QKeyEvent* event) override {
        const int key = event->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Swallowed either way, so that Enter reaches no default button.
            if (const auto value = EnterValue())
                link_.CommitOnEnter(*value);
        } else if (key == Qt::Key_Escape) {
            link_.Cancel();
        } else {
            Input::keyPressEvent(event);
        }
    }

    void focusOutEvent(QFocusEvent* event) override {
        Input::focusOutEvent(event);
        if (const auto value = FocusLossValue())
            link_.CommitOnFocusLoss(*value);
    }

    void mousePressEvent(QMouseEvent* event) override {
        if (this->rect().contains(event->position().toPoint()))
            Input::mousePressEvent(event);
        else
            ClickedOutside();
    }

    ts::InplaceEditorLink link_;
};

// The width at which `edit` shows `text` whole: the text with the margins and frame its style
// draws around it.
int LineEditWidthFor(const QLineEdit& edit, const QString& text);
// Selects the whole text with the cursor at its start, so that a text too long to show whole
// shows its beginning.
void SelectAllFromStart(QLineEdit& edit);

class TPopupEdit : public TPopupEditor<QLineEdit> {
public:
    explicit TPopupEdit(QWidget* tree);
    // Grows (never shrinks) to the width of its text while typing.
    void SetAutoSize(bool autoSize) { autoSize_ = autoSize; }

protected:
    std::optional<QString> EnterValue() const override { return text(); }

private:
    void GrowToText();

    bool autoSize_ = false;
};

// The mask uses the input-mask language of QLineEdit. An entry that does not fill the mask keeps
// the editor open: Enter, focus loss and outside clicks commit nothing then.
class TPopupMaskEdit : public TPopupEditor<QLineEdit> {
public:
    explicit TPopupMaskEdit(QWidget* tree) : TPopupEditor(tree) {}

protected:
    std::optional<QString> EnterValue() const override;
};

class TPopupSpinEdit : public TPopupEditor<QSpinBox> {
public:
    explicit TPopupSpinEdit(QWidget* tree);

protected:
    std::optional<QString> EnterValue() const override { return text(); }
};

// Commits only a chosen (selected) item: on Enter, or on releasing the mouse over the list.
class TPopupListBox : public TPopupEditor<QListWidget> {
public:
    explicit TPopupListBox(QWidget* tree);
    QListWidgetItem* ChosenItem() const;

protected:
    std::optional<QString> EnterValue() const override;
    std::optional<QString> FocusLossValue() const override { return std::nullopt; }
    void ClickedOutside() override { link_.Close(); }
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// Shows a date in the locale's short date format (with the year in full), a time in its long time
// format; commits them in ISO form ("2024-02-29", "23:59:01"), so a value reads back under any
// locale. Reads the ISO form, or the locale's.
class TPopupDatePicker : public TPopupEditor<QDateTimeEdit> {
public:
    explicit TPopupDatePicker(QWidget* tree);

    void SetTimeMode(bool timeMode);
    bool TimeMode() const { return timeMode_; }
    // A text that does not parse leaves the picker as it is.
    void SetValueText(const QString& text);
    QString ValueText() const;

protected:
    std::optional<QString> EnterValue() const override { return ValueText(); }
    // Stays while its calendar is dropped down.
    std::optional<QString> FocusLossValue() const override;

private:
    bool timeMode_ = false;
};
