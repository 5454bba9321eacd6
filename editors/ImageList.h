#pragma once

#include <QList>
#include <QObject>
#include <QPixmap>

namespace ts {

// A list of equally sized images picked by index, shared by the controls that draw them.
// Holders keep a QPointer so that destroying the list clears their reference.
class ImageList : public QObject {
    Q_OBJECT
public:
    explicit ImageList(QObject* owner = nullptr) : QObject(owner) {}

    const QList<QPixmap>& Images() const { return images_; }
    void Add(const QPixmap& image) { images_.append(image); }
    int Count() const { return int(images_.size()); }

private:
    QList<QPixmap> images_;
};

} // namespace ts
