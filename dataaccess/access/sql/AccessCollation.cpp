#include "access/sql/AccessCollation.h"

#include "Exception.h"

#include <sqlite3.h>
#include <unicode/ucol.h>

#include <algorithm>
#include <cstring>
#include <optional>

namespace ts {
namespace {

// The primary weight of each ASCII character in the root collation, 0 for those it ignores
// (control characters): at secondary strength two ASCII texts compare as their sequences of
// weights, which the tests check against ICU. Most text is ASCII, and ICU need not even be
// opened for it.
constexpr unsigned char kAsciiWeight[128] = {
    0,  0,  0,  0,  0,  0,  0,  0,  0,  1,  2,  3,  4,  5,  0,  0,
    0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,
    6,  12, 16, 28, 38, 29, 27, 15, 17, 18, 24, 32, 9,  8,  14, 25,
    39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 11, 10, 33, 34, 35, 13,
    23, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63,
    64, 65, 66, 67, 68, 69, 70, 71, 72, 73, 74, 19, 26, 20, 31, 7,
    30, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63,
    64, 65, 66, 67, 68, 69, 70, 71, 72, 73, 74, 21, 36, 22, 37, 0,
};

bool IsAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 128; });
}

// <0, 0 or >0 for two texts whose first difference, or end, comes among ASCII characters;
// nothing otherwise. The first difference of primary weights decides what follows it.
std::optional<int> CompareAscii(std::string_view a, std::string_view b) {
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        const auto x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[j]);
        if ((x | y) >= 128)
            return std::nullopt;
        const unsigned char wx = kAsciiWeight[x], wy = kAsciiWeight[y];
        if (wx == 0 || wy == 0) { // an ignored character is passed over
            i += wx == 0;
            j += wy == 0;
            continue;
        }
        if (wx != wy)
            return wx < wy ? -1 : 1;
        ++i;
        ++j;
    }
    const std::string_view restA = a.substr(i), restB = b.substr(j);
    if (!IsAscii(restA) || !IsAscii(restB))
        return std::nullopt;
    const auto counts = [](char c) { return kAsciiWeight[static_cast<unsigned char>(c)] != 0; };
    return int(std::any_of(restA.begin(), restA.end(), counts)) - int(std::any_of(restB.begin(), restB.end(), counts));
}

// The root collation at secondary strength, opened the first time a text beyond ASCII is
// compared; none when ICU cannot give it.
UCollator* RootCollator() {
    static UCollator* const collator = [] {
        UErrorCode status = U_ZERO_ERROR;
        UCollator* opened = ucol_open("", &status);
        if (U_FAILURE(status))
            return static_cast<UCollator*>(nullptr);
        ucol_setStrength(opened, UCOL_SECONDARY);
        return opened;
    }();
    return collator;
}

int Compare(void*, int lengthA, const void* a, int lengthB, const void* b) {
    return CompareAccessText({static_cast<const char*>(a), static_cast<std::size_t>(lengthA)},
                             {static_cast<const char*>(b), static_cast<std::size_t>(lengthB)});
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

int CompareAccessText(std::string_view a, std::string_view b) {
    if (a == b) // the same bytes: the commonest case when rows are grouped or joined
        return 0;
    if (const auto ascii = CompareAscii(a, b))
        return *ascii;
    UErrorCode status = U_ZERO_ERROR;
    if (UCollator* collator = RootCollator()) {
        const UCollationResult result = ucol_strcollUTF8(collator, a.data(), static_cast<int32_t>(a.size()), b.data(),
                                                         static_cast<int32_t>(b.size()), &status);
        if (U_SUCCESS(status))
            return result;
    }
    const int common = std::memcmp(a.data(), b.data(), std::min(a.size(), b.size()));
    return common != 0 ? common : (a.size() > b.size()) - (a.size() < b.size());
}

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
    for (const char* name : {"BINARY", kAccessTextCollation})
        if (sqlite3_create_collation_v2(db, name, SQLITE_UTF8, nullptr, Compare, nullptr) != SQLITE_OK)
            throw EDatabaseError(QStringLiteral("The text order could not be set up: %1")
                                     .arg(QString::fromUtf8(sqlite3_errmsg(db))));
    for (int argCount : {2, 3})
        if (sqlite3_create_function(db, "like", argCount, SQLITE_UTF8 | SQLITE_DETERMINISTIC,
                                    nullptr, Like, nullptr, nullptr) != SQLITE_OK)
            throw EDatabaseError(QStringLiteral("The text order could not be set up: %1")
                                     .arg(QString::fromUtf8(sqlite3_errmsg(db))));
}

} // namespace ts
