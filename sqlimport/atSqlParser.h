#pragma once

#include "atBaseParser.h"

#include <QString>

#include <initializer_list>
#include <memory>

// Node kinds of the SQL grammar: a node's kind is the index of the rule it matched.
enum TSqlNoTerminal : int {
    ntSql, ntSelect, ntFldlst_slc, ntallfieldsexp, ntFielddef, ntDistinct, ntWhere, ntGroupby,
    ntUnion, ntOrderby, ntInsert, ntValues, ntUpdate, ntSettings, ntSetting, ntDelete,
    ntFldlst_grp, ntFldlst_ord, ntFldlst_ins, ntDescending, ntSource, ntListed_src, ntJoined_src,
    ntLeft_join, ntRight_join, ntInner_join, ntTable, ntTablename, ntTablealias, ntField,
    ntFieldname, ntFieldalias, ntLogic_expr, ntLogic_expr1, ntNot, ntExists, ntIn, ntRelational,
    ntRelat_oper, ntExpression, ntArit_oper, ntConcat_oper, ntParam, ntNumber, ntString, ntLogic,
    ntNull, ntMacro, ntFunction, ntUpper, ntLower, ntYear, ntMonth, ntDay, ntSum, ntMax, ntMin,
    ntAvg, ntCount, ntCountAllExpr,
    ntANY // matches any kind in NodePathExists; also the kind of a bracketed name
};

QString SqlNoTerminalName(TSqlNoTerminal kind);

namespace ts {
// One step of a node path: the child index to step into and the kind that child must be.
struct NodeStep {
    int index;
    TSqlNoTerminal kind;
};
} // namespace ts

// The node reached by the path; raises when a child is missing or of another kind.
const TNoTerminalNode& NodeAt(const TNoTerminalNode& node, std::initializer_list<ts::NodeStep> path);
// Whether NodeAt would reach a node; ntANY accepts any child here.
bool NodePathExists(const TNoTerminalNode& node, std::initializer_list<ts::NodeStep> path);

// The parser engine loaded with the SQL grammar (SELECT, INSERT, UPDATE, DELETE).
class TatSqlParser {
public:
    TatSqlParser();
    ~TatSqlParser();

    const QString& SQLText() const { return sqlText_; }
    void SetSQLText(const QString& text);

    // Valid when the whole text matches; otherwise ErrorRow/ErrorCol give the furthest position
    // the engine reached.
    void Parse();
    bool Valid() const { return valid_; }
    int ErrorRow() const { return errorRow_; }
    int ErrorCol() const { return errorCol_; }

    const TNoTerminalNode& RootNode() const { return engine_->RootNode(); }

private:
    std::unique_ptr<TatBaseParser> engine_;
    QString sqlText_;
    int errorRow_ = -1;
    int errorCol_ = -1;
    bool valid_ = false;
};
