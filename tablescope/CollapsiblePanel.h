#pragma once

#include <QWidget>

class QSplitter;
class QToolButton;

// A panel whose caption bar runs down its left edge, with a button that collapses the panel to
// the bar and expands it again. In a splitter, the width it frees goes to its neighbour and
// comes back from it.
class CollapsiblePanel : public QWidget {
    Q_OBJECT
public:
    CollapsiblePanel(const QString& caption, QWidget* content, QWidget* parent = nullptr);

    bool Collapsed() const { return collapsed_; }
    void SetCollapsed(bool value);
    QToolButton* CollapseButton() const { return button_; }

    QSize sizeHint() const override;

private:
    class CaptionBar;
    void GiveWidthToNeighbour(QSplitter& splitter, int target);

    QWidget* content_;
    CaptionBar* bar_;
    QToolButton* button_;
    bool collapsed_ = false;
    int expandedWidth_ = 0;
};
