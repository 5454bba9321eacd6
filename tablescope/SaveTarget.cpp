#include "SaveTarget.h"

#include "Interaction.h"

#include <QFileInfo>

std::optional<QString> ChooseSaveTarget(const QString& caption, const QStringList& filters,
                                        const QString& suffix, const QString& start) {
    const auto chosen = ts::DefaultInteraction().SaveFileName(caption, filters, start);
    if (!chosen)
        return std::nullopt;
    if (!QFileInfo(*chosen).suffix().isEmpty())
        return chosen; // the dialog asked before an existing file is replaced
    const QString file = *chosen + u'.' + suffix;
    if (QFileInfo::exists(file) && !ts::DefaultInteraction().Confirm(
                                       QStringLiteral("%1 already exists. Replace it?").arg(file)))
        return std::nullopt;
    return file;
}
