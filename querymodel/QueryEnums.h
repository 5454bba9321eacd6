#pragma once

#include <QStringList>

enum TatSQLSyntax {
    ssCustom, ssBdeLocal, ssAccess, ssOracle, ssInterbase, ssMSSQL, ssDBISAM, ssMySQL, ssNexus,
    ssAccessADO, ssDBISAM4, ssFirebird, ssPostgreSQL
};
enum TatLogicalOper { lgAnd, lgOr };
enum TatSQLJoinType { altInnerJoin, altLeftJoin, altRightJoin };
enum TatSQLJoinSyntax { alsFrom, alsWhere };
// Which names a dialect reads as written without delimiters: any plain one, or one that is
// neither reserved by the server nor (PostgreSQL, which folds it to lower case) mixed case.
enum TatNameRules { nrPlain, nrPostgreSQL, nrMySQL };
enum TatSQLFieldExprType { etStandard, etCustomExpr };
enum TatSQLGroupFunction { agfNone, agfCount, agfSum, agfMax, agfMin, agfAvg };
enum TatSQLFieldOption { foHiddenFromUser, foAlwaysInSelect, foCanOrderBy, foCanUseInCondition };
using TatSQLFieldOptions = unsigned; // bit n is TatSQLFieldOption n
enum TatSortType { ortAscending, ortDescending };
enum TatConditionType {
    ctValueCompare, ctFieldCompare, ctSubConditions, ctCustomExpr, ctParamCompare, ctTrueExpr,
    ctFalseExpr
};

constexpr TatSQLFieldOptions FieldOptionBit(TatSQLFieldOption o) { return 1u << o; }

// The identifiers of each enumeration in ordinal order, as stored in form resources.
namespace ts::enumnames {
const QStringList& SQLSyntax();
const QStringList& LogicalOper();
const QStringList& JoinType();
const QStringList& JoinSyntax();
const QStringList& NameRules();
const QStringList& FieldExprType();
const QStringList& GroupFunction();
const QStringList& FieldOption();
const QStringList& SortType();
const QStringList& ConditionType();
} // namespace ts::enumnames
