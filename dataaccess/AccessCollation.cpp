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

} // namespace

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
}

} // namespace ts
