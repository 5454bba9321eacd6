#pragma once

#include "cache/ConvertedCache.h"

#include <QSettings>
#include <memory>

// The program's settings file: tablescope/tablescope.conf in the XDG config folder
// ($XDG_CONFIG_HOME, else ~/.config).
std::unique_ptr<QSettings> OpenSettings();

// The cache of converted Access files as `settings` have it ([cache] enabled, sizeLimitMB); off
// when not `wanted`.
ts::CacheSettings CacheFromSettings(const QSettings& settings, bool wanted = true);
