// The Design module's item states after its commands, over a fake of the facade's view of
// the active window and a host that records the main window's items.
#include "vantu/designer/MGDIStates.h"

#include <gtest/gtest.h>

#include <map>

using namespace vantu::designer;

namespace {

// Answers from plain fields that a test sets before sending a command. The defaults describe one
// open document that may be changed and saved, with nothing selected; redo and the next barcode
// type stay fixed.
class FakeFacade : public IGdiFacadeView {
public:
    bool IsDocumentOpen() const override { return Open; }
    int32_t GetSelectedCount() const override { return Selected; }
    int32_t GetSelectionKind() const override { return Kind; }
    int32_t GetSelectedPictureCount() const override { return Pictures; }
    bool CanUndo() const override { return Undo; }
    bool CanRedo() const override { return false; }
    bool GetAllowModif() const override { return AllowModif; }
    bool GetSaveAllowed() const override { return SaveAllowed; }
    QSet<int32_t> GetSelectedBarcodeTypes() const override { return Barcodes; }
    int32_t GetNextBarcodeType() const override { return -1; }
    QSet<int32_t> GetSelectedBarcode2DTypes() const override { return {}; }
    QStringList ListOpenDocuments() const override { return Documents; }
    // The first document listed counts as the active one; an empty list gives an empty name.
    QString GetActiveDocumentFileName() const override { return Documents.value(0); }

    bool Open = true;
    int32_t Selected = 0;
    int32_t Kind = 0;
    int32_t Pictures = 0;
    bool Undo = false;
    bool AllowModif = true;
    bool SaveAllowed = true;
    QSet<int32_t> Barcodes;
    QStringList Documents{"/labels/Document1.dct"};
};

// Keeps the last state given to each item, while the file lists, layout keys and status counter
// grow with every call. A test can therefore check both where an item ended up and how often
// something was asked for.
class RecordingHost : public IDesignHost {
public:
    void SetEnabled(const QString& Item, bool Enabled) override { this->Enabled[Item] = Enabled; }
    void SetDown(const QString& Item, bool Down) override { this->Down[Item] = Down; }
    bool IsDown(const QString& Item) const override {
        const auto it = Down.find(Item);
        // A button that was never set reads as up.
        return it != Down.end() && it->second;
    }
    QString Text(const QString& Item) const override {
        const auto it = Texts.find(Item);
        return it == Texts.end() ? QString() : it->second;
    }
    void SetText(const QString& Item, const QString& Text) override { Texts[Item] = Text; }
    void SelectItem(const QString& Item, int32_t Index) override { Selected[Item] = Index; }
    void SetImage(const QString& Item, int32_t Image) override { Images[Item] = Image; }
    bool ClipboardHasData() const override { return Clipboard; }
    // Only the grid display setting is on, which lets a test tell the show-grid button from the
    // activate-grid button.
    bool Setting(const QString& Name) const override { return Name == "Grid Show"; }
    void SetOpenDocuments(const QStringList& Names) override { OpenList = Names; }
    void AddRecentFile(const QString& FileName) override { Recent << FileName; }
    void RemoveOpenFile(const QString& FileName) override { Removed << FileName; }
    void ClearStatusBar() override { ++StatusCleared; }
    int32_t BarCount() const override { return 7; }
    void SetBarAvailable(int32_t Bar, bool Available) override { Bars[Bar] = Available; }
    void SaveBarLayout(const QString& Key) override { Saved << Key; }
    void LoadBarLayout(const QString& Key) override { Loaded << Key; }

    bool on(const char* Item) const {
        const auto it = Enabled.find(Item);
        // An item no command has touched fails the test here; otherwise an expected "off" would
        // pass merely because nothing was recorded.
        EXPECT_NE(it, Enabled.end()) << Item << " never set";
        return it != Enabled.end() && it->second;
    }

    std::map<QString, bool> Enabled, Down;
    std::map<QString, QString> Texts;
    std::map<QString, int32_t> Selected, Images;
    std::map<int32_t, bool> Bars;
    bool Clipboard = false;
    QStringList OpenList, Recent, Removed, Saved, Loaded;
    int32_t StatusCleared = 0;
};

class States : public ::testing::Test {
protected:
    FakeFacade Facade;
    RecordingHost Host;
    // Declared last because it is built from the two fakes, and members are initialised in the
    // order of declaration.
    TGDIStates State{Facade, Host};
};

// Runs one selection after another through the same State, so items turned on by one row must be
// turned off again by a later one.
TEST_F(States, ItemsFollowTheSelection) {
    struct Case {
        int32_t Selected, Kind, Pictures;
        bool Ordering, Alignment, Spacing, Clipboard, Object, Barcode, Image, Fonts, Picture;
    };
    // Each row gives the selection, then the expected item states. Alignment needs two objects and
    // spacing three, as the last two rows show. The metafile row counts a picture as the picture
    // row does, yet its kind keeps the image and truncate buttons off.
    const Case cases[] = {
        {0, 0, 0, false, false, false, false, false, false, false, false, false},
        {1, 7, 0, true, false, false, true, true, true, false, true, false},   // a text
        {1, 11, 0, true, false, false, true, true, true, false, false, false}, // a barcode
        {1, 5, 1, true, false, false, true, true, false, true, false, true},   // a picture
        {1, 6, 1, true, false, false, true, true, false, false, false, false}, // a metafile
        {2, 1, 0, true, true, false, true, true, false, false, false, false},
        {3, 2, 0, true, true, true, true, true, false, false, false, false},
    };
    for (const Case& c : cases) {
        // The trace number names the failing row: one barcode of kind 11 gives 111, three objects
        // of kind 2 give 302.
        SCOPED_TRACE(c.Selected * 100 + c.Kind);
        Facade.Selected = c.Selected;
        Facade.Kind = c.Kind;
        Facade.Pictures = c.Pictures;
        State.HandleCommand(33);
        EXPECT_EQ(Host.on("btnForegroundDisplay"), c.Ordering);
        EXPECT_EQ(Host.on("btnTurnLeft"), c.Ordering);
        EXPECT_EQ(Host.on("btnLeftAlignment"), c.Alignment);
        EXPECT_EQ(Host.on("btnHorizontallyAjusted"), c.Spacing);
        EXPECT_EQ(Host.on("btnCut"), c.Clipboard);
        EXPECT_EQ(Host.on("btnDelete"), c.Clipboard);
        // Expected on in every row, even with nothing selected.
        EXPECT_TRUE(Host.on("btnCopyAsImage"));
        EXPECT_EQ(Host.on("btnForObjectProperties"), c.Object);
        EXPECT_EQ(Host.on("btnForBarcodeProperties"), c.Barcode);
        EXPECT_EQ(Host.on("btnForImageProperties"), c.Image);
        EXPECT_EQ(Host.on("btnForFonts"), c.Fonts);
        EXPECT_EQ(Host.on("ImgTruncate"), c.Picture);
    }
}

TEST_F(States, DocumentsOpenAndCloseAndProtection) {
    Facade.Open = false;
    State.HandleCommand(16);
    EXPECT_FALSE(Host.on("btnSave"));
    EXPECT_FALSE(Host.on("btnBarCodeWizard"));
    EXPECT_FALSE(Host.on("btnTileVertical"));
    EXPECT_FALSE(Host.on("btnText"));
    EXPECT_EQ(Host.StatusCleared, 1);

    Facade.Open = true;
    // Document3 stands first and is therefore the active document, the name expected below in the
    // recent and removed lists.
    Facade.Documents = {"/labels/Document3.dct", "/labels/Document1.dct"};
    State.HandleCommand(11);
    EXPECT_TRUE(Host.on("btnSave"));
    EXPECT_TRUE(Host.on("btnEAN128Wizard"));
    EXPECT_TRUE(Host.on("btnTileHorizontal"));
    EXPECT_TRUE(Host.on("btnText"));
    EXPECT_TRUE(Host.on("pnVariable"));
    EXPECT_EQ(Host.OpenList, Facade.Documents);

    // A protected document, or a user without the right to change it: nothing that changes it;
    // saving needs its own right.
    Facade.AllowModif = false;
    // Both rights are withdrawn together, then saving alone is given back, which shows that Save
    // follows its own right while the text tool stays off.
    Facade.SaveAllowed = false;
    State.HandleCommand(270);
    for (const char* item : {"btnText", "btnBarcod", "siEdit", "btnPaste", "btnBarCodeWizard",
                             "btnEAN128Wizard", "cbFormat", "cbPrinter", "btnSave", "btnSaveAs"})
        EXPECT_FALSE(Host.on(item)) << item;
    Facade.SaveAllowed = true;
    State.HandleCommand(24);
    EXPECT_TRUE(Host.on("btnSave"));
    EXPECT_FALSE(Host.on("btnText"));

    State.HandleCommand(17);
    // Comparing with a one-entry list also proves that none of the commands sent before added a
    // recent file.
    EXPECT_EQ(Host.Recent, QStringList{"/labels/Document3.dct"});
    State.HandleCommand(268);
    EXPECT_EQ(Host.Removed, QStringList{"/labels/Document3.dct"});
}

// Without a label the commands that act on one stay off: on entering the module and after a
// change of rights, which alone would turn Save back on.
TEST_F(States, WithoutALabelItsCommandsStayOff) {
    // The saving and changing rights keep their defaults of true, so only the closed document can
    // hold these items off.
    Facade.Open = false;
    // Step 0 stands for entering the module; the others are command numbers sent to the same
    // State.
    for (const int32_t Step : {0, 270, 24, 19}) {
        SCOPED_TRACE(Step);
        if (Step == 0)
            State.OnActivate();
        else
            State.HandleCommand(Step);
        for (const char* Item :
             {"btnSave", "btnSaveAs", "btnPrint", "btnPrintPreview", "btnProperties", "btnClose"})
            EXPECT_FALSE(Host.on(Item)) << Item;
    }
    Facade.Open = true;
    // The same kind of items must come back once a label is open, so the loop above cannot pass
    // with items that are simply never enabled.
    State.HandleCommand(11);
    for (const char* Item : {"btnSave", "btnPrint", "btnProperties"})
        EXPECT_TRUE(Host.on(Item)) << Item;
}

TEST_F(States, ToolButtonsTogglesAndPaste) {
    // Follows multiple creation through its on and off commands. While it is down, command 272
    // leaves the selector up; once it is released, the selector goes down.
    State.HandleCommand(88);
    EXPECT_TRUE(Host.IsDown("btnMultiCreate"));
    State.HandleCommand(272); // back to the selection tool: multiple creation stays
    EXPECT_TRUE(Host.IsDown("btnMultiCreate"));
    EXPECT_FALSE(Host.IsDown("btnSelector"));
    State.HandleCommand(89);
    EXPECT_FALSE(Host.IsDown("btnMultiCreate"));
    EXPECT_TRUE(Host.IsDown("btnSelector"));
    // Puts the text tool down by hand, as a click would, so that 272 has a tool to release.
    Host.Down["btnText"] = true;
    State.HandleCommand(272);
    EXPECT_FALSE(Host.IsDown("btnText"));
    EXPECT_TRUE(Host.IsDown("btnSelector"));

    State.HandleCommand(119);
    EXPECT_TRUE(Host.IsDown("btnShowGrid"));
    EXPECT_FALSE(Host.IsDown("btnActivateGrid"));
    // Paste follows the clipboard at the time of the command: empty for 35, filled for 36.
    State.HandleCommand(35);
    EXPECT_FALSE(Host.on("btnPaste"));
    Host.Clipboard = true;
    State.HandleCommand(36);
    EXPECT_TRUE(Host.on("btnPaste"));
}

TEST_F(States, BarcodeBoxesLockAndBars) {
    Facade.Selected = 2;
    Facade.Kind = 1;
    Facade.Barcodes = {0, 18};
    // The box starts with a text so that its clearing can be seen.
    Host.Texts["cbBarCode"] = "EAN13";
    State.HandleCommand(33);
    EXPECT_EQ(Host.Text("cbBarCode"), ""); // two symbologies
    // With no barcode type selected and -1 as the next type, the box is expected at index 1
    // instead of being blanked.
    Facade.Barcodes = {};
    State.HandleCommand(33);
    EXPECT_EQ(Host.Selected["cbBarCode"], 1);
    // The caption names what a click would do next: a button that is down offers "Unlock", and
    // with the selection gone it comes up and offers "Lock".
    Host.Down["btnForLockUnlock"] = true;
    State.HandleCommand(33);
    EXPECT_EQ(Host.Text("btnForLockUnlock"), "Unlock");
    Facade.Selected = 0;
    Facade.Kind = 0;
    State.HandleCommand(33);
    EXPECT_FALSE(Host.IsDown("btnForLockUnlock"));
    EXPECT_EQ(Host.Images["btnBold"], 83);
    EXPECT_EQ(Host.Text("btnForLockUnlock"), "Lock");

    State.OnActivate();
    // Checked before the later activations, each of which may add another key to the list.
    EXPECT_EQ(Host.Loaded, QStringList{"Design"});
    EXPECT_TRUE(Host.IsDown("btnModConception"));
    for (int32_t bar = 0; bar < 7; ++bar)
        EXPECT_EQ(Host.Bars[bar], bar != 5) << bar; // no "Formulary" bar in Design
    State.OnDeactivate();
    EXPECT_EQ(Host.Saved, QStringList{"Design"});
    EXPECT_FALSE(Host.IsDown("btnModConception"));

    // The printer box shows again on entering what it showed when the module was left; empty
    // at first, it leaves the box alone.
    Host.Texts["cbPrinter"] = "Office";
    State.OnActivate();
    // The earlier deactivation left with an empty printer box, so this activation has nothing to
    // put back.
    EXPECT_EQ(Host.Text("cbPrinter"), "Office");
    Host.Texts["cbPrinter"] = "Labels";
    State.OnDeactivate();
    // Changes the box while the module is away; the next activation must bring back "Labels", the
    // text at the time of leaving, over "Office".
    Host.Texts["cbPrinter"] = "Office";
    State.OnActivate();
    EXPECT_EQ(Host.Text("cbPrinter"), "Labels");
}

} // namespace
