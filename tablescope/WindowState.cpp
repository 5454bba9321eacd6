#include "WindowState.h"

#include "CollapsiblePanel.h"
#include "ScreenFit.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QSettings>
#include <QSplitter>
#include <QTabWidget>

namespace {

template <typename T> QList<T*> Named(const QMainWindow& window) {
    QList<T*> named;
    for (T* child : window.findChildren<T*>())
        if (!child->objectName().isEmpty())
            named << child;
    return named;
}

QString Key(const char* group, const QObject& object) {
    return QStringLiteral("%1/%2").arg(QLatin1String(group), object.objectName());
}

} // namespace

void SaveWindowState(const QMainWindow& window, QSettings& settings) {
    settings.setValue(QStringLiteral("window/geometry"), window.normalGeometry());
    settings.setValue(QStringLiteral("window/maximized"), window.isMaximized());
    for (const CollapsiblePanel* panel : Named<CollapsiblePanel>(window))
        settings.setValue(Key("collapsed", *panel), panel->Collapsed());
    for (const QSplitter* splitter : Named<QSplitter>(window))
    {
        QVariantList sizes;
        for (const int size : splitter->sizes())
            sizes << size;
        settings.setValue(Key("splitters", *splitter), sizes);
    }
    for (const QTabWidget* tabs : Named<QTabWidget>(window))
        settings.setValue(Key("pages", *tabs), tabs->currentIndex());
}

void RestoreWindowState(QMainWindow& window, QSettings& settings) {
    const QRect geometry = settings.value(QStringLiteral("window/geometry")).toRect();
    if (geometry.isValid()) {
        QList<QRect> screens;
        for (const QScreen* screen : QGuiApplication::screens())
            screens << screen->availableGeometry();
        window.setGeometry(FitToScreens(geometry, screens));
    }
    if (settings.value(QStringLiteral("window/maximized")).toBool())
        window.showMaximized();
    // Collapsing moves width between splitter panes: it comes before the saved sizes.
    for (CollapsiblePanel* panel : Named<CollapsiblePanel>(window))
        if (const QVariant collapsed = settings.value(Key("collapsed", *panel)); collapsed.isValid())
            panel->SetCollapsed(collapsed.toBool());
    for (QSplitter* splitter : Named<QSplitter>(window)) {
        QList<int> sizes;
        for (const QVariant& size : settings.value(Key("splitters", *splitter)).toList())
            sizes << size.toInt();
        if (sizes.size() == splitter->count())
            splitter->setSizes(sizes);
    }
    for (QTabWidget* tabs : Named<QTabWidget>(window)) {
        const int page = settings.value(Key("pages", *tabs), -1).toInt();
        if (page >= 0 && page < tabs->count())
            tabs->setCurrentIndex(page);
    }
}

QString FolderOf(const QString& path) {
    if (path.isEmpty())
        return {};
    const QFileInfo info(path);
    return info.isDir() ? info.absoluteFilePath() : info.absolutePath();
}
