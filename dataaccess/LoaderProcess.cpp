#include "LoaderProcess.h"

#include "Exception.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>

#include <sys/resource.h>

namespace ts {
namespace {

QString LoaderProgram() {
    const QString besideProgram = QCoreApplication::applicationDirPath() + QStringLiteral("/mdbloader");
    if (QCoreApplication::instance() && QFileInfo(besideProgram).isExecutable())
        return besideProgram;
    const QString built = QStringLiteral(TS_MDBLOADER_PATH);
    if (QFileInfo(built).isExecutable())
        return built;
    throw EDatabaseError(QStringLiteral("The Access reader program (mdbloader) was not found."));
}

EDatabaseError Damaged(const QString& file, const QString& reason) {
    return EDatabaseError(
        QStringLiteral("'%1' could not be read: the file seems damaged (%2).").arg(file, reason));
}

} // namespace

LoaderOutput RunLoader(const QString& accessFile, const QStringList& arguments,
                       std::chrono::milliseconds timeLimit, std::int64_t memoryLimit) {
    QProcess process;
    process.setProgram(LoaderProgram());
    process.setArguments(arguments);
    // A CPU limit backs the wall-clock limit up should this process itself be stopped.
    const rlim_t cpuSeconds = static_cast<rlim_t>(timeLimit.count() / 1000 + 2);
    process.setChildProcessModifier([memoryLimit, cpuSeconds] {
        const rlimit memory{static_cast<rlim_t>(memoryLimit), static_cast<rlim_t>(memoryLimit)};
        setrlimit(RLIMIT_AS, &memory);
        const rlimit cpu{cpuSeconds, cpuSeconds};
        setrlimit(RLIMIT_CPU, &cpu);
        const rlimit noCore{0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
    });
    process.start(QIODevice::ReadOnly);
    if (!process.waitForStarted())
        throw EDatabaseError(QStringLiteral("The Access reader program could not be started: %1")
                                 .arg(process.errorString()));
    process.closeWriteChannel();
    if (!process.waitForFinished(static_cast<int>(timeLimit.count()))) {
        process.kill();
        process.waitForFinished();
        throw Damaged(accessFile, QStringLiteral("reading it did not finish within %1 seconds")
                                      .arg(timeLimit.count() / 1000.0));
    }
    LoaderOutput output;
    const QByteArray out = process.readAllStandardOutput();
    for (const QByteArray& line : process.readAllStandardError().split('\n'))
        if (!line.trimmed().isEmpty())
            output.warnings << QString::fromUtf8(line.trimmed());
    if (process.exitStatus() != QProcess::NormalExit)
        throw Damaged(accessFile, QStringLiteral("the reader stopped abnormally"));
    const qsizetype error = out.lastIndexOf("ERROR\t");
    if (process.exitCode() != 0 || error >= 0 || !out.endsWith("OK\n")) {
        const QString reason = error >= 0 ? QString::fromUtf8(out.mid(error + 6)).trimmed()
                                          : QStringLiteral("the reader stopped abnormally");
        throw Damaged(accessFile, reason.contains(u"bad_alloc") ? QStringLiteral("the reader ran out of memory") : reason);
    }
    output.lines = out;
    return output;
}

} // namespace ts
