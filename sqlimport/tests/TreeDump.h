#pragma once

#include "atBaseParser.h"

#include <QString>

// The match tree below the root as text: each node as name'text' with its children in
// parentheses, line breaks shown as "|".
QString DumpTree(const TatBaseParser& parser);
