#pragma once

#include "access/LoaderLimits.h"
#include "core/WarningLog.h"
#include "core/WorkControl.h"

#include <QByteArray>
#include <QStringList>
#include <memory>

class QProcess;

namespace ts {

// One running Access loader for one file: it reads the catalog when it starts and then loads
// tables on request into the work database. Each answer has a wall-clock limit and the process
// a memory limit; a hang, a crash, an exhausted limit or a reported failure stops the process
// and becomes EDatabaseError: an exhausted limit says which one and that the file may be sound,
// anything else that the file seems damaged. The next request starts a new process.
// Progress goes to the monitor ("Reading table Orders (12,000 of 48,000 rows)"); cancelling it
// stops the process within moments. The session may be used from one thread after another.
class LoaderSession {
public:
    // `program` replaces the loader program when not empty.
    LoaderSession(QString accessFile, QString workFile, LoaderLimits limits,
                  std::shared_ptr<const WorkMonitor> monitor = {}, QString program = {});
    ~LoaderSession();
    LoaderSession(const LoaderSession&) = delete;
    LoaderSession& operator=(const LoaderSession&) = delete;

    void Launch();        // starts the loader reading the catalog; returns at once
    QByteArray Catalog(); // the catalog lines, waiting for them when they are not in yet
    QByteArray Load(const QStringList& tables); // the "R" lines of the loaded tables
    QByteArray Indexes();                       // the "I" lines of every table
    QByteArray Queries(); // the "Q" and "S" lines of the saved queries
    WarningLog TakeWarnings(); // what the loader wrote to standard error, one warning a line

private:
    void Stop();
    // The catalog a loader started for a request answers with first; its warnings are dropped.
    void CatalogBeforeRequest();
    QByteArray Await(std::chrono::milliseconds limit);
    void ReadStandardError();
    void Report(const QString& text, qint64 done = 0, qint64 total = 0) const;
    void ReportRows(const QByteArray& line) const;

    QString accessFile_;
    QString workFile_;
    LoaderLimits limits_;
    std::shared_ptr<const WorkMonitor> monitor_;
    QString program_;
    std::unique_ptr<QProcess> process_;
    QByteArray catalog_;
    bool catalogRead_ = false;
    WarningLog warnings_;
    QByteArray errorLine_; // the start of a line the loader has not ended yet
    QByteArray errorTail_; // the last of what it wrote to standard error for this answer
};

} // namespace ts
