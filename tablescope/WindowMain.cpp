// The Tablescope window, started by the tablescope program when no command-line form is asked for.
#include "Application.h"
#include "CommandLine.h"
#include "ProgramInfo.h"
#include "Settings.h"
#include "ufrmMain.h"

#include <QIcon>
#include <QTextStream>

int main(int argc, char** argv) {
    if (const InfoRequest info = FindInfoRequest(argc, argv); info != InfoRequest::None) {
        QTextStream(stdout) << InfoText(info, QStringLiteral("tablescope-window"));
        return kExitComplete;
    }
    TablescopeApplication app(argc, argv);
    TablescopeApplication::setApplicationDisplayName(QStringLiteral("Tablescope"));
    TablescopeApplication::setDesktopFileName(QStringLiteral("tablescope"));
    TablescopeApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("tablescope")));
    // Parsed after Qt has taken its own options (-style, -platform, ...).
    QString error;
    const auto options = ParseCommandLine(TablescopeApplication::arguments(), error);
    if (!options || options->WithoutWindow()) {
        QTextStream(stderr) << (options ? QStringLiteral("Run these forms through tablescope.") : error)
                            << Qt::endl;
        return kExitError;
    }
    const auto settings = OpenSettings();
    TForm1 Form1;
    Form1.show();
    Form1.RestoreState(*settings);
    if (!options->file.isEmpty())
        Guarded([&] { Form1.OpenDatabaseFile(options->file); })();
    const int status = app.exec();
    Form1.SaveState(*settings);
    return status;
}
