// The engine over the three fixture files: catalog, field types, values and Access SQL.
#include "Exception.h"
#include "TempDir.h"
#include "TestDatabases.h"
#include "access/AccessEngine.h"
#include "core/RowCursor.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace ts;
using namespace ts::test;

namespace {

QString TypedFields(Connection& c, const QString& table) {
    QStringList parts;
    for (const FieldDef& f : c.GetFieldDefs(table))
        parts << f.Name + u':' + FieldTypeName(f.DataType);
    return parts.join(u' ');
}

} // namespace

TEST(AccessCatalog, TableNamesLeaveSystemTablesOutInCatalogOrder) {
    const std::pair<QString, QStringList> cases[] = {
        {"Northwind.mdb", {"Categories", "Customers", "Employees", "Order Details", "Orders",
                           "Products", "Shippers", "Suppliers", "Paste Errors"}},
        {"Northwind.accdb", {"Employees", "Categories", "Customers", "Shippers", "Suppliers",
                             "Orders", "Products", "Order Details", "CustomerCustomerDemo",
                             "CustomerDemographics", "Region", "Territories", "EmployeeTerritories"}},
        {"biblio.mdb", {"tblContact", "tblName", "Authors"}},
    };
    for (const auto& [file, names] : cases)
        EXPECT_EQ(Fixture(file).GetTableNames(), names) << file.toStdString();
}

// Tables Access hides from the list (flagged hidden, or named with a leading "~") answer by name.
TEST(AccessCatalog, HiddenTablesStayQueryableByName) {
    TempDir dir;
    QFile fixture(FixturePath("Northwind.mdb"));
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    const auto utf16 = [](const char16_t* name) {
        return QByteArray(reinterpret_cast<const char*>(name), qsizetype(std::char_traits<char16_t>::length(name) * 2));
    };
    // Every copy of the name in the file: the catalog row, the table definition, the index.
    dir.WriteFile("tilde.mdb", fixture.readAll().replace(utf16(u"Paste Errors"), utf16(u"~aste Errors")).toStdString());
    const std::tuple<QString, QString, QString> cases[] = {
        {FixturePath("Northwind.accdb"), "#Dual", "1"},
        {QString::fromStdString((dir / "tilde.mdb").string()), "~aste Errors", "2"},
    };
    for (const auto& [file, table, rows] : cases) {
        auto c = OpenConnection(file);
        EXPECT_FALSE(c->GetTableNames().contains(table)) << table.toStdString();
        EXPECT_EQ(RowTexts(*c, "SELECT Count(*) FROM [" + table + "]"), QStringList{rows}) << table.toStdString();
        EXPECT_FALSE(c->GetFieldNames(table).isEmpty()) << table.toStdString();
    }
}

TEST(AccessCatalog, FieldTypesAsTheProviderReportsThem) {
    const std::tuple<QString, QString, QString> cases[] = {
        {"Northwind.mdb", "Products",
         "ProductID:ftAutoInc ProductName:ftWideString SupplierID:ftInteger CategoryID:ftInteger "
         "QuantityPerUnit:ftWideString UnitPrice:ftBCD UnitsInStock:ftSmallint "
         "UnitsOnOrder:ftSmallint ReorderLevel:ftSmallint Discontinued:ftBoolean"},
        {"Northwind.mdb", "categories", // names without regard to case
         "CategoryID:ftAutoInc CategoryName:ftWideString Description:ftWideMemo Picture:ftBlob"},
        {"Northwind.accdb", "Order Details",
         "OrderID:ftInteger ProductID:ftInteger UnitPrice:ftBCD Quantity:ftSmallint Discount:ftFloat"},
        {"Northwind.accdb", "Shippers", "ShipperID:ftAutoInc CompanyName:ftWideString Phone:ftWideString"},
        {"biblio.mdb", "tblName", "Name_Description:ftWideString Name_Code:ftWideString"},
    };
    for (const auto& [file, table, expected] : cases)
        EXPECT_EQ(TypedFields(Fixture(file), table), expected) << table.toStdString();
    EXPECT_EQ(Fixture("Northwind.accdb").GetFieldNames("Orders").last(), "ShipCountry");
    EXPECT_EQ(TypedFields(Fixture("Northwind.accdb"), "Orders").section(u' ', 7, 7), "Freight:ftFMTBcd");
}

TEST(AccessCatalog, UnknownTableIsNamedInTheError) {
    try {
        Fixture("Northwind.mdb").GetFieldNames("Nowhere");
        FAIL() << "no error";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message(), "Cannot find the table 'Nowhere'.");
    }
    EXPECT_THROW(RowTexts(Fixture("Northwind.mdb"), "SELECT * FROM Nowhere"), EDatabaseError);
}

TEST(AccessValues, EachTypeReadsBackExactly) {
    const std::tuple<QString, QString, QStringList> cases[] = {
        {"Northwind.mdb", // dates, currency, accented text (Jet 4)
         "SELECT OrderDate, Freight, ShipName, ShipCity FROM Orders WHERE OrderID = 10249",
         {"1996-07-05 00:00:00|11.61|Toms Spezialitäten|Münster"}},
        {"Northwind.mdb", "SELECT UnitPrice, Discontinued FROM Products WHERE ProductID IN (5, 38) ORDER BY 1",
         {"21.35|1", "263.5|0"}},
        {"Northwind.mdb", "SELECT Length(Picture), typeof(Picture) FROM Categories WHERE CategoryID = 1",
         {"10746|blob"}},
        {"Northwind.mdb", "SELECT Len(Notes), Right(Notes, 36) FROM Employees WHERE EmployeeID = 2",
         {"414|e Pacific Rim Importers Association."}},
        {"Northwind.accdb", "SELECT Freight, BirthDate FROM Orders, Employees WHERE OrderID = 10250 AND Employees.EmployeeID = 1",
         {"65.83|1948-08-12 00:00:00"}},
        {"Northwind.accdb", "SELECT Max(Len(Notes)) FROM Employees", {"448"}},
        {"biblio.mdb", "SELECT Name_Description FROM tblName WHERE Name_Code = 'VBD'", {"Vanessa Bonat"}},
    };
    for (const auto& [file, sql, rows] : cases)
        EXPECT_EQ(RowTexts(Fixture(file), sql), rows) << sql.toStdString();
}

TEST(AccessSql, StatementsGiveAccessResults) {
    const std::pair<QString, QStringList> cases[] = {
        {"SELECT c.CategoryName, Count(*) AS Lines, Sum(d.Quantity) FROM ([Order Details] AS d "
         "INNER JOIN Products AS p ON d.ProductID = p.ProductID) INNER JOIN Categories AS c ON "
         "p.CategoryID = c.CategoryID GROUP BY c.CategoryName ORDER BY Sum(d.Quantity) DESC",
         {"Beverages|404|9532", "Dairy Products|366|9149", "Confections|334|7906",
          "Seafood|330|7681", "Condiments|216|5298", "Grains/Cereals|196|4562",
          "Meat/Poultry|173|4199", "Produce|136|2990"}},
        {"SELECT CustomerID FROM Customers WHERE CustomerID LIKE '_LF%' OR CustomerID LIKE 'ANTO%'",
         {"ALFKI", "ANTON"}},
        {"SELECT OrderID FROM Orders WHERE OrderDate = #7/4/1996#", {"10248"}},
        {"SELECT Count(*) FROM Orders WHERE OrderDate BETWEEN #1997-01-01# AND #31-Dec-1997#", {"408"}},
        {"SELECT TOP 3 ProductName FROM Products ORDER BY UnitPrice DESC",
         {"Côte de Blaye", "Thüringer Rostbratwurst", "Mishi Kobe Niku"}},
        {"SELECT Count(*) FROM (SELECT TOP 10 PERCENT ProductID FROM Products)", {"8"}},
        {"SELECT Count(*) FROM (SELECT TOP 3 ProductName FROM Products ORDER BY UnitsInStock)", {"5"}},
        {"SELECT TOP 2 ProductName, UnitPrice, UnitsInStock FROM Products WHERE UnitsInStock < 10 "
         "ORDER BY UnitsInStock DESC, UnitPrice",
         {"Mascarpone Fabioli|32|9", "Scottish Longbreads|12.5|6"}},
        {"SELECT Count(*) FROM (SELECT TOP 5 PERCENT ProductName FROM Products ORDER BY UnitsInStock)", {"5"}},
        {"SELECT FirstName & ' ' & LastName, 'R:' & Region, Region & Null FROM Employees "
         "WHERE EmployeeID IN (1, 5) ORDER BY EmployeeID",
         {"Nancy Davolio|R:WA|WA", "Steven Buchanan|R:|<null>"}},
        {"SELECT IIf(UnitsInStock > 100, 'many', 'few'), Nz(Null, 'none') FROM Products WHERE ProductID = 75",
         {"many|none"}},
        {"SELECT Format(OrderDate, 'dd/mm/yyyy'), Format(Freight * 100, '#,##0.00') FROM Orders WHERE OrderID = 10248",
         {"04/07/1996|3,238.00"}},
        {"SELECT s.CompanyName, Count(o.OrderID) FROM Orders AS o RIGHT JOIN Shippers AS s "
         "ON o.ShipVia = s.ShipperID GROUP BY s.CompanyName ORDER BY s.CompanyName",
         {"Federal Shipping|255", "Speedy Express|249", "United Package|326"}},
        {"SELECT Count(*) FROM Customers WHERE Region IS NULL", {"60"}},
        {"SELECT Count(*) FROM Employees WHERE Country = 'uk' AND City = 'LONDON'", {"4"}},
        {"SELECT DISTINCTROW ProductName FROM Products WHERE Discontinued = True AND ProductID < 10",
         {"Chef Anton's Gumbo Mix", "Mishi Kobe Niku"}},
        {"SELECT [Order Details].OrderID FROM [Order Details] WHERE ProductID = 11 AND Quantity = 12 ORDER BY 1",
         {"10248", "10296", "10353"}},
    };
    for (const auto& [sql, rows] : cases)
        EXPECT_EQ(RowTexts(Fixture("Northwind.mdb"), sql), rows) << sql.toStdString();
}

// Text compares and sorts in Access's order, the same whatever the machine's locale: case
// ignored beyond ASCII, accented letters next to their base letter.
TEST(AccessSql, TextComparesAndSortsAsAccessDoes) {
    const std::pair<QString, QStringList> cases[] = {
        {"SELECT City FROM Customers WHERE City = 'MÜNCHEN'", {"München"}},
        {"SELECT Count(*) FROM Customers WHERE City IN ('köln', 'BRÄCKE', 'são paulo')", {"6"}},
        {"SELECT ProductName FROM Products WHERE ProductName >= 'p' AND ProductName < 'q' ORDER BY ProductName",
         {"Pâté chinois", "Pavlova", "Perth Pasties"}},
        {"SELECT Min(IIf(Region Is Null, 'none', Region)), Max(IIf(Region Is Null, 'none', Region)) FROM Customers",
         {"AK|WY"}},
        {"SELECT Count(*) FROM Customers WHERE Country = 'germany' "
         "GROUP BY IIf(CustomerID < 'F', UCase(Country), LCase(Country))",
         {"11"}},
        {"SELECT Count(*) FROM (SELECT DISTINCT IIf(CustomerID < 'F', UCase(Country), Country) "
         "FROM Customers WHERE Country = 'GERMANY')",
         {"1"}},
        // ORDER BY a computed text as it does a column.
        {"SELECT DISTINCT IIf(Region Is Null, 'none', Region) FROM Customers WHERE Region Is Null OR "
         "Region > 'MT' ORDER BY IIf(Region Is Null, 'none', Region)",
         {"NM", "none", "Nueva Esparta", "OR", "Québec", "RJ", "SP", "Táchira", "WA", "WY"}},
        {"SELECT ProductName FROM Products WHERE ProductName LIKE 'R%' "
         "ORDER BY IIf(ProductID Mod 2 = 0, UCase(ProductName), ProductName) DESC",
         {"Rössle Sauerkraut", "Røgede sild", "Röd Kaviar", "Rhönbräu Klosterbier", "Ravioli Angelo",
          "Raclette Courdavault"}},
        {"SELECT LCase(Country) AS c, Count(*) FROM Customers WHERE Country IN ('Germany', 'Austria') "
         "GROUP BY LCase(Country) ORDER BY Count(*) DESC, 1",
         {"germany|11", "austria|2"}},
        // TOP takes the rows tied with the last one, ties in Access's text order too.
        {"SELECT Count(*) FROM (SELECT TOP 3 IIf(CustomerID Like 'A%', UCase(Country), LCase(Country)) AS c "
         "FROM Customers WHERE Country IN ('Germany', 'Austria') ORDER BY 1)",
         {"13"}},
        {"SELECT TOP 2 IIf(CustomerID Like 'A%', UCase(Country), LCase(Country)) AS c "
         "FROM Customers WHERE Country IN ('Germany', 'Austria') ORDER BY 1",
         {"austria", "austria"}},
    };
    for (const auto& [sql, rows] : cases)
        EXPECT_EQ(RowTexts(Fixture("Northwind.mdb"), sql), rows) << sql.toStdString();
}

TEST(AccessReadOnly, ChangingStatementsFailAndTheFileStaysAsItWas) {
    const QString path = FixturePath("Northwind.mdb");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    for (const char* sql : {"UPDATE Products SET UnitPrice = 0", "DELETE FROM Shippers",
                            "CREATE TABLE x (a INTEGER)", "DROP TABLE Orders"}) {
        try {
            Fixture("Northwind.mdb").Execute(sql);
            ADD_FAILURE() << sql << " ran";
        } catch (const EDatabaseError& e) {
            EXPECT_TRUE(e.Message().contains("is read-only")) << e.Message().toStdString();
        }
    }
    EXPECT_EQ(RowTexts(Fixture("Northwind.mdb"), "SELECT UnitPrice FROM Products WHERE ProductID = 1"),
              QStringList{"18"});
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
}

// The work database holds a table once a statement names it, in whatever case it is written.
// Told by what the reader is asked to read: the work database is nothing Access SQL can see.
TEST(AccessEngine, WorkTablesAreMadeForTheTablesStatementsName) {
    const auto monitor = std::make_shared<WorkMonitor>();
    QStringList read;
    monitor->SetListener([&](const Progress& progress) {
        if (progress.text.startsWith("Reading table") && progress.done == 0)
            read << progress.text;
    });
    WarningLog failedOpen;
    AccessEngine engine(FixturePath("Northwind.mdb"), LoaderLimits{}, failedOpen, monitor);
    EXPECT_EQ(read, QStringList{});
    RowTexts(*engine.Prepare(
        "SELECT * FROM Shippers s INNER JOIN orders o ON o.ShipVia = s.ShipperID WHERE 0"));
    ASSERT_EQ(read.size(), 1);
    EXPECT_TRUE(read.first() == "Reading tables Orders, Shippers" ||
                read.first() == "Reading tables Shippers, Orders")
        << read.first().toStdString();
    read.clear();
    EXPECT_EQ(RowTexts(*engine.Prepare("SELECT Count(*) FROM SHIPPERS")), QStringList{"3"});
    EXPECT_EQ(read, QStringList{});
    EXPECT_EQ(engine.TableNames().size(), 9);
}
