#pragma once

#include "core/DatabaseEngine.h"
#include "servers/ServerAddress.h"
#include "core/WorkControl.h"

#include <QHash>

namespace ts {

class PostgresSession;

// A database on a PostgreSQL server; statements are the server's own SQL. Tables of schemas
// outside the search path are listed by their qualified names ("sales.orders").
class PostgresEngine : public DatabaseEngine {
public:
    PostgresEngine(const ServerAddress& address, const QString& password,
                   std::shared_ptr<const WorkMonitor> monitor);
    ~PostgresEngine() override;

    QStringList TableNames() const override;
    FieldDefs FieldDefsOf(const QString& table) override;
    TableDefinition DefinitionOf(const QString& table) override;
    std::unique_ptr<RowCursor> Prepare(const QString& sql) override;

private:
    std::shared_ptr<PostgresSession> session_;
    mutable QHash<QString, QByteArray> quotedNames_; // listed name -> its quoted qualified name
};

} // namespace ts
