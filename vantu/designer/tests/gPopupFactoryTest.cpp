// Context menus by selection flags: the items, their codes, and which are enabled or checked.
#include "DesignerFixtures.h"

#include "common/ProgramState.h"
#include "vantu/designer/gPopupFactory.h"
#include "vantu/document/DesignerValues.h"
#include "vantu/document/gGlyphData_Ge.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>

#include <gtest/gtest.h>

#include <map>
#include <vector>

using namespace vantu;
using namespace vantu::designer;
using vantu::designer::testing::EnsureApp;

namespace {

// A copy of what an action showed, so it stays readable after the factory builds its next menu.
struct TItem {
    int Code;
    QString Text;
    bool Enabled;
    bool Checked;
    int Image;
};

// Every item of the menu and its submenus by code; separators and headers left out.
std::map<int, TItem> items(QMenu* Menu) {
    std::map<int, TItem> Result;
    for (QAction* A : Menu->actions()) {
        // A submenu's items are merged into the same map, and the entry that opens it is skipped.
        if (A->menu()) {
            const auto Sub = items(A->menu());
            Result.insert(Sub.begin(), Sub.end());
            continue;
        }
        const int Code = TPopupFactory::CodeOf(A);
        // Code 0 is a real item, as the general menu shows, so only negative codes mean "no code".
        if (Code >= 0)
            Result[Code] = {Code, A->text(), A->isEnabled(), A->isChecked(),
                            TPopupFactory::ImageOf(A)};
    }
    return Result;
}

// The map is sorted by code, so the result is in ascending order, not in menu order, and the
// expected lists below have to be written that way.
std::vector<int> codes(const std::map<int, TItem>& Items) {
    std::vector<int> C;
    for (const auto& [Code, Item] : Items)
        C.push_back(Code);
    return C;
}

// Gives each test a window of its own and the factory for it. The factory is only borrowed, and
// clicks are collected in Clicked by their codes.
class Menus : public ::testing::Test {
protected:
    void SetUp() override {
        // Qt needs the application object before the first widget is made.
        EnsureApp();
        Window = std::make_unique<QWidget>();
        Factory = &TPopupFactory::ForWindow(Window.get(),
                                            [this](uint8_t Code) { Clicked.push_back(Code); });
        // The clipboard is shared by the whole process; text left there by another test would
        // enable Paste.
        QGuiApplication::clipboard()->clear();
    }
    // The window goes while Clicked, which the click handler writes to, still exists.
    void TearDown() override { Window.reset(); }

    TScopedProgramState state;
    std::unique_ptr<QWidget> Window;
    TPopupFactory* Factory = nullptr;
    std::vector<int> Clicked;
};

// The bit for one object kind, to be combined with the sf flags in the same word. K has to be
// below 32.
constexpr uint32_t kind(uint8_t K) {
    return 1u << K;
}

} // namespace

TEST_F(Menus, GeneralMenuOnNothing) {
    // Set before the menu is built, as the check marks are taken from these values.
    document::designerValues().RuleShow = true;
    document::designerValues().SnapToGrid = true;
    auto Items = items(Factory->BuildGeneralMenu());
    EXPECT_EQ(codes(Items), (std::vector<int>{0, 3, 4, 5, 33, 34, 35, 40}));
    // Without a selection, cut and copy stay in the menu but are disabled. The list of codes is
    // compared first because reading a missing code with [] would add it as a disabled item.
    EXPECT_FALSE(Items[pcCut].Enabled);
    EXPECT_FALSE(Items[pcCopy].Enabled);
    EXPECT_FALSE(Items[pcPaste].Enabled) << "an empty clipboard";
    EXPECT_TRUE(Items[pcRulers].Checked);
    EXPECT_TRUE(Items[pcGridSnap].Checked);
    EXPECT_FALSE(Items[pcDisplayGrid].Checked);
    EXPECT_EQ(Items[pcRulers].Text, "Rulers");
    EXPECT_EQ(Items[pcRulers].Image, 62);
    QGuiApplication::clipboard()->setText("something");
    Items = items(Factory->BuildGeneralMenu());
    EXPECT_TRUE(Items[pcPaste].Enabled);

    // A click goes to the handler with the item's code.
    for (QAction* A : Factory->Menu()->actions())
        if (TPopupFactory::CodeOf(A) == pcOptions)
            A->trigger();
    // Exactly one entry: building the two menus and setting their check marks called the handler
    // for nothing.
    EXPECT_EQ(Clicked, std::vector<int>{pcOptions});
}

TEST_F(Menus, SelectionMenusByFlags) {
    struct Case {
        const char* Name;
        uint32_t Flags;
        std::vector<int> Codes;
    };
    // Apart from the stripe, which has just 3, 4 and 5, the rows share 3, 4, 5, 13, 16 to 19, 31,
    // 32 and 38. A single object adds 36 and the items of its kind, such as 10 for a picture; two
    // objects add 23 to 28, and three add 29 and 30 instead.
    const Case Cases[] = {
        {"rectangle",
         kind(document::gkRectangle) | sfNoneLocked,
         {3, 4, 5, 13, 16, 17, 18, 19, 31, 32, 36, 38}},
        {"two objects",
         sfTwo | sfNoneLocked,
         {3, 4, 5, 13, 16, 17, 18, 19, 23, 24, 25, 26, 27, 28, 31, 32, 38}},
        {"three objects", sfMore | sfNoneLocked, {3, 4, 5, 13, 16, 17, 18, 19, 29, 30, 31, 32, 38}},
        {"picture", kind(document::gkBitmap), {3, 4, 5, 10, 13, 16, 17, 18, 19, 31, 32, 36, 38}},
        {"2D barcode",
         kind(document::gkBarcode2D),
         {3, 4, 5, 12, 13, 16, 17, 18, 19, 31, 32, 36, 38}},
        {"barcode",
         kind(document::gkBarcode),
         {3, 4, 5, 11, 13, 16, 17, 18, 19, 20, 31, 32, 36, 38}},
        {"text", kind(document::gkText), {3, 4, 5, 13, 16, 17, 18, 19, 20, 21, 31, 32, 36, 38}},
        {"stripe", kind(document::gkStripe), {3, 4, 5}},
    };
    // The name tells which row failed, and the remaining rows are still compared.
    for (const Case& C : Cases)
        EXPECT_EQ(codes(items(Factory->BuildSelectionMenu(C.Flags))), C.Codes) << C.Name;
}

TEST_F(Menus, LockedAndVariableObjects) {
    // A single locked rectangle: cut, alignment and properties off; copy and order on.
    auto Items = items(Factory->BuildSelectionMenu(kind(document::gkRectangle) | sfAllLocked));
    EXPECT_FALSE(Items[pcCut].Enabled);
    EXPECT_TRUE(Items[pcCopy].Enabled);
    EXPECT_TRUE(Items[pcForeground].Enabled);
    EXPECT_FALSE(Items[pcLayHorizontally].Enabled);
    EXPECT_FALSE(Items[pcObjectProperties].Enabled);
    // Counted before the item is read, since [] would create the missing entry. Lock and Unlock
    // are separate codes, and a menu for locked objects has only the second.
    ASSERT_EQ(Items.count(pcUnlock), 1u);
    EXPECT_EQ(Items[pcUnlock].Text, "Unlock");
    EXPECT_TRUE(Items[pcUnlock].Checked);
    EXPECT_EQ(Items[pcUnlock].Image, 221);
    EXPECT_EQ(Items.count(pcLock), 0u);

    // Two objects, one locked: "Unlock" with the mixed picture.
    Items = items(Factory->BuildSelectionMenu(sfTwo | sfMixed));
    EXPECT_EQ(Items[pcUnlock].Image, 222);
    // One object of the two is still free, so cut stays enabled; it was disabled above where
    // everything was locked.
    EXPECT_TRUE(Items[pcCut].Enabled);
    Items = items(Factory->BuildSelectionMenu(sfTwo | sfNoneLocked));
    EXPECT_FALSE(Items[pcLock].Checked);

    // A text bound to a variable cannot be edited in place.
    Items = items(Factory->BuildSelectionMenu(kind(document::gkVariableText)));
    EXPECT_FALSE(Items[pcEditText].Enabled);
    EXPECT_TRUE(Items[pcFont].Enabled);

    // Editing a text: exit instead of edit, no property items.
    Items = items(Factory->BuildTextEditMenu(true));
    // Compared with the menu of a selected text, 22 takes the place of 21, and 13 and 38 are gone.
    EXPECT_EQ(codes(Items), (std::vector<int>{3, 4, 5, 16, 17, 18, 19, 20, 22, 31, 32, 36}));
    EXPECT_TRUE(Items[pcExitTextEdition].Enabled);
    EXPECT_TRUE(Items[pcCut].Enabled);
}

TEST_F(Menus, GuideLineAndDragMenus) {
    EXPECT_EQ(codes(items(Factory->BuildGuideLineMenu())), std::vector<int>{pcDeleteLine});
    QMenu* Drag = Factory->BuildDragMenu();
    // The separator has no code and does not show here, so the loop below reads the actions
    // themselves to check its place and the order of the items.
    EXPECT_EQ(codes(items(Drag)), (std::vector<int>{2, 6, 7}));
    QStringList Texts;
    for (QAction* A : Drag->actions())
        Texts.append(A->isSeparator() ? QStringLiteral("-") : A->text());
    EXPECT_EQ(Texts, (QStringList{"Move here", "Copy here", "-", "Cancel"}));
    // As a child of the window, the menu is deleted together with it.
    EXPECT_EQ(Drag->parentWidget(), Window.get());
}
