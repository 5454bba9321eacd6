#include "LargeSelect.h"
#include "atMetaSQL.h"
#include "atMetaSQLImport.h"

#include <benchmark/benchmark.h>

namespace {

// A large SELECT (about 20 KB with 200 conditions) read into a fresh model.
void ImportLargeSelect(benchmark::State& state) {
    const QString sql = ts::LargeSelect(80, int(state.range(0)));
    for (auto _ : state) {
        TatMetaSQL model;
        ImportSQL(sql, model);
        benchmark::DoNotOptimize(model.Conditions().Count());
    }
    state.counters["sql_bytes"] = double(sql.size());
}
BENCHMARK(ImportLargeSelect)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
