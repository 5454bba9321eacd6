#include "TreeDump.h"

#include <QStringList>

namespace {

QString DumpNodes(const TatBaseParser& parser, const TNoTerminalNodes& nodes) {
    QStringList parts;
    for (int i = 0; i < nodes.Count(); ++i) {
        const TNoTerminalNode& node = nodes[i];
        QString text = parser.NoTerminals()[node.NoTerminal()].Name() + u'\'' +
                       QString(node.Text()).replace(QStringLiteral("\r\n"), QStringLiteral("|")) +
                       u'\'';
        if (node.Nodes().Count() > 0)
            text += u'(' + DumpNodes(parser, node.Nodes()) + u')';
        parts.append(text);
    }
    return parts.join(u' ');
}

} // namespace

QString DumpTree(const TatBaseParser& parser) { return DumpNodes(parser, parser.RootNode().Nodes()); }
