#pragma once

#include "NoTerminals.h"
#include "ParserNodes.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <vector>

enum TParseResultCode : quint8 {
    prComplete = 1,   // the code matched and the input is used up
    prEndOfInput = 2, // the input ended before an element could match
    prMatched = 3,    // the code matched and input remains
    prMismatch = 4,   // an element does not match the input
};

struct TParseResult {
    TParseResultCode Code = prMismatch;
    QChar ExpectedChar;     // the literal the grammar expected when the input ended
    int Pos = 0;            // input position reached
    int GrammarPos = 0;     // position reached in the code being matched
    int ErrorNoTerminal = 0; // rule at the furthest failure
    int ErrorPos = 0;       // furthest position at which a match ended without prComplete
    TParseResultCode ErrorCode = prMismatch;
};

struct TSyntaxComment {
    QString StartText;
    QString EndText;
    QString PrecededBy; // when not empty, the comment opens only after one of these characters
};
using TSyntaxComments = std::vector<TSyntaxComment>;

// A parser for any language given as grammar lines (one "<name>: right-hand side" per line, the
// first being the start rule). Matching is top-down with ordered choice and no backtracking into
// elements that matched; it builds one node per matched rule reference.
class TatBaseParser : public QObject {
    Q_OBJECT
public:
    static constexpr int CharSetCount = 10;

    explicit TatBaseParser(QObject* owner = nullptr);
    ~TatBaseParser() override;

    const QStringList& Grammar() const { return grammar_; }
    void SetGrammar(const QStringList& lines);
    const QStringList& Input() const { return input_; }
    void SetInput(const QStringList& lines);
    // The input lines joined, each followed by CR LF; node positions index into it from 1.
    const QString& InputText() const { return inputText_; }

    TNoTerminals& NoTerminals() { return rules_; }
    const TNoTerminals& NoTerminals() const { return rules_; }
    const TNoTerminalNode& RootNode() const { return *root_; }

    QChar QuoteChar() const { return quoteChar_; }
    void SetQuoteChar(QChar c) { quoteChar_ = c; }
    const QString& CharSet(int index) const { return charSets_.at(size_t(index)); }
    void SetCharSet(int index, const QString& chars);
    TSyntaxComments& Comments() { return comments_; }
    const TSyntaxComments& Comments() const { return comments_; }

    // Matches the input against the first rule; success when result.Code is prComplete.
    void Parse(TParseResult& result);
    // Frees the match tree; raises while a parse runs (from a rule callback).
    void Clear();

private:
    QStringList grammar_;
    QStringList input_;
    QString inputText_;
    TNoTerminals rules_;
    std::unique_ptr<TNoTerminalNode> root_;
    QChar quoteChar_ = u'\'';
    std::array<QString, CharSetCount> charSets_;
    TSyntaxComments comments_{{QStringLiteral("{"), QStringLiteral("}"), QString()}};
    bool parsing_ = false;
};

namespace ts {
struct RowCol {
    int Row;
    int Col;
};
} // namespace ts

// The 1-based row and column of a 0-based offset into the text of `lines` (see LinesText); a
// line's own CR LF belongs to it, and an offset past the text is the start of the next row.
ts::RowCol GetRowCol(const QStringList& lines, int offset);
