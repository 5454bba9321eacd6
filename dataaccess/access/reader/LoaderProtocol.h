#pragma once

#include <optional>
#include <string>
#include <vector>

namespace ts {

// The loader's lines are fields separated by tabs. A field escapes the backslash, tab, line feed
// and carriage return as \\, \t, \n and \r, so any name fits in one field.
std::string EscapeField(const std::string& text);
std::string UnescapeField(const std::string& field);
// A line's fields, unescaped.
std::vector<std::string> SplitFields(const std::string& line);

// What the loader has written so far for one request: the answer ends with a line "OK" or a line
// "ERROR\t<reason>"; status words count only at the start of a line.
struct LoaderAnswer {
    bool complete = false;
    std::optional<std::string> error; // the unescaped reason
};
LoaderAnswer ReadLoaderAnswer(const std::string& output);

} // namespace ts
