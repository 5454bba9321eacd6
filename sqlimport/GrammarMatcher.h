#pragma once

#include "GrammarCode.h"
#include "atBaseParser.h"

namespace ts {

// One parse's walk of compiled rule code over the input text.
class GrammarMatcher {
public:
    // Rule references nested deeper than this end the parse with an error instead of
    // exhausting the stack (a left-recursive grammar, or input nested hundreds of levels).
    static constexpr int MaxRuleDepth = 1000;

    GrammarMatcher(const TatBaseParser& parser, TParseResult& result);

    struct Outcome {
        TParseResultCode code;
        int pos;
        int grammarPos;
        bool Succeeded() const { return code == prComplete || code == prMatched; }
    };

    // Matches `code` as rule `rule` from `pos`, adding a node to `owner` for each rule matched.
    Outcome Match(TNoTerminalNode& owner, const CodeSequence& code, int rule, int pos);

private:
    Outcome Finish(int rule, Outcome outcome);
    // Matches a one-character element at `pos`; advances `pos` on success.
    TParseResultCode MatchChar(const CodeElement& e, const TNoTerminalNode& owner, int rule,
                               int& pos);
    // Matches a nested element (literal string, brackets, rule reference); advances `pos`.
    Outcome MatchNested(const CodeElement& e, TNoTerminalNode& owner, int rule, int pos);
    Outcome MatchRule(int index, TNoTerminalNodes& list, int pos);
    Outcome MatchChoice(const CodeElement& e, TNoTerminalNode& owner, int rule, int pos);
    int SkipQuoted(int pos) const;
    int SkipComment(int pos) const;
    bool TextAt(int pos, const QString& text) const;

    const TatBaseParser& parser_;
    const TNoTerminals& rules_;
    const QString& text_;
    const int length_;
    TParseResult& result_;
    int ruleDepth_ = 0;
};

} // namespace ts
