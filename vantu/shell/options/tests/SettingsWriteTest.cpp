// The commands that write "Vantu.ini" at the person's word (OK of the Options and of the module
// option dialogs, "Set as Default" of the printer manager): a file that cannot be written, whatever
// the reason, is said with its name and the system's words and the command is not taken for
// done; a written file is read back by crudini.
#include "OptionsFixture.h"

#include "common/IniFileInterface.h"
#include "common/zVntIniFile.h"
#include "platform/testing/Files.h"
#include "platform/testing/IniPeer.h"
#include "platform/testing/Peer.h"
#include "platform/testing/WriteFailure.h"
#include "vantu/document/DesignerValues.h"
#include "vantu/shell/options/MDesignOptions.h"
#include "vantu/shell/options/MModuleOptions.h"
#include "vantu/shell/options/MOptionIconModel.h"
#include "vantu/shell/printers/MPrinterMgModel.h"
#include "vantu/shell/printers/tests/FakeSpooler.h"

#include <QDir>
#include <functional>

using namespace vantu;
using namespace vantu::testing;

namespace {

struct TRoad {
    const char* Name;
    // Runs the command; true when it counts itself done (an OK that closes the dialog).
    std::function<bool()> Run;
    const char* Section;
    const char* Key;
    const char* Written;
    // The setting keeps its former value in this run when its file was not written.
    bool KeepsFormer = false;
    // The form designer reads the settings again once they are written.
    bool Reloads = false;
};

} // namespace

TEST_F(OptionsTest, ProgramSettingsThatCannotBeWrittenAreToldAndNotTakenForDone) {
    REQUIRE_PEER("crudini");
    for (const QString& folder :
         {GetDocumentsDirectory(), GetFormsDirectory(), GetImagesDirectory(), GetFormatsDirectory(),
          GetVariableFieldsDirectory(), GetTextCatalogDirectory(), GetDatabaseDirectory(),
          GetAuditReportDirectory(), GetBackupDirectory(), GetBatchDirectory()})
        QDir().mkpath(folder);
    FakeSpooler spooler;
    spooler.printers = {{"Office", "ipp://office/ipp", false}, {"Labels", "usb://label", false}};
    SetDefaultPrinter("Office");
    ASSERT_TRUE(UpdateProgramIniFile());
    const QString file = programState().ApplicationIniFile;
    // What the settings hold in this run and what the designer works with.
    const auto inMemory = [&file](const TRoad& Road) {
        return GetIniFile(file)->ReadString(Road.Section, Road.Key, "<none>");
    };
    const auto designer = [] {
        const document::TDesignerValues& v = document::designerValues();
        return QStringList{QString::number(v.FineShift),   QString::number(v.QuickShift),
                           QString::number(v.GridSpacing), QString::number(v.ShowGrid),
                           QString::number(v.SnapToGrid),  QString::number(v.ShowPrintZone)};
    };

    const TRoad roads[] = {
        {"Options OK",
         [] {
             TOptionIconModel options;
             options.Unit = muInches;
             return options.Ok();
         },
         "Metrics", "Metrics Units", "Inches"},
        {"Design options OK",
         [] {
             TDesignOptions options(muMillimeters);
             options.EanWarning = true;
             options.FineShift = 2.5;
             return options.Save();
         },
         "General Tips", "Ean Warning", "1"},
        {"Print options OK",
         [] {
             TPrintOptions options;
             options.Load();
             options.BatchLimitValue = 77;
             return options.Save();
         },
         "Batch Option", "Batch Limit Value", "77"},
        {"Variable field options OK",
         [] {
             TDynFieldOptions options;
             options.Load();
             options.Trigger = "Can not open database";
             return options.Save();
         },
         "Variable Fields", "Trigger", "Can not open database"},
        {"Form options OK",
         [] {
             TFormularyOptions options;
             options.Load();
             options.GridStep = 12;
             return options.Save();
         },
         "General Tips", "GridStep", "12", false, true},
        {"Set as Default",
         [&spooler] {
             TPrinterMgModel manager(spooler);
             const int row = manager.SetAsDefault(manager.RowOfName("Labels"));
             return manager.DefaultPrinterName == "Labels" && row == manager.RowOfName("Labels");
         },
         "General Tips", "Default Printer", "Labels", true},
    };
    // The writable case last: the failing ones must leave the file as it was.
    const TWriteFailure failures[] = {TWriteFailure::ReadOnlyRoot, TWriteFailure::DiskFull,
                                      TWriteFailure::None};
    for (const TRoad& road : roads) {
        for (const TWriteFailure failure : failures) {
            SCOPED_TRACE(std::string(road.Name) + ", " + writeFailureName(failure));
            recorder.clear();
            componentCalls().clear();
            const QByteArray before = fileBytes(file);
            // The Options' change of unit would switch the grid off.
            document::designerValues().ShowGrid = document::designerValues().SnapToGrid = true;
            const QString formerValue = inMemory(road);
            const QStringList formerDesigner = designer();
            bool done = false;
            {
                const TScopedWriteFailure scoped(failure, home.path());
                ASSERT_TRUE(scoped.ok());
                done = road.Run();
            }
            if (failure == TWriteFailure::None) {
                EXPECT_TRUE(done);
                EXPECT_EQ(recorder.texts(), QStringList());
                EXPECT_EQ(crudiniGet(file, road.Section, road.Key), road.Written);
                EXPECT_EQ(componentCalls(), road.Reloads ? QStringList{"reload"} : QStringList());
                continue;
            }
            EXPECT_FALSE(done);
            ASSERT_EQ(recorder.texts().size(), 1) << recorder.texts().join('\n').toStdString();
            EXPECT_EQ(recorder.texts().first(),
                      QStringLiteral("Cannot write the settings file \"%1\": %2")
                          .arg(file, writeFailureReason(failure)));
            EXPECT_EQ(fileBytes(file), before);
            // The form designer reads settings that were written, not these.
            EXPECT_EQ(componentCalls(), QStringList());
            if (road.KeepsFormer) {
                EXPECT_EQ(GetDefaultPrinter(), "Office");
            }
            // Cancel after the failed OK changes nothing, and no later write stores the values.
            EXPECT_EQ(inMemory(road), formerValue);
            EXPECT_EQ(designer(), formerDesigner);
            ASSERT_TRUE(GetIniFile(file)->UpdateFile());
            EXPECT_EQ(fileBytes(file), before);
        }
    }
}

// A failure no command waits for (the form's options at a print, the first printer chosen as
// the default) goes to the error log with the file and the reason.
TEST_F(OptionsTest, AProgramSettingsFileThatCannotBeWrittenIsLogged) {
    SetGridStep(9);
    ASSERT_TRUE(UpdateProgramIniFile());
    writeFile(home.filePath("Error.Log"), "");
    SetGridStep(10);
    QString failure;
    {
        const TScopedWriteFailure scoped(TWriteFailure::ReadOnlyRoot, home.path());
        ASSERT_TRUE(scoped.ok());
        EXPECT_FALSE(UpdateProgramIniFile(&failure));
    }
    const QString expected =
        QStringLiteral("Cannot write the settings file \"%1\": Permission denied")
            .arg(programState().ApplicationIniFile);
    EXPECT_EQ(failure, expected);
    EXPECT_TRUE(QString::fromLatin1(fileBytes(home.filePath("Error.Log")))
                    .contains("Info=" + expected + "\r\n"));
    EXPECT_EQ(recorder.texts(), QStringList());
}
