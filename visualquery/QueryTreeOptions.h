#pragma once

#include "ClauseOptions.h"

#include <array>

// What the tree's rows and sentences read from the builder's settings.
struct TQueryTreeOptions {
    std::array<TClauseOptions, kQuerySectionCount> sections{};
    bool showQueryTitle = true;
    bool editQueryTitle = true;
    bool disablePrettyText = false;
    // Table and field names are typed in: no database offers them.
    bool typedNames = true;
};
