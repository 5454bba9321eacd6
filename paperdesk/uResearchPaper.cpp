#include "uResearchPaper.h"

#include "Conversions.h"
#include "TextFile.h"

namespace {

struct Requirement {
    int pages;
    bool peerReviewed;
    bool fieldResearch;
};

Requirement decode(const std::string& code) {
    const auto flag = [&](std::size_t fromEnd) {
        return code.size() >= fromEnd && SameText(code.substr(code.size() - fromEnd, 1), "T");
    };
    const std::string pages = code.size() >= 2 ? code.substr(0, code.size() - 2) : std::string();
    return {StrToInt(pages), flag(2), flag(1)};
}

bool meets(DepartmentGroup group, const Requirement& r) {
    switch (group) {
    case DepartmentGroup::MatSci:
        return r.pages >= 50 && r.peerReviewed && r.fieldResearch;
    case DepartmentGroup::BusCom:
        return r.pages >= 80 && r.peerReviewed;
    case DepartmentGroup::HumArt:
        return r.pages >= 100 && r.peerReviewed && r.fieldResearch;
    case DepartmentGroup::Other:
        break;
    }
    return r.pages >= 150 && r.peerReviewed;
}

} // namespace

DepartmentGroup GroupOf(const std::string& department) {
    if (SameText(department, "MatSci"))
        return DepartmentGroup::MatSci;
    if (SameText(department, "BusCom"))
        return DepartmentGroup::BusCom;
    if (SameText(department, "HumArt"))
        return DepartmentGroup::HumArt;
    return DepartmentGroup::Other;
}

TResearchPaper::TResearchPaper(std::string inTE, std::string inDT, std::string inRC,
                               std::string inSID)
    : title(std::move(inTE)), department(std::move(inDT)), reqCode(std::move(inRC)),
      studentID(std::move(inSID)) {}

bool TResearchPaper::meetsDeptRequirements() const {
    return meets(GroupOf(department), decode(reqCode));
}

bool TResearchPaper::onDeansList() const {
    const Requirement r = decode(reqCode);
    return meets(GroupOf(department), r) && r.pages >= 200 && r.peerReviewed && r.fieldResearch;
}

std::string TResearchPaper::toString() const {
    return "Title: " + title + kLineBreak + "Author: " + studentID + kLineBreak + "Meets " +
           department + "'s requirements" + (meetsDeptRequirements() ? " true" : " false") +
           kLineBreak;
}
