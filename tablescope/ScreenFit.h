#pragma once

#include <QList>
#include <QRect>

// `geometry` moved and, if need be, shrunk onto the screen it overlaps most (the first screen when
// it overlaps none), so that a window restored after the screens changed is wholly visible.
QRect FitToScreens(const QRect& geometry, const QList<QRect>& screens);
