#pragma once

#include <QLabel>

class QFontMetrics;

// The lines a path is shown in within `width` pixels: broken after a '/' where a line is full,
// after a blank within a part that is wider than a line by itself, and anywhere within a word
// wider than a line.
QStringList WrapPath(const QString& path, int width, const QFontMetrics& metrics);

// A label for a file's path that never widens its parent: it wraps the path to its own width.
// text() stays the path.
class PathLabel : public QLabel {
    Q_OBJECT
public:
    explicit PathLabel(const QString& text = {}, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};
