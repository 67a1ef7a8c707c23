#pragma once

#include "vantu/document/gGlyphData_Ge.h"

#include <cstdint>

// The sorting of a barcode's data notifications: who changed the data (the kind), what was
// changed (the code, or the property dialog's change set), and what the glyph must rebuild or
// keep in place before it takes the data again.
namespace vantu::objects {

class TBarCodeGlyph;

class TUpdateSequencer_Ge {
public:
    explicit TUpdateSequencer_Ge(TBarCodeGlyph* AGlyph) : Glyph(AGlyph) {}
    virtual ~TUpdateSequencer_Ge() = default;

    // Copies the notification and runs the handler of its kind; kinds above 9 run none.
    void Dispatch(document::TGlyphData_Ge& AData);

    // Kinds 0, 1 and 5 (refresh, undo); 2 (geometry and values); 3 (toolbar); 4 (property
    // dialog); 6, 7, 8 (the glyph's own display modes); 9 (the in-place data editor).
    virtual void Refresh() {}
    virtual void Geometry() {}
    virtual void Toolbar() {}
    virtual void Dialog() {}
    virtual void ValuesShown() {}
    virtual void SizesShown() {}
    virtual void DesignShown() {}
    virtual void DataEdited() {}

    // Whether the property dialog's change set holds element E.
    bool HasElement(int32_t E) const { return ChangeSet & (1u << E); }

    TBarCodeGlyph* Glyph;
    uint8_t Kind = 0;
    uint8_t ChangeSetValid = 0;
    uint8_t Code = 0;
    uint32_t ChangeSet = 0;
    document::TGlyphData_Ge* Data = nullptr;
};

class TBCUpdateSequencer : public TUpdateSequencer_Ge {
public:
    using TUpdateSequencer_Ge::TUpdateSequencer_Ge;

    void Refresh() override;
    void Geometry() override;
    void Toolbar() override;
    void Dialog() override;
    void ValuesShown() override;
    void SizesShown() override;
    void DesignShown() override;
    void DataEdited() override;

    // The glyph replaces one of another symbology: it takes that one's anchor at its first
    // drawing.
    bool RestorePending = false;
    // The rotated origin was saved before the width changed; the next drawing or print puts
    // it back.
    bool AnchorSaved = false;
    // Set by a print value: no further saving until the next value.
    bool AnchorLock = false;

private:
    // Codes 9 and 19 to 22 and 28 keep the turned origin (28 also rescales the narrow bar to
    // the new printer resolution); any other code forgets a saved one.
    void anchorCheck();
    // A change shown by a page of the property dialog or made in the data: the anchor kept
    // and the data taken again.
    void shownChange();
};

} // namespace vantu::objects
