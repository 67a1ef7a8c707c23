// The plug-in loader against real plug-ins in the program folder of this test.
#include "common/testing/SettingsTestEnv.h"

#include "audit/IAudit_It.h"
#include "backup/IBackupRestore_it.h"
#include "batch/IBatch_It.h"
#include "chronicle/IChronicle_IT.h"
#include "common/DynamicIntFactory.h"
#include "common/ProgramState.h"
#include "common/VantuInterface.h"
#include "format/IFormat_It.h"
#include "phrasebook/IPhrasebook_It.h"

using namespace vantu;
using vantu::testing::isLoaded;

namespace {

// Reads a probe export of a loaded fake plug-in without keeping it loaded.
template <class R> R probe(const QString& fileName, const char* exportName) {
    void* handle = dlopen(QFile::encodeName(programDir() + u'/' + fileName).constData(),
                          RTLD_NOW | RTLD_NOLOAD);
    if (handle == nullptr) {
        ADD_FAILURE() << fileName.toStdString() << " is not loaded";
        return R{};
    }
    auto fn = reinterpret_cast<R (*)()>(dlsym(handle, exportName));
    const R value = fn ? fn() : R{};
    dlclose(handle);
    return value;
}

int factoryCalls(const QString& file) {
    return probe<int>(file, "FakePluginFactoryCalls");
}
int liveObjects(const QString& file) {
    return probe<int>(file, "FakePluginLiveObjects");
}

class PluginLoader : public ::testing::Test {
protected:
    void SetUp() override {
        // Each test starts with no plug-in loaded.
        for (const char* file : {"Format.so", "Backup.so", "Chronicle.so", "Audit.so", "Batch.so",
                                 "Phrasebook.so", "ScanBridge.so"})
            ASSERT_FALSE(isLoaded(QString::fromLatin1(file))) << file;
    }
    vantu::testing::TIsolatedUser m_user;
};

} // namespace

TEST_F(PluginLoader, FormatIsCountedAndItsInterfaceShared) {
    ComPtr<IFormat_It> first;
    ComPtr<IFormat_It> second;
    GetFormatIntf(first);
    ASSERT_TRUE(first);
    GetFormatIntf(second);
    EXPECT_EQ(first.get(), second.get());
    EXPECT_EQ(1, factoryCalls("Format.so"));

    ReleaseFormatIntf(first);
    EXPECT_FALSE(first);
    ASSERT_TRUE(isLoaded("Format.so")) << "one user is left";
    EXPECT_EQ(1050, second->GetLabWidth());
    ComPtr<IFormat_It> third;
    GetFormatIntf(third);
    EXPECT_EQ(second.get(), third.get()) << "the cached interface is handed out again";
    EXPECT_EQ(1, factoryCalls("Format.so"));
    ReleaseFormatIntf(third);

    ReleaseFormatIntf(second);
    EXPECT_FALSE(isLoaded("Format.so")) << "the last release frees the library";

    // A new use loads it afresh and asks its factory again.
    GetFormatIntf(first);
    ASSERT_TRUE(first);
    EXPECT_EQ(1, factoryCalls("Format.so"));
    EXPECT_TRUE(first->LoadFormat("labels.fmt", "A4"));
    ReleaseFormatIntf(first);
    EXPECT_FALSE(isLoaded("Format.so"));
}

TEST_F(PluginLoader, BackupCallsItsFactoryOnTheFirstUseWithTheMainWindow) {
    TScopedProgramState scoped;
    programState().ApplicationHandle = 0x4711;
    ComPtr<IBackupRestore_it> first;
    GetBackupIntf(first);
    ASSERT_TRUE(first);
    EXPECT_EQ(WId(0x4711), probe<WId>("Backup.so", "FakePluginLastHandle"));
    ComPtr<IBackupRestore_it> second;
    GetBackupIntf(second);
    EXPECT_EQ(first.get(), second.get());
    EXPECT_EQ(1, factoryCalls("Backup.so"));
    ReleaseBackupIntf(second);
    EXPECT_TRUE(isLoaded("Backup.so"));
    ReleaseBackupIntf(first);
    EXPECT_FALSE(first);
    EXPECT_FALSE(isLoaded("Backup.so"));

    // Get and release at start-up, then a later use: the factory runs again.
    GetBackupIntf(first);
    EXPECT_EQ(1, factoryCalls("Backup.so"));
    ReleaseBackupIntf(first);
    EXPECT_FALSE(isLoaded("Backup.so"));
}

TEST_F(PluginLoader, ChronicleCallsItsFactoryOnlyWhenUnused) {
    ComPtr<IChronicle_IT> a, b, c;
    GetChronicleIntf(a);
    GetChronicleIntf(b);
    ASSERT_TRUE(a);
    EXPECT_EQ(a.get(), b.get());
    GetChronicleIntf(c); // count 2: no new object
    EXPECT_EQ(1, factoryCalls("Chronicle.so"));
    EXPECT_EQ(1, liveObjects("Chronicle.so"));
    ReleaseChronicleIntf(c);
    ReleaseChronicleIntf(a);
    EXPECT_TRUE(isLoaded("Chronicle.so"));
    ReleaseChronicleIntf(b);
    EXPECT_FALSE(isLoaded("Chronicle.so"));
}

TEST_F(PluginLoader, PerUseLibrariesAreLoadedForEachUse) {
    struct Case {
        const char* file;
        std::function<bool()> get;
        std::function<void()> release;
    };
    ComPtr<IAudit_It> audit;
    ComPtr<IBatch_It> batch;
    ComPtr<IPhrasebook_It> phrasebook;
    const Case cases[] = {
        {"Audit.so",
         [&] {
             GetAuditIntf(audit);
             return bool(audit);
         },
         [&] { ReleaseAuditIntf(audit); }},
        {"Batch.so",
         [&] {
             GetBatchIntf(batch);
             return bool(batch);
         },
         [&] { ReleaseBatchIntf(batch); }},
        {"Phrasebook.so",
         [&] {
             GetPhrasebookIntf(phrasebook);
             return bool(phrasebook);
         },
         [&] { ReleasePhrasebookIntf(phrasebook); }},
    };
    for (const Case& c : cases) {
        for (int use = 0; use < 2; ++use) {
            ASSERT_TRUE(c.get()) << c.file;
            EXPECT_EQ(1, factoryCalls(c.file)) << c.file << ": a fresh library for each use";
            EXPECT_EQ(1, liveObjects(c.file)) << c.file;
            c.release();
            EXPECT_FALSE(isLoaded(c.file)) << c.file;
        }
    }
    EXPECT_FALSE(audit || batch || phrasebook);
}

TEST_F(PluginLoader, ScanBridgeIsPointedAtTheImagingLibraryAndClosedInOrder) {
    ComPtr<ITwain_It> twain;
    GetTwainIntf(twain);
    ASSERT_TRUE(twain);
    // Keep the library mapped past the release, to read what the object was told.
    void* keep = dlopen(QFile::encodeName(programDir() + "/ScanBridge.so").constData(),
                        RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(nullptr, keep);
    ReleaseTwainIntf(twain);
    EXPECT_FALSE(twain);
    auto calls = reinterpret_cast<const QStringList* (*)()>(dlsym(keep, "FakePluginCalls"))();
    EXPECT_EQ(QStringList({"SetImagingLibrary " + programDir() + "/imgman32.so", "Open", "Close",
                           "Shutdown"}),
              *calls);
    EXPECT_EQ(0, reinterpret_cast<int (*)()>(dlsym(keep, "FakePluginLiveObjects"))());
    dlclose(keep);
    EXPECT_FALSE(isLoaded("ScanBridge.so"));
}

TEST_F(PluginLoader, FinalizationDropsTheCachedInterfaces) {
    ComPtr<IFormat_It> format;
    GetFormatIntf(format);
    format = nullptr; // the caller's own reference is gone; only the cache holds the object
    EXPECT_EQ(1, liveObjects("Format.so"));
    FinalizeDynamicIntFactory();
    EXPECT_EQ(0, liveObjects("Format.so"));
    ReleaseFormatIntf(format);
    EXPECT_FALSE(isLoaded("Format.so"));
}
