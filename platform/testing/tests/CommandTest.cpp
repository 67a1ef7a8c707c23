#include "platform/testing/Command.h"

#include <gtest/gtest.h>

namespace {

using vantu::testing::runCommand;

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

} // namespace
