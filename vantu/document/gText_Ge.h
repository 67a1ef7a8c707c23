#pragma once

#include "vantu/document/gGlyphContext.h"
#include "vantu/document/gGlyph_Ge.h"
#include "vantu/document/gTextData.h"
#include "vantu/document/gTextEngine.h"

#include <QRegion>
#include <QStringList>

#include <memory>

// The drawn form of a text object: lays the rows and font runs of its TTextData out into the
// text engine's column, sizes itself from the text, draws on a view, prints through the
// printer interface, renders into a buffer, and offers the caret, selection and font
// operations of the in-place editor.
namespace vantu::document {

class TBuffer;

class ETextGlyphError : public EVantuError {
public:
    explicit ETextGlyphError(const std::string& Message)
        : EVantuError("ETextGlyphError", Message) {}
};

class TText_Ge : public TGeometricGlyph {
public:
    TText_Ge(TTextFactory* Factory, TTextData* AData);
    ~TText_Ge() override;

    void Draw(QPainter& Canvas, TViewData& View) override;
    void PrintTo(IPrinter_It& Printer, TViewData& View) override;
    void CommitMove() override;
    TGlyph_Ge* CreateGrip() override;
    bool HitTest(double X, double Y) override;
    bool IntersectsRect(const TDoubleRect& R) override;
    void UpdateFromData(TGlyphData_Ge& AData) override;
    void TransformShape() override;
    void BuildShape() override;
    void AdjustShape() override;

    // Rows of the data without their start characters, joined with CR.
    virtual QString GetDisplayText() const;
    // Applies the data's font attributes; here to the whole text when it has one font.
    virtual void ApplyDataFont(TTextData& AData);
    virtual void UpdateFieldMarker(TTextData&) {}
    virtual void UpdateTextMatrix();
    virtual void FitToFrame();
    virtual QString FilterText(const QString& Row) const { return Row; }
    virtual void ShowFieldLengths() {}
    virtual void ShowFieldValues() {}
    virtual void RestoreDesignText() {}
    virtual void MeasureText();
    virtual void UpdateClipRegion();
    virtual void ClearSelection() {}

    void BuildLayout();
    void StoreToData();
    void StoreColumnLines();
    void SetEditing(bool Value);
    void SyncFontAttributes();
    void ApplyFontToRange(int32_t From, int32_t To);
    void UpdateCaretFont();
    bool IsVoidText() const;
    bool IsPrinterFont() const { return TextData()->IsPrinterFont(); }
    int32_t CharIndexInRow(int32_t Index) const;
    int32_t RowOfChar(int32_t Index) const;
    int32_t ColumnOfChar(int32_t) const { return 0; }
    int32_t LastCharIndex() const;
    int32_t GetCaretIndex() const;
    double MeasureNaturalWidth();
    void ScaleWidthCoefficient(double Factor);
    void ResetCoefficients();
    void ResetDefaultSize();
    void RenderToBuffer(TBuffer& Buffer, TViewData& View);

    TTextData* TextData() const { return static_cast<TTextData*>(Data); }
    TColumn* Column() const { return Columns.Count() ? Columns.GetItems(0) : nullptr; }
    TGlyphContext& GetContext() const { return *Context; }
    const QRegion& GetClipRegion() const { return ClipRegion; }

    TTextFactory* TextFactory;
    TZColumnList Columns;
    std::unique_ptr<TGlyphContext> Context;
    // The design layout a derived text keeps while a display mode shows other content.
    TZColumnList SavedColumns;
    std::unique_ptr<TGlyphContext> SavedContext;
    const TFont* RootFont = nullptr;
    int32_t CaretColumn = 0, CaretRow = 0, CaretChar = 0, CaretIndex = 0;
    bool Editing = false;
    bool SelectionActive = false;
    bool Building = false;
    bool Storing = false;
    bool DisabledToggled = false;
    bool HasFieldMarker = false;
    int32_t HAlign = 1, VAlign = 0;
    bool Bordered = false, Autosize = false, FitinWindow = false, UseDefault = true;
    int32_t CharSpacing = 0;
    QString DynamicsFieldName;
    int32_t DisplayMode = 0;
    int32_t ResizeHandle = -1;
    double ResizeStartWidth = 0;
    double ResizeStartHeight = 0;
    std::unique_ptr<TMemento> Memento;
    TAffineMatrix TextMatrix = IdentityMatrix;

protected:
    TTextCanvas MakeCanvas(QPainter* Painter) const;
    void PrintWithPrinterFont(IPrinter_It& Printer);
    void DrawColumn(TTextCanvas& Canvas);
    // Measures the text; one that sizes itself keeps its anchor corner where it was.
    void MeasureInPlace();
    void followAngleInMemento(TTextData& D);
    int32_t ViewRotation = 0;
    uint8_t LastDisplayModes = 1;
    QRegion ClipRegion;
};

// The rows a text prints for a variable value: Value, or the design text when Value is empty
// and UseDefault is set (Printed becomes False when nothing is left). A value beginning with
// "@" names a file whose lines are printed, read only from inside the data root or
// DocumentFolder; any other path is refused and the value is shown as typed. Each row starts
// with the start character; RootVarField receives the character count the data records.
QStringList VariableRows(const QString& Value, const QString& DesignText, bool UseDefault,
                         const QString& DocumentFolder, bool& Printed, int32_t& RootVarField);
// Whether Path (a stored path: "\" separators allowed) may be read as a text's content: inside
// the data root or DocumentFolder, with no ".." step. ReadableTextFile gives the resolved path
// to read, or empty when the file may not be read.
QString ReadableTextFile(const QString& Path, const QString& DocumentFolder);
bool IsReadableTextFile(const QString& Path, const QString& DocumentFolder);
// A value "@" followed by the name of such a file smaller than 2078 bytes stands for the
// file's text (Windows-1252); False for any other value, which then shows as it is.
bool ReadValueFile(const QString& Value, const QString& DocumentFolder, QString& Text);

} // namespace vantu::document
