#pragma once

#include "RowFormats.h"
#include "cache/ConvertedCache.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

// What the program was asked to do on its command line:
//   tablescope [FILE]                     the window, opening FILE at start
//   tablescope --query SQL FILE           no window: the rows as CSV on standard output (FILE
//                                         may be a server URL)
//   tablescope --export-sqlite FILE OUT   no window: the whole database into a new SQLite file
//   tablescope --export-server FILE URL   no window: the whole database into new tables of a
//                                         server database
//   tablescope --queries [--hidden] FILE  no window: the file's saved queries as CSV
//   tablescope --clear-cache              no window: empties the cache of converted files
// --param NAME=VALUE (repeatable) gives a parameter of the saved queries --query runs.
// --format csv|tsv|json and --output FILE [--force], beside --query and --queries, say how and
// where rows are written. --no-cache, beside any form, reads the file anew and keeps nothing of it.
// Options take their values as "--name value" or "--name=value"; "--" ends the options.
struct LaunchOptions {
    QString file;
    std::optional<QString> query;
    std::optional<QString> exportTarget;
    std::optional<QString> exportServer; // the server database's URL
    bool listQueries = false;
    bool hiddenQueries = false;
    QHash<QString, QString> parameters;
    bool clearCache = false;
    bool useCache = true;
    RowFormat format = RowFormat::Csv;
    QString output; // empty for standard output
    bool force = false;

    bool WithoutWindow() const { return query || exportTarget || exportServer || listQueries || clearCache; }
};

// nullopt with `error` set when the arguments are not of that form.
std::optional<LaunchOptions> ParseCommandLine(const QStringList& arguments, QString& error);

// Exit statuses of the program.
constexpr int kExitComplete = 0;   // the whole answer
constexpr int kExitError = 1;      // an error, or a command line not of the forms above
constexpr int kExitIncomplete = 2; // an answer, but rows or tables of the file could not be read

// Where and how the rows of --query and --queries go: standard output unless `file` is given,
// which is written under a temporary name and put in place once complete; an existing file is
// replaced only with `force`.
struct RowsOutput {
    RowFormat format = RowFormat::Csv;
    QString file;
    bool force = false;
};

// Runs `sql` on `file` and writes the rows to `output`; the connection's warnings and the
// engine's message on standard error. The exit status.
int RunQuery(const QString& sql, const QString& file, const ts::CacheSettings& cache,
             const QHash<QString, QString>& parameters = {}, const RowsOutput& output = {});

// Writes the saved queries of `file` (Name, Kind, SQL, Message) to `output`, hidden ones only with
// `hidden`; a query that could not be read has its reason under Message. The exit status.
int ListSavedQueries(const QString& file, bool hidden, const ts::CacheSettings& cache,
                     const RowsOutput& output = {});

// Exports `file` to the SQLite file `target`, which must not exist yet; a message on standard
// error when it fails, and what the reader reported of a damaged file. The exit status.
int RunExportToSqlite(const QString& file, const QString& target, const ts::CacheSettings& cache);

// Copies the Access database `file` into the server database `url`, which must not have tables of
// its tables' names; messages on standard error as RunExportToSqlite. The exit status.
int RunExportToServer(const QString& file, const QString& url, const ts::CacheSettings& cache);

// Empties the cache of converted files; the message saying how many were removed, and from where.
QString ClearCache();

// Runs the command-line form of `options` (WithoutWindow()). The exit status.
int RunWithoutWindow(const LaunchOptions& options);
