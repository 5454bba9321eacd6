#include "QueryEnums.h"

namespace ts::enumnames {

const QStringList& SQLSyntax() {
    static const QStringList names = {
        "ssCustom", "ssBdeLocal", "ssAccess", "ssOracle",    "ssInterbase", "ssMSSQL",
        "ssDBISAM", "ssMySQL",    "ssNexus",  "ssAccessADO", "ssDBISAM4",   "ssFirebird",
        "ssPostgreSQL"};
    return names;
}

const QStringList& LogicalOper() {
    static const QStringList names = {"lgAnd", "lgOr"};
    return names;
}

const QStringList& JoinType() {
    static const QStringList names = {"altInnerJoin", "altLeftJoin", "altRightJoin"};
    return names;
}

const QStringList& JoinSyntax() {
    static const QStringList names = {"alsFrom", "alsWhere"};
    return names;
}

const QStringList& NameRules() {
    static const QStringList names = {"nrPlain", "nrPostgreSQL", "nrMySQL"};
    return names;
}

const QStringList& FieldExprType() {
    static const QStringList names = {"etStandard", "etCustomExpr"};
    return names;
}

const QStringList& GroupFunction() {
    static const QStringList names = {"agfNone", "agfCount", "agfSum", "agfMax", "agfMin", "agfAvg"};
    return names;
}

const QStringList& FieldOption() {
    static const QStringList names = {"foHiddenFromUser", "foAlwaysInSelect", "foCanOrderBy",
                                      "foCanUseInCondition"};
    return names;
}

const QStringList& SortType() {
    static const QStringList names = {"ortAscending", "ortDescending"};
    return names;
}

const QStringList& ConditionType() {
    static const QStringList names = {"ctValueCompare", "ctFieldCompare", "ctSubConditions",
                                      "ctCustomExpr",   "ctParamCompare", "ctTrueExpr",
                                      "ctFalseExpr"};
    return names;
}

} // namespace ts::enumnames
