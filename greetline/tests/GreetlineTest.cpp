#include "RunProgram.h"
#include "TempDir.h"

#include <gtest/gtest.h>

using namespace ts::test;

TEST(Greetline, GreetsOnceWhateverIsTyped) {
    TempDir dir;
    for (const std::string input : {"", "\n", "Alice\n", "no newline", "two\nlines\n"}) {
        const auto r = RunProgram(GREETLINE_EXE, {}, dir.Path(), input);
        EXPECT_EQ(r.exitCode, 0) << input;
        EXPECT_EQ(r.out, "Hello World\n") << input;
        EXPECT_EQ(r.err, "") << input;
    }
}
