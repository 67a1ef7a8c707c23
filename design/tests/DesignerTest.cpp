// The designer's windows offscreen, as the host embeds them: palette, design window, inspector
// and the file commands, with a recording host behind the call-backs.
#include "common/testing/DataLibraryEnvironment.h"
#include "common/testing/SettingsTestEnv.h"
#include "common/zInit.h"
#include "common/zVntIniFile.h"
#include "design/DMContainer.h"
#include "platform/filer/ObjectText.h"
#include "platform/ui/RecordingMessageService.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QMdiSubWindow>
#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

#include <map>
#include <memory>

using namespace vantu;
using namespace vantu::design;

namespace {

const auto* const environment = ::testing::AddGlobalTestEnvironment(
    new vantu::testing::DataLibraryEnvironment("design_designer_tests"));

QByteArray readAll(const QString& Path) {
    QFile f(Path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class Designer : public ::testing::Test {
protected:
    void SetUp() override {
        // The settings of the test's own data root, as the library has them.
        GeneralInit();
        SetFormsDirectory(user.filePath("Forms"));
        host = std::make_unique<QWidget>();
        host->resize(1000, 760);
        container = new TfrmContainer(host.get());
        container->setGeometry(0, 0, 1000, 752);
        container->Events.SetItemEnabled = [this](uint16_t Id, bool On) {
            enabled[Id] = On;
            calls << QStringLiteral("%1 %2").arg(Id).arg(On ? "on" : "off");
        };
        container->Events.IsItemEnabled = [this](uint16_t Id) {
            return enabled.count(Id) ? enabled[Id] : true;
        };
        container->Events.SetItemDown = [this](uint16_t Id, bool Down) { down[Id] = Down; };
        container->Events.IsItemDown = [this](uint16_t Id) { return down.count(Id) && down[Id]; };
        container->CreateWindows();
        container->ReloadSettings();
        container->ShowDesigner();
        host->show();
        QApplication::setActiveWindow(host.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(host.get()));
        design()->Engine()->SetActive(true);
        QApplication::processEvents();
    }
    void TearDown() override {
        host.reset();
        QApplication::clipboard()->clear();
    }

    TfrmDesign* design() const { return container->Design(); }
    TDesignEngine* engine() const { return design()->Engine(); }
    // The palette button of Name pressed, then a click at At on Target (the design window).
    QWidget* place(const char* Button, QPoint At, QWidget* Target = nullptr) {
        container->PaletteButton(QLatin1String(Button))->trigger();
        QTest::mouseClick(Target ? Target : design(), Qt::LeftButton, {}, At);
        QApplication::processEvents();
        return engine()->Control();
    }
    QStringList lastCalls(int Count) const { return calls.mid(calls.size() - Count); }
    QString formsFolder() const {
        EXPECT_EQ(user.filePath("Forms"), GetFormsDirectory());
        QDir().mkpath(GetFormsDirectory());
        return GetFormsDirectory();
    }

    vantu::testing::TIsolatedUser user;
    RecordingMessageService messages;
    ScopedMessageService scoped{messages};
    std::unique_ptr<QWidget> host;
    TfrmContainer* container = nullptr;
    std::map<int, bool> enabled;
    std::map<int, bool> down;
    QStringList calls;
};

// A placed control is named by its class and the first free number; the palette goes back to
// the selector and the form is marked modified.
TEST_F(Designer, PlacedControlsTakeTheFirstFreeNumber) {
    QWidget* label = place("btnLabel", {40, 40});
    ASSERT_NE(nullptr, label);
    EXPECT_EQ("Label1", label->objectName());
    EXPECT_TRUE(container->PaletteButton("btnSelector")->isChecked());
    EXPECT_EQ(dfsModified, container->FileState());
    EXPECT_EQ("Label2", place("btnLabel", {40, 120})->objectName());
    engine()->SetControl(label);
    container->Delete();
    EXPECT_EQ(nullptr, design()->findChild<QWidget*>("Label1"));
    EXPECT_EQ("Label1", place("btnLabel", {200, 200})->objectName());
    EXPECT_EQ("CustomEditor1", place("btnEdit", {200, 280})->objectName());
    EXPECT_EQ("spQuantity", place("btnSpinEdit", {300, 40})->objectName());
}

// A click inside a panel places the new control on the form, where the mouse was, on the grid.
TEST_F(Designer, AClickInAPanelPlacesOnTheFormSnapped) {
    QWidget* panel = place("btnViewPanel", {40, 40});
    ASSERT_NE(nullptr, panel);
    EXPECT_EQ("panView", panel->objectName());
    EXPECT_FALSE(container->PaletteButton("btnViewPanel")->isEnabled());
    QWidget* grid = panel->findChild<QWidget*>("dxDBGrid");
    ASSERT_NE(nullptr, grid);
    const QPoint inGrid(37, 45);
    const QPoint onForm = grid->mapTo(design(), inGrid);
    QWidget* label = place("btnLabel", inGrid, grid);
    ASSERT_NE(nullptr, label);
    EXPECT_EQ(design(), label->parentWidget());
    const int step = engine()->GridStep();
    EXPECT_EQ(0, label->x() % step);
    EXPECT_EQ(0, label->y() % step);
    EXPECT_LE(std::abs(label->x() - onForm.x()), step);
    EXPECT_LE(std::abs(label->y() - onForm.y()), step);
}

// Every selection change tells the host's items, in their order, whether a control is selected.
TEST_F(Designer, TheHostsItemsFollowTheSelection) {
    place("btnLabel", {40, 40});
    EXPECT_EQ(
        (QStringList{"116 on", "82 on", "83 on", "85 on", "82 on", "40 on", "36 on", "35 on"}),
        lastCalls(8));
    engine()->SetControl(nullptr);
    EXPECT_EQ((QStringList{"116 off", "82 off", "83 off", "85 off", "82 off", "40 off", "36 off",
                           "35 off"}),
              lastCalls(8));
}

// Shortcuts need their exact modifiers: Ctrl+Shift+S does nothing, Ctrl+S saves.
TEST_F(Designer, ShortcutsNeedTheirExactModifiers) {
    place("btnLabel", {40, 40});
    design()->setFocus();
    messages.clear();
    QTest::keyClick(design(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(messages.records().empty());
    QTest::keyClick(design(), Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(1u, messages.records().size());
    EXPECT_EQ(RecordingMessageService::Call::SaveFileName, messages.records()[0].call);
}

// The database panels and the form information are never copied; a cut that starts with one
// does nothing.
TEST_F(Designer, CopyLeavesThePanelsOut) {
    QWidget* panel = place("btnViewPanel", {300, 40});
    place("btnLabel", {40, 40});
    engine()->SetControl(panel);
    engine()->AddControl(design()->findChild<QWidget*>("Label1"));
    container->Copy();
    EXPECT_EQ(1, engine()->ControlCount());
    const QString copied = QApplication::clipboard()->text();
    EXPECT_TRUE(copied.contains("Label1")) << copied.toStdString();
    EXPECT_FALSE(copied.contains("panView")) << copied.toStdString();

    // The selection lists the latest control first.
    engine()->SetControl(design()->findChild<QWidget*>("Label1"));
    engine()->AddControl(panel);
    ASSERT_EQ(panel, engine()->Controls(0));
    container->Cut();
    EXPECT_NE(nullptr, design()->findChild<QWidget*>("Label1"));
    EXPECT_NE(nullptr, design()->findChild<QWidget*>("panView"));
}

// Deleting a panel gives its palette button back; the form information is never deleted.
TEST_F(Designer, DeletingThePanelEnablesItsButton) {
    QWidget* panel = place("btnViewPanel", {40, 40});
    EXPECT_FALSE(container->PaletteButton("btnViewPanel")->isEnabled());
    engine()->SetControl(panel);
    container->Delete();
    EXPECT_EQ(nullptr, design()->findChild<QWidget*>("panView"));
    EXPECT_TRUE(container->PaletteButton("btnViewPanel")->isEnabled());

    engine()->SetControl(design()->Info());
    container->Delete();
    EXPECT_NE(nullptr, design()->Info());
}

// The form file is the form's text, the engine left out; Free Pascal reads it to the record
// our reader makes of it, and the designer opens it again as it was.
TEST_F(Designer, AFormFileIsWrittenAndOpenedAgain) {
    place("btnViewPanel", {300, 40});
    place("btnEdit", {40, 40})->setProperty("DynamicField", "Lot");
    const QString file = user.filePath("Lot.frp");
    messages.queueText(file);
    EXPECT_TRUE(container->Save());
    EXPECT_EQ(dfsSaved, container->FileState());
    EXPECT_EQ(file, container->GetFileName());
    const QByteArray text = readAll(file);

    EXPECT_TRUE(text.startsWith("object Form1: TfrmDesign")) << text.constData();
    EXPECT_TRUE(text.contains("object fiFormularyInfo: TFormularyInfo")) << text.constData();
    EXPECT_TRUE(text.contains("object Lot: TCustomEditor")) << text.constData();
    EXPECT_FALSE(text.contains("cmpFormDesigner")) << text.constData();

    if (QFileInfo(QStringLiteral(VANTU_TPFCONV)).isExecutable()) {
        QProcess p;
        p.start(QStringLiteral(VANTU_TPFCONV), {"tobinary", file, user.filePath("Fpc.bin")});
        ASSERT_TRUE(p.waitForFinished(60000));
        EXPECT_EQ(0, p.exitCode());
        EXPECT_EQ(filer::ObjectTextToBinary(text).toHex().toStdString(),
                  readAll(user.filePath("Fpc.bin")).toHex().toStdString());
    }

    container->New();
    EXPECT_EQ(nullptr, design()->findChild<QWidget*>("Lot"));
    EXPECT_TRUE(container->PaletteButton("btnViewPanel")->isEnabled());
    container->OpenFile(file);
    auto* lot = design()->findChild<TCustomEditor*>("Lot");
    ASSERT_NE(nullptr, lot);
    EXPECT_EQ(10, lot->Tag);
    EXPECT_EQ(dfsSaved, container->FileState());
    EXPECT_FALSE(container->PaletteButton("btnViewPanel")->isEnabled());
    EXPECT_TRUE(container->PaletteButton("btnParamsPanel")->isEnabled());
    // A form opened from a file is saved back to it without a dialog.
    messages.clear();
    EXPECT_TRUE(container->Save());
    EXPECT_TRUE(messages.records().empty());
}

// The save dialog proposes the first form name the forms folder does not hold.
TEST_F(Designer, TheSaveDialogProposesTheNextFreeName) {
    for (const char* taken : {"Form0.frp", "Form1.frp"}) {
        QFile f(QDir(formsFolder()).filePath(taken));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    place("btnLabel", {40, 40});
    messages.queueText(QString());
    EXPECT_FALSE(container->Save());
    ASSERT_EQ(1u, messages.records().size());
    EXPECT_EQ("Form2.frp", QFileInfo(messages.records()[0].path).fileName());
    EXPECT_EQ(dfsModified, container->FileState());
}

// Leaving a modified form: Open goes on to its dialog after a cancelled save, New does not.
TEST_F(Designer, AfterACancelledSaveOpenShowsItsDialogNewDoesNot) {
    using Call = RecordingMessageService::Call;
    place("btnLabel", {40, 40});
    messages.queueAnswer(mrYes);
    messages.queueText(QString()); // the save dialog, cancelled
    messages.queueText(QString()); // the open dialog, cancelled
    container->Open();
    ASSERT_EQ(3u, messages.records().size());
    EXPECT_EQ(Call::MessageBox, messages.records()[0].call);
    EXPECT_EQ("Save Form 'New Form'?", messages.records()[0].text);
    EXPECT_EQ(Call::SaveFileName, messages.records()[1].call);
    EXPECT_EQ(Call::OpenFileName, messages.records()[2].call);

    messages.clear();
    messages.queueAnswer(mrYes);
    messages.queueText(QString());
    container->New();
    ASSERT_EQ(2u, messages.records().size());
    EXPECT_NE(nullptr, design()->findChild<QWidget*>("Label1"));

    messages.clear();
    messages.queueAnswer(mrCancel);
    EXPECT_FALSE(container->QueryClose());
    messages.queueAnswer(mrNo);
    EXPECT_TRUE(container->QueryClose());
}

// A save that fails is shown, leaves the form modified, and keeps the host from closing.
TEST_F(Designer, AFailedSaveKeepsTheFormAndTheProgramOpen) {
    place("btnLabel", {40, 40});
    const QString nowhere = user.filePath("missing/Form.frp");
    messages.queueText(nowhere);
    EXPECT_FALSE(container->Save());
    EXPECT_EQ(dfsModified, container->FileState());
    EXPECT_TRUE(container->IsNewForm());
    ASSERT_EQ(2u, messages.records().size());
    EXPECT_EQ(mtError, messages.records()[1].type);

    messages.clear();
    messages.queueAnswer(mrYes);
    messages.queueText(nowhere);
    EXPECT_FALSE(container->QueryClose());
    EXPECT_TRUE(engine()->Active());
}

// Run works on a private copy: nothing is left behind, the failure is shown and the surface
// works again.
TEST_F(Designer, RunLeavesNoFileAndTheSurfaceWorksAfterAFailure) {
    place("btnLabel", {40, 40});
    const QString before = QDir::currentPath();
    const QStringList filesBefore = QDir().entryList(QDir::Files);
    messages.clear();
    container->Run();
    ASSERT_EQ(1u, messages.records().size());
    EXPECT_EQ(mtError, messages.records()[0].type);
    EXPECT_TRUE(engine()->Active());
    EXPECT_EQ(before, QDir::currentPath());
    EXPECT_EQ(filesBefore, QDir().entryList(QDir::Files));
    EXPECT_FALSE(QFile::exists("Run.frp"));
    EXPECT_NE(nullptr, design()->findChild<QWidget*>("Label1"));
    EXPECT_EQ(dfsModified, container->FileState());
    EXPECT_EQ("Label2", place("btnLabel", {40, 120})->objectName());
}

// The grid shows the filtered properties of the one selected control or of the form.
TEST_F(Designer, TheInspectorShowsTheFilteredPropertiesOfOneControl) {
    TfrmPropertyEditor* inspector = container->Inspector();
    QWidget* edit = place("btnEdit", {40, 40});
    QStringList rows = inspector->RowNames();
    EXPECT_TRUE(rows.contains("Text"));
    EXPECT_TRUE(rows.contains("DynamicField"));
    EXPECT_TRUE(rows.contains("Left"));
    EXPECT_FALSE(rows.contains("Enabled"));
    EXPECT_FALSE(rows.contains("Tag"));

    place("btnComboBox", {40, 120});
    rows = inspector->RowNames();
    EXPECT_TRUE(rows.contains("IsPrinterList"));
    EXPECT_FALSE(rows.contains("Style"));

    engine()->AddControl(edit);
    EXPECT_EQ(2, engine()->ControlCount());
    EXPECT_TRUE(inspector->RowNames().isEmpty());

    engine()->SetControl(nullptr);
    EXPECT_EQ(design(), inspector->Inspected());

    // An edit goes to the control; a binding renames it in the control list as well.
    engine()->SetControl(edit);
    container->SetFileState(dfsSaved);
    ASSERT_TRUE(inspector->EditRow("DynamicField", "Weight"));
    EXPECT_EQ("Weight", edit->objectName());
    EXPECT_EQ(dfsModified, container->FileState());
    EXPECT_NE(-1, inspector->ControlList()->findText("Weight : TCustomEditor"));
    EXPECT_EQ(-1, inspector->ControlList()->findText("CustomEditor1 : TCustomEditor"));
}

TEST_F(Designer, TheExtractPanelsModesAreRowsOfTheirOwn) {
    place("btnExtractPanel", {40, 40});
    TfrmPropertyEditor* inspector = container->Inspector();
    const QStringList rows = inspector->RowNames();
    EXPECT_TRUE(rows.contains("Modes.eoFilter"));
    ASSERT_TRUE(inspector->EditRow("Modes.eoFilter", "False"));
    auto* panel = design()->findChild<TExtractModePanel*>("panExtractMode");
    EXPECT_EQ(
        TExtractModePanel::TExtractOptions(TExtractModePanel::eoFull | TExtractModePanel::eoIndex),
        panel->Modes);
}

// Dragged within 20 pixels of the top, the inspector sticks at 0 until pulled 20 pixels away.
TEST_F(Designer, TheInspectorSticksToTheTopEdge) {
    TfrmPropertyEditor* inspector = container->Inspector();
    inspector->resize(218, 400);
    inspector->move(500, 150);
    const QPoint grip = inspector->mapToGlobal(QPoint(50, 8));
    inspector->BeginDrag(grip);
    inspector->DragTo(grip - QPoint(0, 135));
    EXPECT_EQ(0, inspector->y());
    EXPECT_EQ(500, inspector->x());
    inspector->DragTo(inspector->mapToGlobal(QPoint(50, 8)) + QPoint(0, 10));
    EXPECT_EQ(0, inspector->y());
    inspector->DragTo(inspector->mapToGlobal(QPoint(50, 8)) + QPoint(0, 25));
    inspector->DragTo(inspector->mapToGlobal(QPoint(50, 8)) + QPoint(0, 25));
    EXPECT_GT(inspector->y(), 0);
    inspector->EndDrag();
}

} // namespace
