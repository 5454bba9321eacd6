#include "core/WorkFolderCleanup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <csignal>
#include <cerrno>
#include <filesystem>
#include <mutex>
#include <set>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

namespace ts {
namespace {

std::mutex folderLock;
std::set<std::string> folders;
int signalPipe[2] = {-1, -1};

// The handler only passes the signal on: the removal runs on a thread of its own.
void OnSignal(int signal) {
    const unsigned char number = static_cast<unsigned char>(signal);
    [[maybe_unused]] const ssize_t written = write(signalPipe[1], &number, 1);
}

void RemoveAndEnd() {
    unsigned char number = 0;
    while (read(signalPipe[0], &number, 1) != 1) {
    }
    {
        const std::lock_guard lock(folderLock);
        for (const std::string& folder : folders) {
            std::error_code ignored;
            std::filesystem::remove_all(folder, ignored);
        }
    }
    std::signal(number, SIG_DFL);
    std::raise(number); // ends the program as the signal would have
}

void InstallHandlers() {
    if (pipe(signalPipe) != 0)
        return;
    std::thread(RemoveAndEnd).detach();
    struct sigaction action = {};
    action.sa_handler = OnSignal;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    for (const int signal : {SIGINT, SIGTERM}) {
        struct sigaction previous = {};
        sigaction(signal, nullptr, &previous);
        if (previous.sa_handler == SIG_DFL) // a handler the program chose stays
            sigaction(signal, &action, nullptr);
    }
}

const char kWorkFolderPrefix[] = "tablescope-work-";

bool ProcessIsGone(const QString& pid) {
    bool ok = false;
    const long number = pid.toLong(&ok);
    return ok && number > 0 && kill(static_cast<pid_t>(number), 0) != 0 && errno == ESRCH;
}

void RemoveAbandonedWorkFolders(const QString& root) {
    const std::string prefix = kWorkFolderPrefix;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(root.toStdString(), error)) {
        const std::string name = entry.path().filename().string();
        if (name.compare(0, prefix.size(), prefix) != 0)
            continue;
        const QString pid = QString::fromStdString(name.substr(prefix.size())).section(u'-', 0, 0);
        struct stat info = {};
        if (lstat(entry.path().c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != geteuid() ||
            !ProcessIsGone(pid))
            continue;
        std::error_code ignored;
        std::filesystem::remove_all(entry.path(), ignored);
    }
}

QString TemporaryRoot() {
    const QFileInfo configured(QDir::tempPath());
    return configured.isDir() && configured.isWritable() ? configured.absoluteFilePath()
                                                         : QStringLiteral("/tmp");
}

} // namespace

void RemoveOnInterrupt(const QString& path) {
    static std::once_flag installed;
    std::call_once(installed, InstallHandlers);
    const std::lock_guard lock(folderLock);
    folders.insert(path.toStdString());
}

void ForgetOnInterrupt(const QString& path) {
    const std::lock_guard lock(folderLock);
    folders.erase(path.toStdString());
}

QString LeftoverPrefix(const QString& prefix) {
    return prefix + QString::number(getpid()) + u'-';
}

void RemoveLeftovers(const QString& folder, const QString& prefix, const QString& suffix) {
    const QStringList names =
        QDir(folder).entryList({prefix + u'*' + suffix}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        const QString path = QDir(folder).filePath(name);
        struct stat info = {};
        if (lstat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISREG(info.st_mode) ||
            info.st_uid != geteuid() || !ProcessIsGone(name.mid(prefix.size()).section(u'-', 0, 0)))
            continue;
        QFile::remove(path);
    }
}

QString WorkFolderTemplate() {
    const QString root = TemporaryRoot();
    static std::once_flag cleaned;
    std::call_once(cleaned, [&root] { RemoveAbandonedWorkFolders(root); });
    return QStringLiteral("%1/%2%3-XXXXXX").arg(root, QLatin1String(kWorkFolderPrefix)).arg(getpid());
}

} // namespace ts
