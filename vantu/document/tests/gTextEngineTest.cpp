#include "vantu/document/gTextEngine.h"
#include "vantu/document/gGlyphContext.h"
#include "vantu/document/gTextFactory.h"

#include "FixedFontMetrics.h"
#include "GuiApp.h"
#include "platform/com/ComPtr.h"

#include <QImage>
#include <QPainter>

#include <cmath>
#include <set>
#include <string>

#include <gtest/gtest.h>

using namespace vantu::document;
using vantu::document::testing::TFixedMetrics;
using vantu::document::testing::TRecordingPrinter;

namespace {

// One column of rows over fixed metrics: a font of size 10 has ascent 10, descent 2 and
// characters 5 pixels wide.
class Layout {
public:
    explicit Layout(const QStringList& Rows, int32_t Size = 10, TTextFactory* Shared = nullptr)
        : F(Shared ? Shared : &Own) {
        TFont Desc;
        Desc.Name = "Fixed";
        Desc.Size = Size;
        Font = F->GetFont(Desc);
        C = TGlyphContextFactory::CreateContext(Font, F);
        int32_t Total = 0;
        for (const QString& Text : Rows) {
            std::unique_ptr<TRow> R = F->CreateRow();
            for (QChar Ch : Text)
                R->Insert(R->CharCount(), F->GetCharacter(Ch.unicode()));
            Total += R->CharCount();
            Col.Insert(Col.RowCount(), std::move(R));
        }
        C->InsertChars(Total);
        Canvas.Metrics = &F->Metrics();
        C->FrameLeft = 100;
        C->FrameTop = 50;
        C->FrameWidth = 40;
        C->FrameHeight = 24;
    }

    // Prints the column and answers where each character went.
    std::vector<TRecordingPrinter::TText> Printed() {
        vantu::ComPtr<TRecordingPrinter> P(new TRecordingPrinter);
        C->Printing = true;
        C->Printer = P.get();
        Start();
        Col.Draw(Canvas, *C);
        C->Printing = false;
        C->Printer = nullptr;
        return P->Texts;
    }
    void Start() {
        C->ResetCursor();
        C->PenX = C->FrameLeft;
        C->PenY = C->FrameTop;
    }

    TFixedMetrics Metrics;
    TTextFactory Own{&Metrics};
    TTextFactory* F;
    const TFont* Font;
    std::unique_ptr<TGlyphContext> C;
    TColumn Col;
    TTextCanvas Canvas;
};

TEST(TextLayout, RowWidthCountsTheStartCharacterAndTheClosingMargin) {
    Layout L({"", "ab"});
    EXPECT_EQ(L.Col.GetRow(0)->RowWidth(L.Canvas, *L.C), 4);
    L.C->Zoom = 1.5;
    EXPECT_EQ(L.Col.GetRow(0)->RowWidth(L.Canvas, *L.C), 6);
    L.C->Zoom = 1;
    L.C->CurrentChar = 1;
    EXPECT_EQ(L.Col.GetRow(1)->RowWidth(L.Canvas, *L.C), 2 + 5 + 5 + 2);
    L.C->CharSpacing = 1;
    EXPECT_EQ(L.Col.GetRow(1)->RowWidth(L.Canvas, *L.C), 3 + 6 + 6 + 2);
    EXPECT_EQ(L.C->CurrentChar, 1); // measuring leaves the cursor where it was
}

TEST(TextLayout, ColumnExtentsAndVerticalAlignment) {
    Layout L({"abc", "", "abcdefgh"});
    EXPECT_EQ(L.Col.CharCount(), 4 + 1 + 9);
    EXPECT_EQ(L.Col.ColumnHeight(L.Canvas, *L.C), 3 * 12 + 1);
    EXPECT_EQ(L.Col.ColumnWidth(L.Canvas, *L.C), (2 + 8 * 5 + 2) - 1);

    Layout Tall({""}, 16); // one row of height 20: a column 21 high
    Tall.C->FrameHeight = 50;
    EXPECT_EQ(Tall.Col.ColumnHeight(Tall.Canvas, *Tall.C), 21);
    const std::pair<uint8_t, int32_t> Cases[] = {{0, 0}, {1, 14}, {3, 14}, {2, 29}};
    for (const auto& [VAlign, Offset] : Cases) {
        Tall.C->VAlign = VAlign;
        EXPECT_EQ(Tall.Col.VerticalOffset(Tall.Canvas, *Tall.C), Offset) << int(VAlign);
    }
}

TEST(TextLayout, HorizontalAlignmentPlacesEachRowInTheFrame) {
    struct {
        uint8_t HAlign;
        int32_t FirstX[2];
    } Cases[] = {
        {1, {102, 102}},
        {0, {102, 102}},
        {2, {100 + 26 + 2, 100 + 31 + 2}}, // frame 40 less rows of 14 and 9
        {3, {100 + 13 + 2, 100 + 15 + 2}}, // Nearest(31) div 2 = 15
    };
    for (const auto& Case : Cases) {
        Layout L({"ab", "c"});
        L.C->HAlign = Case.HAlign;
        const auto Texts = L.Printed();
        if (Case.HAlign == 0) {
            // Characters of an unset alignment are not advanced: all stand at the row start.
            ASSERT_EQ(Texts.size(), 3u);
            EXPECT_EQ(Texts[1].X, 102 - 2 + 0);
            continue;
        }
        ASSERT_EQ(Texts.size(), 3u);
        EXPECT_EQ(Texts[0].X, Case.FirstX[0]) << int(Case.HAlign);
        EXPECT_EQ(Texts[1].X, Case.FirstX[0] + 5);
        EXPECT_EQ(Texts[2].X, Case.FirstX[1]) << int(Case.HAlign);
        EXPECT_EQ(Texts[0].Y, 50);
        EXPECT_EQ(Texts[2].Y, 62); // one row of ascent 10 and descent 2 further down
    }
}

TEST(TextLayout, CharactersSitOnTheRowsBaseline) {
    TFixedMetrics Metrics;
    TTextFactory Factory(&Metrics);
    Layout L({"ab"}, 10, &Factory);
    TFont Big;
    Big.Name = "Fixed";
    Big.Size = 20;
    L.C->CurrentChar = 2;
    L.C->SetFontRange(Factory.GetFont(Big), 1); // 'b' twice as large
    const auto Texts = L.Printed();
    ASSERT_EQ(Texts.size(), 2u);
    EXPECT_EQ(Texts[0].Y, 50 + 20 - 10);
    EXPECT_EQ(Texts[1].Y, 50);
    EXPECT_EQ(Texts[1].Size, 20);
    EXPECT_EQ(Texts[1].X, 102 + 5);
}

TEST(TextLayout, QuarterTurnsTurnThePenAboutTheFrameCentre) {
    struct {
        int32_t Angle;
        QPoint A, B;
    } Cases[] = {
        {0, {102, 50}, {107, 50}},
        // Frame 40 x 24 shown 24 wide and 40 high: the text reads upwards from the lower left.
        {90, {100, 88}, {100, 83}},
        {180, {138, 74}, {133, 74}},
        {270, {124, 52}, {124, 57}},
    };
    for (const auto& Case : Cases) {
        Layout L({"ab"});
        L.C->Angle = Case.Angle;
        const auto Texts = L.Printed();
        ASSERT_EQ(Texts.size(), 2u);
        EXPECT_EQ(QPoint(Texts[0].X, Texts[0].Y), Case.A) << Case.Angle;
        EXPECT_EQ(QPoint(Texts[1].X, Texts[1].Y), Case.B) << Case.Angle;
        EXPECT_EQ(Texts[0].Angle, Case.Angle);
    }
}

TEST(TextLayout, FixedAdvancesSitOnePixelAboveTheRow) {
    Layout L({"123"});
    L.C->HAlign = 5;
    L.C->SetCharWidths({7, 11, 13, 17}, 1.0);
    EXPECT_EQ(L.C->CharWidths.size(), 3u);
    const auto Texts = L.Printed();
    ASSERT_EQ(Texts.size(), 3u);
    EXPECT_EQ(Texts[0].Y, 49);
    // Start character advances by entry 1, '1' by entry 2; '2' finds no entry 3.
    EXPECT_EQ(Texts[0].X, 100 + 11);
    EXPECT_EQ(Texts[1].X, 100 + 11 + 13);
    EXPECT_EQ(Texts[2].X, 100 + 11 + 13);
}

TEST(TextLayout, CaretStandsAfterItsCharacter) {
    Layout L({""});
    L.C->FrameWidth = 100;
    L.C->HAlign = 2;
    EXPECT_EQ(L.Col.GetRow(0)->RowXOffset(L.Canvas, *L.C), 96);
    L.C->CaretEnabled = true;
    L.C->CaretPos = 0;
    L.Start();
    L.Col.Draw(L.Canvas, *L.C);
    EXPECT_EQ(L.C->CaretX, 98);
    EXPECT_EQ(L.C->CaretY, 0);

    // A moved caret is placed in view pixels, as high as the row.
    Layout M({"ab"});
    M.C->CaretEnabled = true;
    M.C->SetCaretPosition(2);
    EXPECT_TRUE(M.C->CaretMoved);
    M.Start();
    M.Col.Draw(M.Canvas, *M.C);
    EXPECT_FALSE(M.C->CaretMoved);
    EXPECT_TRUE(M.C->CaretVisible);
    EXPECT_EQ(M.C->CaretRect, QRect(112, 50, 1, 12));

    // Cut to the frame's height.
    Layout N({"ab"});
    N.C->FrameHeight = 8;
    N.C->CaretEnabled = true;
    N.C->SetCaretPosition(1);
    N.Start();
    N.Col.Draw(N.Canvas, *N.C);
    EXPECT_EQ(N.C->CaretRect, QRect(107, 50, 1, 8));
}

TEST(TextLayout, HitTestsFindRowsAndCaretPositions) {
    Layout L({"ab", "cde", ""});
    struct {
        int32_t Y, Row;
    } Rows[] = {{50, 0}, {55, 0}, {62, 0}, {63, 1}, {74, 1}, {80, 2}, {900, 2}};
    for (const auto& R : Rows) {
        L.Start();
        EXPECT_EQ(L.Col.RowAtPos(R.Y, L.Canvas, *L.C), R.Row) << R.Y;
        // The cursor is left on the row's first character.
        const int32_t Starts[] = {0, 3, 7};
        EXPECT_EQ(L.C->CurrentChar, Starts[R.Row]);
    }
    // Characters of "ab": start [100, 102), a [102, 107), b [107, 112); the answer is the
    // character after which the caret goes.
    struct {
        int32_t X, Char;
    } Chars[] = {{90, 0}, {101, 0}, {104, 0}, {105, 1}, {106, 1}, {109, 1}, {110, 2}, {300, 2}};
    for (const auto& Ch : Chars) {
        L.Start();
        EXPECT_EQ(L.Col.GetRow(0)->CharAtPos(Ch.X, L.Canvas, *L.C), Ch.Char) << Ch.X;
    }
}

TEST(TextLayout, MarqueeSelectsTheCharactersItOverlaps) {
    Layout L({"ab", "cd"});
    L.C->SelectionPass = true;
    L.C->MarqueeRect = QRect(108, 55, 2, 2); // inside 'b' only
    L.Start();
    QImage Img(200, 120, QImage::Format_RGB32);
    QPainter P(&Img);
    L.Canvas.Painter = &P;
    L.Col.Draw(L.Canvas, *L.C);
    EXPECT_EQ(L.C->SelStart, 2);
    EXPECT_EQ(L.C->SelEnd, 2);
    // Down to 'c' on the next row.
    L.C->SelStart = L.C->SelEnd = -1;
    L.C->MarqueeRect = QRect(QPoint(103, 55), QPoint(109, 70));
    L.Start();
    L.Col.Draw(L.Canvas, *L.C);
    EXPECT_EQ(L.C->SelStart, 1);
    EXPECT_EQ(L.C->SelEnd, 5);
    // The upper 30 % of a character is not part of its box.
    L.C->SelStart = L.C->SelEnd = -1;
    L.C->MarqueeRect = QRect(103, 50, 8, 2);
    L.Start();
    L.Col.Draw(L.Canvas, *L.C);
    EXPECT_EQ(L.C->SelEnd, -1);
}

TEST(TextLayout, RowsAndColumnsGuardTheirLists) {
    Layout L({"a"});
    try {
        L.Col.GetRow(0)->Insert(0, &L.Col);
        FAIL();
    } catch (const ETextEngineError& E) {
        EXPECT_STREQ(E.what(), "Insertion de TColumn dans un TRow. /n Pas bien.");
    }
    EXPECT_EQ(L.Col.GetRow(0)->CharCount(), 2);
    EXPECT_EQ(L.Col.GetRow(5), L.Col.GetRow(0));
    EXPECT_EQ(L.Col.Delete(0), nullptr); // the last row stays
    EXPECT_EQ(L.Col.RowCount(), 1);
    Layout Two({"a", "bc"});
    std::unique_ptr<TRow> Taken = Two.Col.Delete(1); // handed over, not freed
    ASSERT_NE(Taken, nullptr);
    EXPECT_EQ(Taken->CharCount(), 3);
    EXPECT_EQ(Two.Col.RowCount(), 1);
    TZColumnList Columns;
    Columns.Add(std::make_unique<TColumn>());
    EXPECT_NO_THROW(Columns.GetItems(0));
    EXPECT_THROW(Columns.GetItems(-1), ETextEngineError);
    EXPECT_THROW(Columns.GetItems(1), ETextEngineError);
}

TEST(TextLayout, UnreadableMetricsFallBack) {
    Layout L({"a"});
    L.Metrics.Fail = true;
    L.C->CurrentChar = 1;
    TTextCanvas& Cv = L.Canvas;
    EXPECT_EQ(TextMetrics::CharAscent(*L.Col.GetRow(0)->Char(1), Cv, *L.C), 8);
    EXPECT_EQ(TextMetrics::CharWidth(*L.Col.GetRow(0)->Char(1), Cv, *L.C), 10); // the size
    L.C->CurrentChar = 0;
    EXPECT_EQ(L.Col.GetRow(0)->OverhangA(1, Cv, *L.C), 1);
}

// The font a character is measured with is the one at the cursor, capped and scaled, whatever
// font the canvas held before: each field of it, for a run of another face and for a canvas
// font left by a character of another run.
TEST(TextLayout, EachCharacterTakesTheFontOfItsOwnRun) {
    Layout L({"ab"});
    TFont Other;
    Other.Name = "Serif";
    Other.Size = 14;
    Other.Style = fsBold | fsItalic;
    Other.Color = 0x0000FF;
    Other.Charset = 2;
    const TFont* Second = L.F->GetFont(Other);
    L.C->CurrentChar = 2;
    L.C->SetFontRange(Second, 1);
    struct Case {
        double Coeff;
        int32_t MaxSize;
        int32_t Angle;
    };
    for (const Case& K : {Case{1.0, 0, 0}, Case{1.5, 0, 90}, Case{1.0, 12, 0}, Case{2.0, 12, 0}}) {
        L.C->WidthCoeff = K.Coeff;
        L.C->MaxFontSize = K.MaxSize;
        L.C->LimitFontSize = K.MaxSize > 0;
        L.C->Angle = K.Angle;
        for (int32_t At : {1, 2, 1, 2, 2, 1}) {
            L.C->CurrentChar = At;
            TFont Want = *L.C->FontAt(At);
            if (K.MaxSize > 0 && Want.Size > K.MaxSize)
                Want.Size = K.MaxSize;
            if (K.Coeff != 1.0) {
                Want.Width = int32_t(std::lround(Want.Size / 2 * K.Coeff));
                Want.Escapement = K.Angle * 10;
            }
            TextMetrics::SelectFont(L.Canvas, *L.C);
            const TFont& Got = L.Canvas.Font;
            const std::string Where = "at " + std::to_string(At) + ", coeff " +
                                      std::to_string(K.Coeff) + ", cap " +
                                      std::to_string(K.MaxSize);
            EXPECT_TRUE(Got.SameAs(Want))
                << Where << ": " << Got.Name.toStdString() << " " << Got.Size;
            EXPECT_EQ(Got.Width, Want.Width) << Where;
            EXPECT_EQ(Got.Escapement, Want.Escapement) << Where;
        }
    }
    EXPECT_EQ(L.C->FontAt(1)->Name, "Fixed");
    EXPECT_EQ(L.C->FontAt(2)->Name, "Serif");
}

// Real fonts: what a drawn text inks lies inside the extents the layout measured.
TEST(TextDrawing, InkStaysInsideTheMeasuredExtents) {
    vantu::document::testing::EnsureGuiApp();
    TTextFactory Factory; // the installed fonts
    TFont Desc;
    Desc.Name = "Liberation Sans";
    Desc.Size = 14;
    const TFont* Font = Factory.GetFont(Desc);
    auto C = TGlyphContextFactory::CreateContext(Font, &Factory);
    TColumn Col;
    int32_t Total = 0;
    for (const QString Text : {QString("Hello W"), QString("Jy|gq")}) {
        std::unique_ptr<TRow> R = Factory.CreateRow();
        for (QChar Ch : Text)
            R->Insert(R->CharCount(), Factory.GetCharacter(Ch.unicode()));
        Total += R->CharCount();
        Col.Insert(Col.RowCount(), std::move(R));
    }
    C->InsertChars(Total);
    for (double Zoom : {1.0, 2.0}) {
        TTextCanvas Canvas;
        C->Zoom = Zoom;
        const int32_t W = Col.ColumnWidth(Canvas, *C) + 1;
        const int32_t H = Col.ColumnHeight(Canvas, *C);
        C->FrameWidth = W / Zoom;
        C->FrameHeight = H;
        C->FrameLeft = 20;
        C->FrameTop = 30;
        QImage Img(400, 300, QImage::Format_RGB32);
        Img.fill(Qt::white);
        QPainter P(&Img);
        Canvas.Painter = &P;
        C->ResetCursor();
        C->PenX = 20;
        C->PenY = 30;
        Col.Draw(Canvas, *C);
        P.end();
        const QRect Extent(20, 30, W, static_cast<int>(H * Zoom));
        int Inked = 0;
        for (int y = 0; y < Img.height(); ++y)
            for (int x = 0; x < Img.width(); ++x)
                if (Img.pixel(x, y) != qRgb(255, 255, 255)) {
                    ++Inked;
                    ASSERT_TRUE(Extent.contains(x, y)) << x << "," << y << " zoom " << Zoom;
                }
        EXPECT_GT(Inked, 100);
    }
}

TEST(TextDrawing, SelectedAndDisabledColours) {
    vantu::document::testing::EnsureGuiApp();
    TTextFactory Factory;
    TFont Desc;
    Desc.Name = "DejaVu Sans";
    Desc.Size = 40;
    Desc.Color = 0x0000FF; // red
    const TFont* Font = Factory.GetFont(Desc);
    auto C = TGlyphContextFactory::CreateContext(Font, &Factory);
    TColumn Col;
    std::unique_ptr<TRow> R = Factory.CreateRow();
    R->Insert(1, Factory.GetCharacter(u'M'));
    Col.Insert(0, std::move(R));
    C->InsertChars(2);
    C->FrameWidth = 100;
    C->FrameHeight = 100;
    auto Colours = [&] {
        QImage Img(120, 120, QImage::Format_RGB32);
        Img.fill(Qt::white);
        QPainter P(&Img);
        TTextCanvas Canvas;
        Canvas.Painter = &P;
        C->ResetCursor();
        C->PenX = C->PenY = 0;
        Col.Draw(Canvas, *C);
        P.end();
        std::set<QRgb> Seen;
        for (int y = 0; y < Img.height(); ++y)
            for (int x = 0; x < Img.width(); ++x)
                Seen.insert(Img.pixel(x, y) & 0xFFFFFF);
        return Seen;
    };
    EXPECT_TRUE(Colours().count(0xFF0000));
    C->SelStart = 1;
    C->SelEnd = 1;
    auto Selected = Colours(); // red drawn inverse over the dark highlight
    EXPECT_TRUE(Selected.count(0x00FFFF));
    EXPECT_TRUE(Selected.count(0x353535));
    EXPECT_FALSE(Selected.count(0xFF0000));
    C->SelEnd = -1;
    C->Disabled = true;
    EXPECT_TRUE(Colours().count(0xFFC0C0)); // red or-ed with silver
}

} // namespace
