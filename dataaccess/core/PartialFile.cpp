#include "core/PartialFile.h"

#include "Exception.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>

namespace ts {
namespace {

const QLatin1String kSuffix(".partial");

QString Prefix(const QString& target) {
    return QStringLiteral(".%1.").arg(QFileInfo(target).fileName());
}

// What earlier runs that were killed left beside the target goes first.
QString Template(const QString& target) {
    const QFileInfo info(target);
    RemoveLeftovers(info.absolutePath(), Prefix(target), kSuffix);
    return info.absoluteDir().filePath(LeftoverPrefix(Prefix(target)) + QStringLiteral("XXXXXX") + kSuffix);
}

[[noreturn]] void Fail(const QString& target, const QString& reason) {
    throw EDatabaseError(QStringLiteral("The file '%1' could not be written: %2").arg(target, reason));
}

} // namespace

PartialFile::PartialFile(const QString& target) : target_(target), file_(Template(target)) {
    if (!file_.open())
        Fail(target_, file_.errorString());
    file_.close(); // the name stays reserved; the writer opens it
    removedOnInterrupt_ = std::make_unique<RemovedOnInterrupt>(file_.fileName());
    const mode_t mask = umask(0);
    umask(mask);
    chmod(QFile::encodeName(file_.fileName()).constData(), 0666 & ~mask);
}

PartialFile::~PartialFile() = default;

void PartialFile::Commit(bool replace) {
    const QByteArray from = QFile::encodeName(file_.fileName());
    const QByteArray to = QFile::encodeName(QFileInfo(target_).absoluteFilePath());
    int done = replace ? std::rename(from.constData(), to.constData())
                       : renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE);
    if (done != 0 && !replace && errno == EINVAL) { // a file system without the flag
        if (QFileInfo::exists(target_))
            errno = EEXIST;
        else
            done = std::rename(from.constData(), to.constData());
    }
    if (done != 0) {
        if (errno == EEXIST)
            throw EDatabaseError(QStringLiteral("The file '%1' already exists; it was left as it was.").arg(target_));
        Fail(target_, QString::fromLocal8Bit(std::strerror(errno)));
    }
    file_.setAutoRemove(false);
}

} // namespace ts
