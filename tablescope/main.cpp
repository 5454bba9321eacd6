// Tablescope: browse and query Access databases. This program runs the command-line forms with the
// data engine alone and hands the window over to tablescope-window, so that a script's query does
// not load the GUI libraries.
#include "CommandLine.h"
#include "CommandLineOptions.h"
#include "ProgramInfo.h"

#include <QCoreApplication>
#include <QTextStream>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <unistd.h>

namespace {

bool WithoutWindow(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const QStringList given = OptionNamesGiven(arguments);
    return std::any_of(given.begin(), given.end(), IsFormOption);
}

// The window program beside this one takes over the process with the same arguments.
int ExecWindow(char** argv) {
    std::error_code error;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    const std::string window = (self.parent_path() / "tablescope-window").string();
    argv[0] = const_cast<char*>(window.c_str());
    execv(window.c_str(), argv);
    QTextStream(stderr) << "The window program " << QString::fromStdString(window)
                        << " could not be started: " << QString::fromLocal8Bit(std::strerror(errno))
                        << Qt::endl;
    return kExitError;
}

} // namespace

int main(int argc, char** argv) {
    if (const InfoRequest info = FindInfoRequest(argc, argv); info != InfoRequest::None) {
        QTextStream(stdout) << InfoText(info, QStringLiteral("tablescope"));
        return kExitComplete;
    }
    if (!WithoutWindow(argc, argv))
        return ExecWindow(argv);
    QCoreApplication app(argc, argv);
    QString error;
    const auto options = ParseCommandLine(QCoreApplication::arguments(), error);
    if (!options || !options->WithoutWindow()) {
        QTextStream(stderr) << error << Qt::endl;
        return kExitError;
    }
    return RunWithoutWindow(*options);
}
