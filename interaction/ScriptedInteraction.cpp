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

void ScriptedInteraction::ShowInformation(const QString& text) {
    shown.push_back({Shown::Information, text});
}

void ScriptedInteraction::ShowError(const QString& text) {
    shown.push_back({Shown::Error, text});
}

bool ScriptedInteraction::Confirm(const QString& text) {
    shown.push_back({Shown::Confirmation, text});
    if (confirmAnswers.empty())
        return false;
    const bool answer = confirmAnswers.front();
    confirmAnswers.pop_front();
    return answer;
}

std::optional<QString> ScriptedInteraction::InputQuery(const QString& caption,
                                                       const QString& prompt, const QString&) {
    shown.push_back({Shown::Input, caption + ": " + prompt});
    return take(inputAnswers);
}

std::optional<QString> ScriptedInteraction::OpenFileName(const QString& caption, const QStringList&,
                                                         const QString&) {
    shown.push_back({Shown::OpenFile, caption});
    return take(fileAnswers);
}

std::optional<QString> ScriptedInteraction::BrowseFolder(const QString& caption, const QString&) {
    shown.push_back({Shown::Folder, caption});
    return take(folderAnswers);
}

int ScriptedInteraction::ExecDialog(QDialog& dialog) {
    shown.push_back({Shown::Dialog, dialog.windowTitle()});
    return dialogHandler ? dialogHandler(dialog) : QDialog::Rejected;
}

} // namespace ts
