// Every test run works in a fresh data root of its own.

#include "platform/testing/TempHome.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class FreshHome : public ::testing::Environment {
public:
    void SetUp() override { m_home = std::make_unique<vantu::testing::TempHome>(); }
    void TearDown() override { m_home.reset(); }

private:
    std::unique_ptr<vantu::testing::TempHome> m_home;
};

const auto* const registered = ::testing::AddGlobalTestEnvironment(new FreshHome);

} // namespace
