#include "Connection.h"
#include "RowCursor.h"
#include "TestDatabases.h"

#include <gtest/gtest.h>

using namespace ts;
using namespace ts::test;

TEST(Smoke, Dump) {
    Connection c;
    c.SetConnectionString(JetConnectionString(FixturePath("Northwind.mdb")));
    c.Open();
    for (const auto& sql : {QString("SELECT * FROM Employees"), QString("SELECT TOP 3 * FROM Orders"), QString("SELECT TOP 3 * FROM Products"), QString("SELECT TOP 2 * FROM Categories"), QString("SELECT CompanyName FROM Customers WHERE CompanyName LIKE '%ó%' or CompanyName like '%é%'")}) {
        auto cur = c.Prepare(sql);
        QVector<Row> rows;
        cur->Fetch(3, rows);
        for (const auto& f : cur->Fields()) printf("%s:%s ", qPrintable(f.Name), qPrintable(FieldTypeName(f.DataType)));
        printf("\n");
        for (const auto& r : rows) { for (const auto& v : r) printf("[%s]", qPrintable(v.typeId()==QMetaType::QByteArray ? QString("blob %1").arg(v.toByteArray().size()) : v.toString().left(60))); printf("\n"); }
    }
    for (auto w : c.Warnings()) printf("W %s\n", qPrintable(w));
}
