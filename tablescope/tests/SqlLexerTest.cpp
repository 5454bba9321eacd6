#include "QtPrinters.h"
#include "SqlHighlighting.h"
#include "SqlMemo.h"

#include <gtest/gtest.h>

namespace {

// One letter per byte: D default, K keyword, S string, Y symbol, C comment, N number.
QString styleLetters(SqlMemo& memo) {
    memo.SendScintilla(QsciScintilla::SCI_COLOURISE, 0, -1);
    const QString letters = QStringLiteral("DKSYCN");
    const long length = memo.SendScintilla(QsciScintilla::SCI_GETLENGTH);
    QString result;
    for (long i = 0; i < length; ++i)
        result += letters[static_cast<int>(memo.SendScintilla(QsciScintilla::SCI_GETSTYLEAT, i))];
    return result;
}

} // namespace

TEST(SqlLexer, StylesEachCharacter) {
    struct Case {
        const char* sql;
        const char* styles;
    };
    const Case cases[] = {
        {"select a", "KKKKKKYD"},
        {"SeLeCt x FROM t", "KKKKKKYDYKKKKYD"},
        {"selected fromage", "DDDDDDDDYDDDDDDD"},
        {"a 'rest, \"of\" line\nb", "DYCCCCCCCCCCCCCCCCYD"},
        {"a -- no comment", "DYYYYDDYDDDDDDD"},
        {"{multi\nline} 12", "CCCCCCCCCCCCYNN"},
        {"x{a}y", "DCCCD"},
        {"\"str\" 3.5", "SSSSSYNYN"},
        {"\"open\nx", "SSSSSYD"},
        {"t1 12ab 7", "DDYDDDDYN"},
        {"a<>b;c#d^e%f[g]", "DYYDYDYDYDYDYDY"},
        {"where x\r\nand y", "KKKKKYDYYKKKYD"},
    };
    SqlMemo memo(true);
    for (const auto& c : cases) {
        memo.setText(QString::fromUtf8(c.sql));
        EXPECT_EQ(styleLetters(memo), QString::fromLatin1(c.styles)) << c.sql;
    }
}

TEST(SqlLexer, EditingRestylesAnOpenBlockComment) {
    SqlMemo memo(false);
    memo.setText(QStringLiteral("select\nfrom\nwhere"));
    EXPECT_EQ(styleLetters(memo), QStringLiteral("KKKKKKYKKKKYKKKKK"));
    memo.insertAt(QStringLiteral("{"), 1, 0);
    EXPECT_EQ(styleLetters(memo), QStringLiteral("KKKKKKYCCCCCCCCCCC"));
    memo.insertAt(QStringLiteral("}"), 1, 3);
    EXPECT_EQ(styleLetters(memo), QStringLiteral("KKKKKKYCCCCDDYKKKKK"));
}

TEST(SqlLexer, EditorSettings) {
    SqlMemo wrapping(true), plain(false);
    EXPECT_EQ(wrapping.wrapMode(), QsciScintilla::WrapWord);
    EXPECT_EQ(wrapping.edgeMode(), QsciScintilla::EdgeLine);
    EXPECT_EQ(plain.wrapMode(), QsciScintilla::WrapNone);
    EXPECT_EQ(plain.tabWidth(), 4);
    EXPECT_TRUE(plain.marginLineNumbers(0));
    EXPECT_FALSE(IsSqlKeyword("selectx"));
    EXPECT_TRUE(IsSqlKeyword("TRANSACTION"));
}

TEST(SqlLexer, CompletesTheTwoWords) {
    SqlMemo memo(false);
    memo.show();
    memo.setText(QStringLiteral("se"));
    memo.setCursorPosition(0, 2);
    memo.autoCompleteFromAPIs();
    ASSERT_TRUE(memo.isListActive());
    memo.SendScintilla(QsciScintilla::SCI_AUTOCCOMPLETE);
    EXPECT_EQ(memo.text(), "SELECT");
}
