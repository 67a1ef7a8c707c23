// Every test run works in a fresh data root of its own.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cstdlib>

namespace {

class FreshHome : public ::testing::Environment {
public:
    void SetUp() override {
        m_dir = std::make_unique<QTemporaryDir>();
        setenv("VANTU_HOME", m_dir->path().toLocal8Bit().constData(), 1);
    }
    void TearDown() override { m_dir.reset(); }

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

const auto* const registered = ::testing::AddGlobalTestEnvironment(new FreshHome);

} // namespace
