/*
 * Measures, draws, prints and hit-tests formatted text character by character. A column holds
 * rows, and a row holds characters taken from a factory's pool. Fonts are looked up at the
 * context's cursor, a position counted through the whole text, so the cursor must stand on a
 * character before that character is measured. TColumn::Draw walks the rows, moving the pen and
 * the cursor; TRow::Draw paints the selection and then the characters, or collects the characters
 * under the marquee in a selection pass. For hit-testing, RowAtPos leaves the cursor at the start
 * of the row it finds, which is where CharAtPos needs it.
 */
#include "vantu/document/gTextEngine.h"

#include "printengine/IPrinter_It.h"
#include "vantu/document/gBuffer.h"
#include "vantu/document/gGlyphContext.h"
#include "vantu/document/gTextFactory.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <typeinfo>

namespace vantu::document {

namespace {

int32_t Nearest(double X) {
    return RoundEven(X);
}

// Saves the context's cursor and puts it back when the scope ends.
class TCursorKeeper {
public:
    // Measuring a row walks the cursor over it. The destructor puts the cursor back on an early
    // return or an exception too, so callers can measure in the middle of their own walk.
    explicit TCursorKeeper(TGlyphContext& C) : m_context(C), m_saved(C.CurrentChar) {}
    ~TCursorKeeper() { m_context.CurrentChar = m_saved; }
    int32_t Saved() const { return m_saved; }

private:
    TGlyphContext& m_context;
    int32_t m_saved;
};

// Metrics supplied with the canvas win over those of the context's factory.
IFontMetrics& MetricsOf(TTextCanvas& Canvas, TGlyphContext& Context) {
    if (Canvas.Metrics)
        return *Canvas.Metrics;
    return Context.Factory().Metrics();
}

bool IsStart(const TCharacter& C) {
    return C.Code == StartCharCode;
}

// Sets the top two bits of each colour byte, which pales the colour: 0x0000FF becomes 0xC0C0FF and
// black becomes 0xC0C0C0. White would come out unchanged, so it is mapped to grey first.
int32_t DisabledColor(int32_t Color) {
    if ((Color & 0xFFFFFF) == 0xFFFFFF)
        return 0xC0C0C0;
    return Color | 0xC0C0C0;
}

// Complements the colour, so 0x0000FF becomes 0xFFFF00. White stays white, because its complement,
// black, would be hard to read on the dark fill that DrawCharSelection paints. Bits above the low
// 24 are dropped.
int32_t SelectedColor(int32_t Color) {
    const int32_t C = Color & 0xFFFFFF;
    if (C == 0)
        return 0xFFFFFF;
    if (C == 0xFFFFFF)
        return 0xFFFFFF;
    return 0xFFFFFF - C;
}

} // namespace

namespace TextMetrics {

// Takes the work font from the context, not from a character argument, so the cursor must already
// be in place. Measuring a neighbour overwrites Canvas.Font; callers select again before measuring
// the current character.
void SelectFont(TTextCanvas& Canvas, TGlyphContext& Context) {
    Context.ScaleFontInto(Context.GetWorkFont(), Canvas.Font);
}

void SelectCharFont(const TCharacter& C, TTextCanvas& Canvas, TGlyphContext& Context) {
    if (!IsStart(C)) {
        SelectFont(Canvas, Context);
        return;
    }
    // A start character measures with the font of the first visible character after it.
    if (Context.CurrentChar != Context.CharCount() - 1) {
        // The lookup goes by the cursor, not by C, so the caller must have the cursor on C. A
        // missing font gives a default TFont.
        const TFont* F = Context.FontAt(Context.CurrentChar + 1);
        Canvas.Font = F ? *F : TFont();
        Canvas.Font = Context.ScaleFont(Canvas.Font);
        Context.CapFontSize(Canvas.Font);
    } else {
        // The last character of the text has none after it, so the font at the cursor itself is
        // used.
        const TFont* F = Context.FontAtCursor();
        Canvas.Font = F ? *F : TFont();
        Canvas.Font = Context.ScaleFont(Canvas.Font);
    }
}

int32_t FontAscent(TTextCanvas& Canvas, TGlyphContext& Context) {
    TTextMetric M;
    return MetricsOf(Canvas, Context).GetTextMetrics(Canvas.Font, M) ? M.Ascent : 8;
}

bool FontIsItalic(TTextCanvas& Canvas, TGlyphContext& Context) {
    TTextMetric M;
    return MetricsOf(Canvas, Context).GetTextMetrics(Canvas.Font, M) && M.Italic;
}

int32_t CharAscent(const TCharacter& C, TTextCanvas& Canvas, TGlyphContext& Context) {
    SelectCharFont(C, Canvas, Context);
    return FontAscent(Canvas, Context);
}

// Zooms the font size before scaling and measuring, so the result is already in zoomed pixels and
// must not be multiplied by Zoom again. The size is cut, not rounded: 9 at zoom 1.5 gives 13.
// Canvas.Font is left at the zoomed size, so select the font again before any unzoomed measuring.
int32_t ZoomedCharAscent(TTextCanvas& Canvas, TGlyphContext& Context) {
    Canvas.Font = Context.GetWorkFont();
    Canvas.Font.Size = static_cast<int32_t>(std::trunc(Canvas.Font.Size * Context.Zoom));
    Canvas.Font = Context.ScaleFont(Canvas.Font);
    return FontAscent(Canvas, Context);
}

// Codes below 256 count the font's ascent as their height; higher codes are measured as text, with
// the pixel height as the fallback.
int32_t CharHeight(const TCharacter& C, TTextCanvas& Canvas, TGlyphContext& Context) {
    SelectFont(Canvas, Context);
    if (C.Code < 256)
        return FontAscent(Canvas, Context);
    QSize S;
    if (MetricsOf(Canvas, Context).GetTextExtent(Canvas.Font, QString(QChar(C.Code)), S))
        return S.height();
    return Canvas.Font.PixelHeight();
}

// The result is unzoomed and without CharSpacing; callers add the spacing and then multiply by
// Zoom. A start character is 2 wide whatever its font, and returns before Canvas.Font is touched.
int32_t CharWidth(const TCharacter& C, TTextCanvas& Canvas, TGlyphContext& Context) {
    if (IsStart(C))
        return 2;
    SelectFont(Canvas, Context);
    if (C.Code < 256) {
        TABCWidths W;
        // The three parts add up to the full advance; A and C may be negative where a glyph
        // reaches outside its cell.
        if (MetricsOf(Canvas, Context).GetCharABCWidths(Canvas.Font, C.Code, W))
            return W.A + W.B + W.C;
        return Canvas.Font.Size;
    }
    QSize S;
    if (MetricsOf(Canvas, Context).GetTextExtent(Canvas.Font, QString(QChar(C.Code)), S))
        return S.width();
    return Canvas.Font.PixelHeight();
}

// Maps a pen point, worked out as if the text were upright, to its place in the frame turned by
// Angle. Drawing, printing, the caret, the selection and the marquee test all go through here, so
// they stay aligned at any angle.
TDoublePoint Place(double X, double Y, const TGlyphContext& Context) {
    const int32_t A = Context.Angle;
    double FW = Context.FrameWidth * Context.Zoom;
    double FH = Context.FrameHeight * Context.Zoom;
    const bool Quarter = A == 90 || A == 270;
    if (Quarter)
        std::swap(FW, FH);
    const TDoublePoint M = MidPoint({double(Context.FrameLeft), double(Context.FrameTop)},
                                    {Context.FrameLeft + FW, Context.FrameTop + FH});
    TDoublePoint P{X, Y};
    if (Quarter) {
        const double HW = Context.FrameWidth * Context.Zoom / 2;
        const double HH = Context.FrameHeight * Context.Zoom / 2;
        // A quarter turn swaps the frame's sides about the same top-left corner, which moves its
        // centre. A 200 by 100 frame at 0,0 has its centre at 100,50 upright and at 50,100 turned;
        // the shift of -50,+50 brings the upright centre onto M before the rotation.
        P = {X - HW + HH, Y + HW - HH};
    }
    if (A == 0)
        return P;
    return TransformPoint(P, RotationAboutPoint(M, A));
}

} // namespace TextMetrics

using namespace TextMetrics;

// ---- TCharacter ----

void TCharacter::SetFont(const TFont* Font, TGlyphContext& Context) {
    Context.SetFontRange(Font, 1);
}

// The answer depends on the context's cursor and not on this object, so move the cursor to the
// character first.
const TFont* TCharacter::GetFont(TGlyphContext& Context) {
    return Context.FontAtCursor();
}

// ---- TRow ----

TRow::TRow(TTextFactory& Factory) : m_factory(&Factory) {
    // A new row starts with a start character at index 0, so visible characters begin at index 1
    // and an empty row still has something to measure and a place for the caret.
    Chars.push_back(Factory.GetCharacter(StartCharCode));
}

TRow::~TRow() {
    // Back to the pool that made them, which is the one that can free them.
    for (TCharacter* C : Chars)
        m_factory->ReleaseCharacter(C);
}

// Index names the character to insert after, so 0 puts the item right behind the start character.
// A negative index, or one at or past the last character, appends. The row then releases the item
// in its destructor. Null, or a glyph that is not a TCharacter, throws.
void TRow::Insert(int32_t Index, TTextGlyph* Item) {
    auto* C = dynamic_cast<TCharacter*>(Item);
    if (!C)
        throw ETextEngineError(std::string("Insertion de ") +
                               (Item ? Item->ClassName() : "nil") +
                               " dans un TRow. /n Pas bien.");
    if (Index >= CharCount() - 1 || Index < 0)
        Chars.push_back(C);
    else
        Chars.insert(Chars.begin() + Index + 1, C);
}

// Removes the pointer without releasing the character to the pool; the destructor releases just
// what is still in the list. An index out of range does nothing.
void TRow::Delete(int32_t Index) {
    if (Index >= 0 && Index < CharCount())
        Chars.erase(Chars.begin() + Index);
}

// The code comes from Index but the font comes from the cursor, so the two must agree. An invalid
// index or failed metrics give 1.
int32_t TRow::OverhangA(int32_t Index, TTextCanvas& Canvas, TGlyphContext& Context) {
    SelectFont(Canvas, Context);
    TABCWidths W;
    if (Index < 0 || Index >= CharCount() ||
        !MetricsOf(Canvas, Context).GetCharABCWidths(Canvas.Font, Char(Index)->Code, W))
        return 1;
    return std::abs(W.A);
}

// The cursor must be on the row's first character on entry, as for the other row measures; it is
// put back on return. The result is unzoomed.
int32_t TRow::RowAscent(TTextCanvas& Canvas, TGlyphContext& Context) {
    TCursorKeeper Keep(Context);
    int32_t Result = 0;
    for (TCharacter* C : Chars) {
        Result = std::max(Result, CharAscent(*C, Canvas, Context));
        Context.MoveCursor(1);
    }
    return Result;
}

int32_t TRow::RowDescent(TTextCanvas& Canvas, TGlyphContext& Context) {
    TCursorKeeper Keep(Context);
    int32_t Result = 0;
    for (size_t i = 0; i < Chars.size(); ++i) {
        SelectFont(Canvas, Context);
        TTextMetric M;
        if (MetricsOf(Canvas, Context).GetTextMetrics(Canvas.Font, M))
            Result = std::max(Result, M.Descent);
        Context.MoveCursor(1);
    }
    return Result;
}

// Keeps the height of largest magnitude together with its sign: 12, -15 and 14 give -15.
// ColumnHeight relies on the sign to decide whether to add the descent.
int32_t TRow::RowHeight(TTextCanvas& Canvas, TGlyphContext& Context) {
    TCursorKeeper Keep(Context);
    int32_t Result = 0;
    for (size_t i = 0; i < Chars.size(); ++i) {
        SelectFont(Canvas, Context);
        TTextMetric M;
        if (MetricsOf(Canvas, Context).GetTextMetrics(Canvas.Font, M) &&
            std::abs(M.Height) > std::abs(Result))
            Result = M.Height;
        Context.MoveCursor(1);
    }
    return Result;
}

// Gives the overhang and slant of the character after i, moving the cursor there and back because
// the font follows the cursor. The last character reports its own overhang and a next character
// that is not italic, which closes an italic run at the end of the row. Canvas.Font is left on the
// neighbour's font.
void TRow::NextCharValues(int32_t i, TTextCanvas& Canvas, TGlyphContext& Context, int32_t& Ov,
                          bool& NextItalic) {
    if (i == CharCount() - 1) {
        Ov = OverhangA(i, Canvas, Context);
        NextItalic = false;
        return;
    }
    const int32_t Here = Context.CurrentChar;
    Context.MoveCursor(1);
    Ov = OverhangA(i + 1, Canvas, Context);
    NextItalic = FontIsItalic(Canvas, Context);
    Context.CurrentChar = Here;
}

// The result is zoomed. Each advance is rounded on its own, as in Draw, so the sum matches the
// pen's travel: three characters 3 wide at zoom 1.2 take 4 each, 12 in all, not 11 for the rounded
// total.
int32_t TRow::RowWidth(TTextCanvas& Canvas, TGlyphContext& Context) {
    TCursorKeeper Keep(Context);
    const double Z = Context.Zoom;
    int32_t Total = 0;
    for (int32_t i = 0; i < CharCount(); ++i) {
        int32_t Ov = 0;
        bool NextItalic = false;
        NextCharValues(i, Canvas, Context, Ov, NextItalic);
        SelectFont(Canvas, Context);
        const bool Italic = FontIsItalic(Canvas, Context);
        // An italic first visible character adds its own overhang on the left.
        if (Italic && i == 1)
            Total += Nearest(OverhangA(1, Canvas, Context) * Z);
        Total += Nearest((CharWidth(*Char(i), Canvas, Context) + Context.CharSpacing) * Z);
        // The end of an italic run adds the following overhang, leaving room for the slant. The
        // start character at index 0 is exempt.
        if (Italic && !NextItalic && i != 0)
            Total += Nearest(Ov * Z);
        Context.MoveCursor(1);
    }
    return Total + Nearest(2 * Z);
}

// The offset is unzoomed, hence the division of the zoomed row width; callers multiply it by Zoom
// again. A frame 100 wide with a row 60 wide at zoom 2 leaves 70: alignment 2 gives 70, alignments
// 3 and 4 give 35. A row wider than the frame gives a negative offset.
int32_t TRow::RowXOffset(TTextCanvas& Canvas, TGlyphContext& Context) {
    const double Z = Context.Zoom == 0 ? 1.0 : Context.Zoom;
    const double X = Context.FrameWidth - RowWidth(Canvas, Context) / Z;
    switch (Context.HAlign) {
    case 2:
        return Nearest(X);
    case 3:
    case 4:
        return Nearest(X) / 2;
    default:
        return 0;
    }
}

void TRow::Draw(TTextCanvas& Canvas, TGlyphContext& Context) {
    TCursorKeeper Keep(Context);
    const double Z = Context.Zoom;
    // Painted before any character, so the fill lies under the text.
    DrawSelection(Canvas, Context);
    const int32_t RowTop = Context.PenY;
    const int32_t AscZ = Nearest(RowAscent(Canvas, Context) * Z);
    Context.PenX += Nearest(RowXOffset(Canvas, Context) * Z);
    const uint8_t H = Context.HAlign;
    // These alignments advance the pen by measured widths; alignment 5 takes its advances from
    // Context.CharWidths instead.
    const bool Flowing = H == 1 || H == 2 || H == 3;
    for (int32_t i = 0; i < CharCount(); ++i) {
        TCharacter& C = *Char(i);
        int32_t Ov = 0;
        bool NextItalic = false;
        bool Italic = false;
        if (Flowing) {
            // Every character sits on the row's baseline.
            Context.PenY = RowTop + AscZ - ZoomedCharAscent(Canvas, Context);
            NextCharValues(i, Canvas, Context, Ov, NextItalic);
            SelectFont(Canvas, Context);
            Italic = FontIsItalic(Canvas, Context);
            if (Italic && i == 1)
                Context.PenX += Nearest(OverhangA(1, Canvas, Context) * Z);
        } else if (H == 5) {
            Context.PenY = RowTop - 1;
        }
        // A selection pass draws no characters. It widens SelStart..SelEnd to cover the characters
        // the marquee touches: hits at 4, 5 and 8 give 4..4, then 4..5, then 4..8, so the ones
        // between are included.
        if (!Context.SelectionPass) {
            DrawChar(C, Canvas, Context);
        } else if (CharInClip(C, Canvas, Context)) {
            if (Context.SelStart == -1) {
                Context.SelStart = Context.CurrentChar;
                Context.SelEnd = Context.CurrentChar;
            } else if (Context.SelStart < Context.CurrentChar) {
                Context.SelEnd = Context.CurrentChar;
            } else {
                Context.SelStart = Context.CurrentChar;
            }
        }
        if (Flowing) {
            Context.PenX += Nearest((CharWidth(C, Canvas, Context) + Context.CharSpacing) * Z);
            if (Italic && !NextItalic && i != 0)
                Context.PenX += Nearest(Ov * Z);
        } else if (H == 5) {
            if (static_cast<size_t>(i + 1) < Context.CharWidths.size())
                Context.PenX += Context.CharWidths[static_cast<size_t>(i + 1)];
        }
        // The pen has already advanced, so the caret stands behind the character it names; on the
        // start character it stands before the first visible one. These frame-relative values are
        // replaced by placed coordinates when PlaceCaret runs.
        if (Context.CaretPos == Context.CurrentChar && Context.CaretEnabled) {
            Context.CaretX = Context.PenX - Context.FrameLeft;
            Context.CaretY = Context.PenY - Context.FrameTop;
            if (Context.CaretMoved)
                PlaceCaret(Canvas, Context);
        }
        Context.MoveCursor(1);
    }
    // The baseline shifts of single characters are undone, because TColumn::Draw adds the row's
    // height to this value.
    Context.PenY = RowTop;
}

void TRow::PlaceCaret(TTextCanvas& Canvas, TGlyphContext& Context) {
    Context.CaretX = Context.PenX;
    Context.CaretY = Context.PenY;
    // Cleared so that the caret is placed once per move and not on every draw.
    Context.CaretMoved = false;
    SelectFont(Canvas, Context);
    TTextMetric M;
    const int32_t H = MetricsOf(Canvas, Context).GetTextMetrics(Canvas.Font, M) ? M.Height : 0;
    const double Z = Context.Zoom;
    int32_t Width, Height;
    // On a quarter turn the caret lies flat, so its length becomes the width and its thickness the
    // height.
    if (Context.Angle == 90 || Context.Angle == 270) {
        Width = Nearest(Z * H);
        Height = Nearest(Z);
    } else {
        Width = Nearest(Z);
        Height = Nearest(H * Z);
    }
    // Placement: the pen point turned with the frame; a caret wholly outside is not shown.
    const TDoublePoint P = Place(Context.PenX, Context.PenY, Context);
    Context.CaretX = Nearest(P.X);
    Context.CaretY = Nearest(P.Y);
    // The placed point is the caret's upper end in upright text. Turned by 180 the caret extends
    // upwards from it, and by 270 to the left, so the rectangle's corner is moved back.
    if (Context.Angle == 180)
        Context.CaretY -= Height;
    if (Context.Angle == 270)
        Context.CaretX -= Width;
    double FW = Context.FrameWidth * Z, FH = Context.FrameHeight * Z;
    if (Context.Angle == 90 || Context.Angle == 270)
        std::swap(FW, FH);
    if (Context.CaretX + Width < Context.FrameLeft || Context.CaretX > Context.FrameLeft + FW ||
        Context.CaretY + Height < Context.FrameTop || Context.CaretY > Context.FrameTop + FH) {
        // CaretRect keeps its previous value here, so check CaretVisible before using it.
        Context.CaretVisible = false;
        return;
    }
    // A caret partly outside is cut to the frame. With the frame's top at 0, a caret at -3 of
    // height 10 becomes one at 0 of height 7.
    if (Context.Angle == 0 || Context.Angle == 180) {
        const double Bottom = Context.FrameHeight * Z + Context.FrameTop;
        if (Context.CaretY + Height > Bottom)
            Height = Nearest(Bottom - Context.CaretY);
        if (Context.CaretY < Context.FrameTop) {
            Height += Context.CaretY - Context.FrameTop;
            Context.CaretY = Context.FrameTop;
        }
    } else {
        // FrameHeight is the horizontal extent here, since a quarter turn swaps the sides.
        const double Right = Context.FrameHeight * Z + Context.FrameLeft;
        if (Context.CaretX + Width > Right)
            Width = Nearest(Right - Context.CaretX);
        if (Context.CaretX < Context.FrameLeft) {
            Width += Context.CaretX - Context.FrameLeft;
            Context.CaretX = Context.FrameLeft;
        }
    }
    CaretWidth = Width;
    CaretHeight = Height;
    Context.CaretVisible = true;
    Context.CaretRect = QRect(Context.CaretX, Context.CaretY, Width, Height);
}

// Walks the row with its own pen travel and restores both pen and cursor, since Draw goes on from
// the same origin. The fill height is the row's ascent plus descent, so characters of mixed sizes
// get an even band.
void TRow::DrawSelection(TTextCanvas& Canvas, TGlyphContext& Context) {
    TCursorKeeper Keep(Context);
    const int32_t SavedX = Context.PenX, SavedY = Context.PenY;
    const double Z = Context.Zoom;
    const int32_t RowTop = Context.PenY;
    const int32_t RowH =
        Nearest(RowAscent(Canvas, Context) * Z) + Nearest(RowDescent(Canvas, Context) * Z);
    Context.PenX += Nearest(RowXOffset(Canvas, Context) * Z);
    for (int32_t i = 0; i < CharCount(); ++i) {
        Context.PenY = RowTop;
        int32_t Ov = 0;
        bool Dummy = false;
        NextCharValues(i, Canvas, Context, Ov, Dummy);
        bool NextItalic = false;
        if (i != 0 && i != CharCount() - 1) {
            const int32_t Here = Context.CurrentChar;
            Context.CurrentChar = Here - 1;
            SelectFont(Canvas, Context);
            NextItalic = FontIsItalic(Canvas, Context);
            Context.CurrentChar = Here;
        }
        SelectFont(Canvas, Context);
        const bool Italic = FontIsItalic(Canvas, Context);
        if (Italic && i == 1)
            Context.PenX += Nearest(OverhangA(1, Canvas, Context) * Z);
        // A SelEnd of -1 means there is no selection; the pen still advances.
        if (Context.SelEnd != -1)
            DrawCharSelection(*Char(i), Ov, RowH, Canvas, Context);
        Context.PenX += Nearest((CharWidth(*Char(i), Canvas, Context) + Context.CharSpacing) * Z);
        if (Italic && !NextItalic && i != 0)
            Context.PenX += Nearest(Ov * Z);
        Context.MoveCursor(1);
    }
    Context.PenX = SavedX;
    Context.PenY = SavedY;
}

void TRow::DrawCharSelection(TCharacter& C, int32_t Ov, int32_t RowH, TTextCanvas& Canvas,
                             TGlyphContext& Context) {
    // The ends may be in either order: a start of 7 and an end of 3 select 3 to 7, both included.
    const int32_t Lo = std::min(Context.SelStart, Context.SelEnd);
    const int32_t Hi = std::max(Context.SelStart, Context.SelEnd);
    if (Context.CurrentChar < Lo || Context.CurrentChar > Hi)
        return;
    const double Z = Context.Zoom;
    const int32_t W = CharWidth(C, Canvas, Context);
    // A one-shot request, answered by the first selected character reached. The anchor is divided
    // by Zoom: pen 40,60 with a width of 5, a row height of 20 and zoom 2 gives 15,25.
    if (Context.CaptureAnchor) {
        Context.SelectionAnchor = {(Context.PenX - std::ceil(W * Z)) / Z,
                                   (Context.PenY - RowH / 2.0) / Z};
        Context.CaptureAnchor = false;
    }
    SelectFont(Canvas, Context);
    // Two opposite corners are enough for right-angle turns, but rotation can swap them, so the
    // fill below sorts them first.
    const TDoublePoint A = Place(Context.PenX, Context.PenY, Context);
    const TDoublePoint B = Place(Context.PenX + std::ceil((W + Context.CharSpacing + Ov) * Z),
                                 Context.PenY + RowH, Context);
    const TRect R{Nearest(A.X), Nearest(A.Y), Nearest(B.X), Nearest(B.Y)};
    if (Canvas.Painter && !Context.Printing) {
        // A QRect built from two points includes both, hence the 1 taken off the right and bottom.
        const QRect Q(QPoint(std::min(R.Left, R.Right), std::min(R.Top, R.Bottom)),
                      QPoint(std::max(R.Left, R.Right) - 1, std::max(R.Top, R.Bottom) - 1));
        Canvas.Painter->fillRect(Q, ColorOf(0x353535));
    }
    // Added even when nothing is painted, and with the corners unsorted.
    Context.ClipRegion.AddRect(R);
}

// Tests a box smaller than the cell, so a marquee that just grazes the edge does not select. A
// cell of 10 by 20 counts from 1 to 9 across and from 6 to 20 down. The pen must be at the
// character.
bool TextMetrics::CharInClip(const TCharacter& C, TTextCanvas& Canvas, TGlyphContext& Context) {
    const double Z = Context.Zoom;
    const int32_t W = CharWidth(C, Canvas, Context);
    const int32_t H = CharHeight(C, Canvas, Context);
    const int32_t AW = Nearest((W + Context.CharSpacing) * Z);
    const int32_t AH = Nearest(H * Z);
    TDoublePoint A = Place(Context.PenX + 0.1 * AW, Context.PenY + Nearest(0.3 * AH), Context);
    // After a turn the second corner may lie left of or above the first; both are ordered before
    // the box is built.
    TDoublePoint B = Place(Context.PenX + 0.9 * AW, Context.PenY + AH, Context);
    OrderDoubleCorners(A, B);
    const QRect Box(QPoint(Nearest(A.X), Nearest(A.Y)), QPoint(Nearest(B.X) - 1, Nearest(B.Y) - 1));
    return Box.intersects(Context.MarqueeRect.normalized());
}

void TextMetrics::DrawChar(const TCharacter& C, TTextCanvas& Canvas, TGlyphContext& Context) {
    if (Context.Printing) {
        PrintChar(C, Canvas, Context);
        return;
    }
    if (IsStart(C) || !Canvas.Painter)
        return;
    const TFont& Work = Context.GetWorkFont();
    // Converts points to pixels at the current zoom: at 96 pixels per inch, 12 points at zoom 1
    // make 16. The size may be negative, so the magnitude is passed on.
    const int32_t Pixels = Nearest(DocumentPixelsPerInch * Work.Size * Context.Zoom / 72.0);
    QFont QF = Work.ToQFont(std::abs(Pixels));
    if (!Context.BarcodeTextMode && Context.WidthCoeff != 1.0)
        QF.setStretch(std::clamp(static_cast<int>(std::lround(Context.WidthCoeff * 100)), 1, 4000));
    int32_t Color = Work.Color;
    if (Context.Disabled)
        Color = DisabledColor(Color);
    // Applied after the disabled tint, so a selected character in disabled text inverts the tinted
    // colour.
    if (Context.SelEnd != -1 && Context.CurrentChar >= std::min(Context.SelStart, Context.SelEnd) &&
        Context.CurrentChar <= std::max(Context.SelStart, Context.SelEnd))
        Color = SelectedColor(Color);
    const TDoublePoint P = Place(Context.PenX, Context.PenY, Context);
    QPainter& Painter = *Canvas.Painter;
    Painter.save();
    Painter.setFont(QF);
    Painter.setPen(ColorOf(Color));
    Painter.setBackgroundMode(Qt::TransparentMode);
    Painter.translate(Nearest(P.X), Nearest(P.Y));
    // The escapement turns counter-clockwise; the cell's top-left is the reference point.
    if (Context.Angle != 0)
        Painter.rotate(-Context.Angle);
    // drawText positions the baseline, so the ascent is added to put the top of the cell at the
    // translated origin.
    Painter.drawText(QPointF(0, QFontMetricsF(QF).ascent()), QString(QChar(C.Code)));
    Painter.restore();
}

// Sends the full font state before each character, since neighbours may differ in font. Start
// characters, and a context without a printer, output nothing.
void TextMetrics::PrintChar(const TCharacter& C, TTextCanvas& Canvas, TGlyphContext& Context) {
    if (IsStart(C) || !Context.Printer)
        return;
    SelectFont(Canvas, Context);
    IPrinter_It& Printer = *Context.Printer;
    Printer.SetFontName(Canvas.Font.Name);
    Printer.SetFontStyle(Canvas.Font.Style);
    Printer.SetFontColor(static_cast<uint32_t>(Canvas.Font.Color));
    Printer.SetFontSize(Canvas.Font.Size);
    Printer.SetFontCharset(Canvas.Font.Charset);
    Printer.SetFontAngle(Context.Angle);
    Printer.SetFontWidthScale(Context.WidthCoeff);
    const TDoublePoint P = Place(Context.PenX, Context.PenY, Context);
    Printer.ExtTextOut(Nearest(P.X), Nearest(P.Y), QString(QChar(C.Code)));
}

// Returns the index of the character the caret should follow. The cursor is put back but PenX is
// left where the scan stopped, so reset the pen before using it again.
int32_t TRow::CharAtPos(int32_t X, TTextCanvas& Canvas, TGlyphContext& Context) {
    TCursorKeeper Keep(Context);
    int32_t Width = 0, Index = 0;
    // An X beyond the end of the row belongs to the last character.
    if (ScanToX(X, Canvas, Context, Width, Index))
        return CharCount() - 1;
    // PenX is now the right edge of the character hit. If that character spans 20 to 30, an X of
    // 23 lies left of the middle and gives the one before it, while 27 gives the character itself.
    if (Index != 0 && X < Context.PenX - Nearest((Width + Context.CharSpacing) * Context.Zoom / 2))
        return Index - 1;
    return Index;
}

// Advances the pen until a character's right edge reaches X, then returns false with that
// character's index and unzoomed width. Returns true, with Index equal to CharCount, when the row
// ends first. Pen and cursor are left moved; CharAtPos restores the cursor.
bool TRow::ScanToX(int32_t X, TTextCanvas& Canvas, TGlyphContext& Context, int32_t& Width,
                   int32_t& Index) {
    const double Z = Context.Zoom;
    Context.PenX += Nearest(RowXOffset(Canvas, Context) * Z);
    bool ItalicBefore = false;
    for (int32_t r = 0; r < CharCount(); ++r) {
        const bool Last = r == CharCount() - 1;
        int32_t Ov = 0;
        bool Dummy = false;
        NextCharValues(r, Canvas, Context, Ov, Dummy);
        if (!Last && r > 0) {
            const int32_t Here = Context.CurrentChar;
            Context.CurrentChar = Here - 1;
            SelectFont(Canvas, Context);
            ItalicBefore = ItalicBefore || FontIsItalic(Canvas, Context);
            Context.CurrentChar = Here;
        }
        Width = CharWidth(*Char(r), Canvas, Context);
        Context.PenX += Nearest((Width + Context.CharSpacing) * Z);
        SelectFont(Canvas, Context);
        if (FontIsItalic(Canvas, Context) && !ItalicBefore) {
            TABCWidths W;
            const int32_t Cw =
                MetricsOf(Canvas, Context).GetCharABCWidths(Canvas.Font, Char(r)->Code, W) ? W.C
                                                                                           : 0;
            Context.PenX += Nearest((std::abs(Cw) + Ov + Context.CharSpacing) * Z);
            // The slant allowance goes into Width too, because CharAtPos halves it to find the
            // character's middle.
            Width += std::abs(Cw) + Ov;
        }
        if (Context.PenX >= X) {
            Index = r;
            return false;
        }
        Context.MoveCursor(1);
    }
    Index = CharCount();
    return true;
}

// ---- TColumn ----

TColumn::~TColumn() {
    // The last row goes first.
    while (!Rows.empty())
        Rows.pop_back();
}

// The row ends up at Index itself, unlike TRow::Insert, which inserts after it. The index is
// clamped, so a negative one means the front and a large one the end; a null row is ignored.
void TColumn::Insert(int32_t Index, std::unique_ptr<TRow> Row) {
    if (!Row)
        return;
    Index = std::clamp(Index, 0, RowCount());
    Rows.insert(Rows.begin() + Index, std::move(Row));
}

// Hands the removed row to the caller. A bad index gives null, and so does the only remaining row,
// so this call never empties a column.
std::unique_ptr<TRow> TColumn::Delete(int32_t Index) {
    if (Index < 0 || Index >= RowCount() || RowCount() <= 1)
        return nullptr;
    std::unique_ptr<TRow> Row = std::move(Rows[static_cast<size_t>(Index)]);
    Rows.erase(Rows.begin() + Index);
    return Row;
}

// An index out of range falls back to the first row; null comes back just for an empty column. The
// column keeps ownership.
TRow* TColumn::GetRow(int32_t Index) const {
    if (Rows.empty())
        return nullptr;
    if (Index < 0 || Index >= RowCount())
        return Rows.front().get();
    return Rows[static_cast<size_t>(Index)].get();
}

// Start characters are counted: rows showing "ab" and "c" make 3 + 2 = 5. The cursor counts the
// same way.
int32_t TColumn::CharCount() const {
    int32_t N = 0;
    for (const auto& R : Rows)
        N += R->CharCount();
    return N;
}

// Unzoomed, unlike ColumnWidth, whose row widths already include Zoom. The cursor must be at the
// column's first character.
int32_t TColumn::ColumnHeight(TTextCanvas& Canvas, TGlyphContext& Context) {
    TCursorKeeper Keep(Context);
    int32_t H = 0;
    for (const auto& R : Rows) {
        const int32_t RH = R->RowHeight(Canvas, Context);
        H += std::abs(RH);
        // A negative height has its descent added: -15 with a descent of 3 counts as 18.
        if (RH < 0)
            H += R->RowDescent(Canvas, Context);
        Context.MoveCursor(R->CharCount());
    }
    return H + 1;
}

int32_t TColumn::ColumnWidth(TTextCanvas& Canvas, TGlyphContext& Context) {
    TCursorKeeper Keep(Context);
    int32_t W = 0;
    for (const auto& R : Rows) {
        W = std::max(W, R->RowWidth(Canvas, Context));
        Context.MoveCursor(R->CharCount());
    }
    return W - 1;
}

// Unzoomed; callers multiply by Zoom. A frame 100 high around text 41 high leaves 59, so alignment
// 2 gives 59 and alignments 1 and 3 give 29. Text taller than the frame gives a negative offset
// and starts above it.
int32_t TColumn::VerticalOffset(TTextCanvas& Canvas, TGlyphContext& Context) {
    const double Y = Context.FrameHeight - ColumnHeight(Canvas, Context);
    switch (Context.VAlign) {
    case 1:
    case 3:
        return Nearest(Y) / 2;
    case 2:
        return Nearest(Y);
    default:
        return 0;
    }
}

// Expects the pen at the frame's origin and the cursor on the first character. Neither is
// restored: the cursor ends past the last character and the pen below the last row.
void TColumn::Draw(TTextCanvas& Canvas, TGlyphContext& Context) {
    const double Z = Context.Zoom;
    Context.PenY += Nearest(VerticalOffset(Canvas, Context) * Z);
    const int32_t Left = Context.PenX;
    for (const auto& R : Rows) {
        R->Draw(Canvas, Context);
        // Measured while the cursor is still at the row's start, where R->Draw put it back; moving
        // the cursor first would measure with the next row's fonts.
        Context.PenY +=
            Nearest((R->RowAscent(Canvas, Context) + R->RowDescent(Canvas, Context)) * Z);
        Context.PenX = Left;
        Context.MoveCursor(R->CharCount());
    }
}

// Leaves the cursor on the start character of the row found, so that CharAtPos can follow
// directly. PenY is left moved as well.
int32_t TColumn::RowAtPos(int32_t Y, TTextCanvas& Canvas, TGlyphContext& Context) {
    const double Z = Context.Zoom;
    Context.PenY += Nearest(VerticalOffset(Canvas, Context) * Z);
    int32_t Found = RowCount() - 1;
    std::vector<int32_t> Starts;
    for (int32_t r = 0; r < RowCount(); ++r) {
        TRow* R = Rows[static_cast<size_t>(r)].get();
        Starts.push_back(Context.CurrentChar);
        Context.PenY +=
            Nearest((R->RowAscent(Canvas, Context) + R->RowDescent(Canvas, Context)) * Z);
        if (Context.PenY >= Y) {
            Found = r;
            // A Y above the top of this row, taken from its height, belongs to the row before, so
            // the cursor goes back to that row's recorded start.
            if (r > 0 && Y < Context.PenY - R->RowHeight(Canvas, Context) * Z) {
                Found = r - 1;
                Context.CurrentChar = Starts[static_cast<size_t>(r - 1)];
            }
            return Found;
        }
        Context.MoveCursor(R->CharCount());
    }
    // A Y below all the rows picks the last one. With no rows the result is -1 and the cursor is
    // not moved.
    if (!Starts.empty())
        Context.CurrentChar = Starts.back();
    return Found;
}

// ---- TZColumnList ----

TColumn* TZColumnList::GetItems(int32_t Index) const {
    if (Index < 0 || Index > Count() - 1)
        throw ETextEngineError("Column index " + std::to_string(Index) + " out of 0.." +
                               std::to_string(Count() - 1));
    return m_items[static_cast<size_t>(Index)].get();
}

// Destroys the columns from last to first, the same order in which a column drops its rows.
void TZColumnList::Clear() {
    while (!m_items.empty())
        m_items.pop_back();
}

} // namespace vantu::document
