/*
 * Presents one lasting barcode object while the real glyph inside it is exchanged whenever the
 * barcode type changes. Data arrive in UpdateFromData, which renews the glyph if necessary, keeps
 * the hatch of a variable field in step, passes the data on and then tells the decorators. The
 * facade holds copies of the glyph's geometry, which takeGeometry refreshes after steps that can
 * alter it. The plain forwarding methods ask the glyph directly and fall back to a neutral result
 * without one. The glyph knows its facade and may call back into UpdateFromData, so state has to
 * be settled before it is called.
 */
#include "vantu/objects/gBarcodeFacade.h"

#include "common/ProgramState.h"

#include "common/zConvert.h"
#include "vantu/document/gBHatch.h"
#include "vantu/document/gGrip.h"
#include "vantu/document/gTextFactory.h"
#include "vantu/objects/gBCGrip.h"
#include "vantu/objects/gGlyphChain.h"
#include "vantu/objects/gSymbologyGlyphs.h"
#include "vantu/objects/gXBarcode.h"

namespace vantu::objects {

using namespace document;

namespace {

// The facade is passed along so that the glyph can send its own notifications back through it.
std::unique_ptr<TBarCodeGlyph> glyphFor(TBarCodeData* D, TBarcodeFacade* F) {
    // Tested first, so a type with an add-on becomes a TXBarcode whatever the switch would say.
    if (HasAddOn(D->BarcodeType))
        return std::make_unique<TXBarcode>(D, F);
    switch (D->BarcodeType) {
    case bc_Postnet:
        return std::make_unique<TPostNetGlyph>(D, F);
    case bc_RSS14_Stacked:
        return std::make_unique<TRSS14StackedGlyph>(D, F);
    case bc_EAN128:
        return std::make_unique<TEAN128Glyph>(D, F);
    case bc_ITF14:
        return std::make_unique<TITF14Glyph>(D, F);
    default:
        return std::make_unique<TBarCodeGlyph>(D, F);
    }
}

} // namespace

// The shell constructor leaves the drawing to the inner glyph, which is created before Init so
// that the first data already find it. Null data leave the facade without a glyph for now.
TBarcodeFacade::TBarcodeFacade(TBarCodeData* AData, TTextFactory* AFactory)
    : TBarCodeGlyph(TShell{}, AData) {
    // A factory that is already in place wins over the argument.
    TextFactory = GetTextFactory() ? GetTextFactory() : AFactory;
    RecreateGlyph();
    Init(); // attaches to the data, then takes it
    Resolution = programState().PrinterResolution;
}

TBarcodeFacade::~TBarcodeFacade() {
    FreeDecorators(*this);
    // The hatch went with the decorator chain just freed. The decorators go first, while the glyph
    // they surround still exists.
    Hatch = nullptr;
    Glyph.reset();
}

// Glyph and facade each hold the data, so both have to be told.
void TBarcodeFacade::dataDestroyed(const TGlyphData_Ge& AData) {
    if (Glyph)
        Glyph->dataDestroyed(AData);
    TBarCodeGlyph::dataDestroyed(AData);
}

// Builds a glyph only if there is none or the type differs; otherwise it merely passes the data
// on. After a real change the former glyph is gone, so no pointer to it may be kept across this
// call.
void TBarcodeFacade::RecreateGlyph() {
    auto* D = static_cast<TBarCodeData*>(Data);
    if (!D)
        return;
    if (!(Glyph && D->BarcodeType == CurrentType)) {
        // Moved aside instead of released, because its anchor is still needed once the successor
        // exists.
        std::unique_ptr<TBarCodeGlyph> Old = std::move(Glyph);
        Glyph = glyphFor(D, this);
        CurrentType = D->BarcodeType;
        if (Old) {
            // The new symbol keeps the turned origin corner of the old one.
            Old->SaveAnchor();
            Glyph->SetAnchor(Old->GetAnchor());
            Glyph->SetAnchorPending(true);
        } else {
            // A first glyph has no predecessor whose corner it could take over.
            Glyph->SetAnchorPending(false);
        }
    }
    // Follows the anchor setup, so the new glyph knows of the pending anchor when it takes its
    // first data.
    Glyph->UpdateFromData(*D);
}

// The getters ask the glyph, so these copies matter to code that reads the fields themselves. Any
// new method that moves or resizes the glyph has to consider calling this.
void TBarcodeFacade::takeGeometry() {
    if (!Glyph)
        return;
    XOrigin = Glyph->GetXOrigin();
    YOrigin = Glyph->GetYOrigin();
    Height = Glyph->GetHeight();
    Width = Glyph->GetWidth();
    Angle = Glyph->GetAngle();
}

void TBarcodeFacade::UpdateFromData(TGlyphData_Ge& AData) {
    auto& D = static_cast<TBarCodeData&>(AData);
    // The notification may come from another data object than the one held so far; RecreateGlyph
    // reads Data and needs the new one.
    Data = &D;
    // Bit 17 of the changed properties counts only together with a non-zero detail, code 17 counts
    // alone. Evaluated before the glyph sees the data, since ApplyData resets the code.
    const bool TypeChange =
        (D.ChangeDetail != 0 && (D.ChangedProperties & (1u << 17))) || D.ChangeCode == 17;
    if (TypeChange || !Glyph)
        RecreateGlyph();
    VariableName = D.DynamicsFieldName;
    // VariableBound remembers whether the hatch is in place, so a field that is merely renamed
    // causes no second one.
    if (!VariableName.isEmpty() && !VariableBound) {
        Hatch = new TBCHatch(this, Decorator);
        VariableBound = true;
    } else if (VariableName.isEmpty() && VariableBound) {
        delete Hatch; // the decorator above it takes its place
        // Both must be settled before ShowDesignData below, which notifies through the facade and
        // re-enters this method. With VariableBound still true, the nested call would come into
        // this branch again.
        Hatch = nullptr;
        VariableBound = false;
        if (Glyph) {
            Glyph->SetVariableBound(false);
            Glyph->ShowDesignData();
        }
    }
    if (Glyph) {
        Glyph->SetVariableBound(VariableBound);
        Glyph->UpdateFromData(D);
        // Copied before the decorators are told, so that they find the new position and size.
        takeGeometry();
    }
    if (Decorator)
        Decorator->UpdateFromData(D);
}

void TBarcodeFacade::Draw(QPainter& Canvas, TViewData& View) {
    if (!Glyph)
        return;
    Glyph->Draw(Canvas, View);
    Zoom = View.GetZoom();
    Resolution = View.Resolution;
    // While drawing, the glyph may have moved itself back to its saved anchor. Copies and
    // decorators would then still show the old place, so both are brought up to date here.
    if (Glyph->AnchorRestored) {
        takeGeometry();
        if (Decorator && Data)
            Decorator->UpdateFromData(*Data);
    }
}

TGlyph_Ge* TBarcodeFacade::CreateGrip() {
    if (!Data)
        return nullptr;
    // A grip already around the facade is removed first, so that grips do not pile up. A decorator
    // of another kind, such as the hatch, is kept and enclosed by the new grip.
    if (Decorator && dynamic_cast<TGrip*>(Decorator)) {
        delete Decorator;
        return new TBCGrip(this);
    }
    return new TBCGrip(Decorator ? static_cast<TGlyph_Ge*>(Decorator) : this);
}

// Aligning changes the glyph, whose own notifications should reach the decorators. The glyph
// borrows the pointer only for the call: if it stayed, ApplyData there and UpdateFromData here
// would both notify the same decorator.
template <class F> bool TBarcodeFacade::lendDecorator(F Align) {
    if (!Glyph)
        return false;
    Glyph->SetDecorator(Decorator);
    const bool Result = Align(*Glyph);
    Glyph->SetDecorator(nullptr);
    takeGeometry();
    return Result;
}

// The alignments differ only in the glyph method they call; each returns that method's answer, or
// false without a glyph.
bool TBarcodeFacade::AlignLeft(double V) {
    return lendDecorator([V](TBarCodeGlyph& G) { return G.AlignLeft(V); });
}
bool TBarcodeFacade::AlignVCenter(double V) {
    return lendDecorator([V](TBarCodeGlyph& G) { return G.AlignVCenter(V); });
}
bool TBarcodeFacade::AlignRight(double V) {
    return lendDecorator([V](TBarCodeGlyph& G) { return G.AlignRight(V); });
}
bool TBarcodeFacade::AlignTop(double V) {
    return lendDecorator([V](TBarCodeGlyph& G) { return G.AlignTop(V); });
}
bool TBarcodeFacade::AlignHCenter(double V) {
    return lendDecorator([V](TBarCodeGlyph& G) { return G.AlignHCenter(V); });
}
bool TBarcodeFacade::AlignBottom(double V) {
    return lendDecorator([V](TBarCodeGlyph& G) { return G.AlignBottom(V); });
}

double TBarcodeFacade::GetHeight() const {
    if (!Glyph)
        return 0;
    // A height of 0 is read as a layout not yet computed, so the question itself triggers it. This
    // path leaves the facade's own Height copy as it was.
    if (Glyph->GetHeight() == 0)
        Glyph->UpdateLayout();
    return Glyph->GetHeight();
}

void TBarcodeFacade::GetBoundingRect(TDoubleRect& R) {
    if (Glyph)
        Glyph->GetBoundingRect(R);
    else
        R = {};
}

// Appends the check digit to the full data text: "123456789012" with the digit 8 gives
// "1234567890128". Empty without a glyph or symbology.
QString TBarcodeFacade::GetEncodedData() const {
    if (!Glyph || !Glyph->GetDescriptor())
        return {};
    const QString Text = Glyph->GetDataText();
    return Text + Glyph->GetDescriptor()->GetCheckDigit(Glyph->GetCheckDigit(), Text);
}

void TBarcodeFacade::PrepareBitmapRendering() {
    // Only a TXBarcode has this flag. For other types, and without a glyph, the cast gives null
    // and nothing happens.
    if (auto* X = dynamic_cast<TXBarcode*>(Glyph.get()))
        X->ResetPixelFormat = true;
}

// ---- Passed on ----

#define PASS(Call, Default) return Glyph ? Glyph->Call : Default
// Expands to an if without braces, and the caller's semicolon completes it. Use it as a statement
// of its own, since an else written after it would attach to the hidden if.
#define DO(Call)                                                                                   \
    if (Glyph)                                                                                     \
    Glyph->Call

bool TBarcodeFacade::GetDisabled() const {
    PASS(GetDisabled(), false);
}
int32_t TBarcodeFacade::GetOrdinal() const {
    PASS(GetOrdinal(), 0);
}
int32_t TBarcodeFacade::GetScreenX() const {
    PASS(GetScreenX(), 0);
}
int32_t TBarcodeFacade::GetScreenY() const {
    PASS(GetScreenY(), 0);
}
bool TBarcodeFacade::GetTransparent() const {
    PASS(GetTransparent(), false);
}
void TBarcodeFacade::SetDisabled(bool V) {
    DO(SetDisabled(V));
}
void TBarcodeFacade::SetOrdinal(int32_t V) {
    DO(SetOrdinal(V));
}
void TBarcodeFacade::SetTransparent(bool V) {
    DO(SetTransparent(V));
}
uint8_t TBarcodeFacade::GetKind() const {
    PASS(GetKind(), 0);
}
double TBarcodeFacade::GetBottom() const {
    PASS(GetBottom(), 0);
}
double TBarcodeFacade::GetLeft() const {
    PASS(GetLeft(), 0);
}
double TBarcodeFacade::GetRight() const {
    PASS(GetRight(), 0);
}
double TBarcodeFacade::GetTop() const {
    PASS(GetTop(), 0);
}
int32_t TBarcodeFacade::GetAngle() const {
    PASS(GetAngle(), 0);
}
double TBarcodeFacade::GetWidth() const {
    PASS(GetWidth(), 0);
}
double TBarcodeFacade::GetXOrigin() const {
    PASS(GetXOrigin(), 0);
}
double TBarcodeFacade::GetYOrigin() const {
    PASS(GetYOrigin(), 0);
}
// This and the following setters change the glyph alone. The copies in the facade keep their
// former values until takeGeometry runs next, for instance in UpdateFromData.
void TBarcodeFacade::SetAngle(int32_t V) {
    DO(SetAngle(V));
}
void TBarcodeFacade::SetHeight(double V) {
    DO(SetHeight(V));
}
void TBarcodeFacade::SetWidth(double V) {
    DO(SetWidth(V));
}
void TBarcodeFacade::SetXOrigin(double V) {
    DO(SetXOrigin(V));
}
void TBarcodeFacade::SetYOrigin(double V) {
    DO(SetYOrigin(V));
}
void TBarcodeFacade::SetTop(double V) {
    DO(SetTop(V));
}
void TBarcodeFacade::SetLeft(double V) {
    DO(SetLeft(V));
}
void TBarcodeFacade::SetBottom(double V) {
    DO(SetBottom(V));
}
void TBarcodeFacade::SetRight(double V) {
    DO(SetRight(V));
}
void TBarcodeFacade::GetCenter(TDoublePoint& C) {
    // Cleared first, so that the caller gets a defined point even without a glyph; GetIndexedPoint
    // does the same.
    C = {};
    DO(GetCenter(C));
}
void TBarcodeFacade::UpdateRotatedOrigin() {
    DO(UpdateRotatedOrigin());
}
// Must be asked of the glyph: beginValue, takeValue and takeDefault switch its Visible while a
// print value is set.
bool TBarcodeFacade::GetVisible() const {
    PASS(GetVisible(), false);
}
void TBarcodeFacade::SetVisible(bool V) {
    DO(SetVisible(V));
}
bool TBarcodeFacade::IsSelectable() const {
    PASS(IsSelectable(), false);
}
void TBarcodeFacade::RotateTo(int32_t A) {
    DO(RotateTo(A));
}
void TBarcodeFacade::GetIndexedPoint(int32_t I, TDoublePoint& P) {
    P = {};
    DO(GetIndexedPoint(I, P));
}
uint8_t TBarcodeFacade::HitHandle(double X, double Y) {
    PASS(HitHandle(X, Y), 0);
}
uint8_t TBarcodeFacade::GetHandleDirection() {
    PASS(GetHandleDirection(), 0);
}
void TBarcodeFacade::DrawTracking(QPainter& C, TViewData& V) {
    DO(DrawTracking(C, V));
}
void TBarcodeFacade::Print(IPrinter_It& P, TViewData& V) {
    DO(Print(P, V));
}
void TBarcodeFacade::PrintTo(IPrinter_It& P, TViewData& V) {
    DO(PrintTo(P, V));
}
void TBarcodeFacade::ResizeTo(double X, double Y) {
    DO(ResizeTo(X, Y));
}
void TBarcodeFacade::CommitMove() {
    DO(CommitMove());
}
void TBarcodeFacade::CommitRotate() {
    DO(CommitRotate());
}
void TBarcodeFacade::EndTracking() {
    DO(EndTracking());
}
bool TBarcodeFacade::HitTest(double X, double Y) {
    PASS(HitTest(X, Y), false);
}
bool TBarcodeFacade::IntersectsRect(const TDoubleRect& R) {
    PASS(IntersectsRect(R), false);
}
void TBarcodeFacade::SizeTo(double X, double Y) {
    DO(SizeTo(X, Y));
}
void TBarcodeFacade::PointHook(double X, double Y) {
    DO(PointHook(X, Y));
}
void TBarcodeFacade::MoveBy(double X, double Y) {
    DO(MoveBy(X, Y));
}
void TBarcodeFacade::MergeVariableValue(const QString& V) {
    DO(MergeVariableValue(V));
}
QString TBarcodeFacade::GetVariableName() const {
    PASS(GetVariableName(), QString());
}
void TBarcodeFacade::SetVariableValue(const QString& V) {
    DO(SetVariableValue(V));
    // A new value can change the width. The main part reports through the facade anyway, but an
    // add-on part updates only itself, so the copy is made here in either case.
    takeGeometry();
}
void TBarcodeFacade::SetPrintOption(int32_t V) {
    DO(SetPrintOption(V));
}
void TBarcodeFacade::StoreGeometry() {
    DO(StoreGeometry());
}
void TBarcodeFacade::SyncPosition() {
    DO(SyncPosition());
}
void TBarcodeFacade::StorePositionAndAngle() {
    DO(StorePositionAndAngle());
}
void TBarcodeFacade::BeginResize(uint8_t H, double X, double Y) {
    DO(BeginResize(H, X, Y));
}
uint8_t TBarcodeFacade::GetActiveHandle() const {
    PASS(GetActiveHandle(), 0);
}
void TBarcodeFacade::BeginCreate() {
    DO(BeginCreate());
}
void TBarcodeFacade::BeginMove(double X, double Y) {
    DO(BeginMove(X, Y));
}
void TBarcodeFacade::CommitResize() {
    DO(CommitResize());
}
bool TBarcodeFacade::TextKeyDown(uint16_t K, uint8_t S) {
    PASS(TextKeyDown(K, S), false);
}
void TBarcodeFacade::TextKeyUp(uint16_t K) {
    DO(TextKeyUp(K));
}
bool TBarcodeFacade::TextShortcut(uint16_t K) {
    PASS(TextShortcut(K), false);
}
bool TBarcodeFacade::HitTextArea(int32_t X, int32_t Y) {
    PASS(HitTextArea(X, Y), false);
}
bool TBarcodeFacade::IsInEditArea(int32_t X, int32_t Y) {
    PASS(IsInEditArea(X, Y), false);
}
double TBarcodeFacade::GetZoom() const {
    // Gives 0 without a glyph, so a caller that divides by the zoom has to allow for it.
    PASS(GetZoom(), 0);
}
void TBarcodeFacade::SetZoom(double V) {
    DO(SetZoom(V));
}
int32_t TBarcodeFacade::GetViewAngle() const {
    PASS(GetViewAngle(), 0);
}
// Copies points and matrix as well, so that code using the facade's own shape fields sees the
// glyph's. BuildShape, by contrast, changes only the glyph.
void TBarcodeFacade::TransformShape() {
    if (!Glyph)
        return;
    Glyph->TransformShape();
    ShapePoints = Glyph->ShapePoints;
    TransformedPoints = Glyph->TransformedPoints;
    Matrix = Glyph->Matrix;
}
void TBarcodeFacade::BuildShape() {
    DO(BuildShape());
}
void TBarcodeFacade::SaveAnchor() {
    DO(SaveAnchor());
}
void TBarcodeFacade::RestoreAnchor() {
    DO(RestoreAnchor());
}
// Supplies what ShowFieldValue displays, provided the symbology accepts it.
void TBarcodeFacade::SetCaption(const QString& V) {
    DO(SetCaption(V));
}
// Limits the number of placeholders ShowFieldSize puts into a symbology of variable length.
void TBarcodeFacade::SetCaptionSize(int32_t V) {
    DO(SetCaptionSize(V));
}

TBarcodeEnum TBarcodeFacade::GetBarcodeType() const {
    // Without a glyph the answer cannot be told apart from a genuine EAN13.
    PASS(GetBarcodeType(), bc_EAN13);
}
double TBarcodeFacade::GetBarHeight() const {
    PASS(GetBarHeight(), 0);
}
bool TBarcodeFacade::GetBarsHit() const {
    PASS(GetBarsHit(), false);
}
// Null has two meanings: no glyph, or a glyph without a symbology. GetEncodedData covers both
// before using it.
TBarcodeClass TBarcodeFacade::GetDescriptor() const {
    PASS(GetDescriptor(), nullptr);
}
QString TBarcodeFacade::GetDataText() const {
    PASS(GetDataText(), QString());
}
TBarCodeCheckDigit TBarcodeFacade::GetCheckDigit() const {
    PASS(GetCheckDigit(), ckdNone);
}
int32_t TBarcodeFacade::GetDispModule() const {
    PASS(GetDispModule(), 0);
}
double TBarcodeFacade::GetGuardHeight() const {
    PASS(GetGuardHeight(), 0);
}
bool TBarcodeFacade::GetBarsInRect() const {
    PASS(GetBarsInRect(), false);
}
bool TBarcodeFacade::GetTextInRect() const {
    PASS(GetTextInRect(), false);
}
// The glyph's pointer leads into the barcode data, so it is valid only as long as those data live.
TRatio* TBarcodeFacade::GetRatio() const {
    PASS(GetRatio(), nullptr);
}
bool TBarcodeFacade::GetDirty() const {
    PASS(GetDirty(), false);
}
bool TBarcodeFacade::GetShowReadableText() const {
    PASS(GetShowReadableText(), false);
}
// Do not hold this pointer across an update: the glyph drops its grip whenever the text layout is
// reset, for example in ApplyData and endValue.
TGlyph_Ge* TBarcodeFacade::GetTextGrip() const {
    PASS(GetTextGrip(), nullptr);
}
bool TBarcodeFacade::GetTextHit() const {
    PASS(GetTextHit(), false);
}
// Belongs to the present glyph, so it has to be fetched again after a change of type.
TBarcodeText* TBarcodeFacade::GetReadableText() const {
    PASS(GetReadableText(), nullptr);
}
// Collecting empties the glyph's note, so a second call gives false until another value is
// refused.
bool TBarcodeFacade::TakeRefusedValue(TRefusedValue& Refused) {
    PASS(TakeRefusedValue(Refused), false);
}
bool TBarcodeFacade::PrintsDesignData() const {
    PASS(PrintsDesignData(), false);
}
bool TBarcodeFacade::GetUseDefault() const {
    PASS(GetUseDefault(), false);
}
// Reads the glyph's flag, not the facade's own one that governs the hatch. UpdateFromData keeps
// the two equal.
bool TBarcodeFacade::GetVariableBound() const {
    PASS(GetVariableBound(), false);
}
TRect TBarcodeFacade::GetHotRect() const {
    PASS(GetHotRect(), TRect());
}
void TBarcodeFacade::SetHotRect(const TRect& R) {
    DO(SetHotRect(R));
}
// Reaches only the glyph and neither creates nor removes the hatch; the next UpdateFromData sets
// the flag again from the facade's own.
void TBarcodeFacade::SetVariableBound(bool V) {
    DO(SetVariableBound(V));
}
// Changes the field inside the present glyph. The glyph's class is exchanged only when the data
// bring the new type through RecreateGlyph.
void TBarcodeFacade::SetBarcodeType(TBarcodeEnum V) {
    DO(SetBarcodeType(V));
}
void TBarcodeFacade::SetDescriptor(TBarcodeClass V) {
    DO(SetDescriptor(V));
}
void TBarcodeFacade::SetDataText(const QString& V) {
    DO(SetDataText(V));
}
void TBarcodeFacade::SetCheckDigit(TBarCodeCheckDigit V) {
    DO(SetCheckDigit(V));
}
void TBarcodeFacade::SetDispModule(int32_t V) {
    DO(SetDispModule(V));
}
// The hatch follows the field name in the data, so a name set here does not make it appear.
void TBarcodeFacade::SetVariableName(const QString& V) {
    DO(SetVariableName(V));
}
void TBarcodeFacade::SetGuardHeight(double V) {
    DO(SetGuardHeight(V));
}
void TBarcodeFacade::SetRatio(TRatio* V) {
    DO(SetRatio(V));
}
void TBarcodeFacade::SetShowReadableText(bool V) {
    DO(SetShowReadableText(V));
}
void TBarcodeFacade::SetTextGrip(TGlyph_Ge* V) {
    DO(SetTextGrip(V));
}
void TBarcodeFacade::SetUseDefault(bool V) {
    DO(SetUseDefault(V));
}
void TBarcodeFacade::SetBarHeight(double V) {
    DO(SetBarHeight(V));
}
void TBarcodeFacade::SetDirty(bool V) {
    DO(SetDirty(V));
}
TDoublePoint TBarcodeFacade::GetAnchor() const {
    PASS(GetAnchor(), TDoublePoint());
}
bool TBarcodeFacade::GetAnchorPending() const {
    PASS(GetAnchorPending(), false);
}
void TBarcodeFacade::SetAnchor(const TDoublePoint& V) {
    DO(SetAnchor(V));
}
void TBarcodeFacade::SetAnchorPending(bool V) {
    DO(SetAnchorPending(V));
}
void TBarcodeFacade::PlaceReadableText() {
    DO(PlaceReadableText());
}
// No takeGeometry is needed in the three display calls: the glyph notifies through the facade, and
// UpdateFromData copies the geometry there.
void TBarcodeFacade::ShowDesignData() {
    DO(ShowDesignData());
}
void TBarcodeFacade::ShowFieldSize() {
    DO(ShowFieldSize());
}
void TBarcodeFacade::ShowFieldValue() {
    DO(ShowFieldValue());
}
double TBarcodeFacade::GetSymbolWidth() {
    PASS(GetSymbolWidth(), 0);
}
void TBarcodeFacade::PrepareReadableText(const TViewData& V) {
    DO(PrepareReadableText(V));
}
// Only the glyph's width is renewed; the facade's copy waits for the next takeGeometry.
void TBarcodeFacade::UpdateSymbolWidth() {
    DO(UpdateSymbolWidth());
}
void TBarcodeFacade::BuildPattern() {
    DO(BuildPattern());
}
void TBarcodeFacade::UpdateLayout() {
    DO(UpdateLayout());
    // The layout can determine the height, as GetHeight shows, so the copies are refreshed at
    // once.
    takeGeometry();
}
void TBarcodeFacade::ShowEditHint(bool Show, QPainter& C) {
    DO(ShowEditHint(Show, C));
}
void TBarcodeFacade::LockEditHint() {
    DO(LockEditHint());
}
void TBarcodeFacade::UnlockEditHint() {
    DO(UnlockEditHint());
}

#undef PASS
#undef DO

} // namespace vantu::objects
