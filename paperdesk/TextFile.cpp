#include "TextFile.h"

#include "Errors.h"

#include <cerrno>
#include <cstring>
#include <fstream>

namespace {

std::string systemReason() {
    return std::strerror(errno);
}

} // namespace

TextReader::TextReader(const std::filesystem::path& file) {
    errno = 0;
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw EInOutError("Cannot open \"" + file.string() + "\": " + systemReason());
    // read() reports a failing read as badbit; copying the stream buffer would take it for an
    // empty file.
    std::string text;
    char chunk[4096];
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0)
        text.append(chunk, static_cast<std::size_t>(in.gcount()));
    if (in.bad())
        throw EInOutError("Cannot read \"" + file.string() + "\": " + systemReason());
    std::size_t start = 0;
    while (start < text.size()) {
        auto end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines_.push_back(std::move(line));
        start = end + 1;
    }
}

std::string TextReader::ReadLine() {
    return Eof() ? std::string() : lines_[next_++];
}

void WriteTextFile(const std::filesystem::path& file, const std::string& text) {
    errno = 0;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out)
        throw EInOutError("Cannot create \"" + file.string() + "\": " + systemReason());
    out << text;
    out.close();
    if (!out)
        throw EInOutError("Cannot write \"" + file.string() + "\": " + systemReason());
}
