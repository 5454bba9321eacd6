#include "ModelBuilder.h"

#include "Exception.h"
#include "Variant.h"

#include <gtest/gtest.h>

using namespace qmtest;

namespace {

void BuildSource(TatMetaSQL& q) {
    q.SetSQLSyntax(ssMSSQL);
    AddTable(q, "Customers", "C");
    AddField(q, "Name", "", "Name").SetDisplayLabel("Customer name");
    TatSqlField& total = AddField(q, "Total", "C", "Amount", ts::ftFloat, agfSum);
    total.SetExpressionType(etCustomExpr);
    total.SetFieldExpression("SUM(C.Amount) * 2");
    total.SetOptions(FieldOptionBit(foHiddenFromUser));
    total.SetVisible(false);
    TatSQLJoin& j = AddJoin(q, "C", "C", altRightJoin, "Name", "Name");
    j.SetJoinConditionsLogicalOper(lgOr);
    TatSQLCondition& g = AddGroup(q.Conditions(), lgOr);
    g.SetNegate(true);
    AddCondition(g.SubConditions(), ctParamCompare, "Name", "=", "who").SetText("who is it");
    AddCustom(q.Conditions(), "C.Amount > :least").SetActive(false);
    q.GroupFields().Add().SetFieldAlias("Name");
    TatSQLOrderField& o = q.OrderFields().Add();
    o.SetFieldAlias("Total");
    o.SetSortType(ortDescending);
    q.SetConditionsLogicalOper(lgOr);
    q.SetCustomFilter("1 = 1");
    q.SetDistinct(true);
    q.Params().FindParam("who")->SetValue("Smith");
    q.Params().FindParam("who")->SetCaption("Who");
    q.SetOnGetFieldExpression([](QObject*, TatSqlField*, QString&) {}, "FieldExpr");
}

} // namespace

TEST(Assign, CopiesTheWholeQuery) {
    TatMetaSQL source;
    BuildSource(source);
    ASSERT_EQ(source.Params().Count(), 2);

    TatMetaSQL target;
    AddTable(target, "Old");
    target.SQLFields().SetQualifiedFieldAliases(true);
    target.Assign(source);

    EXPECT_EQ(target.SQLSyntax(), ssMSSQL);
    EXPECT_EQ(S(target.SyntaxConf().IDOpenDelim()), "[");
    ASSERT_EQ(target.SQLTables().Count(), 1);
    EXPECT_EQ(S(target.SQLTables()[0].TableName()), "Customers");
    const TatSqlField& name = target.SQLFields()[0];
    EXPECT_EQ(S(name.StoredTableAlias()), "C") << "the one table's alias is written out";
    EXPECT_EQ(S(name.DisplayLabel()), "Customer name");
    const TatSqlField& total = target.SQLFields()[1];
    EXPECT_EQ(total.ExpressionType(), etCustomExpr);
    EXPECT_EQ(S(total.FieldExpression()), "SUM(C.Amount) * 2");
    EXPECT_EQ(total.Options(), FieldOptionBit(foHiddenFromUser));
    EXPECT_FALSE(total.Visible());
    EXPECT_EQ(target.TableJoins()[0].LinkType(), altRightJoin);
    EXPECT_EQ(target.TableJoins()[0].JoinConditionsLogicalOper(), lgOr);
    EXPECT_EQ(target.TableJoins()[0].JoinConditions()[0].MetaSQL(), &target);
    const TatSQLCondition& group = target.Conditions()[0];
    EXPECT_TRUE(group.Negate());
    EXPECT_EQ(S(group.SubConditions()[0].Text()), "who is it");
    EXPECT_EQ(group.SubConditions()[0].MetaSQL(), &target);
    EXPECT_FALSE(target.Conditions()[1].StoredActive());
    EXPECT_EQ(S(target.Conditions()[1].Expression()), "C.Amount > :least");
    EXPECT_EQ(target.OrderFields()[0].SortType(), ortDescending);
    EXPECT_EQ(S(target.GroupFields()[0].FieldAlias()), "Name");
    EXPECT_EQ(S(target.CustomFilter()), "1 = 1");
    EXPECT_TRUE(target.Distinct());
    EXPECT_TRUE(target.OnGetFieldExpression());
    EXPECT_EQ(S(target.OnGetFieldExpression().methodName), "FieldExpr");
    ASSERT_EQ(target.Params().Count(), 2) << "rebuilt from the copied conditions";
    EXPECT_EQ(S(ts::VarToStr(target.Params().FindParam("WHO")->Value())), "Smith");
    EXPECT_EQ(S(target.Params().FindParam("who")->Caption()), "Who");
    EXPECT_TRUE(target.SQLFields().QualifiedFieldAliases()) << "not copied";
}

TEST(Assign, RefusesOtherClassesWithoutChanges) {
    TatMetaSQL q;
    AddTable(q, "Customers", "C");
    TSQLSyntaxConf conf;
    EXPECT_THROW(q.Assign(conf), ts::Exception);
    EXPECT_EQ(q.SQLTables().Count(), 1);

    TatSqlTable table(nullptr);
    TatSQLJoin join(nullptr);
    try {
        table.Assign(join);
        FAIL();
    } catch (const ts::Exception& e) {
        EXPECT_EQ(S(e.Message()), "Cannot assign a TatSQLJoin to a TatSqlTable");
    }

    TatSqlField field(nullptr);
    TatSQLOrderField order(nullptr);
    order.SetFieldAlias("A");
    order.SetActive(false);
    field.Assign(order);
    EXPECT_EQ(S(field.FieldAlias()), "A") << "the base part comes from any field item";
    EXPECT_FALSE(field.Active());
}

TEST(Assign, ParamsKeepTheirList) {
    TatMetaSQL q;
    AddCondition(q.Conditions(), ctParamCompare, "X", "=", "a");
    TatSQLParams other;
    TatSqlParam& a = other.Add();
    a.SetName("A");
    a.SetValue(7);
    a.SetActive(false);
    other.Add().SetName("b");
    q.SetParams(other);
    ASSERT_EQ(q.Params().Count(), 1);
    EXPECT_EQ(q.Params()[0].Value().toInt(), 7);
    EXPECT_FALSE(q.Params()[0].Active());
}
