/*
 * Draws, prints, measures and hit-tests a main barcode and its add-on as a single glyph. The
 * composite owns both parts, hands them the same data object, and derives the add-on's position
 * from the main symbol's origin and width. Before painting, both parts receive a common rotation
 * centre, and the main part goes first because its font size cap is passed on to the add-on. When
 * a change may alter the size, SaveAnchor records the visible corner beforehand, and the next Draw
 * or PrintTo calls RestoreAnchor to shift the symbol back to it.
 */
#include "vantu/objects/gXBarcode.h"

#include "common/ProgramState.h"

#include "common/zConvert.h"
#include "vantu/document/gGrip.h"
#include "vantu/document/gMonoGlyph.h"
#include "vantu/objects/gBCGrip.h"
#include "vantu/objects/gBCUpdateSequencer.h"
#include "vantu/objects/gBarcodeFacade.h"
#include "vantu/objects/gGlyphChain.h"

namespace vantu::objects {

using namespace document;

namespace {

// Decides which part numbers the composite's constructor hands out. A type outside these four is
// treated as the five-digit kind.
bool twoDigits(TBarcodeEnum T) {
    return T == bc_EAN13_2d || T == bc_UPCE_2d || T == bc_EAN8_2d || T == bc_UPCA_2d;
}

} // namespace

// ---- The add-on ----

TBarcodeExt::TBarcodeExt(TBarCodeData* AData, uint8_t APart, TTextFactory* AFactory)
    : TBarCodeGlyph(AData, APart, nullptr) {
    // The base constructor was given no facade, so the text object is made here from the factory.
    // Without a factory or data this step is skipped, which is why later methods test ReadableText
    // before using it.
    if (!ReadableText && AFactory && AData) {
        TextFactory = AFactory;
        ReadableText = std::make_unique<TBarcodeText>(AFactory, APart, *AData);
    }
    ExternalCentre = true;
    CheckDigit = ckdNone;
    CharAdvances.fill(0);
    if (AData)
        UpdateFromData(*AData);
}

void TBarcodeExt::SelectDescriptor() {
    if (TBarCodeData* D = BarcodeData())
        Descriptor = D->AddOnSymbology;
}

void TBarcodeExt::UpdateFromData(TGlyphData_Ge& AData) {
    auto& D = static_cast<TBarCodeData&>(AData);
    // Without an add-on symbology the glyph keeps the Data pointer it had, although the fields
    // below are still copied from D.
    if (D.AddOnSymbology)
        Data = &D;
    SelectDescriptor();
    Angle = D.Angle;
    Docked = D.DockedText;
    // This points into the data object rather than copying, so D must outlive its use here, and
    // later changes to its ratio are seen at once.
    Ratio = &D.Ratio;
    DataText = D.BCText;
    ShowReadableText = D.ShowReadableText;
    Transparent = D.Transparent;
    Disabled = D.Disabled;
    UseDefault = D.UseDefault;
    VariableName = D.DynamicsFieldName;
    if (ShowReadableText && ReadableText && Descriptor) {
        const QString Expected = Descriptor->GetText(PartText(DataText), ckdNone);
        // The layout is thrown away only if the displayed text differs or the data is flagged as
        // loaded or changed. TXBarcode::UpdateFromData raises TextChanged just before calling
        // this, so that path resets the layout even when the text is equal.
        if (ReadableText->GetDisplayText() != Expected || D.FromStream || D.TextChanged) {
            TextGrip.reset();
            ResetBarcodeTextLayout(*ReadableText);
        }
        ReadableText->TextSymbology = Descriptor;
        ReadableText->TextCheckDigit = ckdNone;
    }
    BarColor = D.BarColor;
    PenColor = D.PenColor;
    BrushColor = D.BrushColor;
    FontColor = D.GetFontColor();
    BarHeight = D.BarHeight;
    TextHeight = D.TextHeight;
}

void TBarcodeExt::placeText() {
    if (!ReadableText)
        return;
    // A zoom of zero counts as 1 to keep the division below valid. The offset 2 / Z is a constant
    // two view pixels: at zoom 4 it is 0.5 units.
    const double Z = Zoom == 0 ? 1.0 : Zoom;
    ReadableText->XOrigin = XOrigin;
    ReadableText->YOrigin = YOrigin + 2 / Z;
    ReadableText->Angle = Angle;
    ReadableText->Transparent = Transparent;
    ReadableText->Width = SymbolWidthUnits;
    ReadableText->Height = TextHeight;
    ReadableText->Autosize = false;
    ReadableText->HAlign = 5;
}

void TBarcodeExt::PlaceReadableText() {
    if (!ReadableText || !BarcodeData())
        return;
    // The data must be applied first, because placeText then overrides the position, size and
    // alignment with the add-on's own. In the other order the shared text data could put back the
    // main symbol's placement.
    ReadableText->UpdateFromData(BarcodeData()->GetReadableTextData());
    placeText();
}

void TBarcodeExt::BuildPattern() {
    TBarCodeGlyph::BuildPattern();
    // The add-on has no guard row, so whatever the base build left for one is dropped.
    GuardBitmap = QImage();
    HasGuardRow = false;
}

// Computes the bar rectangle in view pixels, leaving room for the text on the side where it falls
// after turning. With T 10, Hb 50 and Z 2, the bars run from 20 to 120 in the default case, but
// from 0 to 100 at 180. The offset and bar height are rounded separately, so the text zone does
// not change the bars' pixel thickness. TextHeight and BarHeight must be set beforehand.
void TBarcodeExt::UpdateLayout() {
    const double Z = Zoom;
    const double T = (Docked && ShowReadableText) ? TextHeight : 0;
    const double Hb = BarHeight;
    const double W = GetSymbolWidth();
    SymbolWidthUnits = W;
    const auto r = [](double V) { return RoundEven(V); };
    switch (GetViewAngle()) {
    case 90:
        BarsRect = {r(T * Z), 0, r(Z * Hb) + r(T * Z), r(Z * W)};
        break;
    case 180:
        BarsRect = {0, 0, r(Z * W), r(Z * Hb)};
        break;
    case 270:
        BarsRect = {0, 0, r(Z * Hb), r(Z * W)};
        break;
    default:
        BarsRect = {0, r(T * Z), r(Z * W), r(Z * Hb) + r(T * Z)};
        break;
    }
    GuardRect = {};
    TextZoneHeight = T;
    Height = T + Hb;
}

void TBarcodeExt::DrawPart(QPainter& Canvas, TViewData& View, int32_t Cap) {
    const bool Turned = beginDrawing(View);
    if (View.Resolution.isNull())
        Resolution = programState().PrinterResolution;
    FontSizeCap = Cap;
    // Must come before UpdateLayout, which turns this height into the zone reserved beside the
    // bars. Undocked text reserves nothing.
    TextHeight = Docked ? ReadableTextHeight() : 0;
    // On screen the pattern is reused until something marks it dirty or the view turns.
    if (Dirty || Turned)
        BuildPattern();
    UpdateLayout();
    paintZone(Canvas, View);
    if (ShowReadableText && ReadableText && Docked) {
        PlaceReadableText();
        ReadableText->SetMaxFontSize(Cap);
        ReadableText->SetCharWidths(CharAdvances, 1);
        ReadableText->SetLimitFontSize(true);
        // RotationCentre was set by the composite to the centre of the whole symbol, so the text
        // is framed about the same point as both sets of bars.
        ReadableText->SetFrame(View.Transform(RotationCentre));
        ReadableText->DrawText(Canvas, View);
    }
    ViewPoints.clear();
    Dirty = false;
}

void TBarcodeExt::PrintPart(IPrinter_It& Printer, TViewData& View, int32_t Cap) {
    if (Disabled) {
        Visible = false;
        return;
    }
    LastView = View;
    ViewAngle = View.Angle;
    Zoom = View.GetZoom();
    PrepareReadableText(View);
    if (View.Resolution.isNull())
        Resolution = programState().PrinterResolution;
    FontSizeCap = Cap;
    TextHeight = Docked ? ReadableTextHeight() : 0;
    // Unlike DrawPart, printing rebuilds the pattern each time, so one made for the screen is not
    // reused at the printer's resolution.
    BuildPattern();
    LastViewAngle = GetViewAngle();
    UpdateLayout();
    printZone(Printer, View);
    if (ShowReadableText && ReadableText && Docked) {
        PlaceReadableText();
        ReadableText->SetMaxFontSize(Cap);
        ReadableText->SetCharWidths(CharAdvances, 1);
        ReadableText->SetLimitFontSize(true);
        ReadableText->SetFrame(View.Transform(RotationCentre));
        ReadableText->PrintTo(Printer, View);
    }
    Dirty = false;
}

// ---- The composite ----

TXBarcode::TXBarcode(TBarCodeData* AData, TBarcodeFacade* AFacade)
    : TBarCodeGlyph(TShell{}, AData) {
    Resolution = programState().PrinterResolution;
    Facade = AFacade;
    // Picks matching part numbers: bc_EAN13_2d gives 1 for the main symbol and 3 for the add-on,
    // while a five-digit type gives 2 and 4. Null data also ends up with 2 and 4.
    const bool Two = AData && twoDigits(AData->BarcodeType);
    Main = std::make_unique<TBarCodeGlyph>(AData, uint8_t(Two ? 1 : 2), AFacade);
    AddOn = std::make_unique<TBarcodeExt>(AData, uint8_t(Two ? 3 : 4),
                                          AFacade ? AFacade->TextFactory : nullptr);
    if (AData)
        Angle = AData->Angle;
}

TXBarcode::~TXBarcode() {
    AddOn.reset();
    Main.reset();
}

// Has to be called again after the main part moves or its symbol width changes. With the main
// symbol at 100 and 95 wide, the add-on starts at 195.
void TXBarcode::PlaceAddOn() {
    AddOn->XOrigin = Main->XOrigin + Main->GetSymbolWidth();
    AddOn->YOrigin = Main->YOrigin;
}

// Uses the main part's current height and both widths, so these must be up to date before the
// call. With an origin of 10 and widths of 95 and 20, the centre lies at X 67.5.
void TXBarcode::setCommonCentre() {
    const double W = Main->GetSymbolWidth() + AddOn->GetSymbolWidth();
    const TDoublePoint C{Main->XOrigin + W / 2, Main->YOrigin + Main->Height / 2};
    Main->SetRotationCentre(C);
    AddOn->SetRotationCentre(C);
    RotationCentre = C;
}

void TXBarcode::UpdateFromData(TGlyphData_Ge& AData) {
    auto& D = static_cast<TBarCodeData&>(AData);
    Data = &D;
    // Kept in locals because they are written back before the add-on reads the data, so both parts
    // see the same change even if the main part's update clears it.
    const uint8_t Kind = D.ChangeKind, Code = D.ChangeCode;
    const bool AngleSet = Kind == 4 && (D.ChangedProperties & (1u << 26));
    const bool HeightSet = Kind == 4 && (D.ChangedProperties & (1u << 19));
    if (AngleSet) {
        // A new angle moves the visible corner on purpose, so a corner saved earlier must not be
        // restored by the next draw.
        Sequencer->AnchorSaved = false;
        Resolution = programState().PrinterResolution;
    } else if (HeightSet || (Code >= 19 && Code <= 22) || Code == 28 || Kind == 9) {
        // Must run before the resolution, angle and parts are updated below, since it measures the
        // symbol as it still stands.
        SaveAnchor();
        // Converts the narrow bar from the old resolution to the printer's, which only works while
        // Resolution still holds the old value.
        if (Code == 28)
            D.Ratio.SetNarrowBar(
                RescaledDots(D.Ratio.NarrowBar, Resolution, programState().PrinterResolution));
        Resolution = programState().PrinterResolution;
    }
    Angle = D.Angle;
    D.TextChanged = true;
    Main->UpdateFromData(D);
    AddOn->SetDirty(true);
    // Raised a second time so that the add-on also resets its text, even if the main part's update
    // has lowered it.
    D.TextChanged = true;
    D.ChangeKind = Kind;
    D.ChangeCode = Code;
    AddOn->UpdateFromData(D);
    D.TextChanged = false;
    D.ChangeCode = 0;
    // Both widths are refreshed only after both parts have the new data. The sum stored in the
    // data, the add-on's position and the rotated origin all depend on them, in that order.
    Main->UpdateSymbolWidth();
    AddOn->UpdateSymbolWidth();
    D.Width = Main->Width + AddOn->Width;
    PlaceAddOn();
    UpdateRotatedOrigin();
}

void TXBarcode::UpdateRotatedOrigin() {
    const double W = Main->GetSymbolWidth() + AddOn->GetSymbolWidth();
    StoreVisualOrigin(*this, TurnedCorner({Main->XOrigin, Main->YOrigin}, W, Main->Height, Angle));
}

void TXBarcode::SaveAnchor() {
    // While locked, the corner already saved stays in place. SetVariableValue uses this to protect
    // the corner from before the new value.
    if (Sequencer->AnchorLock)
        return;
    Sequencer->AnchorSaved = true;
    // Works from the stored dot counts and the current Resolution. The horizontal and vertical
    // resolutions may differ, so at 90 and 270 degrees the vertical conversion is the one that
    // gives the symbol's length.
    const double Dots = Main->Width + AddOn->Width;
    TDoublePoint W{Dots, Dots};
    DotsToPixel(Resolution, Dots, W);
    const double w = (Angle == 90 || Angle == 270) ? W.Y : W.X;
    Anchor = TurnedCorner({Main->XOrigin, Main->YOrigin}, w, Main->GetHeight(), Angle);
}

// Brings the symbol's visible corner back to the saved one after its size has changed. The add-on
// is not placed here: Draw and PrintTo do that afterwards.
void TXBarcode::RestoreAnchor() {
    Sequencer->AnchorSaved = false;
    Sequencer->RestorePending = false;
    Main->UpdateSymbolWidth();
    AddOn->UpdateSymbolWidth();
    const double W = Main->GetSymbolWidth() + AddOn->GetSymbolWidth();
    // The text and layout are refreshed first because the corner below depends on the main part's
    // new height.
    Main->PrepareReadableText(Main->LastView);
    Main->UpdateLayout();
    const TDoublePoint V = TurnedCorner({Main->XOrigin, Main->YOrigin}, W, Main->Height, Angle);
    // Shifts the unturned origin by the distance the visible corner has drifted: a saved X of 50
    // and a new corner at 42 add 8.
    Main->XOrigin += Anchor.X - V.X;
    Main->YOrigin += Anchor.Y - V.Y;
    if (Data) {
        // The data takes the shifted origin too; otherwise the next update from it could bring
        // back the old position.
        Data->SetXOrigin(Main->XOrigin);
        Data->SetYOrigin(Main->YOrigin);
    }
    UpdateRotatedOrigin();
    AnchorRestored = true;
    if (Decorator && Data)
        Decorator->UpdateFromData(*Data);
}

void TXBarcode::Draw(QPainter& Canvas, TViewData& View) {
    AnchorRestored = false;
    LastView = View;
    Main->LastView = View;
    Zoom = View.GetZoom();
    Main->UpdateSymbolWidth();
    Main->PrepareReadableText(View);
    // The restore needs the new widths from above and must precede the common centre, which is
    // computed from the shifted origin.
    if (Sequencer->AnchorSaved || Sequencer->RestorePending)
        RestoreAnchor();
    setCommonCentre();
    Main->Draw(Canvas, View);
    PlaceAddOn();
    // Painting on an image needs no change of pixel format before the add-on.
    ResetPixelFormat = false;
    // The cap is read after the main part has been drawn, so the add-on's digits are limited by
    // the size settled for this drawing.
    AddOn->DrawPart(Canvas, View, Main->FontSizeCap);
    TDoubleRect B;
    GetBoundingRect(B);
    const TRect R = View.TransformRect(B);
    const int32_t W = R.Right - R.Left, H = R.Bottom - R.Top;
    // Keeps the middle third in each direction as the editing area: bounds from 10 to 100 give 40
    // to 70. IsInEditArea tests against the region built from it.
    HotRect = {R.Left + RoundEven(W / 3.0), R.Top + RoundEven(H / 3.0),
               R.Right - RoundEven(W / 3.0), R.Bottom - RoundEven(H / 3.0)};
    HotRegion = QRegion(QRect(HotRect.Left, HotRect.Top, HotRect.Right - HotRect.Left,
                              HotRect.Bottom - HotRect.Top));
}

void TXBarcode::Print(IPrinter_It& Printer, TViewData& View) {
    Resolution = View.Resolution;
    if (Main->GetDisabled())
        return;
    if (GetVisible())
        PrintTo(Printer, View);
}

void TXBarcode::PrintTo(IPrinter_It& Printer, TViewData& View) {
    Zoom = View.GetZoom();
    LastView = View;
    Main->LastView = View;
    Main->Zoom = Zoom;
    // A value just set also forces a restore, so a symbol that is printed without being drawn
    // first keeps its corner. The zoom is handed to the main part above because RestoreAnchor lays
    // that part out again.
    if (Sequencer->AnchorSaved || Sequencer->RestorePending || ValueJustSet) {
        RestoreAnchor();
        ValueJustSet = false;
    }
    setCommonCentre();
    Main->PrintTo(Printer, View);
    PlaceAddOn();
    AddOn->PrintPart(Printer, View, Main->FontSizeCap);
}

bool TXBarcode::HitTest(double X, double Y) {
    setCommonCentre();
    PlaceAddOn();
    // Both parts are asked before the results are joined. Writing the calls directly around ||
    // would skip the add-on after a hit on the main symbol.
    const bool M = Main->HitTest(X, Y);
    const bool A = AddOn->HitTest(X, Y);
    return M || A;
}

bool TXBarcode::IntersectsRect(const TDoubleRect& R) {
    setCommonCentre();
    PlaceAddOn();
    const bool M = Main->IntersectsRect(R);
    const bool A = AddOn->IntersectsRect(R);
    return M || A;
}

void TXBarcode::GetBoundingRect(TDoubleRect& R) {
    setCommonCentre();
    PlaceAddOn();
    TDoubleRect M, A;
    Main->GetBoundingRect(M);
    AddOn->GetBoundingRect(A);
    // At 90 and 180 degrees the turned add-on comes before the main symbol, so it supplies the
    // left and top edges. Otherwise the main symbol does.
    if (Angle == 90 || Angle == 180)
        R = {A.Left, A.Top, M.Right, M.Bottom};
    else
        R = {M.Left, M.Top, A.Right, A.Bottom};
}

void TXBarcode::GetIndexedPoint(int32_t I, TDoublePoint& P) {
    setCommonCentre();
    PlaceAddOn();
    TDoublePoint A, M;
    // Points 0, 6 and 7 belong to the main symbol's outer side, and 2, 3 and 4 to the add-on's. An
    // index outside 0 to 7 leaves P untouched.
    switch (I) {
    case 1:
    case 5:
        Main->GetIndexedPoint(I, M);
        AddOn->GetIndexedPoint(I, A);
        P = MidPoint(M, A);
        break;
    case 2:
    case 3:
    case 4:
        AddOn->GetIndexedPoint(I, P);
        break;
    case 0:
    case 6:
    case 7:
        Main->GetIndexedPoint(I, P);
        break;
    default:
        break;
    }
}

void TXBarcode::GetCenter(TDoublePoint& Centre) {
    const double W = Main->GetSymbolWidth() + AddOn->GetSymbolWidth();
    Centre = {Main->XOrigin + W / 2, Main->YOrigin + Main->Height / 2};
}

void TXBarcode::BuildShape() {
    const double W = Main->GetSymbolWidth() + AddOn->GetSymbolWidth();
    const double X = Main->XOrigin, Y = Main->YOrigin, H = Main->Height;
    // The corners are listed unturned, clockwise from the origin. The turn is kept apart in
    // Matrix, which TransformShape applies to them.
    ShapePoints = {{X, Y}, {X + W, Y}, {X + W, Y + H}, {X, Y + H}};
    Matrix = RotationAboutPoint({X + W / 2, Y + H / 2}, Angle);
}

void TXBarcode::TransformShape() {
    BuildShape();
    vantu::document::TransformPoints(ShapePoints, TransformedPoints, Matrix);
}

TGlyph_Ge* TXBarcode::CreateGrip() {
    // An existing grip is returned as it is, so the caller may receive an object that is already
    // in use. Otherwise the new grip wraps the current decorator, or this glyph if there is none.
    if (Decorator && dynamic_cast<TGrip*>(Decorator))
        return Decorator;
    return new TBCGrip(Decorator ? static_cast<TGlyph_Ge*>(Decorator) : this);
}

bool TXBarcode::IsInEditArea(int32_t X, int32_t Y) {
    // HotRegion is filled by Draw, so before the first drawing the answer is false.
    return !Main->GetVariableBound() && !Main->HintLocked && !HotRegion.isEmpty() &&
           HotRegion.contains(QPoint(X, Y));
}

// ---- Passed to both ----

void TXBarcode::SetDisabled(bool V) {
    Main->SetDisabled(V);
    AddOn->SetDisabled(V);
}
void TXBarcode::SetOrdinal(int32_t V) {
    Main->SetOrdinal(V);
    AddOn->SetOrdinal(V);
}
void TXBarcode::SetTransparent(bool V) {
    Main->SetTransparent(V);
    AddOn->SetTransparent(V);
}
void TXBarcode::SetAngle(int32_t V) {
    // The composite's own angle must follow as well, because the corner and bounding calculations
    // here read it rather than asking the main part.
    TBarCodeGlyph::SetAngle(V);
    Main->SetAngle(V);
    AddOn->SetAngle(V);
}
void TXBarcode::SetHeight(double V) {
    Main->SetHeight(V);
    AddOn->SetHeight(V);
}
void TXBarcode::SetYOrigin(double V) {
    Main->SetYOrigin(V);
    AddOn->SetYOrigin(V);
}
void TXBarcode::SetTop(double V) {
    Main->SetTop(V);
    AddOn->SetTop(V);
}
void TXBarcode::SetBottom(double V) {
    Main->SetBottom(V);
    AddOn->SetBottom(V);
}
void TXBarcode::SetVisible(bool V) {
    Main->SetVisible(V);
    AddOn->SetVisible(V);
}
void TXBarcode::SetDecorator(TMonoGlyph* G) {
    TGlyph_Ge::SetDecorator(G);
    Main->SetDecorator(G);
    AddOn->SetDecorator(G);
}
void TXBarcode::BeginResize(uint8_t H, double X, double Y) {
    Main->BeginResize(H, X, Y);
    AddOn->BeginResize(H, X, Y);
}
void TXBarcode::BeginMove(double X, double Y) {
    Main->BeginMove(X, Y);
    AddOn->BeginMove(X, Y);
}
void TXBarcode::SetZoom(double V) {
    Main->SetZoom(V);
    AddOn->SetZoom(V);
}
void TXBarcode::SetCaption(const QString& V) {
    Main->SetCaption(V);
    AddOn->SetCaption(V);
}
void TXBarcode::SetCaptionSize(int32_t V) {
    Main->SetCaptionSize(V);
    AddOn->SetCaptionSize(V);
}
void TXBarcode::UpdateLayout() {
    Main->UpdateLayout();
    AddOn->UpdateLayout();
}
void TXBarcode::SetVariableBound(bool V) {
    Main->SetVariableBound(V);
    AddOn->SetVariableBound(V);
}
void TXBarcode::SetBarcodeType(TBarcodeEnum V) {
    Main->SetBarcodeType(V);
    AddOn->SetBarcodeType(V);
}
void TXBarcode::SetDescriptor(TBarcodeClass V) {
    Main->SetDescriptor(V);
    AddOn->SetDescriptor(V);
}
void TXBarcode::SetDataText(const QString& V) {
    Main->SetDataText(V);
    AddOn->SetDataText(V);
}
void TXBarcode::SetCheckDigit(TBarCodeCheckDigit V) {
    Main->SetCheckDigit(V);
    AddOn->SetCheckDigit(V);
}
void TXBarcode::SetDispModule(int32_t V) {
    Main->SetDispModule(V);
    AddOn->SetDispModule(V);
}
void TXBarcode::SetGuardHeight(double V) {
    Main->SetGuardHeight(V);
    AddOn->SetGuardHeight(V);
}
void TXBarcode::SetRatio(TRatio* V) {
    Main->SetRatio(V);
    AddOn->SetRatio(V);
}
void TXBarcode::SetShowReadableText(bool V) {
    Main->SetShowReadableText(V);
    AddOn->SetShowReadableText(V);
}
void TXBarcode::SetUseDefault(bool V) {
    Main->SetUseDefault(V);
    AddOn->SetUseDefault(V);
}
void TXBarcode::SetBarHeight(double V) {
    Main->SetBarHeight(V);
    AddOn->SetBarHeight(V);
}
void TXBarcode::SetDirty(bool V) {
    Main->SetDirty(V);
    AddOn->SetDirty(V);
}

void TXBarcode::rebuildReadableText() {
    TBarCodeData* D = BarcodeData();
    if (!D)
        return;
    // The shared text is rebuilt before either layout is reset, so both parts lay out the new
    // value. TextChanged is lowered at the end because the resets it would call for are done.
    D->SetReadableText(D->BuildReadableText(D->BCText));
    for (TBarCodeGlyph* P : {Main.get(), static_cast<TBarCodeGlyph*>(AddOn.get())})
        if (TBarcodeText* T = P->ReadableText.get()) {
            P->TextGrip.reset();
            ResetBarcodeTextLayout(*T);
        }
    D->TextChanged = false;
}

void TXBarcode::SetVariableValue(const QString& V) {
    ValueJustSet = true;
    // The lock is lifted so that SaveAnchor can record the corner while the old value still sets
    // the width. It is set again after the change, so a later save cannot replace that corner with
    // one measured from the new size.
    Sequencer->AnchorLock = false;
    SaveAnchor();
    Main->SetVariableValue(V);
    AddOn->SetVariableValue(V);
    rebuildReadableText();
    Sequencer->AnchorLock = true;
    if (TBarCodeData* D = BarcodeData()) {
        Main->UpdateSymbolWidth();
        AddOn->UpdateSymbolWidth();
        D->Width = Main->Width + AddOn->Width;
    }
}

bool TXBarcode::TakeRefusedValue(TRefusedValue& Refused) {
    TRefusedValue ofAddOn;
    // Both parts are asked even if the main one refused something, so the add-on's refusal is
    // collected too. When both refused, the main part's is reported.
    const bool main = Main->TakeRefusedValue(Refused);
    const bool addOn = AddOn->TakeRefusedValue(ofAddOn);
    if (!main && addOn)
        Refused = ofAddOn;
    return main || addOn;
}

// ---- The main part, the add-on after it ----

void TXBarcode::SetXOrigin(double V) {
    Main->SetXOrigin(V);
    AddOn->SetXOrigin(V + Main->GetSymbolWidth());
}
void TXBarcode::SetLeft(double V) {
    Main->SetLeft(V);
    AddOn->SetLeft(V + Main->GetSymbolWidth());
}
void TXBarcode::SetRight(double V) {
    // The right edge belongs to the add-on, and the main symbol ends where the add-on begins: with
    // V 200 and an add-on 20 wide, the main part's right edge goes to 180.
    AddOn->SetRight(V);
    Main->SetRight(V - AddOn->GetSymbolWidth());
}
bool TXBarcode::Align(uint8_t Kind, double Value) {
    const bool R = Main->Align(Kind, Value);
    PlaceAddOn();
    return R;
}
void TXBarcode::SyncPosition() {
    Main->SyncPosition();
    PlaceAddOn();
}
void TXBarcode::EndTracking() {
    Main->EndTracking();
    AddOn->EndTracking();
    PlaceAddOn();
}
void TXBarcode::MoveBy(double DX, double DY) {
    // Only the main part moves; the add-on catches up at the next PlaceAddOn, which drawing,
    // hit-testing and EndTracking all call.
    Main->MoveBy(DX, DY);
}
void TXBarcode::CommitMove() {
    Main->CommitMove();
    // The main part decides the bar height, and copying it keeps the add-on's bars in step.
    AddOn->SetBarHeight(Main->GetBarHeight());
}
void TXBarcode::CommitResize() {
    Main->CommitResize();
    AddOn->SetBarHeight(Main->GetBarHeight());
}

} // namespace vantu::objects
