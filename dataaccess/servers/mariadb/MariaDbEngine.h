#pragma once

#include "core/DatabaseEngine.h"
#include "servers/ServerAddress.h"
#include "core/WorkControl.h"

namespace ts {

class MariaDbSession;

// A database on a MariaDB or MySQL server; statements are the server's own SQL.
class MariaDbEngine : public DatabaseEngine {
public:
    MariaDbEngine(const ServerAddress& address, const QString& password,
                  std::shared_ptr<const WorkMonitor> monitor);
    ~MariaDbEngine() override;

    QStringList TableNames() const override;
    FieldDefs FieldDefsOf(const QString& table) override;
    TableDefinition DefinitionOf(const QString& table) override;
    std::unique_ptr<RowCursor> Prepare(const QString& sql) override;

private:
    std::shared_ptr<MariaDbSession> session_;
};

// The tables and views of the session's database, by name.
QStringList MariaDbTableNames(const std::shared_ptr<MariaDbSession>& session);

} // namespace ts
