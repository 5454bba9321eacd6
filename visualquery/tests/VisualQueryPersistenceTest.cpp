#include "ComponentStreaming.h"
#include "QtPrinters.h"
#include "ModelBuilder.h"
#include "ScriptedInteraction.h"
#include "VisualQueryPersistence.h"
#include "atVisualQuery.h"

#include <gtest/gtest.h>

using namespace qmtest;

namespace {

std::unique_ptr<TatVisualQuery> Read(const QString& text) {
    ts::ReadContext context;
    std::unique_ptr<QObject> root = ts::ReadComponentResource(text, context);
    auto* vq = qobject_cast<TatVisualQuery*>(root.get());
    if (!vq)
        return nullptr;
    root.release();
    return std::unique_ptr<TatVisualQuery>(vq);
}

} // namespace

TEST(VisualQueryPersistence, NewControlWritesOneDefinitionWithItsModelAsChild) {
    RegisterVisualQueryComponents();
    TatVisualQuery vq;
    vq.setObjectName("VisualQuery");
    vq.CurrentMetaSqlDef();
    EXPECT_EQ(ts::WriteComponentResource(vq).toStdString(),
              "object VisualQuery: TatVisualQuery\n"
              "  MetaSqlDefs = <\n"
              "    item\n"
              "      MetaSQLName = 'MetaSql1'\n"
              "      Title = '(New visual query)'\n"
              "    end>\n"
              "  ResizeHeight = 200\n"
              "  SQLSyntax = ssCustom\n"
              "  SyntaxConf.ParentesisInJoins = False\n"
              "  SyntaxConf.JoinSyntax = alsFrom\n"
              "  SyntaxConf.SortInnerJoins = False\n"
              "  SyntaxConf.CaseSensitive = False\n"
              "  SyntaxConf.IndexInGroupBy = False\n"
              "  SyntaxConf.IndexInOrderBy = False\n"
              "  DisablePrettyText = False\n"
              "  QualifiedFieldAliases = False\n"
              "  FieldAliasSeparator = '_'\n"
              "  AutoUpdateFieldAliases = False\n"
              "  SelectionColor = " + std::to_string([&] {
                  const QColor c = vq.SelectionColor();
                  return c.red() | c.green() << 8 | c.blue() << 16;
              }()) + "\n"
              "  SelectionFontColor = " + std::to_string([&] {
                  const QColor c = vq.SelectionFontColor();
                  return c.red() | c.green() << 8 | c.blue() << 16;
              }()) + "\n"
              "  ItemHeight = 20\n"
              "  object MetaSql1: TatInternalMetaSql\n"
              "    SQLSyntax = ssCustom\n"
              "    SQLTables = <>\n"
              "    SQLFields = <>\n"
              "    TableJoins = <>\n"
              "    Conditions = <>\n"
              "    GroupFields = <>\n"
              "    OrderFields = <>\n"
              "    Params = <>\n"
              "    SyntaxConf.ParentesisInJoins = False\n"
              "    SyntaxConf.JoinSyntax = alsFrom\n"
              "    SyntaxConf.SortInnerJoins = False\n"
              "    SyntaxConf.CaseSensitive = False\n"
              "    SyntaxConf.IndexInGroupBy = False\n"
              "    SyntaxConf.IndexInOrderBy = False\n"
              "  end\n"
              "end\n");
}

TEST(VisualQueryPersistence, TwoDefinitionsReadBackAsWritten) {
    RegisterVisualQueryComponents();
    ts::ScriptedInteraction script;
    TatVisualQuery vq;
    vq.setObjectName("VisualQuery");
    vq.SetSQLSyntax(ssMSSQL);
    vq.SetOptionsForDataFields(ClauseBit(coVisible) | ClauseBit(coCheckBoxes));
    vq.SetAutoGrouping(false);
    vq.SetShowQueryTitle(false);
    TatMetaSQL& first = *vq.CurrentMetaSqlDef()->MetaSql();
    AddTable(first, "Orders", "O");
    AddField(first, "OrderID", "O", "OrderID", ts::ftInteger);
    vq.NewQuery();
    TatMetaSqlDef& second = *vq.CurrentMetaSqlDef();
    second.SetTitle("Customers by country");
    AddTable(*second.MetaSql(), "Customers", "C");
    AddField(*second.MetaSql(), "Country", "C", "Country");
    AddCondition(second.MetaSql()->Conditions(), ctParamCompare, "Country", "=", "country");
    TatParamDef& editor = second.ParamDefs().Add();
    editor.SetName("country");
    editor.SetCaption("Country");
    editor.SetParamType(ptChooseList);
    editor.ListItems().Add().SetText("Germany");
    editor.ListItems()[1].ParamValues().Add().SetText("country=Germany");
    editor.SetValue(2);
    TatParamDef& free = second.ParamDefs().Add();
    free.SetName("since");
    free.SetDataType(ts::ftDateTime);
    free.SetText("today");
    free.SetActive(false);
    TatParamDef& distinct = second.ParamDefs().Add();
    distinct.SetParamType(ptDistinctList);
    distinct.SetMetaSqlStr("SELECT DISTINCT Country FROM Customers ORDER BY Country");
    distinct.SetWidth(120);
    TatParamDef& check = second.ParamDefs().Add();
    check.SetParamType(ptCheckList);
    check.ListItems().Add().SetText("Europe");
    check.ListItems()[1].ParamValues().Add().SetText("country=Germany");
    check.ListItems()[1].ParamValues().Add().SetText("region=");
    check.SetText("[Europe]");

    const QString text = ts::WriteComponentResource(vq);
    const auto read = Read(text);
    ASSERT_TRUE(read);
    EXPECT_EQ(ts::WriteComponentResource(*read), text);
    ASSERT_EQ(read->MetaSqlDefs().Count(), 2);
    EXPECT_EQ(read->SQLSyntax(), ssMSSQL);
    EXPECT_FALSE(read->AutoGrouping());
    const TatMetaSqlDef& readSecond = read->MetaSqlDefs()[1];
    EXPECT_EQ(readSecond.Title(), "Customers by country");
    EXPECT_EQ(readSecond.ExistingMetaSql()->parent(), read.get());
    EXPECT_EQ(readSecond.ExistingMetaSql()->SQL(), second.MetaSql()->SQL());
    ASSERT_EQ(readSecond.ParamDefs().Count(), 4);
    EXPECT_EQ(readSecond.ParamDefs()[0].ListItems()[1].ParamValues()[0].ParamValue(), "Germany");
    EXPECT_EQ(readSecond.ParamDefs()[0].Value(), QVariant(2));
    EXPECT_FALSE(readSecond.ParamDefs()[1].Active());
    EXPECT_EQ(readSecond.ParamDefs()[1].DataType(), ts::ftDateTime);
    EXPECT_EQ(readSecond.ParamDefs()[2].StoredMetaSqlStr(), distinct.StoredMetaSqlStr());
    EXPECT_EQ(readSecond.ParamDefs()[3].ListItems()[1].ParamValues().Count(), 2);
    EXPECT_EQ(readSecond.ParamDefs()[3].Text(), "[Europe]");
    EXPECT_FALSE(read->Loading());
}

TEST(VisualQueryPersistence, OlderReferenceFormReadsAsTheSameQuery) {
    RegisterVisualQueryComponents();
    const QString model = "  object MetaSql1: TatInternalMetaSql\n"
                          "    SQLSyntax = ssAccessADO\n"
                          "    SQLTables = <\n"
                          "      item\n"
                          "        TableName = 'Shippers'\n"
                          "        TableAlias = 'S'\n"
                          "      end>\n"
                          "    SQLFields = <\n"
                          "      item\n"
                          "        FieldAlias = 'CompanyName'\n"
                          "        DataType = ftString\n"
                          "        FieldName = 'CompanyName'\n"
                          "        TableAlias = 'S'\n"
                          "      end>\n"
                          "  end\n"
                          "end\n";
    const auto byName = Read("object VisualQuery: TatVisualQuery\n"
                             "  MetaSqlDefs = <\n"
                             "    item\n"
                             "      MetaSQLName = 'MetaSql1'\n"
                             "      Title = 'Shippers'\n"
                             "    end>\n" + model);
    const auto byReference = Read("object VisualQuery: TatVisualQuery\n"
                                  "  MetaSqlDefs = <\n"
                                  "    item\n"
                                  "      Title = 'Shippers'\n"
                                  "      MetaSql = VisualQuery.MetaSql1\n"
                                  "    end>\n" + model);
    ASSERT_TRUE(byName && byReference);
    TatMetaSQL* a = byName->MetaSqlDefs()[0].ExistingMetaSql();
    TatMetaSQL* b = byReference->MetaSqlDefs()[0].ExistingMetaSql();
    ASSERT_TRUE(a && b);
    EXPECT_EQ(b->parent(), byReference.get()) << "the named child itself becomes the model";
    EXPECT_EQ(a->SQL(), b->SQL());
    EXPECT_EQ(a->SQL().toStdString(),
              "SELECT\r\n   S.CompanyName AS CompanyName\r\nFROM\r\n   Shippers  S\r\n");
    EXPECT_EQ(ts::WriteComponentResource(*byReference), ts::WriteComponentResource(*byName));
}

TEST(VisualQueryPersistence, UnknownModelNameGivesTheDefinitionANewEmptyModel) {
    RegisterVisualQueryComponents();
    const auto read = Read("object VisualQuery: TatVisualQuery\n"
                           "  MetaSqlDefs = <\n"
                           "    item\n"
                           "      MetaSQLName = 'Missing'\n"
                           "    end>\n"
                           "end\n");
    ASSERT_TRUE(read);
    const TatMetaSQL* model = read->MetaSqlDefs()[0].ExistingMetaSql();
    ASSERT_NE(model, nullptr) << "made when the settings reach the models after loading";
    EXPECT_EQ(model->objectName(), "MetaSql1");
    EXPECT_EQ(model->SQLTables().Count(), 0);
}
