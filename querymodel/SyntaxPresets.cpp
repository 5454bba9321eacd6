#include "SQLSyntaxConf.h"

#include <array>

namespace {

using Settings = TSQLSyntaxConf::Settings;

// One row per dialect. Columns: open and close delimiters, AS for fields, AS for tables, mask
// character, date format, inner/left/right join words, parentheses in joins, join syntax,
// sort inner joins, case sensitive, index in GROUP BY, index in ORDER BY, upper function, name
// rules.
Settings Row(const char* open, const char* close, const char* asField, const char* asTable,
             const char* mask, const char* dateFormat, const char* inner, const char* left,
             const char* right, bool parentheses, TatSQLJoinSyntax joins, bool sortInner,
             bool caseSensitive, bool indexInGroupBy, bool indexInOrderBy, const char* upper,
             TatNameRules names = nrPlain) {
    return {QString::fromLatin1(open),       QString::fromLatin1(close),
            QString::fromLatin1(asField),    QString::fromLatin1(asTable),
            QString::fromLatin1(mask),       QString::fromLatin1(dateFormat),
            QString::fromLatin1(inner),      QString::fromLatin1(left),
            QString::fromLatin1(right),      parentheses,
            joins,                           sortInner,
            caseSensitive,                   indexInGroupBy,
            indexInOrderBy,                  QString::fromLatin1(upper),
            names};
}

const std::array<Settings, 13>& Presets() {
    static const std::array<Settings, 13> presets = {
        Settings{}, // ssCustom has no preset
        Row("\"", "\"", "", "", "%", R"p('"'mm/dd/yyyy'"')p", "INNER JOIN", "LEFT JOIN",
            "RIGHT JOIN", true, alsFrom, false, true, false, false, "upper(%s)"),
        Row("[", "]", "AS", "", "*", R"p("#"mm"/"dd"/"yyyy"#")p", "INNER JOIN", "LEFT JOIN",
            "RIGHT JOIN", true, alsFrom, true, false, false, false, ""),
        Row("\"", "\"", "", "", "%", R"p("TO_DATE('"dd/mm/yyyy"', 'DD/MM/YYYY')")p", "INNER JOIN",
            "", "", true, alsWhere, false, true, false, false, "upper(%s)"),
        Row("\"", "\"", "", "", "%", R"p("CAST('"mm"/"dd"/"yyyy"' AS DATE)")p", "INNER JOIN",
            "LEFT JOIN", "RIGHT JOIN", true, alsFrom, false, true, false, false, "upper(%s)"),
        Row("[", "]", "AS", "", "%", R"p("CONVERT(DATETIME, '"mm/dd/yyyy"', 101)")p", "INNER JOIN",
            "LEFT JOIN", "RIGHT JOIN", true, alsFrom, false, false, false, false, ""),
        Row("\"", "\"", "AS", "", "%", R"p('"'yyyy-mm-dd'"')p", "INNER JOIN", "LEFT OUTER JOIN",
            "RIGHT OUTER JOIN", true, alsFrom, false, true, false, false, "upper(%s)"),
        Row("\"", "\"", "AS", "", "%", R"p("CAST('"yyyy"-"mm"-"dd"' AS DATETIME)")p",
            "INNER JOIN", "LEFT JOIN", "RIGHT JOIN", true, alsFrom, false, false, false, false,
            "", nrMySQL),
        Row("\"", "\"", "AS", "", "%", R"p("CAST('"ddddd"' AS DATETIME)")p", "INNER JOIN",
            "LEFT JOIN", "RIGHT JOIN", false, alsFrom, false, true, false, false, "upper(%s)"),
        Row("[", "]", "AS", "", "%", R"p("#"mm"/"dd"/"yyyy"#")p", "INNER JOIN", "LEFT JOIN",
            "RIGHT JOIN", true, alsFrom, true, false, false, false, ""),
        Row("\"", "\"", "AS", "", "%", R"p("'"yyyy-mm-dd"'")p", "INNER JOIN", "LEFT OUTER JOIN",
            "RIGHT OUTER JOIN", true, alsFrom, false, true, false, false, "upper(%s)"),
        Row("\"", "\"", "", "", "%", R"p("CAST('"mm"/"dd"/"yyyy"' AS DATE)")p", "INNER JOIN",
            "LEFT JOIN", "RIGHT JOIN", true, alsFrom, false, true, true, true, "upper(%s)"),
        // PostgreSQL: ISO date literals, text compared without case through lower().
        Row("\"", "\"", "AS", "", "%", R"p("DATE '"yyyy"-"mm"-"dd"'")p", "INNER JOIN",
            "LEFT JOIN", "RIGHT JOIN", true, alsFrom, false, true, false, false, "lower(%s)",
            nrPostgreSQL),
    };
    return presets;
}

} // namespace

const TSQLSyntaxConf::Settings& SyntaxPreset(TatSQLSyntax syntax) {
    return Presets()[static_cast<size_t>(syntax)];
}
