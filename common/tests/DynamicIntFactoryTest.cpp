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
    // RTLD_NOLOAD gives a handle only if the library is mapped already, so a probe can't load it
    // and start its counters anew.
    void* handle = dlopen(QFile::encodeName(programDir() + u'/' + fileName).constData(),
                          RTLD_NOW | RTLD_NOLOAD);
    if (handle == nullptr) {
        // Records the failure and goes on, because an ASSERT can't be used in a function that
        // returns a value; the caller gets a zero value.
        ADD_FAILURE() << fileName.toStdString() << " is not loaded";
        return R{};
    }
    auto fn = reinterpret_cast<R (*)()>(dlsym(handle, exportName));
    const R value = fn ? fn() : R{};
    // Gives back the reference that dlopen added even with RTLD_NOLOAD; the value was copied out
    // before.
    dlclose(handle);
    return value;
}

int factoryCalls(const QString& file) {
    return probe<int>(file, "FakePluginFactoryCalls");
}
int liveObjects(const QString& file) {
    return probe<int>(file, "FakePluginLiveObjects");
}

// The libraries stay mapped once loaded, with their counts: a case reads what its own calls
// add to them.
class PluginLoader : public ::testing::Test {
protected:
    // A library that no case has loaded yet counts as 0, where factoryCalls alone would record a
    // failure. If earlier cases left 2 calls, the next new object is expected to bring 3.
    static int callsSoFar(const QString& file) { return isLoaded(file) ? factoryCalls(file) : 0; }
    vantu::testing::TIsolatedUser m_user;
};

} // namespace

// The number of users goes 1, 2, 1, 2, 1, 0 and then 1, 0 again. The factory runs only on the
// steps from 0 to 1, so twice in all.
TEST_F(PluginLoader, FormatIsCountedAndItsInterfaceShared) {
    const int before = callsSoFar("Format.so");
    ComPtr<IFormat_It> first;
    ComPtr<IFormat_It> second;
    GetFormatIntf(first);
    ASSERT_TRUE(first);
    GetFormatIntf(second);
    EXPECT_EQ(first.get(), second.get());
    EXPECT_EQ(before + 1, factoryCalls("Format.so"));

    ReleaseFormatIntf(first);
    EXPECT_FALSE(first);
    EXPECT_EQ(1, liveObjects("Format.so")) << "one user is left";
    EXPECT_EQ(1050, second->GetLabWidth());
    ComPtr<IFormat_It> third;
    GetFormatIntf(third);
    EXPECT_EQ(second.get(), third.get()) << "the cached interface is handed out again";
    EXPECT_EQ(before + 1, factoryCalls("Format.so"));
    ReleaseFormatIntf(third);

    ReleaseFormatIntf(second);
    EXPECT_EQ(0, liveObjects("Format.so")) << "the last release drops the cached object";
    EXPECT_TRUE(isLoaded("Format.so")) << "its library stays mapped";

    // A new use asks the factory again.
    GetFormatIntf(first);
    ASSERT_TRUE(first);
    EXPECT_EQ(before + 2, factoryCalls("Format.so"));
    EXPECT_TRUE(first->LoadFormat("labels.fmt", "A4"));
    ReleaseFormatIntf(first);
    EXPECT_EQ(0, liveObjects("Format.so"));
}

TEST_F(PluginLoader, BackupCallsItsFactoryOnTheFirstUseWithTheMainWindow) {
    // The guard has to come before the handle is set: the handle then goes into a state of this
    // test alone, and the former state is back in use afterwards.
    TScopedProgramState scoped;
    programState().ApplicationHandle = 0x4711;
    const int before = callsSoFar("Backup.so");
    ComPtr<IBackupRestore_it> first;
    GetBackupIntf(first);
    ASSERT_TRUE(first);
    // The handle has travelled from the program state through the loader into the factory, which
    // kept it for this probe.
    EXPECT_EQ(WId(0x4711), probe<WId>("Backup.so", "FakePluginLastHandle"));
    ComPtr<IBackupRestore_it> second;
    GetBackupIntf(second);
    EXPECT_EQ(first.get(), second.get());
    EXPECT_EQ(before + 1, factoryCalls("Backup.so"));
    ReleaseBackupIntf(second);
    EXPECT_EQ(1, liveObjects("Backup.so"));
    ReleaseBackupIntf(first);
    EXPECT_FALSE(first);
    EXPECT_EQ(0, liveObjects("Backup.so"));

    // Get and release at start-up, then a later use: the factory runs again.
    GetBackupIntf(first);
    // Only 2 more than at the start after three gets, since the second one shared the first
    // object.
    EXPECT_EQ(before + 2, factoryCalls("Backup.so"));
    ReleaseBackupIntf(first);
    EXPECT_EQ(0, liveObjects("Backup.so"));
}

TEST_F(PluginLoader, ChronicleCallsItsFactoryOnlyWhenUnused) {
    const int before = callsSoFar("Chronicle.so");
    ComPtr<IChronicle_IT> a, b, c;
    GetChronicleIntf(a);
    GetChronicleIntf(b);
    ASSERT_TRUE(a);
    EXPECT_EQ(a.get(), b.get());
    GetChronicleIntf(c); // count 2: no new object
    EXPECT_EQ(before + 1, factoryCalls("Chronicle.so"));
    EXPECT_EQ(1, liveObjects("Chronicle.so"));
    ReleaseChronicleIntf(c);
    // The first taker leaves before b, so the object has to live on the count and not on whoever
    // asked for it first.
    ReleaseChronicleIntf(a);
    EXPECT_EQ(1, liveObjects("Chronicle.so"));
    ReleaseChronicleIntf(b);
    EXPECT_EQ(0, liveObjects("Chronicle.so"));
}

// Each use calls the factory for an object of its own, which its release frees; the library
// stays mapped between the uses.
TEST_F(PluginLoader, PerUseLibrariesAreAskedForEachUse) {
    // Each plug-in has its own interface type and its own get and release functions; the closures
    // hide them, so one loop can run all three.
    struct Case {
        const char* file;
        std::function<bool()> get;
        std::function<void()> release;
    };
    // The pointers are declared before the table because its closures hold references to them.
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
        const int before = callsSoFar(c.file);
        // With use at 1 and then 2 the factory count reaches before + 1 and before + 2: nothing is
        // cached between uses, unlike with Format.
        for (int use = 1; use <= 2; ++use) {
            // Ends the whole test at the first plug-in that gives no object, so the later ones are
            // not tried.
            ASSERT_TRUE(c.get()) << c.file;
            EXPECT_EQ(before + use, factoryCalls(c.file)) << c.file;
            EXPECT_EQ(1, liveObjects(c.file)) << c.file;
            c.release();
            EXPECT_EQ(0, liveObjects(c.file)) << c.file;
            EXPECT_TRUE(isLoaded(c.file)) << c.file << " stays mapped";
        }
    }
    EXPECT_FALSE(audit || batch || phrasebook);
}

TEST_F(PluginLoader, ScanBridgeIsPointedAtTheImagingLibraryAndClosedInOrder) {
    ComPtr<ITwain_It> twain;
    GetTwainIntf(twain);
    ASSERT_TRUE(twain);
    // Nothing else is called on the object in between, so the four calls found below come from the
    // get and the release alone.
    ReleaseTwainIntf(twain);
    EXPECT_FALSE(twain);
    // Still mapped after the release: what the object was told can be read.
    void* kept = dlopen(QFile::encodeName(programDir() + "/ScanBridge.so").constData(),
                        RTLD_NOW | RTLD_NOLOAD);
    // Needed before the lookups below, which call what dlsym returns without a check of their own.
    ASSERT_NE(nullptr, kept);
    auto calls = reinterpret_cast<const QStringList* (*)()>(dlsym(kept, "FakePluginCalls"))();
    // The list is compared as a whole and collects from the moment the library is loaded. Another
    // case using the scan bridge in the same process would add its lines and break this check.
    EXPECT_EQ(QStringList({"SetImagingLibrary " + programDir() + "/imgman32.so", "Open", "Close",
                           "Shutdown"}),
              *calls);
    EXPECT_EQ(0, reinterpret_cast<int (*)()>(dlsym(kept, "FakePluginLiveObjects"))());
    // Comes last, because calls points into the library.
    dlclose(kept);
}

TEST_F(PluginLoader, FinalizationDropsTheCachedInterfaces) {
    ComPtr<IFormat_It> format;
    GetFormatIntf(format);
    format = nullptr; // the caller's own reference is gone; only the cache holds the object
    EXPECT_EQ(1, liveObjects("Format.so"));
    // Drops the object though its get was never matched by a release.
    FinalizeDynamicIntFactory();
    EXPECT_EQ(0, liveObjects("Format.so"));
    // A release that comes after the finalization finds an empty pointer and an empty cache; the
    // count has to stay at 0 and not fall to -1.
    ReleaseFormatIntf(format);
    EXPECT_EQ(0, liveObjects("Format.so"));
}
