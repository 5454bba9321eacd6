#include "Settings.h"

#include <QStandardPaths>

std::unique_ptr<QSettings> OpenSettings() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return std::make_unique<QSettings>(folder + QStringLiteral("/tablescope/tablescope.conf"),
                                       QSettings::IniFormat);
}

ts::CacheSettings CacheFromSettings(const QSettings& settings, bool wanted) {
    ts::CacheSettings cache;
    cache.enabled = wanted && settings.value(QStringLiteral("cache/enabled"), true).toBool();
    const qint64 megabytes = settings.value(QStringLiteral("cache/sizeLimitMB"), cache.capBytes >> 20).toLongLong();
    if (megabytes > 0)
        cache.capBytes = megabytes << 20;
    return cache;
}
