#include "ModelBuilder.h"

#include "ComponentStreaming.h"
#include "Exception.h"
#include "MetaSQLPersistence.h"
#include "Variant.h"

#include <gtest/gtest.h>

using namespace qmtest;

namespace {

std::unique_ptr<TatMetaSQL> Read(const QString& text, ts::ReadContext ctx = {}) {
    RegisterMetaSQLComponents();
    auto object = ts::ReadComponentResource(text, ctx);
    auto* q = qobject_cast<TatMetaSQL*>(object.get());
    EXPECT_TRUE(q);
    object.release();
    return std::unique_ptr<TatMetaSQL>(q);
}

QString Write(const TatMetaSQL& q) {
    RegisterMetaSQLComponents();
    return ts::WriteComponentResource(q);
}

} // namespace

TEST(Persistence, WritesTheStoredFormWithItsRules) {
    TatMetaSQL q;
    q.setObjectName("atmtsql1");
    q.SetSQLSyntax(ssAccess);
    AddTable(q, "Customers");
    AddTable(q, "Orders", "O");
    AddTable(q, "Regions", "R").SetActive(false);
    TatSqlField& name = AddField(q, "Name", "", "Name");
    name.SetDisplayLabel("Name");
    TatSqlField& total = AddField(q, "Total", "O", "Amount", ts::ftFloat, agfSum);
    total.SetDisplayLabel("Order total");
    total.SetExpressionType(etCustomExpr);
    TatSQLJoin& j = AddJoin(q, "Customers", "O", altLeftJoin, "Name", "Total");
    j.JoinConditions()[0].SetName("J1");
    AddCondition(q.Conditions(), ctValueCompare, "Name", "STARTS WITH", "Sm");
    AddCondition(q.Conditions(), ctParamCompare, "Total", ">", "least").SetNegate(true);
    q.Params()[0].SetValue(10.5);
    q.OrderFields().Add().SetFieldAlias("Total");

    EXPECT_EQ(S(Write(q)), R"(object atmtsql1: TatMetaSQL
  SQLSyntax = ssAccess
  SQLTables = <
    item
      TableName = 'Customers'
      TableAlias = 'Customers'
    end
    item
      TableName = 'Orders'
      TableAlias = 'O'
    end
    item
      TableName = 'Regions'
      TableAlias = 'R'
      Active = False
    end>
  SQLFields = <
    item
      FieldAlias = 'Name'
      DataType = ftString
      FieldName = 'Name'
    end
    item
      FieldAlias = 'Total'
      ExpressionType = etCustomExpr
      DataType = ftFloat
      FieldName = 'Amount'
      DisplayLabel = 'Order total'
      TableAlias = 'O'
      GroupFunction = agfSum
      FieldExpression = 'SUM(O.Amount)'
    end>
  TableJoins = <
    item
      PrimaryTableAlias = 'Customers'
      ForeignTableAlias = 'O'
      LinkType = altLeftJoin
      JoinConditions = <
        item
          Name = 'J1'
          FieldAlias = 'Name'
          Operator = '='
          Value = 'Total'
          ConditionType = ctFieldCompare
          SubConditions = <>
        end>
    end>
  Conditions = <
    item
      Name = 'Condition0'
      FieldAlias = 'Name'
      Operator = 'STARTS WITH'
      Value = 'Sm'
      SubConditions = <>
    end
    item
      Name = 'Condition1'
      FieldAlias = 'Total'
      Operator = '>'
      Value = 'least'
      ConditionType = ctParamCompare
      SubConditions = <>
      Negate = True
    end>
  GroupFields = <>
  OrderFields = <
    item
      FieldAlias = 'Total'
      SortType = ortAscending
    end>
  Params = <
    item
      DataType = ftUnknown
      Name = 'least'
      ParamType = ptUnknown
      Value = 10.5
    end>
end
)");
}

TEST(Persistence, SyntaxConfOnlyWhileCustom) {
    TatMetaSQL q;
    q.setObjectName("q");
    q.SyntaxConf().SetIDOpenDelim("[");
    q.SyntaxConf().SetJoinSyntax(alsWhere);
    q.SyntaxConf().SetNameRules(nrPostgreSQL);
    const QString text = Write(q);
    EXPECT_TRUE(text.contains("  SyntaxConf.IDOpenDelim = '['\n"
                              "  SyntaxConf.ParentesisInJoins = False\n"
                              "  SyntaxConf.JoinSyntax = alsWhere\n"
                              "  SyntaxConf.SortInnerJoins = False\n"
                              "  SyntaxConf.CaseSensitive = False\n"
                              "  SyntaxConf.IndexInGroupBy = False\n"
                              "  SyntaxConf.IndexInOrderBy = False\n"
                              "  SyntaxConf.NameRules = nrPostgreSQL\n"
                              "end\n"))
        << S(text);
    EXPECT_FALSE(text.contains("IDCloseDelim"));
    EXPECT_EQ(Read(text)->SyntaxConf().JoinSyntax(), alsWhere);
    EXPECT_EQ(Read(text)->SyntaxConf().NameRules(), nrPostgreSQL);

    q.SetSQLSyntax(ssOracle);
    EXPECT_FALSE(Write(q).contains("SyntaxConf"));
}

TEST(Persistence, RoundTripGivesTheSameText) {
    TatMetaSQL q;
    q.setObjectName("model");
    AddTable(q, "Order Items", "I");
    AddTable(q, "Orders", "O");
    AddField(q, "Qty", "I", "Qty", ts::ftInteger).SetOptions(0);
    AddField(q, "Born", "O", "Born", ts::ftDate).SetVisible(false);
    AddJoin(q, "O", "I", altInnerJoin, "Qty", "Born").SetJoinConditionsLogicalOper(lgOr);
    TatSQLCondition& g = AddGroup(q.Conditions(), lgOr);
    AddCondition(g.SubConditions(), ctValueCompare, "Qty", ">", 5);
    AddCondition(g.SubConditions(), ctValueCompare, "Born", "=",
                 QDateTime(QDate(2008, 12, 31), QTime(0, 0)));
    AddCondition(g.SubConditions(), ctValueCompare, "Qty", "=", ts::NullVariant());
    AddCustom(q.Conditions(), "I.Qty < :most AND I.Note = 'It''s'")
        .SetText("line one\r\nline two");
    AddCondition(q.Conditions(), ctTrueExpr).SetActive(false);
    q.SetConditionsLogicalOper(lgOr);
    q.SetCustomFilter(QString("I.Note <> '") + QString(80, u'n') + "'");
    q.SetDistinct(true);
    TatSqlParam& most = *q.Params().FindParam("most");
    most.SetDataType(ts::ftInteger);
    most.SetValue(true);
    most.SetCaption("Most");
    most.SetActive(false);
    most.SetSize(4);
    q.GroupFields().Add().SetFieldAlias("Qty");
    q.SetOnGetConditionExpression([](QObject*, TatSQLCondition*, QString&) {}, "CondExpr");

    const QString text = Write(q);
    ts::ReadContext ctx;
    ctx.AddHandler("CondExpr", TGetConditionExpressionEvent([](QObject*, TatSQLCondition*, QString&) {}));
    auto read = Read(text, ctx);
    EXPECT_EQ(S(Write(*read)), S(text));
    EXPECT_EQ(read->Conditions()[0].SubConditions()[1].Value().toDouble(), 39813.0);
    EXPECT_TRUE(ts::VarIsNull(read->Conditions()[0].SubConditions()[2].Value()));
    EXPECT_TRUE(read->OnGetConditionExpression());
}

TEST(Persistence, LoadingRunsTheSettersInStoredOrder) {
    // The custom expression replaces the seeded one; the label equal to the alias is cleared;
    // stored parameters replace the list the conditions rebuilt.
    const QString head = R"(object q: TatMetaSQL
  SQLSyntax = ssCustom
  SQLTables = <>
  SQLFields = <
    item
      FieldAlias = 'Total'
      ExpressionType = etCustomExpr
      DataType = ftFloat
      FieldName = 'Amount'
      DisplayLabel = 'Total'
      FieldExpression = 'SUM(Amount)'
    end>
  TableJoins = <>
  Conditions = <
    item
      Name = 'Condition0'
      Value = 'p'
      ConditionType = ctParamCompare
      SubConditions = <>
    end
    item
      Name = 'Condition1'
      ConditionType = ctCustomExpr
      Expression = 'X = :r'
      SubConditions = <>
    end>
  GroupFields = <>
  OrderFields = <>
)";
    const QString text = head + R"(  Params = <
    item
      DataType = ftString
      Name = 'p'
      ParamType = ptInput
      Value = 'kept'
    end>
end
)";
    auto q = Read(text);
    const TatSqlField& total = q->SQLFields()[0];
    EXPECT_EQ(S(total.FieldExpression()), "SUM(Amount)");
    EXPECT_EQ(S(total.OwnDisplayLabel()), "");
    ASSERT_EQ(q->Params().Count(), 1) << "the stored list replaces the rebuilt one";
    EXPECT_EQ(S(q->Params()[0].Value().toString()), "kept");

    auto rebuilt = Read(head + "  Params = <>\nend\n");
    ASSERT_EQ(rebuilt->Params().Count(), 2) << "an empty stored list keeps the rebuilt one";
    EXPECT_EQ(S(rebuilt->Params()[1].Name()), "r");
}

TEST(Persistence, BadResourcesFailAndKeepNothing) {
    ts::ReadContext ctx;
    RegisterMetaSQLComponents();
    struct Case { const char* text; const char* message; };
    const Case cases[] = {
        {"object q: TatMetaSQL\n  SQLSyntax = ssNothing\nend\n",
         "Line 2: expected one of ssCustom, ssBdeLocal, ssAccess, ssOracle, ssInterbase, ssMSSQL, "
         "ssDBISAM, ssMySQL, ssNexus, ssAccessADO, ssDBISAM4, ssFirebird, ssPostgreSQL for SQLSyntax"},
        {"object q: TatMetaSQL\n  SQLTables = <\n    item\n      Colour = 'red'\n    end>\nend\n",
         "Line 4: unknown property Colour of TatSqlTable"},
        {"object q: TatMetaSQL\n  SQLFields = <\n    item\n      Options = [foNothing]\n    end>\nend\n",
         "Line 4: expected members of foHiddenFromUser, foAlwaysInSelect, foCanOrderBy, "
         "foCanUseInCondition for Options"},
        {"object q: TatMetaSQL\n  Distinct = 1\nend\n", "Line 2: expected True or False for Distinct"},
        {"object q: TatMetaSQL\n  OnGetFieldExpression = Nobody\nend\n",
         "Line 2: unknown handler Nobody for OnGetFieldExpression"},
    };
    for (const auto& c : cases) {
        try {
            ts::ReadComponentResource(c.text, ctx);
            ADD_FAILURE() << c.text;
        } catch (const ts::Exception& e) {
            EXPECT_EQ(S(e.Message()), c.message);
        }
    }
}
