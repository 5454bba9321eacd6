#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

namespace ts::test {

struct ProgramRun {
    int status = -1;
    QString out, err;
};

// Runs the command-line program with one more variable in its environment.
inline ProgramRun RunTablescope(const QStringList& arguments, const QString& envName, const QString& envValue) {
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(envName, envValue);
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(TABLESCOPE_EXE), arguments);
    program.waitForFinished(60'000);
    return {program.exitCode(), QString::fromUtf8(program.readAllStandardOutput()),
            QString::fromUtf8(program.readAllStandardError())};
}

} // namespace ts::test
