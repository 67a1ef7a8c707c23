/*
 * Keeps one inner glyph for the picture and mirrors its geometry, so that grips and decorators can
 * work with the facade while the inner glyph draws, prints and hit-tests. Data changes arrive in
 * UpdateFromData, which replaces the inner glyph if needed, sets the variable marking, updates the
 * inner glyph, copies its geometry back and only then tells the decorators. Geometry setters run
 * the other way, from the facade to the inner glyph. Without data no inner glyph is made, so the
 * methods test for it before use.
 */
#include "vantu/objects/gBitmapFacade.h"

#include "common/ProgramState.h"
#include "common/zConvert.h"
#include "vantu/document/gBHatch.h"
#include "vantu/objects/gBGrip.h"
#include "vantu/objects/gBitmapGlyph.h"
#include "vantu/objects/gEMFGlyph.h"
#include "vantu/objects/gGlyphChain.h"
#include "vantu/objects/gMetafilePlayer.h"

#include <QPainter>

namespace vantu::objects {

using namespace document;

namespace {
// A change code that forces a new inner glyph even when the picture stays raster or stays
// metafile.
constexpr uint8_t PictureReplaced = 29;
} // namespace

TBitmapFacade::TBitmapFacade(TBitmapData* AData) : TGeometricGlyph(AData, true) {
    CreateInner();
    Init();
    PrinterDpi = programState().PrinterResolution;
}

TBitmapFacade::~TBitmapFacade() {
    // Decorators go first, while the facade they surround and its inner glyph are still whole.
    FreeDecorators(*this);
    m_inner.reset();
}

void TBitmapFacade::CreateInner() {
    m_inner.reset();
    auto* D = static_cast<TBitmapData*>(Data);
    if (!D)
        return;
    if (D->IsMetaFile)
        m_inner = std::make_unique<TEMFGlyph>(D);
    else
        m_inner = std::make_unique<TBitmapGlyph>(D);
    // The facade hears the data and tells its inner glyph.
    D->Detach(m_inner.get());
}

// Copies the inner glyph's geometry over the facade's own. Call it after anything that may move or
// resize the inner glyph, otherwise the facade answers with old numbers.
void TBitmapFacade::takeGeometry() {
    if (!m_inner)
        return;
    XOrigin = m_inner->XOrigin;
    YOrigin = m_inner->YOrigin;
    Height = m_inner->Height;
    Width = m_inner->Width;
    Angle = m_inner->Angle;
    VisualXOrigin = m_inner->VisualXOrigin;
    VisualYOrigin = m_inner->VisualYOrigin;
    Disabled = m_inner->Disabled;
}

void TBitmapFacade::UpdateFromData(TGlyphData_Ge& AData) {
    auto& D = static_cast<TBitmapData&>(AData);
    // Set before CreateInner, which reads Data and not the parameter.
    Data = &D;
    // The last test compares the kind held with the kind wanted: with a raster glyph held and
    // IsMetaFile now true, the cast gives null, false differs from true, and the glyph is rebuilt.
    if (D.ChangeCode == PictureReplaced || D.ChangeKind == 5 || !m_inner ||
        (dynamic_cast<TEMFGlyph*>(m_inner.get()) != nullptr) != D.IsMetaFile)
        CreateInner();
    VariableName = D.DynamicsFieldName;
    if (!VariableName.isEmpty() && !VariableMarking) {
        VariableMarking = new TBHatch(this, Decorator);
        HasVariable = true;
    } else if (VariableName.isEmpty() && VariableMarking) {
        delete VariableMarking; // hands the place back to the decorator above it
        VariableMarking = nullptr;
        HasVariable = false;
    }
    if (m_inner) {
        m_inner->HasVariable = HasVariable;
        m_inner->UpdateFromData(D);
        takeGeometry();
    }
    if (Decorator)
        Decorator->UpdateFromData(AData);
    // Reset last, because the inner glyph and the decorators receive the same data above. Left
    // set, a replaced picture would rebuild the inner glyph on later updates too.
    D.ChangeCode = 0;
}

void TBitmapFacade::dataDestroyed(const TGlyphData_Ge& AData) {
    TGeometricGlyph::dataDestroyed(AData);
    // CreateInner detached the inner glyph from the data, so the facade has to pass this on.
    if (m_inner)
        m_inner->dataDestroyed(AData);
}

void TBitmapFacade::Draw(QPainter& Canvas, TViewData& View) {
    if (!m_inner)
        return;
    m_inner->Draw(Canvas, View);
    ScreenX = m_inner->GetScreenX();
    ScreenY = m_inner->GetScreenY();
    Zoom = m_inner->Zoom;
    Resolution = View.Resolution;
}

void TBitmapFacade::Print(IPrinter_It& Printer, TViewData& View) {
    if (m_inner)
        m_inner->Print(Printer, View);
}

void TBitmapFacade::PrintTo(IPrinter_It& Printer, TViewData& View) {
    if (m_inner)
        m_inner->PrintTo(Printer, View);
}

TGlyph_Ge* TBitmapFacade::CreateGrip() {
    if (!Data)
        return nullptr;
    // Built on the outermost glyph of the chain, so a variable marking around the facade is taken
    // in as well.
    return new TBGrip(OutermostGlyph(this));
}

bool TBitmapFacade::HitTest(double X, double Y) {
    return m_inner && m_inner->HitTest(X, Y);
}

bool TBitmapFacade::IntersectsRect(const TDoubleRect& R) {
    return m_inner && m_inner->IntersectsRect(R);
}

void TBitmapFacade::GetBoundingRect(TDoubleRect& R) {
    if (m_inner)
        m_inner->GetBoundingRect(R);
    else
        R = {};
}

bool TBitmapFacade::GetVisible() const {
    return m_inner && m_inner->GetVisible();
}

void TBitmapFacade::SetVisible(bool Value) {
    if (m_inner)
        m_inner->SetVisible(Value);
}

QString TBitmapFacade::GetVariableName() const {
    return m_inner ? m_inner->GetVariableName() : QString();
}

void TBitmapFacade::SetVariableValue(const QString& Value) {
    if (!m_inner)
        return;
    m_inner->DocumentFolder = DocumentFolder;
    m_inner->SetVariableValue(Value);
    takeGeometry();
}

void TBitmapFacade::StoreGeometry() {
    if (m_inner)
        m_inner->StoreGeometry();
}

void TBitmapFacade::StorePositionAndAngle() {
    if (m_inner)
        m_inner->StorePositionAndAngle();
}

void TBitmapFacade::CommitMove() {
    if (m_inner)
        m_inner->CommitMove();
}

void TBitmapFacade::CommitResize() {
    if (m_inner)
        m_inner->CommitResize();
}

void TBitmapFacade::CommitRotate() {
    if (m_inner)
        m_inner->CommitRotate();
}

// A grip writes its geometry into the real glyph, the facade: it reaches the inner glyph.
void TBitmapFacade::SetAngle(int32_t Value) {
    TGeometricGlyph::SetAngle(Value);
    if (m_inner)
        m_inner->SetAngle(Value);
}
void TBitmapFacade::SetWidth(double Value) {
    // Both copies are written. With only Width set to 40, the next takeGeometry would put back the
    // inner glyph's old width.
    Width = Value;
    if (m_inner)
        m_inner->SetWidth(Value);
}
void TBitmapFacade::SetHeight(double Value) {
    Height = Value;
    if (m_inner)
        m_inner->SetHeight(Value);
}
void TBitmapFacade::SetXOrigin(double Value) {
    XOrigin = Value;
    if (m_inner)
        m_inner->SetXOrigin(Value);
}
void TBitmapFacade::SetYOrigin(double Value) {
    YOrigin = Value;
    if (m_inner)
        m_inner->SetYOrigin(Value);
}

template <class F> bool TBitmapFacade::lendDecorator(F Align) {
    if (!m_inner)
        return false;
    // The alignment measures the object as drawn, with the decorators around the facade.
    m_inner->Decorator = Decorator;
    const bool Result = Align(*m_inner);
    // Taken back at once: the decorators belong to the facade's chain, and a pointer left here
    // could outlive them. The new position is then copied to the facade before the result is
    // returned.
    m_inner->Decorator = nullptr;
    takeGeometry();
    return Result;
}

bool TBitmapFacade::AlignLeft(double V) {
    return lendDecorator([V](TPictureGlyph& I) { return I.AlignLeft(V); });
}
bool TBitmapFacade::AlignVCenter(double V) {
    return lendDecorator([V](TPictureGlyph& I) { return I.AlignVCenter(V); });
}
bool TBitmapFacade::AlignRight(double V) {
    return lendDecorator([V](TPictureGlyph& I) { return I.AlignRight(V); });
}
bool TBitmapFacade::AlignTop(double V) {
    return lendDecorator([V](TPictureGlyph& I) { return I.AlignTop(V); });
}
bool TBitmapFacade::AlignHCenter(double V) {
    return lendDecorator([V](TPictureGlyph& I) { return I.AlignHCenter(V); });
}
bool TBitmapFacade::AlignBottom(double V) {
    return lendDecorator([V](TPictureGlyph& I) { return I.AlignBottom(V); });
}

void TBitmapFacade::TransformShape() {
    if (m_inner) {
        m_inner->TransformShape();
        ShapePoints = m_inner->ShapePoints;
        TransformedPoints = m_inner->TransformedPoints;
        Matrix = m_inner->Matrix;
    }
}

void TBitmapFacade::BuildShape() {
    TransformShape();
}

TBuffer* TBitmapFacade::GetBitmap() {
    auto* D = static_cast<TBitmapData*>(Data);
    if (!m_inner || !D || D->IsMetaFile)
        return nullptr;
    return m_inner->GetBitmap();
}

// Leaves Bitmap unchanged when there is no inner glyph or no data.
void TBitmapFacade::CopyToBitmap(QImage& Bitmap) const {
    auto* D = static_cast<TBitmapData*>(Data);
    if (!m_inner || !D)
        return;
    if (D->IsMetaFile) {
        const TMetafilePlayer Player = TMetafilePlayer::FromDocument(D->MetaFile.Data);
        // Rounds to whole pixels and keeps both sides at 1 or more, as a zero-sized QImage is null
        // and cannot be painted: 120.6 by 0.3 becomes 121 by 0, then 121 by 1.
        const QSize S = Player.Size().toSize().expandedTo(QSize(1, 1));
        Bitmap = QImage(S, QImage::Format_RGB32);
        Bitmap.fill(Qt::white);
        QPainter P(&Bitmap);
        Player.Play(P, QRectF(QPointF(0, 0), QSizeF(S)));
        return;
    }
    // The unchecked cast relies on UpdateFromData keeping the inner glyph's kind equal to
    // IsMetaFile. The copy shares no pixels with the display buffer, so later rendering does not
    // change it.
    Bitmap = static_cast<TBitmapGlyph*>(m_inner.get())->DisplayBuffer.Image().copy();
}

void TBitmapFacade::BeginCrop() {
    auto* D = static_cast<TBitmapData*>(Data);
    // Cropping applies to raster pictures only; for a metafile, or with no data, the call does
    // nothing.
    if (auto* B = dynamic_cast<TBitmapGlyph*>(m_inner.get()); B && D && !D->IsMetaFile)
        B->BeginCrop();
}

void TBitmapFacade::ApplyCropResize(int32_t NewWidth, int32_t NewHeight, int32_t Handle) {
    auto* D = static_cast<TBitmapData*>(Data);
    if (auto* B = dynamic_cast<TBitmapGlyph*>(m_inner.get()); B && D && !D->IsMetaFile)
        B->ApplyCropResize(NewWidth, NewHeight, Handle);
}

} // namespace vantu::objects
