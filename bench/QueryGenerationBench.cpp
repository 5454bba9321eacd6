#include "atMetaSQL.h"

#include <QDateTime>
#include <benchmark/benchmark.h>

namespace {

constexpr int kTables = 10;
constexpr int kFieldsPerTable = 4;
constexpr int kConditions = 30;

QString Alias(int table) { return QStringLiteral("T%1").arg(table); }
QString FieldAlias(int table, int column) { return QStringLiteral("F%1_%2").arg(table).arg(column); }

// A chain of ten joined tables with forty fields, thirty conditions in groups, parameters,
// grouping and ordering.
void Build(TatMetaSQL& q) {
    for (int t = 0; t < kTables; ++t) {
        TatSqlTable& table = q.SQLTables().Add();
        table.SetTableName(QStringLiteral("Table %1").arg(t));
        table.SetTableAlias(Alias(t));
        const ts::TFieldType types[kFieldsPerTable] = {ts::ftInteger, ts::ftString, ts::ftDate,
                                                       ts::ftFloat};
        for (int c = 0; c < kFieldsPerTable; ++c) {
            TatSqlField& f = q.SQLFields().Add();
            f.SetFieldAlias(FieldAlias(t, c));
            f.SetTableAlias(Alias(t));
            f.SetFieldName(QStringLiteral("Column %1").arg(c));
            f.SetDataType(types[c]);
            if (c == 3 && t % 2 == 0)
                f.SetGroupFunction(agfSum);
        }
        if (t == 0)
            continue;
        TatSQLJoin& j = q.TableJoins().Add();
        j.SetPrimaryTableAlias(Alias(t - 1));
        j.SetForeignTableAlias(Alias(t));
        j.SetLinkType(t % 3 == 0 ? altLeftJoin : altInnerJoin);
        TatSQLCondition& on = j.JoinConditions().Add();
        on.SetFieldAlias(FieldAlias(t - 1, 0));
        on.SetOperator(QStringLiteral("="));
        on.SetValue(FieldAlias(t, 0));
        on.SetConditionType(ctFieldCompare);
    }
    TatSQLCondition& group = q.Conditions().Add();
    group.SetConditionType(ctSubConditions);
    group.SetSubConditionsLogicalOper(lgOr);
    for (int i = 0; i < kConditions - 1; ++i) {
        TatSQLConditions& into = i % 3 == 0 ? group.SubConditions() : q.Conditions();
        TatSQLCondition& c = into.Add();
        const int t = i % kTables;
        switch (i % 5) {
        case 0:
            c.SetFieldAlias(FieldAlias(t, 1));
            c.SetOperator(QStringLiteral("STARTS WITH"));
            c.SetValue(QStringLiteral("O'Ha*"));
            break;
        case 1:
            c.SetFieldAlias(FieldAlias(t, 0));
            c.SetOperator(QStringLiteral(">"));
            c.SetValue(i);
            break;
        case 2:
            c.SetFieldAlias(FieldAlias(t, 2));
            c.SetOperator(QStringLiteral("<"));
            c.SetValue(QDateTime(QDate(2008, 12, 31), QTime(0, 0)));
            break;
        case 3:
            c.SetFieldAlias(FieldAlias(t, 0));
            c.SetOperator(QStringLiteral("="));
            c.SetValue(QStringLiteral("p%1").arg(t));
            c.SetConditionType(ctParamCompare);
            break;
        default:
            c.SetConditionType(ctCustomExpr);
            c.SetExpression(QStringLiteral("%1.[Column 3] > :p%2").arg(Alias(t)).arg(t));
            break;
        }
    }
    for (TatSqlParam& p : q.Params()) {
        p.SetDataType(ts::ftInteger);
        p.SetValue(7);
    }
    q.UpdateGroupFields();
    for (int t = 0; t < kTables; t += 3) {
        TatSQLOrderField& o = q.OrderFields().Add();
        o.SetFieldAlias(FieldAlias(t, 1));
        o.SetSortType(t % 2 ? ortDescending : ortAscending);
    }
}

void GenerateStatement(benchmark::State& state) {
    TatMetaSQL q;
    Build(q);
    q.SetSQLSyntax(static_cast<TatSQLSyntax>(state.range(0)));
    qsizetype length = 0;
    for (auto _ : state) {
        const QString sql = q.SQL();
        length = sql.size();
        benchmark::DoNotOptimize(sql);
    }
    state.counters["chars"] = static_cast<double>(length);
}

} // namespace

BENCHMARK(GenerateStatement)->Arg(ssMSSQL)->Arg(ssOracle)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
