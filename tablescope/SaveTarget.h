#pragma once

#include <QStringList>
#include <optional>

// A save dialog's answer with `suffix` added when it has none; nullopt when cancelled, or when
// the name with the suffix is a file the user does not want replaced.
std::optional<QString> ChooseSaveTarget(const QString& caption, const QStringList& filters,
                                        const QString& suffix, const QString& start);
