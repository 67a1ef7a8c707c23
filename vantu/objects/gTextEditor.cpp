#include "vantu/objects/gTextEditor.h"

#include "platform/text/Cp1252.h"
#include "vantu/document/gGlyphContext.h"
#include "vantu/document/gKClipBoard.h"
#include "vantu/document/gMemento.h"
#include "vantu/document/gSystemInfos.h"
#include "vantu/document/gTextData.h"
#include "vantu/document/gTextEngine.h"
#include "vantu/document/gTextFactory.h"
#include "vantu/objects/gText.h"

#include <QClipboard>
#include <QGuiApplication>

#include <algorithm>

namespace vantu::objects {

using namespace document;

namespace {

int32_t Nearest(double X) {
    return RoundEven(X);
}

// Null without a graphical application: unattended runs have no desktop clipboard.
QClipboard* desktopClipboard() {
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance())
               ? QGuiApplication::clipboard()
               : nullptr;
}

bool isNavigation(uint16_t Key) {
    return Key == vkEnd || Key == vkHome || Key == vkLeft || Key == vkUp || Key == vkRight ||
           Key == vkDown;
}

// The charset Windows calls DEFAULT_CHARSET.
constexpr uint8_t DefaultCharset = 1;

} // namespace

TTextEditor::TTextEditor(TText& Glyph) : m_text(Glyph) {}

TColumn* TTextEditor::column() const {
    return m_text.Column();
}

TRow* TTextEditor::row(int32_t Index) const {
    return column()->GetRow(Index);
}

TGlyphContext& TTextEditor::context() const {
    return m_text.GetContext();
}

int32_t TTextEditor::rowStart(int32_t Row) const {
    int32_t N = 0;
    for (int32_t r = 0; r < Row && r < column()->RowCount(); ++r)
        N += row(r)->CharCount();
    return N;
}

int32_t TTextEditor::caretIndex() const {
    return m_text.GetCaretIndex();
}

void TTextEditor::caretMoved() {
    m_text.CaretIndex = caretIndex();
    context().SetCaretPosition(m_text.CaretIndex);
}

bool TTextEditor::selecting() const {
    return m_text.SelectionActive;
}

bool TTextEditor::WantsExit() const {
    return !editable() || !m_text.DynamicsFieldName.isEmpty();
}

bool TTextEditor::editable() const {
    // A printed value, or a field's length or value shown in place of the design rows, is no
    // text to edit.
    return column() && !m_text.PrintValueMode && m_text.DisplayMode != 2 && m_text.DisplayMode != 4;
}

void TTextEditor::SetCaretIndex(int32_t Index) {
    Index = std::clamp(Index, 0, std::max(m_text.LastCharIndex(), 0));
    m_text.CaretColumn = 0;
    m_text.CaretRow = m_text.RowOfChar(Index);
    m_text.CaretChar = Index - rowStart(m_text.CaretRow);
    caretMoved();
}

// ---- Keys ----

bool TTextEditor::EditKey(uint16_t Key, uint8_t IsChar) {
    if (!editable())
        return false;
    if (!m_text.Editing)
        m_text.SetEditing(true);
    context().CaretEnabled = true;
    m_text.MarkContextChanged();
    bool Changed = false;
    if (IsChar == 0) {
        Changed = selecting() ? replaceSelection(Key) : keyTable(Key);
    } else if (selecting()) {
        Changed = replaceSelection(Key);
    } else if (insertChar(Key)) {
        Changed = true;
        m_text.TextData()->Modified = true;
    }
    caretMoved();
    context().ResetCursor();
    m_text.StoreToData();
    m_text.StoreColumnLines();
    m_text.UpdateCaretFont();
    return Changed;
}

bool TTextEditor::keyTable(uint16_t Key) {
    switch (Key) {
    case vkBack:
        return backspace();
    case vkReturn:
        lineBreak();
        return true;
    case vkEnd:
        m_text.CaretChar = row(m_text.CaretRow)->CharCount() - 1;
        return false;
    case vkHome:
        m_text.CaretChar = 0;
        return false;
    case vkLeft:
        moveLeft();
        return false;
    case vkUp:
        moveVertically(-1);
        return false;
    case vkRight:
        moveRight();
        return false;
    case vkDown:
        moveVertically(1);
        return false;
    case vkDelete:
        return deleteForward();
    default:
        return false;
    }
}

bool TTextEditor::replaceSelection(uint16_t Key) {
    TGlyphContext& C = context();
    m_text.SelectionActive = false;
    const int32_t Start = std::max(std::min(C.SelStart, C.SelEnd), 1);
    const int32_t End = std::max(C.SelStart, C.SelEnd);
    bool Changed = true;
    if (Key == vkBack || Key == vkDelete) {
        DeleteSelection(Start, End);
    } else if (Key == vkReturn) {
        DeleteSelection(Start, End);
        lineBreak();
    } else if (isNavigation(Key)) {
        keyTable(Key);
        Changed = false;
    } else {
        DeleteSelection(Start, End);
        insertChar(Key);
    }
    C.SelStart = C.SelEnd = -1;
    return Changed;
}

void TTextEditor::DeleteSelection(int32_t Start, int32_t End) {
    End = std::min(End, m_text.LastCharIndex());
    // A selection that starts on a line's start character keeps that line.
    if (Start > 0 && m_text.CharIndexInRow(Start) == 0)
        ++Start;
    if (Start < 1 || Start > End)
        return;
    SetCaretIndex(Start - 1);
    for (int32_t i = Start; i <= End; ++i)
        deleteForward();
    caretMoved();
}

bool TTextEditor::insertChar(uint16_t Code) {
    // Control codes come as keys, never as characters of the text.
    if (Code < 0x20 || Code == 0x7F)
        return false;
    // A typed 8-bit code is a character of the code page; wider codes are characters already.
    QChar Ch(Code);
    if (!RawChars && Code < 0x100)
        Ch = fromCp1252(QByteArray(1, static_cast<char>(Code))).at(0);
    TGlyphContext& C = context();
    const int32_t At = caretIndex();
    const TFont* Font = C.FontAt(At);
    row(m_text.CaretRow)->Insert(m_text.CaretChar, m_text.TextFactory->GetCharacter(Ch.unicode()));
    C.CurrentChar = At;
    C.InsertChars(1);
    C.CurrentChar = At + 1;
    C.SetFontRange(Font, 1);
    ++m_text.CaretChar;
    return true;
}

void TTextEditor::lineBreak() {
    TRow* R = row(m_text.CaretRow);
    std::unique_ptr<TRow> New = m_text.TextFactory->CreateRow();
    TGlyphContext& C = context();
    C.CurrentChar = caretIndex();
    C.InsertChars(1);
    while (R->CharCount() > m_text.CaretChar + 1) {
        TCharacter* Moved = R->Char(m_text.CaretChar + 1);
        R->Delete(m_text.CaretChar + 1);
        New->Insert(New->CharCount(), Moved);
    }
    column()->Insert(m_text.CaretRow + 1, std::move(New));
    ++m_text.CaretRow;
    m_text.CaretChar = 0;
}

bool TTextEditor::backspace() {
    TGlyphContext& C = context();
    if (m_text.CaretChar == 0) {
        if (m_text.CaretRow == 0)
            return false;
        TRow* Prev = row(m_text.CaretRow - 1);
        TRow* Cur = row(m_text.CaretRow);
        const int32_t PrevEnd = Prev->CharCount() - 1;
        const int32_t Start = rowStart(m_text.CaretRow);
        while (Cur->CharCount() > 1) {
            TCharacter* Moved = Cur->Char(1);
            Cur->Delete(1);
            Prev->Insert(Prev->CharCount(), Moved);
        }
        column()->Delete(m_text.CaretRow); // its start character goes back to the pool
        C.CurrentChar = Start;
        C.DeleteChars(1);
        --m_text.CaretRow;
        m_text.CaretChar = PrevEnd;
        return true;
    }
    TRow* R = row(m_text.CaretRow);
    const int32_t At = caretIndex();
    TCharacter* Gone = R->Char(m_text.CaretChar);
    R->Delete(m_text.CaretChar);
    m_text.TextFactory->ReleaseCharacter(Gone);
    C.CurrentChar = At;
    C.DeleteChars(1);
    --m_text.CaretChar;
    return true;
}

bool TTextEditor::deleteForward() {
    TGlyphContext& C = context();
    TRow* R = row(m_text.CaretRow);
    if (m_text.CaretChar < R->CharCount() - 1) {
        const int32_t At = caretIndex() + 1;
        TCharacter* Gone = R->Char(m_text.CaretChar + 1);
        R->Delete(m_text.CaretChar + 1);
        m_text.TextFactory->ReleaseCharacter(Gone);
        C.CurrentChar = At;
        C.DeleteChars(1);
        return true;
    }
    if (m_text.CaretRow >= column()->RowCount() - 1)
        return false;
    TRow* Next = row(m_text.CaretRow + 1);
    const int32_t Start = rowStart(m_text.CaretRow + 1);
    while (Next->CharCount() > 1) {
        TCharacter* Moved = Next->Char(1);
        Next->Delete(1);
        R->Insert(R->CharCount(), Moved);
    }
    column()->Delete(m_text.CaretRow + 1);
    C.CurrentChar = Start;
    C.DeleteChars(1);
    return true;
}

void TTextEditor::moveLeft() {
    if (m_text.CaretChar > 0) {
        --m_text.CaretChar;
    } else if (m_text.CaretRow > 0) {
        --m_text.CaretRow;
        m_text.CaretChar = row(m_text.CaretRow)->CharCount() - 1;
    }
}

void TTextEditor::moveRight() {
    if (m_text.CaretChar < row(m_text.CaretRow)->CharCount() - 1) {
        ++m_text.CaretChar;
    } else if (m_text.CaretRow < column()->RowCount() - 1) {
        ++m_text.CaretRow;
        m_text.CaretChar = 0;
    }
}

int32_t TTextEditor::caretPixelX() {
    TGlyphContext& C = context();
    TTextCanvas Canvas = m_text.MeasuringCanvas();
    const double Z = C.Zoom == 0 ? 1.0 : C.Zoom;
    TRow* R = row(m_text.CaretRow);
    C.CurrentChar = rowStart(m_text.CaretRow);
    int32_t X = Nearest(R->RowXOffset(Canvas, C) * Z);
    for (int32_t i = 0; i <= m_text.CaretChar && i < R->CharCount(); ++i) {
        X += Nearest((TextMetrics::CharWidth(*R->Char(i), Canvas, C) + C.CharSpacing) * Z);
        C.MoveCursor(1);
    }
    return X;
}

void TTextEditor::moveVertically(int32_t Rows) {
    const int32_t Target = m_text.CaretRow + Rows;
    if (Target < 0 || Target >= column()->RowCount())
        return;
    const int32_t X = caretPixelX();
    TGlyphContext& C = context();
    TTextCanvas Canvas = m_text.MeasuringCanvas();
    C.PenX = 0;
    C.CurrentChar = rowStart(Target);
    TRow* R = row(Target);
    const int32_t P = R->CharAtPos(X, Canvas, C);
    m_text.CaretRow = Target;
    m_text.CaretChar = std::clamp(P, 0, R->CharCount() - 1);
}

void TTextEditor::SelectKey(uint16_t Key) {
    if (!editable())
        return;
    TGlyphContext& C = context();
    const bool Active = selecting();
    const int32_t Caret = caretIndex();
    switch (Key) {
    case vkEnd:
        if (!Active)
            C.SelStart = Caret + 1;
        m_text.CaretChar = row(m_text.CaretRow)->CharCount() - 1;
        C.SelEnd = caretIndex();
        break;
    case vkHome:
        if (!Active)
            C.SelStart = Caret;
        m_text.CaretChar = 0;
        C.SelEnd = caretIndex() + 1;
        break;
    case vkLeft:
        if (!Active) {
            C.SelStart = C.SelEnd = Caret;
        } else {
            moveLeft();
            C.SelEnd = caretIndex();
        }
        break;
    case vkRight:
        if (!Active) {
            moveRight();
            C.SelStart = C.SelEnd = caretIndex();
        } else if (Caret < m_text.LastCharIndex()) {
            moveRight();
            C.SelEnd = caretIndex();
        }
        break;
    case vkUp:
        if (!Active)
            C.SelStart = Caret;
        moveVertically(-1);
        C.SelEnd = caretIndex();
        break;
    case vkDown:
        if (!Active)
            C.SelStart = Caret + 1;
        moveVertically(1);
        C.SelEnd = caretIndex();
        break;
    default:
        return;
    }
    m_text.SelectionActive = true;
    caretMoved();
    context().ResetCursor();
    m_text.MarkContextChanged();
}

// ---- Clipboard ----

bool TTextEditor::ClipboardKey(uint16_t Key) {
    if (!editable())
        return false;
    TGlyphContext& C = context();
    if (C.SelStart > C.SelEnd)
        std::swap(C.SelStart, C.SelEnd);
    bool Changed = false;
    switch (Key) {
    case vkC:
        if (selecting())
            copy();
        break;
    case vkV:
        Changed = paste();
        break;
    case vkX:
        if (selecting()) {
            copy();
            DeleteSelection(std::max(C.SelStart, 1), C.SelEnd);
            ClearSelection();
            Changed = true;
        }
        break;
    default:
        break;
    }
    caretMoved();
    context().ResetCursor();
    m_text.MarkContextChanged();
    m_text.StoreToData();
    m_text.StoreColumnLines();
    return Changed;
}

void TTextEditor::copy() {
    TGlyphContext& C = context();
    int32_t Start = std::max(C.SelStart, 0);
    const int32_t End = std::min(C.SelEnd, m_text.LastCharIndex());
    if (m_text.CharIndexInRow(Start) == 0)
        ++Start;
    if (Start > End)
        return;
    QString Plain;
    QStringList Lines{QStringLiteral(" ")};
    std::vector<TTextData::TRunSpec> Runs;
    const TFont* RunFont = nullptr;
    for (int32_t i = Start; i <= End; ++i) {
        const int32_t Row = m_text.RowOfChar(i);
        const int32_t Pos = i - rowStart(Row);
        const QChar Ch(row(Row)->Char(Pos)->Code);
        if (Pos == 0) {
            Plain.append(u'\n');
            Lines.append(QString(QChar(StartCharCode)));
        } else {
            Plain.append(Ch);
            Lines.last().append(Ch);
        }
        const TFont* F = C.FontAt(i);
        if (F != RunFont || Runs.empty()) {
            // The first run also covers the space standing in for its line's start.
            Runs.push_back({Runs.empty() ? 2 : 1, F ? *F : TFont()});
            RunFont = F;
        } else {
            ++Runs.back().Length;
        }
    }
    if (QClipboard* Desk = desktopClipboard())
        Desk->setText(Plain);
    TKCLipboard* K = DesignerClipboard();
    if (!K)
        return;
    // The copy stands where the caret is.
    TDoublePoint Offset;
    TDoublePoint P;
    if (C.CaretVisible && m_text.LastView.TryInverseTransform(
                              {double(C.CaretRect.left()), double(C.CaretRect.top())}, P)) {
        Offset = {P.X - m_text.XOrigin, P.Y - m_text.YOrigin};
        if (m_text.Angle != 0)
            Offset = TransformPoint(Offset, RotationAboutPoint({0, 0}, -m_text.Angle));
    }
    K->CopyTextData(TTextData::CreateTextDataFromTemplate(*m_text.TextData(), Offset, Lines, Runs));
}

void TTextEditor::insertText(const QString& Text, const TFont* Narrow, const TFont* Wide) {
    TGlyphContext& C = context();
    for (qsizetype i = 0; i < Text.size(); ++i) {
        const QChar Ch = Text[i];
        if (Ch == u'\r' || Ch == u'\n') {
            // CR LF is one break; a lone LF, as text from this platform has it, is one too.
            if (Ch == u'\r' && i + 1 < Text.size() && Text[i + 1] == u'\n')
                ++i;
            lineBreak();
            continue;
        }
        if (!insertChar(Ch.unicode()) || !Narrow)
            continue;
        C.CurrentChar = caretIndex();
        C.SetFontRange(Ch.unicode() < 0x100 ? Narrow : Wide, 1);
    }
}

bool TTextEditor::paste() {
    TGlyphContext& C = context();
    if (selecting()) {
        DeleteSelection(std::max(std::min(C.SelStart, C.SelEnd), 1),
                        std::max(C.SelStart, C.SelEnd));
        m_text.SelectionActive = false;
        C.SelStart = C.SelEnd = -1;
    }
    TTextFactory& Factory = *m_text.TextFactory;
    TKCLipboard* K = DesignerClipboard();
    if (!K || K->HasForeignContent()) {
        QClipboard* Desk = desktopClipboard();
        const QString Text = Desk ? Desk->text() : QString();
        if (Text.isEmpty())
            return false;
        TFont Base = *Factory.GetDefaultFont();
        Base.Color = 0;
        Base.Size = 12;
        Base.Charset = DefaultCharset;
        Base.Style = 0;
        TSystemInfos Infos;
        const TFont* Wide = Factory.GetFont(*Infos.FontForText(Text, 0, Base));
        const int32_t Before = m_text.LastCharIndex();
        RawChars = true;
        insertText(Text, Factory.GetDefaultFont(), Wide);
        RawChars = false;
        return m_text.LastCharIndex() != Before;
    }
    const TTextData* Copied = nullptr;
    TZOwnedGlyphDataList& List = K->GetGlyphDataList();
    for (int32_t i = 0; i < List.Count() && !Copied; ++i)
        Copied = dynamic_cast<const TTextData*>(List.GetItem(i));
    if (!Copied)
        return false;
    const int32_t First = caretIndex() + 1;
    RawChars = true;
    insertText(Copied->Lines.join(QString()).mid(1), nullptr, nullptr);
    RawChars = false;
    const auto Apply = [&C](const TFont* Font, int32_t Length) {
        Length = std::min(Length, C.CharCount() - C.CurrentChar);
        if (Font && Length > 0)
            C.SetFontRange(Font, Length);
        C.CurrentChar += std::max(Length, 0);
    };
    C.CurrentChar = First;
    if (Copied->FontVarFields.size() > 1) {
        for (size_t i = 0; i < Copied->FontVarFields.size() && i < Copied->FontIndices.size();
             ++i) {
            const TFont* Font = nullptr;
            try {
                Font = Factory.GetFontByIndex(Copied->FontIndices[i]);
            } catch (const ETextFactoryError&) {
                Font = Factory.GetDefaultFont();
            }
            Apply(Font, Copied->FontVarFields[i] - (i == 0 ? 1 : 0));
        }
    } else {
        Apply(Factory.GetFont(Copied->SingleFont()), Copied->RootVarField - 1);
    }
    return true;
}

// ---- Points and selection ----

bool TTextEditor::IsInEditArea(int32_t X, int32_t Y) {
    if (!m_text.DynamicsFieldName.isEmpty() || !editable())
        return false;
    const double W = m_text.Width, H = m_text.Height;
    switch (m_text.Angle) {
    case 0:
    case 180: {
        const int32_t DX = X - Nearest(m_text.XOrigin), DY = Y - Nearest(m_text.YOrigin);
        return 1 <= DX && DX < W && 0 < DY && DY < H;
    }
    case 90:
    case 270: {
        const TDoublePoint Mid{m_text.XOrigin + W / 2, m_text.YOrigin + H / 2};
        const TDoublePoint O =
            TransformPoint({m_text.XOrigin, m_text.YOrigin}, RotationAboutPoint(Mid, m_text.Angle));
        const int32_t R = m_text.Angle == 90 ? X - Nearest(O.X) : Nearest(O.X) - X;
        const int32_t T = m_text.Angle == 90 ? Nearest(O.Y) - Y : Y - Nearest(O.Y);
        return 0 < R && R < H && 0 < T && T < W;
    }
    default:
        return false;
    }
}

void TTextEditor::SelectAll() {
    if (!column())
        return;
    TGlyphContext& C = context();
    C.SelStart = 0;
    C.SelEnd = m_text.LastCharIndex();
    m_text.CaretColumn = m_text.CaretRow = m_text.CaretChar = 0;
    m_text.SelectionActive = true;
    caretMoved();
    m_text.MarkContextChanged();
}

void TTextEditor::ClearSelection() {
    m_text.SelectionActive = false;
    context().SelStart = context().SelEnd = -1;
    m_text.MarkContextChanged();
    m_text.SyncFontAttributes();
}

int32_t TTextEditor::CharIndexAtPoint(int32_t X, int32_t Y) {
    if (!column())
        return 0;
    TGlyphContext& C = context();
    TTextCanvas Canvas = m_text.MeasuringCanvas();
    // Measured at zoom 1, where pixels are document units.
    const double Zoom = C.Zoom;
    const int32_t Saved = C.CurrentChar;
    C.Zoom = 1.0;
    C.FrameWidth = m_text.Width;
    C.FrameHeight = m_text.Height;
    C.ResetCursor();
    C.PenY = Nearest(m_text.YOrigin);
    const int32_t Row = column()->RowAtPos(Y, Canvas, C);
    C.CurrentChar = rowStart(Row);
    C.PenX = Nearest(m_text.XOrigin);
    const int32_t Pos = row(Row)->CharAtPos(X, Canvas, C);
    C.Zoom = Zoom;
    C.CurrentChar = Saved;
    return std::clamp(rowStart(Row) + Pos, 0, std::max(m_text.LastCharIndex(), 0));
}

int32_t TTextEditor::SetCaretAtPoint(int32_t X, int32_t Y) {
    if (!column())
        return 0;
    TDoublePoint P;
    if (!m_text.LastView.TryInverseTransform({double(X), double(Y)}, P))
        return caretIndex();
    m_text.BuildShape();
    TAffineMatrix Inverse;
    if (InvertMatrix(m_text.TextMatrix, Inverse))
        P = TransformPoint(P, Inverse);
    const int32_t Index = CharIndexAtPoint(Nearest(P.X), Nearest(P.Y));
    SetCaretIndex(Index);
    context().CaretEnabled = m_text.Editing;
    m_text.MarkContextChanged();
    return Index;
}

void TTextEditor::updateMarquee() {
    const double Z = context().Zoom == 0 ? 1.0 : context().Zoom;
    const QPoint A(Nearest(m_anchor.X * Z), Nearest(m_anchor.Y * Z));
    const QPoint B(Nearest(m_current.X * Z), Nearest(m_current.Y * Z));
    context().MarqueeRect = QRect(A, B).normalized();
}

void TTextEditor::BeginSelection(int32_t X, int32_t Y) {
    if (!column())
        return;
    TGlyphContext& C = context();
    m_text.CaretColumn = m_text.CaretRow = m_text.CaretChar = 0;
    caretMoved();
    C.SelStart = C.SelEnd = -1;
    m_text.SelectionActive = false;
    const double Z = C.Zoom == 0 ? 1.0 : C.Zoom;
    m_anchor = {double(Nearest(X / Z)), double(Nearest(Y / Z))};
    m_current = m_anchor;
    updateMarquee();
    C.SelectionPass = true;
    if (!m_text.Editing)
        m_text.SetEditing(true);
    m_text.MarkContextChanged();
}

void TTextEditor::ExtendSelection(int32_t X, int32_t Y) {
    if (!column())
        return;
    const double Z = context().Zoom == 0 ? 1.0 : context().Zoom;
    m_current = {double(Nearest(X / Z)), double(Nearest(Y / Z))};
    updateMarquee();
    m_text.MarkContextChanged();
}

bool TTextEditor::EndSelection() {
    if (!column())
        return false;
    TGlyphContext& C = context();
    if (C.SelectionPass) {
        m_text.SelectUnderMarquee();
        C.SelectionPass = false;
    }
    const bool Exists = C.SelStart != -1 && C.SelEnd != -1;
    bool Filled = false;
    if (Exists) {
        if (C.SelStart > C.SelEnd)
            std::swap(C.SelStart, C.SelEnd);
        // A selection of line starts alone holds no character.
        Filled = C.SelStart < C.SelEnd || m_text.CharIndexInRow(C.SelStart) != 0;
        SetCaretIndex(C.SelStart - 1);
    } else {
        TDoublePoint P;
        const QPoint Corner = C.MarqueeRect.topLeft();
        if (m_text.LastView.TryInverseTransform({double(Corner.x()), double(Corner.y())}, P)) {
            m_text.BuildShape();
            TAffineMatrix Inverse;
            if (InvertMatrix(m_text.TextMatrix, Inverse))
                P = TransformPoint(P, Inverse);
            SetCaretIndex(CharIndexAtPoint(Nearest(P.X), Nearest(P.Y)));
        }
    }
    m_text.SelectionActive = Filled;
    if (!Filled)
        C.SelStart = C.SelEnd = -1;
    if (!m_text.Editing)
        m_text.SetEditing(true);
    m_text.MarkContextChanged();
    return Filled;
}

bool TTextEditor::PointInSelection(int32_t X, int32_t Y) {
    if (!column())
        return false;
    const TGlyphContext& C = context();
    // The highlight of the last drawing, in view pixels.
    return m_text.SelectionActive && C.SelStart != -1 && C.SelEnd != -1 &&
           C.ClipRegion.Contains(X, Y);
}

// ---- Data changes ----

void TTextEditor::ApplyDataChange(TTextData& Data) {
    if (m_text.Building || !column())
        return;
    TGlyphContext& C = context();
    if (selecting())
        m_text.ApplyFontToRange(C.SelStart, C.SelEnd);
    else if (!m_text.Editing)
        m_text.ApplyFontToRange(0, m_text.LastCharIndex());
    const bool Renamed = Data.DynamicsFieldName != m_text.DynamicsFieldName;
    if (Renamed) {
        if (m_text.DynamicsFieldName.isEmpty() && !Placeholder) {
            // What the text looked like before it was bound, for taking the variable off.
            std::unique_ptr<TGlyphData_Ge> Unbound = Data.Clone();
            Unbound->ClearVariableName();
            m_text.Memento = Unbound->CreateMemento(mkAttributes);
            Data.SetMemento(Data.CloneMemento(m_text.Memento.get()));
        }
        m_text.DynamicsFieldName = Data.DynamicsFieldName;
    }
    const bool Void = m_text.IsVoidText();
    if (Void && !m_text.DynamicsFieldName.isEmpty()) {
        Placeholder = true;
        makePlaceholder();
    } else if (Placeholder && Renamed) {
        makePlaceholder();
    } else if (!Void) {
        Placeholder = false;
    }
}

void TTextEditor::makePlaceholder() {
    TTextData& D = *m_text.TextData();
    D.Lines = {QChar(StartCharCode) + m_text.DynamicsFieldName};
    D.NodeCount = 0;
    D.ClearFontIndices();
    D.ClearFontVarFields();
    D.ClearFonts();
    D.RootVarField = static_cast<int32_t>(D.Lines.front().size());
    m_text.BuildLayout();
    m_text.MeasureText();
}

} // namespace vantu::objects
