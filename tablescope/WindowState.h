#pragma once

class QMainWindow;
class QSettings;
class QString;

// A main window's layout between runs: its geometry (fitted to the screens present), the sizes of
// its named splitters, which named collapsible panels are collapsed and the page of each named
// tab widget. Nothing saved yet leaves the window as it was built.
void SaveWindowState(const QMainWindow& window, QSettings& settings);
void RestoreWindowState(QMainWindow& window, QSettings& settings);

// The folder a file dialog starts in next time, from the file or folder it was last given.
QString FolderOf(const QString& path);
