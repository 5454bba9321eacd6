#pragma once

#include "core/WorkFolderCleanup.h"

#include <QString>
#include <QTemporaryFile>
#include <memory>

namespace ts {

// A file written under a temporary name beside its target (".<name>.<pid>-XXXXXX.partial", with
// the permissions of a file made the usual way) and put in place once complete, so that nobody
// sees the target half written. Removed when dropped uncommitted, and on SIGINT or SIGTERM; what
// a killed process left beside the same target is removed by the next one.
class PartialFile {
public:
    // Throws EDatabaseError naming the target when the folder cannot take the file.
    explicit PartialFile(const QString& target);
    ~PartialFile();
    PartialFile(const PartialFile&) = delete;
    PartialFile& operator=(const PartialFile&) = delete;

    QString Path() const { return file_.fileName(); }
    // Puts the file in place. An existing target is replaced only with `replace`; without it,
    // the target that appeared meanwhile stays and EDatabaseError says so.
    void Commit(bool replace);

private:
    QString target_;
    QTemporaryFile file_;
    std::unique_ptr<RemovedOnInterrupt> removedOnInterrupt_;
};

} // namespace ts
