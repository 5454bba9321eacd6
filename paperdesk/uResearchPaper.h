#pragma once

#include <string>

// A research paper with its requirement code ("180TF": pages, peer reviewed, field research)
// and the review rules of its department.
class TResearchPaper {
public:
    TResearchPaper(std::string inTE, std::string inDT, std::string inRC, std::string inSID);

    const std::string& getTitle() const { return title; }
    const std::string& getDepartment() const { return department; }
    const std::string& getReqCode() const { return reqCode; }
    const std::string& getStudentID() const { return studentID; }

    // Both raise EConvertError when the page count of the code is not a whole number.
    bool meetsDeptRequirements() const;
    bool onDeansList() const;

    // Three lines, each ended by CR LF: title, author's student ID, verdict.
    std::string toString() const;

private:
    std::string title;
    std::string department;
    std::string reqCode;
    std::string studentID;
};

// The report block a department's papers fall into.
enum class DepartmentGroup { MatSci, BusCom, HumArt, Other };
DepartmentGroup GroupOf(const std::string& department);
