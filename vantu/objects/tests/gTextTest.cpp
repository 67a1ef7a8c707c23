// Text objects: the in-place editor's keys, selections and clipboard on fixed font metrics,
// the display modes of a variable text, print values (with "@" files inside and outside the
// allowed folders) and the hatch of a bound variable.
#include "ShapeFixtures.h"

#include "platform/testing/TempHome.h"
#include "testing/RecordingPrinter.h"
#include "vantu/document/gBHatch.h"
#include "vantu/document/gKClipBoard.h"
#include "vantu/document/gList_Mg.h"
#include "vantu/document/gMemento.h"
#include "vantu/document/gTextData.h"
#include "vantu/document/tests/FixedFontMetrics.h"
#include "vantu/objects/gText.h"
#include "vantu/objects/gTextEditor.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QTemporaryDir>

#include <cmath>
#include <memory>

using namespace vantu;
using namespace vantu::document;
using namespace vantu::objects;
using namespace vantu::objects::testing;
using vantu::document::testing::TFixedMetrics;

namespace {

const QChar CR(0x0D);

// Texts at (100, 50) in the font "Fixed" 10: characters 5 pixels wide, rows 12 high (ascent
// 10, descent 2), the start character of a row 2 wide.
class Texts : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureGuiApp();
        Saved = GetTextFactory();
        SetTextFactory(&Factory);
        SetDesignerClipboard(&Clip);
        QGuiApplication::clipboard()->clear();
    }
    void TearDown() override {
        SetDesignerClipboard(nullptr);
        SetTextFactory(Saved);
    }

    std::unique_ptr<TTextData> data(const QStringList& Rows) {
        auto D = TTextData::CreateAt(100, 50);
        D->TextFactory = &Factory;
        D->FontName = "Fixed";
        D->FontSize = 10;
        D->Lines.clear();
        for (const QString& R : Rows)
            D->Lines.append(CR + R);
        return D;
    }
    static QStringList lines(const TTextData& D) {
        QStringList L;
        for (const QString& S : D.Lines)
            L.append(S.mid(1));
        return L;
    }
    static void draw(TText& T, uint8_t Modes = 1) {
        QImage Page = Canvas(300, 200);
        QPainter P(&Page);
        TViewData V = MakeView(1);
        V.DisplayModes = Modes;
        T.Draw(P, V);
    }
    // The characters a text prints on a page, its rows one after the other.
    static QString printed(TText& T) {
        vantu::testing::TRecordingPrinter Printer;
        TViewData V = MakeView(1);
        T.Print(Printer, V);
        QString Out;
        for (const auto& P : Printer.Texts)
            Out += P.Text;
        return Out;
    }

    TFixedMetrics Metrics;
    TTextFactory Factory{&Metrics};
    TTextFactory* Saved = nullptr;
    TKCLipboard Clip;
    vantu::testing::TempHome Home;
};

// A sequence of editor calls on a text, and where it leaves the rows and the caret.
struct TKeyCase {
    const char* Name;
    QStringList Rows;
    int32_t Caret;
    std::vector<std::pair<uint16_t, uint8_t>> Keys; // IsChar 2: with Shift
    QStringList After;
    int32_t CaretRow, CaretChar;
    bool LastChanged;
};

} // namespace

TEST_F(Texts, EditorKeysOnFixedMetrics) {
    const TKeyCase Cases[] = {
        {"backspace at the start", {"abcd"}, 0, {{vkBack, 0}}, {"abcd"}, 0, 0, false},
        {"return mid-line", {"abcd"}, 2, {{vkReturn, 0}}, {"ab", "cd"}, 1, 0, true},
        {"backspace joins lines", {"ab", "cd"}, 3, {{vkBack, 0}}, {"abcd"}, 0, 2, true},
        {"delete joins lines", {"ab", "cd"}, 2, {{vkDelete, 0}}, {"abcd"}, 0, 2, true},
        {"delete at the very end", {"ab"}, 2, {{vkDelete, 0}}, {"ab"}, 0, 2, false},
        {"typing", {"ab"}, 1, {{'x', 1}, {0x80, 1}}, {QStringLiteral("ax\u20ACb")}, 0, 3, true},
        {"control codes are no characters", {"ab"}, 1, {{vkReturn, 1}}, {"ab"}, 0, 1, false},
        {"left from a line start", {"ab", "cd"}, 3, {{vkLeft, 0}}, {"ab", "cd"}, 0, 2, false},
        {"right from a line end", {"ab", "cd"}, 2, {{vkRight, 0}}, {"ab", "cd"}, 1, 0, false},
        {"home and end", {"abc"}, 2, {{vkHome, 0}, {vkEnd, 0}}, {"abc"}, 0, 3, false},
        {"down keeps the column",
         {"abc", "de", "fghij"},
         3,
         {{vkDown, 0}},
         {"abc", "de", "fghij"},
         1,
         2,
         false},
        {"down twice",
         {"abc", "de", "fghij"},
         2,
         {{vkDown, 0}, {vkDown, 0}},
         {"abc", "de", "fghij"},
         2,
         2,
         false},
        {"up", {"abc", "de"}, 6, {{vkUp, 0}}, {"abc", "de"}, 0, 2, false},
        // Shift selections hold both their ends.
        {"shift+left twice, then backspace",
         {"abcd"},
         2,
         {{vkLeft, 2}, {vkLeft, 2}, {vkBack, 0}},
         {"cd"},
         0,
         0,
         true},
        {"shift+end, then delete", {"abcd"}, 1, {{vkEnd, 2}, {vkDelete, 0}}, {"a"}, 0, 1, true},
        {"shift+home, then delete", {"abcd"}, 3, {{vkHome, 2}, {vkDelete, 0}}, {"d"}, 0, 0, true},
        {"shift+right twice, then type",
         {"abcd"},
         0,
         {{vkRight, 2}, {vkRight, 2}, {'Z', 1}},
         {"Zcd"},
         0,
         1,
         true},
        {"shift+down across rows",
         {"ab", "cd"},
         1,
         {{vkDown, 2}, {vkDelete, 0}},
         {"ad"},
         0,
         1,
         true},
        {"return over a selection",
         {"abcd"},
         1,
         {{vkRight, 2}, {vkRight, 2}, {vkReturn, 0}},
         {"a", "d"},
         1,
         0,
         true},
        {"an arrow drops the selection",
         {"abcd"},
         1,
         {{vkRight, 2}, {vkRight, 0}, {'x', 1}},
         {"abcxd"},
         0,
         4,
         true},
    };
    for (const TKeyCase& K : Cases) {
        SCOPED_TRACE(K.Name);
        auto D = data(K.Rows);
        TText T(&Factory, D.get());
        T.GetEditor().SetCaretIndex(K.Caret);
        bool Changed = false;
        for (const auto& [Key, Kind] : K.Keys) {
            if (Kind == 2) {
                T.TextKeyUp(Key);
                Changed = false;
            } else {
                Changed = T.TextKeyDown(Key, Kind);
            }
        }
        EXPECT_EQ(T.LayoutRows(), K.After);
        EXPECT_EQ(lines(*D), K.After) << "the rows go back into the data";
        EXPECT_EQ(T.CaretRow, K.CaretRow);
        EXPECT_EQ(T.CaretChar, K.CaretChar);
        EXPECT_EQ(Changed, K.LastChanged);
        // The font runs always cover the rows.
        EXPECT_EQ(T.GetContext().CharCount(), T.LastCharIndex() + 1);
        EXPECT_EQ(D->RootVarField, T.LastCharIndex() + 1);
    }
}

TEST_F(Texts, ShiftSelectionsHoldTheCharactersBetweenTheirEnds) {
    auto D = data({"abcd"});
    TText T(&Factory, D.get());
    TGlyphContext& C = T.GetContext();
    T.GetEditor().SetCaretIndex(2);
    T.TextKeyUp(vkLeft);
    // The character before the caret; the caret stays.
    EXPECT_EQ(std::pair(C.SelStart, C.SelEnd), std::pair(2, 2));
    EXPECT_EQ(T.GetCaretIndex(), 2);
    T.TextKeyUp(vkLeft);
    EXPECT_EQ(std::pair(C.SelStart, C.SelEnd), std::pair(2, 1));
    EXPECT_TRUE(T.SelectionActive);
    T.ClearSelection();
    EXPECT_FALSE(T.SelectionActive);
    EXPECT_EQ(std::pair(C.SelStart, C.SelEnd), std::pair(-1, -1));
    T.Editor().SelectAll();
    EXPECT_EQ(std::pair(C.SelStart, C.SelEnd), std::pair(0, 4));
    EXPECT_EQ(T.GetCaretIndex(), 0);
}

TEST_F(Texts, CutWithoutASelectionDoesNothing) {
    auto D = data({"abcd"});
    TText T(&Factory, D.get());
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    EXPECT_FALSE(T.TextShortcut(vkX));
    EXPECT_EQ(T.LayoutRows(), QStringList{"abcd"});
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
    EXPECT_FALSE(T.TextShortcut(vkC));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
}

TEST_F(Texts, CopiedRowsPasteBackWithTheirFonts) {
    auto D = data({"ab", "cd"});
    TText T(&Factory, D.get());
    // "cd" in a larger font.
    TFont Big = *T.RootFont;
    Big.Size = 20;
    T.GetContext().CurrentChar = 3;
    T.GetContext().SetFontRange(Factory.GetFont(Big), 3);
    T.StoreToData();
    T.GetEditor().SetCaretIndex(1);
    T.TextKeyUp(vkEnd);  // b
    T.TextKeyUp(vkDown); // the second row's start, then c
    ASSERT_TRUE(T.SelectionActive);
    EXPECT_FALSE(T.TextShortcut(vkC));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("b\nc"));
    ASSERT_EQ(Clip.GetGlyphDataList().Count(), 1);
    const auto* Copied = dynamic_cast<TTextData*>(Clip.GetGlyphDataList().GetItem(0));
    ASSERT_NE(Copied, nullptr);
    EXPECT_EQ(Copied->Lines, (QStringList{" b", CR + QString("c")}));
    EXPECT_EQ(Copied->FontVarFields, (std::vector<int32_t>{2, 2}));
    EXPECT_FALSE(Clip.HasForeignContent());

    auto E = data({"xy"});
    TText U(&Factory, E.get());
    U.GetEditor().SetCaretIndex(1);
    EXPECT_TRUE(U.TextShortcut(vkV));
    EXPECT_EQ(U.LayoutRows(), (QStringList{"xb", "cy"}));
    TGlyphContext& C = U.GetContext();
    EXPECT_EQ(C.FontAt(2)->Size, 10); // b
    EXPECT_EQ(C.FontAt(4)->Size, 20); // c
    EXPECT_EQ(C.FontAt(5)->Size, 10); // y keeps its own
    EXPECT_EQ(E->NodeCount, 3);
}

TEST_F(Texts, ForeignTextPastesOneRowPerLineBreakAndNoLineFeeds) {
    auto D = data({"ab"});
    TText T(&Factory, D.get());
    T.GetEditor().SetCaretIndex(1);
    QGuiApplication::clipboard()->setText(QStringLiteral("one\r\ntwo\nthree"));
    ASSERT_TRUE(Clip.HasForeignContent());
    EXPECT_TRUE(T.TextShortcut(vkV));
    EXPECT_EQ(T.LayoutRows(), (QStringList{"aone", "two", "threeb"}));
    EXPECT_EQ(lines(*D), (QStringList{"aone", "two", "threeb"}));
    // Pasted text takes the default font.
    EXPECT_EQ(T.GetContext().FontAt(2)->Name, Factory.GetDefaultFont()->Name);
    EXPECT_EQ(T.GetCaretIndex(), 14); // after "three"

    // Cutting a selection puts it on the clipboard and takes it out of the text.
    T.GetEditor().SetCaretIndex(0);
    T.TextKeyUp(vkRight);
    T.TextKeyUp(vkRight);
    EXPECT_TRUE(T.TextShortcut(vkX));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("ao"));
    EXPECT_EQ(T.LayoutRows(), (QStringList{"ne", "two", "threeb"}));
    EXPECT_FALSE(T.SelectionActive);
}

// A text copied in another program and pasted with no text in edit becomes a text object of
// one row per line, each row opened by its start character, so that every character shows
// and prints; the break at the very end makes no empty row.
TEST_F(Texts, ForeignTextsPasteAsObjectsThatPrintEveryCharacter) {
    const struct {
        const char* Name;
        QString Copied;
        QStringList Rows;
    } Cases[] = {
        {"LF", "Hello\nWorld", {"Hello", "World"}},
        {"CR LF", "Hello\r\nWorld", {"Hello", "World"}},
        {"CR", "Hello\rWorld", {"Hello", "World"}},
        {"a break at the end", "Hello\r\nWorld\r\n", {"Hello", "World"}},
        {"three lines", "a\nbc\r\nd", {"a", "bc", "d"}},
        {"one line", "Hello", {"Hello"}},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        QGuiApplication::clipboard()->setText(C.Copied);
        TList_Mg Label;
        auto Pasted = Label.Paste();
        ASSERT_TRUE(Pasted);
        auto* D = dynamic_cast<TTextData*>(Pasted->GetItem(0));
        ASSERT_NE(D, nullptr);
        for (const QString& Line : D->Lines)
            EXPECT_TRUE(Line.startsWith(CR)) << Line.toStdString();
        EXPECT_EQ(lines(*D), C.Rows);
        D->TextFactory = &Factory;
        D->FontName = "Fixed";
        TText T(&Factory, D);
        EXPECT_EQ(T.LayoutRows(), C.Rows);
        EXPECT_EQ(printed(T), C.Rows.join(QString()));
    }
}

TEST_F(Texts, EditAreaFollowsTheTurnAndNeverHoldsAVariableText) {
    auto D = data({"abcd"});
    D->Width = 40;
    D->Height = 20;
    D->Autosize = false;
    TText T(&Factory, D.get());
    struct {
        int32_t Angle, X, Y;
        bool Inside;
    } Cases[] = {
        {0, 101, 51, true},
        {0, 100, 51, false},
        {0, 139, 69, true},
        {0, 140, 60, false},
        {0, 120, 50, false},
        {180, 120, 60, true},
        // Turned a quarter: 20 wide and 40 high about the frame's centre (120, 60).
        {90, 111, 79, true},
        {90, 111, 40, false},
        {90, 129, 41, true},
        {90, 131, 60, false},
        {270, 111, 79, true},
        {270, 129, 41, true},
        {270, 109, 60, false},
    };
    for (const auto& C : Cases) {
        T.Angle = C.Angle;
        EXPECT_EQ(T.HitTextArea(C.X, C.Y), C.Inside) << C.Angle << " " << C.X << "," << C.Y;
    }
    T.Angle = 0;
    D->DynamicsFieldName = "Price";
    D->Notify();
    EXPECT_FALSE(T.HitTextArea(110, 60));
}

TEST_F(Texts, MouseSelectionTheCaretAndWhereTheViewPaintsIt) {
    auto D = data({"abcd"});
    TText T(&Factory, D.get());
    draw(T);
    // The marquee over b and c (view pixels).
    T.Editor().BeginSelection(109, 55);
    T.Editor().ExtendSelection(114, 56);
    draw(T);
    EXPECT_TRUE(T.Editor().EndSelection());
    EXPECT_EQ(std::pair(T.GetContext().SelStart, T.GetContext().SelEnd), std::pair(2, 3));
    EXPECT_EQ(T.GetCaretIndex(), 1);
    draw(T);
    EXPECT_TRUE(T.Editor().PointInSelection(110, 55));
    EXPECT_FALSE(T.Editor().PointInSelection(104, 55));

    // A marquee over no character: the caret goes under its corner.
    T.Editor().BeginSelection(120, 100);
    T.Editor().ExtendSelection(125, 110);
    EXPECT_FALSE(T.Editor().EndSelection());
    EXPECT_FALSE(T.SelectionActive);

    EXPECT_EQ(T.Editor().SetCaretAtPoint(113, 55), 2); // left half of c
    EXPECT_EQ(T.Editor().SetCaretAtPoint(116, 55), 3); // right half of c
    EXPECT_EQ(T.Editor().SetCaretAtPoint(300, 55), 4);
    QRect Caret;
    T.SetEditing(false);
    draw(T);
    EXPECT_FALSE(T.GetCaret(Caret)) << "no caret outside editing";
    T.TextKeyDown(vkLeft, 0);
    draw(T);
    ASSERT_TRUE(T.GetCaret(Caret));
    EXPECT_EQ(Caret, QRect(117, 50, 1, 12)); // after c, as high as the row
    // A second view at zoom 2 gets its own place.
    QImage Page = Canvas(400, 200);
    QPainter P(&Page);
    TViewData V = MakeView(2);
    T.Draw(P, V);
    ASSERT_TRUE(T.GetCaret(Caret));
    EXPECT_EQ(Caret, QRect(234, 100, 2, 24));
}

TEST_F(Texts, DataFontGoesToTheSelectionOnly) {
    auto D = data({"abcd"});
    TText T(&Factory, D.get());
    T.GetEditor().SetCaretIndex(1);
    T.TextKeyUp(vkRight);
    T.TextKeyUp(vkRight); // b, c
    D->SetFontSize(20);
    D->Notify();
    TGlyphContext& C = T.GetContext();
    EXPECT_EQ(C.FontAt(1)->Size, 10);
    EXPECT_EQ(C.FontAt(2)->Size, 20);
    EXPECT_EQ(C.FontAt(3)->Size, 20);
    EXPECT_EQ(C.FontAt(4)->Size, 10);
    EXPECT_EQ(D->NodeCount, 3);
}

// A text of a saved label bound to a variable: its mark lies on it from its first drawing, not
// at the label's corner until the data next changes.
TEST_F(Texts, TheMarkOfABoundTextLiesOnItFromTheStart) {
    auto D = data({"abcdef"});
    D->DynamicsFieldName = "Price";
    TText T(&Factory, D.get());
    ASSERT_NE(T.Hatch, nullptr);
    QImage Page = Canvas(300, 200);
    {
        QPainter P(&Page);
        TViewData V = MakeView(1);
        T.GetDecorator()->Draw(P, V);
    }
    // The mark's pen, blue; where it is drawn.
    QRect Marked;
    for (int y = 0; y < Page.height(); ++y)
        for (int x = 0; x < Page.width(); ++x)
            if (Page.pixelColor(x, y) == QColor(0x55, 0x55, 0xFF))
                Marked |= QRect(x, y, 1, 1);
    ASSERT_FALSE(Marked.isEmpty());
    const QRect Text(int(T.GetXOrigin()), int(T.GetYOrigin()), int(std::ceil(T.GetWidth())),
                     int(std::ceil(T.GetHeight())));
    EXPECT_TRUE(Text.adjusted(-1, -1, 1, 1).contains(Marked))
        << Marked.x() << "," << Marked.y() << " " << Marked.width() << "x" << Marked.height();
    EXPECT_GE(Marked.width(), Text.width() - 1);
}

TEST_F(Texts, DisplayModesShowTheFieldAndGiveTheDesignBack) {
    auto D = data({"ab"});
    TFont Other;
    Other.Name = "Fixed";
    Other.Size = 14;
    TFont First = Other;
    First.Size = 10;
    D->Fonts = {Factory.GetFont(First), Factory.GetFont(Other)};
    D->FontVarFields = {2, 1};
    D->NodeCount = 2;
    D->RootVarField = 3;
    D->DynamicsFieldName = "Price";
    TText T(&Factory, D.get());
    ASSERT_TRUE(T.HasFieldMarker);
    ASSERT_NE(T.Hatch, nullptr);
    EXPECT_EQ(T.GetDecorator(), T.Hatch);

    draw(T, 2);
    EXPECT_EQ(T.LayoutRows(), QStringList{"NO LIMITS"});
    T.SetCaptionSize(5);
    draw(T, 2);
    EXPECT_EQ(T.LayoutRows(), QStringList{"@@@@@"});
    // Data changes while the length shows leave the design rows and runs alone.
    D->XOrigin = 110;
    D->Notify();
    EXPECT_EQ(T.LayoutRows(), QStringList{"@@@@@"});
    EXPECT_FALSE(T.TextKeyDown('x', 1)) << "what stands in for the rows is not edited";
    EXPECT_EQ(T.LayoutRows(), QStringList{"@@@@@"});
    draw(T, 4);
    EXPECT_EQ(T.LayoutRows(), QStringList{"NO CONTENTS"});
    T.SetCaptionSize(0);
    T.SetCaption(QStringLiteral("12.50\r\nEUR\r\n"));
    draw(T, 4);
    EXPECT_EQ(T.LayoutRows(), (QStringList{"12.50", "EUR"}));
    T.SetCaptionSize(3);
    T.SetCaption(QStringLiteral("12.50\r\nEUR\r\n"));
    draw(T, 4);
    EXPECT_EQ(T.LayoutRows(), QStringList{"12."});
    EXPECT_EQ(lines(*D), QStringList{"ab"}) << "saving writes the design rows";

    draw(T, 1);
    EXPECT_EQ(T.LayoutRows(), QStringList{"ab"});
    EXPECT_EQ(T.DisplayMode, 1);
    EXPECT_EQ(D->NodeCount, 2);
    EXPECT_EQ(D->FontVarFields, (std::vector<int32_t>{2, 1}));
    EXPECT_EQ(T.GetContext().FontAt(2)->Size, 14);
    EXPECT_DOUBLE_EQ(T.XOrigin, 110);
}

TEST_F(Texts, BindingAVariableShowsItsNameAndUnbindingKeepsTheFormerLook) {
    auto D = data({""});
    TText T(&Factory, D.get());
    EXPECT_EQ(T.Hatch, nullptr);
    D->DynamicsFieldName = "Price";
    D->Notify();
    EXPECT_EQ(T.LayoutRows(), QStringList{"Price"});
    EXPECT_EQ(lines(*D), QStringList{"Price"});
    ASSERT_NE(T.Hatch, nullptr);
    EXPECT_TRUE(T.HasFieldMarker);
    ASSERT_NE(D->Memento, nullptr);
    EXPECT_EQ(T.GetVariableName(), QStringLiteral("Price"));

    D->DynamicsFieldName.clear();
    D->Notify();
    EXPECT_EQ(T.Hatch, nullptr);
    EXPECT_EQ(T.GetDecorator(), nullptr);
    EXPECT_FALSE(T.HasFieldMarker);
    EXPECT_EQ(T.LayoutRows(), QStringList{""});
    // The data's record brings back the text as it was before the variable.
    auto Restored = data({"other"});
    ASSERT_NE(D->Memento, nullptr);
    D->Memento->RestoreState(*Restored);
    EXPECT_EQ(lines(*Restored), QStringList{""});
    EXPECT_TRUE(Restored->DynamicsFieldName.isEmpty());
}

TEST_F(Texts, PrintValuesWithFilesInsideAndOutsideTheAllowedFolders) {
    QTemporaryDir Outside;
    const auto write = [](const QString& Path, const QByteArray& Bytes) {
        QDir().mkpath(QFileInfo(Path).path());
        QFile F(Path);
        ASSERT_TRUE(F.open(QIODevice::WriteOnly));
        F.write(Bytes);
    };
    const QString Inside = Home.filePath("values/lines.txt");
    write(Inside, "first\r\nsecond\r\n");
    const QString Away = Outside.filePath("lines.txt");
    write(Away, "first\r\nsecond\r\n");
    const QString Big = Home.filePath("values/big.txt");
    write(Big, QByteArray(3000, 'x'));
    const QString Doc = Home.filePath("docs");
    write(Doc + "/near.txt", "near");
    struct {
        QString Value;
        QStringList Rows;
        bool Printed;
    } Cases[] = {
        {"@" + Inside, {"first", "second"}, true},
        // Refused: the value is printed as typed, its first character the line start.
        {"@" + Away, {Away}, true},
        {"@" + Home.filePath("values/../values/lines.txt"),
         {Home.filePath("values/../values/lines.txt")},
         true},
        {"@" + Big, {Big}, true},
        {"@near.txt", {"near"}, true},
        {"12.50", {"12.50"}, true},
        {"two\r\nrows", {"two", "rows"}, true},
        // The design rows, even one that begins with "@".
        {"", {"@design", "text"}, true},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Value.toStdString());
        auto D = data({"@design", "text"});
        D->DynamicsFieldName = "Field";
        TText T(&Factory, D.get());
        T.DocumentFolder = Doc;
        T.SetVariableValue(C.Value);
        EXPECT_EQ(T.LayoutRows(), C.Rows);
        EXPECT_EQ(T.GetVisible(), C.Printed);
        EXPECT_EQ(printed(T), C.Rows.join(QString()));
    }
    // An empty value without the default leaves the text out.
    auto D = data({"design"});
    D->UseDefault = false;
    TText T(&Factory, D.get());
    T.SetVariableValue(QString());
    EXPECT_FALSE(T.GetVisible());
    vantu::testing::TRecordingPrinter Printer;
    TViewData V = MakeView(1);
    T.Print(Printer, V);
    EXPECT_TRUE(Printer.Texts.empty());
}

// A print value breaks at CR LF, CR or LF, and a break at its very end adds no row: it prints
// the rows the designer shows for it, at the same height, and in a fixed frame centred
// vertically the rows stand where those of the value without the final break stand.
TEST_F(Texts, PrintValuesEndingWithABreakPrintNoEmptyRow) {
    const QString File = Home.filePath("values/rows.txt");
    QDir().mkpath(QFileInfo(File).path());
    {
        QFile F(File);
        ASSERT_TRUE(F.open(QIODevice::WriteOnly));
        F.write("A\r\nB\r\n");
    }
    const struct {
        QString Value;
        QStringList Rows;
    } Cases[] = {
        {"A", {"A"}},         {"A\r\nB", {"A", "B"}}, {"A\r\nB\r\n", {"A", "B"}},
        {"A\rB", {"A", "B"}}, {"A\nB\n", {"A", "B"}}, {"@" + File, {"A", "B"}},
    };
    // What a text prints for a value: its rows, its height sized to them, and where the rows
    // of a fixed frame centred vertically are printed.
    struct TPrinted {
        QStringList Rows;
        double Height;
        std::vector<int32_t> Ys;
    };
    const auto print = [this](const QString& Value) {
        TPrinted Out;
        auto D = data({"design"});
        D->DynamicsFieldName = "Field";
        TText T(&Factory, D.get());
        T.SetVariableValue(Value);
        Out.Rows = T.LayoutRows();
        vantu::testing::TRecordingPrinter Sized;
        TViewData Page = MakeView(1);
        T.Print(Sized, Page);
        Out.Height = T.GetHeight();
        auto Framed = data({"design"});
        Framed->DynamicsFieldName = "Field";
        Framed->Autosize = false;
        Framed->Height = 100;
        Framed->VAlign = 1;
        TText F(&Factory, Framed.get());
        F.SetVariableValue(Value);
        vantu::testing::TRecordingPrinter Printer;
        TViewData V = MakeView(1);
        F.Print(Printer, V);
        for (const auto& P : Printer.Texts)
            Out.Ys.push_back(P.Y);
        return Out;
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Value.toStdString());
        const TPrinted Got = print(C.Value);
        const TPrinted Plain = print(C.Rows.join(QStringLiteral("\r\n")));
        EXPECT_EQ(Got.Rows, C.Rows);
        EXPECT_DOUBLE_EQ(Got.Height, Plain.Height);
        EXPECT_DOUBLE_EQ(Got.Height, 12.0 * C.Rows.size() + 1) << "rows 12 high, one more pixel";
        EXPECT_EQ(Got.Ys, Plain.Ys);
        // The designer's display of the value shows the same rows.
        auto D = data({"design"});
        D->DynamicsFieldName = "Field";
        TText T(&Factory, D.get());
        T.SetCaption(C.Value.startsWith(u'@') ? QStringLiteral("A\r\nB\r\n") : C.Value);
        draw(T, 4);
        EXPECT_EQ(T.LayoutRows(), C.Rows);
    }
}
