#include "Exception.h"
#include "ModelBuilder.h"
#include "WorkedExamples.h"
#include "atMetaSQL.h"
#include "atMetaSQLImport.h"

#include <QStringList>

#include <functional>
#include <gtest/gtest.h>

using qmtest::S;

namespace {

QString ConditionFacts(const TatSQLConditions& conditions);

QString ConditionFact(const TatSQLCondition& c) {
    QString fact = c.Name() + u':';
    switch (c.ConditionType()) {
    case ctCustomExpr: return fact + u'{' + c.Expression() + u'}';
    case ctTrueExpr: return fact + QStringLiteral("TRUE");
    case ctFalseExpr: return fact + QStringLiteral("FALSE");
    case ctFieldCompare:
        return fact + u'[' + c.FieldAlias() + QStringLiteral("][") + c.Operator() +
               QStringLiteral("][") + c.Value().toString() + u']';
    case ctSubConditions: return fact + ConditionFacts(c.SubConditions());
    default: return fact + QStringLiteral("?");
    }
}

// "AND(a, b)": the stored operator and the conditions.
QString ConditionFacts(const TatSQLConditions& conditions) {
    QStringList items;
    for (const TatSQLCondition& c : conditions)
        items.append(ConditionFact(c));
    return QString(conditions.LogicalOper() == lgAnd ? "AND(" : "OR(") + items.join(", ") + u')';
}

QString FieldFact(const TatSqlField& f) {
    QString source = f.StoredTableAlias().isEmpty() ? f.FieldName()
                                                    : f.StoredTableAlias() + u'.' + f.FieldName();
    static const char* const functions[] = {"", "COUNT", "SUM", "MAX", "MIN", "AVG"};
    if (f.GroupFunction() != agfNone)
        source = QString(functions[f.GroupFunction()]) + u'(' + source + u')';
    if (f.ExpressionType() == etCustomExpr)
        source = u'{' + f.FieldExpression() + u'}';
    return (f.Active() ? QString() : QStringLiteral("-")) + f.FieldAlias() + u'=' + source;
}

const char* const kJoinTypes[] = {"INNER", "LEFT", "RIGHT"};

// The model's facts, one line per non-empty part.
QString ModelFacts(const TatMetaSQL& m) {
    QStringList lines;
    if (m.Distinct())
        lines.append("DISTINCT");
    QStringList items;
    for (const TatSqlField& f : m.SQLFields())
        items.append(FieldFact(f));
    if (!items.isEmpty())
        lines.append("F: " + items.join(", "));
    items.clear();
    for (const TatSqlTable& t : m.SQLTables())
        items.append(t.StoredTableAlias().isEmpty() ? t.TableName()
                                                    : t.TableName() + " AS " + t.StoredTableAlias());
    if (!items.isEmpty())
        lines.append("T: " + items.join(", "));
    for (const TatSQLJoin& j : m.TableJoins())
        lines.append(QString("J: %1 %2>%3 %4")
                         .arg(kJoinTypes[j.LinkType()], j.PrimaryTableAlias(),
                              j.ForeignTableAlias(), ConditionFacts(j.JoinConditions())));
    if (m.Conditions().Count() > 0)
        lines.append("W: " + ConditionFacts(m.Conditions()));
    items.clear();
    for (const TatSQLGroupField& g : m.GroupFields())
        items.append(g.FieldAlias());
    if (!items.isEmpty())
        lines.append("G: " + items.join(", "));
    items.clear();
    for (const TatSQLOrderField& o : m.OrderFields())
        items.append(o.FieldAlias() + (o.SortType() == ortDescending ? " DESC" : ""));
    if (!items.isEmpty())
        lines.append("O: " + items.join(", "));
    return lines.join(u'\n');
}

TEST(ImportSQL, ReadsSelectIntoModel) {
    struct Case {
        const char* sql;
        const char* facts;
    };
    const Case cases[] = {
        {"SELECT * FROM a", "T: a"},
        {"SELECT DISTINCT * FROM a", "DISTINCT\nT: a"},
        {"SELECT a.x AS \"My X\" FROM a", "F: My X=a.x\nT: a"},
        {"SELECT SUM(o.amount) AS total FROM o", "F: total_Sum=SUM(o.amount)\nT: o"},
        {"SELECT SUM(o.amount), SUM(o.amount), COUNT(o.id) n FROM o",
         "F: amount_Sum=SUM(o.amount), amount_Sum1=SUM(o.amount), n_Cnt=COUNT(o.id)\nT: o"},
        {"SELECT price * qty FROM t", "F: price=price\nT: t"},
        {"SELECT UPPER(name), 1, COUNT(*) FROM t",
         "F: Expr1={UPPER(name)}, Expr2={1}, Expr3={COUNT(*)}\nT: t"},
        {"SELECT a FROM t WHERE x = 1", "F: a=a\nT: t\nW: OR(Condition1:{x = 1})"},
        {"SELECT a b FROM [Order Details] od", "F: b=a\nT: Order Details AS od"},
        {"SELECT a FROM t WHERE a = 1 AND b = 2",
         "F: a=a\nT: t\nW: AND(Condition2:{a = 1}, Condition3:{b = 2})"},
        {"SELECT a FROM t WHERE a = 1 OR b = 2",
         "F: a=a\nT: t\nW: OR(Condition1:{a = 1}, Condition3:{b = 2})"},
        {"SELECT a FROM t WHERE 0 = 0", "F: a=a\nT: t\nW: OR(Condition1:TRUE)"},
        {"SELECT a FROM t WHERE 0 = 1", "F: a=a\nT: t\nW: OR(Condition1:FALSE)"},
        {"SELECT a FROM t WHERE TRUE", "F: a=a\nT: t\nW: OR(Condition1:TRUE)"},
        {"SELECT a FROM t WHERE NOT a = 1 AND b IN (1, 2) AND EXISTS (SELECT c FROM u)",
         "F: a=a\nT: t\nW: AND(Condition2:{NOT a = 1}, Condition3:{b IN (1, 2)}, "
         "Condition4:{EXISTS (SELECT c FROM u)})"},
        {"SELECT a FROM t WHERE c = 3 AND (a = 1 OR b = 2)",
         "F: a=a\nT: t\nW: AND(Condition2:{c = 3}, "
         "Condition3:OR(Condition4:{a = 1}, Condition6:{b = 2}))"},
        {"SELECT c FROM a, b WHERE a.x = b.y",
         "F: c=c, -x=a.x, -y=b.y\nT: a, b\nW: OR(Condition1:[x][=][y])"},
        {"SELECT a.x FROM a, b WHERE a.x LIKE b.x",
         "F: x=a.x, -x1=b.x\nT: a, b\nW: OR(Condition1:[x][LIKE ][x1])"},
        {"SELECT name, id FROM t ORDER BY name DESC, id",
         "F: name=name, id=id\nT: t\nO: name DESC, id"},
        {"SELECT UPPER(a) FROM t ORDER BY UPPER(a), LOWER(b) DESC, c",
         "F: Expr1={UPPER(a)}, -Expr2={LOWER(b)}, -c=c\nT: t\nO: Expr1, Expr2 DESC, c"},
        {"SELECT c.country, COUNT(o.id) FROM c, o GROUP BY c.country HAVING COUNT(o.id) > 1",
         "F: country=c.country, id_Cnt=COUNT(o.id)\nT: c, o\nG: country"},
        {"SELECT a FROM t1 RIGHT JOIN t2 ON t2.k = t1.k",
         "F: a=a, -k=t2.k, -k1=t1.k\nT: t1, t2\nJ: RIGHT t1>t2 OR(Condition1:[k][=][k1])"},
        {"SELECT a FROM t1 RIGHT JOIN t2 ON t1.k = t2.k",
         "F: a=a, -k=t1.k, -k1=t2.k\nT: t1, t2\nJ: RIGHT t1>t2 OR(Condition1:[k][=][k1])"},
        {"SELECT a FROM t1 x LEFT JOIN t2 y ON x.k = y.k INNER JOIN t3 ON t3.m = y.m",
         "F: a=a, -k=x.k, -k1=y.k, -m=t3.m, -m1=y.m\nT: t1 AS x, t2 AS y, t3\n"
         "J: LEFT x>y OR(Condition1:[k][=][k1])\nJ: INNER y>t3 OR(Condition3:[m][=][m1])"},
        {"SELECT a FROM (t1 LEFT JOIN t2 ON t1.k = t2.k AND t1.j = t2.j) INNER JOIN t3 ON "
         "t3.m = t2.m",
         "F: a=a, -k=t1.k, -k1=t2.k, -j=t1.j, -j1=t2.j, -m=t3.m, -m1=t2.m\nT: t1, t2, t3\n"
         "J: LEFT t1>t2 AND(Condition2:[k][=][k1], Condition3:[j][=][j1])\n"
         "J: INNER t2>t3 OR(Condition4:[m][=][m1])"},
    };
    for (const Case& c : cases) {
        TatMetaSQL model;
        ImportSQL(c.sql, model);
        EXPECT_EQ(S(ModelFacts(model)), c.facts) << c.sql;
    }
}

TEST(ImportSQL, ErrorsLeaveTheModelAsDocumented) {
    struct Case {
        const char* sql;
        const char* message;
        const char* factsAfter; // the model started as "SELECT k FROM keep"
    };
    const Case cases[] = {
        {"SELECT COUNT (*) FROM t", "Syntax error at row 1 character 14", "F: k=k\nT: keep"},
        {"SELECT t.* FROM t", "Syntax error at row 1 character 10", "F: k=k\nT: keep"},
        {"SELECT a\nFROM t WHERE = 1", "Syntax error at row 2 character 14", "F: k=k\nT: keep"},
        {"DELETE FROM t", "'DELETE FROM t\r\n' is not a ntSelect node", "T: keep"},
        {"UPDATE t SET a = 1", "'UPDATE t SET a = 1\r\n' is not a ntSelect node", "T: keep"},
    };
    for (const Case& c : cases) {
        TatMetaSQL model;
        ImportSQL("SELECT k FROM keep", model);
        try {
            ImportSQL(c.sql, model);
            ADD_FAILURE() << "no error for " << c.sql;
        } catch (const ts::Exception& e) {
            EXPECT_EQ(S(e.Message()), c.message);
        }
        EXPECT_EQ(S(ModelFacts(model)), c.factsAfter) << c.sql;
    }
}

TEST(ImportSQL, EmptyTextChangesNothing) {
    for (const char* sql : {"", "   \n  ", "{only a comment}"}) {
        TatMetaSQL model;
        ImportSQL("SELECT k FROM keep WHERE k = 1", model);
        const QString before = ModelFacts(model);
        ImportSQL(sql, model);
        EXPECT_EQ(S(ModelFacts(model)), S(before)) << sql;
    }
}

TEST(ImportSQL, ReplacesWhatWasThere) {
    TatMetaSQL model;
    ImportSQL("SELECT DISTINCT a FROM t1 LEFT JOIN t2 ON t1.k = t2.k WHERE a = 1 "
              "GROUP BY a ORDER BY a",
              model);
    ImportSQL("SELECT b FROM u", model);
    EXPECT_EQ(S(ModelFacts(model)), "F: b=b\nT: u");
}

// Generated SQL read back into a fresh model generates the same SQL where the grammar and the
// import keep enough: an aggregate's alias gains its suffix, and the grammar has no form for a
// join tree followed by listed tables or for a join whose right side is itself a join.
TEST(ImportSQL, RoundTripsGeneratedStatements) {
    const auto withoutRegions = [](TatMetaSQL& q) {
        qmtest::FourTables(q);
        q.SQLTables().Delete(3);
    };
    const auto sortedJoins = [](TatMetaSQL& q) {
        qmtest::FourTables(q);
        q.SetSQLSyntax(ssAccessADO);
    };
    struct Case {
        const char* name;
        std::function<void(TatMetaSQL&)> build;
        QString changeFrom; // the regenerated text differs from the first only by this change
        QString changeTo;
        QString error; // the import fails with this message instead
    };
    const Case cases[] = {
        {"example 1", qmtest::CustomersAndOrders, "AS Total\r\n", "AS Total_Sum\r\n", ""},
        {"example 2 without the unlinked table", withoutRegions, "", "", ""},
        {"example 2", qmtest::FourTables, "", "", "Syntax error at row 10 character 3"},
        {"example 2 with sorted joins", sortedJoins, "", "", "Syntax error at row 6 character 4"},
    };
    for (const Case& c : cases) {
        TatMetaSQL original;
        original.SetSQLSyntax(ssMSSQL);
        c.build(original);
        const QString first = original.SQL();
        TatMetaSQL imported;
        imported.SetSQLSyntax(original.SQLSyntax());
        try {
            ImportSQL(first, imported);
            EXPECT_TRUE(c.error.isEmpty()) << c.name;
        } catch (const ts::Exception& e) {
            EXPECT_EQ(S(e.Message()), S(c.error)) << c.name;
            continue;
        }
        QString expected = first;
        if (!c.changeFrom.isEmpty())
            expected.replace(c.changeFrom, c.changeTo);
        EXPECT_EQ(S(imported.SQL()), S(expected)) << c.name;
    }
}

TEST(ImportSQL, UnquoteAndSplitAt) {
    struct UnquoteCase {
        const char* in;
        const char* out;
    };
    for (const UnquoteCase& c : std::initializer_list<UnquoteCase>{
             {"[a b]", "a b"}, {"\"x\"", "x"}, {"[x\"", "x"}, {"[]", "[]"}, {"a", "a"},
             {"[ab", "[ab"}, {"\"sales\".\"Orders\"", "sales.Orders"}, {"sales.[Order Items]", "sales.Order Items"},
             {"[dbo.x].y", "dbo.x.y"}, {"a.b", "a.b"}})
        EXPECT_EQ(S(Unquote(c.in)), c.out) << c.in;
    const auto split = [](const char* text, const char* separator) {
        const auto [before, after] = SplitAt(text, separator);
        return S(before) + '|' + S(after);
    };
    EXPECT_EQ(split("a.x = b.y", "="), "a.x | b.y");
    EXPECT_EQ(split("x like y", "LIKE"), "x | y");
    EXPECT_EQ(split("abc", "."), "abc|");
}

} // namespace
