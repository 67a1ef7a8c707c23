// The general initialisation and the recent lists, over the shared settings objects of the
// Data library loaded in the process.
#include "vantu/shell/startup/zInit.h"
#include "vantu/shell/startup/zRecentList.h"

#include "common/IniFileInterface.h"
#include "common/VantuInterface.h"
#include "common/zAppIniFile_Ge.h"
#include "common/zErrorMg.h"
#include "platform/path/Path.h"
#include "platform/testing/Files.h"
#include "platform/testing/QtPrinters.h"
#include "platform/testing/TempHome.h"

#include <QDir>
#include <QFile>
#include <dlfcn.h>
#include <gtest/gtest.h>

using namespace vantu;

namespace {

// Each test gets its own data root and its own load of the Data library. Members are destroyed in
// reverse order, so the program state goes before the temporary home its paths point into.
class StartUp : public ::testing::Test {
protected:
    // A failed assertion here skips the test body, but TearDown still runs, which is why it checks
    // the handle for null.
    void SetUp() override {
        m_data = dlopen(QFile::encodeName(programDir() + "/Data.so").constData(), RTLD_NOW);
        ASSERT_NE(nullptr, m_data) << dlerror();
    }
    void TearDown() override {
        // The settings objects belong to the Data library, so they must be released while it is
        // still loaded; after dlclose their code may be unmapped.
        FinalizeIniFileInterface();
        if (m_data != nullptr)
            dlclose(m_data);
    }
    QString errorLog() const {
        return QString::fromLatin1(vantu::testing::fileBytes(ErrorLogFileName()));
    }
    // ReadIniString takes no file name and works on CurrentIniFileName, so this selects the
    // application settings first and leaves them selected. The "<missing>" default tells an absent
    // key from an empty value.
    QString setting(const QString& section, const QString& key) {
        programState().CurrentIniFileName = programState().ApplicationIniFile;
        return ReadIniString(section, key, QStringLiteral("<missing>"));
    }

    vantu::testing::TempHome m_home;
    TScopedProgramState m_programState; // the paths of this data root only
    void* m_data = nullptr;
};

} // namespace

TEST_F(StartUp, AFreshDataRootGetsTheFormatsFolderAndItsLibrary) {
    EXPECT_TRUE(GeneralInit());
    EXPECT_EQ(m_home.path() + "/Vantu.ini", programState().ApplicationIniFile);
    EXPECT_EQ(m_home.path() + "/DlgDesktop.Ini", programState().DlgDesktopIniFile);
    // Neither setting exists yet, so the samples folder's "Format" is created, recorded under
    // "Formats" and then used for the library name.
    const QString folder = m_home.path() + "/Samples/Format";
    EXPECT_TRUE(QDir(folder).exists());
    EXPECT_EQ(folder, setting("Directories", "Formats"));
    EXPECT_EQ(folder + "/Labels.fmt", setting("Labels Library", "Labels Library Name"));
    // The setting reached the file.
    EXPECT_TRUE(
        vantu::testing::fileBytes(programState().ApplicationIniFile).contains("Labels.fmt"));
    const QString log = errorLog();
    EXPECT_TRUE(log.contains("Vantu.ini not found : Vantu.ini generated with the default values"));
    // The logged folder ends in a slash, while the stored "Formats" value does not.
    EXPECT_TRUE(log.contains("labels.fmt directory not found : labels.fmt generated in " + folder +
                             "/ with default values"));
}

TEST_F(StartUp, AConfiguredLibraryInAnExistingFolderIsKept) {
    InitApplicationPaths();
    programState().CurrentIniFileName = programState().ApplicationIniFile;
    // Mine.fmt is never created, but its folder is the data root, which exists. That is enough for
    // the setting to stay.
    WriteIniString("Labels Library", "Labels Library Name", m_home.filePath("Mine.fmt"));
    CheckLabelsLibrary();
    EXPECT_EQ(m_home.filePath("Mine.fmt"), setting("Labels Library", "Labels Library Name"));
    // An absent "Formats" shows that the fallback to the formats folder was not taken.
    EXPECT_EQ("<missing>", setting("Directories", "Formats"));
    EXPECT_TRUE(errorLog().contains("labels.fmt not found : labels.fmt generated with default "
                                    "values"));
}

TEST_F(StartUp, ALibraryInAMissingFolderMovesToTheFormatsFolder) {
    InitApplicationPaths();
    programState().CurrentIniFileName = programState().ApplicationIniFile;
    // The folder "gone" does not exist, so the library name is replaced. "Formats" is already set,
    // so Fmt is used instead of the samples folder.
    WriteIniString("Labels Library", "Labels Library Name", m_home.filePath("gone/Labels.fmt"));
    WriteIniString("Directories", "Formats", m_home.filePath("Fmt"));
    CheckLabelsLibrary();
    EXPECT_EQ(m_home.filePath("Fmt/Labels.fmt"), setting("Labels Library", "Labels Library Name"));
    EXPECT_TRUE(QDir(m_home.filePath("Fmt")).exists());
}

TEST_F(StartUp, AFormatsFolderThatCannotBeMadeFallsBackToTheProgramFolder) {
    InitApplicationPaths();
    // A regular file in the parent position makes creating blocker/Fmt fail whatever rights the
    // test runs with.
    vantu::testing::writeFile(m_home.filePath("blocker"), "a file, not a folder");
    programState().CurrentIniFileName = programState().ApplicationIniFile;
    WriteIniString("Directories", "Formats", m_home.filePath("blocker/Fmt"));
    CheckLabelsLibrary();
    EXPECT_EQ(programState().ApplicationDir + "Labels.fmt",
              setting("Labels Library", "Labels Library Name"));
    EXPECT_TRUE(errorLog().contains("Cannot create default directory for labels library: "
                                    "labels.fmt generated in " +
                                    programState().ApplicationDir + " with default values"));
}

TEST_F(StartUp, BrandingNamesComeFromTheOemFile) {
    // The branding file has to be in place before GeneralInit, which reads it during the call.
    vantu::testing::writeFile(m_home.filePath("System/Oem/Oem.ini"),
                              "[ABOUT]\r\nProductname=Label Shop\r\n");
    GeneralInit();
    EXPECT_EQ("Label Shop", programState().ProductTitle);
}

TEST_F(StartUp, RecentListsKeepTenItemsAndTheSelection) {
    InitApplicationPaths();
    QStringList pictures;
    for (int i = 0; i < 12; ++i)
        pictures << QStringLiteral("/pictures/%1.bmp").arg(i);
    SaveRecentList("Pictures", pictures, 3);
    // The list reached the file, "Selected Item" first.
    const QByteArray bytes = vantu::testing::fileBytes(programState().DlgDesktopIniFile);
    EXPECT_TRUE(bytes.startsWith("[Pictures]\r\nSelected Item=3\r\nItem0=/pictures/0.bmp\r\n"));
    // Twelve pictures go in and Item0 to Item9 are kept; Item10 would be the eleventh.
    EXPECT_FALSE(bytes.contains("Item10"));

    // Ten lines are looked at, "Selected Item" among them: nine pictures come back, after
    // the entries the list held already, without doubles.
    QStringList loaded{"<None>", "/PICTURES/1.bmp"};
    int32_t selected = -1;
    LoadRecentList("Pictures", loaded, selected);
    EXPECT_EQ(3, selected);
    // The ten lines read are "Selected Item" and Item0 to Item8. Picture 1 matches the existing
    // "/PICTURES/1.bmp" regardless of case and is skipped, so eight are appended to the two
    // entries, and Item9 is not reached.
    QStringList expected{"<None>", "/PICTURES/1.bmp", "/pictures/0.bmp"};
    for (int i = 2; i < 9; ++i)
        expected << QStringLiteral("/pictures/%1.bmp").arg(i);
    EXPECT_EQ(expected, loaded);

    QStringList none;
    LoadRecentList("Nothing", none, selected);
    // A section that does not exist resets the selection from 3 to 0 and adds nothing.
    EXPECT_EQ(0, selected);
    EXPECT_TRUE(none.isEmpty());
}

TEST_F(StartUp, RecentListsDoNothingWithoutTheDialogSettingsFile) {
    programState().DlgDesktopIniFile.clear();
    SaveRecentList("Pictures", {"a"}, 1);
    QStringList list;
    // With no file name the load returns without touching its arguments, so 7 survives, unlike the
    // reset to 0 for a missing section.
    int32_t selected = 7;
    LoadRecentList("Pictures", list, selected);
    EXPECT_EQ(7, selected);
    EXPECT_TRUE(list.isEmpty());
}
