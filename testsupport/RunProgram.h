#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace ts::test {

struct ProgramResult {
    int exitCode = -1; // the exit status, or -1 when the program did not exit normally
    std::string out;
    std::string err;
};

// Runs `program` with `args` in folder `dir`, feeding `input` on standard input.
ProgramResult RunProgram(const std::filesystem::path& program, const std::vector<std::string>& args,
                         const std::filesystem::path& dir, const std::string& input = {});

} // namespace ts::test
