#include "CommandLine.h"

#include "connection/Connection.h"
#include "connection/ConnectionString.h"
#include "CsvExport.h"
#include "Exception.h"
#include "core/RowCursor.h"
#include "servers/ServerAddress.h"
#include "copy/ServerExport.h"
#include "Settings.h"
#include "copy/SqliteExport.h"

#include <QFileInfo>
#include <QTextStream>
#include <cstdio>

namespace {

const QString kUsage = QStringLiteral(
    "Usage: tablescope [FILE] | tablescope --query SQL [--param NAME=VALUE]... FILE | "
    "tablescope --export-sqlite FILE OUT | tablescope --export-server FILE URL | tablescope --queries [--hidden] FILE | "
    "tablescope --clear-cache (--no-cache: read the file anew)");

// Opens `file`, runs `work` on the connection and reports on standard error: every warning first,
// the error last, so that a partial answer never goes unmentioned. The exit status is
// kExitError after an error, else what `work` returned.
template <typename Work> int RunOnFile(const QString& file, const ts::CacheSettings& cache, Work work) {
    ts::Connection connection;
    connection.SetCache(cache);
    QString error;
    int status = kExitError;
    try {
        connection.SetConnectionString(ts::DatabaseConnectionString(file));
        connection.Open();
        status = work(connection);
    } catch (const ts::Exception& e) {
        error = e.Message();
    } catch (const std::exception& e) {
        error = QString::fromLocal8Bit(e.what());
    }
    QTextStream err(stderr);
    for (const QString& warning : connection.Warnings())
        err << warning << Qt::endl;
    if (!error.isEmpty())
        err << error << Qt::endl;
    return error.isEmpty() ? status : kExitError;
}

} // namespace

std::optional<LaunchOptions> ParseCommandLine(const QStringList& arguments, QString& error) {
    LaunchOptions options;
    QStringList positional;
    bool exportSqlite = false;
    bool exportServer = false;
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
        } else if (arg == QLatin1String("--export-server")) {
            exportServer = true;
        } else if (arg == QLatin1String("--clear-cache")) {
            options.clearCache = true;
        } else if (arg == QLatin1String("--no-cache")) {
            options.useCache = false;
        } else if (arg == QLatin1String("--queries")) {
            options.listQueries = true;
        } else if (arg == QLatin1String("--hidden")) {
            options.hiddenQueries = true;
        } else if (arg == QLatin1String("--param")) {
            const QString given = arguments.value(++i);
            const qsizetype equals = given.indexOf(u'=');
            if (equals <= 0) {
                error = QStringLiteral("--param needs NAME=VALUE");
                return std::nullopt;
            }
            options.parameters.insert(given.left(equals), given.mid(equals + 1));
        } else if (arg.startsWith(QLatin1String("--")) && arg != QLatin1String("--")) {
            error = QStringLiteral("Unknown option %1").arg(arg);
            return std::nullopt;
        } else {
            positional << arg;
        }
    }
    positional.removeAll(QStringLiteral("--"));
    const int forms = int(exportSqlite) + int(exportServer) + int(options.query.has_value()) + int(options.listQueries) +
                      int(options.clearCache);
    const bool fits = forms <= 1 && (options.parameters.isEmpty() || options.query) &&
                      (!options.hiddenQueries || options.listQueries) &&
                      (exportSqlite || exportServer ? positional.size() == 2
                       : options.clearCache ? positional.isEmpty()
                       : forms == 1        ? positional.size() == 1
                                           : positional.size() <= 1);
    if (!fits) {
        error = kUsage;
        return std::nullopt;
    }
    options.file = positional.value(0);
    if (exportSqlite)
        options.exportTarget = positional[1];
    if (exportServer)
        options.exportServer = positional[1];
    return options;
}

int RunQueryToCsv(const QString& sql, const QString& file, const ts::CacheSettings& cache,
                  const QHash<QString, QString>& parameters) {
    return RunOnFile(file, cache, [&](ts::Connection& connection) {
        QTextStream out(stdout); // flushed when it goes, before the warnings
        connection.SetParameterValues(parameters);
        const auto cursor = connection.Prepare(sql);
        if (cursor->ReturnsRows())
            WriteCsv(*cursor, out);
        else
            cursor->Execute();
        return connection.DataLost() ? kExitIncomplete : kExitComplete;
    });
}

int ListSavedQueries(const QString& file, bool hidden, const ts::CacheSettings& cache) {
    return RunOnFile(file, cache, [&](ts::Connection& connection) {
        QTextStream out(stdout);
        out << "Name,Kind,SQL,Message\r\n";
        for (const ts::SavedQuery& query : connection.GetSavedQueries())
            if (hidden || !query.hidden)
                out << CsvField(query.name) << ',' << CsvField(ts::SavedQueryKindName(query.kind)) << ','
                    << CsvField(query.sql) << ',' << CsvField(query.error) << "\r\n";
        return connection.DataLost() ? kExitIncomplete : kExitComplete;
    });
}

int RunExportToSqlite(const QString& file, const QString& target, const ts::CacheSettings& cache) {
    if (QFileInfo::exists(target)) {
        QTextStream(stderr) << QStringLiteral("The file '%1' already exists; the export writes new files only.")
                                   .arg(target)
                            << Qt::endl;
        return kExitError;
    }
    return RunOnFile(file, cache, [&](ts::Connection& connection) {
        ts::ExportToSqlite(connection, target);
        return connection.DataLost() ? kExitIncomplete : kExitComplete;
    });
}

int RunExportToServer(const QString& file, const QString& url, const ts::CacheSettings& cache) {
    return RunOnFile(file, cache, [&](ts::Connection& connection) {
        const ts::ServerAddress address = ts::ParseServerUrl(url);
        ts::ServerExport target(address, QString());
        QStringList existing = target.ExistingTables(connection);
        if (!existing.isEmpty()) {
            for (QString& table : existing)
                table = u'\'' + table + u'\'';
            throw ts::EDatabaseError(QStringLiteral("The database %1 already has the tables %2; the export makes new "
                                                    "tables only.")
                                         .arg(address.DisplayName(), existing.join(QStringLiteral(", "))));
        }
        target.Run(connection, {});
        for (const QString& message : {target.LeftoversMessage(), target.NamesMessage()})
            if (!message.isEmpty())
                QTextStream(stderr) << message << Qt::endl;
        return connection.DataLost() ? kExitIncomplete : kExitComplete;
    });
}

QString ClearCache() {
    const ts::ConvertedCache cache(CacheFromSettings(*OpenSettings()));
    const int removed = cache.Clear();
    return QStringLiteral("Removed %1 cached %2 from %3.")
        .arg(removed)
        .arg(removed == 1 ? QStringLiteral("file") : QStringLiteral("files"), cache.Folder());
}

int RunWithoutWindow(const LaunchOptions& options) {
    if (options.clearCache) {
        QTextStream(stdout) << ClearCache() << Qt::endl;
        return kExitComplete;
    }
    const ts::CacheSettings cache = CacheFromSettings(*OpenSettings(), options.useCache);
    if (options.exportTarget)
        return RunExportToSqlite(options.file, *options.exportTarget, cache);
    if (options.exportServer)
        return RunExportToServer(options.file, *options.exportServer, cache);
    if (options.listQueries)
        return ListSavedQueries(options.file, options.hiddenQueries, cache);
    return RunQueryToCsv(*options.query, options.file, cache, options.parameters);
}
