#pragma once

#include <QByteArrayView>
#include <vector>

// The highlighting rules of the SQL editors, independent of the editor widget. Works on UTF-8
// bytes so that positions are the editor's own.
enum class SqlStyle { Default, Keyword, String, Symbol, Comment, Number };

struct StyledRun {
    qsizetype start;
    qsizetype length;
    SqlStyle style;
};

// Styles `text` from its start. `inBlockComment` says the text begins inside a { } comment.
// Runs cover the text without gaps; adjacent characters of one style form one run.
std::vector<StyledRun> ClassifySql(QByteArrayView text, bool inBlockComment = false);

bool IsSqlKeyword(QByteArrayView word);
