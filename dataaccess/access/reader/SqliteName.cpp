#include "access/reader/SqliteName.h"

namespace ts {

std::string QuoteSqliteName(const std::string& name) {
    std::string quoted = "\"";
    for (char c : name) {
        quoted += c;
        if (c == '"')
            quoted += '"';
    }
    return quoted + '"';
}

} // namespace ts
