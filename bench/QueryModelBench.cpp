// A million-row SQLite table shown through QueryTableModel: the time until a grid has its first
// rows, until the row count is known, until the last row shows (Ctrl+End), and the memory of
// reading every row from the first to the last as a grid scrolled end to end, and scrolling back
// up through the rows still held.
#include "connection/ConnectionString.h"
#include "connection/Query.h"
#include "connection/QueryTableModel.h"
#include "TempDir.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <sys/resource.h>
#include <unistd.h>

#include <fstream>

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

double ResidentMegabytes() {
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024.0) / 1024.0;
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

    // What a grid asks for to paint one row.
    QString RowText(int row) const {
        QString text;
        for (int c = 0; c < model.columnCount(); ++c)
            text += model.data(model.index(row, c)).toString();
        return text;
    }
};

void MillionRowsFirstRows(benchmark::State& state) {
    MillionRowFile();
    for (auto _ : state) {
        Grid grid;
        grid.query.Open();
        benchmark::DoNotOptimize(grid.RowText(0));
        if (grid.model.rowCount() != grid.query.OpenCountLimit())
            state.SkipWithError("first rows missing");
    }
    state.counters["peak_MB"] = PeakMegabytes();
}
BENCHMARK(MillionRowsFirstRows)->Unit(benchmark::kMillisecond);

void MillionRowsCounted(benchmark::State& state) {
    MillionRowFile();
    for (auto _ : state) {
        Grid grid;
        grid.query.Open();
        grid.model.FetchAll();
        if (grid.model.rowCount() != kRows)
            state.SkipWithError("rows missing");
    }
}
BENCHMARK(MillionRowsCounted)->Unit(benchmark::kMillisecond);

// Ctrl+End on a freshly opened grid: count the rest, then show the last rows.
void MillionRowsLastRow(benchmark::State& state) {
    MillionRowFile();
    QString last;
    for (auto _ : state) {
        Grid grid;
        grid.query.Open();
        grid.model.FetchAll();
        for (int row = kRows - 30; row < kRows; ++row)
            last = grid.RowText(row);
    }
    if (!last.startsWith(QStringLiteral("1000000Customer number 1000000")))
        state.SkipWithError("wrong last row");
}
BENCHMARK(MillionRowsLastRow)->Unit(benchmark::kMillisecond);

void MillionRowsScrolledToTheEnd(benchmark::State& state) {
    MillionRowFile();
    const double before = ResidentMegabytes();
    int mostHeld = 0;
    for (auto _ : state) {
        Grid grid;
        grid.query.Open();
        for (int row = 0; row < grid.model.rowCount(); ++row) {
            if (row + 1 == grid.model.rowCount()) // a view at the bottom fetches more
                grid.model.fetchMore({});
            benchmark::DoNotOptimize(grid.RowText(row));
            mostHeld = std::max(mostHeld, grid.query.RowsHeld());
        }
        if (grid.model.rowCount() != kRows)
            state.SkipWithError("rows missing");
        state.counters["rss_at_end_MB"] = ResidentMegabytes();
    }
    state.counters["rss_before_MB"] = before;
    state.counters["most_rows_held"] = mostHeld;
    state.counters["peak_MB"] = PeakMegabytes();
}
BENCHMARK(MillionRowsScrolledToTheEnd)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

// Back up from the end through the last 10,000 rows, which the grid still holds: read from memory,
// never by running the statement again (a re-run reads up to a million rows each time).
void MillionRowsScrolledBackThroughHeldRows(benchmark::State& state) {
    MillionRowFile();
    Grid grid;
    grid.query.Open();
    grid.model.FetchAll();
    constexpr int kBack = 10'000;
    for (int row = kRows - kBack; row < kRows; ++row)
        benchmark::DoNotOptimize(grid.RowText(row));
    for (auto _ : state)
        for (int row = kRows - 1; row >= kRows - kBack; --row)
            benchmark::DoNotOptimize(grid.RowText(row));
    state.counters["rows_held"] = grid.query.RowsHeld();
}
BENCHMARK(MillionRowsScrolledBackThroughHeldRows)->Unit(benchmark::kMillisecond);
