#include "Exception.h"
#include "QueryTreeFixture.h"
#include "Variant.h"

#include <QTimer>
#include <functional>

using namespace qmtest;
using namespace vqtest;

namespace {

class LinkChanges : public QueryTree {
protected:
    void Change(const ts::TPersistent* row, const QString& href, const QString& value) {
        QTreeWidgetItem* node = RowOf(row);
        ASSERT_NE(node, nullptr) << href.toStdString();
        vq.LinkValueChanged(node, href, QStringLiteral("old"), value);
    }

    QTreeWidgetItem* NewEntryUnder(const ts::TPersistent* container) {
        QTreeWidgetItem* row = RowOf(container);
        for (int i = 0; row && i < row->childCount(); ++i) {
            if (NodeObject(vq.Editor(), row->child(i)) == NewItemMarker())
                return row->child(i);
        }
        ADD_FAILURE() << "no new-item entry";
        return nullptr;
    }

    // The item a "NEW" pick under `container` creates, or none.
    ts::TPersistent* New(const ts::TPersistent* container, const QString& value) {
        vq.ApplyTimer()->stop();
        vq.LinkValueChanged(NewEntryUnder(container), "NEW", "", value);
        QTreeWidgetItem* selected = vq.TreeView()->currentItem();
        return selected ? NodeObject(vq.Editor(), selected) : nullptr;
    }

    static QString ValueText(const TatSQLCondition* c) { return ts::VarToStr(c->Value()); }
};

TEST_F(LinkChanges, EachHrefChangesTheModel) {
    TatSqlTable& fresh = Model().SQLTables().Add();
    TatSQLCondition* paramCompare = &AddCondition(group->SubConditions(), ctParamCompare, "", "=", "");
    TatSQLCondition* paramCompare2 = &AddCondition(group->SubConditions(), ctParamCompare, "", "=", "");
    TatParamValue& to = choose->ListItems()[1].ParamValues()[1];
    freeEdit->SetText("ACME");
    vq.RebuildTree();
    const int fieldCount = Model().SQLFields().Count();

    const struct {
        const char* href;
        const ts::TPersistent* row;
        QString value;
        std::function<void()> check;
    } cases[] = {
        {"TIT", &Def(), "Sales &amp; more", [&] { EXPECT_EQ(Def().Title(), "Sales & more"); }},
        // A name that is not the alias leaves the alias; the table already has fields.
        {"TNAM", customers, "Products", [&] {
             EXPECT_EQ(customers->TableName(), "Products");
             EXPECT_EQ(customers->TableAlias(), "C");
             EXPECT_EQ(Model().SQLFields().Count(), fieldCount);
         }},
        // An alias equal to the old name follows the name, and joins and fields follow it.
        {"TNAM", orders, "Sales", [&] {
             EXPECT_EQ(orders->TableAlias(), "Sales");
             EXPECT_EQ(join->PrimaryTableAlias(), "Sales");
             EXPECT_EQ(orderDate->TableAlias(), "Sales");
             EXPECT_EQ(Model().SQLFields().Count(), fieldCount);
         }},
        {"JOIN", customers, "before", [&] { EXPECT_EQ(join->LinkType(), altRightJoin); }},
        {"JOIN", customers, "with", [&] { EXPECT_EQ(join->LinkType(), altInnerJoin); }},
        {"JOIN", customers, "after", [&] { EXPECT_EQ(join->LinkType(), altLeftJoin); }},
        {"JOIN", &fresh, "before", [&] { EXPECT_EQ(join->LinkType(), altLeftJoin); }},
        {"CFLD", since, "Company", [&] { EXPECT_EQ(since->FieldAlias(), "COMPANY"); }},
        {"CFLD", since, "No such label", [&] { EXPECT_EQ(since->FieldAlias(), ""); }},
        // A parameter comparison without a value names its parameter after the field.
        {"CFLD", paramCompare, "Customer id", [&] {
             EXPECT_EQ(paramCompare->FieldAlias(), "C_CUSTOMER_ID");
             EXPECT_EQ(ValueText(paramCompare), "C_CUSTOMER_ID");
         }},
        {"CFLD", paramCompare2, "Customer id",
         [&] { EXPECT_EQ(ValueText(paramCompare2), "C_CUSTOMER_ID1"); }},
        {"CFLD", paramCompare, "Company", [&] {
             EXPECT_EQ(ValueText(paramCompare), "C_CUSTOMER_ID") << "a value is kept";
         }},
        {"CFL2", otherId, "Company", [&] { EXPECT_EQ(ValueText(otherId), "COMPANY"); }},
        {"CFL2", otherId, "Nothing", [&] { EXPECT_EQ(ValueText(otherId), ""); }},
        {"COPR", since, "less or equal", [&] { EXPECT_EQ(since->Operator(), "<="); }},
        {"COPR", since, "containning", [&] { EXPECT_EQ(since->Operator(), "CONTAINS"); }},
        {"COPR", since, "equal", [&] { EXPECT_EQ(since->Operator(), "="); }},
        {"COPR", since, "starting with", [&] { EXPECT_EQ(since->Operator(), "STARTS"); }},
        // A field alias that is neither name stays; one equal to the old name follows.
        {"FNAM", company, "Address", [&] {
             EXPECT_EQ(company->FieldName(), "Address");
             EXPECT_EQ(company->DataType(), ts::ftString);
             EXPECT_EQ(company->FieldAlias(), "COMPANY");
         }},
        {"FNAM", orderCustomer, "Company_name",
         [&] { EXPECT_EQ(orderCustomer->FieldAlias(), "Company_name"); }},
        {"FALI", freight, "CHARGE", [&] {
             EXPECT_EQ(freight->FieldAlias(), "CHARGE");
             EXPECT_EQ(byFreight->FieldAlias(), "CHARGE");
         }},
        {"FDSP", freight, "Charge &lt;net&gt;",
         [&] { EXPECT_EQ(freight->DisplayLabel(), "Charge <net>"); }},
        {"FDSP", freight, "undefined", [&] { EXPECT_EQ(freight->OwnDisplayLabel(), ""); }},
        {"FTAL", heavy, "Customers as C", [&] { EXPECT_EQ(heavy->StoredTableAlias(), "C"); }},
        {"FKND", freight, "Maximum of (evaluate the maximum field value on a group of records)",
         [&] { EXPECT_EQ(freight->GroupFunction(), agfMax); }},
        {"FKND", freight, "Bring (bring individual field value from database table)",
         [&] { EXPECT_EQ(freight->GroupFunction(), agfNone); }},
        {"FKND", orderDate, "Sum of (compute the sum os field value on a group of records)",
         [&] { EXPECT_EQ(orderDate->GroupFunction(), agfSum); }},
        // Edited texts arrive encoded by the tree and are decoded once more.
        {"FEXP", heavy, "FREIGHT &amp;gt; 5",
         [&] { EXPECT_EQ(heavy->FieldExpression(), "FREIGHT > 5"); }},
        {"CEXP", custom, "A &amp;lt; B", [&] { EXPECT_EQ(custom->Expression(), "A < B"); }},
        {"CVAL", since, "O&amp;amp;B", [&] { EXPECT_EQ(ValueText(since), "O&B"); }},
        {"CVAL", since, "", [&] { EXPECT_EQ(ValueText(since), ""); }},
        {"CPAR", named, "firm", [&] { EXPECT_EQ(ValueText(named), "firm"); }},
        {"CLOG", always, "False", [&] { EXPECT_EQ(always->ConditionType(), ctFalseExpr); }},
        {"CLOG", never, "true", [&] { EXPECT_EQ(never->ConditionType(), ctTrueExpr); }},
        {"CTYP", named, "value", [&] {
             EXPECT_EQ(named->ConditionType(), ctValueCompare);
             EXPECT_EQ(ValueText(named), "");
         }},
        {"CTYP", otherId, "parameter", [&] {
             EXPECT_EQ(otherId->ConditionType(), ctParamCompare);
             EXPECT_EQ(ValueText(otherId), "");
         }},
        {"SORT", byFreight, "ascending", [&] { EXPECT_EQ(byFreight->SortType(), ortAscending); }},
        {"SORT", byFreight, "up", [&] { EXPECT_EQ(byFreight->SortType(), ortDescending); }},
        // A caption of its own stays; a caption that was the name follows it.
        {"PNAM", freeEdit, "firm", [&] {
             EXPECT_EQ(freeEdit->Name(), "firm");
             EXPECT_EQ(freeEdit->Caption(), "Company <name>");
         }},
        {"PCAP", distinct, "company", [&] { EXPECT_EQ(distinct->Caption(), "company"); }},
        {"PNAM", distinct, "client", [&] {
             EXPECT_EQ(distinct->Name(), "client");
             EXPECT_EQ(distinct->Caption(), "client");
         }},
        {"PNAM", &to, "until", [&] { EXPECT_EQ(to.Text(), "until="); }},
        {"PVAL", &to, "1999-12-31", [&] { EXPECT_EQ(to.Text(), "until=1999-12-31"); }},
        {"ITEM", choose->ListItems().Items(1), "Last year",
         [&] { EXPECT_EQ(choose->ListItems()[1].Text(), "Last year"); }},
        // The kind changes and the editors come back with their values.
        {"PKND", freeEdit, "dropdown automatic-list", [&] {
             EXPECT_EQ(freeEdit->ParamType(), ptDistinctList);
             EXPECT_EQ(freeEdit->Text(), "ACME");
         }},
        {"PKND", freeEdit, "dropdown", [&] { EXPECT_EQ(freeEdit->ParamType(), ptDistinctList); }},
        {"PKND", freeEdit, "free typing", [&] {
             EXPECT_EQ(freeEdit->ParamType(), ptFreeEdit);
             EXPECT_EQ(freeEdit->Text(), "ACME");
         }},
        {"FLD", groupByDate, "Company", [&] { EXPECT_EQ(groupByDate->FieldAlias(), "COMPANY"); }},
        {"FLD", groupByDate, "Nothing", [&] { EXPECT_EQ(groupByDate->FieldAlias(), "COMPANY"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.href);
        Change(c.row, c.href, c.value);
        c.check();
    }
}

TEST_F(LinkChanges, AliasRenamesReachQualifiedFieldAliases) {
    vq.SetQualifiedFieldAliases(true);
    vq.SetAutoUpdateFieldAliases(true);
    Change(customers, "TALI", "CU");
    EXPECT_EQ(customers->TableAlias(), "CU");
    EXPECT_EQ(join->ForeignTableAlias(), "CU");
    EXPECT_EQ(customerId->FieldAlias(), "CU_CUSTOMER_ID");
    EXPECT_EQ(customerId->TableAlias(), "CU");
    EXPECT_EQ(company->FieldAlias(), "COMPANY") << "no old alias prefix";
    EXPECT_EQ(company->TableAlias(), "CU");
    EXPECT_EQ(otherId->FieldAlias(), "CU_CUSTOMER_ID");

    // Without automatic updates only the table's alias moves.
    vq.SetAutoUpdateFieldAliases(false);
    Change(customers, "TALI", "K");
    EXPECT_EQ(customerId->FieldAlias(), "CU_CUSTOMER_ID");
    EXPECT_EQ(customerId->TableAlias(), "K");
}

TEST_F(LinkChanges, ChangeIsAnnouncedWithTheRebuiltRowAndTheApplyFollows) {
    struct Heard {
        QObject* sender;
        QString href, oldvalue, newvalue;
        ts::TPersistent* obj;
        ts::TPersistent* colobj;
        ts::TPersistent* rowObject;
    };
    std::vector<Heard> heard;
    vq.OnTreeViewParamChanged = [&](QObject* sender, QTreeWidgetItem* node, const QString& href,
                                    const QString& oldvalue, const QString& newvalue,
                                    ts::TPersistent* obj, ts::TPersistent* colobj) {
        heard.push_back({sender, href, oldvalue, newvalue, obj, colobj,
                         NodeObject(vq.Editor(), node)});
    };
    Change(freight, "FDSP", "Net &amp; gross");
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].sender, vq.TreeView());
    EXPECT_EQ(heard[0].newvalue, "Net & gross");
    EXPECT_EQ(heard[0].obj, freight);
    EXPECT_EQ(heard[0].colobj, &Model().SQLFields());
    EXPECT_EQ(heard[0].rowObject, freight);
    EXPECT_EQ(vq.TreeView()->currentItem(), RowOf(freight));
    EXPECT_TRUE(vq.ApplyTimer()->isActive());
    EXPECT_TRUE(TatParamTreeView::NodeText(RowOf(freight)).contains("Net &amp; gross"));
}

TEST_F(LinkChanges, NewItemInEveryContainer) {
    // The fixture's incomplete list items, completed.
    choose->ListItems()[1].ParamValues()[1].SetText("to=1999-01-01");
    choose->ListItems()[2].SetText("Old");
    vq.RebuildTree();
    const auto condition = [](ts::TPersistent* obj, TatConditionType type) {
        auto* c = dynamic_cast<TatSQLCondition*>(obj);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->ConditionType(), type);
        EXPECT_EQ(c->FieldAlias(), "");
        EXPECT_EQ(c->Operator(), "=");
        EXPECT_EQ(ts::VarToStr(c->Value()), "");
    };
    const int joins = Model().TableJoins().Count();
    const struct {
        const ts::TPersistent* container;
        QString value;
        std::function<void(ts::TPersistent*)> check;
    } cases[] = {
        {&Model().SQLTables(), "Table linked to another", [&](ts::TPersistent* obj) {
             auto* t = dynamic_cast<TatSqlTable*>(obj);
             ASSERT_NE(t, nullptr);
             EXPECT_EQ(t->TableName(), "");
             ASSERT_EQ(Model().TableJoins().Count(), joins + 1);
             TatSQLJoin& linked = Model().TableJoins()[joins];
             EXPECT_EQ(linked.ForeignTableAlias(), "");
             EXPECT_EQ(linked.LinkType(), altLeftJoin);
             ASSERT_EQ(linked.JoinConditions().Count(), 1);
             condition(linked.JoinConditions().Items(0), ctFieldCompare);
             EXPECT_EQ(t->LinkingJoin(), &linked);
         }},
        {&Model().SQLFields(), "Field calculated by an expression", [&](ts::TPersistent* obj) {
             auto* f = dynamic_cast<TatSqlField*>(obj);
             ASSERT_NE(f, nullptr);
             EXPECT_EQ(f->ExpressionType(), etCustomExpr);
             EXPECT_EQ(f->FieldAlias(), "");
         }},
        {&Model().Conditions(), "Compare a field to a parametric value",
         [&](ts::TPersistent* obj) { condition(obj, ctParamCompare); }},
        {group, "Nested conditions ...", [&](ts::TPersistent* obj) {
             condition(obj, ctSubConditions);
             EXPECT_EQ(static_cast<TatSQLCondition*>(obj)->Collection(), &group->SubConditions());
         }},
        {customers, "Compare a field to a specific value", [&](ts::TPersistent* obj) {
             condition(obj, ctValueCompare);
             EXPECT_EQ(static_cast<TatSQLCondition*>(obj)->Collection(), &join->JoinConditions());
         }},
        {&Model().GroupFields(), "", [&](ts::TPersistent* obj) {
             EXPECT_EQ(obj, Model().GroupFields().Items(2));
         }},
        {&Model().OrderFields(), "", [&](ts::TPersistent* obj) {
             EXPECT_EQ(obj, Model().OrderFields().Items(1));
         }},
        {&Def().ParamDefs(), "", [&](ts::TPersistent* obj) {
             auto* p = dynamic_cast<TatParamDef*>(obj);
             ASSERT_NE(p, nullptr);
             EXPECT_EQ(p->Name(), "");
             EXPECT_EQ(p->Caption(), "");
         }},
        {check, "", [&](ts::TPersistent* obj) {
             EXPECT_EQ(obj, check->ListItems().Items(1));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.toStdString());
        ts::TPersistent* created = New(c.container, c.value);
        c.check(created);
        // An empty group is complete; the other new items wait for their parts.
        EXPECT_EQ(vq.ApplyTimer()->isActive(), c.value == "Nested conditions ...");
    }
    // A list item with its text takes parameter assignments.
    check->ListItems()[1].SetText("Some");
    vq.RebuildTree();
    auto* assignment = dynamic_cast<TatParamValue*>(New(check->ListItems().Items(1), ""));
    ASSERT_NE(assignment, nullptr);
    EXPECT_EQ(assignment->Text(), "=");
    EXPECT_TRUE(script.shown.empty());
}

TEST_F(LinkChanges, IncompleteItemBlocksTheNextAndTheApply) {
    TatSQLCondition* first =
        dynamic_cast<TatSQLCondition*>(New(&Model().Conditions(), "Compare a field to a specific value"));
    ASSERT_NE(first, nullptr);
    const int count = Model().Conditions().Count();
    vq.TreeView()->setCurrentItem(RowOf(since));

    EXPECT_EQ(New(&Model().Conditions(), "Custom expression (SQL syntax)"), first);
    EXPECT_EQ(Model().Conditions().Count(), count);
    EXPECT_EQ(script.Texts(ts::ScriptedInteraction::Shown::Information),
              QStringList{"You must complete the undefined item definition to add new one"});
    EXPECT_FALSE(vq.ApplyTimer()->isActive());

    // Completing it step by step: the apply waits for the last part.
    Change(first, "CFLD", "Company");
    EXPECT_FALSE(vq.ApplyTimer()->isActive());
    Change(first, "CVAL", "ACME");
    EXPECT_TRUE(vq.ApplyTimer()->isActive());
    EXPECT_EQ(TatQueryEditor::FindUndefinedItem(&Model().Conditions()), nullptr);
}

TEST_F(LinkChanges, ConditionUnderATableWithoutJoinFails) {
    QTreeWidgetItem* entry = NewEntryUnder(customers);
    Model().TableJoins().Delete(0);
    try {
        vq.LinkValueChanged(entry, "NEW", "", "Compare a field to a specific value");
        ADD_FAILURE() << "no error";
    } catch (const ts::Exception& e) {
        EXPECT_EQ(e.Message(), "Table join handling failure");
    }
    // The handler's guard is released.
    vq.RebuildTree();
    Change(freight, "FDSP", "Paid");
    EXPECT_EQ(freight->DisplayLabel(), "Paid");
}

TEST_F(LinkChanges, UndefinedItemsByKind) {
    TatSQLCondition& emptyCustom = AddCustom(Model().Conditions(), "");
    TatSqlField& noLabel = Model().SQLFields().Add();
    noLabel.SetFieldAlias("X");
    noLabel.SetExpressionType(etCustomExpr);
    TatParamDef& unnamed = Def().ParamDefs().Add();
    unnamed.SetCaption("Unnamed");
    TatParamDef& listed = Def().ParamDefs().Add();
    listed.SetParamType(ptCheckList);
    listed.SetCaption("Listed");
    listed.ListItems()[0].ParamValues().Add().SetText("a=");
    const struct {
        ts::TPersistent* object;
        const ts::TPersistent* found;
    } cases[] = {
        {orders, nullptr},
        {customers, nullptr},
        {join->JoinConditions().Items(0), nullptr},
        {&emptyCustom, &emptyCustom},
        {&noLabel, &noLabel},
        {heavy, nullptr},
        {group, nullptr},
        {&unnamed, &unnamed},
        {freeEdit, nullptr},
        {choose, choose->ListItems()[1].ParamValues().Items(1)}, // "to=" has no value
        {&listed, listed.ListItems()[0].ParamValues().Items(0)},
        {choose->ListItems().Items(2), choose->ListItems().Items(2)},
        {&Model().GroupFields(), nullptr},
        {&Model().SQLFields(), &noLabel},
        {&Model().Conditions(), &emptyCustom},
        {nullptr, nullptr},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TatQueryEditor::FindUndefinedItem(c.object), c.found) << (c.object ? c.object->ClassName().toStdString() : "none");
    }
}

TEST_F(LinkChanges, ConnectorAsksOnlyForThreeOrMore) {
    // Two conditions in the join: no question.
    AddCondition(join->JoinConditions(), ctValueCompare, "COMPANY", "=", "ACME");
    vq.RebuildTree();
    TatSQLCondition* second = join->JoinConditions().Items(1);
    Change(second, "CNT", "Or not");
    EXPECT_EQ(join->JoinConditions().LogicalOper(), lgOr);
    EXPECT_TRUE(second->Negate());
    EXPECT_TRUE(script.shown.empty());

    // Three in the group: No keeps the word and the negation, Yes changes both.
    Change(always, "CNT", "And");
    EXPECT_EQ(script.Texts(ts::ScriptedInteraction::Shown::Confirmation),
              QStringList{"Confirm to change logical conector of the grouped conditions?"});
    EXPECT_EQ(group->SubConditions().LogicalOper(), lgOr);
    EXPECT_TRUE(TatParamTreeView::NodeText(RowOf(always)).contains(Menu("CNT", "Or")));
    script.confirmAnswers = {true};
    Change(never, "CNT", "And");
    EXPECT_EQ(group->SubConditions().LogicalOper(), lgAnd);
    EXPECT_FALSE(never->Negate());
    // The same operator with a negation asks nothing.
    Change(always, "CNT", "And not");
    EXPECT_TRUE(always->Negate());
    EXPECT_EQ(script.Texts(ts::ScriptedInteraction::Shown::Confirmation).size(), 2);
    // "When not" on the first keeps the operator.
    Change(custom, "CNT", "When");
    EXPECT_FALSE(custom->Negate());
    EXPECT_EQ(group->SubConditions().LogicalOper(), lgAnd);
}

TEST_F(LinkChanges, TableNameFillsTheDataFieldsOnce) {
    TatSqlTable* table = dynamic_cast<TatSqlTable*>(New(&Model().SQLTables(), "Single table"));
    ASSERT_NE(table, nullptr);
    const int before = Model().SQLFields().Count();
    Change(table, "TNAM", "Products");
    EXPECT_EQ(table->TableAlias(), "Products");
    ASSERT_EQ(Model().SQLFields().Count(), before + 3);
    const QStringList expected = {"Customer_id", "Address", "Company_name"};
    for (int i = 0; i < 3; ++i) {
        const TatSqlField& f = Model().SQLFields()[before + i];
        EXPECT_EQ(f.TableAlias(), "Products");
        EXPECT_EQ(f.FieldName(), expected[i]);
        EXPECT_EQ(f.DisplayLabel(), f.FieldAlias());
        EXPECT_EQ(f.DataType(), ts::ftString);
        EXPECT_FALSE(f.Active());
    }
    EXPECT_EQ(Model().SQLFields()[before + 1].FieldAlias(), "Address");
    EXPECT_EQ(Model().SQLFields()[before].FieldAlias(), "Customer_id1") << "made unique";
    EXPECT_EQ(askedFieldTables.last(), "Products");
    EXPECT_TRUE(vq.ApplyTimer()->isActive());

    Change(table, "TNAM", "Order details");
    EXPECT_EQ(Model().SQLFields().Count(), before + 3);
    EXPECT_EQ(Model().SQLFields()[before].TableAlias(), "Order details");
}

} // namespace
