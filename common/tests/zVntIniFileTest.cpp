// The program settings file "Vantu.ini" in the data root.
#include "common/testing/SettingsTestEnv.h"
#include "common/testing/SettingsTestLog.h"

#include "common/IniFileInterface.h"
#include "common/ProgramState.h"
#include "common/VantuInterface.h"
#include "common/zAppIniFile_Ge.h"
#include "common/zColorText.h"
#include "common/zVntIniFile.h"
#include "platform/testing/Files.h"

#include <functional>

using namespace vantu;
using vantu::testing::errorLogEntries;
using vantu::testing::fileBytes;

namespace {

class ProgramSettings : public ::testing::Test {
protected:
    void SetUp() override {
        m_library = dlopen(QFile::encodeName(programDir() + "/Data.so").constData(), RTLD_NOW);
        ASSERT_NE(nullptr, m_library);
        InitApplicationPaths();
    }
    void TearDown() override {
        FinalizeIniFileInterface();
        dlclose(m_library);
    }
    // Puts text into the shared object of the program settings file.
    void store(const QString& section, const QString& key, const QString& value) {
        GetIniFile(programState().ApplicationIniFile)->WriteString(section, key, value);
    }

    vantu::testing::TIsolatedUser m_user;
    TScopedProgramState m_programState; // the paths of this data root only
    void* m_library = nullptr;
};

} // namespace

TEST_F(ProgramSettings, PathsLieInTheDataRoot) {
    const QString root = QDir(m_user.path()).absolutePath() + "/";
    EXPECT_EQ(root, programState().ApplicationDir);
    EXPECT_EQ(root + "Vantu.ini", programState().ApplicationIniFile);
    EXPECT_EQ(root + "Vantu.hlp", programState().HelpFileName);
    EXPECT_EQ(root + "DlgDesktop.Ini", programState().DlgDesktopIniFile);
    EXPECT_EQ(root + "Samples/", programState().SamplesDir);
    EXPECT_EQ(root + "Samples/Image", GetImagesDirectory());
}

TEST_F(ProgramSettings, AMissingFileIsCreatedWithTheDefaults) {
    ASSERT_TRUE(EnsureProgramIniFile());
    EXPECT_FALSE(EnsureProgramIniFile()) << "only when missing";
    const auto log = errorLogEntries();
    ASSERT_EQ(1, log.size());
    EXPECT_EQ("Vantu.ini not found : Vantu.ini generated with the default values",
              log[0].value("Info"));
    EXPECT_EQ("Continuable", log[0].value("Level"));

    const QByteArray bytes = fileBytes(programState().ApplicationIniFile);
    EXPECT_TRUE(bytes.startsWith("[General Tips]\r\nVisibleLastOpened=4\r\n"))
        << bytes.left(80).toStdString();
    for (const char* line :
         {"DesignerColor=clBtnFace\r\n", "GrabLF=clYellow\r\n", "Grid Spacing Value=0.5\r\n",
          "Metrics Units=Millimeters\r\n", "TagFontColor=16711680\r\n", "Begin Tag Track1=~1%\r\n",
          "Dlg=clBlue\r\n", "[Macro Printer]\r\n"})
        EXPECT_TRUE(bytes.contains(line)) << line;
    EXPECT_FALSE(bytes.contains("[Directories]")) << "folders follow the data root";

    // Every getter reads from the new file what it would answer without it.
    GetIniFile(programState().ApplicationIniFile)->Reload();
    struct Case {
        const char* name;
        std::function<QString()> get;
        QString expected;
    };
    auto b = [](bool v) { return QString(v ? "true" : "false"); };
    auto n = [](double v) { return QString::number(v); };
    const Case cases[] = {
        {"VisibleLastOpened", [&] { return n(GetVisibleLastOpened()); }, "4"},
        {"FineShift", [&] { return n(GetFineShift()); }, "1"},
        {"QuickShift", [&] { return n(GetQuickShift()); }, "1"},
        {"Zoom", [] { return GetZoom(); }, "Unknown"},
        {"LabelColor", [&] { return n(GetLabelColor()); }, "0"},
        {"DefaultPrinter", [] { return GetDefaultPrinter(); }, ""},
        {"AllowedDrivers", [] { return GetAllowedDrivers(); }, ""},
        {"DesignerColor", [&] { return n(GetDesignerColor()); }, n(clBtnFace)},
        {"DisplayGrid", [&] { return b(GetDisplayGrid()); }, "true"},
        {"GrabSize", [&] { return n(GetGrabSize()); }, "5"},
        {"GridStep", [&] { return n(GetGridStep()); }, "8"},
        {"GrabLF", [&] { return n(GetGrabLF()); }, n(0xFFFF)},
        {"GrabMF", [&] { return n(GetGrabMF()); }, n(clBtnFace)},
        {"DefaultForm", [] { return GetDefaultForm(); }, "<None>"},
        {"GridSpacingValue", [&] { return n(GetGridSpacingValue()); }, "0.5"},
        {"PrintingWindows", [&] { return b(GetPrintingWindows()); }, "true"},
        {"BatchLimitValue", [&] { return n(GetBatchLimitValue()); }, "50"},
        {"BatchOptionDir", [] { return GetBatchOptionDir(); }, ""},
        {"Trigger", [] { return GetTrigger(); }, "Unknown"},
        {"ViewBarModul", [&] { return b(GetViewBarModul()); }, "true"},
        {"ViewBarStatus", [&] { return b(GetViewBarStatus()); }, "true"},
        {"ModuleDgDlgColor", [&] { return n(GetModuleDgDlgColor()); }, n(0xFF0000)},
        {"ModuleDgRectColor", [&] { return n(GetModuleDgRectColor()); }, n(clBtnFace)},
        {"TextColumn", [&] { return n(GetTextColumn()); }, "50"},
        {"DefaultFormatName", [] { return GetDefaultFormatName(); }, "Unknown"},
        {"MetricsUnits", [&] { return n(GetMetricsUnits()); }, "3"},
        {"BeginTagTrack2", [] { return GetBeginTagTrack(2); }, "~2;"},
        {"EndTagTrack3", [] { return GetEndTagTrack(3); }, "?"},
        {"FontTrack1", [] { return GetFontTrack(1); }, "Arial"},
        {"DocumentsDirectory", [] { return GetDocumentsDirectory(); },
         programState().SamplesDir + "Document"},
        {"VariableFieldsDirectory", [] { return GetVariableFieldsDirectory(); },
         programState().SamplesDir + "Data"},
        {"TextCatalogDirectory", [] { return GetTextCatalogDirectory(); },
         programState().SamplesDir + "Phrasebook"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, c.get()) << c.name;
    RTagInfos tags;
    GetTagInfos(tags);
    EXPECT_EQ(20, tags.TagHeight);
    EXPECT_EQ(65, tags.TagWidth);
    EXPECT_EQ(8, tags.Radius);
    EXPECT_EQ(0xFF0000, tags.FontColor);
    EXPECT_EQ(0xFFFF, tags.BrushColor);
    EXPECT_EQ(0, tags.PenColor);
    EXPECT_EQ(12, tags.FontHeight);
    EXPECT_EQ("Tahoma", tags.FontName);
}

TEST_F(ProgramSettings, EmptyFileAnswersTheDefaults) {
    EXPECT_EQ(programState().SamplesDir + "Document", GetDocumentsDirectory());
    EXPECT_EQ(muMillimeters, GetMetricsUnits());
    EXPECT_EQ("<None>", GetDefaultForm());
    EXPECT_EQ("~1%", GetBeginTagTrack(1));
    EXPECT_EQ("", GetBeginTagTrack(4));
    EXPECT_EQ(1.0, GetFineShift());
    EXPECT_FALSE(QFile::exists(programState().ApplicationIniFile)) << "reading creates no file";
}

TEST_F(ProgramSettings, ShiftsAndGridSpacingSurviveDamagedText) {
    store("General Tips", "Fine Shift", "abc");
    store("General Tips", "Quick Shift", "x1");
    store("Grid", "Grid Spacing Value", "wide");
    EXPECT_DOUBLE_EQ(0.45, GetFineShift());
    EXPECT_DOUBLE_EQ(4.5, GetQuickShift());
    EXPECT_DOUBLE_EQ(0.5, GetGridSpacingValue());
    EXPECT_EQ(3, errorLogEntries().size());

    store("General Tips", "Fine Shift", "0,3");
    EXPECT_DOUBLE_EQ(0.3, GetFineShift());
    SetQuickShift(2.25);
    EXPECT_EQ("2.25", ReadIniString("General Tips", "Quick Shift", ""));
    EXPECT_DOUBLE_EQ(2.25, GetQuickShift());
}

TEST_F(ProgramSettings, MetricsUnitsAreMatchedExactly) {
    const std::pair<const char*, TMetricsUnit> cases[] = {{"Inches", muInches},
                                                          {"Centimeters", muCentimeters},
                                                          {"Dots", muDots},
                                                          {"Millimeters", muMillimeters},
                                                          {"millimeters", muMillimeters},
                                                          {"DOTS", muMillimeters},
                                                          {"", muMillimeters}};
    for (const auto& [text, unit] : cases) {
        store("Metrics", "Metrics Units", text);
        EXPECT_EQ(unit, GetMetricsUnits()) << text;
    }
    SetMetricsUnits(muInches);
    EXPECT_EQ("Inches", ReadIniString("Metrics", "Metrics Units", "?"));
    SetMetricsUnits(static_cast<TMetricsUnit>(1));
    EXPECT_EQ("", ReadIniString("Metrics", "Metrics Units", "?"));
    EXPECT_EQ(muMillimeters, GetMetricsUnits());
}

TEST_F(ProgramSettings, BlankEntriesKeepWhatIsStored) {
    SetDocumentsDirectory("/labels");
    SetDocumentsDirectory(" ");
    SetDocumentsDirectory("");
    EXPECT_EQ("/labels", GetDocumentsDirectory());
    SetDefaultPrinter("Office");
    SetDefaultPrinter(" ");
    EXPECT_EQ("Office", GetDefaultPrinter());
    SetDefaultForm("");
    EXPECT_EQ("<None>", GetDefaultForm());
    SetBatchOptionDir("/batches");
    SetBatchOptionDir("");
    EXPECT_EQ("", GetBatchOptionDir());
    store("Directories", "Images", "Unknown");
    EXPECT_EQ(programState().SamplesDir + "Image", GetImagesDirectory());
    store("General Tips", "Default Printer", "Unknown");
    EXPECT_EQ("", GetDefaultPrinter());
}

TEST_F(ProgramSettings, ColoursAreStoredByNameOrNumber) {
    SetDesignerColor(clBtnFace);
    SetLabelColor(0x123456);
    SetGridColor(0xFF);
    EXPECT_EQ("clBtnFace", ReadIniString("General Tips", "DesignerColor", ""));
    EXPECT_EQ("$00123456", ReadIniString("General Tips", "Label Color", ""));
    EXPECT_EQ("clRed", ReadIniString("General Tips", "GridColor", ""));
    EXPECT_EQ(clBtnFace, GetDesignerColor());
    EXPECT_EQ(0x123456u, GetLabelColor());
    EXPECT_EQ(0xFFu, GetGridColor());

    const std::pair<const char*, uint32_t> texts[] = {
        {"clwhite", 0xFFFFFF}, {"$00FF00FF", 0xFF00FF}, {"255", 255}, {"0x10", 16}};
    for (const auto& [text, color] : texts) {
        store("General Tips", "GrabNF", text);
        EXPECT_EQ(color, GetGrabNF()) << text;
    }
    EXPECT_TRUE(errorLogEntries().isEmpty());
    store("General Tips", "GrabLF", "a kind of yellow");
    EXPECT_EQ(0xFFFFu, GetGrabLF()) << "a damaged colour falls back to its default";
    ASSERT_EQ(1, errorLogEntries().size());
    EXPECT_EQ("Continuable", errorLogEntries()[0].value("Level"));
}

TEST_F(ProgramSettings, SettersReachTheFileWhenFlushed) {
    SetVisibleLastOpened(9);
    SetOpenLastDoc(true);
    SetBeginTagTrack(2, "%B");
    SetFontTrack(3, "Courier");
    EXPECT_FALSE(QFile::exists(programState().ApplicationIniFile)) << "setters change memory only";
    programState().CurrentIniFileName = programState().ApplicationIniFile;
    UpdateIniFile();
    EXPECT_EQ(QByteArray("[General Tips]\r\nVisibleLastOpened=9\r\nOpenLastDoc=1\r\n\r\n"
                         "[Macro Printer]\r\nBegin Tag Track2=%B\r\nFont Track3=Courier\r\n\r\n"),
              fileBytes(programState().ApplicationIniFile));
}

TEST_F(ProgramSettings, WithoutAFileNameNothingIsTouched) {
    programState().ApplicationIniFile.clear();
    SetDocumentsDirectory("/x");
    SetVisibleLastOpened(3);
    EXPECT_EQ("Unknown", GetDocumentsDirectory());
    EXPECT_EQ("Unknown", GetDefaultPrinter());
    EXPECT_EQ("Unknown", GetAllowedDrivers());
    EXPECT_FALSE(GetViewBarModul());
    EXPECT_FALSE(GetViewBarStatus());
    EXPECT_EQ("", GetDefaultFormatName());
    EXPECT_EQ("", GetLabelsLibraryName());
    EXPECT_EQ(4, GetVisibleLastOpened());
    EXPECT_EQ("~3;", GetBeginTagTrack(3));
    RTagInfos tags;
    tags.TagHeight = -1;
    GetTagInfos(tags);
    EXPECT_EQ(-1, tags.TagHeight);
    EXPECT_FALSE(EnsureProgramIniFile());
    EXPECT_TRUE(programState().CurrentIniFileName.isEmpty());
    EXPECT_TRUE(QDir(m_user.path()).entryList({"*.ini", "*.Ini"}, QDir::Files).isEmpty());
}

TEST(ColorText, NamesAndNumbers) {
    EXPECT_EQ("clBlack", ColorToText(0));
    EXPECT_EQ("clSilver", ColorToText(0xC0C0C0));
    EXPECT_EQ("clWindowText", ColorToText(0x80000008));
    EXPECT_EQ("$00FFCCFF", ColorToText(0xFFCCFF));
    EXPECT_EQ("$80000099", ColorToText(0x80000099));
    uint32_t color = 7;
    EXPECT_FALSE(TryTextToColor("clNothing", color));
    EXPECT_FALSE(TryTextToColor("", color));
    EXPECT_EQ(7u, color);
    EXPECT_TRUE(TryTextToColor("$80000099", color));
    EXPECT_EQ(0x80000099u, color);
    EXPECT_TRUE(TryTextToColor("CLBTNFACE", color));
    EXPECT_EQ(clBtnFace, color);
}

// The images folder is where pictures get written, so it never falls back to the current folder.
TEST_F(ProgramSettings, ImagesFolderOnDiskLiesInTheDataRootUnlessAbsolute) {
    const QString root = QDir(m_user.path()).absolutePath();
    EXPECT_EQ(root + "/Samples/Image", GetImagesDirectoryOnDisk());
    store("Directories", "Images", "Pictures\\Labels");
    EXPECT_EQ(root + "/Pictures/Labels", GetImagesDirectoryOnDisk());
    store("Directories", "Images", "/srv/pictures");
    EXPECT_EQ("/srv/pictures", GetImagesDirectoryOnDisk());

    programState().ApplicationIniFile.clear(); // no settings file: the getter answers "Unknown"
    EXPECT_EQ("Unknown", GetImagesDirectory());
    EXPECT_EQ(dataPath("Image"), GetImagesDirectoryOnDisk());
}

TEST_F(ProgramSettings, NewPictureNamesInTheImagesFolder) {
    const QString folder = m_user.filePath("Pictures/New");
    store("Directories", "Images", folder);
    EXPECT_EQ(folder + "/$image0.bmp", GetNewImageFileName());
    EXPECT_TRUE(QFileInfo(folder).isDir()) << "the folder is made";
    QFile taken(folder + "/image0.bmp");
    ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
    taken.close();
    EXPECT_EQ(folder + "/$image1.bmp", GetNewImageFileName());
    // A folder that cannot be made is an error.
    store("Directories", "Images", "/proc/version/Images");
    EXPECT_THROW(GetNewImageFileName(), EVantuError);
}
