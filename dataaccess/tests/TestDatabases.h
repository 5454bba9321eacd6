#pragma once

#include <QString>

namespace ts::test {

QString FixturePath(const QString& name); // a file of tests/data
QString JetConnectionString(const QString& path);
// Creates a SQLite file at `path` and runs `script` (several statements) on it.
void CreateSqliteFile(const QString& path, const QString& script);

} // namespace ts::test
