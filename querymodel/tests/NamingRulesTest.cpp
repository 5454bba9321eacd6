#include "ModelBuilder.h"

#include <gtest/gtest.h>

using namespace qmtest;

TEST(NamingRules, MakeUniqueAlias) {
    struct Case { std::vector<const char*> existing; const char* name; const char* alias; };
    const Case cases[] = {
        {{}, "Customers", "Customers"},
        {{"Customers"}, "Customers", "Customers1"},
        {{"Customers", "Customers1"}, "Customers", "Customers2"},
        {{"customers"}, "Customers", "Customers1"},
        {{}, "main.dbo.Orders", "main"},
        {{}, "a.b.c", "c"},
        {{}, "CUSTOMER.DB", "CUSTOMER"},
        {{}, "parts.dbf", "parts"},
        {{}, "dbo.Orders", "Orders"},
    };
    for (const auto& c : cases) {
        TatMetaSQL q;
        for (const char* a : c.existing)
            AddTable(q, "T", a);
        TatSqlTable& t = q.SQLTables().Add();
        t.MakeUniqueAlias(c.name);
        EXPECT_EQ(S(t.StoredTableAlias()), c.alias) << c.name;
    }
    TatSqlTable loose(nullptr);
    loose.MakeUniqueAlias("Customers");
    EXPECT_EQ(S(loose.StoredTableAlias()), "Customers") << "a table in no collection takes the base";
}

TEST(NamingRules, SetUniqueFieldAlias) {
    struct Existing { const char* alias; const char* table; const char* column; TatSQLGroupFunction f; };
    struct Case {
        const char* what;
        std::vector<Existing> existing;
        const char* table;
        const char* column;
        bool qualified;
        std::vector<const char*> aliases; // of all fields afterwards, the new one last
    };
    const Case cases[] = {
        {"free name", {{"Name", "C", "Name", agfNone}}, "C", "City", false, {"Name", "City"}},
        {"taken alias", {{"ID", "C", "ID", agfNone}}, "O", "ID", false, {"ID", "ID1"}},
        {"qualified", {{"ID", "C", "ID", agfNone}}, "O", "ID", true, {"C_ID", "O_ID"}},
        {"another field's column", {{"Key", "C", "ID", agfNone}}, "O", "ID", false, {"Key", "ID1"}},
        {"aggregated column is no name", {{"Total", "O", "ID", agfSum}}, "O", "ID", false, {"Total", "ID"}},
        {"counter runs on", {{"ID", "C", "ID", agfNone}, {"ID1", "O", "X", agfNone}}, "R", "ID", false,
         {"ID", "ID1", "ID2"}},
    };
    for (const auto& c : cases) {
        TatMetaSQL q;
        q.SQLFields().SetQualifiedFieldAliases(c.qualified);
        for (const auto& e : c.existing)
            AddField(q, e.alias, e.table, e.column, ts::ftString, e.f);
        TatSqlField& f = AddField(q, "", c.table, c.column);
        f.SetUniqueFieldAlias(c.column);
        std::vector<std::string> got;
        for (const TatSqlField& x : q.SQLFields())
            got.push_back(S(x.FieldAlias()));
        EXPECT_EQ(got, std::vector<std::string>(c.aliases.begin(), c.aliases.end())) << c.what;
    }

    TatMetaSQL q;
    TatSqlField& f = AddField(q, "Name", "C", "Name");
    f.SetUniqueFieldAlias("name");
    EXPECT_EQ(S(f.FieldAlias()), "Name") << "the same alias in other case changes nothing";
}

TEST(NamingRules, RenameFieldAliasReachesEveryReference) {
    TatMetaSQL q;
    AddTable(q, "Customers", "C");
    AddTable(q, "Orders", "O");
    TatSqlField& id = AddField(q, "CustID", "C", "ID", ts::ftInteger);
    AddField(q, "OCust", "O", "CustomerID", ts::ftInteger);
    TatSQLJoin& j = AddJoin(q, "C", "O", altInnerJoin, "OCust", "CustID");
    TatSQLConditions* level = &q.Conditions();
    for (int depth = 0; depth < 3; ++depth)
        level = &AddGroup(*level, lgOr).SubConditions();
    TatSQLCondition& deep = AddCondition(*level, ctValueCompare, "custid", "=", 5);
    TatSQLCondition& param = AddCondition(q.Conditions(), ctParamCompare, "CustID", "=", "p");
    TatSQLCondition& custom = AddCustom(q.Conditions(), "CustID > 0");
    q.GroupFields().Add().SetFieldAlias("CustID");
    q.OrderFields().Add().SetFieldAlias("custID");

    id.RenameFieldAlias("Customer");
    EXPECT_EQ(S(id.FieldAlias()), "Customer");
    EXPECT_EQ(S(deep.FieldAlias()), "Customer");
    EXPECT_EQ(S(param.FieldAlias()), "Customer");
    EXPECT_EQ(S(j.JoinConditions()[0].Value().toString()), "Customer");
    EXPECT_EQ(S(j.JoinConditions()[0].FieldAlias()), "OCust");
    EXPECT_EQ(S(custom.Expression()), "CustID > 0") << "custom text is left alone";
    EXPECT_EQ(S(q.GroupFields()[0].FieldAlias()), "Customer");
    EXPECT_EQ(S(q.OrderFields()[0].FieldAlias()), "Customer");
}

TEST(NamingRules, RenameAliasMovesJoinsAndFields) {
    TatMetaSQL q;
    TatSqlTable& c = AddTable(q, "Customers", "C");
    AddTable(q, "Orders", "O");
    TatSqlField& name = AddField(q, "Name", "C", "Name");
    TatSqlField& custom = AddField(q, "X", "C", "Name");
    custom.SetExpressionType(etCustomExpr);
    TatSQLJoin& asPrimary = AddJoin(q, "C", "O", altLeftJoin, "a", "b");
    TatSQLJoin& asForeign = AddJoin(q, "O", "c", altInnerJoin, "a", "b");

    c.RenameAlias("Cust");
    EXPECT_EQ(S(c.StoredTableAlias()), "Cust");
    EXPECT_EQ(S(asPrimary.PrimaryTableAlias()), "Cust");
    EXPECT_EQ(S(asForeign.ForeignTableAlias()), "Cust");
    EXPECT_EQ(S(name.StoredTableAlias()), "Cust");
    EXPECT_EQ(S(custom.StoredTableAlias()), "C") << "custom expressions are not rewritten";

    c.RenameAlias("O");
    EXPECT_EQ(S(c.StoredTableAlias()), "O1") << "the new alias is made unique";

    TatMetaSQL q2;
    TatSqlTable& unaliased = AddTable(q2, "Customers");
    AddTable(q2, "Orders", "O");
    TatSQLJoin& emptyForeign = AddJoin(q2, "O", "", altInnerJoin, "a", "b");
    TatSQLJoin& emptyPrimary = AddJoin(q2, "", "O", altInnerJoin, "a", "b");
    unaliased.RenameAlias("Cu");
    EXPECT_EQ(S(emptyForeign.ForeignTableAlias()), "Cu");
    EXPECT_EQ(S(emptyPrimary.PrimaryTableAlias()), "");
}

TEST(QueryModel, DeletingATableDeletesItsForeignJoins) {
    TatMetaSQL q;
    AddTable(q, "Customers", "C");
    AddTable(q, "Orders", "O");
    AddTable(q, "Items", "I");
    AddJoin(q, "C", "O", altInnerJoin, "a", "b");
    AddJoin(q, "O", "I", altInnerJoin, "a", "b");
    AddJoin(q, "I", "", altInnerJoin, "a", "b");

    q.SQLTables().Delete(1); // Orders: foreign in the first join, primary in the second
    ASSERT_EQ(q.TableJoins().Count(), 1);
    EXPECT_EQ(S(q.TableJoins()[0].DisplayName()), "O - I");
    EXPECT_EQ(q.SQLFields().Count(), 0);
}

TEST(QueryModel, FindFieldPrefersTheAlias) {
    TatMetaSQL q;
    TatSqlField& byName = AddField(q, "A", "C", "Name");
    TatSqlField& byAlias = AddField(q, "Name", "C", "Other");
    AddField(q, "Total", "O", "Amount", ts::ftFloat, agfSum);
    EXPECT_EQ(q.SQLFields().FindField("name"), &byAlias);
    EXPECT_EQ(q.SQLFields().FindField("a"), &byName);
    EXPECT_EQ(q.SQLFields().FindField("Other"), &byAlias);
    EXPECT_EQ(q.SQLFields().FindField("Amount"), nullptr) << "an aggregated column is no name";
    EXPECT_EQ(q.SQLFields().FindField("nothing"), nullptr);

    TatSQLOrderField& o = q.OrderFields().Add();
    o.SetFieldAlias("A");
    EXPECT_EQ(q.OrderFields().FindField("Name"), &o) << "found through its data field's column";
    q.OrderFields().Add().SetFieldAlias("missing");
    EXPECT_EQ(q.OrderFields().FindField("missing"), q.OrderFields().Items(1));

    byName.SetDisplayLabel("Customer");
    EXPECT_EQ(q.SQLFields().FindByDisplayLabel("customer"), &byName);
}

TEST(QueryModel, OneTableQueriesLendTheirAlias) {
    TatMetaSQL q;
    TatSqlTable& c = AddTable(q, "Customers", "C");
    TatSqlField& f = AddField(q, "Name", "", "Name");
    EXPECT_EQ(S(f.TableAlias()), "C");
    EXPECT_EQ(f.SourceTable(), &c);
    EXPECT_EQ(q.FindTable(""), &c);
    EXPECT_TRUE(f.IsUsable());
    c.SetActive(false);
    EXPECT_FALSE(f.IsUsable());

    AddTable(q, "Orders", "O");
    EXPECT_EQ(S(f.TableAlias()), "");
    EXPECT_TRUE(f.IsUsable()) << "with two tables an unqualified field is usable regardless";
    EXPECT_EQ(q.FindTable(""), nullptr);
    EXPECT_EQ(S(f.StoredTableAlias()), "");

    TatSqlField loose(nullptr);
    loose.SetFieldName("Name");
    EXPECT_FALSE(loose.IsUsable()) << "a standard field outside a query";
    loose.SetFieldName("*");
    EXPECT_TRUE(loose.IsUsable());
}

TEST(QueryModel, UpdateGroupFields) {
    TatMetaSQL q;
    AddField(q, "Name", "C", "Name");
    AddField(q, "City", "C", "City").SetActive(false);
    TatSqlField& total = AddField(q, "Total", "O", "Amount", ts::ftFloat, agfSum);
    EXPECT_TRUE(q.UpdateGroupFields());
    ASSERT_EQ(q.GroupFields().Count(), 1);
    EXPECT_EQ(S(q.GroupFields()[0].FieldAlias()), "Name");
    EXPECT_FALSE(q.UpdateGroupFields()) << "already in step";

    total.SetGroupFunction(agfNone);
    EXPECT_TRUE(q.UpdateGroupFields());
    EXPECT_EQ(q.GroupFields().Count(), 0);
    EXPECT_FALSE(q.UpdateGroupFields());
}

TEST(QueryModel, DataFieldReadRules) {
    TatMetaSQL q;
    AddTable(q, "Orders", "O");
    AddTable(q, "Customers", "C");
    TatSqlField& f = AddField(q, "Total", "O", "Amount", ts::ftFloat, agfSum);

    f.SetDisplayLabel("Total");
    EXPECT_EQ(S(f.OwnDisplayLabel()), "");
    f.SetDisplayLabel("Order total");
    EXPECT_EQ(S(f.DisplayLabel()), "Order total");
    f.SetDisplayLabel("Total");
    EXPECT_EQ(S(f.DisplayLabel()), "Total");

    f.SetFieldExpression("ignored");
    EXPECT_EQ(S(f.FieldExpression()), "SUM(O.Amount)");
    q.SetOnGetFieldExpression([](QObject*, TatSqlField*, QString& e) { e = "handled"; });
    f.SetExpressionType(etCustomExpr);
    q.SetOnGetFieldExpression({});
    EXPECT_EQ(S(f.FieldExpression()), "SUM(O.Amount)") << "seeded without the handler";
    f.SetFieldExpression("SUM(O.Amount * 2)");
    EXPECT_EQ(S(f.FieldExpression()), "SUM(O.Amount * 2)");

    EXPECT_EQ(S(q.SQLTables()[0].DisplayName()), "Orders");
    EXPECT_EQ(S(q.SQLTables().Add().DisplayName()), "TatSqlTable");
    EXPECT_EQ(S(q.TableJoins().Add().DisplayName()), "TatSQLJoin");
    TatSqlField& unnamed = AddField(q, " ", "", "Col");
    EXPECT_EQ(S(unnamed.DisplayName()), "Col");
}

TEST(QueryModel, ConditionsAreNamedByTheirIndexAtCreation) {
    TatMetaSQL q;
    q.Conditions().Add();
    q.Conditions().Add();
    EXPECT_EQ(S(q.Conditions().Add().Name()), "Condition2");
    EXPECT_EQ(S(q.Conditions()[2].DisplayName()), "Condition2");
}
