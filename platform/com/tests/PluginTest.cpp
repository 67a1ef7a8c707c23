#include "TestInterfaces.h"

#include "platform/com/Plugin.h"
#include "platform/path/Path.h"

#include <gtest/gtest.h>

using namespace vantu;

namespace {

TEST(PluginTest, NameOfTheSystemMapsToTheProgramFolder) {
    EXPECT_EQ(pluginFileName("Format.dll"), programDir() + "/Format.so");
    EXPECT_EQ(pluginFileName("Chronicle.DLL"), programDir() + "/Chronicle.so");
    EXPECT_EQ(pluginFileName("Audit"), programDir() + "/Audit.so");
    EXPECT_EQ(pluginFileName("C:\\Program Files\\Vantu\\Batch.dll"), programDir() + "/Batch.so");
}

TEST(PluginTest, FactoryHandsOutTheInterfaceAndReferenceCountingFreesIt) {
    TLibraryHandle library = LoadPluginLibrary("ComTestPlugin.dll");
    ASSERT_NE(library, nullptr);
    auto liveObjects =
        reinterpret_cast<std::int32_t (*)()>(GetPluginProc(library, "ComTestPluginLiveObjects"));
    ASSERT_NE(liveObjects, nullptr);
    {
        ComPtr<IGreeter> greeter = GetPluginInterface<IGreeter>(library, "GetIGreeter");
        ASSERT_TRUE(greeter);
        EXPECT_EQ(greeter->Greet("Al"), "Plug-in greets Al");
        ComPtr<IGreeter> second = GetPluginInterface<IGreeter>(library, "GetIGreeter");
        EXPECT_NE(second, greeter);
        EXPECT_EQ(liveObjects(), 2);
    }
    EXPECT_EQ(liveObjects(), 0);
    FreePluginLibrary(library);
}

TEST(PluginTest, MissingFileExportOrInterfaceLeavesNothing) {
    EXPECT_EQ(LoadPluginLibrary("NoSuchPlugin.dll"), nullptr);
    EXPECT_EQ(GetPluginProc(nullptr, "GetIGreeter"), nullptr);
    EXPECT_FALSE(GetPluginInterface<IGreeter>(nullptr, "GetIGreeter"));
    FreePluginLibrary(nullptr);

    TLibraryHandle library = LoadPluginLibrary("ComTestPlugin.dll");
    ASSERT_NE(library, nullptr);
    auto liveObjects =
        reinterpret_cast<std::int32_t (*)()>(GetPluginProc(library, "ComTestPluginLiveObjects"));
    EXPECT_EQ(GetPluginProc(library, "GetINoSuchThing"), nullptr);
    EXPECT_FALSE(GetPluginInterface<IGreeter>(library, "GetINoSuchThing"));
    EXPECT_FALSE(GetPluginInterface<IGreeter>(library, "GetINothing"));
    // An object without the interface is handed out, then freed again.
    EXPECT_FALSE(GetPluginInterface<IGreeter>(library, "GetICounter"));
    EXPECT_TRUE(GetPluginInterface<ICounter>(library, "GetICounter"));
    EXPECT_EQ(liveObjects(), 0);
    FreePluginLibrary(library);
}

TEST(PluginTest, FileNameLetterCaseIsForgiven) {
    TLibraryHandle library = LoadPluginLibrary("comtestplugin.dll");
    EXPECT_NE(library, nullptr);
    FreePluginLibrary(library);
}

} // namespace
