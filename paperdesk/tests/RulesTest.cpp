#include "Errors.h"
#include "uCandidate.h"
#include "uResearchPaper.h"

#include <gtest/gtest.h>

TEST(ResearchPaperRules, RequirementsAndDeansList) {
    struct Case {
        const char* department;
        const char* code;
        bool meets;
        bool deans;
    };
    const Case cases[] = {
        {"MatSci", "50TT", true, false},    {"MatSci", "49TT", false, false},
        {"MatSci", "50TF", false, false},   {"MatSci", "50FT", false, false},
        {"MatSci", "200TT", true, true},    {"MATSCI", "199tt", true, false},
        {"BusCom", "80TF", true, false},    {"BusCom", "79TF", false, false},
        {"BusCom", "80FT", false, false},   {"BusCom", "200TF", true, false},
        {"BusCom", "200TT", true, true},    {"humart", "100tt", true, false},
        {"HumArt", "99TT", false, false},   {"HumArt", "100TF", false, false},
        {"LawMed", "150TF", true, false},   {"Physics", "150TF", true, false},
        {"Physics", "149TT", false, false}, {"LawMed", "150FT", false, false},
        {"LawMed", "200TT", true, true},    {"", "+150TF", true, false},
        {"MatSci", "-5TT", false, false},
    };
    for (const auto& c : cases) {
        const TResearchPaper paper("T", c.department, c.code, "S01");
        EXPECT_EQ(paper.meetsDeptRequirements(), c.meets) << c.department << " " << c.code;
        EXPECT_EQ(paper.onDeansList(), c.deans) << c.department << " " << c.code;
    }
}

TEST(ResearchPaperRules, BadPageCountsRaiseTheConversionError) {
    struct Case {
        const char* code;
        const char* message;
    };
    const Case cases[] = {
        {"TT", "'' is not a valid integer value"},
        {"", "'' is not a valid integer value"},
        {"T", "'' is not a valid integer value"},
        {"1xTT", "'1x' is not a valid integer value"},
        {" 50TT", "' 50' is not a valid integer value"},
        {"9999999999TT", "'9999999999' is not a valid integer value"},
    };
    for (const auto& c : cases) {
        const TResearchPaper paper("T", "MatSci", c.code, "S01");
        try {
            paper.toString();
            ADD_FAILURE() << "no error for " << c.code;
        } catch (const EConvertError& e) {
            EXPECT_STREQ(e.what(), c.message);
            EXPECT_STREQ(e.ClassName(), "EConvertError");
        }
    }
}

TEST(ResearchPaperRules, TextsOfRecords) {
    EXPECT_EQ(TResearchPaper("Soil Study", "MatSci", "60TT", "S01").toString(),
              "Title: Soil Study\r\nAuthor: S01\r\nMeets MatSci's requirements true\r\n");
    EXPECT_EQ(TResearchPaper("Soil Study", "MatSci", "40TT", "S01").toString(),
              "Title: Soil Study\r\nAuthor: S01\r\nMeets MatSci's requirements false\r\n");
    EXPECT_EQ(TCandidate("S01", "Ann Lee", 2019).toString(), "Ann Lee [ S01 ] - 2019");
    EXPECT_EQ(TCandidate("S02", "Bo", 7).toString(), "Bo [ S02 ] - 7");
}
