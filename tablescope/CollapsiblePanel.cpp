#include "CollapsiblePanel.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

// The vertical caption: text drawn bottom to top, the collapse button on top.
class CollapsiblePanel::CaptionBar : public QWidget {
public:
    CaptionBar(const QString& caption, QWidget* parent) : QWidget(parent), caption_(caption) {
        setFixedWidth(fontMetrics().height() + 8);
        setAutoFillBackground(true);
        setBackgroundRole(QPalette::Mid);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setPen(palette().color(QPalette::BrightText));
        QFont f = font();
        f.setBold(true);
        p.setFont(f);
        p.translate(0, height());
        p.rotate(-90);
        const int top = width(); // leave the button's square free
        p.drawText(QRect(0, 0, height() - top, width()), Qt::AlignCenter, caption_);
    }

private:
    QString caption_;
};

CollapsiblePanel::CollapsiblePanel(const QString& caption, QWidget* content, QWidget* parent)
    : QWidget(parent), content_(content), bar_(new CaptionBar(caption, this)),
      button_(new QToolButton(bar_)) {
    button_->setAutoRaise(true);
    button_->setArrowType(Qt::LeftArrow);
    button_->setToolTip(tr("Collapse"));
    button_->setGeometry(0, 0, bar_->width(), bar_->width());
    connect(button_, &QToolButton::clicked, this, [this] { SetCollapsed(!collapsed_); });

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(bar_);
    layout->addWidget(content_, 1);
}

void CollapsiblePanel::SetCollapsed(bool value) {
    if (value == collapsed_)
        return;
    collapsed_ = value;
    if (collapsed_)
        expandedWidth_ = width();
    content_->setVisible(!collapsed_);
    button_->setArrowType(collapsed_ ? Qt::RightArrow : Qt::LeftArrow);
    button_->setToolTip(collapsed_ ? tr("Expand") : tr("Collapse"));
    setMaximumWidth(collapsed_ ? bar_->width() : QWIDGETSIZE_MAX);
    const int target = collapsed_ ? bar_->width() : expandedWidth_;
    if (auto* splitter = qobject_cast<QSplitter*>(parentWidget()))
        GiveWidthToNeighbour(*splitter, target);
    else if (!collapsed_ && expandedWidth_ > 0)
        resize(expandedWidth_, height());
    updateGeometry();
}

void CollapsiblePanel::GiveWidthToNeighbour(QSplitter& splitter, int target) {
    QList<int> sizes = splitter.sizes();
    const int own = splitter.indexOf(this);
    const int neighbour = own + 1 < sizes.size() ? own + 1 : own - 1;
    if (neighbour < 0 || target <= 0)
        return;
    sizes[neighbour] = std::max(0, sizes[neighbour] + sizes[own] - target);
    sizes[own] = target;
    splitter.setSizes(sizes);
}

QSize CollapsiblePanel::sizeHint() const {
    return collapsed_ ? QSize(bar_->width(), QWidget::sizeHint().height()) : QWidget::sizeHint();
}
