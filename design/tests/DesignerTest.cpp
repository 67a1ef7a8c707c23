// The designer's windows offscreen, as the host embeds them: palette, design window, inspector
// and the file commands, with a recording host behind the call-backs.
#include "design/tests/DesignerFixture.h"
#include "design/tests/PictureFiles.h"

#include "common/VantuInterface.h"
#include "platform/com/InterfacedObject.h"
#include "printengine/IVexo_It.h"

#include <QFileInfo>

#include <vector>

using namespace vantu;
using namespace vantu::design;
using namespace designertest;

namespace {

const auto* const environment = ::testing::AddGlobalTestEnvironment(
    new vantu::testing::DataLibraryEnvironment("design_designer_tests"));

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
// our reader makes of it, its font, picture, tab order and hidden control among it, and what it
// writes of that record reads here to the same bytes; the designer opens it again as it was.
TEST_F(Designer, AFormFileIsWrittenAndOpenedAgain) {
    place("btnViewPanel", {300, 40});
    auto* edit = static_cast<TCustomEditor*>(place("btnEdit", {40, 40}));
    edit->SetDynamicField("Lot");
    edit->setVisibleFlag(false);
    edit->SetTabOrder(0);
    edit->Font()->SetHeight(-13);
    edit->Font()->SetStyle(TFont::fsBold | TFont::fsItalic);
    edit->Font()->SetCharset(filer::TCharsetValue{204});
    auto* image = static_cast<TImage*>(place("btnImage", {40, 120}));
    const QString picture = user.filePath("Blue.bmp");
    QImage blue(4, 3, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    ASSERT_TRUE(blue.save(picture, "BMP"));
    ASSERT_TRUE(image->Picture()->LoadFromFile(picture));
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
    for (const char* line :
         {"Visible = False", "TabOrder = 0", "Font.Charset = RUSSIAN_CHARSET", "Font.Height = -13",
          "Font.Style = [fsBold, fsItalic]", "Picture.Data = {"})
        EXPECT_TRUE(text.contains(line)) << line << "\n" << text.constData();

    if (QFileInfo(QStringLiteral(VANTU_TPFCONV)).isExecutable()) {
        QProcess p;
        p.start(QStringLiteral(VANTU_TPFCONV), {"tobinary", file, user.filePath("Fpc.bin")});
        ASSERT_TRUE(p.waitForFinished(60000));
        EXPECT_EQ(0, p.exitCode());
        const QByteArray binary = filer::ObjectTextToBinary(text);
        EXPECT_EQ(binary.toHex().toStdString(),
                  readAll(user.filePath("Fpc.bin")).toHex().toStdString());
        p.start(QStringLiteral(VANTU_TPFCONV),
                {"totext", user.filePath("Fpc.bin"), user.filePath("Fpc.txt")});
        ASSERT_TRUE(p.waitForFinished(60000));
        EXPECT_EQ(0, p.exitCode());
        EXPECT_EQ(
            binary.toHex().toStdString(),
            filer::ObjectTextToBinary(readAll(user.filePath("Fpc.txt"))).toHex().toStdString());
    }

    whenModal<TChooseNew>([](TChooseNew& d) { d.btnOK->click(); });
    container->New();
    EXPECT_EQ(nullptr, design()->findChild<QWidget*>("Lot"));
    EXPECT_TRUE(container->PaletteButton("btnViewPanel")->isEnabled());
    container->OpenFile(file);
    auto* lot = design()->findChild<TCustomEditor*>("Lot");
    ASSERT_NE(nullptr, lot);
    EXPECT_EQ(10, lot->Tag);
    EXPECT_FALSE(lot->isVisibleFlag());
    EXPECT_EQ(0, lot->TabOrder());
    EXPECT_EQ(-13, lot->Font()->Height());
    EXPECT_EQ(TFont::fsBold | TFont::fsItalic, lot->Font()->Style());
    EXPECT_EQ(204, lot->Font()->Charset().Value);
    EXPECT_TRUE(lot->font().bold());
    EXPECT_EQ(blue, design()->findChild<TImage*>("Image1")->Picture()->Image().convertToFormat(
                        QImage::Format_RGB32));
    EXPECT_EQ(dfsSaved, container->FileState());
    EXPECT_FALSE(container->PaletteButton("btnViewPanel")->isEnabled());
    EXPECT_TRUE(container->PaletteButton("btnParamsPanel")->isEnabled());
    // A form opened from a file is saved back to it without a dialog.
    messages.clear();
    EXPECT_TRUE(container->Save());
    EXPECT_TRUE(messages.records().empty());
    EXPECT_EQ(text, readAll(file));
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

// The forms folder a fresh data root lacks is made before the Save dialog opens there.
TEST_F(Designer, TheSaveDialogOpensInTheFormsFolderMadeIfMissing) {
    ASSERT_FALSE(QFileInfo::exists(user.filePath("Forms")));
    place("btnLabel", {40, 40});
    messages.queueText(QString());
    EXPECT_FALSE(container->Save());
    ASSERT_EQ(1u, messages.records().size());
    EXPECT_EQ(user.filePath("Forms"), QFileInfo(messages.records()[0].path).absolutePath());
    EXPECT_TRUE(QFileInfo(user.filePath("Forms")).isDir());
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

// The print engine's job, recorded: what Run handed it and what it found then.
class TRunJob : public TInterfacedObject<IVexoNof_It> {
public:
    struct TCall {
        QString FormFile;
        TPrinterVar* Printer;
        QString DataFile;
        WId AppHandle;
        QByteArray Form;
        bool EngineActive;
    };
    int32_t PrintWithForm(const QString& FormFile, TPrinterVar* Printer, const QString& DataFile,
                          WId AppHandle) override {
        Calls.push_back({FormFile, Printer, DataFile, AppHandle, readAll(FormFile),
                         Engine != nullptr && Engine->Active()});
        return 0;
    }
    int32_t PrintDocument(const QString&, TPrinterVar*, const QString&, WId) override {
        ADD_FAILURE() << "a document printed";
        return 1;
    }
    bool IsPrinting() override { return false; }

    static inline std::vector<TCall> Calls;
    static inline TDesignEngine* Engine = nullptr;
};

// The designer with the print engine's job class served by the recording one.
class Running : public Designer {
protected:
    void SetUp() override {
        Designer::SetUp();
        TRunJob::Calls.clear();
        TRunJob::Engine = engine();
        RegisterLocalClass(job);
    }
    void TearDown() override {
        RevokeLocalClass(CLASS_VexoNof);
        TRunJob::Engine = nullptr;
        Designer::TearDown();
    }

    TComObjectFactory<TRunJob> job{CLASS_VexoNof, "TRunJob", "VexoNof"};
};

// Run hands the print engine a private copy of the form, the printer and the public variable
// store, the surface inactive while the form runs; then the surface works again, no copy is
// left, and the form, its state and its name are as they were.
TEST_F(Running, RunHandsThePrintEngineACopyOfTheForm) {
    TPrinterVar printer;
    container->PrintParam = &printer;
    container->AppHandle = WId(42);
    place("btnLabel", {40, 40});
    const QByteArray form = engine()->FormText();
    messages.clear();
    container->Run();
    EXPECT_TRUE(messages.records().empty()) << messages.texts().join('|').toStdString();
    ASSERT_EQ(1u, TRunJob::Calls.size());
    const TRunJob::TCall& call = TRunJob::Calls[0];
    EXPECT_EQ("Run.frp", QFileInfo(call.FormFile).fileName());
    EXPECT_EQ(form, call.Form);
    EXPECT_EQ(&printer, call.Printer);
    EXPECT_EQ(GetVariableFieldsDirectory() + "/Public.dat", call.DataFile);
    EXPECT_EQ(WId(42), call.AppHandle);
    EXPECT_FALSE(call.EngineActive);
    EXPECT_TRUE(engine()->Active());
    EXPECT_FALSE(QFile::exists(call.FormFile));
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(call.FormFile).path()));
    EXPECT_EQ(form, engine()->FormText());
    EXPECT_EQ(dfsModified, container->FileState());
    EXPECT_TRUE(container->IsNewForm());
    EXPECT_EQ("Label2", place("btnLabel", {40, 120})->objectName());
}

// A form past what a file holds does not run: the refused save is the one message, the print
// engine is not asked, and the surface works as before.
TEST_F(Running, AFormPastWhatAFileHoldsIsNotRun) {
    auto* image = static_cast<TImage*>(place("btnImage", {40, 40}));
    ASSERT_NE(nullptr, image);
    // Thirty megabytes that are no picture, so none is decoded: more than 64 MiB of text.
    const QByteArray picture = designtest::graphic("TBitmap", QByteArray(qsizetype(30) << 20, 'x'));
    image->Picture()->SetData(picture);
    messages.clear();
    container->Run();
    ASSERT_EQ(1u, messages.records().size()) << messages.texts().join('|').toStdString();
    EXPECT_EQ(mtError, messages.records()[0].type);
    EXPECT_TRUE(messages.records()[0].text.contains("Text too large"))
        << messages.records()[0].text.toStdString();
    EXPECT_TRUE(TRunJob::Calls.empty());
    EXPECT_TRUE(engine()->Active());
    EXPECT_EQ(dfsModified, container->FileState());
    EXPECT_EQ(picture, image->Picture()->Data());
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

// ---- new forms and variable bindings ----

// A variable two documents share gets one row, with the first document's prompt and value; a
// prompt left empty shows the name; each kind gets its input.
TEST_F(NewForm, ASharedVariableGetsOneRowWithTheFirstPrompt) {
    TVariables::Of["A.dct"] = {{"Lot", "Lot of A", "L1", ctStandard},
                               {"Weight", "", "", ctCustomed}};
    TVariables::Of["B.dct"] = {{"Lot", "Lot of B", "L2", ctStandard},
                               {"Colour", "Colour", "Red", ctValueList}};
    newForm({"A.dct", "B.dct"}, true);
    ASSERT_FALSE(stayedOpen);
    EXPECT_EQ(QStringList{"Lot"}, inputs("vantu::design::TCustomEditor"));
    EXPECT_EQ(QStringList{"Weight"}, inputs("vantu::design::TCustomMask"));
    auto* lot = find<TCustomEditor>("Lot");
    ASSERT_NE(nullptr, lot);
    EXPECT_EQ("L1", lot->text());
    EXPECT_EQ("Lot", lot->DynamicField());
    EXPECT_EQ("Lot of A", find<QLabel>("Label0")->text());
    EXPECT_EQ("Weight", find<QLabel>("Label1")->text());
    EXPECT_EQ(lot->y(), find("Label0")->y());
    auto* colour = find<TCustomCombo>("Colour");
    ASSERT_NE(nullptr, colour);
    EXPECT_EQ("Red", colour->currentText());
    // The print block and the buttons, Preview first.
    for (const char* name :
         {"lpCopies", "spQuantity", "lpPrinter", "cbPrinterName", "btnPrinterSetup", "lpVariable"})
        EXPECT_NE(nullptr, find(name)) << name;
    ASSERT_NE(nullptr, find("btnPrint"));
    EXPECT_LT(find("btnPreview")->x(), find("btnPrint")->x());
    EXPECT_LT(find("btnPrint")->x(), find("btnCancel")->x());
    EXPECT_EQ(nullptr, find("lpDatabase"));
    EXPECT_TRUE(container->PaletteButton("btnViewPanel")->isEnabled());
    EXPECT_EQ((QStringList{"A.dct", "B.dct"}), design()->Info()->Documents);
    EXPECT_FALSE(design()->Info()->UseFixedQuantity);
    EXPECT_EQ(dfsModified, container->FileState());
    EXPECT_LE(find("btnCancel")->geometry().bottom(), design()->height());
    if (const char* dir = getenv("VANTU_FORM_SHOTS"))
        design()->grab().save(QString::fromLocal8Bit(dir) + "/generated-form.png");
}

// A fixed quantity replaces the Copies row; a document fed from a database brings the three
// panels, whose palette buttons go down.
TEST_F(NewForm, FixedQuantityAndDatabasePanels) {
    struct Case {
        const char* Document;
        int Fixed;
        bool Records;
    };
    for (const Case& c : {Case{"Plain.dct", 25, false}, Case{"Fed.dct", 0, true}}) {
        SCOPED_TRACE(c.Document);
        TVariables::Of[c.Document] = {{"Lot", "Lot", "", ctStandard}};
        if (c.Records)
            TVariables::WithRecords << c.Document;
        newForm({c.Document}, true, c.Fixed);
        ASSERT_FALSE(stayedOpen);
        EXPECT_EQ(c.Fixed == 0, find("lpCopies") != nullptr);
        EXPECT_EQ(c.Fixed == 0, find("spQuantity") != nullptr);
        EXPECT_EQ(c.Fixed > 0, design()->Info()->UseFixedQuantity);
        if (c.Fixed > 0) {
            EXPECT_EQ(c.Fixed, design()->Info()->FixedQuantity());
        }
        for (const char* panel : {"lpDatabase", "panParams", "panView", "panExtractMode"})
            EXPECT_EQ(c.Records, find(panel) != nullptr) << panel;
        for (const char* button : {"btnViewPanel", "btnExtractPanel", "btnParamsPanel"})
            EXPECT_EQ(!c.Records, container->PaletteButton(button)->isEnabled()) << button;
        if (c.Records) {
            EXPECT_EQ(find("panExtractMode")->width() + find("panParams")->width(),
                      find("panView")->width());
        }
        // Saved, so that the next New asks nothing.
        container->SetFileState(dfsSaved);
    }
}

// Variables that cannot name a control are named once, together, and left out; the rest of
// the form is built.
TEST_F(NewForm, UnfitVariableNamesAreListedOnceAndLeftOut) {
    TVariables::Of["Odd.dct"] = {{"Lot", "Lot", "", ctStandard},
                                 {"2nd lot", "Second lot", "", ctStandard},
                                 {"Net weight", "", "", ctValueList},
                                 {"Size", "Size", "", ctCustomed}};
    newForm({"Odd.dct"}, true);
    ASSERT_FALSE(stayedOpen);
    ASSERT_EQ(1u, messages.records().size() - 1); // the add dialog, then the one message
    EXPECT_EQ("These variables cannot name a control and were left out of the form:\n2nd "
              "lot\nNet weight",
              messages.records().back().text);
    EXPECT_NE(nullptr, find("Lot"));
    EXPECT_NE(nullptr, find("Size"));
    for (QLabel* label : design()->findChildren<QLabel*>())
        EXPECT_NE("Second lot", label->text());
    EXPECT_NE(nullptr, find("btnPrint"));
}

// The dialog stays open, and the form in the design window untouched, when there is nothing
// to attach or nothing to generate from.
TEST_F(NewForm, TheDialogRefusesWithoutFilesOrFields) {
    TVariables::Of["Empty.dct"] = {};
    struct Case {
        QStringList Files;
        const char* Message;
    };
    for (const Case& c :
         {Case{{}, "Click on '+' to add file(s)"},
          Case{{"Empty.dct"},
               "Field(s) not found.\n\r Please use 'Document Audit' to check your document"}}) {
        SCOPED_TRACE(c.Message);
        design()->Info()->Documents = {"Old.dct"};
        TfrmDesign* before = design();
        messages.clear();
        newForm(c.Files, true);
        EXPECT_TRUE(stayedOpen);
        EXPECT_EQ(c.Message, messages.records().back().text);
        EXPECT_EQ(before, design());
        EXPECT_EQ(QStringList{"Old.dct"}, design()->Info()->Documents);
    }
}

// Deleting the last listed document empties the variable list; the others show the one above.
TEST_F(NewForm, DeletingDocumentsFollowsTheList) {
    TVariables::Of["A.dct"] = {{"Lot", "", "", ctStandard}};
    TVariables::Of["B.dct"] = {{"Size", "", "", ctStandard}, {"Code", "", "", ctStandard}};
    TChooseNew dialog(*container);
    dialog.rbDocuments->setChecked(true);
    for (const char* file : {"A.dct", "B.dct", "A.dct"}) {
        messages.queueText(file);
        dialog.btnAdd->click();
    }
    ASSERT_EQ(2, dialog.lbFiles->count());
    dialog.lbFiles->setCurrentRow(1);
    dialog.ShowVariables();
    EXPECT_EQ(2, dialog.lbVariables->count());
    dialog.btnDelete->click();
    EXPECT_EQ(0, dialog.lbFiles->currentRow());
    ASSERT_EQ(1, dialog.lbVariables->count());
    EXPECT_EQ("Lot", dialog.lbVariables->item(0)->text());
    dialog.btnDelete->click();
    EXPECT_EQ(0, dialog.lbVariables->count());
    // Not attached, the lists go grey.
    dialog.rbNoDocument->setChecked(true);
    EXPECT_FALSE(dialog.lbFiles->isEnabled());
    EXPECT_FALSE(dialog.btnAdd->isEnabled());
}

// The names offered on a double-click follow the control's kind: the public store's, then the
// attached documents'. OK binds and renames; Cancel changes nothing.
TEST_F(NewForm, VariableLinkOffersTheNamesOfTheControlsKind) {
    TVariables::Of[""] = {{"Std1", "", "", ctStandard},
                          {"List1", "", "", ctValueList},
                          {"Mask1", "", "", ctCustomed}};
    TVariables::Of["D.dct"] = {{"Lot", "", "", ctStandard}, {"Colour", "", "", ctValueList}};
    design()->Info()->Documents = {"D.dct"};
    struct Case {
        const char* Button;
        QStringList Names;
    };
    int y = 40;
    for (const Case& c : {Case{"btnEdit", {"Std1", "Lot"}}, Case{"btnMaskedit", {"Mask1"}},
                          Case{"btnComboBox", {"List1", "Colour"}}}) {
        SCOPED_TRACE(c.Button);
        QWidget* control = place(c.Button, {40, y});
        y += 60;
        ASSERT_NE(nullptr, control);
        QStringList offered;
        int selected = -2;
        whenModal<TfrmVariable>([&](TfrmVariable& d) {
            for (int i = 0; i < d.lbVariables->count(); ++i)
                offered << d.lbVariables->item(i)->text();
            selected = d.lbVariables->currentRow();
            d.lbVariables->setCurrentRow(d.lbVariables->count() - 1);
            d.btnOK->click();
        });
        doubleClick(control, control->rect().center());
        EXPECT_EQ(c.Names, offered);
        EXPECT_EQ(0, selected);
        EXPECT_EQ(c.Names.last(), control->property("DynamicField").toString());
        EXPECT_EQ(c.Names.last(), control->objectName());

        // Opened again on its own variable; Cancel keeps it.
        whenModal<TfrmVariable>([&](TfrmVariable& d) {
            selected = d.lbVariables->currentRow();
            d.lbVariables->setCurrentRow(0);
            d.btnCancel->click();
        });
        doubleClick(control, control->rect().center());
        EXPECT_EQ(c.Names.size() - 1, selected);
        EXPECT_EQ(c.Names.last(), control->property("DynamicField").toString());
    }
}

// With no variable to offer, OK leaves the control as it was.
TEST_F(NewForm, AnEmptyVariableListBindsNothing) {
    QWidget* edit = place("btnEdit", {40, 40});
    whenModal<TfrmVariable>([](TfrmVariable& d) {
        EXPECT_EQ(0, d.lbVariables->count());
        d.btnOK->click();
    });
    doubleClick(edit, edit->rect().center());
    EXPECT_EQ(QString(), edit->property("DynamicField").toString());
    EXPECT_EQ("CustomEditor1", edit->objectName());
}

// The form's icon: loaded from a file, kept by OK, dropped by Clear and OK, untouched by
// Cancel.
TEST_F(NewForm, LoadPictureSetsAndClearsTheFormsIcon) {
    const QString file = user.filePath("Form.ico");
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(file, "ICO"));
    const QByteArray bytes = readAll(file);
    const QPoint empty(design()->width() - 30, 30);
    const auto run = [&](std::function<void(TfrmIconForm&)> Act) {
        whenModal<TfrmIconForm>(Act);
        doubleClick(design(), empty);
    };
    run([&](TfrmIconForm& d) {
        messages.queueText(file);
        d.btnLoad->click();
        EXPECT_FALSE(d.imgIcon->pixmap().isNull());
        d.btnOK->click();
    });
    EXPECT_EQ(bytes, design()->Icon());
    run([&](TfrmIconForm& d) {
        d.btnClear->click();
        d.btnCancel->click();
    });
    EXPECT_EQ(bytes, design()->Icon());
    run([&](TfrmIconForm& d) {
        EXPECT_FALSE(d.imgIcon->pixmap().isNull());
        d.btnClear->click();
        messages.queueText(QString());
        d.btnLoad->click();
        EXPECT_TRUE(d.imgIcon->pixmap().isNull());
        d.btnOK->click();
    });
    EXPECT_TRUE(design()->Icon().isEmpty());
}

// The three dialogs stay whole with a larger font.
TEST_F(NewForm, DialogsStayWholeWithALargerFont) {
    vantu::testing::ScopedFontScale larger(1.25);
    TChooseNew choose(*container);
    choose.rbDocuments->setChecked(true);
    TfrmVariable variable;
    variable.Prepare(nullptr, 2, {"Lot", "Weight"});
    TfrmIconForm icon(*design());
    for (QWidget* w : std::initializer_list<QWidget*>{&choose, &variable, &icon}) {
        EXPECT_EQ(vantu::testing::cutTexts(*w), QStringList()) << w->objectName().toStdString();
        if (const char* dir = getenv("VANTU_FORM_SHOTS"))
            w->grab().save(QString::fromLocal8Bit(dir) + '/' + w->objectName() + ".png");
    }
}

} // namespace
