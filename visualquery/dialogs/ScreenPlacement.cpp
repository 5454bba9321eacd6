#include "ScreenPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

void CentreWhenOffScreen(QWidget& window) {
    QScreen* screen = QGuiApplication::screenAt(window.pos());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    if (!area.contains(window.frameGeometry()))
        window.move(window.pos() + area.center() - window.frameGeometry().center());
}
