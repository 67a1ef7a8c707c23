// The plug-in loader in a program folder where some plug-ins lack their factory export and
// others are missing: the caller is left without the interface, and nobody is told.
#include "common/testing/SettingsTestEnv.h"
#include "common/testing/SettingsTestLog.h"
#include "audit/IAudit_It.h"
#include "backup/IBackupRestore_it.h"
#include "batch/IBatch_It.h"
#include "chronicle/IChronicle_IT.h"
#include "format/IFormat_It.h"
#include "phrasebook/IPhrasebook_It.h"

#include "common/DynamicIntFactory.h"
#include "common/IniFileInterface.h"
#include "common/zErrorMg.h"
#include "platform/ui/RecordingMessageService.h"

using namespace vantu;
using vantu::testing::isLoaded;

namespace {

// Runs the plug-in loader in a program folder whose plug-ins lack their factory or are absent, and
// checks that the caller's pointer stays empty. The fixture gives each case a fresh data root and
// records messages; after the case it checks that no message was shown and no error log was
// written. The settings binding test stands outside the fixture because it does expect a log
// entry.
class IncompletePlugins : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(QFile::exists(ErrorLogFileName())); }
    void TearDown() override {
        EXPECT_TRUE(m_messages.records().empty()) << "no message for a missing plug-in";
        EXPECT_FALSE(QFile::exists(ErrorLogFileName())) << "nothing logged either";
    }
    vantu::testing::TIsolatedUser m_user;
    RecordingMessageService m_messages;
    // Has to stay below m_messages: members are built in order of declaration and destroyed in
    // reverse, so the recorder outlives the scope that was given it.
    ScopedMessageService m_scope{m_messages};
};

} // namespace

TEST_F(IncompletePlugins, CountedLibraryWithoutFactoryIsKeptUntilItsLastRelease) {
    ComPtr<IFormat_It> a, b;
    GetFormatIntf(a);
    GetFormatIntf(b);
    EXPECT_FALSE(a || b);
    EXPECT_TRUE(isLoaded("Format.so"));
    // The pointer is empty, yet each get is still paired with its release.
    ReleaseFormatIntf(a);
    EXPECT_TRUE(isLoaded("Format.so"));
    ReleaseFormatIntf(b);
    EXPECT_TRUE(isLoaded("Format.so")) << "freed, it stays mapped until the process ends";

    ComPtr<IChronicle_IT> chronicle;
    GetChronicleIntf(chronicle);
    EXPECT_FALSE(chronicle);
    ReleaseChronicleIntf(chronicle);
    EXPECT_TRUE(isLoaded("Chronicle.so"));
}

TEST_F(IncompletePlugins, PerUseLibraryWithoutFactoryIsFreedOnRelease) {
    ComPtr<IBatch_It> batch;
    GetBatchIntf(batch);
    EXPECT_FALSE(batch);
    // True although batch is empty: the file was found and mapped, only its factory was not.
    EXPECT_TRUE(isLoaded("Batch.so"));
    ReleaseBatchIntf(batch);
    EXPECT_TRUE(isLoaded("Batch.so")) << "freed, it stays mapped until the process ends";
}

TEST_F(IncompletePlugins, MissingFilesLeaveTheCallerWithoutItsInterface) {
    ComPtr<IBackupRestore_it> backup;
    GetBackupIntf(backup);
    EXPECT_FALSE(backup);
    ReleaseBackupIntf(backup);
    // The count went back to zero: a later first use would still call the factory.
    GetBackupIntf(backup);
    EXPECT_FALSE(backup);
    ReleaseBackupIntf(backup);

    ComPtr<IAudit_It> audit;
    GetAuditIntf(audit);
    EXPECT_FALSE(audit);
    ReleaseAuditIntf(audit);

    ComPtr<IPhrasebook_It> phrasebook;
    GetPhrasebookIntf(phrasebook);
    EXPECT_FALSE(phrasebook);
    ReleasePhrasebookIntf(phrasebook);

    ComPtr<ITwain_It> twain;
    GetTwainIntf(twain);
    EXPECT_FALSE(twain);
    ReleaseTwainIntf(twain);
}

// A Data library without its settings export: the binding logs the missing export once.
TEST(SettingsBinding, DataLibraryWithoutItsExport) {
    vantu::testing::TIsolatedUser user;
    // Loading the library here first tells a file that cannot be loaded, which ends the test at
    // the next line, from one that merely lacks the export.
    void* data = dlopen(QFile::encodeName(programDir() + "/Data.so").constData(), RTLD_NOW);
    ASSERT_NE(nullptr, data);
    EXPECT_FALSE(GetIniFile(user.filePath("Any.ini")));
    const auto entries = vantu::testing::errorLogEntries();
    // Has to be an ASSERT, since the next line reads entries[0]. The fresh data root makes sure
    // that the one block comes from this call.
    ASSERT_EQ(1, entries.size());
    EXPECT_EQ("GetIni Error", entries[0].value("Info"));
    // Comes before dlclose, so the binding is dropped while the test's own handle still holds the
    // library.
    FinalizeIniFileInterface();
    dlclose(data);
}
