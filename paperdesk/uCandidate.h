#pragma once

#include <cstdint>
#include <string>

// A doctoral candidate: student ID, name and year. Immutable after construction.
class TCandidate {
public:
    TCandidate(std::string inSID, std::string inNE, std::int32_t inYR);

    const std::string& getStudentID() const { return studentID; }
    const std::string& getName() const { return name; }
    std::int32_t getYear() const { return year; }

    // "Ann Lee [ S01 ] - 2019"
    std::string toString() const;

private:
    std::string studentID;
    std::string name;
    std::int32_t year;
};
