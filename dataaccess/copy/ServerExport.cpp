#include "copy/ServerExport.h"

#include "connection/Connection.h"
#include "Exception.h"
#include "copy/ServerCopyTarget.h"

namespace ts {

ServerExport::ServerExport(const ServerAddress& target, const QString& password)
    : address_(target), target_(ConnectCopyTarget(target, password)) {}

ServerExport::~ServerExport() = default;

QStringList ServerExport::ExistingTables(Connection& source) {
    const QStringList existing = target_->Tables();
    QStringList found;
    for (const QString& table : source.GetTableNames())
        if (existing.contains(table))
            found << table;
    return found;
}

QStringList ServerExport::Losses() const {
    return target_->Losses();
}

bool ServerExport::Run(Connection& source, const QStringList& replace, const ExportProgress& progress,
                       const CancelToken* cancel) {
    target_->SetReplaceable(replace);
    copied_ = 0;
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
