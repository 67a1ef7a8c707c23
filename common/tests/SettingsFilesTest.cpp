// Settings files reached the way every library reaches them: the typed accessors over the
// shared settings objects of the Data library loaded in the process.
#include "common/testing/SettingsTestEnv.h"
#include "common/testing/SettingsTestLog.h"

#include "common/IniFileInterface.h"
#include "common/ProgramState.h"
#include "common/zAppIniFile_Ge.h"
#include "platform/testing/Files.h"
#include "platform/text/FormatSettings.h"

using namespace vantu;
using vantu::testing::errorLogEntries;
using vantu::testing::fileBytes;
using vantu::testing::writeFile;

namespace {

// A data root of its own and, unless a test wants it missing, the Data library loaded as the
// creation of the data object would load it.
class SettingsFiles : public ::testing::Test {
protected:
    void SetUp() override { loadDataLibrary(); }
    void TearDown() override {
        FinalizeIniFileInterface();
        if (m_library != nullptr)
            dlclose(m_library); // writes back every settings object still held
    }
    void loadDataLibrary() {
        m_library = dlopen(QFile::encodeName(programDir() + "/Data.so").constData(), RTLD_NOW);
        ASSERT_NE(nullptr, m_library) << dlerror();
    }
    QString file(const QString& name) const { return m_user.filePath(name); }

    vantu::testing::TIsolatedUser m_user;
    TScopedProgramState m_programState; // no settings file named yet
    void* m_library = nullptr;
};

class SettingsFilesWithoutData : public SettingsFiles {
protected:
    void SetUp() override {}
};

} // namespace

TEST_F(SettingsFiles, OneSharedObjectPerFileName) {
    ComPtr<IIniFile_It> first = GetIniFile(file("Shared.ini"));
    ComPtr<IIniFile_It> second = GetIniFile(file("Shared.ini"));
    ASSERT_TRUE(first);
    EXPECT_EQ(first.get(), second.get());
    first->WriteString("S", "K", "from the first caller");
    EXPECT_EQ("from the first caller", second->ReadString("S", "K", ""));

    // The accessors reach the same object.
    programState().CurrentIniFileName = file("Shared.ini");
    EXPECT_EQ("from the first caller", ReadIniString("s", "k", ""));
    EXPECT_TRUE(errorLogEntries().isEmpty());
}

TEST_F(SettingsFiles, TypedValuesRoundTripThroughTheFile) {
    ScopedFormatSettings comma([] {
        TFormatSettings s;
        s.DecimalSeparator = u',';
        return s;
    }());
    const QString name = file("Typed.ini");
    writeFile(name, "[Existing]\r\nHex=0x10\r\nLast=z\r\n");
    programState().CurrentIniFileName = name;
    WriteIniBool("Values", "On", true);
    WriteIniBool("Values", "Off", false);
    WriteIniInteger("Values", "Count", -7);
    WriteIniString("Values", "Text", "a=b; c");
    WriteIniFloat("Values", "Ratio", 2.5);
    WriteIniFloat("Values", "Tiny", 1e-7);
    WriteIniString("existing", "first", "1");
    UpdateIniFile();
    EXPECT_EQ(QByteArray("[Existing]\r\nHex=0x10\r\nLast=z\r\nfirst=1\r\n\r\n"
                         "[Values]\r\nOn=1\r\nOff=0\r\nCount=-7\r\nText=a=b; c\r\nRatio=2.5\r\n"
                         "Tiny=1E-7\r\n\r\n"),
              fileBytes(name));

    // Read back from a copy of the bytes, so nothing comes from memory.
    QFile::copy(name, file("Copy.ini"));
    programState().CurrentIniFileName = file("Copy.ini");
    EXPECT_TRUE(ReadIniBool("VALUES", "on", false));
    EXPECT_FALSE(ReadIniBool("Values", "Off", true));
    EXPECT_EQ(-7, ReadIniInteger("Values", "COUNT", 0));
    EXPECT_EQ(16, ReadIniInteger("Existing", "Hex", 0));
    EXPECT_EQ("a=b; c", ReadIniString("Values", "Text", ""));
    EXPECT_DOUBLE_EQ(2.5, ReadIniFloat("Values", "Ratio", 0));
    EXPECT_DOUBLE_EQ(1e-7, ReadIniFloat("Values", "Tiny", 0));
    // Missing keys and sections give the defaults.
    EXPECT_TRUE(ReadIniBool("Values", "Missing", true));
    EXPECT_EQ(50, ReadIniInteger("Nowhere", "Count", 50));
    EXPECT_EQ("dflt", ReadIniString("Values", "Missing", "dflt"));
    EXPECT_DOUBLE_EQ(0.5, ReadIniFloat("Values", "Missing", 0.5));
    QStringList lines{"kept"};
    ReadIniSectionValues("existing", lines);
    EXPECT_EQ(QStringList({"kept", "Hex=0x10", "Last=z", "first=1"}), lines);
    EXPECT_TRUE(errorLogEntries().isEmpty());
}

TEST_F(SettingsFiles, RealsAreReadWithEitherSeparator) {
    writeFile(file("Reals.ini"), "[R]\r\nPoint=1.25\r\nComma=1,25\r\nNegative=-0,5\r\nExp=2,5E3\r\n"
                                 "Blank=\r\n");
    programState().CurrentIniFileName = file("Reals.ini");
    for (const char* separator : {".", ","}) {
        ScopedFormatSettings locale([&] {
            TFormatSettings s;
            s.DecimalSeparator = QLatin1Char(separator[0]);
            return s;
        }());
        EXPECT_DOUBLE_EQ(1.25, ReadIniFloat("R", "Point", 0)) << separator;
        EXPECT_DOUBLE_EQ(1.25, ReadIniFloat("R", "Comma", 0)) << separator;
        EXPECT_DOUBLE_EQ(-0.5, ReadIniFloat("R", "Negative", 0)) << separator;
        EXPECT_DOUBLE_EQ(2500, ReadIniFloat("R", "Exp", 0)) << separator;
        EXPECT_DOUBLE_EQ(9, ReadIniFloat("R", "Blank", 9)) << separator;
    }
    EXPECT_TRUE(errorLogEntries().isEmpty());
}

TEST_F(SettingsFiles, MalformedValuesGiveTheDefaultAndAreLogged) {
    writeFile(file("Bad.ini"),
              "[B]\r\nFloat=abc\r\nInt=12abc\r\nEmptyInt=\r\nSame=50\r\nFlag=yes\r\n");
    programState().CurrentIniFileName = file("Bad.ini");
    EXPECT_DOUBLE_EQ(0.5, ReadIniFloat("B", "Float", 0.5));
    EXPECT_DOUBLE_EQ(0.45, ReadIniFloat("B", "Float", 1.0, 0.45));
    EXPECT_DOUBLE_EQ(1.0, ReadIniFloat("B", "Missing", 1.0, 0.45));
    EXPECT_EQ(50, ReadIniInteger("B", "Int", 50));
    EXPECT_EQ(50, ReadIniInteger("B", "EmptyInt", 50)) << "an empty value is no damage";
    EXPECT_EQ(50, ReadIniInteger("B", "Same", 50)) << "a stored default is no damage";
    EXPECT_TRUE(ReadIniBool("B", "Flag", true));

    const auto entries = errorLogEntries();
    ASSERT_EQ(4, entries.size());
    for (const auto& e : entries) {
        EXPECT_EQ("zAppIniFile_Ge", e.value("Unit"));
        EXPECT_EQ("Continuable", e.value("Level"));
    }
    EXPECT_EQ("ReadIniFloat", entries[0].value("MethodName"));
    EXPECT_TRUE(entries[0].value("Info").contains("\"abc\""))
        << entries[0].value("Info").toStdString();
    EXPECT_EQ("ReadIniInteger", entries[2].value("MethodName"));
    EXPECT_TRUE(entries[2].value("Info").contains("\"12abc\""));
    EXPECT_EQ("ReadIniBool", entries[3].value("MethodName"));
}

TEST_F(SettingsFiles, AFileThatCannotBeWrittenRaises) {
    writeFile(file("plain"), "x");
    programState().CurrentIniFileName = file("plain/Settings.ini");
    WriteIniString("S", "K", "v");
    EXPECT_THROW(UpdateIniFile(), EIniFileError);
    EXPECT_EQ("v", ReadIniString("S", "K", "")) << "the value stays in memory";
    programState().CurrentIniFileName = file("AFolder");
    QDir().mkpath(file("AFolder"));
    EXPECT_THROW(ReadIniString("S", "K", ""), EIniFileError);
}

TEST_F(SettingsFilesWithoutData, NoFileNameTouchesNothing) {
    programState().CurrentIniFileName.clear();
    EXPECT_EQ(50, ReadIniInteger("S", "K", 50));
    WriteIniString("S", "K", "v");
    UpdateIniFile();
    QStringList lines{"kept"};
    ReadIniSectionValues("S", lines);
    EXPECT_EQ(QStringList({"kept"}), lines);
    EXPECT_TRUE(errorLogEntries().isEmpty()) << "the settings server was not even looked for";
}

TEST_F(SettingsFilesWithoutData, AMissingDataLibraryIsLoggedAndFoundOnceLoaded) {
    ASSERT_FALSE(vantu::testing::isLoaded("Data.so"));
    programState().CurrentIniFileName = file("Late.ini");
    EXPECT_EQ(50, ReadIniInteger("S", "K", 50));

    auto entries = errorLogEntries();
    ASSERT_EQ(2, entries.size());
    EXPECT_EQ("GetModuleHandle Error", entries[0].value("Info"));
    EXPECT_EQ("GetIni Error", entries[1].value("Info"));
    for (const auto& e : entries) {
        EXPECT_EQ("IniFileInterface", e.value("Unit"));
        EXPECT_EQ("", e.value("ClassName"));
        EXPECT_EQ("GetIniFile", e.value("MethodName"));
        EXPECT_EQ("Continuable", e.value("Level"));
        EXPECT_FALSE(e.contains("Exception"));
    }

    // Nothing was bound, so every access looks again (and logs again) ...
    WriteIniString("S", "K", "lost");
    EXPECT_EQ(4, errorLogEntries().size());
    // ... until the library is there.
    loadDataLibrary();
    EXPECT_EQ("", ReadIniString("S", "K", ""));
    WriteIniString("S", "K", "kept");
    EXPECT_EQ("kept", ReadIniString("S", "K", ""));
    EXPECT_EQ(4, errorLogEntries().size());
}
