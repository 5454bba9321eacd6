// Tablescope: browse and query Access databases.
#include "Application.h"
#include "CommandLine.h"
#include "ufrmMain.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    QString error;
    const auto options = ParseCommandLine(arguments, error);
    if (!options) {
        QTextStream(stderr) << error << Qt::endl;
        return 2;
    }
    if (options->query) {
        QCoreApplication app(argc, argv); // no window, no display needed
        return RunQueryToCsv(*options->query, options->file);
    }

    TablescopeApplication app(argc, argv);
    TablescopeApplication::setApplicationDisplayName(QStringLiteral("Tablescope"));
    TForm1 Form1;
    Form1.show();
    if (!options->file.isEmpty())
        Guarded([&] { Form1.OpenDatabaseFile(options->file); })();
    return app.exec();
}
