#include "vantu/objects/gText.h"

#include "common/zUtils.h"
#include "vantu/document/gBHatch.h"
#include "vantu/document/gMemento.h"
#include "vantu/document/gTextData.h"
#include "vantu/objects/gGlyphChain.h"
#include "vantu/objects/gTextEditor.h"

namespace vantu::objects {

using namespace document;

TText::TText(TTextFactory* Factory, TTextData* AData)
    : TText_Ge(Factory, AData), m_editor(std::make_unique<TTextEditor>(*this)) {
    Memento = AData->CloneMemento(AData->Memento.get());
    // The base built the layout before this class existed: the hatch of a bound variable
    // comes now.
    UpdateFieldMarker(*AData);
    QStringList Rows;
    for (const QString& Line : AData->Lines)
        Rows.append(Line.mid(1));
    DefaultText = Rows.join(QStringLiteral("\r\n"));
}

TText::~TText() {
    // The decorators go while this glyph is whole, so they unhook from it and not from a base.
    FreeDecorators(*this);
    Hatch = nullptr;
}

ITextEditor_It& TText::Editor() {
    return *m_editor;
}

void TText::MarkContextChanged() {
    if (!Context)
        return;
    Context->NeedsLayout = true;
    Context->NeedsRedraw = true;
}

void TText::Draw(QPainter& Canvas, TViewData& View) {
    LastView = View;
    CaretIndex = GetCaretIndex();
    if (Context) {
        // The caret is placed at every drawing, so the view always has it where the text is.
        Context->CaretEnabled = Editing && !PrintValueMode;
        Context->CaretMoved = Context->CaretEnabled;
        Context->CaretVisible = false;
    }
    TText_Ge::Draw(Canvas, View);
}

bool TText::GetCaret(QRect& Rect) const {
    if (!Editing || !Context || !Context->CaretEnabled || !Context->CaretVisible)
        return false;
    Rect = Context->CaretRect;
    return true;
}

QStringList TText::LayoutRows() const {
    QStringList Rows;
    if (!Column())
        return Rows;
    for (const auto& R : Column()->Rows) {
        QString S;
        for (int32_t i = 1; i < R->CharCount(); ++i)
            S.append(QChar(R->Char(i)->Code));
        Rows.append(S);
    }
    return Rows;
}

void TText::SelectUnderMarquee() {
    if (!Column() || !Context)
        return;
    TTextCanvas C = MakeCanvas(nullptr);
    const int32_t Saved = Context->CurrentChar;
    const bool Pass = Context->SelectionPass;
    Context->SelStart = Context->SelEnd = -1;
    Context->SelectionPass = true;
    DrawColumn(C);
    Context->SelectionPass = Pass;
    Context->CurrentChar = Saved;
    SelectionActive = Context->SelStart != -1 && Context->SelEnd != -1;
}

void TText::UpdateFromData(TGlyphData_Ge& AData) {
    if ((DisplayMode != 2 && DisplayMode != 4) || Building) {
        TText_Ge::UpdateFromData(AData);
        return;
    }
    auto& D = static_cast<TTextData&>(AData);
    if (D.DynamicsFieldName.isEmpty()) {
        // No variable any more: nothing to stand in for.
        RestoreDesignText();
        return;
    }
    // The layout shown is not the design text: none of it may be written into the data,
    // whose rows and runs wait for the design layout to come back.
    Building = true;
    TText_Ge::UpdateFromData(AData);
    Building = false;
}

QString TText::GetVariableName() const {
    return DynamicsFieldName;
}

void TText::SetVariableValue(const QString& Value) {
    if (Disabled) {
        Visible = false;
        return;
    }
    Visible = true;
    PrintValueMode = true;
    SelectionActive = false;
    if (Context)
        Context->SelStart = Context->SelEnd = -1;
    TTextData& D = *TextData();
    bool Printed = true;
    int32_t Count = 0;
    const QStringList Rows =
        VariableRows(Value, DefaultText, UseDefault, DocumentFolder, Printed, Count);
    // A print value is written in the text's single font.
    D.Lines = Rows;
    D.NodeCount = 0;
    D.ClearFontIndices();
    D.ClearFontVarFields();
    D.ClearFonts();
    D.RootVarField = Count;
    BuildLayout();
    Visible = Printed;
}

void TText::StoreGeometry() {
    TText_Ge::StoreGeometry();
    TextData()->SetAutosize(Autosize);
}

bool TText::TextKeyDown(uint16_t Key, uint8_t IsChar) {
    return m_editor->EditKey(Key, IsChar);
}

void TText::TextKeyUp(uint16_t Key) {
    m_editor->SelectKey(Key);
}

bool TText::TextShortcut(uint16_t Key) {
    return m_editor->ClipboardKey(Key);
}

bool TText::HitTextArea(int32_t X, int32_t Y) {
    return m_editor->IsInEditArea(X, Y);
}

void TText::ClearSelection() {
    m_editor->ClearSelection();
}

void TText::ApplyDataFont(TTextData& AData) {
    // The base builds the layout before the editor exists.
    if (m_editor)
        m_editor->ApplyDataChange(AData);
}

void TText::UpdateFieldMarker(TTextData& AData) {
    if (!DynamicsFieldName.isEmpty() && !Hatch) {
        Hatch = new TTHatch(this, Decorator);
        HasFieldMarker = true;
        // The mark lies on the text from its first drawing, before the next change of the data.
        Hatch->TGeometricGlyph::UpdateFromData(AData);
        return;
    }
    if (!DynamicsFieldName.isEmpty() || !Hatch || Building)
        return;
    delete Hatch; // hands its place back to the decorator above it
    Hatch = nullptr;
    if (Memento) {
        // The data keeps the attributes the text had before its variable, at today's place.
        std::unique_ptr<TGlyphData_Ge> Copy = AData.Clone();
        Memento->RestoreState(*Copy);
        Copy->Angle = AData.Angle;
        Copy->SetVisualXOrigin(AData.VisualXOrigin);
        Copy->SetVisualYOrigin(AData.VisualYOrigin);
        const std::unique_ptr<TMemento> Taken = Copy->CreateMemento(mkAttributes);
        AData.SetMemento(AData.CloneMemento(Taken.get()));
    }
    HasFieldMarker = false;
    AData.RebuildLayout = false;
    BuildLayout();
}

void TText::showRows(const QStringList& Rows) {
    if (DisplayMode == 1) {
        m_savedColumns.Swap(Columns);
        m_savedContext = std::move(Context);
        TextData()->SaveLines();
    }
    Columns.Clear();
    Context = TGlyphContextFactory::CreateContext(RootFont, TextFactory);
    Context->MaxFontSize = 1000;
    std::unique_ptr<TColumn> Col = TextFactory->CreateColumn();
    int32_t Count = 0;
    for (const QString& Text : Rows) {
        std::unique_ptr<TRow> Row = TextFactory->CreateRow();
        for (const QChar Ch : Text)
            Row->Insert(Row->CharCount(), TextFactory->GetCharacter(Ch.unicode()));
        Count += Row->CharCount();
        Col->Insert(Col->RowCount(), std::move(Row));
    }
    Columns.Add(std::move(Col));
    Context->InsertChars(Count);
    Context->CurrentChar = 0;
    Context->SetFontRange(RootFont, Count);
    Context->ResetCursor();
    Editing = false;
    SelectionActive = false;
    CaretColumn = CaretRow = CaretChar = CaretIndex = 0;
}

void TText::ShowFieldLengths() {
    showRows({CaptionSize > 0 ? QString(CaptionSize, u'@')
                              : TranslateText(QStringLiteral("NO LIMITS"))});
    FieldLengthsStale = 0;
}

void TText::ShowFieldValues() {
    // The field's length limits its value, not the notice that there is none.
    QString Text = CaptionSize > 0 ? Caption.left(CaptionSize) : Caption;
    if (Caption.isEmpty())
        Text = TranslateText(QStringLiteral("NO CONTENTS"));
    // As the value prints: a final line break makes no empty row.
    showRows(ValueLines(Text));
    FieldValuesStale = 0;
}

void TText::RestoreDesignText() {
    if (m_savedContext) {
        Columns.Clear();
        Columns.Swap(m_savedColumns);
        Context = std::move(m_savedContext);
    }
    TTextData& D = *TextData();
    D.RestoreLines();
    D.RebuildLayout = true;
    DisplayMode = 1;
    UpdateFromData(D);
}

} // namespace vantu::objects
