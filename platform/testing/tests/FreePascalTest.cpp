#include "platform/testing/FreePascal.h"
#include "platform/testing/FreePascalPeer.h"
#include "platform/testing/Peer.h"
#include "platform/testing/QtPrinters.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

using namespace vantu::testing;

TEST(FreePascal, CompilesRunsAndReportsFailures) {
    REQUIRE_PEER("fpc");
    const auto out = runFreePascal("program p; var s: string; begin ReadLn(s); "
                                   "WriteLn(Length(s), ':', s); end.",
                                   "hello\n");
    ASSERT_TRUE(out.has_value());
    EXPECT_EQ(*out, "5:hello\n");

    QString error;
    EXPECT_FALSE(runFreePascal("program p; begin nonsense end.", "", &error).has_value());
    EXPECT_TRUE(error.startsWith("compile failed")) << error.toStdString();
    EXPECT_FALSE(runFreePascal("program p; begin Halt(3); end.", "", &error).has_value());
    EXPECT_TRUE(error.startsWith("run failed")) << error.toStdString();
}

namespace {

const char kEcho[] = "program p; var s: string; begin while not Eof(Input) do begin "
                     "ReadLn(s); WriteLn(s); end; end.";

} // namespace

TEST(FreePascal, PeerComparisonNamesTheLinesThatDiffer) {
    REQUIRE_PEER("fpc");
    ExpectFreePascalPrints(kEcho, {"a", "b"}, {"a", "b"});
    EXPECT_NONFATAL_FAILURE(ExpectFreePascalPrints(kEcho, {"a", "b"}, {"a", "c"}),
                            "b: peer b, ours c");
    EXPECT_NONFATAL_FAILURE(
        ExpectFreePascalPrints(kEcho, {"x"}, {"y"},
                               [](const QString& line) { return "<" + line.toStdString() + ">"; }),
        "<x>: peer x, ours y");
    EXPECT_FATAL_FAILURE(ExpectFreePascalPrints(kEcho, {"a"}, {"a", "b"}), "expected.size()");
    EXPECT_FATAL_FAILURE(ExpectFreePascalPrints("program p; begin Halt(3); end.", {}, {}),
                         "run failed");
}
