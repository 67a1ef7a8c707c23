#pragma once

#include <gtest/gtest.h>
#include <memory>

// What the tests of the driver engine and of the drivers run in: a data root and user
// settings of the run's own, the Data library loaded as the program has it before any driver
// is used, and the print elements served by the program's class table. Register it once per
// test program with ::testing::AddGlobalTestEnvironment.
namespace vantu::testing {
class TempHome;
}

namespace vantu::drvengine::testing {

class TDriverTestEnvironment : public ::testing::Environment {
public:
    TDriverTestEnvironment();
    ~TDriverTestEnvironment() override;
    void SetUp() override;
    void TearDown() override;

private:
    std::unique_ptr<vantu::testing::TempHome> m_home;
    void* m_data = nullptr;
};

} // namespace vantu::drvengine::testing
