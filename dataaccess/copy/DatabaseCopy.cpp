#include "copy/DatabaseCopy.h"

#include "connection/Connection.h"
#include "core/DatabaseEngine.h"
#include "SqlQuoting.h"

namespace ts {
namespace {

constexpr int kChunk = 4096;

class Copier {
public:
    Copier(Connection& source, CopyTarget& target, const ExportProgress& progress, const CancelToken* cancel)
        : source_(source), target_(target), progress_(progress), cancel_(cancel) {}

    bool Run() {
        const QStringList tables = source_.GetTableNames();
        total_ = int(tables.size());
        for (done_ = 0; done_ < total_; ++done_) {
            const QString& table = tables[done_];
            if (!Report(table))
                return false;
            const TableDefinition definition = source_.GetTableDefinition(table);
            try {
                target_.BeginTable(table, definition);
                if (!definition.view && !CopyRows(table)) {
                    target_.AbandonTable();
                    return false;
                }
                target_.EndTable();
            } catch (...) {
                target_.AbandonTable();
                throw;
            }
        }
        target_.Finish();
        return Report(QString());
    }

private:
    bool Report(const QString& table) {
        if (progress_)
            progress_(done_, total_, table);
        return !(cancel_ && cancel_->Cancelled());
    }

    bool CopyRows(const QString& table) {
        const auto cursor = source_.Prepare(QStringLiteral("SELECT * FROM ") + QuoteAccessName(table));
        QVector<Row> rows;
        while (cursor->Fetch(kChunk, rows) > 0) {
            target_.WriteRows(rows);
            rows.clear();
            if (!Report(table))
                return false;
        }
        return true;
    }

    Connection& source_;
    CopyTarget& target_;
    const ExportProgress& progress_;
    const CancelToken* cancel_;
    int done_ = 0;
    int total_ = 0;
};

} // namespace

CopyTarget::~CopyTarget() = default;

bool CopyDatabase(Connection& source, CopyTarget& target, const ExportProgress& progress,
                  const CancelToken* cancel) {
    return Copier(source, target, progress, cancel).Run();
}

} // namespace ts
