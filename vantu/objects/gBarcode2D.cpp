/*
 * Turns the module pattern supplied by the data into a picture in a frame measured in printer
 * dots. UpdateFromData brings module and frame sizes to the current resolution; SetVariableValue
 * replaces the data's content before printing. Draw and PrintTo then share one path: the base
 * class works on ViewPoints, preparePattern leaves a coloured, turned image in PatternBuffer, and
 * frameOf and targetOf yield the rectangle it is stretched into. ViewPoints have to be filled
 * before frameOf is asked, and PatternBuffer is rebuilt at each drawing.
 */
#include "vantu/objects/gBarcode2D.h"

#include "common/ProgramState.h"

#include "common/zConvert.h"
#include "common/zErrorMg.h"
#include "vantu/document/gBHatch.h"
#include "vantu/objects/gBC2DGrip.h"
#include "vantu/objects/gBarCodeGlyph.h"
#include "vantu/objects/gEditHint.h"
#include "vantu/objects/gGlyphChain.h"
#include "vantu/objects/gRectangle.h"

#include <QPainter>

namespace vantu::objects {

using namespace document;

namespace {

constexpr TColor White = 0xFFFFFF;

bool isPdf417(TBarcode2DEnum T) {
    return T == bc2d_PDF417 || T == bc2d_PDF417truncated;
}

} // namespace

TBarcode2D::TBarcode2D(TBarcode2DData* AData) : TGeometricGlyph(AData, true) {
    ShapePoints.assign(4, {});
    TransformedPoints.assign(4, {});
    // The corners exist by now, as the shape code indexes them directly. Virtual calls made by
    // Init from this constructor reach the overrides of this class.
    Init();
}

TBarcode2D::~TBarcode2D() {
    FreeDecorators(*this);
    // The hatch hangs in the decorator chain and is released with it, so the pointer is only
    // dropped and not deleted.
    VariableHatch = nullptr;
}

TDoublePoint TBarcode2D::sizeUnits() {
    // Without a resolution (drawn without a printer) the modules are the screen's pixels; the
    // printer's dots come with its own notification, which rescales them first.
    TDoublePoint W{Width, Width}, H{Height, Height};
    // Each conversion yields a value for both axes. The width uses X and the height Y, which keeps
    // the frame right when the two resolutions differ.
    DotsToPixel(Resolution, Width, W);
    DotsToPixel(Resolution, Height, H);
    return {W.X, H.Y};
}

void TBarcode2D::BuildShape() {
    const TDoublePoint S = sizeUnits();
    ShapePoints = {{XOrigin, YOrigin},
                   {XOrigin + S.X, YOrigin},
                   {XOrigin + S.X, YOrigin + S.Y},
                   {XOrigin, YOrigin + S.Y}};
    // The points stay unturned and run from the top left through the top right, so 0 and 2 are
    // opposite corners; the turn about their midpoint sits in Matrix alone. HitTest relies on both
    // facts.
    Matrix = RotationAboutPoint(MidPoint(ShapePoints[0], ShapePoints[2]), Angle);
}

void TBarcode2D::TransformShape() {
    BuildShape();
    TGeometricGlyph::TransformShape();
}

void TBarcode2D::UpdateRotatedOrigin() {
    const TDoublePoint S = sizeUnits();
    StoreVisualOrigin(*this, TurnedCorner({XOrigin, YOrigin}, S.X, S.Y, Angle));
}

void TBarcode2D::AdjustShape() {
    // Splits the pen between the near and far edges without counting a pixel twice: a pen of 4
    // gives 2 and 1, a pen of 5 gives 2 and 2.
    const int32_t H = ScreenPenWidth / 2;
    const int32_t Far = ScreenPenWidth % 2 == 0 ? H - 1 : H;
    InsetCorners(ViewPoints, CornerOrder(ViewAngle), H, Far);
    RotateAbout(ViewPoints, MidPoint(ViewPoints[0], ViewPoints[2]), Angle);
}

void TBarcode2D::UpdateFromData(TGlyphData_Ge& AData) {
    auto& D = static_cast<TBarcode2DData&>(AData);
    TGeometricGlyph::UpdateFromData(D);
    // Remembers the designed content, because SetVariableValue overwrites the data and may have to
    // come back to it.
    DesignValue = D.Data;
    const QPoint New = programState().PrinterResolution;
    if (D.ChangeCode == 28) {
        // Another printer: the modules and the frame they are drawn in keep their size in its
        // dots, from no printer too.
        D.SetXModule(RescaledDots(D.XModule, Resolution, New));
        D.SetYModule(RescaledDots(D.YModule, Resolution, New));
        D.SetWidth(RescaledDots(RoundEven(D.Width), Resolution, New));
        D.SetHeight(RescaledDots(RoundEven(D.Height), Resolution, New));
        // The base class ran before the rescaling, so the new frame has to be fetched from the
        // data again. As an example, a module of 4 dots at 300 dpi becomes 8 at 600 dpi.
        Width = D.Width;
        Height = D.Height;
    }
    // Must follow the rescaling, which needs the former resolution as its starting point.
    Resolution = New;
    // The hatch exists only while the data name a field; both tests include the pointer, so a
    // repeated notification neither adds a second hatch nor deletes one twice.
    if (!D.DynamicsFieldName.isEmpty() && !VariableHatch) {
        VariableHatch = new TBC2DHatch(this, Decorator);
    } else if (D.DynamicsFieldName.isEmpty() && VariableHatch) {
        delete VariableHatch; // the chain goes on with the decorator above it
        VariableHatch = nullptr;
    }
    Disabled = D.Disabled;
    if (Decorator)
        Decorator->UpdateFromData(D); // and on outwards
    // The change is taken: a glyph built over these data later (a view built again after an
    // undo, a print view) must not rescale them once more.
    D.ChangeCode = 0;
}

QString TBarcode2D::GetVariableName() const {
    const TBarcode2DData* D = Barcode2DData();
    return D ? D->DynamicsFieldName : QString();
}

void TBarcode2D::logNoPattern(const QString& Why) const {
    LogError(QStringLiteral("gBarcode2D"), QStringLiteral("TBarcode2D"), Why,
             QStringLiteral("The symbol of the data \"%1\" cannot be built; it is not printed")
                 .arg(Barcode2DData() ? Barcode2DData()->Data : QString()),
             nullptr, Continuable);
}

// Clears both images when there is no pattern, so no symbol of earlier data can be drawn.
// PatternBitmap keeps the unturned image, while PatternBuffer receives the turned one.
bool TBarcode2D::preparePattern(TColor Colour, int32_t A) {
    TBarcode2DData* D = Barcode2DData();
    const QImage P = D ? D->GetPattern() : QImage();
    if (P.isNull()) {
        PatternBitmap = QImage();
        PatternBuffer.Image() = QImage();
        return false;
    }
    // The modules in the bar colour; the white ground lets the fill under the symbol show.
    QImage I = P.convertToFormat(QImage::Format_ARGB32);
    // The bar colour is opaque, whereas the 0 written for other pixels is fully transparent. Only
    // pure black counts as a module; the conversion to 32 bits is what allows each row to be read
    // as QRgb.
    const QRgb Bar = ColorOf(Colour).rgb();
    for (int y = 0; y < I.height(); ++y) {
        auto* Px = reinterpret_cast<QRgb*>(I.scanLine(y));
        for (int x = 0; x < I.width(); ++x)
            Px[x] = (Px[x] & 0xFFFFFF) == 0 ? Bar : 0;
    }
    PatternBitmap = I;
    PatternBuffer.Image() = I;
    RotatePattern(A);
    return true;
}

// Works on PatternBuffer in place. Just the three exact quarter turns change the image; any other
// angle leaves it as it is.
void TBarcode2D::RotatePattern(int32_t A) {
    if (A < 0)
        A = 359;
    else if (A > 359)
        A = 0;
    QImage& Old = PatternBuffer.Image();
    if (Old.isNull() || (A != 90 && A != 180 && A != 270))
        return;
    const int W = Old.width(), H = Old.height();
    // Quarter turns swap the sides: an image of 30 by 10 becomes 10 by 30.
    QImage New(A == 180 ? W : H, A == 180 ? H : W, Old.format());
    for (int y = 0; y < New.height(); ++y)
        for (int x = 0; x < New.width(); ++x) {
            // Each target pixel fetches its source. At 90 the target's top left comes from the old
            // top right, at 270 from the old bottom left, at 180 from the old bottom right.
            switch (A) {
            case 90:
                New.setPixel(x, y, Old.pixel(W - 1 - y, x));
                break;
            case 180:
                New.setPixel(x, y, Old.pixel(W - 1 - x, H - 1 - y));
                break;
            default:
                New.setPixel(x, y, Old.pixel(y, H - 1 - x));
                break;
            }
        }
    Old = New;
}

QRectF TBarcode2D::frameOf(int32_t A, double Zoom) const {
    // Picks the corner that ends up top left after the turn: 90 gives corner 1, 270 gives corner
    // 3. If ViewPoints lacks that corner, a default point stands in.
    const size_t K = static_cast<size_t>((A / 90) % 4);
    const TDoublePoint Corner = ViewPoints.size() > K ? ViewPoints[K] : TDoublePoint();
    TDoublePoint W{Width, Width}, H{Height, Height};
    DotsToPixel(Resolution, Width, W);
    DotsToPixel(Resolution, Height, H);
    double FW = W.X * Zoom, FH = H.Y * Zoom;
    // A quarter turn lays the frame on its side, matching the swapped sides of the turned pattern.
    if (A == 90 || A == 270)
        std::swap(FW, FH);
    return QRectF(Corner.X, Corner.Y, FW, FH);
}

QRectF TBarcode2D::targetOf(const QRectF& Frame, double Zoom) const {
    const TBarcode2DData* D = Barcode2DData();
    if (!D || !isPdf417(D->BarcodeType))
        return Frame;
    // The inset is taken on all four sides. If two modules come to 3 pixels, a zoom of 2 makes it
    // 6, and a frame 200 wide leaves 188 for the pattern. The X conversion serves both directions.
    TDoublePoint M{2.0 * D->XModule, 2.0 * D->XModule};
    DotsToPixel(Resolution, 2.0 * D->XModule, M);
    const double I = M.X * Zoom;
    return Frame.adjusted(I, I, -I, -I);
}

void TBarcode2D::Draw(QPainter& Canvas, TViewData& View) {
    HintShown = false;
    // Four corners must stand ready before the base class draws, and the rotation below reads
    // corners 0 and 2.
    ViewPoints.assign(4, {});
    Resolution = View.Resolution;
    TGeometricGlyph::Draw(Canvas, View);
    RotateAbout(ViewPoints, MidPoint(ViewPoints[0], ViewPoints[2]), Angle);
    const TBarcode2DData* D = Barcode2DData();
    const int32_t VA = GetViewAngle();
    const QRectF Frame = frameOf(VA, Zoom);
    const bool Built = D && preparePattern(DisplayColor(D->BarColor), VA);
    if ((BrushColor & 0xFFFFFF) != TransparentColor) {
        // Black bars on white keep a plain white ground; other combinations pass through
        // DisplayColor like the bars themselves.
        const TColor Fill = ((BrushColor & 0xFFFFFF) == White && D && (D->BarColor & 0xFFFFFF) == 0)
                                ? White
                                : DisplayColor(BrushColor);
        Canvas.fillRect(Frame, ColorOf(Fill));
    }
    const QRectF Target = targetOf(Frame, Zoom);
    if (Built) {
        Canvas.save();
        // Smoothing would blur the module edges when the small pattern is stretched.
        Canvas.setRenderHint(QPainter::SmoothPixmapTransform, false);
        Canvas.drawImage(Target, PatternBuffer.Image());
        Canvas.restore();
    } else {
        // No symbol for this data: the frame crossed out.
        Canvas.save();
        Canvas.setPen(QPen(ColorOf(DisplayColor(D ? D->BarColor : 0)), 1));
        Canvas.drawLine(Frame.topLeft(), Frame.bottomRight());
        Canvas.drawLine(Frame.topRight(), Frame.bottomLeft());
        Canvas.restore();
        // Draw runs at every repaint, so a failure is logged only when the data differ from those
        // logged last.
        if (D && m_loggedValue != D->Data) {
            m_loggedValue = D->Data;
            logNoPattern(QStringLiteral("Draw"));
        }
    }
    const QRect T = Target.toRect();
    // The hint takes the middle third each way: a target from 10 with width 90 gives 40 to 70.
    // IsInEditArea tests against this region, which therefore reflects the last drawing.
    HintRect =
        QRect(QPoint(T.left() + RoundEven(T.width() / 3.0), T.top() + RoundEven(T.height() / 3.0)),
              QPoint(T.left() + T.width() - RoundEven(T.width() / 3.0),
                     T.top() + T.height() - RoundEven(T.height() / 3.0)));
    HintRegion = QRegion(HintRect);
    TransformShape();
    // The corners hold for one drawing only; whoever needs frameOf has to fill them again first.
    ViewPoints.clear();
}

void TBarcode2D::PrintTo(IPrinter_It& Printer, TViewData& View) {
    TBarcode2DData* D = Barcode2DData();
    if (!D || D->Disabled) {
        Visible = false;
        return;
    }
    Zoom = View.GetZoom();
    ViewPoints.assign(4, {});
    Resolution = View.Resolution;
    TGeometricGlyph::PrintTo(Printer, View);
    RotateAbout(ViewPoints, MidPoint(ViewPoints[0], ViewPoints[2]), Angle);
    // Printing uses the object's own angle, where Draw uses the view's. Without a pattern the
    // method leaves before the fill, so not even the ground is printed.
    if (!preparePattern(D->BarColor, D->Angle)) {
        logNoPattern(QStringLiteral("PrintTo"));
        return;
    }
    const QRectF Frame = frameOf(D->Angle, Zoom);
    const bool Filled = (BrushColor & 0xFFFFFF) != TransparentColor;
    if (Filled) {
        Printer.SetBrushColor(static_cast<uint32_t>(D->BrushColor));
        Printer.FillRect(Frame.toRect());
    }
    if (IsTwoColourPrinter(Printer)) {
        // Such a printer prints its brush colour white and every other colour black, a
        // transparent pixel too: the ground goes in the brush colour (white without a fill).
        const TColor Ground = Filled ? D->BrushColor : White;
        // Without a fill the printer has not yet been given a brush colour here, and the ground
        // painted below must match it to come out white.
        if (!Filled)
            Printer.SetBrushColor(Ground);
        QImage& P = PatternBuffer.Image();
        const QRgb G = ColorOf(Ground).rgb();
        for (int y = 0; y < P.height(); ++y) {
            auto* Px = reinterpret_cast<QRgb*>(P.scanLine(y));
            for (int x = 0; x < P.width(); ++x)
                if (qAlpha(Px[x]) == 0)
                    Px[x] = G;
        }
    }
    const QRect T = targetOf(Frame, Zoom).toRect();
    // Right and bottom are formed from the width and height because QRect::right() and bottom()
    // lie one less than that.
    Printer.StretchDraw(T.left(), T.top(), T.left() + T.width(), T.top() + T.height(),
                        PatternBuffer.Image());
}

// An empty value hides the symbol quietly, an invalid one is logged as well; with useDefault both
// print the design value instead and nothing is logged.
void TBarcode2D::SetVariableValue(const QString& Value) {
    TBarcode2DData* D = Barcode2DData();
    if (!D)
        return;
    Visible = !Value.isEmpty();
    if (Visible) {
        // Validity is a question to the data, so the value has to be stored before it can be
        // judged.
        D->SetData(Value);
        if (!D->IsDataValid())
            Visible = false;
    }
    if (!Visible && D->useDefault) {
        D->SetData(DesignValue);
        Visible = true;
    }
    if (!Visible && !Value.isEmpty())
        LogError(QStringLiteral("gBarcode2D"), QStringLiteral("TBarcode2D"),
                 QStringLiteral("SetVariableValue"),
                 QStringLiteral("The value \"%1\" of the field %2 is not valid for this barcode; "
                                "the barcode is not printed")
                     .arg(Value, D->DynamicsFieldName),
                 nullptr, Continuable);
}

// Carries the point back into the unturned frame, where a plain range test suffices. Half the pen
// width is added on each side, so a pen of 4 widens the frame by 2. A matrix without an inverse
// counts as a miss.
bool TBarcode2D::HitTest(double X, double Y) {
    TransformShape();
    TAffineMatrix Inverse;
    if (!InvertMatrix(Matrix, Inverse))
        return false;
    const TDoublePoint P = TransformPoint({X, Y}, Inverse);
    const double G = PenWidth / 2.0;
    return ShapePoints[0].X - G <= P.X && P.X <= ShapePoints[2].X + G &&
           ShapePoints[0].Y - G <= P.Y && P.Y <= ShapePoints[2].Y + G;
}

bool TBarcode2D::IntersectsRect(const TDoubleRect& R) {
    TransformShape();
    return PointsInRect(ShapePoints, R) || PolygonCrossesRect(ShapePoints, R);
}

// A frame dragged to zero or beyond gets 10 dots, so it keeps a positive extent.
void TBarcode2D::CommitResize() {
    if (Width <= 0)
        Width = 10;
    if (Height <= 0)
        Height = 10;
}

TGlyph_Ge* TBarcode2D::CreateGrip() {
    // The grip goes around the whole decorator chain, hatch included, and not around the bare
    // symbol.
    return new TBC2DGrip(OutermostGlyph(this));
}

bool TBarcode2D::IsInEditArea(int32_t X, int32_t Y) {
    const TBarcode2DData* D = Barcode2DData();
    // A barcode bound to a field is not edited in place, and before the first drawing the region
    // is still empty.
    return D && D->DynamicsFieldName.isEmpty() && !HintRegion.isEmpty() &&
           HintRegion.contains(QPoint(X, Y));
}

void TBarcode2D::ShowValueHint(bool Show, QPainter& Canvas) {
    ShowValueHintBox(Canvas, HintRect, Show, HintShown, SavedBackground, HintBox, QFont::ExtraBold);
}

} // namespace vantu::objects
