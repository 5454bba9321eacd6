// The fixtures' own saved queries: read into Access SQL, and run like tables with the rows the
// underlying tables give by hand.
#include "Exception.h"
#include "TestDatabases.h"
#include "access/SavedQueryRun.h"

#include <gtest/gtest.h>

using namespace ts;
using namespace ts::test;

namespace {

const SavedQuery* Find(const QList<SavedQuery>& queries, const QString& name) {
    for (const SavedQuery& query : queries)
        if (query.name == name)
            return &query;
    return nullptr;
}

} // namespace

TEST(SavedQueriesOfFixtures, EveryQueryReadsAndThoseOfFormsAreHidden) {
    const std::pair<QString, int> files[] = {{"Northwind.mdb", 24}, {"Northwind.accdb", 23}, {"biblio.mdb", 2}};
    for (const auto& [file, visible] : files) {
        int shown = 0;
        for (const SavedQuery& query : Fixture(file).GetSavedQueries()) {
            EXPECT_TRUE(query.error.isEmpty()) << file.toStdString() << ": " << query.error.toStdString();
            EXPECT_EQ(query.hidden, query.name.startsWith(QStringLiteral("~sq_"))) << query.name.toStdString();
            shown += query.hidden ? 0 : 1;
        }
        EXPECT_EQ(shown, visible) << file.toStdString();
    }
    EXPECT_NE(Find(Fixture("Northwind.mdb").GetSavedQueries(), "~sq_fCategories"), nullptr);
}

TEST(SavedQueriesOfFixtures, DefinitionsReadAsTheirAccessSql) {
    const struct {
        const char* file;
        const char* name;
        SavedQueryKind kind;
        QString sql;
    } cases[] = {
        {"Northwind.mdb", "Ten Most Expensive Products", SavedQueryKind::Select,
         "SELECT TOP 10 Products.ProductName AS [TenMostExpensiveProducts], Products.UnitPrice\nFROM [Products]\n"
         "ORDER BY Products.UnitPrice DESC"},
        {"Northwind.mdb", "Current Product List", SavedQueryKind::Select,
         "SELECT [Product List].ProductID, [Product List].ProductName\nFROM [Products] AS [Product List]\n"
         "WHERE ((([Product List].Discontinued)=No))\nORDER BY [Product List].ProductName"},
        {"Northwind.mdb", "Category Sales for 1997", SavedQueryKind::Select,
         "SELECT DISTINCTROW [Product Sales for 1997].CategoryName, Sum([Product Sales for 1997].ProductSales) AS "
         "[CategorySales]\nFROM [Product Sales for 1997]\nGROUP BY [Product Sales for 1997].CategoryName"},
        {"Northwind.mdb", "Employee Sales by Country", SavedQueryKind::Select,
         "PARAMETERS [Beginning Date] DateTime, [Ending Date] DateTime;\nSELECT DISTINCTROW Employees.Country, "
         "Employees.LastName, Employees.FirstName, Orders.ShippedDate, Orders.OrderID, [Order Subtotals].Subtotal AS "
         "[SaleAmount]\nFROM [Employees] INNER JOIN ([Orders] INNER JOIN [Order Subtotals] ON Orders.OrderID=[Order "
         "Subtotals].OrderID) ON Employees.EmployeeID=Orders.EmployeeID\nWHERE (((Orders.ShippedDate) Between "
         "[Beginning Date] And [Ending Date]))"},
        {"Northwind.mdb", "Customers and Suppliers by City", SavedQueryKind::Union,
         "SELECT City, CompanyName, ContactName, \"Customers\" AS [Relationship] \r\nFROM Customers\nUNION SELECT "
         "City, CompanyName, ContactName, \"Suppliers\"\r\nFROM Suppliers\nORDER BY City, CompanyName"},
        {"Northwind.mdb", "Quarterly Orders by Product", SavedQueryKind::Crosstab,
         "TRANSFORM Sum(CCur([Order Details].UnitPrice*[Quantity]*(1-[Discount])/100)*100) AS [ProductAmount]\n"
         "SELECT Products.ProductName, Orders.CustomerID, Year([OrderDate]) AS [OrderYear]\nFROM [Products] INNER "
         "JOIN ([Orders] INNER JOIN [Order Details] ON Orders.OrderID=[Order Details].OrderID) ON Products.ProductID"
         "=[Order Details].ProductID\nWHERE (((Orders.OrderDate) Between #1/1/1997# And #12/31/1997#))\nGROUP BY "
         "Products.ProductName, Orders.CustomerID, Year([OrderDate])\nPIVOT \"Qtr \" & DatePart(\"q\",[OrderDate],"
         "1,0) In (\"Qtr 1\",\"Qtr 2\",\"Qtr 3\",\"Qtr 4\")"},
        {"Northwind.accdb", "Quarterly Orders", SavedQueryKind::Select,
         "SELECT DISTINCT Customers.CustomerID, Customers.CompanyName, Customers.City, Customers.Country\nFROM "
         "[Customers] RIGHT JOIN [Orders] ON Customers.CustomerID = Orders.CustomerID\nWHERE Orders.OrderDate "
         "BETWEEN #1/1/1997# And #12/31/1997#"},
        {"Northwind.accdb", "Employee Sales by Country", SavedQueryKind::Select,
         "PARAMETERS [Beginning_Date] DateTime, [Ending_Date] DateTime;\nSELECT Employees.Country, Employees.LastName, "
         "Employees.FirstName, Orders.ShippedDate, Orders.OrderID, [Order Subtotals].Subtotal AS [SaleAmount]\nFROM "
         "[Employees] INNER JOIN ([Orders] INNER JOIN [Order Subtotals] ON Orders.OrderID = [Order Subtotals].OrderID) "
         "ON Employees.EmployeeID = Orders.EmployeeID\nWHERE Orders.ShippedDate Between @Beginning_Date And "
         "@Ending_Date"},
        {"biblio.mdb", "qryNameAll", SavedQueryKind::Select,
         "SELECT tblName.Name_Code, tblName.Name_Description\nFROM [tblName]"},
    };
    for (const auto& c : cases) {
        const SavedQuery* query = Find(Fixture(c.file).GetSavedQueries(), c.name);
        ASSERT_NE(query, nullptr) << c.name;
        EXPECT_EQ(query->kind, c.kind) << c.name;
        EXPECT_EQ(query->sql, c.sql) << c.name;
    }
}

TEST(SavedQueriesOfFixtures, QueriesRunLikeTablesWithTheRowsOfTheirTables) {
    const QHash<QString, QString> noValues;
    const struct {
        const char* file;
        QString sql;               // naming saved queries
        QString byHand;            // the same from the tables
        QHash<QString, QString> values = {};
    } cases[] = {
        {"Northwind.mdb", "SELECT Count(*) FROM [Invoices]", "SELECT Count(*) FROM [Order Details]"},
        {"Northwind.mdb",
         "SELECT Salesperson, ExtendedPrice, [Customers.CompanyName], [Shippers.CompanyName] FROM [Invoices] "
         "WHERE OrderID = 10248 AND ProductID = 11",
         "SELECT FirstName & ' ' & LastName, CCur(d.UnitPrice*Quantity*(1-Discount)/100)*100, c.CompanyName, "
         "s.CompanyName FROM Employees e, Orders o, [Order Details] d, Customers c, Shippers s WHERE e.EmployeeID = "
         "o.EmployeeID AND o.OrderID = d.OrderID AND c.CustomerID = o.CustomerID AND s.ShipperID = o.ShipVia AND "
         "o.OrderID = 10248 AND d.ProductID = 11"},
        {"Northwind.mdb", "SELECT Count(*), Sum(Subtotal) FROM [Order Subtotals]",
         "SELECT Count(*), Sum(t) FROM (SELECT Sum(CCur(UnitPrice*Quantity*(1-Discount)/100)*100) AS t FROM "
         "[Order Details] GROUP BY OrderID)"},
        {"Northwind.mdb", "SELECT Subtotal FROM [Order Subtotals] WHERE OrderID = 10248", "SELECT 440"},
        {"Northwind.mdb", "SELECT ProductName, CategoryName FROM [Alphabetical List of Products]",
         "SELECT ProductName, CategoryName FROM Products p, Categories c WHERE p.CategoryID = c.CategoryID AND "
         "Discontinued = False"},
        {"Northwind.mdb", "SELECT Count(*), Min(OrderID), Max(CompanyName) FROM [Orders Qry]",
         "SELECT Count(*), Min(OrderID), Max(CompanyName) FROM Orders LEFT JOIN Customers ON Orders.CustomerID = "
         "Customers.CustomerID"},
        {"Northwind.mdb", "SELECT TenMostExpensiveProducts FROM [Ten Most Expensive Products]",
         "SELECT TOP 10 ProductName FROM Products ORDER BY UnitPrice DESC"},
        {"Northwind.mdb", "SELECT Count(*), Sum(Relationship = 'Suppliers') FROM [Customers and Suppliers by City]",
         "SELECT (SELECT Count(*) FROM Customers) + (SELECT Count(*) FROM Suppliers), Count(*) FROM Suppliers"},
        {"Northwind.mdb", "SELECT City, CompanyName FROM [Customers and Suppliers by City] WHERE City >= 'B' AND City < 'C'",
         "SELECT City, CompanyName FROM (SELECT City, CompanyName FROM Customers UNION SELECT City, CompanyName FROM "
         "Suppliers) WHERE City >= 'B' AND City < 'C' ORDER BY City, CompanyName"},
        {"Northwind.mdb",
         "SELECT [Qtr 1], [Qtr 2], [Qtr 3], [Qtr 4] FROM [Quarterly Orders by Product] WHERE ProductName = 'Alice "
         "Mutton' AND CustomerID = 'ANTON'",
         "SELECT Null, Sum(CCur(d.UnitPrice*Quantity*(1-Discount)/100)*100), Null, Null FROM Products p, Orders o, "
         "[Order Details] d WHERE p.ProductID = d.ProductID AND o.OrderID = d.OrderID AND ProductName = 'Alice Mutton' "
         "AND CustomerID = 'ANTON' AND OrderDate BETWEEN #1/1/1997# AND #12/31/1997#"},
        {"Northwind.mdb", "SELECT Count(*) FROM [Quarterly Orders by Product]",
         "SELECT Count(*) FROM (SELECT DISTINCT ProductName, CustomerID FROM Products p, Orders o, [Order Details] d "
         "WHERE p.ProductID = d.ProductID AND o.OrderID = d.OrderID AND Year(OrderDate) = 1997)"},
        {"Northwind.mdb", "SELECT Count(*), Sum(SaleAmount) FROM [Employee Sales by Country]",
         "SELECT Count(*), Sum(Subtotal) FROM Orders INNER JOIN [Order Subtotals] ON Orders.OrderID = [Order "
         "Subtotals].OrderID WHERE ShippedDate BETWEEN #1/1/1997# AND #3/31/1997#",
         {{"beginning date", "1/1/1997"}, {"ending date", "3/31/1997"}}},
        {"Northwind.mdb", "SELECT CategoryName, CategorySales FROM [Category Sales for 1997] WHERE CategoryName = 'Beverages'",
         "SELECT CategoryName, Sum(ProductSales) FROM [Product Sales for 1997] WHERE CategoryName = 'Beverages' "
         "GROUP BY CategoryName"},
        {"Northwind.accdb", "SELECT Count(*), Sum(Relationship = 'Customers') FROM [Customer and Suppliers by City]",
         "SELECT (SELECT Count(*) FROM Customers) + (SELECT Count(*) FROM Suppliers), Count(*) FROM Customers"},
        {"Northwind.accdb", "SELECT ProductName, Quantity FROM CustOrdersDetail",
         "SELECT ProductName, Quantity FROM Products p, [Order Details] d WHERE p.ProductID = d.ProductID AND "
         "OrderID = 10248", {{"orderid", "10248"}}},
        {"Northwind.accdb", "SELECT Count(*) FROM [Employee Sales by Country]",
         "SELECT Count(*) FROM Orders WHERE ShippedDate BETWEEN #1/1/1997# AND #3/31/1997#",
         {{"beginning_date", "1/1/1997"}, {"ending_date", "3/31/1997"}}},
        {"biblio.mdb", "SELECT * FROM qryCodeAll", "SELECT Name_Code FROM tblName"},
    };
    for (const auto& c : cases) {
        Connection& connection = Fixture(c.file);
        connection.SetParameterValues(c.values);
        const QStringList rows = RowTexts(connection, c.sql);
        EXPECT_FALSE(rows.isEmpty()) << c.sql.toStdString();
        EXPECT_EQ(rows, RowTexts(connection, c.byHand)) << c.sql.toStdString();
    }
}

TEST(SavedQueriesOfFixtures, ParametersWithoutValuesAreNamedAndValuesMayChange) {
    Connection& connection = Fixture("Northwind.mdb");
    connection.SetParameterValues({{"Beginning Date", "1/1/1997"}});
    try {
        RowTexts(connection, "SELECT * FROM [Employee Sales by Country]");
        FAIL() << "ran without a value";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message(), "The query 'Employee Sales by Country' needs a value for its parameter 'Ending Date'.");
    }
    const QString count = "SELECT Count(*) FROM [Employee Sales by Country]";
    connection.SetParameterValues({{"Beginning Date", "1/1/1997"}, {"Ending Date", "1/31/1997"}});
    const QStringList january = RowTexts(connection, count);
    connection.SetParameterValues({{"Beginning Date", "1/1/1997"}, {"Ending Date", "12/31/1997"}});
    const QStringList year = RowTexts(connection, count);
    EXPECT_LT(january.first().toInt(), year.first().toInt());
    EXPECT_EQ(year, RowTexts(connection, "SELECT Count(*) FROM Orders WHERE ShippedDate BETWEEN #1/1/1997# AND #12/31/1997#"));
    // Columns are listed without values.
    connection.SetParameterValues({});
    EXPECT_EQ(connection.GetFieldNames("Employee Sales by Country"),
              (QStringList{"Country", "LastName", "FirstName", "ShippedDate", "OrderID", "SaleAmount"}));
    EXPECT_EQ(connection.GetFieldNames("Quarterly Orders by Product"),
              (QStringList{"ProductName", "CustomerID", "OrderYear", "Qtr 1", "Qtr 2", "Qtr 3", "Qtr 4"}));
}

// A typed parameter's value is read as its type and written as a literal made from what was read,
// so a value cannot add to the statement; one that is not of its type is refused by name.
TEST(SavedQueriesOfFixtures, TypedParameterValuesAreReadAsTheirTypeOrRefused) {
    const struct {
        const char* type;
        const char* value;
        const char* literal; // nullptr: refused
    } cases[] = {
        {"DateTime", "1/2/1996", "#1996-01-02 00:00:00#"},
        {"DateTime", " 1996-07-04 10:30 ", "#1996-07-04 10:30:00#"},
        {"DateTime", "1/2/1996# OR #1/1/1900", nullptr},
        {"DateTime", "1/2/1996 OR 1=1", nullptr},
        {"DateTime", "#1/2/1996#", nullptr},
        {"DateTime", "", nullptr},
        {"Long", "10248", "10248"},
        {"Long", "-7", "-7"},
        {"Long", "10248 OR 1=1", nullptr},
        {"Long", "1;DROP TABLE x", nullptr},
        {"Long", "inf", nullptr},
        {"Long", "0x10", nullptr},
        {"IEEEDouble", "2.5e3", "2500"},
        {"Currency", "abc", nullptr},
        {"Bit", "Yes", "True"},
        {"Bit", "0", "False"},
        {"Bit", "-1", "True"},
        {"Bit", "True OR 1=1", nullptr},
        {"Text", "O'Brien' OR 'a'='a", "'O''Brien'' OR ''a''=''a'"},
        {"Text", "x] OR [y", "'x] OR [y'"},
        {"Value", "12", "12"},
        {"Value", "12 OR 1=1", "'12 OR 1=1'"},
    };
    for (const auto& c : cases) {
        SavedQuery query;
        query.name = QStringLiteral("Sales");
        query.parameters = {{QStringLiteral("Ending Date"), QString::fromLatin1(c.type)}};
        const ParameterValues values{{QStringLiteral("ending date"), QString::fromUtf8(c.value)}};
        const QString sql = QStringLiteral("SELECT * FROM t WHERE d = [Ending Date]");
        const std::string where = std::string(c.type) + ": " + c.value;
        if (c.literal) {
            EXPECT_EQ(WithParameterValues(sql, query, values, false),
                      QStringLiteral("SELECT * FROM t WHERE d = ") + QString::fromUtf8(c.literal))
                << where;
            continue;
        }
        try {
            WithParameterValues(sql, query, values, false);
            ADD_FAILURE() << where << " was taken";
        } catch (const EDatabaseError& e) {
            EXPECT_TRUE(e.Message().contains(QStringLiteral("'Ending Date'")))
                << e.Message().toStdString();
            EXPECT_TRUE(e.Message().contains(QStringLiteral("'Sales'")))
                << e.Message().toStdString();
        }
    }
    // The hostile date on the fixture's query: refused, never all the orders.
    Connection& connection = Fixture("Northwind.mdb");
    connection.SetParameterValues(
        {{"Beginning Date", "1/1/1996"}, {"Ending Date", "1/2/1996# OR #1/1/1900"}});
    try {
        RowTexts(connection, "SELECT Count(*) FROM [Employee Sales by Country]");
        ADD_FAILURE() << "the hostile date ran";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message(),
                  "The value '1/2/1996# OR #1/1/1900' of the parameter 'Ending Date' of the query "
                  "'Employee Sales by Country' is not a date.");
    }
    connection.SetParameterValues({});
}

// An action query is shown and never run: the file is read-only. (The fixtures hold none; a
// stand-in reader serves one over the real file's Shippers.)
TEST(SavedQueriesOfFixtures, AnActionQueryIsShownButNeverRun) {
    TempDir dir;
    const auto connection = OpenWithStandInReader(
        dir, "printf 'Q\\t7\\tRenumber\\t0\\n"
             "S\\t7\\t1\\t4\\t00000000\\t\\t\\t\\n"
             "S\\t7\\t5\\t0\\t00000000\\tShippers\\t\\t\\n"
             "S\\t7\\t6\\t0\\t00000000\\tShipperID\\t\\t[ShipperID]+1\\nOK\\n'\n"
             "read request\n");
    const QList<SavedQuery> queries = connection->GetSavedQueries();
    ASSERT_EQ(queries.size(), 1);
    EXPECT_EQ(queries.first().sql, "UPDATE [Shippers]\nSET [ShipperID] = [ShipperID]+1");
    try {
        connection->Prepare("SELECT * FROM Renumber");
        FAIL() << "an update query ran";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message(), "The saved query 'Renumber' is an update query: the file is opened read-only, so "
                               "it is shown but never run.");
    }
}
