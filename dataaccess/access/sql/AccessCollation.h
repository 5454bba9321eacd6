#pragma once

#include <QStringView>

#include <string_view>

struct sqlite3;

namespace ts {

// The name of Access's text order in the work database, for text columns.
inline constexpr char kAccessTextCollation[] = "ACCESSTEXT";

// Registers Access's text order on `db`, also as its default collation, so that columns compare
// as Access does (=, <, IN, GROUP BY, DISTINCT, MIN/MAX; ORDER BY on columns; computed values
// where the statement names the collation): without regard to case, accented letters next to
// their base letter, the same on every machine whatever its locale (the root collation at
// secondary strength; ICU is opened only when text beyond ASCII is compared). LIKE ignores case
// beyond ASCII too. Throws EDatabaseError when the collation cannot be registered.
void UseAccessTextOrder(sqlite3* db);

// Access's text order for two UTF-8 texts: <0, 0 or >0.
int CompareAccessText(std::string_view a, std::string_view b);

// Whether `text` matches the LIKE `pattern` ("%" any run, "_" one character, `escape` before
// either stands for itself), without regard to case.
bool MatchesLike(QStringView text, QStringView pattern, QChar escape = QChar());

} // namespace ts
