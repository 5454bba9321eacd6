#include "access/reader/LoaderProtocol.h"

namespace ts {

std::string EscapeField(const std::string& text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '\\': escaped += "\\\\"; break;
        case '\t': escaped += "\\t"; break;
        case '\n': escaped += "\\n"; break;
        case '\r': escaped += "\\r"; break;
        default: escaped += c;
        }
    }
    return escaped;
}

std::string UnescapeField(const std::string& field) {
    std::string text;
    text.reserve(field.size());
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] != '\\' || i + 1 == field.size()) {
            text += field[i];
            continue;
        }
        switch (field[++i]) {
        case 't': text += '\t'; break;
        case 'n': text += '\n'; break;
        case 'r': text += '\r'; break;
        default: text += field[i];
        }
    }
    return text;
}

std::vector<std::string> SplitFields(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t from = 0;
    for (;;) {
        const std::size_t tab = line.find('\t', from);
        fields.push_back(UnescapeField(line.substr(from, tab - from)));
        if (tab == std::string::npos)
            return fields;
        from = tab + 1;
    }
}

LoaderAnswer ReadLoaderAnswer(const std::string& output) {
    LoaderAnswer answer;
    std::size_t start = 0;
    for (std::size_t end; (end = output.find('\n', start)) != std::string::npos; start = end + 1) {
        const std::string line = output.substr(start, end - start);
        if (line == "OK") {
            answer.complete = true;
        } else if (line.rfind("ERROR\t", 0) == 0) {
            answer.complete = true;
            answer.error = UnescapeField(line.substr(6));
        }
        if (answer.complete)
            return answer;
    }
    return answer;
}

} // namespace ts
