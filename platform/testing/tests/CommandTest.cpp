#include "platform/testing/Command.h"

#include <gtest/gtest.h>

namespace {

using vantu::testing::programAvailable;
using vantu::testing::runCommand;
using vantu::testing::shellQuoted;

TEST(RunCommand, GivesStandardOutputOnly) {
    EXPECT_EQ(runCommand("echo out; echo err >&2"), "out\n");
    EXPECT_EQ(runCommand("true"), "");
}

TEST(RunCommand, KeepsOutputLongerThanOneRead) {
    const std::string out = runCommand("head -c 10000 /dev/zero | tr '\\0' x");
    EXPECT_EQ(out, std::string(10000, 'x'));
}

TEST(RunCommand, KeepsOutputOfAFailingCommand) {
    EXPECT_EQ(runCommand("printf 'a\\0b'; exit 3"), std::string("a\0b", 3));
}

TEST(ShellQuoted, PassesAnyTextAsOneWord) {
    for (const std::string text : {"plain", "two words", "it's", "$HOME `x` \"q\" \\", ""})
        EXPECT_EQ(runCommand("printf %s " + shellQuoted(text)), text) << text;
}

TEST(ProgramAvailable, FindsProgramsOnThePath) {
    EXPECT_TRUE(programAvailable("sh"));
    EXPECT_FALSE(programAvailable("vantu-no-such-program"));
    EXPECT_FALSE(programAvailable("sh; echo x"));
}

} // namespace
