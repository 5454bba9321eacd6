#include "LargeSelect.h"
#include "atSqlParser.h"

#include <benchmark/benchmark.h>

namespace {

void ParseRepeatedly(benchmark::State& state, const QString& sql) {
    for (auto _ : state) {
        TatSqlParser parser;
        parser.SetSQLText(sql);
        parser.Parse();
        if (!parser.Valid())
            state.SkipWithError("the SELECT does not parse");
        benchmark::DoNotOptimize(parser.RootNode().Nodes().Count());
    }
}

void ParseLargeSelect(benchmark::State& state) {
    const QString sql = ts::LargeSelect(80, int(state.range(0)));
    ParseRepeatedly(state, sql);
    state.SetBytesProcessed(state.iterations() * sql.size());
    state.counters["sql_bytes"] = double(sql.size());
}
BENCHMARK(ParseLargeSelect)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond);

void ParseNestedParentheses(benchmark::State& state) {
    ParseRepeatedly(state, ts::NestedSelect(int(state.range(0))));
}
BENCHMARK(ParseNestedParentheses)->RangeMultiplier(2)->Range(2, 64)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
