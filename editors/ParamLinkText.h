#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace ts {

// A link of a node text as the tree reads it: attributes of its opening tag and its raw
// (still entity-encoded) value, the text after the tag up to the next "<".
struct ParamLink {
    QString href;
    QString linkClass; // upper-cased
    QString props;     // as written: entity-encoded
    QString hint;
    QString value;
    qsizetype tagStart = 0;
    qsizetype valueStart = 0;
};

// The links of a node text in text order.
QList<ParamLink> ParseParamLinks(const QString& html);

// The position of the first link whose href matches without regard to case, or -1.
int FindParamLink(const QList<ParamLink>& links, const QString& href);

// Decoded props split at "|": empty inner pieces stay, an empty last piece is dropped.
QStringList SplitLinkOptions(const QString& props);

// Replaces the link's value by `newValue` (written as given) when the link is closed by "</A"
// right after its value; the text is returned unchanged otherwise.
QString ReplaceLinkValue(const QString& html, const ParamLink& link, const QString& newValue);

// Flips VALUE of the check box (CONTROL TYPE="CHECK") at `checkIndex` among the node's CONTROL
// tags and rewrites that tag as ID, VALUE, WIDTH, TYPE. Other controls are left as they are.
QString ToggleCheckBox(const QString& html, int checkIndex);

// Node text for the native tree: BR and HR as line breaks, other tags dropped, entities decoded,
// cut to 255 characters.
QString PlainNodeText(const QString& html);

} // namespace ts
