#include "PanelLists.h"

#include <QLabel>
#include <QListWidget>

QLabel* PanelHeading(const QString& text, const QString& name) {
    auto* label = new QLabel(text);
    label->setObjectName(name);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

QListWidget* NameList(const QString& name) {
    auto* list = new QListWidget;
    list->setObjectName(name);
    list->setUniformItemSizes(true);
    list->setSortingEnabled(false);
    list->setStyleSheet(QStringLiteral("QListWidget::item { height: 16px; }"));
    return list;
}

void OnPick(QListWidget* list, const std::function<int()>& shownRow,
            const std::function<void()>& picked) {
    QObject::connect(list, &QListWidget::currentRowChanged, list, [picked](int row) {
        if (row >= 0)
            picked();
    });
    QObject::connect(list, &QListWidget::itemClicked, list, [list, shownRow, picked] {
        if (list->currentRow() != shownRow())
            picked();
    });
}
