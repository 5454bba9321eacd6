#pragma once

#include <QString>
#include <chrono>
#include <functional>
#include <optional>

namespace ts {

// Whether and where the tables converted from Access files are kept between runs.
struct CacheSettings {
    bool enabled = false;
    QString folder;                          // empty: tablescope/ in the user's cache folder
    qint64 capBytes = qint64{300} << 20;     // the least recently used entries go past this
    // A file changed this little before it was read may still be changing within the same tick
    // of the file system's clock: what was read of it is not kept.
    std::chrono::milliseconds settle{50};
};

// One state of a file: a change of its contents or a replacement of the file gives another.
struct FileIdentity {
    QString key;            // device, inode, size, modification and change times, format version
    qint64 changedNs = 0;   // the change time, nanoseconds since the epoch
};

// Nothing when the file cannot be looked at.
std::optional<FileIdentity> IdentifyFile(const QString& path);

// The folder of kept conversions, one SQLite file per file identity. Entries are written under
// a temporary name and renamed into place, never changed afterwards: concurrent runs take no
// locks, a reader keeps the entry it opened while another run replaces or evicts it. The folder
// is private to the user (0700); past the size cap the least recently used entries are removed.
class ConvertedCache {
public:
    explicit ConvertedCache(CacheSettings settings);

    static QString DefaultFolder();
    QString Folder() const { return folder_; }

    // The entry kept for `file`, marked as used now; empty when there is none. Throws
    // EDatabaseError saying why when the folder or the entry is another user's or may be written
    // by others: what they hold could be forged.
    QString Find(const FileIdentity& file) const;
    // Whether what is read of `file` from `readStart` on may be kept (it did not change just before).
    bool MayKeep(const FileIdentity& file, std::chrono::system_clock::time_point readStart) const;
    // Writes a new entry for `file` through `write` (given the path of a new, empty file) and
    // puts it in place of the old one; then trims the folder to the cap. Throws EDatabaseError
    // when the folder cannot be used; a failure leaves the old entry as it was.
    void Store(const FileIdentity& file, const std::function<void(const QString& path)>& write) const;
    // Removes every entry; the number removed.
    int Clear() const;

private:
    QString EntryPath(const FileIdentity& file) const;
    void PrepareFolder() const;
    void Trim() const;

    CacheSettings settings_;
    QString folder_;
};

} // namespace ts
