#pragma once

#include "common/controls/ControlSettings.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>

namespace vantu {

// Colours are 0x00BBGGRR; system colours have the top bit set.
using TColor = uint32_t;
constexpr TColor clNone = 0x1FFFFFFF;
constexpr TColor clDefault = 0x20000000;
// The brush colour label objects store for "no fill"; the indicator shows button face.
constexpr TColor clTransparentBrush = 0x00FFCCFF;

constexpr TColor rgbColor(int r, int g, int b) {
    return TColor(r & 0xFF) | (TColor(g & 0xFF) << 8) | (TColor(b & 0xFF) << 16);
}

struct TNamedColor {
    const char* name;
    TColor color;
};
// The 40 colours of the grid, row by row.
const std::array<TNamedColor, 40>& morviDefaultColors();

enum TIndicatorBorder { ibNone, ibFlat, ibSunken, ibRaised };
enum TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };

// Entry indices of the drop-down.
enum : int { ceDefault = -3, ceCustom = -2, ceNone = -1, ceFirstCustomSlot = 40, ceLastSlot = 55 };

// The drop-down of the colour button: entries, layout, hit test, keyboard, custom colours
// and the colour comb, without widgets.
class ColorPopupCore {
public:
    ColorPopupCore();

    // Measures a text in the drop-down's font (width and height).
    std::function<QSize(const QString&)> measureText;

    QString DefaultText, CustomText;
    bool ShowSystemColors = false;
    int margin = 2;  // the system's edge width
    int spacing = 8; // PopupSpacing
    static constexpr int cellSize = 18;

    int selected = ceNone;
    int hover = ceNone;
    TColor currentColor = 0;
    std::array<TColor, 16> customColors{};
    int CurrentIndex = ceFirstCustomSlot;

    void ComputeLayout();
    QSize windowSize() const { return m_window; }
    // The height while the comb page is unfolded or not.
    int shownHeight() const;
    QRect defaultRect() const { return m_defaultRect; }
    QRect customRect() const { return m_customRect; }
    QRect previewRect() const { return m_previewRect; }
    QRect CellRect(int index) const;
    int HitTest(QPoint p) const;
    int CellIndex(int row, int column) const;
    int lastCell() const { return ShowSystemColors ? ceLastSlot : 39; }
    bool isCell(int index) const { return index >= 0 && index <= lastCell(); }
    // The colour of a grid cell or custom slot.
    TColor cellColor(int index) const;
    QString cellName(int index) const;

    enum NavKey { NavLeft, NavRight, NavUp, NavDown };
    void Navigate(NavKey key);
    int validHover() const;

    void SelectColor(TColor c);
    void RememberCustomColor();

    // Custom colours in the per-user registry, under the product key.
    QString IniFileName;
    IControlRegistry* registry = nullptr;
    QString registryKey() const;
    void LoadCustomColors();
    void SaveCustomColors();

    // Colour comb: 127 colour cells and 17 grey cells.
    bool combOpen() const { return selected == ceCustom && !CustomText.isEmpty(); }
    static constexpr int combCells = 127;
    static constexpr int greyCells = 17;
    double intensity = 1;
    int chosenComb = -1; // 0..126 colour cells, 127..143 grey cells
    TColor combColor(int comb) const;
    QPoint combCellCentre(int comb) const;
    int combHitTest(QPoint p) const; // -1 when no comb cell
    QRect sliderRect() const { return m_slider; }
    void SetIntensityFromY(int y);
    // The hint over p: its text, the rectangle it holds for (empty: the whole window) and how
    // long it stays up (-1: the platform's time).
    struct THintInfo {
        QString Text;
        QRect CursorRect;
        int HideTimeout = -1;
    };
    THintInfo HintInfoAt(QPoint p, const std::function<QString(int)>& hintOf) const;
    QString HintAt(QPoint p, const std::function<QString(int)>& hintOf) const {
        return HintInfoAt(p, hintOf).Text;
    }
    // The etched line between the colour grid and the custom cells: the top of its two rows,
    // -1 without custom cells.
    int SeparatorTop() const;

private:
    void rebuildComb();

    QSize m_window;
    int m_textHeight = 0;
    QRect m_defaultRect, m_customRect, m_previewRect, m_comb, m_slider;
    std::array<TColor, combCells> m_combColors{};
};

// The colour button: selection colour, choice state, default colour, drop-down state and
// events, without widgets.
class MorviColorCore {
public:
    MorviColorCore();

    ColorPopupCore popup;

    // 0 no colour chosen (mixed selection), 1 chosen from the drop-down, 2 the Default entry.
    uint8_t ChoiceState = 2;
    TColor DefaultColor = 0;
    TColor SelectionColor() const { return m_selection; }
    void setSelectionColor(TColor c);
    void SetSelectionColorQuiet(TColor c) {
        m_selection = c;
        if (repaint)
            repaint();
    }
    TColor GetCurrentColor() const { return popup.currentColor; }
    virtual void DefaultSelect();
    virtual ~MorviColorCore() = default;

    bool droppedDown() const { return m_dropped; }
    void SetDroppedDown(bool open, bool cancelled);
    void EndSelection(bool cancelled);

    // Keyboard and mouse of the drop-down.
    enum Key { KeyLeft, KeyRight, KeyUp, KeyDown, KeyEnter, KeySpace, KeyEscape };
    void PopupKey(Key key);
    // Alt with an accelerator letter.
    void PopupAccelerator(QChar letter);
    void PopupMouseMove(QPoint p, bool leftHeld);
    void PopupMousePress(QPoint p, bool insideWindow);
    void PopupMouseRelease(QPoint p);

    // Properties with a rule of their own.
    int Margin() const { return m_margin; }
    void setMargin(int v) {
        if (v >= -1)
            m_margin = v;
    }
    int NumGlyphs() const { return m_numGlyphs; }
    void setNumGlyphs(int v) { m_numGlyphs = v < 1 ? 1 : v > 4 ? 4 : v; }
    int PopupSpacing() const { return popup.spacing; }
    void setPopupSpacing(int v) { popup.spacing = v < 0 ? 0 : v; }
    void setIniFileName(const QString& v) {
        popup.IniFileName = v;
        popup.LoadCustomColors();
    }
    void setTexts(const QString& defaultText, const QString& customText);
    void setShowSystemColors(bool v);

    int DropDownWidth = 15;
    int DropArrowWidth = 0;
    TColor DropDownArrowColor = 0;
    TIndicatorBorder IndicatorBorder = ibFlat;
    TButtonLayout Layout = blGlyphLeft;
    int Spacing = 4;
    bool Transparent = true;
    bool Flat = false;
    int ColorLineHeight = 0, ColorLineWidth = 0, ColorLineLeft = 0;
    // The rectangle of the colour indicator in a button of `size`: under the caption when there
    // is one (captionRect: the caption's text), else the face beside or under the glyph
    // (glyphRect, empty without a glyph), as the glyph's layout puts it.
    QRect IndicatorRect(QSize size, const QRect& captionRect, const QRect& glyphRect,
                        bool pressedMain) const;
    // The three corners of the drop arrow of a button of this size.
    std::array<QPoint, 3> DropArrowPoints(int width, int height, bool pressed) const;

    std::function<void()> OnChange, OnDefaultSelect, OnDropChanged;
    std::function<void(bool& allowed)> OnDropChanging;
    std::function<void(int cell, QString& hint)> OnHint;
    // Widget hooks: show or hide the drop-down window, repaint the button.
    std::function<void(bool open)> showPopup;
    std::function<void()> repaint;

private:
    void layoutChanged();

    TColor m_selection = 0;
    bool m_dropped = false;
    int m_pressedEntry = ceNone;
    bool m_pressOnComb = false;
    QPoint m_pressedSliderStart{-1, -1};
    int m_margin = -1;
    int m_numGlyphs = 1;
};

} // namespace vantu
