#include "uCandidatePaperManager.h"

#include "Console.h"
#include "Conversions.h"
#include "TextFile.h"

#include <algorithm>
#include <array>
#include <ctime>

namespace {

bool fileExists(const std::filesystem::path& file) {
    std::error_code ec;
    return std::filesystem::exists(file, ec);
}

std::string timeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y/%m/%d %H:%M:%S", &local);
    return text;
}

} // namespace

TCandidatePaperManager::TCandidatePaperManager(std::filesystem::path folder)
    : folder_(std::move(folder)) {
    const auto file = folder_ / "candidates.txt";
    if (!fileExists(file)) {
        WriteLine("File Missing");
        return;
    }
    TextReader reader(file);
    WriteLine(std::to_string(kCandidateCount));
    cArr.reserve(kCandidateCount);
    for (int i = 0; i < kCandidateCount; ++i) {
        std::string rest = reader.ReadLine();
        std::string sid = TakeField(rest);
        std::string name = TakeField(rest);
        cArr.emplace_back(std::move(sid), std::move(name), StrToInt(rest));
    }
}

std::string TCandidatePaperManager::displayAllCandidates() const {
    std::string text;
    for (const auto& c : cArr)
        text += c.toString() + kLineBreak;
    return text;
}

void TCandidatePaperManager::sortByYear() {
    std::stable_sort(cArr.begin(), cArr.end(), [](const TCandidate& a, const TCandidate& b) {
        return a.getYear() > b.getYear();
    });
}

std::string TCandidatePaperManager::reviewResearchPapers() {
    std::string accepted = std::string("Accepted") + kLineBreak;
    std::string rejected = std::string("Rejected") + kLineBreak;
    const auto file = folder_ / "researchpapers.txt";
    if (!fileExists(file)) {
        WriteLine("File missing");
        return {};
    }
    TextReader reader(file);
    rpArr.clear();
    while (!reader.Eof()) {
        std::string rest = reader.ReadLine();
        std::string title = TakeField(rest);
        std::string department = TakeField(rest);
        std::string code = TakeField(rest);
        TResearchPaper paper(std::move(title), std::move(department), std::move(code), rest);
        if (paper.meetsDeptRequirements()) {
            accepted += paper.toString();
            rpArr.push_back(std::move(paper));
        } else {
            rejected += paper.toString();
        }
    }
    return accepted + kLineBreak + rejected;
}

const TCandidate* TCandidatePaperManager::findCandidate(const std::string& sid) const {
    const auto match = std::find_if(cArr.rbegin(), cArr.rend(), [&](const TCandidate& c) {
        return SameText(c.getStudentID(), sid);
    });
    return match == cArr.rend() ? nullptr : &*match;
}

std::string TCandidatePaperManager::doctoralCandidates() const {
    std::array<std::string, 4> blocks; // indexed by DepartmentGroup
    for (const auto& paper : rpArr) {
        const TCandidate* author = findCandidate(paper.getStudentID());
        std::string& block = blocks[static_cast<std::size_t>(GroupOf(paper.getDepartment()))];
        block += author ? author->getName() : "(unknown candidate " + paper.getStudentID() + ")";
        if (paper.onDeansList())
            block += " (D)";
        block += kLineBreak + paper.getTitle() + kLineBreak + kLineBreak;
    }
    const std::string br = kLineBreak;
    const std::string report = timeStamp() + br + "Matsci" + br + blocks[0] + br + "BusCom" + br +
                               blocks[1] + br + "HumArt" + br + blocks[2] + "LawMed" + br +
                               blocks[3];
    WriteTextFile(folder_ / "doctors.txt", report + br);
    return report;
}
