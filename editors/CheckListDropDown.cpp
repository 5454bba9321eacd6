#include "CheckListDropDown.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace ts {

TatDropDirection ChooseDropDirection(const QRect& editOnScreen, int dropHeight,
                                     const QRect& screen, TatDropDirection preferred) {
    TatDropDirection direction = preferred;
    if (editOnScreen.top() + dropHeight >= screen.top() + screen.height())
        direction = ddUp;
    if (editOnScreen.top() - dropHeight <= screen.top())
        direction = ddDown;
    return direction;
}

QPoint DropPosition(const QRect& editOnScreen, const QSize& dropSize, const QRect& screen,
                    TatDropDirection direction) {
    int x = editOnScreen.left();
    if (x + dropSize.width() > screen.left() + screen.width())
        x = screen.left() + screen.width() - dropSize.width();
    const int y = direction == ddDown ? editOnScreen.top() + editOnScreen.height()
                                      : editOnScreen.top() - dropSize.height();
    return {x, y};
}

} // namespace ts

TatDropCheckListButton::TatDropCheckListButton(QWidget* edit) : QToolButton(edit) {
    setArrowType(Qt::DownArrow);
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::ArrowCursor);
    setFixedSize(15, 17);
}

TatInplaceCheckListBox::TatInplaceCheckListBox(QWidget* form) : QListWidget(form) {
    setFrameShape(QFrame::NoFrame);
}

void TatInplaceCheckListBox::keyPressEvent(QKeyEvent* event) {
    const bool alt = event->modifiers() & Qt::AltModifier;
    switch (event->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return;
    case Qt::Key_Escape:
    case Qt::Key_F4:
        if (onCloseKey)
            onCloseKey();
        return;
    case Qt::Key_Up:
        if (alt) {
            if (onCloseKey)
                onCloseKey();
            return;
        }
        break;
    default:
        break;
    }
    QListWidget::keyPressEvent(event);
}

TatDropForm::TatDropForm(QWidget* edit, QWidget* dropButton)
    : QFrame(edit, Qt::Popup | Qt::FramelessWindowHint), dropButton_(dropButton),
      list_(new TatInplaceCheckListBox(this)) {
    setAttribute(Qt::WA_DeleteOnClose);
    setFrameShape(QFrame::Box);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(list_);
}

void TatDropForm::mousePressEvent(QMouseEvent* event) {
    const QPoint global = event->globalPosition().toPoint();
    const bool overButton =
        dropButton_->rect().contains(dropButton_->mapFromGlobal(global));
    setAttribute(Qt::WA_NoMouseReplay, overButton);
    QFrame::mousePressEvent(event);
}

void TatDropForm::closeEvent(QCloseEvent* event) {
    QFrame::closeEvent(event);
    if (onClosed)
        onClosed();
}
