#pragma once

#include <QString>

namespace ts {

// Work folders of open Access files, and files being written, that go with the program: on SIGINT
// or SIGTERM they are removed before the signal ends it, as they would have been at a normal end.
// The handlers are installed with the first one.
void RemoveOnInterrupt(const QString& path);
// The path went the normal way.
void ForgetOnInterrupt(const QString& path);

// Keeps `path` on the list for its lifetime.
class RemovedOnInterrupt {
public:
    explicit RemovedOnInterrupt(QString path) : path_(std::move(path)) { RemoveOnInterrupt(path_); }
    ~RemovedOnInterrupt() { ForgetOnInterrupt(path_); }
    RemovedOnInterrupt(const RemovedOnInterrupt&) = delete;
    RemovedOnInterrupt& operator=(const RemovedOnInterrupt&) = delete;

private:
    QString path_;
};

// The template (for QTemporaryDir) of a new work folder: in TMPDIR when that is a folder, in the
// system's temporary folder otherwise, and named after this process. The first call removes the
// work folders of processes that are gone (a kill leaves them behind), as far as they are ours.
QString WorkFolderTemplate();

// The start of the name of a file this process writes and renames or removes when done:
// `prefix` then this process's id and "-", so that a later run can tell it was left behind.
QString LeftoverPrefix(const QString& prefix);
// Removes the files in `folder` that a process now gone began with LeftoverPrefix(`prefix`) and
// that end with `suffix`, as far as they are ours (a kill leaves them behind).
void RemoveLeftovers(const QString& folder, const QString& prefix, const QString& suffix = {});

} // namespace ts
