#include "ufrmMain.h"

#include "Application.h"
#include "BuilderPage.h"
#include "connection/Connection.h"
#include "connection/ConnectionString.h"
#include "CollapsiblePanel.h"
#include "ConnectionWarnings.h"
#include "ExportActions.h"
#include "Interaction.h"
#include "LongWorkRunner.h"
#include "QueriesMenu.h"
#include "connection/Query.h"
#include "connection/QueryTableModel.h"
#include "RecentDatabasesMenu.h"
#include "ResultsGrid.h"
#include "SavedQueriesPanel.h"
#include "access/SavedQueryRun.h"
#include "ServerConnection.h"
#include "SqlMemo.h"
#include "TablesPanel.h"
#include "atVisualQuery.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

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

const QString kConnected = QStringLiteral("Database connected - now type in your SQL");

} // namespace

TForm1::TForm1(QWidget* parent)
    : QMainWindow(parent), workRunner_(new LongWorkRunner(this)),
      con1_(new ts::Connection(this)), qryWorking_(new ts::Query(this)),
      ds1_(new ts::QueryTableModel(this)) {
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
    builder_ = new BuilderPage(*con1_, *qryWorking_, this);
    warnings_ = new ConnectionWarnings(*con1_, statusBar(), this);
    servers_ = new ServerConnection(this);

    CreateOpenMenu();
    queriesMenu_ = new QueriesMenu(*atvslqry1(), menuBar(), this);
    CreateEditMenu();
    exports_ = new ExportActions(*con1_, *qryWorking_, *warnings_, *servers_, menuBar(), this);

    savedQueries_ = new SavedQueriesPanel(this);
    tables_ = new TablesPanel(*con1_, *warnings_, *savedQueries_, this);
    WireSavedQueries();
    auto* results = new QSplitter(Qt::Horizontal);
    results->setObjectName(QStringLiteral("resultsSplitter"));
    results->addWidget(tables_->Widget());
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
    CreateRecentDatabasesMenu();

    resize(kClientWidth, kClientHeight + menuBar()->sizeHint().height());
}

TForm1::~TForm1() = default;

TatADODatabase* TForm1::atdtbs1() const { return builder_->Database(); }
TatMetaSQL* TForm1::atmtsql1() const { return builder_->MetaSql(); }
TatVisualQuery* TForm1::atvslqry1() const { return builder_->Builder(); }

void TForm1::CreateOpenMenu() {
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
    connect(ConnectToServer1_, &QAction::triggered, this,
            Guarded([this] { ConnectToServerClick(); }));
    menuBar()->addMenu(openMenu);
}

void TForm1::CreateEditMenu() {
    Edit1_ = menuBar()->addMenu(QStringLiteral("Edit"));
    Edit1_->setObjectName(QStringLiteral("Edit1"));
    // Their keys act while the focus is in the builder; other pages keep their own.
    Edit1_->addAction(atvslqry1()->UndoAction());
    Edit1_->addAction(atvslqry1()->RedoAction());
}

QWidget* TForm1::CreateQueryArea() {
    mmo1_ = new SqlMemo(true);
    mmo1_->setObjectName(QStringLiteral("mmo1"));
    mmo1_->installEventFilter(this);
    btnProcessQuery_ = new QPushButton(QStringLiteral("Process Query"));
    btnProcessQuery_->setObjectName(QStringLiteral("btnProcessQuery"));
    btnProcessQuery_->setMinimumWidth(100);
    connect(btnProcessQuery_, &QPushButton::clicked, this, Guarded([this] { btnProcessClick(); }));
    // The SQL of each apply of the builder, to read; "Edit as SQL" takes it to the text page.
    builder_->onEditAsSql = [this](const QString& sql) {
        ShowTextPage(sql);
        mmo1_->setFocus();
    };

    pgs1_ = new QTabWidget;
    pgs1_->setObjectName(QStringLiteral("pgs1"));
    pgs1_->addTab(pageWithSide(QStringLiteral("tsQueryText"), mmo1_, btnProcessQuery_, 100),
                  QStringLiteral("Text Based Query"));
    pgs1_->addTab(pageWithSide(QStringLiteral("tsr1"), atvslqry1(), builder_->AppliedSql(), 121),
                  QStringLiteral("Query Builder"));
    pgs1_->setCurrentIndex(1);
    pgs1_->setMinimumHeight(60);
    return pgs1_;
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

void TForm1::WireSavedQueries() {
    savedQueries_->onShowSql = [this](const QString& sql) { ShowTextPage(sql); };
    savedQueries_->onRun = [this](const QString& sql) { RunWithParameters(sql); };
    savedQueries_->onOpenInBuilder = [this](const ts::SavedQuery& query) {
        TatMetaSqlDef& def = builder_->AddDefinition(query);
        pgs1_->setCurrentIndex(1);
        atvslqry1()->SwitchToDefinition(&def);
    };
}

void TForm1::ShowTextPage(const QString& sql) {
    mmo1_->setText(sql);
    pgs1_->setCurrentIndex(0);
}

void TForm1::CloseDatabase() {
    // The builder's queries and history belong to the database they were built on.
    queriesMenu_->StartAfresh();
    qryWorking_->Close();
    con1_->Close();
    tables_->Clear();
    savedQueries_->Clear();
    warnings_->Clear();
}

void TForm1::Connect(const QString& file) {
    // The builder's table names belong to the database it listed them from.
    atvslqry1()->ClearTableNameCache();
    tables_->SetDatabaseName(file);
    con1_->SetConnectionString(ts::AccessConnectionString(file));
    con1_->SetPassword({});
    builder_->SetSyntax(std::nullopt);
    con1_->Open();
    recentDatabases_->Files().Add(file);
}

void TForm1::ListDatabase() {
    tables_->ListTables();
    savedQueries_->Fill(con1_->GetSavedQueries());
}

void TForm1::OpenDatabase1Click() {
    // The open database stays until another file is chosen.
    const auto chosen = ts::DefaultInteraction().OpenFileName(
        QStringLiteral("Open Database"),
        {QStringLiteral("Access databases (*.mdb *.accdb)"),
         QStringLiteral("SQLite databases (*.db *.sqlite *.sqlite3)"),
         QStringLiteral("All files (*)")},
        openFolder_);
    if (!chosen || !queriesMenu_->OfferToSave())
        return;
    openFolder_ = QFileInfo(*chosen).absolutePath();
    const auto warnings = warnings_->ShowNewOnExit();
    CloseDatabase();
    Connect(*chosen);
    ts::DefaultInteraction().ShowInformation(kConnected);
    ListDatabase();
}

void TForm1::ConnectToServerClick() {
    const auto login = servers_->Ask();
    if (!login || !queriesMenu_->OfferToSave())
        return;
    const auto warnings = warnings_->ShowNewOnExit();
    CloseDatabase();
    servers_->SetLast(login->address);
    atvslqry1()->ClearTableNameCache();
    builder_->SetSyntax(login->address.kind);
    tables_->SetDatabaseName(login->address.DisplayName());
    con1_->SetConnectionString(ts::ServerConnectionString(login->address.Url()));
    con1_->SetPassword(login->password);
    con1_->Open();
    ts::DefaultInteraction().ShowInformation(kConnected);
    tables_->ListTables();
}

void TForm1::OpenDatabaseFile(const QString& file) {
    const auto warnings = warnings_->ShowNewOnExit();
    CloseDatabase();
    Connect(file);
    ListDatabase();
}

void TForm1::RunWithParameters(const QString& sql) {
    const auto warnings = warnings_->ShowNewOnExit();
    QHash<QString, QString> values;
    for (const ts::SavedQueryParameter& parameter :
         ts::ParametersNeeded(sql, savedQueries_->All())) {
        const auto value = ts::DefaultInteraction().InputQuery(
            QStringLiteral("Enter Parameter Value"),
            QStringLiteral("%1 (%2)").arg(parameter.name, parameter.type), {});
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

void TForm1::btnProcessClick() { RunWithParameters(mmo1_->text()); }
