// A million-row SQLite table shown through QueryTableModel: the time until a grid has its first
// rows, and the peak memory of opening it and of reading it all.
#include "ConnectionString.h"
#include "Query.h"
#include "QueryTableModel.h"
#include "TempDir.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <sys/resource.h>

namespace {

constexpr int kRows = 1'000'000;

const ts::test::TempDir& Folder() {
    static const ts::test::TempDir dir;
    return dir;
}

QString MillionRowFile() {
    static const QString path = [] {
        const std::string file = (Folder() / "million.sqlite").string();
        sqlite3* db = nullptr;
        sqlite3_open(file.c_str(), &db);
        sqlite3_exec(db,
                     "CREATE TABLE Big (Id INTEGER PRIMARY KEY, Name VARCHAR(40), Amount CURRENCY,"
                     " Day DATETIME);"
                     "WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c WHERE n < 1000000)"
                     " INSERT INTO Big SELECT n, 'Customer number ' || n, n / 100.0,"
                     " '2024-01-01 00:00:00' FROM c;",
                     nullptr, nullptr, nullptr);
        sqlite3_close(db);
        return QString::fromStdString(file);
    }();
    return path;
}

double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

struct Grid {
    ts::Connection connection;
    ts::Query query;
    ts::QueryTableModel model;

    Grid() {
        connection.SetConnectionString(ts::AccessConnectionString(MillionRowFile()));
        query.SetConnection(&connection);
        query.SetSQL("SELECT * FROM Big ORDER BY Id");
        model.SetQuery(&query);
    }
};

void MillionRowsFirstRows(benchmark::State& state) {
    MillionRowFile();
    for (auto _ : state) {
        Grid grid;
        grid.query.Open();
        if (grid.model.rowCount() != grid.model.ChunkSize())
            state.SkipWithError("first chunk missing");
    }
    state.counters["peak_MB"] = PeakMegabytes();
}
BENCHMARK(MillionRowsFirstRows)->Unit(benchmark::kMillisecond);

void MillionRowsScrolledToTheEnd(benchmark::State& state) {
    MillionRowFile();
    for (auto _ : state) {
        Grid grid;
        grid.query.Open();
        while (grid.model.canFetchMore({}))
            grid.model.fetchMore({});
        if (grid.model.rowCount() != kRows)
            state.SkipWithError("rows missing");
    }
    state.counters["peak_MB"] = PeakMegabytes();
}
BENCHMARK(MillionRowsScrolledToTheEnd)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
