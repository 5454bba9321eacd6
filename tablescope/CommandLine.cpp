#include "CommandLine.h"

#include "CommandLineOptions.h"
#include "core/PartialFile.h"
#include "connection/Connection.h"
#include "connection/ConnectionString.h"
#include "CsvExport.h"
#include "Exception.h"
#include "core/RowCursor.h"
#include "servers/ServerAddress.h"
#include "copy/ServerExport.h"
#include "Settings.h"
#include "copy/SqliteExport.h"

#include <QCommandLineParser>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <cstdio>

namespace {

const QString kUsage = QStringLiteral(
    "Usage: tablescope [FILE] | tablescope --query SQL [--param NAME=VALUE]... [--format FORMAT] "
    "[--output FILE [--force]] FILE | "
    "tablescope --export-sqlite FILE OUT | tablescope --export-server FILE URL | "
    "tablescope --queries [--hidden] [--format FORMAT] [--output FILE [--force]] FILE | "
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
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOptions(CommandLineOptions());
    if (!parser.parse(arguments)) {
        error = parser.errorText();
        return std::nullopt;
    }
    LaunchOptions options;
    const QStringList positional = parser.positionalArguments();
    const bool exportSqlite = parser.isSet(QStringLiteral("export-sqlite"));
    const bool exportServer = parser.isSet(QStringLiteral("export-server"));
    if (parser.isSet(QStringLiteral("query")))
        options.query = parser.value(QStringLiteral("query"));
    options.listQueries = parser.isSet(QStringLiteral("queries"));
    options.hiddenQueries = parser.isSet(QStringLiteral("hidden"));
    options.clearCache = parser.isSet(QStringLiteral("clear-cache"));
    options.useCache = !parser.isSet(QStringLiteral("no-cache"));
    for (const QString& given : parser.values(QStringLiteral("param"))) {
        const qsizetype equals = given.indexOf(u'=');
        if (equals <= 0) {
            error = QStringLiteral("--param needs NAME=VALUE");
            return std::nullopt;
        }
        options.parameters.insert(given.left(equals), given.mid(equals + 1));
    }
    const bool rows = options.query || options.listQueries;
    if (parser.isSet(QStringLiteral("format"))) {
        const auto format = RowFormatNamed(parser.value(QStringLiteral("format")));
        if (!format) {
            error = QStringLiteral("--format takes csv, tsv or json, not '%1'").arg(parser.value(QStringLiteral("format")));
            return std::nullopt;
        }
        options.format = *format;
    }
    options.output = parser.value(QStringLiteral("output"));
    options.force = parser.isSet(QStringLiteral("force"));
    if ((parser.isSet(QStringLiteral("format")) || parser.isSet(QStringLiteral("output"))) && !rows) {
        error = QStringLiteral("--format and --output go with --query or --queries");
        return std::nullopt;
    }
    if (options.force && options.output.isEmpty()) {
        error = QStringLiteral("--force goes with --output");
        return std::nullopt;
    }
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

namespace {

// Writes the rows `write` gives to standard output or to the output's file, put in place once
// complete; nothing of a failed run is left behind.
template <typename Write> void WriteOutput(const RowsOutput& output, Write write) {
    if (output.file.isEmpty()) {
        QTextStream out(stdout); // flushed when it goes, before the warnings
        write(out);
        return;
    }
    ts::PartialFile partial(output.file);
    QFile file(partial.Path());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw ts::EDatabaseError(
            QStringLiteral("The file '%1' could not be written: %2").arg(output.file, file.errorString()));
    QTextStream out(&file);
    write(out);
    out.flush();
    if (out.status() != QTextStream::Ok || !file.flush())
        throw ts::EDatabaseError(
            QStringLiteral("The file '%1' could not be written: %2").arg(output.file, file.errorString()));
    file.close();
    partial.Commit(output.force);
}

// An output file that exists is refused before any work, unless it is to be replaced.
bool RefusedOutput(const RowsOutput& output) {
    if (output.file.isEmpty() || output.force || !QFileInfo::exists(output.file))
        return false;
    QTextStream(stderr) << QStringLiteral("The file '%1' already exists; --force replaces it.").arg(output.file)
                        << Qt::endl;
    return true;
}

} // namespace

int RunQuery(const QString& sql, const QString& file, const ts::CacheSettings& cache,
             const QHash<QString, QString>& parameters, const RowsOutput& output) {
    if (RefusedOutput(output))
        return kExitError;
    return RunOnFile(file, cache, [&](ts::Connection& connection) {
        connection.SetParameterValues(parameters);
        const auto cursor = connection.Prepare(sql);
        if (cursor->ReturnsRows())
            WriteOutput(output, [&](QTextStream& out) { WriteRows(*cursor, out, output.format); });
        else
            cursor->Execute();
        return connection.DataLost() ? kExitIncomplete : kExitComplete;
    });
}

int ListSavedQueries(const QString& file, bool hidden, const ts::CacheSettings& cache, const RowsOutput& output) {
    if (RefusedOutput(output))
        return kExitError;
    return RunOnFile(file, cache, [&](ts::Connection& connection) {
        const QList<ts::SavedQuery> queries = connection.GetSavedQueries();
        WriteOutput(output, [&](QTextStream& out) {
            ts::FieldDefs fields;
            for (const char* name : {"Name", "Kind", "SQL", "Message"})
                fields << ts::FieldDef{QString::fromLatin1(name), ts::ftWideString};
            RowsWriter writer(out, output.format, fields);
            for (const ts::SavedQuery& query : queries)
                if (hidden || !query.hidden)
                    writer.Row({query.name, ts::SavedQueryKindName(query.kind), query.sql, query.error});
            writer.End();
        });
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
        for (const QString& message : target.Losses() + QStringList{target.LeftoversMessage(), target.NamesMessage()})
            if (!message.isEmpty())
                QTextStream(stderr) << message << Qt::endl;
        return connection.DataLost() || !target.Losses().isEmpty() ? kExitIncomplete : kExitComplete;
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
    const RowsOutput output{options.format, options.output, options.force};
    if (options.listQueries)
        return ListSavedQueries(options.file, options.hiddenQueries, cache, output);
    return RunQuery(*options.query, options.file, cache, options.parameters, output);
}
