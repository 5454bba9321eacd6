#include "AccessCollation.h"

#include "Exception.h"

#include <sqlite3.h>
#include <unicode/ucol.h>

#include <algorithm>
#include <cstring>

namespace ts {
namespace {

int Compare(void* collator, int lengthA, const void* a, int lengthB, const void* b) {
    UErrorCode status = U_ZERO_ERROR;
    const UCollationResult result =
        ucol_strcollUTF8(static_cast<UCollator*>(collator), static_cast<const char*>(a), lengthA,
                         static_cast<const char*>(b), lengthB, &status);
    if (U_SUCCESS(status))
        return result;
    const int common = std::memcmp(a, b, static_cast<std::size_t>(std::min(lengthA, lengthB)));
    return common != 0 ? common : lengthA - lengthB;
}

QString TextArgument(sqlite3_value* value) {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(value)),
                             sqlite3_value_bytes(value));
}

// like(pattern, text [, escape]), which SQLite calls for "text LIKE pattern [ESCAPE escape]".
void Like(sqlite3_context* context, int argc, sqlite3_value** argv) {
    for (int i = 0; i < argc; ++i)
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL)
            return sqlite3_result_null(context);
    QChar escape;
    if (argc == 3) {
        const QString e = TextArgument(argv[2]);
        if (e.size() != 1)
            return sqlite3_result_error(context, "ESCAPE expression must be a single character", -1);
        escape = e[0];
    }
    sqlite3_result_int(context, MatchesLike(TextArgument(argv[1]), TextArgument(argv[0]), escape));
}

} // namespace

bool MatchesLike(QStringView text, QStringView pattern, QChar escape) {
    const QString t = text.toString().toCaseFolded();
    const QString p = pattern.toString().toCaseFolded();
    // Greedy with one backtrack point: the last "%" seen and where its run ends so far.
    qsizetype ti = 0, pi = 0, starP = -1, starT = 0;
    while (ti < t.size()) {
        if (pi < p.size() && p[pi] == u'%') {
            starP = ++pi;
            starT = ti;
            continue;
        }
        if (pi < p.size()) {
            const bool escaped = !escape.isNull() && p[pi] == escape && pi + 1 < p.size();
            const QChar wanted = escaped ? p[pi + 1] : p[pi];
            if ((!escaped && wanted == u'_') || wanted == t[ti]) {
                pi += escaped ? 2 : 1;
                ++ti;
                continue;
            }
        }
        if (starP < 0)
            return false;
        pi = starP;
        ti = ++starT;
    }
    while (pi < p.size() && p[pi] == u'%')
        ++pi;
    return pi == p.size();
}

void UseAccessTextOrder(sqlite3* db) {
    // BINARY is the default collation: replacing it covers comparisons of computed text. SQLite
    // sorts by BINARY with its own byte comparison, so columns name the order explicitly.
    for (const char* name : {"BINARY", kAccessTextCollation}) {
        UErrorCode status = U_ZERO_ERROR;
        UCollator* collator = ucol_open("", &status);
        if (U_FAILURE(status))
            throw EDatabaseError(QStringLiteral("The text order could not be set up: %1")
                                     .arg(QString::fromLatin1(u_errorName(status))));
        ucol_setStrength(collator, UCOL_SECONDARY);
        const int rc = sqlite3_create_collation_v2(db, name, SQLITE_UTF8, collator, Compare,
                                                   [](void* c) { ucol_close(static_cast<UCollator*>(c)); });
        if (rc != SQLITE_OK) {
            ucol_close(collator);
            throw EDatabaseError(QStringLiteral("The text order could not be set up: %1")
                                     .arg(QString::fromUtf8(sqlite3_errmsg(db))));
        }
    }
    for (int argCount : {2, 3})
        if (sqlite3_create_function(db, "like", argCount, SQLITE_UTF8 | SQLITE_DETERMINISTIC,
                                    nullptr, Like, nullptr, nullptr) != SQLITE_OK)
            throw EDatabaseError(QStringLiteral("The text order could not be set up: %1")
                                     .arg(QString::fromUtf8(sqlite3_errmsg(db))));
}

} // namespace ts
