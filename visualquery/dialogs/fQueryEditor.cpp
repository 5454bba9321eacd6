#include "fQueryEditor.h"

#include "ScreenPlacement.h"
#include "atVisualQuery.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QResizeEvent>
#include <QScopedValueRollback>
#include <QVBoxLayout>

namespace {

QPushButton* SmallButton(const QString& text, const QString& name) {
    auto* button = new QPushButton(text);
    button->setObjectName(name);
    button->setMinimumWidth(51);
    button->setAutoDefault(false);
    return button;
}

} // namespace

TfmQueryEditor::TfmQueryEditor(QWidget* parent) : QDialog(parent, Qt::Tool) {
    setObjectName(QStringLiteral("fmQueryEditor"));
    setWindowTitle(QStringLiteral("Query for parameter editor"));

    visualQuery_ = new TatVisualQuery(this);
    visualQuery_->setObjectName(QStringLiteral("VisualQuery"));
    visualQuery_->SetSQLSyntax(ssCustom);
    visualQuery_->SetResizeHeight(kVisualQueryHeight);
    visualQuery_->resize(visualQuery_->width(), kVisualQueryHeight);
    visualQuery_->MetaSqlDefs().Add();
    visualQuery_->installEventFilter(this);

    bar_ = new QWidget(this);
    bar_->setObjectName(QStringLiteral("pnButtons"));
    auto* barLayout = new QVBoxLayout(bar_);
    barLayout->setContentsMargins(0, 0, 0, 0);
    barLayout->setSpacing(0);
    auto* bevel = new QFrame;
    bevel->setFrameShape(QFrame::HLine);
    bevel->setFrameShadow(QFrame::Sunken);
    barLayout->addWidget(bevel);
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(4, 2, 4, 2);
    btOk_ = SmallButton(QStringLiteral("&Ok"), QStringLiteral("btOk"));
    btCancel_ = SmallButton(QStringLiteral("&Cancel"), QStringLiteral("btCancel"));
    buttons->addStretch();
    buttons->addWidget(btOk_);
    buttons->addWidget(btCancel_);
    barLayout->addLayout(buttons);
    connect(btOk_, &QPushButton::clicked, this, &QDialog::accept);
    connect(btCancel_, &QPushButton::clicked, this, &QDialog::reject);

    resize(qMax(visualQuery_->width(), 400), kVisualQueryHeight + BarHeight());
}

int TfmQueryEditor::BarHeight() const {
    // The platform's buttons may need more than the classic bar.
    return qMax(kBarHeight, bar_->sizeHint().height());
}

void TfmQueryEditor::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous())
        CentreWhenOffScreen(*this);
}

void TfmQueryEditor::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    LayOut();
}

void TfmQueryEditor::LayOut() {
    if (layingOut_)
        return;
    {
        QScopedValueRollback guard(layingOut_, true);
        const int bar = BarHeight();
        visualQuery_->setGeometry(0, 0, width(), qMax(0, height() - bar));
        bar_->setGeometry(0, height() - bar, width(), bar);
    }
    FollowVisualQuery();
}

void TfmQueryEditor::FollowVisualQuery() {
    const int wanted = visualQuery_->height() + BarHeight();
    if (height() != wanted)
        resize(width(), wanted);
}

bool TfmQueryEditor::eventFilter(QObject* watched, QEvent* event) {
    // The visual query sets its own height (its automatic height); the window follows it.
    if (watched == visualQuery_ && event->type() == QEvent::Resize && !layingOut_)
        FollowVisualQuery();
    return QDialog::eventFilter(watched, event);
}
