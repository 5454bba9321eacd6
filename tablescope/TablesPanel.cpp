#include "TablesPanel.h"

#include "Application.h"
#include "CollapsiblePanel.h"
#include "connection/Connection.h"
#include "ConnectionWarnings.h"
#include "PanelLists.h"
#include "PathLabel.h"
#include "SavedQueriesPanel.h"

#include <QListWidget>
#include <QSplitter>
#include <QVBoxLayout>

TablesPanel::TablesPanel(ts::Connection& connection, ConnectionWarnings& warnings,
                         SavedQueriesPanel& queries, QObject* parent)
    : QObject(parent), connection_(connection), warnings_(warnings), queries_(queries) {
    lblDatabaseName_ = new PathLabel(QStringLiteral("(none)"));
    lblDatabaseName_->setObjectName(QStringLiteral("lblDatabaseName"));
    lstTables_ = NameList(QStringLiteral("lstTables"));
    OnPick(
        lstTables_, [this] { return ShownRow(lstTables_); },
        Guarded([this] { ShowTableFields(); }));
    lstFields_ = NameList(QStringLiteral("lstFields"));
    QListWidget* queryList = queries_.List();
    OnPick(
        queryList, [this, queryList] { return ShownRow(queryList); },
        Guarded([this] { ShowQueryFields(); }));

    auto* fields = new QWidget;
    auto* fieldsLayout = new QVBoxLayout(fields);
    fieldsLayout->setContentsMargins(0, 0, 0, 0);
    fieldsLayout->addWidget(PanelHeading(QStringLiteral("Field Names:"), QStringLiteral("lbl1")));
    fieldsLayout->addWidget(lstFields_);

    auto* lists = new QSplitter(Qt::Vertical);
    lists->addWidget(lstTables_);
    lists->addWidget(queries_.Section());
    lists->addWidget(fields);

    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(
        PanelHeading(QStringLiteral("Current Database:"), QStringLiteral("lblDatabase")));
    layout->addWidget(lblDatabaseName_);
    layout->addWidget(
        PanelHeading(QStringLiteral("Table Names:"), QStringLiteral("lblTableNames")));
    layout->addWidget(lists, 1);

    pnlTables_ = new CollapsiblePanel(QStringLiteral("Table And Field Names"), content);
    pnlTables_->setObjectName(QStringLiteral("pnlTables"));
}

void TablesPanel::SetDatabaseName(const QString& name) {
    lblDatabaseName_->setText(name);
}

void TablesPanel::ListTables() {
    lstTables_->addItems(connection_.GetTableNames());
}

void TablesPanel::Clear() {
    lstTables_->clear();
    lstFields_->clear();
    SetShown(nullptr, -1);
}

void TablesPanel::SetShown(const QListWidget* list, int row) {
    shownList_ = list;
    shownRow_ = row;
}

void TablesPanel::ShowTableFields() {
    const auto warnings = warnings_.ShowNewOnExit();
    lstFields_->clear();
    SetShown(nullptr, -1);
    const QListWidgetItem* item = lstTables_->currentItem();
    lstFields_->addItems(connection_.GetFieldNames(item ? item->text() : QString()));
    SetShown(lstTables_, lstTables_->currentRow());
}

void TablesPanel::ShowQueryFields() {
    const auto warnings = warnings_.ShowNewOnExit();
    lstFields_->clear();
    SetShown(queries_.List(), queries_.List()->currentRow());
    const ts::SavedQuery& query = queries_.Current();
    if (query.error.isEmpty() && ts::ReturnsRows(query.kind))
        lstFields_->addItems(connection_.GetFieldNames(query.name));
}
