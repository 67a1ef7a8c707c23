#include "platform/testing/Peer.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

using vantu::testing::peerReady;

// VANTU_CI set to a value, or cleared, for the scope.
class ScopedCi {
public:
    explicit ScopedCi(const char* value) {
        if (const char* old = std::getenv("VANTU_CI"))
            m_previous = old;
        if (value)
            setenv("VANTU_CI", value, 1);
        else
            unsetenv("VANTU_CI");
    }
    ~ScopedCi() {
        if (m_previous)
            setenv("VANTU_CI", m_previous->c_str(), 1);
        else
            unsetenv("VANTU_CI");
    }

private:
    std::optional<std::string> m_previous;
};

// What a peer check reports, caught before it reaches this test's own result.
struct Outcome {
    bool ready = false;
    bool reachedTheEnd = false;
    ::testing::TestPartResultArray reports;
};

void checkThenGoOn(const char* program, bool& reachedTheEnd) {
    REQUIRE_PEER(program);
    reachedTheEnd = true;
}

void check(const char* ci, const char* program, Outcome& o) {
    ScopedCi scoped(ci);
    ::testing::ScopedFakeTestPartResultReporter catcher(
        ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &o.reports);
    o.ready = peerReady(program);
    checkThenGoOn(program, o.reachedTheEnd);
}

TEST(PeerReady, APresentPeerLetsTheTestGoOn) {
    for (const char* ci : {"1", static_cast<const char*>(nullptr)}) {
        Outcome o;
        check(ci, "sh", o);
        EXPECT_TRUE(o.ready);
        EXPECT_TRUE(o.reachedTheEnd);
        EXPECT_EQ(o.reports.size(), 0);
    }
}

TEST(PeerReady, InCiAMissingPeerFailsTheTest) {
    Outcome o;
    check("1", "vantu-no-such-program", o);
    EXPECT_FALSE(o.ready);
    EXPECT_FALSE(o.reachedTheEnd);
    ASSERT_EQ(o.reports.size(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(o.reports.GetTestPartResult(i).fatally_failed());
        EXPECT_NE(std::string(o.reports.GetTestPartResult(i).message())
                      .find("vantu-no-such-program is not installed"),
                  std::string::npos);
    }
}

TEST(PeerReady, OutsideCiAMissingPeerSkipsTheTest) {
    for (const char* ci : {static_cast<const char*>(nullptr), "", "0"}) {
        Outcome o;
        check(ci, "vantu-no-such-program", o);
        EXPECT_FALSE(o.ready);
        EXPECT_FALSE(o.reachedTheEnd);
        ASSERT_EQ(o.reports.size(), 2);
        EXPECT_TRUE(o.reports.GetTestPartResult(0).skipped());
        EXPECT_TRUE(o.reports.GetTestPartResult(1).skipped());
    }
}

} // namespace
