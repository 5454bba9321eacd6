#pragma once

#include <QString>

namespace ts {

// Access SQL to SQLite SQL: [names] and "strings" quoted the SQLite way, #date# literals as ISO
// text, True/False/Yes/No as 1/0, DISTINCTROW dropped, Mod as %, TOP n [PERCENT] as LIMIT (with
// the rows tied with the last one when the SELECT has an ORDER BY), the functions Left(, Right(
// and IsNull( as ts_Left( ..., and & chains as ts_concat(...) with Access's Null handling; with
// `textCollation`, every ORDER BY key sorts text by that collation. Text inside string literals,
// names and comments is never changed. Throws EDatabaseError on a date literal Access would reject.
QString TranslateAccessSql(const QString& sql, const QString& textCollation = {});

} // namespace ts
