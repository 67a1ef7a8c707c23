// The Design module in the real main window on the offscreen platform, driven by command
// identifiers as the menus and toolbars send them, with a format library held in memory.
#include "vantu/designmodule/tests/DesignModuleFixture.h"

#include "common/ProgramState.h"
#include "common/VantuInterface.h"
#include "common/controls/SpinPub.h"
#include "common/zDictionary.h"
#include "common/zFormatData.h"
#include "common/zUtils.h"
#include "common/zVntIniFile.h"
#include "platform/com/InterfacedObject.h"
#include "platform/error/EVantuError.h"
#include "platform/testing/Dictionaries.h"
#include "platform/testing/FileSizeLimit.h"
#include "platform/testing/Files.h"
#include "platform/testing/IniPeer.h"
#include "platform/testing/Peer.h"
#include "platform/testing/PermissionOverride.h"
#include "printengine/IVexo_It.h"
#include "testing/DataStub.h"
#include "testing/PrinterStubs.h"
#include "vantu/designer/gChildMediator.h"
#include "vantu/designer/gChildwin.h"
#include "vantu/designer/gColorReduction.h"
#include "vantu/designer/gDocument.h"
#include "vantu/designer/gGdiFactory.h"
#include "vantu/designer/gPopupFactory.h"
#include "vantu/designer/gRectoVersoChildwin.h"
#include "vantu/designer/gRotateViewButton.h"
#include "vantu/designer/gScreenListMg.h"
#include "vantu/designer/gScreenView.h"
#include "vantu/designer/gVisualModeMg.h"
#include "vantu/designer/tests/FakeFormatLibrary.h"
#include "vantu/designmodule/MGDICmd.h"
#include "vantu/designmodule/MGDIMediator.h"
#include "vantu/dialogs/MColorsDlgModel.h"
#include "vantu/dialogs/gCommon_dg.h"
#include "vantu/dialogs/gDesignerDialogs.h"
#include "vantu/dialogs/gDocProperties_Dg.h"
#include "vantu/dialogs/gEanDialogTip.h"
#include "vantu/dialogs/gStripeEncoding_Dg.h"
#include "vantu/dialogs/gbarcode_dg.h"
#include "vantu/document/DesignerValues.h"
#include "vantu/document/gBarCodeData.h"
#include "vantu/document/gBitmapData.h"
#include "vantu/document/gCalque.h"
#include "vantu/document/gDefaultPropertiesVisitor.h"
#include "vantu/document/gDocumentNtt.h"
#include "vantu/document/gFont.h"
#include "vantu/document/gTextData.h"
#include "vantu/document/gTextEngine.h"
#include "vantu/document/gTextFactory.h"
#include "vantu/shell/MBarLayout.h"
#include "vantu/shell/MBarView.h"
#include "vantu/shell/MStatusLine.h"
#include "vantu/shell/Main.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <gtest/gtest.h>

#include <functional>
#include <set>

using namespace vantu;
using namespace vantu::designer;
using namespace vantu::document;
using vantu::designer::testing::format;
using vantu::designer::testing::TFakeLibrary;
using namespace vantu::shell;
using namespace vantu::shell::testing;
using vantu::designmodule_testing::DesignModule;

namespace {

// The variable data object: what the module told it, and the field its dialog makes.
class TRecordingData : public vantu::testing::TDataStub {
public:
    void SetParam(const QString&, const QString& Document) override {
        Calls << "SetParam " + Document;
    }
    void SetParamNewDoc(const QString&, const QString& Document) override {
        Calls << "SetParamNewDoc " + Document;
    }
    void CloseDocument(const QString& Document) override { Calls << "CloseDocument " + Document; }
    bool SavePrivateField(const QString& Old, const QString& New) override {
        Calls << "SavePrivateField " + Old + " " + New;
        return true;
    }
    bool SaveToTemporaryFile(const QString& File) override {
        Calls << "SaveToTemporaryFile " + File;
        return true;
    }
    bool ReloadPrivateFields() override {
        Calls << "ReloadPrivateFields";
        return false;
    }
    void ChangeCurrentPrivateDoc(const QString& Document) override { Current << Document; }
    void CreateField(uint8_t& Result, QString& Name, uint8_t Kind, QWidget*) override {
        Calls << QStringLiteral("CreateField %1").arg(Kind);
        Result = NewField.isEmpty() ? 1 : 0;
        Name = NewField;
    }
    QStringList Calls;
    // The documents made current, in order.
    QStringList Current;
    QString NewField;
};

TEST_F(DesignModule, SessionByIdentifiers) {
    // Nothing open: the document items are off.
    run(16);
    EXPECT_FALSE(on("btnSave"));
    EXPECT_FALSE(on("btnText"));
    EXPECT_FALSE(on("btnTileVertical"));

    run(11);
    ASSERT_EQ(area().subWindowList().size(), 1);
    EXPECT_EQ(active()->Document->FileName(), Documents.filePath("Document1.dct"));
    EXPECT_TRUE(on("btnSave"));
    EXPECT_TRUE(on("btnText"));
    EXPECT_TRUE(on("btnTileVertical"));
    EXPECT_FALSE(on("btnUndo"));
    EXPECT_FALSE(on("btnCut"));

    // The line tool, a drag: one line, selected; the items follow the selection.
    run(93);
    drag(at(20, 20), at(220, 120));
    ASSERT_EQ(objects(), 1);
    run(272);
    EXPECT_TRUE(item("btnSelector").Down());
    EXPECT_TRUE(on("btnUndo"));
    EXPECT_TRUE(on("btnCut"));
    EXPECT_TRUE(on("btnTurnLeft"));
    EXPECT_TRUE(on("btnForObjectProperties"));
    EXPECT_FALSE(on("btnLeftAlignment")); // one object: nothing to align with
    EXPECT_FALSE(on("btnForFonts"));

    run(33);
    EXPECT_EQ(objects(), 0);
    EXPECT_FALSE(on("btnUndo"));
    EXPECT_TRUE(on("btnRedo"));
    EXPECT_FALSE(on("btnCut"));
    run(34);
    EXPECT_EQ(objects(), 1);
    EXPECT_TRUE(on("btnUndo"));
    EXPECT_FALSE(on("btnRedo"));

    // A text typed in place and left with Esc: selected, the font items on.
    run(90);
    QTest::mouseClick(active(), Qt::LeftButton, {}, at(300, 250));
    QTest::keyClicks(active(), "abc");
    QTest::keyClick(active(), Qt::Key_Escape);
    ASSERT_EQ(objects(), 2);
    ASSERT_NE(text(), nullptr);
    EXPECT_TRUE(on("btnForFonts"));
    EXPECT_FALSE(on("btnLeftAlignment"));

    // Bold pressed: the text turns bold as one undo entry; the button follows the selection.
    item("btnBold").SetDown(true);
    run(195, "btnBold");
    EXPECT_TRUE(text()->FontStyle & fsBold);
    run(33);
    EXPECT_FALSE(text()->FontStyle & fsBold);
    EXPECT_FALSE(item("btnBold").Down());
    EXPECT_EQ(objects(), 2);
    run(34);
    EXPECT_TRUE(text()->FontStyle & fsBold);
    EXPECT_TRUE(item("btnBold").Down());

    // A file "Document2.dct" in the folder and "Document1.dct" in a window: "Document3.dct".
    {
        QFile File(Documents.filePath("Document2.dct"));
        ASSERT_TRUE(File.open(QIODevice::WriteOnly));
    }
    run(11);
    ASSERT_EQ(area().subWindowList().size(), 2);
    EXPECT_EQ(active()->Document->FileName(), Documents.filePath("Document3.dct"));
    EXPECT_EQ(
        Form->model().OpenDocuments().Files(),
        QStringList({Documents.filePath("Document1.dct"), Documents.filePath("Document3.dct")}));

    // Save the first document under a name of its own.
    run(184);
    ASSERT_EQ(active()->Document->FileName(), Documents.filePath("Document1.dct"));
    const QString Saved = Documents.filePath("lines.dct");
    recorder().clear();
    recorder().queueText(Saved);
    run(17);
    ASSERT_TRUE(QFile::exists(Saved));
    EXPECT_EQ(Form->model().RecentFiles().Files().value(0), Saved);

    run(94); // the saved document changes again
    drag(at(600, 20), at(700, 120));
    EXPECT_EQ(objects(), 3);
    // Close all from the unchanged document: it closes, the changed one asks; Cancel stops.
    run(183);
    ASSERT_EQ(active()->Document->FileName(), Documents.filePath("Document3.dct"));
    recorder().clear();
    recorder().queueAnswer(mrCancel);
    run(16);
    EXPECT_FALSE(Form->model().CloseAllResult());
    ASSERT_EQ(area().subWindowList().size(), 1);
    EXPECT_EQ(active()->Document->FileName(), Saved);
    EXPECT_EQ(recorder().records().size(), 1u);

    recorder().queueAnswer(mrNo);
    run(15);
    EXPECT_TRUE(area().subWindowList().isEmpty());
    EXPECT_FALSE(on("btnSave"));
    EXPECT_FALSE(on("btnText"));
    EXPECT_FALSE(on("btnNextWindow"));

    // Open the saved document again: the line and the bold text, the recent list's top.
    recorder().clear();
    recorder().queueText(Saved);
    run(13);
    ASSERT_EQ(area().subWindowList().size(), 1);
    EXPECT_EQ(active()->Document->FileName(), Saved);
    EXPECT_EQ(objects(), 2);
    EXPECT_TRUE(text()->FontStyle & fsBold);
    EXPECT_TRUE(on("btnSave"));
    // Opened twice: the window comes to the front, no second one.
    recorder().queueText(Saved);
    run(13);
    EXPECT_EQ(area().subWindowList().size(), 1);
}

// The documents folder a fresh data root lacks is made for a new document, whose Save then
// asks for its name there; a folder that cannot be made is said with the reason.
TEST_F(DesignModule, ANewDocumentMakesTheDocumentsFolderItIsSavedIn) {
    ASSERT_TRUE(Documents.removeRecursively());
    run(11);
    ASSERT_EQ(area().subWindowList().size(), 1);
    EXPECT_TRUE(QFileInfo(Documents.path()).isDir());
    EXPECT_EQ(active()->Document->FileName(), Documents.filePath("Document1.dct"));
    EXPECT_EQ(recorder().records().size(), 0u) << recorder().texts().join('\n').toStdString();
    ASSERT_TRUE(Documents.removeRecursively());
    run(93);
    drag(at(20, 20), at(220, 120));
    recorder().queueText(QString()); // the name is not given
    run(17);
    ASSERT_EQ(recorder().records().size(), 1u) << recorder().texts().join('\n').toStdString();
    EXPECT_EQ(recorder().records()[0].call, RecordingMessageService::Call::SaveFileName);
    EXPECT_EQ(QFileInfo(recorder().records()[0].path).absolutePath(), Documents.path());
    EXPECT_TRUE(QFileInfo(Documents.path()).isDir());

    const QString Locked = QFileInfo(Documents.path()).absolutePath() + "/locked";
    ASSERT_TRUE(QDir().mkpath(Locked));
    ASSERT_TRUE(QFile::setPermissions(Locked, QFile::ReadOwner | QFile::ExeOwner));
    SetDocumentsDirectory(Locked + "/Document");
    recorder().clear();
    {
        vantu::testing::TNoPermissionOverride AsAnyone;
        run(11);
    }
    QFile::setPermissions(Locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(recorder().texts(), QStringList("The folder \"" + Locked +
                                              "/Document\" cannot be made: Permission denied"));
    EXPECT_EQ(area().subWindowList().size(), 2) << "the document opens all the same";
}

TEST_F(DesignModule, ProtectionAndRightsTakeTheChangingItems) {
    auto* Rights = new TTestRights;
    programState().RightsIntf = Rights;
    run(11);
    run(94);
    drag(at(20, 20), at(220, 120));
    ASSERT_EQ(objects(), 1);

    active()->Document->Properties().AllowModif = false;
    run(270);
    for (const char* Name : {"btnText", "btnPaste", "btnBarCodeWizard", "cbFormat", "cbPrinter"})
        EXPECT_FALSE(on(Name)) << Name;
    EXPECT_TRUE(on("btnSave"));
    run(38);
    run(40);
    run(33);
    EXPECT_EQ(objects(), 1); // nothing deleted, nothing undone

    active()->Document->Properties().AllowModif = true;
    Rights->Denied = {15};
    run(40);
    EXPECT_EQ(objects(), 1);
    Rights->Denied = {11};
    run(270);
    EXPECT_TRUE(on("btnText"));
    EXPECT_FALSE(on("btnSave"));
    EXPECT_FALSE(on("btnSaveAs"));
    run(40);
    EXPECT_EQ(objects(), 0);
}

TEST_F(DesignModule, WindowsTileAcrossAndDown) {
    for (int i = 0; i < 3; ++i)
        run(11);
    const QSize Area = area().viewport()->size();
    struct Case {
        uint16_t Id;
        bool Across;
    } Cases[] = {{182, true}, {181, false}};
    for (const Case& C : Cases) {
        run(C.Id);
        QList<QRect> Frames;
        for (QMdiSubWindow* Sub : area().subWindowList(QMdiArea::CreationOrder))
            Frames << Sub->geometry();
        ASSERT_EQ(Frames.size(), 3);
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            if (C.Across) {
                EXPECT_EQ(Frames[i].height(), Area.height());
                EXPECT_EQ(Frames[i].left(), Area.width() * i / 3);
            } else {
                EXPECT_EQ(Frames[i].width(), Area.width());
                EXPECT_EQ(Frames[i].top(), Area.height() * i / 3);
            }
        }
    }
}

TEST_F(DesignModule, PrintReportsAFailureAndCleansUp) {
    run(11);
    // No printer in the list: the printer message, nothing written.
    item("cbPrinter").SetItems({});
    run(22);
    ASSERT_EQ(recorder().texts().size(), 1);
    EXPECT_EQ(recorder().texts()[0], "You must install one printer before opening Vantu software.");
    const QString WorkingCopy = TDocument::WorkingCopyName(active()->Document->FileName());

    // A print engine that cannot be had, no job given or its class registered nowhere: the
    // same report, the working copy written, the view back in the standard mode.
    item("cbPrinter").SetItems({"Alpha"});
    const std::function<void(ComPtr<IVexoNof_It>&)> makers[] = {
        [](ComPtr<IVexoNof_It>& Job) { Job = nullptr; },
        [](ComPtr<IVexoNof_It>&) { throw EVantuError("Class not registered"); }};
    for (const auto& maker : makers) {
        recorder().clear();
        QFile::remove(WorkingCopy);
        Mediator->CreatePrintJob = maker;
        item("btnStandardMode").SetDown(false);
        run(22);
        ASSERT_EQ(recorder().records().size(), 1u);
        EXPECT_EQ(recorder().records()[0].type, mtError);
        EXPECT_EQ(recorder().texts()[0], "The print engine is not available");
        EXPECT_TRUE(QFile::exists(WorkingCopy));
        EXPECT_TRUE(item("btnStandardMode").Down());
    }
}

TEST_F(DesignModule, ToolbarLayoutKeptUnderTheModule) {
    ASSERT_FALSE(Form->model().Starting());
    TBarManager& Bars = Form->model().bars();
    Bars.Bar(FormattingBar).SetVisible(false);
    // Leaving the module stores its layout, coming back restores it.
    Mediator->Deactivate();
    EXPECT_FALSE(item("btnModConception").Down());
    Bars.Bar(FormattingBar).SetVisible(true);
    Mediator->Activate();
    EXPECT_FALSE(Bars.Bar(FormattingBar).Visible());
    EXPECT_TRUE(item("btnModConception").Down());
    EXPECT_TRUE(item("btnNew").Visible());
    EXPECT_FALSE(Bars.Bar(FormularyBar).Listed());
}

// The program's own road: a click of the main window's New button opens a designer window.
TEST_F(DesignModule, NewButtonOfTheMainWindowOpensADesignerWindow) {
    QAction* New = Form->barView().action(QStringLiteral("btnNew"));
    ASSERT_NE(New, nullptr);
    New->trigger();
    ASSERT_EQ(area().subWindowList().size(), 1);
    auto* Child = qobject_cast<QWidget*>(area().subWindowList()[0]->widget());
    ASSERT_NE(dynamic_cast<TMDIChild*>(Child), nullptr);
    EXPECT_TRUE(area().subWindowList()[0]->isMaximized());
    EXPECT_EQ(Form->model().CurrentDocName, "Document1.dct");
    QApplication::processEvents();
    Form->grab().save(QDir(picturesDir()).filePath("design-module.png"));
}

} // namespace

namespace {

// Every identifier the Design module serves has a command of its own; the others are the base
// factory's. Without a window, none of them opens, changes or asks anything.
TEST_F(DesignModule, EveryIdentifierReachesItsOperation) {
    const std::pair<uint16_t, uint16_t> Served[] = {
        {11, 11},   {13, 22},   {24, 24},   {27, 28},   {33, 48},   {68, 71},   {73, 80},
        {88, 97},   {99, 103},  {110, 116}, {122, 124}, {126, 129}, {131, 135}, {137, 146},
        {149, 149}, {154, 157}, {159, 161}, {174, 175}, {179, 185}, {191, 219}, {235, 237},
        {257, 268}, {270, 270}, {272, 272}, {275, 275}};
    std::set<uint16_t> Ids;
    for (const auto& [First, Last] : Served)
        for (uint16_t Id = First; Id <= Last; ++Id)
            Ids.insert(Id);
    Ids.erase(23);
    for (uint16_t Id = 1; Id <= MaxCommandId; ++Id)
        EXPECT_EQ(TGDICmdFactory::Serves(Id), Ids.count(Id) == 1) << Id;

    for (uint16_t Id : Ids) {
        if (Id == 11 || Id == 179 || Id == 19)
            continue; // new documents; the format dialog
        SCOPED_TRACE(Id);
        recorder().clear();
        run(Id);
        EXPECT_TRUE(area().subWindowList().isEmpty());
        for (const QString& Text : recorder().texts())
            EXPECT_TRUE(Text.isEmpty() || Text.startsWith("You must install one printer"))
                << Text.toStdString();
    }
}

// The variable data follows the documents: a new one, a save under a new name, a print's
// working copy and the private fields read back after it, a closed window.
TEST_F(DesignModule, VariableDataFollowsTheDocuments) {
    auto* Data = new TRecordingData;
    programState().DataIntf = Data;
    run(11);
    const QString First = Documents.filePath("Document1.dct");
    EXPECT_EQ(Data->Calls.value(0), "SetParamNewDoc " + First);

    const QString Named = Documents.filePath("named.dct");
    Data->Calls.clear();
    recorder().queueText(Named);
    run(17);
    EXPECT_EQ(Data->Calls, QStringList{"SavePrivateField " + First + " " + Named});

    item("cbPrinter").SetItems({"Alpha"});
    Mediator->CreatePrintJob = [](ComPtr<IVexoNof_It>& Job) { Job = nullptr; };
    Data->Calls.clear();
    run(22);
    EXPECT_EQ(Data->Calls, QStringList({"SaveToTemporaryFile " + Documents.filePath("named.~dct"),
                                        "ReloadPrivateFields"}));

    // A new field of each button's kind; the combo shows the one made.
    Hooks.VariableNames = {"Lot", "Price"};
    const std::pair<uint16_t, TCtxtType> Kinds[] = {
        {154, ctStandard}, {155, ctValueList}, {156, ctCustomed},  {157, ctRecord},
        {159, ctDate},     {160, ctTime},      {161, ctCalculated}};
    for (const auto& [Id, Kind] : Kinds) {
        Data->Calls.clear();
        run(Id);
        EXPECT_EQ(Data->Calls, QStringList{QStringLiteral("CreateField %1").arg(Kind)}) << Id;
    }
    run(94); // something selected: the new field is chosen in the combo
    drag(at(20, 20), at(220, 120));
    ASSERT_EQ(Mediator->GdiFacade().GetSelectedCount(), 1);
    Data->NewField = "Price";
    run(154);
    EXPECT_EQ(item("cbDynamicsFields").Items(), QStringList({"<None>", "Lot", "Price"}));
    EXPECT_EQ(item("cbDynamicsFields").Text(), "Price");

    item("cbDynamicsFields").SetText("Lot");
    run(209);
    EXPECT_EQ(Mediator->CurrentFieldName, "Lot");
    EXPECT_EQ(item("cbDynamicsFields").ItemIndex(), 1);

    Data->Calls.clear();
    recorder().queueAnswer(mrNo);
    run(15);
    EXPECT_EQ(Data->Calls, QStringList{"CloseDocument " + Named});
}

// The format library changed: every window takes its format again, a format the library lost
// gives way to the default one; without the format plug-in nothing changes. A failed open
// silences the view's refresh until the next open succeeds.
TEST_F(DesignModule, FormatsReloadedAndFailedOpens) {
    run(11);
    run(11);
    TGdiFacade& F = Mediator->GdiFacade();
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(F.GetChild(i)->Document->FormatData().FormatName, "A4");
    F.GetFormat = [](ComPtr<IFormat_It>& Intf) { Intf = nullptr; };
    F.ReloadFormats();
    EXPECT_EQ(F.GetChild(0)->Document->FormatData().LabWidth, 1000);

    // "A4" left the library's list: the default format takes its place.
    Library->Names = {"B5"};
    Library->Formats[GetDefaultFormatName()] = format(GetDefaultFormatName(), 800);
    F.GetFormat = [this](ComPtr<IFormat_It>& Intf) { Intf = LibraryRef; };
    F.ReloadFormats();
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(F.GetChild(i)->Document->FormatData().FormatName, GetDefaultFormatName());
        EXPECT_EQ(F.GetChild(i)->Document->FormatData().LabWidth, 800) << i;
    }

    const QString Broken = Documents.filePath("broken.dct");
    {
        QFile File(Broken);
        ASSERT_TRUE(File.open(QIODevice::WriteOnly));
        File.write("not a label");
    }
    const QString Saved = Documents.filePath("good.dct");
    recorder().queueText(Saved);
    run(17);
    ASSERT_TRUE(QFile::exists(Saved));
    run(11);
    EXPECT_FALSE(F.OpenDocument(Broken, "A4"));
    EXPECT_TRUE(F.OpenFailed);
    run(11);
    EXPECT_TRUE(F.OpenDocument(Saved, "A4"));
    EXPECT_FALSE(F.OpenFailed);
}

// Two labels whose names differ only in letter case are two files: each opens in a window of
// its own, and each save reaches its own file.
TEST_F(DesignModule, NamesDifferingInCaseAreTwoDocuments) {
    const QString Upper = Documents.filePath("Box.dct"), Lower = Documents.filePath("box.dct");
    run(11);
    recorder().queueText(Upper);
    run(17);
    ASSERT_TRUE(QFile::exists(Upper));
    ASSERT_TRUE(Mediator->GdiFacade().CloseAll());
    ASSERT_TRUE(QFile::copy(Upper, Lower));
    const QByteArray Before = vantu::testing::fileBytes(Upper);

    ASSERT_TRUE(OpenDocumentFile(*Mediator, Upper));
    ASSERT_TRUE(OpenDocumentFile(*Mediator, Lower));
    ASSERT_EQ(area().subWindowList().size(), 2);
    EXPECT_EQ(active()->Document->FileName(), Lower);
    run(93);
    drag(at(20, 20), at(220, 120));
    ASSERT_EQ(objects(), 1);
    run(17);
    EXPECT_EQ(vantu::testing::fileBytes(Upper), Before);
    EXPECT_NE(vantu::testing::fileBytes(Lower), Before);

    // Asked again, each name shows its own window.
    EXPECT_FALSE(OpenDocumentFile(*Mediator, Upper));
    EXPECT_EQ(area().subWindowList().size(), 2);
    EXPECT_EQ(active()->Document->FileName(), Upper);
    EXPECT_EQ(objects(), 0);
    run(93);
    drag(at(40, 40), at(240, 140));
    run(93);
    drag(at(60, 60), at(260, 160));
    run(17);
    const QByteArray LowerSaved = vantu::testing::fileBytes(Lower);
    EXPECT_NE(vantu::testing::fileBytes(Upper), Before);
    EXPECT_NE(vantu::testing::fileBytes(Upper), LowerSaved);
}

// A save that runs out of room says so once (each part of the file is not written on its own)
// and leaves the label on disk as it was; the next save with room writes it.
TEST_F(DesignModule, ASaveThatRunsOutOfRoomSaysSoOnce) {
    const QString Label = Documents.filePath("Full.dct");
    run(11);
    recorder().queueText(Label);
    run(17);
    ASSERT_TRUE(QFile::exists(Label));
    const QByteArray Before = vantu::testing::fileBytes(Label);
    run(93);
    drag(at(20, 20), at(220, 120));
    ASSERT_EQ(objects(), 1);
    recorder().clear();
    {
        vantu::testing::TFileSizeLimit Full(512);
        ASSERT_TRUE(Full.ok());
        run(17);
    }
    ASSERT_EQ(recorder().records().size(), 1u) << recorder().texts().join('|').toStdString();
    EXPECT_EQ(recorder().records()[0].type, mtError);
    EXPECT_EQ(vantu::testing::fileBytes(Label), Before);
    EXPECT_TRUE(QDir(Documents.path())
                    .entryList({"*.~new", ".*.tmp"}, QDir::Files | QDir::Hidden)
                    .isEmpty());
    recorder().clear();
    run(17);
    EXPECT_TRUE(recorder().texts().isEmpty()) << recorder().texts().join('|').toStdString();
    EXPECT_NE(vantu::testing::fileBytes(Label), Before);
}

} // namespace

namespace {

// The wizards' barcode joins the label as one undo entry; a wizard that composed nothing
// inserts nothing; a protected document runs no wizard.
TEST_F(DesignModule, WizardsInsertWhatTheyCompose) {
    int Runs = 0;
    Mediator->BarcodeWizard = [&Runs](QWidget*) {
        ++Runs;
        auto Barcode = std::make_unique<TBarCodeData>();
        Barcode->XOrigin = 100;
        Barcode->YOrigin = 100;
        Barcode->Width = 200;
        Barcode->Height = 100;
        return Barcode;
    };
    Mediator->EAN128Wizard = [&Runs](QWidget*, const dialogs::TEAN128DataHooks& Hooks) {
        ++Runs;
        EXPECT_EQ(Hooks.Variables.Names(), QStringList{"Lot"});
        return std::unique_ptr<TBarCodeData>();
    };
    Hooks.VariableNames = {"Lot"};
    run(11);
    run(174);
    EXPECT_EQ(Runs, 1);
    ASSERT_EQ(objects(), 1);
    EXPECT_EQ(Mediator->GdiFacade().GetSelectionKind(), 7);
    run(33);
    EXPECT_EQ(objects(), 0);

    run(175);
    EXPECT_EQ(Runs, 2);
    EXPECT_EQ(objects(), 0);
    EXPECT_EQ(item("cbDynamicsFields").Items(), QStringList({"<None>", "Lot"}));

    active()->Document->Properties().AllowModif = false;
    run(174);
    run(175);
    EXPECT_EQ(Runs, 2);
}

} // namespace

namespace {

// The properties dialog takes the document's permission to change: the caption marks the
// change once, the selection goes and the changing items with it.
TEST_F(DesignModule, PropertiesDialogProtectsTheDocument) {
    Mediator->PropertiesDialog = [](TDocDataProperties& Properties, uint8_t, bool& Changed) {
        Properties.AllowModif = false;
        Changed = true;
        return true;
    };
    run(11);
    run(94);
    drag(at(20, 20), at(220, 120));
    ASSERT_EQ(Mediator->GdiFacade().GetSelectedCount(), 1);
    run(24);
    run(24);
    EXPECT_EQ(active()->windowTitle(), Documents.filePath("Document1.dct") + "*");
    EXPECT_EQ(Mediator->GdiFacade().GetSelectedCount(), 0);
    EXPECT_FALSE(on("btnText"));
    EXPECT_FALSE(on("btnCut"));
    EXPECT_TRUE(on("btnSave"));
}

} // namespace

namespace {

// The main window shows the active document: name, format, view angle and view mode follow
// the window and the commands that change them.
TEST_F(DesignModule, MainWindowFollowsTheActiveDocument) {
    run(11);
    const QString First = QFileInfo(active()->Document->FileName()).fileName();
    run(11);
    EXPECT_EQ(Form->model().CurrentDocName, QFileInfo(active()->Document->FileName()).fileName());
    EXPECT_NE(Form->model().CurrentDocName, First);
    EXPECT_EQ(item("cbFormat").Text(), "A4");
    EXPECT_TRUE(item("btnRotate0").Down());
    EXPECT_EQ(item("liOpenDocument").ItemIndex(), 1);
    run(74);
    EXPECT_TRUE(item("btnRotate90").Down());
    EXPECT_FALSE(item("btnRotate0").Down());
    run(79);
    EXPECT_TRUE(item("btnSizeMode").Down());
    EXPECT_FALSE(item("btnStandardMode").Down());
    run(184);
    EXPECT_EQ(Form->model().CurrentDocName, First);
    EXPECT_TRUE(item("btnRotate0").Down());
    EXPECT_TRUE(item("btnStandardMode").Down());
    EXPECT_EQ(item("liOpenDocument").ItemIndex(), 0);
}

} // namespace

namespace {

// Two system printers with fonts of their own: "Alpha" (300 dpi, sizes 8, 10, 12) and "Beta"
// (203 dpi, sizes 9, 10, 11, its device face "Beta Mono" only bold). Its setup dialog leaves
// SetupChoice current, as a user choosing another printer there.
class TTwoPrinters : public vantu::testing::TPrinterStub<> {
public:
    QStringList GetPrinters() override { return {"Alpha", "Beta"}; }
    QString GetPrinterName() override { return Name; }
    void SetPrinterName(const QString& Printer) override {
        Calls << "SetPrinterName " + Printer;
        Name = Printer;
    }
    QString GetPortName() override { return "usb://" + Name; }
    int32_t GetLogPixelsX() override { return beta() ? 203 : 300; }
    int32_t GetLogPixelsY() override { return GetLogPixelsX(); }
    void GetFontNames(QStringList& Names) override {
        Names << (beta() ? "Beta Mono" : "Alpha Sans");
    }
    void GetFontSizes(const QString&, QStringList& Sizes, bool) override {
        Sizes << (beta() ? QStringList{"9", "10", "11"} : QStringList{"8", "10", "12"});
    }
    void GetFontStyles(const QString&, QStringList& Styles) override {
        Styles << "0Normal"
               << "1Bold";
    }
    void PrinterSetupDialog(WId) override {
        Calls << "PrinterSetupDialog";
        Name = SetupChoice;
    }
    QString Name = "Alpha";
    QString SetupChoice;
    QStringList Calls;

private:
    bool beta() const { return Name == QLatin1String("Beta"); }
};

class DesignModulePrinters : public DesignModule {
protected:
    void SetUp() override {
        DesignModule::SetUp();
        Printer = new TTwoPrinters;
        Holder.PrinterIntf = ComPtr<IPrinter_It>(Printer);
        Previous = std::exchange(programState().PrinterVar, &Holder);
        Form->model().FillPrinterCombo();
        programState().PrinterFontsStale = true;
        Form->model().FillFontNameCombo();
        run(11);
        Printer->Calls.clear();
    }
    void TearDown() override {
        DesignModule::TearDown();
        programState().PrinterVar = Previous;
        programState().PrinterFontsStale = true;
    }
    bool hasFont(const char* Name) { return item("cfFontName").Items().contains(Name); }

    TPrinterVar Holder;
    TTwoPrinters* Printer = nullptr;
    TPrinterVar* Previous = nullptr;
};

// Another printer in the combo: the program's printer, the document's, the font and size
// lists, the size kept when offered (else the first, the change lock set), the style buttons
// the face offers, the combo's hint. The printer already current, in any case, changes nothing.
TEST_F(DesignModulePrinters, PrinterComboTakesTheNewPrintersFonts) {
    struct TStep {
        const char* Printer;
        const char* Face;
        const char* Size;
        QStringList Sizes;
        const char* Shown;
        bool Locked;
        bool Styles[4];
        int32_t Dpi;
    };
    const TStep Steps[] = {
        {"Beta",
         "Beta Mono",
         "10",
         {"9", "10", "11"},
         "10",
         false,
         {true, false, false, false},
         203},
        {"Alpha", "Arial", "11", {"8", "10", "12"}, "8", true, {true, true, true, true}, 300},
    };
    for (const TStep& S : Steps) {
        SCOPED_TRACE(S.Printer);
        item("cbPrinter").SetText(S.Printer);
        item("cfFontName").SetText(S.Face);
        item("cbFontSize").SetText(S.Size);
        item("btnItalic").SetDown(true);
        Form->model().SetComboChangeLock(false);
        run(191, "cbPrinter");
        EXPECT_EQ(Printer->Name, S.Printer);
        EXPECT_EQ(active()->Mediator->PrinterName(), S.Printer);
        EXPECT_EQ(programState().PrinterResolution, QPoint(S.Dpi, S.Dpi));
        EXPECT_EQ(hasFont("Beta Mono"), S.Printer == QLatin1String("Beta"));
        EXPECT_EQ(hasFont("Alpha Sans"), S.Printer == QLatin1String("Alpha"));
        EXPECT_EQ(item("cbFontSize").Items(), S.Sizes);
        EXPECT_EQ(item("cbFontSize").Text(), S.Shown);
        EXPECT_EQ(Form->model().ComboChangeLock(), S.Locked);
        const char* const Buttons[] = {"btnBold", "btnItalic", "btnUnderline", "btnStrikeOut"};
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(on(Buttons[i]), S.Styles[i]) << Buttons[i];
        // A printer font without italic releases the button.
        if (!S.Styles[1]) {
            EXPECT_FALSE(item("btnItalic").Down());
        }
        EXPECT_EQ(item("cbPrinter").Hint(), QStringLiteral("usb://") + S.Printer);
    }

    Printer->Calls.clear();
    item("cbFontSize").SetItems({"72"});
    item("cbPrinter").SetText("alpha");
    run(191, "cbPrinter");
    EXPECT_TRUE(Printer->Calls.isEmpty());
    EXPECT_EQ(item("cbFontSize").Items(), QStringList{"72"});
    EXPECT_EQ(active()->Mediator->PrinterName(), "Alpha");
}

// Another face in the font box: the size box offers that printer's sizes for it and the style
// buttons follow the face (a printer face without italic releases it).
TEST_F(DesignModulePrinters, FontFaceRefillsTheSizes) {
    item("cbPrinter").SetText("Beta");
    run(191, "cbPrinter");
    item("cbFontSize").SetItems({"72"});
    item("btnItalic").SetDown(true);
    item("cfFontName").SetText("Beta Mono");
    run(193, "cfFontName");
    EXPECT_EQ(item("cbFontSize").Items(), QStringList({"9", "10", "11"}));
    EXPECT_TRUE(on("btnBold"));
    EXPECT_FALSE(on("btnItalic"));
    EXPECT_FALSE(item("btnItalic").Down());
}

// The printer setup: the combo's printer made current first; the printer the dialog leaves
// current becomes the combo's and the document's, with its resolution.
TEST_F(DesignModulePrinters, PrinterSetupDialogChoosesThePrinter) {
    Printer->Name = "Beta";
    Printer->SetupChoice = "Beta";
    item("cbPrinter").SetText("Alpha");
    run(21, "btnPrintSetup");
    EXPECT_EQ(Printer->Calls, QStringList({"SetPrinterName Alpha", "PrinterSetupDialog"}));
    EXPECT_EQ(item("cbPrinter").Text(), "Beta");
    EXPECT_EQ(active()->Mediator->PrinterName(), "Beta");
    EXPECT_EQ(programState().PrinterResolution, QPoint(203, 203));
}

// A document that brings its own printer along: after the open the font list is that
// printer's.
TEST_F(DesignModulePrinters, OpenedDocumentsPrinterGivesTheFontList) {
    item("cbPrinter").SetText("Beta");
    run(191, "cbPrinter");
    const QString Saved = Documents.filePath("beta.dct");
    recorder().queueText(Saved);
    run(17);
    ASSERT_TRUE(QFile::exists(Saved));
    run(15);
    ASSERT_TRUE(area().subWindowList().isEmpty());

    item("cbPrinter").SetText("Alpha");
    run(191, "cbPrinter");
    ASSERT_TRUE(hasFont("Alpha Sans"));
    recorder().queueText(Saved);
    run(13);
    ASSERT_EQ(area().subWindowList().size(), 1);
    EXPECT_EQ(Printer->Name, "Beta");
    EXPECT_TRUE(hasFont("Beta Mono"));
    EXPECT_FALSE(hasFont("Alpha Sans"));
}

} // namespace

namespace {

// Turning over: on a label the selection turns half round as one entry; a card shows its other
// face, and back again its front with the selection it was left with.
TEST_F(DesignModule, TurnOverTurnsTheSelectionOrTheCard) {
    run(11);
    run(93);
    drag(at(20, 20), at(220, 120));
    TGlyphData_Ge* Line = active()->Document->GetLastGlyphData();
    ASSERT_NE(Line, nullptr);
    ASSERT_EQ(Line->Angle, 0);
    run(135);
    EXPECT_EQ(Line->Angle, 180);
    run(33);
    EXPECT_EQ(Line->Angle, 0);

    auto* Card = dynamic_cast<TRectoVersoMDIChild*>(TGdiFactory().CreateDesignChild(dkRectoVerso));
    ASSERT_NE(Card, nullptr);
    QMdiSubWindow* Sub = area().addSubWindow(Card);
    Sub->show();
    area().setActiveSubWindow(Sub);
    ASSERT_EQ(active(), Card);
    Card->View->SetFormat(856, 540, QString(), 0, 1, 0, 0);
    Card->ReloadView();
    Card->Mediator->SetTool("BtnRectangle");
    drag(at(20, 20), at(120, 70));
    Card->Mediator->SetTool("BtnSelector");
    ASSERT_EQ(Mediator->GdiFacade().GetSelectedCount(), 1);
    TGlyphData_Ge* Box = Card->Document->GetLastGlyphData();
    for (const int Side : {1, 0}) {
        SCOPED_TRACE(Side);
        run(135);
        EXPECT_EQ(Card->SideTabs->currentIndex(), Side);
        EXPECT_EQ(Mediator->GdiFacade().GetSelectedCount(), Side == 0 ? 1 : 0);
    }
    EXPECT_EQ(Box->Angle, 0);
    EXPECT_EQ(Card->Document->GetLayer(1)->Count(), 0);
}

// The field navigator shown by the content mode.
class TFakeNavigator : public modules::IFieldNavigator {
public:
    void SetFields(const QStringList&, const QString&, const QString&) override {}
    void SetRecordChanged(TRecordChanged) override {}
    void PlaceOver(QWidget*) override {}
    void Show() override { Visible = true; }
    void Hide() override { Visible = false; }
    bool IsVisible() const override { return Visible; }
    bool Visible = false;
};

TEST_F(DesignModule, LeavingTheModuleHidesTheFieldNavigator) {
    auto Navigator = std::make_shared<TFakeNavigator>();
    TFieldNavigatorShare& Share = fieldNavigatorShare();
    Share.Create = [Navigator] { return Navigator; };
    run(11);
    Share.Create = nullptr;
    run(80, "btnContentMode");
    ASSERT_TRUE(Navigator->Visible);
    Mediator->Deactivate();
    EXPECT_FALSE(Navigator->Visible);
    Mediator->Activate();
}

// The view modes are the window's own: the View menu and the Standard bar hold them, and the
// View menu's Content Mode shows the field navigator, Standard Mode takes the mode back.
TEST_F(DesignModule, TheViewMenuSwitchesTheViewModesAndShowsTheFieldNavigator) {
    auto Navigator = std::make_shared<TFakeNavigator>();
    TFieldNavigatorShare& Share = fieldNavigatorShare();
    Share.Create = [Navigator] { return Navigator; };
    run(11);
    Share.Create = nullptr;
    QMenu* View = Form->barView().menu(QStringLiteral("siView"));
    ASSERT_NE(View, nullptr);
    emit View->aboutToShow();
    const auto inView = [&](const char* Name) -> QAction* {
        QAction* Action = Form->barView().action(QString::fromLatin1(Name));
        return Action != nullptr && View->actions().contains(Action) ? Action : nullptr;
    };
    const QList<QAction*> Standard = Form->barView().toolBar(StandardBar)->actions();
    for (const char* Name : {"btnToggleTag", "btnStandardMode", "btnSizeMode", "btnContentMode"}) {
        SCOPED_TRACE(Name);
        ASSERT_NE(inView(Name), nullptr);
        EXPECT_TRUE(inView(Name)->isVisible());
        EXPECT_TRUE(Standard.contains(inView(Name)));
    }
    inView("btnContentMode")->trigger();
    EXPECT_TRUE(Navigator->Visible);
    EXPECT_TRUE(item("btnContentMode").Down());
    EXPECT_FALSE(item("btnStandardMode").Down());
    EXPECT_TRUE(inView("btnContentMode")->isChecked());
    inView("btnStandardMode")->trigger();
    EXPECT_TRUE(item("btnStandardMode").Down());
    EXPECT_FALSE(item("btnContentMode").Down());

    // The mode is each window's: a second label shows its own, the first its own again.
    inView("btnContentMode")->trigger();
    Share.Create = [Navigator] { return Navigator; };
    run(11);
    ASSERT_EQ(area().subWindowList().size(), 2);
    emit View->aboutToShow();
    EXPECT_TRUE(inView("btnStandardMode")->isChecked());
    EXPECT_FALSE(inView("btnContentMode")->isChecked());
    EXPECT_FALSE(Navigator->Visible);
    run(184);
    emit View->aboutToShow();
    EXPECT_TRUE(inView("btnContentMode")->isChecked());
    EXPECT_FALSE(inView("btnStandardMode")->isChecked());
    EXPECT_TRUE(Navigator->Visible);
    // No label left: the navigator goes, and the modes are off.
    run(16);
    ASSERT_EQ(area().subWindowList().size(), 0);
    emit View->aboutToShow();
    EXPECT_FALSE(Navigator->Visible);
    for (const char* Name : {"btnToggleTag", "btnStandardMode", "btnSizeMode", "btnContentMode"}) {
        SCOPED_TRACE(Name);
        EXPECT_FALSE(inView(Name)->isEnabled());
    }
    Share.Create = nullptr;
}

// A symbology chosen with no barcode selected is the one every barcode drawn next takes, until
// another is chosen so; the object defaults in "DefaultGDI.ini" stay as they were.
TEST_F(DesignModule, ASymbologyChosenWithNoBarcodeSelectedIsTheNextBarcodes) {
    const QString Defaults = TDefaultPropertiesVisitor::DefaultFileName();
    {
        // EAN-13 as the kept default of barcodes.
        TDefaultPropertiesVisitor Writer;
        auto Ean = TBarCodeData::CreateAt(0, 0);
        Ean->Accept(Writer);
    }
    ASSERT_EQ(vantu::testing::crudiniGet(Defaults, "DF_CB1DPROP", "8"), "0");
    run(11);
    TBarItem& Combo = item("cbBarCode");
    const auto choose = [&](const char* Name) {
        Combo.SetText(QLatin1String(Name));
        run(215, QStringLiteral("cbBarCode"));
        EXPECT_EQ(Combo.Text(), Name);
    };
    const auto draw = [&](double X) {
        run(91);
        drag(at(X, 20), at(X + 60, 50));
        return dynamic_cast<TBarCodeData*>(active()->Document->GetLastGlyphData());
    };
    const struct {
        const char* Chosen; // with nothing selected; null: none chosen before the drawing
        TBarcodeEnum Drawn;
        const char* Shown;
    } Steps[] = {
        {nullptr, bc_EAN13, "EAN13"},
        {"Code 128", bc_CODE128_Man, "Code 128"},
        {nullptr, bc_CODE128_Man, "Code 128"}, // kept for the next one too
        {"EAN8", bc_EAN8, "EAN8"},
    };
    double X = 10;
    for (const auto& Step : Steps) {
        SCOPED_TRACE(Step.Shown);
        active()->Document->ClearSelection();
        active()->ReloadView();
        if (Step.Chosen != nullptr)
            choose(Step.Chosen);
        TBarCodeData* Made = draw(X);
        X += 70;
        ASSERT_NE(Made, nullptr);
        EXPECT_EQ(Made->BarcodeType, Step.Drawn);
        EXPECT_EQ(Combo.Text(), Step.Shown);
    }
    // With a barcode selected the choice is that barcode's, not the next one's.
    choose("Code 93");
    EXPECT_EQ(dynamic_cast<TBarCodeData*>(active()->Document->GetLastGlyphData())->BarcodeType,
              bc_CODE93);
    active()->Document->ClearSelection();
    EXPECT_EQ(draw(X)->BarcodeType, bc_EAN8);
    // A choice with nothing selected changes nothing on the label: Undo takes back the barcode
    // drawn last, and Redo brings it back with the symbology it was drawn with.
    const int32_t Drawn = objects();
    active()->Document->ClearSelection();
    active()->ReloadView();
    choose("Code 128");
    run(33);
    EXPECT_EQ(objects(), Drawn - 1);
    run(34);
    ASSERT_EQ(objects(), Drawn);
    EXPECT_EQ(dynamic_cast<TBarCodeData*>(active()->Document->GetLastGlyphData())->BarcodeType,
              bc_EAN8);
    // A barcode selected shows its own symbology; with nothing selected again the box shows
    // the one the next barcode takes, not the last one it showed.
    QTest::mouseClick(active(), Qt::LeftButton, {}, at(40, 35));
    ASSERT_EQ(active()->Document->GetSelectionCount(), 1);
    EXPECT_EQ(Combo.Text(), "EAN13");
    QTest::mouseClick(active(), Qt::LeftButton, {}, at(600, 400));
    ASSERT_EQ(active()->Document->GetSelectionCount(), 0);
    EXPECT_EQ(Combo.Text(), "Code 128");
    EXPECT_EQ(vantu::testing::crudiniGet(Defaults, "DF_CB1DPROP", "8"), "0");
}

// The picture commands and the copies through their identifiers: each change of the selected
// picture is one undo entry, the cropping mode toggles, the copies reach the clipboard; a
// protected document keeps its picture and still gives copies.
TEST_F(DesignModule, PictureCommandsAndCopiesByIdentifier) {
    run(11);
    TBitmapData* Picture = selectedPicture();
    ASSERT_NE(Picture, nullptr);

    struct TStep {
        uint16_t Id;
        int32_t Brightness, Contrast;
    };
    const TStep Steps[] = {{260, 5, 0}, {260, 10, 0}, {261, 5, 0},
                           {258, 5, 5}, {259, 5, 0},  {267, 0, 0}};
    for (const TStep& S : Steps) {
        run(S.Id);
        EXPECT_EQ(Picture->BrightnessValue, S.Brightness) << S.Id;
        EXPECT_EQ(Picture->ContrastPercent, S.Contrast) << S.Id;
    }
    run(33);
    EXPECT_EQ(Picture->BrightnessValue, 5);
    for (const uint16_t Id : {263, 264, 265})
        run(Id);
    EXPECT_EQ(Picture->BrightnessValue, 5);

    const bool Cropping = designerValues().PictureTruncateMode;
    run(262);
    EXPECT_EQ(designerValues().PictureTruncateMode, !Cropping);
    run(262);
    EXPECT_EQ(designerValues().PictureTruncateMode, Cropping);

    active()->Document->Properties().AllowModif = false;
    run(260);
    EXPECT_EQ(Picture->BrightnessValue, 5);
    for (const uint16_t Id : {44, 266, 43}) {
        SCOPED_TRACE(Id);
        QGuiApplication::clipboard()->clear();
        run(Id);
        EXPECT_FALSE(QGuiApplication::clipboard()->image().isNull());
    }
}

} // namespace

namespace {

// The rulers, the printable zone, the grid and its snapping: each command turns its setting
// over and the views draw by the new value; the rulers take their room in every view at once.
TEST_F(DesignModule, DesignerSwitchesReachTheViews) {
    run(11);
    run(11);
    TDesignerValues& Values = designerValues();
    struct TSwitch {
        uint16_t Id;
        bool TDesignerValues::*Value;
        bool (*Setting)();
    };
    const TSwitch Switches[] = {{68, &TDesignerValues::RuleShow, GetRuleShow},
                                {69, &TDesignerValues::ShowPrintZone, GetPrintZoneShow},
                                {70, &TDesignerValues::ShowGrid, GetGridShow},
                                {71, &TDesignerValues::SnapToGrid, GetGridActivate}};
    for (const TSwitch& S : Switches) {
        SCOPED_TRACE(S.Id);
        const bool Before = S.Setting();
        Values.*S.Value = Before;
        for (const bool Expected : {!Before, Before}) {
            run(S.Id);
            EXPECT_EQ(S.Setting(), Expected);
            EXPECT_EQ(Values.*S.Value, Expected);
            if (S.Id != 68)
                continue;
            for (int i = 0; i < 2; ++i)
                EXPECT_EQ(Mediator->GdiFacade().GetChild(i)->View->LeftOffset,
                          Expected ? TScreenView::RulerSize : 0)
                    << i;
        }
    }
}

} // namespace

namespace {

// The barcode dialogs' EAN pop-up reaches the dialog tip through every window's view: shown by
// the dialog's button while "Ean Warning" is on, hidden when the dialog closes.
TEST_F(DesignModule, BarcodeDialogsShowTheEanDialogTip) {
    SetEanWarning(true);
    run(11);
    QDialog Dialog(Form.get());
    auto* Button = new QPushButton("Ean Standard", &Dialog);
    Dialog.resize(400, 300);
    Button->setGeometry(10, 260, 100, 24);
    Dialog.show();
    active()->View->ShowEanStandardPopup(&Dialog, Button);
    dialogs::TEanDialogTip* Tip = dialogs::EanDialogTipOf(&Dialog);
    EXPECT_TRUE(Tip->isVisible());
    active()->View->CloseEanStandardPopup(&Dialog);
    EXPECT_FALSE(Tip->isVisible());

    SetEanWarning(false);
    active()->View->ShowEanStandardPopup(&Dialog, Button);
    EXPECT_FALSE(Tip->isVisible());
}

} // namespace

namespace {

// What a person does with the modal dialog that opens next; without one, Act sees null.
// Answers once Act has run.
void inModal(std::function<void(QWidget* Dialog)> Act) {
    auto Done = std::make_shared<bool>(false);
    QTimer::singleShot(0, [Act, Done] {
        Act(QApplication::activeModalWidget());
        *Done = true;
    });
    for (int i = 0; i < 1000 && !*Done; ++i)
        QCoreApplication::processEvents();
}

// The property dialogs through their identifiers: each opens on the kinds it edits only; the
// object properties' OK with a change is one undo entry; the barcode dialog of an EAN-13 shows
// the EAN dialog tip by its button while it is open.
TEST_F(DesignModule, PropertyDialogsByIdentifier) {
    run(11);
    run(94);
    drag(at(20, 20), at(220, 120));
    TGlyphData_Ge* Box = active()->Document->GetLastGlyphData();
    ASSERT_EQ(Mediator->GdiFacade().GetSelectionKind(), 4);
    const int32_t Width = Box->PenWidth;
    const std::pair<uint16_t, bool> Opens[] = {
        {112, false}, {113, false}, {115, false}, {114, true}};
    for (const auto& [Id, Expected] : Opens) {
        SCOPED_TRACE(Id);
        bool Opened = false;
        QTimer::singleShot(0, [&Opened] {
            if (QWidget* Dialog = QApplication::activeModalWidget()) {
                Opened = dynamic_cast<dialogs::TCommonDlg*>(Dialog) != nullptr;
                QTest::keyClick(Dialog, Qt::Key_Escape);
            }
        });
        run(Id);
        inModal([](QWidget*) {});
        EXPECT_EQ(Opened, Expected);
        EXPECT_EQ(Box->PenWidth, Width);
    }

    QTimer::singleShot(0, [Width] {
        auto* Dialog = dynamic_cast<dialogs::TCommonDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(Dialog, nullptr);
        Dialog->spThickness->setFloatValue(Width + 5);
        double Value = Width + 5;
        int32_t Whole = Width + 5;
        Dialog->spThickness->core().OnChange(Dialog->spThickness->core(), Value, Whole);
        Dialog->btnOk->click();
    });
    run(114);
    EXPECT_EQ(Box->PenWidth, Width + 5);
    run(33);
    EXPECT_EQ(Box->PenWidth, Width);

    SetEanWarning(true);
    TBarCodeData Ean;
    Ean.XOrigin = 300;
    Ean.YOrigin = 200;
    Ean.Width = 200;
    Ean.Height = 100;
    Ean.BarcodeType = bc_EAN13;
    Ean.BCText = "300254030013";
    Mediator->GdiFacade().InsertGlyph(Ean);
    ASSERT_EQ(Mediator->GdiFacade().GetSelectionKind(), 7);
    bool TipShown = false;
    QTimer::singleShot(0, [&TipShown] {
        auto* Dialog = dynamic_cast<dialogs::TBarcodeDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(Dialog, nullptr);
        QPointer<dialogs::TEanDialogTip> Tip = dialogs::EanDialogTipOf(Dialog);
        TipShown = Tip->isVisible();
        Tip->FinishSlideIn();
        Dialog->grab().save(QDir(picturesDir()).filePath("barcode-dialog-ean-tip.png"));
        Dialog->btnCancel->click();
        EXPECT_TRUE(!Tip || !Tip->isVisible());
    });
    run(112);
    EXPECT_TRUE(TipShown);
}

// The magnetic stripe goes on a card's back with its encoding dialog, and nowhere on a label.
TEST_F(DesignModule, MagneticStripeOnACardsBack) {
    int Runs = 0;
    Mediator->DesignerDialogs().Run = [&Runs](QDialog& Dialog) {
        Runs += dynamic_cast<dialogs::TStripeEncoding_dg*>(&Dialog) != nullptr;
        return int(QDialog::Rejected);
    };
    run(11);
    run(99);
    EXPECT_EQ(Runs, 0);
    EXPECT_EQ(objects(), 0);

    TGdiFacade& F = Mediator->GdiFacade();
    ASSERT_NE(F.CreateChildWindow(dkStripe), nullptr);
    F.SetFormat(format("A4", 1000));
    run(99);
    EXPECT_EQ(Runs, 1);
    EXPECT_EQ(active()->Document->GetLayer(1)->Count(), 1);
    EXPECT_EQ(active()->Document->GetLayer(0)->Count(), 0);
}

// A picture's colour reduction asks the colours dialog; its choice reduces the picture as one
// entry.
TEST_F(DesignModule, ColourReductionThroughTheColoursDialog) {
    run(11);
    TBitmapData* Picture = selectedPicture();
    ASSERT_NE(Picture, nullptr);
    std::pair<int32_t, int32_t> Asked;
    Mediator->DesignerDialogs().Run = [&Asked](QDialog&) {
        Asked = {dialogs::ColorsDlgResult().ColorCount, dialogs::ColorsDlgResult().Dither};
        dialogs::ColorsDlgResult() = {16, dmFloyd};
        return int(QDialog::Accepted);
    };
    run(257);
    EXPECT_EQ(Asked.first, -1);
    EXPECT_EQ(Picture->NbPixel, 16);
    EXPECT_EQ(Picture->DitherMethod, dmFloyd);
    run(33);
    EXPECT_EQ(Picture->NbPixel, -1);
}

// The window's "Options..." item opens the design options dialog over the main window; its
// OK with the grid shown has the windows redraw with the grid, Cancel changes nothing.
TEST_F(DesignModule, WindowOptionsItemOpensTheDesignOptions) {
    run(11);
    const bool Shown = document::designerValues().ShowGrid;
    for (const bool Ok : {false, true}) {
        SCOPED_TRACE(Ok);
        QString Caption;
        QTimer::singleShot(0, [&Caption, Ok] {
            QWidget* Dialog = QApplication::activeModalWidget();
            if (!Dialog)
                return;
            Caption = Dialog->windowTitle();
            Dialog->findChild<QCheckBox*>(QStringLiteral("ckbGridShow"))->click();
            if (Ok)
                Dialog->findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
            else
                QTest::keyClick(Dialog, Qt::Key_Escape);
        });
        active()->Mediator->PopupItemClick(pcOptions);
        EXPECT_EQ(Caption, QStringLiteral("Design options"));
        EXPECT_EQ(document::designerValues().ShowGrid, Ok ? !Shown : Shown);
    }
}

} // namespace

namespace {

// The main window's status line as a window's texts would show it.
QStringList statusOf(const QStringList& Texts) {
    TStatusLine Line;
    Line.ShowDesignStatus(Texts);
    QStringList Panels;
    for (int Panel = 0; Panel < StatusPanelCount; ++Panel)
        Panels << Line.text(Panel);
    return Panels;
}

QStringList statusLine(TVantuMainForm& Form) {
    QStringList Panels;
    for (int Panel = 0; Panel < StatusPanelCount; ++Panel)
        Panels << Form.model().StatusLine().text(Panel);
    return Panels;
}

// The window that becomes active makes its guide lines the ones objects snap to, and its
// status texts the main window's, also when the other window closes.
TEST_F(DesignModule, ActivationMakesTheWindowsGuidesAndStatusCurrent) {
    // A vertical guide at 100 in the first window.
    run(11);
    TMDIChild* First = active();
    run(111);
    drag(at(100, 100), at(100, 130));
    ASSERT_EQ(First->View->ListManager->GuideLines().Count(), 1);
    run(89);
    run(94);
    drag(at(30, 300), at(60, 330)); // a selection, so that the status texts differ
    // A rectangle started 5 units beside the guide takes its line, in the window of the guide
    // only.
    const auto boxX = [&] {
        run(94);
        drag(at(105, 150), at(180, 200));
        return active()->Document->GetLastGlyphData()->XOrigin;
    };
    EXPECT_NEAR(boxX(), 100, 0.5) << "the guide's own window";
    run(11);
    TMDIChild* Second = active();
    ASSERT_NE(Second, First);
    EXPECT_NEAR(boxX(), 105, 0.5) << "the other window has no guide";
    const QStringList SecondStatus = statusOf(Second->StatusTexts);

    run(184);
    ASSERT_EQ(active(), First);
    EXPECT_NEAR(boxX(), 100, 0.5) << "back in the guide's window";
    EXPECT_EQ(statusLine(*Form), statusOf(First->StatusTexts));
    EXPECT_NE(statusLine(*Form), SecondStatus);

    run(183);
    ASSERT_EQ(active(), Second);
    EXPECT_EQ(statusLine(*Form), statusOf(Second->StatusTexts));
    recorder().queueAnswer(mrNo);
    run(15);
    ASSERT_EQ(active(), First);
    EXPECT_NEAR(boxX(), 100, 0.5) << "after the other window closed";
    EXPECT_EQ(statusLine(*Form), statusOf(First->StatusTexts));
}

// A window's first activation comes before its document is made or opened: the module hears
// of the document from the command that made it, not of a window without one. Later
// activations go through.
TEST_F(DesignModule, TheFirstActivationOfANewWindowIsNotForwarded) {
    auto* Data = new TRecordingData;
    programState().DataIntf = Data;
    run(11);
    const QString First = Documents.filePath("Document1.dct");
    for (const QString& Made : Data->Current)
        EXPECT_EQ(Made, First);
    EXPECT_FALSE(Data->Current.isEmpty());
    run(11);
    Data->Current.clear();
    run(184);
    EXPECT_EQ(Data->Current.value(0), First) << "switching windows";
    EXPECT_EQ(Form->model().CurrentDocName, "Document1.dct");

    // An opened document: only its own name is made current.
    const QString Saved = Documents.filePath("kept.dct");
    recorder().queueText(Saved);
    run(18);
    run(16);
    ASSERT_EQ(area().subWindowList().size(), 0);
    Data->Current.clear();
    Form->model().setPendingOpen(Saved, 1);
    run(13);
    ASSERT_EQ(active()->Document->FileName(), Saved);
    EXPECT_FALSE(Data->Current.isEmpty());
    for (const QString& Made : Data->Current)
        EXPECT_EQ(Made, Saved);
}

// The window's own rotation button turns the view as the toolbar's buttons do, which follow;
// the button shows the angle the toolbar gave too.
TEST_F(DesignModule, TheWindowsRotationButtonPressesTheToolbars) {
    run(11);
    TRotateViewButton* Button = active()->RotateButton();
    ASSERT_NE(Button, nullptr);
    const auto down = [&] {
        QStringList Down;
        for (const char* Name : {"btnRotate0", "btnRotate90", "btnRotate180", "btnRotate270"})
            if (item(Name).Down())
                Down << Name;
        return Down;
    };
    QTest::mouseClick(Button, Qt::LeftButton);
    EXPECT_EQ(active()->View->ViewAngle, 90);
    EXPECT_EQ(down(), QStringList{"btnRotate90"});
    QTest::mouseClick(Button, Qt::RightButton);
    QTest::mouseClick(Button, Qt::RightButton);
    EXPECT_EQ(active()->View->ViewAngle, 270);
    EXPECT_EQ(down(), QStringList{"btnRotate270"});
    run(75);
    EXPECT_EQ(down(), QStringList{"btnRotate180"});
    EXPECT_EQ(Button->Angle(), 180) << "the button shows the toolbar's turn";
    QTest::mouseClick(Button, Qt::LeftButton);
    EXPECT_EQ(active()->View->ViewAngle, 270);
    EXPECT_EQ(down(), QStringList{"btnRotate270"});
}

// A text in edit bound to a variable from the toolbar shows the variable's name and can take
// no more keys: the next key leaves the editing and changes nothing; Esc then deselects.
TEST_F(DesignModule, ATextBoundWhileEditedLeavesTheEditing) {
    Hooks.VariableNames = {"Lot"};
    run(11);
    run(90);
    QTest::mouseClick(active(), Qt::LeftButton, {}, at(100, 100));
    ASSERT_EQ(active()->Mediator->StateKind, skTextEditing);
    QTest::keyClicks(active(), "ab");
    Form->model().FillVariableFieldCombo();
    item("cbDynamicsFields").SetText("Lot");
    run(210, "cbDynamicsFields");
    ASSERT_EQ(active()->Mediator->StateKind, skTextEditing);
    TTextData* Text = text();
    ASSERT_NE(Text, nullptr);
    ASSERT_EQ(Text->DynamicsFieldName, "Lot");
    const QStringList Lines = Text->Lines;
    QTest::keyClick(active(), Qt::Key_C);
    EXPECT_EQ(active()->Mediator->StateKind, skSelected);
    EXPECT_EQ(Text->Lines, Lines);
    EXPECT_EQ(Mediator->GdiFacade().GetSelectedCount(), 1);
    QTest::keyClick(active(), Qt::Key_Escape);
    EXPECT_EQ(active()->Mediator->StateKind, skNone);
}

// A new field made while a text is selected is the text's: the combo shows the binding the
// text has, and one Undo takes the binding back.
TEST_F(DesignModule, ANewFieldMadeWithATextSelectedBindsTheText) {
    auto* Data = new TRecordingData;
    programState().DataIntf = Data;
    Hooks.VariableNames = {"Lot", "Price"};
    run(11);
    auto Made = TTextData::CreateAt(20, 20);
    Made->Lines = {"ab"};
    active()->Document->InsertCopy(0, *Made);
    active()->Document->SelectIndex(0);
    active()->ReloadView();
    TTextData* Text = text();
    ASSERT_NE(Text, nullptr);
    ASSERT_TRUE(Text->DynamicsFieldName.isEmpty());
    Data->NewField = "Price";
    run(154);
    EXPECT_EQ(Text->DynamicsFieldName, "Price");
    EXPECT_EQ(item("cbDynamicsFields").Text(), "Price");
    // One Undo takes the binding back and the combo follows; Redo binds it again. After the
    // label was saved, Undo still takes the binding back, and the label is changed again.
    const QString Saved = Documents.filePath("bound.dct");
    for (const bool Save : {false, true}) {
        SCOPED_TRACE(Save ? "after a save" : "unsaved");
        if (Save) {
            recorder().queueText(Saved);
            run(17);
            ASSERT_TRUE(QFile::exists(Saved));
            ASSERT_FALSE(active()->Document->GetState() & dsModified);
        }
        run(33);
        Text = text();
        ASSERT_NE(Text, nullptr);
        EXPECT_TRUE(Text->DynamicsFieldName.isEmpty());
        EXPECT_EQ(Text->Lines, QStringList{"ab"});
        EXPECT_EQ(objects(), 1);
        EXPECT_EQ(item("cbDynamicsFields").Text(), "<None>");
        if (Save) { // Save and the question at closing see the label changed
            active()->Document->UpdateModifiedState();
            EXPECT_TRUE(active()->Document->GetState() & dsModified);
        }
        run(34);
        Text = text();
        ASSERT_NE(Text, nullptr);
        EXPECT_EQ(Text->DynamicsFieldName, "Price");
        EXPECT_EQ(item("cbDynamicsFields").Text(), "Price");
    }
}

// While a text is edited, Cut, Copy, Paste and Select All act on its characters, whether they
// come from their keys or from the Edit menu: the objects stay as they are, and only the text
// is selected.
TEST_F(DesignModule, ClipboardAndSelectAllActOnTheTextInEdit) {
    const std::pair<const char*, std::function<void(const char*, Qt::Key)>> Roads[] = {
        // While a text is edited the key stays the window's; out of it, the window's action
        // takes it.
        {"keys",
         [this](const char* Item, Qt::Key Key) {
             QSignalSpy Triggered(Form->barView().action(QLatin1String(Item)), &QAction::triggered);
             const bool Editing = active()->Mediator->StateKind == skTextEditing;
             QTest::keyClick(active(), Key, Qt::ControlModifier);
             EXPECT_EQ(Triggered.count(), Editing ? 0 : 1) << Item;
         }},
        {"Edit menu", [this](const char* Item, Qt::Key) { trigger(Item); }},
    };
    const auto typed = [this] {
        const TTextData* T = text();
        if (!T)
            return QStringLiteral("(no text)");
        QStringList Rows;
        for (const QString& Line : T->Lines)
            Rows << Line.mid(1);
        return Rows.join(u'|');
    };
    for (const auto& [Road, press] : Roads) {
        SCOPED_TRACE(Road);
        ASSERT_NO_FATAL_FAILURE(editedTextBesideAShape());
        press("btnCut", Qt::Key_X);
        EXPECT_EQ(typed(), "");
        EXPECT_EQ(QGuiApplication::clipboard()->text(), "abc");
        press("btnPaste", Qt::Key_V);
        press("btnPaste", Qt::Key_V);
        EXPECT_EQ(typed(), "abcabc");
        press("btnSelectAll", Qt::Key_A);
        EXPECT_EQ(Mediator->GdiFacade().GetSelectedCount(), 1) << "the text alone";
        press("btnCopy", Qt::Key_C);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), "abcabc");
        EXPECT_EQ(typed(), "abcabc");
        press("btnCut", Qt::Key_X);
        EXPECT_EQ(typed(), "");
        EXPECT_EQ(objects(), 2);
        EXPECT_EQ(active()->Mediator->StateKind, skTextEditing);
        // The cut is one undo entry of the text.
        run(33);
        EXPECT_EQ(typed(), "abcabc");
        run(34);
        EXPECT_EQ(typed(), "");
        run(33);
        EXPECT_EQ(typed(), "abcabc");
        EXPECT_EQ(objects(), 2);
        // Out of the text, Select All takes every object, which the arrow keys then move.
        QTest::keyClick(active(), Qt::Key_Escape);
        press("btnSelectAll", Qt::Key_A);
        EXPECT_EQ(Mediator->GdiFacade().GetSelectedCount(), 2);
        EXPECT_EQ(active()->Mediator->StateKind, skMultiSelected);
        const double X = text()->XOrigin;
        QTest::keyClick(active(), Qt::Key_Right);
        EXPECT_GT(text()->XOrigin, X);
        run(15);
        recorder().clear();
    }
}

// In a translated program the toolbar's list begins with the translated "<None>": choosing it
// unbinds the text, and the toolbar shows it for the unbound text.
TEST_F(DesignModule, TheTranslatedNoneUnbindsTheText) {
    REQUIRE_PEER(vantu::testing::dictionaryCompilerPresent(), "lrelease");
    const QString Compiled = vantu::testing::compileDictionary(
        Documents.path(), QStringLiteral("fr"),
        {{QStringLiteral("VantuDico"), {{QStringLiteral("<None>"), QStringLiteral("<Aucun>")}}}});
    ASSERT_FALSE(Compiled.isEmpty());
    TDictionary Dictionary(Documents.filePath("AllVantu.mld"), QStringLiteral("VantuDico"));
    Dictionary.setLanguage(1);
    Dictionary.open();
    ASSERT_EQ(TranslateText(QStringLiteral("<None>")), QStringLiteral("<Aucun>"));
    Hooks.VariableNames = {"Lot"};
    run(11);
    run(90);
    QTest::mouseClick(active(), Qt::LeftButton, {}, at(100, 100));
    QTest::keyClicks(active(), "ab");
    QTest::keyClick(active(), Qt::Key_Escape);
    ASSERT_NE(text(), nullptr);
    run(38);
    Form->model().FillVariableFieldCombo();
    item("cbDynamicsFields").SetText("Lot");
    run(210, "cbDynamicsFields");
    ASSERT_EQ(text()->DynamicsFieldName, "Lot");
    item("cbDynamicsFields").SetItemIndex(0);
    ASSERT_EQ(item("cbDynamicsFields").Text(), QStringLiteral("<Aucun>"));
    run(210, "cbDynamicsFields");
    EXPECT_TRUE(text()->DynamicsFieldName.isEmpty()) << text()->DynamicsFieldName.toStdString();
    EXPECT_EQ(item("cbDynamicsFields").Text(), QStringLiteral("<Aucun>"));
}

// "Allow save" unticked in the properties dialog: the save that stores it is allowed once, by
// Save, Save As or the close question; then the document is never saved again.
TEST_F(DesignModule, AForbiddenSaveIsStoredByOneSave) {
    run(11);
    run(94);
    drag(at(20, 20), at(220, 120));
    const QString Kept = Documents.filePath("kept.dct");
    recorder().queueText(Kept);
    run(17);
    ASSERT_EQ(active()->Document->FileName(), Kept);
    bool Offered = false;
    QTimer::singleShot(0, [&Offered] {
        auto* Dialog = dynamic_cast<TDocPropertiesDg*>(QApplication::activeModalWidget());
        if (!Dialog)
            return;
        // The page of the permissions, then its box.
        for (int Page = 0; Page < Dialog->pages->count(); ++Page)
            if (Dialog->pages->widget(Page)->isAncestorOf(Dialog->RecordCheck))
                Dialog->pages->setCurrentIndex(Page);
        Offered = Dialog->RecordCheck->isEnabled() && Dialog->RecordCheck->isChecked();
        QTest::mouseClick(Dialog->RecordCheck, Qt::LeftButton);
        QTest::mouseClick(Dialog->OKbtn, Qt::LeftButton);
    });
    run(24);
    ASSERT_TRUE(Offered);
    EXPECT_FALSE(active()->Document->Properties().AllowSave);
    EXPECT_TRUE(on("btnSave"));
    EXPECT_TRUE(on("btnSaveAs"));
    recorder().clear();
    recorder().queueAnswer(mrCancel);
    run(15);
    ASSERT_EQ(recorder().records().size(), 1u);
    EXPECT_EQ(recorder().records()[0].buttons, mbYesNoCancel) << "the close offers the save";
    run(17);
    EXPECT_FALSE(on("btnSave"));
    EXPECT_FALSE(on("btnSaveAs"));
    // Saved once, with the setting.
    recorder().clear();
    run(15);
    EXPECT_TRUE(recorder().records().empty()) << "nothing left to save";
    Form->model().setPendingOpen(Kept, 1);
    run(13);
    ASSERT_EQ(active()->Document->FileName(), Kept);
    EXPECT_FALSE(active()->Document->Properties().AllowSave);
    EXPECT_EQ(objects(), 1);
    EXPECT_FALSE(on("btnSave"));
    // A change now can only be left unsaved.
    run(94);
    drag(at(300, 20), at(400, 120));
    run(18);
    EXPECT_TRUE(recorder().records().empty()) << "Save As does nothing";
    recorder().queueAnswer(mrCancel);
    run(15);
    ASSERT_EQ(recorder().records().size(), 1u);
    EXPECT_EQ(recorder().records()[0].buttons, mbOKCancel);
}

// A text bound to a variable from the toolbar's list shows the variable's mark on itself at
// once, and so does the label saved with it and opened again, before anything is clicked.
TEST_F(DesignModule, TheVariablesMarkLiesOnItsText) {
    Hooks.VariableNames = {"Lot"};
    run(11);
    run(90);
    QTest::mouseClick(active(), Qt::LeftButton, {}, at(300, 200));
    QTest::keyClicks(active(), "abcdef");
    QTest::keyClick(active(), Qt::Key_Escape);
    ASSERT_NE(text(), nullptr);
    run(38);
    // Where the mark's blue pen is drawn in the window, and where the text is.
    const auto marked = [&] {
        QApplication::processEvents();
        const QImage Shot = active()->grab().toImage();
        QRect Marked;
        for (int y = 0; y < Shot.height(); ++y)
            for (int x = 0; x < Shot.width(); ++x)
                if (Shot.pixelColor(x, y) == QColor(0x55, 0x55, 0xFF))
                    Marked |= QRect(x, y, 1, 1);
        return Marked;
    };
    const auto frame = [&] {
        const TTextData* T = text();
        return QRect(at(T->XOrigin, T->YOrigin),
                     at(T->XOrigin + T->GetWidth(), T->YOrigin + T->GetHeight()))
            .adjusted(-2, -2, 2, 2);
    };
    ASSERT_TRUE(marked().isEmpty()) << "no variable yet";
    Form->model().FillVariableFieldCombo();
    item("cbDynamicsFields").SetText("Lot");
    run(210, "cbDynamicsFields");
    ASSERT_EQ(text()->DynamicsFieldName, "Lot");
    const QRect Bound = marked();
    ASSERT_FALSE(Bound.isEmpty());
    EXPECT_TRUE(frame().contains(Bound)) << "after the binding";

    const QString Kept = Documents.filePath("bound.dct");
    recorder().queueText(Kept);
    run(17);
    run(15);
    Form->model().setPendingOpen(Kept, 1);
    run(13);
    ASSERT_NE(text(), nullptr);
    ASSERT_EQ(text()->DynamicsFieldName, "Lot");
    const QRect Reopened = marked();
    ASSERT_FALSE(Reopened.isEmpty());
    EXPECT_TRUE(frame().contains(Reopened)) << "after the label was opened again";
}

} // namespace

namespace {

// Document > Properties of a document never saved: it has no size yet, and no file whose
// attributes could be set.
TEST_F(DesignModule, PropertiesOfANewDocumentShowItUnsaved) {
    run(11);
    bool Seen = false, AnyAttribute = true;
    QString Size;
    QTimer::singleShot(0, [&] {
        auto* Dialog = dynamic_cast<TDocPropertiesDg*>(QApplication::activeModalWidget());
        if (!Dialog)
            return;
        Seen = true;
        Size = Dialog->SizeLabel->text();
        AnyAttribute = false;
        for (QCheckBox* Box : {Dialog->ReadOnlyCheck, Dialog->ArchiveCheck, Dialog->SystemCheck,
                               Dialog->HiddenCheck})
            AnyAttribute = AnyAttribute || Box->isEnabled();
        Dialog->CancelBtn->click();
    });
    run(24);
    ASSERT_TRUE(Seen);
    EXPECT_EQ(Size, "Unknown - File must be saved -");
    EXPECT_FALSE(AnyAttribute);
}

} // namespace

// A text removed with its object, alone or with others, comes back with its characters on
// undo and goes again on redo, as often as the user goes back and forth, whether it was
// selected or edited when the command came.
TEST_F(DesignModule, RemovedTextsComeBackAndGoAgain) {
    const struct {
        const char* Road;
        std::function<void()> Remove;
        int Left;
    } Cases[] = {
        {"Delete of the selected text",
         [&] {
             QTest::keyClick(active(), Qt::Key_Escape);
             trigger("btnDelete");
         },
         1},
        {"Ctrl+X on the selected text",
         [&] {
             QTest::keyClick(active(), Qt::Key_Escape);
             QTest::keyClick(active(), Qt::Key_X, Qt::ControlModifier);
         },
         1},
        {"Cut of every object",
         [&] {
             QTest::keyClick(active(), Qt::Key_Escape);
             trigger("btnSelectAll");
             trigger("btnCut");
         },
         0},
        {"Cut of the text in edit and a shape added to it",
         [&] {
             QTest::mouseClick(active(), Qt::LeftButton, Qt::ShiftModifier, at(20, 45));
             ASSERT_EQ(Mediator->GdiFacade().GetSelectedCount(), 2);
             trigger("btnCut");
         },
         0},
        {"Delete of every object after the whole text was selected",
         [&] {
             QTest::keyClick(active(), Qt::Key_A, Qt::ControlModifier);
             QTest::keyClick(active(), Qt::Key_Escape);
             trigger("btnSelectAll");
             trigger("btnDelete");
         },
         0},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Road);
        ASSERT_NO_FATAL_FAILURE(editedTextBesideAShape());
        C.Remove();
        ASSERT_EQ(objects(), C.Left);
        for (int Round = 0; Round < 3; ++Round) {
            run(33);
            ASSERT_EQ(objects(), 2);
            ASSERT_NE(text(), nullptr);
            EXPECT_EQ(text()->Lines, QStringList{QChar(StartCharCode) + QStringLiteral("abc")});
            run(34);
            EXPECT_EQ(objects(), C.Left);
        }
        run(15);
        recorder().clear();
    }
}
