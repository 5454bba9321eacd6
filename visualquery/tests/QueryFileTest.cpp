#include "Exception.h"
#include "ModelBuilder.h"
#include "QtPrinters.h"
#include "QueryFile.h"
#include "atVisualQuery.h"

#include <QLineEdit>
#include <QTimer>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace qmtest;

namespace {

// A builder with two definitions: a join with a condition compared with parameters, and a
// grouped query; editors of every kind with list items, assignments and values.
void FillBuilder(TatVisualQuery& vq) {
    TatMetaSqlDef& orders = *vq.CurrentMetaSqlDef();
    orders.SetTitle("Orders by shipper");
    TatMetaSQL& m = *orders.MetaSql();
    AddTable(m, "Orders", "O");
    AddTable(m, "Shippers", "S");
    AddJoin(m, "O", "S", altLeftJoin, "ShipVia", "ShipperID");
    AddField(m, "OrderID", "O", "OrderID", ts::ftInteger);
    AddField(m, "ShipVia", "O", "ShipVia", ts::ftInteger);
    AddField(m, "ShipperID", "S", "ShipperID", ts::ftInteger);
    AddField(m, "CompanyName", "S", "CompanyName");
    AddCondition(m.Conditions(), ctParamCompare, "CompanyName", "=", "company");
    AddCondition(m.Conditions(), ctParamCompare, "OrderID", ">=", "first");

    const auto editor = [&orders](TatParamType type, const QString& name) -> TatParamDef& {
        TatParamDef& def = orders.ParamDefs().Add();
        def.SetParamType(type);
        def.SetName(name);
        def.SetCaption(name + " editor");
        return def;
    };
    editor(ptFreeEdit, "company").SetText("Speedy Express");
    TatParamDef& distinct = editor(ptDistinctList, "company");
    distinct.SetMetaSqlStr("SELECT DISTINCT CompanyName FROM Shippers ORDER BY CompanyName");
    distinct.SetActive(false);
    editor(ptQueryList, "first")
        .SetMetaSqlStr("SELECT ShipperID, CompanyName FROM Shippers ORDER BY CompanyName");
    for (TatParamType type : {ptChooseList, ptCheckList}) {
        TatParamDef& list = editor(type, QString());
        list.ListItems()[0].ParamValues().Add().SetText("first=2");
        for (const QString& choice : {QStringLiteral("Speedy Express"), QStringLiteral("Federal 'Shipping'")}) {
            TatParamListItem& item = list.ListItems().Add();
            item.SetText(choice);
            item.ParamValues().Add().SetText("company=" + choice);
        }
    }

    TatMetaSqlDef& grouped = vq.MetaSqlDefs().Add();
    grouped.SetTitle("Freight per country");
    TatMetaSQL& g = *grouped.MetaSql();
    AddTable(g, "Orders", "O");
    AddField(g, "ShipCountry", "O", "ShipCountry");
    AddField(g, "Freight", "O", "Freight", ts::ftCurrency, agfSum);
    g.GroupFields().Add().SetFieldAlias("ShipCountry");
}

QStringList DefinitionSqls(TatVisualQuery& vq) {
    QStringList sqls;
    for (TatMetaSqlDef& def : vq.MetaSqlDefs())
        sqls << def.Title() + ": " + def.MetaSql()->SQL();
    return sqls;
}

} // namespace

void Show(TatVisualQuery& vq) {
    vq.SetSQLSyntax(ssAccessADO);
    vq.resize(600, 200);
    vq.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&vq));
}

TEST(QueryFile, RoundTripKeepsDefinitionsEditorsAndValues) {
    TatVisualQuery saved;
    Show(saved);
    FillBuilder(saved);
    saved.RefreshAll(true);
    const QString text = WriteQueryFile(saved);

    TatVisualQuery opened;
    Show(opened);
    AddTable(*opened.CurrentMetaSqlDef()->MetaSql(), "Customers");
    opened.MetaSqlDefs().Add().SetTitle("Replaced");
    ReadQueryFile(opened, text);

    EXPECT_EQ(DefinitionSqls(opened), DefinitionSqls(saved));
    EXPECT_EQ(opened.CurrentMetaSqlDef(), opened.MetaSqlDefs().Items(0));
    EXPECT_EQ(WriteQueryFile(opened), text) << "editors, list items and values read back";
    const TatParamDef& free = opened.CurrentMetaSqlDef()->ParamDefs()[0];
    ASSERT_NE(free.Control(), nullptr) << "the first definition's editors are shown";
    EXPECT_EQ(static_cast<QLineEdit*>(free.Control())->text(), "Speedy Express");
    EXPECT_FALSE(opened.ApplyTimer()->isActive()) << "applied at once, not scheduled";
}

TEST(QueryFile, OpeningTakesTheBuildersOwnDialect) {
    TatVisualQuery saved;
    saved.SetSQLSyntax(ssMSSQL);
    FillBuilder(saved);
    TatVisualQuery opened;
    opened.SetSQLSyntax(ssAccessADO);
    ReadQueryFile(opened, WriteQueryFile(saved));
    for (TatMetaSqlDef& def : opened.MetaSqlDefs())
        EXPECT_EQ(def.MetaSql()->SQLSyntax(), ssAccessADO) << S(def.Title());
}

TEST(QueryFile, TextThatDoesNotReadNamesItsLineAndChangesNothing) {
    TatVisualQuery source;
    FillBuilder(source);
    const QStringList lines = WriteQueryFile(source).split(u'\n');
    const auto replaced = [&lines](const QString& from, const QString& to) {
        QStringList copy = lines;
        for (QString& line : copy)
            line.replace(from, to);
        return copy.join(u'\n');
    };
    const int metaSqlLine = int(lines.indexOf("  object MetaSql1: TatInternalMetaSql")) + 1;
    struct Case {
        QString text;
        QString message;
    };
    const Case cases[] = {
        {"", "Line 1"},
        {"object Queries: TatMetaSQL\nend\n",
         "Line 1: a query file holds one TatVisualQuery object, not TatMetaSQL"},
        {replaced("  object MetaSql1: TatInternalMetaSql", "  object MetaSql1: TNoSuchClass"),
         QString("Line %1: unknown class TNoSuchClass").arg(metaSqlLine)},
        {lines.mid(0, lines.size() / 2).join(u'\n'), "Line"},
        {replaced("Title = 'Freight per country'", "Title = 'Freight per country"), "Line"},
        {replaced("LinkType = altLeftJoin", "LinkType = altSideways"), "for LinkType"},
    };
    TatVisualQuery builder;
    FillBuilder(builder);
    const QString before = WriteQueryFile(builder);
    for (const Case& c : cases) {
        try {
            ReadQueryFile(builder, c.text);
            ADD_FAILURE() << "read: " << S(c.text.left(60));
        } catch (const ts::Exception& e) {
            EXPECT_EQ(e.ClassName(), "EReadError") << S(e.Message());
            EXPECT_TRUE(e.Message().contains(c.message)) << S(e.Message());
        }
        EXPECT_EQ(WriteQueryFile(builder), before);
    }
}

TEST(QueryFile, FilesAreWrittenWholeAndErrorsNameTheFile) {
    QTemporaryDir dir;
    TatVisualQuery saved;
    FillBuilder(saved);
    const QString path = dir.filePath("queries.tsq");
    SaveQueryFile(saved, path);
    TatVisualQuery opened;
    OpenQueryFile(opened, path);
    ASSERT_EQ(opened.MetaSqlDefs().Count(), 2);
    EXPECT_EQ(DefinitionSqls(opened)[1], DefinitionSqls(saved)[1]);

    const QString missing = dir.filePath("missing.tsq");
    EXPECT_THROW(
        try { OpenQueryFile(opened, missing); } catch (const ts::Exception& e) {
            EXPECT_TRUE(e.Message().startsWith("Cannot open the queries of " + missing))
                << S(e.Message());
            throw;
        },
        ts::Exception);
    EXPECT_THROW(SaveQueryFile(saved, dir.filePath("no/such/folder/q.tsq")), ts::Exception);
}
