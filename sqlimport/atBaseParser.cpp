#include "atBaseParser.h"

#include "Exception.h"
#include "GrammarMatcher.h"
#include "TextLines.h"

#include <QScopeGuard>

TatBaseParser::TatBaseParser(QObject* owner)
    : QObject(owner), root_(std::make_unique<TNoTerminalNode>(*this, 0)) {}

TatBaseParser::~TatBaseParser() = default;

void TatBaseParser::SetGrammar(const QStringList& lines) {
    grammar_ = lines;
    rules_.Load(grammar_);
}

void TatBaseParser::SetInput(const QStringList& lines) {
    input_ = lines;
    inputText_ = ts::LinesText(input_);
}

void TatBaseParser::SetCharSet(int index, const QString& chars) {
    if (index < 0 || index >= CharSetCount)
        throw ts::Exception(QStringLiteral("Character set %1 does not exist").arg(index));
    charSets_[size_t(index)] = chars;
}

void TatBaseParser::Clear() {
    if (parsing_)
        throw ts::Exception(QStringLiteral("Cannot clear parser when parsing"));
    root_ = std::make_unique<TNoTerminalNode>(*this, 0);
}

void TatBaseParser::Parse(TParseResult& result) {
    result.ErrorPos = 0;
    result.ExpectedChar = QChar();
    Clear();
    root_->SetStartPos(1);
    parsing_ = true;
    const auto endParsing = qScopeGuard([this] { parsing_ = false; });
    const ts::CodeSequence noCode;
    const ts::CodeSequence& start = rules_.Count() > 0 ? rules_[0].Program() : noCode;
    const auto outcome = ts::GrammarMatcher(*this, result).Match(*root_, start, 0, 1);
    result.Code = outcome.code;
    result.Pos = outcome.pos;
    result.GrammarPos = outcome.grammarPos;
    root_->SetEndPos(result.Pos - 1);
}

ts::RowCol GetRowCol(const QStringList& lines, int offset) {
    int lineStart = 0;
    for (int row = 0; row < lines.size(); ++row) {
        const int next = lineStart + int(lines[row].size()) + 2;
        if (offset < next)
            return {row + 1, offset - lineStart + 1};
        lineStart = next;
    }
    return {int(lines.size()) + 1, 1};
}
