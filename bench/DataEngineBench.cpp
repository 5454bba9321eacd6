// The Access engine on Northwind.mdb, cold (loader runs included) and warm, beside the same work
// done by hand with mdb-export into sqlite3.
#include "connection/ConnectionString.h"
#include "connection/Connection.h"
#include "TempDir.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

namespace {

const QString kNorthwind = QStringLiteral(TS_TEST_DATA_DIR "/Northwind.mdb");

const QString kJoinGroupOrder = QStringLiteral(
    "SELECT c.CategoryName, Count(*) AS Lines, Sum(d.Quantity * d.UnitPrice) AS Total "
    "FROM ([Order Details] AS d INNER JOIN Products AS p ON d.ProductID = p.ProductID) "
    "INNER JOIN Categories AS c ON p.CategoryID = c.CategoryID "
    "GROUP BY c.CategoryName ORDER BY Sum(d.Quantity * d.UnitPrice) DESC");

std::unique_ptr<ts::Connection> Open() {
    auto c = std::make_unique<ts::Connection>();
    c->SetConnectionString(ts::AccessConnectionString(kNorthwind));
    c->Open();
    return c;
}

int RunAll(ts::Connection& c, const QString& sql) {
    auto cursor = c.Prepare(sql);
    QVector<ts::Row> rows;
    while (cursor->Fetch(1000, rows) > 0) {
    }
    return static_cast<int>(rows.size());
}

void OpenAndListTables(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(Open()->GetTableNames());
}
BENCHMARK(OpenAndListTables)->Unit(benchmark::kMillisecond);

void JoinGroupOrderCold(benchmark::State& state) {
    for (auto _ : state) {
        auto c = Open();
        if (RunAll(*c, kJoinGroupOrder) != 8)
            state.SkipWithError("wrong row count");
    }
}
BENCHMARK(JoinGroupOrderCold)->Unit(benchmark::kMillisecond);

void JoinGroupOrderWarm(benchmark::State& state) {
    auto c = Open();
    RunAll(*c, kJoinGroupOrder);
    for (auto _ : state)
        benchmark::DoNotOptimize(RunAll(*c, kJoinGroupOrder));
}
BENCHMARK(JoinGroupOrderWarm)->Unit(benchmark::kMillisecond);

// The comparison: what a user does by hand without this engine. Skipped when mdbtools' programs
// are not installed.
bool HaveMdbTools() {
    return std::system("command -v mdb-export >/dev/null && command -v sqlite3 >/dev/null") == 0;
}

void MdbExportListTables(benchmark::State& state) {
    if (!HaveMdbTools())
        return state.SkipWithError("mdb-tables not installed");
    const std::string command = "mdb-tables -1 '" + kNorthwind.toStdString() + "' >/dev/null";
    for (auto _ : state)
        if (std::system(command.c_str()) != 0)
            state.SkipWithError("mdb-tables failed");
}
BENCHMARK(MdbExportListTables)->Unit(benchmark::kMillisecond);

void MdbExportIntoSqliteCold(benchmark::State& state) {
    if (!HaveMdbTools())
        return state.SkipWithError("mdb-export not installed");
    const QString file = "'" + kNorthwind + "'";
    const QStringList tables = {"Order Details", "Products", "Categories"};
    for (auto _ : state) {
        ts::test::TempDir dir;
        const QString db = "'" + QString::fromStdString((dir / "nw.sqlite").string()) + "'";
        QString script = "set -e; (";
        for (const QString& table : tables)
            script += QString("mdb-schema -T '%1' %2 sqlite; ").arg(table, file);
        script += "echo 'BEGIN;'; ";
        for (const QString& table : tables)
            script += QString("mdb-export -b strip -I sqlite %1 '%2'; ").arg(file, table);
        script += QString("echo 'COMMIT;') | sqlite3 %1; sqlite3 %1 \"%2\" >/dev/null")
                      .arg(db, kJoinGroupOrder);
        const QString command = "bash -c '" + script.replace("'", "'\\''") + "'";
        if (std::system(command.toStdString().c_str()) != 0)
            state.SkipWithError("mdb-export into sqlite3 failed");
    }
}
BENCHMARK(MdbExportIntoSqliteCold)->Unit(benchmark::kMillisecond);

} // namespace
