#pragma once

#include "core/AccessTable.h"
#include "core/WarningLog.h"

#include <QList>
#include <QStringList>
#include <optional>

namespace ts {

class SqliteDatabase;

// One answer of the loader as a cache entry keeps it, so that a later run replays it: the same
// catalog, the same warnings, the same losses.
struct KeptAnswer {
    enum Kind { Catalog, Indexes, Tables, Queries };
    Kind kind = Catalog;
    QStringList tables; // the tables a Tables answer loaded
    QByteArray lines;
    WarningLog warnings;
};

// A cache entry attached read-only to a work database: its tables answer to their names there,
// after the work database's own.
class KeptConversion {
public:
    static constexpr char kSchema[] = "kept";

    // Attaches the entry at `path` to `work` and reads its answers; nothing (and nothing
    // attached) when it is not a readable entry for `key`.
    static std::optional<KeptConversion> Attach(SqliteDatabase& work, const QString& path, const QString& key);

    QString Path() const { return path_; }
    const QList<KeptAnswer>& Answers() const { return answers_; }
    const KeptAnswer* Find(KeptAnswer::Kind kind) const;
    const KeptAnswer* FindTable(const QString& table) const; // the Tables answer that loaded it

private:
    QString path_;
    QList<KeptAnswer> answers_;
};

// Writes a new entry at `path` for `key`: the `kept` entry's answers and tables (when there is
// one), then `fresh` answers, whose tables are read from the work database at `workFile`.
// Table definitions come from `catalog`. Throws EDatabaseError.
void WriteKeptConversion(const QString& path, const QString& key, const KeptConversion* kept,
                         const QList<KeptAnswer>& fresh, const QList<AccessTable>& catalog,
                         const QString& workFile);

} // namespace ts
