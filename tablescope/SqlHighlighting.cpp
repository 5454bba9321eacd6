#include "SqlHighlighting.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

namespace {

constexpr std::array<std::string_view, 47> kKeywords = {
    "and",       "begin",       "break",  "by",     "close",    "continue", "create", "deallocate",
    "declare",   "delete",      "do",     "else",   "end",      "exec",     "fetch",  "for",
    "from",      "group",       "having", "if",     "inner",    "insert",   "join",   "left",
    "like",      "not",         "on",     "open",   "or",       "order",    "outer",  "proc",
    "procedure", "repeat",      "return", "right",  "rollback", "select",   "set",    "to",
    "trans",     "transaction", "until",  "update", "values",   "where",    "while"};

bool isSymbol(char c) {
    return c != '\0' && std::strchr(" ,;:.(){}[]=-*/^%<>#\r\n", c);
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isWordChar(char c) {
    return isDigit(c) || c == '_' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
           static_cast<unsigned char>(c) >= 0x80;
}

class Runs {
public:
    void add(qsizetype start, qsizetype length, SqlStyle style) {
        if (length <= 0)
            return;
        if (!runs_.empty() && runs_.back().style == style &&
            runs_.back().start + runs_.back().length == start) {
            runs_.back().length += length;
            return;
        }
        runs_.push_back({start, length, style});
    }
    std::vector<StyledRun> take() { return std::move(runs_); }

private:
    std::vector<StyledRun> runs_;
};

qsizetype findFrom(QByteArrayView text, qsizetype from, char what, qsizetype notFound) {
    const qsizetype at = text.indexOf(what, from);
    return at < 0 ? notFound : at;
}

} // namespace

bool IsSqlKeyword(QByteArrayView word) {
    std::string lower(word.size(), '\0');
    std::transform(word.begin(), word.end(), lower.begin(),
                   [](char c) { return (c >= 'A' && c <= 'Z') ? char(c + 32) : c; });
    return std::find(kKeywords.begin(), kKeywords.end(), lower) != kKeywords.end();
}

std::vector<StyledRun> ClassifySql(QByteArrayView text, bool inBlockComment) {
    Runs runs;
    const qsizetype n = text.size();
    qsizetype i = 0;
    if (inBlockComment) {
        const qsizetype close = findFrom(text, 0, '}', n - 1);
        runs.add(0, close + 1, SqlStyle::Comment);
        i = close + 1;
    }
    while (i < n) {
        const char c = text[i];
        qsizetype end = i + 1;
        SqlStyle style = SqlStyle::Default;
        if (c == '{') {
            end = findFrom(text, i + 1, '}', n - 1) + 1;
            style = SqlStyle::Comment;
        } else if (c == '\'') {
            end = std::min(findFrom(text, i, '\r', n), findFrom(text, i, '\n', n));
            style = SqlStyle::Comment;
        } else if (c == '"') {
            const qsizetype lineEnd =
                std::min(findFrom(text, i, '\r', n), findFrom(text, i, '\n', n));
            end = std::min(findFrom(text, i + 1, '"', n) + 1, lineEnd);
            style = SqlStyle::String;
        } else if (isSymbol(c)) {
            style = SqlStyle::Symbol;
        } else if (isWordChar(c)) {
            while (end < n && isWordChar(text[end]))
                ++end;
            const QByteArrayView word = text.sliced(i, end - i);
            if (std::all_of(word.begin(), word.end(), isDigit))
                style = SqlStyle::Number;
            else if (IsSqlKeyword(word))
                style = SqlStyle::Keyword;
        }
        runs.add(i, end - i, style);
        i = end;
    }
    return runs.take();
}
