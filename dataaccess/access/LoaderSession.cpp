#include "access/LoaderSession.h"

#include "Exception.h"
#include "access/reader/LoaderProtocol.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>

#include <csignal>
#include <sys/resource.h>

#include <algorithm>

namespace ts {
namespace {

QString LoaderProgram() {
    if (QCoreApplication::instance()) {
        const QString besideProgram = QCoreApplication::applicationDirPath() + QStringLiteral("/mdbloader");
        if (QFileInfo(besideProgram).isExecutable())
            return besideProgram;
        // Installed: the programs in <prefix>/bin, the reader in the library folder.
        const QString installed = QCoreApplication::applicationDirPath() +
                                  QStringLiteral("/../" TS_LOADER_INSTALL_DIR "/mdbloader");
        if (QFileInfo(installed).isExecutable())
            return QFileInfo(installed).canonicalFilePath();
    }
    const QString built = QStringLiteral(TS_MDBLOADER_PATH);
    if (QFileInfo(built).isExecutable())
        return built;
    throw EDatabaseError(QStringLiteral("The Access reader program (mdbloader) was not found."));
}

// Whether a failure reads as an allocation that the memory limit refused.
bool OutOfMemory(const QString& text) {
    static const char* signs[] = {"bad_alloc", "out of memory", "failed to allocate",
                                  "failed to map segment", "cannot allocate memory"};
    return std::any_of(std::begin(signs), std::end(signs), [&](const char* sign) {
        return text.contains(QLatin1String(sign), Qt::CaseInsensitive);
    });
}

// What the loader writes to standard error is read at least this often (milliseconds).
constexpr qint64 kErrorReadInterval = 50;
// The most of one line of standard error kept as a warning.
constexpr qsizetype kLongestErrorLine = 4096;
// What the reader last wrote to standard error, for telling an exhausted memory limit.
constexpr qsizetype kErrorTailBytes = 4096;

} // namespace

LoaderSession::LoaderSession(QString accessFile, QString workFile, LoaderLimits limits,
                             std::shared_ptr<const WorkMonitor> monitor, QString program)
    : accessFile_(std::move(accessFile)), workFile_(std::move(workFile)), limits_(limits),
      monitor_(std::move(monitor)), program_(std::move(program)) {}

LoaderSession::~LoaderSession() {
    Stop();
}

void LoaderSession::Launch() {
    process_ = std::make_unique<QProcess>();
    // Without a thread, the process gets no socket notifiers: only the blocking calls below drive
    // it, from whichever thread runs the work.
    process_->moveToThread(nullptr);
    process_->setProgram(program_.isEmpty() ? LoaderProgram() : program_);
    process_->setArguments({QStringLiteral("serve"), accessFile_, workFile_});
    const rlim_t memory = static_cast<rlim_t>(limits_.memoryBytes);
    const rlim_t cpu = static_cast<rlim_t>(limits_.cpuTime.count());
    process_->setChildProcessModifier([memory, cpu] {
        const rlimit limit{memory, memory};
        setrlimit(RLIMIT_AS, &limit);
        const rlimit cpuLimit{cpu, cpu};
        setrlimit(RLIMIT_CPU, &cpuLimit);
        const rlimit noCore{0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
    });
    process_->start();
    if (!process_->waitForStarted()) {
        const QString reason = process_->errorString();
        process_.reset();
        throw EDatabaseError(QStringLiteral("The Access reader program could not be started: %1").arg(reason));
    }
    catalogRead_ = false;
    errorLine_.clear();
}

void LoaderSession::Stop() {
    if (!process_)
        return;
    process_->closeWriteChannel(); // a healthy loader ends at the end of its input
    if (!process_->waitForFinished(1000)) {
        process_->kill();
        process_->waitForFinished();
    }
    process_.reset();
}

void LoaderSession::ReadStandardError() {
    const QByteArray chunk = process_->readAllStandardError();
    if (chunk.isEmpty())
        return;
    errorTail_ = (errorTail_ + chunk).right(kErrorTailBytes);
    errorLine_ += chunk;
    qsizetype from = 0;
    for (qsizetype end; warnings_.KeepsReaderLines() && (end = errorLine_.indexOf('\n', from)) >= 0;
         from = end + 1) {
        const QByteArray line = errorLine_.mid(from, end - from).trimmed();
        if (!line.isEmpty())
            warnings_.AddReaderLine(QString::fromUtf8(line));
    }
    if (!warnings_.KeepsReaderLines()) { // past the kept lines only the count grows
        const qsizetype lastEnd = errorLine_.lastIndexOf('\n');
        if (lastEnd >= from) {
            const QByteArrayView dropped = QByteArrayView(errorLine_).sliced(from, lastEnd + 1 - from);
            warnings_.AddReaderLinesDropped(dropped.count('\n'));
            from = lastEnd + 1;
        }
    }
    errorLine_.remove(0, from);
    if (errorLine_.size() > kLongestErrorLine) { // no end in sight: the start stands for the line
        warnings_.AddReaderLine(QString::fromUtf8(errorLine_.left(kLongestErrorLine)));
        errorLine_.clear();
    }
}

QByteArray LoaderSession::Await(std::chrono::milliseconds limit) {
    const QDeadlineTimer deadline(limit);
    QByteArray out;
    QString failure;
    bool timedOut = false;
    bool cpuSpent = false;
    errorTail_.clear();
    LoaderAnswer answer;
    qsizetype scanned = 0; // the output looked through for progress lines
    for (;;) {
        out += process_->readAllStandardOutput();
        for (qsizetype end; (end = out.indexOf('\n', scanned)) >= 0; scanned = end + 1)
            ReportRows(out.mid(scanned, end - scanned));
        ReadStandardError();
        // A Cancel wins over an answer that came with it: the user asked to stop, and a load
        // the loader had committed is written anew when asked again.
        if (monitor_ && monitor_->Cancelled()) {
            process_->kill();
            process_->waitForFinished();
            process_.reset();
            throw EDatabaseError(QStringLiteral("Reading '%1' was cancelled.").arg(accessFile_));
        }
        answer = ReadLoaderAnswer(out.toStdString());
        if (answer.complete) {
            // What the reader said before it answered belongs to this answer.
            process_->waitForReadyRead(0);
            ReadStandardError();
            break;
        }
        if (process_->state() == QProcess::NotRunning) {
            cpuSpent = process_->exitStatus() == QProcess::CrashExit && process_->exitCode() == SIGXCPU;
            failure = QStringLiteral("the reader stopped abnormally");
            break;
        }
        if (deadline.hasExpired()) {
            timedOut = true;
            break;
        }
        // Waiting for standard output alone would leave a flood on standard error to pile up
        // unread until the deadline, and its reading to run past it; short waits also notice a
        // cancel soon.
        process_->waitForReadyRead(
            static_cast<int>(std::min<qint64>(deadline.remainingTime(), kErrorReadInterval)));
    }
    if (answer.error)
        failure = QString::fromStdString(*answer.error).trimmed();
    if (!failure.isEmpty() || timedOut) {
        process_->kill(); // a failed loader may be stuck; what it wrote is rolled back
        process_->waitForFinished();
        ReadStandardError(); // its last words may tell a refused allocation
        process_.reset();
        // A limit can stop the reading of a sound file that is only large or slow.
        if (timedOut)
            throw EDatabaseError(QStringLiteral("'%1' could not be read: reading it did not finish within the "
                                                "time limit of %2 seconds. The file may be sound and only "
                                                "too large or slow to read in that time.")
                                     .arg(accessFile_).arg(limit.count() / 1000.0));
        if (cpuSpent)
            throw EDatabaseError(QStringLiteral("'%1' could not be read: the reader went past its limit of %2 "
                                                "seconds of processor time. The file may be sound and only "
                                                "too large to read within that limit.")
                                     .arg(accessFile_).arg(limits_.cpuTime.count()));
        if (OutOfMemory(failure + u'\n' + QString::fromUtf8(errorTail_)))
            throw EDatabaseError(QStringLiteral("'%1' could not be read: the reader went past its memory limit "
                                                "of %2 MB. The file may be sound and only too large to read "
                                                "within that limit.")
                                     .arg(accessFile_).arg(limits_.memoryBytes >> 20));
        throw EDatabaseError(QStringLiteral("'%1' could not be read: the file seems damaged (%2).")
                                 .arg(accessFile_, failure));
    }
    out.chop(3); // "OK\n"
    return out;
}

QByteArray LoaderSession::Catalog() {
    if (!process_)
        Launch();
    if (!catalogRead_) {
        Report(QStringLiteral("Reading the catalog of %1").arg(QFileInfo(accessFile_).fileName()));
        catalog_ = Await(limits_.catalogTime);
        catalogRead_ = true;
    }
    return catalog_;
}

void LoaderSession::CatalogBeforeRequest() {
    if (process_ && catalogRead_)
        return;
    // Said when the catalog was first read (by an earlier loader or a cache entry): said again
    // here, it would be taken for what the request's answer says.
    WarningLog earlier = std::exchange(warnings_, {});
    try {
        Catalog();
    } catch (const EDatabaseError&) {
        earlier.Append(warnings_); // they tell why this loader failed
        warnings_ = std::move(earlier);
        throw;
    }
    warnings_ = std::move(earlier);
}

QByteArray LoaderSession::Load(const QStringList& tables) {
    CatalogBeforeRequest(); // a restarted loader answers with the catalog first
    QByteArray request;
    for (const QString& table : tables)
        request += (request.isEmpty() ? "" : "\t") + QByteArray::fromStdString(EscapeField(table.toStdString()));
    process_->write(request + '\n');
    Report((tables.size() == 1 ? QStringLiteral("Reading table %1") : QStringLiteral("Reading tables %1"))
               .arg(tables.join(QStringLiteral(", "))));
    return Await(limits_.tableTime);
}

QByteArray LoaderSession::Indexes() {
    CatalogBeforeRequest();
    process_->write("\tindexes\n");
    Report(QStringLiteral("Reading the indexes of %1").arg(QFileInfo(accessFile_).fileName()));
    return Await(limits_.catalogTime);
}

QByteArray LoaderSession::Queries() {
    CatalogBeforeRequest();
    process_->write("\tqueries\n");
    Report(QStringLiteral("Reading the saved queries of %1").arg(QFileInfo(accessFile_).fileName()));
    return Await(limits_.catalogTime);
}

void LoaderSession::Report(const QString& text, qint64 done, qint64 total) const {
    if (monitor_)
        monitor_->Report({text, done, total});
}

// "P\t<table>\t<rows read>\t<stored rows>" while a table loads.
void LoaderSession::ReportRows(const QByteArray& line) const {
    if (!monitor_ || !line.startsWith("P\t"))
        return;
    const std::vector<std::string> parts = SplitFields(line.toStdString());
    if (parts.size() != 4)
        return;
    const QLocale english(QLocale::English);
    const qint64 read = QByteArray::fromStdString(parts[2]).toLongLong();
    const qint64 stored = QByteArray::fromStdString(parts[3]).toLongLong();
    const QString table = QString::fromStdString(parts[1]);
    if (stored >= read && stored > 0)
        Report(QStringLiteral("Reading table %1 (%2 of %3 rows)").arg(table, english.toString(read), english.toString(stored)),
               read, stored);
    else
        Report(QStringLiteral("Reading table %1 (%2 rows)").arg(table, english.toString(read)));
}

WarningLog LoaderSession::TakeWarnings() {
    return std::exchange(warnings_, {});
}

} // namespace ts
