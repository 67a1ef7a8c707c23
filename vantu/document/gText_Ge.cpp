/*
 * Lays out, measures, draws and prints a text in a frame that can be turned, and splits a
 * variable's value into printable rows. BuildLayout makes rows of pooled characters and a context
 * of font runs from the data; UpdateFromData takes later changes in, and StoreToData writes the
 * runs back. Drawing and printing follow one path: settings go to the context, the text is
 * measured, the base class places the corner points, these are turned, and the column is walked.
 * The context's cursor is shared state, so a walk over the columns starts by resetting it.
 */
#include "vantu/document/gText_Ge.h"

#include "platform/path/Path.h"
#include "platform/text/Cp1252.h"
#include "vantu/document/gBuffer.h"
#include "vantu/document/gGrip.h"
#include "vantu/document/gMonoGlyph.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace vantu::document {

namespace {
int32_t Nearest(double X) {
    return RoundEven(X);
}

// The background of a frame W by H on the view, its first corner at Corner, turned by Angle.
QRectF TurnedFrame(const TDoublePoint& Corner, double W, double H, int32_t Angle) {
    double DX = W, DY = H;
    // With W 100 and H 40, an angle of 90 gives DX 40 and DY -100: the first corner is then the
    // lower left one. The normalizing below makes width and height positive again.
    switch (Angle) {
    case 90:
        DX = H, DY = -W;
        break;
    case 180:
        DX = -W, DY = -H;
        break;
    case 270:
        DX = -H, DY = W;
        break;
    default:
        break;
    }
    return QRectF(QPointF(Corner.X, Corner.Y), QPointF(Corner.X + DX, Corner.Y + DY)).normalized();
}
} // namespace

TText_Ge::TText_Ge(TTextFactory* Factory, TTextData* AData)
    : TGeometricGlyph(AData, true), TextFactory(Factory) {
    Visible = true;
    Zoom = 1.0;
    Width = 0;
    Height = 0;
    BuildLayout();
    Init();
}

// The loop relies on the decorator's destructor to move Decorator on to the next one or to null;
// otherwise it would delete the same object again.
TText_Ge::~TText_Ge() {
    Context.reset();
    Columns.Clear();
    // The decorators around the glyph go with it.
    while (Decorator)
        delete Decorator;
}

TTextCanvas TText_Ge::MakeCanvas(QPainter* Painter) const {
    TTextCanvas C;
    C.Painter = Painter;
    C.Metrics = &TextFactory->Metrics();
    return C;
}

// ---- Layout ----

void TText_Ge::BuildLayout() {
    // The order matters: fonts are resolved in the cache first, then a new context replaces the
    // old one, then the rows are filled, and the font runs come last because they are laid over
    // the characters the rows hold.
    TTextData& D = *TextData();
    Columns.Clear();
    DynamicsFieldName = D.DynamicsFieldName;
    D.TextFactory = TextFactory;
    if (D.NodeCount > 0) {
        // The indices run parallel to Fonts, and a null font takes the default one. RootFont
        // serves as a scratch variable in this loop; its real value is set from RootFontIndex
        // below.
        D.FontIndices.resize(D.Fonts.size());
        for (size_t i = 0; i < D.Fonts.size(); ++i) {
            const TFont* F = D.Fonts[i] ? D.Fonts[i] : TextFactory->GetDefaultFont();
            RootFont = TextFactory->GetFont(*F);
            D.FontIndices[i] = TextFactory->IndexOfFont(*RootFont);
        }
        D.RootFontIndex = D.FontIndices.empty() ? 0 : D.FontIndices.front();
    } else if (D.FontName != QLatin1String("none")) {
        D.RootFontIndex = TextFactory->IndexOfFont(*TextFactory->GetFont(D.SingleFont()));
    } else {
        D.RootFontIndex = 0;
    }
    RootFont = TextFactory->GetFontByIndex(D.RootFontIndex);
    if (!Storing)
        D.SetFontName(RootFont->Name);
    Context = TGlyphContextFactory::CreateContext(RootFont, TextFactory);
    Context->MaxFontSize = 1000;
    Context->ResetCursor();
    ShapePoints.assign(4, {});
    TransformedPoints.assign(4, {});
    ViewPoints.assign(4, {});
    Editing = false;
    CaretColumn = CaretRow = CaretChar = 0;
    // Set before UpdateFromData, which would otherwise end in StoreToData and replace the runs in
    // the data by those of a context that has no characters yet. The loop over FontVarFields below
    // still needs them.
    Building = true;
    UpdateFromData(D);

    std::unique_ptr<TColumn> Created = TextFactory->CreateColumn();
    TColumn* Col = Created.get();
    Columns.Add(std::move(Created));
    // Lines that are all empty count as no text. The column then gets one row holding just its
    // start character, so the caret and the cursor have a character to stand on.
    if (!D.Lines.join(QString()).isEmpty()) {
        for (qsizetype i = 0; i < D.Lines.size(); ++i) {
            std::unique_ptr<TRow> Row = TextFactory->CreateRow();
            const QString Text = FilterText(D.Lines[i]);
            // Starts at 1 because a stored line begins with its start character, which CreateRow
            // has already put in the row. A line of the start character and "abc" adds three
            // characters, giving a CharCount of 4.
            for (qsizetype k = 1; k < Text.size(); ++k)
                Row->Insert(Row->CharCount(), TextFactory->GetCharacter(Text[k].unicode()));
            Col->Insert(CaretRow + static_cast<int32_t>(i), std::move(Row));
        }
    } else {
        Col->Insert(0, TextFactory->CreateRow());
    }

    // The runs cover the characters the layout really holds, so a data whose recorded count
    // is off cannot walk the cursor past the runs.
    Context->InsertChars(Col->CharCount());
    if (D.NodeCount > 0) {
        int32_t Start = 0;
        for (size_t i = 0; i < D.FontIndices.size() && i < D.FontVarFields.size(); ++i) {
            Context->CurrentChar = Start;
            // A run is cut to what is left. With 10 characters and runs of 6 and 8, the second
            // starts at 6 and covers 4; a third would start at 14, get a negative N and be
            // skipped.
            const int32_t N = std::min(D.FontVarFields[i], Context->CharCount() - Start);
            if (N > 0)
                Context->SetFontRange(TextFactory->GetFontByIndex(D.FontIndices[i]), N);
            Start += D.FontVarFields[i];
        }
    } else {
        Context->CurrentChar = 0;
        Context->SetFontRange(TextFactory->GetFontByIndex(D.RootFontIndex), Context->CharCount());
    }
    Context->ResetCursor();
    // Called while Building is still set: the way through UpdateCaretFont to SyncFontAttributes
    // then clears Modified, so laying out a text does not leave its data marked as changed.
    SetEditing(false);
    Building = false;
    DisplayMode = 1;
}

void TText_Ge::UpdateFromData(TGlyphData_Ge& AData) {
    // The cast is unchecked, so the caller must pass the data of a text.
    auto& D = static_cast<TTextData&>(AData);
    if (Context)
        Context->NeedsLayout = true;
    // BuildLayout calls this method again with Building set, and that inner call takes the values
    // over, so the outer one just returns. The flag is cleared first to keep a later update from
    // rebuilding once more.
    if (D.RebuildLayout && !Building) {
        Columns.Clear();
        D.RebuildLayout = false;
        BuildLayout();
        return;
    }
    // This test and the next compare the data with the glyph's old values, so they must stay ahead
    // of the base class's update.
    if (D.Angle != Angle && HasFieldMarker && Memento)
        followAngleInMemento(D);
    if (Disabled != D.Disabled)
        DisabledToggled = !DisabledToggled;
    TGeometricGlyph::UpdateFromData(AData);
    if (Context)
        Context->NeedsRedraw = true;
    UseDefault = D.UseDefault;
    RootFont = TextFactory->GetFont(D.SingleFont());
    HAlign = D.HAlign;
    VAlign = D.VAlign;
    Bordered = D.Bordered;
    Autosize = D.Autosize;
    // Leaving the fit mode sets both coefficients back to 1 in the context and in TextData, ahead
    // of the copying from data to context below.
    if (FitinWindow && !D.FitinWindow)
        ResetCoefficients();
    FitinWindow = D.FitinWindow;
    CharSpacing = D.CharSpacing;
    if (Context) {
        Context->HeightCoeff = D.Hcoeff;
        Context->WidthCoeff = D.Wcoeff;
        Context->CharSpacing = D.CharSpacing;
        ApplyDataFont(D);
    }
    UpdateFieldMarker(D);
    if (!Building && Context)
        StoreToData();
    if (Decorator)
        Decorator->UpdateFromData(AData);
}

// The record of a text with a variable field holds its design attributes; a turn of the text
// reaches the record too, so going back to the design text keeps the new angle and place.
void TText_Ge::followAngleInMemento(TTextData& D) {
    // The record is not edited in place. It is restored into a clone, the clone is turned and
    // moved, and a new record is taken from it, so D keeps its current attributes. The glyph keeps
    // one copy and the data gets another.
    std::unique_ptr<TGlyphData_Ge> Clone = D.Clone();
    Clone->RestoreMemento(*Memento);
    Memento.reset();
    Clone->SetAngle(D.Angle);
    Clone->MoveVisualXOrigin(D.VisualXOrigin);
    Clone->MoveVisualYOrigin(D.VisualYOrigin);
    Memento = Clone->CreateMemento(mkAttributes);
    D.SetMemento(D.CloneMemento(Memento.get()));
}

void TText_Ge::ApplyDataFont(TTextData& AData) {
    // A text with several runs is left alone, since one font over the whole range would wipe out
    // their differences. While Building is set the runs are laid by BuildLayout itself.
    if (AData.NodeCount != 0 || Building || !Context || Context->CharCount() == 0)
        return;
    const int32_t Saved = Context->CurrentChar;
    Context->CurrentChar = 0;
    Context->SetFontRange(RootFont, Context->CharCount());
    Context->CurrentChar = Saved;
}

// Rewrites the data's runs in full from the context. A NodeCount of 0 stands for one font
// throughout: the run lists stay empty and RootFontIndex alone describes the text. The cursor is
// left reset, not restored.
void TText_Ge::StoreToData() {
    TTextData& D = *TextData();
    D.FontIndices.clear();
    D.FontVarFields.clear();
    D.RootVarField = Context->RootNode->Count;
    Context->ResetCursor();
    const TFont* F = Context->FontAtCursor();
    D.RootFontIndex = F ? TextFactory->IndexOfFont(*F) : 0;
    D.NodeCount = Context->RootNode->ChildCount();
    D.Fonts.clear();
    if (D.NodeCount > 0)
        for (const TNode::TRun& R : Context->RootNode->Runs()) {
            D.FontIndices.push_back(TextFactory->IndexOfFont(*R.Font));
            D.FontVarFields.push_back(R.Count);
            D.Fonts.push_back(R.Font);
        }
}

void TText_Ge::StoreColumnLines() {
    // In the other display modes the rows hold field lengths or values, and storing those would
    // replace the design text. The start characters are stored along with the rest, as BuildLayout
    // expects them at the front of each line.
    if (DisplayMode != 1 || !Column())
        return;
    TTextData& D = *TextData();
    D.Lines.clear();
    for (const auto& R : Column()->Rows) {
        QString S;
        for (TCharacter* C : R->Chars)
            S.append(QChar(C->Code));
        D.Lines.append(S);
    }
}

void TText_Ge::SetEditing(bool Value) {
    if (Storing)
        return;
    // The runs are stored when an edit ends, that is on the change from editing to not editing;
    // other calls leave the data's runs alone.
    if (Editing && !Value)
        StoreToData();
    Editing = Value;
    Context->Editing = Value;
    Context->NeedsLayout = true;
    UpdateCaretFont();
}

void TText_Ge::UpdateCaretFont() {
    // FontAtCursor answers for the cursor's place, so the cursor visits the caret for the lookup
    // and then goes back. A negative position comes back as 0.
    const int32_t Saved = std::max(Context->CurrentChar, 0);
    Context->CurrentChar = GetCaretIndex();
    Context->WorkFont = *Context->FontAtCursor();
    Context->CurrentChar = Saved;
    SyncFontAttributes();
}

void TText_Ge::SyncFontAttributes() {
    // Gives the data the font attributes to show: those of the selection, of the whole text when
    // not editing, or else of the character at the caret. A Mixed flag tells that its attribute
    // varies within the range.
    TTextData& D = *TextData();
    D.MixedName = D.MixedColor = D.MixedSize = D.MixedCharset = false;
    D.MixedBold = D.MixedItalic = D.MixedUnderline = D.MixedStrikeOut = false;
    const TFont* Last = nullptr;
    if (SelectionActive || !Editing) {
        int32_t A = 0, B = LastCharIndex();
        if (SelectionActive) {
            A = std::min(Context->SelStart, Context->SelEnd);
            B = std::max(Context->SelStart, Context->SelEnd);
        }
        A = std::max(A, 0);
        B = std::min(B, LastCharIndex());
        const TFont* Prev = Context->FontAt(A);
        for (int32_t i = A; i <= B; ++i) {
            const TFont* F = Context->FontAt(i);
            // Each character is compared with the one before it, and the flags add up. Sizes 10,
            // 10, 12 set MixedSize at the third character, and it stays set to the end of the
            // range.
            D.MixedName |= F->Name != Prev->Name;
            D.MixedColor |= F->Color != Prev->Color;
            D.MixedSize |= F->Size != Prev->Size;
            D.MixedCharset |= F->Charset != Prev->Charset;
            D.MixedBold |= F->HasStyle(fsBold) != Prev->HasStyle(fsBold);
            D.MixedItalic |= F->HasStyle(fsItalic) != Prev->HasStyle(fsItalic);
            D.MixedUnderline |= F->HasStyle(fsUnderline) != Prev->HasStyle(fsUnderline);
            D.MixedStrikeOut |= F->HasStyle(fsStrikeOut) != Prev->HasStyle(fsStrikeOut);
            Prev = F;
            Last = F;
        }
    } else {
        Last = Context->FontAt(GetCaretIndex());
    }
    // The values come from the last character visited: sizes 10, 10, 12 give 12 together with
    // MixedSize. An empty range leaves Last null and the data's font as it was.
    if (Last) {
        D.SetFontName(Last->Name);
        D.SetFontSize(Last->Size);
        D.FontColor = Last->Color;
        D.Charset = Last->Charset;
        D.SetFontStyle(Last->Style);
    }
    D.NotifyOthers(this);
    if (Building)
        D.Modified = false;
}

void TText_Ge::ApplyFontToRange(int32_t From, int32_t To) {
    TTextData& D = *TextData();
    // Index 1 is the first character after the row's start character. Starting there takes the
    // start character in as well, so it gets the same font as the text it opens.
    if (CharIndexInRow(From) == 1)
        --From;
    if (From > To)
        std::swap(From, To);
    const bool Mixed = D.MixedName || D.MixedColor || D.MixedSize || D.MixedCharset ||
                       D.MixedBold || D.MixedItalic || D.MixedUnderline || D.MixedStrikeOut;
    const int32_t Saved = Context->CurrentChar;
    // With no attribute mixed, the whole range gets RootFont in one call. To is inclusive, so 3 to
    // 5 covers three characters.
    if (!Mixed) {
        Context->CurrentChar = From;
        Context->SetFontRange(RootFont, To - From + 1);
    } else {
        const TFont Data = D.SingleFont();
        for (int32_t i = From; i <= To; ++i) {
            // A mixed attribute stays as the character has it, and the others come from the data.
            // With MixedName set and a common size of 12, each character keeps its own face and
            // gets size 12.
            TFont F = *Context->FontAt(i);
            if (!D.MixedName)
                F.Name = Data.Name;
            if (!D.MixedColor)
                F.Color = Data.Color;
            if (!D.MixedCharset)
                F.Charset = Data.Charset;
            if (!D.MixedSize)
                F.Size = Data.Size;
            if (!D.MixedBold)
                F.SetStyle(fsBold, Data.HasStyle(fsBold));
            if (!D.MixedItalic)
                F.SetStyle(fsItalic, Data.HasStyle(fsItalic));
            if (!D.MixedStrikeOut)
                F.SetStyle(fsStrikeOut, Data.HasStyle(fsStrikeOut));
            if (!D.MixedUnderline)
                F.SetStyle(fsUnderline, Data.HasStyle(fsUnderline));
            Context->CurrentChar = i;
            Context->SetFontRange(TextFactory->GetFont(F), 1);
        }
    }
    Context->CurrentChar = Saved;
}

// ---- Caret helpers ----

int32_t TText_Ge::LastCharIndex() const {
    // Start characters count too: a text of one empty row has CharCount 1 and last index 0.
    return Column() ? Column()->CharCount() - 1 : 0;
}

int32_t TText_Ge::RowOfChar(int32_t Index) const {
    int32_t Start = 0;
    // With rows of 4 and 3 characters, index 3 lies in row 0 and index 4 in row 1. An index past
    // the end, such as 9, answers row 0.
    for (int32_t r = 0; Column() && r < Column()->RowCount(); ++r) {
        const int32_t N = Column()->Rows[static_cast<size_t>(r)]->CharCount();
        if (Index < Start + N)
            return r;
        Start += N;
    }
    return 0;
}

int32_t TText_Ge::CharIndexInRow(int32_t Index) const {
    int32_t Start = 0;
    const int32_t Rows = Column() ? Column()->RowCount() : 0;
    for (int32_t r = 0; r < Rows; ++r) {
        const int32_t N = Column()->Rows[static_cast<size_t>(r)]->CharCount();
        // The last row also takes indices past its end: with rows of 4 and 3 characters, index 5
        // gives 1 and index 9 gives 5.
        if (Index < Start + N || r == Rows - 1)
            return Index - Start;
        Start += N;
    }
    return Index;
}

int32_t TText_Ge::GetCaretIndex() const {
    // Turns column, row and character into one index over the text by adding the counts of all
    // that lies before the caret. With rows of 4 and 3 characters, row 1 and character 2 give 6. A
    // caret beyond the text is clamped to the last character.
    int32_t I = 0;
    for (int32_t c = 0; c < CaretColumn && c < Columns.Count(); ++c)
        I += Columns.GetItems(c)->CharCount();
    for (int32_t r = 0; Column() && r < CaretRow && r < Column()->RowCount(); ++r)
        I += Column()->Rows[static_cast<size_t>(r)]->CharCount();
    I += CaretChar;
    return std::clamp(I, 0, std::max(LastCharIndex(), 0));
}

bool TText_Ge::IsVoidText() const {
    // Index 0 is the start character of a single row, so anything above it means a visible
    // character or a second row.
    if (LastCharIndex() > 0)
        return false;
    // While the view shows field lengths or values, the design rows must be empty too.
    return (LastDisplayModes & 1) != 0 || TextData()->Lines.isEmpty();
}

// Works from the stored design lines, not from the rows on show. Each line loses its start
// character, and the separators stand between lines, with none after the last.
QString TText_Ge::GetDisplayText() const {
    QStringList Rows;
    for (const QString& L : TextData()->Lines)
        Rows.append(L.mid(1));
    return Rows.join(QChar(0x0D));
}

// ---- Sizes ----

double TText_Ge::MeasureNaturalWidth() {
    TTextCanvas Canvas = MakeCanvas(nullptr);
    const int32_t Saved = Context->CurrentChar;
    Context->ResetCursor();
    double W = 0;
    for (int32_t c = 0; c < Columns.Count(); ++c)
        W += Columns.GetItems(c)->ColumnWidth(Canvas, *Context);
    Context->CurrentChar = Saved;
    // The widths were summed at the context's zoom, so 150 pixels at zoom 1.5 give 100. A zoom of
    // 0 counts as 1 to keep the division defined.
    const double Z = Context->Zoom == 0 ? 1.0 : Context->Zoom;
    return W / Z;
}

void TText_Ge::ScaleWidthCoefficient(double Factor) {
    // Never below 0.05: 0.1 scaled by 0.3 would be 0.03 and becomes 0.05. The data gets the same
    // value, because UpdateFromData copies the data's coefficient to the context and would
    // otherwise bring the old one back.
    Context->WidthCoeff = std::max(Context->WidthCoeff * Factor, 0.05);
    TextData()->Wcoeff = Context->WidthCoeff;
}

void TText_Ge::ResetCoefficients() {
    if (Context) {
        Context->WidthCoeff = 1.0;
        Context->HeightCoeff = 1.0;
    }
    TextData()->Wcoeff = 1.0;
    TextData()->Hcoeff = 1.0;
}

void TText_Ge::ResetDefaultSize() {
    Width = 8.0;
    Height = TextFactory->GetDefaultFont()->PixelHeight();
}

void TText_Ge::MeasureText() {
    TTextCanvas Canvas = MakeCanvas(nullptr);
    Context->ResetCursor();
    double Z = Context->Zoom;
    double PixelW = Width * Z, PixelH = Height * Z;
    if (Autosize) {
        // Height comes unzoomed from the columns and Width zoomed. At zoom 2, a height of 30 and a
        // width of 200 give Height 30, PixelH 60, Width 100 and PixelW 200. Columns stand side by
        // side, so widths add up while the tallest one sets the height.
        if (Z == 0)
            Z = 1.0;
        int32_t H = 0, W = 0;
        for (int32_t c = 0; c < Columns.Count(); ++c) {
            H = std::max(H, Columns.GetItems(c)->ColumnHeight(Canvas, *Context));
            W += Columns.GetItems(c)->ColumnWidth(Canvas, *Context);
        }
        Height = H;
        PixelW = W;
        Width = PixelW / Z;
        // An empty or very narrow text keeps a width of 8. At zoom 2, a measured 10 pixels make 5
        // units, which are raised to 8, and PixelW becomes 16.
        if (Width <= 8.0) {
            Width = 8.0;
            PixelW = 8 * Z;
        }
        PixelH = Height * Z;
    } else {
        Context->CurrentChar = Context->CharCount() > 1 ? 1 : 0;
        // During the first layout a frame of fixed size is made at least as large as the root
        // font's size in both directions.
        if (Building) {
            Height = std::max<double>(Height, RootFont->Size);
            Width = std::max<double>(Width, RootFont->Size);
        }
    }
    if (Decorator) {
        Decorator->SetWidth(Width);
        Decorator->SetHeight(Height);
        if (Decorator->Decorator) {
            Decorator->Decorator->SetWidth(Width);
            Decorator->Decorator->SetHeight(Height);
        }
    }
    // Data and decorators get the size without the border, so this must precede the block below.
    // With a pen of 1 and a width of 100, the data holds 100 and the glyph 102.
    TextData()->SetWidth(Width);
    TextData()->SetHeight(Height);
    if (Bordered) {
        Width += 2.0 * PenWidth;
        Height += 2.0 * PenWidth;
        PixelW += 2.0 * PenWidth * Z;
        PixelH += 2.0 * PenWidth * Z;
    }
    const QRect R(Context->FrameLeft, Context->FrameTop,
                  Autosize ? Nearest(PixelW) : Nearest(Width * Z),
                  Autosize ? Nearest(PixelH) : Nearest(Height * Z));
    ClipRegion = QRegion(R);
    // A frame rounded to no width or no height is not a valid rectangle and passes with an empty
    // region; just a valid one must yield a region.
    if (ClipRegion.isNull() && R.isValid())
        throw ETextGlyphError("Region nulle.");
}

void TText_Ge::UpdateClipRegion() {
    // Needs FrameLeft, FrameTop and the context's angle to be set already. The region is upright,
    // so quarter turns swap its sides: a 100 by 40 frame at 90 becomes 40 wide and 100 high.
    // MeasureText's own region has no such swap, which is why drawing calls this after measuring.
    const double Z = Context->Zoom;
    int32_t W = Nearest(Width * Z), H = Nearest(Height * Z);
    if (Context->Angle == 90 || Context->Angle == 270)
        std::swap(W, H);
    ClipRegion = QRegion(QRect(Context->FrameLeft, Context->FrameTop, W, H));
}

void TText_Ge::FitToFrame() {
    // A zero ResizeStartHeight would break the division below. Handles 3 and 7 leave the font size
    // alone.
    if (!FitinWindow || !Autosize || ResizeHandle == 3 || ResizeHandle == 7 || Height == 0 ||
        ResizeStartHeight == 0)
        return;
    TTextData& D = *TextData();
    // A frame pulled from a height of 40 to 60 has ratio 1.5 and turns size 10 into 15.
    const double Ratio = Height / ResizeStartHeight;
    Context->CurrentChar = 0;
    if (D.NodeCount > 0) {
        // A copy, because SetFontRange changes the context's runs while the loop goes over them.
        const std::vector<TNode::TRun> Runs = Context->RootNode->Runs();
        for (const TNode::TRun& R : Runs) {
            TFont F = *Context->FontAtCursor();
            F.Size = static_cast<int32_t>(std::lround(F.Size * Ratio));
            // With mixed sizes each run is scaled on its own, and the cursor moves past it to
            // reach the next run's font. With one common size, setting it in the data is enough
            // here.
            if (D.MixedSize) {
                Context->SetFontRange(TextFactory->GetFont(F), R.Count);
                Context->MoveCursor(R.Count);
            } else {
                D.SetFontSize(F.Size);
            }
        }
    } else {
        TFont F = *Context->FontAtCursor();
        int32_t Size = static_cast<int32_t>(std::lround(F.Size * Ratio));
        // Size 10 at ratio 0.3 would be 3 and becomes 4. The test is on the absolute value, so a
        // small negative size also ends up as 4.
        if (std::abs(Size) < 4)
            Size = 4;
        D.SetFontSize(Size);
        F.Size = D.FontSize;
        Context->CurrentChar = 0;
        Context->SetFontRange(TextFactory->GetFont(F), Context->CharCount());
    }
    Context->ResetCursor();
}

void TText_Ge::CommitMove() {
    StoreGeometry();
    Data->ChangeKind = 2;
    Data->ChangeCode = 24;
    // Fitted before Notify, so whoever is told of the change finds the new font size together with
    // the new geometry.
    FitToFrame();
    Data->Notify();
}

TGlyph_Ge* TText_Ge::CreateGrip() {
    // The grip goes around the outermost decorator, so the chain is climbed first. The new object
    // is handed to the caller and not kept here.
    TGlyph_Ge* Outer = this;
    while (Outer->GetDecorator())
        Outer = Outer->GetDecorator();
    return new TTGrip(Outer);
}

// ---- Geometry ----

void TText_Ge::BuildShape() {
    // The corners run clockwise from the top left. The order is relied on elsewhere: points 0 and
    // 2 are opposite, and their midpoint is the centre of the turn.
    ShapePoints = {{XOrigin, YOrigin},
                   {XOrigin + Width, YOrigin},
                   {XOrigin + Width, YOrigin + Height},
                   {XOrigin, YOrigin + Height}};
    TextMatrix = RotationAboutPoint(MidPoint(ShapePoints[0], ShapePoints[2]), Angle);
}

void TText_Ge::TransformShape() {
    BuildShape();
    TransformedPoints = ShapePoints;
    // Half a pen width inwards, so that a line centred on these points stays inside the frame. The
    // inset is equal on all sides and leaves the centre where it was.
    if (Bordered) {
        const double In = PenWidth / 2;
        TransformedPoints[0] = {XOrigin + In, YOrigin + In};
        TransformedPoints[1] = {XOrigin + Width - In, YOrigin + In};
        TransformedPoints[2] = {XOrigin + Width - In, YOrigin + Height - In};
        TransformedPoints[3] = {XOrigin + In, YOrigin + Height - In};
    }
    UpdateTextMatrix();
    vantu::document::TransformPoints(TransformedPoints, TransformedPoints, TextMatrix);
}

void TText_Ge::UpdateTextMatrix() {
    TextMatrix = RotationAboutPoint(MidPoint(TransformedPoints[0], TransformedPoints[2]), Angle);
}

// Turns ViewPoints in place, so it must run once after each placing by the base class; a second
// call would turn them by the angle again.
void TText_Ge::AdjustShape() {
    if (ViewPoints.size() < 4)
        return;
    const TAffineMatrix M = RotationAboutPoint(MidPoint(ViewPoints[0], ViewPoints[2]), Angle);
    vantu::document::TransformPoints(ViewPoints, ViewPoints, M);
}

bool TText_Ge::HitTest(double X, double Y) {
    const double Z = Zoom == 0 ? 1.0 : Zoom;
    // Divided by the zoom, so the margin stays the same on the screen. A pen of 2 gives 1 + 8 + 4
    // = 13 units at zoom 1 and 6.5 at zoom 2.
    const double Tol = (PenWidth / 2 + 8 + 4) / Z;
    BuildShape();
    TAffineMatrix Inverse;
    if (!InvertMatrix(TextMatrix, Inverse))
        return false;
    // The point is turned back instead of the frame being turned, so an upright comparison is
    // enough for any angle. BuildShape must run first, since it sets the matrix inverted here.
    const TDoublePoint P = TransformPoint({X, Y}, Inverse);
    return P.X >= XOrigin - Tol && P.X <= XOrigin + Width + Tol && P.Y >= YOrigin - Tol &&
           P.Y <= YOrigin + Height + Tol;
}

bool TText_Ge::IntersectsRect(const TDoubleRect& R) {
    // Refreshes the turned corners that both tests read. The second test is for a rectangle that
    // cuts through the frame's edges without the corners settling it.
    TransformShape();
    if (PointsInRect(TransformedPoints, R))
        return true;
    return PolygonCrossesRect(TransformedPoints, R);
}

// ---- Drawing ----

void TText_Ge::MeasureInPlace() {
    // An autosized text takes a new size from its layout, so its anchor is saved around the
    // measuring to keep the text in place. A fixed frame needs no such step.
    if (Autosize) {
        SaveAnchor();
        MeasureText();
        RestoreAnchor();
    } else {
        MeasureText();
    }
}

void TText_Ge::DrawColumn(TTextCanvas& Canvas) {
    // Cursor and pen both go back to the start, so the column can be walked several times in one
    // draw with the same result in place.
    Context->ResetCursor();
    Context->PenX = Context->FrameLeft;
    Context->PenY = Context->FrameTop;
    Column()->Draw(Canvas, *Context);
}

void TText_Ge::Draw(QPainter& Canvas, TViewData& View) {
    // DisplayModes is a set of bits, tested in the order lengths, values, design. A branch is
    // taken when its mode is not yet on show or its content is stale. DisplayMode is assigned
    // after the call because a run of BuildLayout sets it to 1.
    if (HasFieldMarker) {
        if ((View.DisplayModes & 2) && (DisplayMode != 2 || FieldLengthsStale)) {
            ShowFieldLengths();
            DisplayMode = 2;
        } else if ((View.DisplayModes & 4) && (DisplayMode != 4 || FieldValuesStale)) {
            ShowFieldValues();
            DisplayMode = 4;
        } else if ((View.DisplayModes & 1) && DisplayMode != 1) {
            RestoreDesignText();
            DisplayMode = 1;
        }
    }
    LastDisplayModes = View.DisplayModes;
    // False just for an upright text under an unchanged view angle; a turned text counts as
    // changed at each draw. The flags below are combined with |=, so a request already pending is
    // not lost.
    const bool Changed = !(View.Angle == ViewRotation && Context->Angle == Angle && Angle == 0);
    ViewRotation = View.Angle;
    Zoom = View.GetZoom();
    TTextData& D = *TextData();
    Context->Disabled = Disabled;
    Context->Zoom = Zoom;
    Context->CharSpacing = CharSpacing;
    Context->HAlign = static_cast<uint8_t>(HAlign);
    Context->VAlign = static_cast<uint8_t>(VAlign);
    ViewAngle = static_cast<uint16_t>(View.Angle);
    Context->Angle = GetViewAngle();
    Context->FrameWidth = Width;
    Context->FrameHeight = Height;
    Context->NeedsLayout |= Changed;
    Context->NeedsRedraw |= Changed;
    Context->ViewAngle = View.Angle;
    Context->Drawing = true;
    // Measured before the base class draws, because the corner points depend on Width and Height,
    // which an autosized text may have just changed.
    MeasureInPlace();
    TGeometricGlyph::Draw(Canvas, View);
    AdjustShape();
    if (Transparent)
        D.BrushColor = TransparentColor;
    const double Z = Zoom;
    const QRectF Background = TurnedFrame(ViewPoints[0], Width * Z, Height * Z, GetViewAngle());
    // A colour with all the bits of 0xFFCCFF set is not filled: 0xFFDDFF masks to 0xFFCCFF and
    // leaves the background as it is. White has those bits too and is let through by the first
    // test.
    if (D.BrushColor == 0xFFFFFF || (D.BrushColor & 0xFFCCFF) != 0xFFCCFF)
        Canvas.fillRect(Background, ColorOf(D.BrushColor));
    // Picks the corner that the text's own angle brings to the top left. At 90 the width runs
    // upwards, so it is corner 1; 180 gives corner 2 and 270 corner 3.
    const int32_t Corner = (Angle / 90) % 4;
    TDoublePoint Origin = ViewPoints[static_cast<size_t>(Corner)];
    ScreenX = Nearest(Origin.X);
    ScreenY = Nearest(Origin.Y);
    const bool Quarter = Angle == 90 || Angle == 270;
    // The view's own turn moves that corner away again, so Origin is shifted to the top left of
    // the box on screen. An upright 100 by 40 text at zoom 1 in a view turned by 90 moves up by
    // 100. ScreenX and ScreenY keep the corner before this shift.
    switch (View.Angle) {
    case 90:
        Origin.Y -= (Quarter ? Height : Width) * Z;
        break;
    case 180:
        Origin.X -= (Quarter ? Height : Width) * Z;
        Origin.Y -= (Quarter ? Width : Height) * Z;
        break;
    case 270:
        Origin.X -= (Quarter ? Width : Height) * Z;
        break;
    default:
        break;
    }
    Context->NeedsRedraw = true;
    Context->ClipRegion.Clear();
    Context->FrameLeft = Nearest(Origin.X);
    Context->FrameTop = Nearest(Origin.Y);
    Context->Zoom = Z;
    Context->FrameWidth = Width;
    Context->FrameHeight = Height;
    // Must follow the new FrameLeft and FrameTop, from which the region is built.
    UpdateClipRegion();
    const int32_t Saved = Context->CurrentChar;
    Context->SetCaretPosition(CaretIndex);
    Context->ResetCursor();
    const bool Selecting = Context->SelectionPass;
    // Both ends start at -1; if either still is after the passes, nothing is selected.
    if (Selecting) {
        SelectionActive = false;
        Context->SelStart = Context->SelEnd = -1;
    }
    TTextCanvas TC = MakeCanvas(&Canvas);
    Canvas.save();
    Canvas.setClipRegion(ClipRegion);
    DrawColumn(TC);
    // A selecting draw walks the column twice, first with SelectionPass set and then without it.
    // The flag is set again afterwards, so the next draw selects too.
    if (Selecting) {
        Context->SelectionPass = false;
        DrawColumn(TC);
        Context->SelectionPass = true;
    }
    // Ends the clipping before the border is drawn, whose lines lie on the frame's edge and could
    // be cut off by the region.
    Canvas.restore();
    if (Selecting) {
        SelectionActive = Context->SelStart != -1 && Context->SelEnd != -1;
        // Comes after SelectionActive is known, because the font attributes are gathered over the
        // selection.
        UpdateCaretFont();
    }
    Context->CurrentChar = Saved;
    if (Bordered) {
        Canvas.setBrush(Qt::NoBrush);
        Canvas.drawRect(Background);
    }
    Context->NeedsRedraw = false;
    Context->Drawing = false;
}

void TText_Ge::RenderToBuffer(TBuffer& Buffer, TViewData& View) {
    Zoom = View.GetZoom();
    Context->Disabled = Disabled;
    Context->Zoom = Zoom;
    Context->CharSpacing = CharSpacing;
    Context->HAlign = static_cast<uint8_t>(HAlign);
    Context->VAlign = static_cast<uint8_t>(VAlign);
    Context->Angle = Angle;
    Context->FrameWidth = Width;
    Context->FrameHeight = Height;
    // The buffer has its own coordinates, with the frame at 0, 0, and the view's angle plays no
    // part: the context takes the text's angle alone.
    Context->FrameLeft = 0;
    Context->FrameTop = 0;
    MeasureInPlace();
    const bool Quarter = Angle == 90 || Angle == 270;
    const int32_t W = Nearest((Quarter ? Height : Width) * Zoom);
    const int32_t H = Nearest((Quarter ? Width : Height) * Zoom);
    // The buffer grows but does not shrink, and each side keeps the larger value. This has to
    // happen before the painter is opened on its image.
    if (Buffer.GetFloatWidth() < W || Buffer.GetFloatHeight() < H)
        Buffer.SetSize(std::max<int32_t>(W, Buffer.GetFloatWidth()),
                       std::max<int32_t>(H, Buffer.GetFloatHeight()));
    QPainter Canvas(&Buffer.Image());
    TGeometricGlyph::Draw(Canvas, View);
    TTextData& D = *TextData();
    const TColor Brush = Transparent ? 0xFFFFFF : D.BrushColor;
    Canvas.fillRect(QRect(0, 0, W, H), ColorOf(Brush));
    Context->FrameWidth = Width;
    Context->FrameHeight = Height;
    UpdateClipRegion();
    TTextCanvas TC = MakeCanvas(&Canvas);
    Canvas.setClipRegion(ClipRegion);
    // The image is made by a single pass with the selection switched off, and the flag is put back
    // for the next draw.
    const bool Selecting = Context->SelectionPass;
    Context->SelectionPass = false;
    DrawColumn(TC);
    Context->SelectionPass = Selecting;
    Canvas.setClipping(false);
    if (Bordered) {
        ApplyPenAndBrush(Canvas);
        Canvas.setBrush(Qt::NoBrush);
        // Qt's drawRect with a one-pixel pen covers one pixel more than the size given. With W at
        // 50 the right line thus falls in column 49, the last one of the frame.
        Canvas.drawRect(QRect(0, 0, W - 1, H - 1));
    }
}

// ---- Printing ----

void TText_Ge::PrintTo(IPrinter_It& Printer, TViewData& View) {
    // A disabled text prints nothing and is left marked as not visible.
    if (Disabled) {
        Visible = false;
        return;
    }
    TTextData& D = *TextData();
    Zoom = View.GetZoom();
    Context->Zoom = Zoom;
    Context->CharSpacing = CharSpacing;
    Context->HAlign = static_cast<uint8_t>(HAlign);
    Context->VAlign = static_cast<uint8_t>(VAlign);
    Context->FrameWidth = Width;
    Context->FrameHeight = Height;
    Context->Printer = &Printer;
    Context->Angle = Angle;
    Context->Printing = true;
    MeasureInPlace();
    // Measuring may have changed the size of an autosized text, so the context takes it a second
    // time.
    Context->FrameWidth = Width;
    Context->FrameHeight = Height;
    TGeometricGlyph::PrintTo(Printer, View);
    AdjustShape();
    if (Transparent)
        D.BrushColor = TransparentColor;
    const double Z = Zoom;
    if (D.BrushColor == 0xFFFFFF || (D.BrushColor & 0xFFCCFF) != 0xFFCCFF) {
        Printer.SetBrushColor(static_cast<uint32_t>(D.BrushColor));
        Printer.FillRect(TurnedFrame(ViewPoints[0], Width * Z, Height * Z, D.Angle).toRect());
    }
    const TDoublePoint Origin = ViewPoints[static_cast<size_t>((Angle / 90) % 4)];
    Context->FrameLeft = Nearest(Origin.X);
    Context->FrameTop = Nearest(Origin.Y);
    UpdateClipRegion();
    const bool Quarter = Angle == 90 || Angle == 270;
    // Left, top, right and bottom edges, not a size. A quarter turn exchanges the extents, as in
    // UpdateClipRegion.
    Printer.SetClipRect(Context->FrameLeft, Context->FrameTop,
                        Context->FrameLeft + Nearest((Quarter ? Height : Width) * Z),
                        Context->FrameTop + Nearest((Quarter ? Width : Height) * Z));
    // A printer-resident face is sent out row by row. That way handles alignments 2 and 3 and
    // starts other rows at the edge, so HAlign 5 takes the walk through the layout instead.
    if (IsPrinterFont() && HAlign != 5) {
        PrintWithPrinterFont(Printer);
    } else {
        const int32_t Saved = Context->CurrentChar;
        Context->SetCaretPosition(CaretIndex);
        TTextCanvas TC = MakeCanvas(nullptr);
        DrawColumn(TC);
        Context->CurrentChar = Saved;
    }
    // Printing and Printer are set for this call alone; clearing them keeps a later draw with the
    // same context from using a printer that is gone.
    Context->Printing = false;
    Context->Printer = nullptr;
    Storing = false;
}

void TText_Ge::PrintWithPrinterFont(IPrinter_It& Printer) {
    TTextData& D = *TextData();
    // The whole text goes out in the data's single font, and the font runs are not consulted. The
    // offsets measured on the first row serve all the rows.
    Printer.SetFontName(D.FontName);
    Printer.SetFontStyle(static_cast<uint8_t>(D.FontStyle));
    Printer.SetFontColor(static_cast<uint32_t>(D.FontColor));
    Printer.SetFontCharset(D.Charset);
    Printer.SetFontAngle(D.Angle);
    Printer.SetFontSize(D.FontSize);
    const QString First = D.Lines.isEmpty() ? QString() : D.Lines.front().mid(1);
    const int32_t HOffset = Printer.GetTextOffset(First);
    const int32_t VOffset = Printer.GetTextDescent(First);
    const double Z = Zoom;
    const qsizetype Rows = std::max<qsizetype>(D.Lines.size(), 1);
    int32_t Advance = 0;
    const TDoublePoint P0 = ViewPoints[0];
    const int32_t X0 = Nearest(P0.X), Y0 = Nearest(P0.Y);
    for (qsizetype i = 0; i < D.Lines.size(); ++i) {
        const QString Row = D.Lines[i].mid(1);
        const int32_t RowH = Printer.TextHeight(Row);
        int32_t AlignY = 0;
        if (i == 0) {
            if (VAlign == 1)
                AlignY = Nearest((Height * Z - Rows * RowH) / 2);
            else if (VAlign == 2)
                AlignY = Nearest(Height * Z - Rows * RowH);
        }
        int32_t AlignX = 0;
        // With 200 pixels of width and a row of 140, alignment 2 starts the row at 60 and
        // alignment 3 at 30.
        if (HAlign == 2)
            AlignX = Nearest(Width * Z - Printer.TextWidth(Row));
        else if (HAlign == 3)
            AlignX = Nearest((Width * Z - Printer.TextWidth(Row)) / 2);
        const int32_t H = AlignX + HOffset;
        const int32_t V = AlignY + Advance + VOffset;
        // H runs along the text and V across it. From a first corner at 100, 100 with H 5 and V
        // 20, the row starts at 120, 95 for 90, at 95, 80 for 180 and at 80, 105 for 270.
        switch (D.Angle) {
        case 90:
            Printer.TextOutW(X0 + V, Y0 - H, Row);
            break;
        case 180:
            Printer.TextOutW(X0 - H, Y0 - V, Row);
            break;
        case 270:
            Printer.TextOutW(X0 - V, Y0 + H, Row);
            break;
        default:
            Printer.TextOutW(X0 + H, Y0 + V, Row);
            break;
        }
        Advance += RowH;
        // An empty row also moves on by the font size in printer pixels: 12 points at 600 dots per
        // inch add 100.
        if (Row.isEmpty())
            Advance += Nearest(Printer.GetLogPixelsX() * D.FontSize / 72.0);
    }
}

// ---- Variable values ----

QString ReadableTextFile(const QString& Path, const QString& DocumentFolder) {
    // Values come from databases and imports written on other systems: "\" and drive paths.
    const QString Clean = vantu::fromStoredPath(Path);
    // No parent step anywhere, before or after resolving.
    for (const QString& Part : Clean.split(u'/'))
        if (Part == QLatin1String(".."))
            return QString();
    QFileInfo Info(Clean);
    // A relative name is looked up in the document's folder; without one it stays relative to the
    // process's current directory.
    if (Info.isRelative() && !DocumentFolder.isEmpty())
        Info = QFileInfo(QDir(DocumentFolder), Clean);
    // The canonical path has its symbolic links resolved and is empty for a missing file, so the
    // folder test below judges where the file really lies.
    const QString Real = Info.canonicalFilePath();
    if (Real.isEmpty() || !Info.isFile())
        return QString();
    const auto Inside = [&Real](const QString& Folder) {
        if (Folder.isEmpty())
            return false;
        // The folder is resolved like the file, so the two paths can be compared as text. The
        // added slash keeps /data/texts2/a.txt from passing as a file inside /data/texts.
        const QString Root = QFileInfo(Folder).canonicalFilePath();
        return !Root.isEmpty() && Real.startsWith(Root + u'/');
    };
    return Inside(vantu::dataRoot()) || Inside(DocumentFolder) ? Real : QString();
}

bool IsReadableTextFile(const QString& Path, const QString& DocumentFolder) {
    return !ReadableTextFile(Path, DocumentFolder).isEmpty();
}

bool ReadValueFile(const QString& Value, const QString& DocumentFolder, QString& Text) {
    if (!Value.startsWith(u'@'))
        return false;
    // The file checked is the file read: its resolved path, not the name as typed.
    const QString Real = ReadableTextFile(Value.mid(1), DocumentFolder);
    QFile File(Real);
    // An empty Real means the path was refused. The limit shuts out 2078 bytes and more, so 2077
    // still pass. On failure Text is left as it was.
    if (Real.isEmpty() || File.size() >= 2078 || !File.open(QIODevice::ReadOnly))
        return false;
    Text = vantu::fromCp1252(File.readAll());
    return true;
}

QStringList VariableRows(const QString& Value, const QString& DesignText, bool UseDefault,
                         const QString& DocumentFolder, bool& Printed, int32_t& RootVarField) {
    const QChar Start(StartCharCode);
    // Printed turns false for an empty value without UseDefault. The text then stays empty and
    // still goes through the splitting below, so the caller has to look at Printed and not at the
    // rows.
    Printed = true;
    QString Text = Value;
    if (Text.isEmpty()) {
        if (UseDefault) {
            Text = DesignText;
        } else {
            Printed = false;
        }
    }
    QStringList Rows;
    // Adds 2 for each row: rows of 3 and 2 characters, start characters included, give 5 + 4 = 9.
    const auto JoinedLength = [](const QStringList& R) {
        int32_t N = 0;
        for (const QString& S : R)
            N += static_cast<int32_t>(S.size()) + 2;
        return N;
    };
    // Only a value names a file: design rows print as they are, even with a leading "@".
    if (Value.startsWith(u'@')) {
        QString Content;
        if (ReadValueFile(Value, DocumentFolder, Content)) {
            for (const QString& Line : ValueLines(Content))
                Rows.append(Start + Line);
        } else {
            // Shown as typed: its first character serves as the row's start character.
            Rows = ValueLines(Text);
        }
        RootVarField = JoinedLength(Rows);
        return Rows;
    }
    // The design rows print as they were typed, a last empty one too; a value's final line
    // break (a memo field, an entry ended with Enter) adds no row.
    const QStringList Lines = Value.isEmpty() ? SplitLineBreaks(Text) : ValueLines(Text);
    // A single row counts its own length without the extra 2: the start character and "ab" give 3.
    if (Lines.size() == 1) {
        Rows.append(Start + Lines.front());
        RootVarField = static_cast<int32_t>(Rows.front().size());
    } else {
        for (const QString& L : Lines)
            Rows.append(Start + L);
        RootVarField = JoinedLength(Rows);
    }
    return Rows;
}

} // namespace vantu::document
