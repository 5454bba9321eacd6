#include "ScriptedInteraction.h"

namespace ts {
namespace {

std::optional<QString> take(std::deque<std::optional<QString>>& queue) {
    std::optional<QString> answer;
    if (!queue.empty()) {
        answer.swap(queue.front());
        queue.pop_front();
    }
    return answer;
}

} // namespace

ScriptedInteraction::ScriptedInteraction() : previous_(SetDefaultInteraction(this)) {}

ScriptedInteraction::~ScriptedInteraction() {
    SetDefaultInteraction(previous_);
}

QStringList ScriptedInteraction::Texts(Shown::Kind kind) const {
    QStringList result;
    for (const auto& s : shown) {
        if (s.kind == kind)
            result << s.text;
    }
    return result;
}

void ScriptedInteraction::Record(Shown::Kind kind, const QString& text,
                                 ConfirmButtons buttons) {
    shown.push_back({kind, text, buttons});
    if (onShown)
        onShown(shown.back());
}

void ScriptedInteraction::ShowInformation(const QString& text) {
    Record(Shown::Information, text);
}

void ScriptedInteraction::ShowError(const QString& text) {
    Record(Shown::Error, text);
}

bool ScriptedInteraction::Confirm(const QString& text, ConfirmButtons buttons) {
    Record(Shown::Confirmation, text, buttons);
    if (confirmAnswers.empty())
        return false;
    const bool answer = confirmAnswers.front();
    confirmAnswers.pop_front();
    return answer;
}

std::optional<bool> ScriptedInteraction::ConfirmOrCancel(const QString& text) {
    Record(Shown::Confirmation, text, ConfirmButtons::YesNoCancel);
    std::optional<bool> answer;
    if (!confirmOrCancelAnswers.empty()) {
        answer = confirmOrCancelAnswers.front();
        confirmOrCancelAnswers.pop_front();
    }
    return answer;
}

std::optional<QString> ScriptedInteraction::InputQuery(const QString& caption,
                                                       const QString& prompt, const QString&) {
    Record(Shown::Input, caption + ": " + prompt);
    return take(inputAnswers);
}

std::optional<QString> ScriptedInteraction::OpenFileName(const QString& caption, const QStringList&,
                                                         const QString&) {
    Record(Shown::OpenFile, caption);
    return take(fileAnswers);
}

std::optional<QString> ScriptedInteraction::SaveFileName(const QString& caption, const QStringList&,
                                                         const QString&) {
    Record(Shown::SaveFile, caption);
    return take(fileAnswers);
}

std::optional<QString> ScriptedInteraction::BrowseFolder(const QString& caption, const QString&,
                                                         std::optional<QPoint> at) {
    lastFolderPosition = at;
    Record(Shown::Folder, caption);
    return take(folderAnswers);
}

int ScriptedInteraction::ExecDialog(QDialog& dialog) {
    Record(Shown::Dialog, dialog.windowTitle());
    return dialogHandler ? dialogHandler(dialog) : QDialog::Rejected;
}

} // namespace ts
