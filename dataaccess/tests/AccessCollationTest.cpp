#include "access/sql/AccessCollation.h"

#include <QString>
#include <gtest/gtest.h>
#include <unicode/ucol.h>

#include <memory>
#include <random>
#include <string>

using namespace ts;

namespace {

int Sign(int n) { return (n > 0) - (n < 0); }

} // namespace

// ASCII text compares by a table of its own, which must give what the root collation at
// secondary strength gives, control characters, blanks, punctuation, digits and both cases.
TEST(AccessCollation, AsciiTextComparesAsTheRootCollation) {
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<UCollator, void (*)(UCollator*)> icu(ucol_open("", &status), ucol_close);
    ASSERT_TRUE(U_SUCCESS(status));
    ucol_setStrength(icu.get(), UCOL_SECONDARY);
    std::mt19937 random(7);
    for (int n = 0; n < 200000; ++n) {
        std::string a, b;
        for (unsigned k = random() % 6; k > 0; --k)
            a += static_cast<char>(random() % 128);
        b = a;
        if (random() % 3 == 0 || b.empty()) {
            b.clear();
            for (unsigned k = random() % 6; k > 0; --k)
                b += static_cast<char>(random() % 128);
        } else if (!b.empty()) {
            b[random() % b.size()] = static_cast<char>(random() % 128);
        }
        UErrorCode error = U_ZERO_ERROR;
        const int expected = ucol_strcollUTF8(icu.get(), a.data(), int32_t(a.size()), b.data(), int32_t(b.size()), &error);
        ASSERT_EQ(Sign(CompareAccessText(a, b)), expected) << '"' << a << "\" / \"" << b << '"';
    }
    EXPECT_LT(CompareAccessText("apple", "Banana"), 0);
    EXPECT_EQ(CompareAccessText("MUNCHEN", "munchen"), 0);
    EXPECT_LT(CompareAccessText("Munchen", "München"), 0); // accents next to their base letters
    EXPECT_EQ(CompareAccessText("MÜNCHEN", "münchen"), 0);
    EXPECT_LT(CompareAccessText("München", "Münster"), 0);
}

TEST(AccessCollation, LikeIgnoresCaseBeyondAscii) {
    struct Case { const char* text; const char* pattern; QChar escape; bool matches; };
    const Case cases[] = {
        {"München", "MÜN%", {}, true},   {"MÜNCHEN", "mün%", {}, true}, {"Munchen", "mün%", {}, false},
        {"Lyon", "_yon", {}, true},       {"Lyon", "%", {}, true},       {"", "%", {}, true},
        {"Lyon", "L%x%", {}, false},      {"Lyon", "L%o%n", {}, true},   {"50%", "50!%", u'!', true},
        {"500", "50!%", u'!', false},     {"a_b", "a!_b", u'!', true},   {"axb", "a!_b", u'!', false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MatchesLike(QString::fromUtf8(c.text), QString::fromUtf8(c.pattern), c.escape), c.matches)
            << c.text << " LIKE " << c.pattern;
}
