#include "ParamLinkText.h"

#include "ParHtmlMarkup.h"
#include "TextCompare.h"

namespace ts {
namespace {

QString EncodeAngles(QString value) {
    value.replace(u'<', QStringLiteral("&lt;"));
    value.replace(u'>', QStringLiteral("&gt;"));
    return value;
}

} // namespace

QList<ParamLink> ParseParamLinks(const QString& html) {
    QList<ParamLink> links;
    qsizetype i = 0;
    while (true) {
        const qsizetype tagStart = html.indexOf(QStringLiteral("<a"), i, Qt::CaseInsensitive);
        if (tagStart < 0)
            break;
        const qsizetype tagEnd = html.indexOf(u'>', tagStart);
        if (tagEnd < 0)
            break;
        const auto attributes =
            ParseTagAttributes(QStringView(html).mid(tagStart + 2, tagEnd - tagStart - 2));
        ParamLink link;
        link.href = attributes.value(QStringLiteral("HREF"));
        link.linkClass = AsciiUpperCase(attributes.value(QStringLiteral("CLASS")));
        link.props = attributes.value(QStringLiteral("PROPS"));
        link.hint = attributes.value(QStringLiteral("HINT"));
        link.tagStart = tagStart;
        link.valueStart = tagEnd + 1;
        const qsizetype valueEnd = html.indexOf(u'<', link.valueStart);
        link.value = html.mid(link.valueStart,
                              (valueEnd < 0 ? html.size() : valueEnd) - link.valueStart);
        links.append(link);
        i = link.valueStart;
    }
    return links;
}

int FindParamLink(const QList<ParamLink>& links, const QString& href) {
    for (int i = 0; i < links.size(); ++i) {
        if (SameText(links[i].href, href))
            return i;
    }
    return -1;
}

QStringList SplitLinkOptions(const QString& props) {
    QStringList options = DecodeEntities(props).split(u'|');
    if (!options.isEmpty() && options.last().isEmpty())
        options.removeLast();
    return options;
}

QString ReplaceLinkValue(const QString& html, const ParamLink& link, const QString& newValue) {
    const QString oldPiece = u'>' + link.value + QStringLiteral("</A");
    const qsizetype at = html.indexOf(oldPiece, link.tagStart, Qt::CaseInsensitive);
    if (at < 0)
        return html;
    QString result = html;
    result.replace(at + 1, link.value.size(), newValue);
    return result;
}

QString ToggleCheckBox(const QString& html, int checkIndex) {
    int seen = 0;
    for (const ParHtmlToken& token : TokenizeParHtml(html)) {
        if (token.kind != ParHtmlToken::Tag || token.tag.closing || token.tag.name != u"CONTROL")
            continue;
        if (seen++ != checkIndex)
            continue;
        const ParHtmlTag& tag = token.tag;
        const QString type = tag.Attribute(QStringLiteral("TYPE"));
        if (AsciiUpperCase(type) != u"CHECK")
            return html;
        const bool checked = AsciiUpperCase(tag.Attribute(QStringLiteral("VALUE"))) == u"TRUE";
        const auto attribute = [](const QString& name, const QString& value) {
            return QStringLiteral(" %1=\"%2\"").arg(name, EncodeAngles(value));
        };
        const QString rewritten =
            QStringLiteral("<CONTROL") +
            attribute(QStringLiteral("ID"), tag.Attribute(QStringLiteral("ID"))) +
            attribute(QStringLiteral("VALUE"),
                      checked ? QStringLiteral("FALSE") : QStringLiteral("TRUE")) +
            attribute(QStringLiteral("WIDTH"), tag.Attribute(QStringLiteral("WIDTH"))) +
            attribute(QStringLiteral("TYPE"), type) + u'>';
        QString result = html;
        result.replace(token.start, token.end - token.start, rewritten);
        return result;
    }
    return html;
}

QString PlainNodeText(const QString& html) {
    QString plain;
    for (const ParHtmlToken& token : TokenizeParHtml(html)) {
        if (token.kind == ParHtmlToken::Text)
            plain += DecodeDisplayEntities(token.text);
        else if (token.tag.name == u"BR" || token.tag.name == u"HR")
            plain += u'\n';
    }
    return plain.left(255);
}

} // namespace ts
