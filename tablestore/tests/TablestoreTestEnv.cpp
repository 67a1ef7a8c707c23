/*
 * Gives the test program one QApplication, made before the first test and destroyed after the
 * last, and runs Python snippets for tests that check a file from outside.
 */
#include "TablestoreTestEnv.h"

#include "platform/testing/Command.h"

#include <QApplication>

#include <memory>

namespace vantu::tablestore::testing {

namespace {

// One application for the dialogs and rows, on the offscreen platform.
class ApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        // QApplication keeps references to argc and argv, so they are static to outlive this call.
        static int argc = 1;
        static char name[] = "tablestore_model_tests";
        static char* argv[] = {name, nullptr};
        m_app = std::make_unique<QApplication>(argc, argv);
    }
    void TearDown() override { m_app.reset(); }

private:
    std::unique_ptr<QApplication> m_app;
};

// Registers during static initialisation, before the tests run; googletest owns and deletes the
// object.
const auto* const environment = ::testing::AddGlobalTestEnvironment(new ApplicationEnvironment);

} // namespace

std::string runPython(const std::string& Program, const QString& File) {
    using vantu::testing::shellQuoted;
    return vantu::testing::runCommand("/usr/bin/python3 -c " + shellQuoted(Program) + " " +
                                      shellQuoted(File.toStdString()));
}

} // namespace vantu::tablestore::testing
