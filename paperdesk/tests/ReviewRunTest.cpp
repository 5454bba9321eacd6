// Runs the built program in a temporary folder and compares its console output and doctors.txt
// byte for byte; the time stamp is matched by its pattern.
#include "RunProgram.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <regex>

using namespace ts::test;

namespace {

const std::string kCandidates = // LF line ends: input takes either
    "C01#Ada#2019\nC02#Ben#2021\nC03#Cy#2019\nC04#Di#2022\nC05#Ed#2018\n"
    "C06#Flo#2021\nC07#Gil#2020\nC08#Hal#2019\nC09#Ivy#2017\nC10#Jo#2022\n"
    "C11#Kim#2016\nC12#Lu#2020\nC13#Max#2018\nC14#Ned#2021\nC15#Oz#2015\n"
    "C16#Pam#2019\nC17#Qi#2020\nC18#Ray#2017\nC19#Sue#2023\nc02#Tom#2014\n"
    "ignored line after the twentieth\n";

const std::string kFileOrder =
    "Ada [ C01 ] - 2019\nBen [ C02 ] - 2021\nCy [ C03 ] - 2019\nDi [ C04 ] - 2022\n"
    "Ed [ C05 ] - 2018\nFlo [ C06 ] - 2021\nGil [ C07 ] - 2020\nHal [ C08 ] - 2019\n"
    "Ivy [ C09 ] - 2017\nJo [ C10 ] - 2022\nKim [ C11 ] - 2016\nLu [ C12 ] - 2020\n"
    "Max [ C13 ] - 2018\nNed [ C14 ] - 2021\nOz [ C15 ] - 2015\nPam [ C16 ] - 2019\n"
    "Qi [ C17 ] - 2020\nRay [ C18 ] - 2017\nSue [ C19 ] - 2023\nTom [ c02 ] - 2014\n\n";

// Equal years keep their file order.
const std::string kSorted =
    "Sue [ C19 ] - 2023\nDi [ C04 ] - 2022\nJo [ C10 ] - 2022\nBen [ C02 ] - 2021\n"
    "Flo [ C06 ] - 2021\nNed [ C14 ] - 2021\nGil [ C07 ] - 2020\nLu [ C12 ] - 2020\n"
    "Qi [ C17 ] - 2020\nAda [ C01 ] - 2019\nCy [ C03 ] - 2019\nHal [ C08 ] - 2019\n"
    "Pam [ C16 ] - 2019\nEd [ C05 ] - 2018\nMax [ C13 ] - 2018\nIvy [ C09 ] - 2017\n"
    "Ray [ C18 ] - 2017\nKim [ C11 ] - 2016\nOz [ C15 ] - 2015\nTom [ c02 ] - 2014\n\n";

const std::string kLists = "20\n" + kFileOrder + kSorted;

std::string crlf(const std::string& text) {
    return std::regex_replace(text, std::regex("\n"), "\r\n");
}

std::string manyPapers(int count, bool expectedReport) {
    std::string text;
    for (int i = 1; i <= count; ++i) {
        const std::string title = "Paper " + std::to_string(i);
        text += expectedReport ? "Ada\n" + title + "\n\n" : title + "#MatSci#60TT#C01\r\n";
    }
    return text;
}

std::string acceptedMany(int count) {
    std::string text;
    for (int i = 1; i <= count; ++i)
        text += "Title: Paper " + std::to_string(i) +
                "\nAuthor: C01\nMeets MatSci's requirements true\n";
    return text;
}

struct Scenario {
    const char* name;
    std::optional<std::string> candidates;
    std::optional<std::string> papers;
    std::string expectedOut;                    // "<TS>" stands for the time stamp
    std::optional<std::string> expectedDoctors; // nullopt: doctors.txt keeps its earlier content
    int exitCode = 0;
    bool doctorsIsFolder = false;
    bool papersIsFolder = false; // exists, but cannot be read
};

const std::string kEarlierDoctors = "earlier report\r\n";

std::vector<Scenario> scenarios() {
    const std::string normalReport = "<TS>\nMatsci\nSue (D)\nAlloys\n\n\nBusCom\nDi\nMarkets\n\n\n"
                                     "HumArt\nLawMed\nTom\nTorts\n\n";
    const std::string emptyReport = "<TS>\nMatsci\n\nBusCom\n\nHumArt\nLawMed\n";
    return {
        {"normal run: dean's list, department in any case, other department under LawMed, "
         "duplicate ID credits the later candidate",
         kCandidates,
         "Alloys#MatSci#200TT#C19\r\nMarkets#busCOM#80TF#C04\r\nPoems#HumArt#99TT#C03\r\n"
         "Torts#Physics#150TF#C02\r\n",
         kLists +
             "Accepted\nTitle: Alloys\nAuthor: C19\nMeets MatSci's requirements true\n"
             "Title: Markets\nAuthor: C04\nMeets busCOM's requirements true\n"
             "Title: Torts\nAuthor: C02\nMeets Physics's requirements true\n\n"
             "Rejected\nTitle: Poems\nAuthor: C03\nMeets HumArt's requirements false\n\n" +
             normalReport + "\n",
         crlf(normalReport + "\n")},
        {"missing candidates file ends the run", std::nullopt, "A#MatSci#50TT#C01\r\n",
         "File Missing\n", std::nullopt, 1},
        {"missing papers file still writes an empty report", kCandidates, std::nullopt,
         kLists + "File missing\n\n" + emptyReport + "\n", crlf(emptyReport + "\n")},
        {"bad year", "C01#Ada#2019\nC02#Ben#20x1\n", "",
         "20\nEConvertError: '20x1' is not a valid integer value\n", std::nullopt, 1},
        {"fewer than 20 candidates", "C01#Ada#2019\n", "",
         "20\nEConvertError: '' is not a valid integer value\n", std::nullopt, 1},
        {"blank paper line", kCandidates, "A#MatSci#50TT#C01\r\n\r\nB#MatSci#50TT#C01\r\n",
         kLists + "EConvertError: '' is not a valid integer value\n", std::nullopt, 1},
        {"more than 20 accepted papers are all kept", kCandidates, manyPapers(23, false),
         kLists + "Accepted\n" + acceptedMany(23) + "\nRejected\n\n<TS>\nMatsci\n" +
             manyPapers(23, true) + "\nBusCom\n\nHumArt\nLawMed\n\n",
         crlf("<TS>\nMatsci\n" + manyPapers(23, true) + "\nBusCom\n\nHumArt\nLawMed\n\n")},
        {"unknown student ID", kCandidates, "Lost#HumArt#100TT#Z99\r\n",
         kLists +
             "Accepted\nTitle: Lost\nAuthor: Z99\nMeets HumArt's requirements true\n\nRejected\n\n"
             "<TS>\nMatsci\n\nBusCom\n\nHumArt\n(unknown candidate Z99)\nLost\n\nLawMed\n\n",
         crlf("<TS>\nMatsci\n\nBusCom\n\nHumArt\n(unknown candidate Z99)\nLost\n\nLawMed\n\n")},
        {"unwritable doctors.txt", kCandidates, "",
         kLists + "Accepted\n\nRejected\n\n"
                  "EInOutError: Cannot create \"doctors.txt\": Is a directory\n",
         std::nullopt, 1, true},
        {"unreadable papers file", kCandidates, std::nullopt,
         kLists + "EInOutError: Cannot read \"researchpapers.txt\": Is a directory\n", std::nullopt,
         1, false, true},
    };
}

std::string maskTimeStamp(const std::string& text) {
    static const std::regex stamp(R"(\d{4}/\d{2}/\d{2} \d{2}:\d{2}:\d{2})");
    return std::regex_replace(text, stamp, "<TS>");
}

} // namespace

TEST(ReviewRun, Scenarios) {
    for (const auto& s : scenarios()) {
        SCOPED_TRACE(s.name);
        TempDir dir;
        if (s.candidates)
            dir.WriteFile("candidates.txt", *s.candidates);
        if (s.papers)
            dir.WriteFile("researchpapers.txt", *s.papers);
        if (s.papersIsFolder)
            std::filesystem::create_directory(dir / "researchpapers.txt");
        if (s.doctorsIsFolder)
            std::filesystem::create_directory(dir / "doctors.txt");
        else
            dir.WriteFile("doctors.txt", kEarlierDoctors);

        const auto r = RunProgram(PAPERDESK_EXE, {}, dir.Path());
        EXPECT_EQ(r.exitCode, s.exitCode);
        EXPECT_EQ(maskTimeStamp(r.out), s.expectedOut);
        EXPECT_EQ(r.err, "");
        if (!s.doctorsIsFolder) {
            EXPECT_EQ(maskTimeStamp(dir.ReadFile("doctors.txt")),
                      s.expectedDoctors.value_or(kEarlierDoctors));
        }
    }
}

TEST(ReviewRun, WaitsForOneLineAfterTheReport) {
    TempDir dir;
    dir.WriteFile("candidates.txt", kCandidates);
    const auto r = RunProgram(PAPERDESK_EXE, {}, dir.Path(), "\nextra input\n");
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_TRUE(r.out.ends_with("HumArt\nLawMed\n\n"));
}
