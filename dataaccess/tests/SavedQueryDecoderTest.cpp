// Saved query definitions, as rows like the file stores them, read back into Access SQL.
#include "access/SavedQueryDecoder.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

using namespace ts;

namespace {

struct R {
    int attribute;
    qint64 flag = 0;
    QString name1 = {};
    QString name2 = {};
    QString expression = {};
};

// The rows with their order counters: each attribute's rows in the order given.
QList<SavedQueryRow> Rows(const QList<R>& rows) {
    QList<SavedQueryRow> out;
    QMap<int, quint32> next;
    for (const R& r : rows) {
        const quint32 place = next[r.attribute]++;
        QByteArray order(4, '\0');
        for (int i = 0; i < 4; ++i)
            order[3 - i] = static_cast<char>(place >> (8 * i) & 0xff);
        out.append({r.attribute, r.flag, order, r.name1, r.name2, r.expression});
    }
    return out;
}

QString Decoded(const QList<R>& rows, qint64 catalogFlags = 0) {
    const SavedQuery query = DecodeSavedQuery(QStringLiteral("q"), catalogFlags, Rows(rows));
    return query.error.isEmpty() ? query.sql : query.error;
}

} // namespace

TEST(SavedQueryDecoder, EachConstructReadsBackAsAccessSql) {
    const struct {
        const char* what;
        QList<R> rows;
        QString sql;
        qint64 catalogFlags = 0;
    } cases[] = {
        {"columns with aliases",
         {{0}, {1, 1}, {5, 0, "Orders"}, {6, 0, "", "", "Orders.OrderID"}, {6, 0, "Double", "", "[Freight]*2"}, {255}},
         "SELECT Orders.OrderID, [Freight]*2 AS [Double]\nFROM [Orders]"},
        {"DISTINCT, TOP n PERCENT, WHERE and ORDER BY descending",
         {{1, 1}, {3, 0x02 | 0x10 | 0x20, "10"}, {5, 0, "Products"}, {6, 0, "", "", "ProductName"},
          {8, 0, "", "", "UnitPrice>10"}, {11, 0, "D", "", "UnitPrice"}, {11, 0, "", "", "ProductName"}},
         "SELECT DISTINCT TOP 10 PERCENT ProductName\nFROM [Products]\nWHERE UnitPrice>10\nORDER BY UnitPrice DESC, ProductName"},
        {"every column of the inputs, and more",
         {{1, 1}, {3, 0x01}, {5, 0, "Orders"}, {6, 0, "Year", "", "Year(OrderDate)"}},
         "SELECT *, Year(OrderDate) AS [Year]\nFROM [Orders]"},
        {"every column of the inputs alone", {{1, 1}, {3, 0x09}, {5, 0, "Orders"}}, "SELECT DISTINCTROW *\nFROM [Orders]"},
        {"DISTINCTROW, TOP n and an input with an alias",
         {{1, 1}, {3, 0x08 | 0x10, "5"}, {5, 0, "Order Details", "OD"}, {6, 0, "", "", "OD.Quantity"}},
         "SELECT DISTINCTROW TOP 5 OD.Quantity\nFROM [Order Details] AS [OD]"},
        {"joins nested in the order they were made",
         {{1, 1}, {5, 0, "A"}, {5, 0, "B"}, {5, 0, "C"}, {6, 0, "", "", "A.x"},
          {7, 1, "A", "B", "A.k = B.k"}, {7, 2, "B", "C", "B.j = C.j"}},
         "SELECT A.x\nFROM ([A] INNER JOIN [B] ON A.k = B.k) LEFT JOIN [C] ON B.j = C.j"},
        {"a right join of joined pairs, a second condition and a table not joined",
         {{1, 1}, {5, 0, "A"}, {5, 0, "B"}, {5, 0, "Customers", "C"}, {5, 0, "D"}, {5, 0, "E"}, {6, 0, "", "", "*"},
          {7, 1, "A", "B", "A.k = B.k"}, {7, 1, "C", "D", "C.k = D.k"}, {7, 1, "A", "B", "A.m = B.m"},
          {7, 3, "B", "D", "B.n = D.n"}},
         "SELECT *\nFROM ([A] INNER JOIN [B] ON A.k = B.k AND A.m = B.m) RIGHT JOIN ([Customers] AS [C] INNER JOIN [D] "
         "ON C.k = D.k) ON B.n = D.n, [E]"},
        {"GROUP BY and HAVING",
         {{1, 1}, {5, 0, "Customers"}, {6, 0, "", "", "Country"}, {6, 0, "N", "", "Count(*)"},
          {9, 0, "", "", "Country"}, {10, 0, "", "", "Count(*)>5"}},
         "SELECT Country, Count(*) AS [N]\nFROM [Customers]\nGROUP BY Country\nHAVING Count(*)>5"},
        {"PARAMETERS with their declared types",
         {{1, 1}, {2, 8, "Beginning Date"}, {2, 10, "Country"}, {2, 4, "Least"}, {5, 0, "Orders"},
          {6, 0, "", "", "*"}, {8, 0, "", "", "OrderDate>=[Beginning Date] AND ShipCountry=[Country]"}},
         "PARAMETERS [Beginning Date] DateTime, [Country] Text, [Least] Long;\nSELECT *\nFROM [Orders]\n"
         "WHERE OrderDate>=[Beginning Date] AND ShipCountry=[Country]"},
        {"parameters of forms' controls and of later versions",
         {{0}, {2, 8, "[Forms]![Sales Dialog]![From]"}, {2, 4, "OrderID"}, {5, 0, "Orders"}, {6, 0, "", "", "*"},
          {8, 0, "", "", "OrderDate>=Forms![Sales Dialog]!From AND OrderID=@OrderID"}},
         "PARAMETERS [Forms]![Sales Dialog]![From] DateTime, [OrderID] Long;\nSELECT *\nFROM [Orders]\n"
         "WHERE OrderDate>=Forms![Sales Dialog]!From AND OrderID=@OrderID"},
        {"a select without a kind row, a subquery as input, names in back quotes",
         {{0, 1}, {6, 0, "", "", "u.City"}, {5, 0, "", "u", "SELECT `City` FROM `My Customers`\r\n\tUNION\r\n\tSELECT City FROM Suppliers\r\n"}},
         "SELECT u.City\nFROM (SELECT [City] FROM [My Customers]\r\n\tUNION\r\n\tSELECT City FROM Suppliers) AS [u]"},
        {"the kind from the catalog when no row tells it",
         {{3, 2}, {5, 0, "", "X7YZ_____1", "SELECT a FROM t"}, {5, 0, "", "X7YZ_____2", "SELECT b FROM u"}},
         "SELECT a FROM t\nUNION SELECT b FROM u", 0x80},
        {"a union of its members' SQL",
         {{1, 9}, {3, 3}, {5, 0, "", "X7YZ_____1", "SELECT a FROM t"}, {5, 0, "", "X7YZ_____2", "SELECT b FROM u"},
          {11, 0, "", "", "a"}},
         "SELECT a FROM t\nUNION SELECT b FROM u\nORDER BY a"},
        {"UNION ALL",
         {{1, 9}, {3, 1}, {5, 0, "", "X7YZ_____1", "SELECT a FROM t"}, {5, 0, "", "X7YZ_____2", "SELECT b FROM u"}},
         "SELECT a FROM t\nUNION ALL SELECT b FROM u"},
        {"a union kept as one text, names in back quotes",
         {{1, 9}, {3, 2}, {5, 0, "", "u", "SELECT `a b`, '`x`' FROM `t` UNION SELECT [c`] FROM u"}},
         "SELECT [a b], '`x`' FROM [t] UNION SELECT [c`] FROM u"},
        {"a crosstab",
         {{1, 6}, {5, 0, "Orders"}, {6, 0, "Total", "", "Sum(Freight)"}, {6, 1, "", "", "ShipCountry"},
          {6, 2, "", "", "EmployeeID"}, {9, 2, "", "", "EmployeeID"}, {9, 1, "", "", "ShipCountry"}},
         "TRANSFORM Sum(Freight) AS [Total]\nSELECT EmployeeID\nFROM [Orders]\nGROUP BY EmployeeID\nPIVOT ShipCountry"},
        {"a crosstab with fixed columns",
         {{1, 6}, {5, 0, "Orders"}, {6, 0, "", "", "Count(*)"}, {6, 1, "", "", "Year(OrderDate) In (1995,1996)"},
          {6, 2, "", "", "ShipVia"}, {9, 0, "", "", "ShipVia"}},
         "TRANSFORM Count(*)\nSELECT ShipVia\nFROM [Orders]\nGROUP BY ShipVia\nPIVOT Year(OrderDate) In (1995,1996)"},
        {"a make-table query",
         {{1, 2, "Archive"}, {5, 0, "Orders"}, {6, 0, "", "", "*"}, {8, 0, "", "", "Year(OrderDate)<1996"}},
         "SELECT * INTO [Archive]\nFROM [Orders]\nWHERE Year(OrderDate)<1996"},
        {"an append query",
         {{1, 3, "Archive"}, {5, 0, "Orders"}, {6, 0, "OrderID", "", "Orders.OrderID"}, {6, 0, "Sent", "", "ShippedDate"}},
         "INSERT INTO [Archive] ([OrderID], [Sent])\nSELECT Orders.OrderID, ShippedDate\nFROM [Orders]"},
        {"an update query",
         {{1, 4}, {5, 0, "Products"}, {6, 0, "UnitPrice", "", "[UnitPrice]*1.1"}, {8, 0, "", "", "Discontinued=False"}},
         "UPDATE [Products]\nSET [UnitPrice] = [UnitPrice]*1.1\nWHERE Discontinued=False"},
        {"a delete query",
         {{1, 5}, {5, 0, "Orders"}, {6, 0, "", "", "Orders.*"}, {8, 0, "", "", "OrderDate<#1/1/1995#"}},
         "DELETE Orders.*\nFROM [Orders]\nWHERE OrderDate<#1/1/1995#"},
        {"a data-definition query", {{1, 7, "", "", "CREATE TABLE x (a TEXT)"}}, "CREATE TABLE x (a TEXT)"},
        {"a pass-through query", {{1, 8, "", "", "EXEC sp_who"}}, "EXEC sp_who"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Decoded(c.rows, c.catalogFlags), c.sql) << c.what;
}

TEST(SavedQueryDecoder, RowsAreReadInTheirStoredOrder) {
    QList<SavedQueryRow> rows = Rows({{1, 1}, {5, 0, "T"}, {6, 0, "", "", "a"}, {6, 0, "", "", "b"}, {6, 0, "", "", "c"}});
    std::reverse(rows.begin(), rows.end());
    rows[0].order = QByteArray::fromHex("00000100"); // c: 256
    rows[2].order = QByteArray::fromHex("00000200"); // a: 512, after b at 1
    EXPECT_EQ(DecodeSavedQuery("q", 0, rows).sql, "SELECT b, c, a\nFROM [T]");
}

TEST(SavedQueryDecoder, DefinitionsThatDoNotFitSayWhy) {
    const struct {
        QList<R> rows;
        const char* why;
    } cases[] = {
        {{}, "its definition is missing"},
        {{{1, 42}, {5, 0, "T"}}, "it is of an unknown kind (42)"},
        {{{1, 1}, {12}, {5, 0, "T"}, {6, 0, "", "", "a"}}, "a part of an unknown kind (attribute 12)"},
        {{{1, 1}, {5, 0, "T"}, {6, 0, "", "", "a"}, {7, 1, "T", "U", "T.k = U.k"}}, "a join names U, which it does not read"},
        {{{1, 1}, {5, 0, "T"}, {5, 0, "U"}, {6, 0, "", "", "a"}, {7, 9, "T", "U", "T.k = U.k"}}, "a join of an unknown kind (9)"},
        {{{1, 1}, {2, 99, "p"}, {5, 0, "T"}, {6, 0, "", "", "a"}}, "parameter of an unknown type (99)"},
        {{{1, 1}, {5, 0, "T"}}, "a SELECT without columns"},
        {{{1, 1}, {6, 0, "", "", "a"}}, "it reads no tables"},
        {{{1, 1}, {3, 0x10, "many"}, {5, 0, "T"}, {6, 0, "", "", "a"}}, "TOP without a number"},
        {{{1, 9}, {5, 0, "", "X7YZ_____1", "SELECT a FROM t"}, {5, 0, "", "X7YZ_____2"}}, "a union member without SQL"},
        {{{1, 9}, {3, 2}}, "a union of fewer than two statements"},
        {{{1, 6}, {5, 0, "T"}, {6, 0, "", "", "Sum(a)"}}, "a crosstab without value, column or row headings"},
        {{{1, 7}}, "its SQL text is missing"},
    };
    for (const auto& c : cases) {
        const SavedQuery query = DecodeSavedQuery("Broken", 0, Rows(c.rows));
        EXPECT_EQ(query.error, QStringLiteral("The saved query 'Broken' could not be read: %1.").arg(c.why));
        EXPECT_TRUE(query.sql.isEmpty()) << c.why;
    }
}

TEST(SavedQueryDecoder, QueriesOfFormsAndReportsAreMarkedHidden) {
    const QList<SavedQueryRow> rows = Rows({{1, 1}, {5, 0, "T"}, {6, 0, "", "", "a"}});
    EXPECT_FALSE(DecodeSavedQuery("Visible", 0, rows).hidden);
    EXPECT_TRUE(DecodeSavedQuery("~sq_fOrders", 0, rows).hidden);
    EXPECT_FALSE(DecodeSavedQuery("Ace", 0x10000000, rows).hidden);
}

TEST(SavedQueryDecoder, TheLoadersLinesGiveEveryQueryAndDamageStaysWithItsQuery) {
    const QByteArray lines = "Q\t-5\tGood\t0\nQ\t-4\tNo rows\t0\nQ\t-3\tStrange\t0\n"
                             "S\t-5\t1\t1\t00000001\t\t\t\nS\t-5\t5\t-1\t00000001\tT\t\t\n"
                             "S\t-5\t6\t0\t00000001\t\t\ta\nS\t-3\t1\t1\t00000001\t\t\t\nS\t-3\t77\t0\t00000001\t\t\t\nOK\n";
    const QList<SavedQuery> queries = ParseSavedQueries(lines);
    ASSERT_EQ(queries.size(), 3);
    EXPECT_EQ(queries[0].sql, "SELECT a\nFROM [T]");
    EXPECT_EQ(queries[1].error, "The saved query 'No rows' could not be read: its definition is missing.");
    EXPECT_EQ(queries[2].error, "The saved query 'Strange' could not be read: a part of an unknown kind (attribute 77).");
    EXPECT_THROW(ParseSavedQueries("Q\t1\tshort\n"), std::exception);
}
