#pragma once

#include <QString>

namespace ts {

// Access SQL to SQLite SQL: [names] and "strings" quoted the SQLite way, #date# literals as ISO
// text, True/False/Yes/No as 1/0, DISTINCTROW dropped, Mod as %, TOP n [PERCENT] as LIMIT, the
// functions Left( and Right( as ts_Left( and ts_Right(, and
// & chains as ts_concat(...) with Access's Null handling. Text inside string literals, names and
// comments is never changed. Throws EDatabaseError on a date literal Access would reject.
QString TranslateAccessSql(const QString& sql);

} // namespace ts
