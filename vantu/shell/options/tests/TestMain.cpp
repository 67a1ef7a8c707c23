#include "common/IniFileInterface.h"

#include <QApplication>
#include <QFile>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <memory>

namespace {

// One application for every test, on the offscreen platform, with the Data library loaded
// as the program has it: the shared settings-file server answers.
class OptionsEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "vantu_options_tests";
        static char* argv[] = {name, nullptr};
        m_app = std::make_unique<QApplication>(argc, argv);
        m_data = dlopen(
            QFile::encodeName(QCoreApplication::applicationDirPath() + "/Data.so").constData(),
            RTLD_NOW);
    }
    void TearDown() override {
        vantu::FinalizeIniFileInterface();
        if (m_data)
            dlclose(m_data);
        m_app.reset();
    }

private:
    std::unique_ptr<QApplication> m_app;
    void* m_data = nullptr;
};

const auto* const environment = ::testing::AddGlobalTestEnvironment(new OptionsEnvironment);

} // namespace
