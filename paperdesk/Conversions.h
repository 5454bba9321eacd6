#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// A whole number: an optional sign and decimal digits within 32 bits. Anything else raises
// EConvertError "'<text>' is not a valid integer value".
std::int32_t StrToInt(std::string_view text);

// Equality without regard to case, folding only the letters A to Z.
bool SameText(std::string_view a, std::string_view b);

// Takes the field before the first '#' off the front of `rest`, with the '#'. Without a '#' the
// field is empty and `rest` stays whole, so the last field of a line is whatever remains.
std::string TakeField(std::string& rest);
