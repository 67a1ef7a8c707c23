// The recent lists of the dialog settings file, over the shared settings objects of the Data
// library loaded in the process.
#include "vantu/shell/startup/zRecentList.h"

#include "common/IniFileInterface.h"
#include "common/VantuInterface.h"
#include "common/zAppIniFile_Ge.h"
#include "platform/path/Path.h"
#include "platform/testing/Files.h"
#include "platform/testing/TempHome.h"

#include <QFile>
#include <dlfcn.h>
#include <gtest/gtest.h>

using namespace vantu;

namespace {

class StartUp : public ::testing::Test {
protected:
    void SetUp() override {
        m_data = dlopen(QFile::encodeName(programDir() + "/Data.so").constData(), RTLD_NOW);
        ASSERT_NE(nullptr, m_data) << dlerror();
    }
    void TearDown() override {
        FinalizeIniFileInterface();
        if (m_data != nullptr)
            dlclose(m_data);
    }
    vantu::testing::TempHome m_home;
    TScopedProgramState m_programState; // the paths of this data root only
    void* m_data = nullptr;
};

} // namespace

TEST_F(StartUp, RecentListsKeepTenItemsAndTheSelection) {
    InitApplicationPaths();
    QStringList pictures;
    for (int i = 0; i < 12; ++i)
        pictures << QStringLiteral("/pictures/%1.bmp").arg(i);
    SaveRecentList("Pictures", pictures, 3);
    // The list reached the file, "Selected Item" first.
    const QByteArray bytes = vantu::testing::fileBytes(programState().DlgDesktopIniFile);
    EXPECT_TRUE(bytes.startsWith("[Pictures]\r\nSelected Item=3\r\nItem0=/pictures/0.bmp\r\n"));
    EXPECT_FALSE(bytes.contains("Item10"));

    // Ten lines are looked at, "Selected Item" among them: nine pictures come back, after
    // the entries the list held already, without doubles.
    QStringList loaded{"<None>", "/PICTURES/1.bmp"};
    int32_t selected = -1;
    LoadRecentList("Pictures", loaded, selected);
    EXPECT_EQ(3, selected);
    QStringList expected{"<None>", "/PICTURES/1.bmp", "/pictures/0.bmp"};
    for (int i = 2; i < 9; ++i)
        expected << QStringLiteral("/pictures/%1.bmp").arg(i);
    EXPECT_EQ(expected, loaded);

    QStringList none;
    LoadRecentList("Nothing", none, selected);
    EXPECT_EQ(0, selected);
    EXPECT_TRUE(none.isEmpty());
}

TEST_F(StartUp, RecentListsDoNothingWithoutTheDialogSettingsFile) {
    programState().DlgDesktopIniFile.clear();
    SaveRecentList("Pictures", {"a"}, 1);
    QStringList list;
    int32_t selected = 7;
    LoadRecentList("Pictures", list, selected);
    EXPECT_EQ(7, selected);
    EXPECT_TRUE(list.isEmpty());
}
