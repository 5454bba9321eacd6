#include "CommandLine.h"

#include "Connection.h"
#include "ConnectionString.h"
#include "CsvExport.h"
#include "Exception.h"
#include "RowCursor.h"
#include "SqliteExport.h"

#include <QFileInfo>
#include <QTextStream>
#include <cstdio>

namespace {

const QString kUsage = QStringLiteral(
    "Usage: tablescope [FILE] | tablescope --query SQL FILE | tablescope --export-sqlite FILE OUT");

// Runs `work` and turns an exception into its message on standard error; the exit status.
template <typename Work> int Reported(Work work) {
    QTextStream err(stderr);
    try {
        work();
        return 0;
    } catch (const ts::Exception& e) {
        err << e.Message() << Qt::endl;
    } catch (const std::exception& e) {
        err << QString::fromLocal8Bit(e.what()) << Qt::endl;
    }
    return 1;
}

} // namespace

std::optional<LaunchOptions> ParseCommandLine(const QStringList& arguments, QString& error) {
    LaunchOptions options;
    QStringList positional;
    bool exportSqlite = false;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& arg = arguments[i];
        if (arg == QLatin1String("--query")) {
            if (i + 1 >= arguments.size()) {
                error = QStringLiteral("--query needs an SQL statement");
                return std::nullopt;
            }
            options.query = arguments[++i];
        } else if (arg == QLatin1String("--export-sqlite")) {
            exportSqlite = true;
        } else if (arg.startsWith(QLatin1String("--")) && arg != QLatin1String("--")) {
            error = QStringLiteral("Unknown option %1").arg(arg);
            return std::nullopt;
        } else {
            positional << arg;
        }
    }
    positional.removeAll(QStringLiteral("--"));
    const bool fits = exportSqlite ? !options.query && positional.size() == 2
                    : options.query ? positional.size() == 1
                                    : positional.size() <= 1;
    if (!fits) {
        error = kUsage;
        return std::nullopt;
    }
    options.file = positional.value(0);
    if (exportSqlite)
        options.exportTarget = positional[1];
    return options;
}

int RunQueryToCsv(const QString& sql, const QString& file) {
    QTextStream out(stdout);
    QTextStream err(stderr);
    ts::Connection connection;
    // Every warning first, the error last: a partial answer never goes unmentioned.
    const auto report = [&](const QString& message) {
        out.flush();
        for (const QString& warning : connection.Warnings())
            err << warning << Qt::endl;
        if (!message.isEmpty())
            err << message << Qt::endl;
    };
    try {
        connection.SetConnectionString(ts::AccessConnectionString(file));
        connection.Open();
        const auto cursor = connection.Prepare(sql);
        if (cursor->ReturnsRows())
            WriteCsv(*cursor, out);
        else
            cursor->Execute();
        report({});
        return connection.DataLost() ? kExitIncomplete : kExitComplete;
    } catch (const ts::Exception& e) {
        report(e.Message());
    } catch (const std::exception& e) {
        report(QString::fromLocal8Bit(e.what()));
    }
    return kExitError;
}

int RunExportToSqlite(const QString& file, const QString& target) {
    return Reported([&] {
        if (QFileInfo::exists(target))
            throw ts::EDatabaseError(
                QStringLiteral("The file '%1' already exists; the export writes new files only.")
                    .arg(target));
        ts::Connection connection;
        connection.SetConnectionString(ts::AccessConnectionString(file));
        connection.Open();
        ts::ExportToSqlite(connection, target);
        QTextStream err(stderr);
        for (const QString& warning : connection.Warnings())
            err << warning << Qt::endl;
    });
}

int RunWithoutWindow(const LaunchOptions& options) {
    if (options.exportTarget)
        return RunExportToSqlite(options.file, *options.exportTarget);
    return RunQueryToCsv(*options.query, options.file);
}
