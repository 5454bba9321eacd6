#include "copy/ServerNames.h"

namespace ts {
namespace {

constexpr int kPostgresNameBytes = 63;     // the server cuts longer names short
constexpr int kMariaDbNameCharacters = 64; // and refuses longer ones

// Columns every PostgreSQL table has already.
bool IsPostgresSystemColumn(const QString& name) {
    static const QSet<QString> system{QStringLiteral("tableoid"), QStringLiteral("xmin"),
                                      QStringLiteral("cmin"),     QStringLiteral("xmax"),
                                      QStringLiteral("cmax"),     QStringLiteral("ctid")};
    return system.contains(name);
}

} // namespace

ServerNames::ServerNames(ServerKind kind, const QList<AccessTable>& tables,
                         const QSet<QString>& taken)
    : kind_(kind) {
    const auto key = [kind](const QString& name) {
        return kind == ServerKind::MariaDb ? name.toLower() : name;
    };
    QSet<QString> tableNames;
    QSet<QString> relations; // PostgreSQL's tables and indexes share one set of names
    for (const QString& name : taken)
        relations.insert(key(name));
    QList<AccessTable> renamed;
    for (const AccessTable& table : tables) {
        AccessTable copy = table;
        copy.name = Fit(table.name, tableNames);
        relations.insert(key(copy.name));
        if (copy.name != table.name)
            changes_ << Change{QStringLiteral("table"), table.name, table.name, copy.name};
        renamed << copy;
    }
    for (qsizetype t = 0; t < tables.size(); ++t) {
        const AccessTable& table = tables[t];
        AccessTable& copy = renamed[t];
        QSet<QString> columns;
        for (AccessColumn& column : copy.columns) {
            const QString name = column.name;
            column.name = Fit(
                kind == ServerKind::PostgreSql && IsPostgresSystemColumn(name) ? name + u'_' : name,
                columns);
            if (column.name != name)
                changes_ << Change{QStringLiteral("column"), table.name, name, column.name};
        }
        QSet<QString> indexes;
        for (AccessIndex& index : copy.indexes) {
            if (index.kind == AccessIndex::PrimaryKey)
                continue; // named by the server after its table
            const bool postgres = kind == ServerKind::PostgreSql;
            const QString wanted = postgres ? copy.name + u'_' + index.name : index.name;
            const QString name = Fit(wanted, postgres ? relations : indexes);
            if (name != wanted)
                changes_ << Change{QStringLiteral("index"), table.name, index.name, name};
            index.name = name;
        }
        renamed_.insert(table.name, copy);
    }
}

QString ServerNames::Fit(const QString& name, QSet<QString>& used) const {
    const auto key = [this](const QString& n) {
        return kind_ == ServerKind::MariaDb ? n.toLower() : n;
    };
    const auto fits = [this](const QString& n) {
        return kind_ == ServerKind::PostgreSql ? n.toUtf8().size() <= kPostgresNameBytes
                                               : n.size() <= kMariaDbNameCharacters;
    };
    // `name` cut to leave room for `suffix`, never inside a character.
    const auto cut = [&](const QString& suffix) {
        QString start = name;
        while (!fits(start + suffix)) {
            start.chop(1);
            if (!start.isEmpty() && start.back().isHighSurrogate())
                start.chop(1);
        }
        return start + suffix;
    };
    QString fitted = cut(QString());
    for (int n = 2; used.contains(key(fitted)); ++n)
        fitted = cut(u'_' + QString::number(n));
    used.insert(key(fitted));
    return fitted;
}

QString ServerNames::Table(const QString& table) const {
    return renamed_.value(table).name.isEmpty() ? table : renamed_.value(table).name;
}

AccessTable ServerNames::Renamed(const AccessTable& table) const {
    const auto found = renamed_.find(table.name);
    return found == renamed_.end() ? table : *found;
}

} // namespace ts
