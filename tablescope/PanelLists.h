#pragma once

#include <QString>
#include <functional>

class QLabel;
class QListWidget;

// The pieces the tables panel is made of: bold centred headings and lists of names.
QLabel* PanelHeading(const QString& text, const QString& name);
QListWidget* NameList(const QString& name);

// Runs `picked` on a click, or when the keyboard moves the selection. A mouse press already moved
// the selection, so its click runs nothing twice while the row `shownRow` tells is the one picked.
void OnPick(QListWidget* list, const std::function<int()>& shownRow,
            const std::function<void()>& picked);
