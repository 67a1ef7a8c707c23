// A designer window in an MDI area driven by the mouse and the keyboard as a user would: each
// gesture makes exactly its undo entries, undo and redo walk back and forth through the same
// objects, and the label saved and opened again holds them unchanged.
#include "DesignerFixtures.h"

#include "common/ProgramState.h"
#include "platform/testing/TempHome.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/RecordingMessageService.h"
#include "vantu/designer/gBCMemo.h"
#include "vantu/designer/gChildEvents.h"
#include "vantu/designer/gChildMediator.h"
#include "vantu/designer/gChildState.h"
#include "vantu/designer/gChildwin.h"
#include "vantu/designer/gDocument.h"
#include "vantu/designer/gGdiFactory.h"
#include "vantu/designer/gMouseCmd.h"
#include "vantu/designer/gPopupFactory.h"
#include "vantu/designer/gRectoVersoChildwin.h"
#include "vantu/designer/gRectoVersoScreenView.h"
#include "vantu/designer/gScreenView.h"
#include "vantu/designer/gShiftState.h"
#include "vantu/designer/gVisualModeMg.h"
#include "vantu/document/DesignerValues.h"
#include "vantu/document/gBarCodeData.h"
#include "vantu/document/gBarcode2DData.h"
#include "vantu/document/gBitmapData.h"
#include "vantu/document/gCalque.h"
#include "vantu/document/gDefaultPropertiesVisitor.h"
#include "vantu/document/gDocumentNtt.h"
#include "vantu/document/gGuideLine.h"
#include "vantu/document/gKClipBoard.h"
#include "vantu/document/gLineData.h"
#include "vantu/document/gTextData.h"
#include "vantu/document/gTextFactory.h"
#include "vantu/objects/gVHGuideLine.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextCursor>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

using namespace vantu;
using namespace vantu::designer;
using namespace vantu::document;
using vantu::designer::testing::EnsureApp;

namespace {

// What the undo list must give back of an object.
struct TShot {
    uint8_t Kind;
    double X, Y, W, H, XEnd, YEnd;
    QString Text;
    bool operator==(const TShot& O) const {
        auto Near = [](double A, double B) { return std::fabs(A - B) < 1e-6; };
        return Kind == O.Kind && Near(X, O.X) && Near(Y, O.Y) && Near(W, O.W) && Near(H, O.H) &&
               Near(XEnd, O.XEnd) && Near(YEnd, O.YEnd) && Text == O.Text;
    }
};

void PrintTo(const TShot& S, std::ostream* Out) {
    *Out << int(S.Kind) << " (" << S.X << ", " << S.Y << ") " << S.W << " x " << S.H << " end ("
         << S.XEnd << ", " << S.YEnd << ") \"" << S.Text.toStdString() << "\"";
}

std::vector<TShot> shots(TDocument& Doc) {
    std::vector<TShot> Result;
    TGlyphDataGroups Groups;
    Doc.GetGlyphDataOfAllLayers(Groups);
    for (const auto& Group : Groups)
        for (TGlyphData_Ge* G : Group) {
            TShot S{static_cast<uint8_t>(G->GetKind() & 0x7F),
                    G->XOrigin,
                    G->YOrigin,
                    G->Width,
                    G->Height,
                    0,
                    0,
                    QString()};
            if (auto* L = dynamic_cast<TLineData*>(G))
                S.XEnd = L->XEnd, S.YEnd = L->YEnd;
            if (auto* T = dynamic_cast<TTextData*>(G))
                S.Text = T->Lines.join(QLatin1Char('\n'));
            Result.push_back(S);
        }
    return Result;
}

// The designer's clipboard for the length of a test.
struct TClipboardScope {
    TKCLipboard Clipboard;
    TClipboardScope() { SetDesignerClipboard(&Clipboard); }
    ~TClipboardScope() { SetDesignerClipboard(nullptr); }
};

class Session : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureApp();
        RegisterDocumentClasses();
        SetTextFactory(&Factory);
        Saved = designerValues();
        designerValues().MagnetTolerance = 7.559352730422457;
        designerValues().ShowGrid = true;
        designerValues().GridSpacing = 10;
        Area = std::make_unique<QMdiArea>();
        Area->resize(900, 700);
        Area->show();
        open();
    }
    void TearDown() override {
        Area.reset();
        designerValues() = Saved;
        SetTextFactory(nullptr);
    }

    void open() {
        Child = new TMDIChild(0);
        QMdiSubWindow* Sub = Area->addSubWindow(Child);
        Sub->resize(720, 520);
        Sub->show();
        Child->View->SetFormat(1000, 500, QString(), 0, 1, 0, 0);
        Child->ReloadView();
    }
    QPoint at(double X, double Y) const { return Child->View->DocToWindow({X, Y}); }
    void drag(QPoint From, QPoint To, Qt::KeyboardModifiers Mods = {}) {
        QTest::mousePress(Child, Qt::LeftButton, Mods, From);
        for (int i = 1; i <= 4; ++i)
            QTest::mouseMove(Child, From + (To - From) * i / 4);
        QTest::mouseRelease(Child, Qt::LeftButton, Mods, To);
    }
    void click(QPoint P) {
        QTest::mousePress(Child, Qt::LeftButton, {}, P);
        QTest::mouseRelease(Child, Qt::LeftButton, {}, P);
    }
    int32_t undoEntries() const {
        return Child->Document->GetLayer(0)->CommandManager().Current() + 1;
    }
    // A point of the only object's barcode data, found as the window finds it.
    std::optional<QPoint> barcodeDataPoint() {
        const TShot Box = shots(*Child->Document)[0];
        const QPoint From = at(Box.X - 5, Box.Y - 5), To = at(Box.X + Box.W + 5, Box.Y + Box.H + 5);
        for (int Y = From.y(); Y <= To.y(); ++Y)
            for (int X = From.x(); X <= To.x(); ++X) {
                Child->MouseX = X, Child->MouseY = Y;
                if (Child->Mediator->IsOnBarcodeData())
                    return QPoint(X, Y);
            }
        return std::nullopt;
    }

    vantu::testing::TempHome home;
    TScopedProgramState state;
    TTextFactory Factory;
    TDesignerValues Saved;
    std::unique_ptr<QMdiArea> Area;
    TMDIChild* Child = nullptr;
};

} // namespace

TEST_F(Session, EveryGestureUndoesRedoesAndSurvivesTheFile) {
    // After each recorded gesture: the objects and how many entries the undo list holds.
    std::vector<std::vector<TShot>> Steps{shots(*Child->Document)};
    std::vector<int32_t> Entries{0};
    auto record = [&](int32_t Added) {
        Steps.push_back(shots(*Child->Document));
        Entries.push_back(Entries.back() + Added);
        EXPECT_EQ(undoEntries(), Entries.back()) << "after step " << Steps.size() - 1;
    };

    // A rectangle dragged out with its tool.
    Child->Mediator->SetTool("BtnRectangle");
    drag(at(20, 20), at(120, 70));
    ASSERT_EQ(Child->Document->GetLayer(0)->Count(), 1);
    EXPECT_EQ(Child->Mediator->StateKind, skSelected);
    record(1);
    const TShot Rect = Steps.back()[0];
    EXPECT_EQ(Rect.Kind, gkRectangle);
    EXPECT_GT(Rect.W, 80);
    EXPECT_GT(Rect.H, 40);

    // A line by a click: horizontal, 100 units.
    Child->Mediator->SetTool("BtnLine");
    click(at(40, 120));
    record(1);
    const TShot Line = Steps.back()[1];
    EXPECT_EQ(Line.Kind, gkLine);
    // The line keeps its end on whole units.
    EXPECT_NEAR(Line.XEnd - Line.X, 100, 0.5);
    EXPECT_NEAR(Line.YEnd, Line.Y, 0.5);

    // A text: "abc" typed, then two Backspaces, which are an entry of their own.
    Child->Mediator->SetTool("BtnText");
    click(at(200, 30));
    EXPECT_EQ(Child->Mediator->StateKind, skTextEditing);
    record(1);
    QTest::keyClicks(Child, "abc");
    record(1);
    QTest::keyClick(Child, Qt::Key_Backspace);
    QTest::keyClick(Child, Qt::Key_Backspace);
    QTest::keyClick(Child, Qt::Key_Escape);
    EXPECT_EQ(Child->Mediator->StateKind, skSelected);
    Child->Mediator->SetTool("BtnSelector");
    record(1);
    EXPECT_TRUE(Steps[4][2].Text.contains("abc")) << Steps[4][2].Text.toStdString();
    EXPECT_FALSE(Steps[5][2].Text.contains("ab")) << Steps[5][2].Text.toStdString();

    // The rectangle moved by the mouse, taken by its outline (it is transparent).
    drag(at(Rect.X, Rect.Y + 20), at(Rect.X + 30, Rect.Y + 40));
    record(1);
    EXPECT_GT(Steps.back()[0].X, Rect.X + 20);

    // Its lower right grip dragged out.
    const TShot Moved = Steps.back()[0];
    drag(at(Moved.X + Moved.W, Moved.Y + Moved.H),
         at(Moved.X + Moved.W + 40, Moved.Y + Moved.H + 20));
    record(1);
    EXPECT_GT(Steps.back()[0].W, Moved.W + 20);

    // A lasso over the rectangle and the line selects both and records nothing.
    drag(at(5, 5), at(190, 160));
    EXPECT_EQ(Child->View->GetSelectionCount(), 2);
    EXPECT_EQ(Child->Mediator->StateKind, skMultiSelected);
    EXPECT_EQ(undoEntries(), Entries.back());

    // The animation walks the selection and puts it back when it ends.
    QTest::keyClick(Child, Qt::Key_F12, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(Child->AnimationOn);
    EXPECT_EQ(Child->AutoScrollTimer.interval(), 150);
    for (int i = 0; i < 3; ++i)
        Child->AutoScrollTimerTimer();
    EXPECT_NE(shots(*Child->Document), Steps.back());
    QTest::keyClick(Child, Qt::Key_F12, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_FALSE(Child->AnimationOn);
    EXPECT_EQ(Child->AutoScrollTimer.interval(), 100);
    EXPECT_EQ(shots(*Child->Document), Steps.back());
    EXPECT_EQ(undoEntries(), Entries.back());

    QImage Shot = Child->grab().toImage();
    if (const QByteArray Dir = qgetenv("VANTU_SHOTS"); !Dir.isEmpty())
        Shot.save(QDir(QString::fromLocal8Bit(Dir)).filePath("designer-session.png"));

    // Undo walks back through every step, redo forward again.
    for (size_t i = Steps.size() - 1; i > 0; --i) {
        if (Entries[i] == Entries[i - 1])
            continue;
        Child->Mediator->Undo();
        EXPECT_EQ(shots(*Child->Document), Steps[i - 1]) << "undo of step " << i;
    }
    EXPECT_FALSE(Child->Document->CanUndo());
    for (size_t i = 1; i < Steps.size(); ++i) {
        if (Entries[i] == Entries[i - 1])
            continue;
        Child->Mediator->Redo();
        EXPECT_EQ(shots(*Child->Document), Steps[i]) << "redo of step " << i;
    }
    EXPECT_FALSE(Child->Document->CanRedo());

    // Saved, closed and opened again: the same objects.
    const QString Path = QDir(home.path()).filePath("session.dct");
    Child->Document->SaveToFile(Path);
    delete Child->parentWidget();
    open();
    ASSERT_TRUE(Child->LoadDocument(Path));
    EXPECT_EQ(shots(*Child->Document), Steps.back());
    EXPECT_EQ(Child->View->ListManager->GetCount(), 3);
}

// What each press, release and key leaves as the window's state, selection and undo list.
TEST_F(Session, StatesFollowPressesAndKeys) {
    Child->Mediator->SetTool("BtnRectangle");
    drag(at(20, 20), at(120, 70));
    drag(at(150, 20), at(250, 70));
    Child->Mediator->SetTool("BtnSelector");
    ASSERT_EQ(Child->Document->GetLayer(0)->Count(), 2);
    const int32_t Made = undoEntries();

    struct Step {
        const char* What;
        std::function<void()> Do;
        uint8_t State;
        int32_t Selected;
    };
    const QPoint First = at(20, 40), Second = at(150, 40), Empty = at(300, 150);
    const std::vector<Step> Steps = {
        {"press on empty space", [&] { click(Empty); }, skNone, 0},
        {"press on an object", [&] { click(First); }, skSelected, 1},
        {"shift press on another",
         [&] {
             QTest::mousePress(Child, Qt::LeftButton, Qt::ShiftModifier, Second);
             QTest::mouseRelease(Child, Qt::LeftButton, Qt::ShiftModifier, Second);
         },
         skMultiSelected, 2},
        {"Esc with several", [&] { QTest::keyClick(Child, Qt::Key_Escape); }, skNone, 0},
        {"press on an object again", [&] { click(First); }, skSelected, 1},
        {"shift press on empty space keeps the selection",
         [&] {
             QTest::mousePress(Child, Qt::LeftButton, Qt::ShiftModifier, Empty);
             QTest::mouseRelease(Child, Qt::LeftButton, Qt::ShiftModifier, Empty);
         },
         skSelected, 1},
        {"Esc with one", [&] { QTest::keyClick(Child, Qt::Key_Escape); }, skNone, 0},
        {"Ctrl+a is no character", [&] { QTest::keyClick(Child, Qt::Key_A, Qt::ControlModifier); },
         skNone, 0},
    };
    for (const Step& S : Steps) {
        S.Do();
        EXPECT_EQ(Child->Mediator->StateKind, S.State) << S.What;
        EXPECT_EQ(Child->View->GetSelectionCount(), S.Selected) << S.What;
        EXPECT_EQ(Child->State->Kind(), S.State) << S.What;
    }
    EXPECT_EQ(undoEntries(), Made);
}

// Without the right to change documents, or in a document that forbids changes, a press
// neither selects nor starts anything, and a drawing tool makes nothing.
TEST_F(Session, NothingChangesWhereEditingIsNotAllowed) {
    Child->Mediator->SetTool("BtnRectangle");
    drag(at(20, 20), at(120, 70));
    Child->Mediator->SetTool("BtnSelector");
    click(at(300, 150));
    const auto Before = shots(*Child->Document);
    const int32_t Entries = undoEntries();
    for (int Case = 0; Case < 2; ++Case) {
        Child->Document->Properties().AllowModif = Case != 0;
        Child->Mediator->IsAuthorize = [Case](int32_t Right) {
            return Case == 0 || Right != rtChangeDocuments;
        };
        Child->Mediator->SetTool("BtnSelector");
        drag(at(20, 40), at(60, 80));
        EXPECT_EQ(Child->View->GetSelectionCount(), 0) << Case;
        Child->Mediator->SetTool("BtnRectangle");
        drag(at(200, 100), at(250, 150));
        Child->Mediator->SetTool("BtnLine");
        click(at(200, 160));
        EXPECT_EQ(shots(*Child->Document), Before) << Case;
        EXPECT_EQ(undoEntries(), Entries) << Case;
        EXPECT_EQ(Child->Mediator->StateKind, skNone) << Case;
    }
}

// A click without movement, a drag released outside the view and a right-button drag record
// nothing and leave the object where it was.
TEST_F(Session, ClicksAndDragsOutsideRecordNothing) {
    Child->Mediator->SetTool("BtnRectangle");
    drag(at(20, 20), at(120, 70));
    Child->Mediator->SetTool("BtnSelector");
    const auto Before = shots(*Child->Document);
    const int32_t Entries = undoEntries();
    const QPoint Edge = at(Before[0].X, Before[0].Y + 20);

    click(Edge);
    EXPECT_EQ(Child->Mediator->StateKind, skSelected);
    drag(Edge, QPoint(Child->width() + 40, Edge.y()));
    QTest::mousePress(Child, Qt::RightButton, {}, Edge);
    QTest::mouseMove(Child, Edge + QPoint(30, 30));
    QTest::mouseRelease(Child, Qt::RightButton, {}, Edge + QPoint(30, 30));
    // Resizing that ends where it started.
    const QPoint Grip = at(Before[0].X + Before[0].W, Before[0].Y + Before[0].H);
    QTest::mousePress(Child, Qt::LeftButton, {}, Grip);
    QTest::mouseMove(Child, Grip + QPoint(20, 20));
    QTest::mouseMove(Child, Grip);
    QTest::mouseRelease(Child, Qt::LeftButton, {}, Grip);

    EXPECT_EQ(shots(*Child->Document), Before);
    EXPECT_EQ(undoEntries(), Entries);
    EXPECT_EQ(Child->View->GetSelectionCount(), 1);
}

// The zoom tool zooms to a band only when it is wider and higher than 10 pixels.
TEST_F(Session, ZoomBand) {
    struct Case {
        QSize Band;
        bool Zooms;
    } Cases[] = {{{10, 40}, false}, {{40, 10}, false}, {{11, 11}, true}};
    for (const Case& C : Cases) {
        Child->View->ComputeZoom(zmFullPage, 0);
        const double Zoom = Child->View->ViewData.GetZoom();
        Child->Mediator->Tool = 1;
        const QPoint From = at(100, 60);
        drag(From, From + QPoint(C.Band.width(), C.Band.height()));
        EXPECT_EQ(Child->View->ViewData.GetZoom() != Zoom, C.Zooms) << C.Band.width();
        EXPECT_EQ(Child->View->ZoomMode == zmPercent, C.Zooms) << C.Band.width();
    }
}

// Held in the band along the edge, a move waits 800 ms of timer ticks, then scrolls the view by
// the quick step at each tick; leaving the band stops it.
TEST_F(Session, AutoScrollAfterEightHundredMilliseconds) {
    designerValues().QuickShift = 10;
    Child->Mediator->SetTool("BtnRectangle");
    drag(at(20, 20), at(120, 70));
    Child->Mediator->SetTool("BtnSelector");
    Child->View->ComputeZoom(zmPercent, 4.0);
    Child->View->RedrawAll();
    QScrollBar* Bar = Child->HorzScrollBar();
    ASSERT_TRUE(Bar->isVisible());
    Bar->setValue(Bar->minimum());
    Child->View->ScrollChanged();
    const QPoint Edge = at(20, 40);
    ASSERT_TRUE(QRect(QPoint(40, 40), Child->size() - QSize(80, 80)).contains(Edge));

    const int32_t X = Child->width() - 10 - (Child->VertScrollBar()->isVisible() ? 15 : 0);
    ASSERT_EQ(AutoScrollDirection(Child, X, Edge.y()), QPoint(1, 0));
    QTest::mousePress(Child, Qt::LeftButton, {}, Edge);
    QTest::mouseMove(Child, Edge + QPoint(10, 0));
    QTest::mouseMove(Child, QPoint(X, Edge.y()));
    EXPECT_TRUE(Child->AutoScrollTimer.isActive());
    EXPECT_EQ(Child->AutoScrollTimer.interval(), 100);
    const int Start = Bar->value();
    for (int Tick = 1; Tick <= 7; ++Tick) {
        Child->AutoScrollTimerTimer();
        EXPECT_EQ(Bar->value(), Start) << "tick " << Tick;
    }
    Child->AutoScrollTimerTimer();
    EXPECT_EQ(Bar->value(), Start + 10);
    Child->AutoScrollTimerTimer();
    EXPECT_EQ(Bar->value(), Start + 20);
    QTest::mouseMove(Child, Child->rect().center());
    EXPECT_FALSE(Child->AutoScrollTimer.isActive());
    QTest::mouseRelease(Child, Qt::LeftButton, {}, Child->rect().center());
    EXPECT_EQ(undoEntries(), 2);
}

// Arrows move the selection the way they point on a turned view, one entry per stroke: the
// quick step alone, the fine step with Ctrl.
TEST_F(Session, ArrowsMoveTheSelection) {
    designerValues().QuickShift = 10;
    designerValues().FineShift = 1;
    Child->Mediator->SetTool("BtnRectangle");
    drag(at(20, 20), at(120, 70));
    Child->Mediator->SetTool("BtnSelector");
    struct Case {
        int32_t Angle;
        Qt::Key Key;
        Qt::KeyboardModifiers Mods;
        double DX, DY;
    } Cases[] = {{0, Qt::Key_Right, {}, 10, 0},  {0, Qt::Key_Right, Qt::ControlModifier, 1, 0},
                 {0, Qt::Key_Up, {}, 0, -10},    {90, Qt::Key_Left, {}, 0, -10},
                 {180, Qt::Key_Left, {}, 10, 0}, {270, Qt::Key_Down, {}, 10, 0}};
    for (const Case& C : Cases) {
        Child->View->SetViewAngle(C.Angle);
        const TShot Before = shots(*Child->Document)[0];
        const int32_t Entries = undoEntries();
        QTest::keyClick(Child, C.Key, C.Mods);
        const TShot After = shots(*Child->Document)[0];
        EXPECT_NEAR(After.X - Before.X, C.DX, 1e-9) << C.Angle << " " << C.Key;
        EXPECT_NEAR(After.Y - Before.Y, C.DY, 1e-9) << C.Angle << " " << C.Key;
        EXPECT_EQ(undoEntries(), Entries + 1) << C.Angle << " " << C.Key;
    }
}

// In the text in edit, Ctrl+C copies without an entry, Ctrl+X cuts with one.
TEST_F(Session, ClipboardKeysInTheTextInEdit) {
    Child->Mediator->SetTool("BtnText");
    click(at(100, 60));
    ASSERT_EQ(Child->Mediator->StateKind, skTextEditing);
    QTest::keyClicks(Child, "abc");
    QTest::keyClick(Child, Qt::Key_Home, Qt::ShiftModifier);
    const int32_t Entries = undoEntries();
    QTest::keyClick(Child, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(undoEntries(), Entries);
    EXPECT_TRUE(shots(*Child->Document)[0].Text.contains("abc"));
    QTest::keyClick(Child, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(undoEntries(), Entries + 1);
    EXPECT_FALSE(shots(*Child->Document)[0].Text.contains("abc"));
}

// Shift+Delete in a text in edit is no key of the designer's: the text and the undo list stay
// as they are, and the editing goes on; Delete alone deletes after the caret. The keys come as
// X11 delivers them, with the character DEL as their text.
TEST_F(Session, ShiftDeleteInTheTextInEditIsIgnored) {
    const auto del = [this](Qt::KeyboardModifiers Modifiers) {
        QTest::sendKeyEvent(QTest::Click, Child, Qt::Key_Delete, QString(QChar(0x7F)), Modifiers);
    };
    Child->Mediator->SetTool("BtnText");
    click(at(100, 60));
    ASSERT_EQ(Child->Mediator->StateKind, skTextEditing);
    QTest::keyClicks(Child, "abc");
    QTest::keyClick(Child, Qt::Key_Left);
    const QString Typed = shots(*Child->Document)[0].Text;
    ASSERT_TRUE(Typed.endsWith("abc"));
    const int32_t Entries = undoEntries();
    del(Qt::ShiftModifier);
    EXPECT_EQ(shots(*Child->Document)[0].Text, Typed);
    EXPECT_EQ(undoEntries(), Entries);
    EXPECT_EQ(Child->Mediator->StateKind, skTextEditing);
    del(Qt::NoModifier);
    EXPECT_TRUE(shots(*Child->Document)[0].Text.endsWith("ab"))
        << shots(*Child->Document)[0].Text.toStdString();
}

// The name a document is saved under gets ".dct" unless it already ends with it.
TEST(DesignerSave, DocumentExtension) {
    struct Case {
        const char* Chosen;
        const char* Saved;
    } Cases[] = {{"/d/label", "/d/label.dct"},         {"/d/label.dct", "/d/label.dct"},
                 {"/d/label.DCT", "/d/label.DCT"},     {"/d/label.Dct", "/d/label.Dct"},
                 {"/d/label.txt", "/d/label.txt.dct"}, {"/d/a.dct.bak", "/d/a.dct.bak.dct"}};
    for (const Case& C : Cases)
        EXPECT_EQ(TChildMediator::WithDocumentExtension(C.Chosen), C.Saved) << C.Chosen;
}

// Saving a new document asks for its name, saves it as a document bound to that file and asks
// nothing the next time; without the right to save nothing is asked or written; a read-only
// target is refused with its message and keeps its bytes.
TEST_F(Session, SaveAsksForANameOnceAndNeedsTheRight) {
    RecordingMessageService Messages;
    ScopedMessageService Scope(Messages);
    Child->Mediator->SetTool("BtnRectangle");
    drag(at(20, 20), at(120, 70));

    const QString Name = QDir(home.path()).filePath("first");
    Child->Mediator->IsAuthorize = [](int32_t Right) { return Right != rtSaveDocuments; };
    EXPECT_FALSE(Child->Mediator->Save());
    EXPECT_FALSE(Child->Mediator->SaveAs());
    EXPECT_TRUE(Messages.records().empty());
    EXPECT_FALSE(QFile::exists(Name + ".dct"));

    Child->Mediator->IsAuthorize = {};
    Messages.queueText(Name);
    ASSERT_TRUE(Child->Mediator->Save());
    ASSERT_EQ(Messages.records().size(), 1u);
    EXPECT_EQ(Messages.records()[0].call, RecordingMessageService::Call::SaveFileName);
    EXPECT_TRUE(QFile::exists(Name + ".dct"));
    EXPECT_EQ(Child->Document->FileName(), Name + ".dct");
    EXPECT_EQ(Child->Document->GetState(), dsSaved);
    EXPECT_EQ(Child->windowTitle(), Name + ".dct");
    // Nothing changed since: nothing to save, nothing asked.
    EXPECT_FALSE(Child->Mediator->Save());
    EXPECT_EQ(Messages.records().size(), 1u);

    // Save As onto a read-only file: refused, the file as it was.
    const QString Locked = QDir(home.path()).filePath("locked.DCT");
    {
        QFile F(Locked);
        ASSERT_TRUE(F.open(QIODevice::WriteOnly));
        F.write("kept");
    }
    QFile::setPermissions(Locked, QFileDevice::ReadOwner);
    Messages.queueText(Locked);
    EXPECT_FALSE(Child->Mediator->SaveAs());
    EXPECT_EQ(Messages.records().back().text, "Deletion Error - Read Only File -");
    QFile F(Locked);
    ASSERT_TRUE(F.open(QIODevice::ReadOnly));
    EXPECT_EQ(F.readAll(), "kept");
    EXPECT_EQ(Child->Document->FileName(), Name + ".dct");
}

// Closing asks only about a modified document: cancelling the question or the save dialog
// keeps the window, No closes without saving; the design module hears 268 on every close.
TEST_F(Session, CloseAsksAboutAModifiedDocument) {
    RecordingMessageService Messages;
    ScopedMessageService Scope(Messages);
    std::vector<int32_t> Notices;
    Child->Mediator->OnNotify = [&](int32_t Id) {
        if (Id == 268 || Id == 274)
            Notices.push_back(Id);
    };
    EXPECT_TRUE(Child->Mediator->CloseQuery());
    EXPECT_TRUE(Messages.records().empty());
    EXPECT_EQ(Notices, std::vector<int32_t>{268});

    Child->Mediator->SetTool("BtnRectangle");
    drag(at(20, 20), at(120, 70));
    Notices.clear();
    struct Case {
        int Answer;
        QString SaveName; // empty: the save dialog is cancelled
        bool Closes;
        std::vector<int32_t> Notices;
    } Cases[] = {{mrCancel, {}, false, {}},
                 {mrYes, {}, false, {}},
                 {mrNo, {}, true, {268}},
                 {mrYes, QDir(home.path()).filePath("closed"), true, {274, 268}}};
    for (const Case& C : Cases) {
        Messages.clear();
        Notices.clear();
        Messages.queueAnswer(C.Answer);
        if (C.Answer == mrYes)
            Messages.queueText(C.SaveName);
        EXPECT_EQ(Child->Mediator->CloseQuery(), C.Closes) << C.Answer;
        ASSERT_FALSE(Messages.records().empty());
        EXPECT_TRUE(Messages.records()[0].text.startsWith("Save "));
        EXPECT_TRUE(Messages.records()[0].text.endsWith(" before close?"));
        EXPECT_EQ(Messages.records()[0].buttons, mbYesNoCancel);
        EXPECT_EQ(Notices, C.Notices) << C.Answer;
    }
    EXPECT_TRUE(QFile::exists(QDir(home.path()).filePath("closed.dct")));
}

// Copy records nothing; each paste into the same document is one entry, 15 units further
// than the last; cut and delete are one entry each and undo puts the objects back.
TEST_F(Session, ClipboardAndDeleteCommands) {
    TKCLipboard Clipboard;
    SetDesignerClipboard(&Clipboard);
    Child->Mediator->SetTool("BtnRectangle");
    drag(at(20, 20), at(120, 70));
    Child->Mediator->SetTool("BtnSelector");
    const TShot Original = shots(*Child->Document)[0];

    Child->Mediator->CopySelection();
    EXPECT_EQ(undoEntries(), 1);
    for (int i = 1; i <= 3; ++i) {
        ASSERT_TRUE(Child->Mediator->Paste());
        EXPECT_EQ(undoEntries(), 1 + i);
        const TShot Pasted = shots(*Child->Document).back();
        EXPECT_NEAR(Pasted.X - Original.X, 15 * i, 1e-9) << i;
        EXPECT_NEAR(Pasted.Y - Original.Y, 15 * i, 1e-9) << i;
        EXPECT_EQ(Child->View->GetSelectionCount(), 1);
        EXPECT_EQ(Child->Mediator->StateKind, skSelected);
    }
    const auto Four = shots(*Child->Document);
    ASSERT_EQ(Four.size(), 4u);

    // The last paste undone and redone.
    Child->Mediator->Undo();
    EXPECT_EQ(shots(*Child->Document), std::vector<TShot>(Four.begin(), Four.end() - 1));
    Child->Mediator->Redo();
    EXPECT_EQ(shots(*Child->Document), Four);

    // Cut the last copy: one entry; undo brings it back in its place.
    ASSERT_TRUE(Child->Mediator->CutSelection());
    EXPECT_EQ(undoEntries(), 5);
    EXPECT_EQ(shots(*Child->Document).size(), 3u);
    Child->Mediator->Undo();
    EXPECT_EQ(shots(*Child->Document), Four);
    Child->Mediator->Redo();
    EXPECT_EQ(shots(*Child->Document).size(), 3u);

    // Delete with nothing selected records nothing; a deleted first object comes back first.
    click(at(300, 170));
    EXPECT_FALSE(Child->Mediator->DeleteSelection());
    EXPECT_EQ(undoEntries(), 5);
    click(at(Original.X, Original.Y + 20));
    ASSERT_EQ(Child->View->GetSelectionCount(), 1);
    const auto Three = shots(*Child->Document);
    ASSERT_TRUE(Child->Mediator->DeleteSelection());
    EXPECT_EQ(undoEntries(), 6);
    EXPECT_EQ(shots(*Child->Document), std::vector<TShot>(Three.begin() + 1, Three.end()));
    EXPECT_EQ(Child->Mediator->StateKind, skNone);
    Child->Mediator->Undo();
    EXPECT_EQ(shots(*Child->Document), Three);
    Child->Mediator->Redo();
    EXPECT_EQ(shots(*Child->Document), std::vector<TShot>(Three.begin() + 1, Three.end()));

    // Into another document: where it was copied, not shifted.
    Child->Document->SetFileName(QDir(home.path()).filePath("one.dct"));
    click(at(Three[1].X, Three[1].Y + 20));
    Child->Mediator->CopySelection();
    const TShot Copied = shots(*Child->Document)[0];
    TMDIChild* First = Child;
    open();
    ASSERT_NE(Child, First);
    Child->Document->SetFileName(QDir(home.path()).filePath("two.dct"));
    ASSERT_TRUE(Child->Mediator->Paste());
    ASSERT_EQ(shots(*Child->Document).size(), 1u);
    EXPECT_NEAR(shots(*Child->Document)[0].X, Copied.X, 1e-9);
    EXPECT_NEAR(shots(*Child->Document)[0].Y, Copied.Y, 1e-9);
    SetDesignerClipboard(nullptr);
}

// The menu's Delete while a text is edited acts on its characters, not on the objects: the
// selected ones, else the one after the caret, each time one entry; nothing to delete records
// nothing. Characters typed afterwards are an entry of their own, so undo takes everything
// back in order.
TEST_F(Session, MenuDeleteWhileEditingActsOnTheText) {
    Child->Mediator->SetTool("BtnRectangle");
    drag(at(20, 20), at(120, 70));
    Child->Mediator->SetTool("BtnText");
    click(at(200, 30));
    QTest::keyClicks(Child, "abcd");
    ASSERT_EQ(Child->Mediator->StateKind, skTextEditing);
    // The rows of the text without their line-start marks.
    auto text = [&] { return shots(*Child->Document).back().Text.remove(QLatin1Char('\r')); };
    auto keys = [&](Qt::Key Key, Qt::KeyboardModifiers Mods, int Times) {
        for (int i = 0; i < Times; ++i)
            QTest::keyClick(Child, Key, Mods);
    };
    std::vector<QString> Texts{text()};
    std::vector<int32_t> Entries{undoEntries()};
    ASSERT_EQ(Texts.back(), QStringLiteral("abcd"));

    struct TStep {
        const char* What;
        std::function<void()> Keys;
        bool Deletes;
        bool Recorded;
        QString Text;
    };
    const TStep Steps[] = {
        {"caret at the end: nothing after it", [] {}, true, false, "abcd"},
        {"Home: the first character goes", [&] { keys(Qt::Key_Home, {}, 1); }, true, true, "bcd"},
        {"two characters selected go together", [&] { keys(Qt::Key_Right, Qt::ShiftModifier, 2); },
         true, true, "d"},
        {"characters typed after it", [&] { QTest::keyClicks(Child, "xy"); }, false, true, "xyd"},
        {"the caret before the last one: it goes", [] {}, true, true, "xy"},
        {"characters selected, then deselected by the window: one character goes",
         [&] {
             keys(Qt::Key_Left, Qt::ShiftModifier, 2);
             Child->Mediator->DeselectText();
         },
         true, true, "x"},
    };
    for (const TStep& S : Steps) {
        S.Keys();
        if (S.Deletes)
            EXPECT_EQ(Child->Mediator->DeleteSelection(), S.Recorded) << S.What;
        Texts.push_back(text());
        Entries.push_back(undoEntries());
        EXPECT_EQ(Texts.back(), S.Text) << S.What;
        EXPECT_EQ(Entries.back() - Entries[Entries.size() - 2], S.Recorded ? 1 : 0) << S.What;
        EXPECT_EQ(Child->Mediator->StateKind, skTextEditing) << S.What;
        EXPECT_EQ(Child->Document->GetLayer(0)->Count(), 2) << S.What;
    }

    for (size_t i = Texts.size() - 1; i > 0; --i) {
        if (Entries[i] == Entries[i - 1])
            continue;
        Child->Mediator->Undo();
        EXPECT_EQ(text(), Texts[i - 1]) << "undo of step " << i;
    }
    for (size_t i = 1; i < Texts.size(); ++i) {
        if (Entries[i] == Entries[i - 1])
            continue;
        Child->Mediator->Redo();
        EXPECT_EQ(text(), Texts[i]) << "redo of step " << i;
    }
}

// The zoom commands keep their text in the document and record nothing.
TEST_F(Session, ZoomCommandsKeepTheirText) {
    struct Case {
        uint8_t Mode;
        int32_t Percent;
        const char* Text;
    } Cases[] = {{3, 150, "150%"},      {0, 0, "Full Page"}, {1, 0, "Full Width"},
                 {2, 0, "Full Height"}, {3, 100, "100%"},    {3, 37, "37%"}};
    for (const Case& C : Cases) {
        Child->Mediator->Zoom(C.Mode, C.Percent);
        QString Text;
        Child->Document->GetZoomRate(Text);
        EXPECT_EQ(Text, C.Text);
        EXPECT_EQ(Child->View->ZoomMode, C.Mode);
    }
    Child->Mediator->RotateView(90);
    EXPECT_EQ(Child->View->ViewAngle, 90);
    EXPECT_EQ(undoEntries(), 0);
}

// The view mode: names on and off against the current mode, a mode set twice draws once, the
// refresh flag draws again and is dropped afterwards; mode 4 shows the navigator.
TEST(DesignerViewMode, NormalisedAgainstTheCurrentMode) {
    struct Case {
        uint8_t Flags, Current, Result;
    } Cases[] = {{0, 1 | 8, 1},     {0, 4, 4}, {8, 4, 4 | 8},       {8, 1 | 8, 1 | 8},
                 {4, 1 | 8, 4 | 8}, {2, 1, 2}, {4 | 16, 4, 4 | 16}, {1, 4 | 8, 1 | 8}};
    for (const Case& C : Cases)
        EXPECT_EQ(TVisualModeMg::Normalise(C.Flags, C.Current), C.Result)
            << int(C.Flags) << " on " << int(C.Current);
}

TEST_F(Session, ViewModeRedrawsOnChangeOrRefresh) {
    TVisualModeMg& Modes = *Child->View->ModeManager;
    std::vector<bool> Navigator;
    Modes.OnNavigatorVisible = [&](bool Visible) { Navigator.push_back(Visible); };
    EXPECT_EQ(Modes.Mode(), vmDesign);
    Child->Mediator->ChangeMode(vmVariableNames);
    Child->Mediator->ChangeMode(vmRecordValues);
    EXPECT_EQ(Modes.Mode(), vmRecordValues | vmVariableNames);
    Child->Mediator->ChangeMode(vmRecordValues);
    Child->Mediator->ChangeMode(vmRecordValues | vmRefresh);
    EXPECT_EQ(Modes.Mode(), vmRecordValues | vmVariableNames);
    Child->Mediator->ChangeMode(0);
    EXPECT_EQ(Modes.Mode(), vmRecordValues);
    EXPECT_EQ(Navigator, (std::vector<bool>{false, true, true, true}));
}

// The picture tools: a file read by Qt's image readers fills the box drawn (or keeps its own
// size in a box of 4 units or less); a cancelled dialog, an unreadable file or a scanner that is
// not there leave no object and no entry.
TEST_F(Session, PictureToolsMakeAPictureOrNothing) {
    RecordingMessageService Messages;
    ScopedMessageService Scope(Messages);
    const QString Png = QDir(home.path()).filePath("dot.png");
    QImage Picture(40, 20, QImage::Format_RGB32);
    Picture.fill(Qt::red);
    ASSERT_TRUE(Picture.save(Png));
    const QString Bad = QDir(home.path()).filePath("bad.png");
    {
        QFile F(Bad);
        ASSERT_TRUE(F.open(QIODevice::WriteOnly));
        F.write("not a picture");
    }
    Child->Mediator->GetScanner = [](ComPtr<ITwain_It>& Intf) { Intf = nullptr; };
    Child->Mediator->ReleaseScanner = [](ComPtr<ITwain_It>&) {};

    struct Case {
        const char* Tool;
        QString Chosen; // the file dialog's answer
        double BoxW, BoxH;
        bool Made;
        bool Stretched;
    } Cases[] = {{"BtnBitmap", {}, 100, 50, false, false},
                 {"BtnBitmap", Bad, 100, 50, false, false},
                 {"btnBitmapTwain", {}, 100, 50, false, false},
                 {"BtnBitmap", Png, 3, 50, true, false},
                 {"BtnBitmap", Png, 100, 50, true, true}};
    int32_t Count = 0, Entries = 0;
    for (const Case& C : Cases) {
        Messages.clear();
        if (QString(C.Tool) == "BtnBitmap")
            Messages.queueText(C.Chosen);
        Child->Mediator->SetTool(C.Tool);
        drag(at(20, 20), at(20 + C.BoxW, 20 + C.BoxH));
        Count += C.Made;
        Entries += C.Made;
        ASSERT_EQ(Child->Document->GetLayer(0)->Count(), Count) << C.Tool << " " << C.BoxW;
        EXPECT_EQ(undoEntries(), Entries) << C.Tool << " " << C.BoxW;
        EXPECT_EQ(Child->View->ListManager->GetCount(), Count);
        if (C.Chosen == Bad)
            EXPECT_TRUE(Messages.records().back().text.contains("cannot be identified"));
        if (!C.Made)
            continue;
        auto* Data = dynamic_cast<TBitmapData*>(Child->Document->GetLastGlyphData());
        ASSERT_NE(Data, nullptr);
        EXPECT_EQ(Data->Proportional, !C.Stretched);
        if (C.Stretched) {
            EXPECT_NEAR(Data->Width, 100, 1.5);
            EXPECT_NEAR(Data->Height, 50, 1.5);
        } else
            EXPECT_GT(Data->Width, 4);
    }
}

// The picture tool offers the picture loader's list, and a metafile chosen there (which the
// image readers do not know) becomes a picture.
TEST_F(Session, ThePictureToolOffersWhatTheLoaderReads) {
    RecordingMessageService Messages;
    ScopedMessageService Scope(Messages);
    Messages.queueText(vantu::testing::sourceDir() +
                       QStringLiteral("/vantu/objects/tests/fixtures/picture.wmf"));
    Child->Mediator->SetTool("BtnBitmap");
    drag(at(20, 20), at(120, 70));
    ASSERT_FALSE(Messages.records().empty());
    EXPECT_EQ(Messages.records().front().filter, PictureFileFilter());
    ASSERT_EQ(Child->Document->GetLayer(0)->Count(), 1) << Messages.texts().join(' ').toStdString();
    auto* Data = dynamic_cast<TBitmapData*>(Child->Document->GetLastGlyphData());
    ASSERT_NE(Data, nullptr);
    EXPECT_TRUE(Data->IsMetaFile);
    EXPECT_EQ(undoEntries(), 1);
}

// The factory makes the window of each document kind with that kind's document and view.
TEST_F(Session, FactoryMakesTheWindowOfEachKind) {
    struct Case {
        uint8_t Kind;
        bool Made;
        bool TwoSided;
    } Cases[] = {{dkLabel, true, false},
                 {dkRectoVerso, true, true},
                 {dkStripe, true, true},
                 {3, false, false}};
    for (const Case& C : Cases) {
        std::unique_ptr<TMDIChild> Window(TGdiFactory().CreateDesignChild(C.Kind));
        ASSERT_EQ(Window != nullptr, C.Made) << int(C.Kind);
        if (!Window)
            continue;
        EXPECT_EQ(Window->Document->Kind(), C.Kind);
        EXPECT_EQ(dynamic_cast<TRectoVersoScreenView*>(Window->View.get()) != nullptr, C.TwoSided);
        ASSERT_NE(Window->Mediator, nullptr);
        EXPECT_EQ(Window->State->Kind(), skNone);
    }
    EXPECT_EQ(TGdiFactory().CreateChildMediator(3, Child), nullptr);
}

// A drag with the right button asks at the release where the objects go: moved there (one
// entry), copied there (one entry, the original left in place) or left where they were.
TEST_F(Session, RightButtonDragMenu) {
    struct TCase {
        uint8_t Code;
        int32_t Objects;
        int32_t Entries;
    };
    // The copy goes through the designer's clipboard.
    TClipboardScope Scope;
    // Code 0: the menu is closed without a choice.
    for (const TCase& C : {TCase{pcMoveHere, 1, 2}, TCase{pcCopyHere, 2, 2}, TCase{pcCancel, 1, 1},
                           TCase{0, 1, 1}}) {
        SCOPED_TRACE(int(C.Code));
        TearDown();
        SetUp();
        Child->Mediator->SetTool("BtnRectangle");
        drag(at(20, 20), at(120, 70));
        Child->Mediator->SetTool("BtnSelector");
        const std::vector<TShot> Before = shots(*Child->Document);
        ASSERT_EQ(undoEntries(), 1);

        // Taken by its outline (the rectangle is not filled), away from its grips.
        const double X0 = Before[0].X, Y0 = Before[0].Y + Before[0].H / 4;
        const QPoint From = at(X0, Y0), To = at(X0 + 40, Y0 + 20);
        QTest::mousePress(Child, Qt::RightButton, {}, From);
        for (int i = 1; i <= 4; ++i)
            QTest::mouseMove(Child, From + (To - From) * i / 4);
        QTest::mouseRelease(Child, Qt::RightButton, {}, To);
        auto* Menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_TRUE(Menu);
        std::vector<int> Codes;
        QAction* Chosen = nullptr;
        for (QAction* A : Menu->actions()) {
            if (TPopupFactory::CodeOf(A) < 0)
                continue;
            Codes.push_back(TPopupFactory::CodeOf(A));
            if (TPopupFactory::CodeOf(A) == C.Code)
                Chosen = A;
        }
        EXPECT_EQ(Codes, (std::vector<int>{pcMoveHere, pcCopyHere, pcCancel}));
        Menu->hide();
        if (C.Code) {
            ASSERT_TRUE(Chosen);
            Chosen->trigger();
        }
        QCoreApplication::processEvents();

        const std::vector<TShot> After = shots(*Child->Document);
        ASSERT_EQ(static_cast<int32_t>(After.size()), C.Objects);
        EXPECT_EQ(undoEntries(), C.Entries);
        EXPECT_EQ(Child->Mediator->MouseCommandKind, mcDefault);
        const TDoublePoint A = Child->View->WindowToDoc(From), B = Child->View->WindowToDoc(To);
        const double DX = B.X - A.X, DY = B.Y - A.Y;
        TShot Moved = Before[0];
        Moved.X += DX;
        Moved.Y += DY;
        if (C.Code == pcMoveHere)
            EXPECT_EQ(After[0], Moved);
        else
            EXPECT_EQ(After[0], Before[0]);
        if (C.Code == pcCopyHere)
            EXPECT_EQ(After[1], Moved);
        // Undo takes the move or the copy back.
        Child->Mediator->Undo();
        if (C.Entries == 2)
            EXPECT_EQ(shots(*Child->Document), Before);
    }
    SetDesignerClipboard(nullptr);
}

namespace {

// The codes of the items of the context menu that is up, top level only; empty when none is.
std::vector<int> menuCodes() {
    std::vector<int> Codes;
    if (auto* Menu = qobject_cast<QMenu*>(QApplication::activePopupWidget()))
        for (QAction* A : Menu->actions())
            if (TPopupFactory::CodeOf(A) >= 0)
                Codes.push_back(TPopupFactory::CodeOf(A));
    return Codes;
}

void chooseInMenu(int Code) {
    auto* Menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_TRUE(Menu);
    for (QAction* A : Menu->actions())
        if (TPopupFactory::CodeOf(A) == Code) {
            Menu->hide();
            A->trigger();
            QCoreApplication::processEvents();
            return;
        }
    FAIL() << "no item " << Code;
}

void closeMenus() {
    while (QWidget* Popup = QApplication::activePopupWidget())
        Popup->close();
    QCoreApplication::processEvents();
}

bool has(const std::vector<int>& Codes, int Code) {
    return std::find(Codes.begin(), Codes.end(), Code) != Codes.end();
}

} // namespace

// Guide lines come from their tools, follow the mouse when taken, and go by their menu; none
// of it is recorded.
TEST_F(Session, GuideLinesByMouse) {
    std::vector<int32_t> Notices;
    Child->Mediator->OnNotify = [&](int32_t Id) { Notices.push_back(Id); };
    TGuideLineList& Guides = Child->View->ListManager->GuideLines();
    const struct {
        const char* Tool;
        bool Vertical;
    } Tools[] = {{"BtnHGuideLine", false}, {"BtnVGuideLine", true}};
    for (const auto& T : Tools) {
        SCOPED_TRACE(T.Tool);
        Notices.clear();
        Child->Mediator->SetTool(T.Tool);
        drag(at(100, 100), at(140, 130));
        ASSERT_EQ(Guides.Count(), T.Vertical ? 2 : 1);
        TGuideLine* G = Guides.GetItems(Guides.Count() - 1);
        EXPECT_EQ(dynamic_cast<objects::TVGuideLine*>(G) != nullptr, T.Vertical);
        EXPECT_NEAR(static_cast<double>(G->Position), T.Vertical ? 140 : 130, 1);
        EXPECT_FALSE(G->Moving);
        EXPECT_TRUE(has(std::vector<int>(Notices.begin(), Notices.end()), 272));
    }
    Child->Mediator->SetTool("BtnSelector");

    // The horizontal one taken away from the vertical one and dropped lower.
    drag(at(300, 130), at(300, 200));
    EXPECT_NEAR(static_cast<double>(Guides.GetItems(0)->Position), 200, 1);
    EXPECT_NEAR(static_cast<double>(Guides.GetItems(1)->Position), 140, 1);
    EXPECT_EQ(Child->Mediator->StateKind, skNone);

    // A right press on the vertical one offers only its deletion; the release leaves the menu.
    QTest::mousePress(Child, Qt::RightButton, {}, at(140, 300));
    QTest::mouseRelease(Child, Qt::RightButton, {}, at(140, 300));
    EXPECT_EQ(menuCodes(), std::vector<int>{pcDeleteLine});
    chooseInMenu(pcDeleteLine);
    ASSERT_EQ(Guides.Count(), 1);
    EXPECT_NEAR(static_cast<double>(Guides.GetItems(0)->Position), 200, 1);
    EXPECT_EQ(undoEntries(), 0);
}

// A right press shows the menu of what lies under the mouse: the label's on empty space, the
// selection's on an object (at the release, when it did not move), none on empty space when
// the last left press held Shift in a state with a selection. Nothing is recorded by showing.
TEST_F(Session, ContextMenusFromTheStates) {
    Child->Mediator->SetTool("BtnRectangle");
    drag(at(20, 20), at(120, 70));
    Child->Mediator->SetTool("BtnSelector");
    const TShot Rect = shots(*Child->Document)[0];
    const QPoint OnRect = at(Rect.X, Rect.Y + Rect.H / 4), Empty = at(300, 150);
    click(Empty);
    const int32_t Entries = undoEntries();
    struct TCase {
        const char* What;
        std::function<void()> Before;
        QPoint Where;
        int Expected; // an item the menu must have; -1: no menu
        int Absent;   // an item it must not have
        uint8_t State;
    };
    const TCase Cases[] = {
        {"empty area, nothing selected", [] {}, Empty, pcRulers, pcObjectProperties, skNone},
        {"an object", [] {}, OnRect, pcObjectProperties, pcRulers, skSelected},
        {"empty area, object selected", [&] { click(OnRect); }, Empty, pcPaste, pcObjectProperties,
         skSelected},
        {"empty area after a Shift press",
         [&] {
             click(OnRect);
             QTest::mousePress(Child, Qt::LeftButton, Qt::ShiftModifier, Empty);
             QTest::mouseRelease(Child, Qt::LeftButton, Qt::ShiftModifier, Empty);
         },
         Empty, -1, -1, skSelected},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.What);
        click(Empty);
        C.Before();
        QTest::mousePress(Child, Qt::RightButton, {}, C.Where);
        QTest::mouseRelease(Child, Qt::RightButton, {}, C.Where);
        const std::vector<int> Codes = menuCodes();
        if (C.Expected < 0)
            EXPECT_TRUE(Codes.empty());
        else {
            EXPECT_TRUE(has(Codes, C.Expected));
            EXPECT_FALSE(has(Codes, C.Absent));
        }
        closeMenus();
        EXPECT_EQ(Child->Mediator->StateKind, C.State);
        EXPECT_EQ(Child->Mediator->MouseCommandKind, mcDefault);
        EXPECT_EQ(shots(*Child->Document)[0], Rect);
        EXPECT_EQ(undoEntries(), Entries);
    }

    // The selection's menu cuts (one entry), the label's pastes back (one entry).
    TClipboardScope Scope;
    click(Empty);
    QTest::mousePress(Child, Qt::RightButton, {}, OnRect);
    QTest::mouseRelease(Child, Qt::RightButton, {}, OnRect);
    chooseInMenu(pcCut);
    EXPECT_EQ(Child->Document->GetLayer(0)->Count(), 0);
    EXPECT_EQ(undoEntries(), Entries + 1);
    EXPECT_EQ(Child->Mediator->StateKind, skNone);
    QTest::mousePress(Child, Qt::RightButton, {}, Empty);
    QTest::mouseRelease(Child, Qt::RightButton, {}, Empty);
    chooseInMenu(pcPaste);
    EXPECT_EQ(Child->Document->GetLayer(0)->Count(), 1);
    EXPECT_EQ(undoEntries(), Entries + 2);
    EXPECT_EQ(Child->Mediator->StateKind, skSelected);

    // "Set as Default" writes the rectangle's attributes for new rectangles, unrecorded.
    Child->Mediator->PopupItemClick(pcSetAsDefault);
    QFile Defaults(TDefaultPropertiesVisitor::DefaultFileName());
    ASSERT_TRUE(Defaults.open(QIODevice::ReadOnly));
    EXPECT_TRUE(Defaults.readAll().contains("[DF_RECTANGLEPROP]"));
    EXPECT_EQ(undoEntries(), Entries + 2);
}

namespace {

// The middle of the document points of a box where Test holds, scanned by whole units;
// nullopt when there is none.
std::optional<TDoublePoint> findPoint(const TShot& Box,
                                      const std::function<bool(double, double)>& Test) {
    double SumX = 0, SumY = 0;
    int Count = 0;
    for (double Y = Box.Y - 5; Y <= Box.Y + std::max(Box.H, 60.0); Y += 1)
        for (double X = Box.X - 5; X <= Box.X + 300; X += 1)
            if (Test(X, Y))
                SumX += X, SumY += Y, ++Count;
    if (Count == 0)
        return std::nullopt;
    return TDoublePoint{SumX / Count, SumY / Count};
}

} // namespace

// Characters of a text are selected by dragging over them, copied or moved by dragging them
// into another text or onto empty space, and a double click selects the whole text; a text
// its editing left empty goes as an entry of its own.
TEST_F(Session, TextSelectedAndDraggedByMouse) {
    TClipboardScope Scope;
    auto typeText = [&](QPoint At, const char* Text) {
        Child->Mediator->SetTool("BtnText");
        click(At);
        QTest::keyClicks(Child, Text);
        QTest::keyClick(Child, Qt::Key_Escape);
        Child->Mediator->SetTool("BtnSelector");
    };
    typeText(at(100, 40), "abcdef");
    typeText(at(100, 200), "xyz");
    const std::vector<TShot> Start = shots(*Child->Document);
    ASSERT_EQ(Start.size(), 2u);
    const int32_t Entries = undoEntries();
    TScreenListMg& List = *Child->View->ListManager;
    auto overText = [&](int32_t Index) {
        return [&List, Index](double X, double Y) {
            return List.HitTest(X, Y) == Index && List.IsOverText(Index, X, Y);
        };
    };
    // The text's area: its middle, and the corners a drag over all of it goes between.
    const auto Middle = findPoint(Start[0], overText(0));
    ASSERT_TRUE(Middle);
    TDoublePoint First = *Middle, Bottom = *Middle;
    while (overText(0)(First.X - 1, First.Y))
        First.X -= 1;
    while (overText(0)(First.X, First.Y - 1))
        First.Y -= 1;
    while (overText(0)(Bottom.X + 1, Bottom.Y))
        Bottom.X += 1;
    while (overText(0)(Bottom.X, Bottom.Y + 1))
        Bottom.Y += 1;
    First = {First.X + 1, First.Y + 1};
    Bottom = {Bottom.X + 2, Bottom.Y};

    // Dragged over from its first to its last character: all of it selected, text edited.
    click(at(300, 150));
    drag(at(First.X, First.Y), at(Bottom.X, Bottom.Y));
    EXPECT_EQ(Child->Mediator->StateKind, skTextEditing);
    EXPECT_EQ(Child->Mediator->MouseCommandKind, mcTextEdit);
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(Child, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("abcdef"));
    EXPECT_EQ(undoEntries(), Entries);

    // Copied onto empty space with Ctrl: a new text there, the source unchanged, one entry.
    const auto Inside = findPoint(Start[0], [&](double X, double Y) {
        return List.HitTest(X, Y) == 0 && List.IsInSelectedText(X, Y);
    });
    ASSERT_TRUE(Inside);
    drag(at(Inside->X, Inside->Y), at(300, 120), Qt::ControlModifier);
    std::vector<TShot> After = shots(*Child->Document);
    ASSERT_EQ(After.size(), 3u);
    EXPECT_EQ(After[0], Start[0]);
    EXPECT_TRUE(After[2].Text.contains("abcdef")) << After[2].Text.toStdString();
    EXPECT_EQ(undoEntries(), Entries + 1);
    Child->Mediator->Undo();
    EXPECT_EQ(shots(*Child->Document), Start);

    // Moved whole into the other text: the emptied source goes, one undo brings both back.
    click(at(300, 150));
    drag(at(First.X, First.Y), at(Bottom.X, Bottom.Y));
    const auto Inside2 = findPoint(Start[0], [&](double X, double Y) {
        return List.HitTest(X, Y) == 0 && List.IsInSelectedText(X, Y);
    });
    const auto Target = findPoint(Start[1], overText(1));
    ASSERT_TRUE(Inside2 && Target);
    drag(at(Inside2->X, Inside2->Y), at(Target->X, Target->Y));
    After = shots(*Child->Document);
    ASSERT_EQ(After.size(), 1u);
    EXPECT_TRUE(After[0].Text.contains("abcdef")) << After[0].Text.toStdString();
    // Dropped among the characters it fell on.
    EXPECT_TRUE(QString(After[0].Text).remove("abcdef").contains("xyz"))
        << After[0].Text.toStdString();
    EXPECT_EQ(undoEntries(), Entries + 1);
    Child->Mediator->Undo();
    EXPECT_EQ(shots(*Child->Document), Start);

    // A double click in the edited text selects all of it (one entry); the release that ends
    // the double click starts nothing.
    click(at(300, 150));
    click(at(Middle->X, Middle->Y));
    ASSERT_EQ(Child->Mediator->StateKind, skTextEditing);
    const int32_t BeforeWord = undoEntries();
    QTest::mouseDClick(Child, Qt::LeftButton, {}, at(Middle->X, Middle->Y));
    EXPECT_EQ(Child->Mediator->StateKind, skTextEditing);
    EXPECT_EQ(undoEntries(), BeforeWord + 1);
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(Child, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("abcdef"));
    EXPECT_EQ(shots(*Child->Document), Start);

    // Dropped onto its own characters: nothing changes.
    drag(at(Middle->X, Middle->Y), at(Middle->X + 2, Middle->Y));
    EXPECT_EQ(shots(*Child->Document), Start);
    EXPECT_EQ(undoEntries(), BeforeWord + 1);

    // The text menu inside the selected characters: its Cut is one entry, editing goes on.
    const int32_t BeforeCut = undoEntries();
    QTest::mousePress(Child, Qt::RightButton, {}, at(Middle->X, Middle->Y));
    QTest::mouseRelease(Child, Qt::RightButton, {}, at(Middle->X, Middle->Y));
    const std::vector<int> Codes = menuCodes();
    EXPECT_TRUE(has(Codes, pcExitTextEdition));
    chooseInMenu(pcCut);
    EXPECT_EQ(undoEntries(), BeforeCut + 1);
    EXPECT_EQ(Child->Mediator->StateKind, skTextEditing);
    EXPECT_FALSE(shots(*Child->Document)[0].Text.contains("abc"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("abcdef"));

    // "Edit text" on the other, selected text edits it with all of it selected (one entry);
    // "Exit text edition" leaves it selected.
    click(at(300, 150));
    click(at(Target->X, Target->Y));
    QTest::keyClick(Child, Qt::Key_Escape);
    ASSERT_EQ(Child->Mediator->StateKind, skSelected);
    const int32_t BeforeEdit = undoEntries();
    Child->Mediator->PopupItemClick(pcEditText);
    EXPECT_EQ(Child->Mediator->StateKind, skTextEditing);
    EXPECT_EQ(Child->Mediator->MouseCommandKind, mcTextEdit);
    EXPECT_EQ(undoEntries(), BeforeEdit + 1);
    QTest::keyClick(Child, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("xyz"));
    Child->Mediator->PopupItemClick(pcExitTextEdition);
    EXPECT_EQ(Child->Mediator->StateKind, skSelected);
    EXPECT_EQ(Child->State->Kind(), skSelected);
    EXPECT_FALSE(Child->View->IsTextEditing());
}

// A new text left without a character goes when the editing ends elsewhere: the creation and
// the removal are an entry each.
TEST_F(Session, EmptyTextRemovedWhenEditingEnds) {
    struct TCase {
        const char* What;
        std::function<void(const TShot& Rect)> End;
        uint8_t State;
    };
    const TCase Cases[] = {
        {"a click elsewhere", [&](const TShot&) { click(at(400, 300)); }, skNone},
        {"Esc", [&](const TShot&) { QTest::keyClick(Child, Qt::Key_Escape); }, skNone},
        // The rectangle stays selected while the text before it goes.
        {"a click on the rectangle",
         [&](const TShot& Rect) { click(at(Rect.X, Rect.Y + Rect.H / 4)); }, skSelected},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.What);
        TearDown();
        SetUp();
        Child->Mediator->SetTool("BtnRectangle");
        drag(at(20, 20), at(120, 70));
        const std::vector<TShot> Before = shots(*Child->Document);
        Child->Mediator->SetTool("BtnText");
        click(at(300, 150));
        ASSERT_EQ(Child->Mediator->StateKind, skTextEditing);
        ASSERT_EQ(Child->Document->GetLayer(0)->Count(), 2);
        Child->Mediator->SetTool("BtnSelector");
        C.End(Before[0]);
        EXPECT_EQ(shots(*Child->Document), Before);
        EXPECT_EQ(undoEntries(), 3);
        EXPECT_EQ(Child->Mediator->StateKind, C.State);
        EXPECT_EQ(Child->View->GetSelectionCount(), C.State == skSelected ? 1 : 0);
        Child->Mediator->Undo();
        EXPECT_EQ(Child->Document->GetLayer(0)->Count(), 2);
        // Not taken again by the change of keyboard command that follows an undo.
        click(at(400, 300));
        EXPECT_EQ(Child->Document->GetLayer(0)->Count(), 2);
    }

    // Undo while a new text is still edited takes back its creation, nothing more.
    Child->Mediator->SetTool("BtnText");
    click(at(200, 250));
    Child->Mediator->SetTool("BtnSelector");
    const int32_t Entries = undoEntries();
    Child->Mediator->Undo();
    EXPECT_EQ(Child->Document->GetLayer(0)->Count(), 2);
    EXPECT_EQ(undoEntries(), Entries - 1);
}

// A glyph inserted from outside lands at three quarters of the label's centre, alone selected,
// as one entry.
TEST_F(Session, InsertedGlyphIsOneEntry) {
    Child->Mediator->SetTool("BtnRectangle");
    drag(at(20, 20), at(120, 70));
    Child->Mediator->SetTool("BtnSelector");
    const std::vector<TShot> Before = shots(*Child->Document);
    const std::unique_ptr<TGlyphData_Ge> Copy = Child->Document->GetLastGlyphData()->Clone();
    Child->Mediator->InsertGlyph(*Copy);
    std::vector<TShot> After = shots(*Child->Document);
    ASSERT_EQ(After.size(), 2u);
    const document::TFormat& Label = *Child->View->Format;
    EXPECT_NEAR(After[1].X, 0.75 * Label.Width / 2, 1);
    EXPECT_NEAR(After[1].Y, 0.75 * Label.Height / 2, 1);
    EXPECT_EQ(After[1].X, std::round(After[1].X));
    EXPECT_EQ(After[1].W, Before[0].W);
    EXPECT_EQ(Child->Mediator->StateKind, skSelected);
    EXPECT_EQ(undoEntries(), 2);
    Child->Mediator->Undo();
    EXPECT_EQ(shots(*Child->Document), Before);
    Child->Mediator->Redo();
    EXPECT_EQ(shots(*Child->Document), After);
}

// A press on a barcode's data opens its editor; Enter closes it, and only a changed value
// makes an entry, which undo takes back.
TEST_F(Session, BarcodeDataEditedInPlace) {
    Child->Mediator->SetTool("BtnCB1d");
    click(at(100, 100));
    Child->Mediator->SetTool("BtnSelector");
    auto* Data = dynamic_cast<TBarCodeData*>(Child->Document->GetLastGlyphData());
    ASSERT_TRUE(Data);
    const QString Original = Data->BCText;
    const std::optional<QPoint> OnData = barcodeDataPoint();
    ASSERT_TRUE(OnData);
    struct TCase {
        QString Typed;
        int32_t Entries;
    };
    const int32_t Made = undoEntries();
    for (const TCase& C :
         {TCase{Original, Made}, TCase{QStringLiteral("590123412345"), Made + 1}}) {
        SCOPED_TRACE(C.Typed.toStdString());
        click(*OnData);
        ASSERT_TRUE(Child->BarcodeEditing);
        ASSERT_TRUE(Child->View->BarcodeEdit);
        Child->View->BarcodeEdit->SetText(C.Typed);
        // Copy and Delete act on the editor's text, not on the barcode object.
        QGuiApplication::clipboard()->clear();
        Child->View->BarcodeEdit->Edit()->selectAll();
        Child->Mediator->CopySelection();
        EXPECT_EQ(QGuiApplication::clipboard()->text().trimmed(), C.Typed);
        EXPECT_FALSE(Child->Mediator->DeleteSelection());
        EXPECT_EQ(Child->Document->GetLayer(0)->Count(), 1);
        Child->View->BarcodeEdit->SetText(C.Typed);
        QTest::keyClick(Child->View->BarcodeEdit->Edit(), Qt::Key_Return);
        EXPECT_FALSE(Child->BarcodeEditing);
        EXPECT_EQ(Data->BCText, C.Typed);
        EXPECT_EQ(undoEntries(), C.Entries);
        click(at(300, 150));
    }
    Child->Mediator->Undo();
    Data = dynamic_cast<TBarCodeData*>(Child->Document->GetLastGlyphData());
    ASSERT_TRUE(Data);
    EXPECT_EQ(Data->BCText, Original);
    EXPECT_EQ(undoEntries(), Made);
}

// A two-dimensional barcode of an earlier document whose data break their lines with CR LF:
// opening its editor and leaving it untouched keeps the data byte for byte, adds no undo entry
// and leaves the document unmodified; a character typed keeps the data's CR LF breaks.
TEST_F(Session, BarcodeDataOfSeveralLinesKeepTheirLineBreaks) {
    RecordingMessageService Messages;
    ScopedMessageService Scope(Messages);
    Child->Mediator->SetTool("BtnCB2d");
    click(at(100, 100));
    Child->Mediator->SetTool("BtnSelector");
    auto* Data = dynamic_cast<TBarcode2DData*>(Child->Document->GetLastGlyphData());
    ASSERT_TRUE(Data);
    const QString Lines = QStringLiteral("Line1\r\nLine2");
    Data->SetData(Lines);
    ASSERT_TRUE(Data->IsDataValid());
    Data->Notify();
    Messages.queueText(QDir(home.path()).filePath("earlier"));
    ASSERT_TRUE(Child->Mediator->Save());
    ASSERT_EQ(Child->Document->GetState(), dsSaved);
    const int32_t Entries = undoEntries();
    const std::optional<QPoint> OnData = barcodeDataPoint();
    ASSERT_TRUE(OnData);

    click(*OnData);
    ASSERT_TRUE(Child->BarcodeEditing);
    ASSERT_TRUE(Child->View->BarcodeMemo);
    click(at(300, 150));
    EXPECT_FALSE(Child->BarcodeEditing);
    EXPECT_EQ(Data->Data.toStdString(), Lines.toStdString());
    EXPECT_EQ(undoEntries(), Entries);
    EXPECT_FALSE(Child->Document->UpdateModifiedState());
    EXPECT_EQ(Child->Document->GetState(), dsSaved);

    click(*OnData);
    ASSERT_TRUE(Child->BarcodeEditing);
    QPlainTextEdit* Memo = Child->View->BarcodeMemo->Memo();
    QTextCursor End = Memo->textCursor();
    End.movePosition(QTextCursor::End);
    Memo->setTextCursor(End);
    QTest::keyClick(Memo, Qt::Key_3);
    click(at(300, 150));
    EXPECT_EQ(Data->Data.toStdString(), "Line1\r\nLine23");
    EXPECT_EQ(undoEntries(), Entries + 1);
}

// A card window: the tabs along its bottom edge switch faces with the left button; each face
// keeps its objects, its undo list and the state it was left in, and a text edited on one face
// ends before the other shows.
TEST_F(Session, CardWindowSwitchesFacesByItsTabs) {
    delete Child->parentWidget();
    TRectoVersoMDIChild* Card = vantu::designer::testing::OpenCardWindow(*Area);
    ASSERT_TRUE(Card);
    Child = Card;
    ASSERT_EQ(Card->SideTabs->count(), 2);
    EXPECT_EQ(Card->SideTabs->tabText(0), QStringLiteral("Recto"));
    EXPECT_EQ(Card->SideTabs->tabText(1), QStringLiteral("Verso"));
    EXPECT_EQ(Card->TabsWidth(), 100);
    auto tab = [&](int Index, Qt::MouseButton Button) {
        QTest::mouseClick(Card->SideTabs, Button, {}, Card->SideTabs->tabRect(Index).center());
    };
    auto layerCount = [&](int Index) { return Child->Document->GetLayer(Index)->Count(); };

    Child->Mediator->SetTool("BtnRectangle");
    drag(at(20, 20), at(120, 70));
    Child->Mediator->SetTool("BtnSelector");
    ASSERT_EQ(Child->Mediator->StateKind, skSelected);

    struct TStep {
        const char* What;
        std::function<void()> Do;
        int CurrentTab;
        uint8_t State;
        int32_t Recto, Verso;
    };
    const TStep Steps[] = {
        {"right button on Verso selects the tab only", [&] { tab(1, Qt::RightButton); }, 1,
         skSelected, 1, 0},
        {"left button on Verso shows the back", [&] { tab(1, Qt::LeftButton); }, 1, skNone, 1, 0},
        {"an ellipse drawn on the back",
         [&] {
             Child->Mediator->SetTool("BtnEllipse");
             drag(at(200, 100), at(260, 160));
             Child->Mediator->SetTool("BtnSelector");
         },
         1, skSelected, 1, 1},
        {"Esc on the back", [&] { QTest::keyClick(Child, Qt::Key_Escape); }, 1, skNone, 1, 1},
        {"back to Recto: its state as left", [&] { tab(0, Qt::LeftButton); }, 0, skSelected, 1, 1},
        {"a text edited on the front",
         [&] {
             Child->Mediator->SetTool("BtnText");
             click(at(300, 200));
             QTest::keyClicks(Child, "ab");
             Child->Mediator->SetTool("BtnSelector");
         },
         0, skTextEditing, 2, 1},
        {"Verso while editing: the back's state", [&] { tab(1, Qt::LeftButton); }, 1, skNone, 2, 1},
        {"Recto again: the text selected, no longer edited", [&] { tab(0, Qt::LeftButton); }, 0,
         skSelected, 2, 1},
    };
    for (const TStep& S : Steps) {
        S.Do();
        EXPECT_EQ(Card->SideTabs->currentIndex(), S.CurrentTab) << S.What;
        EXPECT_EQ(Child->Mediator->StateKind, S.State) << S.What;
        EXPECT_EQ(Child->State->Kind(), S.State) << S.What;
        EXPECT_EQ(layerCount(0), S.Recto) << S.What;
        EXPECT_EQ(layerCount(1), S.Verso) << S.What;
    }
    EXPECT_FALSE(Child->View->IsTextEditing());
    EXPECT_EQ(Child->Mediator->MouseCommandKind, mcDefault);

    QImage Shot = Child->grab().toImage();
    if (const QByteArray Dir = qgetenv("VANTU_SHOTS"); !Dir.isEmpty())
        Shot.save(QDir(QString::fromLocal8Bit(Dir)).filePath("designer-card.png"));
}

namespace {

// Records which property dialog the window asked for; OK without changes.
class TRecordingDialogs : public IDesignerDialogs {
public:
    bool EditProperties(uint8_t Kind, const std::vector<document::TGlyphData_Ge*>&, IScreenView*,
                        const QPoint&, const std::function<bool(int32_t)>&) override {
        Kinds.push_back(Kind);
        return false;
    }
    bool EditStripeEncoding(document::TStripeData&, QWidget*) override { return false; }
    std::vector<int> Kinds;
};

} // namespace

// The selection's menu opens the property dialog of its item, and only on the kinds of object
// that dialog edits; "Options..." tells the windows to redraw only when the confirmed dialog
// changed the grid or the print zone.
TEST_F(Session, MenuItemsOpenTheirDialogs) {
    TRecordingDialogs Dialogs;
    Child->Mediator->Dialogs = &Dialogs;
    Child->Mediator->SetTool("BtnRectangle");
    drag(at(20, 20), at(120, 70));
    Child->Mediator->SetTool("BtnText");
    click(at(300, 150));
    QTest::keyClicks(Child, "abc");
    QTest::keyClick(Child, Qt::Key_Escape);
    Child->Mediator->SetTool("BtnSelector");
    const std::vector<TShot> Shots = shots(*Child->Document);
    const QPoint OnRect = at(Shots[0].X, Shots[0].Y + Shots[0].H / 4);
    const QPoint OnText = at(Shots[1].X + Shots[1].W / 2, Shots[1].Y + Shots[1].H / 2);
    struct TCase {
        const char* What;
        QPoint Where;
        int Item;
        std::vector<int> Kinds;
    };
    const int32_t Entries = undoEntries();
    const TCase Cases[] = {
        {"object properties of a rectangle", OnRect, pcObjectProperties, {0}},
        {"font of a text", OnText, pcFont, {1}},
        {"font of a rectangle", OnRect, pcFont, {}},
        {"picture properties of a text", OnText, pcImageProperties, {}},
        {"barcode properties of a rectangle", OnRect, pcBarcodeProperties, {}},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.What);
        Dialogs.Kinds.clear();
        click(at(400, 300));
        click(C.Where);
        // A click on a text selects it for editing; the font item stays in that menu.
        ASSERT_NE(Child->Mediator->StateKind, skNone);
        Child->Mediator->PopupItemClick(uint8_t(C.Item));
        EXPECT_EQ(Dialogs.Kinds, C.Kinds);
    }
    // Dialogs that wrote nothing record nothing.
    EXPECT_EQ(undoEntries(), Entries);

    std::vector<int32_t> Notices;
    Child->Mediator->OnNotify = [&](int32_t Id) { Notices.push_back(Id); };
    const struct {
        const char* What;
        bool Confirmed;
        bool ChangeGrid;
        bool Redraw;
    } Options[] = {
        {"confirmed with the grid shown", true, true, true},
        {"confirmed without a change", true, false, false},
        {"cancelled after a change", false, true, false},
    };
    for (const auto& O : Options) {
        SCOPED_TRACE(O.What);
        Notices.clear();
        Child->Mediator->OnOptionsDialog = [&] {
            if (O.ChangeGrid)
                document::designerValues().ShowGrid = !document::designerValues().ShowGrid;
            return O.Confirmed;
        };
        Child->Mediator->PopupItemClick(pcOptions);
        EXPECT_EQ(has(std::vector<int>(Notices.begin(), Notices.end()), 275), O.Redraw);
    }
    Child->Mediator->Dialogs = nullptr;
}
