#pragma once

#include <cstdint>

// What the designer's keyboard and mouse commands ask of a text edited in place. Points are
// integers: Edit-area points in document units, the others in view pixels, except
// CharIndexAtPoint, which takes document units in the text's own unturned frame.
namespace vantu::objects {

class ITextEditor_It {
public:
    virtual ~ITextEditor_It() = default;

    // A key down (IsChar 0: a virtual key code) or a typed character (IsChar 1); True when
    // the text changed.
    virtual bool EditKey(uint16_t Key, uint8_t IsChar) = 0;
    // Shift with End, Home or an arrow key.
    virtual void SelectKey(uint16_t Key) = 0;
    // Ctrl with C, V or X; True when the text changed.
    virtual bool ClipboardKey(uint16_t Key) = 0;
    virtual bool IsInEditArea(int32_t X, int32_t Y) = 0;
    virtual void SelectAll() = 0;
    virtual void ClearSelection() = 0;
    // The caret to the character under a view point; answers its index.
    virtual int32_t SetCaretAtPoint(int32_t X, int32_t Y) = 0;
    virtual int32_t CharIndexAtPoint(int32_t X, int32_t Y) = 0;
    virtual void BeginSelection(int32_t X, int32_t Y) = 0;
    virtual void ExtendSelection(int32_t X, int32_t Y) = 0;
    // True when a selection holding characters remains.
    virtual bool EndSelection() = 0;
    virtual bool PointInSelection(int32_t X, int32_t Y) = 0;
};

// Virtual key codes the editor knows.
enum TEditorKey : uint16_t {
    vkBack = 8,
    vkReturn = 13,
    vkEnd = 35,
    vkHome = 36,
    vkLeft = 37,
    vkUp = 38,
    vkRight = 39,
    vkDown = 40,
    vkDelete = 46,
    vkC = 67,
    vkV = 86,
    vkX = 88
};

} // namespace vantu::objects
