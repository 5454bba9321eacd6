#pragma once

#include "RecentFiles.h"

#include <QMenu>
#include <functional>

// "Recent Databases": the last databases opened, newest first. A file that is gone shows greyed;
// picked, it leaves the list with a message. A file that is there opens through `onOpen`.
// Below them, "Clear Cache" empties the cache of converted files through `onClearCache`.
class RecentDatabasesMenu : public QMenu {
    Q_OBJECT
public:
    explicit RecentDatabasesMenu(QWidget* parent = nullptr);

    RecentFiles& Files() { return files_; }
    std::function<void(const QString&)> onOpen;
    std::function<void()> onClearCache;

    // Greys the entry of a missing file.
    void initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const override;

private:
    void Rebuild();
    void Pick(const QString& file);

    RecentFiles files_;
};
