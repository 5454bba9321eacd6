#include "InplaceEditorLink.h"

#include <QScopeGuard>

namespace ts {

InplaceEditorLink::InplaceEditorLink(QWidget& editor, QWidget* tree) : editor_(editor), tree_(tree) {
    editor_.setWindowFlags(Qt::Popup | Qt::FramelessWindowHint);
}

void InplaceEditorLink::Open(const QRect& screenRect) {
    closed_ = false;
    editor_.setGeometry(screenRect);
    editor_.show();
    editor_.activateWindow();
    editor_.setFocus(Qt::PopupFocusReason);
}

void InplaceEditorLink::CommitOnEnter(const QString& value) {
    // Closed first and whatever the commit does: a commit that fails or moves the focus must not
    // leave the editor open to commit once more when it loses the focus.
    closed_ = true;
    {
        const auto close = qScopeGuard([this] { CloseAndReturnFocus(); });
        if (onCommit)
            onCommit(href, value);
    }
    if (onAfterEnter)
        onAfterEnter();
}

void InplaceEditorLink::Cancel() {
    CloseAndReturnFocus();
    if (onCancel)
        onCancel();
}

void InplaceEditorLink::CommitOnFocusLoss(const QString& value) {
    if (closed_)
        return;
    closed_ = true;
    editor_.hide();
    if (onCommit)
        onCommit(href, value);
}

void InplaceEditorLink::Close() {
    closed_ = true;
    editor_.hide();
}

void InplaceEditorLink::CloseAndReturnFocus() {
    closed_ = true;
    editor_.hide();
    if (tree_)
        tree_->setFocus(Qt::OtherFocusReason);
}

} // namespace ts
