#pragma once

#include "Interaction.h"

namespace ts {

// Standard Qt dialogs, parented to the active window.
class QtInteraction : public Interaction {
public:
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
};

} // namespace ts
