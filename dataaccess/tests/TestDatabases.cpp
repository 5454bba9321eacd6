#include "TestDatabases.h"

#include "Exception.h"
#include "core/RowCursor.h"
#include "SqliteFile.h"

#include <filesystem>
#include <map>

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

Connection& Fixture(const QString& file) {
    static std::map<QString, std::unique_ptr<Connection>> open;
    auto& connection = open[file];
    if (!connection)
        connection = OpenConnection(FixturePath(file));
    return *connection;
}

void CreateSqliteFile(const QString& path, const QString& script) {
    WriteSqliteFile(path.toStdString(), script.toStdString());
}

std::unique_ptr<Connection> OpenWithStandInReader(const TempDir& dir, const std::string& onLoad) {
    const std::string loader = (dir / "loader.sh").string();
    dir.WriteFile("loader.sh", "#!/bin/sh\n"
                               "printf 'T\\tShippers\\t3\\t0\\nC\\tShipperID\\t4\\t4\\t0\\t0\\t0\\nOK\\n'\n"
                               "read request\n" +
                                   onLoad);
    std::filesystem::permissions(loader, std::filesystem::perms::owner_all);
    auto connection = std::make_unique<Connection>();
    connection->SetLoaderProgram(QString::fromStdString(loader));
    connection->SetConnectionString(AccessConnectionString(FixturePath("Northwind.mdb")));
    connection->Open();
    return connection;
}

QStringList RowTexts(Connection& connection, const QString& sql) {
    return RowTexts(*connection.Prepare(sql));
}

QStringList RowTexts(RowCursor& cursor) {
    QVector<Row> rows;
    while (cursor.Fetch(1000, rows) > 0) {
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

QString ErrorOf(const std::function<void()>& work) {
    try {
        work();
    } catch (const Exception& e) {
        return e.Message();
    }
    return QStringLiteral("<no error>");
}

} // namespace ts::test
