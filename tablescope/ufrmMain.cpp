#include "ufrmMain.h"

#include "Application.h"
#include "CollapsiblePanel.h"
#include "connection/Connection.h"
#include "connection/ConnectionString.h"
#include "CsvExport.h"
#include "Exception.h"
#include "Interaction.h"
#include "LongWorkRunner.h"
#include "connection/Query.h"
#include "PathLabel.h"
#include "QueryFile.h"
#include "connection/QueryTableModel.h"
#include "RecentDatabasesMenu.h"
#include "ResultsGrid.h"
#include "ServerConnectDialog.h"
#include "copy/ServerExport.h"
#include "SqlMemo.h"
#include "access/SavedQueryRun.h"
#include "SqlQuoting.h"
#include "copy/SqliteExport.h"
#include "atMetaSQLImport.h"
#include "atADODatabase.h"
#include "atMetaSQL.h"
#include "atVisualQuery.h"

#include <functional>
#include <QCloseEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

QLabel* heading(const QString& text, const QString& name) {
    auto* label = new QLabel(text);
    label->setObjectName(name);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

QListWidget* nameList(const QString& name) {
    auto* list = new QListWidget;
    list->setObjectName(name);
    list->setUniformItemSizes(true);
    list->setSortingEnabled(false);
    list->setStyleSheet(QStringLiteral("QListWidget::item { height: 16px; }"));
    return list;
}

// Runs `picked` on a click, or when the keyboard moves the selection. A mouse press already moved
// the selection, so its click runs nothing twice while the row `shown` is the one picked.
void OnPick(QListWidget* list, const int& shown, const std::function<void()>& picked) {
    QObject::connect(list, &QListWidget::currentRowChanged, list, [picked](int row) {
        if (row >= 0)
            picked();
    });
    QObject::connect(list, &QListWidget::itemClicked, list, [list, &shown, picked] {
        if (list->currentRow() != shown)
            picked();
    });
}

// Fills a page with a main widget and a right-aligned side widget behind a splitter.
QWidget* pageWithSide(const QString& name, QWidget* main, QWidget* side, int sideWidth) {
    auto* page = new QWidget;
    page->setObjectName(name);
    auto* splitter = new QSplitter(Qt::Horizontal);
    splitter->addWidget(main);
    splitter->addWidget(side);
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 0);
    splitter->setSizes({1000, sideWidth});
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter);
    return page;
}

} // namespace

TForm1::TForm1(QWidget* parent)
    : QMainWindow(parent), workRunner_(new LongWorkRunner(this)), con1_(new ts::Connection(this)), qryWorking_(new ts::Query(this)),
      ds1_(new ts::QueryTableModel(this)), atdtbs1_(new TatADODatabase(this)),
      atmtsql1_(new TatMetaSQL(this)) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Quillmoor Tablescope for Access Databases"));
    QFont windowFont(QStringLiteral("Tahoma"));
    windowFont.setPixelSize(11);
    setFont(windowFont);

    con1_->setObjectName(QStringLiteral("con1"));
    con1_->SetRunner(workRunner_);
    // A close asked for during long work comes back once that work stopped and its handler returned.
    connect(workRunner_, &LongWorkRunner::Idle, this, [this] {
        if (closeWhenIdle_)
            close();
    }, Qt::QueuedConnection);
    qryWorking_->setObjectName(QStringLiteral("qryWorking"));
    qryWorking_->SetConnection(con1_);
    ds1_->setObjectName(QStringLiteral("ds1"));
    ds1_->SetQuery(qryWorking_);
    connect(ds1_, &ts::QueryTableModel::FetchFailed, this,
            [](const QString& message) { ts::DefaultInteraction().ShowError(message); });

    // "Open Database": a file, or a database on a server.
    auto* openMenu = new QMenu(QStringLiteral("Open Database"), this);
    openMenu->setObjectName(QStringLiteral("mnuOpenDatabase"));
    OpenDatabase1_ = openMenu->menuAction();
    OpenDatabase1_->setObjectName(QStringLiteral("OpenDatabase1"));
    connect(OpenDatabase1_, &QAction::triggered, this, Guarded([this] { OpenDatabase1Click(); }));
    QAction* openFile = openMenu->addAction(QStringLiteral("Open File..."));
    openFile->setObjectName(QStringLiteral("OpenFile1"));
    connect(openFile, &QAction::triggered, OpenDatabase1_, &QAction::trigger);
    ConnectToServer1_ = openMenu->addAction(QStringLiteral("Connect to Server..."));
    ConnectToServer1_->setObjectName(QStringLiteral("ConnectToServer1"));
    connect(ConnectToServer1_, &QAction::triggered, this, Guarded([this] { ConnectToServerClick(); }));
    menuBar()->addMenu(openMenu);
    CreateQueriesMenu();
    CreateEditMenu();
    CreateExportMenu();

    auto* results = new QSplitter(Qt::Horizontal);
    results->setObjectName(QStringLiteral("resultsSplitter"));
    results->addWidget(CreateTablesPanel());
    results->addWidget(CreateResultsArea());
    results->setStretchFactor(1, 1);
    results->setSizes({200, kClientWidth - 200});

    auto* vertical = new QSplitter(Qt::Vertical);
    vertical->setObjectName(QStringLiteral("queryAreaSplitter"));
    vertical->addWidget(CreateQueryArea());
    vertical->addWidget(results);
    vertical->setStretchFactor(1, 1);
    vertical->setSizes({105, kClientHeight - 105});
    setCentralWidget(vertical);

    lblWarnings_ = new QLabel;
    lblWarnings_->setObjectName(QStringLiteral("lblWarnings"));
    lblWarnings_->setStyleSheet(QStringLiteral("color: #a00000"));
    statusBar()->addWidget(lblWarnings_, 1);
    statusBar()->hide();
    CreateRecentDatabasesMenu();

    resize(kClientWidth, kClientHeight + menuBar()->sizeHint().height());
}

TForm1::~TForm1() = default;

QWidget* TForm1::CreateQueryArea() {
    mmo1_ = new SqlMemo(true);
    mmo1_->setObjectName(QStringLiteral("mmo1"));
    mmo1_->installEventFilter(this);
    btnProcessQuery_ = new QPushButton(QStringLiteral("Process Query"));
    btnProcessQuery_->setObjectName(QStringLiteral("btnProcessQuery"));
    btnProcessQuery_->setMinimumWidth(100);
    connect(btnProcessQuery_, &QPushButton::clicked, this, Guarded([this] { btnProcessClick(); }));

    CreateQueryBuilder();
    // The SQL of each apply of the builder, to read; "Edit as SQL" takes it to the text page.
    mmo2_ = new SqlMemo(false);
    mmo2_->setObjectName(QStringLiteral("mmo2"));
    mmo2_->setReadOnly(true);
    mmo2_->setContextMenuPolicy(Qt::CustomContextMenu);
    auto* sqlMenu = new QMenu(mmo2_);
    sqlMenu->setObjectName(QStringLiteral("mmo2Menu"));
    connect(sqlMenu->addAction(QStringLiteral("Edit as SQL")), &QAction::triggered, this,
            [this] {
                mmo1_->setText(mmo2_->text());
                pgs1_->setCurrentIndex(0);
                mmo1_->setFocus();
            });
    connect(mmo2_, &QWidget::customContextMenuRequested, sqlMenu,
            [this, sqlMenu](const QPoint& at) { sqlMenu->popup(mmo2_->mapToGlobal(at)); });

    pgs1_ = new QTabWidget;
    pgs1_->setObjectName(QStringLiteral("pgs1"));
    pgs1_->addTab(pageWithSide(QStringLiteral("tsQueryText"), mmo1_, btnProcessQuery_, 100),
                  QStringLiteral("Text Based Query"));
    pgs1_->addTab(pageWithSide(QStringLiteral("tsr1"), atvslqry1_, mmo2_, 121),
                  QStringLiteral("Query Builder"));
    pgs1_->setCurrentIndex(1);
    pgs1_->setMinimumHeight(60);
    return pgs1_;
}

void TForm1::SetBuilderSyntax(std::optional<ts::ServerKind> server) {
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

void TForm1::CreateQueryBuilder() {
    atdtbs1_->setObjectName(QStringLiteral("atdtbs1"));
    atdtbs1_->SetConnection(con1_);

    atmtsql1_->setObjectName(QStringLiteral("atmtsql1"));
    atmtsql1_->SetSQLSyntax(ssCustom);
    atvslqry1_ = new TatVisualQuery;
    atvslqry1_->setObjectName(QStringLiteral("atvslqry1"));
    atvslqry1_->SetSQLSyntax(ssCustom);
    SetBuilderSyntax(std::nullopt);
    atvslqry1_->SetTargetMetaSQL(atmtsql1_);
    atvslqry1_->SetOptionsForDataFields(ClauseBit(coVisible) | ClauseBit(coCheckBoxes) |
                                        ClauseBit(coChangePosition));
    atvslqry1_->SetTargetDataset(qryWorking_);
    atvslqry1_->SetDatabase(atdtbs1_);
    atvslqry1_->SetResizeHeight(71); // other settings at their defaults
    atvslqry1_->SetOnMetaSqlChange([this](QObject* sender) { atvslqry1MetaSqlChange(sender); },
                                   QStringLiteral("atvslqry1MetaSqlChange"));
    atvslqry1_->MetaSqlDefs().Add();
    // Their keys act while the focus is in the builder; other pages keep their own.
    Edit1_->addAction(atvslqry1_->UndoAction());
    Edit1_->addAction(atvslqry1_->RedoAction());
    RememberSavedQueries();
}

void TForm1::atvslqry1MetaSqlChange(QObject*) { mmo2_->setText(atmtsql1_->SQL()); }

namespace {

const QStringList& QueryFileFilters() {
    static const QStringList filters{QStringLiteral("Tablescope queries (*.tsq)"),
                                     QStringLiteral("All files (*)")};
    return filters;
}

} // namespace

void TForm1::CreateQueriesMenu() {
    QMenu* menu = menuBar()->addMenu(QStringLiteral("Queries"));
    menu->setObjectName(QStringLiteral("Queries1"));
    QAction* open = menu->addAction(QStringLiteral("Open Queries..."));
    open->setObjectName(QStringLiteral("OpenQueries1"));
    connect(open, &QAction::triggered, this, Guarded([this] { OpenQueriesClick(); }));
    QAction* save = menu->addAction(QStringLiteral("Save Queries As..."));
    save->setObjectName(QStringLiteral("SaveQueriesAs1"));
    connect(save, &QAction::triggered, this, Guarded([this] { SaveQueriesAsClick(); }));
}

void TForm1::CreateEditMenu() {
    // Filled with the builder's Undo and Redo when the builder is made.
    Edit1_ = menuBar()->addMenu(QStringLiteral("Edit"));
    Edit1_->setObjectName(QStringLiteral("Edit1"));
}

void TForm1::RememberSavedQueries() { savedQueries_ = WriteQueryFile(*atvslqry1_); }

void TForm1::OpenQueriesClick() {
    const auto chosen = ts::DefaultInteraction().OpenFileName(QStringLiteral("Open Queries"),
                                                             QueryFileFilters(), queriesFileName_);
    if (!chosen)
        return;
    if (WriteQueryFile(*atvslqry1_) != savedQueries_ &&
        !ts::DefaultInteraction().Confirm(
            QStringLiteral("The queries of the builder were changed and not saved. Replace them "
                           "with the queries of %1?")
                .arg(*chosen)))
        return;
    OpenQueryFile(*atvslqry1_, *chosen);
    queriesFileName_ = *chosen;
    RememberSavedQueries();
}

void TForm1::SaveQueriesAsClick() {
    const auto file = ChooseTarget(QStringLiteral("Save Queries As"), QueryFileFilters(),
                                   QStringLiteral("tsq"), queriesFileName_);
    if (!file)
        return;
    SaveQueryFile(*atvslqry1_, *file);
    queriesFileName_ = *file;
    RememberSavedQueries();
}

void TForm1::CreateExportMenu() {
    QMenu* menu = menuBar()->addMenu(QStringLiteral("Export"));
    menu->setObjectName(QStringLiteral("Export1"));
    QAction* results = menu->addAction(QStringLiteral("Results as CSV..."));
    results->setObjectName(QStringLiteral("ExportResults1"));
    connect(results, &QAction::triggered, this, Guarded([this] { ExportResultsClick(); }));
    QAction* database = menu->addAction(QStringLiteral("Database as SQLite..."));
    database->setObjectName(QStringLiteral("ExportDatabase1"));
    connect(database, &QAction::triggered, this, Guarded([this] { ExportDatabaseClick(); }));
    QAction* server = menu->addAction(QStringLiteral("Database to Server..."));
    server->setObjectName(QStringLiteral("ExportServer1"));
    connect(server, &QAction::triggered, this, Guarded([this] { ExportServerClick(); }));
}

std::optional<QString> TForm1::ChooseTarget(const QString& caption, const QStringList& filters,
                                            const QString& suffix, const QString& start) {
    const auto chosen = ts::DefaultInteraction().SaveFileName(caption, filters, start);
    if (!chosen)
        return std::nullopt;
    if (!QFileInfo(*chosen).suffix().isEmpty())
        return chosen; // the dialog asked before an existing file is replaced
    const QString file = *chosen + u'.' + suffix;
    if (QFileInfo::exists(file) &&
        !ts::DefaultInteraction().Confirm(QStringLiteral("%1 already exists. Replace it?").arg(file)))
        return std::nullopt;
    return file;
}

namespace {

// An export's progress as the progress dialog shows it.
ts::ExportProgress ExportReport(const ts::WorkMonitor& monitor) {
    return [&monitor](int finished, int total, const QString& table) {
        monitor.Report({table.isEmpty() ? QStringLiteral("Exporting the database")
                                        : QStringLiteral("Exporting table %1 (%2 of %3 tables)")
                                              .arg(table).arg(finished + 1).arg(total),
                        finished, total});
    };
}

} // namespace

void TForm1::ExportResultsClick() {
    if (!qryWorking_->Active())
        throw ts::EDatabaseError(QStringLiteral("There is no result to export: run a query first."));
    const auto file = ChooseTarget(QStringLiteral("Export Results as CSV"),
                                   {QStringLiteral("CSV files (*.csv)"), QStringLiteral("All files (*)")},
                                   QStringLiteral("csv"), csvFileName_);
    if (!file)
        return;
    // Taken here: the builder's apply may change the query's text while the export runs.
    const QString sql = qryWorking_->SQL();
    con1_->RunLong(QStringLiteral("Exporting the results"),
                   [&] { WriteCsvFile(*con1_, sql, *file); });
    csvFileName_ = *file;
}

void TForm1::ExportDatabaseClick() {
    const auto warnings = qScopeGuard([this] { ShowNewWarnings(); }); // also when it throws
    if (!con1_->Connected())
        throw ts::EDatabaseError(QStringLiteral("There is no database to export: open one first."));
    const auto file = ChooseTarget(
        QStringLiteral("Export Database as SQLite"),
        {QStringLiteral("SQLite databases (*.sqlite *.db *.sqlite3)"), QStringLiteral("All files (*)")},
        QStringLiteral("sqlite"), sqliteFileName_);
    if (!file)
        return;
    const ts::WorkMonitor& monitor = con1_->Monitor();
    con1_->RunLong(QStringLiteral("Exporting the database"), [&] {
        const bool done = ts::ExportToSqlite(*con1_, *file, ExportReport(monitor), &monitor.Token());
        if (!done)
            throw ts::EDatabaseError(QStringLiteral("The export was cancelled."));
    });
    sqliteFileName_ = *file;
}

void TForm1::ExportServerClick() {
    const auto warnings = qScopeGuard([this] { ShowNewWarnings(); }); // also when it throws
    if (!con1_->Connected())
        throw ts::EDatabaseError(QStringLiteral("There is no database to export: open one first."));
    ServerConnectDialog dialog(this);
    dialog.setWindowTitle(QStringLiteral("Export Database to Server"));
    dialog.SetAddress(lastServer_);
    if (ts::DefaultInteraction().ExecDialog(dialog) != QDialog::Accepted)
        return;
    const ts::ServerAddress address = dialog.Address();
    std::unique_ptr<ts::ServerExport> target;
    QStringList existing;
    con1_->RunLong(QStringLiteral("Connecting to %1").arg(address.DisplayName()), [&] {
        target = std::make_unique<ts::ServerExport>(address, dialog.Password());
        existing = target->ExistingTables(*con1_);
    });
    lastServer_ = address;
    if (!existing.isEmpty() &&
        !ts::DefaultInteraction().Confirm(QStringLiteral("The database %1 already has the tables %2. Replace them?")
                                              .arg(address.DisplayName(), existing.join(QStringLiteral(", ")))))
        return;
    const ts::WorkMonitor& monitor = con1_->Monitor();
    bool done = false;
    int tables = 0;
    con1_->RunLong(QStringLiteral("Exporting the database"), [&] {
        const ts::ExportProgress report = ExportReport(monitor);
        try {
            done = target->Run(
                *con1_, existing,
                [&](int finished, int total, const QString& table) {
                    tables = total;
                    report(finished, total, table);
                },
                &monitor);
        } catch (const ts::Exception&) {
            if (!monitor.Cancelled()) // a Cancel that stopped the reader says how far the copy got
                throw;
        }
    });
    if (!done)
        throw ts::EDatabaseError(QStringLiteral("The export to %1 was cancelled: %2 of %3 tables were copied, the "
                                                "table under way was left out.")
                                     .arg(address.DisplayName())
                                     .arg(target->TablesCopied())
                                     .arg(tables));
    QStringList said{QStringLiteral("The database was copied to %1: %2 tables.")
                         .arg(address.DisplayName())
                         .arg(tables)};
    for (const QString& message : {target->LeftoversMessage(), target->NamesMessage()})
        if (!message.isEmpty())
            said << message;
    ts::DefaultInteraction().ShowInformation(said.join(u'\n'));
}

QWidget* TForm1::CreateTablesPanel() {
    lblDatabaseName_ = new PathLabel(QStringLiteral("lblDatabaseName"));
    lblDatabaseName_->setObjectName(QStringLiteral("lblDatabaseName"));
    lstTables_ = nameList(QStringLiteral("lstTables"));
    OnPick(lstTables_, fieldsRow_, Guarded([this] { lstTablesClick(); }));
    lstFields_ = nameList(QStringLiteral("lstFields"));
    lstQueries_ = nameList(QStringLiteral("lstQueries"));
    OnPick(lstQueries_, queryFieldsRow_, Guarded([this] { lstQueriesClick(); }));
    connect(lstQueries_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        lstQueries_->setCurrentItem(item);
        Guarded([this] { ShowSqlClick(); })();
    });
    CreateSavedQueriesMenu();

    auto* queries = new QWidget;
    auto* queriesLayout = new QVBoxLayout(queries);
    queriesLayout->setContentsMargins(0, 0, 0, 0);
    queriesLayout->addWidget(heading(QStringLiteral("Saved Queries:"), QStringLiteral("lblQueryNames")));
    queriesLayout->addWidget(lstQueries_);

    auto* fields = new QWidget;
    auto* fieldsLayout = new QVBoxLayout(fields);
    fieldsLayout->setContentsMargins(0, 0, 0, 0);
    fieldsLayout->addWidget(heading(QStringLiteral("Field Names:"), QStringLiteral("lbl1")));
    fieldsLayout->addWidget(lstFields_);

    auto* lists = new QSplitter(Qt::Vertical);
    lists->addWidget(lstTables_);
    lists->addWidget(queries);
    lists->addWidget(fields);

    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(heading(QStringLiteral("Current Database:"), QStringLiteral("lblDatabase")));
    layout->addWidget(lblDatabaseName_);
    layout->addWidget(heading(QStringLiteral("Table Names:"), QStringLiteral("lblTableNames")));
    layout->addWidget(lists, 1);

    pnlTables_ = new CollapsiblePanel(QStringLiteral("Table And Field Names"), content);
    pnlTables_->setObjectName(QStringLiteral("pnlTables"));
    return pnlTables_;
}

QWidget* TForm1::CreateResultsArea() {
    dbgrd1_ = new ResultsGrid;
    dbgrd1_->setObjectName(QStringLiteral("dbgrd1"));
    dbgrd1_->setModel(ds1_);
    dbgrd1_->verticalHeader()->setDefaultSectionSize(18);
    dbgrd1_->horizontalHeader()->setMaximumSectionSize(300);
    connect(ds1_, &QAbstractItemModel::modelReset, dbgrd1_, &QTableView::resizeColumnsToContents);

    auto* pgs2 = new QTabWidget;
    pgs2->setObjectName(QStringLiteral("pgs2"));
    pgs2->addTab(dbgrd1_, QString());
    pgs2->tabBar()->hide();
    return pgs2;
}

void TForm1::CloseDatabase() {
    // The builder's history belongs to the database it was built on.
    atvslqry1_->ClearHistory();
    qryWorking_->Close();
    con1_->Close();
    lstTables_->clear();
    lstFields_->clear();
    lstQueries_->clear();
    fileQueries_.clear();
    listedQueries_.clear();
    fieldsRow_ = -1;
    queryFieldsRow_ = -1;
    warningsShown_.clear();
    lblWarnings_->clear();
    statusBar()->hide();
}

void TForm1::ShowNewWarnings() {
    const QStringList warnings = con1_->Warnings();
    // The count of the reader's lines past the kept ones may grow while the lines stay as many.
    if (warnings.isEmpty() || warnings == warningsShown_)
        return;
    warningsShown_ = warnings;
    lblWarnings_->setText(warnings.last());
    lblWarnings_->setToolTip(warnings.join(u'\n'));
    statusBar()->show();
}

void TForm1::Connect(const QString& file) {
    // The builder's table names belong to the database it listed them from.
    atvslqry1_->ClearTableNameCache();
    lblDatabaseName_->setText(file);
    con1_->SetConnectionString(ts::AccessConnectionString(file));
    con1_->SetPassword({});
    SetBuilderSyntax(std::nullopt);
    con1_->Open();
    recentDatabases_->Files().Add(file);
}

void TForm1::OpenDatabase1Click() {
    const auto warnings = qScopeGuard([this] { ShowNewWarnings(); }); // also when it throws
    CloseDatabase();
    const auto chosen = ts::DefaultInteraction().OpenFileName(
        QStringLiteral("Open Database"),
        {QStringLiteral("Access databases (*.mdb *.accdb)"),
         QStringLiteral("SQLite databases (*.db *.sqlite *.sqlite3)"),
         QStringLiteral("All files (*)")},
        openFolder_);
    if (chosen) {
        dlgOpenFileName_ = *chosen;
        openFolder_ = QFileInfo(*chosen).absolutePath();
    }
    Connect(dlgOpenFileName_);
    ts::DefaultInteraction().ShowInformation(
        QStringLiteral("Database connected - now type in your SQL"));
    lstTables_->addItems(con1_->GetTableNames());
    ListSavedQueries();
}

void TForm1::ConnectToServerClick() {
    ServerConnectDialog dialog(this);
    dialog.SetAddress(lastServer_);
    if (ts::DefaultInteraction().ExecDialog(dialog) != QDialog::Accepted)
        return;
    const auto warnings = qScopeGuard([this] { ShowNewWarnings(); }); // also when it throws
    CloseDatabase();
    lastServer_ = dialog.Address();
    atvslqry1_->ClearTableNameCache();
    SetBuilderSyntax(lastServer_.kind);
    lblDatabaseName_->setText(lastServer_.DisplayName());
    con1_->SetConnectionString(ts::ServerConnectionString(lastServer_.Url()));
    con1_->SetPassword(dialog.Password());
    con1_->Open();
    ts::DefaultInteraction().ShowInformation(QStringLiteral("Database connected - now type in your SQL"));
    lstTables_->addItems(con1_->GetTableNames());
}

void TForm1::OpenDatabaseFile(const QString& file) {
    const auto warnings = qScopeGuard([this] { ShowNewWarnings(); }); // also when it throws
    CloseDatabase();
    dlgOpenFileName_ = file;
    Connect(file);
    lstTables_->addItems(con1_->GetTableNames());
    ListSavedQueries();
}

void TForm1::ListSavedQueries() {
    fileQueries_ = con1_->GetSavedQueries();
    for (const ts::SavedQuery& query : fileQueries_) {
        if (query.hidden)
            continue;
        listedQueries_ << query;
        auto* item = new QListWidgetItem(query.name, lstQueries_);
        // The whole name too: the narrow panel cuts long ones.
        item->setToolTip(query.name + QStringLiteral(": ") +
                         (query.error.isEmpty() ? ts::SavedQueryKindName(query.kind) + QStringLiteral(" query")
                                                : query.error));
        if (!query.error.isEmpty())
            item->setForeground(Qt::gray);
    }
}

const ts::SavedQuery& TForm1::CurrentSavedQuery() const {
    const int row = lstQueries_->currentRow();
    if (row < 0 || row >= listedQueries_.size())
        throw ts::EDatabaseError(QStringLiteral("Pick a saved query first."));
    return listedQueries_[row];
}

void TForm1::CreateSavedQueriesMenu() {
    lstQueries_->setContextMenuPolicy(Qt::CustomContextMenu);
    auto* menu = new QMenu(lstQueries_);
    menu->setObjectName(QStringLiteral("lstQueriesMenu"));
    const auto add = [&](const QString& text, const QString& name, void (TForm1::*click)()) {
        QAction* action = menu->addAction(text);
        action->setObjectName(name);
        connect(action, &QAction::triggered, this, Guarded([this, click] { (this->*click)(); }));
    };
    add(QStringLiteral("Show SQL"), QStringLiteral("ShowSql1"), &TForm1::ShowSqlClick);
    add(QStringLiteral("Run"), QStringLiteral("RunQuery1"), &TForm1::RunQueryClick);
    add(QStringLiteral("Open in Query Builder"), QStringLiteral("OpenInBuilder1"), &TForm1::OpenInBuilderClick);
    connect(lstQueries_, &QWidget::customContextMenuRequested, menu, [this, menu](const QPoint& at) {
        if (QListWidgetItem* item = lstQueries_->itemAt(at)) {
            lstQueries_->setCurrentItem(item);
            menu->popup(lstQueries_->viewport()->mapToGlobal(at));
        }
    });
}

void TForm1::lstQueriesClick() {
    const auto warnings = qScopeGuard([this] { ShowNewWarnings(); }); // also when it throws
    lstFields_->clear();
    fieldsRow_ = -1;
    queryFieldsRow_ = lstQueries_->currentRow();
    const ts::SavedQuery& query = CurrentSavedQuery();
    if (query.error.isEmpty() && ts::ReturnsRows(query.kind))
        lstFields_->addItems(con1_->GetFieldNames(query.name));
}

void TForm1::ShowSqlClick() {
    const ts::SavedQuery& query = CurrentSavedQuery();
    if (!query.error.isEmpty())
        throw ts::EDatabaseError(query.error);
    mmo1_->setText(query.sql);
    pgs1_->setCurrentIndex(0);
}

void TForm1::RunQueryClick() {
    RunWithParameters(QStringLiteral("SELECT * FROM ") + ts::QuoteAccessName(CurrentSavedQuery().name));
}

void TForm1::OpenInBuilderClick() {
    const ts::SavedQuery query = CurrentSavedQuery();
    if (!query.error.isEmpty())
        throw ts::EDatabaseError(query.error);
    // Tried on a model of its own first: a text the builder cannot read leaves nothing behind.
    std::unique_ptr<TatMetaSQL> trial(atvslqry1_->CreateListQueryModel());
    try {
        if (query.kind != ts::SavedQueryKind::Select)
            throw ts::EDatabaseError(QStringLiteral("it is a %1 query, and the builder makes select queries only")
                                         .arg(ts::SavedQueryKindName(query.kind).toLower()));
        ImportSQL(query.body, *trial);
    } catch (const ts::Exception& e) {
        QString why = e.Message();
        if (why.endsWith(u'.'))
            why.chop(1);
        throw ts::EDatabaseError(QStringLiteral("The query '%1' cannot be opened in the Query Builder: %2.")
                                     .arg(query.name, why));
    }
    QString title = query.name;
    for (int n = 1; atvslqry1_->MetaSqlDefs().FindByTitle(title); ++n)
        title = QStringLiteral("%1 (%2)").arg(query.name).arg(n);
    TatMetaSqlDef& def = atvslqry1_->MetaSqlDefs().Add();
    def.SetTitle(title);
    def.SetMetaSql(trial.get());
    pgs1_->setCurrentIndex(1);
    atvslqry1_->SwitchToDefinition(&def);
}

void TForm1::RunWithParameters(const QString& sql) {
    const auto warnings = qScopeGuard([this] { ShowNewWarnings(); }); // also when it throws
    QHash<QString, QString> values;
    for (const ts::SavedQueryParameter& parameter : ts::ParametersNeeded(sql, fileQueries_)) {
        const auto value = ts::DefaultInteraction().InputQuery(
            QStringLiteral("Enter Parameter Value"), QStringLiteral("%1 (%2)").arg(parameter.name, parameter.type), {});
        if (!value)
            return;
        values.insert(parameter.name, *value);
    }
    qryWorking_->Close();
    if (con1_->Connected())
        con1_->SetParameterValues(values);
    qryWorking_->SetSQL(sql);
    qryWorking_->Open();
}

void TForm1::lstTablesClick() {
    const auto warnings = qScopeGuard([this] { ShowNewWarnings(); }); // also when it throws
    lstFields_->clear();
    fieldsRow_ = -1;
    queryFieldsRow_ = -1;
    const QListWidgetItem* item = lstTables_->currentItem();
    lstFields_->addItems(con1_->GetFieldNames(item ? item->text() : QString()));
    fieldsRow_ = lstTables_->currentRow();
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (watched == mmo1_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
        if ((enter && modifiers == Qt::ControlModifier) ||
            (key->key() == Qt::Key_F5 && modifiers == Qt::NoModifier)) {
            Guarded([this] { btnProcessClick(); })();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void TForm1::closeEvent(QCloseEvent* event) {
    if (workRunner_->Busy()) {
        closeWhenIdle_ = true;
        workRunner_->Cancel();
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

void TForm1::btnProcessClick() {
    RunWithParameters(mmo1_->text());
}
