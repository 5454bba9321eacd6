#include "RecentFiles.h"

#include <QFileInfo>

void RecentFiles::SetFiles(const QStringList& files) {
    files_.clear();
    for (auto it = files.crbegin(); it != files.crend(); ++it)
        Add(*it);
}

void RecentFiles::Add(const QString& file) {
    const QString absolute = QFileInfo(file).absoluteFilePath();
    files_.removeAll(absolute);
    files_.prepend(absolute);
    while (files_.size() > kMax)
        files_.removeLast();
}

void RecentFiles::Remove(const QString& file) { files_.removeAll(file); }
