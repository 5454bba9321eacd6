#include "atParamTreeView.h"

#include "ParHtmlMarkup.h"
#include "ParamLinkText.h"
#include "PopupEditors.h"

#include <QHeaderView>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

namespace {

constexpr quint32 kVersion = 0x01030000; // major, minor, release, build

// Rows are drawn by the tree itself, so that painting and hit tests share one layout.
class ParamRowDelegate : public QStyledItemDelegate {
public:
    explicit ParamRowDelegate(TatParamTreeView* tree) : QStyledItemDelegate(tree), tree_(tree) {}

    void paint(QPainter* painter, const QStyleOptionViewItem&,
               const QModelIndex& index) const override {
        if (const QTreeWidgetItem* node = NodeOf(index))
            tree_->PaintNode(*painter, node);
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const QTreeWidgetItem* node = NodeOf(index);
        return node ? tree_->NodeSize(node) : QStyledItemDelegate::sizeHint(option, index);
    }

private:
    const QTreeWidgetItem* NodeOf(const QModelIndex& index) const {
        return tree_->itemFromIndex(index);
    }

    TatParamTreeView* tree_;
};

int Depth(const QTreeWidgetItem* node) {
    int depth = 0;
    for (const QTreeWidgetItem* p = node->parent(); p; p = p->parent())
        ++depth;
    return depth;
}

} // namespace

TatParamTreeView::TatParamTreeView(QWidget* parent)
    : QTreeWidget(parent), selectionColor_(palette().color(QPalette::Highlight)),
      selectionFontColor_(palette().color(QPalette::HighlightedText)), menu_(new QMenu(this)),
      edit_(new TPopupEdit(this)), maskEdit_(new TPopupMaskEdit(this)),
      spinEdit_(new TPopupSpinEdit(this)), listBox_(new TPopupListBox(this)),
      datePicker_(new TPopupDatePicker(this)) {
    setHeaderHidden(true);
    setColumnCount(1);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The current item is the selected node; the row paints the selection itself.
    setSelectionMode(QAbstractItemView::NoSelection);
    setItemDelegate(new ParamRowDelegate(this));
    viewport()->setMouseTracking(true);
    SetWordWrap(true);
    for (ts::InplaceEditorLink* link : {&edit_->Link(), &maskEdit_->Link(), &spinEdit_->Link(),
                                        &listBox_->Link(), &datePicker_->Link()})
        BindEditor(*link);
    connect(this, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* current) {
        if (current && focusedLink_ >= ts::ParseParamLinks(NodeText(current)).size())
            focusedLink_ = 0;
    });
}

TatParamTreeView::~TatParamTreeView() = default;

QString TatParamTreeView::NodeText(const QTreeWidgetItem* node) {
    return node ? node->data(0, HtmlRole).toString() : QString();
}

void TatParamTreeView::SetNodeText(QTreeWidgetItem* node, const QString& html) {
    node->setData(0, HtmlRole, html);
    node->setText(0, ts::PlainNodeText(html));
}

QString TatParamTreeView::GetLinkValue(const QTreeWidgetItem* node, const QString& href) const {
    const auto links = ts::ParseParamLinks(NodeText(node));
    const int index = ts::FindParamLink(links, href);
    return index < 0 ? QString() : ts::DecodeEntities(links[index].value);
}

void TatParamTreeView::SetFocusedLink(int index) {
    focusedLink_ = index;
    viewport()->update();
}

void TatParamTreeView::LockRedraw() {
    if (redrawLock_++ == 0)
        setUpdatesEnabled(false);
}

void TatParamTreeView::UnlockRedraw() {
    if (redrawLock_ == 0 || --redrawLock_ > 0)
        return;
    setUpdatesEnabled(true);
    update();
    viewport()->update();
}

int TatParamTreeView::StateIndex(const QTreeWidgetItem* node) {
    const QVariant v = node ? node->data(0, StateIndexRole) : QVariant();
    return v.isValid() ? v.toInt() : -1;
}

void TatParamTreeView::SetStateIndex(QTreeWidgetItem* node, int index) {
    node->setData(0, StateIndexRole, index);
}

void TatParamTreeView::SetStateImages(ts::ImageList* images) {
    stateImages_ = images;
    Relayout();
}

QRect TatParamTreeView::StateImageRect(const QTreeWidgetItem* node) const {
    const int index = StateIndex(node);
    if (!stateImages_ || index < 0 || index >= stateImages_->Count())
        return {};
    const QSize size = stateImages_->Images()[index].size();
    const QRect row = visualItemRect(node);
    return QRect(QPoint(IndentLeft(node), row.top() + (row.height() - size.height()) / 2), size);
}

void TatParamTreeView::SetHTMLImages(ts::ImageList* images) {
    htmlImages_ = images;
    Relayout();
}

void TatParamTreeView::SetItemHeight(int value) {
    itemHeight_ = value;
    Relayout();
}

void TatParamTreeView::SetLineSpacing(int value) {
    lineSpacing_ = value;
    Relayout();
}

void TatParamTreeView::SetWordWrap(bool value) {
    wordWrap_ = value;
    header()->setStretchLastSection(value);
    header()->setSectionResizeMode(0, value ? QHeaderView::Stretch
                                            : QHeaderView::ResizeToContents);
    Relayout();
}

QString TatParamTreeView::Version() const {
    return QStringLiteral("%1.%2.%3.%4")
        .arg(kVersion >> 24)
        .arg((kVersion >> 16) & 0xFF)
        .arg((kVersion >> 8) & 0xFF)
        .arg(kVersion & 0xFF);
}

void TatParamTreeView::Relayout() {
    scheduleDelayedItemsLayout();
    viewport()->update();
}

int TatParamTreeView::IndentLeft(const QTreeWidgetItem* node) const {
    return (Depth(node) + (rootIsDecorated() ? 1 : 0)) * indentation() -
           horizontalScrollBar()->value();
}

int TatParamTreeView::TextLeft(const QTreeWidgetItem* node) const {
    const int index = StateIndex(node);
    const bool hasState = stateImages_ && index >= 0 && index < stateImages_->Count();
    return IndentLeft(node) + (hasState ? stateImages_->Images()[index].width() + 2 : 0);
}

int TatParamTreeView::TextRight() const {
    return wordWrap_ ? viewport()->width() - 4 : std::numeric_limits<int>::max() / 2;
}

QRect TatParamTreeView::TextRect(const QTreeWidgetItem* node) const {
    const QRect row = visualItemRect(node);
    return QRect(QPoint(TextLeft(node), row.top()),
                 QPoint(TextRight() - 1, row.top() + qMax(row.height(), 1) - 1));
}

ts::ParHtmlOptions TatParamTreeView::LayoutOptions() const {
    return {wordWrap_, lineSpacing_, htmlImages_ ? &htmlImages_->Images() : nullptr};
}

ts::ParHtmlLayout TatParamTreeView::NodeLayout(const QTreeWidgetItem* node) const {
    const QRect rect = TextRect(node);
    ts::ParHtmlLayout layout(NodeText(node), rect, font(), LayoutOptions());
    if (layout.Height() < rect.height())
        layout.Translate(0, (rect.height() - layout.Height()) / 2);
    return layout;
}

QRect TatParamTreeView::LinkRect(const QTreeWidgetItem* node, int linkIndex) const {
    return NodeLayout(node).LinkRect(linkIndex);
}

QSize TatParamTreeView::NodeSize(const QTreeWidgetItem* node) const {
    const int left = TextLeft(node) + horizontalScrollBar()->value();
    const QRect rect(QPoint(left, 0), QPoint(qMax(left, TextRight() - 1), 0));
    const ts::ParHtmlLayout layout(NodeText(node), rect, font(), LayoutOptions());
    return {wordWrap_ ? 0 : layout.Width() + 4, qMax(itemHeight_, layout.Height())};
}

void TatParamTreeView::PaintNode(QPainter& painter, const QTreeWidgetItem* node) const {
    const ts::ParHtmlLayout layout = NodeLayout(node);
    const QRect text = TextRect(node);
    const bool selected = node == currentItem();
    const QRect row(text.left(), text.top(), viewport()->width() - 4 - text.left(), text.height());
    if (selected) {
        if (showSelection_)
            painter.fillRect(row, selectionColor_);
        // A dotted focus frame, after a click as after keys (styles draw theirs only for focus
        // that came from the keyboard).
        painter.save();
        painter.setPen(QPen(showSelection_ ? selectionFontColor_ : palette().color(QPalette::Text),
                            1, Qt::DotLine));
        painter.drawRect(row.adjusted(0, 0, -1, -1));
        painter.restore();
    } else {
        painter.fillRect(row, palette().color(QPalette::Base));
    }
    ts::ParHtmlPaintStyle paint;
    paint.textColor = palette().color(QPalette::Text);
    paint.linkColor = paramColor_;
    if (selected && showSelection_)
        paint.overrideColor = selectionFontColor_;
    if (hoverNode_ == indexFromItem(node)) {
        paint.underlinedLink = hoverLink_;
        if (hover_)
            paint.hoverLink = hoverLink_;
    }
    paint.hoverColor = hoverColor_;
    paint.hoverFontColor = hoverFontColor_;
    if (selected && showFocusBorder_ && hasFocus())
        paint.focusedLink = focusedLink_;
    if (mousePressed_ && pressedCheckNode_ == indexFromItem(node))
        paint.pressedCheck = pressedCheck_;
    layout.Paint(painter, paint);
    if (const QRect state = StateImageRect(node); !state.isEmpty())
        painter.drawPixmap(state.topLeft(), stateImages_->Images()[StateIndex(node)]);
}

void TatParamTreeView::resizeEvent(QResizeEvent* event) {
    QTreeWidget::resizeEvent(event);
    Relayout();
}

void TatParamTreeView::scrollContentsBy(int dx, int dy) {
    QTreeWidget::scrollContentsBy(dx, dy);
    if (dx != 0)
        viewport()->update();
}

void TatParamTreeView::drawBranches(QPainter* painter, const QRect& rect,
                                    const QModelIndex& index) const {
    if (showButtons_)
        QTreeWidget::drawBranches(painter, rect, index);
}
