#include "Console.h"

#include "Errors.h"

#include <iostream>

void WriteLine(const std::string& text) {
    std::string out;
    out.reserve(text.size() + 1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue;
        out += text[i];
    }
    out += '\n';
    std::cout << out << std::flush;
    if (!std::cout)
        throw EInOutError("Cannot write to standard output");
}

void WaitForEnter() {
    std::string line;
    std::getline(std::cin, line);
    if (std::cin.bad())
        throw EInOutError("Cannot read from standard input");
}
