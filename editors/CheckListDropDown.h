#pragma once

#include <QFrame>
#include <QListWidget>
#include <QRect>
#include <QToolButton>
#include <functional>

enum TatDropDirection { ddDown, ddUp };

namespace ts {

// Up when the list would reach the screen's bottom, down when it would reach its top (that test
// wins); otherwise the preferred direction.
TatDropDirection ChooseDropDirection(const QRect& editOnScreen, int dropHeight,
                                     const QRect& screen, TatDropDirection preferred);
// At the edit's left edge (moved in from the screen's right edge), below the edit or above it.
QPoint DropPosition(const QRect& editOnScreen, const QSize& dropSize, const QRect& screen,
                    TatDropDirection direction);

} // namespace ts

// The drop button at the right edge inside the edit.
class TatDropCheckListButton : public QToolButton {
    Q_OBJECT
public:
    explicit TatDropCheckListButton(QWidget* edit);
};

// The check list inside the drop form. Tab does nothing; Escape, F4 and Alt+Up ask to close.
class TatInplaceCheckListBox : public QListWidget {
    Q_OBJECT
public:
    explicit TatInplaceCheckListBox(QWidget* form);
    std::function<void()> onCloseKey;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool) override { return false; }
};

// Borderless popup holding the check list; it deletes itself once closed. A click outside it
// closes it; over the edit's drop button that click is swallowed, so it does not reopen the list.
class TatDropForm : public QFrame {
    Q_OBJECT
public:
    TatDropForm(QWidget* edit, QWidget* dropButton);
    TatInplaceCheckListBox* List() const { return list_; }
    std::function<void()> onClosed;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* dropButton_;
    TatInplaceCheckListBox* list_;
};
