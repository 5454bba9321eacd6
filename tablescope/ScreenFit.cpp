#include "ScreenFit.h"

#include <algorithm>

namespace {

qint64 Area(const QRect& rect) { return rect.isEmpty() ? 0 : qint64(rect.width()) * rect.height(); }

} // namespace

QRect FitToScreens(const QRect& geometry, const QList<QRect>& screens) {
    if (screens.isEmpty())
        return geometry;
    QRect screen = screens.first();
    for (const QRect& candidate : screens)
        if (Area(candidate & geometry) > Area(screen & geometry))
            screen = candidate;
    const QSize size = geometry.size().boundedTo(screen.size());
    const int x = std::clamp(geometry.x(), screen.left(), screen.left() + screen.width() - size.width());
    const int y = std::clamp(geometry.y(), screen.top(), screen.top() + screen.height() - size.height());
    return {QPoint(x, y), size};
}
