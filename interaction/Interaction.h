#pragma once

#include <QPoint>
#include <QString>
#include <QStringList>
#include <optional>

class QDialog;
class QWidget;

namespace ts {

// Every modal exchange with the user goes through this interface. The GUI uses QtInteraction;
// tests install a ScriptedInteraction that answers from a script and records what was shown.
class Interaction {
public:
    virtual ~Interaction() = default;

    virtual void ShowInformation(const QString& text) = 0;
    virtual void ShowError(const QString& text) = 0;
    // The buttons of a confirmation: Yes and No, or Yes and Cancel (Yes, No and Cancel for
    // ConfirmOrCancel).
    enum class ConfirmButtons { YesNo, YesCancel, YesNoCancel };
    // A question; true for Yes.
    virtual bool Confirm(const QString& text, ConfirmButtons buttons = ConfirmButtons::YesNo) = 0;
    // A question with Yes, No and Cancel: true for Yes, false for No, nullopt for Cancel.
    virtual std::optional<bool> ConfirmOrCancel(const QString& text) = 0;
    // Input box with a caption, a prompt and an initial value; nullopt when cancelled.
    virtual std::optional<QString> InputQuery(const QString& caption, const QString& prompt,
                                              const QString& value) = 0;
    // File-open dialog; filters as "Name (*.a *.b)". nullopt when cancelled.
    virtual std::optional<QString> OpenFileName(const QString& caption, const QStringList& filters,
                                                const QString& startDir) = 0;
    // File-save dialog; asks before an existing file is replaced. nullopt when cancelled.
    virtual std::optional<QString> SaveFileName(const QString& caption, const QStringList& filters,
                                                const QString& startDir) = 0;
    // Folder dialog, its top-left corner at `at` (screen coordinates) when given.
    virtual std::optional<QString> BrowseFolder(const QString& caption, const QString& startDir,
                                                std::optional<QPoint> at) = 0;
    // Runs a dialog modally and returns its result code (QDialog::Accepted / Rejected).
    virtual int ExecDialog(QDialog& dialog) = 0;
};

// The process-wide interaction used by code that is not handed one explicitly.
Interaction& DefaultInteraction();
// Installs `interaction` as the default (nullptr restores the Qt one); returns the previous one.
Interaction* SetDefaultInteraction(Interaction* interaction);

} // namespace ts
