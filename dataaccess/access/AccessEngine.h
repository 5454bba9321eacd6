#pragma once

#include "access/AccessCatalog.h"
#include "cache/ConvertedCache.h"
#include "access/KeptConversion.h"
#include "access/LoaderSession.h"
#include "access/LoaderLimits.h"
#include "sqlite/SqlEngine.h"
#include "core/WorkControl.h"
#include "core/WorkFolderCleanup.h"

#include <QHash>
#include <optional>
#include <QTemporaryDir>

namespace ts {

// The folder of the work database and the loader; a base, so that the loader reads the catalog
// while the work database is made, and both go after the database closed.
struct AccessWorkFolder {
    // With `launch`, the loader starts reading the catalog at once.
    AccessWorkFolder(const QString& path, const LoaderLimits& limits,
                     std::shared_ptr<const WorkMonitor> monitor, const QString& loaderProgram, bool launch);
    ~AccessWorkFolder();
    AccessWorkFolder(const AccessWorkFolder&) = delete;
    AccessWorkFolder& operator=(const AccessWorkFolder&) = delete;
    QString WorkFile() const;

    QTemporaryDir workDir_{WorkFolderTemplate()};
    std::unique_ptr<LoaderSession> loader_;
};

// An Access file, read-only. Opening starts the loader, which reads the catalog, and a private
// SQLite work database; the first statement that names a table makes its empty copy there, and
// the loader fills it. Both report to `monitor` and stop when it is cancelled;
// `loaderProgram` replaces the loader when not empty.
// With the cache on, what an earlier run read of the same unchanged file is used in place of the
// loader's answers, warnings and losses included, and what this run read is kept when it closes.
class AccessEngine : private AccessWorkFolder, public SqlEngine {
public:
    // What the loader said before the catalog could not be read goes to `failedOpen`.
    AccessEngine(const QString& path, const LoaderLimits& limits, WarningLog& failedOpen,
                 std::shared_ptr<const WorkMonitor> monitor, const QString& loaderProgram = {},
                 const CacheSettings& cache = {});
    ~AccessEngine() override;

    QStringList TableNames() const override;
    FieldDefs FieldDefsOf(const QString& table) override;
    TableDefinition DefinitionOf(const QString& table) override;
    QList<SavedQuery> SavedQueries() override;
    void SetParameterValues(const QHash<QString, QString>& values) override;

protected:
    void BeforeRun(bool readOnly, const QSet<QString>& tables) override;
    bool Allows(int action) const override;
    bool MakeTable(const QString& name) override;
    bool Shows(const QString& table) const override;
    QString MissingTableMessage(const QString& name) const override;
    QString DamageNote() const override;
    QString TextCollation() const override;

private:
    struct CacheLookup {
        std::optional<FileIdentity> file; // none when nothing is cached for this engine
        QString entry;                    // the entry found for it
        QString refused;                  // why the cache is not used in this run
        std::chrono::system_clock::time_point readStart;
    };
    static CacheLookup LookUp(const QString& path, const CacheSettings& cache, const QString& loaderProgram);
    AccessEngine(CacheLookup lookup, const QString& path, const LoaderLimits& limits, WarningLog& failedOpen,
                 std::shared_ptr<const WorkMonitor> monitor, const QString& loaderProgram, const CacheSettings& cache);

    KeptAnswer CatalogAnswer(WarningLog& failedOpen);
    void TakeLoad(const QStringList& tables, const QByteArray& lines, const WarningLog& warned);
    void Keep();
    QString UnreadableMessage(const AccessTable& table) const;
    const AccessTable* FindTable(const QString& name) const;
    void Load(const QStringList& tables);
    const SavedQuery* FindQuery(const QString& name);
    // The view that runs a saved query; false when the query returns no rows to view.
    bool MakeView(const SavedQuery& query);
    QString ViewSql(const SavedQuery& query);
    void DropParameterViews();
    bool Cancelled() const;

    QString path_;
    int bytesPerCharacter_ = 2; // of text sizes as the file records them
    QList<AccessTable> catalog_;
    bool indexesRead_ = false;
    QSet<QString> loaded_;
    QSet<QString> made_; // work tables made so far
    QHash<QString, QString> failed_; // table -> the error its load ended with
    QString catalogDamage_;          // what the catalog could not give; empty when sound
    std::optional<QList<SavedQuery>> queries_; // read when first asked for
    QHash<QString, QString> parameterValues_;
    QSet<QString> parameterViews_; // views made with parameter values, made anew when they change
    bool describing_ = false;      // listing columns: a parameter without a value stands as Null
    std::shared_ptr<const WorkMonitor> monitor_;
    ConvertedCache cache_;
    CacheLookup lookup_;
    std::optional<KeptConversion> kept_; // the cache entry in use
    QList<KeptAnswer> fresh_;            // the loader's answers in this run, to be kept
};

} // namespace ts
