#include "LargeSelect.h"
#include "atSqlParser.h"

#include <benchmark/benchmark.h>

namespace {

void ParseLargeSelect(benchmark::State& state) {
    const QString sql = ts::LargeSelect(80, int(state.range(0)));
    for (auto _ : state) {
        TatSqlParser parser;
        parser.SetSQLText(sql);
        parser.Parse();
        if (!parser.Valid())
            state.SkipWithError("the large SELECT does not parse");
        benchmark::DoNotOptimize(parser.RootNode().Nodes().Count());
    }
    state.SetBytesProcessed(state.iterations() * sql.size());
    state.counters["sql_bytes"] = double(sql.size());
}
BENCHMARK(ParseLargeSelect)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond);

void ParseNestedParentheses(benchmark::State& state) {
    const QString sql = ts::NestedSelect(int(state.range(0)));
    for (auto _ : state) {
        TatSqlParser parser;
        parser.SetSQLText(sql);
        parser.Parse();
        if (!parser.Valid())
            state.SkipWithError("the nested SELECT does not parse");
    }
}
BENCHMARK(ParseNestedParentheses)->RangeMultiplier(2)->Range(2, 64)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
