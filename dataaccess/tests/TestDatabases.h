#pragma once

#include "connection/Connection.h"
#include "connection/ConnectionString.h"
#include "QtPrinters.h"
#include "TempDir.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <ostream>


namespace ts::test {

QString FixturePath(const QString& name); // a file of tests/data
// The product's builder under the name the grid model's tests know it by.
inline QString JetConnectionString(const QString& path) { return AccessConnectionString(path); }
// A connection opened on a file of tests/data or another path.
std::unique_ptr<Connection> OpenConnection(const QString& path);
// One connection per file of tests/data for the whole test program: loading is the slow part.
Connection& Fixture(const QString& file);
// Creates a SQLite file at `path` and runs `script` (several statements) on it.
void CreateSqliteFile(const QString& path, const QString& script);
// A connection on an Access fixture whose reader is a stand-in script in `dir`: it answers the
// catalog with a table Shippers of one column and runs `onLoad` (shell lines) when asked to load.
std::unique_ptr<Connection> OpenWithStandInReader(const TempDir& dir, const std::string& onLoad);
// Every row of a statement, each as its values' texts joined by '|' (Null as "<null>").
QStringList RowTexts(Connection& connection, const QString& sql);
QStringList RowTexts(RowCursor& cursor);
// The message of the error `work` throws; "<no error>" when it throws none.
QString ErrorOf(const std::function<void()>& work);

} // namespace ts::test
