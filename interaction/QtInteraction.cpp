#include "QtInteraction.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

namespace ts {
namespace {

// The window a box or dialog centres on. Without an active window (no window manager, the focus
// in another program) it is the program's window on screen, never the screen's corner.
QWidget* parentWindow() {
    if (QWidget* active = QApplication::activeWindow())
        return active;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && (window->windowType() == Qt::Window || window->windowType() == Qt::Dialog))
            return window;
    return nullptr;
}

QString applicationTitle() {
    return QApplication::applicationDisplayName();
}

} // namespace

void QtInteraction::ShowInformation(const QString& text) {
    QMessageBox::information(parentWindow(), applicationTitle(), text);
}

void QtInteraction::ShowError(const QString& text) {
    QMessageBox::critical(parentWindow(), applicationTitle(), text);
}

bool QtInteraction::Confirm(const QString& text, ConfirmButtons buttons) {
    const QMessageBox::StandardButton other =
        buttons == ConfirmButtons::YesCancel ? QMessageBox::Cancel : QMessageBox::No;
    return QMessageBox::question(parentWindow(), applicationTitle(), text,
                                 QMessageBox::Yes | other) == QMessageBox::Yes;
}

std::optional<bool> QtInteraction::ConfirmOrCancel(const QString& text) {
    const QMessageBox::StandardButton answer = QMessageBox::question(
        parentWindow(), applicationTitle(), text,
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
    if (answer == QMessageBox::Yes || answer == QMessageBox::No)
        return answer == QMessageBox::Yes;
    return std::nullopt;
}

std::optional<QString> QtInteraction::InputQuery(const QString& caption, const QString& prompt,
                                                 const QString& value) {
    bool ok = false;
    QString text =
        QInputDialog::getText(parentWindow(), caption, prompt, QLineEdit::Normal, value, &ok);
    if (!ok)
        return std::nullopt;
    return text;
}

std::optional<QString> QtInteraction::OpenFileName(const QString& caption,
                                                   const QStringList& filters,
                                                   const QString& startDir) {
    QString file =
        QFileDialog::getOpenFileName(parentWindow(), caption, startDir, filters.join(";;"));
    if (file.isEmpty())
        return std::nullopt;
    return file;
}

std::optional<QString> QtInteraction::SaveFileName(const QString& caption,
                                                   const QStringList& filters,
                                                   const QString& startDir) {
    QString file =
        QFileDialog::getSaveFileName(parentWindow(), caption, startDir, filters.join(";;"));
    if (file.isEmpty())
        return std::nullopt;
    return file;
}

std::optional<QString> QtInteraction::BrowseFolder(const QString& caption,
                                                   const QString& startDir,
                                                   std::optional<QPoint> at) {
    QFileDialog dialog(parentWindow(), caption, startDir);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    if (at) {
        // A dialog of the platform cannot be placed; ours can.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.move(*at);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().first();
}

int QtInteraction::ExecDialog(QDialog& dialog) {
    return dialog.exec();
}

} // namespace ts
