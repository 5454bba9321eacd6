#pragma once

#include <QStringList>

// The files opened last, newest first, each once, at most kMax.
class RecentFiles {
public:
    static constexpr int kMax = 10;

    void SetFiles(const QStringList& files);
    const QStringList& Files() const { return files_; }
    // `file` (made absolute) to the front.
    void Add(const QString& file);
    void Remove(const QString& file);

private:
    QStringList files_;
};
