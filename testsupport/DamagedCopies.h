#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace ts::test {

// A copy of a fixture with one kind of damage real files show, made by the tests and the
// benchmarks alike so that no damaged file is kept in the repository.
struct DamagedCopy {
    std::string name;    // the copy's file name
    std::string fixture; // the sound file of tests/data it is made from
    std::string table;   // the table the damage hits
    std::function<void(std::string& bytes)> damage;
};

const std::vector<DamagedCopy>& DamagedCopies();
const DamagedCopy& DamagedCopyNamed(const std::string& name);
// Writes `copy`, made from its fixture in `fixtureDir`, into `dir`; its path.
std::filesystem::path WriteDamagedCopy(const DamagedCopy& copy,
                                       const std::filesystem::path& fixtureDir,
                                       const std::filesystem::path& dir);

} // namespace ts::test
