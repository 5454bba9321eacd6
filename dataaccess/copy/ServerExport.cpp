#include "copy/ServerExport.h"

#include "Exception.h"
#include "connection/Connection.h"
#include "copy/ServerCopyTarget.h"
#include "copy/ServerNames.h"
#include "core/DatabaseEngine.h"

#include <QScopeGuard>

namespace ts {

ServerExport::ServerExport(const ServerAddress& target, const QString& password)
    : address_(target), target_(ConnectCopyTarget(target, password)) {}

ServerExport::~ServerExport() = default;

std::shared_ptr<const ServerNames> ServerExport::PlanNames(Connection& source,
                                                           const QSet<QString>& taken) const {
    QList<AccessTable> tables;
    for (const QString& table : source.GetTableNames()) {
        const TableDefinition definition = source.GetTableDefinition(table);
        if (definition.accessTable)
            tables << *definition.accessTable;
    }
    return std::make_shared<const ServerNames>(address_.kind, tables, taken);
}

QStringList ServerExport::ExistingTables(Connection& source) {
    const QStringList existing = target_->Tables();
    const auto names = PlanNames(source, {});
    QStringList found;
    for (const QString& table : source.GetTableNames())
        if (existing.contains(names->Table(table)))
            found << table;
    return found;
}

QStringList ServerExport::Losses() const {
    return target_->Losses();
}

QString ServerExport::NamesMessage() const {
    if (!names_ || names_->Changes().isEmpty())
        return {};
    QStringList changes;
    for (const ServerNames::Change& change : names_->Changes())
        changes << (change.kind == u"table"
                        ? QStringLiteral("table '%1'").arg(change.accessName)
                        : QStringLiteral("%1 '%2' of '%3'")
                              .arg(change.kind, change.accessName, change.table)) +
                       QStringLiteral(" is '%1'").arg(change.serverName);
    return QStringLiteral("Names %1 cannot take were changed: %2; the table %3 lists them.")
        .arg(address_.KindName(), changes.join(QStringLiteral(", ")),
             QLatin1String(ServerCopyTarget::kNamesTable));
}

QString ServerExport::LeftoversMessage() const {
    if (leftovers_.isEmpty())
        return {};
    return QStringLiteral("Removed from %1 what an export that did not finish left: '%2'.")
        .arg(address_.DisplayName(), leftovers_.join(QStringLiteral("', '")));
}

bool ServerExport::Run(Connection& source, const QStringList& replace,
                       const ExportProgress& progress, const WorkMonitor* monitor) {
    target_->SetReplaceable(replace);
    target_->Follow(monitor);
    const auto unfollow = qScopeGuard([this] { target_->Follow(nullptr); });
    copied_ = 0;
    leftovers_ = target_->RemoveLeftovers();
    // Every name before anything is written: a name the server would cut short or that is taken
    // fails no table half way.
    names_ = PlanNames(source, {});
    QStringList replaced;
    for (const QString& table : replace)
        replaced << names_->Table(table);
    names_ = PlanNames(source, target_->TakenNames(replaced));
    target_->SetNames(names_);
    const CancelToken* cancel = monitor ? &monitor->Token() : nullptr;
    try {
        return CopyDatabase(
            source, *target_,
            [&](int done, int total, const QString& table) {
                copied_ = done;
                if (progress)
                    progress(done, total, table);
            },
            cancel);
    } catch (const EDatabaseError& e) {
        if (target_->Table().isEmpty())
            throw;
        throw EDatabaseError(QStringLiteral("The table '%1' could not be copied to %2: %3")
                                 .arg(target_->Table(), address_.DisplayName(), e.Message()));
    }
}

} // namespace ts
