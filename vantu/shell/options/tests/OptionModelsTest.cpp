/*
 * Drives the models behind the options, language and about dialogs and checks what they read, keep
 * and write. A test usually puts values into the settings or an ini file, builds a model, changes
 * its fields, calls Ok or Save and then looks at the getters, the file bytes or the designer
 * values. Models take their start values when built or at Load, so the settings must be in place
 * before that. Calls to the fake components are compared through the shared componentCalls list,
 * order included.
 */
#include "OptionsFixture.h"

#include "common/testing/SettingsTestLog.h"
#include "common/zConvert.h"
#include "common/zRegistry.h"
#include "common/zVntIniFile.h"
#include "common/zVntRegistry.h"
#include "platform/path/Path.h"
#include "platform/testing/Dictionaries.h"
#include "platform/testing/Files.h"
#include "platform/testing/QtPrinters.h"
#include "vantu/document/DesignerValues.h"
#include "vantu/shell/options/MAboutModel.h"
#include "vantu/shell/options/MDesignOptions.h"
#include "vantu/shell/options/MLanguage.h"
#include "vantu/shell/options/MLanguage_Dg.h"
#include "vantu/shell/options/MModuleOptions.h"
#include "vantu/shell/options/MOptionIconModel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>

using namespace vantu;
using namespace vantu::testing;

namespace {

// Builds one recent-folder section with CRLF line ends and keys counted from Item0: {"/a", "/b"}
// gives Item0=/a and Item1=/b. It serves as input file and as expected output, so a change here
// moves both sides.
QByteArray recentSection(const QString& section, const QStringList& items) {
    QByteArray text = "[" + section.toLatin1() + "]\r\nSelected Item=0\r\n";
    for (int i = 0; i < items.size(); ++i)
        text += "Item" + QByteArray::number(i) + "=" + items.at(i).toLatin1() + "\r\n";
    return text;
}

// Every default folder of the settings made to exist.
void makeFolders() {
    // With these folders on disk Ok has nothing to ask, so no answers need queuing. The getters
    // are read at the time of the call, so a folder setting must be changed before it.
    for (const QString& folder :
         {GetDocumentsDirectory(), GetFormsDirectory(), GetImagesDirectory(), GetFormatsDirectory(),
          GetVariableFieldsDirectory(), GetTextCatalogDirectory(), GetDatabaseDirectory(),
          GetAuditReportDirectory(), GetBackupDirectory(), GetBatchDirectory()})
        QDir().mkpath(folder);
}

} // namespace

TEST_F(OptionsTest, RecentFoldersAreReadByKeyAndKeptWhole) {
    QStringList ten;
    for (int i = 0; i < 10; ++i)
        ten.append(home.filePath("Docs" + QString::number(i)));
    // In the forms list "/A" repeats "/a", since case is ignored, and the empty Item3 is dropped.
    // Three folders remain, and the current forms directory joins them as the fourth, at index 3.
    writeFile(programState().DlgDesktopIniFile,
              recentSection("Documents", ten) +
                  recentSection("Forms", {"/a", "/b", "/A", "", "/c"}));
    // The selection follows this setting and not the file: "Selected Item" is 0 there, yet index 3
    // must be selected.
    SetDocumentsDirectory(ten.at(3));
    makeFolders();
    for (const QString& folder : ten)
        QDir().mkpath(folder);
    {
        TOptionIconModel model;
        // Ten folders stay ten, the setting among them selected.
        EXPECT_EQ(model.Row(1).Items, ten);
        EXPECT_EQ(model.Row(1).SelectedFolder(), ten.at(3));
        // Each folder once, empty keys left out, the current setting added and selected.
        EXPECT_EQ(model.Row(2).Items, (QStringList{"/a", "/b", "/c", GetFormsDirectory()}));
        EXPECT_EQ(model.Row(2).Selected, 3);
        ASSERT_TRUE(model.Ok());
    }
    // A second round loses nothing.
    {
        TOptionIconModel model;
        EXPECT_EQ(model.Row(1).Items, ten);
        ASSERT_TRUE(model.Ok());
    }
    // The section must come back byte for byte, "Selected Item=0" included, although the row
    // showed index 3.
    EXPECT_EQ(LoadRecentFolders("Documents"), ten);
    EXPECT_TRUE(
        fileBytes(programState().DlgDesktopIniFile).contains(recentSection("Documents", ten)));
}

TEST_F(OptionsTest, ChosenFoldersJoinTheListOnceAndTheEleventhDropsTheOldest) {
    makeFolders();
    TOptionIconModel model;
    // Row counts from 1 and FolderChosen from 0, so index 2 below changes this row; the reference
    // sees each change.
    TDirectoryRow& images = model.Row(3);
    const QString first = images.Items.at(0);
    model.FolderChosen(2, "/tmp/one");
    model.FolderChosen(2, "/tmp/one");
    EXPECT_EQ(images.Items, (QStringList{first, "/tmp/one"}));
    EXPECT_EQ(images.SelectedFolder(), "/tmp/one");
    // Nine more folders make 2 + 9 = 11 entries. The limit is ten, so the original setting at the
    // front is dropped and "/tmp/one" becomes the first.
    for (int i = 2; i <= 10; ++i)
        model.FolderChosen(2, "/tmp/f" + QString::number(i));
    ASSERT_EQ(images.Items.size(), 10);
    EXPECT_EQ(images.Items.first(), "/tmp/one");
    EXPECT_EQ(images.Items.last(), "/tmp/f10");
    EXPECT_EQ(images.SelectedFolder(), "/tmp/f10");
}

TEST_F(OptionsTest, MissingFoldersAreOfferedForCreationInTheirOrder) {
    TOptionIconModel model;
    int pageShown = 0;
    model.ShowDirectoriesPage = [&] { ++pageShown; };
    const QString question = "This Directorie does not exist. Do you want to create now?";

    // No to the first: the dialog stays open on the "Directories" page.
    recorder.queueAnswer(mrNo);
    EXPECT_FALSE(model.Ok());
    ASSERT_EQ(recorder.records().size(), 1u);
    EXPECT_EQ(recorder.records()[0].text, GetDocumentsDirectory() + "\n" + question);
    EXPECT_EQ(recorder.records()[0].type, mtConfirmation);
    EXPECT_EQ(recorder.records()[0].buttons, mbYesNo);
    EXPECT_EQ(pageShown, 1);
    EXPECT_FALSE(QFileInfo::exists(GetDocumentsDirectory()));

    // Yes to each: created with their parents; the formats folder is not asked about.
    recorder.clear();
    // Nine answers serve ten default folders, since formats is skipped. Documents is asked about
    // again because the No created nothing.
    for (int i = 0; i < 9; ++i)
        recorder.queueAnswer(mrYes);
    EXPECT_TRUE(model.Ok());
    QStringList asked;
    // The folder is the part of the message before the line break. The order of the questions
    // differs from that in makeFolders.
    for (const auto& r : recorder.records())
        asked.append(r.text.section('\n', 0, 0));
    EXPECT_EQ(asked, (QStringList{GetDocumentsDirectory(), GetDatabaseDirectory(),
                                  GetImagesDirectory(), GetFormsDirectory(), GetBatchDirectory(),
                                  GetVariableFieldsDirectory(), GetAuditReportDirectory(),
                                  GetBackupDirectory(), GetTextCatalogDirectory()}));
    EXPECT_TRUE(QFileInfo(GetBackupDirectory()).isDir());
    EXPECT_FALSE(QFileInfo::exists(GetFormatsDirectory()));

    // A folder that cannot be made is a warning, and the dialog stays open.
    writeFile(home.filePath("Blocker"), "file");
    // The parent is a regular file, so nothing can be created below it. The other folders exist by
    // now, which leaves one question, answered by the single queued Yes, and then the warning.
    model.FolderChosen(0, home.filePath("Blocker/Docs"));
    recorder.clear();
    recorder.queueAnswer(mrYes);
    EXPECT_FALSE(model.Ok());
    ASSERT_EQ(recorder.records().size(), 2u);
    EXPECT_EQ(recorder.records()[1].text,
              "Impossible to create : " + home.filePath("Blocker/Docs"));
    EXPECT_EQ(recorder.records()[1].type, mtWarning);
    EXPECT_EQ(recorder.records()[1].buttons, mbOK);
}

// The grid is switched off when exactly one of the stored and the chosen unit is inches. Dots
// counts with the metric side: dots to inches clears the grid, dots saved as millimetres keeps it.
TEST_F(OptionsTest, UnitsBetweenInchesAndMetricClearTheGrid) {
    makeFolders();
    struct Case {
        TMetricsUnit stored, chosen, written;
        bool cleared;
    } cases[] = {
        {muMillimeters, muInches, muInches, true},
        {muMillimeters, muCentimeters, muCentimeters, false},
        {muInches, muCentimeters, muCentimeters, true},
        {muInches, muMillimeters, muMillimeters, true},
        {muCentimeters, muMillimeters, muMillimeters, false},
        {muInches, muInches, muInches, false},
        // Dots checks no button and is saved as millimetres.
        {muDots, muDots, muMillimeters, false},
        {muDots, muInches, muInches, true},
    };
    for (const Case& c : cases) {
        SetMetricsUnits(c.stored);
        SetGridActivate(true);
        SetGridShow(true);
        // The flags exist in the settings and in the designer's working values. All four are set
        // again because an earlier case may have cleared them.
        document::designerValues().SnapToGrid = document::designerValues().ShowGrid = true;
        TOptionIconModel model;
        EXPECT_EQ(model.Unit, c.stored);
        model.Unit = c.chosen;
        ASSERT_TRUE(model.Ok());
        EXPECT_EQ(GetMetricsUnits(), c.written) << c.stored << " " << c.chosen;
        EXPECT_EQ(GetGridActivate(), !c.cleared) << c.stored << " " << c.chosen;
        EXPECT_EQ(GetGridShow(), !c.cleared);
        EXPECT_EQ(document::designerValues().SnapToGrid, !c.cleared);
        EXPECT_EQ(document::designerValues().ShowGrid, !c.cleared);
    }
}

TEST_F(OptionsTest, NumberOfLastOpenedFilesAndStartUpChoices) {
    makeFolders();
    SetVisibleLastOpened(6);
    {
        TOptionIconModel model;
        EXPECT_TRUE(model.LastOpenedChecked);
        EXPECT_EQ(model.LastOpenedValue(), 6);
        model.SetLastOpenedChecked(false);
        EXPECT_EQ(model.LastOpenedValue(), 1);
        EXPECT_FALSE(model.LastOpenedEnabled());
        model.SetLastOpenedChecked(true);
        EXPECT_EQ(model.LastOpenedValue(), 6);
        // 12 is above the upper limit and becomes 9. The box is cleared before Ok, so neither this
        // 9 nor the 1 shown for a cleared box may replace the stored 6.
        model.SetLastOpenedValue(12);
        EXPECT_EQ(model.LastOpenedValue(), 9);
        model.SetLastOpenedChecked(false);
        model.OpenLastDoc = true;
        model.OpenLastModule = true;
        ASSERT_TRUE(model.Ok());
    }
    // Unchecked, the number is not written; the box is kept in "DlgDesktop.Ini".
    EXPECT_EQ(GetVisibleLastOpened(), 6);
    EXPECT_TRUE(GetOpenLastDoc());
    EXPECT_TRUE(GetOpenLastModule());
    EXPECT_TRUE(fileBytes(programState().DlgDesktopIniFile)
                    .contains("[Options]\r\nckbLastOpenedFile=0\r\n"));
    // Closing the dialog wrote the program settings to disk.
    EXPECT_TRUE(fileBytes(programState().ApplicationIniFile).contains("OpenLastDoc=1\r\n"));
    TOptionIconModel again;
    EXPECT_FALSE(again.LastOpenedChecked);
}

TEST_F(OptionsTest, DesignOptionsSpacingShiftsAndWrittenBackValues) {
    EXPECT_EQ(TDesignOptions::SpacingList(muCentimeters).at(3), "2 mm");
    EXPECT_EQ(TDesignOptions::SpacingList(muInches),
              (QStringList{"1/64 in", "1/32 in", "1/16 in", "1/8 in", "1/4 in", "1/2 in", "3/4 in",
                           "1 in"}));
    EXPECT_EQ(TDesignOptions::SpacingList(muDots).size(), 15);

    SetMetricsUnits(muCentimeters);
    // The model below is not told to change label colour or zoom; Save must leave them as they
    // are.
    SetLabelColor(0x00123456);
    SetKeepZoomAtSaving(true);
    SetZoom("150%");
    {
        // The spacing list follows the stored unit, centimetres, and not the muInches given here.
        // Index 3 is therefore "2 mm", where the inch list has "1/8 in".
        TDesignOptions design(muInches);
        design.SpacingIndex = 3; // "2 mm": 20 tenths of a millimetre
        design.FineShift = 0.5;
        design.QuickShift = 12;
        design.GridShow = true;
        design.PrintZoneShow = true;
        design.Save();
    }
    // An inch is 254 tenths of a millimetre and 96 pixels, so 20 tenths give 20 * 96 / 254, about
    // 7.56 pixels.
    EXPECT_DOUBLE_EQ(GetGridSpacingValue(), 20 * 96 / 254.0);
    EXPECT_DOUBLE_EQ(document::designerValues().GridSpacing, TenthMMToPixel(20));
    EXPECT_EQ(GetGridSpacingIndex(), 3);
    EXPECT_DOUBLE_EQ(document::designerValues().FineShift, 0.5);
    EXPECT_DOUBLE_EQ(GetQuickShift(), 12);
    EXPECT_TRUE(document::designerValues().ShowGrid);
    EXPECT_TRUE(document::designerValues().ShowPrintZone);
    EXPECT_FALSE(document::designerValues().SnapToGrid);
    EXPECT_TRUE(GetPrintZoneShow());
    EXPECT_EQ(GetLabelColor(), 0x00123456u);
    EXPECT_TRUE(GetKeepZoomAtSaving());
    EXPECT_EQ(GetZoom(), "150%");

    SetMetricsUnits(muInches);
    TDesignOptions inches(muInches);
    EXPECT_EQ(inches.SpacingItems.size(), 8);
    // Index 4 of the inch list is "1/4 in": 96 / 4 = 24 pixels.
    inches.SpacingIndex = 4;
    inches.Save();
    EXPECT_DOUBLE_EQ(document::designerValues().GridSpacing, 24);
}

// The list starts with "<None>", takes the .frp files and sorts them without regard to case: by
// character codes "Entry.frp" would precede "b.frp". DefaultForm is an index into this list, so
// "Entry.frp" is 2.
TEST_F(OptionsTest, FormOptionsListTheFormsAndReloadTheDesigner) {
    QDir().mkpath(GetFormsDirectory());
    writeFile(GetFormsDirectory() + "/Entry.frp", "x");
    writeFile(GetFormsDirectory() + "/b.frp", "x");
    writeFile(GetFormsDirectory() + "/Other.txt", "x");
    SetDefaultForm("Entry.frp");
    TFormularyOptions form;
    form.Load();
    EXPECT_EQ(form.Forms, (QStringList{"<None>", "b.frp", "Entry.frp"}));
    EXPECT_EQ(form.DefaultForm, 2);
    EXPECT_FALSE(form.DesignerVisible);
    // The right is looked up at Load, so granting action 5 shows the designer only after Load has
    // run again.
    rightsObject->granted = {5};
    form.Load();
    EXPECT_TRUE(form.DesignerVisible);

    form.DefaultForm = 0;
    form.GridStep = 12;
    form.Save();
    EXPECT_EQ(GetDefaultForm(), "<None>");
    EXPECT_TRUE(fileBytes(programState().ApplicationIniFile).contains("GridStep=12\r\n"));
    // The single entry proves that Save asked for one reload and that neither Load asked for any.
    EXPECT_EQ(componentCalls(), QStringList{"reload"});
}

// The component is called only when the box differs from the active state: mode 1 switches on,
// mode 2 off. In the second case the fake cancels mode 1, so Ok returns false and the box falls
// back to unchecked. The third case changes nothing and closes without a call.
TEST_F(OptionsTest, ProfileSecuritySwitch) {
    struct Case {
        bool active;
        bool granted;
        bool checked;
        bool refusal;
        QStringList calls;
        bool closes;
        bool checkedAfter;
    } cases[] = {
        {false, true, true, 0, {"activate 1"}, true, true},
        {false, true, true, 1, {"activate 1"}, false, false},
        {true, true, true, 0, {}, true, true},
        {true, true, false, 0, {"activate 2"}, true, false},
        {false, false, false, 0, {}, true, false},
    };
    for (const Case& c : cases) {
        componentCalls().clear();
        rightsObject->active = c.active;
        rightsObject->granted = c.granted ? QList<int32_t>{27} : QList<int32_t>{};
        rightsObject->activationCancelled = c.refusal;
        TAdminSecureOptions admin;
        EXPECT_EQ(admin.Checked, c.active);
        EXPECT_EQ(admin.Enabled, c.granted);
        admin.Checked = c.checked;
        EXPECT_EQ(admin.Ok(), c.closes);
        EXPECT_EQ(componentCalls(), c.calls);
        EXPECT_EQ(admin.Checked, c.checkedAfter);
    }
}

TEST_F(OptionsTest, PrintingReportOptions) {
    // The raw pointer reaches the fake's own fields, while held keeps the object alive for both
    // models.
    auto* chronicle = new FakeChronicle;
    const ComPtr<IChronicle_IT> held(chronicle);
    chronicle->reports = {"Daily", "Weekly"};
    chronicle->global = "Weekly";
    chronicle->kind = 0;
    {
        TPntServicesOptions options(held);
        EXPECT_TRUE(options.GlobalReport);
        EXPECT_EQ(options.Selected, 1);
        EXPECT_TRUE(options.GlobalEnabled);
        options.ReportActive = true;
        options.Selected = 0;
        options.Ok();
    }
    // Ok sends the active flag, then the mode, then the report. Selected 0 goes out as the name
    // "Daily", not as a number.
    EXPECT_EQ(componentCalls(), (QStringList{"active 1", "kind 0", "global Daily"}));

    // No global report: only the document report is offered.
    componentCalls().clear();
    // The fake still has active 1 and kind 0 from the first part. Without a report the global mode
    // is not kept: Ok sends kind 1 and no report name.
    chronicle->reports.clear();
    TPntServicesOptions none(held);
    EXPECT_EQ(none.Information, "Create a Global Printing report for use this option");
    EXPECT_FALSE(none.GlobalReport);
    EXPECT_FALSE(none.GlobalEnabled);
    none.Ok();
    EXPECT_EQ(componentCalls(), (QStringList{"active 1", "kind 1"}));
}

TEST_F(OptionsTest, ALanguageReachesTheRegistryAndEveryComponentInOrder) {
    QStringList names;
    for (const TLanguage& l : InterfaceLanguages())
        names.append(l.Name);
    EXPECT_EQ(names, (QStringList{"English", "French", "German", "Italian", "Spanish", "Dutch"}));
    int32_t program = -1;
    languageSwitch().SwitchProgramLanguage = [&](int32_t code) { program = code; };
    ApplyLanguage(4);
    EXPECT_EQ(program, 4);
    EXPECT_EQ(TZVntRegistry().GetLanguage(), 4);
    // Order counts here: data comes first and import setup last. A further component that logs its
    // language needs its place in this list.
    EXPECT_EQ(componentCalls(),
              (QStringList{"data 4", "tablestore 4", "rights 4", "formulary 4", "importsetup 4"}));
    // Without an import setup object the others still get it.
    componentCalls().clear();
    programState().ImportSetupIntf = nullptr;
    ApplyLanguage(1);
    EXPECT_EQ(componentCalls().size(), 4);
}

// The options offer English and each language whose dictionary lies beside the program; a
// language whose file went away meanwhile is refused, said once and logged once, and nothing
// changes.
TEST_F(OptionsTest, OnlyTheLanguagesWhoseDictionaryIsThereAreOffered) {
    const auto names = [] {
        QStringList offered;
        for (const TLanguage& l : OfferedLanguages())
            offered.append(l.Name);
        return offered;
    };
    // A French dictionary may already lie in the program folder; unless it is removed, the
    // English-only start is not certain.
    const QString french = QDir(programDir()).filePath("AllVantu_fr.qm");
    QFile::remove(french);
    EXPECT_EQ(names(), QStringList({"English"}));
    if (vantu::testing::compileDictionary(programDir(), "fr", {{"VantuDico", {{"OK", "OK"}}}})
            .isEmpty()) {
        // An empty result means no dictionary was compiled. Under VANTU_CI that is a failure, so
        // the test cannot drop out unnoticed there.
        if (std::getenv("VANTU_CI") != nullptr)
            FAIL() << "lrelease is not installed";
        GTEST_SKIP() << "lrelease is not installed";
    }
    EXPECT_EQ(DictionaryFileOf(1), french);
    EXPECT_EQ(names(), QStringList({"English", "French"}));
    {
        TLanguage_Dg dialog;
        EXPECT_EQ(dialog.lbLanguages->count(), 2);
    }
    int32_t switched = -1;
    languageSwitch().SwitchProgramLanguage = [&](int32_t Code) { switched = Code; };
    EXPECT_TRUE(ChooseLanguage(1));
    EXPECT_EQ(switched, 1);
    EXPECT_EQ(TZVntRegistry().GetLanguage(), 1);

    ASSERT_TRUE(QFile::remove(french));
    // Reset, so that the 1 left by the accepted choice cannot pass for a call during the refused
    // one.
    switched = -1;
    QFile::remove(ErrorLogFileName());
    EXPECT_FALSE(ChooseLanguage(1));
    EXPECT_EQ(switched, -1);
    EXPECT_EQ(recorder.texts(), QStringList({"The dictionary file " + french +
                                             " is missing: the interface keeps its language."}));
    int logged = 0;
    for (const auto& entry : vantu::testing::errorLogEntries())
        logged += entry.value("Info") == "Error loading dictionary : " + french;
    EXPECT_EQ(logged, 1);
    // A refusal does not block the next choice: code 2 goes through and reaches the hook.
    EXPECT_TRUE(ChooseLanguage(2));
    EXPECT_EQ(switched, 2);
    // The hook refers to the local variable switched, so it is taken out before that variable goes
    // away.
    languageSwitch().SwitchProgramLanguage = nullptr;
}

TEST_F(OptionsTest, AboutShowsTheVersionAndOpensOnlyWebAndMailAddresses) {
    const QString product = programState().ProductTitle;
    TAboutModel about;
    EXPECT_EQ(about.Caption, "About " + product);
    EXPECT_STREQ(TAboutModel::Version, "1.8");
    EXPECT_STREQ(TAboutModel::Build, "09005");
    EXPECT_EQ(about.Mail, "support@morvi-systems.example");
    EXPECT_EQ(about.LogoFile, "");
    EXPECT_EQ(about.MailUrl().toString(QUrl::FullyEncoded),
              "mailto:support@morvi-systems.example?subject=About%20" +
                  QUrl::toPercentEncoding(product));

    QList<QUrl> opened;
    // Takes the place of the system's opener, so URLs are noted and no browser starts.
    about.Opener = [&](const QUrl& url) {
        opened.append(url);
        return true;
    };
    struct Case {
        QString address;
        QString opens;
    } webs[] = {
        {"https://www.morvi-systems.example/", "https://www.morvi-systems.example/"},
        {"www.morvi-systems.example", "http://www.morvi-systems.example"},
        {"javascript:alert(1)", ""},
        {"file:///etc/passwd", ""},
        {"/etc/passwd", ""},
    };
    for (const Case& c : webs) {
        opened.clear();
        about.WebAddress = c.address;
        EXPECT_EQ(about.OpenWeb(), !c.opens.isEmpty()) << c.address.toStdString();
        EXPECT_EQ(opened.isEmpty() ? QString() : opened.first().toString(), c.opens);
    }
    // The branding's mail address cannot add parts to the message.
    about.Mail = "a@b.example?attach=/etc/passwd&body=x";
    opened.clear();
    EXPECT_TRUE(about.OpenMail());
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.first().scheme(), "mailto");
    // path() returns decoded text, so '?' and '&' read plainly here. Inside the URL the '?' must
    // be encoded, or it would start the query and bring in an attachment and a body.
    EXPECT_EQ(opened.first().path(), "a@b.example?attach=/etc/passwd&body=x");
    EXPECT_EQ(opened.first().query(), "subject=About " + product);

    // The branding folder gives the address and the logo (another data root: the settings
    // server keeps the first reading of a file).
    TempHome branding;
    // ApplicationDir has to point into the new root before the branding files are written below
    // it, and the model that shows them is built after both.
    InitApplicationPaths();
    writeFile(programState().ApplicationDir + "System/Oem/Oem.ini",
              "[ABOUT]\r\nMail=labels@example.org\r\n");
    writeFile(programState().ApplicationDir + "System/Oem/logo.bmp", "BM");
    TAboutModel branded;
    EXPECT_EQ(branded.Mail, "labels@example.org");
    EXPECT_EQ(branded.LogoFile, programState().ApplicationDir + "System/Oem/logo.bmp");
}

TEST_F(OptionsTest, PrintAndVariableFieldOptionsAreWritten) {
    TPrintOptions print;
    print.Load();
    EXPECT_TRUE(print.PrintingWindows);
    EXPECT_EQ(print.BatchLimitValue, 50);
    print.BatchAddPath = true;
    print.BatchDir = "";
    print.BatchLimitRecord = true;
    print.BatchLimitValue = 120;
    print.Save();
    // A second object is filled by Load, so the values must have passed through the settings and
    // not just stayed in print.
    TPrintOptions read;
    read.Load();
    EXPECT_TRUE(read.BatchAddPath);
    EXPECT_TRUE(read.BatchLimitRecord);
    EXPECT_EQ(read.BatchLimitValue, 120);

    TDynFieldOptions fields;
    fields.Load();
    EXPECT_EQ(fields.FailureFile, "");
    fields.CrashTolerance = true;
    fields.FailureFile = "/tmp/failed.txt";
    fields.Trigger = "Can not open database";
    fields.Save();
    EXPECT_TRUE(GetCrashToleranceHandling());
    EXPECT_EQ(GetFailureFile(), "/tmp/failed.txt");
    EXPECT_EQ(GetTrigger(), "Can not open database");
}
