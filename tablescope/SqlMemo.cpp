#include "SqlMemo.h"

#include "SqlLexer.h"

#include <Qsci/qsciapis.h>

SqlMemo::SqlMemo(bool wordWrap, QWidget* parent) : QsciScintilla(parent) {
    auto* lexer = new SqlLexer(this);
    auto* completion = new QsciAPIs(lexer);
    completion->add(QStringLiteral("SELECT"));
    completion->add(QStringLiteral("WHERE"));
    completion->prepare();
    setLexer(lexer);
    setUtf8(true);

    const QFont font = SqlEditorFont(13);
    setFont(font);
    setMarginsFont(font);
    setMarginType(0, QsciScintilla::NumberMargin);
    setMarginWidth(0, QStringLiteral("00000"));
    setMarginLineNumbers(0, true);
    setFolding(QsciScintilla::NoFoldStyle);
    setCaretLineVisible(false);
    setTabWidth(4);
    setAutoCompletionSource(QsciScintilla::AcsAPIs);
    setAutoCompletionCaseSensitivity(false);
    setAutoCompletionThreshold(2);
    if (wordWrap) {
        setWrapMode(QsciScintilla::WrapWord);
        setEdgeMode(QsciScintilla::EdgeLine);
        setEdgeColumn(kRightMargin);
    } else {
        setWrapMode(QsciScintilla::WrapNone);
    }
}
