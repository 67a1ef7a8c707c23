/*
 * Registers the environment shared by the whole test program, and for each test sets the program
 * paths before the recording message service goes in, which TearDown takes out again.
 */
#include "FormatTestEnv.h"

#include "common/VantuInterface.h"
#include "common/testing/DataLibraryEnvironment.h"
#include "common/zAppIniFile_Ge.h"
#include "platform/testing/Files.h"

namespace vantu::format::testing {

const auto* const environment =
    ::testing::AddGlobalTestEnvironment(new vantu::testing::DataLibraryEnvironment("format_tests"));

void FormatTest::SetUp() {
    InitApplicationPaths();
    m_scope = std::make_unique<ScopedMessageService>(m_messages);
}

void FormatTest::TearDown() {
    m_scope.reset();
}

QByteArray FormatTest::bytes(const QString& name) const {
    return vantu::testing::fileBytes(path(name));
}

} // namespace vantu::format::testing
