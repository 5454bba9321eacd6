#include "SqlMemo.h"

#include "SqlLexer.h"

#include <Qsci/qsciabstractapis.h>

namespace {

// Completion from a fixed word list, matched by prefix without regard to case. Synchronous,
// unlike QsciAPIs, whose preparation thread must not outlive the editor.
class WordCompletion : public QsciAbstractAPIs {
public:
    WordCompletion(QsciLexer* lexer, QStringList words)
        : QsciAbstractAPIs(lexer), words_(std::move(words)) {}

    void updateAutoCompletionList(const QStringList& context, QStringList& list) override {
        const QString prefix = context.isEmpty() ? QString() : context.last();
        for (const QString& word : words_) {
            if (word.startsWith(prefix, Qt::CaseInsensitive))
                list << word;
        }
    }

    QStringList callTips(const QStringList&, int, QsciScintilla::CallTipsStyle,
                         QList<int>&) override {
        return {};
    }

private:
    QStringList words_;
};

} // namespace

SqlMemo::SqlMemo(bool wordWrap, QWidget* parent) : QsciScintilla(parent) {
    auto* lexer = new SqlLexer(this);
    new WordCompletion(lexer, {QStringLiteral("SELECT"), QStringLiteral("WHERE")});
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
