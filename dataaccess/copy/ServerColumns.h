#pragma once

#include "core/AccessTable.h"
#include "servers/ServerAddress.h"

#include <QByteArray>
#include <QString>
#include <QVariant>

// How the columns and values of Access tables are written into server databases.
namespace ts {

// The declared type of `column` in a CREATE TABLE of a `kind` server, an AutoNumber numbering
// itself. `leadsPrimaryKey`: MariaDB numbers a column by itself only when a key starts with it.
QString ServerColumnType(ServerKind kind, const AccessColumn& column, bool leadsPrimaryKey);

// A value of `column` as one field of a row of PostgreSQL's COPY text format, escapes included;
// "\N" for Null.
QByteArray PostgresCopyField(const QVariant& value, const AccessColumn& column);

// A value of `column` as a literal of MariaDB's SQL in a session with ANSI_QUOTES and
// NO_BACKSLASH_ESCAPES, where a quote is the only character a string escapes.
QString MariaDbLiteral(const QVariant& value, const AccessColumn& column);

} // namespace ts
