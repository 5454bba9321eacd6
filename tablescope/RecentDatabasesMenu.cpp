#include "RecentDatabasesMenu.h"

#include "Interaction.h"

#include <QFileInfo>
#include <QStyleOptionMenuItem>

RecentDatabasesMenu::RecentDatabasesMenu(QWidget* parent)
    : QMenu(QStringLiteral("Recent Databases"), parent) {
    setObjectName(QStringLiteral("RecentDatabases1"));
    connect(this, &QMenu::aboutToShow, this, &RecentDatabasesMenu::Rebuild);
}

void RecentDatabasesMenu::Rebuild() {
    clear();
    if (files_.Files().isEmpty())
        addAction(QStringLiteral("(none)"))->setEnabled(false);
    for (const QString& file : files_.Files()) {
        QAction* action = addAction(file);
        action->setData(QFileInfo::exists(file));
        connect(action, &QAction::triggered, this, [this, file] { Pick(file); });
    }
    addSeparator();
    connect(addAction(QStringLiteral("Clear Cache")), &QAction::triggered, this, [this] {
        if (onClearCache)
            onClearCache();
    });
}

void RecentDatabasesMenu::Pick(const QString& file) {
    if (!QFileInfo::exists(file)) {
        files_.Remove(file);
        ts::DefaultInteraction().ShowError(
            QStringLiteral("%1 was not found. It is removed from the recent databases.").arg(file));
        return;
    }
    if (onOpen)
        onOpen(file);
}

void RecentDatabasesMenu::initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const {
    QMenu::initStyleOption(option, action);
    if (action->data().metaType().id() != QMetaType::Bool || action->data().toBool())
        return;
    // A disabled entry could not be picked: a missing file is greyed by its colours alone.
    for (const auto role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText}) {
        const QColor grey = option->palette.color(QPalette::Disabled, role);
        option->palette.setColor(QPalette::Active, role, grey);
        option->palette.setColor(QPalette::Inactive, role, grey);
    }
}
