#include "ParserError.h"
#include "TextLines.h"
#include "TreeDump.h"
#include "atBaseParser.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace {

struct Parsed {
    TParseResult result;
    QString tree;
};

Parsed ParseWith(TatBaseParser& parser, const QStringList& grammar, const QString& input) {
    parser.SetGrammar(grammar);
    parser.SetInput(ts::SplitLines(input));
    Parsed p;
    parser.Parse(p.result);
    p.tree = DumpTree(parser);
    return p;
}

TEST(BaseParser, MatchesElementsAndBuildsTree) {
    struct Case {
        const char* what;
        QStringList grammar;
        QString input;
        TParseResultCode code;
        QString tree;
    };
    const QStringList selectName = {"<s>:SELECT <name> ", "<name>:@[(@)]"};
    const Case cases[] = {
        {"literal characters ignore case", selectName, "select x", prComplete, "name'x'"},
        {"a blank may match nothing", selectName, "SELECTx", prComplete, "name'x'"},
        {"comment before a keyword", selectName, "{x}SELECT y", prComplete, "name'y'"},
        {"comment inside a keyword", selectName, "SEL{x}ECT y", prComplete, "name'y'"},
        {"word end needs a separator", {"<s>:NOT~<n> ", "<n>:@"}, "NOTx", prMismatch, ""},
        {"word end leaves a parenthesis", {"<s>:NOT~<n> ", R"_(<n>:"(" @ ")")_"}, "NOT(x)",
         prComplete, "n'(x)'"},
        {"quoted string with doubled quotes", {"<s>:<str> ", "<str>:$"}, "'it''s'", prComplete,
         "str''it''s''"},
        {"unterminated quoted string", {"<s>:<str> ", "<str>:$"}, "'it", prEndOfInput, ""},
        {"ordered choice keeps its first success", {R"(<s>:{"<"|"<>"}<rest> )", R"(<rest>:">")"},
         "<>", prComplete, "rest'>'"},
        {"longer alternative first", {R"(<s>:{"<>"|"<"}[<rest>] )", R"(<rest>:">")"}, "<>",
         prComplete, ""},
        {"failed optional leaves no nodes", {"<s>:[<x><y>]<z> ", "<x>:A", "<y>:B", "<z>:AC"},
         "AC", prComplete, "z'AC'"},
        {"repetition", {"<s>:(<d>) ", "<d>:#"}, "123", prComplete, "d'1' d'2' d'3'"},
        {"repetition needs one match", {"<s>:(<d>) ", "<d>:#"}, "x", prMismatch, ""},
        {"repetition of possibly empty content ends", {"<s>:([<a>]) ", "<a>:A"}, "AAB",
         prMatched, "a'A' a'A'"},
        {"node text keeps consumed blanks and comments", {"<s>:<kw>", "<kw>:SELECT "},
         "SEL{x}ECT ", prComplete, "kw'SEL{x}ECT |'"},
        {"literal string ignores case", {R"(<s>:"ab" )"}, "AB", prComplete, ""},
        {"any character, digit, letter", {"<s>:%#@ "}, "?1_", prComplete, ""},
        {"letters exclude digits", {"<s>:@ "}, "1", prMismatch, ""},
        {"nested rules", {"<s>:<list> ", "<list>:<item>[( , <item>)]", "<item>:@"}, "a, b ,c",
         prComplete, "list'a, b ,c'(item'a' item'b' item'c')"},
    };
    for (const Case& c : cases) {
        TatBaseParser parser;
        const Parsed p = ParseWith(parser, c.grammar, c.input);
        EXPECT_EQ(p.result.Code, c.code) << c.what;
        EXPECT_EQ(p.tree, c.tree) << c.what;
    }
}

TEST(BaseParser, ReportsPositionsAndFurthestFailure) {
    struct Case {
        const char* what;
        QStringList grammar;
        QString input;
        TParseResultCode code;
        int pos;
        int errorPos;
        int errorRule;
    };
    const Case cases[] = {
        {"input left over", {"<s>:A"}, "A B", prMatched, 2, 2, 0},
        {"mismatch inside a rule", {"<s>:<a>", "<a>:A B C"}, "A B X", prMismatch, 5, 5, 1},
        {"input ends", {"<s>:AB %"}, "AB", prEndOfInput, 5, 5, 0},
        {"alternatives failing apart fail before the choice", {"<s>:X{ABC|AD} "}, "XABD",
         prMismatch, 2, 4, 0},
        {"alternatives failing alike keep their position", {"<s>:X{AB|AC} "}, "XAD", prMismatch,
         3, 3, 0},
    };
    for (const Case& c : cases) {
        TatBaseParser parser;
        const TParseResult r = ParseWith(parser, c.grammar, c.input).result;
        EXPECT_EQ(r.Code, c.code) << c.what;
        EXPECT_EQ(r.Pos, c.pos) << c.what;
        EXPECT_EQ(r.ErrorPos, c.errorPos) << c.what;
        EXPECT_EQ(r.ErrorNoTerminal, c.errorRule) << c.what;
        EXPECT_EQ(parser.RootNode().EndPos(), c.pos - 1) << c.what;
    }
    TatBaseParser parser;
    EXPECT_EQ(ParseWith(parser, {"<s>:AB C"}, "AB").result.ExpectedChar, u'C');
}

TEST(BaseParser, SkipsCommentsByDefinition) {
    struct Case {
        QString input;
        TParseResultCode code;
    };
    const Case cases[] = {
        {"A --note\nB", prComplete},
        {"A--note\nB", prMismatch}, // "--" must follow a blank
        {"A /* x */ B", prComplete},
        {"A B /* never closed", prComplete},
        {"A {braces are no longer comments} B", prMismatch},
    };
    for (const Case& c : cases) {
        TatBaseParser parser;
        parser.Comments() = {{"/*", "*/", ""}, {"--", "\r\n", " "}};
        EXPECT_EQ(ParseWith(parser, {"<s>:A B "}, c.input).result.Code, c.code)
            << c.input.toStdString();
    }
}

TEST(BaseParser, CharacterSetsAndCharacterTest) {
    TatBaseParser parser;
    parser.SetCharSet(3, "xyz");
    EXPECT_EQ(ParseWith(parser, {"<s>:(&3) "}, "xyzzy").result.Code, prComplete);
    EXPECT_EQ(ParseWith(parser, {"<s>:(&3) "}, "XY").result.Code, prMismatch);
    EXPECT_THROW(parser.SetCharSet(10, "a"), ts::Exception);

    EXPECT_EQ(ParseWith(parser, {"<s>:(<v>) ", "<v>:&"}, "a").result.Code, prMismatch);
    std::vector<int> asked;
    parser.NoTerminals()[1].OnCharTest = [&](const TNoTerminalNode& node, int pos) {
        EXPECT_EQ(node.NoTerminal(), 1);
        asked.push_back(pos);
        return QStringLiteral("aeiou").contains(parser.InputText()[pos - 1]);
    };
    parser.SetInput({"aeb"});
    TParseResult r;
    parser.Parse(r);
    EXPECT_EQ(r.Code, prMatched);
    EXPECT_EQ(asked, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(DumpTree(parser), "v'a' v'e'");
}

TEST(BaseParser, CompilesRuleReferencesToIndexes) {
    TatBaseParser parser;
    parser.SetGrammar({R"(<s> ignored : "<name>"<Name> <missing>)", "<NAME>:@"});
    const TNoTerminals& rules = parser.NoTerminals();
    ASSERT_EQ(rules.Count(), 2);
    EXPECT_EQ(rules[0].Name(), "s");
    EXPECT_EQ(rules[0].Source(), R"( "<name>"<Name> <missing>)");
    EXPECT_EQ(rules[0].Code(), R"( "<name>"<1> <-1>)");
    EXPECT_EQ(rules.IndexOf(u"name"), 1);
    EXPECT_EQ(rules.IndexOf(u"other"), -1);

    parser.SetGrammar({});
    EXPECT_EQ(parser.NoTerminals().Count(), 0);
    parser.SetInput({});
    TParseResult r;
    parser.Parse(r);
    EXPECT_EQ(r.Code, prComplete);
}

TEST(BaseParser, RaisesGrammarFaultsWhenReached) {
    struct Case {
        QStringList grammar;
        QString message;
    };
    const Case cases[] = {
        {{R"(<s>:A"bc)"}, "Incorrect grammar. Literal string not terminated on 's'"},
        {{"<s>:A[bc"}, "Incorrect grammar. Subexpression not terminated on 's'"},
        {{"<s>:A<t>", "<t>:{x|y"}, "Incorrect grammar. Subexpression not terminated on 't'"},
        {{"<s>:A()"}, "Incorrect grammar. Subexpression is empty on 's'"},
    };
    for (const Case& c : cases) {
        TatBaseParser parser;
        try {
            ParseWith(parser, c.grammar, "A");
            ADD_FAILURE() << "no error for " << c.grammar.join('\n').toStdString();
        } catch (const EParserError& e) {
            EXPECT_EQ(e.Message(), c.message);
            EXPECT_EQ(e.ClassName(), "EParserError");
        }
    }
    TatBaseParser parser;
    EXPECT_NO_THROW(ParseWith(parser, {"<s>:{A|[} "}, "A")) << "fault never reached";
    EXPECT_THROW(ParseWith(parser, {"<s>:<missing>"}, "A"), ts::Exception);
    EXPECT_THROW(ParseWith(parser, {"<s>:<s>"}, "A"), EParserError) << "left recursion";
}

TEST(BaseParser, ClearRefusedWhileParsing) {
    TatBaseParser parser;
    parser.SetGrammar({"<s>:<a> ", "<a>:A"});
    parser.NoTerminals()[1].OnValidate = [&](const TNoTerminalNode&) {
        parser.Clear();
        return true;
    };
    parser.SetInput({"A"});
    TParseResult r;
    try {
        parser.Parse(r);
        ADD_FAILURE() << "Clear inside a parse did not raise";
    } catch (const ts::Exception& e) {
        EXPECT_EQ(e.Message(), "Cannot clear parser when parsing");
    }
    parser.NoTerminals()[1].OnValidate = [](const TNoTerminalNode& node) {
        return node.Text() != "B";
    };
    EXPECT_NO_THROW(parser.Clear());
    parser.Parse(r);
    EXPECT_EQ(r.Code, prComplete);
    parser.SetInput({"B"});
    parser.Parse(r);
    EXPECT_EQ(r.Code, prMismatch) << "a rejected node fails its rule";
}

TEST(BaseParser, RowAndColumnOfOffset) {
    struct Case {
        int offset, row, col;
    };
    const Case cases[] = {{0, 1, 1}, {3, 1, 4}, {4, 2, 1}, {7, 2, 4}, {8, 3, 1}, {20, 3, 1}};
    for (const Case& c : cases) {
        const ts::RowCol at = GetRowCol({"ab", "cd"}, c.offset);
        EXPECT_EQ(at.Row, c.row) << c.offset;
        EXPECT_EQ(at.Col, c.col) << c.offset;
    }
}

TEST(TextLines, SplitsAtEveryLineBreakKind) {
    struct Case {
        QString text;
        QStringList lines;
    };
    const Case cases[] = {
        {"", {}},       {"a", {"a"}},           {"a\r\nb", {"a", "b"}}, {"a\nb\n", {"a", "b"}},
        {"a\rb", {"a", "b"}}, {"\n", {""}},     {"a\n\nb", {"a", "", "b"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ts::SplitLines(c.text), c.lines) << c.text.toStdString();
    EXPECT_EQ(ts::LinesText({"a", "b"}), "a\r\nb\r\n");
}

} // namespace
