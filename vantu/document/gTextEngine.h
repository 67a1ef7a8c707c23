#pragma once

#include "platform/error/EVantuError.h"
#include "vantu/document/gFont.h"
#include "vantu/document/gGeometry.h"

#include <cstdint>
#include <memory>
#include <vector>

class QPainter;

// The layout of a text: columns of rows of pooled characters. The characters carry no font:
// each one's font comes from the font runs of the glyph context, walked in step with the
// layout by the context's cursor. Every operation starts with the cursor on the first
// character of its row or column and restores it unless it says otherwise.
namespace vantu::document {

class TGlyphContext;
class TTextFactory;

// The code that opens every row; it is measured 2 pixels wide and never drawn.
inline constexpr char16_t StartCharCode = 0x000D;

class ETextEngineError : public EVantuError {
public:
    explicit ETextEngineError(const std::string& Message)
        : EVantuError("ETextEngineError", Message) {}
};

// Where measuring and drawing happen: the font last selected and, when drawing, the painter.
// A null painter measures only.
struct TTextCanvas {
    QPainter* Painter = nullptr;
    IFontMetrics* Metrics = nullptr;
    TFont Font;
};

class TTextGlyph {
public:
    virtual ~TTextGlyph() = default;
    // The class name the system gives in its messages.
    virtual const char* ClassName() const { return "TTextGlyph"; }
};

class TCharacter : public TTextGlyph {
public:
    explicit TCharacter(char16_t ACode) : Code(ACode) {}
    const char* ClassName() const override { return "TCharacter"; }
    void SetFont(const TFont* Font, TGlyphContext& Context);
    const TFont* GetFont(TGlyphContext& Context);

    char16_t Code;
    int32_t RefCount = 1;
};

class TRow : public TTextGlyph {
public:
    // Takes its start character from the factory's pool.
    explicit TRow(TTextFactory& Factory);
    ~TRow() override;
    const char* ClassName() const override { return "TRow"; }
    TRow(const TRow&) = delete;
    TRow& operator=(const TRow&) = delete;

    // Appended when Index lies beyond the last character, else after the character at Index.
    void Insert(int32_t Index, TTextGlyph* Item);
    // Takes the character out without releasing it.
    void Delete(int32_t Index);
    int32_t CharCount() const { return static_cast<int32_t>(Chars.size()); }
    TCharacter* Char(int32_t Index) const { return Chars.at(static_cast<size_t>(Index)); }

    void Draw(TTextCanvas& Canvas, TGlyphContext& Context);
    int32_t RowAscent(TTextCanvas& Canvas, TGlyphContext& Context);
    int32_t RowDescent(TTextCanvas& Canvas, TGlyphContext& Context);
    int32_t RowHeight(TTextCanvas& Canvas, TGlyphContext& Context);
    // Pixels at the context's zoom.
    int32_t RowWidth(TTextCanvas& Canvas, TGlyphContext& Context);
    // Document units from the frame's left edge.
    int32_t RowXOffset(TTextCanvas& Canvas, TGlyphContext& Context);
    void DrawSelection(TTextCanvas& Canvas, TGlyphContext& Context);
    int32_t CharAtPos(int32_t X, TTextCanvas& Canvas, TGlyphContext& Context);
    bool ScanToX(int32_t X, TTextCanvas& Canvas, TGlyphContext& Context, int32_t& Width,
                 int32_t& Index);
    int32_t OverhangA(int32_t Index, TTextCanvas& Canvas, TGlyphContext& Context);

    std::vector<TCharacter*> Chars;
    int32_t CaretWidth = 0;
    int32_t CaretHeight = 0;

private:
    void NextCharValues(int32_t i, TTextCanvas& Canvas, TGlyphContext& Context, int32_t& Ov,
                        bool& NextItalic);
    void DrawCharSelection(TCharacter& C, int32_t Ov, int32_t RowH, TTextCanvas& Canvas,
                           TGlyphContext& Context);
    void PlaceCaret(TTextCanvas& Canvas, TGlyphContext& Context);
    TTextFactory* m_factory;
};

class TColumn : public TTextGlyph {
public:
    TColumn() = default;
    ~TColumn() override;
    const char* ClassName() const override { return "TColumn"; }
    TColumn(const TColumn&) = delete;
    TColumn& operator=(const TColumn&) = delete;

    void Insert(int32_t Index, std::unique_ptr<TRow> Row);
    // Takes the row out and hands it over; a column keeps its last row (null then).
    std::unique_ptr<TRow> Delete(int32_t Index);
    int32_t RowCount() const { return static_cast<int32_t>(Rows.size()); }
    // The first row for an index outside the list.
    TRow* GetRow(int32_t Index) const;

    void Draw(TTextCanvas& Canvas, TGlyphContext& Context);
    int32_t CharCount() const;
    // Unzoomed pixels.
    int32_t ColumnHeight(TTextCanvas& Canvas, TGlyphContext& Context);
    int32_t ColumnWidth(TTextCanvas& Canvas, TGlyphContext& Context);
    int32_t VerticalOffset(TTextCanvas& Canvas, TGlyphContext& Context);
    // Leaves the cursor on the answered row's first character.
    int32_t RowAtPos(int32_t Y, TTextCanvas& Canvas, TGlyphContext& Context);

    std::vector<std::unique_ptr<TRow>> Rows;
};

// The columns of a text, owned; reading outside the list raises ETextEngineError.
class TZColumnList {
public:
    TZColumnList() = default;
    ~TZColumnList() { Clear(); }
    TZColumnList(const TZColumnList&) = delete;
    TZColumnList& operator=(const TZColumnList&) = delete;

    int32_t Count() const { return static_cast<int32_t>(m_items.size()); }
    TColumn* GetItems(int32_t Index) const;
    void Add(std::unique_ptr<TColumn> Column) { m_items.push_back(std::move(Column)); }
    // Frees the columns, the last first.
    void Clear();
    // Trades columns with Other: a layout is kept aside while another one is shown.
    void Swap(TZColumnList& Other) { m_items.swap(Other.m_items); }

private:
    std::vector<std::unique_ptr<TColumn>> m_items;
};

// Character measures, in pixels of the selected font at zoom 1.
namespace TextMetrics {
void SelectFont(TTextCanvas& Canvas, TGlyphContext& Context);
void SelectCharFont(const TCharacter& C, TTextCanvas& Canvas, TGlyphContext& Context);
int32_t FontAscent(TTextCanvas& Canvas, TGlyphContext& Context);
int32_t CharAscent(const TCharacter& C, TTextCanvas& Canvas, TGlyphContext& Context);
int32_t ZoomedCharAscent(TTextCanvas& Canvas, TGlyphContext& Context);
int32_t CharHeight(const TCharacter& C, TTextCanvas& Canvas, TGlyphContext& Context);
int32_t CharWidth(const TCharacter& C, TTextCanvas& Canvas, TGlyphContext& Context);
bool FontIsItalic(TTextCanvas& Canvas, TGlyphContext& Context);
// The pen point (PenX, PenY), or another point in its place, turned about the frame's centre.
TDoublePoint Place(double X, double Y, const TGlyphContext& Context);
// Whether the character's box (the middle 80 % of its advance, the lower 70 % of its height)
// overlaps the context's marquee.
bool CharInClip(const TCharacter& C, TTextCanvas& Canvas, TGlyphContext& Context);
void DrawChar(const TCharacter& C, TTextCanvas& Canvas, TGlyphContext& Context);
void PrintChar(const TCharacter& C, TTextCanvas& Canvas, TGlyphContext& Context);
} // namespace TextMetrics

} // namespace vantu::document
