#pragma once

#include "InplaceEditorLink.h"

#include <QDateTimeEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>

// The tree's inplace editors: popup windows placed over a link, so that they may reach beyond
// the tree. Each one is created hidden with the tree and reused; `Link()` holds the href being
// edited and the callbacks the tree binds.

class TPopupEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TPopupEdit(QWidget* tree);
    ts::InplaceEditorLink& Link() { return link_; }
    // Grows (never shrinks) to the text width plus 16 pixels while typing.
    void SetAutoSize(bool autoSize) { autoSize_ = autoSize; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void GrowToText();

    ts::InplaceEditorLink link_;
    bool autoSize_ = false;
};

// The mask uses the input-mask language of QLineEdit. An entry that does not fill the mask keeps
// the editor open: Enter and focus loss commit nothing then.
class TPopupMaskEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TPopupMaskEdit(QWidget* tree);
    ts::InplaceEditorLink& Link() { return link_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    ts::InplaceEditorLink link_;
};

class TPopupSpinEdit : public QSpinBox {
    Q_OBJECT
public:
    explicit TPopupSpinEdit(QWidget* tree);
    ts::InplaceEditorLink& Link() { return link_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    ts::InplaceEditorLink link_;
};

// Commits only a chosen (selected) item: on Enter, or on releasing the mouse over the list.
class TPopupListBox : public QListWidget {
    Q_OBJECT
public:
    explicit TPopupListBox(QWidget* tree);
    ts::InplaceEditorLink& Link() { return link_; }
    QListWidgetItem* ChosenItem() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    ts::InplaceEditorLink link_;
};

// Date mode commits the short date format, time mode the long time format, of the locale.
class TPopupDatePicker : public QDateTimeEdit {
    Q_OBJECT
public:
    explicit TPopupDatePicker(QWidget* tree);
    ts::InplaceEditorLink& Link() { return link_; }

    void SetTimeMode(bool timeMode);
    bool TimeMode() const { return timeMode_; }
    // A text that does not parse leaves the picker as it is.
    void SetValueText(const QString& text);
    QString ValueText() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    bool CalendarShown() const;

    ts::InplaceEditorLink link_;
    bool timeMode_ = false;
};
