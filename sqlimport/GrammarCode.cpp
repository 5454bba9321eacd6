#include "GrammarCode.h"

namespace ts {
namespace {

QChar ClosingOf(QChar open) {
    switch (open.unicode()) {
    case u'[': return u']';
    case u'(': return u')';
    case u'{': return u'}';
    default: return u'>';
    }
}

ElementKind BracketKind(QChar open) {
    switch (open.unicode()) {
    case u'[': return ElementKind::Optional;
    case u'(': return ElementKind::Repetition;
    default: return ElementKind::Choice;
    }
}

class Compiler {
public:
    explicit Compiler(QStringView code) : code_(code) {}

    // Compiles code_[begin, end); in literal mode every character is a literal character.
    CodeSequence Sequence(qsizetype begin, qsizetype end, bool literal) const {
        CodeSequence seq;
        seq.endPos = int(end) + 1;
        qsizetype i = begin;
        while (i < end) {
            const QChar c = code_[i];
            CodeElement e;
            e.codePos = int(i) + 1;
            if (literal) {
                e.ch = c;
                seq.elements.push_back(std::move(e));
                ++i;
                continue;
            }
            switch (c.unicode()) {
            case u' ': e.kind = ElementKind::Whitespace; break;
            case u'#': e.kind = ElementKind::Digit; break;
            case u'@': e.kind = ElementKind::Letter; break;
            case u'~': e.kind = ElementKind::WordEnd; break;
            case u'$': e.kind = ElementKind::QuotedString; break;
            case u'%': e.kind = ElementKind::AnyChar; break;
            case u'&':
                if (i + 1 < end && code_[i + 1].isDigit() && code_[i + 1].unicode() < 128) {
                    e.kind = ElementKind::CharSet;
                    e.number = code_[i + 1].unicode() - u'0';
                    ++i;
                } else {
                    e.kind = ElementKind::CharTest;
                }
                break;
            case u'"': {
                const qsizetype close = code_.indexOf(u'"', i + 1);
                if (close < 0 || close >= end)
                    return Fail(std::move(seq), std::move(e), NotTerminatedLiteral);
                e.kind = ElementKind::LiteralString;
                e.parts.push_back(Sequence(i + 1, close, true));
                i = close;
                break;
            }
            case u'<': case u'[': case u'(': case u'{': {
                const qsizetype close = FindClosingBracket(code_, i, end);
                if (close < 0)
                    return Fail(std::move(seq), std::move(e), NotTerminatedSub);
                if (close == i + 1 && c != u'<')
                    return Fail(std::move(seq), std::move(e), EmptySub);
                Bracket(e, c, i + 1, close);
                i = close;
                break;
            }
            default: e.ch = c; break;
            }
            seq.elements.push_back(std::move(e));
            ++i;
        }
        return seq;
    }

private:
    static constexpr const char16_t* NotTerminatedLiteral =
        u"Incorrect grammar. Literal string not terminated on '%1'";
    static constexpr const char16_t* NotTerminatedSub =
        u"Incorrect grammar. Subexpression not terminated on '%1'";
    static constexpr const char16_t* EmptySub =
        u"Incorrect grammar. Subexpression is empty on '%1'";

    // Nothing after a malformed element can be reached, so the sequence ends with it.
    static CodeSequence Fail(CodeSequence seq, CodeElement e, const char16_t* message) {
        e.kind = ElementKind::Malformed;
        e.message = QString::fromUtf16(message);
        seq.elements.push_back(std::move(e));
        return seq;
    }

    void Bracket(CodeElement& e, QChar open, qsizetype begin, qsizetype close) const {
        if (open == u'<') {
            bool ok = false;
            const int index = code_.sliced(begin, close - begin).toInt(&ok);
            e.kind = ElementKind::RuleRef;
            e.number = ok ? index : -1;
            return;
        }
        e.kind = BracketKind(open);
        if (e.kind != ElementKind::Choice) {
            e.parts.push_back(Sequence(begin, close, false));
            return;
        }
        for (const auto& [from, to] : Alternatives(begin, close))
            e.parts.push_back(Sequence(from, to, false));
    }

    // Alternatives split at each "|" outside double quotes and outside nested braces.
    std::vector<std::pair<qsizetype, qsizetype>> Alternatives(qsizetype begin,
                                                              qsizetype end) const {
        std::vector<std::pair<qsizetype, qsizetype>> result;
        int depth = 0;
        bool quoted = false;
        qsizetype from = begin;
        for (qsizetype i = begin; i < end; ++i) {
            const QChar c = code_[i];
            if (c == u'"')
                quoted = !quoted;
            else if (quoted)
                continue;
            else if (c == u'{')
                ++depth;
            else if (c == u'}')
                --depth;
            else if (c == u'|' && depth == 0) {
                result.emplace_back(from, i);
                from = i + 1;
            }
        }
        result.emplace_back(from, end);
        return result;
    }

    QStringView code_;
};

} // namespace

qsizetype FindClosingBracket(QStringView code, qsizetype open, qsizetype end) {
    const QChar openCh = code[open];
    const QChar closeCh = ClosingOf(openCh);
    int depth = 0;
    bool quoted = false;
    for (qsizetype i = open; i < end; ++i) {
        const QChar c = code[i];
        if (c == u'"')
            quoted = !quoted;
        else if (quoted)
            continue;
        else if (c == openCh)
            ++depth;
        else if (c == closeCh && --depth == 0)
            return i;
    }
    return -1;
}

CodeSequence CompileCode(QStringView code) {
    return Compiler(code).Sequence(0, code.size(), false);
}

} // namespace ts
