#pragma once

#include <string>

namespace ts {

// A name as a SQLite identifier, always delimited: the loader's copy of the rule that the rest
// of the program takes from QuoteSqliteName, for a loader free of Qt.
std::string QuoteSqliteName(const std::string& name);

} // namespace ts
