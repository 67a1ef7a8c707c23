// The format plug-in's own settings in the program and dialog settings files.
#include "FormatTestEnv.h"

#include "common/VantuInterface.h"
#include "common/zAppIniFile_Ge.h"
#include "format/OFormatSettings.h"

using namespace vantu;
using namespace vantu::format;

namespace {

// Gives the tests a way to put raw text into the program settings, so that the getters are checked
// against entries as a file would hold them and not only against what the setters write.
class FormatSettings : public vantu::format::testing::FormatTest {
protected:
    void write(const QString& section, const QString& key, const QString& value) {
        // WriteIniString takes no file argument: it works on the file named in the shared program
        // state, so that name has to be set before the call.
        programState().CurrentIniFileName = programState().ApplicationIniFile;
        WriteIniString(section, key, value);
    }
};

} // namespace

// The kinds share one "Width" and one "Label across" entry. A getter answers the stored value only
// when "Format" names its own kind, otherwise its built-in default: with Page stored, 120 is the
// page width while simple stays at 80 and card at 86.
TEST_F(FormatSettings, LabelDefaultsAreRememberedForTheStoredKindOnly) {
    EXPECT_EQ(1, GetDefaultFormatKind());
    EXPECT_EQ(80, GetSimpleWidth());
    EXPECT_EQ(2, GetMultipleAcross());

    write("Label default", "Format", "Page");
    write("Label default", "Width", "120");
    write("Label default", "Label across", "3");
    // A decimal comma is accepted: "215,5" reads as 215.5.
    write("Label default", "Support Width", "215,5");
    EXPECT_EQ(3, GetDefaultFormatKind());
    EXPECT_EQ(120, GetPageWidth());
    EXPECT_EQ(80, GetSimpleWidth());
    EXPECT_EQ(86, GetCardWidth());
    EXPECT_EQ(3, GetPageAcross());
    EXPECT_EQ(2, GetMultipleAcross());
    EXPECT_EQ(215.5, GetSupportWidth()) << "support sizes whatever the kind";
    EXPECT_EQ(297, GetSupportHeight());

    const struct {
        const char* text;
        uint8_t kind;
    } kinds[] = {{"Roll simple column", 1},
                 {"Roll multicolumn", 2},
                 {"Page", 3},
                 {"Plastic card", 4},
                 {"page", 1},
                 {"", 1}};
    // The text must match exactly: "page" in lower case and an empty entry both fall back to kind
    // 1.
    for (const auto& k : kinds) {
        write("Label default", "Format", k.text);
        EXPECT_EQ(k.kind, GetDefaultFormatKind()) << k.text;
    }
    // Kind 9 has no text of its own. The entry reads as empty and not as "?", so the key is
    // present without naming a kind.
    SetDefaultFormatKind(9);
    programState().CurrentIniFileName = programState().ApplicationIniFile;
    EXPECT_EQ("", ReadIniString("Label default", "Format", "?"));
    // The kind goes first, because the card width is read from the shared entry only while the
    // stored kind is the card.
    SetDefaultFormatKind(4);
    SetDefaultWidth(85.6);
    EXPECT_EQ(85.6, GetCardWidth());
}

TEST_F(FormatSettings, NothingIsReadOrWrittenWithoutTheProgramSettingsFile) {
    write("Label default", "Format", "Page");
    write("Label default", "Width", "120");
    const QString file = programState().ApplicationIniFile;
    programState().ApplicationIniFile.clear(); // until it is named again below
    // The stored 120 is out of reach without a file name, so the page default of 95 answers.
    EXPECT_EQ(95, GetPageWidth());
    EXPECT_EQ(9, GetDefaultPaper());
    SetDefaultPaper(5);
    SetLabelsLibraryName("x.fmt");
    programState().ApplicationIniFile = file;
    // Still the default 9 once the file is back: the 5 was neither written nor held in memory for
    // later.
    EXPECT_EQ(9, GetDefaultPaper());
    programState().CurrentIniFileName = programState().ApplicationIniFile;
    EXPECT_EQ("?", ReadIniString("Labels Library", "Labels Library Name", "?"));
}

// An empty name and a single space are both ignored, so the earlier path survives.
TEST_F(FormatSettings, TheLibraryNameIgnoresABlankEntry) {
    SetLabelsLibraryName("/a/Labels.fmt");
    SetLabelsLibraryName("");
    SetLabelsLibraryName(" ");
    programState().CurrentIniFileName = programState().ApplicationIniFile;
    EXPECT_EQ("/a/Labels.fmt", ReadIniString("Labels Library", "Labels Library Name", "?"));
}

// Names are matched whole and by letter case; an unknown one gives 0.
TEST_F(FormatSettings, PaperCodesAreTheWindowsConstantsExceptThirty) {
    EXPECT_EQ(9, GetPaperCode("DMPAPER_A4"));
    EXPECT_EQ(1, GetPaperCode("DMPAPER_LETTER"));
    EXPECT_EQ(29, GetPaperCode("DMPAPER_ENV_C3"));
    EXPECT_EQ(31, GetPaperCode("DMPAPER_ENV_C6"));
    EXPECT_EQ(41, GetPaperCode("DMPAPER_FANFOLD_LGL_GERMAN"));
    EXPECT_EQ(0, GetPaperCode("DMPAPER_ENV_C4")) << "the constant of value 30";
    EXPECT_EQ(0, GetPaperCode("dmpaper_a4"));
    EXPECT_EQ(0, GetPaperCode("A4"));
}

TEST_F(FormatSettings, PaperSizesComeFromTheSettingsOrFallBackToA4) {
    // With no entries the count is already 1, in step with the single fallback sheet that
    // ReadPaperSizes returns. That sheet has code 0, not the A4 code 9.
    EXPECT_EQ(1, GetPaperSizeCount());
    std::vector<TPaperSize> papers = ReadPaperSizes();
    ASSERT_EQ(1u, papers.size());
    EXPECT_EQ("A4 Sheet", papers[0].Name);
    EXPECT_EQ(0, papers[0].Code);
    EXPECT_EQ(210, papers[0].Width);
    EXPECT_EQ(297, papers[0].Height);

    write("Paper Size", "DMPAPER_A5", "A5 sheet;148;210");
    // The key gives the paper code and the value holds name, width and height. Sizes are rounded
    // to whole numbers, with comma or point: "215,9" becomes 216 and "279.4" becomes 279.
    write("Paper Size", "DMPAPER_LETTER", "Letter;215,9;279.4");
    // One unreadable size zeroes both, so the valid 100 is lost too; the paper stays listed under
    // its name, with code 0 for the unknown key.
    write("Paper Size", "Mine", "Odd;wide;100");
    EXPECT_EQ(3, GetPaperSizeCount());
    papers = ReadPaperSizes();
    ASSERT_EQ(3u, papers.size());
    EXPECT_EQ(11, papers[0].Code);
    EXPECT_EQ("A5 sheet", papers[0].Name);
    EXPECT_EQ(148, papers[0].Width);
    EXPECT_EQ(216, papers[1].Width);
    EXPECT_EQ(279, papers[1].Height);
    EXPECT_EQ(0, papers[2].Code);
    EXPECT_EQ("Odd", papers[2].Name);
    EXPECT_EQ(0, papers[2].Width);
    EXPECT_EQ(0, papers[2].Height);
}

TEST_F(FormatSettings, RecentPicturesOfTheWizardAndTheDialogAreKeptApart) {
    SaveWizardImages({"/w/a.bmp"}, 0);
    SavePropertiesImages({"/p/a.bmp", "/p/b.bmp"}, 1);
    QStringList wizard, properties;
    // Starts at -1 so that the 0 expected below must come from the load.
    int32_t selected = -1;
    LoadWizardImages(wizard, selected);
    EXPECT_EQ(QStringList{"/w/a.bmp"}, wizard);
    EXPECT_EQ(0, selected);
    LoadPropertiesImages(properties, selected);
    EXPECT_EQ(QStringList({"/p/a.bmp", "/p/b.bmp"}), properties);
    EXPECT_EQ(1, selected);
    EXPECT_TRUE(bytes("DlgDesktop.Ini").contains("[WF Background image]"));
    EXPECT_TRUE(bytes("DlgDesktop.Ini").contains("[Properties Format Dialog History]"));
}
