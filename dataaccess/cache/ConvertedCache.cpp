#include "cache/ConvertedCache.h"

#include "Exception.h"
#include "core/WorkFolderCleanup.h"

#include <QCryptographicHash>
#include <QDir>
#include <QStandardPaths>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace ts {
namespace {

// Raised whenever what the loader writes, its answers or the layout of an entry change, so that
// entries of an older program are never read as this one's.
constexpr int kFormatVersion = 2;

// An entry written by a run that ended before renaming it; left this long for a slow writer.
constexpr auto kAbandonedTemporary = std::chrono::hours(1);

const QLatin1String kEntrySuffix(".sqlite");
const QLatin1String kTemporaryPrefix(".entry-");

qint64 Nanoseconds(const timespec& time) {
    return qint64{time.tv_sec} * 1'000'000'000 + time.tv_nsec;
}

QString SystemError(const QString& what, const QString& path) {
    return QStringLiteral("%1 '%2': %3").arg(what, path, QString::fromLocal8Bit(std::strerror(errno)));
}

struct FolderFile {
    QString path;
    qint64 bytes;
    qint64 usedNs;
};

std::vector<FolderFile> FilesIn(const QString& folder, const QStringList& patterns) {
    std::vector<FolderFile> files;
    const QFileInfoList found = QDir(folder).entryInfoList(patterns, QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    for (const QFileInfo& info : found) {
        struct stat st {};
        if (::lstat(QFile::encodeName(info.filePath()).constData(), &st) == 0)
            files.push_back({info.filePath(), qint64{st.st_size}, Nanoseconds(st.st_mtim)});
    }
    return files;
}

// Why what is at `path` may not be trusted: another user owns it or may write it; empty when it
// may. Missing is trusted, there is nothing to read.
QString Untrusted(const QString& path, bool folder) {
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    const QString what =
        folder ? QStringLiteral("The cache folder '%1'") : QStringLiteral("The cache entry '%1'");
    if (folder ? !S_ISDIR(st.st_mode) : !S_ISREG(st.st_mode))
        return what.arg(path) +
               (folder ? QStringLiteral(" is not a folder") : QStringLiteral(" is not a file"));
    if (st.st_uid != ::geteuid())
        return what.arg(path) + QStringLiteral(" belongs to another user");
    if ((st.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        return what.arg(path) + QStringLiteral(" may be written by other users");
    return {};
}

} // namespace

std::optional<FileIdentity> IdentifyFile(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    FileIdentity identity;
    identity.changedNs = Nanoseconds(st.st_ctim);
    identity.key = QStringLiteral("format %1 device %2 inode %3 size %4 modified %5 changed %6")
                       .arg(kFormatVersion)
                       .arg(quint64{st.st_dev})
                       .arg(quint64{st.st_ino})
                       .arg(qint64{st.st_size})
                       .arg(Nanoseconds(st.st_mtim))
                       .arg(identity.changedNs);
    return identity;
}

ConvertedCache::ConvertedCache(CacheSettings settings)
    : settings_(std::move(settings)), folder_(settings_.folder.isEmpty() ? DefaultFolder() : settings_.folder) {}

QString ConvertedCache::DefaultFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + QStringLiteral("/tablescope");
}

QString ConvertedCache::EntryPath(const FileIdentity& file) const {
    const QByteArray digest = QCryptographicHash::hash(file.key.toUtf8(), QCryptographicHash::Sha256).toHex();
    return folder_ + u'/' + QString::fromLatin1(digest.left(32)) + kEntrySuffix;
}

QString ConvertedCache::Find(const FileIdentity& file) const {
    const QString path = EntryPath(file);
    for (const QString& refused : {Untrusted(folder_, true), Untrusted(path, false)})
        if (!refused.isEmpty())
            throw EDatabaseError(refused + QStringLiteral(": the cache is not used in this run."));
    RemoveLeftovers(folder_, kTemporaryPrefix);
    // Marks it used; fails when there is no entry.
    if (::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), nullptr, AT_SYMLINK_NOFOLLOW) != 0)
        return {};
    return path;
}

bool ConvertedCache::MayKeep(const FileIdentity& file, std::chrono::system_clock::time_point readStart) const {
    const qint64 startNs =
        std::chrono::duration_cast<std::chrono::nanoseconds>(readStart.time_since_epoch()).count();
    return file.changedNs <= startNs - std::chrono::nanoseconds(settings_.settle).count();
}

void ConvertedCache::PrepareFolder() const {
    const QByteArray folder = QFile::encodeName(folder_);
    QDir().mkpath(QFileInfo(folder_).path());
    if (::mkdir(folder.constData(), 0700) != 0 && errno != EEXIST)
        throw EDatabaseError(SystemError(QStringLiteral("The cache folder could not be made"), folder_));
    struct stat st {};
    if (::lstat(folder.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
        throw EDatabaseError(QStringLiteral("The cache folder '%1' is not a folder of this user's; nothing is kept.")
                                 .arg(folder_));
    if ((st.st_mode & 0777) != 0700 && ::chmod(folder.constData(), 0700) != 0)
        throw EDatabaseError(SystemError(QStringLiteral("The cache folder could not be made private"), folder_));
}

void ConvertedCache::Store(const FileIdentity& file, const std::function<void(const QString& path)>& write) const {
    PrepareFolder();
    QByteArray temporary = QFile::encodeName(folder_ + u'/' + LeftoverPrefix(kTemporaryPrefix) +
                                             QStringLiteral("XXXXXX"));
    const int fd = ::mkstemp(temporary.data()); // 0600
    if (fd < 0)
        throw EDatabaseError(SystemError(QStringLiteral("No entry could be written in the cache folder"), folder_));
    ::close(fd);
    const QString temporaryPath = QFile::decodeName(temporary);
    try {
        write(temporaryPath);
        // On disk before it takes the entry's name: a crash leaves the old entry or the new one.
        const int written = ::open(temporary.constData(), O_RDONLY | O_CLOEXEC);
        if (written < 0 || ::fsync(written) != 0) {
            if (written >= 0)
                ::close(written);
            throw EDatabaseError(SystemError(QStringLiteral("The cache entry could not be written"), temporaryPath));
        }
        ::close(written);
        if (::rename(temporary.constData(), QFile::encodeName(EntryPath(file)).constData()) != 0)
            throw EDatabaseError(SystemError(QStringLiteral("The cache entry could not be put in place"), temporaryPath));
    } catch (...) {
        ::unlink(temporary.constData());
        throw;
    }
    Trim();
}

void ConvertedCache::Trim() const {
    const qint64 nowNs = std::chrono::duration_cast<std::chrono::nanoseconds>(
                             std::chrono::system_clock::now().time_since_epoch()).count();
    for (const FolderFile& temporary : FilesIn(folder_, {kTemporaryPrefix + u'*'}))
        if (nowNs - temporary.usedNs > std::chrono::nanoseconds(kAbandonedTemporary).count())
            QFile::remove(temporary.path);
    std::vector<FolderFile> entries = FilesIn(folder_, {u'*' + kEntrySuffix});
    qint64 total = 0;
    for (const FolderFile& entry : entries)
        total += entry.bytes;
    std::sort(entries.begin(), entries.end(), [](const FolderFile& a, const FolderFile& b) { return a.usedNs < b.usedNs; });
    for (const FolderFile& entry : entries) {
        if (total <= settings_.capBytes)
            break;
        if (QFile::remove(entry.path))
            total -= entry.bytes;
    }
}

int ConvertedCache::Clear() const {
    int removed = 0;
    for (const FolderFile& entry : FilesIn(folder_, {u'*' + kEntrySuffix}))
        removed += QFile::remove(entry.path) ? 1 : 0;
    for (const FolderFile& temporary : FilesIn(folder_, {kTemporaryPrefix + u'*'}))
        QFile::remove(temporary.path);
    return removed;
}

} // namespace ts
