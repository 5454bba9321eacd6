#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// What the program was asked to do on its command line:
//   tablescope [FILE]              the window, opening FILE at start
//   tablescope --query SQL FILE    no window: the rows as CSV on standard output
struct LaunchOptions {
    QString file;
    std::optional<QString> query;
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
