#pragma once

#include "sqlite/SqlEngine.h"

namespace ts {

// A SQLite file, opened read-write; statements run on it directly.
class SqliteFileEngine : public SqlEngine {
public:
    SqliteFileEngine(const QString& path, std::shared_ptr<const WorkMonitor> monitor);

    QStringList TableNames() const override;
    FieldDefs FieldDefsOf(const QString& table) override;
    TableDefinition DefinitionOf(const QString& table) override;

protected:
    void BeforeRun(bool, const QSet<QString>&) override {}
    bool Allows(int) const override { return true; }
};

} // namespace ts
