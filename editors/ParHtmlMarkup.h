#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringView>

namespace ts {

// One tag of the tree's mini-HTML: its name upper-cased, whether it closes, and its attributes
// keyed by upper-cased name.
struct ParHtmlTag {
    QString name;
    bool closing = false;
    QHash<QString, QString> attributes;

    QString Attribute(const QString& upperName) const { return attributes.value(upperName); }
};

// A piece of node text: either raw text (entities still encoded) or a tag. start/end are the
// positions of the piece in the source text.
struct ParHtmlToken {
    enum Kind { Text, Tag } kind = Text;
    QString text;
    ParHtmlTag tag;
    qsizetype start = 0;
    qsizetype end = 0;
};

// Splits node text into text and tags. A "<" without a closing ">" is kept as text.
QList<ParHtmlToken> TokenizeParHtml(QStringView html);

// Attributes written as name="value" (or name=value); names are upper-cased.
QHash<QString, QString> ParseTagAttributes(QStringView inside);

// "&", "<", ">" and the double quote as entities ("&" first, so nothing is encoded twice).
QString EncodeEntities(QStringView text);
// The four entities back to characters, in one pass so that decoding undoes encoding exactly.
QString DecodeEntities(QStringView text);
// As DecodeEntities, plus "&nbsp;" as a non-breaking space: what the renderer shows.
QString DecodeDisplayEntities(QStringView text);

} // namespace ts
