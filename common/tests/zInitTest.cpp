// The general initialisation and the language dictionary every deliverable runs first.
#include "common/testing/SettingsTestEnv.h"
#include "common/testing/SettingsTestLog.h"

#include "common/IniFileInterface.h"
#include "common/ProgramState.h"
#include "common/VantuInterface.h"
#include "common/zInit.h"
#include "common/zUtils.h"
#include "common/zVntRegistry.h"
#include "platform/inifile/IniFile.h"
#include "platform/testing/Command.h"
#include "platform/testing/Dictionaries.h"
#include "platform/testing/Files.h"

#include <QCoreApplication>

#include <cstdlib>

using namespace vantu;
using vantu::testing::errorLogEntries;

namespace {

// Runs each test in a data root of its own with Data.so loaded. Members are destroyed in reverse
// order, so the program state is put back before the isolated user goes away.
class GeneralInitialisation : public ::testing::Test {
protected:
    void SetUp() override {
        m_library = dlopen(QFile::encodeName(programDir() + "/Data.so").constData(), RTLD_NOW);
        ASSERT_NE(nullptr, m_library);
    }
    void TearDown() override {
        // Comes before dlclose, because code in the library can no longer run once it is unloaded.
        FinalizeIniFileInterface();
        dlclose(m_library);
    }

    vantu::testing::TIsolatedUser m_user;
    TScopedProgramState m_programState; // the paths and names of this data root only
    void* m_library = nullptr;
};

// The record GeneralInit is expected to log; the tests differ only in the Info text. Date and time
// are absent here, so compare it with a record that went through withoutTime.
QMap<QString, QString> entry(const QString& info) {
    return {{"Unit", "zInit"},
            {"ClassName", "None"},
            {"MethodName", "GeneralInit"},
            {"Info", info},
            {"Level", "Continuable"}};
}

// The entry without its date and time.
QMap<QString, QString> withoutTime(QMap<QString, QString> e) {
    e.remove("Date");
    e.remove("Time");
    return e;
}

} // namespace

// With nothing in the data root, the run makes the settings file first and the formats folder
// second, and logs one record for each in that order.
TEST_F(GeneralInitialisation, AFreshDataRootGetsAFormatsFolderAndALibraryName) {
    EXPECT_TRUE(GeneralInit());
    const QString root = QDir(m_user.path()).absolutePath() + "/";
    EXPECT_EQ(root + "Vantu.ini", programState().ApplicationIniFile);
    const QString folder = root + "Samples/Format/";
    EXPECT_TRUE(QFileInfo(folder).isDir());

    const auto entries = errorLogEntries();
    ASSERT_EQ(2, entries.size());
    EXPECT_EQ(entry("Vantu.ini not found : Vantu.ini generated with the default values"),
              withoutTime(entries[0]));
    EXPECT_EQ(entry("Labels.fmt directory not found : Labels.fmt generated in " + folder +
                    " with default values"),
              withoutTime(entries[1]));
    // The two settings reached the file, read here by an outside reader.
    IniFile written(programState().ApplicationIniFile);
    // The folder is stored without its closing slash, while the library name is a full path of
    // folder and file.
    EXPECT_EQ(root + "Samples/Format", written.ReadString("Directories", "Formats", {}));
    EXPECT_EQ(folder + "Labels.fmt",
              written.ReadString("Labels Library", "Labels Library Name", {}));
    EXPECT_EQ(QStringList({"Directories", "Labels Library"}), written.ReadSections());
}

// Noted once by name, however many libraries of the process run the initialisation before the
// format library makes the file.
TEST_F(GeneralInitialisation, AConfiguredLibraryWithoutItsFileIsNotedOnceByItsName) {
    // QCoreApplication keeps references to argc and argv, so both are declared before it and live
    // as long as it does.
    int argc = 1;
    char name[] = "common_settings_tests";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    const QString root = QDir(m_user.path()).absolutePath() + "/";
    // The folder exists and only Mine.fmt is absent, so the configured path is kept and just the
    // file is reported.
    QDir().mkpath(root + "Formats");
    vantu::testing::writeFile(
        root + "Vantu.ini",
        "[Labels Library]\r\nLabels Library Name=" + (root + "Formats/Mine.fmt").toUtf8() + "\r\n");
    // Two runs stand for two libraries in one process; the second must add no record.
    GeneralInit();
    GeneralInit();
    const auto entries = errorLogEntries();
    ASSERT_EQ(1, entries.size());
    EXPECT_EQ(entry("Mine.fmt not found : Mine.fmt generated with default values"),
              withoutTime(entries[0]));
    EXPECT_EQ(root + "Formats/Mine.fmt",
              GetIniFile(programState().ApplicationIniFile)
                  ->ReadString("Labels Library", "Labels Library Name", {}));
}

// Only the folder part of the setting changes: root + "gone/Labels.fmt" becomes root +
// "Fmt/Labels.fmt", and the Fmt folder is created on the way.
TEST_F(GeneralInitialisation, ALibraryInAMissingFolderMovesToTheFormatsFolder) {
    const QString root = QDir(m_user.path()).absolutePath() + "/";
    vantu::testing::writeFile(
        root + "Vantu.ini",
        "[Labels Library]\r\nLabels Library Name=" + (root + "gone/Labels.fmt").toUtf8() +
            "\r\n[Directories]\r\n" + "Formats=" + (root + "Fmt").toUtf8() + "\r\n");
    GeneralInit();
    EXPECT_EQ(root + "Fmt/Labels.fmt",
              GetIniFile(programState().ApplicationIniFile)
                  ->ReadString("Labels Library", "Labels Library Name", {}));
    EXPECT_TRUE(QFileInfo(root + "Fmt").isDir());
}

TEST_F(GeneralInitialisation, AFormatsFolderThatCannotBeMadeFallsBackToTheDataRoot) {
    const QString root = QDir(m_user.path()).absolutePath() + "/";
    // A plain file named Blocked makes Blocked/Format impossible to create whatever rights the
    // user has, so the test also works for root.
    vantu::testing::writeFile(root + "Blocked", "a file where the folder should go");
    vantu::testing::writeFile(root + "Vantu.ini", "[Directories]\r\nFormats=" +
                                                      (root + "Blocked/Format").toUtf8() + "\r\n");
    GeneralInit();
    const auto entries = errorLogEntries();
    ASSERT_EQ(1, entries.size());
    EXPECT_EQ(entry("Cannot create default directory for labels library: Labels.fmt generated "
                    "in " +
                    root + " with default values"),
              withoutTime(entries[0]));
    // The fallback is written to the settings too, so a later reader finds the library directly in
    // the data root.
    EXPECT_EQ(root + "Labels.fmt", GetIniFile(programState().ApplicationIniFile)
                                       ->ReadString("Labels Library", "Labels Library Name", {}));
}

TEST_F(GeneralInitialisation, TheBrandingNamesTheProductAndItsAddress) {
    const QString root = QDir(m_user.path()).absolutePath() + "/";
    vantu::testing::writeFile(root + "System/Oem/Oem.ini",
                              "[ABOUT]\r\nProductname=Etiketta Pro\r\n");
    // The branding gives only a product name here, so the address keeps its built-in value.
    GeneralInit();
    EXPECT_EQ(root + "System/Oem/", OemDir());
    EXPECT_EQ("Etiketta Pro", programState().ProductTitle);
    EXPECT_EQ("https://www.morvi-systems.example", programState().ProductWebAddress)
        << "the built-in address";
    vantu::testing::writeFile(root + "System/Oem/Oem.ini",
                              "[ABOUT]\r\nUrl=https://labels.example\r\n");
    // The branding is read again on each run, so the address written since the first one takes
    // effect in the same process.
    GeneralInit();
    EXPECT_EQ("https://labels.example", programState().ProductWebAddress);
}

namespace {

// "File not found :" in French, in two dictionaries of one file.
QString compileDictionary(const QString& folder, const QString& language) {
    // The two dictionaries translate the same text differently, "introuvable" in VantuDico and
    // "absent" in DataDico, so a result tells which one answered. The returned path is empty when
    // nothing could be compiled.
    return vantu::testing::compileDictionary(
        folder, language,
        {{"VantuDico", {{"File not found :", "Fichier introuvable :"}}},
         {"DataDico", {{"File not found :", "Fichier absent :"}}}});
}

} // namespace

// In English the dictionary counts as open without loading a translation, becomes the first
// dictionary, and TranslateText gives each text back as it came.
TEST_F(GeneralInitialisation, EnglishNeedsNoDictionaryFile) {
    const auto dictionary = InitLanguage("AllVantu.mld", "VantuDico");
    ASSERT_TRUE(dictionary);
    EXPECT_TRUE(dictionary->isOpen());
    EXPECT_EQ(firstDictionary(), dictionary.get());
    EXPECT_EQ("File not found :", TranslateText("File not found :"));
    EXPECT_TRUE(errorLogEntries().isEmpty());
}

// One record, however many libraries of the process open their dictionary.
TEST_F(GeneralInitialisation, AnotherLanguageWithoutItsFileIsLoggedOnceAndLeftUntranslated) {
    int argc = 1;
    char name[] = "common_settings_tests";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    // The language has to be set before InitLanguage, which picks the file by it. Language 1 turns
    // AllVantu.mld into AllVantu_fr.qm, looked for in the program folder when the name has no
    // path.
    TZVntRegistry().SetLanguage(1);
    const auto dictionary = InitLanguage("AllVantu.mld", "VantuDico");
    // A different dictionary name but the same absent file, so no second record is logged.
    const auto another = InitLanguage("AllVantu.mld", "DataDico");
    EXPECT_EQ("File not found :", TranslateText("File not found :"));
    const auto entries = errorLogEntries();
    ASSERT_EQ(1, entries.size());
    EXPECT_EQ("zInit", entries[0]["Unit"]);
    EXPECT_EQ("none", entries[0]["ClassName"]);
    EXPECT_EQ("InitLanguage", entries[0]["MethodName"]);
    EXPECT_EQ("Error loading dictionary : " + programDir() + "/AllVantu_fr.qm", entries[0]["Info"]);
    EXPECT_EQ("NonContinuable", entries[0]["Level"]);
    EXPECT_EQ("EDictionaryError", entries[0]["Exception"]);
}

TEST_F(GeneralInitialisation, TheDictionaryOfTheUsersLanguageTranslates) {
    QTemporaryDir folder;
    const QString compiled = compileDictionary(folder.path(), "fr");
    // Without lrelease there is nothing to load: the test fails where VANTU_CI is set and is
    // skipped elsewhere.
    if (compiled.isEmpty()) {
        if (std::getenv("VANTU_CI") != nullptr)
            FAIL() << "lrelease is not installed";
        GTEST_SKIP() << "lrelease is not installed";
    }
    TZVntRegistry().SetLanguage(1);
    {
        // Lives only in this inner block. It must be gone before the next part, where another
        // dictionary has to become the first one.
        const auto dictionary = InitLanguage(folder.path() + "/AllVantu.mld", "VantuDico");
        EXPECT_EQ("Fichier introuvable :", dictionary->translate("File not found :"));
        EXPECT_EQ("Fichier introuvable :", TranslateText("File not found :"));
        // A text without a translation comes back unchanged.
        EXPECT_EQ("Unknown text", TranslateText("Unknown text"));
    }
    EXPECT_TRUE(errorLogEntries().isEmpty());

    // The library's first dictionary takes the language of every later one.
    TDictionary first(folder.path() + "/AllVantu.mld", "DataDico");
    // Opened directly and not through InitLanguage, so it does not take the user's language yet.
    first.open();
    EXPECT_EQ("File not found :", TranslateText("File not found :")) << "still in English";
    // Starting VantuDico switches the first dictionary to language 1 as well. TranslateText goes
    // on asking the first one, which is why the answer is DataDico's "Fichier absent :" and not
    // "Fichier introuvable :".
    const auto later = InitLanguage(folder.path() + "/AllVantu.mld", "VantuDico");
    EXPECT_EQ(1, first.language());
    EXPECT_EQ("Fichier absent :", TranslateText("File not found :")) << "from the first";
}
