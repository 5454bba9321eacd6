#pragma once

#include <string>

// Writes `text` and a line break to standard output. Texts are built with CR LF line breaks;
// the console gets the platform's line break. EInOutError when the write fails.
void WriteLine(const std::string& text);

// Waits for one line on standard input; returns at once at end of input.
void WaitForEnter();
