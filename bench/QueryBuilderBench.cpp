// The builder's tree rebuild and the SQL generation of its model as the query grows: half the
// items data fields of three tables, half conditions on them (some in groups).
#include "ModelBuilder.h"
#include "atParamTreeView.h"
#include "atVisualQuery.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

void Build(TatMetaSQL& q, int items) {
    const int fields = items / 2;
    for (int t = 0; t < 3; ++t)
        qmtest::AddTable(q, QStringLiteral("Table%1").arg(t), QStringLiteral("T%1").arg(t));
    for (int i = 0; i < fields; ++i)
        qmtest::AddField(q, QStringLiteral("F%1").arg(i), QStringLiteral("T%1").arg(i % 3),
                         QStringLiteral("Column%1").arg(i), i % 2 ? ts::ftInteger : ts::ftString);
    TatSQLConditions* into = &q.Conditions();
    for (int i = 0; i < items - fields; ++i) {
        if (i % 20 == 19)
            into = &qmtest::AddGroup(q.Conditions(), i % 40 == 39 ? lgOr : lgAnd).SubConditions();
        qmtest::AddCondition(*into, ctValueCompare, QStringLiteral("F%1").arg(i % fields),
                             QStringLiteral("="), QString::number(i));
    }
}

void RebuildTree(benchmark::State& state) {
    TatVisualQuery vq;
    Build(*vq.CurrentMetaSqlDef()->MetaSql(), static_cast<int>(state.range(0)));
    vq.resize(800, 600);
    vq.CreateInnerParts();
    for (auto _ : state)
        vq.RebuildTree();
}
BENCHMARK(RebuildTree)->Arg(25)->Arg(100)->Arg(400)->Arg(800)->Unit(benchmark::kMillisecond);

void GenerateSql(benchmark::State& state) {
    TatMetaSQL model;
    Build(model, static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(model.SQL());
}
BENCHMARK(GenerateSql)->Arg(25)->Arg(100)->Arg(400)->Arg(800)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
