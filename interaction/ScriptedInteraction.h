#pragma once

#include "Interaction.h"

#include <QDialog>
#include <deque>
#include <functional>

namespace ts {

// Test double: answers modal requests from queues the test fills, records every message shown,
// and installs itself as the default interaction for its lifetime.
class ScriptedInteraction : public Interaction {
public:
    struct Shown {
        enum Kind { Information, Error, Confirmation, Input, OpenFile, SaveFile, Folder, Dialog } kind;
        QString text;
        ConfirmButtons buttons = ConfirmButtons::YesNo; // of a confirmation
    };

    ScriptedInteraction();
    ~ScriptedInteraction() override;
    ScriptedInteraction(const ScriptedInteraction&) = delete;
    ScriptedInteraction& operator=(const ScriptedInteraction&) = delete;

    // Answers, consumed in order. An empty optional answers "cancel". A request with no
    // scripted answer cancels (Confirm answers No) and is recorded all the same.
    std::deque<bool> confirmAnswers;
    std::deque<std::optional<bool>> confirmOrCancelAnswers;
    std::deque<std::optional<QString>> inputAnswers;
    std::deque<std::optional<QString>> fileAnswers; // open and save dialogs
    std::deque<std::optional<QString>> folderAnswers;
    // Drives a dialog run through ExecDialog; returns its result code. Default: Rejected.
    std::function<int(QDialog&)> dialogHandler;

    std::vector<Shown> shown;
    std::optional<QPoint> lastFolderPosition; // where the last folder dialog was to open
    // Called as each request is recorded, while the caller waits for the answer.
    std::function<void(const Shown&)> onShown;

    QStringList Texts(Shown::Kind kind) const;

    void ShowInformation(const QString& text) override;
    void ShowError(const QString& text) override;
    bool Confirm(const QString& text,
                 ConfirmButtons buttons = ConfirmButtons::YesNo) override;
    std::optional<bool> ConfirmOrCancel(const QString& text) override;
    std::optional<QString> InputQuery(const QString& caption, const QString& prompt,
                                      const QString& value) override;
    std::optional<QString> OpenFileName(const QString& caption, const QStringList& filters,
                                        const QString& startDir) override;
    std::optional<QString> SaveFileName(const QString& caption, const QStringList& filters,
                                        const QString& startDir) override;
    std::optional<QString> BrowseFolder(const QString& caption, const QString& startDir,
                                        std::optional<QPoint> at) override;
    int ExecDialog(QDialog& dialog) override;

private:
    void Record(Shown::Kind kind, const QString& text,
                ConfirmButtons buttons = ConfirmButtons::YesNo);

    Interaction* previous_;
};

} // namespace ts
