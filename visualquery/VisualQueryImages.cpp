#include "VisualQueryImages.h"

#include <QBitmap>
#include <QImage>

QList<QPixmap> VisualQueryStateImages() {
    constexpr int kSize = 16;
    const QImage strip(QStringLiteral(":/VisualQuery"));
    QList<QPixmap> images;
    for (int x = 0; x + kSize <= strip.width(); x += kSize) {
        QPixmap image = QPixmap::fromImage(strip.copy(x, 0, kSize, kSize));
        image.setMask(image.createMaskFromColor(QColor(255, 0, 255), Qt::MaskInColor));
        images.append(image);
    }
    return images;
}
