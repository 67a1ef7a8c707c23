// The print engine's plug-in loader, against test plug-ins in this test's program folder: an
// evaluator, four driver families (one answering a kind of no family), one without its factory
// and none of the format library nor of the Godex driver. Each test leaves the libraries it
// checks unloaded, but for the uses the loader counts for good.
#include "common/testing/SettingsTestEnv.h"
#include "drivers/engine/IDrv_ItGe.h"
#include "format/IFormat_It.h"
#include "printengine/DynamicIntFactory.h"

using namespace vantu;
using namespace vantu::printengine;
using vantu::testing::isLoaded;

namespace {

int factoryCalls(const QString& File) {
    void* handle =
        dlopen(QFile::encodeName(programDir() + u'/' + File).constData(), RTLD_NOW | RTLD_NOLOAD);
    if (handle == nullptr)
        return -1;
    auto calls = reinterpret_cast<int (*)()>(dlsym(handle, "FakePluginFactoryCalls"));
    const int value = calls ? calls() : -1;
    dlclose(handle);
    return value;
}

class Loader : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* file :
             {"Evaluator.so", "ToshibaDriver.so", "ZebraDriver.so", "DatamaxDriver.so"})
            ASSERT_FALSE(isLoaded(QString::fromLatin1(file))) << file;
    }
    void TearDown() override {
        const TPluginCounts counts = PluginCounts();
        EXPECT_EQ(0, counts.Format);
        EXPECT_EQ(0, counts.Evaluator);
    }
    vantu::testing::TIsolatedUser m_user;
};

TEST_F(Loader, WithoutTheFormatLibraryTheCountStillPairsBackToZero) {
    ComPtr<IFormat_It> first;
    ComPtr<IFormat_It> second;
    GetFormatIntf(first);
    GetFormatIntf(second);
    EXPECT_FALSE(first || second);
    EXPECT_EQ(2, PluginCounts().Format);
    ReleaseFormatIntf(first);
    ReleaseFormatIntf(second);
    EXPECT_EQ(0, PluginCounts().Format);
}

TEST_F(Loader, TheEvaluatorStaysLoadedWhileASessionHoldsIt) {
    AcquireEvaluatorIntf();
    AcquireEvaluatorIntf();
    ASSERT_TRUE(isLoaded("Evaluator.so"));
    EXPECT_EQ(1, factoryCalls("Evaluator.so")) << "a second holder shares the first's";
    ReleaseEvaluatorIntf();
    EXPECT_TRUE(isLoaded("Evaluator.so"));
    ReleaseEvaluatorIntf();
    EXPECT_FALSE(isLoaded("Evaluator.so"));
}

TEST_F(Loader, EveryDriverCallMakesANewObjectAndTheLastReleaseFreesTheLibrary) {
    ComPtr<IDrv_ItGe> first;
    ComPtr<IDrv_ItGe> second;
    GetZebraDriverIntf(first);
    GetZebraDriverIntf(second);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first.get(), second.get());
    EXPECT_EQ(2, first->GetDriverKind());
    ReleaseDriverIntf(first);
    EXPECT_FALSE(first);
    EXPECT_TRUE(isLoaded("ZebraDriver.so"));
    ReleaseDriverIntf(second);
    EXPECT_FALSE(isLoaded("ZebraDriver.so"));
    EXPECT_EQ(0, PluginCounts().Drivers[2]);

    GetToshibaDriverIntf(first);
    ASSERT_TRUE(first);
    EXPECT_EQ(1, first->GetDriverKind());
    ReleaseDriverIntf(first);
    EXPECT_FALSE(isLoaded("ToshibaDriver.so"));
}

TEST_F(Loader, ASessionKeepsTheDriversOfItsJobsUntilItsEnd) {
    HoldDriverLibraries();
    EXPECT_FALSE(isLoaded("ZebraDriver.so")) << "holding loads nothing";
    ComPtr<IDrv_ItGe> driver;
    GetZebraDriverIntf(driver);
    ReleaseDriverIntf(driver); // another family is chosen
    EXPECT_TRUE(isLoaded("ZebraDriver.so"));
    GetDatamaxDriverIntf(driver);
    ASSERT_TRUE(driver);
    EXPECT_TRUE(isLoaded("DatamaxDriver.so"));
    ReleaseDriverLibraries(); // the session ends while the printer still holds its driver
    EXPECT_FALSE(isLoaded("ZebraDriver.so"));
    EXPECT_TRUE(isLoaded("DatamaxDriver.so"));
    // Only the low seven bits of the kind count: this driver answers 0x83.
    ReleaseDriverIntf(driver);
    EXPECT_FALSE(driver);
    EXPECT_FALSE(isLoaded("DatamaxDriver.so"));
    for (int kind = 1; kind <= 6; ++kind)
        EXPECT_EQ(0, PluginCounts().Drivers[kind]) << kind;
}

TEST_F(Loader, AMissingLibraryOrFactoryLeavesTheCallerWithoutADriver) {
    ComPtr<IDrv_ItGe> driver;
    GetGodexDriverIntf(driver);
    EXPECT_FALSE(driver);
    EXPECT_EQ(1, PluginCounts().Drivers[6]) << "counted all the same";
    GetAutonicsDriverIntf(driver);
    EXPECT_FALSE(driver);
    EXPECT_EQ(1, PluginCounts().Drivers[4]);
    // A library without its factory stays loaded while its use is counted; an empty
    // reference has no release, so the use stays counted.
    EXPECT_TRUE(isLoaded("AutonicsDriver.so"));
    ReleaseDriverIntf(driver);
    EXPECT_EQ(1, PluginCounts().Drivers[4]);
}

TEST_F(Loader, ADriverOfNoFamilyIsReleasedNowhere) {
    ComPtr<IDrv_ItGe> driver;
    GetEplDriverIntf(driver);
    ASSERT_TRUE(driver);
    ReleaseDriverIntf(driver);
    EXPECT_TRUE(driver) << "kind 9 names no library";
    EXPECT_EQ(1, PluginCounts().Drivers[5]);
    EXPECT_TRUE(isLoaded("EplDriver.so"));
}

} // namespace
