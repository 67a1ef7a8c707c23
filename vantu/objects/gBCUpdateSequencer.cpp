/*
 * Sorts a barcode's data notifications by who made the change and prepares the glyph before it
 * takes the data again. Dispatch copies the notification into the fields the handlers read, then
 * runs one handler. The handlers mark the glyph dirty when its pattern must be rebuilt and save
 * its anchor when its visible corner must stay put, and each ends in ApplyData.
 */
#include "vantu/objects/gBCUpdateSequencer.h"

#include "common/ProgramState.h"

#include "common/zConvert.h"
#include "vantu/document/gBarCodeData.h"
#include "vantu/objects/gBarCodeGlyph.h"

namespace vantu::objects {

using namespace document;

namespace {
// The property dialog's change-set elements.
constexpr int32_t ElemHeight = 19, ElemWidths = 20, ElemSize = 23, ElemExtent = 24;
constexpr int32_t ElemAngle = 26, ElemType = 17;
} // namespace

// Data is borrowed for the handlers, which cast it statically, so it has to be a barcode's data.
void TUpdateSequencer_Ge::Dispatch(TGlyphData_Ge& AData) {
    Data = &AData;
    Kind = AData.ChangeKind;
    Code = AData.ChangeCode;
    ChangeSet = AData.ChangedProperties;
    // Only the property dialog's notifications carry a change set.
    if (Kind != 4)
        AData.ChangeDetail = 0;
    ChangeSetValid = AData.ChangeDetail;
    switch (Kind) {
    case 0:
    case 1:
    case 5:
        Refresh();
        break;
    case 2:
        Geometry();
        break;
    case 3:
        Toolbar();
        break;
    case 4:
        Dialog();
        break;
    case 6:
        ValuesShown();
        break;
    case 7:
        SizesShown();
        break;
    case 8:
        DesignShown();
        break;
    case 9:
        DataEdited();
        break;
    default:
        break;
    }
}

void TBCUpdateSequencer::anchorCheck() {
    switch (Code) {
    case 9:
    case 19:
    case 20:
    case 21:
    case 22:
    case 28:
        if (Glyph->Part != 0)
            return;
        // The anchor comes first: SaveAnchor measures with the glyph's old Resolution and Width,
        // which the rescaling below is about to make obsolete.
        Glyph->SaveAnchor();
        // Another printer: the modules keep their width in its dots, from no printer too.
        if (Code == 28 && Glyph->Ratio) {
            Glyph->Ratio->SetNarrowBar(RescaledDots(Glyph->Ratio->NarrowBar, Glyph->Resolution,
                                                    programState().PrinterResolution));
            Glyph->Resolution = programState().PrinterResolution;
        }
        break;
    default:
        AnchorSaved = false;
        break;
    }
}

void TBCUpdateSequencer::shownChange() {
    Glyph->SetDirty(true);
    // An anchor already saved is kept, so several changes before one drawing still return to the
    // position seen before the first of them.
    if (!AnchorSaved)
        Glyph->SaveAnchor();
    Glyph->ApplyData(*static_cast<TBarCodeData*>(Data));
}

void TBCUpdateSequencer::Refresh() {
    Glyph->SetDirty(true);
    Glyph->ApplyData(*static_cast<TBarCodeData*>(Data));
}

void TBCUpdateSequencer::Geometry() {
    anchorCheck();
    if (Code == 17 || Code == 24 || Code == 25)
        Glyph->SetDirty(true);
    Glyph->ApplyData(*static_cast<TBarCodeData*>(Data));
}

void TBCUpdateSequencer::Toolbar() {
    auto& D = *static_cast<TBarCodeData*>(Data);
    anchorCheck();
    if ((Code >= 1 && Code <= 4) || Code == 15 || Code == 17 || Code == 26)
        Glyph->SetDirty(true);
    if (Code == 22) {
        Glyph->ShowReadableText = D.ShowReadableText;
        // The layout is redone with the new text setting so that the data carries the matching
        // height before it is applied.
        Glyph->UpdateLayout();
        D.SetHeight(Glyph->GetHeight());
    }
    Glyph->ApplyData(D);
}

void TBCUpdateSequencer::Dialog() {
    if (!AnchorSaved)
        Glyph->SaveAnchor();
    Glyph->SetDirty(true);
    // A size element decides alone: together with a height and no angle it keeps the anchor, with
    // an angle it drops it. The other branch matters when AnchorLock stopped SaveAnchor, since it
    // then brings the earlier anchor into use.
    if (HasElement(ElemSize))
        AnchorSaved = HasElement(ElemHeight) && !HasElement(ElemAngle);
    else if (HasElement(ElemHeight) || HasElement(ElemWidths) || HasElement(ElemExtent) ||
             HasElement(ElemAngle) || HasElement(ElemType))
        AnchorSaved = true;
    Glyph->ApplyData(*static_cast<TBarCodeData*>(Data));
}

void TBCUpdateSequencer::ValuesShown() {
    shownChange();
}

void TBCUpdateSequencer::SizesShown() {
    shownChange();
}

void TBCUpdateSequencer::DesignShown() {
    shownChange();
}

void TBCUpdateSequencer::DataEdited() {
    shownChange();
}

} // namespace vantu::objects
