#include "SqlQuoting.h"

namespace ts {
namespace {

bool IsAsciiLetter(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool IsAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// The end of the literal that `text[from]` opens and `close` ends (doubled when `doubled`
// stands for itself); the text's end when it is not closed.
qsizetype LiteralEnd(QStringView text, qsizetype from, QChar close, bool doubled) {
    for (qsizetype i = from + 1; i < text.size(); ++i) {
        if (text[i] != close)
            continue;
        if (doubled && i + 1 < text.size() && text[i + 1] == close) {
            ++i;
            continue;
        }
        return i + 1;
    }
    return text.size();
}

bool IsQuote(QChar c) {
    return c == u'\'' || c == u'"' || c == u'`';
}

} // namespace

bool NeedsDelimiters(QStringView name) {
    if (name == u"*")
        return false;
    if (name.isEmpty() || IsAsciiDigit(name[0]))
        return true;
    for (QChar c : name)
        if (!IsAsciiLetter(c) && !IsAsciiDigit(c) && c != u'_')
            return true;
    return false;
}

QString Delimited(QStringView name, QStringView open, QStringView close) {
    QString inner = name.toString();
    if (!close.isEmpty())
        inner.replace(close.toString(), close.toString() + close.toString());
    return open.toString() + inner + close.toString();
}

QString QuoteSqliteName(QStringView name) { return Delimited(name, u"\"", u"\""); }

QString QuoteAccessName(QStringView name) { return Delimited(name, u"[", u"]"); }

QString QuoteTextLiteral(QStringView text) { return Delimited(text, u"'", u"'"); }

bool IsParamNameChar(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

QList<ParamReference> FindParamReferences(QStringView text) {
    QList<ParamReference> references;
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text[i];
        if (c == u'\'' || c == u'"') {
            i = LiteralEnd(text, i, c, true);
        } else if (c == u'#') {
            const qsizetype close = text.indexOf(u'#', i + 1);
            i = close < 0 ? i + 1 : close + 1; // a lone "#" opens nothing
        } else if (c == u':' && i + 1 < text.size() && text[i + 1] == u':') {
            i += 2;
        } else if (c == u':' && i + 1 < text.size() && IsQuote(text[i + 1])) {
            // A quoted name (:"my name", :'x', :`x`) is taken without its quotes, blanks and all;
            // the name characters' rule is for unquoted names.
            const QChar quote = text[i + 1];
            const qsizetype end = LiteralEnd(text, i + 1, quote, true);
            const bool closed = end > i + 2 && text[end - 1] == quote;
            if (closed && end - i > 3)
                references.append({i, end,
                                   text.mid(i + 2, end - i - 3)
                                       .toString()
                                       .replace(QString(2, quote), QString(quote))});
            i = closed ? end : i + 1;
        } else if (c == u':') {
            qsizetype end = i + 1;
            while (end < text.size() && IsParamNameChar(text[end]))
                ++end;
            if (end > i + 1)
                references.append({i, end, text.mid(i + 1, end - i - 1).toString()});
            i = end;
        } else {
            ++i;
        }
    }
    return references;
}

} // namespace ts
