#include "Exception.h"
#include "ParserError.h"
#include "SqlGrammar.h"
#include "atSqlParser.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace {

struct SqlCase {
    QString sql;
    int row; // -1 when the text is valid
    int col;
};

TEST(SqlParser, AcceptsTheGrammarsStatements) {
    const SqlCase cases[] = {
        {"", -1, -1},
        {"  {only a comment}\n", -1, -1},
        {"SELECT * FROM a", -1, -1},
        {"select distinct a.x AS \"My X\", SUM(o.amount) total, COUNT(*) FROM a, o\n"
         "WHERE a.id = o.id AND NOT a.x IS NULL OR (a.y LIKE 'x%' AND a.z IN (1, 2))\n"
         "GROUP BY a.x HAVING SUM(o.amount) > 10 ORDER BY a.x DESC, 2",
         -1, -1},
        {"SELECT * FROM a LEFT JOIN b ON a.id = b.id INNER JOIN c ON c.k = b.k", -1, -1},
        {"SELECT * FROM (a LEFT JOIN b ON a.id = b.id) RIGHT JOIN c ON c.k = b.k", -1, -1},
        {"SELECT [Order Details].Quantity FROM [Order Details] WHERE UnitPrice*2 >= :limit",
         -1, -1},
        {QString::fromUtf8("SELECT [Straße] FROM \"Bücher\""), -1, -1},
        {"SELECT o.\"Mixed_Col\" FROM \"Sales\".\"Orders\" o LEFT JOIN sales.\"Item List\" i "
         "ON i.k = o.k INNER JOIN \"public\".items2 p ON p.k = o.k",
         -1, -1},
        {"SELECT a FROM t WHERE EXISTS (SELECT b FROM u) UNION SELECT c FROM v", -1, -1},
        {"INSERT INTO t (a, b) VALUES (1, 'it''s')", -1, -1},
        {"UPDATE t SET a = 1, b = UPPER(c) WHERE d = 2", -1, -1},
        {"DELETE FROM t WHERE a = :p", -1, -1},
        {"SELECT COUNT (*) FROM t", 1, 14},
        {"SELECT t.* FROM t", 1, 10},
        {"SELECT a\nFROM t WHERE = 1", 2, 14},
        {"SELECT a\nFROM t WHERE", 3, 1}, // the input ended: the row after the last
        {"SELECT a FROM t WHERE x = 'open", 1, 27},
        {QString::fromUtf8("SELECT Größe FROM t"), 1, 10},
    };
    for (const SqlCase& c : cases) {
        TatSqlParser parser;
        parser.SetSQLText(c.sql);
        parser.Parse();
        EXPECT_EQ(parser.Valid(), c.row < 0) << c.sql.toStdString();
        EXPECT_EQ(parser.ErrorRow(), c.row) << c.sql.toStdString();
        EXPECT_EQ(parser.ErrorCol(), c.col) << c.sql.toStdString();
    }
}

TEST(SqlParser, DeepNestingIsAnErrorNotACrash) {
    const auto nested = [](int depth) {
        return "SELECT a FROM t WHERE " + QString(depth, u'(') + "a = 1" + QString(depth, u')');
    };
    TatSqlParser parser;
    parser.SetSQLText(nested(200));
    parser.Parse();
    EXPECT_TRUE(parser.Valid());
    parser.SetSQLText(nested(50000));
    try {
        parser.Parse();
        ADD_FAILURE() << "no error for deep nesting";
    } catch (const EParserError& e) {
        EXPECT_TRUE(e.Message().startsWith("Input nested too deeply at row 1 character "))
            << e.Message().toStdString();
    }
}

TEST(SqlParser, ReservedWordsAreNeverAliases) {
    struct Case {
        QString sql;
        int fieldChildren;
        int tableChildren;
    };
    const Case cases[] = {
        {"SELECT a FROM t WHERE x = 1", 1, 1},
        {"SELECT a FROM t ORDER BY a", 1, 1},
        {"SELECT a FROM t LEFT JOIN u ON t.k = u.k", 1, 1},
        {"SELECT a b FROM t c", 2, 2},
        {"SELECT a AS [From] FROM t AS \"Join\"", 2, 2},
    };
    for (const Case& c : cases) {
        TatSqlParser parser;
        parser.SetSQLText(c.sql);
        parser.Parse();
        ASSERT_TRUE(parser.Valid()) << c.sql.toStdString();
        const TNoTerminalNode& select = NodeAt(parser.RootNode(), {{0, ntSelect}});
        EXPECT_EQ(NodeAt(select, {{0, ntFldlst_slc}, {0, ntFielddef}}).Nodes().Count(),
                  c.fieldChildren)
            << c.sql.toStdString();
        const TNoTerminalNode& source = NodeAt(select, {{1, ntSource}}).Nodes()[0];
        EXPECT_EQ(NodeAt(source, {{0, ntTable}}).Nodes().Count(), c.tableChildren)
            << c.sql.toStdString();
    }
}

TEST(SqlParser, NodePathsReportWhatIsMissing) {
    TatSqlParser parser;
    parser.SetSQLText("INSERT INTO t VALUES (1)");
    parser.Parse();
    ASSERT_TRUE(parser.Valid());
    const TNoTerminalNode& root = parser.RootNode();
    struct Case {
        std::initializer_list<ts::NodeStep> path;
        QString message; // empty when the path exists
        bool exists;
    };
    const Case cases[] = {
        {{{0, ntSelect}}, "'INSERT INTO t VALUES (1)\r\n' is not a ntSelect node", false},
        {{{1, ntInsert}}, "'INSERT INTO t VALUES (1)\r\n' do not contains subnode 1", false},
        {{{0, ntInsert}, {1, ntValues}, {0, ntNumber}}, "", true},
        {{{0, ntInsert}, {0, ntANY}}, "'INSERT INTO t VALUES (1)' is not a ntANY node", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NodePathExists(root, c.path), c.exists) << c.message.toStdString();
        try {
            const TNoTerminalNode& node = NodeAt(root, c.path);
            EXPECT_TRUE(c.message.isEmpty()) << c.message.toStdString();
            EXPECT_EQ(node.Text(), "1");
        } catch (const ts::Exception& e) {
            EXPECT_EQ(e.Message(), c.message);
        }
    }
}

TEST(SqlParser, NodeKindsFollowTheGrammarLines) {
    const QStringList& lines = ts::SqlGrammarLines();
    const auto kindOfRule = [&](const QString& name) {
        for (int i = 0; i < lines.size(); ++i)
            if (lines[i].startsWith(u'<' + name + u'>'))
                return i;
        return -1;
    };
    EXPECT_EQ(kindOfRule("sql"), ntSql);
    EXPECT_EQ(kindOfRule("orderby"), ntOrderby);
    EXPECT_EQ(kindOfRule("concat_oper"), ntConcat_oper);
    EXPECT_EQ(kindOfRule("countallexpr"), ntCountAllExpr);
    EXPECT_EQ(kindOfRule("spacedname"), ntANY);
    EXPECT_EQ(lines.size(), ntANY + 1);
    EXPECT_TRUE(lines.front().endsWith(u"}] ")) << "the start rule takes trailing blanks";
    EXPECT_EQ(SqlNoTerminalName(ntSelect), "ntSelect");
    EXPECT_EQ(SqlNoTerminalName(ntallfieldsexp), "ntallfieldsexp");
    EXPECT_EQ(SqlNoTerminalName(ntANY), "ntANY");
}

TEST(SqlParser, NewTextResetsTheErrorState) {
    TatSqlParser parser;
    parser.SetSQLText("SELECT = FROM t");
    parser.Parse();
    EXPECT_FALSE(parser.Valid());
    EXPECT_EQ(parser.ErrorRow(), 1);
    EXPECT_EQ(parser.ErrorCol(), 8);
    parser.SetSQLText("SELECT = FROM t");
    EXPECT_FALSE(parser.Valid()) << "the same text keeps its result";
    parser.SetSQLText("SELECT a FROM t");
    EXPECT_TRUE(parser.Valid());
    EXPECT_EQ(parser.ErrorRow(), -1);
    EXPECT_EQ(parser.ErrorCol(), -1);
}

} // namespace
