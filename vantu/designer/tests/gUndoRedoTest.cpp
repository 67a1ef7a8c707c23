// Undo and redo in a designer window put every object back as it was: the hatch of a variable
// comes and goes with its binding whether the object is selected or not, a delete or a cut of
// several objects comes back in its places whatever order they were clicked in, a move by the
// arrows stays on the face of a card it was made on, and typing goes on safely after the undo
// list forgot the entry it started.
#include "DesignerFixtures.h"

#include "vantu/designer/gChildMediator.h"
#include "vantu/designer/gChildwin.h"
#include "vantu/designer/gDocument.h"
#include "vantu/designer/gRectoVersoChildwin.h"
#include "vantu/designer/gScreenListMg.h"
#include "vantu/designer/gScreenView.h"
#include "vantu/designer/gShiftState.h"
#include "vantu/document/DesignerValues.h"
#include "vantu/document/gBHatch.h"
#include "vantu/document/gBarCodeData.h"
#include "vantu/document/gBarcode2DData.h"
#include "vantu/document/gBitmapData.h"
#include "vantu/document/gCalque.h"
#include "vantu/document/gCommandMg.h"
#include "vantu/document/gKClipBoard.h"
#include "vantu/document/gTextData.h"
#include "vantu/document/gTextEngine.h"

#include <QDir>
#include <QImage>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

using namespace vantu;
using namespace vantu::designer;
using namespace vantu::document;

namespace {

class UndoRedo : public designer::testing::TWindowTest {
protected:
    void SetUp() override {
        TWindowTest::SetUp();
        Saved = designerValues();
        designerValues().QuickShift = 10;
        designerValues().FineShift = 1;
        designerValues().SnapToGrid = false;
        SetDesignerClipboard(&Clipboard);
        Child->parentWidget()->resize(720, 520);
        Child->ReloadView();
    }
    void TearDown() override {
        SetDesignerClipboard(nullptr);
        designerValues() = Saved;
        TWindowTest::TearDown();
    }

    QPoint at(double X, double Y) const { return Child->View->DocToWindow({X, Y}); }
    void click(QPoint P, Qt::KeyboardModifiers Mods = {}) {
        QTest::mousePress(Child, Qt::LeftButton, Mods, P);
        QTest::mouseRelease(Child, Qt::LeftButton, Mods, P);
    }
    void drag(QPoint From, QPoint To) {
        QTest::mousePress(Child, Qt::LeftButton, {}, From);
        for (int i = 1; i <= 4; ++i)
            QTest::mouseMove(Child, From + (To - From) * i / 4);
        QTest::mouseRelease(Child, Qt::LeftButton, {}, To);
    }
    // A rectangle drawn with its tool, 50 x 40 document units from (X, Y).
    void rectangle(double X, double Y) {
        Child->Mediator->SetTool("BtnRectangle");
        drag(at(X, Y), at(X + 50, Y + 40));
        Child->Mediator->SetTool("BtnSelector");
    }
    // The X origins of the objects of a layer, in drawing order: what tells them apart.
    std::vector<double> origins(int32_t Layer = 0) const {
        std::vector<double> X;
        for (TGlyphData_Ge* G : Child->Document->GetLayer(Layer)->GlyphDataList())
            X.push_back(G->XOrigin);
        return X;
    }
    int32_t entries(int32_t Layer = 0) const {
        return Child->Document->GetLayer(Layer)->CommandManager().Current() + 1;
    }

    TDesignerValues Saved;
    TKCLipboard Clipboard;
};

// One kind of object that a variable can be bound to, and where its data keep the variable.
struct TBindable {
    const char* Name;
    std::function<std::unique_ptr<TGlyphData_Ge>(const QString& Folder)> Make;
    std::function<QString&(TGlyphData_Ge&)> Variable;
};

std::vector<TBindable> bindables() {
    return {
        {"linear barcode",
         [](const QString&) -> std::unique_ptr<TGlyphData_Ge> {
             return TBarCodeData::CreateAt(0, 0);
         },
         [](TGlyphData_Ge& D) -> QString& {
             return static_cast<TBarCodeData&>(D).DynamicsFieldName;
         }},
        {"two-dimensional barcode",
         [](const QString&) -> std::unique_ptr<TGlyphData_Ge> {
             auto D = TBarcode2DData::CreateAt(0, 0);
             D->SetBarcodeType(bc2d_DATAMATRIX);
             D->SetData(QStringLiteral("Vantu"));
             D->LoadFromParams();
             return D;
         },
         [](TGlyphData_Ge& D) -> QString& {
             return static_cast<TBarcode2DData&>(D).DynamicsFieldName;
         }},
        {"picture",
         [](const QString& Folder) -> std::unique_ptr<TGlyphData_Ge> {
             QImage Red(20, 20, QImage::Format_RGB32);
             Red.fill(Qt::red);
             const QString File = QDir(Folder).filePath(QStringLiteral("red.bmp"));
             Red.save(File);
             auto D = TBitmapData::CreateAt(0, 0);
             D->AssignPathFileName(File);
             D->LoadPictureFile(File, false);
             D->Width = 40;
             D->Height = 40;
             return D;
         },
         [](TGlyphData_Ge& D) -> QString& {
             return static_cast<TBitmapData&>(D).DynamicsFieldName;
         }},
        {"text",
         [](const QString&) -> std::unique_ptr<TGlyphData_Ge> {
             auto D = TTextData::CreateAt(0, 0);
             D->SetFontName(QStringLiteral("Arial"));
             D->SetFontSize(10);
             D->Lines = {QChar(StartCharCode) + QStringLiteral("Vantu")};
             return D;
         },
         [](TGlyphData_Ge& D) -> QString& { return static_cast<TTextData&>(D).DynamicsFieldName; }},
    };
}

} // namespace

// The toolbar's variable box binds the selected object (its state before recorded, as the
// design module records it); a click on the empty label leaves it unselected and hatched; undo
// and redo then free and make its hatch again while a view list shows it as its entry, and the
// entry follows: the hatch itself while the object is bound and unselected, the object alone
// once it is not.
TEST_F(UndoRedo, TheHatchOfAVariableFollowsItsBinding) {
    for (const TBindable& Kind : bindables()) {
        SCOPED_TRACE(Kind.Name);
        TearDown();
        SetUp();
        Child->Mediator->InsertGlyph(*Kind.Make(home.path()));
        ASSERT_EQ(Child->View->GetSelectionCount(), 1);
        TGlyphData_Ge* Data = Child->Document->GetLastGlyphData();
        ASSERT_TRUE(Data);
        ASSERT_TRUE(Child->Mediator->ChangeAttribute());
        Data->ChangeKind = 3;
        Data->ChangeCode = 15;
        Kind.Variable(*Data) = QStringLiteral("Var");
        Data->Notify();
        Child->ReloadView();

        TScreenListMg& List = *Child->View->ListManager;
        auto entryIsHatch = [&] { return dynamic_cast<THatch*>(List.GetItem(0)) != nullptr; };
        click(at(330, 170));
        ASSERT_EQ(Child->View->GetSelectionCount(), 0);
        EXPECT_TRUE(entryIsHatch());

        for (int Round = 0; Round < 2; ++Round) {
            Child->Mediator->Undo();
            EXPECT_TRUE(Kind.Variable(*Child->Document->GetLastGlyphData()).isEmpty());
            click(at(330, 170));
            EXPECT_FALSE(entryIsHatch()) << "undone " << Round;
            Child->Mediator->Redo();
            EXPECT_EQ(Kind.Variable(*Child->Document->GetLastGlyphData()), QStringLiteral("Var"));
            click(at(330, 170));
            EXPECT_TRUE(entryIsHatch()) << "redone " << Round;
        }
        // The data change under the view's list without a reload, as the object's observer
        // hears them: the unselected object loses its hatch, then gets it again.
        TGlyphData_Ge* Shown = List.GetItem(0)->GetData();
        Kind.Variable(*Shown).clear();
        Shown->Notify();
        EXPECT_FALSE(entryIsHatch());
        Kind.Variable(*Shown) = QStringLiteral("Var");
        Shown->Notify();
        EXPECT_TRUE(entryIsHatch());
        Child->View->RedrawAll();
        Child->grab();
    }
}

// Objects deleted or cut together, clicked in any order: undo puts each back at its own
// index, redo takes exactly those again, and a second undo brings them back once.
TEST_F(UndoRedo, SeveralObjectsComeBackInTheirPlaces) {
    struct TCase {
        const char* Order;
        int Objects;
        std::vector<int> Clicked;
    };
    const TCase Cases[] = {
        {"top-down", 4, {0, 1, 2}},
        {"bottom-up", 4, {3, 2, 1}},
        {"mixed", 4, {2, 1}},
        {"an index past the shortened list", 5, {4, 1, 0}},
    };
    for (const bool Cut : {false, true})
        for (const TCase& C : Cases) {
            SCOPED_TRACE(std::string(Cut ? "cut, " : "delete, ") + C.Order);
            TearDown();
            SetUp();
            for (int i = 0; i < C.Objects; ++i)
                rectangle(10 + 70 * i, 20);
            const std::vector<double> Original = origins();
            ASSERT_EQ(Original.size(), size_t(C.Objects));
            std::vector<double> Kept;
            for (int i = 0; i < C.Objects; ++i)
                if (std::find(C.Clicked.begin(), C.Clicked.end(), i) == C.Clicked.end())
                    Kept.push_back(Original[size_t(i)]);
            bool First = true;
            for (const int i : C.Clicked) {
                click(at(Original[size_t(i)] + 1, 40),
                      First ? Qt::KeyboardModifiers{} : Qt::ShiftModifier);
                First = false;
            }
            ASSERT_EQ(Child->View->GetSelectionCount(), int32_t(C.Clicked.size()));
            const int32_t Entries = entries();
            ASSERT_TRUE(Cut ? Child->Mediator->CutSelection() : Child->Mediator->DeleteSelection());
            EXPECT_EQ(origins(), Kept);
            EXPECT_EQ(entries(), Entries + 1);

            Child->Mediator->Undo();
            EXPECT_EQ(origins(), Original);
            Child->Mediator->Redo();
            EXPECT_EQ(origins(), Kept);
            Child->Mediator->Undo();
            EXPECT_EQ(origins(), Original);
            // Nothing more to take back of the delete: the next undo is the last drawing's.
            Child->Mediator->Undo();
            EXPECT_EQ(origins(), std::vector<double>(Original.begin(), Original.end() - 1));
        }
}

// A record that cannot go back where it was leaves the layer as it is, and the entry stays.
TEST_F(UndoRedo, ADeleteThatCannotGoBackChangesNothing) {
    for (int i = 0; i < 3; ++i)
        rectangle(10 + 70 * i, 20);
    const std::vector<double> Drawn = origins();
    click(at(Drawn[0] + 1, 40));
    click(at(Drawn[2] + 1, 40), Qt::ShiftModifier);
    ASSERT_TRUE(Child->Mediator->DeleteSelection());
    // Another object leaves the layer behind the undo list's back.
    TZOwnedGlyphDataList Taken;
    Child->Document->RemoveGlyphData({0}, Taken);
    const std::vector<double> Left = origins();
    ASSERT_EQ(Left.size(), 0u);
    EXPECT_ANY_THROW(Child->Document->Undo());
    EXPECT_EQ(origins(), Left);
    EXPECT_ANY_THROW(Child->Document->Undo());
    EXPECT_EQ(origins(), Left);
}

// On a card, a move by the arrows is recorded on the face it was made on: after the switch to
// the other face, a key and a click there leave that face's undo list alone, whose undo takes
// back its own last change; the front's undo puts the moved object back.
TEST_F(UndoRedo, AnArrowMoveStaysOnItsFace) {
    delete Child->parentWidget();
    TRectoVersoMDIChild* Card = designer::testing::OpenCardWindow(*Area);
    ASSERT_TRUE(Card);
    Child = Card;
    auto face = [&](int Index) {
        QTest::mouseClick(Card->SideTabs, Qt::LeftButton, {},
                          Card->SideTabs->tabRect(Index).center());
    };
    rectangle(20, 20);
    rectangle(20, 100);
    face(1);
    rectangle(200, 20);
    rectangle(200, 100);
    QTest::keyClick(Child, Qt::Key_Escape);
    face(0);
    const std::vector<double> Front = origins(0), Back = origins(1);
    click(at(Front[1] + 1, 120));
    QTest::keyClick(Child, Qt::Key_Right);
    EXPECT_EQ(origins(0), std::vector<double>({Front[0], Front[1] + 10}));
    EXPECT_EQ(entries(0), 3);

    face(1);
    // Nothing is selected on the back: the arrow scrolls its view.
    QTest::keyClick(Child, Qt::Key_Down);
    click(at(Back[0] + 1, 40));
    EXPECT_EQ(entries(1), 2);
    EXPECT_EQ(origins(1), Back);
    Child->Mediator->Undo();
    EXPECT_EQ(origins(1), std::vector<double>({Back[0]}));

    // The back left with its object selected: there the arrows move it, on the back's list.
    click(at(Back[0] + 1, 40));
    ASSERT_EQ(Child->View->GetSelectionCount(), 1);
    face(0);
    face(1);
    QTest::keyClick(Child, Qt::Key_Right);
    EXPECT_EQ(origins(1), std::vector<double>({Back[0] + 10}));
    EXPECT_EQ(entries(1), 2);
    Child->Mediator->Undo();
    EXPECT_EQ(origins(1), std::vector<double>({Back[0]}));

    face(0);
    EXPECT_EQ(entries(0), 3);
    Child->Mediator->Undo();
    EXPECT_EQ(origins(0), Front);
}

// With the undo list full, a text typed, fifty toolbar changes recorded while it is edited and
// more typed: the characters typed after the changes are an entry of their own, and the entry
// of the first ones, which the list forgot, is never reached again.
TEST_F(UndoRedo, TypingGoesOnAfterTheListForgetsItsEntry) {
    rectangle(20, 20);
    while (entries() < TCommandManager::MaxCommands)
        QTest::keyClick(Child, Qt::Key_Right);
    Child->Mediator->SetTool("BtnText");
    click(at(200, 100));
    Child->Mediator->SetTool("BtnSelector");
    QTest::keyClicks(Child, "ab");
    ASSERT_EQ(Child->Mediator->StateKind, skTextEditing);
    auto* Text = dynamic_cast<TTextData*>(Child->Document->GetLastGlyphData());
    ASSERT_TRUE(Text);
    for (int i = 0; i < TCommandManager::MaxCommands; ++i) {
        ASSERT_TRUE(Child->Mediator->ChangeAttribute());
        Text->SetFontSize(Text->FontSize == 10 ? 12 : 10);
        Text->Notify();
    }
    EXPECT_EQ(entries(), TCommandManager::MaxCommands);
    QTest::keyClicks(Child, "cd");
    const auto shown = [&] { return Text->Lines.join(QString()).remove(QChar(StartCharCode)); };
    EXPECT_EQ(shown(), QStringLiteral("abcd"));
    EXPECT_EQ(entries(), TCommandManager::MaxCommands);
    Child->Mediator->Undo();
    Text = dynamic_cast<TTextData*>(Child->Document->GetLastGlyphData());
    ASSERT_TRUE(Text);
    EXPECT_EQ(shown(), QStringLiteral("ab"));
}
