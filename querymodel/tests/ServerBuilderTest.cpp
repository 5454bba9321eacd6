// The builder's SQL on the private test servers: a model written in the server's dialect gives
// the rows of the same query typed, and no value can change the statement.
#include "ModelBuilder.h"
#include "QtPrinters.h"
#include "atMetaSQLImport.h"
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

// Names a server reads as written only when delimited: a schema outside the search path,
// capitals (PostgreSQL folds other names to lower case), a reserved word, a blank. The built
// query gives the typed one's rows, and the model read back from its SQL keeps the names.
TEST(ServerBuilder, NamesThatNeedDelimitersRunAndAreReadBack) {
    struct NamesCase {
        ts::ServerKind kind;
        TatSQLSyntax syntax;
        QStringList schema; // statements that make the parts' schema
        QString parts;      // the parts table as the tables panel lists it
        QString partsSql;   // and as typed
    };
    const NamesCase cases[] = {
        {ts::ServerKind::PostgreSql, ssPostgreSQL,
         {"DROP SCHEMA IF EXISTS stock CASCADE", "CREATE SCHEMA stock"}, "stock.Parts",
         "stock.\"Parts\""},
        {ts::ServerKind::MariaDb, ssMySQL, {}, "Parts", "\"Parts\""},
    };
    for (const NamesCase& server : cases) {
        SCOPED_TRACE(ts::enumnames::SQLSyntax()[server.syntax].toStdString());
        const auto c = ConnectAsUser(ServerOf(server.kind));
        for (const QString& sql : server.schema)
            c->Execute(sql);
        for (const char* sql :
             {"DROP TABLE IF EXISTS %1", "DROP TABLE IF EXISTS \"Bins\"",
              "CREATE TABLE %1 (\"PartNo\" integer PRIMARY KEY, \"Label\" varchar(20), \"group\" integer)",
              "CREATE TABLE \"Bins\" (\"BinId\" integer PRIMARY KEY, \"PartNo\" integer, \"Shelf Name\" varchar(20))",
              "INSERT INTO %1 VALUES (1, 'bolt', 1), (2, 'nut', 2), (3, 'gear', 2)",
              "INSERT INTO \"Bins\" VALUES (7, 1, 'Top'), (8, 2, 'Low'), (9, 3, 'Top')"})
            c->Execute(QString::fromLatin1(sql).replace("%1", server.partsSql));

        TatMetaSQL q;
        InDialect(q, server.syntax);
        AddTable(q, server.parts, "Parts");
        AddTable(q, "Bins", "Bins");
        AddField(q, "Label", "Parts", "Label");
        AddField(q, "Shelf", "Bins", "Shelf Name");
        AddField(q, "PartNo", "Parts", "PartNo", ts::ftInteger).SetActive(false);
        AddField(q, "BinPart", "Bins", "PartNo", ts::ftInteger).SetActive(false);
        AddField(q, "Group", "Parts", "group", ts::ftInteger).SetActive(false);
        AddJoin(q, "Parts", "Bins", altInnerJoin, "PartNo", "BinPart");
        AddCondition(q.Conditions(), ctValueCompare, "Group", "=", 2);
        q.OrderFields().Add().SetFieldAlias("Label");
        const QStringList typed = RowTexts(
            *c, QString("SELECT p.\"Label\", b.\"Shelf Name\" FROM %1 p INNER JOIN \"Bins\" b "
                        "ON b.\"PartNo\" = p.\"PartNo\" WHERE p.\"group\" = 2 ORDER BY p.\"Label\"")
                    .arg(server.partsSql));
        EXPECT_EQ(typed, (QStringList{"gear|Top", "nut|Low"}));
        EXPECT_EQ(RowTexts(*c, q.SQL()), typed) << q.SQL().toStdString();

        TatMetaSQL back;
        InDialect(back, server.syntax);
        ImportSQL(q.SQL(), back);
        ASSERT_EQ(back.SQLTables().Count(), 2) << q.SQL().toStdString();
        EXPECT_EQ(back.SQLTables()[0].TableName(), server.parts);
        EXPECT_EQ(back.SQLTables()[1].TableName(), "Bins");
        const TatSqlField* shelf = back.SQLFields().FindField("Shelf");
        ASSERT_NE(shelf, nullptr);
        EXPECT_EQ(shelf->FieldName(), "Shelf Name");
        EXPECT_EQ(back.SQL(), q.SQL());
        EXPECT_EQ(RowTexts(*c, back.SQL()), typed) << back.SQL().toStdString();
    }
}

} // namespace
