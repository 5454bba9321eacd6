#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

namespace ts {

// What every inplace editor of the tree keeps: the href it edits, the tree's callbacks and its
// own "closed" flag, with the close-and-return-focus steps they share.
class InplaceEditorLink {
public:
    explicit InplaceEditorLink(QWidget& editor, QWidget* tree);

    QString href;
    std::function<void(const QString& href, const QString& value)> onCommit;
    std::function<void()> onAfterEnter;
    std::function<void()> onCancel;

    bool IsClosed() const { return closed_; }
    // Shows the editor over `screenRect` and focuses it.
    void Open(const QRect& screenRect);
    // Enter: commit and close (also when the commit fails), hand the focus back, then let the
    // tree advance.
    void CommitOnEnter(const QString& value);
    // Escape: close without committing.
    void Cancel();
    // Focus left the editor some other way: commit unless already closed.
    void CommitOnFocusLoss(const QString& value);
    // Closes without committing and without handing the focus back (popup dismissed).
    void Close();

private:
    void CloseAndReturnFocus();

    QWidget& editor_;
    QPointer<QWidget> tree_;
    bool closed_ = true;
};

} // namespace ts
