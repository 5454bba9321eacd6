#include "WorkFolderCleanup.h"

#include <csignal>
#include <filesystem>
#include <mutex>
#include <set>
#include <thread>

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

} // namespace

void RemoveOnInterrupt(const QString& folder) {
    static std::once_flag installed;
    std::call_once(installed, InstallHandlers);
    const std::lock_guard lock(folderLock);
    folders.insert(folder.toStdString());
}

void ForgetOnInterrupt(const QString& folder) {
    const std::lock_guard lock(folderLock);
    folders.erase(folder.toStdString());
}

} // namespace ts
