#include "TestInterfaces.h"

#include "platform/com/Plugin.h"
#include "platform/path/Path.h"

#include <QFile>
#include <gtest/gtest.h>

#include <dlfcn.h>

using namespace vantu;

namespace {

bool isMapped(const char* FileName) {
    const QByteArray path = QFile::encodeName(programDir() + u'/' + QLatin1String(FileName));
    void* handle = dlopen(path.constData(), RTLD_NOW | RTLD_NOLOAD);
    if (handle == nullptr)
        return false;
    dlclose(handle);
    return true;
}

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

// By default the last free unmaps the library (the Data library writes its files as it goes);
// a library kept until the process ends keeps its code and texts after its last free, and its
// next load finds it as it was.
TEST(PluginTest, TheLastFreeUnmapsTheLibraryUnlessItIsKeptUntilExit) {
    TLibraryHandle library = LoadPluginLibrary("ComTestPlugin.dll");
    ASSERT_NE(library, nullptr);
    FreePluginLibrary(library);
    EXPECT_FALSE(isMapped("ComTestPlugin.so"));

    library = LoadPluginLibrary("ComTestPlugin.dll", TPluginMapping::KeptUntilExit);
    ASSERT_NE(library, nullptr);
    auto text = reinterpret_cast<const QString* (*)()>(GetPluginProc(library, "ComTestPluginText"));
    ASSERT_NE(text, nullptr);
    const QString* kept = text();
    FreePluginLibrary(library);
    ASSERT_TRUE(isMapped("ComTestPlugin.so"));
    EXPECT_EQ(*kept, QStringLiteral("Kept by the process"));

    TLibraryHandle again = LoadPluginLibrary("ComTestPlugin.dll");
    EXPECT_EQ(again, library);
    EXPECT_EQ(reinterpret_cast<const QString* (*)()>(GetPluginProc(again, "ComTestPluginText"))(),
              kept);
    FreePluginLibrary(again);
    EXPECT_TRUE(isMapped("ComTestPlugin.so"));
}

TEST(PluginTest, FileNameLetterCaseIsForgiven) {
    TLibraryHandle library = LoadPluginLibrary("comtestplugin.dll");
    EXPECT_NE(library, nullptr);
    FreePluginLibrary(library);
}

} // namespace
