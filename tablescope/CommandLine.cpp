#include "CommandLine.h"

#include "Connection.h"
#include "ConnectionString.h"
#include "CsvExport.h"
#include "Exception.h"
#include "RowCursor.h"

#include <QTextStream>
#include <cstdio>

std::optional<LaunchOptions> ParseCommandLine(const QStringList& arguments, QString& error) {
    LaunchOptions options;
    QStringList positional;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& arg = arguments[i];
        if (arg == QLatin1String("--query")) {
            if (i + 1 >= arguments.size()) {
                error = QStringLiteral("--query needs an SQL statement");
                return std::nullopt;
            }
            options.query = arguments[++i];
        } else if (arg.startsWith(QLatin1String("--")) && arg != QLatin1String("--")) {
            error = QStringLiteral("Unknown option %1").arg(arg);
            return std::nullopt;
        } else {
            positional << arg;
        }
    }
    positional.removeAll(QStringLiteral("--"));
    if (positional.size() > 1 || (options.query && positional.isEmpty())) {
        error = QStringLiteral("Usage: tablescope [FILE] | tablescope --query SQL FILE");
        return std::nullopt;
    }
    options.file = positional.value(0);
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
