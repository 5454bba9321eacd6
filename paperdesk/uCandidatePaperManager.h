#pragma once

#include "uCandidate.h"
#include "uResearchPaper.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// The review run: reads the 20 candidates, sorts them, reviews the papers and reports the
// doctoral candidates of each department. Files are named relative to `folder`.
class TCandidatePaperManager {
public:
    static constexpr int kCandidateCount = 20;

    // Reads "candidates.txt". Without the file it prints "File Missing" and the table stays
    // empty (HasCandidates() is false).
    explicit TCandidatePaperManager(std::filesystem::path folder = {});

    bool HasCandidates() const { return !cArr.empty(); }

    std::string displayAllCandidates() const;
    void sortByYear();
    std::string reviewResearchPapers();
    // The last candidate in table order whose student ID matches without regard to case.
    const TCandidate* findCandidate(const std::string& sid) const;
    std::string doctoralCandidates() const;

private:
    std::filesystem::path folder_;
    std::vector<TCandidate> cArr;
    std::vector<TResearchPaper> rpArr; // the accepted papers, in order of acceptance
};
