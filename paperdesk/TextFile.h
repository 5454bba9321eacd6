#pragma once

#include <filesystem>
#include <string>
#include <vector>

// Line-oriented text files. Lines end with CR LF or LF when read; CR LF when written.
class TextReader {
public:
    // Reads the whole file; EInOutError naming the file when it cannot be read.
    explicit TextReader(const std::filesystem::path& file);

    bool Eof() const { return next_ >= lines_.size(); }
    // The next line without its line break; past the end, an empty line.
    std::string ReadLine();

private:
    std::vector<std::string> lines_;
    std::size_t next_ = 0;
};

// Creates or overwrites `file` with `text`; EInOutError naming the file on failure.
void WriteTextFile(const std::filesystem::path& file, const std::string& text);

inline constexpr const char* kLineBreak = "\r\n";
