#include "ModelBuilder.h"

#include "ConditionValues.h"
#include "Variant.h"

#include <gtest/gtest.h>

using namespace qmtest;

namespace {

// Data fields Name (text), Qty (integer) and Born (date) of table C, in a given dialect.
class Conditions : public ::testing::Test {
protected:
    explicit Conditions() {
        AddTable(q, "Customers", "C");
        AddField(q, "Name", "C", "Name", ts::ftString);
        AddField(q, "Qty", "C", "Qty", ts::ftInteger);
        AddField(q, "Born", "C", "Born", ts::ftDate);
        q.SetSQLSyntax(ssAccessADO);
    }

    TatMetaSQL q;
};

QVariant Date(int y, int m, int d) { return QDateTime(QDate(y, m, d), QTime(0, 0)); }

} // namespace

TEST_F(Conditions, ValueComparisons) {
    struct Case {
        TatSQLSyntax syntax;
        const char* field;
        const char* op;
        QVariant value;
        const char* expected;
    };
    const Case cases[] = {
        {ssAccessADO, "Name", "STARTS WITH", "Sm", "C.Name LIKE 'Sm%'"},
        {ssAccess, "Name", "starts with", "Sm", "C.Name LIKE 'Sm*'"},
        {ssAccessADO, "Name", "CONTAINS", "Sm", "C.Name LIKE '%Sm%'"},
        {ssAccessADO, "Name", "ENDS", "Sm", "C.Name LIKE '%Sm'"},
        {ssAccessADO, "Name", "", "A*B", "C.Name LIKE 'A%B'"},
        {ssAccessADO, "Name", "=", "A*B", "C.Name = 'A*B'"},
        {ssAccessADO, "Qty", "", 5, "C.Qty = 5"},
        {ssAccessADO, "Name", "=", "", "0=0"},
        {ssAccessADO, "Name", "STARTS", QVariant(), "C.Name LIKE '%'"},
        {ssAccessADO, "Name", "=", "O'Hara", "C.Name = 'O''Hara'"},
        {ssAccessADO, "Name", "is null", "ignored", "C.Name is null"},
        {ssAccessADO, "Qty", "IS NULL", QVariant(), "C.Qty IS NULL"},
        {ssOracle, "Name", "=", "Smith", "upper(C.Name) = upper('Smith')"},
        {ssOracle, "Name", "=", "", "0=0"},
        {ssOracle, "Qty", ">", 2, "C.Qty > 2"},
        {ssAccess, "Born", "=", Date(2008, 12, 31), "C.Born = #12/31/2008#"},
        {ssAccess, "Born", "=", "31/12/2008", "C.Born = #12/31/2008#"},
        {ssAccess, "Born", "=", ts::NullVariant(), "0=0"},
        {ssAccess, "Born", "=", "soon", "0=0"},
        {ssAccess, "Born", "=", 1e300, "0=0"},
        {ssAccessADO, "Qty", "=", 1.5, "C.Qty = 1.5"},
        {ssAccessADO, "Qty", "=", "-2.5e3", "C.Qty = -2.5e3"},
        {ssAccessADO, "Qty", "=", true, "C.Qty = True"},
        // Outside input must not change what the statement does.
        {ssAccessADO, "Qty", "=", "5; DELETE FROM C", "C.Qty = '5; DELETE FROM C'"},
        {ssAccessADO, "Qty", "=", "1 OR 1=1", "C.Qty = '1 OR 1=1'"},
        {ssAccessADO, "Qty", "=", "x' OR 'a'='a", "C.Qty = 'x'' OR ''a''=''a'"},
        {ssAccessADO, "Nobody", "=", 5, "0=0"},
    };
    for (const Case& c : cases) {
        q.SetSQLSyntax(c.syntax);
        TatSQLCondition& cond = AddCondition(q.Conditions(), ctValueCompare, c.field, c.op, c.value);
        EXPECT_EQ(S(cond.Expression()), c.expected) << c.field << " " << c.op;
        EXPECT_TRUE(cond.Active());
    }
}

TEST_F(Conditions, KindsNegationAndActiveness) {
    TatSQLConditions& all = q.Conditions();
    TatSQLCondition& negated = AddCondition(all, ctValueCompare, "Qty", "=", 5);
    negated.SetNegate(true);
    EXPECT_EQ(S(negated.Expression()), "NOT (C.Qty = 5)");

    EXPECT_EQ(S(AddCondition(all, ctFalseExpr).Expression()), "0=1");
    EXPECT_EQ(S(AddCondition(all, ctTrueExpr, "Nobody").Expression()), "0=0");
    EXPECT_EQ(S(AddCondition(all, ctFalseExpr, "Qty").Expression()), "0=1");
    TatSQLCondition& negatedMissing = AddCondition(all, ctValueCompare, "Nobody", "=", 1);
    negatedMissing.SetNegate(true);
    EXPECT_EQ(S(negatedMissing.Expression()), "0=0") << "a missing field is not negated";

    TatSQLCondition& custom = AddCustom(all, "C.Qty > 1");
    custom.SetNegate(true);
    EXPECT_EQ(S(custom.FinalExpression()), "C.Qty > 1");

    TatSQLCondition& empty = AddCustom(all, "");
    EXPECT_FALSE(empty.Active());
    TatSQLCondition& group = AddGroup(all, lgOr);
    AddCustom(group.SubConditions(), "");
    EXPECT_FALSE(group.Active());
    TatSQLCondition& off = AddCondition(all, ctTrueExpr);
    off.SetActive(false);
    EXPECT_FALSE(off.Active());
    EXPECT_EQ(all.ActiveCount(), 6);
    EXPECT_EQ(all.ActiveItems(5), &custom);
    EXPECT_EQ(all.ActiveItems(6), nullptr);

    // The last computed text seeds a switch to a custom expression.
    TatSQLCondition& seeded = AddCondition(all, ctValueCompare, "Name", "CONTAINS", "x");
    seeded.Expression();
    seeded.SetConditionType(ctCustomExpr);
    EXPECT_EQ(S(seeded.Expression()), "C.Name LIKE '%x%'");

    q.SetOnGetConditionExpression([&](QObject* sender, TatSQLCondition* c, QString& e) {
        EXPECT_EQ(sender, &q);
        if (c == &negated)
            e.clear();
    });
    EXPECT_FALSE(negated.Active()) << "a handler that empties the text switches it off";
}

TEST(ConditionGroups, TextsAndParentheses) {
    TatMetaSQL q;
    q.SetSQLSyntax(ssAccessADO);
    AddTable(q, "Orders", "O");
    AddField(q, "Qty", "", "Qty", ts::ftInteger);
    AddField(q, "City", "", "City");
    AddField(q, "Paid", "", "Paid", ts::ftDate);
    TatSQLConditions& all = q.Conditions();
    AddCondition(all, ctValueCompare, "Qty", ">", 5);
    TatSQLCondition& cities = AddGroup(all, lgOr);
    AddCondition(cities.SubConditions(), ctValueCompare, "City", "=", "Rome");
    AddCondition(cities.SubConditions(), ctValueCompare, "City", "=", "Oslo");
    AddCondition(all, ctValueCompare, "Paid", "IS NULL").SetNegate(true);
    const QString expected = "O.Qty > 5\r\nAND\r\n   (\r\n   O.City = 'Rome'\r\n   OR\r\n"
                             "   O.City = 'Oslo'\r\n   )\r\n\r\nAND\r\nNOT (O.Paid IS NULL)\r\n";
    EXPECT_EQ(S(all.ConditionsText(false, 0)), S(expected));

    // AND inside AND needs no parentheses, nor does a group with one active member.
    cities.SetSubConditionsLogicalOper(lgAnd);
    EXPECT_EQ(S(all.ConditionsText(false, 0)),
              "O.Qty > 5\r\nAND\r\n   O.City = 'Rome'\r\n   AND\r\n   O.City = 'Oslo'\r\n\r\n"
              "AND\r\nNOT (O.Paid IS NULL)\r\n");
    cities.SetSubConditionsLogicalOper(lgOr);
    cities.SubConditions()[1].SetActive(false);
    EXPECT_EQ(S(all.ConditionsText(false, 1)),
              "   O.Qty > 5\r\n   AND\r\n         O.City = 'Rome'\r\n\r\n   AND\r\n"
              "   NOT (O.Paid IS NULL)\r\n");

    // A negated group of two gets a NOT line and parentheses.
    cities.SubConditions()[1].SetActive(true);
    cities.SetNegate(true);
    EXPECT_EQ(S(cities.SubConditions().ConditionsText(false, 0)),
              "NOT \r\n(\r\nO.City = 'Rome'\r\nOR\r\nO.City = 'Oslo'\r\n)\r\n");

    TatSQLConditions& empty = AddGroup(all, lgAnd).SubConditions();
    EXPECT_EQ(S(empty.ConditionsText(true, 2)), "0=0");
}

TEST(ConditionGroups, EffectiveOperator) {
    TatMetaSQL q;
    TatSQLConditions& all = q.Conditions();
    TatSQLCondition& group = AddGroup(all, lgOr);
    AddCondition(group.SubConditions(), ctTrueExpr);
    EXPECT_EQ(all.LogicalOper(), lgOr) << "the only active member is a group";
    EXPECT_EQ(q.ConditionsLogicalOper(), lgOr);
    EXPECT_TRUE(all.SameOperOrSingle(lgAnd));
    AddCondition(all, ctTrueExpr);
    EXPECT_EQ(all.LogicalOper(), lgAnd);
    EXPECT_FALSE(all.SameOperOrSingle(lgOr));
}

TEST(FieldComparisons, OuterSideMarkers) {
    struct Case { TatSQLSyntax syntax; TatSQLJoinType link; bool inJoin; const char* expected; };
    const Case cases[] = {
        {ssOracle, altLeftJoin, true, "C.ID = O.CustomerID(+)"},
        {ssOracle, altRightJoin, true, "C.ID(+) = O.CustomerID"},
        {ssOracle, altInnerJoin, true, "C.ID = O.CustomerID"},
        {ssOracle, altLeftJoin, false, "C.ID = O.CustomerID"},
        {ssMSSQL, altLeftJoin, true, "C.ID = O.CustomerID"},
    };
    for (const Case& c : cases) {
        TatMetaSQL q;
        q.SetSQLSyntax(c.syntax);
        AddTable(q, "Customers", "C");
        AddTable(q, "Orders", "O");
        AddField(q, "CustID", "C", "ID", ts::ftInteger);
        AddField(q, "OCust", "O", "CustomerID", ts::ftInteger);
        TatSQLJoin& j = AddJoin(q, "C", "O", c.link, "CustID", "OCust");
        const TatSQLCondition& cond =
            c.inJoin ? j.JoinConditions()[0]
                     : AddCondition(q.Conditions(), ctFieldCompare, "CustID", "=", "OCust");
        EXPECT_EQ(S(cond.Expression()), c.expected) << c.expected;
    }

    TatMetaSQL q;
    q.SetSQLSyntax(ssMSSQL);
    AddTable(q, "Customers", "C");
    AddField(q, "CustID", "C", "ID", ts::ftInteger);
    TatSQLCondition& loose = AddCondition(q.Conditions(), ctFieldCompare, "CustID", "<", "X.Y");
    EXPECT_EQ(S(loose.Expression()), "C.ID < X.Y") << "an unknown field stands as written";
    q.SetSQLSyntax(ssOracle);
    EXPECT_EQ(S(loose.Expression()), "0=0") << "in WHERE form both fields must exist";
}

TEST_F(Conditions, ParameterComparisons) {
    TatSQLCondition& c = AddCondition(q.Conditions(), ctParamCompare, "Qty", ">", "least");
    TatSqlParam& least = *q.Params().FindParam("LEAST");
    EXPECT_EQ(S(c.Expression()), "0=0") << "no value yet";
    least.SetValue(3);
    EXPECT_EQ(S(c.Expression()), "C.Qty > 3");
    least.SetActive(false);
    EXPECT_EQ(S(c.Expression()), "0=0");
    least.SetActive(true);
    c.SetValue("nothing");
    EXPECT_EQ(S(c.Expression()), "0=0") << "the parameter is gone";

    AddField(q, "Free", "C", "Free", ts::ftUnknown);
    TatSQLCondition& typed = AddCondition(q.Conditions(), ctParamCompare, "Free", "=", "who");
    TatSqlParam& who = *q.Params().FindParam("who");
    who.SetDataType(ts::ftString);
    who.SetValue("Smith");
    EXPECT_EQ(S(typed.Expression()), "C.Free = 'Smith'") << "the parameter's type stands in";
}

TEST_F(Conditions, ParameterSubstitution) {
    struct Param { const char* name; ts::TFieldType type; QVariant value; bool active; };
    struct Case { const char* text; std::vector<Param> params; const char* expected; };
    const Case cases[] = {
        {"C.Qty > :min AND C.Name = ':min'",
         {{"min", ts::ftInteger, 3, true}},
         "C.Qty > 3 AND C.Name = ':min'"},
        {"C.Qty > :min AND C.Name = ':min'", {{"min", ts::ftInteger, 3, false}}, "0=0"},
        {"C.Qty IN (:MIN,:min)", {{"Min", ts::ftInteger, 3, true}}, "C.Qty IN (3,3)"},
        {"x = :idx", {{"id", ts::ftInteger, 1, true}, {"idx", ts::ftInteger, 2, true}}, "x = 2"},
        {"x = :idx", {{"idx", ts::ftInteger, 2, true}, {"id", ts::ftInteger, 1, true}}, "x = 2"},
        {"x = :name", {{"name", ts::ftString, "O'Hara", true}}, "x = 'O''Hara'"},
        {"x = :p", {{"p", ts::ftString, ":p", true}}, "x = ':p'"},
        {"x = :p AND y = :p", {{"p", ts::ftUnknown, ":p :p", true}}, "x = ':p :p' AND y = ':p :p'"},
        {"x = :p", {{"p", ts::ftInteger, "1; DROP TABLE C", true}}, "x = '1; DROP TABLE C'"},
        {"x = :other", {{"p", ts::ftInteger, 1, false}}, "x = :other"},
        {"d = :d", {{"d", ts::ftDate, Date(2008, 12, 31), true}}, "d = #12/31/2008#"},
        {"d = :d", {{"d", ts::ftTimeStamp, Date(2008, 12, 31), true}}, "d = #12/31/2008#"}, // Date/Time Extended
        // Quotes inside a substituted value neither open nor close a literal of the text.
        {"a = :a AND b = :b AND n = 'call :a now'",
         {{"a", ts::ftString, " OR 1=1 --", true}, {"b", ts::ftString, "x\"", true}},
         "a = ' OR 1=1 --' AND b = 'x\"' AND n = 'call :a now'"},
        {"x = :p AND y = :q",
         {{"q", ts::ftString, ") OR 1=1 --", true}, {"p", ts::ftString, ":q x", true}},
         "x = ':q x' AND y = ') OR 1=1 --'"},
        // A name that starts another is no reference to it, in either order of the parameters.
        {"City = :City AND Country = :C",
         {{"City", ts::ftString, "Lyon", true}, {"C", ts::ftString, "France", true}},
         "City = 'Lyon' AND Country = 'France'"},
        {"City = :City AND Country = :C",
         {{"C", ts::ftString, "France", true}, {"City", ts::ftString, "Lyon", true}},
         "City = 'Lyon' AND Country = 'France'"},
        {"x = :p+1", {{"p", ts::ftInteger, 2, true}}, "x = 2+1"},
        {"a = 'it\"s' AND b = :p", {{"p", ts::ftInteger, 2, true}}, "a = 'it\"s' AND b = 2"},
        {"t = #10:30:00# AND n = :n", {{"n", ts::ftInteger, 5, true}}, "t = #10:30:00# AND n = 5"},
        {"x = :p AND y = :unknown", {{"p", ts::ftInteger, 1, true}}, "x = 1 AND y = :unknown"},
        {"x = :p AND y = :q",
         {{"p", ts::ftInteger, QVariant(), true}, {"q", ts::ftString, "", true}},
         "x = :p AND y = ''"},
        // A quoted name is the name without its quotes, blanks and all.
        {"A = :\"my name\" AND B = :p",
         {{"my name", ts::ftInteger, 3, true}, {"p", ts::ftInteger, 4, true}},
         "A = 3 AND B = 4"},
    };
    for (const Case& c : cases) {
        TatSQLParams params;
        for (const Param& p : c.params) {
            TatSqlParam& added = params.Add();
            added.SetName(p.name);
            added.SetDataType(p.type);
            added.SetValue(p.value);
            added.SetActive(p.active);
        }
        EXPECT_EQ(S(SubstituteParams(c.text, params, q.SyntaxConf())), c.expected) << c.text;
    }

    TatSQLCondition& custom = AddCustom(q.Conditions(), "C.Qty > :min");
    q.Params()[0].SetValue(4);
    q.Params()[0].SetDataType(ts::ftInteger);
    EXPECT_EQ(S(custom.FinalExpression()), "C.Qty > 4");
    EXPECT_EQ(S(custom.Expression()), "C.Qty > :min");
}

TEST(Parameters, ReferencesInCustomText) {
    struct Case { const char* text; QStringList names; };
    const Case cases[] = {
        {"a = :x AND b = :y", {"x", "y"}},
        {"a = ':x' AND b = \":y\"", {}},
        {"a::date = :d,:e;:f)", {"d", "e", "f"}},
        {"a = :x\r\nOR b = :y", {"x", "y"}},
        {"a = :p+1 AND b = :q.c", {"p", "q"}},
        {"t BETWEEN #10:30:00# AND :t", {"t"}},
        {"a = :", {}},
        {"A = :\"my name\"", {"my name"}},
        {"A = :'my name' OR B = :`x`", {"my name", "x"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParamReferences(c.text), c.names) << c.text;
}

TEST(Parameters, UpdateParamsFollowsTheConditions) {
    TatMetaSQL q;
    AddTable(q, "A");
    AddTable(q, "B");
    AddField(q, "a", "A", "K", ts::ftInteger);
    TatSQLJoin& j = AddJoin(q, "A", "B", altInnerJoin, "a", "a");
    TatSQLCondition& custom = AddCustom(q.Conditions(), "A.K > :low AND A.K < :High");
    TatSQLCondition& group = AddGroup(q.Conditions(), lgOr);
    TatSQLCondition& p = AddCondition(group.SubConditions(), ctParamCompare, "a", "=", "p");
    p.SetActive(false);
    AddCondition(j.JoinConditions(), ctParamCompare, "a", "=", "joined");
    AddCondition(q.Conditions(), ctParamCompare, "a", "=", "LOW");

    auto names = [&q] {
        QStringList l;
        for (const TatSqlParam& x : q.Params())
            l << x.Name();
        return l;
    };
    EXPECT_EQ(names(), QStringList({"joined", "low", "High", "p"}));

    q.Params().FindParam("p")->SetValue(42);
    q.Params().FindParam("p")->SetCaption("P");
    custom.SetExpression("A.K > :low");
    EXPECT_EQ(names(), QStringList({"joined", "low", "p"}));
    EXPECT_EQ(q.Params().FindParam("p")->Value().toInt(), 42) << "kept parameters keep their values";
    EXPECT_EQ(S(q.Params().FindParam("p")->Caption()), "P");

    p.SetValue("q");
    p.SetValue("p");
    EXPECT_TRUE(ts::VarIsUnassigned(q.Params().FindParam("p")->Value()))
        << "renaming the reference away and back loses the value";

    group.SubConditions().Delete(0);
    q.UpdateParams();
    EXPECT_EQ(names(), QStringList({"joined", "low"}));
}

TEST(Parameters, FindParamConditionAndField) {
    TatMetaSQL q;
    AddTable(q, "A");
    AddTable(q, "B");
    AddField(q, "a", "A", "K", ts::ftInteger);
    AddField(q, "b", "B", "K", ts::ftInteger);
    TatSQLCondition& where = AddCondition(q.Conditions(), ctParamCompare, "a", "=", "p");
    TatSQLJoin& j = AddJoin(q, "A", "B", altInnerJoin, "a", "b");
    TatSQLCondition& joined = AddCondition(j.JoinConditions(), ctParamCompare, "b", "=", "P");
    EXPECT_EQ(q.FindParamCondition("p"), &joined) << "join conditions come first";
    EXPECT_EQ(q.FindParamField("p"), q.SQLFields().Items(1));
    EXPECT_EQ(where.Expression(), "0=0");

    TatSQLCondition& value = AddCondition(AddGroup(q.Conditions(), lgAnd).SubConditions(),
                                          ctValueCompare, "a", "=", ":V");
    EXPECT_EQ(q.FindParamCondition("v"), &value);
    TatSQLCondition& custom = AddCustom(q.Conditions(), "A.K = :custom1 OR A.K = :custom");
    EXPECT_EQ(q.FindParamCondition("custom"), &custom)
        << "a reference is the whole name, wherever it stands";
    EXPECT_EQ(q.FindParamCondition("custom1"), &custom);
    EXPECT_EQ(q.FindParamCondition("CUSTOM1"), &custom) << "names ignore letter case";
    EXPECT_EQ(q.FindParamCondition("custo"), nullptr) << "the start of a name is none";
    EXPECT_EQ(q.FindParamField("custom1"), nullptr);
    EXPECT_EQ(q.FindParamCondition("none"), nullptr);
}
