#include "ParHtmlMarkup.h"

#include "TextCompare.h"

namespace ts {
namespace {

bool IsBlank(QChar c) { return c.isSpace(); }

ParHtmlTag ParseTag(QStringView inside) {
    ParHtmlTag tag;
    qsizetype i = 0;
    while (i < inside.size() && IsBlank(inside[i]))
        ++i;
    if (i < inside.size() && inside[i] == u'/') {
        tag.closing = true;
        ++i;
    }
    const qsizetype nameStart = i;
    while (i < inside.size() && !IsBlank(inside[i]) && inside[i] != u'/')
        ++i;
    tag.name = AsciiUpperCase(inside.mid(nameStart, i - nameStart));
    tag.attributes = ParseTagAttributes(inside.mid(i));
    return tag;
}

// The ">" that ends a tag opened at `open`; a ">" inside a quoted attribute value does not.
qsizetype TagEnd(QStringView html, qsizetype open) {
    bool quoted = false;
    for (qsizetype i = open + 1; i < html.size(); ++i) {
        if (html[i] == u'"')
            quoted = !quoted;
        else if (html[i] == u'>' && !quoted)
            return i;
    }
    return -1;
}

struct Entity {
    QStringView name;
    QChar character;
};

QString Decode(QStringView text, bool withNbsp) {
    static constexpr Entity kEntities[] = {
        {u"&lt;", u'<'}, {u"&gt;", u'>'}, {u"&amp;", u'&'}, {u"&quot;", u'"'}};
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        bool replaced = false;
        if (text[i] == u'&') {
            for (const Entity& e : kEntities) {
                if (text.mid(i).startsWith(e.name, Qt::CaseInsensitive)) {
                    result += e.character;
                    i += e.name.size();
                    replaced = true;
                    break;
                }
            }
            if (!replaced && withNbsp && text.mid(i).startsWith(u"&nbsp;", Qt::CaseInsensitive)) {
                result += QChar(0x00A0);
                i += 6;
                replaced = true;
            }
        }
        if (!replaced)
            result += text[i++];
    }
    return result;
}

} // namespace

QHash<QString, QString> ParseTagAttributes(QStringView inside) {
    QHash<QString, QString> attributes;
    qsizetype i = 0;
    const qsizetype n = inside.size();
    while (i < n) {
        while (i < n && (IsBlank(inside[i]) || inside[i] == u'/'))
            ++i;
        const qsizetype nameStart = i;
        while (i < n && !IsBlank(inside[i]) && inside[i] != u'=')
            ++i;
        if (i == nameStart)
            break;
        const QString name = AsciiUpperCase(inside.mid(nameStart, i - nameStart));
        QString value;
        if (i < n && inside[i] == u'=') {
            ++i;
            if (i < n && inside[i] == u'"') {
                const qsizetype close = inside.indexOf(u'"', i + 1);
                const qsizetype stop = close < 0 ? n : close;
                value = inside.mid(i + 1, stop - i - 1).toString();
                i = close < 0 ? n : close + 1;
            } else {
                const qsizetype valueStart = i;
                while (i < n && !IsBlank(inside[i]))
                    ++i;
                value = inside.mid(valueStart, i - valueStart).toString();
            }
        }
        if (!attributes.contains(name))
            attributes.insert(name, value);
    }
    return attributes;
}

QList<ParHtmlToken> TokenizeParHtml(QStringView html) {
    QList<ParHtmlToken> tokens;
    qsizetype i = 0;
    while (i < html.size()) {
        const qsizetype open = html.indexOf(u'<', i);
        const qsizetype close = open < 0 ? -1 : TagEnd(html, open);
        const qsizetype textEnd = close < 0 ? html.size() : open;
        if (textEnd > i) {
            ParHtmlToken text;
            text.text = html.mid(i, textEnd - i).toString();
            text.start = i;
            text.end = textEnd;
            tokens.append(text);
        }
        if (close < 0)
            break;
        ParHtmlToken tag;
        tag.kind = ParHtmlToken::Tag;
        tag.tag = ParseTag(html.mid(open + 1, close - open - 1));
        tag.start = open;
        tag.end = close + 1;
        tokens.append(tag);
        i = close + 1;
    }
    return tokens;
}

QString EncodeEntities(QStringView text) {
    QString result = text.toString();
    result.replace(u'&', QStringLiteral("&amp;"));
    result.replace(u'<', QStringLiteral("&lt;"));
    result.replace(u'>', QStringLiteral("&gt;"));
    result.replace(u'"', QStringLiteral("&quot;"));
    return result;
}

QString DecodeEntities(QStringView text) { return Decode(text, false); }

QString DecodeDisplayEntities(QStringView text) { return Decode(text, true); }

} // namespace ts
