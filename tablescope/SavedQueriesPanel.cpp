#include "SavedQueriesPanel.h"

#include "Application.h"
#include "Exception.h"
#include "PanelLists.h"
#include "SqlQuoting.h"

#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QVBoxLayout>

SavedQueriesPanel::SavedQueriesPanel(QObject* parent)
    : QObject(parent), lstQueries_(NameList(QStringLiteral("lstQueries"))), section_(new QWidget) {
    connect(lstQueries_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        lstQueries_->setCurrentItem(item);
        Guarded([this] { onShowSql(Readable().sql); })();
    });
    CreateMenu();

    auto* layout = new QVBoxLayout(section_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(
        PanelHeading(QStringLiteral("Saved Queries:"), QStringLiteral("lblQueryNames")));
    layout->addWidget(lstQueries_);
}

void SavedQueriesPanel::CreateMenu() {
    lstQueries_->setContextMenuPolicy(Qt::CustomContextMenu);
    auto* menu = new QMenu(lstQueries_);
    menu->setObjectName(QStringLiteral("lstQueriesMenu"));
    const auto add = [&](const QString& text, const QString& name, std::function<void()> click) {
        QAction* action = menu->addAction(text);
        action->setObjectName(name);
        connect(action, &QAction::triggered, this, Guarded(std::move(click)));
    };
    add(QStringLiteral("Show SQL"), QStringLiteral("ShowSql1"),
        [this] { onShowSql(Readable().sql); });
    add(QStringLiteral("Run"), QStringLiteral("RunQuery1"),
        [this] { onRun(QStringLiteral("SELECT * FROM ") + ts::QuoteAccessName(Current().name)); });
    add(QStringLiteral("Open in Query Builder"), QStringLiteral("OpenInBuilder1"), [this] {
        const ts::SavedQuery query = Readable();
        onOpenInBuilder(query);
    });
    connect(lstQueries_, &QWidget::customContextMenuRequested, menu,
            [this, menu](const QPoint& at) {
                if (QListWidgetItem* item = lstQueries_->itemAt(at)) {
                    lstQueries_->setCurrentItem(item);
                    menu->popup(lstQueries_->viewport()->mapToGlobal(at));
                }
            });
}

void SavedQueriesPanel::Fill(const QList<ts::SavedQuery>& queries) {
    fileQueries_ = queries;
    for (const ts::SavedQuery& query : fileQueries_) {
        if (query.hidden)
            continue;
        listedQueries_ << query;
        auto* item = new QListWidgetItem(query.name, lstQueries_);
        // The whole name too: the narrow panel cuts long ones.
        item->setToolTip(query.name + QStringLiteral(": ") +
                         (query.error.isEmpty()
                              ? ts::SavedQueryKindName(query.kind) + QStringLiteral(" query")
                              : query.error));
        if (!query.error.isEmpty())
            item->setForeground(Qt::gray);
    }
}

void SavedQueriesPanel::Clear() {
    lstQueries_->clear();
    fileQueries_.clear();
    listedQueries_.clear();
}

const ts::SavedQuery& SavedQueriesPanel::Current() const {
    const int row = lstQueries_->currentRow();
    if (row < 0 || row >= listedQueries_.size())
        throw ts::EDatabaseError(QStringLiteral("Pick a saved query first."));
    return listedQueries_[row];
}

const ts::SavedQuery& SavedQueriesPanel::Readable() const {
    const ts::SavedQuery& query = Current();
    if (!query.error.isEmpty())
        throw ts::EDatabaseError(query.error);
    return query;
}
