#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// What the program was asked to do on its command line:
//   tablescope [FILE]                     the window, opening FILE at start
//   tablescope --query SQL FILE           no window: the rows as CSV on standard output (FILE
//                                         may be a server URL)
//   tablescope --export-sqlite FILE OUT   no window: the whole database into a new SQLite file
struct LaunchOptions {
    QString file;
    std::optional<QString> query;
    std::optional<QString> exportTarget;

    bool WithoutWindow() const { return query || exportTarget; }
};

// nullopt with `error` set when the arguments are not of that form.
std::optional<LaunchOptions> ParseCommandLine(const QStringList& arguments, QString& error);

// Exit statuses of the program.
constexpr int kExitComplete = 0;   // the whole answer
constexpr int kExitError = 1;      // an error, or a command line not of the forms above
constexpr int kExitIncomplete = 2; // an answer, but rows or tables of the file could not be read

// Runs `sql` on `file` and writes the rows as CSV to standard output; the connection's warnings
// and the engine's message on standard error. The exit status.
int RunQueryToCsv(const QString& sql, const QString& file);

// Exports `file` to the SQLite file `target`, which must not exist yet; a message on standard
// error when it fails, and what the reader reported of a damaged file. The exit status.
int RunExportToSqlite(const QString& file, const QString& target);

// Runs the command-line form of `options` (WithoutWindow()). The exit status.
int RunWithoutWindow(const LaunchOptions& options);
