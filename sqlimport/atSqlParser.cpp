#include "atSqlParser.h"

#include "Exception.h"
#include "SqlGrammar.h"
#include "TextCompare.h"
#include "TextLines.h"

#include <array>

namespace {

constexpr std::array<const char16_t*, ntANY + 1> kKindNames = {
    u"ntSql", u"ntSelect", u"ntFldlst_slc", u"ntallfieldsexp", u"ntFielddef", u"ntDistinct",
    u"ntWhere", u"ntGroupby", u"ntUnion", u"ntOrderby", u"ntInsert", u"ntValues", u"ntUpdate",
    u"ntSettings", u"ntSetting", u"ntDelete", u"ntFldlst_grp", u"ntFldlst_ord", u"ntFldlst_ins",
    u"ntDescending", u"ntSource", u"ntListed_src", u"ntJoined_src", u"ntLeft_join",
    u"ntRight_join", u"ntInner_join", u"ntTable", u"ntTablename", u"ntTablealias", u"ntField",
    u"ntFieldname", u"ntFieldalias", u"ntLogic_expr", u"ntLogic_expr1", u"ntNot", u"ntExists",
    u"ntIn", u"ntRelational", u"ntRelat_oper", u"ntExpression", u"ntArit_oper",
    u"ntConcat_oper", u"ntParam", u"ntNumber", u"ntString", u"ntLogic", u"ntNull", u"ntMacro",
    u"ntFunction", u"ntUpper", u"ntLower", u"ntYear", u"ntMonth", u"ntDay", u"ntSum", u"ntMax",
    u"ntMin", u"ntAvg", u"ntCount", u"ntCountAllExpr", u"ntANY",
};

// Words that end a field or table and so are never taken as its alias.
bool IsReservedAliasWord(const QString& text) {
    static const QStringList words = {
        QStringLiteral("FROM"),  QStringLiteral("ON"),    QStringLiteral("WHERE"),
        QStringLiteral("ORDER"), QStringLiteral("GROUP"), QStringLiteral("HAVING"),
        QStringLiteral("UNION"), QStringLiteral("LEFT"),  QStringLiteral("RIGHT"),
        QStringLiteral("INNER"), QStringLiteral("JOIN"),
    };
    return words.contains(ts::AsciiUpperCase(text));
}

struct PathWalk {
    const TNoTerminalNode* node;
    QString failure; // empty when the whole path was walked
};

PathWalk WalkPath(const TNoTerminalNode& start, std::initializer_list<ts::NodeStep> path,
                  bool anyMatches) {
    const TNoTerminalNode* node = &start;
    for (const ts::NodeStep& step : path) {
        if (step.index < 0 || step.index >= node->Nodes().Count())
            return {node, QStringLiteral("'%1' do not contains subnode %2")
                              .arg(node->Text(), QString::number(step.index))};
        const TNoTerminalNode& child = node->Nodes()[step.index];
        if (child.NoTerminal() != step.kind && !(anyMatches && step.kind == ntANY))
            return {node, QStringLiteral("'%1' is not a %2 node")
                              .arg(node->Text(), SqlNoTerminalName(step.kind))};
        node = &child;
    }
    return {node, {}};
}

} // namespace

QString SqlNoTerminalName(TSqlNoTerminal kind) {
    return QString::fromUtf16(kKindNames.at(size_t(kind)));
}

const TNoTerminalNode& NodeAt(const TNoTerminalNode& node,
                              std::initializer_list<ts::NodeStep> path) {
    const PathWalk walk = WalkPath(node, path, false);
    if (!walk.failure.isEmpty())
        throw ts::Exception(walk.failure);
    return *walk.node;
}

bool NodePathExists(const TNoTerminalNode& node, std::initializer_list<ts::NodeStep> path) {
    return WalkPath(node, path, true).failure.isEmpty();
}

TatSqlParser::TatSqlParser() : engine_(std::make_unique<TatBaseParser>()) {
    engine_->SetGrammar(ts::SqlGrammarLines());
    engine_->SetCharSet(0, ts::SqlNameBodyChars());
    engine_->SetCharSet(1, ts::SqlNameOpenChars());
    engine_->SetCharSet(2, ts::SqlNameCloseChars());
    const auto rejectReserved = [](const TNoTerminalNode& node) {
        return !IsReservedAliasWord(node.Text());
    };
    TNoTerminals& rules = engine_->NoTerminals();
    for (const QString& name : {QStringLiteral("FieldAlias"), QStringLiteral("TableAlias")}) {
        const int index = rules.IndexOf(name);
        if (index >= 0)
            rules[index].OnValidate = rejectReserved;
    }
}

TatSqlParser::~TatSqlParser() = default;

void TatSqlParser::SetSQLText(const QString& text) {
    if (text == sqlText_)
        return;
    sqlText_ = text;
    valid_ = true;
    errorRow_ = -1;
    errorCol_ = -1;
}

void TatSqlParser::Parse() {
    valid_ = false;
    engine_->SetInput(ts::SplitLines(sqlText_));
    TParseResult result;
    engine_->Parse(result);
    if (result.Code == prComplete) {
        valid_ = true;
        errorRow_ = -1;
        errorCol_ = -1;
        return;
    }
    const ts::RowCol at = GetRowCol(engine_->Input(), result.ErrorPos - 1);
    errorRow_ = at.Row;
    errorCol_ = at.Col;
}
