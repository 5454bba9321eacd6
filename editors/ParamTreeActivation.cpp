// Link activation, commits, the link menu and advancing between links.
#include "atParamTreeView.h"

#include "Interaction.h"
#include "ParHtmlMarkup.h"
#include "ParamLinkText.h"
#include "PopupEditors.h"
#include "TextCompare.h"

#include <QDir>
#include <QMenu>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTreeWidgetItemIterator>
#include <algorithm>

namespace {

const QString kSubmenuMarker = QStringLiteral("#sm#");

} // namespace

void TatParamTreeView::BindEditor(ts::InplaceEditorLink& link) {
    link.onCommit = [this](const QString& href, const QString& value) { SetLinkValue(href, value); };
    link.onAfterEnter = [this] { AdvanceToNextLink(); };
    link.onCancel = [this] { editing_ = false; };
}

QString TatParamTreeView::PrepareValue(QTreeWidgetItem* node, const QString& href, QString value) {
    if (!emptyParam_.isEmpty() && value == emptyParam_)
        value.clear();
    if (OnParamPrepare)
        OnParamPrepare(this, node, href, value);
    if (OnParamEditStart)
        OnParamEditStart(this, node, href, value);
    return value;
}

QStringList TatParamTreeView::LinkOptions(const QString& props) const {
    QStringList options = ts::SplitLinkOptions(props);
    if (paramListSorted_)
        std::stable_sort(options.begin(), options.end(), [](const QString& a, const QString& b) {
            return ts::CompareText(a, b) < 0;
        });
    return options;
}

bool TatParamTreeView::OfferOptions(const TatParamTreeViewPopupEvent& event,
                                    QTreeWidgetItem* node, const QString& href,
                                    QStringList& options) {
    bool doPopup = true;
    if (event)
        event(this, node, href, options, doPopup);
    return doPopup;
}

void TatParamTreeView::ActivateLink(const QString& href, QTreeWidgetItem* node,
                                    const QRect& linkRect) {
    const auto links = ts::ParseParamLinks(NodeText(node));
    const int index = ts::FindParamLink(links, href);
    const ts::ParamLink link = index < 0 ? ts::ParamLink{} : links[index];
    focusedLink_ = index;
    // Editors and handlers see the value as the user reads it; it is encoded again on commit.
    const QString value = ts::DecodeEntities(link.value);
    const QString& kind = link.linkClass;

    if (kind.isEmpty()) {
        if (!OnParamClick)
            return;
        editing_ = true;
        const QString prepared = PrepareValue(node, href, value);
        QString clicked = prepared;
        OnParamClick(this, node, href, clicked);
        if (clicked != prepared)
            SetLinkValue(href, clicked);
        editing_ = false;
    } else if (kind == u"MENU") {
        ShowMenu(node, href, link.props, linkRect);
    } else if (kind == u"LIST") {
        ShowList(node, href, value, link.props, linkRect);
    } else if (kind == u"TOGGLE") {
        const QStringList options = ts::SplitLinkOptions(link.props);
        if (options.size() >= 2)
            SetLinkValue(href, value == options[0] ? options[1] : options[0]);
    } else if (kind == u"DIR") {
        editing_ = true;
        const QString prepared = PrepareValue(node, href, value);
        const auto folder = ts::DefaultInteraction().BrowseFolder(
            QStringLiteral("Select directory"), prepared.isEmpty() ? QDir::currentPath() : prepared,
            viewport()->mapToGlobal(linkRect.bottomLeft() + QPoint(0, 2)));
        if (folder) {
            const QString encoded = ts::EncodeEntities(*folder);
            WriteLinkValue(node, href, encoded, encoded);
        }
        editing_ = false;
    } else if (kind == u"QUERY") {
        editing_ = true;
        QString queried = PrepareValue(node, href, value);
        if (OnParamQuery)
            OnParamQuery(this, node, href, queried);
        SetLinkValue(href, queried);
    } else if (kind == u"CUSTOM") {
        const QString prepared = PrepareValue(node, href, value);
        editing_ = true;
        if (OnParamCustomEdit) {
            const QPoint topLeft = viewport()->mapToGlobal(linkRect.topLeft()) + QPoint(2, -2);
            OnParamCustomEdit(this, node, href, prepared, link.props,
                              QRect(topLeft, linkRect.size()));
        }
    } else {
        OpenEditor(node, kind, href, value, link.props, linkRect);
    }
}

void TatParamTreeView::OpenEditor(QTreeWidgetItem* node, const QString& kind, const QString& href,
                                  const QString& value, const QString& props,
                                  const QRect& linkRect) {
    const bool known = kind == u"EDIT" || kind == u"MASK" || kind == u"SPIN" ||
                       kind == u"DATE" || kind == u"TIME";
    if (!known)
        return;
    editing_ = true;
    const QString prepared = PrepareValue(node, href, value);
    const QPoint linkTopLeft = viewport()->mapToGlobal(linkRect.topLeft());
    const int linkWidth = qMax(16, linkRect.width());
    // Every editor opens at least as wide as its value needs, with its whole text selected so
    // that typing replaces it.
    const auto place = [&](QWidget& editor, ts::InplaceEditorLink& link, QPoint topLeft,
                           int width, int valueWidth) {
        editor.setFont(font());
        link.href = href;
        const QSize hint = editor.sizeHint();
        link.Open(QRect(topLeft, QSize(qMax(width, valueWidth), hint.height())));
    };
    if (kind == u"EDIT") {
        edit_->SetAutoSize(editAutoSize_);
        edit_->setFont(font());
        edit_->setText(prepared);
        place(*edit_, edit_->Link(), linkTopLeft + QPoint(2, -2), linkWidth, LineEditWidthFor(*edit_, prepared));
        SelectAllFromStart(*edit_);
    } else if (kind == u"MASK") {
        maskEdit_->setInputMask(props);
        maskEdit_->setFont(font());
        maskEdit_->setText(prepared);
        place(*maskEdit_, maskEdit_->Link(), linkTopLeft + QPoint(0, -2), linkWidth + 16,
              LineEditWidthFor(*maskEdit_, maskEdit_->displayText()));
        SelectAllFromStart(*maskEdit_);
    } else if (kind == u"SPIN") {
        spinEdit_->setValue(prepared.trimmed().toInt());
        place(*spinEdit_, spinEdit_->Link(), linkTopLeft + QPoint(2, -2), linkWidth + 16,
              spinEdit_->sizeHint().width());
        spinEdit_->selectAll();
    } else {
        datePicker_->SetTimeMode(kind == u"TIME");
        datePicker_->SetValueText(prepared);
        datePicker_->setFont(font());
        place(*datePicker_, datePicker_->Link(), linkTopLeft + QPoint(2, -2),
              qMax(64, linkRect.width()), datePicker_->sizeHint().width());
        datePicker_->selectAll();
    }
}

void TatParamTreeView::ShowMenu(QTreeWidgetItem* node, const QString& href, const QString& props,
                                const QRect& linkRect) {
    editing_ = true;
    QStringList options = LinkOptions(props);
    if (OfferOptions(OnParamPopup, node, href, options)) {
        BuildMenu(options);
        menuHref_ = href;
        PrepareValue(node, href, GetLinkValue(node, href));
        menu_->exec(viewport()->mapToGlobal(
            QPoint(linkRect.left(), linkRect.top() + linkRect.height() + 2)));
    }
    editing_ = false;
}

void TatParamTreeView::BuildMenu(const QStringList& options) {
    for (QMenu* submenu : menu_->findChildren<QMenu*>(Qt::FindDirectChildrenOnly))
        submenu->deleteLater();
    menu_->clear();
    struct Entry {
        QString caption;
        QStringList submenu;
    };
    QList<Entry> entries;
    for (const QString& option : options) {
        const bool marked = option.startsWith(kSubmenuMarker);
        const QString caption = marked ? option.mid(kSubmenuMarker.size()) : option;
        if (marked && !entries.isEmpty())
            entries.last().submenu.append(caption);
        else
            entries.append({caption, {}});
    }
    const auto addChoice = [this](QMenu& menu, const QString& caption) {
        const QAction* action = menu.addAction(caption);
        connect(action, &QAction::triggered, this, [this, caption] { ChooseMenuItem(caption); });
    };
    for (const Entry& entry : entries) {
        if (entry.submenu.isEmpty()) {
            addChoice(*menu_, entry.caption);
            continue;
        }
        // A heading opens its submenu and is no choice itself.
        QMenu* submenu = menu_->addMenu(entry.caption);
        for (const QString& caption : entry.submenu)
            addChoice(*submenu, caption);
    }
}

void TatParamTreeView::ChooseMenuItem(const QString& caption) {
    QTreeWidgetItem* node = currentItem();
    if (!node)
        return;
    QString value = caption;
    value.remove(u'&');
    WriteLinkValue(node, menuHref_, value, ts::EncodeEntities(value));
}

void TatParamTreeView::SetLinkValue(const QString& href, const QString& value) {
    // The editing state ends with the commit, also when the owner's handler rejects the value.
    const auto leaveEditing = qScopeGuard([this] { editing_ = false; });
    QTreeWidgetItem* node = currentItem();
    if (!node)
        return;
    QString committed = value.isEmpty() && !emptyParam_.isEmpty() ? emptyParam_ : value;
    if (OnParamEditDone)
        OnParamEditDone(this, node, href, committed);
    const QString encoded = ts::EncodeEntities(committed);
    WriteLinkValue(node, href, encoded, encoded);
}

void TatParamTreeView::WriteLinkValue(QTreeWidgetItem* node, const QString& href,
                                      const QString& announced, const QString& stored) {
    if (OnParamSelect)
        OnParamSelect(this, node, href, announced);
    const QString html = NodeText(node);
    const auto links = ts::ParseParamLinks(html);
    const int index = ts::FindParamLink(links, href);
    if (index < 0)
        return;
    const QString oldValue = links[index].value;
    SetNodeText(node, ts::ReplaceLinkValue(html, links[index], stored));
    if (oldValue != stored && OnParamChanged)
        OnParamChanged(this, node, href, oldValue, stored);
}

void TatParamTreeView::ShowList(QTreeWidgetItem* node, const QString& href, const QString& value,
                                const QString& props, const QRect& linkRect) {
    editing_ = true;
    QStringList options = LinkOptions(props);
    if (OfferOptions(OnParamList, node, href, options)) {
        const QString prepared = PrepareValue(node, href, value);
        listBox_->setFont(font());
        listBox_->clear();
        listBox_->addItems(options);
        listBox_->clearSelection();
        for (int i = 0; i < listBox_->count(); ++i) {
            if (ts::SameText(listBox_->item(i)->text(), prepared)) {
                listBox_->setCurrentRow(i);
                break;
            }
        }
        int width = 0;
        for (const QString& option : options)
            width = qMax(width, listBox_->fontMetrics().horizontalAdvance(option));
        const int rowHeight = listBox_->fontMetrics().height() + 2;
        const int visibleRows = int(qMin<qsizetype>(qMax<qsizetype>(options.size(), 1), 10));
        width += 10;
        if (options.size() > visibleRows)
            width += listBox_->verticalScrollBar()->sizeHint().width();
        const QPoint topLeft =
            viewport()->mapToGlobal(QPoint(linkRect.left(), linkRect.top() + linkRect.height()));
        listBox_->Link().href = href;
        listBox_->Link().Open(
            QRect(topLeft, QSize(width + 2 * listBox_->frameWidth(),
                                 visibleRows * rowHeight + 2 * listBox_->frameWidth())));
    }
    editing_ = false;
}

int TatParamTreeView::AbsoluteIndex(const QTreeWidgetItem* node) const {
    int index = 0;
    for (QTreeWidgetItemIterator it(const_cast<TatParamTreeView*>(this)); *it; ++it, ++index) {
        if (*it == node)
            return index;
    }
    return -1;
}

QTreeWidgetItem* TatParamTreeView::NodeAtAbsoluteIndex(int index) const {
    QTreeWidgetItemIterator it(const_cast<TatParamTreeView*>(this));
    for (int i = 0; *it && i < index; ++i)
        ++it;
    return index < 0 ? nullptr : *it;
}

void TatParamTreeView::AdvanceToNextLink() {
    if (!advanceOnReturn_ || focusedLink_ == -1 || !currentItem())
        return;
    struct Numbered {
        QTreeWidgetItem* node;
        ts::ParamLink link;
    };
    QList<Numbered> all;
    for (QTreeWidgetItemIterator it(this); *it; ++it) {
        for (const ts::ParamLink& link : ts::ParseParamLinks(NodeText(*it)))
            all.append({*it, link});
    }
    const auto current = ts::ParseParamLinks(NodeText(currentItem()));
    if (all.isEmpty() || focusedLink_ >= current.size())
        return;
    const auto firstWithHref = [&all](const QString& href) {
        return std::find_if(all.begin(), all.end(), [&href](const Numbered& n) {
            return ts::SameText(n.link.href, href);
        });
    };
    const qsizetype number = firstWithHref(current[focusedLink_].href) - all.begin();
    const Numbered& next = all[(number + 1) % all.size()];
    const Numbered& target = *firstWithHref(next.link.href);
    setCurrentItem(target.node);
    focusedLink_ = ts::FindParamLink(ts::ParseParamLinks(NodeText(target.node)), target.link.href);
    viewport()->update();
    if (!target.link.linkClass.isEmpty())
        ActivateLink(target.link.href, target.node, LinkRect(target.node, focusedLink_));
}
