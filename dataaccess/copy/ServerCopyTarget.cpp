#include "copy/ServerCopyTarget.h"

#include "Exception.h"
#include "copy/ServerColumns.h"
#include "SqlQuoting.h"

#include <QStringList>

namespace ts {

QString QuoteServerName(QStringView name) {
    return Delimited(name, u"\"", u"\"");
}

ServerCopyTarget::~ServerCopyTarget() {
    Follow(nullptr);
}

void ServerCopyTarget::Follow(const WorkMonitor* monitor) {
    if (followed_)
        followed_->OnCancel({});
    followed_ = monitor;
    work_->Reset();
    // The session sets what stops its statement on its own monitor; the runner's Cancel reaches it.
    if (monitor)
        monitor->OnCancel([work = work_] { work->Cancel(); });
}

void ServerCopyTarget::Finish() {
    if (!names_ || names_->Changes().isEmpty())
        return;
    const QString table = QuoteServerName(QString::fromLatin1(kNamesTable));
    Execute(QStringLiteral("DROP TABLE IF EXISTS %1").arg(table));
    Execute(QStringLiteral("CREATE TABLE %1 (kind VARCHAR(10), access_table VARCHAR(255), "
                           "access_name VARCHAR(255), "
                           "server_name VARCHAR(255))%2")
                .arg(table, kind_ == ServerKind::MariaDb ? QStringLiteral(" CHARACTER SET utf8mb4")
                                                         : QString()));
    QStringList rows;
    for (const ServerNames::Change& change : names_->Changes())
        rows << QStringLiteral("(%1, %2, %3, %4)")
                    .arg(QuoteTextLiteral(change.kind), QuoteTextLiteral(change.table),
                         QuoteTextLiteral(change.accessName), QuoteTextLiteral(change.serverName));
    Execute(QStringLiteral("INSERT INTO %1 VALUES %2").arg(table, rows.join(QStringLiteral(", "))));
}

AccessTable ServerCopyTarget::Start(const QString& table, const TableDefinition& definition) {
    table_ = table;
    if (!definition.accessTable)
        throw EDatabaseError(QStringLiteral("Only tables of Access databases are copied to a server."));
    return names_
               ? names_->Renamed(*definition.accessTable)
               : ServerNames(kind_, {*definition.accessTable}, {}).Renamed(*definition.accessTable);
}

void ServerCopyTarget::CheckRows(const QVector<Row>& rows, const AccessTable& table) {
    constexpr qsizetype kTenthOfMicrosecond = 26; // "YYYY-MM-DD HH:MM:SS.ffffff" and one digit more
    for (const Row& row : rows) {
        if (row.size() != table.columns.size())
            throw EDatabaseError(QStringLiteral("A row of %1 values does not fit the %2 columns of the table.")
                                     .arg(row.size())
                                     .arg(table.columns.size()));
        for (qsizetype c = 0; c < row.size(); ++c)
            if (table.columns[c].type == acExtendedDate && row[c].toString().size() > kTenthOfMicrosecond)
                ++roundedDates_[table_];
    }
}

QStringList ServerCopyTarget::Losses() const {
    QStringList losses;
    for (auto rounded = roundedDates_.begin(); rounded != roundedDates_.end(); ++rounded)
        losses << QStringLiteral("Table '%1': %2 Date/Time Extended values were copied to the microsecond; the "
                                 "server keeps no 100-nanosecond digit.")
                      .arg(rounded.key())
                      .arg(rounded.value());
    return losses;
}

const AccessIndex* ServerCopyTarget::PrimaryKeyOf(const AccessTable& table) {
    for (const AccessIndex& index : table.indexes)
        if (index.kind == AccessIndex::PrimaryKey)
            return &index;
    return nullptr;
}

QString ServerCopyTarget::KeySql(const AccessTable& table, const AccessIndex& index,
                                 const std::function<QString(const AccessColumn&)>& column) {
    QStringList keys;
    for (qsizetype k = 0; k < index.columns.size(); ++k)
        keys << column(table.columns[index.columns[k]]) +
                    (index.descending.value(k) ? QStringLiteral(" DESC") : QString());
    return keys.join(u", ");
}

QString ServerCopyTarget::ColumnsSql(ServerKind kind, const AccessTable& table) {
    const AccessIndex* key = PrimaryKeyOf(table);
    QStringList definitions;
    for (qsizetype c = 0; c < table.columns.size(); ++c)
        definitions << QuoteServerName(table.columns[c].name) + u' ' +
                           ServerColumnType(kind, table.columns[c], key && key->columns.value(0) == c);
    if (key) {
        QStringList columns; // a key's constraint has no order of its own
        for (const int c : key->columns)
            columns << QuoteServerName(table.columns[c].name);
        definitions << QStringLiteral("PRIMARY KEY (%1)").arg(columns.join(u", "));
    }
    return definitions.join(u", ");
}

std::unique_ptr<ServerCopyTarget> ConnectCopyTarget(const ServerAddress& address, const QString& password) {
    return address.kind == ServerKind::PostgreSql ? ConnectPostgresCopyTarget(address, password)
                                                  : ConnectMariaDbCopyTarget(address, password);
}

} // namespace ts
