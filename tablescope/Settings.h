#pragma once

#include <QSettings>
#include <memory>

// The program's settings file: tablescope/tablescope.conf in the XDG config folder
// ($XDG_CONFIG_HOME, else ~/.config).
std::unique_ptr<QSettings> OpenSettings();
