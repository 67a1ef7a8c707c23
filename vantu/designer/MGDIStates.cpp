/*
 * Decides which toolbar and menu items of the main window are enabled, pressed or relabelled while
 * the Design module is shown. HandleCommand is the centre: for whatever command number it gets, it
 * first refreshes the groups that depend on the selection, then adds the refreshes that the number
 * calls for. The facade F supplies the facts about the active label and the host H carries out the
 * changes; little is kept here beyond the truncation mode and the printer text. Several refreshes
 * write the same items, so their order counts and the last one to run decides. OnActivate and
 * OnDeactivate bracket the time the module is shown.
 */
#include "vantu/designer/MGDIStates.h"

#include "vantu/designer/gGDIObserver.h"

namespace vantu::designer {

namespace {

// The lists in these functions are function-local statics: built on the first call, then shared by
// reference for the rest of the program. The strings are the host's item names and must match
// them.
const QStringList& viewItems() {
    // The view modes are a label window's own, as the View menu offers them.
    static const QStringList items{"btnFullScreen",   "cbZoom",           "btnZoomIn",
                                   "btnZoomOut",      "btnRuler",         "btnShowGrid",
                                   "btnActivateGrid", "btnShowPrintZone", "btnToggleTag",
                                   "btnStandardMode", "btnSizeMode",      "btnContentMode"};
    return items;
}

// UpdateDocumentItems only ever switches this group on, when a label is open; it has no call that
// switches it off.
const QStringList& variableItems() {
    static const QStringList items{"siNewDynamicFieldCategory",
                                   "btnFieldManager",
                                   "siInput",
                                   "btnStandard",
                                   "btnValueList",
                                   "btnCustomed",
                                   "btnRecord",
                                   "siSystem",
                                   "btnDate",
                                   "btnTime",
                                   "btnCalculated",
                                   "pnVariable"};
    return items;
}

const QStringList& windowItems() {
    static const QStringList items{"btnCascade", "btnTileVertical", "btnTileHorizontal",
                                   "btnNextWindow", "btnPreviousWindow"};
    return items;
}

// Index of the one toolbar that HideAllBars makes unavailable.
constexpr int32_t kFormularyBar = 5;

} // namespace

// btnPaste is also set by UpdatePasteItem, from the clipboard. This group sets it from the open
// label or from the right to change it, so the later call wins.
const QStringList& EditItems() {
    static const QStringList items{"siEdit", "btnPaste", "btnSelectAll"};
    return items;
}

// Written by both UpdateDocumentItems and UpdateProtectionItems, first by whether a label is open,
// then by whether it may be changed.
const QStringList& InsertItems() {
    static const QStringList items{"siInsertion",  "siImage",    "btnMultiCreate", "btnSelector",
                                   "btnText",      "btnBarcod",  "btnLine",        "btnRectangle",
                                   "btnBitmap",    "btnEllipse", "btnBarcod2D",    "btnInsVGuide",
                                   "btnInsHGuide", "btnStripe"};
    return items;
}

const QStringList& TextItems() {
    static const QStringList items{"cfFontName",        "cbFontSize",         "btnBold",
                                   "btnItalic",         "btnUnderline",       "btnStrikeOut",
                                   "btnAlignLeft",      "btnAlignCenter",     "btnAlignRight",
                                   "btnAlignJustified", "btnFitToWindow",     "btnGrowFont1Pt",
                                   "btnShinkFont1Pt",   "btnFontColor",       "btnHightlight",
                                   "btnShowReadable",   "btnIncreaseBarCode", "btnDecreaseBarCode"};
    return items;
}

// Set through EnablePictureItems, which adds its own test of the selection to the value it is
// given.
const QStringList& PictureItems() {
    static const QStringList items{"ImgConvertColor",
                                   "ImgIncreaseContrast",
                                   "ImgDecreaseContrast",
                                   "ImgIncreaseBrightness",
                                   "ImgDecreaseBrightness",
                                   "ImgTruncate",
                                   "ImgCopyTo",
                                   "ImgRestore"};
    return items;
}

// ReleaseToolButtons lifts all of these before one is pressed, which keeps a single tool shown as
// chosen.
const QStringList& ToolButtons() {
    static const QStringList items{
        "btnMultiCreate", "btnSelector",    "btnText",      "btnBarcod",   "btnBarcod2D", "btnLine",
        "btnBitmap",      "btnBitmapTwain", "btnRectangle", "btnVariable", "btnObject",   "btnRfid",
        "btnSmartCard",   "btnStripe",      "btnInsHGuide", "btnInsVGuide"};
    return items;
}

void TGDIStates::enable(const QStringList& Items, bool Value) {
    for (const QString& item : Items)
        H.SetEnabled(item, Value);
}

// The undo and redo questions are put to the facade only when a label is open; otherwise both
// items go off.
void TGDIStates::UpdateUndoRedoItems() {
    const bool open = F.IsDocumentOpen();
    H.SetEnabled("btnUndo", open && F.CanUndo());
    H.SetEnabled("btnRedo", open && F.CanRedo());
}

// The number of selected objects sets the tiers. Ordering and turning need one object, aligning
// needs two to have something to align to, and even spacing needs three. With two selected,
// btnLeftAlignment is on and btnHorizontallyAjusted is off.
void TGDIStates::UpdateArrangeItems() {
    const bool open = F.IsDocumentOpen();
    const int32_t n = F.GetSelectedCount();
    H.SetEnabled("siDisposition", open);
    enable({"btnForegroundDisplay", "btnBackgroundDisplay", "btnMoveForward", "btnMoveBackward",
            "btnFreeRotation", "btnTurnLeft", "btnTurnRight", "btnTurnRound", "btnTurnOver",
            "btnHorizontallyCenter", "btnVerticallyCenter"},
           open && n >= 1);
    enable({"btnLeftAlignment", "btnCenterAlignment", "btnRightAlignment", "btnTopAlignment",
            "btnMiddleAlignment", "btnBottomAlignment"},
           open && n >= 2);
    enable({"btnHorizontallyAjusted", "btnVerticallyAjusted"}, open && n >= 3);
}

void TGDIStates::UpdateFormattingItems() {
    const int32_t kind = F.GetSelectionKind();
    const int32_t n = F.GetSelectedCount();
    if (n == 1 && F.GetSelectedPictureCount() == 1) {
        EnablePictureItems(kind == 5);
    } else {
        // Truncation applies to a single picture, so any other selection ends the mode as well as
        // releasing its button. Otherwise case 262 of HandleCommand would press the button again
        // from the stale flag.
        H.SetDown("ImgTruncate", false);
        PictureTruncateMode = false;
        EnablePictureItems(false);
    }
    // Counts the types from 0 to High and leaves out those outside that range. For {3, 7} with
    // High 21 it gives 2, for {3, 30} it gives 1.
    auto kinds = [](const QSet<int32_t>& Types, int32_t High) {
        int32_t count = 0;
        for (int32_t t : Types)
            count += t >= 0 && t <= High;
        return count;
    };
    const QSet<int32_t> linear = F.GetSelectedBarcodeTypes();
    if (!linear.isEmpty()) {
        // Two or more types in the selection have no common name to show, so the box is emptied.
        // With a single type the text is left as it stands.
        if (kinds(linear, 21) > 1)
            H.SetText("cbBarCode", QString());
    } else {
        // No barcode selected: the box shows what the next barcode drawn takes.
        if (const int32_t next = F.GetNextBarcodeType(); next >= 0)
            H.SetText("cbBarCode", ToolbarBarcodeName(next));
        else if (H.Text("cbBarCode").isEmpty())
            H.SelectItem("cbBarCode", 1);
        // The readable-text button describes a selected barcode; with none selected it is
        // released.
        H.SetDown("btnShowReadable", false);
    }
    const QSet<int32_t> twoD = F.GetSelectedBarcode2DTypes();
    if (!twoD.isEmpty()) {
        if (kinds(twoD, 4) > 1)
            H.SetText("cbBarCode2D", QString());
    } else if (H.Text("cbBarCode2D").isEmpty()) {
        // The box may still be empty from an earlier mixed selection, so an entry is chosen again.
        // A text already there is kept.
        H.SelectItem("cbBarCode2D", 1);
    }
    // The caption names what the next press does: a pressed button offers Unlock, a released one
    // Lock.
    H.SetText("btnForLockUnlock", H.IsDown("btnForLockUnlock") ? "Unlock" : "Lock");
    if (n == 0) {
        // Each button is paired with the image of its released look, because SetDown and SetImage
        // are separate calls to the host.
        const std::pair<const char*, int32_t> released[] = {{"btnBold", 83},
                                                            {"btnItalic", 85},
                                                            {"btnUnderline", 89},
                                                            {"btnStrikeOut", 87},
                                                            {"btnForLockUnlock", 221}};
        for (const auto& [item, image] : released) {
            H.SetDown(item, false);
            H.SetImage(item, image);
        }
        // The caption above was taken from the button before this block released it, so it has to
        // be set again here.
        H.SetText("btnForLockUnlock", "Lock");
    }
}

void TGDIStates::UpdateClipboardItems() {
    enable({"btnCut", "btnCopy", "btnClear", "btnDelete", "btnDuplicate", "btnRename"},
           F.GetSelectedCount() > 0);
    H.SetEnabled("btnCopyAsImage", true);
}

// Kinds 1 and 2 stand for several selected objects, so object properties stay available for them
// while the barcode and image dialogs do not. Kind 7 opens both the barcode and the font items.
// The lock item is only switched on here, never off.
void TGDIStates::UpdatePropertyItems() {
    const int32_t k = F.GetSelectionKind();
    H.SetEnabled("btnForBarcodeProperties", k == 7 || k == 11);
    H.SetEnabled("btnForImageProperties", k == 5);
    H.SetEnabled("btnForObjectProperties", k != 0);
    H.SetEnabled("btnForFonts", k >= 7 && k <= 10);
    if (k != 0)
        H.SetEnabled("btnForLockUnlock", true);
}

void TGDIStates::UpdateDocumentItems() {
    const bool open = F.IsDocumentOpen();
    // Without a label the status bar would go on showing texts of the one that was closed.
    if (!open)
        H.ClearStatusBar();
    enable({"btnPrintPreview", "btnPrint", "btnClose", "btnCloseAll", "btnSave", "btnSaveAs",
            "btnProperties", "btnBarCodeWizard", "btnEAN128Wizard", "btnVariableAssist"},
           open);
    if (open)
        enable(variableItems(), true);
    enable(EditItems(), open);
    enable(viewItems(), open);
    enable(InsertItems(), open);
    enable(TextItems(), open);
    // An open label alone does not enable the picture items: EnablePictureItems also asks for
    // exactly one selected object that is a picture.
    EnablePictureItems(open);
}

void TGDIStates::EnablePictureItems(bool Value) {
    enable(PictureItems(), Value && F.GetSelectedCount() == 1 && F.GetSelectedPictureCount() == 1);
}

void TGDIStates::UpdateWindowItems() {
    enable(windowItems(), F.IsDocumentOpen());
}

// Has to run after UpdateDocumentItems when both are called, since that method enables the insert,
// edit and save items from the open label alone and would undo the protection set here.
void TGDIStates::UpdateProtectionItems() {
    const bool modify = F.GetAllowModif();
    enable(InsertItems(), modify);
    enable(EditItems(), modify);
    enable({"btnBarCodeWizard", "btnEAN128Wizard", "cbFormat", "cbPrinter"}, modify);
    // without a label there is nothing to save, whatever the user's rights
    enable({"btnSave", "btnSaveAs"}, F.IsDocumentOpen() && F.GetSaveAllowed());
}

void TGDIStates::UpdatePasteItem() {
    H.SetEnabled("btnPaste", H.ClipboardHasData());
}

void TGDIStates::ReleaseToolButtons() {
    for (const QString& item : ToolButtons())
        H.SetDown(item, false);
}

void TGDIStates::UpdateOpenDocumentsList() {
    H.SetOpenDocuments(F.ListOpenDocuments());
}

void TGDIStates::AddToRecentFiles() {
    // The name is empty when no window is active, and then nothing is added to the list.
    const QString name = F.GetActiveDocumentFileName();
    if (!name.isEmpty())
        H.AddRecentFile(name);
}

// The five refreshes before the switch run for every number, known or not, because any command may
// change the selection or the undo history. The cases add only what goes beyond that.
void TGDIStates::HandleCommand(int32_t Id) {
    UpdateUndoRedoItems();
    UpdateArrangeItems();
    UpdateFormattingItems();
    UpdateClipboardItems();
    UpdatePropertyItems();
    switch (Id) {
    case 11:
    case 13:
    case 14:
        // The order matters: the protection step comes last and narrows what the document step has
        // just enabled.
        UpdateDocumentItems();
        UpdateWindowItems();
        UpdateOpenDocumentsList();
        UpdateProtectionItems();
        break;
    case 179:
        UpdateDocumentItems();
        UpdateWindowItems();
        break;
    case 15:
    case 16:
        UpdateDocumentItems();
        UpdateWindowItems();
        UpdateOpenDocumentsList();
        break;
    case 268:
        UpdateDocumentItems();
        UpdateWindowItems();
        UpdateOpenDocumentsList();
        H.RemoveOpenFile(F.GetActiveDocumentFileName());
        break;
    case 17:
    case 18:
        // Saving under another name changes the text of the window's entry, so the list is built
        // again.
        UpdateOpenDocumentsList();
        AddToRecentFiles();
        // A save may have stored a no-save setting: Save and Save As follow it.
        UpdateProtectionItems();
        break;
    case 274:
        AddToRecentFiles();
        break;
    case 19:
    case 24:
    case 270:
        UpdateProtectionItems();
        break;
    case 35:
    case 36:
        UpdatePasteItem();
        break;
    case 68:
        // The button is set from the stored setting and not flipped, so it cannot drift away from
        // what the setting holds.
        H.SetDown("btnRuler", H.Setting("RuleShow"));
        break;
    case 70:
        H.SetDown("btnShowGrid", H.Setting("Grid Show"));
        break;
    case 71:
        H.SetDown("btnActivateGrid", H.Setting("Grid Activate"));
        break;
    case 119:
        H.SetDown("btnShowGrid", H.Setting("Grid Show"));
        H.SetDown("btnActivateGrid", H.Setting("Grid Activate"));
        H.SetDown("btnShowPrintZone", H.Setting("PrintZoneShow"));
        break;
    case 88:
        ReleaseToolButtons();
        H.SetDown("btnMultiCreate", true);
        break;
    case 89:
        ReleaseToolButtons();
        H.SetDown("btnSelector", true);
        break;
    case 272:
        // While btnMultiCreate is pressed the drawing tool stays chosen and only the selector is
        // lifted. Otherwise the tools fall back to the selector.
        if (H.IsDown("btnMultiCreate")) {
            H.SetDown("btnSelector", false);
        } else {
            ReleaseToolButtons();
            H.SetDown("btnSelector", true);
        }
        break;
    case 262:
        // UpdateFormattingItems has already run for this command and cleared the flag unless one
        // picture is selected, so the button cannot come up pressed without one.
        H.SetDown("ImgTruncate", PictureTruncateMode);
        break;
    default:
        break;
    }
}

// Offers every toolbar except kFormularyBar, in spite of its name. With seven bars, 0 to 4 and 6
// become available and 5 does not.
void TGDIStates::HideAllBars() {
    for (int32_t bar = 0; bar < H.BarCount(); ++bar)
        H.SetBarAvailable(bar, bar != kFormularyBar);
}

// The layout is loaded first and the availability set after it, so the choice made by HideAllBars
// is the one that stands.
void TGDIStates::OnActivate() {
    H.LoadBarLayout(BarsModule());
    HideAllBars();
    H.SetDown("btnModConception", true);
    // the document commands follow whether a label is open from the moment the module shows
    UpdateDocumentItems();
    UpdateWindowItems();
    // Runs the common refreshes and the protection step, which must follow UpdateDocumentItems
    // above.
    HandleCommand(270);
    // Empty on the first entry, or when the box was empty on leaving; the printer box then keeps
    // its present text.
    if (!SavedPrinterName.isEmpty())
        H.SetText("cbPrinter", SavedPrinterName);
}

// The counterpart of OnActivate: it keeps the printer text for the next entry and stores the
// layout under the same module name that OnActivate loads.
void TGDIStates::OnDeactivate() {
    SavedPrinterName = H.Text("cbPrinter");
    H.SetDown("btnModConception", false);
    H.SaveBarLayout(BarsModule());
}

} // namespace vantu::designer
