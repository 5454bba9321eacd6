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

// Runs `sql` on `file` and writes the rows as CSV to standard output; the engine's message on
// standard error. The exit status.
int RunQueryToCsv(const QString& sql, const QString& file);
