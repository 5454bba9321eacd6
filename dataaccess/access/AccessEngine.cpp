#include "access/AccessEngine.h"

#include "access/sql/AccessCollation.h"
#include "access/sql/AccessSqlTranslator.h"
#include "sqlite/ColumnTypes.h"
#include "core/DatabaseFile.h"
#include "Exception.h"
#include "access/reader/LoaderProtocol.h"
#include "access/LoaderSession.h"
#include "core/RowCursor.h"
#include "access/SavedQueryDecoder.h"
#include "access/SavedQueryRun.h"
#include "SqlQuoting.h"
#include "sqlite/SqliteDatabase.h"
#include "TextCompare.h"
#include "core/WorkFolderCleanup.h"

#include <QScopeGuard>

#include <algorithm>

#include <sqlite3.h>

namespace ts {
AccessWorkFolder::AccessWorkFolder(const QString& path, const LoaderLimits& limits,
                                   std::shared_ptr<const WorkMonitor> monitor, const QString& loaderProgram,
                                   bool launch) {
    if (!workDir_.isValid())
        throw EDatabaseError(QStringLiteral("No temporary folder for the work database: %1")
                                 .arg(workDir_.errorString()));
    RemoveOnInterrupt(workDir_.path());
    loader_ = std::make_unique<LoaderSession>(path, WorkFile(), limits, std::move(monitor), loaderProgram);
    if (launch)
        loader_->Launch();
}

AccessWorkFolder::~AccessWorkFolder() {
    loader_.reset();
    // Gone before it leaves the list: a signal in between finds nothing left to remove.
    workDir_.remove();
    ForgetOnInterrupt(workDir_.path());
}

QString AccessWorkFolder::WorkFile() const {
    return workDir_.filePath(QStringLiteral("work.sqlite"));
}

AccessEngine::AccessEngine(const QString& path, const LoaderLimits& limits, WarningLog& failedOpen,
                           std::shared_ptr<const WorkMonitor> monitor, const QString& loaderProgram,
                           const CacheSettings& cache)
    : AccessEngine(LookUp(path, cache, loaderProgram), path, limits, failedOpen, std::move(monitor), loaderProgram,
                   cache) {}

AccessEngine::CacheLookup AccessEngine::LookUp(const QString& path, const CacheSettings& cache,
                                               const QString& loaderProgram) {
    CacheLookup lookup;
    lookup.readStart = std::chrono::system_clock::now();
    // Another loader's answers are not this program's.
    if (!cache.enabled || !loaderProgram.isEmpty())
        return lookup;
    lookup.file = IdentifyFile(path);
    try {
        if (lookup.file)
            lookup.entry = ConvertedCache(cache).Find(*lookup.file);
    } catch (const EDatabaseError& e) {
        lookup.file.reset();
        lookup.refused = e.Message();
    }
    return lookup;
}

AccessEngine::AccessEngine(CacheLookup lookup, const QString& path, const LoaderLimits& limits,
                           WarningLog& failedOpen, std::shared_ptr<const WorkMonitor> monitor,
                           const QString& loaderProgram, const CacheSettings& cache)
    : AccessWorkFolder(path, limits, monitor, loaderProgram, lookup.entry.isEmpty()),
      SqlEngine(std::make_shared<SqliteDatabase>(WorkFile(), true, true), monitor), path_(path),
      bytesPerCharacter_(DetectDatabaseFile(path) == DatabaseFileKind::Jet3 ? 1 : 2), monitor_(std::move(monitor)), cache_(cache), lookup_(std::move(lookup)) {
    if (!lookup_.refused.isEmpty()) {
        WarningLog refused;
        refused.Add(lookup_.refused);
        AddWarnings(refused);
    }
    // Set up while the loader reads the catalog.
    UseAccessTextOrder(Database().Handle());
    // WAL lets the loader write while cursors on this connection read; the work folder goes with
    // the engine, so closing need not fold the log back into the file.
    Database().Exec(QStringLiteral("PRAGMA synchronous=OFF; PRAGMA journal_mode=WAL"));
    sqlite3_db_config(Database().Handle(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    if (!lookup_.entry.isEmpty()) {
        kept_ = KeptConversion::Attach(Database(), lookup_.entry, lookup_.file->key);
        if (!kept_)
            loader_->Launch(); // an entry of no use: read the file
    }
    const KeptAnswer answer = CatalogAnswer(failedOpen);
    ParsedCatalog catalog;
    try {
        catalog = ParseCatalog(answer.lines);
    } catch (const EDatabaseError& e) {
        throw EDatabaseError(QStringLiteral("The catalog of '%1' could not be read: %2.").arg(path_, e.Message()));
    }
    if (!kept_)
        fresh_ << answer;
    catalog_ = catalog.tables;
    const WarningLog& warned = answer.warnings;
    AddWarnings(warned);
    // The reader reads a sound catalog without a word; a page of it that it could not follow
    // leaves out the tables it held.
    if (catalog.lostEntries > 0)
        catalogDamage_ = QStringLiteral("The catalog of '%1' is damaged: %2 of its entries could not be read, "
                                        "and the tables among them are missing")
                             .arg(path_).arg(catalog.lostEntries);
    else if (!warned.IsEmpty())
        catalogDamage_ = QStringLiteral("The reader warned while it read the catalog of '%1': tables may be "
                                        "missing").arg(path_);
    if (!catalogDamage_.isEmpty())
        AddLoss(catalogDamage_ + QStringLiteral("; the tables listed can be used."));
    for (const AccessTable& table : catalog_)
        if (!table.unreadable.isEmpty())
            AddLoss(UnreadableMessage(table));
}

bool AccessEngine::MakeTable(const QString& name) {
    const AccessTable* found = FindTable(name);
    if (!found) {
        const SavedQuery* query = FindQuery(name);
        return query && !made_.contains(query->name) && MakeView(*query);
    }
    if (!found->unreadable.isEmpty() || made_.contains(found->name))
        return false;
    // A kept table answers from the cache entry; an empty one of that name here would hide it.
    if (kept_ && kept_->FindTable(found->name))
        return false;
    AccessTable& table = catalog_[found - catalog_.constData()];
    try {
        Database().Exec(CreateTableSql(table));
    } catch (const EDatabaseError& e) {
        table.unreadable = e.Message();
        AddLoss(UnreadableMessage(table));
        return false;
    }
    made_.insert(table.name);
    return true;
}

AccessEngine::~AccessEngine() {
    Keep();
}

KeptAnswer AccessEngine::CatalogAnswer(WarningLog& failedOpen) {
    if (kept_)
        return *kept_->Find(KeptAnswer::Catalog);
    KeptAnswer answer;
    try {
        answer.lines = loader_->Catalog();
    } catch (const EDatabaseError&) {
        failedOpen = loader_->TakeWarnings();
        throw;
    }
    answer.warnings = loader_->TakeWarnings();
    return answer;
}

void AccessEngine::Keep() {
    if (fresh_.isEmpty() || !lookup_.file)
        return;
    // Read while it changed, or changed since: what was read is of no state the file has.
    const std::optional<FileIdentity> now = IdentifyFile(path_);
    if (!now || now->key != lookup_.file->key || !cache_.MayKeep(*lookup_.file, lookup_.readStart))
        return;
    try {
        cache_.Store(*lookup_.file, [&](const QString& entry) {
            WriteKeptConversion(entry, lookup_.file->key, kept_ ? &*kept_ : nullptr, fresh_, catalog_, WorkFile());
        });
    } catch (const std::exception&) {
        // The cache only saves time: the next run reads the file again.
    }
}

QStringList AccessEngine::TableNames() const {
    QStringList names;
    for (const AccessTable& table : catalog_)
        if (!table.hidden && table.unreadable.isEmpty())
            names << table.name;
    return names;
}

QString AccessEngine::UnreadableMessage(const AccessTable& table) const {
    return QStringLiteral("The definition of table '%1' in '%2' could not be read (%3); the other tables "
                          "can be used.").arg(table.name, path_, table.unreadable);
}

QString AccessEngine::MissingTableMessage(const QString& name) const {
    const AccessTable* table = FindTable(name);
    if (table && !table->unreadable.isEmpty())
        return UnreadableMessage(*table);
    if (!table && !catalogDamage_.isEmpty())
        return QStringLiteral("No table '%1' could be found. %2; it may be one of them.").arg(name, catalogDamage_);
    return {};
}

QString AccessEngine::DamageNote() const {
    const bool definitionLost =
        std::any_of(catalog_.begin(), catalog_.end(),
                    [](const AccessTable& table) { return !table.unreadable.isEmpty(); });
    if (catalogDamage_.isEmpty() && !definitionLost)
        return {};
    return QStringLiteral(
               "The file '%1' may be damaged: the reader warned while it read its catalog or table "
               "definitions, and what it could not read is missing.")
        .arg(path_);
}

QList<SavedQuery> AccessEngine::SavedQueries() {
    if (!queries_) {
        const KeptAnswer* kept = kept_ ? kept_->Find(KeptAnswer::Queries) : nullptr;
        KeptAnswer answer{KeptAnswer::Queries, {}, {}, {}};
        try {
            if (kept) {
                answer = *kept;
            } else {
                answer.lines = loader_->Queries();
                answer.warnings = loader_->TakeWarnings();
                fresh_ << answer;
            }
            queries_ = ParseSavedQueries(answer.lines);
        } catch (const EDatabaseError& e) {
            queries_.emplace();
            AddLoss(QStringLiteral("The saved queries of '%1' could not be read (%2); the tables can be used.")
                        .arg(path_, e.Message()));
        }
        AddWarnings(answer.warnings);
        if (!kept)
            AddWarnings(loader_->TakeWarnings()); // what the reader said before it failed
    }
    return *queries_;
}

const SavedQuery* AccessEngine::FindQuery(const QString& name) {
    SavedQueries();
    for (const SavedQuery& query : *queries_)
        if (SameText(query.name, name))
            return &query;
    return nullptr;
}

void AccessEngine::SetParameterValues(const QHash<QString, QString>& values) {
    if (values == parameterValues_)
        return;
    parameterValues_ = values;
    DropParameterViews();
}

void AccessEngine::DropParameterViews() {
    for (const QString& view : std::exchange(parameterViews_, {})) {
        Database().Exec(QStringLiteral("DROP VIEW IF EXISTS %1").arg(QuoteSqliteName(view)));
        made_.remove(view);
    }
}

QString AccessEngine::ViewSql(const SavedQuery& query) {
    auto values = [&](const QString& sql) { return WithParameterValues(sql, query, parameterValues_, describing_); };
    if (query.kind != SavedQueryKind::Crosstab)
        return values(query.body);
    SavedQuery::Crosstab crosstab = query.crosstab;
    for (QString* part : {&crosstab.value, &crosstab.columns, &crosstab.rowHeadings, &crosstab.from, &crosstab.tail})
        *part = values(*part);
    QVariantList columns = FixedColumnValues(crosstab.fixedColumns);
    if (crosstab.fixedColumns.isEmpty()) {
        const std::unique_ptr<RowCursor> cursor = Prepare(CrosstabColumnValuesSql(crosstab));
        QVector<Row> rows;
        while (cursor->Fetch(1000, rows) > 0) {
        }
        for (const Row& row : rows)
            columns << row.value(0);
    }
    return CrosstabSelectSql(query.name, crosstab, columns);
}

bool AccessEngine::MakeView(const SavedQuery& query) {
    if (!query.error.isEmpty())
        throw EDatabaseError(query.error);
    if (!ReturnsRows(query.kind))
        throw EDatabaseError(QStringLiteral("The saved query '%1' is a%2 %3 query: the file is opened read-only, so "
                                            "it is shown but never run.")
                                 .arg(query.name,
                                      query.kind == SavedQueryKind::Append || query.kind == SavedQueryKind::Update
                                          ? QStringLiteral("n") : QString(),
                                      SavedQueryKindName(query.kind).toLower()));
    made_.insert(query.name); // a query that names itself finds its view under way
    QString accessSql;
    try {
        accessSql = ViewSql(query); // its errors name the query or the parameter already
    } catch (const EDatabaseError&) {
        made_.remove(query.name);
        throw;
    }
    try {
        QStringList columns;
        for (const QString& column : DistinctColumnNamesOf(accessSql))
            columns << QuoteSqliteName(column);
        const QString sql = TranslateAccessSql(accessSql, TextCollation());
        // Temporary: its tables may come from the cache entry as well as from the work database.
        Database().Exec(QStringLiteral("CREATE TEMP VIEW %1 (%2) AS %3")
                            .arg(QuoteSqliteName(query.name), columns.join(u", "), sql));
    } catch (const EDatabaseError& e) {
        made_.remove(query.name);
        throw EDatabaseError(QStringLiteral("The saved query '%1' cannot be run: %2").arg(query.name, e.Message()));
    }
    if (!query.parameters.isEmpty() || describing_)
        parameterViews_.insert(query.name);
    return true;
}

const AccessTable* AccessEngine::FindTable(const QString& name) const {
    for (const AccessTable& table : catalog_)
        if (SameText(table.name, name))
            return &table;
    return nullptr;
}

FieldDefs AccessEngine::FieldDefsOf(const QString& name) {
    const AccessTable* table = FindTable(name);
    if (!table && FindQuery(name)) {
        // Named, not run: a parameter without a value stands as Null, and the views made so go after.
        describing_ = true;
        const auto views = qScopeGuard([this] {
            describing_ = false;
            DropParameterViews();
        });
        FieldDefs fields;
        for (const QString& column : ColumnNamesOf(QStringLiteral("SELECT * FROM ") + QuoteAccessName(name)))
            fields.append({column, ftUnknown});
        return fields;
    }
    if (!table || !table->unreadable.isEmpty()) {
        const QString instead = MissingTableMessage(name);
        throw EDatabaseError(instead.isEmpty() ? QStringLiteral("Cannot find the table '%1'.").arg(name) : instead);
    }
    FieldDefs fields;
    for (const AccessColumn& column : table->columns) {
        const QString declared = DeclaredTypeOf(column);
        fields.append({column.name, FieldTypeOfDeclared(declared), FloatPrecisionOfDeclared(declared)});
    }
    return fields;
}

TableDefinition AccessEngine::DefinitionOf(const QString& name) {
    const AccessTable* table = FindTable(name);
    if (!table)
        throw EDatabaseError(QStringLiteral("Cannot find the table '%1'.").arg(name));
    if (!indexesRead_) {
        const KeptAnswer* kept = kept_ ? kept_->Find(KeptAnswer::Indexes) : nullptr;
        KeptAnswer answer{KeptAnswer::Indexes, {}, {}, {}};
        if (kept) {
            answer = *kept;
        } else {
            answer.lines = loader_->Indexes();
            answer.warnings = loader_->TakeWarnings();
            fresh_ << answer;
        }
        AddWarnings(answer.warnings);
        try {
            ParseIndexes(answer.lines, catalog_);
        } catch (const EDatabaseError& e) {
            throw EDatabaseError(QStringLiteral("The indexes of '%1' could not be read: %2.").arg(path_, e.Message()));
        }
        indexesRead_ = true;
    }
    AccessTable layout = *table;
    for (AccessColumn& column : layout.columns)
        if (column.type == acText)
            column.size /= bytesPerCharacter_;
    return {CreateTableWithIndexesSql(*table), false, layout};
}

QString AccessEngine::TextCollation() const {
    return QString::fromLatin1(kAccessTextCollation);
}

bool AccessEngine::Cancelled() const {
    return monitor_ && monitor_->Cancelled();
}

bool AccessEngine::Shows(const QString& table) const {
    // The work database and the cache entry hold the engine's own tables beside the file's and
    // the views of its saved queries.
    return FindTable(table) != nullptr || made_.contains(table);
}

bool AccessEngine::Allows(int action) const {
    return action != SQLITE_ATTACH && action != SQLITE_DETACH;
}

void AccessEngine::BeforeRun(bool readOnly, const QSet<QString>& tables) {
    if (!readOnly)
        throw EDatabaseError(
            QStringLiteral("The Access database '%1' is read-only: statements that change data "
                           "or tables cannot be run on it.").arg(path_));
    QStringList toLoad;
    for (const QString& name : tables) {
        const AccessTable* table = FindTable(name);
        if (!table || loaded_.contains(table->name))
            continue;
        if (const KeptAnswer* kept = kept_ ? kept_->FindTable(table->name) : nullptr) {
            TakeLoad(kept->tables, kept->lines, kept->warnings);
            continue;
        }
        if (failed_.contains(table->name))
            throw EDatabaseError(failed_.value(table->name));
        toLoad << table->name;
    }
    if (toLoad.isEmpty())
        return;
    try {
        Load(toLoad);
    } catch (const EDatabaseError&) {
        if (toLoad.size() == 1 || Cancelled())
            throw;
        // Find the damaged table: the others load on their own.
        for (const QString& table : toLoad)
            Load({table});
    }
}

void AccessEngine::Load(const QStringList& tables) {
    QByteArray lines;
    try {
        lines = loader_->Load(tables);
    } catch (const EDatabaseError& error) {
        AddWarnings(loader_->TakeWarnings());
        if (tables.size() == 1 && !Cancelled()) // a cancelled load is tried again when asked
            failed_.insert(tables.first(), error.Message());
        throw;
    }
    const WarningLog warned = loader_->TakeWarnings();
    const qsizetype before = loaded_.size();
    TakeLoad(tables, lines, warned);
    if (loaded_.size() - before == tables.size())
        fresh_ << KeptAnswer{KeptAnswer::Tables, tables, lines, warned};
}

void AccessEngine::TakeLoad(const QStringList& tables, const QByteArray& lines, const WarningLog& warned) {
    AddWarnings(warned);
    struct Answer {
        QString table;
        qint64 read, stored, cut, damaged, stray;
    };
    QList<Answer> answers;
    QStringList leftOut; // rows whose own structure cannot hold, by table
    for (const QByteArray& line : lines.split('\n')) {
        const std::vector<std::string> parts = SplitFields(line.toStdString());
        if ((parts.size() != 5 && parts.size() != 7) || parts[0] != "R")
            continue;
        const auto number = [&](std::size_t i) {
            return i < parts.size() ? QByteArray::fromStdString(parts[i]).toLongLong() : 0;
        };
        answers.append({QString::fromStdString(parts[1]), number(2), number(3), number(4), number(5), number(6)});
        if (answers.last().damaged > 0)
            leftOut << QStringLiteral("%1 rows of '%2' were left out, their own structure cannot hold")
                           .arg(answers.last().damaged)
                           .arg(answers.last().table);
    }
    // The reader says nothing while it reads a sound table; it warns of every row it leaves out.
    if (!warned.IsEmpty() || !leftOut.isEmpty())
        AddLoss(QStringLiteral("The reader warned while it read %1 of '%2': their rows may be incomplete or "
                               "wrong%3; the other tables can be used.")
                    .arg((tables.size() == 1 ? QStringLiteral("table '%1'") : QStringLiteral("tables '%1'"))
                             .arg(tables.join(QStringLiteral("', '"))),
                         path_, leftOut.isEmpty() ? QString() : QStringLiteral("; ") + leftOut.join(QStringLiteral("; "))));
    for (const auto& [table, read, stored, cut, damaged, stray] : answers) {
        // The count a definition declares is a hint Access does not keep exact: it tells of lost
        // rows only beside what the reader saw itself.
        if (read != stored && (damaged > 0 || stray > 0 || !warned.IsEmpty()))
            AddLoss(QStringLiteral("Table '%1' of '%2': %3 rows could be read where the table declares %4; "
                                   "the file seems damaged, and the rows may be incomplete or wrong.")
                        .arg(table, path_).arg(read).arg(stored));
        if (cut > 0)
            AddLoss(QStringLiteral("Table '%1' of '%2': %3 of its long values (pictures, documents) could be "
                                   "read only in part; the file seems damaged.")
                        .arg(table, path_).arg(cut));
        if (const AccessTable* definition = FindTable(table))
            for (const AccessColumn& column : definition->columns)
                if (!KnownColumnType(column.type))
                    AddLoss(QStringLiteral("Table '%1' of '%2': column '%3' is of a type this program does not "
                                           "know (%4); it is shown as its stored bytes.")
                                .arg(table, path_, column.name).arg(column.type));
        loaded_.insert(table);
    }
}

} // namespace ts
