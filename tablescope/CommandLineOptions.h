#pragma once

#include <QCommandLineOption>
#include <QList>
#include <QStringList>

// The options of both programs, in the order --help lists them: the one table that the parser,
// the help and the programs' start-up read.
const QList<QCommandLineOption>& CommandLineOptions();

// Whether the option named `name` asks for a form that runs without a window.
bool IsFormOption(const QString& name);

// The names of the options among `arguments` (the program first), as the parser would find them:
// "--name value" and "--name=value" alike, nothing after "--". Used before the parser can run
// (Qt's own options of the window, such as -style, are not known to it).
QStringList OptionNamesGiven(const QStringList& arguments);
