// What the rows of the query tree carry, and the link markup of their sentences.
#include "atVisualQuery.h"

#include "ParHtmlMarkup.h"

#include <QTreeWidgetItem>

namespace {

constexpr int kSerialRole = Qt::UserRole + 0x4F42;
constexpr int kSectionRole = Qt::UserRole + 0x4F43;

// The data object of new-item entries: no item yet.
class NewItemMarkerObject : public ts::TPersistent {
public:
    QString ClassName() const override { return QStringLiteral("TNewItemMarker"); }
};

} // namespace

TQueryHandle TatVisualQuery::NodeHandle(const QTreeWidgetItem* node) {
    if (!node)
        return {};
    return {node->data(0, kSerialRole).value<quint64>(), node->data(0, kSectionRole).toInt()};
}

void TatVisualQuery::SetNodeHandle(QTreeWidgetItem* node, const TQueryHandle& handle) {
    node->setData(0, kSerialRole, QVariant::fromValue(handle.serial));
    node->setData(0, kSectionRole, handle.section);
}

ts::TPersistent* TatVisualQuery::NodeObject(const QTreeWidgetItem* node) const {
    const TQueryHandle handle = NodeHandle(node);
    if (handle == TQueryHandle::NewEntry())
        return NewItemMarker();
    return editor_->Resolve(handle);
}

ts::TPersistent* TatVisualQuery::NewItemMarker() {
    static NewItemMarkerObject marker;
    return &marker;
}

QString TatVisualQuery::MakeLink(const QString& code, const QString& text, bool withLinks) const {
    // Rows are mini-HTML even without links, so the words are encoded all the same.
    if (!withLinks)
        return ts::EncodeEntities(text);
    QString codes = QStringLiteral("CVAL,CPAR,CEXP,TIT, TALI,FALI,FDSP,FEXP,PCAP,PVAL,ITEM");
    if (!database_)
        codes += QStringLiteral(",TNAM,FNAM");
    // Codes stand at every fifth position, so a match elsewhere (inside a longer code) is none.
    const qsizetype at = codes.indexOf(code);
    const bool edit = !code.isEmpty() && at >= 0 && at % 5 == 0;
    const QString shown = text.isEmpty()
                              ? QStringLiteral("<FONT color=\"#FF0000\">(<B>undefined</B>)</FONT>")
                              : ts::EncodeEntities(text);
    return QStringLiteral("<A HREF=\"%1\" CLASS=\"%2\">%3</A>")
        .arg(code, edit ? QStringLiteral("EDIT") : QStringLiteral("MENU"), shown);
}

QString TatVisualQuery::PrettyText(const QString& s) const {
    if (disablePrettyText_ || s.isEmpty())
        return s;
    const QLocale locale;
    return locale.toUpper(s.left(1)) + locale.toLower(s.mid(1));
}
