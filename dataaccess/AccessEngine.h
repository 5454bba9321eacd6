#pragma once

#include "AccessCatalog.h"
#include "LoaderLimits.h"
#include "SqlEngine.h"

#include <QHash>
#include <QTemporaryDir>

namespace ts {

// The folder of the work database; a base, so that it exists before the database opens and goes
// after it closed.
struct AccessWorkFolder {
    QTemporaryDir workDir_;
};

// An Access file, read-only. Opening reads the catalog through the loader and makes empty
// copies of the tables in a private SQLite work database; a table's rows are loaded the first
// time a statement refers to it.

class AccessEngine : private AccessWorkFolder, public SqlEngine {
public:
    AccessEngine(const QString& path, const LoaderLimits& limits);
    ~AccessEngine() override;

    QStringList TableNames() const override;
    FieldDefs FieldDefsOf(const QString& table) override;

protected:
    void BeforeRun(bool readOnly, const QSet<QString>& tables) override;
    bool Allows(int action) const override;

private:
    const AccessTable* FindTable(const QString& name) const;
    void Load(const QStringList& tables);

    QString path_;
    LoaderLimits limits_;
    QList<AccessTable> catalog_;
    QSet<QString> loaded_;
    QHash<QString, QString> failed_; // table -> the error its load ended with
};

} // namespace ts
