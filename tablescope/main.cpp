// Tablescope: browse and query Access databases.
#include "Application.h"
#include "CommandLine.h"
#include "ufrmMain.h"

#include <QCoreApplication>
#include <QTextStream>

namespace {

std::optional<LaunchOptions> parsedOrReported(const QStringList& arguments) {
    QString error;
    auto options = ParseCommandLine(arguments, error);
    if (!options)
        QTextStream(stderr) << error << Qt::endl;
    return options;
}

} // namespace

int main(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    if (arguments.contains(QStringLiteral("--query"))) {
        QCoreApplication app(argc, argv); // no window, no display needed
        const auto options = parsedOrReported(arguments);
        return options ? RunQueryToCsv(*options->query, options->file) : kExitError;
    }

    TablescopeApplication app(argc, argv);
    TablescopeApplication::setApplicationDisplayName(QStringLiteral("Tablescope"));
    // Parsed after Qt has taken its own options (-style, -platform, ...).
    const auto options = parsedOrReported(TablescopeApplication::arguments());
    if (!options)
        return kExitError;
    TForm1 Form1;
    Form1.show();
    if (!options->file.isEmpty())
        Guarded([&] { Form1.OpenDatabaseFile(options->file); })();
    return app.exec();
}
