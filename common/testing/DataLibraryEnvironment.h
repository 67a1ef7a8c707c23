#pragma once

// One application for every test of a widget test program, on the offscreen platform, with the
// Data library loaded as the program has it, so the shared settings-file server answers.
#include "common/IniFileInterface.h"

#include <QApplication>
#include <QFile>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <memory>

namespace vantu::testing {

class DataLibraryEnvironment : public ::testing::Environment {
public:
    explicit DataLibraryEnvironment(const char* ProgramName) : m_name(ProgramName) {}

    void SetUp() override {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char* argv[] = {const_cast<char*>(m_name), nullptr};
        m_app = std::make_unique<QApplication>(argc, argv);
        m_data = dlopen(
            QFile::encodeName(QCoreApplication::applicationDirPath() + "/Data.so").constData(),
            RTLD_NOW);
    }
    void TearDown() override {
        FinalizeIniFileInterface();
        if (m_data)
            dlclose(m_data);
        m_app.reset();
    }

private:
    const char* m_name;
    std::unique_ptr<QApplication> m_app;
    void* m_data = nullptr;
};

} // namespace vantu::testing
