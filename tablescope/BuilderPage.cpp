#include "BuilderPage.h"

#include "Exception.h"
#include "SqlMemo.h"
#include "atADODatabase.h"
#include "atMetaSQL.h"
#include "atMetaSQLImport.h"
#include "atVisualQuery.h"

#include <QMenu>
#include <memory>

BuilderPage::BuilderPage(ts::Connection& connection, ts::Query& target, QObject* parent)
    : QObject(parent), atdtbs1_(new TatADODatabase(this)), atmtsql1_(new TatMetaSQL(this)) {
    atdtbs1_->setObjectName(QStringLiteral("atdtbs1"));
    atdtbs1_->SetConnection(&connection);

    atmtsql1_->setObjectName(QStringLiteral("atmtsql1"));
    atmtsql1_->SetSQLSyntax(ssCustom);
    atvslqry1_ = new TatVisualQuery;
    atvslqry1_->setObjectName(QStringLiteral("atvslqry1"));
    atvslqry1_->SetSQLSyntax(ssCustom);
    SetSyntax(std::nullopt);
    atvslqry1_->SetTargetMetaSQL(atmtsql1_);
    atvslqry1_->SetOptionsForDataFields(ClauseBit(coVisible) | ClauseBit(coCheckBoxes) |
                                        ClauseBit(coChangePosition));
    atvslqry1_->SetTargetDataset(&target);
    atvslqry1_->SetDatabase(atdtbs1_);
    atvslqry1_->SetResizeHeight(71); // other settings at their defaults
    atvslqry1_->SetOnMetaSqlChange([this](QObject*) { mmo2_->setText(atmtsql1_->SQL()); },
                                   QStringLiteral("atvslqry1MetaSqlChange"));
    atvslqry1_->MetaSqlDefs().Add();

    mmo2_ = new SqlMemo(false);
    mmo2_->setObjectName(QStringLiteral("mmo2"));
    mmo2_->setReadOnly(true);
    mmo2_->setContextMenuPolicy(Qt::CustomContextMenu);
    auto* sqlMenu = new QMenu(mmo2_);
    sqlMenu->setObjectName(QStringLiteral("mmo2Menu"));
    connect(sqlMenu->addAction(QStringLiteral("Edit as SQL")), &QAction::triggered, this, [this] {
        if (onEditAsSql)
            onEditAsSql(mmo2_->text());
    });
    connect(mmo2_, &QWidget::customContextMenuRequested, sqlMenu,
            [this, sqlMenu](const QPoint& at) { sqlMenu->popup(mmo2_->mapToGlobal(at)); });
}

void BuilderPage::SetSyntax(std::optional<ts::ServerKind> server) {
    TSQLSyntaxConf syntax;
    if (server) {
        // A server's builder writes the server's own SQL.
        syntax.ApplySyntax(*server == ts::ServerKind::PostgreSql ? ssPostgreSQL : ssMySQL);
    } else {
        // The six settings of the window's dialect; the rest as the Access engine reads SQL
        // (join words, delimiters, wildcards and #date# literals).
        syntax.ApplySyntax(ssAccessADO);
        syntax.SetParentesisInJoins(false);
        syntax.SetJoinSyntax(alsFrom);
        syntax.SetSortInnerJoins(false);
        syntax.SetCaseSensitive(false);
        syntax.SetIndexInGroupBy(false);
        syntax.SetIndexInOrderBy(false);
    }
    atmtsql1_->SetSyntaxConf(syntax);
    atvslqry1_->SetSyntaxConf(syntax);
    // A server tells names apart by their letter case: its builder keeps and shows them as the
    // server spells them.
    atvslqry1_->SetDisablePrettyText(server.has_value());
}

TatMetaSqlDef& BuilderPage::AddDefinition(const ts::SavedQuery& query) {
    // Tried on a model of its own first: a text the builder cannot read leaves nothing behind.
    std::unique_ptr<TatMetaSQL> trial(atvslqry1_->CreateListQueryModel());
    try {
        if (query.kind != ts::SavedQueryKind::Select)
            throw ts::EDatabaseError(
                QStringLiteral("it is a %1 query, and the builder makes select queries only")
                    .arg(ts::SavedQueryKindName(query.kind).toLower()));
        ImportSQL(query.body, *trial);
    } catch (const ts::Exception& e) {
        QString why = e.Message();
        if (why.endsWith(u'.'))
            why.chop(1);
        throw ts::EDatabaseError(
            QStringLiteral("The query '%1' cannot be opened in the Query Builder: %2.")
                .arg(query.name, why));
    }
    QString title = query.name;
    for (int n = 1; atvslqry1_->MetaSqlDefs().FindByTitle(title); ++n)
        title = QStringLiteral("%1 (%2)").arg(query.name).arg(n);
    TatMetaSqlDef& def = atvslqry1_->MetaSqlDefs().Add();
    def.SetTitle(title);
    def.SetMetaSql(trial.get());
    return def;
}
