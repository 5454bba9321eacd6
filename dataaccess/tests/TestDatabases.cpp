#include "TestDatabases.h"

#include "RowCursor.h"

#include <sqlite3.h>

#include <stdexcept>

namespace ts::test {

QString FixturePath(const QString& name) {
    return QStringLiteral(TS_TEST_DATA_DIR "/") + name;
}

std::unique_ptr<Connection> OpenConnection(const QString& path) {
    auto connection = std::make_unique<Connection>();
    connection->SetConnectionString(AccessConnectionString(path));
    connection->Open();
    return connection;
}

void CreateSqliteFile(const QString& path, const QString& script) {
    sqlite3* db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, script.toUtf8().constData(), nullptr, nullptr, &error);
    const std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    if (rc != SQLITE_OK)
        throw std::runtime_error("test database script failed: " + message);
}

QStringList RowTexts(Connection& connection, const QString& sql) {
    auto cursor = connection.Prepare(sql);
    QVector<Row> rows;
    while (cursor->Fetch(1000, rows) > 0) {
    }
    QStringList texts;
    for (const Row& row : rows) {
        QStringList values;
        for (const QVariant& v : row)
            values << (v.isNull() ? QStringLiteral("<null>") : v.toString());
        texts << values.join(u'|');
    }
    return texts;
}

} // namespace ts::test
