// The builder's editing without widgets: user actions, their undo and redo, and handles.
#include "QueryEditor.h"
#include "ScriptedInteraction.h"

#include <gtest/gtest.h>
#include <map>

namespace {

// The builder side of the editor: definitions of its own and the tables of a small database.
class EditorHost : public TQueryEditorHost {
public:
    EditorHost() { def = &defs.Add(); }

    TatMetaSqlDef* CurrentMetaSqlDef() override { return def; }
    ts::TStrings TableFieldNames(const TatMetaSQL& model, const QString& alias) override {
        ts::TStrings names;
        const TatSqlTable* table = model.FindTable(alias);
        const auto it = table ? tables.find(table->TableName()) : tables.end();
        if (it != tables.end()) {
            for (const auto& [name, type] : it->second)
                names.Add(name, type);
        }
        return names;
    }
    QString PrettyText(const QString& s) const override { return s; }
    bool AutoGrouping() const override { return true; }
    bool QualifiedFieldAliases() const override { return false; }
    bool AutoUpdateFieldAliases() const override { return false; }
    const QString& FieldAliasSeparator() const override { return separator; }
    void FreeParamEditors() override { ++freed; }
    void CreateParamEditors() override { ++created; }

    TatMetaSqlDefs defs;
    TatMetaSqlDef* def = nullptr;
    std::map<QString, std::vector<std::pair<QString, int>>> tables = {
        {"Orders", {{"OrderID", ts::ftInteger}, {"Freight", ts::ftCurrency}}},
        {"Customers", {{"CustomerID", ts::ftString}, {"Country", ts::ftString}}},
    };
    QString separator = QStringLiteral("_");
    int freed = 0;
    int created = 0;
};

class QueryEditor : public testing::Test {
protected:
    TatMetaSQL& Model() { return editor.Model(); }
    TQueryHandle Section(TQuerySection section) { return {host.def->Serial(), section}; }
    TQueryHandle H(const ts::TPersistent* object) { return editor.HandleOf(object); }
    TatSqlField* Field(const QString& alias) { return Model().SQLFields().FindField(alias); }
    std::string Sql() { return Model().SQL().simplified().toStdString(); }

    // The definition's state in short: tables, active fields, conditions, group and order fields.
    std::string State() {
        QStringList parts;
        for (const TatSqlTable& t : Model().SQLTables())
            parts << "T:" + t.TableName() + "/" + t.TableAlias() + (t.Active() ? "" : "(off)");
        for (const TatSqlField& f : Model().SQLFields()) {
            if (f.Active())
                parts << "F:" + f.FieldAlias();
        }
        parts << QString("C:%1").arg(Model().Conditions().Count());
        for (const TatSQLGroupField& g : Model().GroupFields())
            parts << "G:" + g.FieldAlias();
        for (const TatSQLOrderField& o : Model().OrderFields())
            parts << "O:" + o.FieldAlias();
        return parts.join(' ').toStdString();
    }

    ts::ScriptedInteraction script;
    EditorHost host;
    TatQueryEditor editor{host};
};

// Each user action as one step: the model's state and SQL after it, and the name Undo shows.
TEST_F(QueryEditor, UserActionsChangeTheModelAndUndoRedoWalkTheSteps) {
    struct Step {
        const char* action;
        std::function<void()> run;
        std::string state;
        std::string sql;
    };
    TatSqlTable* orders = nullptr;
    const std::vector<Step> steps = {
        {"Add table",
         [&] {
             orders = dynamic_cast<TatSqlTable*>(
                 editor.AddNewItem(Section(qsSourceTables), "Table").created);
         },
         "T:/ C:0", ""},
        {"Table Orders", [&] { editor.ChangeLink(H(orders), "TNAM", "Orders"); },
         "T:Orders/Orders C:0", "SELECT * FROM Orders Orders"},
        {"Include field OrderID", [&] { editor.ToggleActive(H(Field("OrderID"))); },
         "T:Orders/Orders F:OrderID C:0", "SELECT Orders.OrderID OrderID FROM Orders Orders"},
        {"Include Freight",
         [&] {
             editor.Include(Section(qsDataFields), {"Freight", {}, H(Field("Freight"))});
         },
         "T:Orders/Orders F:OrderID F:Freight C:0",
         "SELECT Orders.OrderID OrderID, Orders.Freight Freight FROM Orders Orders"},
        {"Add compare a field to a specific value",
         [&] {
             auto* c = dynamic_cast<TatSQLCondition*>(
                 editor.AddNewItem(Section(qsFilterConditions),
                                   "Compare a field to a specific value")
                     .created);
             ASSERT_NE(c, nullptr);
             // Completing it is its own action: the field, then the value.
             editor.ChangeLink(H(c), "CFLD", "Freight");
             editor.ChangeLink(H(c), "CVAL", "10");
         },
         "T:Orders/Orders F:OrderID F:Freight C:1", ""},
        {"Include OrderID",
         [&] { editor.Include(Section(qsOrderingFields), {"OrderID", {}, H(Field("OrderID"))}); },
         "T:Orders/Orders F:OrderID F:Freight C:1 O:OrderID", ""},
        {"Field kind Sum", [&] { editor.ChangeLink(H(Field("Freight")), "FKND", "Sum"); },
         "T:Orders/Orders F:OrderID F:Freight C:1 G:OrderID O:OrderID", ""},
        {"Move field Freight",
         [&] { editor.Move(H(Field("Freight")), H(Field("OrderID"))); },
         "T:Orders/Orders F:Freight F:OrderID C:1 G:OrderID O:OrderID", ""},
        {"Delete order field OrderID",
         [&] { editor.Delete(H(Model().OrderFields().Items(0))); },
         "T:Orders/Orders F:Freight F:OrderID C:1 G:OrderID", ""},
    };
    std::vector<std::string> states = {State()};
    std::vector<std::string> sqls = {Sql()};
    for (const Step& step : steps) {
        step.run();
        editor.CompleteModel(); // as the apply after each action does
        EXPECT_EQ(State(), step.state) << step.action;
        if (!step.sql.empty()) {
            EXPECT_EQ(Sql(), step.sql) << step.action;
        }
        states.push_back(State());
        sqls.push_back(Sql());
    }
    EXPECT_EQ(sqls.back(), "SELECT SUM(Orders.Freight) Freight, Orders.OrderID OrderID "
                           "FROM Orders Orders WHERE SUM(Orders.Freight) = 10 "
                           "GROUP BY Orders.OrderID");

    // Undo walks back through every state (a completed condition took three actions), Redo
    // forth to the same SQL.
    std::vector<std::string> undone = {Sql()};
    while (!editor.UndoName().isEmpty()) {
        ASSERT_TRUE(editor.Undo());
        undone.push_back(Sql());
    }
    EXPECT_EQ(State(), states.front());
    EXPECT_EQ(Sql(), "");
    EXPECT_FALSE(editor.Undo());
    EXPECT_EQ(editor.RedoName(), "Add table");
    int redone = 0;
    while (editor.Redo())
        ++redone;
    EXPECT_EQ(redone, static_cast<int>(undone.size()) - 1);
    EXPECT_EQ(State(), states.back());
    EXPECT_EQ(Sql(), sqls.back());
    EXPECT_EQ(editor.UndoName(), "Delete order field OrderID");
}

TEST_F(QueryEditor, EachKindOfChangeIsOneStepWithItsName) {
    TatSqlTable& orders = Model().SQLTables().Add();
    orders.SetTableName("Orders");
    orders.SetTableAlias("Orders");
    editor.AddTableFields(orders, "", "Orders");
    TatSqlField* freight = Field("Freight");
    ASSERT_NE(freight, nullptr);
    struct Case {
        const char* name;
        std::function<bool()> act;
    };
    const Case cases[] = {
        {"Include field Freight", [&] { return editor.ToggleActive(H(freight)) != nullptr; }},
        {"Field label Cost", [&] { return editor.ChangeLink(H(freight), "FDSP", "Cost"); }},
        {"Add editor",
         [&] { return editor.AddNewItem(Section(qsParameterEditors), "").created != nullptr; }},
        {"Move field Cost",
         [&] { return editor.Move(H(freight), H(Field("OrderID"))) != nullptr; }},
        {"Delete field Cost", [&] { return editor.Delete(H(freight)); }},
        {"Add table Customers", [&] {
             return editor.Execute("Add table Customers", [&]() -> ts::TPersistent* {
                 TatSqlTable& t = Model().SQLTables().Add();
                 t.SetTableName("Customers");
                 return &t;
             }) != nullptr;
         }},
    };
    for (const Case& c : cases) {
        const std::string before = State() + "|" + std::to_string(host.def->ParamDefs().Count());
        ASSERT_TRUE(c.act()) << c.name;
        EXPECT_EQ(editor.UndoName(), c.name);
        const std::string after = State() + "|" + std::to_string(host.def->ParamDefs().Count());
        ASSERT_TRUE(editor.Undo()) << c.name;
        EXPECT_EQ(State() + "|" + std::to_string(host.def->ParamDefs().Count()), before)
            << c.name;
        EXPECT_EQ(editor.RedoName(), c.name);
        ASSERT_TRUE(editor.Redo()) << c.name;
        EXPECT_EQ(State() + "|" + std::to_string(host.def->ParamDefs().Count()), after)
            << c.name;
        // Undo and redo replace the items: handles are taken afresh.
        freight = Field("Freight") ? Field("Freight") : Field("Cost");
        if (!freight) {
            for (TatSqlField& f : Model().SQLFields()) {
                if (f.FieldName() == "Freight")
                    freight = &f;
            }
        }
    }
    // An action that changes nothing leaves no step.
    const QString last = editor.UndoName();
    EXPECT_EQ(editor.Execute("Nothing", [] { return static_cast<ts::TPersistent*>(nullptr); }),
              nullptr);
    EXPECT_EQ(editor.UndoName(), last);
    // Parameter editors are released around a change that may replace them, and an undo.
    EXPECT_GT(host.freed, 0);
    EXPECT_EQ(host.freed, host.created);
}

TEST_F(QueryEditor, AHandleToAnItemThatIsGoneIsRefused) {
    TatSqlTable& orders = Model().SQLTables().Add();
    orders.SetTableName("Orders");
    orders.SetTableAlias("Orders");
    editor.AddTableFields(orders, "", "Orders");
    const TQueryHandle freight = H(Field("Freight"));
    const TQueryHandle orderId = H(Field("OrderID"));
    ASSERT_EQ(editor.Resolve(freight), Field("Freight"));
    ASSERT_TRUE(editor.Delete(freight));

    EXPECT_EQ(editor.Resolve(freight), nullptr);
    EXPECT_EQ(editor.ChangeLink(freight, "FDSP", "Cost"), nullptr);
    EXPECT_EQ(editor.ToggleActive(freight), nullptr);
    EXPECT_FALSE(editor.Delete(freight));
    EXPECT_EQ(editor.Move(freight, orderId), nullptr);
    EXPECT_EQ(editor.Include(Section(qsOrderingFields), {"Freight", {}, freight}), nullptr);
    EXPECT_EQ(editor.AddNewItem(freight, "").created, nullptr);
    EXPECT_EQ(editor.UndoName(), "Delete field Freight");

    // A new item at the freed item's address is another item: the old handle stays refused.
    TatSqlField& added = Model().SQLFields().Add();
    EXPECT_NE(H(&added), freight);
    EXPECT_EQ(editor.Resolve(freight), nullptr);

    // Undo brings the field back as a new item; handles taken before are refused.
    ASSERT_TRUE(editor.Undo());
    ASSERT_NE(Field("Freight"), nullptr);
    EXPECT_EQ(editor.Resolve(orderId), nullptr);
    EXPECT_EQ(editor.Resolve(H(Field("Freight"))), Field("Freight"));

    // Handles of another definition, and of none, resolve to nothing here.
    TatMetaSqlDef& other = host.defs.Add();
    EXPECT_EQ(editor.Resolve({other.Serial(), qsDataFields}), nullptr);
    EXPECT_EQ(editor.Resolve(TQueryHandle()), nullptr);
    EXPECT_EQ(editor.Resolve(TQueryHandle::NewEntry()), nullptr);
}

TEST_F(QueryEditor, EachDefinitionKeepsItsOwnHistoryUntilCleared) {
    TatMetaSqlDef* first = host.def;
    editor.AddNewItem(Section(qsSourceTables), "Table");
    TatMetaSqlDef* second = &host.defs.Add();
    host.def = second;
    EXPECT_EQ(editor.UndoName(), "");
    editor.AddNewItem(Section(qsOrderingFields), "");
    EXPECT_EQ(editor.UndoName(), "Add order field");

    host.def = first;
    EXPECT_EQ(editor.UndoName(), "Add table");
    ASSERT_TRUE(editor.Undo());
    EXPECT_EQ(first->MetaSql()->SQLTables().Count(), 0);
    EXPECT_EQ(second->MetaSql()->OrderFields().Count(), 1);

    editor.ClearHistory();
    EXPECT_EQ(editor.RedoName(), "");
    host.def = second;
    EXPECT_EQ(editor.UndoName(), "");
}

} // namespace
