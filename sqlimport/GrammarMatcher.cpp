#include "GrammarMatcher.h"

#include "Exception.h"
#include "ParserError.h"
#include "TextCompare.h"

#include <QScopeGuard>

namespace ts {
namespace {

bool IsBlank(QChar c) { return c.unicode() <= 32; }

bool IsCharElement(ElementKind kind) {
    switch (kind) {
    case ElementKind::LiteralChar:
    case ElementKind::Digit:
    case ElementKind::Letter:
    case ElementKind::WordEnd:
    case ElementKind::QuotedString:
    case ElementKind::AnyChar:
    case ElementKind::CharSet:
    case ElementKind::CharTest:
        return true;
    default:
        return false;
    }
}

bool IsLetter(QChar c) {
    const char16_t u = c.unicode();
    return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || u == u'_';
}

} // namespace

GrammarMatcher::GrammarMatcher(const TatBaseParser& parser, TParseResult& result)
    : parser_(parser), rules_(parser.NoTerminals()), text_(parser.InputText()),
      length_(int(text_.size())), result_(result) {}

GrammarMatcher::Outcome GrammarMatcher::Match(TNoTerminalNode& owner, const CodeSequence& code,
                                              int rule, int pos) {
    pos = SkipComment(pos);
    for (const CodeElement& e : code.elements) {
        if (e.kind == ElementKind::Malformed)
            throw EParserError(e.message.arg(rules_[rule].Name()));
        if (e.kind == ElementKind::Whitespace) {
            while (pos <= length_ && IsBlank(text_[pos - 1]))
                pos = SkipComment(pos + 1);
            continue;
        }
        if (IsCharElement(e.kind)) {
            const TParseResultCode c = MatchChar(e, owner, rule, pos);
            if (c != prMatched)
                return Finish(rule, {c, pos, e.codePos});
            continue;
        }
        const Outcome nested = MatchNested(e, owner, rule, pos);
        if (!nested.Succeeded())
            return Finish(rule, {nested.code, nested.pos, e.codePos});
        pos = nested.pos;
    }
    return Finish(rule, {pos > length_ ? prComplete : prMatched, pos, code.endPos});
}

GrammarMatcher::Outcome GrammarMatcher::Finish(int rule, Outcome outcome) {
    if (outcome.code != prComplete && outcome.pos > result_.ErrorPos) {
        result_.ErrorNoTerminal = rule;
        result_.ErrorPos = outcome.pos;
        result_.ErrorCode = outcome.code;
    }
    return outcome;
}

// prMatched on success; a failure leaves pos on the character tested.
TParseResultCode GrammarMatcher::MatchChar(const CodeElement& e, const TNoTerminalNode& owner,
                                           int rule, int& pos) {
    if (pos > length_) {
        if (e.kind == ElementKind::LiteralChar)
            result_.ExpectedChar = e.ch;
        return prEndOfInput;
    }
    const QChar c = text_[pos - 1];
    bool ok = false;
    bool consumed = true;
    bool commentAfter = true;
    switch (e.kind) {
    case ElementKind::LiteralChar: ok = AsciiUpper(c) == AsciiUpper(e.ch); break;
    case ElementKind::Digit: ok = c >= u'0' && c <= u'9'; break;
    case ElementKind::Letter: ok = IsLetter(c); break;
    case ElementKind::AnyChar: ok = true; break;
    case ElementKind::WordEnd:
        ok = IsBlank(c) || c == u'(';
        consumed = c != u'(';
        break;
    case ElementKind::QuotedString: {
        if (c != parser_.QuoteChar())
            return prMismatch;
        const int end = SkipQuoted(pos);
        if (end < 0)
            return prEndOfInput;
        pos = end;
        return prMatched;
    }
    case ElementKind::CharSet:
        ok = parser_.CharSet(e.number).contains(c);
        commentAfter = false;
        break;
    case ElementKind::CharTest: {
        const auto& test = rules_[rule].OnCharTest;
        ok = test && test(owner, pos);
        commentAfter = false;
        break;
    }
    default: break;
    }
    if (!ok)
        return prMismatch;
    if (consumed)
        pos = commentAfter ? SkipComment(pos + 1) : pos + 1;
    return prMatched;
}

// The position after the quoted string opening at `pos`, or -1 when the input ends inside it.
int GrammarMatcher::SkipQuoted(int pos) const {
    const QChar quote = parser_.QuoteChar();
    int p = pos + 1;
    while (p <= length_) {
        if (text_[p - 1] != quote) {
            ++p;
            continue;
        }
        if (p < length_ && text_[p] == quote) {
            p += 2;
            continue;
        }
        return p + 1;
    }
    return -1;
}

GrammarMatcher::Outcome GrammarMatcher::MatchNested(const CodeElement& e, TNoTerminalNode& owner,
                                                    int rule, int pos) {
    TNoTerminalNodes& list = owner.Nodes();
    const int mark = list.Count();
    switch (e.kind) {
    case ElementKind::LiteralString:
        return Match(owner, e.parts.front(), rule, pos);
    case ElementKind::RuleRef:
        return MatchRule(e.number, list, pos);
    case ElementKind::Choice:
        return MatchChoice(e, owner, rule, pos);
    case ElementKind::Optional: {
        const Outcome o = Match(owner, e.parts.front(), rule, pos);
        if (o.Succeeded())
            return o;
        list.Truncate(mark);
        return {prMatched, pos, o.grammarPos};
    }
    default: { // Repetition: the first attempt must succeed, later ones may fail.
        Outcome o = Match(owner, e.parts.front(), rule, pos);
        if (!o.Succeeded()) {
            list.Truncate(mark);
            return o;
        }
        // An attempt that consumes nothing would repeat forever; it ends the repetition.
        while (o.pos != pos) {
            pos = o.pos;
            const int attemptMark = list.Count();
            o = Match(owner, e.parts.front(), rule, pos);
            if (!o.Succeeded()) {
                list.Truncate(attemptMark);
                break;
            }
        }
        return {prMatched, pos, o.grammarPos};
    }
    }
}

GrammarMatcher::Outcome GrammarMatcher::MatchRule(int index, TNoTerminalNodes& list, int pos) {
    if (index < 0 || index >= rules_.Count())
        throw Exception(QStringLiteral("List index out of bounds (%1)").arg(index),
                        QStringLiteral("EListError"));
    if (ruleDepth_ == MaxRuleDepth) {
        const RowCol at = GetRowCol(parser_.Input(), pos - 1);
        throw EParserError(QStringLiteral("Input nested too deeply at row %1 character %2")
                               .arg(at.Row)
                               .arg(at.Col));
    }
    const TNoTerminal& rule = rules_[index];
    TNoTerminalNode& node = list.Add(index, pos);
    ++ruleDepth_;
    const auto leaveRule = qScopeGuard([this] { --ruleDepth_; });
    Outcome o = Match(node, rule.Program(), index, pos);
    node.SetEndPos(o.pos - 1);
    if (o.Succeeded() && rule.OnValidate && !rule.OnValidate(node))
        o.code = prMismatch;
    if (!o.Succeeded())
        list.Truncate(list.Count() - 1);
    return o;
}

GrammarMatcher::Outcome GrammarMatcher::MatchChoice(const CodeElement& e, TNoTerminalNode& owner,
                                                    int rule, int pos) {
    TNoTerminalNodes& list = owner.Nodes();
    const int mark = list.Count();
    bool sameCode = true;
    bool samePos = true;
    Outcome first{};
    for (size_t i = 0; i < e.parts.size(); ++i) {
        const Outcome o = Match(owner, e.parts[i], rule, pos);
        if (o.Succeeded())
            return o;
        list.Truncate(mark);
        if (i == 0) {
            first = o;
            continue;
        }
        sameCode = sameCode && o.code == first.code;
        samePos = samePos && o.pos == first.pos;
    }
    return {sameCode ? first.code : prMismatch, samePos ? first.pos : pos, first.grammarPos};
}

bool GrammarMatcher::TextAt(int pos, const QString& text) const {
    return pos - 1 + text.size() <= length_ &&
           SameText(QStringView(text_).sliced(pos - 1, text.size()), text);
}

// Skips at most one comment opening at `pos`; an unterminated comment runs to the end.
int GrammarMatcher::SkipComment(int pos) const {
    if (pos > length_)
        return pos;
    for (const TSyntaxComment& comment : parser_.Comments()) {
        if (!TextAt(pos, comment.StartText))
            continue;
        if (!comment.PrecededBy.isEmpty() && pos > 1 &&
            !comment.PrecededBy.contains(text_[pos - 2]))
            continue;
        int p = pos + int(comment.StartText.size());
        while (p <= length_ && !TextAt(p, comment.EndText))
            ++p;
        return p <= length_ ? p + int(comment.EndText.size()) : length_ + 1;
    }
    return pos;
}

} // namespace ts
