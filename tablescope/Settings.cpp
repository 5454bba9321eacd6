#include "Settings.h"

#include <QStandardPaths>

std::unique_ptr<QSettings> OpenSettings() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return std::make_unique<QSettings>(folder + QStringLiteral("/tablescope/tablescope.conf"),
                                       QSettings::IniFormat);
}
