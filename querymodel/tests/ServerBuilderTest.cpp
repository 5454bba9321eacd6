// The builder's SQL on the private test servers: a model written in the server's dialect gives
// the rows of the same query typed, and no value can change the statement.
#include "ModelBuilder.h"
#include "QtPrinters.h"
#include "TestDatabases.h"
#include "TestServers.h"

#include <QDate>
#include <gtest/gtest.h>

using namespace qmtest;
using namespace ts::test;

namespace {

struct ServerCase {
    ts::ServerKind kind;
    TatSQLSyntax syntax;
    const char* typedTotals; // the totals query typed in the server's own SQL
};

const ServerCase kCases[] = {
    {ts::ServerKind::PostgreSql, ssPostgreSQL,
     "SELECT c.name, SUM(o.amount) FROM customers c LEFT JOIN orders o ON c.id = o.customer_id "
     "WHERE lower(c.name) LIKE 'sm%' GROUP BY c.name ORDER BY c.name"},
    {ts::ServerKind::MariaDb, ssMySQL,
     "SELECT c.name, SUM(o.amount) FROM customers c LEFT JOIN orders o ON c.id = o.customer_id "
     "WHERE c.name LIKE 'sm%' GROUP BY c.name ORDER BY c.name"},
};

void CreateShop(ts::Connection& c) {
    for (const char* sql :
         {"DROP TABLE IF EXISTS orders", "DROP TABLE IF EXISTS customers",
          "CREATE TABLE customers (id integer PRIMARY KEY, name varchar(40))",
          "CREATE TABLE orders (id integer PRIMARY KEY, customer_id integer, amount numeric(10,2), placed date)",
          "INSERT INTO customers VALUES (1, 'Smith'), (2, 'smythe'), (3, 'O''Brien \\ x'), (4, 'Jones')",
          "INSERT INTO orders VALUES (10, 1, 5.00, '2024-01-05'), (11, 1, 7.50, '2024-02-01'), "
          "(12, 2, 1.25, '2024-01-20'), (13, 3, 2.00, '2024-03-01')"})
        c.Execute(sql);
}

TatMetaSQL& InDialect(TatMetaSQL& q, TatSQLSyntax syntax) {
    q.SetSQLSyntax(ssCustom);
    q.SyntaxConf().ApplySyntax(syntax);
    return q;
}

TEST(ServerBuilder, BuiltQueriesGiveTheRowsOfTheTypedOnesAndValuesStayValues) {
    for (const ServerCase& server : kCases) {
        SCOPED_TRACE(ts::enumnames::SQLSyntax()[server.syntax].toStdString());
        const auto c = ConnectAsUser(ServerOf(server.kind));
        CreateShop(*c);

        TatMetaSQL totals;
        InDialect(totals, server.syntax);
        AddTable(totals, "customers", "C");
        AddTable(totals, "orders", "O");
        AddField(totals, "Name", "C", "name");
        AddField(totals, "Total", "O", "amount", ts::ftFloat, agfSum);
        AddField(totals, "CustID", "C", "id", ts::ftInteger).SetActive(false);
        AddField(totals, "OCust", "O", "customer_id", ts::ftInteger).SetActive(false);
        AddJoin(totals, "C", "O", altLeftJoin, "CustID", "OCust");
        AddCondition(totals.Conditions(), ctValueCompare, "Name", "STARTS WITH", "sm");
        totals.GroupFields().Add().SetFieldAlias("Name");
        totals.OrderFields().Add().SetFieldAlias("Name");
        const QStringList typed = RowTexts(*c, server.typedTotals);
        EXPECT_EQ(typed, (QStringList{"Smith|12.5", "smythe|1.25"}));
        EXPECT_EQ(RowTexts(*c, totals.SQL()), typed) << totals.SQL().toStdString();

        // A value with quotes and a backslash is one value; one written to end its string
        // matches nothing.
        struct Lookup {
            const char* value;
            QStringList rows;
        };
        for (const Lookup& lookup : {Lookup{"O'Brien \\ x", {"3"}}, Lookup{"x' OR '1'='1", {}},
                                     Lookup{"\\' OR 1=1 --", {}}}) {
            TatMetaSQL byName;
            InDialect(byName, server.syntax);
            AddTable(byName, "customers", "C");
            AddField(byName, "ID", "C", "id", ts::ftInteger);
            AddField(byName, "Name", "C", "name").SetActive(false);
            AddCondition(byName.Conditions(), ctValueCompare, "Name", "=", QString::fromUtf8(lookup.value));
            EXPECT_EQ(RowTexts(*c, byName.SQL()), lookup.rows) << byName.SQL().toStdString();
        }

        // Dates as literals the server reads.
        TatMetaSQL since;
        InDialect(since, server.syntax);
        AddTable(since, "orders", "O");
        AddField(since, "ID", "O", "id", ts::ftInteger);
        AddField(since, "Placed", "O", "placed", ts::ftDate).SetActive(false);
        AddCondition(since.Conditions(), ctValueCompare, "Placed", ">", QDate(2024, 1, 15));
        since.OrderFields().Add().SetFieldAlias("ID");
        EXPECT_EQ(RowTexts(*c, since.SQL()), (QStringList{"11", "12", "13"})) << since.SQL().toStdString();
    }
}

} // namespace
