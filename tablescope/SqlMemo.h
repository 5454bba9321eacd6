#pragma once

#include <Qsci/qsciscintilla.h>

class SqlLexer;

// The highlighted SQL editor: line numbers of four digits, tab 4, completion of the two words
// "SELECT" and "WHERE", optional word wrap with the right margin shown.
class SqlMemo : public QsciScintilla {
    Q_OBJECT
public:
    explicit SqlMemo(bool wordWrap, QWidget* parent = nullptr);

    static constexpr int kRightMargin = 80;
};
