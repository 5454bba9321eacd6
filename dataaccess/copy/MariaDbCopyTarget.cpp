#include "Exception.h"
#include "copy/ServerColumns.h"
#include "copy/ServerCopyTarget.h"
#include "servers/mariadb/MariaDbCursor.h"
#include "servers/mariadb/MariaDbEngine.h"
#include "servers/mariadb/MariaDbSession.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>

#include <limits>

namespace ts {
namespace {

constexpr qsizetype kStatementBytes = 1 << 20; // well inside the server's packet limit
constexpr char kPartialPrefix[] = "~copy-";

// The server makes tables outside transactions, so a copy is made under a name of its own and
// takes the table's name when its rows and indexes are in place; its rows are one transaction.
class MariaDbCopyTarget : public ServerCopyTarget {
public:
    MariaDbCopyTarget(const ServerAddress& address, const QString& password)
        : ServerCopyTarget(ServerKind::MariaDb),
          session_(std::make_shared<MariaDbSession>(address, password, Work())) {
        // A value that does not fit fails rather than being cut short; a copied 0 stays 0 in a
        // numbered column.
        session_->Exec("SET SESSION sql_mode = CONCAT_WS(',', @@sql_mode, 'STRICT_ALL_TABLES', "
                       "'NO_AUTO_VALUE_ON_ZERO')");
        MariaDbCursor id(session_, "SELECT CONNECTION_ID()");
        QVector<Row> rows;
        id.Fetch(1, rows);
        connectionId_ = rows.value(0).value(0).toString();
    }

    ~MariaDbCopyTarget() override { AbandonTable(); }

    QStringList Tables() override { return MariaDbTableNames(session_); }

    // Copies of sessions that are gone: a killed server or connection leaves them.
    QStringList RemoveLeftovers() override {
        static const QRegularExpression partial(
            QStringLiteral("^~copy-(?:(\\d+)-)?[0-9a-f]{8}(?:-old)?$"));
        QSet<QString> live;
        MariaDbCursor sessions(session_, "SELECT ID FROM information_schema.PROCESSLIST");
        QVector<Row> rows;
        sessions.Fetch(std::numeric_limits<int>::max(), rows);
        for (const Row& row : rows)
            live.insert(row.value(0).toString());
        QStringList removed;
        for (const QString& table : Tables()) {
            const auto m = partial.match(table);
            if (!m.hasMatch() || live.contains(m.captured(1)))
                continue;
            Exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(QuoteServerName(table)));
            removed << table;
        }
        return removed;
    }

    QSet<QString> TakenNames(const QStringList&) override {
        return {};
    } // index names are the table's own

    void Execute(const QString& sql) override { Exec(sql); }

    void BeginTable(const QString& table, const TableDefinition& definition) override {
        layout_ = Start(table, definition);
        // The session's id in the name tells a later run whether the copy is still under way.
        partial_ = QStringLiteral("%1%2-%3")
                       .arg(QLatin1String(kPartialPrefix))
                       .arg(connectionId_)
                       .arg(QRandomGenerator::global()->generate(), 8, 16, QChar(u'0'));
        QStringList definitions{ColumnsSql(ServerKind::MariaDb, layout_)};
        for (const AccessIndex& index : layout_.indexes)
            if (&index != PrimaryKeyOf(layout_))
                definitions << QStringLiteral("%1INDEX %2 (%3)")
                               .arg(index.kind == AccessIndex::Plain ? QString() : QStringLiteral("UNIQUE "),
                                    QuoteServerName(index.name), KeySql(layout_, index, [&](const AccessColumn& c) {
                                        return KeyColumn(c, index.kind == AccessIndex::Plain);
                                    }));
        // Text in full Unicode, whatever the database's default; compared without regard to case, as
        // Access does.
        Exec(QStringLiteral("CREATE TABLE %1 (%2) CHARACTER SET utf8mb4")
                 .arg(QuoteServerName(partial_), definitions.join(u", ")));
        made_ = true;
        Exec(QStringLiteral("START TRANSACTION"));
    }

    void WriteRows(const QVector<Row>& rows) override {
        CheckRows(rows, layout_);
        const QByteArray start = "INSERT INTO " + QuoteServerName(partial_).toUtf8() + " VALUES ";
        QByteArray statement;
        for (const Row& row : rows) {
            QStringList values;
            for (qsizetype c = 0; c < row.size(); ++c)
                values << MariaDbLiteral(row[c], layout_.columns[c]);
            statement += (statement.isEmpty() ? start : QByteArrayLiteral(",")) + '(' +
                         values.join(u',').toUtf8() + ')';
            if (statement.size() >= kStatementBytes) {
                session_->Exec(statement);
                statement.clear();
            }
        }
        if (!statement.isEmpty())
            session_->Exec(statement);
    }

    void EndTable() override {
        Exec(QStringLiteral("COMMIT"));
        const QString& name = layout_.name;
        if (Replaceable() && Tables().contains(name)) {
            const QString old = partial_ + QStringLiteral("-old");
            Exec(QStringLiteral("RENAME TABLE %1 TO %2, %3 TO %1")
                     .arg(QuoteServerName(name), QuoteServerName(old), QuoteServerName(partial_)));
            made_ = false;
            Exec(QStringLiteral("DROP TABLE %1").arg(QuoteServerName(old)));
        } else {
            Exec(QStringLiteral("RENAME TABLE %1 TO %2").arg(QuoteServerName(partial_), QuoteServerName(name)));
            made_ = false;
        }
    }

    void AbandonTable() override {
        if (!made_)
            return;
        made_ = false;
        ReadyToUndo();
        try {
            Exec(QStringLiteral("ROLLBACK"));
            Exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(QuoteServerName(partial_)));
        } catch (const Exception&) {
            // the connection is gone: nothing more can be undone
        }
    }

private:
    void Exec(const QString& sql) { session_->Exec(sql.toUtf8()); }

    // A long text or binary column is indexed by its start; unique ones are hashed whole.
    static QString KeyColumn(const AccessColumn& column, bool plain) {
        const bool longValue = ServerColumnType(ServerKind::MariaDb, column, false).startsWith(u"LONG");
        return QuoteServerName(column.name) + (plain && longValue ? QStringLiteral("(255)") : QString());
    }

    std::shared_ptr<MariaDbSession> session_;
    AccessTable layout_;
    QString connectionId_;
    QString partial_; // the copy's name until it is complete
    bool made_ = false;
};

} // namespace

std::unique_ptr<ServerCopyTarget> ConnectMariaDbCopyTarget(const ServerAddress& address, const QString& password) {
    return std::make_unique<MariaDbCopyTarget>(address, password);
}

} // namespace ts
